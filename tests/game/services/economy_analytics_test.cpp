// The economy events: exact names, parameter sets and number formats.
#include <gtest/gtest.h>

#include "engine/core/singleton_registry.h"
#include "engine/online/analytics_service.h"
#include "game/core/game_constants.h"
#include "game/data/item_records.h"
#include "game/services/analytics.h"
#include "game/services/attribution.h"
#include "game/services/economy_analytics.h"
#include "game/services/online_services.h"

namespace {

using Params = BFAnalytics::Params;

// Fixture with two separate recorders, one for analytics and one for attribution, so a test can
// tell which of the two channels an economy call reached. The player context is fixed, which lets
// the expected strings be written out in full.
class EconomyAnalyticsTest : public ::testing::Test {
 protected:
  // The services are installed before the two facades start, because starting is when they look
  // for their backends; the last attribution test shows a start without a service.
  EconomyAnalyticsTest() {
    engine::SingletonRegistry::Get().Clear();
    BFOnlineServices services;
    services.Analytics = m_Events;
    services.Attribution = m_Attribution;
    BFOnlineServices::Install(services);
    BFAnalytics::Init();
    BFAttributionHelper::Initialize();
    // These values return in the expected parameters: BestClearLevel 37 as "0037", TotalStar 120
    // as "000120" and LastEnterFieldLevel 5 as "0005". Changing one here means changing the tables
    // below.
    BFEconomyAnalytics::SetContextSource([] {
      BFEconomyContext c;
      c.UserID = "U1";
      c.SessionUserID = "U1";
      c.AuthID = "A1";
      c.BestClearLevel = 37;
      c.TotalStar = 120;
      c.LastEnterPlace = PlayPlace::DailyStage;
      c.LastEnterFieldLevel = 5;
      return c;
    });
  }
  // Takes down in reverse: the context source, then both facades, then the services and the
  // registry. The source is static state and would otherwise answer for later tests in the same
  // process.
  ~EconomyAnalyticsTest() override {
    BFEconomyAnalytics::SetContextSource({});
    BFAttributionHelper::Release();
    BFAnalytics::Release();
    BFOnlineServices::Install({});
    engine::SingletonRegistry::Get().Clear();
  }

  // Returns a copy, so a list held by a test does not change when the recorder is cleared or
  // receives more.
  std::vector<engine::RecordingAnalyticsSink::Entry> Events() const { return m_Events->Events(); }
  std::vector<std::string> AttributionNames() const {
    std::vector<std::string> names;
    for (const auto& e : m_Attribution->Events()) names.push_back(e.Name);
    return names;
  }

  std::shared_ptr<engine::RecordingAnalyticsSink> m_Events = std::make_shared<engine::RecordingAnalyticsSink>();
  std::shared_ptr<engine::RecordingAnalyticsSink> m_Attribution = std::make_shared<engine::RecordingAnalyticsSink>();
};

TEST_F(EconomyAnalyticsTest, EventsCarryTheirExactNamesAndParameters) {
  // The call is stored as a function and not made while the table is built, so the loop can clear
  // the recorder first and see just that call's event.
  struct Case {
    std::function<void()> Log;
    std::string Name;
    Params Expected;
  };
  // The three parameters shared by most cases. The weapon earn and the purchase problem do not use
  // it: the first carries no user or auth id, the second nothing but its message.
  const Params earnBase{{"UserID", "U1"}, {"AuthID", "A1"}, {"BestClearFieldLevel", "0037"}};
  // Takes base by value, so earnBase stays unchanged from case to case. Inserting does not
  // overwrite a key that is already there, so the additions must use new keys.
  auto with = [](Params base, Params more) {
    base.insert(more.begin(), more.end());
    return base;
  };
  // Amounts and totals are padded to six digits, levels to four, and ids are left unpadded. The
  // minus sign does not count towards the width: -30 becomes "-000030". Places of stage events are
  // joined from mode, difficulty or daily type, and level, so ("general", Normal, 12) gives
  // "general_Normal_0012"; the other events pass their place through as given.
  const Case cases[] = {
      {[] { BFEconomyAnalytics::LogStageGoldEarn(250, 1200, "general", StageDifficulty::Normal, 12); }, "itemern_Gold",
       with(earnBase, {{"ItemName", "gold"},
                       {"RewardAmount", "000250"},
                       {"TotalAmount", "001200"},
                       {"Place", "general_Normal_0012"}})},
      {[] { BFEconomyAnalytics::LogDailyStageGoldEarn(5, 7, DailyFieldType::Random, 5); }, "itemern_Gold",
       with(earnBase, {{"ItemName", "gold"},
                       {"RewardAmount", "000005"},
                       {"TotalAmount", "000007"},
                       {"Place", "Daily_Random_0005"}})},
      {[] { BFEconomyAnalytics::LogDailyStageBoosterSpend("booster_2", 1, 4, DailyFieldType::Normal, 3); },
       "itemuse_Booster",
       with(earnBase, {{"ItemName", "booster_2"},
                       {"UseAmount", "000001"},
                       {"TotalAmount", "000004"},
                       {"Place", "Daily_Normal_0003"}})},
      {[] { BFEconomyAnalytics::LogStageHeartSpend(1, 4, "infinite", StageDifficulty::Hard, 120); }, "itemuse_Heart",
       with(earnBase, {{"ItemName", "heart"},
                       {"UseAmount", "000001"},
                       {"TotalAmount", "000004"},
                       {"Place", "infinite_Hard_0120"}})},
      {[] { BFEconomyAnalytics::LogGoldSpendAt(-30, 10, "roulette"); }, "itemuse_Gold",
       with(earnBase,
            {{"ItemName", "gold"}, {"UseAmount", "-000030"}, {"TotalAmount", "000010"}, {"Place", "roulette"}})},
      {[] { BFEconomyAnalytics::LogContinueTicketEarnEntry(2, 3, "starchestreward"); }, "itemern_CTicket",
       with(earnBase, {{"ItemName", "ContinueTicket"},
                       {"RewardAmount", "000002"},
                       {"TotalAmount", "000003"},
                       {"Place", "starchestreward"}})},
      {[] { BFEconomyAnalytics::LogWeaponEarnEntry(16128, "shop"); },
       "itemern_Weapon",
       {{"WeaponID", "16128"}, {"BestClearFieldLevel", "0037"}, {"Place", "shop"}}},
      {[] { BFEconomyAnalytics::LogKitchenStarSpend(4779778, 15, 105); }, "itemuse_KitchenStar",
       with(earnBase, {{"DecoID", "4779778"},
                       {"ItemName", "kitchenStar"},
                       {"UseAmount", "000015"},
                       {"TotalAmount", "000105"},
                       {"TotalStar", "000120"}})},
      {[] { BFEconomyAnalytics::LogEnterPopupEvent("chk_CloseEnterPopup", "general", StageDifficulty::Hard, 8, true); },
       "chk_CloseEnterPopup",
       with(earnBase, {{"Place", "general_Hard_0008"},
                       {"IsGiveUp", "True"},
                       {"LastEnterPlace", "DailyStage"},
                       {"LastEnterFieldLevel", "0005"}})},
      {[] { BFEconomyAnalytics::LogQuestClear(4, 0); }, "chk_QuestClear",
       with(earnBase, {{"GroupID", "4"}, {"QuestID", "0"}})},
      {[] { BFEconomyAnalytics::LogPurchaseInitProblem("product id is null"); },
       "chk_PurchaseInitFailed",
       {{"Msg", "product id is null"}}},
  };
  for (const Case& c : cases) {
    m_Events->Clear();
    c.Log();
    auto events = Events();
    ASSERT_EQ(events.size(), 1u) << c.Name;
    EXPECT_EQ(events[0].Name, c.Name);
    // Compares the whole parameter set, so an extra parameter fails the case just as a missing or
    // badly formatted one does.
    EXPECT_EQ(events[0].Params, c.Expected) << c.Name;
  }
}

// The two directions differ on purpose in this check: an earn of 0 or less is dropped before it
// reaches the sink, while a spend of 0 is sent as "000000".
TEST_F(EconomyAnalyticsTest, GoldEarnOfNothingIsNotSentButASpendOfNothingIs) {
  BFEconomyAnalytics::LogGoldEarn(0, 100, "roulette");
  BFEconomyAnalytics::LogGoldEarn(-5, 100, "roulette");
  EXPECT_TRUE(Events().empty());
  BFEconomyAnalytics::LogGoldSpendAt(0, 100, "roulette");
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].Params.at("UseAmount"), "000000");
}

// The kind alone chooses the place, but the attribution name depends on kind and item together.
// Item 872195 spent as Consume still logs "buyconsume" and sends no attribution event.
TEST_F(EconomyAnalyticsTest, GoldSpendPlacesAndAttributionEvents) {
  struct Case {
    GoldSpendKind Kind;
    uint32_t Uid;
    std::string Place;
    std::string Attribution;  // "" sends none
  };
  const Case cases[] = {
      {GoldSpendKind::Consume, 24065, "buyconsume", "Gold_bluecandy"},
      {GoldSpendKind::Consume, 872195, "buyconsume", ""},  // a booster row under the wrong kind
      {GoldSpendKind::Booster, 871683, "buybooster", "Gold_ChocolateBoost"},
      {GoldSpendKind::NormalHeart, 1, "buynormalheart", "Gold_heart_05"},
      {GoldSpendKind::InfiniteHeart, 643331, "buyinfiniteheart", "Gold_heart_30"},
      {GoldSpendKind::Weapon, 870147, "buyweapon", "Gold_SpecialRollingPin"},
      {static_cast<GoldSpendKind>(9), 16128, "none", ""},
  };
  for (const Case& c : cases) {
    m_Events->Clear();
    // Both recorders are emptied for each case, since the loop reuses them and checks exact
    // contents.
    m_Attribution->Clear();
    BFEconomyAnalytics::LogGoldSpend(c.Uid, 100, 900, c.Kind);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].Name, "itemuse_Gold");
    EXPECT_EQ(Events()[0].Params.at("Place"), c.Place);
    // An empty expected name stands for an empty list, not for a list holding one empty string.
    EXPECT_EQ(AttributionNames(),
              c.Attribution.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Attribution});
  }
}

// Levels 1, 10, 50, 100 and 1200 have a milestone; 2, 60 and 150 give an empty string.
TEST_F(EconomyAnalyticsTest, MilestoneNames) {
  struct Case {
    int32_t Level;
    std::string Milestone;
  };
  const Case cases[] = {{1, "stage_0001"},   {2, ""},   {10, "stage_0010"},  {50, "stage_0050"}, {60, ""},
                        {100, "stage_0100"}, {150, ""}, {1200, "stage_1200"}};
  for (const Case& c : cases) EXPECT_EQ(BFEconomyAnalytics::StageClearMilestone(c.Level), c.Milestone) << c.Level;
  // The argument counts from zero and the name from one, with two digits: 0 gives "dailyreward_01"
  // and 6 gives "dailyreward_07".
  EXPECT_EQ(BFEconomyAnalytics::DailyRewardMilestone(0), "dailyreward_01");
  EXPECT_EQ(BFEconomyAnalytics::DailyRewardMilestone(6), "dailyreward_07");
}

TEST_F(EconomyAnalyticsTest, AttributionWithoutTrackerOrServiceIsDropped) {
  // The fixture has already started the helper, so it must be released to reach the state without
  // a tracker.
  BFAttributionHelper::Release();
  BFAttributionHelper::LogEvent("account_created");
  EXPECT_TRUE(m_Attribution->Entries().empty());

  // Resetting drops only the service set's pointer. The fixture's own one keeps the recorder
  // alive, so its entries can still be read below.
  BFOnlineServices::Current().Attribution.reset();
  BFAttributionHelper::Initialize();  // the tracker object fails to start and is not kept
  EXPECT_TRUE(BFAttributionHelper::HasTracker());
  BFAttributionHelper::LogEvent("account_created");
  EXPECT_TRUE(m_Attribution->Entries().empty());
}

}  // namespace

namespace {

// Sends one grant summary through each earn logger and checks the full sequence of events. The
// item lists are static, so they are saved first and restored at the end. Keep to EXPECT checks
// here: a failed ASSERT would return early and leave the replaced lists in place for other tests.
TEST_F(EconomyAnalyticsTest, EarnsFromAGrantSummary) {
  auto savedConsume = GameConstants::ConsumeItemUIDList;
  auto savedBoost = GameConstants::BoostItemUIDList;
  auto savedWeapon = GameConstants::WeaponItemUIDList;
  auto savedStamina = GameConstants::StaminaItemUID;
  auto savedTicket = GameConstants::ContinueTicketItemUID;
  GameConstants::ConsumeItemUIDList = {501, 502, 503};
  GameConstants::BoostItemUIDList = {601, 602};
  GameConstants::WeaponItemUIDList = {16128};
  GameConstants::StaminaItemUID = 1;
  GameConstants::ContinueTicketItemUID = 4;
  // Knows two event items: 900 is an infinite heart and 901 a maxup heart. Any other uid gives
  // null, as for an item without a record.
  BFEconomyAnalytics::SetItemSource([](uint32_t uid) -> std::shared_ptr<BFItemData> {
    if (uid != 900 && uid != 901) return nullptr;
    auto event = std::make_shared<BFItemData_Event>();
    event->EventItemType = uid == 900 ? BFEventItemType::Infinite_Heart : BFEventItemType::Maxup_Heart;
    // Ends up in the infinite heart's name, "infiniteheart_3600"; the maxup heart's name does not
    // contain it.
    event->Value01 = 3600;
    return event;
  });

  RewardSummary summary;
  // The plain counters are logged apart from the lists: 2 hearts and 1 ticket give the first heart
  // line and the first ticket line, both with a total of 0.
  summary.Heart = 2;
  summary.ContinueTicket = 1;
  // Each entry is matched by uid against the lists set above, and the name uses the position
  // there: 502 is at index 1, so 3 of them with a total of 10 log "consume_1 000003 000010". Uid 4
  // is the ticket item and adds a second ticket line. Uid 777 is in no list and logs nothing.
  summary.ItemList =
      std::vector<PacketItemCount>{{502, 3, 10}, {602, 1, 2}, {16128, 1, 1}, {900, 1, 0}, {4, 2, 0}, {777, 5, 5}};
  // The mail list is read as well: uid 1 is the stamina item and gives the 5 in "heart_mail", and
  // 901 gives the maxup heart line.
  summary.MailItemList = std::vector<PacketItemCount>{{1, 5, 0}, {901, 1, 0}};
  BFEconomyAnalytics::LogHeartEarn(&summary, "mail");
  BFEconomyAnalytics::LogConsumeItemEarn(&summary, "mail");
  BFEconomyAnalytics::LogBoosterEarn(&summary, "mail");
  BFEconomyAnalytics::LogContinueTicketEarn(&summary, "mail");
  BFEconomyAnalytics::LogWeaponEarn(&summary, "mail");
  // A null summary is accepted and adds no line; the nine expected lines come from the five calls
  // before it.
  BFEconomyAnalytics::LogHeartEarn(nullptr, "mail");

  std::vector<std::string> lines;
  for (const auto& e : Events()) {
    // Shows a missing parameter as "-", so the weapon line proves that a weapon earn has no item
    // name or amounts, and the other lines that they have no weapon id.
    auto at = [&](const char* key) { return e.Params.count(key) ? e.Params.at(key) : std::string("-"); };
    lines.push_back(e.Name + " " + at("ItemName") + " " + at("RewardAmount") + " " + at("TotalAmount") + " " +
                    at("WeaponID"));
  }
  // Order matters here: the lines follow the order of the calls, and within one call the counter
  // comes first, then the item list, then the mail list.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "itemern_Heart heart 000002 000000 -",
                       "itemern_Heart infiniteheart_3600 000001 000001 -",
                       "itemern_Heart heart_mail 000005 000000 -",
                       "itemern_Heart maxupheart_mail 000001 000001 -",
                       "itemern_Consume consume_1 000003 000010 -",
                       "itemern_Booster booster_1 000001 000002 -",
                       "itemern_CTicket ContinueTicket 000001 000000 -",
                       "itemern_CTicket ContinueTicket 000002 000000 -",
                       "itemern_Weapon - - - 16128",
                   }));

  BFEconomyAnalytics::SetItemSource({});
  GameConstants::ConsumeItemUIDList = savedConsume;
  GameConstants::BoostItemUIDList = savedBoost;
  GameConstants::WeaponItemUIDList = savedWeapon;
  GameConstants::StaminaItemUID = savedStamina;
  GameConstants::ContinueTicketItemUID = savedTicket;
}

}  // namespace
