/*
 * Checks that the local records keep the merge explanation flags across a reload of the prefs, and
 * that lookups fail quietly. The store is static, so the tests drive it through Init, ResetAll and
 * Release, with the fixture supplying the prefs and the seed record.
 */
#include "engine/core/prefs.h"
#include "play_state_fixture.h"

#include <gtest/gtest.h>

namespace {

using LocalRecords = PlayStateFixture;

TEST_F(LocalRecords, MergeExplanationFlagsStartOffAndSurviveARestart) {
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(true));
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(false));
  BFLocalRecordStore::SetMergeExplained(true, true);
  EXPECT_TRUE(BFLocalRecordStore::IsMergeExplained(true));
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(false));

  Reload();  // unsaved values would be lost here
  BFLocalRecordStore::Init();
  EXPECT_TRUE(BFLocalRecordStore::IsMergeExplained(true));
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(false));
  // The key is spelled out because it is the stored name: if it changed, values saved under it
  // would no longer be found.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IngameData_MakeSpecialBlock_1. 0. 0. 1_Line2CandyExplain"), 1);

  BFLocalRecordStore::ResetAll();
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(true));
}

TEST_F(LocalRecords, LookupsOfOtherKindsOrClassesAnswerNothing) {
  // The kind exists but holds another record class, so the answer is null rather than a wrongly
  // typed pointer.
  EXPECT_EQ(BFLocalRecordStore::GetRecord<LocalIgnoreSeedRecord>(LocalRecordKind::MakeSpecialBlock), nullptr);
  EXPECT_EQ(BFLocalRecordStore::GetRecord<LocalIgnoreSeedRecord>(LocalRecordKind::Player), nullptr);
  EXPECT_EQ(BFLocalRecordStore::CreateRecord(LocalRecordKind::MaxCount), nullptr);

  SeedRecord().AddIgnoreSeed(5);
  SeedRecord().AddIgnoreSeed(5);
  EXPECT_EQ(SeedRecord().GetData().IgnoreRandomSeedList.size(), 1u);

  BFLocalRecordStore::Release();
  EXPECT_EQ(BFLocalRecordStore::GetRecord<LocalIgnoreSeedRecord>(LocalRecordKind::IgnoreSubRandomSeed), nullptr);
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(true));
  BFLocalRecordStore::SetMergeExplained(true, true);  // harmless without the store
}

}  // namespace
