#pragma once
// The platform services the game talks to, chosen at start-up (app/ picks the local stand-ins;
// tests install their own). Each manager that uses one hands its answers over by pumping it
// once per frame on the main thread. An empty slot means the service is absent: its callers
// answer as when the service is unreachable.
#include <filesystem>
#include <memory>

namespace engine {
class AnalyticsService;
class StoreService;
class AdService;
class WebGetService;
class SocialService;
class RemoteConfigService;
class SignInService;
class ReviewService;
}  // namespace engine
class IAuthProvider;

struct BFOnlineServices {
  std::shared_ptr<engine::AnalyticsService> Analytics;
  std::shared_ptr<engine::AnalyticsService> Attribution;
  std::shared_ptr<engine::StoreService> Store;
  std::shared_ptr<engine::AdService> Ads;
  std::shared_ptr<engine::WebGetService> Web;
  std::shared_ptr<engine::SocialService> Social;
  std::shared_ptr<engine::RemoteConfigService> RemoteConfig;
  // The store's in-app review (the local stand-in opens the store page, logged).
  std::shared_ptr<engine::ReviewService> Review;
  // The platform's sign-in and the backend's credential sign-in.
  std::shared_ptr<engine::SignInService> SignIn;
  // The online database of cloud records (on the device: the save's SQLite stand-in).
  std::shared_ptr<IAuthProvider> Database;

  static BFOnlineServices& Current();
  // Replaces every slot; an empty set removes them all.
  static void Install(BFOnlineServices services);
  // The local stand-ins: analytics and attribution append to "analytics.jsonl" in `dataFolder`
  // (kept in memory only when it is empty), the store keeps its open purchases beside it.
  static BFOnlineServices MakeLocal(const std::filesystem::path& dataFolder);
};
