/*
 * Keeps small device-local facts in the preference store: one-shot flags, two counters and the
 * launch stamp. The Is... and Mark... pairs of BFLocalFlags go through IsNotYet and MarkDone, so
 * they share one rule: only the value 1 means done. BFLocalFlags saves after each write, while
 * BFOnceFlags::MarkOnce leaves saving to its caller.
 */
#include "game/core/local_flags.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <limits>

#include "game/core/prefs.h"
#include "game/core/time_util.h"

namespace {

// The value with at least `digits` digits, a minus sign in front of the padding.
std::string PaddedDecimal(std::int64_t value, int digits) {
  // Negating in unsigned arithmetic keeps the smallest int64 from overflowing. The sign is printed
  // apart from the digits, so -5 with 4 digits gives "-0005".
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return fmt::format("{}{:0{}}", value < 0 ? "-" : "", magnitude, digits);
}

bool IsNotYet(std::string_view key) { return BFPrefs::GetInt(key) != 1; }

void MarkDone(std::string_view key) {
  BFPrefs::SetInt(key, 1);
  BFPrefs::Save();
}

// Each level has its own key, for example "SWAdsInduce_12" for level 12, so marking one level
// leaves the others open.
std::string AdsInduceKey(int level) { return fmt::format("{}_{}", BFLocalFlags::AdsInducePrefix, level); }

}  // namespace

bool BFOnceFlags::MarkOnce(std::string_view key) {
  // Test and mark are one call: the first call for a key gets true and later ones get false, so
  // ask only when the event is really about to be logged.
  if (BFPrefs::HasKey(key) && BFPrefs::GetInt(key) == 1) return false;
  BFPrefs::SetInt(key, 1);
  return true;
}

std::string BFOnceFlags::DailyRewardKey(int dayIndex) {
  // Widened before adding 1, so the largest int does not overflow.
  return "dailyreward_" + PaddedDecimal(static_cast<std::int64_t>(dayIndex) + 1, 2);
}

std::string BFOnceFlags::StageKey(int level) { return "stage_" + PaddedDecimal(level, 4); }

bool BFOnceFlags::IsMilestoneStage(int level) {
  if (level == 1) return true;
  // 10, 20, 30, 40 and 50 count, then 100, 200 and so on; 60 does not, as 60 % 100 is 60.
  if (level <= 50) return level % 10 == 0;
  return level % 100 == 0;
}

bool BFLocalFlags::CanShowAdsInduce(int level) { return IsNotYet(AdsInduceKey(level)); }
void BFLocalFlags::MarkAdsInduce(int level) { MarkDone(AdsInduceKey(level)); }

bool BFLocalFlags::IsFirstWeaponChange() { return IsNotYet(FirstWeaponChangeKey); }
void BFLocalFlags::MarkFirstWeaponChange() { MarkDone(FirstWeaponChangeKey); }
bool BFLocalFlags::IsFirstRouletteReward() { return IsNotYet(FirstRouletteRewardKey); }
void BFLocalFlags::MarkFirstRouletteReward() { MarkDone(FirstRouletteRewardKey); }
bool BFLocalFlags::IsFirstStarChestReward() { return IsNotYet(FirstStarChestRewardKey); }
void BFLocalFlags::MarkFirstStarChestReward() { MarkDone(FirstStarChestRewardKey); }
bool BFLocalFlags::IsFirstBuySuccess() { return IsNotYet(FirstBuySuccessKey); }
void BFLocalFlags::MarkFirstBuySuccess() { MarkDone(FirstBuySuccessKey); }
bool BFLocalFlags::IsFirstFailedGeneralStage() { return IsNotYet(FirstFailedGeneralStageKey); }
void BFLocalFlags::MarkFirstFailedGeneralStage() { MarkDone(FirstFailedGeneralStageKey); }
bool BFLocalFlags::IsFirstEnterDailyStage() { return IsNotYet(FirstEnterDailyStageKey); }
void BFLocalFlags::MarkFirstEnterDailyStage() { MarkDone(FirstEnterDailyStageKey); }

std::int32_t BFLocalFlags::GetCounter() { return BFPrefs::GetInt(FailCounterKey); }

void BFLocalFlags::IncrementCounter() {
  std::int32_t count = GetCounter();
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
  BFPrefs::SetInt(FailCounterKey, count);
  BFPrefs::Save();
}

void BFLocalFlags::ResetCounters() {
  BFPrefs::SetInt(FailCounterKey, 0);
  BFPrefs::SetInt(SecondCounterKey, 0);
  BFPrefs::Save();
}

void BFLocalFlags::ResetAll() {
  for (std::string_view key :
       {ClearedOnlyKey, FirstWeaponChangeKey, FirstRouletteRewardKey, FirstStarChestRewardKey, FirstBuySuccessKey,
        FirstFailedGeneralStageKey, FirstEnterDailyStageKey, SecondCounterKey, FailCounterKey}) {
    // Writing 0 is enough to reopen a flag, since anything but 1 reads as not yet. A new one-shot
    // key must be added to this list to be reset with the others.
    BFPrefs::SetInt(key, 0);
  }
  BFPrefs::Save();
}

void BFLocalFlags::StoreLaunchMinutes() {
  BFPrefs::SetString(LaunchMinutesKey, std::to_string(BFTimeUtil::UtcNowMinutes()));
  BFPrefs::Save();
}

std::int64_t BFLocalFlags::LoadLaunchMinutes() {
  std::string text = BFPrefs::GetString(LaunchMinutesKey);
  std::int64_t minutes = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), minutes);
  // The whole text has to be a number that fits 64 bits: "123x" stops before the end and is
  // rejected, as is an out-of-range value. The fallback minute is returned but not stored.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return BFTimeUtil::UtcNowMinutes();
  return minutes;
}
