// The launcher's view of the running game: the layout checksum a stored play is held to, the
// daily rows by their list, and the device's record of the level entered.
#include "game/stage/stage_launch_source.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/prefs.h"
#include "engine/core/singleton_registry.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/stage_records.h"
#include "game/player/local_record_store.h"
#include "tests/game/player/save_fixture.h"

namespace {

// Builds small stage and field records in memory and compares what the launch source returns with
// values worked out by hand. The checksum test uses only static functions and a local stage. The
// daily test goes through process-wide state, the field table singleton and the local record
// store, so its fixture tears both down afterwards.
std::shared_ptr<BFBlockInfo> Block(int32_t x, int32_t y, BlockColor colour, int32_t hp = 0) {
  auto b = std::make_shared<BFBlockInfo>();
  b->X = x;
  b->Y = y;
  b->BlockType = colour;
  b->GimmickHP = hp;
  return b;
}

TEST(StageLaunchSource, TheLayoutChecksumIsTheCrcOfEveryBlockAndFollowsEachValue) {
  const std::string_view check = "123456789";
  // 0xCBF43926 is the standard CRC-32 check value for these nine digits, so a different
  // polynomial, bit order or final inversion fails here.
  EXPECT_EQ(BFStageLaunchSource::Crc32({reinterpret_cast<const uint8_t*>(check.data()), check.size()}), 0xCBF43926u);
  EXPECT_EQ(BFStageLaunchSource::LayoutChecksum(nullptr), 0u);

  BFStageData stage;
  stage.LayerData = std::make_shared<BFLayerData>();
  stage.LayerData->BlockList = {Block(0, 0, BlockColor::Red), Block(1, 0, BlockColor::Green)};
  const uint32_t base = BFStageLaunchSource::LayoutChecksum(&stage);
  const std::vector<uint8_t> bytes = stage.LayerData->GetLayoutChecksumBytes();
  // Two blocks give 24 bytes, 12 for each.
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(base, BFStageLaunchSource::Crc32(bytes));

  // Any changed value, and the order of the blocks, changes the checksum.
  stage.LayerData->BlockList[1] = Block(1, 0, BlockColor::Green, 2);
  EXPECT_NE(BFStageLaunchSource::LayoutChecksum(&stage), base);
  // Both blocks have their first values again, GimmickHP back at 0, so only their order differs
  // from the base.
  stage.LayerData->BlockList = {Block(1, 0, BlockColor::Green), Block(0, 0, BlockColor::Red)};
  EXPECT_NE(BFStageLaunchSource::LayoutChecksum(&stage), base);
}

class StageLaunchSourceTest : public player_test::SaveTest {
 protected:
  // Runs before the base fixture's destructor, so the store is released while the base part still
  // exists.
  ~StageLaunchSourceTest() override {
    BFLocalRecordStore::Release();
    engine::SingletonRegistry::Get().Clear();
  }
};

TEST_F(StageLaunchSourceTest, DailyRowsComeFromTheirOwnListAndTheEnteredLevelIsKept) {
  auto fields = std::make_shared<BFFieldCategory>();
  for (int32_t type = 0; type < 2; ++type) {
    auto list = std::make_shared<BFFieldListData>();
    for (int32_t level = 1; level <= 3; ++level) {
      auto field = std::make_shared<BFFieldData>();
      field->Level = level;
      // The UID tells which list a row came from: type 0, level 3 gives 103 and type 1, level 2
      // gives 202.
      field->UID = static_cast<uint32_t>(100 * (type + 1) + level);
      list->FieldList.push_back(field);
    }
    fields->DailyDatas.push_back(list);
  }
  BFSingleton<BFFieldCategory>::SetInstance(fields);
  BFStageLaunchSource source;
  EXPECT_EQ(source.GetDailyFieldByLevel(DailyFieldType::Random, 2)->UID, 202u);
  EXPECT_EQ(source.GetDailyFieldByLevel(DailyFieldType::Normal, 3)->UID, 103u);
  // Levels run from 1 to 3 and only two lists exist, so level 4 and the MaxCount type both give
  // null.
  EXPECT_EQ(source.GetDailyFieldByLevel(DailyFieldType::Normal, 4), nullptr);
  EXPECT_EQ(source.GetDailyFieldByLevel(DailyFieldType::MaxCount, 1), nullptr);

  // Without the record store nothing is kept, and nothing fails.
  source.SetStageEnter(5, 2);
  EXPECT_EQ(source.LastStageEnterLevel(), 0);
  ASSERT_TRUE(BFLocalRecordStore::Init());
  source.SetStageEnter(5, 2);
  // Dropping the store and the current prefs between write and read means 5 and 2 cannot come from
  // the first store instance.
  BFLocalRecordStore::Release();
  engine::Prefs::ResetCurrent();
  ASSERT_TRUE(BFLocalRecordStore::Init());
  EXPECT_EQ(source.LastStageEnterLevel(), 5);
  EXPECT_EQ(source.StageContinueLoseCount(), 2);
}

}  // namespace
