// The merge explanation flags of the local records and the lookups that find nothing.
#include "engine/core/prefs.h"
#include "engine/core/singleton_registry.h"
#include "game/player/local_record_store.h"
#include "tests/game/core/prefs_fixture.h"

#include <gtest/gtest.h>

namespace {

// The local records loaded over a throwaway preference store.
class LocalRecords : public PrefsFixture {
 protected:
  void SetUp() override {
    PrefsFixture::SetUp();
    BFLocalRecordStore::Init();
  }
  void TearDown() override {
    // The order mirrors SetUp in reverse: the records go first, then the singletons, and the
    // preference fixture they were loaded over goes last.
    BFLocalRecordStore::Release();
    engine::SingletonRegistry::Get().Clear();
    PrefsFixture::TearDown();
  }

  // Dereferences the lookup without a check, so call it only between Init and Release; after
  // Release the same lookup gives null.
  static LocalIgnoreSeedRecord& SeedRecord() {
    return *BFLocalRecordStore::GetRecord<LocalIgnoreSeedRecord>(LocalRecordKind::IgnoreSubRandomSeed);
  }
};

TEST_F(LocalRecords, MergeExplanationFlagsStartOffAndSurviveARestart) {
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(true));
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(false));
  // The first argument picks one of two independent flags and the second is its new value.
  BFLocalRecordStore::SetMergeExplained(true, true);
  EXPECT_TRUE(BFLocalRecordStore::IsMergeExplained(true));
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(false));

  Reload();  // unsaved values would be lost here
  BFLocalRecordStore::Init();
  EXPECT_TRUE(BFLocalRecordStore::IsMergeExplained(true));
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(false));
  // Pins the stored form: the flag picked by true is the integer 1 under this exact key. Changing
  // the key would orphan flags already saved.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IngameData_MakeSpecialBlock_1. 0. 0. 1_Line2CandyExplain"), 1);

  BFLocalRecordStore::ResetAll();
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(true));
}

TEST_F(LocalRecords, LookupsOfOtherKindsOrClassesAnswerNothing) {
  // This kind exists but belongs to another record class, so the typed lookup gives null instead
  // of a wrongly cast pointer.
  EXPECT_EQ(BFLocalRecordStore::GetRecord<LocalIgnoreSeedRecord>(LocalRecordKind::MakeSpecialBlock), nullptr);
  EXPECT_EQ(BFLocalRecordStore::GetRecord<LocalIgnoreSeedRecord>(LocalRecordKind::Player), nullptr);
  EXPECT_EQ(BFLocalRecordStore::CreateRecord(LocalRecordKind::MaxCount), nullptr);

  SeedRecord().AddIgnoreSeed(5);
  // Adding a seed that is already listed leaves one entry.
  SeedRecord().AddIgnoreSeed(5);
  EXPECT_EQ(SeedRecord().GetData().IgnoreRandomSeedList.size(), 1u);

  BFLocalRecordStore::Release();
  EXPECT_EQ(BFLocalRecordStore::GetRecord<LocalIgnoreSeedRecord>(LocalRecordKind::IgnoreSubRandomSeed), nullptr);
  EXPECT_FALSE(BFLocalRecordStore::IsMergeExplained(true));
  BFLocalRecordStore::SetMergeExplained(true, true);  // harmless without the store
}

}  // namespace
