// The type objects of the record classes are one per process: a class resolved by name from a
// file is the very object any source file gets from BFTagTypeOf, so pointer comparisons and
// IsBaseOf hold across source files. This file registers nothing itself.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/data/content_records.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/record_reflection.h"
#include "game/data/reward_drop_records.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/data/tutorial_records.h"

namespace {

// Names a list of types without holding any data. An object of it exists only so that a function
// can deduce the pack T from its argument; the record classes themselves are neither constructed
// nor copied. TypesHere receives one as `Registered{}`.
template <class... T>
struct Classes {};

// The registered record and category classes, in their registration order.
using Registered = Classes<
    BFBlockGenInfo, BFBlockInfo, BFGenDataInfo, BFSupplyInfo, BFLayerWallInfo, BFLayerBalloonGenInfo,
    BFLayerFulldownDirInfo, BFLayerCellInfo, BFLayerAnimalInfo, BFLayerRandomAnimalInfo, BFLayerTrainRoadInfo,
    BFLayerTrainRoadCoordInfo, BFLayerMovingwalkInfo, BFLayerMovingwalkCoordInfo, BFLayerRulerInfo,
    BFLayerRulerCoordInfo, BFLayerPortalInfo, BFLayerCarpetInfo, BFLayerCarpetMissionData, BFStageVersionInfo,
    BFFindRandomSeedData, BFFindRandomSeedRateGroupData, BFFindRandomSeedRateData, BFLayerData, BFStageCategory,
    BFStageData, BFStageMissionData, BFSkillCategory, BFSkillData, BFFieldCategory, BFFieldData, BFFieldListData,
    BFItemCategory, BFItemData, BFItemData_Boost, BFItemData_Character, BFItemData_Consume, BFItemData_Money,
    BFItemData_Weapon, BFItemData_Event, BFItemData_Piece, BFRewardDropAssign, BFRewardDropAssignItem,
    BFRewardDropAssignItemGroup, BFRewardDropBase, BFRewardDropCategory, BFRewardDropRandom, BFRewardDropRandomItemBuff,
    BFRewardDropRandomItemBase, BFRewardDropRandomItemBaseGroup, BFRewardDropRandomItemConsume,
    BFRewardDropRandomItemMoney, BFRewardDropRandomItemWeapon, BFRewardDropRandomItemPiece, BFRouletteCategory,
    BFRouletteRewardData, BFAICategory, BFAIData, BFAIBlockControlData, BFAIBlockPointData, BFShopCategory, BFShopData,
    BFShopItemData, BFContentsCommonCategory, BFInitGiveItemData, BFIngameBlockValuePoint, BFIngameCommonCategory,
    BFTutorialCategory, BFTutorialData, BFTutorialFocusBlockData, BFTutorialSequenceData,
    BFTutorialSequenceIndicatorData, BFTutorialSequenceOperatorData, BFTutorialSequencePrefabData,
    BFTutorialSequenceTalkerData, BFTutorialStartConditionData, BFTutorialStartRewardData, BFSoundCategory, BFSoundData,
    BFLoadingCategory, BFLoadingGroupData, BFLoadingData, BFLoadingDescriptionData, BFDailyRewardCategory,
    BFDailyRewardData, BFChestCategory, BFChestData, BFQuestCategory, BFQuestData, BFMenuOpenCondData,
    BFKitchenDecoDataCategory, BFKitchenDecoData, BFKitchenDecoItemData, BFStartConditionData, BFFestivalCategory,
    BFFestivalData, BFFestivalScoreClassData, BFFestivalScheduleData, BFOnecoinThemeGroup, BFBossEventThemeGroup>;

// The fixed order of the table set's class registration.
const std::vector<std::string_view> kRegistrationOrder = {"BFBlockGenInfo",
                                                          "BFBlockInfo",
                                                          "BFGenDataInfo",
                                                          "BFSupplyInfo",
                                                          "BFLayerWallInfo",
                                                          "BFLayerBalloonGenInfo",
                                                          "BFLayerFulldownDirInfo",
                                                          "BFLayerCellInfo",
                                                          "BFLayerAnimalInfo",
                                                          "BFLayerRandomAnimalInfo",
                                                          "BFLayerTrainRoadInfo",
                                                          "BFLayerTrainRoadCoordInfo",
                                                          "BFLayerMovingwalkInfo",
                                                          "BFLayerMovingwalkCoordInfo",
                                                          "BFLayerRulerInfo",
                                                          "BFLayerRulerCoordInfo",
                                                          "BFLayerPortalInfo",
                                                          "BFLayerCarpetInfo",
                                                          "BFLayerCarpetMissionData",
                                                          "BFStageVersionInfo",
                                                          "BFFindRandomSeedData",
                                                          "BFFindRandomSeedRateGroupData",
                                                          "BFFindRandomSeedRateData",
                                                          "BFLayerData",
                                                          "BFStageCategory",
                                                          "BFStageData",
                                                          "BFStageMissionData",
                                                          "BFSkillCategory",
                                                          "BFSkillData",
                                                          "BFFieldCategory",
                                                          "BFFieldData",
                                                          "BFFieldListData",
                                                          "BFItemCategory",
                                                          "BFItemData",
                                                          "BFItemData_Boost",
                                                          "BFItemData_Character",
                                                          "BFItemData_Consume",
                                                          "BFItemData_Money",
                                                          "BFItemData_Weapon",
                                                          "BFItemData_Event",
                                                          "BFItemData_Piece",
                                                          "BFRewardDropAssign",
                                                          "BFRewardDropAssignItem",
                                                          "BFRewardDropAssignItemGroup",
                                                          "BFRewardDropBase",
                                                          "BFRewardDropCategory",
                                                          "BFRewardDropRandom",
                                                          "BFRewardDropRandomItemBuff",
                                                          "BFRewardDropRandomItemBase",
                                                          "BFRewardDropRandomItemBaseGroup",
                                                          "BFRewardDropRandomItemConsume",
                                                          "BFRewardDropRandomItemMoney",
                                                          "BFRewardDropRandomItemWeapon",
                                                          "BFRewardDropRandomItemPiece",
                                                          "BFRouletteCategory",
                                                          "BFRouletteRewardData",
                                                          "BFAICategory",
                                                          "BFAIData",
                                                          "BFAIBlockControlData",
                                                          "BFAIBlockPointData",
                                                          "BFShopCategory",
                                                          "BFShopData",
                                                          "BFShopItemData",
                                                          "BFContentsCommonCategory",
                                                          "BFInitGiveItemData",
                                                          "BFIngameBlockValuePoint",
                                                          "BFIngameCommonCategory",
                                                          "BFTutorialCategory",
                                                          "BFTutorialData",
                                                          "BFTutorialFocusBlockData",
                                                          "BFTutorialSequenceData",
                                                          "BFTutorialSequenceIndicatorData",
                                                          "BFTutorialSequenceOperatorData",
                                                          "BFTutorialSequencePrefabData",
                                                          "BFTutorialSequenceTalkerData",
                                                          "BFTutorialStartConditionData",
                                                          "BFTutorialStartRewardData",
                                                          "BFSoundCategory",
                                                          "BFSoundData",
                                                          "BFLoadingCategory",
                                                          "BFLoadingGroupData",
                                                          "BFLoadingData",
                                                          "BFLoadingDescriptionData",
                                                          "BFDailyRewardCategory",
                                                          "BFDailyRewardData",
                                                          "BFChestCategory",
                                                          "BFChestData",
                                                          "BFQuestCategory",
                                                          "BFQuestData",
                                                          "BFMenuOpenCondData",
                                                          "BFKitchenDecoDataCategory",
                                                          "BFKitchenDecoData",
                                                          "BFKitchenDecoItemData",
                                                          "BFStartConditionData",
                                                          "BFFestivalCategory",
                                                          "BFFestivalData",
                                                          "BFFestivalScoreClassData",
                                                          "BFFestivalScheduleData",
                                                          "BFOnecoinThemeGroup",
                                                          "BFBossEventThemeGroup"};

// Turns a type list into pointers to the type objects as this source file sees them. The unnamed
// argument only serves deduction: for `Classes<A, B>` the result is `{&BFTagTypeOf<A>(),
// &BFTagTypeOf<B>()}`. BFTagTypeOf is instantiated here and not behind a call into the registry,
// so comparing these pointers with the registry's really spans two source files.
template <class... T>
std::vector<const BFTagType*> TypesHere(Classes<T...>) {
  // The pack expands from left to right, so index i of the vector belongs to the i-th class in
  // Registered; the index comparisons with BFTagRecordClasses rely on that. Taking the address
  // keeps the identity of the type object, which a copy of it would lose.
  return {&BFTagTypeOf<T>()...};
}

// Shared by the tests here: each body starts after the type registry has been initialised, so
// class lists and lookups by name can be used from its first line.
class TypeIdentityTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so Init runs again before every one of them in
  // the same process. The comparisons below therefore also need a repeated Init to leave the same
  // classes in the same order, without appending them a second time.
  void SetUp() override { BFTagTypeRegistry::Init(); }
};

// Compares names only, so it pins which classes are registered and where, but says nothing about
// object identity; the next test does that. Adding, removing or moving a registered class means
// changing kRegistrationOrder at the same position.
TEST_F(TypeIdentityTest, RegistryHoldsTheHundredClassesInTheirOrder) {
  // Views and not strings: the entries point at the names the type objects own, and those outlive
  // this local vector.
  std::vector<std::string_view> registered;
  for (const BFTagType* type : BFTagRecordClasses()) registered.push_back(type->FullName);
  // Checks the handwritten list itself before it is used as the measure. If an entry were dropped
  // both here and in the registration, the two lists would still agree with each other, and only
  // this count would notice.
  ASSERT_EQ(kRegistrationOrder.size(), 100u);
  // Vector equality covers length and position together. Two neighbours that changed places, say
  // BFStageCategory and BFStageData, fail here although the set of names is the same.
  EXPECT_EQ(registered, kRegistrationOrder);
}

// Links three routes to a type object: the template instantiated in this file, the lookup by name
// and the registry's own list. All three must end at one address, because code that compares types
// by pointer would otherwise treat two equal-looking objects as different classes.
TEST_F(TypeIdentityTest, ResolvedClassIsTheTypeObjectOfEverySourceFile) {
  const std::vector<const BFTagType*> here = TypesHere(Registered{});
  // Has to stop the test on failure, since the loop below uses one index for both lists and would
  // read past the end of the shorter one.
  ASSERT_EQ(here.size(), BFTagRecordClasses().size());
  for (size_t i = 0; i < here.size(); ++i) {
    // Adds the class name to a failure message, which otherwise would show just two addresses.
    SCOPED_TRACE(here[i]->FullName);
    // A pointer comparison on purpose. A second type object with the same FullName would pass a
    // comparison of names but fail here.
    EXPECT_EQ(BFTagTypeResolver::Resolve(here[i]->FullName), here[i]);
    // Also ties the order of Registered to the registry. Since the first test ties the registry to
    // kRegistrationOrder, a new class needs an entry in both lists, at the same index.
    EXPECT_EQ(BFTagRecordClasses()[i], here[i]);
  }
}

// Follows the path a polymorphic table entry depends on: from the category class to its cached
// member, from there to the map attribute with the declared value type, and then to a subclass
// known only by its name. IsBaseOf can accept the subclass only if both ends lead to the same type
// objects.
TEST_F(TypeIdentityTest, ResolvedSubclassMatchesTheDeclaredValueTypeOfItsMap) {
  // One row: the class that owns the map, the name of the map member, and the name of a class that
  // must be allowed as a value in it.
  struct Case {
    const BFTagType* Owner;
    const char* Member;
    const char* Subclass;
  };
  // A local array, so the BFTagTypeOf calls in its rows run after SetUp has initialised the
  // registry. Two rows share the item map to show that one declared value type takes different
  // subclasses; the third row repeats the check with another category.
  const Case cases[] = {
      {&BFTagTypeOf<BFItemCategory>(), "Datas", "BFItemData_Weapon"},
      {&BFTagTypeOf<BFItemCategory>(), "Datas", "BFItemData_Piece"},
      {&BFTagTypeOf<BFRewardDropCategory>(), "Datas", "BFRewardDropRandom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Subclass);
    // The lookup is keyed by the type object's address, taken here from the template in this file.
    // Each pointer in the chain is asserted before the next step uses it, so a break is reported
    // at the link where it happens.
    const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(c.Owner);
    ASSERT_NE(info, nullptr);
    const BFTagMemberInfo* member = info->GetMember(c.Member);
    ASSERT_NE(member, nullptr);
    // Gives null when the member carries some other kind of attribute, so the next assertion also
    // proves that the member is declared as a map.
    const auto* map = dynamic_cast<const BFTagMapAttribute*>(member->Attribute());
    ASSERT_NE(map, nullptr);
    // The class name goes in as plain text, the way a name read from a data file would.
    const BFTagType* resolved = BFTagTypeResolver::Resolve(c.Subclass);
    ASSERT_NE(resolved, nullptr);
    // The direction matters: the declared value type is asked whether it is a base of the resolved
    // class, not the other way round.
    EXPECT_TRUE(map->ValueType->IsBaseOf(*resolved));
  }
  // Repeats the positive answer with the base taken straight from the template, without the member
  // cache or the attribute in between.
  EXPECT_TRUE(BFTagTypeOf<BFItemData>().IsBaseOf(*BFTagTypeResolver::Resolve("BFItemData_Weapon")));
  // The counterpart that gives the positive checks their meaning: an IsBaseOf that accepted
  // everything would pass the loop above and fail here, because a stage record is no item.
  EXPECT_FALSE(BFTagTypeOf<BFItemData>().IsBaseOf(*BFTagTypeResolver::Resolve("BFStageData")));
}

}  // namespace
