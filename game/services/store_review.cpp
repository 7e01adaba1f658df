/*
 * Looks the review service up at each request, so one installed later is picked up by the next
 * call without any setup here.
 */
#include "game/services/store_review.h"

#include "engine/core/log.h"
#include "engine/online/review_service.h"
#include "game/core/game_constants.h"
#include "game/services/online_services.h"

namespace BFStoreReview {

std::string StorePageUrl() { return GameConstants::StorePageUrl({}, GameConstants::StorePackageId); }

void RequestInAppReview() {
  // A reference spares copying the shared pointer; it is used within this call only.
  const std::shared_ptr<engine::ReviewService>& review = BFOnlineServices::Current().Review;
  if (review == nullptr) {
    engine::LogInfo("review: no review service; the store review is not asked for");
    return;
  }
  review->RequestReview(StorePageUrl());
}

}  // namespace BFStoreReview
