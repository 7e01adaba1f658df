/*
 * Moves the account between the local store and the cloud through one shared SyncState. Requests
 * store a reply and return at once; Tick later finds it done, takes it out of the state and acts
 * on it. A successful sign-in starts a fetch, and a usable cloud record then leads to an upload, a
 * plain mark as synced, or a pending record that waits for the player's choice. Attach comes
 * first: without a store and a provider, uploads, fetches and sign-ins return without effect.
 */
#include "game/player/account_sync.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/input_locker.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/tag_categories.h"
#include "game/player/auth_provider.h"
#include "game/player/local_save_manager.h"
#include "game/player/player_events.h"

namespace {

struct SyncState {
  BFLocalSaveManager* Store = nullptr;
  BFAuthProvider* Auth = nullptr;
  BFAccountSync::Hooks Hooks;
  std::optional<BFUserAuthServerData> Pending;
  // Set while a sign-in or a fetch runs, so the two exclude each other; an upload is guarded by
  // UploadReply instead.
  bool Busy = false;
  std::shared_ptr<BFAuthReply> SignInReply;
  std::function<void(bool, const std::string&)> SignInCallback;
  std::shared_ptr<BFAuthReply> FetchReply;
  std::shared_ptr<BFAuthReply> UploadReply;
  int64_t UploadStamp = 0;
  int32_t UploadGold = 0;
  // The delayed sign-out: when its wait ends, and whether the wait is over (it then signs out
  // on the next frame).
  std::optional<double> SignOutAt;
  bool SignOutWaited = false;
};

SyncState& S() {
  static SyncState state;
  return state;
}

bool Ready() { return S().Store != nullptr && S().Auth != nullptr; }

BFLocalData_Account& Account() { return S().Store->Account(); }

void MarkSynced() {
  Account().OnlyClientData.MarkSynced(Account().UserData.Gold);
  S().Store->MarkDirty();
}

BFPlayerEvents::Params ChoiceParams() {
  return {{"UserID", Account().UserData.UserID},
          {"AuthID", S().Auth->AuthUserId()},
          {"AuthType", S().Auth->AuthTypeName()},
          {"AppVersion", BFAppEnvironment::AppVersion},
          {"BuildVersion", BFAppEnvironment::BuildVersion},
          {"BuildNumber", std::to_string(BFAppEnvironment::BuildNumber)}};
}

// The cloud text as a record fit to take over; nothing when it is unreadable or implausible.
std::optional<BFUserAuthServerData> ParseCloudRecord(const std::string& text) {
  BFUserAuthServerData record;
  if (engine::JsonResult r = engine::FromJson(text, record); !r) {
    engine::LogWarning("The cloud record cannot be read ({}); it is left alone", r.error);
    return std::nullopt;
  }
  if (std::string problem = record.Validate(); !problem.empty()) {
    engine::LogWarning("The cloud record holds {}; it is left alone", problem);
    return std::nullopt;
  }
  return record;
}

void FinishFetch(bool success, const std::string& text) {
  // A failed or unusable read changes nothing: NeedSyncFromServer stays set and the next
  // delivered response fetches again.
  if (!success) return;
  if (text.empty()) {
    BFAccountSync::Upload();
    return;
  }
  std::optional<BFUserAuthServerData> cloud = ParseCloudRecord(text);
  if (!cloud) return;
  // Tested before IsLocalAhead because both can be true at once; the player then decides, and no
  // upload replaces the cloud copy. NeedSyncFromServer is not cleared on this path, and while it
  // is set IsUploadDue answers false.
  if (BFAccountSync::IsCloudAhead(*cloud)) {
    S().Pending = std::move(cloud);
    return;
  }
  MarkSynced();
  if (BFAccountSync::IsLocalAhead(*cloud)) BFAccountSync::Upload();
}

}  // namespace

// The hooks outlive the reset, so they are moved out before the state is replaced. Replies still
// running are dropped with the old state and never reach the new store.
void BFAccountSync::Attach(BFLocalSaveManager* store, BFAuthProvider* auth) {
  Hooks hooks = std::move(S().Hooks);
  S() = SyncState{};
  S().Store = store;
  S().Auth = auth;
  S().Hooks = std::move(hooks);
}

void BFAccountSync::SetHooks(Hooks hooks) { S().Hooks = std::move(hooks); }

bool BFAccountSync::IsSignedIn() { return S().Auth != nullptr && S().Auth->IsSignedIn(); }
bool BFAccountSync::IsBusy() { return S().Busy; }
bool BFAccountSync::IsUploading() { return S().UploadReply != nullptr; }
bool BFAccountSync::HasPendingCloudRecord() { return S().Pending.has_value(); }
const std::optional<BFUserAuthServerData>& BFAccountSync::PendingCloudRecord() { return S().Pending; }
std::string BFAccountSync::AuthUserId() { return S().Auth != nullptr ? S().Auth->AuthUserId() : std::string(); }
BFAuthProvider* BFAccountSync::Provider() { return S().Auth; }

void BFAccountSync::SyncAfterResponse() {
  if (!Ready() || !IsSignedIn()) return;
  if (Account().OnlyClientData.NeedSyncFromServer)
    FetchCloudRecord();
  else
    UploadIfDue();
}

void BFAccountSync::UploadIfDue() {
  if (Ready() && IsSignedIn() && IsUploadDue()) Upload();
}

// One of four conditions is enough: many cleared stages, a long time, a smaller amount of both
// together, or a large change in gold. While a fetch is still owed nothing is due, or the upload
// could replace a cloud copy that is further ahead.
bool BFAccountSync::IsUploadDue() {
  if (!Ready()) return false;
  const BFLocalOnlyClientData& c = Account().OnlyClientData;
  if (c.NeedSyncFromServer) return false;
  const BFContentsCommonCategory* t = BFSingleton<BFContentsCommonCategory>::Instance();
  static const BFContentsCommonCategory kNone;
  if (t == nullptr) t = &kNone;
  if (c.StageClearCount >= t->MaxServerSaveClearStageCount) return true;
  const int64_t s = (BFTimeUtil::UnixTimeMilliseconds() - Account().UserData.ServerTimeStamp) / 1000;
  if (s >= t->MaxServerSaveInterTimeSec) return true;
  if (c.StageClearCount >= t->MinServerSaveClearStageCount && s >= t->MinServerSaveInterTimeSec) return true;
  // Spending counts like earning: with a gap of 500, going from 1200 to 700 gold is due. The
  // 64-bit cast keeps the subtraction from overflowing.
  return std::llabs(static_cast<int64_t>(Account().UserData.Gold) - c.LastSaveGold) >= t->ForceServerSaveGoldGap;
}

void BFAccountSync::Upload() {
  if (!Ready() || S().UploadReply != nullptr) return;
  BFUserAuthServerData record = BFUserAuthServerData::FromAccount(Account());
  // Replaces the stamp copied from the account; the account itself gets the new one only in Tick,
  // after the write succeeded.
  record.ts = BFTimeUtil::UnixTimeMilliseconds();
  const std::string json = engine::ToJson(record);
  if (json.empty()) return;
  S().UploadStamp = record.ts;
  S().UploadGold = record.Gold;
  S().UploadReply = S().Auth->WriteCloudRecord(json);
}

// Skipped while a record is pending, so the one offered to the player is not exchanged before the
// answer.
void BFAccountSync::FetchCloudRecord() {
  if (!Ready() || S().Busy || S().Pending) return;
  S().Busy = true;
  S().FetchReply = S().Auth->ReadCloudRecord();
}

// The level decides first: cloud level 40 without purchases beats local level 39 with three. On
// equal levels stars count only at MaxStageLevel, then purchases. Needs an attached store.
bool BFAccountSync::IsCloudAhead(const BFUserAuthServerData& c) {
  const BFLocalUserData& l = Account().UserData;
  if (c.Level != l.BestClearStageLevel) return l.BestClearStageLevel < c.Level;
  if (c.Level == GameConstants::MaxStageLevel && l.TotalStarCount < c.Star) return true;
  return l.TotalPurchaseCount < c.Purchase;
}

// Not the opposite of IsCloudAhead: equal accounts make both false, and at MaxStageLevel both are
// true for 300 stars and 1 purchase in the cloud against 290 and 2 here.
bool BFAccountSync::IsLocalAhead(const BFUserAuthServerData& c) {
  const BFLocalUserData& l = Account().UserData;
  if (c.Level != l.BestClearStageLevel) return c.Level < l.BestClearStageLevel;
  if (c.Level == GameConstants::MaxStageLevel && c.Star < l.TotalStarCount) return true;
  return c.Purchase < l.TotalPurchaseCount;
}

void BFAccountSync::TryShowDataSyncPopup() {
  if (!Ready() || !S().Pending || !IsSignedIn()) return;
  if (S().Hooks.IsIdle && !S().Hooks.IsIdle()) return;
  if (!S().Hooks.ShowSyncChoice) return;
  S().Hooks.ShowSyncChoice(Account().UserData.Gold, Account().UserData.BestClearStageLevel, S().Pending->Gold,
                           S().Pending->Level);
}

void BFAccountSync::ConfirmCloudRecord() {
  if (!Ready() || !S().Pending) return;
  BFUserAuthServerData cloud = std::move(*S().Pending);
  S().Pending.reset();
  cloud.ApplyTo(Account());
  // Has to follow ApplyTo, so that the gold passed on is the cloud's and not the replaced local
  // amount.
  Account().OnlyClientData.MarkSynced(Account().UserData.Gold);
  Account().ResetClientProgress();
  Account().OnlyClientData.EndDailyRewardTimeSec =
      BFTimeUtil::LocalNowSeconds() + BFTimeUtil::SecondsUntilLocalTime(9, 0, 0);
  Account().OnlyClientData.DailyRewardAccepted = true;
  S().Store->MarkDirty();
  BFPlayerEvents::Log("usr_DataSyncConfirm", ChoiceParams());
  if (S().Hooks.RestartAtIntro) S().Hooks.RestartAtIntro();
}

void BFAccountSync::RefuseCloudRecord() {
  if (!Ready() || !S().Pending) return;
  BFPlayerEvents::Log("usr_DataSyncRefuse", ChoiceParams());
  S().Pending.reset();
  Upload();
}

void BFAccountSync::SignIn(std::function<void(bool, const std::string&)> callback) {
  if (!Ready() || S().Busy) return;
  S().Busy = true;
  S().SignInCallback = std::move(callback);
  S().SignInReply = S().Auth->SignIn();
}

// Dropping the replies abandons a running sign-in or fetch, so Busy has to be cleared here as
// well. An upload under way is kept, and Tick still picks it up.
void BFAccountSync::SignOut() {
  S().Pending.reset();
  S().Busy = false;
  S().FetchReply.reset();
  S().SignInReply.reset();
  if (S().Auth != nullptr) S().Auth->SignOut();
}

void BFAccountSync::SignOutDelayed() {
  if (S().SignOutAt) return;
  S().Pending.reset();
  S().Busy = false;
  S().FetchReply.reset();
  S().SignInReply.reset();
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->NetLock(SignOutLockKey);
  S().SignOutAt = engine::Time::UnscaledTime() + SignOutDelaySeconds;
  S().SignOutWaited = false;
}

void BFAccountSync::Tick() {
  if (S().SignOutAt) {
    // Tested before the time, so the frame that ends the wait only sets the flag and the next one
    // signs out. All this stands above the Ready() test, so the input lock is released even
    // without a store.
    if (S().SignOutWaited) {
      S().SignOutAt.reset();
      if (BFInputLocker* locker = BFInputLocker::Instance()) locker->NetUnLock(SignOutLockKey);
      SignOut();
    } else if (engine::Time::UnscaledTime() >= *S().SignOutAt) {
      S().SignOutWaited = true;
    }
  }
  if (!Ready()) return;
  if (S().SignInReply && S().SignInReply->IsDone()) {
    std::shared_ptr<BFAuthReply> reply = std::move(S().SignInReply);
    auto callback = std::move(S().SignInCallback);
    // Cleared before the fetch below, which returns at once while Busy is set.
    S().Busy = false;
    if (callback) callback(reply->Success, reply->Text);
    if (reply->Success) {
      // Set before the fetch, so that after a failed read SyncAfterResponse fetches again instead
      // of uploading.
      Account().OnlyClientData.NeedSyncFromServer = true;
      S().Store->MarkDirty();
      FetchCloudRecord();
    }
  }
  if (S().FetchReply && S().FetchReply->IsDone()) {
    std::shared_ptr<BFAuthReply> reply = std::move(S().FetchReply);
    S().Busy = false;
    FinishFetch(reply->Success, reply->Text);
  }
  if (S().UploadReply && S().UploadReply->IsDone()) {
    std::shared_ptr<BFAuthReply> reply = std::move(S().UploadReply);
    if (reply->Success) {
      // Stamp and gold are those of the record sent, as the account may have changed while the
      // upload ran. A failure leaves both alone, so an upload that was due stays due.
      Account().UserData.ServerTimeStamp = S().UploadStamp;
      Account().OnlyClientData.MarkSynced(S().UploadGold);
      S().Store->MarkDirty();
    } else {
      engine::LogWarning("The cloud upload failed ({}); it is tried again", reply->Text);
    }
  }
}
