#pragma once
// Asks the store for the player's review of the game.
#include <string>

namespace BFStoreReview {
// The game's page in the Android store: where the review goes when the in-app flow cannot start.
std::string StorePageUrl();
// Starts the review through the online services' review service; without one it is only logged.
void RequestInAppReview();
}  // namespace BFStoreReview
