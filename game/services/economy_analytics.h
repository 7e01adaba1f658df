#pragma once
// The analytics events that follow the currencies and items: earned ("itemern_"), spent
// ("itemuse_"), the stage-enter popup choices and quest clears ("chk_"), and the attribution
// milestones. Amounts and balances are written in six digits, levels in four ("-" and the digits
// of the magnitude when negative).
#include <cstdint>
#include <functional>
#include <string>

#include "game/data/board_types.h"
#include "game/data/daily_field_type.h"
#include "game/player/packets.h"
#include "game/player/player_modules.h"

class BFItemData;



// What every event reads of the player.
struct BFEconomyContext {
  std::string UserID;         // the saved account's
  std::string SessionUserID;  // the session module's
  std::string AuthID;
  int32_t BestClearLevel = 0;
  int32_t TotalStar = 0;
  PlayPlace LastEnterPlace = PlayPlace::None;
  int32_t LastEnterFieldLevel = 0;
  int32_t HeartCount = 0;
  int32_t ContinueTicket = 0;
};

class BFEconomyAnalytics {
 public:
  // Where the context comes from; the default reads the saved account, the account sync and the
  // session module. Tests set their own; an empty source restores the default.
  static void SetContextSource(std::function<BFEconomyContext()> source);
  static BFEconomyContext Context();
  // The item rows by UID (the default reads the loaded item table); null for an unknown item.
  static void SetItemSource(std::function<std::shared_ptr<BFItemData>(uint32_t)> source);

  static std::string D6(int64_t value);
  static std::string D4(int64_t value);
  static std::string_view DifficultyName(StageDifficulty difficulty);
  static std::string_view DailyTypeName(DailyFieldType type);
  static std::string_view PlaceName(PlayPlace place);
  // "general_Normal_0012"; "Daily_Random_0005".
  static std::string StagePlace(const std::string& mode, StageDifficulty difficulty, int32_t level);
  static std::string DailyPlace(DailyFieldType type, int32_t level);

  static void LogEarnEvent(const std::string& eventName, const std::string& itemName, int32_t amount, int32_t balance,
                           const std::string& place);
  static void LogUseEvent(const std::string& eventName, const std::string& itemName, int32_t amount, int32_t balance,
                          const std::string& place);

  // Earns of 0 or less are not sent.
  static void LogGoldEarn(int32_t amount, int32_t balance, const std::string& place);
  static void LogStageGoldEarn(int32_t amount, int32_t balance, const std::string& mode, StageDifficulty difficulty,
                               int32_t level);
  static void LogDailyStageGoldEarn(int32_t amount, int32_t balance, DailyFieldType type, int32_t level);
  static void LogHeartItemEarn(const std::string& itemName, int32_t amount, int32_t balance, const std::string& place);
  static void LogConsumeEarnEntry(const std::string& itemName, int32_t amount, int32_t balance,
                                  const std::string& place);
  static void LogBoosterEarnEntry(const std::string& itemName, int32_t amount, int32_t balance,
                                  const std::string& place);
  static void LogContinueTicketEarnEntry(int32_t amount, int32_t balance, const std::string& place);
  static void LogWeaponEarnEntry(uint32_t weaponItemId, const std::string& place);

  // From what a grant gave; a null summary logs nothing, items outside the game's lists are
  // skipped. Owned counts are the items' totals after the grant.
  static void LogHeartEarn(const RewardSummary* summary, const std::string& place);
  static void LogConsumeItemEarn(const RewardSummary* summary, const std::string& place);
  static void LogBoosterEarn(const RewardSummary* summary, const std::string& place);
  static void LogContinueTicketEarn(const RewardSummary* summary, const std::string& place);
  static void LogWeaponEarn(const RewardSummary* summary, const std::string& place);

  // Spends are sent whatever the amount.
  static void LogGoldSpend(uint32_t shopItemUid, int32_t amount, int32_t balance, GoldSpendKind kind);
  static void LogGoldSpendAt(int32_t amount, int32_t balance, const std::string& place);
  static void LogStageGoldSpend(int32_t amount, int32_t balance, const std::string& mode, StageDifficulty difficulty,
                                int32_t level);
  static void LogDailyStageGoldSpend(int32_t amount, int32_t balance, DailyFieldType type, int32_t level);
  static void LogContinueTicketSpendAt(int32_t amount, int32_t balance, const std::string& place);
  static void LogStageContinueTicketSpend(int32_t amount, int32_t balance, const std::string& mode,
                                          StageDifficulty difficulty, int32_t level);
  static void LogDailyStageContinueTicketSpend(int32_t amount, int32_t balance, DailyFieldType type, int32_t level);
  static void LogStageHeartSpend(int32_t amount, int32_t balance, const std::string& mode, StageDifficulty difficulty,
                                 int32_t level);
  static void LogStageConsumeSpend(const std::string& itemName, int32_t amount, int32_t balance,
                                   const std::string& mode, StageDifficulty difficulty, int32_t level);
  static void LogDailyStageConsumeSpend(const std::string& itemName, int32_t amount, int32_t balance,
                                        DailyFieldType type, int32_t level);
  static void LogStageBoosterSpend(const std::string& itemName, int32_t amount, int32_t balance,
                                   const std::string& mode, StageDifficulty difficulty, int32_t level);
  static void LogDailyStageBoosterSpend(const std::string& itemName, int32_t amount, int32_t balance,
                                        DailyFieldType type, int32_t level);
  static void LogKitchenStarSpend(uint32_t decoId, int32_t starsUsed, int32_t starBalance);

  static void LogEnterPopupEvent(const std::string& eventName, const std::string& mode, StageDifficulty difficulty,
                                 int32_t level, bool isGiveUp);
  static void LogDailyEnterPopupEvent(const std::string& eventName, DailyFieldType type, int32_t level,
                                      bool isGiveUp);
  static void LogQuestClear(int32_t groupId, uint32_t questId);
  static void LogPurchaseInitProblem(const std::string& message);

  // The place and the attribution event of a gold spend ("" when it sends none).
  static std::string_view GoldSpendPlace(GoldSpendKind kind);
  static std::string_view GoldSpendAttributionEvent(GoldSpendKind kind, uint32_t shopItemUid);
  // "stage_0001", "stage_0010" .. "stage_0050", "stage_0100", ...; "" for the other levels.
  static std::string StageClearMilestone(int32_t level);
  // "dailyreward_01" for index 0.
  static std::string DailyRewardMilestone(int32_t index);
};
