#pragma once
// What the kitchen shows of each decoration: owned, on sale for stars, or not offered yet, and
// the purchase with stars. The player state keeps which decorations are owned; the sale states
// follow from that and the table, so they can never disagree with the account.
#include <cstdint>
#include <functional>
#include <vector>

class BFPlayerState;
class BFKitchenDecoModule;

enum class KitchenDecoState : int32_t { None = 0, Open = 1, ReadyForSale = 2 };

// Why a purchase was refused (the server's reasons, and the model's own checks before sending).
enum class KitchenDecoBuyResult : int32_t {
  Bought = -1,
  NotEnoughStars = 0,
  AlreadyOwned = 1,
  NotForSale = 2,
  Refused = 3,  // the server refused without a reason (no table row, no account)
};

class BFKitchenDecoStates {
 public:
  // A decoration is for sale when it is not owned and its parent is owned, or, at the top level,
  // when every decoration of its pre-open list is owned. Unknown ids read as None.
  static KitchenDecoState GetState(const BFKitchenDecoModule& kitchen, uint32_t decoId);
  static std::vector<KitchenDecoState> States(const BFKitchenDecoModule& kitchen);

  // Stars left to spend on decorations; never below 0, even when the spent counter of another
  // device's record is above this account's total.
  static int32_t SpendableStars(const BFPlayerState& player);
  // Some decoration is for sale and the cheapest one on sale is affordable.
  static bool CanBuyAny(const BFPlayerState& player);
  static int32_t CountOpen(const BFKitchenDecoModule& kitchen);

  // Checks the sale state and the price, then asks the server; `done` gets the outcome once the
  // answer (applied to the player state on success) is in.
  static void Buy(BFPlayerState& player, uint32_t decoId, const std::function<void(KitchenDecoBuyResult)>& done);
};
