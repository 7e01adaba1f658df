// What the star chests' ticket rewards add up to, from the tables, and the season's end popup
// running its caller's action on either answer.
#include <memory>

#include "game/data/content_records.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/star_chest_popups.h"
#include "reward_popup_fixture.h"

namespace {

using Panel = BFUIStarChestTicketRewardUI;
// Ids of rows this test adds itself. 640002 is also used as a text id in m_Texts below; the two do
// not clash, because items and texts are kept in separate tables.
constexpr uint32_t kStarTicket = 600003, kContinue = 600004, kHours = 640001, kDays = 640002;
constexpr uint32_t kTicketOffer = 7301, kOfferDrop = 9801, kChestDrop = 9811;

// Fills the item, drop, chest and shop tables with small known rows and builds the ticket reward
// panel over them. The panel's sums follow a chain of ids, from a chest to its drop, from the
// drop's lines to item rows, so a test adds the rows first and then calls UpdateUIState to have
// the labels worked out again. The season popup needs none of these rows, only the texts.
class StarChest : public velmira_testing::RewardPopupScene {
 public:
  StarChest() {
    auto* items = BFSingleton<BFItemCategory>::Instance();
    for (auto [uid, type] :
         {std::pair{kStarTicket, BFMoneyType::StarTicket}, {kContinue, BFMoneyType::ContinueTicket}}) {
      auto row = std::make_shared<BFItemData_Money>();
      row->UID = uid;
      row->MoneyType = type;
      items->Datas.Add(uid, row);
    }
    // An event row carries its length in seconds in Value01, and the time labels are worked out
    // from that.
    auto event = [&](uint32_t uid, int32_t seconds) {
      auto row = std::make_shared<BFItemData_Event>();
      row->UID = uid;
      row->Value01 = seconds;
      items->Datas.Add(uid, row);
    };
    event(kHours, 2 * 3600);
    // One second short of seven days, to show that days are rounded down: 604799 / 86400 gives 6.
    event(kDays, 7 * 86400 - 1);
    m_Contents->HeartMaxUpCount = 3;
    m_Texts = {{640258, "h"},
               {640002, "m"},
               {Panel::MaxUpDaysTextId, "{0} days"},
               {BFPopup_StarChestSeasonComplete::TitleTextId, "Season complete!"},
               {BFPopup_StarChestSeasonComplete::BodyTextId, "A new season of star chests begins"},
               {BFPopup_StarChestSeasonComplete::OkTextId, "OK"}};
    m_Panel = Panel::Build(*Child("Panel"));
  }
  // The chest category and the offer's id are static and outlive the fixture, so both are put back
  // for the next test.
  ~StarChest() override {
    BFSingleton<BFChestCategory>::SetInstance(nullptr);
    GameConstants::StarTicketShopItemUID = 0;
  }
  // A drop of several lines in one group.
  static void AddLines(uint32_t uid, std::initializer_list<std::pair<uint32_t, int32_t>> lines) {
    // MaxCount is one above MinCount, yet a line stands for exactly its count: 500 gold is stored
    // as 500 and 501, and two chests are expected to give 1,000.
    auto drop = std::make_shared<BFRewardDropAssign>();
    drop->UID = uid;
    auto group = std::make_shared<BFRewardDropAssignItemGroup>();
    for (auto [item, count] : lines) {
      auto line = std::make_shared<BFRewardDropAssignItem>();
      line->ItemRefUID = item;
      line->MinCount = count;
      line->MaxCount = count + 1;
      group->Datas.push_back(line);
    }
    drop->Datas.push_back(group);
    BFSingleton<BFRewardDropCategory>::Instance()->Datas.Add(uid, drop);
  }
  // Replaces the whole chest list with n chests that share one drop, so every total is n times
  // that drop.
  void Chests(int n) {
    auto chests = std::make_shared<BFChestCategory>();
    for (int i = 0; i < n; ++i) {
      auto chest = std::make_shared<BFChestData>();
      chest->TicketRewardID = kChestDrop;
      chests->NewStarChestList.push_back(chest);
    }
    BFSingleton<BFChestCategory>::SetInstance(chests);
  }
  std::string Text(const engine::Ref<engine::Label>& l) { return l.Get()->Text(); }

  Panel* m_Panel = nullptr;
};

TEST_F(StarChest, TheTicketRewardsOfEveryChestAreSummedByKind) {
  m_Panel->UpdateUIState();
  EXPECT_EQ(Text(m_Panel->m_GoldLabel), "x0") << "no chests";
  EXPECT_EQ(Text(m_Panel->m_BoosterLabel), "x0");
  // The raise of 3 set in the constructor on top of 5 hearts. It does not depend on the chests, so
  // it shows even with none.
  EXPECT_EQ(Text(m_Panel->m_HeartMaxUpCountLabel), "8");

  // Each chest: 500 gold, a star ticket (not counted), two hammers, a rune, a continue ticket and
  // two hours of hearts (the line's count is not applied).
  AddLines(kChestDrop, {{kGold, 500}, {kStarTicket, 9}, {kHammer, 2}, {kRune, 1}, {kContinue, 1}, {kHours, 5}});
  Chests(2);
  m_Panel->UpdateUIState();
  EXPECT_EQ(Text(m_Panel->m_GoldLabel), "x1,000");
  EXPECT_EQ(Text(m_Panel->m_BoosterLabel), "x4");
  EXPECT_EQ(Text(m_Panel->m_ConsumeLabel), "x2");
  EXPECT_EQ(Text(m_Panel->m_ContinueTicketLabel), "x2");
  // Two chests of two hours each. Were the line's count of 5 applied, this would read 20 h.
  EXPECT_EQ(Text(m_Panel->m_HeartTimeLabel), "4 h");
  EXPECT_EQ(Text(m_Panel->m_MaxUpTimeLabel), "") << "no star-ticket offer";

  // The offer's raised maximum lasts seven days less a second: 6 whole days.
  auto shop = std::make_shared<BFShopData>();
  shop->UID = 73;
  auto offer = std::make_shared<BFShopItemData>();
  // The constant set below names this offer, the offer's RewardID names its drop, and the drop's
  // kDays line names the event row with the length. If one link is missing, there is no time to
  // show.
  offer->UID = kTicketOffer;
  offer->RewardID = kOfferDrop;
  shop->ShopItemDatas.push_back(offer);
  BFSingleton<BFShopCategory>::Instance()->Datas.Add(shop->UID, shop);
  GameConstants::StarTicketShopItemUID = kTicketOffer;
  AddLines(kOfferDrop, {{kStarTicket, 1}, {kDays, 1}});
  m_Panel->UpdateUIState();
  EXPECT_EQ(Text(m_Panel->m_MaxUpTimeLabel), "6 days");
}

TEST_F(StarChest, TheSeasonPopupRunsTheEndOnEitherAnswer) {
  // The constructor builds the panel for every test; hidden, it stays out of the popup's picture.
  m_Panel->GetGameObject()->SetActive(false);
  int ends = 0;
  ASSERT_TRUE(BFPopup_StarChestSeasonComplete::Open([&] { ++ends; }));
  Seconds(0.3);
  auto* popup = BFPopupHelper::GetPopup<BFPopup_StarChestSeasonComplete>(BFPopupType::StarChestSeasonComplete);
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt(popup, "Window/Title"), "Season complete!");
  EXPECT_TRUE(Shot(__FILE__, "star_chest_season_complete"));
  Tap(Find(popup, "Window/OK"));
  Seconds(0.5);
  // Exactly one run per answer; a second run from the closing itself would show here.
  EXPECT_EQ(ends, 1);
  BFPopup_StarChestSeasonComplete::Open([&] { ++ends; });
  Seconds(0.3);
  PressBack();
  Seconds(0.5);
  EXPECT_EQ(ends, 2);
  // The type is right but the request is the plain base class, which cannot carry the action to
  // run. Both earlier popups are closed by now, so an open one is not the reason for the refusal.
  EXPECT_FALSE(BFPopupHelper::RequestPopup(std::make_shared<BFPopupRequest>(BFPopupType::StarChestSeasonComplete)))
      << "only its own request";
}

}  // namespace
