// Member lists are the byte layout of every table file: their order and stored names must be
// exactly those of the shipped files, misspellings included.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/other_categories.h"
#include "record_fixtures.h"

namespace records_test {
namespace {

using Names = std::vector<std::string>;

// Compares what the type descriptions report about record classes with literal lists of the stored
// names, so a reordered, renamed or respelled member fails a test. BFTagTypeOf gives a type's
// descriptor and BFTagMemberCache turns it into class info, through which members are found by
// stored name, examined or set on a record. BFTagTypeResolver goes from a class name to a
// descriptor and knows only registered classes. The cache and the resolver are shared by the whole
// process, which is why the last test resets both and registers again.
class MemberListsTest : public RecordsTest {};

// A class's own members come first. Weapon has six, Grade to CollectBlockCount, followed by the
// nine from UID to PriceSellCash; Piece adds none and lists those nine alone. A change in the
// shared part therefore moves bytes in both.
TEST_F(MemberListsTest, SubclassMembersComeBeforeTheBaseMembers) {
  EXPECT_EQ(MemberNames(BFTagTypeOf<BFItemData_Weapon>()),
            (Names{"Grade", "UIOrderPoint", "ItemObjectPrefab", "SkillRefUIDList", "CollectBlockType",
                   "CollectBlockCount", "UID", "Name", "NameUID", "Description", "DescriptionUID", "IconAtlas",
                   "IconSprite", "StackCount", "PriceSellCash"}));
  EXPECT_EQ(MemberNames(BFTagTypeOf<BFItemData_Piece>()),
            (Names{"UID", "Name", "NameUID", "Description", "DescriptionUID", "IconAtlas", "IconSprite", "StackCount",
                   "PriceSellCash"}));
  EXPECT_EQ(MemberNames(BFTagTypeOf<BFRewardDropRandomItemConsume>()),
            (Names{"GradeRateList", "MinCount", "MaxCount", "CriRate", "CriMinCount", "CriMaxCount", "Rate",
                   "PaymentsType"}));
  EXPECT_EQ(MemberNames(BFTagTypeOf<BFRewardDropAssign>()),
            (Names{"Datas", "UID", "Description", "DisplayName", "DisplayNameUID", "IconAtlas", "IconSprite",
                   "RepeatMin", "RepeatMax"}));

  const BFTagClassInfo* weapon = BFTagMemberCache::Instance().GetClassInfo(&BFTagTypeOf<BFItemData_Weapon>());
  // Name is listed but has no attribute, so code that reads Attribute() must allow for null. The
  // Translation kind sits on NameUID, the id from which the text is found.
  EXPECT_EQ(weapon->GetMember("Name")->Attribute(), nullptr);
  EXPECT_EQ(weapon->GetMember("ItemObjectPrefab")->Attribute()->Kind, BFTagFieldType::Prefab);
  EXPECT_EQ(weapon->GetMember("UID")->Attribute()->Kind, BFTagFieldType::UniqueID);
  EXPECT_EQ(weapon->GetMember("NameUID")->Attribute()->Kind, BFTagFieldType::Translation);
}

// Names are compared character by character, so BFBlockFillType, BoardDivideTypepe and the
// trailing space after ReplacementEmptyExcludeSupplyQueue must stay. Tidying one would leave the
// stored field without a matching member.
TEST_F(MemberListsTest, LayoutAndStageKeepTheirStoredSpellings) {
  EXPECT_EQ(MemberNames(BFTagTypeOf<BFLayerData>()), (Names{"SizeX",
                                                            "SizeY",
                                                            "MaxBoardSizeYPerRound",
                                                            "BFBlockFillType",
                                                            "BoardDivideTypepe",
                                                            "MissileEndLineOffset",
                                                            "CheckEmptyInBoardCount",
                                                            "CheckRabbitCandyBoxInBoardCount",
                                                            "CheckBalloonInBoardCount",
                                                            "CheckCarpetBundleInBoardCount",
                                                            "CheckFlowerpotInBoardCount",
                                                            "IsGenOverMissionBlockCount",
                                                            "IsDuckSupplyNotSameLine",
                                                            "DontCheckCandyRainbow",
                                                            "ForceCheckCandyRainbow",
                                                            "IsBubbleNotInitGen",
                                                            "IsButterFlyNotInitGen",
                                                            "ReplacementOnemoreSwapMatch",
                                                            "ReplacementEmptyExcludeSupplyQueue ",
                                                            "BlockList",
                                                            "SupplyList",
                                                            "WallList",
                                                            "BalloonGenInfoList",
                                                            "FulldownDirInfoList",
                                                            "PortalList",
                                                            "CellList",
                                                            "AnimalList",
                                                            "RandomAnimalList",
                                                            "TrainRoadInfoList",
                                                            "MovingWalkInfoList",
                                                            "RulerInfoList",
                                                            "LayerCarpetInfoList"}));
  // HP, PropHP and PropExtHP come before the three Value members here but after them in
  // BFBlockInfo, so the two orders must not be made alike.
  EXPECT_EQ(MemberNames(BFTagTypeOf<BFGenDataInfo>()),
            (Names{"BlockType", "BlockTypeExt", "BlockPropType", "BlockPropTypeExt", "HP", "PropHP", "PropExtHP",
                   "Value01", "Value02", "Value03", "Rate", "GenUseType"}));
  EXPECT_EQ(MemberNames(BFTagTypeOf<BFBlockInfo>()),
            (Names{"X", "Y", "BlockType", "BlockTypeExt", "BlockPropType", "BlockPropTypeExt", "Value01", "Value02",
                   "Value03", "HP", "PropHP", "PropExtHP"}));

  // Only the stored name works as a key: SupplyGenList fills the C++ member SupplyGenQueueList,
  // while asking for the C++ name gives null.
  const BFTagClassInfo* stage = BFTagMemberCache::Instance().GetClassInfo(&BFTagTypeOf<BFStageData>());
  BFStageData record;
  BFTagValue::List queue;
  queue.emplace_back(BFTagRecordPtr(std::make_shared<BFGenDataInfo>()));
  ASSERT_TRUE(stage->GetMember("SupplyGenList")->SetValue(record, BFTagValue(std::move(queue))));
  EXPECT_EQ(record.SupplyGenQueueList.size(), 1u);
  EXPECT_EQ(stage->GetMember("SupplyGenQueueList"), nullptr);
  const BFTagClassInfo* layer = BFTagMemberCache::Instance().GetClassInfo(&BFTagTypeOf<BFLayerData>());
  // Lookup does not trim: without its trailing space the name finds nothing.
  EXPECT_EQ(layer->GetMember("ReplacementEmptyExcludeSupplyQueue"), nullptr);
}

// Covers members whose C++ name differs from the stored one. A wrong mapping could still accept
// the value and put it in another field, so the result is read from the C++ member directly.
TEST_F(MemberListsTest, RenamedMembersAreStoredUnderTheirFileNames) {
  // Each case stores a value under the file's name and reads the C++ member it must reach.
  struct Case {
    // Serves only the failure message. The lambda passes the name again for the lookup, so the two
    // must be kept equal by hand.
    const char* Stored;
    std::function<bool()> Reaches;
  };
  // Uses the record's runtime type, so one helper serves different classes through the base
  // reference. It gives false for an unknown class, an unknown name or a refused value, and the &&
  // in the cases then skips reading the member.
  auto through = [](BFTagRecord& record, const char* stored, BFTagValue value) {
    const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&record.GetTagType());
    const BFTagMemberInfo* member = info ? info->GetMember(stored) : nullptr;
    return member != nullptr && member->SetValue(record, std::move(value));
  };
  // The lambdas hold through by reference, so they may run only inside this test. They build their
  // own record, which keeps values from leaking between cases.
  const std::vector<Case> cases = {
      {"CellTypeype",
       [&] {
         // An enum member accepts a plain int32_t: 3 has to arrive as Jam.
         BFAIBlockPointData r;
         return through(r, "CellTypeype", int32_t{3}) && r.CellType == CellLayerKind::Jam;
       }},
      {"CellTypeype",
       [&] {
         // The same stored name in a second class needs its own case, because either mapping can
         // break alone.
         BFIngameBlockValuePoint r;
         return through(r, "CellTypeype", int32_t{4}) && r.CellType == CellLayerKind::Oil;
       }},
      {"AIBlockControlTypeList",
       [&] {
         BFAIData r;
         BFTagValue::List list;
         list.emplace_back(BFTagRecordPtr(std::make_shared<BFAIBlockControlData>()));
         return through(r, "AIBlockControlTypeList", BFTagValue(std::move(list))) &&
                r.AIBlockControlDataList.size() == 1;
       }},
      {"IngameClearStartRewardCount",
       [&] {
         BFContentsCommonCategory r;
         return through(r, "IngameClearStartRewardCount", int32_t{6}) && r.IngameClearStartRewardCountNormal == 6;
       }},
      {"RewardAdsStaminaReawrdCount",
       [&] {
         BFContentsCommonCategory r;
         return through(r, "RewardAdsStaminaReawrdCount", int32_t{2}) && r.RewardAdsStaminaRewardCount == 2;
       }},
      {"WinComboCountMin",
       [&] {
         // Comparing floats with == works here because halves such as 1.5 are exact in binary and
         // the value is only copied.
         BFFindRandomSeedData r;
         return through(r, "WinComboCountMin", 1.5f) && r.WinComboPerTurnCountMin == 1.5f;
       }},
      {"WinComboCountMax",
       [&] {
         BFFindRandomSeedData r;
         return through(r, "WinComboCountMax", 2.5f) && r.WinComboPerTurnCountMax == 2.5f;
       }},
      {"ShuffleRateMin",
       [&] {
         // Stored as a rate but held as an average count, with no conversion: 3.5 goes in and 3.5
         // comes out.
         BFFindRandomSeedData r;
         return through(r, "ShuffleRateMin", 3.5f) && r.ShuffleAverageCountMin == 3.5f;
       }},
      {"ShuffleRateMax",
       [&] {
         BFFindRandomSeedData r;
         return through(r, "ShuffleRateMax", 4.5f) && r.ShuffleAverageCountMax == 4.5f;
       }},
      {"CoordInfo",
       [&] {
         BFLayerRulerInfo r;
         BFTagValue::List list;
         list.emplace_back(BFTagRecordPtr(std::make_shared<BFLayerRulerCoordInfo>()));
         return through(r, "CoordInfo", BFTagValue(std::move(list))) && r.CoordInfoList.size() == 1;
       }},
      {"DeafultDescriptionList",
       [&] {
         BFLoadingCategory r;
         BFTagValue::List list;
         list.emplace_back(BFTagRecordPtr(std::make_shared<BFLoadingDescriptionData>()));
         return through(r, "DeafultDescriptionList", BFTagValue(std::move(list))) &&
                r.DefaultDescriptionList.size() == 1;
       }},
      {"StageSupplyImageTypepe",
       [&] {
         BFSupplyInfo r;
         return through(r, "StageSupplyImageTypepe", int32_t{2}) && r.StageSupplyImageType == SupplyImageType::Bubble;
       }},
      {"HP",
       [&] {
         BFGenDataInfo r;
         return through(r, "HP", int32_t{8}) && r.GimmickHP == 8;
       }},
      {"CheckEmptyInBoardCount",
       [&] {
         // The two names have little in common, so a search of the table files for
         // CheckDuck1x1InBoardCount will not lead to this field.
         BFLayerData r;
         return through(r, "CheckEmptyInBoardCount", int32_t{4}) && r.CheckDuck1x1InBoardCount == 4;
       }},
      {"TrainRoadInfoList",
       [&] {
         BFLayerData r;
         BFTagValue::List list;
         list.emplace_back(BFTagRecordPtr(std::make_shared<BFLayerTrainRoadInfo>()));
         return through(r, "TrainRoadInfoList", BFTagValue(std::move(list))) && r.FrogRoadInfoList.size() == 1;
       }},
  };
  // EXPECT lets the remaining cases run after a failure, so one run reports all broken mappings.
  for (const Case& c : cases) EXPECT_TRUE(c.Reaches()) << c.Stored;
}

// The stored class name can't be worked out from the C++ name: BFStageData drops its prefix,
// BFLayerData keeps it, and BFRewardDropRandomItemPiece is stored as
// RewardDropRandomItemWeaponPiece. Hence the pairs are written out.
TEST_F(MemberListsTest, ClassHeadersUseTheStoredClassNames) {
  struct Case {
    const BFTagType* Type;
    const char* Serial;
  };
  const Case cases[] = {
      {&BFTagTypeOf<BFStageData>(), "StageData"},
      {&BFTagTypeOf<BFLayerData>(), "BFLayerData"},
      {&BFTagTypeOf<BFSupplyInfo>(), "BFSupplyInfo"},
      {&BFTagTypeOf<BFLayerAnimalInfo>(), "LayerAnimalInfo"},
      {&BFTagTypeOf<BFLayerTrainRoadCoordInfo>(), "TrainRoadCoordInfo"},
      {&BFTagTypeOf<BFRewardDropRandomItemPiece>(), "RewardDropRandomItemWeaponPiece"},
      {&BFTagTypeOf<BFItemData_Weapon>(), "ItemData_Weapon"},
      {&BFTagTypeOf<BFStageCategory>(), "StageCategory"},
      {&BFTagTypeOf<BFContentsCommonCategory>(), "ContentsCommonCategory"},
  };
  for (const Case& c : cases) {
    const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(c.Type);
    ASSERT_NE(info, nullptr) << c.Serial;
    EXPECT_EQ(info->ClassAttribute()->Name, c.Serial);
  }
  EXPECT_EQ(BFTagMemberCache::Instance().GetClassInfo(&BFTagTypeOf<BFStageCategory>())->ClassAttribute()->Kind,
            BFTagFieldType::Category);
}

TEST_F(MemberListsTest, TutorialRecordsKeepTheirStoredNamesAndTranslations) {
  EXPECT_EQ(MemberNames(BFTagTypeOf<BFTutorialData>()), (Names{"UID", "Name", "CompleteSendType", "StartConditionData",
                                                               "StartRewardDataList", "SequenceDataList"}));
  EXPECT_EQ(MemberNames(BFTagTypeOf<BFTutorialStartRewardData>()),
            (Names{"TutorialStartReawrdType", "Value1", "Value2"}));
  for (const BFTagType* type :
       {&BFTagTypeOf<BFTutorialSequenceOperatorData>(), &BFTagTypeOf<BFTutorialSequenceTalkerData>()}) {
    SCOPED_TRACE(type->FullName);
    const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(type);
    ASSERT_NE(info, nullptr);
    // TextMemberName belongs to the translation attribute, hence the cast. An attribute of another
    // kind gives null and stops the test before it is read.
    const auto* dialog = dynamic_cast<const BFTagTranslationAttribute*>(info->GetMember("DialogUID")->Attribute());
    ASSERT_NE(dialog, nullptr);
    // This string ties the id to the member for its text, so renaming Dialog means changing the
    // attribute too. Dialog itself has no attribute.
    EXPECT_EQ(dialog->TextMemberName, "Dialog");
    EXPECT_EQ(info->GetMember("Dialog")->Attribute(), nullptr);
  }
  // Defaults a step keeps when its records are absent from the file.
  BFTutorialSequenceData step;
  // A newly built step already holds its indicator and operator records, so both can be read
  // before a file is loaded.
  EXPECT_EQ(step.IndicatorData->SizeX, 300.0f);
  EXPECT_TRUE(step.OperatorData->IsTextBox && step.OperatorData->IsActiveColliderBG);
  EXPECT_EQ(BFTutorialData().CompleteSendType, TutorialCompleteSendType::Immediate);
}

// Finds a registered class that can't be resolved by its full name or has no member list.
// Resolving must return the very same descriptor, so pointers are compared.
TEST_F(MemberListsTest, EveryRegisteredClassResolvesAndBuildsItsList) {
  for (const BFTagType* type : BFTagRecordClasses()) {
    SCOPED_TRACE(type->FullName);
    EXPECT_EQ(BFTagTypeResolver::Resolve(type->FullName), type);
    EXPECT_NE(BFTagMemberCache::Instance().GetClassInfo(type), nullptr);
  }
  // The actor table is declared but never loaded: the readers do not know it.
  EXPECT_EQ(BFTagTypeResolver::Resolve("BFActorCategory"), nullptr);
  EXPECT_EQ(BFTagTypeResolver::Resolve("BFActorData"), nullptr);
  // The cache works from the descriptor and needs no registration, so it can describe a class that
  // the resolver does not know.
  EXPECT_NE(BFTagMemberCache::Instance().GetClassInfo(&BFTagTypeOf<BFActorCategory>()), nullptr);
}

TEST_F(MemberListsTest, ActorCategoryFileGivesNoCategory) {
  BFActorCategory actors;
  // One row gives the writer a real record, so the result does not rest on an empty table.
  actors.Datas.Add(1, std::make_shared<BFActorData>());
  std::vector<uint8_t> bytes = WriteCategoryBytes(actors);
  // Writing taught this process the actor classes; a reader that starts from the game's own
  // registration must not know them.
  BFTagTypeResolver::Reset();
  // The resolver and the cache are both cleared, as either could still hold the actor classes.
  // Init follows the resets so that what it registers is kept.
  BFTagMemberCache::Instance().Reset();
  BFTagTypeRegistry::Init();
  // Without the resets this read could find the actor classes and return a category.
  EXPECT_EQ(ReadCategoryBytes(bytes), nullptr);
}

}  // namespace
}  // namespace records_test
