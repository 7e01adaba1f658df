#pragma once
// The store's in-app review, and its local stand-in.
#include <string>
#include <vector>

namespace engine {

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  // Starts the platform's in-app review; where the platform has none, or its request fails, the
  // store page at `storePageUrl` opens instead.
  virtual void RequestReview(const std::string& storePageUrl) = 0;
};

// A device without an in-app review: every request opens the store page, which here is a log
// line and an entry of `OpenedPages`.
class LocalReviewService : public ReviewService {
 public:
  void RequestReview(const std::string& storePageUrl) override;
  const std::vector<std::string>& OpenedPages() const { return m_OpenedPages; }

 private:
  std::vector<std::string> m_OpenedPages;
};

}  // namespace engine
