#pragma once
// Every button that pays out for watching an advert goes through here: the click is logged, the
// flow waits (behind a lock) for a loaded advert and offers a retry when loading fails or takes
// more than 20 s, shows it, turns the result into a toast or a success, uses the advert
// allowance, reloads for next time, and answers the button's owner exactly once, after every
// lock it took was released.
#include <cstdint>
#include <functional>
#include <string>

#include "game/services/ads_manager.h"

enum class RewardAdsType : int32_t {
  Revival = 0,
  Heart = 1,
  Roulette = 2,
  IngameClear = 3,
  DailyReward = 4,
  StarCheat = 5,
  QuestChest = 6,
  FreePresent = 7,
  FreeBooster = 8,
  MailFreeCoin = 9,
};
std::string_view RewardAdsTypeName(RewardAdsType type);

class BFRewardAdsHelper {
 public:
  static constexpr const char* WaitLockKey = "AdsRewardLock";
  static constexpr const char* ShowLockKey = "ShowAds";
  static constexpr float WaitLockCancelDelay = 25.0f;
  static constexpr float WaitSeconds = 20.0f;
  static constexpr int32_t FailedTextId = 605442;
  static constexpr int32_t LoadingTextId = 637186;
  static constexpr int32_t OfflineTextId = 567298;
  static constexpr int32_t CancelledTextId = 602114;

  // The screens' side, installed at start-up; unset hooks use the input locker when there is one
  // and otherwise do nothing (an unanswerable retry popup counts as No).
  struct Hooks {
    std::function<void(const std::string& key, float cancelDelay)> NetLock;
    std::function<void(const std::string& key)> NetUnLock;
    std::function<void(const std::string& key)> DirectLock;
    std::function<void(const std::string& key)> DirectUnLock;
    std::function<void(bool active)> SetActiveAdsBG;
    std::function<void(int32_t textId)> ShowToast;
    // The Yes/No retry popup naming why the advert did not load; `answer(true)` for Yes.
    std::function<void(const std::string& failure, std::function<void(bool)> answer)> ShowRetryPopup;
  };
  static void SetHooks(Hooks hooks);

  static void ShowRewardAds(RewardAdsType type, std::function<void(bool)> callback);
  static void ShowRewardedAd(AdsKind kind, std::function<void(AdsResult)> callback);
  static void ShowAndReload(int32_t placement, AdsKind kind, std::function<void()> continuation);
  static void ShowAdBreak(int32_t, const std::function<void()>& continuation) {
    if (continuation) continuation();
  }
  static bool IsLoaded(AdsKind kind);
  static void Preload(AdsKind kind);
  static void PreloadRewardAds();
  static void ShowMediationSuite();

  // Waits for a loaded advert, with the retry popup; `answer` gets false when the player gives up.
  static engine::Routine LoopCheckRewardAds(AdsKind kind, std::function<void(bool)> answer);
};
