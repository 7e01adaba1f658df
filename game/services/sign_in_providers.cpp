/*
 * Signs a player in through a platform account, a game service or a local device id, and reports
 * each attempt through a reply finished with a success flag and a text. The two platform routes
 * have two stages: the platform confirms the player, then BackendSignIn turns a credential into a
 * backend user id. The device route needs Init for its id and Tick to complete a sign-in, and
 * keeps its state in the saved preferences.
 */
#include "game/services/sign_in_providers.h"

#include <random>

#include <fmt/format.h>

#include "engine/online/service_reply.h"
#include "engine/online/sign_in_service.h"
#include "game/core/prefs.h"
#include "game/services/online_hub.h"
#include "game/services/online_services.h"

namespace {

std::shared_ptr<BFAuthReply> Failed(const std::string& text) {
  auto reply = std::make_shared<BFAuthReply>();
  reply->Finish(false, text);
  return reply;
}

engine::SignInService* Platform() { return BFOnlineServices::Current().SignIn.get(); }

// The backend half of a sign-in with a credential.
void BackendSignIn(const std::string& credential, const std::shared_ptr<BFAuthReply>& reply, const char* noHub,
                   const char* noService, const char* faultWithoutText, const char* noUser) {
  BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get();
  if (!hub) return reply->Finish(false, noHub);
  engine::SignInService* auth = hub->MyAuth();
  if (!auth || !auth->HasBackendAuth()) return reply->Finish(false, noService);
  // The fallback texts are captured as bare pointers and may be read after this function returns,
  // so pass string literals.
  auth->CredentialSignIn(credential, [reply, faultWithoutText, noUser](const engine::CredentialSignInResult& r) {
    // Cancelled wins over faulted, and a result without a user id is a failure; on success the
    // reply's text is that id.
    if (r.Cancelled) return reply->Finish(false, "Auth IsCanceled");
    if (r.Faulted) return reply->Finish(false, r.FaultMessage.empty() ? faultWithoutText : r.FaultMessage);
    if (!r.UserId.empty()) return reply->Finish(true, r.UserId);
    reply->Finish(false, noUser);
  });
}

}  // namespace

void BFHubAuthBackend::SignOut() {
  if (BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get()) hub->SignOut();
}

bool BFHubAuthBackend::IsSignedIn() const {
  BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get();
  return hub && hub->IsSignin();
}

std::string BFHubAuthBackend::AuthUserId() const {
  BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get();
  return hub ? hub->AuthUserID() : "";
}

std::shared_ptr<BFAuthReply> BFHubAuthBackend::WriteRecord(const std::string& userId, const std::string& json) {
  // The empty test matters: without a hub AuthUserId is empty too, and two empty strings would
  // match.
  if (userId.empty() || userId != AuthUserId()) return Failed("not signed in as that user");
  auto reply = std::make_shared<BFAuthReply>();
  BFAnalytics_OnlineHub::SetValue(userId, json, [reply](bool ok) { reply->Finish(ok, ok ? "" : "write failed"); });
  return reply;
}

std::shared_ptr<BFAuthReply> BFHubAuthBackend::ReadRecord(const std::string& userId) {
  if (userId.empty() || userId != AuthUserId()) return Failed("not signed in as that user");
  auto reply = std::make_shared<BFAuthReply>();
  BFAnalytics_OnlineHub::GetValue(userId, [reply](bool ok, const std::string& json) { reply->Finish(ok, json); });
  return reply;
}

std::shared_ptr<BFAuthReply> BFAccountTokenAuth::SignIn() {
  engine::SignInService* platform = Platform();
  if (!platform) return Failed("signin task is null");
  auto reply = std::make_shared<BFAuthReply>();
  platform->AccountSignIn([reply](const engine::AccountSignInResult& r) {
    using Outcome = engine::AccountSignInResult::Outcome;
    switch (r.Result) {
      case Outcome::NoTask:
        return reply->Finish(false, "signin task is null");
      case Outcome::Faulted:
        // A status code, when present, becomes the reported text; errors 1 and 2 only tell whether
        // there was an inner error.
        if (r.StatusCode) return reply->Finish(false, *r.StatusCode);
        return reply->Finish(false, r.HasInnerError ? "signin error 1" : "signin error 2");
      case Outcome::Cancelled:
        return reply->Finish(false, "IsCanceled");
      case Outcome::Completed:
        break;
    }
    if (!r.HasAccount) return reply->Finish(false, "Invalid User Data");
    // The four texts tell the backend failures apart: no hub, no backend sign-in, a fault without
    // its own message, no user id.
    BackendSignIn(r.IdToken, reply, "Auth error 1", "Auth error 2", "Auth error 3", "Auth error 4");
  });
  return reply;
}

void BFAccountTokenAuth::SignOut() {
  if (engine::SignInService* platform = Platform()) platform->AccountSignOut();
  BFHubAuthBackend::SignOut();
}

std::shared_ptr<BFAuthReply> BFGameServiceAuth::SignIn() {
  engine::SignInService* platform = Platform();
  if (!platform) return Failed("Unexpected Exception");
  auto reply = std::make_shared<BFAuthReply>();
  // The raw platform pointer is used again when the answer arrives, so the service must outlive
  // the request.
  platform->GameServiceAuthenticate([reply, platform](bool ok) {
    if (!ok) return reply->Finish(false, "Unexpected Exception");
    BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get();
    if (!hub || !hub->MyAuth() || !hub->MyAuth()->HasBackendAuth()) return reply->Finish(false, "error");
    if (!platform->IsGameServiceAuthenticated()) return reply->Finish(false, "Is not Authenticated");
    BackendSignIn("game-service", reply, "error", "error", "Auth error", "Auth error");
  });
  return reply;
}

void BFDeviceAuth::Init() {
  m_DeviceId = BFPrefs::GetString(DeviceIdKey);
  // A stored id is kept, so the device stays the same user between launches. Otherwise four padded
  // hex words make a new one of 32 characters, 0x1f being written as 0000001f.
  if (!m_DeviceId.empty()) return;
  std::random_device random;
  m_DeviceId = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
  BFPrefs::SetString(DeviceIdKey, m_DeviceId);
  BFPrefs::Save();
}

std::shared_ptr<BFAuthReply> BFDeviceAuth::SignIn() {
  // A second call during a pending sign-in shares its reply and does not move the due time.
  if (m_Pending) return m_Pending;
  m_Pending = std::make_shared<BFAuthReply>();
  m_DueTime = engine::ReplyPump::Now() + SignInSeconds;
  return m_Pending;
}

void BFDeviceAuth::Tick() {
  if (!m_Pending || engine::ReplyPump::Now() < m_DueTime) return;
  BFPrefs::SetInt(SignedInKey, 1);
  BFPrefs::Save();
  // The member is emptied before Finish, so a handler that calls SignIn again starts a new
  // request. The signed-in flag is already saved by then, so IsSignedIn agrees with the reply.
  auto reply = std::move(m_Pending);
  m_Pending.reset();
  reply->Finish(true, "");
}

// Only the flag is cleared; the device id stays, so the next sign-in gives the same user.
void BFDeviceAuth::SignOut() {
  BFPrefs::SetInt(SignedInKey, 0);
  BFPrefs::Save();
}

bool BFDeviceAuth::IsSignedIn() const { return BFPrefs::GetInt(SignedInKey) == 1; }

std::string BFDeviceAuth::AuthUserId() const { return IsSignedIn() ? m_DeviceId : ""; }

std::shared_ptr<BFAuthReply> BFDeviceAuth::WriteRecord(const std::string&, const std::string&) {
  return Failed("the device account has no cloud copy");
}

std::shared_ptr<BFAuthReply> BFDeviceAuth::ReadRecord(const std::string&) {
  return Failed("the device account has no cloud copy");
}
