#pragma once
// One-shot guards, counters and the launch stamp kept in the device's preference store.
// A one-shot flag is an integer: 1 means done; absent or any other value means not yet.
#include <cstdint>
#include <string>
#include <string_view>

// First-time-only guards of attribution events, and the names of those events.
class BFOnceFlags {
 public:
  // Logged once, at the first move of stage 1; the key is the event's name.
  static constexpr std::string_view FirstMoveEvent = "satge_0001_first_move";

  // False when the key already holds 1; otherwise stores 1 (without saving) and returns true.
  static bool MarkOnce(std::string_view key);

  // "dailyreward_" and dayIndex + 1 with at least two digits (index 0 gives "dailyreward_01").
  static std::string DailyRewardKey(int dayIndex);
  // "stage_" and the level with at least four digits (10 gives "stage_0010").
  static std::string StageKey(int level);
  // Levels whose clear is reported: 1; every tenth up to 50; every hundredth above.
  static bool IsMilestoneStage(int level);
};

// The game's fixed set of device-local flags. Every Is... answers true until its Mark... has
// stored 1; every Mark... and every reset saves the store.
class BFLocalFlags {
 public:
  static constexpr std::string_view AdsInducePrefix = "SWAdsInduce";
  static constexpr std::string_view FirstWeaponChangeKey = "B234E45-4D82-A5F7-9543ACCECA23";
  static constexpr std::string_view FirstRouletteRewardKey = "B234E45-4D82-A5F7-9543ATRECA23";
  static constexpr std::string_view FirstStarChestRewardKey = "B234E45-4444-A5F7-9543ACCECA23";
  static constexpr std::string_view FirstBuySuccessKey = "B234E45-3333-A5F7-9543ACCECA23";
  static constexpr std::string_view FirstFailedGeneralStageKey = "FFEEAA-3333-A5F7-9543ACCECA23";
  static constexpr std::string_view FirstEnterDailyStageKey = "FirstEnterDailyStage";
  static constexpr std::string_view FailCounterKey = "8EC0-FT45-4682-A7F7-9543";
  static constexpr std::string_view SecondCounterKey = "B2CA8BC0-FE45-4D82-A5F7-1543ACCECA25";
  static constexpr std::string_view ClearedOnlyKey = "B2CA8BC0-FE45-4D82-A5F7-9543ACCECA23";
  static constexpr std::string_view LaunchMinutesKey = "3FCA8BC0-FE45-4D82-A5F7-9543ACFECA23";

  // The one-time analytics events these flags guard, spelled as the analytics expect them.
  static constexpr std::string_view FirstWeaponChangeEvent = "chk_FirstWeaponChange";
  static constexpr std::string_view FirstRouletteRewardEvent = "chk_FirstRouletteReward";
  static constexpr std::string_view FirstStarChestRewardEvent = "chk_FirstGetStarChestReward";
  static constexpr std::string_view FirstBuySuccessEvent = "chk_FirstBuySuccess";
  static constexpr std::string_view FirstFailedGeneralStageEvent = "chk_FirstFail1edGeneralStage";
  static constexpr std::string_view FirstEnterDailyStageEvent = "chk_FirstEnterDailyStage";

  // The offer to remove adverts, at most once per best cleared level.
  static bool CanShowAdsInduce(int level);
  static void MarkAdsInduce(int level);

  static bool IsFirstWeaponChange();
  static void MarkFirstWeaponChange();
  static bool IsFirstRouletteReward();
  static void MarkFirstRouletteReward();
  static bool IsFirstStarChestReward();
  static void MarkFirstStarChestReward();
  static bool IsFirstBuySuccess();
  static void MarkFirstBuySuccess();
  static bool IsFirstFailedGeneralStage();
  static void MarkFirstFailedGeneralStage();
  static bool IsFirstEnterDailyStage();
  static void MarkFirstEnterDailyStage();

  // Stage failures and give-ups since the last clear.
  static std::int32_t GetCounter();
  static void IncrementCounter();  // stays at the largest value rather than wrapping
  static void ResetCounters();

  // Clears every one-shot flag and the counters; the advert-offer flags and the launch
  // stamp stay. Used when local progress is reset before the first stage.
  static void ResetAll();

  // The launch stamp in UTC minutes since year 1, stored as decimal text.
  static void StoreLaunchMinutes();
  // The stored stamp; the current minute when it is missing or not a number.
  static std::int64_t LoadLaunchMinutes();
};
