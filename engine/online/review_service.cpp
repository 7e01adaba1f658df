/*
 * Logs each review request and appends its store page address to a list, duplicates included.
 */
#include "engine/online/review_service.h"

#include "engine/core/log.h"

namespace engine {

void LocalReviewService::RequestReview(const std::string& storePageUrl) {
  LogInfo("review: no in-app review here; opening the store page {}", storePageUrl);
  m_OpenedPages.push_back(storePageUrl);
}

}  // namespace engine
