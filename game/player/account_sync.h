#pragma once
// Keeps a signed-in player's account in the online database as well: uploads it when enough
// changed, fetches the cloud copy after a sign-in, and lets the player choose when the cloud copy
// is further ahead. Replies are picked up by Tick, once per frame on the main thread.
//
// A cloud copy is taken over only when it reads and makes sense; one that does not counts as a
// failed read and the local account is not uploaded over it. An upload counts, and the upload
// counters reset, only once the database confirmed it; a failed one is tried again at the next
// delivered response.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/player/cloud_record.h"

class BFAuthProvider;
class BFLocalSaveManager;

class BFAccountSync {
 public:
  // The screens above this layer connect these; the defaults do nothing (and answer "idle").
  struct Hooks {
    // The data-sync popup; it answers by ConfirmCloudRecord or RefuseCloudRecord.
    std::function<void(int32_t localGold, int32_t localLevel, int32_t cloudGold, int32_t cloudLevel)> ShowSyncChoice;
    // No input lock is held and no popup is open.
    std::function<bool()> IsIdle;
    std::function<void()> RestartAtIntro;
  };

  // The store and the provider the sync works on; null detaches. Clears all sync state.
  static void Attach(BFLocalSaveManager* store, BFAuthProvider* auth);
  static void SetHooks(Hooks hooks);

  static void SyncAfterResponse();
  static void UploadIfDue();
  static bool IsUploadDue();
  static void Upload();
  static void FetchCloudRecord();
  static bool IsCloudAhead(const BFUserAuthServerData& cloud);
  static bool IsLocalAhead(const BFUserAuthServerData& cloud);

  static void TryShowDataSyncPopup();
  static void ConfirmCloudRecord();
  static void RefuseCloudRecord();

  // The callback gets (success, text); a call while a sign-in or fetch runs is ignored.
  static void SignIn(std::function<void(bool, const std::string&)> callback);
  static void SignOut();
  // Drops the pending cloud record, then holds the input under SignOutLockKey for two seconds
  // and a frame before the provider signs out; a second call while one waits is ignored.
  static void SignOutDelayed();
  static constexpr const char* SignOutLockKey = "DelaySignout";
  static constexpr double SignOutDelaySeconds = 2.0;
  static bool IsSignedIn();
  static bool IsBusy();
  static bool IsUploading();
  static bool HasPendingCloudRecord();
  static const std::optional<BFUserAuthServerData>& PendingCloudRecord();
  static std::string AuthUserId();
  // The provider attached; null when none.
  static BFAuthProvider* Provider();

  // Picks up the replies that came in.
  static void Tick();
};
