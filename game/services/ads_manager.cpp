/*
 * Takes the rewarded video from service start to the caller's answer. Start makes the advert
 * object and runs InitRoutine, which asks for the first load once the service reports ready.
 * Update pumps the service and steps the objects; outcomes wait in an object's queue until Step
 * hands one to OnAdsResult, which calls the callback of the latest ShowAds or logs the result when
 * nobody waits. Failed loads and failed shows both end in OnLoadFailed, which arms the retry that
 * Step counts down. Advert objects keep a raw pointer to the manager, so it must outlive them.
 */
#include "game/services/ads_manager.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

#include "engine/core/device.h"
#include "engine/core/time.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/services/analytics.h"
#include "game/services/online_services.h"

namespace {

// Looked up afresh on each use and may be null, so callers test it first.
engine::AdService* Service() { return BFOnlineServices::Current().Ads.get(); }

BFAnalytics::Params WithDeviceValues(BFAnalytics::Params params) {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long pageSize = ::sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 for a value it cannot tell, which is reported as 0 MB. The product is widened
  // before the division: 1048576 pages of 4096 bytes give 4096 MB.
  long long memoryMB = pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize / (1024 * 1024) : 0;
  params["ProcessorCount"] = std::to_string(std::thread::hardware_concurrency());
  params["SystemMemorySize"] = std::to_string(memoryMB);
  params["GraphicsMemorySize"] = std::to_string(engine::Device::GraphicsMemoryMB());
  return params;
}

}  // namespace

std::string_view AdsKindName(AdsKind kind) { return kind == AdsKind::RewardedVideo ? "RewardedVideo" : "MaxCount"; }

std::string_view AdsResultName(AdsResult result) {
  switch (result) {
    case AdsResult::Failed:
      return "Failed";
    case AdsResult::Loading:
      return "Loading";
    case AdsResult::Offline:
      return "Offline";
    case AdsResult::UserCanceld:
      return "UserCanceld";
    case AdsResult::Finished:
      return "Finished";
  }
  // Reached only by a value outside the enum.
  return "Failed";
}

void BFAdsObject::Initialize(BFAdsManager* manager, AdsKind kind, std::function<void(AdsResult)> resultCallback) {
  m_Manager = manager;
  m_Kind = kind;
  m_ResultCallback = std::move(resultCallback);
  InitializeAd();
}

void BFAdsObject::Load() {
  // A load asked for by hand replaces the waiting retry.
  m_RetryPending = false;
  if (m_LoadRequested) return;
  if (IsAdLoaded()) {
    BFAnalytics::LogEvent("dev_AdsAlreadyLoaded", {{"Type", std::string(AdsKindName(m_Kind))}});
    return;
  }
  // Raised before the request, because RequestLoad may fail on the spot and OnLoadFailed must be
  // able to lower it again. A successful load leaves it up: only Clear and OnLoadFailed lower it,
  // so a fresh advert after a show needs ClearAndDestroyAd before Load.
  m_LoadRequested = true;
  RequestLoad();
}

void BFAdsObject::Clear() {
  StopWatchdog();
  m_LoadRequested = false;
  ClearAd();
}

void BFAdsObject::OnLoadFailed(const std::string& message) {
  StopWatchdog();
  m_LoadRequested = false;
  ClearAd();
  m_FailureMessage = message;
  m_RetryPending = true;
  // Step counts this down. A retry that fails comes back here, so attempts go on 30 s apart with
  // no upper limit.
  m_RetryCountdown = RetryDelaySeconds;
}

void BFAdsObject::Step(float deltaSeconds) {
  UpdateAd();
  if (m_RetryPending) {
    m_RetryCountdown -= deltaSeconds;
    if (m_RetryCountdown <= 0.0f) {
      m_RetryPending = false;
      Load();
    }
  }
  if (m_Results.empty()) return;
  AdsResult best = *std::max_element(m_Results.begin(), m_Results.end(), [](AdsResult a, AdsResult b) {
    return static_cast<int32_t>(a) < static_cast<int32_t>(b);
  });
  // Emptied before the callback runs, so a result queued from inside it is kept for the next
  // frame.
  m_Results.clear();
  if (m_ResultCallback) m_ResultCallback(best);
}

void BFAdsObject::StartWatchdog() {
  StopWatchdog();
  if (m_Manager) m_Watchdog = m_Manager->StartRoutine(Watchdog());
}

void BFAdsObject::StopWatchdog() {
  if (m_Manager && m_Watchdog) m_Manager->StopRoutine(m_Watchdog);
  m_Watchdog = {};
}

engine::Routine BFAdsObject::Watchdog() {
  // Real time, so a paused or slowed game does not stretch the wait.
  co_await engine::WaitForSecondsRealtime{WatchdogSeconds};
  BFAnalytics::LogEvent("dev_ADFinishInCoroutine",
                        WithDeviceValues({{"Type", std::string(AdsKindName(m_Kind))},
                                          {"CallEvCount", std::to_string(m_Results.size())}}));
  // The routine is about to end by itself; dropping the handle keeps a later StopWatchdog from
  // stopping a finished routine.
  m_Watchdog = {};
  QueueResult(AdsResult::Finished);
}

std::string BFAds_Rewarded::UnitId() {
  const char* unit = std::getenv("VELMIRA_REWARDED_AD_UNIT");
  return unit ? unit : "local-rewarded";
}

void BFAds_Rewarded::RequestLoad() {
  engine::AdService* service = Service();
  if (!service) {
    OnLoadFailed("no advertising service");
    return;
  }
  m_Created = true;
  service->LoadRewarded(UnitId(), this);
}

void BFAds_Rewarded::DestroyAd() {
  // m_Created makes repeated calls harmless: the destructor may run this after a failed show
  // already did.
  if (engine::AdService* service = Service(); service && m_Created) service->DestroyRewarded();
  m_Created = false;
}

bool BFAds_Rewarded::IsAdLoaded() const {
  engine::AdService* service = Service();
  return m_Created && service && service->IsRewardedLoaded();
}

// Failures here are queued, not called back, so the caller hears of them from a later Step and not
// from inside ShowAds.
void BFAds_Rewarded::ShowLoadedAd() {
  engine::AdService* service = Service();
  if (!m_Created || !service) {
    QueueResult(AdsResult::Failed);
    return;
  }
  if (!service->IsRewardedLoaded()) {
    QueueResult(AdsResult::Loading);
    return;
  }
  // Started before the show, so that a failure reported from within ShowRewarded finds the
  // watchdog running and stops it.
  StartWatchdog();
  if (!service->ShowRewarded()) {
    BFAnalytics::LogEvent("dev_AdsException",
                          {{"Type", std::string(AdsKindName(GetAdsType()))}, {"Text", "the advert did not show"}});
    StopWatchdog();
    DestroyAd();
    QueueResult(AdsResult::Failed);
    OnLoadFailed("the advert did not show");
  }
}

void BFAds_Rewarded::OnAdFailedToShow(const std::string& message) {
  DestroyAd();
  QueueResult(AdsResult::Failed);
  OnLoadFailed(message);
}

namespace {
// Built on first use, so a maker can be installed before this file's own statics would be ready.
BFAdsObjectFactory::Maker& InstalledMaker() {
  static BFAdsObjectFactory::Maker maker;
  return maker;
}
}  // namespace

std::unique_ptr<BFAdsObject> BFAdsObjectFactory::Create(AdsKind kind) {
  // An installed maker has the last word: when it returns null, the service's advert is not tried.
  if (InstalledMaker()) return InstalledMaker()(kind);
  if (kind == AdsKind::RewardedVideo) return std::make_unique<BFAds_Rewarded>();
  return nullptr;
}

void BFAdsObjectFactory::SetMaker(Maker maker) { InstalledMaker() = std::move(maker); }

BFAdsManager* BFAdsManager::CreateInstance() {
  // Returned as it is, since Initialize would set a finished start back to None.
  if (BFAdsManager* existing = Instance()) return existing;
  BFSingleton<BFAdsManager>::CreateNamed("BFAdsManager", true);
  BFAdsManager* manager = Instance();
  if (manager) manager->Initialize();
  return manager;
}

BFAdsManager* BFAdsManager::Instance() { return BFSingleton<BFAdsManager>::Instance(); }

namespace {
std::function<bool()>& ConsentAnswer() {
  static std::function<bool()> answer;
  return answer;
}
}  // namespace

void BFAdsManager::SetConsentAnswer(std::function<bool()> hasAgreed) { ConsentAnswer() = std::move(hasAgreed); }

// Asks for the answer at the moment of the call; a player who changes it later needs another call
// for the networks to learn of it.
void BFAdsManager::SettingGDPR() {
  engine::AdService* service = Service();
  if (service == nullptr) return;
  // Never granted on the player's behalf: the networks get the answer the player recorded.
  const bool granted = ConsentAnswer() && ConsentAnswer()();
  engine::AdNetworkConsent consent;
  consent.consentRequired = true;
  consent.consentText = granted ? "1" : "0";
  consent.userConsent = granted;
  consent.userConsentText = granted ? "1" : "0";
  consent.gdprConsent = granted ? 1 : 0;
  service->SetNetworkConsent(consent);
}

void BFAdsManager::Start() {
  auto ad = BFAdsObjectFactory::Create(AdsKind::RewardedVideo);
  if (ad) {
    ad->Initialize(this, AdsKind::RewardedVideo, [this](AdsResult result) { OnAdsResult(result); });
    m_Ads[AdsKind::RewardedVideo] = std::move(ad);
  }
  // Comes after the advert object is stored, because the routine's closing Load looks it up in
  // m_Ads.
  StartRoutine(InitRoutine());
}

engine::Routine BFAdsManager::InitRoutine() {
  engine::AdService* service = Service();
  // Without a service the state stays None and no first load is made.
  if (!service) co_return;
  service->Initialize([this] {
    // In a GDPR region the consent is handed over before the ready flag goes up, and so before the
    // first load.
    if (BFAppEnvironment::IsGdprRegion()) SettingGDPR();
    m_ServiceReady = true;
  });
  service->SetAppVolume(AppVolume);
  engine::WaitUntil ready{[this] { return m_ServiceReady; }};
  co_await ready;
  co_await engine::NextFrame{};
  m_InitState = AdsInitState::InitComplete;
  Load(AdsKind::RewardedVideo);
}

void BFAdsManager::Update() {
  // Pumped before the objects step, so an event delivered here is answered in the same frame.
  if (engine::AdService* service = Service()) service->Pump();
  // Unscaled, so the retry countdown also runs while game time stands still.
  float delta = engine::Time::UnscaledDeltaTime();
  for (auto& [kind, ad] : m_Ads) ad->Step(delta);
}

void BFAdsManager::OnDestroy() { m_Ads.clear(); }

void BFAdsManager::Load(AdsKind kind) {
  if (BFAdsObject* ad = Find(kind)) ad->Load();
}

bool BFAdsManager::IsLoaded(AdsKind kind) const {
  BFAdsObject* ad = Find(kind);
  return ad && ad->IsLoaded();
}

bool BFAdsManager::IsLoadInBackground(AdsKind kind) const {
  BFAdsObject* ad = Find(kind);
  return ad && ad->IsLoadInBackground();
}

std::string BFAdsManager::GetFailedMsg(AdsKind kind) const {
  BFAdsObject* ad = Find(kind);
  return ad ? ad->GetFailedMsg() : "";
}

// Keeps one callback: a second call before the first is answered replaces it, and the first is
// never called.
void BFAdsManager::ShowAds(AdsKind kind, std::function<void(AdsResult)> callback) {
  m_LastShowKind = kind;
  m_PendingShow = std::move(callback);
  BFAdsObject* ad = Find(kind);
  if (!ad) {
    // With no advert object to queue a result, the callback runs before ShowAds returns.
    OnAdsResult(AdsResult::Failed);
    return;
  }
  ad->ShowAd();
}

void BFAdsManager::HideAds(AdsKind kind) {
  if (BFAdsObject* ad = Find(kind)) ad->HideAd();
  // A result that still comes in after this is only logged.
  m_PendingShow = nullptr;
}

void BFAdsManager::ClearAndDestroyAd(AdsKind kind) {
  if (BFAdsObject* ad = Find(kind)) {
    ad->Clear();
    ad->Destroy();
  }
}

void BFAdsManager::Release() {
  for (auto& [kind, ad] : m_Ads) ad->Release();
  m_Ads.clear();
}

BFAdsObject* BFAdsManager::Find(AdsKind kind) const {
  auto it = m_Ads.find(kind);
  return it == m_Ads.end() ? nullptr : it->second.get();
}

void BFAdsManager::OnAdsResult(AdsResult result) {
  if (m_PendingShow) {
    // Moved out and cleared before the call, so the callback may start another ShowAds without its
    // new callback being wiped afterwards.
    auto callback = std::move(m_PendingShow);
    m_PendingShow = nullptr;
    callback(result);
    return;
  }
  // Nobody waits, for example after HideAds, or when a close was answered in one frame and another
  // result follows in a later one.
  BFAnalytics::LogEvent("dev_AdsEventNoneCallback",
                        WithDeviceValues({{"AdsType", std::string(AdsKindName(m_LastShowKind))},
                                          {"ResultType", std::string(AdsResultName(result))}}));
}
