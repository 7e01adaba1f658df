// Every record family written with our binary writer and read back: the second write must give
// the same bytes (so every stored value survived), and polymorphic records keep their classes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "record_fixtures.h"

namespace records_test {
namespace {

// Keys go in as 7, then 3. The map keeps insertion order, so a read that sorted its keys would
// write 3 first and fail the byte comparison.
std::shared_ptr<BFTagCategory> StageSet() {
  auto c = Make<BFStageCategory>();
  c->Datas.Add(7, MakeFullStage());
  c->Datas.Add(3, MakeFullStage());
  c->GlobalGenList = {Make<BFGenDataInfo>()};
  c->SaveStageVersionInfoList = {Make<BFStageVersionInfo>()};
  return c;
}

std::shared_ptr<BFTagCategory> ItemSet() {
  auto c = Make<BFItemCategory>();
  // The id moves on with each loop step: Weapon gets 100, Character 101 and so on to Piece at 106,
  // which leaves 107 for the item added after the loop. ItemMapKeepsEachItemClassAndItsValues
  // lists the same keys and types in this order, so both places have to change together.
  uint32_t uid = 100;
  for (BFItemType type : {BFItemType::Weapon, BFItemType::Character, BFItemType::Boost, BFItemType::Consume,
                          BFItemType::Money, BFItemType::Event, BFItemType::Piece}) {
    c->Datas.Add(uid++, BFItemDataFactory::Create(type));
  }
  // An object of the base class itself, which reports the type None. The map therefore mixes
  // derived and plain items.
  c->Datas.Add(uid, Make<BFItemData>());
  return c;
}

std::shared_ptr<BFTagCategory> RewardSet() {
  auto c = Make<BFRewardDropCategory>();
  // CreateDrop hands back a base pointer, so a cast is needed to reach the groups in Datas. The
  // unchecked cast holds only while the requested drop type and the class named in the cast agree.
  auto assign =
      std::static_pointer_cast<BFRewardDropAssign>(BFRewardDropFactory::CreateDrop(1, BFRewardDropType::Assign));
  auto assignGroup = BFRewardDropFactory::CreateAssignGroup();
  assignGroup->Datas = {BFRewardDropFactory::CreateAssignEntry(), BFRewardDropFactory::CreateAssignEntry()};
  assign->Datas = {assignGroup};
  auto random =
      std::static_pointer_cast<BFRewardDropRandom>(BFRewardDropFactory::CreateDrop(2, BFRewardDropType::Random));
  auto randomGroup = BFRewardDropFactory::CreateRandomGroup();
  // The order of this list fixes the entry positions: Buff is 0, Consume is 1, WeaponPiece is 4.
  // RewardDropsKeepTheirFormsAndEntryKinds picks the Consume entry by position 1.
  for (BFRewardDropItemType type :
       {BFRewardDropItemType::Buff, BFRewardDropItemType::Consume, BFRewardDropItemType::Money,
        BFRewardDropItemType::Weapon, BFRewardDropItemType::WeaponPiece}) {
    randomGroup->Datas.push_back(BFRewardDropFactory::CreateRandomEntry(type));
  }
  // The second group gets no entries, so a group with an empty list has to survive the trip as
  // well.
  random->Datas = {randomGroup, BFRewardDropFactory::CreateRandomGroup()};
  // 20 goes in before 10 on purpose of the order check: GetIDList must later give 20, 10 and not
  // the sorted order.
  c->Datas.Add(20, random);
  c->Datas.Add(10, assign);
  return c;
}

std::shared_ptr<BFTagCategory> ChestSet() {
  auto c = Make<BFChestCategory>();
  c->OldStarChestList = {Make<BFChestData>()};
  c->NewStarChestList = {Make<BFChestData>(), Make<BFChestData>()};
  return c;
}

std::shared_ptr<BFTagCategory> FestivalSet() {
  auto c = Make<BFFestivalCategory>();
  c->Datas = {Make<BFFestivalData>()};
  c->ClassDataList = {Make<BFFestivalScoreClassData>()};
  c->StartConditionDataList = {Make<BFStartConditionData>()};
  c->FestivalScheduleDataList = {Make<BFFestivalScheduleData>()};
  return c;
}

std::shared_ptr<BFTagCategory> QuestSet() {
  auto c = Make<BFQuestCategory>();
  c->QuestList = {Make<BFQuestData>(), Make<BFQuestData>()};
  return c;
}

std::shared_ptr<BFTagCategory> DailyRewardSet() {
  auto c = Make<BFDailyRewardCategory>();
  c->RewardList = {Make<BFDailyRewardData>()};
  return c;
}

std::shared_ptr<BFTagCategory> LoadingSet() {
  auto c = Make<BFLoadingCategory>();
  auto group = Make<BFLoadingGroupData>();
  group->LoadingDataList = {Make<BFLoadingData>()};
  // The map is keyed by plain int32_t, so the enumerators need an explicit cast. One group carries
  // a loading record and the next is left as constructed.
  c->Datas.Add(static_cast<int32_t>(BFLoadingType::FieldToSingle), group);
  c->Datas.Add(static_cast<int32_t>(BFLoadingType::Intro), Make<BFLoadingGroupData>());
  c->DefaultDescriptionList = {Make<BFLoadingDescriptionData>()};
  return c;
}

std::shared_ptr<BFTagCategory> SkillSet() {
  auto c = Make<BFSkillCategory>();
  c->Datas.Add(5, Make<BFSkillData>());
  return c;
}

std::shared_ptr<BFTagCategory> AISet() {
  auto c = Make<BFAICategory>();
  auto ai = Make<BFAIData>();
  // This record hangs below a map value, so it is read back only if the reader descends from the
  // category through the map into the list of each AI record.
  ai->AIBlockControlDataList = {Make<BFAIBlockControlData>()};
  c->Datas.Add(9, ai);
  c->AIBlockPointDataList = {Make<BFAIBlockPointData>(), Make<BFAIBlockPointData>()};
  return c;
}

std::shared_ptr<BFTagCategory> RouletteSet() {
  auto c = Make<BFRouletteCategory>();
  c->SlotDataList = {Make<BFRouletteRewardData>()};
  return c;
}

std::shared_ptr<BFTagCategory> IngameCommonSet() {
  auto c = Make<BFIngameCommonCategory>();
  c->IngameFishTargetBlockValuePointList = {Make<BFIngameBlockValuePoint>()};
  return c;
}

std::shared_ptr<BFTagCategory> ContentsCommonSet() {
  auto c = Make<BFContentsCommonCategory>();
  c->InitGiveItemDataList = {Make<BFInitGiveItemData>()};
  c->MenuOpenCondDatas.Add(static_cast<int32_t>(BFMenuType::Quest), Make<BFMenuOpenCondData>());
  return c;
}

// Pairs a label for failure messages with the function that builds the category. The loop calls
// the function itself, so each family starts from newly made records.
struct Family {
  const char* Name;
  // Inside this struct the name Make means this member and hides the Make<T>() helper that the
  // builders above use.
  std::function<std::shared_ptr<BFTagCategory>()> Make;
};

class RoundTripTest : public RecordsTest {};

TEST_F(RoundTripTest, EveryCategoryFamilyReadsBackToTheSameBytes) {
  // A category class is covered by this test only if its builder is listed here.
  const std::vector<Family> families = {
      {"stage", StageSet},
      {"item", ItemSet},
      {"reward drop", RewardSet},
      {"chest", ChestSet},
      {"festival", FestivalSet},
      {"quest", QuestSet},
      {"daily reward", DailyRewardSet},
      {"loading", LoadingSet},
      {"skill", SkillSet},
      {"ai", AISet},
      {"roulette", RouletteSet},
      {"ingame common", IngameCommonSet},
      {"contents common", ContentsCommonSet},
  };
  for (const auto& family : families) {
    SCOPED_TRACE(family.Name);
    std::shared_ptr<BFTagCategory> written = family.Make();
    written->SetName(std::string(family.Name) + " table");
    // Filling has to wait until the builder has attached all sub-records, because it starts from
    // the category and can reach only what already hangs on it.
    FillValues(*written);
    const std::vector<uint8_t> bytes = WriteCategoryBytes(*written);
    std::shared_ptr<BFTagCategory> read = ReadCategoryBytes(bytes);
    // A failed ASSERT leaves the whole test function, so the families after this one are not run.
    // It has to come before the dereferences below.
    ASSERT_NE(read, nullptr);
    // typeid gives the runtime class only when applied to a polymorphic object. Applied to the
    // shared_ptr variables it would compare two identical pointer types and could not fail.
    const BFTagCategory& readRef = *read;
    const BFTagCategory& writtenRef = *written;
    EXPECT_EQ(typeid(readRef), typeid(writtenRef));
    EXPECT_EQ(read->GetName(), written->GetName());
    // A value lost or altered by the read shows up as a difference in the second write. A member
    // that the writer leaves out is missing from both byte strings, so this line cannot notice it.
    EXPECT_EQ(WriteCategoryBytes(*read), bytes);
  }
}

TEST_F(RoundTripTest, ItemMapKeepsEachItemClassAndItsValues) {
  auto written = std::static_pointer_cast<BFItemCategory>(ItemSet());
  FillValues(*written);
  // ReadCategoryBytes returns the base category pointer. The checked cast turns a wrong class into
  // null, which the next line catches.
  auto read = std::dynamic_pointer_cast<BFItemCategory>(ReadCategoryBytes(WriteCategoryBytes(*written)));
  ASSERT_NE(read, nullptr);

  std::vector<BFItemType> types;
  std::vector<uint32_t> keys;
  // Iteration follows the map's own order, so the two vectors check the order of the items as well
  // as their keys and classes.
  for (const auto& [uid, item] : read->Datas) {
    keys.push_back(uid);
    types.push_back(item->GetItemType());
  }
  EXPECT_EQ(keys, (std::vector<uint32_t>{100, 101, 102, 103, 104, 105, 106, 107}));
  EXPECT_EQ(types,
            (std::vector<BFItemType>{BFItemType::Weapon, BFItemType::Character, BFItemType::Boost, BFItemType::Consume,
                                     BFItemType::Money, BFItemType::Event, BFItemType::Piece, BFItemType::None}));

  // 100 is the key ItemSet gives to its first item, the weapon. Find yields a pointer to the
  // stored shared_ptr, hence the extra dereference, which relies on the key being present.
  auto weaponIn = std::dynamic_pointer_cast<BFItemData_Weapon>(*written->Datas.Find(100));
  auto weaponOut = std::dynamic_pointer_cast<BFItemData_Weapon>(read->GetItemByUID(100));
  ASSERT_NE(weaponOut, nullptr);
  EXPECT_EQ(weaponOut->Grade, weaponIn->Grade);
  EXPECT_EQ(weaponOut->ItemObjectPrefab, weaponIn->ItemObjectPrefab);
  EXPECT_EQ(weaponOut->SkillRefUIDList, weaponIn->SkillRefUIDList);
  EXPECT_EQ(weaponOut->CollectBlockType, weaponIn->CollectBlockType);
  EXPECT_EQ(weaponOut->UID, weaponIn->UID);
  EXPECT_EQ(weaponOut->PriceSellCash, weaponIn->PriceSellCash);
  // Guards the comparisons above: had the fill not reached the items inside the map, both sides
  // could hold equal defaults and the test would prove nothing.
  EXPECT_NE(weaponOut->UID, 0u);
}

TEST_F(RoundTripTest, RewardDropsKeepTheirFormsAndEntryKinds) {
  auto written = std::static_pointer_cast<BFRewardDropCategory>(RewardSet());
  FillValues(*written);
  auto read = std::dynamic_pointer_cast<BFRewardDropCategory>(ReadCategoryBytes(WriteCategoryBytes(*written)));
  ASSERT_NE(read, nullptr);

  EXPECT_EQ(read->GetIDList(), (std::vector<uint32_t>{20, 10}));
  auto random = std::dynamic_pointer_cast<BFRewardDropRandom>(read->GetByID(20));
  ASSERT_NE(random, nullptr);
  EXPECT_EQ(random->GetDropType(), BFRewardDropType::Random);
  // Stops the test before Datas[0] and Datas[1] are indexed below.
  ASSERT_EQ(random->Datas.size(), 2u);
  std::vector<BFRewardDropItemType> kinds;
  for (const auto& entry : random->Datas[0]->Datas) kinds.push_back(entry->GetItemType());
  EXPECT_EQ(kinds, (std::vector<BFRewardDropItemType>{BFRewardDropItemType::Buff, BFRewardDropItemType::Consume,
                                                      BFRewardDropItemType::Money, BFRewardDropItemType::Weapon,
                                                      BFRewardDropItemType::WeaponPiece}));
  EXPECT_TRUE(random->Datas[1]->Datas.empty());

  // Entry 1 of group 0 is the Consume entry from RewardSet. The written side is known and cast
  // unchecked, while the read side is cast with a check, so that a wrong class gives null.
  auto consumeIn = std::static_pointer_cast<BFRewardDropRandomItemConsume>(
      std::static_pointer_cast<BFRewardDropRandom>(*written->Datas.Find(20))->Datas[0]->Datas[1]);
  auto consumeOut = std::dynamic_pointer_cast<BFRewardDropRandomItemConsume>(random->Datas[0]->Datas[1]);
  ASSERT_NE(consumeOut, nullptr);
  EXPECT_EQ(consumeOut->GradeRateList, consumeIn->GradeRateList);
  EXPECT_EQ(consumeOut->CriMaxCount, consumeIn->CriMaxCount);
  EXPECT_EQ(consumeOut->Rate, consumeIn->Rate);  // a member of the entry's base class

  auto assign = std::dynamic_pointer_cast<BFRewardDropAssign>(read->GetByID(10));
  ASSERT_NE(assign, nullptr);
  EXPECT_EQ(assign->GetDropType(), BFRewardDropType::Assign);
  ASSERT_EQ(assign->Datas.size(), 1u);
  EXPECT_EQ(assign->Datas[0]->Datas.size(), 2u);
}

TEST_F(RoundTripTest, TranslatedTextsComeFromTheStringTableOfTheRead) {
  auto items = Make<BFItemCategory>();
  auto sword = BFItemDataFactory::Create(BFItemType::Weapon);
  // The three ids cover the three outcomes of a lookup: 0x101 is in the table, 0x201 is not, and
  // the second item keeps the id 0.
  sword->NameUID = 0x101;
  sword->DescriptionUID = 0x201;  // not in the table
  items->Datas.Add(1, sword);
  auto unnamed = BFItemDataFactory::Create(BFItemType::Piece);
  // Only the id is stored, not the text. This value stays behind in the written object and must
  // not appear in the one read back.
  unnamed->Name = "kept";
  items->Datas.Add(2, unnamed);

  auto loading = Make<BFLoadingCategory>();
  auto group = Make<BFLoadingGroupData>();
  auto picture = Make<BFLoadingData>();
  // The translated member lies inside a list, inside a group, inside the map, so the table has to
  // be passed down to nested records.
  picture->LoadingDescriptionUID = 0x301;
  group->LoadingDataList = {picture};
  loading->Datas.Add(1, group);

  auto table = MakeStringTable();
  table->GetOrCreateEntry(0x101).SetText("Sword");
  table->GetOrCreateEntry(0x301).SetText("Tip of the day");

  // The table is an argument of the read and plays no part in the write; the other tests in this
  // file leave it out.
  auto readItems = std::dynamic_pointer_cast<BFItemCategory>(ReadCategoryBytes(WriteCategoryBytes(*items), table));
  ASSERT_NE(readItems, nullptr);
  EXPECT_EQ(readItems->GetItemByUID(1)->Name, "Sword");
  EXPECT_EQ(readItems->GetItemByUID(1)->Description, "[EmptyString]");
  EXPECT_EQ(readItems->GetItemByUID(2)->Name, "");  // id 0: the text stays as constructed

  auto readLoading =
      std::dynamic_pointer_cast<BFLoadingCategory>(ReadCategoryBytes(WriteCategoryBytes(*loading), table));
  ASSERT_NE(readLoading, nullptr);
  // The group was stored under the plain key 1, and the lookup by Logo must find it there.
  EXPECT_EQ(readLoading->GetDataByType(BFLoadingType::Logo)->LoadingDataList[0]->LoadingDescription, "Tip of the day");
}

TEST_F(RoundTripTest, StageFileReadsBackWithItsSubRecordsAndKeys) {
  auto written = MakeFullStage();
  written->Author = "Mina";
  const std::vector<uint8_t> bytes = WriteRecordFile(*written);
  BFTagBinaryReader reader;
  BFTagByteReader stream(bytes, "stage file");
  // The header comes first in the file and has to be consumed before ReadRecord, which continues
  // from the same stream position. The serial name lacks the BF prefix that the full class name
  // has.
  BFTagClassHeader header = reader.ReadClassHeader(stream);
  EXPECT_EQ(header.SerialName, "StageData");
  EXPECT_EQ(header.FullName, "BFStageData");
  // The target is created here, not by the reader, so its class must match the header just
  // checked.
  BFStageData read;
  reader.ReadRecord(stream, read);
  EXPECT_EQ(WriteRecordFile(read), bytes);
  EXPECT_EQ(read.Author, "Mina");
  // A new stage has no layer record, so a non-null pointer shows that the read created one. The
  // lines below depend on it.
  ASSERT_NE(read.LayerData, nullptr);
  EXPECT_EQ(read.LayerData->ReplacementEmptyExcludeSupplyQueue, true);
  EXPECT_EQ(read.LayerData->FrogRoadInfoList[0]->CoordInfoList.size(), 2u);
  EXPECT_EQ(read.SupplyGenQueueList[0]->Rate, written->SupplyGenQueueList[0]->Rate);
  EXPECT_EQ(read.FindRandomSeedData->LoseRemainMissionCountRateGroupList[0]->RateList[0]->MaxRate,
            written->FindRandomSeedData->LoseRemainMissionCountRateGroupList[0]->RateList[0]->MaxRate);
}

}  // namespace
}  // namespace records_test
