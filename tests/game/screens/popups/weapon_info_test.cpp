// The weapon info popup over the player's weapons: which offer it shows, its prices on and off
// sale, and a weapon bought by touch through the server.
#include <memory>

#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/reward_result_popups.h"
#include "game/screens/popups/weapon_info_popup.h"
#include "shop_fixture.h"

namespace {

using Popup = BFPopup_WeaponInfo;

// Opens the popup for one weapon at a time over the shop fixture's account and counts the answers
// its request gets. The offer, the prices and the layout depend on the account and the sale, so a
// test sets those first and then opens the popup, again if something changed. Purchases go by
// touch through the server, and the results are read from the account, the saved copy and the
// popup itself.
class WeaponInfo : public velmira_testing::ShopScene {
 public:
  Popup* Open(uint32_t weapon, bool showBuy = true) {
    // A popup left from an earlier call is closed and given half a second, so that the new request
    // does not meet one still showing.
    if (Popup* shown = BFPopupHelper::GetPopup<Popup>(BFPopupType::WeaponInfo); shown && shown->IsShow()) {
      shown->Close(true);
      Seconds(0.5);
    }
    auto request = std::make_shared<WeaponInfoPopupRequest>();
    request->WeaponUID = weapon;
    request->ShowBuy = showBuy;
    // Both callbacks raise the same counter: what matters is that the popup answered, not how.
    request->SetCallbacks([this](BFPopupRequest&) { ++m_Answers; }, [this](BFPopupRequest&) { ++m_Answers; });
    BFPopupHelper::RequestPopup(request);
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Popup>(BFPopupType::WeaponInfo);
  }
  static float OffsetY(Popup* p) { return Find(p, "Window/Info/Offset")->GetTransform()->LocalPosition().y; }
  // The weapon on sale is the one the account names here, and share is the part taken off: 0.25
  // turns 12500 into 9375.
  void PutOnSale(uint32_t weapon, float share) {
    m_Contents->BuyWeaponSaleValue = share;
    Account().OnlyClientData.PrevDailyFreeWeaponUID = weapon;
  }

  int m_Answers = 0;
};

TEST_F(WeaponInfo, TheBuyOfferShowsOnlyForAnUnownedWeaponOnSaleToAPlayerWithSkills) {
  struct Case {
    const char* Name;
    uint32_t Weapon;
    bool ShowBuy;
    int32_t BestLevel;
    bool Offer;
  };
  // The first case meets every condition and each later one breaks a single one, so a failure
  // points at the condition by its name.
  const Case cases[] = {
      {"unowned, sold", kWand, true, 6, true},
      {"owned, whatever ShowBuy says", kSword, true, 6, false},
      {"opened without the offer", kWand, false, 6, false},
      {"sold nowhere", kBow, true, 6, false},
      {"skills still locked", kWand, true, 3, false},
  };
  for (const Case& c : cases) {
    Account().UserData.BestClearStageLevel = c.BestLevel;
    Popup* popup = Open(c.Weapon, c.ShowBuy);
    ASSERT_TRUE(popup && popup->IsShow()) << c.Name;
    // NotExist and Exist are two views of the same place, so exactly one may be active.
    EXPECT_EQ(Active(popup, "Window/Info/NotExist"), c.Offer) << c.Name;
    EXPECT_EQ(Active(popup, "Window/Info/Exist"), !c.Offer) << c.Name;
    // The name and description block sits 50 higher when the offer needs the room below it.
    EXPECT_EQ(OffsetY(popup), c.Offer ? 330.0f : 280.0f) << c.Name;
  }
}

TEST_F(WeaponInfo, ShowsTheWeaponsRowAndItsPriceOnAndOffSale) {
  Popup* popup = Open(kWand);
  ASSERT_TRUE(popup);
  EXPECT_EQ(TextAt(popup, "Window/Info/Offset/Name"), "Wand");
  EXPECT_EQ(TextAt(popup, "Window/Info/Offset/Collect/Count"), "12");
  EXPECT_EQ(TextAt(popup, "Window/Info/Offset/Description"), "The Wand strikes a whole row.");
  EXPECT_FALSE(Active(popup, "Window/Info/Offset/Piece"));
  EXPECT_TRUE(Active(popup, "Window/Info/NotExist/Buy/Label"));
  EXPECT_EQ(TextAt(popup, "Window/Info/NotExist/Buy/Label"), "12,500");
  EXPECT_FALSE(Active(popup, "Window/Info/NotExist/Sale"));
  EXPECT_FALSE(Active(popup, "Window/Info/NotExist/Buy/SalePrice"));

  PutOnSale(kWand, 0.25f);
  // Opened again, so that the popup is set up with the sale in place.
  popup = Open(kWand);
  EXPECT_TRUE(Active(popup, "Window/Info/NotExist/Sale"));
  // On sale the plain price gives way to the reduced one, and the full price moves to the Sale
  // part.
  EXPECT_FALSE(Active(popup, "Window/Info/NotExist/Buy/Label"));
  EXPECT_EQ(TextAt(popup, "Window/Info/NotExist/Buy/SalePrice"), "9,375");
  EXPECT_EQ(TextAt(popup, "Window/Info/NotExist/Sale/Original"), "12,500");
  EXPECT_TRUE(Shot(__FILE__, "weapon_info_sale"));
}

TEST_F(WeaponInfo, BuyingTheWeaponSpendsTheSalePriceAndShowsItOwned) {
  PutOnSale(kWand, 0.25f);
  Popup* popup = Open(kWand);
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/Info/NotExist/Buy"));
  Seconds(0.3);
  // 20000 less the sale price leaves 10625; at the full price it would be 7500.
  EXPECT_EQ(Account().UserData.Gold, 20000 - 9375);
  EXPECT_EQ(Account().UserData.WeaponCount02, 1);
  EXPECT_EQ(Owned(kWand), 1);
  const BFLocalData_Account saved = Saved();
  EXPECT_EQ(saved.UserData.Gold, 20000 - 9375);
  EXPECT_EQ(saved.UserData.WeaponCount02, 1);

  // The weapon shows as owned once its reward result is closed; the popup stays open.
  auto* result = BFPopupHelper::GetPopup<BFPopup_ItemGetResult>(BFPopupType::ItemGetResult);
  ASSERT_TRUE(result && result->IsShow());
  // The result lies over the weapon popup, so it has to go before the OK below it can be touched.
  Tap(Find(result, "Window/OK"));
  Seconds(0.5);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_TRUE(Active(popup, "Window/Info/Exist"));
  EXPECT_FALSE(Active(popup, "Window/Info/NotExist"));
  EXPECT_EQ(OffsetY(popup), 280.0f);
  Tap(Find(popup, "Window/Info/Exist/OK"));
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
  // The purchase does not count as an answer; only closing the popup gives one.
  EXPECT_EQ(m_Answers, 1);
}

TEST_F(WeaponInfo, ShortOfGoldNothingIsSentAndTheOfferStays) {
  // One under the full price, since nothing is on sale here.
  Account().UserData.Gold = 12499;
  Popup* popup = Open(kWand);
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/Info/NotExist/Buy"));
  Seconds(0.3);
  EXPECT_EQ(Account().UserData.Gold, 12499);
  EXPECT_EQ(Owned(kWand), 0);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::ItemGetResult));
  EXPECT_TRUE(Active(popup, "Window/Info/NotExist"));
}

}  // namespace
