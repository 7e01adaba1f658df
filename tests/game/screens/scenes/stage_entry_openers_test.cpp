// The stage entry's set-up gives the stage-enter popups their booster shop and weapon info:
// asking for either opens that popup, and its answer reaches the asking slot or cell.
#include <memory>

#include "game/screens/common/stage_entry.h"
#include "game/screens/popups/ingame_enter_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/shop_popups.h"
#include "game/screens/popups/weapon_info_popup.h"
#include "game/screens/scenes/stage_entry_service.h"
#include "tests/support/screens/popup_scene.h"

namespace {

// Builds on a popup scene and installs the stage entry for the length of one test. What it sets is
// static and outlives the fixture, so the destructor undoes it: popups are released first, while
// the base class still holds its manager, then both openers are emptied and the entry is set to
// null.
class StageEntryOpeners : public velmira_testing::PopupScene {
 public:
  StageEntryOpeners() { BFInstallStageEntry(); }
  ~StageEntryOpeners() override {
    m_Manager->ReleaseAll();
    BFIngameEnterPopupBase::SetBoostShopOpener({});
    BFIngameEnterPopupBase::SetWeaponInfoOpener({});
    IBFStageEntry::Set(nullptr);
  }
};

TEST_F(StageEntryOpeners, TheEnterPopupsOpenTheBoosterShopAndTheWeaponInfo) {
  int answers = 0;
  // The UID passed here must come back as BoostItemUID in the shop's request, and closing the shop
  // with Back is what runs the callback.
  BFIngameEnterPopupBase::OpenBoostShop(300001, [&] { ++answers; });
  Seconds(0.3);
  auto* shop = BFPopupHelper::GetPopup<BFPopup_BoostShop>(BFPopupType::BoostShop);
  ASSERT_TRUE(shop && shop->IsShow());
  EXPECT_EQ(static_cast<const BoostShopPopupRequest&>(*shop->Request()).BoostItemUID, 300001u);
  PressBack();
  Seconds(0.5);
  EXPECT_EQ(answers, 1);

  // The counter is not reset, so 2 at the end also shows that the shop did not answer a second
  // time.
  BFIngameEnterPopupBase::OpenWeaponInfo(216323, [&] { ++answers; });
  Seconds(0.3);
  auto* info = BFPopupHelper::GetPopup<BFPopup_WeaponInfo>(BFPopupType::WeaponInfo);
  ASSERT_TRUE(info && info->IsShow());
  const auto& request = static_cast<const WeaponInfoPopupRequest&>(*info->Request());
  EXPECT_EQ(request.WeaponUID, 216323u);
  EXPECT_TRUE(request.ShowBuy);
  PressBack();
  Seconds(0.5);
  EXPECT_EQ(answers, 2);
}

}  // namespace
