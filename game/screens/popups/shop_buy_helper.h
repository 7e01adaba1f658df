#pragma once
// Gold purchases started from popups: the gold is checked before anything is sent, the server's
// answer shows as a reward result, and the caller hears the outcome once.
#include <cstdint>
#include <functional>

class BFShopBuyHelper {
 public:
  using Result = std::function<void(bool bought)>;

  // The player's gold as the save holds it (0 without a save).
  static int32_t CurrentGold();
  // True when the gold covers the cost; otherwise false, and the gold shop opens.
  static bool HasEnoughGold(int32_t cost);

  // Buys a weapon; on success the weapon shows as a reward and `result(true)` runs when that
  // result closes. Short of gold or refused: `result(false)` (a refusal also shows the error).
  static void BuyWeapon(uint32_t weaponUid, int32_t cost, Result result);
  // Buys a booster pack of the shop row; the granted items show as a reward result.
  static void BuyBooster(uint32_t shopItemUid, int32_t cost, Result result);
};
