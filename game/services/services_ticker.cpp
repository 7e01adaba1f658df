#include "game/services/services_ticker.h"

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/online/remote_config.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/attribution.h"
#include "game/services/iap_manager.h"
#include "game/services/online_hub.h"
#include "game/services/online_services.h"
#include "game/services/purchase_helper.h"
#include "game/services/social_platform.h"
#include "game/services/store_version_check.h"

void BFOnlineServicesTicker::StartLocal(const std::filesystem::path& dataFolder) {
  std::filesystem::path folder = dataFolder.empty() ? engine::DataFolder::Ensure().path : dataFolder;
  BFOnlineServices services = BFOnlineServices::MakeLocal(folder);
  // The remote flags stay at their defaults: no store version check without a real backend.
  services.RemoteConfig = std::make_shared<engine::LocalRemoteConfig>();
  BFOnlineServices::Install(std::move(services));
  BFAnalytics::Init();
  BFAttributionHelper::Initialize();
  BFAdsManager::CreateInstance();
  BFPlatform::CreateAndInit();
  // A paid purchase is granted by the game server, which keeps the ledger of granted ones.
  BFPurchaseHelper::Manager().SetCashItemSender(BFPurchaseHelper::ServerSender());
  BFSingleton<BFOnlineServicesTicker>::CreateNamed("OnlineServices", true);
  if (BFOnlineServicesTicker* ticker = BFSingleton<BFOnlineServicesTicker>::Instance()) ticker->m_VersionCheck.Init();
}

void BFOnlineServicesTicker::Update() {
  if (BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get()) hub->Tick();
  if (BFIAPManager* purchases = BFSingleton<BFIAPManager>::Instance()) purchases->Tick();
  m_VersionCheck.Tick(GameConstants::StorePageUrl(GameConstants::AppleStoreId, GameConstants::StorePackageId));
  BFAppVersionGetterHelper::Instance().Tick();
  // The game asks nothing of the player yet when the store is ahead; it is noted once.
  if (!m_UpdateReported && m_VersionCheck.NeedsUpdate()) {
    m_UpdateReported = true;
    engine::LogInfo("services: the store offers version {} (this is {})", m_VersionCheck.StoreVersion(),
                    BFAppEnvironment::AppVersion);
  }
  BFPlatform::Tick();
}

void BFOnlineServicesTicker::OnDestroy() { m_VersionCheck.Release(); }
