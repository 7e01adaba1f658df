// The booster and consumable shops over the local server: what they show from the tables, the
// booster pack bought by touch (gold, items, saved), gold shortages, and the goods bar's mode
// handed back when they close.
#include <memory>
#include <vector>

#include "game/screens/popups/consume_shop_item.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/reward_result_popups.h"
#include "game/screens/popups/shop_popups.h"
#include "game/toolkit/ui_reuse_grid.h"
#include "shop_fixture.h"

namespace {

using Booster = BFPopup_BoostShop;
using Consume = BFPopup_ConsumeItemShop;

// Opens either shop and counts the answers its opener gets, so that a test can show an answer came
// once or not at all.
class ShopPopups : public velmira_testing::ShopScene {
 public:
  Booster* OpenBooster(uint32_t uid) {
    Booster::Open(uid, [this] { ++m_Done; });
    Seconds(0.3);
    // The popup may exist without being shown, for instance when it was open earlier, so callers
    // check both the pointer and IsShow.
    return BFPopupHelper::GetPopup<Booster>(BFPopupType::BoostShop);
  }
  // The shop and the row are passed separately so that tests can ask for pairs that do not belong
  // together. The item is the rune in each case.
  Consume* OpenConsume(uint32_t shop, uint32_t shopItem) {
    auto request = std::make_shared<ConsumeItemShopPopupRequest>();
    request->ItemUID = kRune;
    request->ShopID = shop;
    request->ShopItemID = shopItem;
    request->SetCallbacks([this](BFPopupRequest&) { ++m_Confirmed; }, [this](BFPopupRequest&) { ++m_Cancelled; });
    BFPopupHelper::RequestPopup(request);
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Consume>(BFPopupType::ConsumeItemShop);
  }
  // The shown cells of the consumable shop's grid.
  std::vector<BFUIConsumeShopItemObject*> Offers(Consume* popup) {
    std::vector<BFUIConsumeShopItemObject*> shown;
    UIReuseGrid* grid = popup ? popup->m_ItemListGrid.Get() : nullptr;
    for (int i = 0; grid != nullptr && i < grid->GetCellCount(); ++i)
      if (engine::GameObject* cell = grid->GetCell(i); cell && cell->ActiveSelf())
        shown.push_back(cell->GetComponent<BFUIConsumeShopItemObject>());
    return shown;
  }
  engine::GameObject* OfferButton(Consume* popup) {
    std::vector<BFUIConsumeShopItemObject*> shown = Offers(popup);
    // Gives a button only when exactly one offer is shown, so a test cannot tap an arbitrary one
    // of several.
    return shown.size() == 1 && shown[0] ? shown[0]->GetGameObject()->GetTransform()->Find("Buy")->GetGameObject()
                                         : nullptr;
  }

  int m_Done = 0;
  int m_Confirmed = 0;
  int m_Cancelled = 0;
};

TEST_F(ShopPopups, BoosterShopShowsThePackFromTheTablesAndBuysItThroughTheServer) {
  Booster* popup = OpenBooster(kHammer);
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt(popup, "Window/Title"), "Hammer");
  EXPECT_EQ(TextAt(popup, "Window/Item/Count"), "3") << "the pack size is the drop's least count";
  EXPECT_EQ(TextAt(popup, "Window/Buy/Label"), "12,500");
  EXPECT_EQ(m_Bar->CurrentType(), GoodsInfoType::ShowStaminaAndGold);
  EXPECT_TRUE(Shot(__FILE__, "boost_shop"));

  Tap(Find(popup, "Window/Buy"));
  Seconds(0.3);
  // 20000 less the price of 12500.
  EXPECT_EQ(Account().UserData.Gold, 7500);
  EXPECT_EQ(Account().UserData.BoostCount01, 3);
  // The hammer starts at 0 in the player state, and the purchase reaches it only through the
  // applied answer.
  EXPECT_EQ(Owned(kHammer), 3) << "the player state follows the answer";
  // Read back from the save, to show that the purchase was stored and not just held in memory.
  const BFLocalData_Account saved = Saved();
  EXPECT_EQ(saved.UserData.Gold, 7500);
  EXPECT_EQ(saved.UserData.BoostCount01, 3);

  // The shop stays until the reward result is closed; then it answers once and closes.
  auto* result = BFPopupHelper::GetPopup<BFPopup_ItemGetResult>(BFPopupType::ItemGetResult);
  ASSERT_TRUE(result && result->IsShow());
  EXPECT_TRUE(popup->IsShow());
  // The purchase is done by now, but the opener must not hear of it while the result is still
  // open.
  EXPECT_EQ(m_Done, 0);
  Tap(Find(result, "Window/OK"));
  Seconds(0.5);
  EXPECT_FALSE(result->IsShow());
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(m_Done, 1);
}

TEST_F(ShopPopups, ShortOfGoldOrWithoutAShopRowTheBoosterShopSendsNothing) {
  // One gold below the price. Only the account is lowered; the player state's wallet still holds
  // 20000, so the refusal has to come from the account.
  Account().UserData.Gold = 12499;
  Booster* popup = OpenBooster(kHammer);
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/Buy"));
  Seconds(0.3);
  EXPECT_EQ(Account().UserData.Gold, 12499);
  // 0 and not -1: the hammer keeps its line in the player state.
  EXPECT_EQ(Owned(kHammer), 0);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::ItemGetResult));
  EXPECT_TRUE(popup->IsShow()) << "a failed purchase leaves the shop open";
  m_Manager->CloseAll();
  Seconds(0.5);

  // The bomb has no shop row: the texts stay as they were, a touch buys nothing.
  Account().UserData.Gold = 20000;
  popup = OpenBooster(kBomb);
  ASSERT_TRUE(popup && popup->IsShow());
  // The title is left from the earlier opening, which shows that the same popup is used again and
  // that a missing row changes none of its texts.
  EXPECT_EQ(TextAt(popup, "Window/Title"), "Hammer");
  Tap(Find(popup, "Window/Buy"));
  Seconds(0.3);
  EXPECT_EQ(Account().UserData.Gold, 20000);
  EXPECT_TRUE(popup->IsShow());
}

TEST_F(ShopPopups, ConsumableShopShowsItsOfferAsACellOfTheRecyclingGrid) {
  Consume* popup = OpenConsume(kConsumeShop, kRuneOffer);
  ASSERT_TRUE(popup && popup->IsShow());
  std::vector<BFUIConsumeShopItemObject*> shown = Offers(popup);
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_TRUE(shown[0]);
  EXPECT_EQ(shown[0]->ShopUID(), kConsumeShop);
  EXPECT_EQ(shown[0]->ShopItemUID(), kRuneOffer);
  // The cell is named after its offer, here 7201 for the rune.
  EXPECT_EQ(TextAt(popup, "Window/Items/Grid/Item_7201/Buy/Label"), "300");
  EXPECT_FALSE(Find(popup, "Window/Items/Grid/Item_7201/Count")->ActiveSelf()) << "the row sells no pack size";
  // The grid holds one entry for the one offer asked for, not one per cell.
  EXPECT_EQ(popup->m_ItemListGrid->MaxCellData(), 1);

  // Closed and opened again, the same cells show the offer again: none is made per show.
  const int cells = popup->m_ItemListGrid->GetCellCount();
  popup->Close(false);
  Seconds(0.5);
  EXPECT_EQ(popup->m_ItemListGrid->MaxCellData(), 0) << "a closed shop keeps no entry the grid points to";
  popup = OpenConsume(kConsumeShop, kRuneOffer);
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(popup->m_ItemListGrid->GetCellCount(), cells);
  ASSERT_EQ(Offers(popup).size(), 1u);

  // Only the offer the opener asked for confirms; a stale or foreign pair buys nothing.
  popup->OnClickShopItem(kConsumeShop, kHammerPack);
  popup->OnClickShopItem(999u, kRuneOffer);
  Seconds(0.3);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_EQ(m_Confirmed, 0);
}

TEST_F(ShopPopups, ConsumableShopConfirmsOnlyWithTheGoldAndRefusesAMissingRow) {
  Consume* popup = OpenConsume(kConsumeShop, kRuneOffer);
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt(popup, "Window/Title"), "Rune");
  EXPECT_EQ(m_Bar->CurrentType(), GoodsInfoType::ShowOnlyGold);
  EXPECT_TRUE(Shot(__FILE__, "consume_item_shop"));

  // One gold below the price of 300.
  Account().UserData.Gold = 299;
  ASSERT_TRUE(OfferButton(popup));
  Tap(OfferButton(popup));
  Seconds(0.5);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_EQ(m_Confirmed, 0);
  // Short of gold, the gold shop opens over the shop.
  ASSERT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::GoldShop));
  // Closed first, because it lies over the offer that is tapped next.
  BFPopupHelper::ClosePopup(BFPopupType::GoldShop);
  Seconds(0.5);
  // Exactly the price is enough.
  Account().UserData.Gold = 300;
  Tap(OfferButton(popup));
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(m_Confirmed, 1) << "the caller buys on confirm";
  EXPECT_EQ(Account().UserData.Gold, 300) << "the popup itself spends nothing";

  // The hammer pack is a real row, but of the booster shop, and 999 is no shop at all. Either
  // mismatch must keep the popup closed.
  for (auto [shop, row] : {std::pair{kConsumeShop, kHammerPack}, {999u, kRuneOffer}}) {
    popup = OpenConsume(shop, row);
    // The pointer may still be the popup from the earlier opening, so only its being shown would
    // be wrong.
    EXPECT_FALSE(popup && popup->IsShow()) << shop << "/" << row;
  }
  // The 1 is the confirmed offer from above; the two refused requests add neither a confirm nor a
  // cancel.
  EXPECT_EQ(m_Confirmed + m_Cancelled, 1) << "a refused request never answers";
}

TEST_F(ShopPopups, AShopOverAShopGivesEachScreenItsGoodsModeBack) {
  // A mode that neither shop uses itself, so finding it again at the end proves it was handed back
  // and not simply set.
  BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType::ShowOnlyKitchenStar);
  Booster* booster = OpenBooster(kHammer);
  ASSERT_TRUE(booster);
  EXPECT_EQ(m_Bar->CurrentType(), GoodsInfoType::ShowStaminaAndGold);
  Consume* consume = OpenConsume(kConsumeShop, kRuneOffer);
  ASSERT_TRUE(consume);
  EXPECT_EQ(m_Bar->CurrentType(), GoodsInfoType::ShowOnlyGold);
  // The modes come back in reverse order of opening: the upper shop returns the lower shop's mode,
  // then the lower one returns the mode set at the start.
  consume->Close(false);
  Seconds(0.5);
  EXPECT_EQ(m_Bar->CurrentType(), GoodsInfoType::ShowStaminaAndGold);
  // The second shop is closed by the back press instead of a call, so both ways out have to
  // restore the bar.
  PressBack();
  Seconds(0.5);
  EXPECT_FALSE(booster->IsShow());
  EXPECT_EQ(m_Bar->CurrentType(), GoodsInfoType::ShowOnlyKitchenStar);
  EXPECT_EQ(m_Done, 1) << "closing answers the opener too";
}

}  // namespace
