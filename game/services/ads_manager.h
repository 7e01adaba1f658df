#pragma once
// The app-wide advert component: starts the advertising service, owns one advert object per
// kind (the rewarded video), loads adverts and reloads a failed load after 30 s, shows one and
// turns the service's events into one result per show. Results are drained once per frame, the
// largest of a frame winning, so a reward and a close in one frame give Finished. While an advert
// is shown a 35 s watchdog runs; if no event came by then it answers Finished, which grants the
// reward (a service that goes silent does not cost the player the reward they watched for).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/online/ad_service.h"

enum class AdsKind : int32_t { RewardedVideo = 0, MaxCount = 1 };
enum class AdsResult : int32_t { Failed = 0, Loading = 1, Offline = 2, UserCanceld = 3, Finished = 4 };
enum class AdsInitState : int32_t { None = 0, InitComplete = 1 };

std::string_view AdsKindName(AdsKind kind);
std::string_view AdsResultName(AdsResult result);

class BFAdsManager;

class BFAdsObject {
 public:
  static constexpr float RetryDelaySeconds = 30.0f;
  static constexpr float WatchdogSeconds = 35.0f;

  virtual ~BFAdsObject() = default;

  AdsKind GetAdsType() const { return m_Kind; }
  void Initialize(BFAdsManager* manager, AdsKind kind, std::function<void(AdsResult)> resultCallback);
  void Load();
  bool IsLoaded() const { return IsAdLoaded(); }
  bool IsLoadInBackground() const { return m_RetryPending; }
  // "unknown error" when the failure carried no text.
  std::string GetFailedMsg() const { return m_FailureMessage.empty() ? "unknown error" : m_FailureMessage; }
  void ShowAd() { ShowLoadedAd(); }
  void HideAd() { HideLoadedAd(); }
  void Clear();
  void Destroy() { DestroyAd(); }
  void Release() { ReleaseAd(); }
  // Once per frame: the retry countdown, then the results of the frame.
  void Step(float deltaSeconds);
  std::size_t QueuedResults() const { return m_Results.size(); }

  void OnLoadFailed(const std::string& message);
  void QueueResult(AdsResult result) { m_Results.push_back(result); }
  void StartWatchdog();
  void StopWatchdog();

 protected:
  virtual void InitializeAd() = 0;
  virtual void ReleaseAd() = 0;
  virtual void RequestLoad() = 0;
  virtual void ClearAd() = 0;
  virtual void DestroyAd() = 0;
  virtual void ShowLoadedAd() = 0;
  virtual bool IsAdLoaded() const = 0;
  virtual void HideLoadedAd() {}
  virtual void UpdateAd() {}

  BFAdsManager* m_Manager = nullptr;

 private:
  engine::Routine Watchdog();

  AdsKind m_Kind = AdsKind::RewardedVideo;
  std::function<void(AdsResult)> m_ResultCallback;
  std::deque<AdsResult> m_Results;
  bool m_LoadRequested = false;
  bool m_RetryPending = false;
  std::string m_FailureMessage;
  float m_RetryCountdown = 0.0f;
  engine::RoutineHandle m_Watchdog;
};

// The rewarded video of the installed advertising service.
class BFAds_Rewarded : public BFAdsObject, public engine::RewardedAdListener {
 public:
  // The service's unit id: a setting of the service, none built in.
  static std::string UnitId();
  // The service must not call back into a destroyed advert object.
  ~BFAds_Rewarded() override { DestroyAd(); }

 protected:
  void InitializeAd() override {}
  void ReleaseAd() override { m_Created = false; }
  void RequestLoad() override;
  void ClearAd() override {}
  void DestroyAd() override;
  void ShowLoadedAd() override;
  bool IsAdLoaded() const override;

 public:
  void OnAdLoaded() override {}
  void OnAdFailedToLoad(const std::string& message) override { OnLoadFailed(message); }
  void OnAdFailedToShow(const std::string& message) override;
  void OnAdOpening() override {}
  void OnAdClosed() override { QueueResult(AdsResult::UserCanceld); }
  void OnUserEarnedReward() override { QueueResult(AdsResult::Finished); }

 private:
  bool m_Created = false;
};

class BFAdsObjectFactory {
 public:
  using Maker = std::function<std::unique_ptr<BFAdsObject>(AdsKind)>;
  // The service's advert for the kind, or what the installed maker makes in its place.
  static std::unique_ptr<BFAdsObject> Create(AdsKind kind);
  // Development builds put a local imitation in place of the service's adverts; empty: none.
  static void SetMaker(Maker maker);
};

class BFAdsManager : public engine::Cloneable<BFAdsManager> {
 public:
  static constexpr float AppVolume = 0.2f;

  // The manager on a new object kept across scene loads, or the one that exists.
  static BFAdsManager* CreateInstance();
  static BFAdsManager* Instance();
  // The player's recorded consent answer, set by the screens that ask for it. Without one the
  // answer counts as no consent.
  static void SetConsentAnswer(std::function<bool()> hasAgreed);
  // Hands the networks the recorded answer: consent only when the player gave it.
  static void SettingGDPR();

  void Initialize() { m_InitState = AdsInitState::None; }
  bool IsInitComplete() const { return m_InitState == AdsInitState::InitComplete; }
  void Load(AdsKind kind);
  bool IsLoaded(AdsKind kind) const;
  bool IsLoadInBackground(AdsKind kind) const;
  std::string GetFailedMsg(AdsKind kind) const;
  void ShowAds(AdsKind kind, std::function<void(AdsResult)> callback);
  void HideAds(AdsKind kind);
  void ClearAndDestroyAd(AdsKind kind);
  void ShowMediationSuite() {}
  void Release();
  BFAdsObject* Find(AdsKind kind) const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine InitRoutine();
  void OnAdsResult(AdsResult result);

  std::map<AdsKind, std::shared_ptr<BFAdsObject>> m_Ads;
  AdsKind m_LastShowKind = AdsKind::RewardedVideo;
  std::function<void(AdsResult)> m_PendingShow;
  AdsInitState m_InitState = AdsInitState::None;
  bool m_ServiceReady = false;
};
