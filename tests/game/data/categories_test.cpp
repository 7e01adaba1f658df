// Category lookups: stages loaded lazily from their own files, and the edge cases of the
// chest, reward, quest, festival, loading and contents lookups.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "record_fixtures.h"

namespace records_test {
namespace {

// Stage files held in memory, counting every request.
struct FakeStageFiles {
  // Keyed by the path as the category requests it, which has no ".bytes" extension.
  std::map<std::string, std::vector<uint8_t>> Files;
  std::vector<std::string> Requests;

  // The source is set for the class, not for one category, and its callback keeps a pointer to
  // this object. The object must stay in place and alive while stages are requested. Without a
  // table argument the source supplies a null string table.
  void Install(std::shared_ptr<BFTagStringTable> table = nullptr) {
    BFStageFileSource source;
    source.LoadBytes = [this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
      // Recorded before the lookup, so failed requests count too; the missing-stage test depends
      // on that.
      Requests.push_back(path);
      auto it = Files.find(path);
      // An empty optional is how a source reports a missing file, as distinct from one with
      // unreadable content.
      if (it == Files.end()) return std::nullopt;
      return it->second;
    };
    source.StringTable = [table] { return table; };
    BFStageCategory::SetFileSource(std::move(source));
  }
};

class StageCategoryTest : public RecordsTest {};

TEST_F(StageCategoryTest, StageIsReadOnFirstUseAndCachedAfter) {
  FakeStageFiles files;
  auto stage = MakeFullStage();
  stage->UID = 1203;
  // The number in the file name is the id asked for below, so the key has to match the path the
  // category builds.
  files.Files["Exteral Resources/Tag/Binary/Stage/Stage_1203"] = WriteRecordFile(*stage);
  files.Install();

  BFStageCategory category;
  auto first = category.GetStageByUID(1203);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->UID, 1203u);
  // Comparing the serialized forms covers each field that gets written without listing them here.
  EXPECT_EQ(WriteRecordFile(*first), WriteRecordFile(*stage));
  EXPECT_EQ(category.GetStageByUID(1203), first);
  // Two calls but one request: the second was answered from Datas, with the same object.
  EXPECT_EQ(files.Requests, (std::vector<std::string>{"Exteral Resources/Tag/Binary/Stage/Stage_1203"}));
  EXPECT_TRUE(category.Datas.Contains(1203));
}

// A miss leaves nothing in Datas, so each call asks the source again. Caching the null would hide
// a file that turns up later.
TEST_F(StageCategoryTest, MissingStageIsNullEveryTimeAndReadEachTime) {
  FakeStageFiles files;
  files.Install();
  BFStageCategory category;
  EXPECT_EQ(category.GetStageByUID(55), nullptr);
  EXPECT_EQ(category.GetStageByUID(55), nullptr);
  EXPECT_EQ(files.Requests.size(), 2u);
  EXPECT_TRUE(category.Datas.Empty());

  // Once the file appears the next request finds it.
  files.Files["Exteral Resources/Tag/Binary/Stage/Stage_55"] = WriteRecordFile(BFStageData());
  EXPECT_NE(category.GetStageByUID(55), nullptr);
}

TEST_F(StageCategoryTest, BrokenStageFileIsReportedAndNotCached) {
  FakeStageFiles files;
  std::vector<uint8_t> bytes = WriteRecordFile(*MakeFullStage());
  // Half the file still arrives from the source, so this is a parse failure and not a missing
  // file.
  bytes.resize(bytes.size() / 2);
  files.Files["Exteral Resources/Tag/Binary/Stage/Stage_9"] = bytes;
  files.Install();

  BFStageCategory category;
  engine::ScopedLogCapture log(engine::LogLevel::Error);
  // The lookup turns the read error into a logged message and null, while LoadStageDataRuntime,
  // called directly below, lets the exception through.
  EXPECT_EQ(category.GetStageByUID(9), nullptr);
  EXPECT_TRUE(log.Contains("Stage_9"));
  EXPECT_THROW(BFStageCategory::LoadStageDataRuntime(9), BFTagReadError);
  // A stage that failed halfway must not stay in the cache, or later calls would return a partly
  // filled record.
  EXPECT_TRUE(category.Datas.Empty());
}

TEST_F(StageCategoryTest, ExtraBytesAfterTheStageAreIgnored) {
  FakeStageFiles files;
  BFStageData written;
  written.NameTool = "tool";
  std::vector<uint8_t> bytes = WriteRecordFile(written);
  bytes.insert(bytes.end(), {1, 2, 3});
  files.Files["Exteral Resources/Tag/Binary/Stage/Stage_4"] = bytes;
  files.Install(MakeStringTable());
  BFStageCategory category;
  auto stage = category.GetStageByUID(4);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->NameTool, "tool");
}

TEST_F(StageCategoryTest, TextLoadsGiveAnEmptyStageAndCacheIt) {
  BFStageFileSource source;
  // With stage files switched off, a lookup makes a default stage instead of returning null and
  // never calls LoadBytes, as the zero request count shows.
  source.ReadsStageFiles = false;
  int requests = 0;
  source.LoadBytes = [&requests](const std::string&) -> std::optional<std::vector<uint8_t>> {
    ++requests;
    return std::nullopt;
  };
  BFStageCategory::SetFileSource(std::move(source));
  BFStageCategory category;
  auto stage = category.GetStageByUID(12);
  ASSERT_NE(stage, nullptr);
  // The default stage keeps UID 0 although it is cached under key 12, so the key and the record's
  // UID can differ.
  EXPECT_EQ(stage->UID, 0u);
  EXPECT_EQ(category.GetStageByUID(12), stage);
  EXPECT_EQ(requests, 0);
}

TEST_F(StageCategoryTest, WithoutASourceEveryStageFileIsMissing) {
  // Relies on no source being left from an earlier test, because SetFileSource acts on the whole
  // class.
  BFStageCategory category;
  EXPECT_EQ(category.GetStageByUID(1), nullptr);
}

// Works on real files in a folder of its own, since saving and deleting go straight to disk and
// not through LoadBytes.
class StageFolderTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // mkdtemp overwrites the X characters in place, so the string must be writable and m_Root can
    // only be set after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-stages-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Root = pattern;
    BFStageFileSource source;
    // The trailing slash is part of the value.
    source.ProjectPath = m_Root.string() + "/";
    source.LoadBytes = [this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
      // Requests come without an extension and relative to the resources folder. This has to lead
      // to the same files that SaveBinaryStageDataAll writes, or the round trip below finds
      // nothing.
      std::filesystem::path file = m_Root / "Assets/Resources" / (path + ".bytes");
      if (!std::filesystem::exists(file)) return std::nullopt;
      return BFTagReadFileBytes(file.string());
    };
    BFStageCategory::SetFileSource(std::move(source));
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(m_Root, ec);
    RecordsTest::TearDown();
  }
  // The content doesn't matter, because the deletion test looks only at which files exist.
  void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    BFTagWriteFileBytes(file.string(), std::vector<uint8_t>{0});
  }
  std::filesystem::path m_Root;
};

TEST_F(StageFolderTest, SavedStagesLoadBackFromTheirFilesAndDatasEmpties) {
  BFStageCategory editor;
  auto stage = MakeFullStage();
  stage->UID = 31;
  editor.Datas.Add(31, stage);
  editor.Datas.Add(32, std::make_shared<BFStageData>());
  editor.SaveBinaryStageDataAll();
  // Saving clears the category. The local pointer keeps the full stage alive for the comparison at
  // the end.
  EXPECT_TRUE(editor.Datas.Empty());
  EXPECT_TRUE(std::filesystem::exists(BFStageCategory::ResourcesStageFolder() + "Stage_32.bytes"));

  // A second category with empty Datas forces the stage to come from its file.
  BFStageCategory game;
  auto loaded = game.GetStageByUID(31);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(WriteRecordFile(*loaded), WriteRecordFile(*stage));
}

TEST_F(StageFolderTest, DeletionsTouchOnlyTheNamedStages) {
  const std::string resources = BFStageCategory::ResourcesStageFolder();
  const std::string tool = BFStageCategory::ToolStageFolder();
  // Stage_12 is there because its name begins like Stage_1; deleting by a loose name match would
  // take it too.
  for (const char* name : {"Stage_1.bytes", "Stage_2.bytes", "Stage_12.bytes"}) {
    Touch(resources + name);
    Touch(tool + name);
  }
  Touch(tool + "Stage_2.bytes.meta");

  // An empty list succeeds and deletes nothing; it doesn't mean all stages.
  EXPECT_TRUE(BFStageCategory::DeleteToolStageDataByIDList({}));
  EXPECT_TRUE(std::filesystem::exists(tool + "Stage_1.bytes"));

  // Id 99 has no file, yet the call still succeeds. The .meta file beside the deleted stage stays,
  // since only the exact stage file name is matched.
  EXPECT_TRUE(BFStageCategory::DeleteToolStageDataByIDList({2, 99}));
  EXPECT_FALSE(std::filesystem::exists(tool + "Stage_2.bytes"));
  EXPECT_TRUE(std::filesystem::exists(tool + "Stage_2.bytes.meta"));
  EXPECT_TRUE(std::filesystem::exists(tool + "Stage_12.bytes"));

  // Deleting one id through the tool call also removes its copy in the resources folder. A second
  // call finds nothing and returns false, unlike the list form.
  EXPECT_TRUE(BFStageCategory::DeleteToolStageDataByID(1));
  EXPECT_FALSE(std::filesystem::exists(tool + "Stage_1.bytes"));
  EXPECT_FALSE(std::filesystem::exists(resources + "Stage_1.bytes"));
  EXPECT_FALSE(BFStageCategory::DeleteToolStageDataByID(1));

  EXPECT_TRUE(BFStageCategory::DeleteBinaryStageDataByID(12));
  EXPECT_FALSE(BFStageCategory::DeleteBinaryStageDataByID(12));
  // Clears what is left in the resources folder but keeps the folder, while the tool copies
  // remain.
  BFStageCategory::DeleteBinaryStageDataAll();
  EXPECT_TRUE(std::filesystem::is_empty(resources));
  EXPECT_TRUE(std::filesystem::exists(tool + "Stage_12.bytes"));
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<BFChestData> Chest(int32_t maxStars, int32_t maxStars02) {
  auto chest = std::make_shared<BFChestData>();
  chest->MaxStarCount = maxStars;
  chest->MaxStarCount02 = maxStars02;
  return chest;
}

TEST(ChestLookupTest, IndexAndSeasonEdges) {
  BFChestCategory chests;
  chests.OldStarChestList = {Chest(10, 0), Chest(25, 0)};
  chests.NewStarChestList = {Chest(30, 40), Chest(70, 100), Chest(120, 150)};

  EXPECT_EQ(chests.GetNewStarChestByIndex(1), chests.NewStarChestList[1]);
  EXPECT_EQ(chests.GetNewStarChestByIndex(-1), nullptr);
  EXPECT_EQ(chests.GetNewStarChestByIndex(3), nullptr);

  struct OldCase {
    int32_t Index;
    int32_t Stars;
  };
  // An index past the end uses the last chest, so 5 gives 25, whereas a negative index gives 0.
  for (const OldCase& c : {OldCase{0, 10}, OldCase{1, 25}, OldCase{5, 25}, OldCase{-1, 0}}) {
    EXPECT_EQ(chests.GetOldUserMaxUseStarCount(c.Index), c.Stars) << c.Index;
  }

  struct NewCase {
    int32_t Index;
    int32_t Season;
    int32_t Max;
    int32_t Gap;
  };
  // The gap is a chest's limit minus that of the chest before it in the same season column: index
  // 1 in season 2 gives 100 - 40 = 60. The first chest has none before it, so its gap is its whole
  // limit, 30. Unlike the old chests, an index out of range isn't clamped; both results are 0.
  for (const NewCase& c : {NewCase{0, 0, 30, 30}, NewCase{1, 0, 70, 40}, NewCase{2, 1, 150, 50}, NewCase{1, 2, 100, 60},
                           NewCase{3, 0, 0, 0}, NewCase{-1, 1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "index " << c.Index << " season " << c.Season);
    EXPECT_EQ(chests.GetStarChestMaxCount(c.Index, c.Season), c.Max);
    EXPECT_EQ(chests.GetStarChestPrevStarMaxCountGap(c.Index, c.Season), c.Gap);
  }

  EXPECT_EQ(chests.GetLastStarChest(), chests.NewStarChestList[2]);
  EXPECT_EQ(chests.GetLastStarChestMaxStarCount(0), 120);
  EXPECT_EQ(chests.GetLastStarChestMaxStarCount(1), 150);
  EXPECT_EQ(chests.GetLastStarChestIndex(), 2);

  BFChestCategory empty;
  EXPECT_EQ(empty.GetLastStarChest(), nullptr);
  EXPECT_EQ(empty.GetLastStarChestMaxStarCount(0), 0);
  EXPECT_EQ(empty.GetLastStarChestIndex(), -1);
  // With no chests there is no last one to fall back on, so an index past the end gives 0 here.
  EXPECT_EQ(empty.GetOldUserMaxUseStarCount(3), 0);
}

TEST(CategoryLookupTest, MissingKeysAndIndexesGiveNull) {
  BFItemCategory items;
  auto weaponA = BFItemDataFactory::Create(BFItemType::Weapon);
  auto money = BFItemDataFactory::Create(BFItemType::Money);
  auto weaponB = BFItemDataFactory::Create(BFItemType::Weapon);
  // Keys go in as 9, 3, 5, so the weapon list below shows that results follow insertion order and
  // not key order.
  items.Datas.Add(9, weaponA);
  items.Datas.Add(3, money);
  items.Datas.Add(5, weaponB);
  EXPECT_EQ(items.GetItemByUID(3), money);
  EXPECT_EQ(items.GetItemByUID(4), nullptr);
  EXPECT_EQ(items.GetItemListByType(BFItemType::Weapon), (std::vector<std::shared_ptr<BFItemData>>{weaponA, weaponB}));
  std::vector<std::shared_ptr<BFItemData>> list = {money};
  // This overload appends to the caller's list without clearing it: the money item already there
  // plus two weapons makes three.
  items.GetItemListByType(BFItemType::Weapon, list);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_TRUE(items.GetItemListByType(BFItemType::Piece).empty());

  BFRewardDropCategory rewards;
  EXPECT_TRUE(rewards.GetIDList().empty());
  EXPECT_EQ(rewards.GetByID(1), nullptr);

  BFQuestCategory quests;
  EXPECT_EQ(quests.GetQuestDataByUID(1), nullptr);
  auto questA = std::make_shared<BFQuestData>();
  questA->UID = 4;
  auto questB = std::make_shared<BFQuestData>();
  // With a duplicate UID the search returns the first match in list order.
  questB->UID = 4;
  quests.QuestList = {questA, questB};
  EXPECT_EQ(quests.GetQuestDataByUID(4), questA);

  BFFestivalCategory festivals;
  EXPECT_EQ(festivals.GetAt(1), nullptr);
  auto festival = std::make_shared<BFFestivalData>();
  festival->UID = 8;
  festivals.Datas = {festival};
  // Despite its name, GetAt searches by UID: 8 finds the only element of a one-element list.
  EXPECT_EQ(festivals.GetAt(8), festival);
  EXPECT_EQ(festivals.GetAt(9), nullptr);

  BFLoadingCategory loading;
  auto intro = std::make_shared<BFLoadingGroupData>();
  // The map is keyed by the enum's integer value, so the cast has to match the one the lookup
  // makes.
  loading.Datas.Add(static_cast<int32_t>(BFLoadingType::Intro), intro);
  EXPECT_EQ(loading.GetDataByType(BFLoadingType::Intro), intro);
  EXPECT_EQ(loading.GetDataByType(BFLoadingType::Logo), nullptr);

  BFSkillCategory skills;
  EXPECT_EQ(skills.GetDataByUID(1), nullptr);
  BFAICategory ai;
  auto profile = std::make_shared<BFAIData>();
  ai.Datas.Add(2, profile);
  EXPECT_EQ(ai.GetDataByUID(2), profile);

  BFContentsCommonCategory contents;
  EXPECT_EQ(contents.GetMenuOpenCondData(BFMenuType::Quest), nullptr);
  auto quest = std::make_shared<BFMenuOpenCondData>();
  contents.MenuOpenCondDatas.Add(static_cast<int32_t>(BFMenuType::Quest), quest);
  EXPECT_EQ(contents.GetMenuOpenCondData(BFMenuType::Quest), quest);
  contents.InitGiveItemDataList = {std::make_shared<BFInitGiveItemData>()};
  EXPECT_EQ(contents.GetInitGiveItemCount(), 1);
  EXPECT_EQ(contents.GetInitGiveItemAt(0), contents.InitGiveItemDataList[0]);
  // With one element, index 1 is the first past the end; it and -1 give null with no clamping.
  EXPECT_EQ(contents.GetInitGiveItemAt(1), nullptr);
  EXPECT_EQ(contents.GetInitGiveItemAt(-1), nullptr);
}

// Indexes on either side of the list fall back to the first reward, so with two rewards both 2 and
// -1 give RewardList[0]. Only an empty list gives null, so callers still need that check.
TEST(CategoryLookupTest, DailyRewardOutsideTheListIsTheFirstReward) {
  BFDailyRewardCategory daily;
  EXPECT_EQ(daily.GetDailyRewardAt(0), nullptr);
  daily.RewardList = {std::make_shared<BFDailyRewardData>(), std::make_shared<BFDailyRewardData>()};
  EXPECT_EQ(daily.GetDailyRewardAt(1), daily.RewardList[1]);
  EXPECT_EQ(daily.GetDailyRewardAt(2), daily.RewardList[0]);
  EXPECT_EQ(daily.GetDailyRewardAt(-1), daily.RewardList[0]);
}

}  // namespace
}  // namespace records_test
