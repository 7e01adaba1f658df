/*
 * Runs the local record store over real preferences and checks the exact keys and JSON texts it
 * writes, then that the records survive a reload. One test carries the state through in order:
 * write, damage one text, reload, reset. The key strings and the field order are part of the saved
 * format.
 */
#include "game/player/local_record_store.h"
#include "engine/core/prefs.h"
#include "game/core/prefs.h"
#include "save_fixture.h"

using namespace player_test;

namespace {

using LocalRecordStoreTest = SaveTest;

TEST_F(LocalRecordStoreTest, EveryKindHasItsRecordAndKeys) {
  ASSERT_TRUE(BFLocalRecordStore::Init());
  // Item explanations read as shown until stored otherwise.
  EXPECT_TRUE(BFLocalRecordStore::IsExplainShown(LocalRecordKind::ItemExplain2));
  EXPECT_FALSE(BFLocalRecordStore::IsExplainShown(LocalRecordKind::Player));
  BFLocalRecordStore::SetExplainShown(LocalRecordKind::ItemExplain2, false);
  // The fallback 7 tells a stored 0 from a missing key.
  EXPECT_EQ(BFPrefs::GetIntOr("IngameData_ItemExplain2_1. 0. 0. 1", 7), 0);

  auto* player = BFLocalRecordStore::GetRecord<LocalPlayerRecord>(LocalRecordKind::Player);
  ASSERT_NE(player, nullptr);
  player->SetStageEnterInfo(14, 3);
  // No Save call comes before this check, so SetStageEnterInfo writes the text itself.
  EXPECT_EQ(BFPrefs::GetString("IngameData_Player_1. 0. 0. 2"),
            R"({"LastStageEnterLevel":14,"StageContinueLoseCount":3})");

  auto* stage = BFLocalRecordStore::GetRecord<LocalStageInfoRecord>(LocalRecordKind::StageInfo);
  ASSERT_NE(stage, nullptr);
  stage->SetStageInfo(1, 22, {0, 7, 255});
  stage->Save();
  EXPECT_EQ(BFPrefs::GetString("IngameData_StageInfo_1. 0. 2. 10"),
            R"({"FieldType":1,"StageLevel":22,"ExecuteCommandBytes":[0,7,255]})");

  // A damaged text reads as the defaults.
  BFPrefs::SetString("IngameData_Player_1. 0. 0. 2", "{\"LastStageEnterLevel\":");
  // The damaged text must be saved before the current preferences are dropped, or Init would not
  // read it back.
  engine::Prefs::Current().Save();
  BFLocalRecordStore::Release();
  engine::Prefs::ResetCurrent();
  ASSERT_TRUE(BFLocalRecordStore::Init());
  EXPECT_FALSE(BFLocalRecordStore::IsExplainShown(LocalRecordKind::ItemExplain2));
  // Damage to the player text leaves the other records intact.
  EXPECT_EQ(BFLocalRecordStore::GetRecord<LocalStageInfoRecord>(LocalRecordKind::StageInfo)->GetData().StageLevel, 22);

  BFLocalRecordStore::ResetAll();
  EXPECT_FALSE(BFLocalRecordStore::IsExplainShown(LocalRecordKind::ItemExplain1));
  EXPECT_EQ(BFLocalRecordStore::GetRecord<LocalPlayerRecord>(LocalRecordKind::Player)->GetLastStageEnterLevel(), 0);
  EXPECT_TRUE(BFLocalRecordStore::GetRecord<LocalStageInfoRecord>(LocalRecordKind::StageInfo)
                  ->GetData()
                  .ExecuteCommandBytes.empty());
  BFLocalRecordStore::Release();
}

}  // namespace
