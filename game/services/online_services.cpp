/*
 * Holds the process-wide set of platform services and builds a local one. Current starts with
 * empty slots, and Install replaces the set as a whole. MakeLocal only returns a set, which takes
 * effect once it is passed to Install.
 */
#include "game/services/online_services.h"

#include "engine/online/ad_service.h"
#include "engine/online/analytics_service.h"
#include "engine/online/review_service.h"
#include "engine/online/social_service.h"
#include "engine/online/store_service.h"
#include "engine/online/web_get.h"

BFOnlineServices& BFOnlineServices::Current() {
  static BFOnlineServices services;
  return services;
}

// Only the references held here are replaced: a user that copied a shared_ptr, as the online hub
// does, keeps the earlier service.
void BFOnlineServices::Install(BFOnlineServices services) { Current() = std::move(services); }

BFOnlineServices BFOnlineServices::MakeLocal(const std::filesystem::path& dataFolder) {
  // RemoteConfig, SignIn and Database stay null in the set built here.
  BFOnlineServices services;
  if (dataFolder.empty()) {
    services.Analytics = std::make_shared<engine::RecordingAnalyticsSink>();
    services.Attribution = std::make_shared<engine::RecordingAnalyticsSink>();
    services.Store = std::make_shared<engine::LocalStore>();
  } else {
    auto file = dataFolder / engine::JsonLinesAnalyticsSink::FileName;
    // Both sinks get the same file and differ only in the name passed to them.
    services.Analytics = std::make_shared<engine::JsonLinesAnalyticsSink>(file, "analytics");
    services.Attribution = std::make_shared<engine::JsonLinesAnalyticsSink>(file, "attribution");
    services.Store = std::make_shared<engine::LocalStore>(dataFolder / "store_open_purchases.json");
  }
  services.Ads = std::make_shared<engine::LocalAdService>();
  services.Web = std::make_shared<engine::LocalWebGet>();
  services.Social = std::make_shared<engine::LocalSocialService>();
  services.Review = std::make_shared<engine::LocalReviewService>();
  return services;
}
