/*
 * Spends the player's gold on weapons and booster packs. A purchase first compares the saved gold
 * with the cost, then sends its request. The response handler either shows the error and reports
 * false, or opens a reward result and reports true when that ends. Once and Fail are the two ways
 * out, and both accept an empty result.
 */
#include "game/screens/popups/shop_buy_helper.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/core/singleton.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/packets.h"
#include "game/player/reward_grant.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/purchase_popups.h"

namespace {

// The result runs once, whichever of the reward popup's answers comes.
std::function<void()> Once(BFShopBuyHelper::Result result) {
  // Shared, because copying a std::function copies its captures: with a plain capture, each copy
  // would hold its own result and could run it again.
  auto pending = std::make_shared<BFShopBuyHelper::Result>(std::move(result));
  return [pending] {
    if (!*pending) return;
    // Moved out and cleared before the call, so a result that leads back here finds nothing left
    // to run.
    BFShopBuyHelper::Result r = std::move(*pending);
    *pending = nullptr;
    r(true);
  };
}

void Fail(const BFShopBuyHelper::Result& result) {
  if (result) result(false);
}

}  // namespace

int32_t BFShopBuyHelper::CurrentGold() {
  BFLocalSaveManager* store = BFSingleton<BFLocalSaveManager>::Instance();
  return store ? store->Account().UserData.Gold : 0;
}

// Gold equal to the cost is enough: 500 held covers 500, while 499 opens the gold shop.
bool BFShopBuyHelper::HasEnoughGold(int32_t cost) {
  if (CurrentGold() >= cost) return true;
  engine::LogInfo("shop: {} gold needed, {} held", cost, CurrentGold());
  BFPopup_GoldShop::Open();
  return false;
}

void BFShopBuyHelper::BuyWeapon(uint32_t weaponUid, int32_t cost, Result result) {
  if (!HasEnoughGold(cost)) return Fail(result);
  BFRequestApi::BuyWeapon(weaponUid, [weaponUid, result = std::move(result)](BFPacket& response) mutable {
    if (!response.IsSuccess) {
      BFPopupHelper::ShowRequestFailedPopup();
      return Fail(result);
    }
    BFPopupHelper::ShowItemGetResultById(weaponUid, 1, Once(std::move(result)));
  });
}

void BFShopBuyHelper::BuyBooster(uint32_t shopItemUid, int32_t cost, Result result) {
  if (!HasEnoughGold(cost)) return Fail(result);
  BFRequestApi::BuyShopItem(GoldSpendKind::Booster, shopItemUid,
                            [result = std::move(result)](BFPacket& response) mutable {
                              if (!response.IsSuccess) {
                                BFPopupHelper::ShowRequestFailedPopup();
                                return Fail(result);
                              }
                              std::vector<RewardEntry> entries =
                                  BFGameUtil::ToRewardEntries(static_cast<BuyShopItemResponse&>(response).Reward);
                              // Named because two paths may run it: the reward result, or the
                              // direct call when nothing is shown.
                              std::function<void()> end = Once(std::move(result));
                              // Nothing to show still ends the purchase.
                              if (!BFPopupHelper::ShowFirstItemGetResult(entries, end)) end();
                            });
}
