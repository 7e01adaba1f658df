// The free present over the local server: the cards laid out from the free-present offers with
// the bonus marked, the shuffle, the free first pick and the advert picks granted and saved, and
// the popup closing after the last card or a refused pick.
#include <gmock/gmock.h>
#include <algorithm>
#include <memory>

#include <set>

#include "engine/core/shared_random.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/free_present_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/reward_result_popups.h"
#include "reward_popup_fixture.h"

namespace {

using Popup = BFPopup_FreePresent;
using Card = BFUIFreePresentItem;
// Offers and drops are numbered in step: offer kOffer + i pays drop kOfferDrop + i.
constexpr uint32_t kGoldAdsShop = 76, kOffer = 7601, kOfferDrop = 9701;

TEST(FreePresentRules, NoSwapRepeatsThePairBeforeItAndTwoCardsStillShuffle) {
  // A fixed seed makes the 200 draws the same on each run. The generator is shared, so it is reset
  // before the test ends.
  engine::SharedRandom::InitState(11);
  for (int32_t count : {3, 2}) {
    SCOPED_TRACE(count);
    // -1 stands for no previous pair, so the first draw is free to pick any two places.
    int32_t lastA = -1, lastB = -1;
    for (int i = 0; i < 200; ++i) {
      int32_t a = -1, b = -1;
      ASSERT_TRUE(Popup::PickSwap(count, lastA, lastB, a, b));
      ASSERT_NE(a, b);
      ASSERT_TRUE(a >= 0 && a < count && b >= 0 && b < count);
      // Two cards have a single possible pair, which must repeat, so the rule is checked for three
      // cards only. The pair is compared both ways round, as swapping 0 with 2 is the same as
      // swapping 2 with 0.
      if (count == 3) {
        ASSERT_FALSE((a == lastA && b == lastB) || (a == lastB && b == lastA)) << i;
      }
      lastA = a;
      lastB = b;
    }
  }
  int32_t a = 0, b = 0;
  EXPECT_FALSE(Popup::PickSwap(1, -1, -1, a, b)) << "one card has nothing to swap";
  engine::SharedRandom::Reset();
  // The name is built from the two places, here 2 and 0. Equal places, or a place past the third,
  // give an empty name.
  EXPECT_EQ(Card::ShuffleStateName(2, 0), "CardShuffle20");
  EXPECT_EQ(Card::ShuffleStateName(1, 1), "");
  EXPECT_EQ(Card::InitStateName(3), "");
}

TEST(FreePresentRules, CardsInPlayKeepTheTablesMiddle) {
  const std::vector<engine::Vector3> table = {{-200, 5, 0}, {0, 5, 0}, {200, 5, 0}};
  auto xs = [&](int32_t count) {
    std::vector<float> out;
    for (const engine::Vector3& p : Popup::CentredSlots(table, count)) {
      EXPECT_FLOAT_EQ(p.y, 5.0f);
      out.push_back(p.x);
    }
    return out;
  };
  EXPECT_EQ(xs(3), (std::vector<float>{-200, 0, 200}));
  // The first two places, -200 and 0, centre on -100. Moving both by 100 brings them to the
  // table's middle and keeps their spacing of 200.
  EXPECT_EQ(xs(2), (std::vector<float>{-100, 100}));
  EXPECT_EQ(xs(1), (std::vector<float>{0}));
  EXPECT_TRUE(xs(0).empty());
  EXPECT_EQ(xs(5), (std::vector<float>{-200, 0, 200})) << "no more places than the table has";
}

// Puts three gold offers into the shop table and into the global list the popup draws its cards
// from. The random seed is fixed, so the shuffle repeats from run to run.
class FreePresent : public velmira_testing::RewardPopupScene {
 public:
  FreePresent() {
    // Offers of 100, 200 and 300 gold.
    auto shop = std::make_shared<BFShopData>();
    shop->UID = kGoldAdsShop;
    shop->ShopType = BFShopType::Gold_Ads;
    for (uint32_t i = 0; i < 3; ++i) {
      AddDrop(kOfferDrop + i, kGold, 100 * static_cast<int32_t>(i + 1));
      auto row = std::make_shared<BFShopItemData>();
      row->UID = kOffer + i;
      row->RewardID = kOfferDrop + i;
      shop->ShopItemDatas.push_back(row);
      GameConstants::GoldAdsShopItemUIDList.push_back(row->UID);
    }
    BFSingleton<BFShopCategory>::Instance()->Datas.Add(kGoldAdsShop, shop);
    // The bonus card pays twice its offer: 400 gold for the offer of 200.
    m_Contents->FreePresentBonusMulFactor = 2;
    m_Texts = {{Popup::TitleTextId, "Free present"},
               {Popup::ChooseTextId, "Choose a card"},
               {Popup::AdsTextId, "One more"},
               {BFPopupHelper::RequestFailedTextId, "The request failed."}};
    Listen(FreeRewardUsedMessage::Id);
    engine::SharedRandom::InitState(5);
  }
  ~FreePresent() override {
    // The list and the random generator are global; offers left behind would add cards to the next
    // test's popup.
    GameConstants::GoldAdsShopItemUIDList.clear();
    engine::SharedRandom::Reset();
  }

  Popup* Open(int32_t bonus) {
    auto request = std::make_shared<FreePresentPopupRequest>();
    request->BonusIndex = bonus;
    BFPopupHelper::RequestPopup(request);
    // Two frames are enough to show the popup but leave the intro running, so tests can still look
    // at the cards face up.
    Frame(2);
    return BFPopupHelper::GetPopup<Popup>(BFPopupType::FreePresent);
  }
  // Through the intro: face up 2 s, the turn 1 s, the 20 swaps about 6 s.
  void WaitForChoice(Popup* p) {
    // Stops after 720 frames even if the popup stays busy, so a stuck intro fails the caller's
    // next check instead of hanging the run.
    for (int i = 0; i < 12 * 60 && p->IsBusy(); ++i) Frame();
  }
  // Finds a card by its offer, because the shuffle changes places and a place no longer tells
  // which reward is underneath. Gives null when no card carries the offer.
  static Card* CardOf(Popup* p, uint32_t offer) {
    for (Card* c : p->Cards())
      if (c->ShopItemUID() == offer) return c;
    return nullptr;
  }
  void Pick(Card* card) {
    Tap(card->m_Button.Get()->GetGameObject());
    // Leaves time for the card to turn and its result to come up before the caller looks at the
    // balance.
    Seconds(1.3);
  }
  void TakeResult() {
    auto* result = BFPopupHelper::GetPopup<BFPopup_ItemGetResult>(BFPopupType::ItemGetResult);
    // A failed assert leaves only this helper, not the test that called it; it keeps a missing
    // result from being dereferenced.
    ASSERT_TRUE(result && result->IsShow());
    result->Confirm();
    Seconds(0.5);
  }
};

size_t Place(const Card* c) { return static_cast<size_t>(c->Index()); }

// The card's button tints its sprite by state; the card's art, not the button, is what shows.
float TouchAreaAlpha(const Card* c) {
  const engine::Button* b = c->m_Button.Get();
  const auto* sprite = b ? b->GetGameObject()->GetComponent<engine::Sprite>() : nullptr;
  // A card without a button or sprite counts as fully opaque, so it fails the checks for an unseen
  // touch area rather than passing them by accident.
  return sprite ? sprite->GetColor().a : 1.0f;
}

TEST_F(FreePresent, TheBonusCardIsMarkedFaceUpThenTheCardsTurnAndShuffle) {
  Popup* popup = Open(1);
  ASSERT_TRUE(popup && popup->IsShow());
  ASSERT_EQ(popup->Cards().size(), 3u);
  // The template's three table positions: a row about the window's middle.
  ASSERT_EQ(popup->TablePositions().size(), 3u);
  EXPECT_FLOAT_EQ(popup->TablePositions()[0].x, -popup->TablePositions()[2].x);
  EXPECT_FLOAT_EQ(popup->TablePositions()[1].x, 0.0f);
  for (Card* c : popup->Cards()) {
    SCOPED_TRACE(c->ShopItemUID());
    EXPECT_TRUE(c->IsFaceUp());
    // The popup was opened with bonus index 1, which is the second offer, kOffer + 1.
    EXPECT_EQ(c->IsBonus(), c->ShopItemUID() == kOffer + 1) << "the bonus follows its offer, not its place";
    EXPECT_EQ(c->m_BonusGroup.Get()->ActiveSelf(), c->IsBonus());
    EXPECT_FALSE(c->IsColliderEnabled());
    EXPECT_LT(TouchAreaAlpha(c), 0.05f) << "a disabled card's touch area stays unseen";
    EXPECT_FLOAT_EQ(c->GetTransform()->LocalPosition().x, popup->TablePositions()[Place(c)].x);
  }
  EXPECT_FALSE(Active(popup, "Window/Choose"));
  EXPECT_FALSE(Active(popup, "Window/Start"));
  EXPECT_TRUE(Shot(__FILE__, "free_present"));
  PressBack();
  EXPECT_TRUE(popup->IsShow()) << "the back key waits for the intro";

  WaitForChoice(popup);
  ASSERT_FALSE(popup->IsBusy());
  EXPECT_EQ(popup->Swaps().size(), 20u);
  std::set<int32_t> places;
  for (Card* c : popup->Cards()) {
    EXPECT_FALSE(c->IsFaceUp());
    EXPECT_TRUE(c->IsColliderEnabled());
    EXPECT_LT(TouchAreaAlpha(c), 0.05f) << "an enabled card's touch area stays unseen";
    // A set drops duplicates, so finding 0, 1 and 2 in it proves that the swaps left one card in
    // each place.
    places.insert(c->Index());
    EXPECT_FLOAT_EQ(c->GetTransform()->LocalPosition().x, popup->TablePositions()[Place(c)].x);
    EXPECT_EQ(c->PlayedStates()[1], "CardInit");
    EXPECT_NE(std::find(c->PlayedStates().begin(), c->PlayedStates().end(), "CardHide"), c->PlayedStates().end());
  }
  EXPECT_EQ(places, (std::set<int32_t>{0, 1, 2}));
  EXPECT_TRUE(Active(popup, "Window/Choose"));
}

TEST_F(FreePresent, FewerOffersThanCardsSitCentredAndShuffleAmongThemselves) {
  // Drops the 300 gold offer before opening, as the cards are made from the list at that time.
  GameConstants::GoldAdsShopItemUIDList.pop_back();
  Popup* popup = Open(0);
  ASSERT_TRUE(popup && popup->IsShow());
  ASSERT_EQ(popup->Cards().size(), 2u);
  // Two of the three table positions, moved together about the middle: no empty third slot.
  const float spacing = popup->TablePositions()[1].x - popup->TablePositions()[0].x;
  ASSERT_GT(spacing, 0.0f);
  auto expectCentred = [&] {
    // The set sorts the positions, so the check holds whichever card the shuffle left on the left.
    std::set<float> xs;
    for (Card* c : popup->Cards()) xs.insert(c->GetTransform()->LocalPosition().x);
    EXPECT_THAT(xs, ::testing::ElementsAre(-spacing / 2, spacing / 2));
  };
  expectCentred();
  WaitForChoice(popup);
  ASSERT_FALSE(popup->IsBusy());
  EXPECT_FALSE(popup->Swaps().empty());
  expectCentred();
}

TEST_F(FreePresent, TheFreePickThenAdvertPicksUntilTheLastCardCloses) {
  auto ads = InstallAds();
  Popup* popup = Open(1);
  ASSERT_TRUE(popup);
  WaitForChoice(popup);

  // The bonus card is free and doubled.
  Pick(CardOf(popup, kOffer + 1));
  EXPECT_TRUE(CardOf(popup, kOffer + 1)->IsFaceUp());
  // The scene's 20000 gold plus the 200 offer doubled.
  EXPECT_EQ(Account().UserData.Gold, 20400);
  BFLocalData_Account saved = Saved();
  EXPECT_EQ(saved.UserData.Gold, 20400);
  EXPECT_GT(saved.OnlyClientData.NextFreeGoldAdsTimeSec, BFTimeUtil::LocalNowSeconds()) << "the free pick is used";
  TakeResult();
  EXPECT_EQ(Heard(FreeRewardUsedMessage::Id), 1);
  EXPECT_TRUE(Active(popup, "Window/Ads"));
  EXPECT_FALSE(Active(popup, "Window/Choose"));
  for (Card* c : popup->Cards()) EXPECT_FALSE(c->IsColliderEnabled());

  // Each further pick is paid by an advert.
  for (uint32_t offer : {kOffer + 2, kOffer}) {
    // These two are not bonus cards and pay their plain 300 and 100, which brings 20400 to 20800.
    SCOPED_TRACE(offer);
    Tap(Find(popup, "Window/Ads/Button"));
    Seconds(1.5);
    ASSERT_TRUE(Active(popup, "Window/Choose"));
    EXPECT_FALSE(CardOf(popup, kOffer + 1)->IsColliderEnabled()) << "an open card stays open";
    Pick(CardOf(popup, offer));
    TakeResult();
  }
  EXPECT_EQ(Account().UserData.Gold, 20400 + 300 + 100);
  saved = Saved();
  EXPECT_EQ(saved.UserData.Gold, 20800);
  // Three cards were opened but two ids are kept: the free pick adds none.
  EXPECT_EQ(saved.OnlyClientData.GrantedTransactionIDList.size(), 2u) << "one grant per watched advert";
  EXPECT_EQ(Heard(FreeRewardUsedMessage::Id), 3);
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow()) << "the last card closes the popup";
}

TEST_F(FreePresent, AFreePickBeforeTheNextPeriodIsRefusedAndClosesThePopup) {
  // Puts the next free pick an hour ahead, so the first pick meets the server's refusal. The popup
  // still plays its intro, since the claim is made only when a card is touched.
  Account().OnlyClientData.NextFreeGoldAdsTimeSec = BFTimeUtil::LocalNowSeconds() + 3600;
  Popup* popup = Open(0);
  ASSERT_TRUE(popup);
  WaitForChoice(popup);
  Pick(popup->Cards()[0]);
  // The starting balance is unchanged, and the error popup tells the player why no reward came.
  EXPECT_EQ(Account().UserData.Gold, 20000);
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::Error));
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
}

TEST_F(FreePresent, TheOpenerMarksOneOfTheOffersAndNeedsOffersToOpen) {
  std::set<uint32_t> bonuses;
  // One opening can show only that a single card is marked. Twelve openings also show that the
  // choice varies among the offers.
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(Popup::Open());
    Frame(2);
    auto* popup = BFPopupHelper::GetPopup<Popup>(BFPopupType::FreePresent);
    ASSERT_TRUE(popup && popup->IsShow());
    int marked = 0;
    // The comma keeps both steps under the if, so an unmarked card neither counts nor adds its
    // offer.
    for (Card* c : popup->Cards())
      if (c->IsBonus()) ++marked, bonuses.insert(c->ShopItemUID());
    EXPECT_EQ(marked, 1);
    m_Manager->CloseAll();
    Seconds(0.4);
  }
  EXPECT_GT(bonuses.size(), 1u) << "the bonus card is drawn, not fixed";
  GameConstants::GoldAdsShopItemUIDList.clear();
  // With no offers there is nothing to deal, and the opener reports that by returning false.
  EXPECT_FALSE(Popup::Open());
}

}  // namespace
