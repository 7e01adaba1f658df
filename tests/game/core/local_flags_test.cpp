/*
 * Checks stored flags, a failure counter and a launch time stamp through the raw preference keys
 * beneath them, so a renamed key fails as surely as wrong logic. Each fixture test starts on an
 * empty store in its own temporary folder. Reload() throws away what is only in memory and reads
 * the disk again; a value that survives it without an explicit Save was saved by the call under
 * test. The key-format and milestone tests at the end need no store and run without the fixture.
 */
#include "game/core/local_flags.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "game/core/prefs.h"
#include "game/core/time_util.h"
#include "prefs_fixture.h"

namespace {

using BFLocalFlagsTest = PrefsFixture;
using BFOnceFlagsTest = PrefsFixture;

// One row of the table-driven test. std::function lets plain functions and lambdas share the same
// fields.
struct OneShot {
  const char* key;
  std::function<bool()> isNotYet;
  std::function<void()> mark;
};

// The stored keys are part of every installed game's preferences: spelled here in full.
std::vector<OneShot> OneShots() {
  // The last row binds level 12 into lambdas, because the ads-induce calls take a level and build
  // their key from it: 12 gives "SWAdsInduce_12".
  return {
      {"B234E45-4D82-A5F7-9543ACCECA23", BFLocalFlags::IsFirstWeaponChange, BFLocalFlags::MarkFirstWeaponChange},
      {"B234E45-4D82-A5F7-9543ATRECA23", BFLocalFlags::IsFirstRouletteReward, BFLocalFlags::MarkFirstRouletteReward},
      {"B234E45-4444-A5F7-9543ACCECA23", BFLocalFlags::IsFirstStarChestReward, BFLocalFlags::MarkFirstStarChestReward},
      {"B234E45-3333-A5F7-9543ACCECA23", BFLocalFlags::IsFirstBuySuccess, BFLocalFlags::MarkFirstBuySuccess},
      {"FFEEAA-3333-A5F7-9543ACCECA23", BFLocalFlags::IsFirstFailedGeneralStage,
       BFLocalFlags::MarkFirstFailedGeneralStage},
      {"FirstEnterDailyStage", BFLocalFlags::IsFirstEnterDailyStage, BFLocalFlags::MarkFirstEnterDailyStage},
      {"SWAdsInduce_12", [] { return BFLocalFlags::CanShowAdsInduce(12); }, [] { BFLocalFlags::MarkAdsInduce(12); }},
  };
}

// The count that IncrementCounter raises and GetCounter reads.
const char* kFailCounter = "8EC0-FT45-4682-A7F7-9543";
// Cleared together with the failure count, by ResetCounters as well as by ResetAll.
const char* kSecondCounter = "B2CA8BC0-FE45-4D82-A5F7-1543ACCECA25";
// Used here only to show that ResetAll writes 0 under it.
const char* kClearedOnly = "B2CA8BC0-FE45-4D82-A5F7-9543ACCECA23";
// Holds the launch minutes as text; an integer under this key is treated as nothing stored.
const char* kLaunch = "3FCA8BC0-FE45-4D82-A5F7-9543ACFECA23";

}  // namespace

TEST_F(BFLocalFlagsTest, OneShotFlagsAreDoneOnlyAtOneAndMarkingSaves) {
  for (const auto& flag : OneShots()) {
    EXPECT_TRUE(flag.isNotYet()) << flag.key;
    // Only the exact value 1 means done, so a test for "not zero" would fail on 2 and -1.
    for (int other : {2, 0, -1}) {
      BFPrefs::SetInt(flag.key, other);
      EXPECT_TRUE(flag.isNotYet()) << flag.key << " holding " << other;
    }
    BFPrefs::SetString(flag.key, "1");  // a text is not the integer 1
    EXPECT_TRUE(flag.isNotYet()) << flag.key;

    // The key still holds the text "1" here, so marking must also replace a value of another kind.
    flag.mark();
    EXPECT_EQ(BFPrefs::GetInt(flag.key), 1) << flag.key;
    EXPECT_FALSE(flag.isNotYet()) << flag.key;
    // No Save comes before this, so the flag can only still be done if mark() wrote to the disk
    // itself.
    Reload();
    EXPECT_FALSE(flag.isNotYet()) << flag.key << " after a restart";
  }
}

TEST_F(BFLocalFlagsTest, AdsInduceIsPerLevel) {
  BFLocalFlags::MarkAdsInduce(30);
  EXPECT_FALSE(BFLocalFlags::CanShowAdsInduce(30));
  EXPECT_TRUE(BFLocalFlags::CanShowAdsInduce(31));
  // "SWAdsInduce_3" is the beginning of "SWAdsInduce_30", so this would fail if keys were matched
  // by prefix.
  EXPECT_TRUE(BFLocalFlags::CanShowAdsInduce(3));
  EXPECT_EQ(BFPrefs::GetInt("SWAdsInduce_30"), 1);
}

TEST_F(BFLocalFlagsTest, ResetAllClearsTheOneShotsButSparesAdsInduceAndLaunchStamp) {
  for (const auto& flag : OneShots()) flag.mark();
  BFPrefs::SetInt(kClearedOnly, 1);
  BFLocalFlags::MarkAdsInduce(40);
  BFLocalFlags::IncrementCounter();
  BFPrefs::SetInt(kSecondCounter, 5);
  BFPrefs::SetString(kLaunch, "123");
  // Puts the state before the reset on the disk. If ResetAll did not save, the Reload below would
  // bring these values back and the checks would fail.
  BFPrefs::Save();

  BFLocalFlags::ResetAll();
  Reload();  // and the reset was saved

  EXPECT_TRUE(BFLocalFlags::IsFirstWeaponChange());
  EXPECT_TRUE(BFLocalFlags::IsFirstRouletteReward());
  EXPECT_TRUE(BFLocalFlags::IsFirstStarChestReward());
  EXPECT_TRUE(BFLocalFlags::IsFirstBuySuccess());
  EXPECT_TRUE(BFLocalFlags::IsFirstFailedGeneralStage());
  EXPECT_TRUE(BFLocalFlags::IsFirstEnterDailyStage());
  // The fallback of -1 tells a stored 0 from a missing key: ResetAll writes zeros and does not
  // delete.
  EXPECT_EQ(BFPrefs::GetIntOr(kClearedOnly, -1), 0);
  EXPECT_EQ(BFPrefs::GetIntOr(kFailCounter, -1), 0);
  EXPECT_EQ(BFPrefs::GetIntOr(kSecondCounter, -1), 0);

  // Level 12 was marked by the OneShots loop and level 40 by hand; both stay marked through the
  // reset.
  EXPECT_FALSE(BFLocalFlags::CanShowAdsInduce(12));
  EXPECT_FALSE(BFLocalFlags::CanShowAdsInduce(40));
  EXPECT_EQ(BFPrefs::GetString(kLaunch), "123");
}

TEST_F(BFLocalFlagsTest, FailureCounter) {
  EXPECT_EQ(BFLocalFlags::GetCounter(), 0);
  BFLocalFlags::IncrementCounter();
  BFLocalFlags::IncrementCounter();
  // Neither increment is followed by a Save here, so the 2 read below shows that IncrementCounter
  // saves.
  Reload();
  EXPECT_EQ(BFLocalFlags::GetCounter(), 2);
  EXPECT_EQ(BFPrefs::GetInt(kFailCounter), 2);

  BFPrefs::SetInt(kSecondCounter, 9);
  BFLocalFlags::ResetCounters();
  Reload();
  EXPECT_EQ(BFLocalFlags::GetCounter(), 0);
  EXPECT_EQ(BFPrefs::GetIntOr(kSecondCounter, -1), 0);

  // A store edited to the largest count stays there instead of wrapping negative.
  BFPrefs::SetInt(kFailCounter, INT_MAX);
  // Adding 1 to INT_MAX in an int is undefined behaviour, so the limit has to be checked before
  // the addition.
  BFLocalFlags::IncrementCounter();
  EXPECT_EQ(BFLocalFlags::GetCounter(), INT_MAX);
}

TEST_F(BFLocalFlagsTest, LaunchStampIsUtcMinutesAsText) {
  // 2026-12-30 08:10:58 UTC: 1798618258 s after 1970, so 29976970 + 1035593280 minutes since year 1.
  BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + 1798618258LL * 10'000'000, 9 * 3600);
  // 63934215058 s divided by 60 gives 1065570250 whole minutes; the remaining 58 s are dropped.
  // The nine-hour offset pinned above must not show in the result.
  const std::int64_t now = (1798618258LL + 62135596800LL) / 60;
  ASSERT_EQ(BFTimeUtil::UtcNowMinutes(), now);

  EXPECT_EQ(BFLocalFlags::LoadLaunchMinutes(), now);  // nothing stored yet
  BFLocalFlags::StoreLaunchMinutes();
  Reload();
  EXPECT_EQ(BFPrefs::GetString(kLaunch), std::to_string(now));
  // Moves the clock 1363 minute marks on, so that reading the stored stamp and falling back to the
  // current time give different answers.
  BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + 1798700000LL * 10'000'000, 0);
  EXPECT_EQ(BFLocalFlags::LoadLaunchMinutes(), now);

  const std::int64_t later = BFTimeUtil::UtcNowMinutes();
  // The whole text must be a number that fits 64 bits. "12x", " 12" and "+12" are here because the
  // usual C conversions accept them; the twenty nines overflow. Each falls back to the current
  // minutes.
  for (const char* bad : {"abc", "", "12x", " 12", "+12", "99999999999999999999", "1.5"}) {
    BFPrefs::SetString(kLaunch, bad);
    EXPECT_EQ(BFLocalFlags::LoadLaunchMinutes(), later) << '"' << bad << '"';
  }
  BFPrefs::SetInt(kLaunch, 77);  // not a text
  EXPECT_EQ(BFLocalFlags::LoadLaunchMinutes(), later);
  // A minus sign is accepted and no range is checked, so the number comes back as stored.
  BFPrefs::SetString(kLaunch, "-5");
  EXPECT_EQ(BFLocalFlags::LoadLaunchMinutes(), -5);
}

TEST_F(BFOnceFlagsTest, MarkOnceIsTrueOnceAndDoesNotSave) {
  const char* key = "satge_0001_first_move";
  EXPECT_EQ(BFOnceFlags::FirstMoveEvent, key);
  EXPECT_TRUE(BFOnceFlags::MarkOnce(key));
  // The second answer comes from the store in memory, where the first call has put the 1.
  EXPECT_FALSE(BFOnceFlags::MarkOnce(key));  // within the run, unsaved
  EXPECT_FALSE(BFOnceFlags::MarkOnce(key));
  EXPECT_EQ(BFPrefs::GetInt(key), 1);
  // The key vanishes with the unsaved data. A caller that needs the mark to outlast the run has to
  // save after MarkOnce.
  Reload();
  EXPECT_FALSE(BFPrefs::HasKey(key));

  BFPrefs::SetInt("dailyreward_03", 2);  // not 1: not yet
  EXPECT_TRUE(BFOnceFlags::MarkOnce("dailyreward_03"));
  EXPECT_EQ(BFPrefs::GetInt("dailyreward_03"), 1);
  EXPECT_FALSE(BFOnceFlags::MarkOnce("dailyreward_03"));
}

TEST(BFOnceFlags, KeyFormats) {
  // The index counts from 0 and the key from 1, padded to at least two digits: 8 gives 09 and 99
  // gives 100. The minus sign stands outside the padding, so -2 gives -01. INT_MAX needs the
  // addition done in a type wider than int.
  const std::pair<int, const char*> daily[] = {{0, "dailyreward_01"},   {8, "dailyreward_09"},
                                               {9, "dailyreward_10"},   {99, "dailyreward_100"},
                                               {-2, "dailyreward_-01"}, {INT_MAX, "dailyreward_2147483648"}};
  for (const auto& [index, key] : daily) EXPECT_EQ(BFOnceFlags::DailyRewardKey(index), key) << index;

  // The level is used as it is, with at least four digits after any sign: -7 gives -0007, and
  // 12345 is not cut. INT_MIN is listed because its magnitude does not fit an int.
  const std::pair<int, const char*> stages[] = {
      {1, "stage_0001"}, {10, "stage_0010"},  {9999, "stage_9999"},          {12345, "stage_12345"},
      {0, "stage_0000"}, {-7, "stage_-0007"}, {INT_MIN, "stage_-2147483648"}};
  for (const auto& [level, key] : stages) EXPECT_EQ(BFOnceFlags::StageKey(level), key) << level;
}

TEST(BFOnceFlags, MilestoneStages) {
  for (int level : {1, 10, 20, 50, 100, 200, 1000}) EXPECT_TRUE(BFOnceFlags::IsMilestoneStage(level)) << level;
  // 60 and 90 show that a multiple of ten is not enough, and 150 and 1010 that above 100 a
  // multiple of fifty or ten is not either.
  for (int level : {2, 5, 11, 49, 51, 60, 90, 150, 199, 1010}) {
    EXPECT_FALSE(BFOnceFlags::IsMilestoneStage(level)) << level;
  }
}
