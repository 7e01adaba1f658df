/*
 * Builds the named events that report what a player earns and spends, and hands them to
 * BFAnalytics, with some gold spends also going to attribution. Callers give an amount, a balance
 * and a place; the wrappers choose the event name and build the place text, and a shared builder
 * adds the player's identity and progress from a context read at that moment. Reward summaries are
 * split into one event per matching entry. Context and item lookups normally read the game's
 * singletons, but each can be replaced by an installed function.
 */
#include "game/services/economy_analytics.h"

#include <fmt/format.h>

#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/data/tag_data_manager.h"
#include "game/player/account_sync.h"
#include "game/player/local_save_manager.h"
#include "game/player/player_state.h"
#include "game/services/analytics.h"
#include "game/services/attribution.h"

namespace {

// The replacement context function lives in a function-local static, so it is constructed on first
// use whatever the order of static initialisation. Empty means the game's own state is read.
std::function<BFEconomyContext()>& Source() {
  static std::function<BFEconomyContext()> source;
  return source;
}

std::function<std::shared_ptr<BFItemData>(uint32_t)>& ItemSource() {
  static std::function<std::shared_ptr<BFItemData>(uint32_t)> source;
  return source;
}

// An installed source takes over completely: when it returns null, the tables are not tried.
// Otherwise the result is null if the tables, the category or the item is missing, so callers must
// check.
std::shared_ptr<BFItemData> Item(uint32_t uid) {
  if (ItemSource()) return ItemSource()(uid);
  BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
  if (!tables) return nullptr;
  auto items = std::dynamic_pointer_cast<BFItemCategory>(tables->GetCategory("ItemCategory"));
  return items ? items->GetItemByUID(uid) : nullptr;
}

// The item's position in one of the game's item lists; -1 when it is not there.
int32_t PositionIn(const std::vector<uint32_t>& list, uint32_t uid) {
  // The first match wins if an id is listed twice, and an empty list gives -1.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == uid) return static_cast<int32_t>(i);
  return -1;
}

// "maxupheart" / "infiniteheart_{0}" for an event item (with `suffix` before the value), "" else.
std::string EventHeartName(uint32_t uid, const std::string& suffix) {
  // The cast gives null both for an unknown id and for an item of another class, so one check
  // covers the two cases.
  auto event = std::dynamic_pointer_cast<BFItemData_Event>(Item(uid));
  if (!event) return "";
  if (event->EventItemType == BFEventItemType::Maxup_Heart) return "maxupheart" + suffix;
  // The suffix goes before the value: with "_mail" and a Value01 of 30 the name is
  // "infiniteheart_mail_30", and with an empty suffix "infiniteheart_30". The maxup name carries
  // no value.
  return "infiniteheart" + suffix + "_" + std::to_string(event->Value01);
}

// Gathers the context from whichever singletons exist. A missing save store, player state or
// module leaves its fields at their defaults, so events can still be reported early in start-up or
// in tests.
BFEconomyContext ReadContext() {
  BFEconomyContext context;
  if (BFLocalSaveManager* store = BFSingleton<BFLocalSaveManager>::Instance()) {
    const auto& user = store->Account().UserData;
    context.UserID = user.UserID;
    context.BestClearLevel = user.BestClearStageLevel;
    context.TotalStar = user.TotalStarCount;
  }
  context.AuthID = BFAccountSync::AuthUserId();
  if (BFLocalSaveManager* store = BFSingleton<BFLocalSaveManager>::Instance())
    context.ContinueTicket = store->Account().UserData.ContinueTicket;
  if (BFPlayerState* player = BFSingleton<BFPlayerState>::Instance()) {
    if (BFSessionModule* session = player->GetModule<BFSessionModule>()) {
      context.SessionUserID = session->GetUserID();
      context.LastEnterPlace = session->LastEnterPlace;
      context.LastEnterFieldLevel = session->LastEnterFieldLevel;
    }
    if (BFHeartWalletModule* hearts = player->GetModule<BFHeartWalletModule>())
      context.HeartCount = hearts->HeartCount();
  }
  return context;
}

// The sign is written apart so that the digits alone fill the width: -5 with six digits gives
// "-000005", where padding the signed number would give "-00005". A longer value is not cut:
// 1234567 keeps its seven digits.
std::string Padded(int64_t value, int digits) {
  if (value < 0) return "-" + fmt::format("{:0{}d}", -value, digits);
  return fmt::format("{:0{}d}", value, digits);
}

// Common builder for earn and use events. They differ only in amountKey, so both kinds share the
// other parameter names. The balance is reported as the caller passed it; nothing is added to or
// taken from it here.
void ItemEvent(const std::string& eventName, const char* amountKey, const std::string& itemName, int32_t amount,
               int32_t balance, const std::string& place) {
  BFEconomyContext c = BFEconomyAnalytics::Context();
  BFAnalytics::LogEvent(eventName, {{"UserID", c.UserID},
                                    {"AuthID", c.AuthID},
                                    {"ItemName", itemName},
                                    {amountKey, BFEconomyAnalytics::D6(amount)},
                                    {"TotalAmount", BFEconomyAnalytics::D6(balance)},
                                    {"Place", place},
                                    {"BestClearFieldLevel", BFEconomyAnalytics::D4(c.BestClearLevel)}});
}

}  // namespace

// Passing an empty function restores the lookup in the data tables.
void BFEconomyAnalytics::SetItemSource(std::function<std::shared_ptr<BFItemData>(uint32_t)> source) {
  ItemSource() = std::move(source);
}

// Passing an empty function restores reading from the game's state.
void BFEconomyAnalytics::SetContextSource(std::function<BFEconomyContext()> source) { Source() = std::move(source); }

// Nothing is cached: each call builds a new context, so an event shows the state at the time it is
// logged. A method that logs several events therefore reads it several times.
BFEconomyContext BFEconomyAnalytics::Context() { return Source() ? Source()() : ReadContext(); }

std::string BFEconomyAnalytics::D6(int64_t value) { return Padded(value, 6); }
std::string BFEconomyAnalytics::D4(int64_t value) { return Padded(value, 4); }

std::string_view BFEconomyAnalytics::DifficultyName(StageDifficulty difficulty) {
  switch (difficulty) {
    case StageDifficulty::Normal:
      return "Normal";
    case StageDifficulty::Hard:
      return "Hard";
    case StageDifficulty::Daily:
      return "Daily";
  }
  // Reached only by a value outside the named ones, for example a number cast to the enum; such a
  // value still yields a printable name.
  return "None";
}

std::string_view BFEconomyAnalytics::DailyTypeName(DailyFieldType type) {
  // Every type other than Random is reported as "Normal".
  return type == DailyFieldType::Random ? "Random" : "Normal";
}

std::string_view BFEconomyAnalytics::PlaceName(PlayPlace place) {
  switch (place) {
    case PlayPlace::None:
      return "None";
    case PlayPlace::Lobby:
      return "Lobby";
    case PlayPlace::NormalStage:
      return "NormalStage";
    case PlayPlace::InfiniteStage:
      return "InfiniteStage";
    case PlayPlace::DailyStage:
      return "DailyStage";
  }
  return "None";
}

// Mode, difficulty and four-digit level make the place: mode "Field", Hard and level 12 give
// "Field_Hard_0012". A level above 9999 simply grows longer.
std::string BFEconomyAnalytics::StagePlace(const std::string& mode, StageDifficulty difficulty, int32_t level) {
  return fmt::format("{}_{}_{}", mode, DifficultyName(difficulty), D4(level));
}

// Here the middle part is the daily field type, not a difficulty: Random at level 7 gives
// "Daily_Random_0007".
std::string BFEconomyAnalytics::DailyPlace(DailyFieldType type, int32_t level) {
  return fmt::format("Daily_{}_{}", DailyTypeName(type), D4(level));
}

void BFEconomyAnalytics::LogEarnEvent(const std::string& eventName, const std::string& itemName, int32_t amount,
                                      int32_t balance, const std::string& place) {
  ItemEvent(eventName, "RewardAmount", itemName, amount, balance, place);
}

void BFEconomyAnalytics::LogUseEvent(const std::string& eventName, const std::string& itemName, int32_t amount,
                                     int32_t balance, const std::string& place) {
  ItemEvent(eventName, "UseAmount", itemName, amount, balance, place);
}

void BFEconomyAnalytics::LogGoldEarn(int32_t amount, int32_t balance, const std::string& place) {
  // Zero and negative amounts are dropped here, so the stage and daily variants, which both pass
  // through this method, need no check of their own.
  if (amount > 0) LogEarnEvent("itemern_Gold", "gold", amount, balance, place);
}

void BFEconomyAnalytics::LogStageGoldEarn(int32_t amount, int32_t balance, const std::string& mode,
                                          StageDifficulty difficulty, int32_t level) {
  LogGoldEarn(amount, balance, StagePlace(mode, difficulty, level));
}

void BFEconomyAnalytics::LogDailyStageGoldEarn(int32_t amount, int32_t balance, DailyFieldType type, int32_t level) {
  LogGoldEarn(amount, balance, DailyPlace(type, level));
}

void BFEconomyAnalytics::LogHeartItemEarn(const std::string& itemName, int32_t amount, int32_t balance,
                                          const std::string& place) {
  LogEarnEvent("itemern_Heart", itemName, amount, balance, place);
}

void BFEconomyAnalytics::LogConsumeEarnEntry(const std::string& itemName, int32_t amount, int32_t balance,
                                             const std::string& place) {
  LogEarnEvent("itemern_Consume", itemName, amount, balance, place);
}

void BFEconomyAnalytics::LogBoosterEarnEntry(const std::string& itemName, int32_t amount, int32_t balance,
                                             const std::string& place) {
  LogEarnEvent("itemern_Booster", itemName, amount, balance, place);
}

void BFEconomyAnalytics::LogContinueTicketEarnEntry(int32_t amount, int32_t balance, const std::string& place) {
  LogEarnEvent("itemern_CTicket", "ContinueTicket", amount, balance, place);
}

// Does not go through the shared earn builder: the event has no user ids, amount or balance, just
// the weapon, the progress and the place.
void BFEconomyAnalytics::LogWeaponEarnEntry(uint32_t weaponItemId, const std::string& place) {
  BFEconomyContext c = Context();
  BFAnalytics::LogEvent(
      "itemern_Weapon",
      {{"WeaponID", std::to_string(weaponItemId)}, {"BestClearFieldLevel", D4(c.BestClearLevel)}, {"Place", place}});
}

// These texts fill the Place parameter of a shop purchase, where a stage spend would have its
// stage place.
std::string_view BFEconomyAnalytics::GoldSpendPlace(GoldSpendKind kind) {
  switch (kind) {
    case GoldSpendKind::Consume:
      return "buyconsume";
    case GoldSpendKind::Booster:
      return "buybooster";
    case GoldSpendKind::NormalHeart:
      return "buynormalheart";
    case GoldSpendKind::InfiniteHeart:
      return "buyinfiniteheart";
    case GoldSpendKind::Weapon:
      return "buyweapon";
  }
  return "none";
}

// Finds the attribution event for a shop purchase; empty means that none is sent. Kind and id must
// both match, so 23809 gives "Gold_redcandy" as Consume but nothing as Booster. The returned views
// point to string literals and stay valid after the call.
std::string_view BFEconomyAnalytics::GoldSpendAttributionEvent(GoldSpendKind kind, uint32_t shopItemUid) {
  struct Row {
    GoldSpendKind Kind;
    uint32_t Uid;
    std::string_view Event;
  };
  static constexpr Row rows[] = {
      {GoldSpendKind::Consume, 23809, "Gold_redcandy"},
      {GoldSpendKind::Consume, 24065, "Gold_bluecandy"},
      {GoldSpendKind::Consume, 24321, "Gold_yellowcandy"},
      {GoldSpendKind::Booster, 872195, "Gold_WingmacaronBoost"},
      {GoldSpendKind::Booster, 871939, "Gold_SpeciamacaronBoost"},
      {GoldSpendKind::Booster, 871683, "Gold_ChocolateBoost"},
      {GoldSpendKind::InfiniteHeart, 644099, "Gold_heart_60"},
      {GoldSpendKind::InfiniteHeart, 643331, "Gold_heart_30"},
      {GoldSpendKind::Weapon, 16128, "Gold_RollingPin"},
      {GoldSpendKind::Weapon, 216579, "Gold_Ladle"},
      {GoldSpendKind::Weapon, 868867, "Gold_SpecialCrumboBag"},
      {GoldSpendKind::Weapon, 869123, "Gold_SpecialBallonWhisk"},
      {GoldSpendKind::Weapon, 869379, "Gold_SpecialSpatula"},
      {GoldSpendKind::Weapon, 869635, "Gold_SpecialFryingPan"},
      {GoldSpendKind::Weapon, 869891, "Gold_SpecialLadle"},
      {GoldSpendKind::Weapon, 870147, "Gold_SpecialRollingPin"},
  };
  // Normal hearts are answered before the table is searched, so their shop id plays no part.
  if (kind == GoldSpendKind::NormalHeart) return "Gold_heart_05";
  for (const Row& row : rows)
    if (row.Kind == kind && row.Uid == shopItemUid) return row.Event;
  return "";
}

// A shop purchase is reported twice, to analytics in every case and to attribution only when the
// table knows the item. The attribution event is a bare name without amount or balance.
void BFEconomyAnalytics::LogGoldSpend(uint32_t shopItemUid, int32_t amount, int32_t balance, GoldSpendKind kind) {
  LogUseEvent("itemuse_Gold", "gold", amount, balance, std::string(GoldSpendPlace(kind)));
  std::string_view attribution = GoldSpendAttributionEvent(kind, shopItemUid);
  if (!attribution.empty()) BFAttributionHelper::LogEvent(std::string(attribution));
}

// For gold spent outside the shop kinds: the caller names the place and attribution is not told.
void BFEconomyAnalytics::LogGoldSpendAt(int32_t amount, int32_t balance, const std::string& place) {
  LogUseEvent("itemuse_Gold", "gold", amount, balance, place);
}

void BFEconomyAnalytics::LogStageGoldSpend(int32_t amount, int32_t balance, const std::string& mode,
                                           StageDifficulty difficulty, int32_t level) {
  LogGoldSpendAt(amount, balance, StagePlace(mode, difficulty, level));
}

void BFEconomyAnalytics::LogDailyStageGoldSpend(int32_t amount, int32_t balance, DailyFieldType type, int32_t level) {
  LogGoldSpendAt(amount, balance, DailyPlace(type, level));
}

void BFEconomyAnalytics::LogContinueTicketSpendAt(int32_t amount, int32_t balance, const std::string& place) {
  LogUseEvent("itemuse_CTicket", "ContinueTicket", amount, balance, place);
}

void BFEconomyAnalytics::LogStageContinueTicketSpend(int32_t amount, int32_t balance, const std::string& mode,
                                                     StageDifficulty difficulty, int32_t level) {
  LogContinueTicketSpendAt(amount, balance, StagePlace(mode, difficulty, level));
}

void BFEconomyAnalytics::LogDailyStageContinueTicketSpend(int32_t amount, int32_t balance, DailyFieldType type,
                                                          int32_t level) {
  LogContinueTicketSpendAt(amount, balance, DailyPlace(type, level));
}

void BFEconomyAnalytics::LogStageHeartSpend(int32_t amount, int32_t balance, const std::string& mode,
                                            StageDifficulty difficulty, int32_t level) {
  LogUseEvent("itemuse_Heart", "heart", amount, balance, StagePlace(mode, difficulty, level));
}

void BFEconomyAnalytics::LogStageConsumeSpend(const std::string& itemName, int32_t amount, int32_t balance,
                                              const std::string& mode, StageDifficulty difficulty, int32_t level) {
  LogUseEvent("itemuse_Consume", itemName, amount, balance, StagePlace(mode, difficulty, level));
}

void BFEconomyAnalytics::LogDailyStageConsumeSpend(const std::string& itemName, int32_t amount, int32_t balance,
                                                   DailyFieldType type, int32_t level) {
  LogUseEvent("itemuse_Consume", itemName, amount, balance, DailyPlace(type, level));
}

void BFEconomyAnalytics::LogStageBoosterSpend(const std::string& itemName, int32_t amount, int32_t balance,
                                              const std::string& mode, StageDifficulty difficulty, int32_t level) {
  LogUseEvent("itemuse_Booster", itemName, amount, balance, StagePlace(mode, difficulty, level));
}

void BFEconomyAnalytics::LogDailyStageBoosterSpend(const std::string& itemName, int32_t amount, int32_t balance,
                                                   DailyFieldType type, int32_t level) {
  LogUseEvent("itemuse_Booster", itemName, amount, balance, DailyPlace(type, level));
}

// Built separately because it carries the decoration id and a second star figure. TotalAmount is
// the balance passed in, while TotalStar comes from the saved total in the context.
void BFEconomyAnalytics::LogKitchenStarSpend(uint32_t decoId, int32_t starsUsed, int32_t starBalance) {
  BFEconomyContext c = Context();
  BFAnalytics::LogEvent("itemuse_KitchenStar", {{"UserID", c.UserID},
                                                {"AuthID", c.AuthID},
                                                {"DecoID", std::to_string(decoId)},
                                                {"ItemName", "kitchenStar"},
                                                {"UseAmount", D6(starsUsed)},
                                                {"TotalAmount", D6(starBalance)},
                                                {"TotalStar", D6(c.TotalStar)},
                                                {"BestClearFieldLevel", D4(c.BestClearLevel)}});
}

namespace {
// Shared by the stage and daily popup events. Place describes the stage given by the caller, while
// the two LastEnter values come from the session in the context, so the two may differ.
void EnterPopupPlaceEvent(const std::string& eventName, const std::string& place, bool isGiveUp) {
  BFEconomyContext c = BFEconomyAnalytics::Context();
  BFAnalytics::LogEvent(eventName, {{"UserID", c.UserID},
                                    {"AuthID", c.AuthID},
                                    {"Place", place},
                                    {"IsGiveUp", isGiveUp ? "True" : "False"},
                                    {"BestClearFieldLevel", BFEconomyAnalytics::D4(c.BestClearLevel)},
                                    {"LastEnterPlace", std::string(BFEconomyAnalytics::PlaceName(c.LastEnterPlace))},
                                    {"LastEnterFieldLevel", BFEconomyAnalytics::D4(c.LastEnterFieldLevel)}});
}
}  // namespace

void BFEconomyAnalytics::LogEnterPopupEvent(const std::string& eventName, const std::string& mode,
                                            StageDifficulty difficulty, int32_t level, bool isGiveUp) {
  EnterPopupPlaceEvent(eventName, StagePlace(mode, difficulty, level), isGiveUp);
}

void BFEconomyAnalytics::LogDailyEnterPopupEvent(const std::string& eventName, DailyFieldType type, int32_t level,
                                                 bool isGiveUp) {
  EnterPopupPlaceEvent(eventName, DailyPlace(type, level), isGiveUp);
}

void BFEconomyAnalytics::LogQuestClear(int32_t groupId, uint32_t questId) {
  BFEconomyContext c = Context();
  BFAnalytics::LogEvent("chk_QuestClear", {{"UserID", c.UserID},
                                           {"AuthID", c.AuthID},
                                           {"GroupID", std::to_string(groupId)},
                                           {"QuestID", std::to_string(questId)},
                                           {"BestClearFieldLevel", D4(c.BestClearLevel)}});
}

// Reads no context, so the report does not depend on a loaded save or a player session.
void BFEconomyAnalytics::LogPurchaseInitProblem(const std::string& message) {
  BFAnalytics::LogEvent("chk_PurchaseInitFailed", {{"Msg", message}});
}

std::string BFEconomyAnalytics::StageClearMilestone(int32_t level) {
  // Milestones are level 1, every tenth level up to 50, then every hundredth. So 50 gives
  // "stage_0050", 60 gives nothing and 100 gives "stage_0100"; zero and negative levels give an
  // empty string.
  bool milestone = level == 1 || (level > 1 && level <= 50 && level % 10 == 0) || (level > 50 && level % 100 == 0);
  return milestone ? "stage_" + D4(level) : "";
}

std::string BFEconomyAnalytics::DailyRewardMilestone(int32_t index) {
  // The index counts from zero and the name from one: index 0 becomes "dailyreward_01".
  return fmt::format("dailyreward_{:02d}", index + 1);
}

// Reports hearts from three parts of a reward: the plain heart count, the items granted directly
// and the items sent by mail. The names tell the routes apart, since mailed ones contain "_mail".
// A null summary reports nothing, and either list may be null.
void BFEconomyAnalytics::LogHeartEarn(const RewardSummary* summary, const std::string& place) {
  if (!summary) return;
  BFEconomyContext c = Context();
  if (summary->Heart > 0) LogHeartItemEarn("heart", summary->Heart, c.HeartCount, place);
  if (summary->ItemList)
    for (const auto& item : *summary->ItemList) {
      std::string name = EventHeartName(item.ItemUID, "");
      // Event items are logged with amount and balance 1 whatever the entry's count, since the
      // name already holds the value that matters.
      if (!name.empty()) LogHeartItemEarn(name, 1, 1, place);
    }
  if (summary->MailItemList)
    for (const auto& item : *summary->MailItemList) {
      // Plain hearts sent by mail are recognised by their item id before the event lookup, and
      // keep their real count. The balance is the heart count read from the context.
      if (item.ItemUID == GameConstants::StaminaItemUID) {
        LogHeartItemEarn("heart_mail", item.Count, c.HeartCount, place);
        continue;
      }
      std::string name = EventHeartName(item.ItemUID, "_mail");
      if (!name.empty()) LogHeartItemEarn(name, 1, 1, place);
    }
}

// Unlike hearts, each entry brings its own total, which becomes the balance. Entries that are not
// in the consume list are skipped, and an item appearing twice in the summary gives two events.
void BFEconomyAnalytics::LogConsumeItemEarn(const RewardSummary* summary, const std::string& place) {
  if (!summary || !summary->ItemList) return;
  for (const auto& item : *summary->ItemList) {
    int32_t position = PositionIn(GameConstants::ConsumeItemUIDList, item.ItemUID);
    // The name comes from the position in the list, so the second id is "consume_1". Reordering
    // that list would change what the reported names mean.
    if (position >= 0) LogConsumeEarnEntry(fmt::format("consume_{}", position), item.Count, item.TotalCount, place);
  }
}

void BFEconomyAnalytics::LogBoosterEarn(const RewardSummary* summary, const std::string& place) {
  if (!summary || !summary->ItemList) return;
  for (const auto& item : *summary->ItemList) {
    // Boosters are named by position in their own list, so "booster_0" and "consume_0" are
    // unrelated items.
    int32_t position = PositionIn(GameConstants::BoostItemUIDList, item.ItemUID);
    if (position >= 0) LogBoosterEarnEntry(fmt::format("booster_{}", position), item.Count, item.TotalCount, place);
  }
}

// Tickets can arrive as a plain count and as item entries, and each is logged on its own. With 2
// plain, an entry of 1 and 5 in the save, the amounts are 000002 and 000001 and both balances are
// 000005.
void BFEconomyAnalytics::LogContinueTicketEarn(const RewardSummary* summary, const std::string& place) {
  if (!summary) return;
  BFEconomyContext c = Context();
  if (summary->ContinueTicket > 0) LogContinueTicketEarnEntry(summary->ContinueTicket, c.ContinueTicket, place);
  if (summary->ItemList)
    for (const auto& item : *summary->ItemList)
      if (item.ItemUID == GameConstants::ContinueTicketItemUID)
        LogContinueTicketEarnEntry(item.Count, c.ContinueTicket, place);
}

// The list serves only as a membership test here, because a weapon is reported by its item id and
// not by its position. The entry's count is not reported.
void BFEconomyAnalytics::LogWeaponEarn(const RewardSummary* summary, const std::string& place) {
  if (!summary || !summary->ItemList) return;
  for (const auto& item : *summary->ItemList)
    if (PositionIn(GameConstants::WeaponItemUIDList, item.ItemUID) >= 0) LogWeaponEarnEntry(item.ItemUID, place);
}
