/*
 * Runs a rewarded advert from tap to answer as a coroutine on the adverts manager. ShowRewardAds
 * starts Flow, which waits for LoopCheckRewardAds to find an advert ready, then calls
 * ShowRewardedAd and turns its result into a toast, log events and the owner's answer. Both steps
 * report through callbacks that fill a shared optional, read once the coroutine resumes. Locks,
 * toasts and the retry popup go through one stored set of hooks.
 */
#include "game/services/reward_ads_helper.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/time.h"
#include "game/core/app_environment.h"
#include "game/core/input_locker.h"
#include "game/player/account_logic.h"
#include "game/services/analytics.h"
#include "game/services/attribution.h"

namespace {

BFRewardAdsHelper::Hooks& StoredHooks() {
  static BFRewardAdsHelper::Hooks hooks;
  return hooks;
}

// An installed hook replaces the input locker for that call; the four helpers below choose the
// same way. Installing only one hook of a lock and unlock pair would send the two to different
// places.
void NetLock(const std::string& key, float delay) {
  if (StoredHooks().NetLock) return StoredHooks().NetLock(key, delay);
  if (BFInputLocker* locker = BFInputLocker::Instance())
    locker->NetLock(
        key, [] {}, delay);
}
void NetUnLock(const std::string& key) {
  if (StoredHooks().NetUnLock) return StoredHooks().NetUnLock(key);
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->NetUnLock(key);
}
void DirectLock(const std::string& key) {
  if (StoredHooks().DirectLock) return StoredHooks().DirectLock(key);
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectLock(key);
}
void DirectUnLock(const std::string& key) {
  if (StoredHooks().DirectUnLock) return StoredHooks().DirectUnLock(key);
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(key);
}
void SetAdsBackground(bool active) {
  if (StoredHooks().SetActiveAdsBG) return StoredHooks().SetActiveAdsBG(active);
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->SetActiveAdsBG(active);
}
void Toast(int32_t textId) {
  if (StoredHooks().ShowToast) StoredHooks().ShowToast(textId);
}

// Takes its arguments by value because the coroutine outlives the call that started it; references
// could dangle after the first suspension.
engine::Routine Flow(RewardAdsType type, std::function<void(bool)> callback) {
  const AdsKind kind = AdsKind::RewardedVideo;
  const std::string typeName(RewardAdsTypeName(type));
  const std::string sourceName(AdsKindName(kind));
  BFAttributionHelper::LogEvent("ad_clicked");
  BFAnalytics::LogEvent("chk_ClickRewardAds", {{"AdsType", typeName}});

  // Named, not temporaries of the co_await expression: g++ 12 mishandles those.
  auto ready = std::make_shared<std::optional<bool>>();
  std::function<void(bool)> onReady = [ready](bool ok) { *ready = ok; };
  engine::Routine wait = BFRewardAdsHelper::LoopCheckRewardAds(kind, onReady);
  co_await std::move(wait);
  // An optional left empty counts as no, just like a player who gives up on the retry popup. No
  // toast is shown and no allowance is spent.
  if (!ready->value_or(false)) {
    callback(false);
    co_return;
  }

  // Shared ownership keeps the slot valid for a callback that comes many frames later.
  // ShowRewardedAd may also answer before it returns, as it does with Loading when nothing is
  // loaded; the wait below then finds the value already there.
  auto result = std::make_shared<std::optional<AdsResult>>();
  BFRewardAdsHelper::ShowRewardedAd(kind, [result](AdsResult r) { *result = r; });
  engine::WaitUntil shown{[result] { return result->has_value(); }};
  co_await shown;

  BFAdsManager* manager = BFAdsManager::Instance();
  switch (**result) {
    case AdsResult::Failed:
      Toast(BFRewardAdsHelper::FailedTextId);
      BFAnalytics::LogEvent("chk_FailedRewardAds", {{"AdsType", typeName},
                                                    {"AdsSrcType", sourceName},
                                                    {"FailedMsg", manager ? manager->GetFailedMsg(kind) : ""}});
      callback(false);
      co_return;
    case AdsResult::Loading:
      Toast(BFRewardAdsHelper::LoadingTextId);
      callback(false);
      co_return;
    case AdsResult::Offline:
      Toast(BFRewardAdsHelper::OfflineTextId);
      callback(false);
      co_return;
    case AdsResult::UserCanceld:
      Toast(BFRewardAdsHelper::CancelledTextId);
      if (manager) manager->ClearAndDestroyAd(kind);
      BFRewardAdsHelper::Preload(kind);
      BFAnalytics::LogEvent("chk_CancelRewardAds", {{"AdsType", typeName}, {"AdsSrcType", sourceName}});
      callback(false);
      co_return;
    case AdsResult::Finished:
      // The allowance is spent before the owner hears of the reward, so its limit holds even when
      // the owner's own request fails.
      if (type == RewardAdsType::Heart) BFAccountLogic::UseAdsHeart();
      // Only Heart and Revival have an allowance counted here; a finished Roulette advert, for
      // instance, goes straight on to the reload.
      if (type == RewardAdsType::Revival) BFAccountLogic::UseAdsRevival();
      if (manager) manager->ClearAndDestroyAd(kind);
      BFRewardAdsHelper::Preload(kind);
      BFAnalytics::LogEvent("chk_ShowRewardAds", {{"AdsType", typeName}, {"AdsSrcType", sourceName}});
      BFAttributionHelper::LogEvent("ad_rewarded");
      callback(true);
      co_return;
  }
  callback(false);
}

}  // namespace

// These strings go into the analytics events as AdsType, so renaming one splits its figures from
// those already gathered. A value outside the enum gives None.
std::string_view RewardAdsTypeName(RewardAdsType type) {
  switch (type) {
    case RewardAdsType::Revival:
      return "Revival";
    case RewardAdsType::Heart:
      return "Heart";
    case RewardAdsType::Roulette:
      return "Roulette";
    case RewardAdsType::IngameClear:
      return "IngameClear";
    case RewardAdsType::DailyReward:
      return "DailyReward";
    case RewardAdsType::StarCheat:
      return "StarCheat";
    case RewardAdsType::QuestChest:
      return "QuestChest";
    case RewardAdsType::FreePresent:
      return "FreePresent";
    case RewardAdsType::FreeBooster:
      return "FreeBooster";
    case RewardAdsType::MailFreeCoin:
      return "MailFreeCoin";
  }
  return "None";
}

void BFRewardAdsHelper::SetHooks(Hooks hooks) { StoredHooks() = std::move(hooks); }

void BFRewardAdsHelper::ShowRewardAds(RewardAdsType type, std::function<void(bool)> callback) {
  if (!callback) callback = [](bool) {};
  BFAdsManager* manager = BFAdsManager::Instance();
  if (!manager) {
    callback(false);
    return;
  }
  manager->StartRoutine(Flow(type, std::move(callback)));
}

void BFRewardAdsHelper::ShowRewardedAd(AdsKind kind, std::function<void(AdsResult)> callback) {
  BFAdsManager* manager = BFAdsManager::Instance();
  // Nothing loaded answers Loading at once, before a lock is taken, so there is nothing to release
  // on this path.
  if (!manager || !manager->IsLoaded(kind)) {
    if (callback) callback(AdsResult::Loading);
    return;
  }
  DirectLock(ShowLockKey);
  SetAdsBackground(true);
  manager->ShowAds(kind, [callback = std::move(callback)](AdsResult result) {
    // Background and lock are undone before the callback, so whatever it opens is not held up by
    // them.
    SetAdsBackground(false);
    DirectUnLock(ShowLockKey);
    if (callback) callback(result);
  });
}

// The first argument is ignored. The continuation runs whatever the result and is not told which;
// only a finished advert is cleared and reloaded.
void BFRewardAdsHelper::ShowAndReload(int32_t, AdsKind kind, std::function<void()> continuation) {
  ShowRewardedAd(kind, [kind, continuation = std::move(continuation)](AdsResult result) {
    if (result == AdsResult::Finished)
      if (BFAdsManager* manager = BFAdsManager::Instance()) {
        manager->ClearAndDestroyAd(kind);
        manager->Load(kind);
      }
    if (continuation) continuation();
  });
}

bool BFRewardAdsHelper::IsLoaded(AdsKind kind) {
  BFAdsManager* manager = BFAdsManager::Instance();
  return manager && manager->IsLoaded(kind);
}

void BFRewardAdsHelper::Preload(AdsKind kind) {
  if (BFAdsManager* manager = BFAdsManager::Instance()) manager->Load(kind);
}

void BFRewardAdsHelper::PreloadRewardAds() {
  BFAdsManager* manager = BFAdsManager::Instance();
  if (manager && manager->IsInitComplete()) Preload(AdsKind::RewardedVideo);
}

void BFRewardAdsHelper::ShowMediationSuite() {
  if (BFAdsManager* manager = BFAdsManager::Instance()) manager->ShowMediationSuite();
}

engine::Routine BFRewardAdsHelper::LoopCheckRewardAds(AdsKind kind, std::function<void(bool)> answer) {
  const std::string typeName(AdsKindName(kind));
  while (true) {
    BFAdsManager* manager = BFAdsManager::Instance();
    if (!manager) {
      answer(false);
      co_return;
    }
    if (manager->IsLoaded(kind)) {
      answer(true);
      co_return;
    }
    // The lock gets a cancel delay of 25 against a wait of 20, so the wait normally ends and
    // releases it first.
    NetLock(WaitLockKey, WaitLockCancelDelay);
    manager->Load(kind);
    float remaining = WaitSeconds;
    std::string failure;
    bool loaded = false;
    while (true) {
      // Loaded is tested before failure and time, so an advert that arrives in the last frame
      // still counts.
      if (manager->IsLoaded(kind)) {
        loaded = true;
        break;
      }
      if (manager->IsLoadInBackground(kind)) {
        failure = manager->GetFailedMsg(kind);
        BFAnalytics::LogEvent("dev_AdsLoadFailed", {{"Version", BFAppEnvironment::AppVersion},
                                                    {"Type", typeName},
                                                    {"FailedMsg", failure},
                                                    {"WaitTimeSec", std::to_string(std::lround(remaining))}});
        break;
      }
      // Unscaled time keeps the countdown independent of the game's time scale. At 0.5 s a frame,
      // the 20 s run out after 40 frames.
      remaining -= engine::Time::UnscaledDeltaTime();
      if (remaining <= 0.0f) {
        failure = "timeout";
        BFAnalytics::LogEvent("dev_AdsLoadTimeOut", {{"Version", BFAppEnvironment::AppVersion}, {"Type", typeName}});
        break;
      }
      co_await engine::NextFrame{};
    }
    NetUnLock(WaitLockKey);
    co_await engine::EndOfFrame{};
    // A loaded advert goes back to the top, where the check is made again and true is answered, by
    // now with the lock released.
    if (loaded) continue;

    // Starts the next attempt before the popup opens, so a Yes may find the advert ready at the
    // top of the loop.
    if (BFAdsManager* again = BFAdsManager::Instance()) again->Load(kind);
    if (!StoredHooks().ShowRetryPopup) {
      answer(false);
      co_return;
    }
    auto reply = std::make_shared<std::optional<bool>>();
    StoredHooks().ShowRetryPopup(failure, [reply](bool yes) { *reply = yes; });
    engine::WaitUntil answered{[reply] { return reply->has_value(); }};
    co_await answered;
    // Yes falls through to the outer loop and gets a fresh 20 s if a wait is still needed; retries
    // have no limit.
    if (!**reply) {
      answer(false);
      co_return;
    }
  }
}
