/*
 * Works out each decoration's sale state from the ownership flags and table rows in the player's
 * kitchen, and sends purchases paid with stars. No state is cached: it is derived again on each
 * call, so a change of ownership shows at the next query. Buy applies the same rule before it
 * sends a request and reports through its callback.
 */
#include "game/screens/lobby/kitchen_deco_states.h"

#include <algorithm>

#include "game/data/other_categories.h"
#include "game/player/local_server.h"
#include "game/player/packets.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"

namespace {

// Entries without a row never match. The pointer leads into kitchen.Decorations, so do not keep it
// across a change to that list.
const BFKitchenDecoModule::Entry* FindEntry(const BFKitchenDecoModule& kitchen, uint32_t decoId) {
  for (const BFKitchenDecoModule::Entry& e : kitchen.Decorations)
    if (e.Data != nullptr && e.Data->UID == decoId) return &e;
  return nullptr;
}

bool IsOwned(const BFKitchenDecoModule& kitchen, uint32_t decoId) {
  const BFKitchenDecoModule::Entry* e = FindEntry(kitchen, decoId);
  return e != nullptr && e->IsOwned;
}

KitchenDecoState StateOf(const BFKitchenDecoModule& kitchen, const BFKitchenDecoModule::Entry& e) {
  // Ownership comes first: an owned decoration is open whatever its parent or pre-open list says.
  if (e.IsOwned) return KitchenDecoState::Open;
  if (e.Data == nullptr) return KitchenDecoState::None;
  // With a parent set, the parent alone decides and the pre-open list is not read.
  if (e.Data->ParentUID != 0)
    return IsOwned(kitchen, e.Data->ParentUID) ? KitchenDecoState::ReadyForSale : KitchenDecoState::None;
  // A top-level decoration without a pre-open list is only ever granted, never sold.
  const std::vector<uint32_t>& pre = e.Data->PreOpenDecoIDList;
  // Needed because all_of is true for an empty range and would put the decoration on sale.
  if (pre.empty()) return KitchenDecoState::None;
  const bool all = std::all_of(pre.begin(), pre.end(), [&](uint32_t id) { return IsOwned(kitchen, id); });
  return all ? KitchenDecoState::ReadyForSale : KitchenDecoState::None;
}

}  // namespace

KitchenDecoState BFKitchenDecoStates::GetState(const BFKitchenDecoModule& kitchen, uint32_t decoId) {
  const BFKitchenDecoModule::Entry* e = FindEntry(kitchen, decoId);
  return e != nullptr ? StateOf(kitchen, *e) : KitchenDecoState::None;
}

std::vector<KitchenDecoState> BFKitchenDecoStates::States(const BFKitchenDecoModule& kitchen) {
  std::vector<KitchenDecoState> states;
  states.reserve(kitchen.Decorations.size());
  for (const BFKitchenDecoModule::Entry& e : kitchen.Decorations) states.push_back(StateOf(kitchen, e));
  return states;
}

int32_t BFKitchenDecoStates::SpendableStars(const BFPlayerState& player) {
  return std::max(0, BFProgressQuery::SpendableStars(player));
}

bool BFKitchenDecoStates::CanBuyAny(const BFPlayerState& player) {
  const BFKitchenDecoModule* kitchen = player.GetModule<BFKitchenDecoModule>();
  if (kitchen == nullptr) return false;
  // -1 means nothing on sale was found. Prices 30 and 20 with 25 stars leave 20, which is
  // affordable. Reading Data is sound here because StateOf gives ReadyForSale only to entries that
  // have a row.
  int32_t cheapest = -1;
  for (const BFKitchenDecoModule::Entry& e : kitchen->Decorations)
    if (StateOf(*kitchen, e) == KitchenDecoState::ReadyForSale)
      cheapest = cheapest < 0 ? e.Data->Price : std::min(cheapest, e.Data->Price);
  return cheapest > 0 && cheapest <= SpendableStars(player);
}

int32_t BFKitchenDecoStates::CountOpen(const BFKitchenDecoModule& kitchen) {
  return static_cast<int32_t>(
      std::count_if(kitchen.Decorations.begin(), kitchen.Decorations.end(), [](const auto& e) { return e.IsOwned; }));
}

// A purchase turned down by the checks here calls `done` before Buy returns; otherwise `done` runs
// when the response is handled.
void BFKitchenDecoStates::Buy(BFPlayerState& player, uint32_t decoId,
                              const std::function<void(KitchenDecoBuyResult)>& done) {
  auto finish = [&](KitchenDecoBuyResult r) {
    if (done) done(r);
  };
  const BFKitchenDecoModule* kitchen = player.GetModule<BFKitchenDecoModule>();
  const BFKitchenDecoModule::Entry* entry = kitchen != nullptr ? FindEntry(*kitchen, decoId) : nullptr;
  if (entry == nullptr) return finish(KitchenDecoBuyResult::NotForSale);
  switch (StateOf(*kitchen, *entry)) {
    case KitchenDecoState::Open:
      return finish(KitchenDecoBuyResult::AlreadyOwned);
    case KitchenDecoState::None:
      return finish(KitchenDecoBuyResult::NotForSale);
    case KitchenDecoState::ReadyForSale:
      break;
  }
  if (SpendableStars(player) < entry->Data->Price) return finish(KitchenDecoBuyResult::NotEnoughStars);
  // `done` is captured by copy, since the caller's function object may be gone when the answer
  // arrives.
  BFRequestApi::BuyKitchenDeco(decoId, [done](BFPacket& response) {
    auto& r = static_cast<BuyKitchenDecoResponse&>(response);
    KitchenDecoBuyResult result = KitchenDecoBuyResult::Bought;
    // Codes 0 and 1 have their own results; any other code, such as 2, becomes Refused.
    if (!r.IsSuccess)
      result = r.ResultCode == 0   ? KitchenDecoBuyResult::NotEnoughStars
               : r.ResultCode == 1 ? KitchenDecoBuyResult::AlreadyOwned
                                   : KitchenDecoBuyResult::Refused;
    if (done) done(result);
  });
}
