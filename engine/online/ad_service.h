#pragma once
// The advertising service (one rewarded video at a time), and its local stand-in. The stand-in
// "plays" an advert as a short timed screen: after PlaySeconds of unscaled time the viewer has
// earned the reward and closes it. Tests script the load (answer, refuse, never, late, from a
// worker) and how a show ends.
#include <functional>
#include <optional>
#include <string>

#include "engine/online/service_reply.h"

namespace engine {

// The six events of a rewarded advert. Delivered on the main thread by the service's Pump.
class RewardedAdListener {
 public:
  virtual ~RewardedAdListener() = default;
  virtual void OnAdLoaded() = 0;
  virtual void OnAdFailedToLoad(const std::string& message) = 0;
  virtual void OnAdFailedToShow(const std::string& message) = 0;
  virtual void OnAdOpening() = 0;
  virtual void OnAdClosed() = 0;
  virtual void OnUserEarnedReward() = 0;
};

// The consent answers the mediation networks take, each in its own form.
struct AdNetworkConsent {
  bool consentRequired = false;  // network 1: the consent-required switch with its consent text
  std::string consentText;
  bool userConsent = false;     // network 2
  std::string userConsentText;  // network 3
  int gdprConsent = 0;          // network 4
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual void SetAppVolume(float volume) = 0;
  // The listener of the rewarded advert of this unit; a new call replaces it.
  virtual void LoadRewarded(const std::string& unitId, RewardedAdListener* listener) = 0;
  virtual bool IsRewardedLoaded() const = 0;
  // False when there is nothing loaded to show.
  virtual bool ShowRewarded() = 0;
  virtual void DestroyRewarded() = 0;
  virtual void SetNetworkConsent(const AdNetworkConsent& consent) = 0;
  virtual void Pump() = 0;
};

class LocalAdService : public AdService {
 public:
  enum class ShowEnd {
    WatchedToEnd,     // earned reward, then closed, in one frame
    RewardThenClose,  // earned reward; closed a frame later
    ClosedEarly,      // closed before the reward
    FailsToShow,      // "failed to show"
    Silent,           // no event at all
  };

  void Initialize(std::function<void()> done) override;
  void SetAppVolume(float volume) override { m_Volume = volume; }
  void LoadRewarded(const std::string& unitId, RewardedAdListener* listener) override;
  bool IsRewardedLoaded() const override { return m_Loaded; }
  bool ShowRewarded() override;
  void DestroyRewarded() override;
  void SetNetworkConsent(const AdNetworkConsent& consent) override { m_Consent = consent; }
  void Pump() override { m_Replies.Pump(); }

  void SetInitScript(ReplyScript script) { m_InitScript = script; }
  // A refused load reports `failureMessage`.
  void SetLoadScript(ReplyScript script, std::string failureMessage = "No fill") {
    m_LoadScript = script;
    m_FailureMessage = std::move(failureMessage);
  }
  void SetShowEnd(ShowEnd end) { m_ShowEnd = end; }
  void SetPlaySeconds(double seconds) { m_PlaySeconds = seconds; }

  float AppVolume() const { return m_Volume; }
  // The last consent handed to the networks; none until one was.
  const std::optional<AdNetworkConsent>& NetworkConsent() const { return m_Consent; }
  int LoadCount() const { return m_LoadCount; }
  int ShowCount() const { return m_ShowCount; }
  bool IsPlaying() const { return m_Playing; }
  const std::string& UnitId() const { return m_UnitId; }
  std::size_t PendingReplies() const { return m_Replies.PendingCount(); }
  void JoinWorkers() { m_Replies.JoinWorkers(); }

 private:
  RewardedAdListener* m_Listener = nullptr;
  std::string m_UnitId;
  ReplyScript m_InitScript;
  ReplyScript m_LoadScript;
  std::string m_FailureMessage = "No fill";
  ShowEnd m_ShowEnd = ShowEnd::WatchedToEnd;
  double m_PlaySeconds = 0.5;
  float m_Volume = 1.0f;
  std::optional<AdNetworkConsent> m_Consent;
  bool m_Loaded = false;
  bool m_Playing = false;
  int m_LoadCount = 0;
  int m_ShowCount = 0;
  // Replies of a destroyed advert are dropped.
  int m_Generation = 0;
  ReplyPump m_Replies;
};

}  // namespace engine
