#pragma once
// The platform's sign-in services and the online backend's credential sign-in, with one local
// stand-in for all three. What each call answers is scripted per call, so every failure text the
// game shows can be reached.
#include <functional>
#include <optional>
#include <string>

#include "engine/online/service_reply.h"

namespace engine {

// The platform account sign-in (an account chooser that returns an ID token).
struct AccountSignInResult {
  enum class Outcome { NoTask, Faulted, Cancelled, Completed };
  Outcome Result = Outcome::Completed;
  // Faulted: the plugin's own status-code name, when it failed with its sign-in error.
  std::optional<std::string> StatusCode;
  // Faulted without the plugin's error: whether any inner error came.
  bool HasInnerError = true;
  bool HasAccount = true;
  std::string IdToken;
};

// Sign-in to the backend with a credential (an ID token or a game-service credential).
struct CredentialSignInResult {
  bool Cancelled = false;
  bool Faulted = false;
  std::string FaultMessage;  // may be empty on a fault
  std::string UserId;        // empty: no user came back
};

class SignInService {
 public:
  virtual ~SignInService() = default;
  virtual void AccountSignIn(std::function<void(const AccountSignInResult&)> done) = 0;
  virtual void AccountSignOut() = 0;
  // The platform's game-service login; false when it failed.
  virtual void GameServiceAuthenticate(std::function<void(bool)> done) = 0;
  virtual bool IsGameServiceAuthenticated() const = 0;
  // The backend's sign-in service exists (after its start-up).
  virtual bool HasBackendAuth() const = 0;
  virtual void CredentialSignIn(const std::string& credential,
                                std::function<void(const CredentialSignInResult&)> done) = 0;
  virtual std::string CurrentUserId() const = 0;
  virtual void BackendSignOut() = 0;
  virtual void Pump() = 0;
};

class LocalSignInService : public SignInService {
 public:
  void AccountSignIn(std::function<void(const AccountSignInResult&)> done) override;
  void AccountSignOut() override { ++m_AccountSignOuts; }
  void GameServiceAuthenticate(std::function<void(bool)> done) override;
  bool IsGameServiceAuthenticated() const override { return m_GameServiceAuthenticated; }
  bool HasBackendAuth() const override { return m_HasBackendAuth; }
  void CredentialSignIn(const std::string& credential,
                        std::function<void(const CredentialSignInResult&)> done) override;
  std::string CurrentUserId() const override { return m_CurrentUser; }
  void BackendSignOut() override { m_CurrentUser.clear(); }
  void Pump() override { m_Replies.Pump(); }

  void SetAccountResult(AccountSignInResult result) { m_Account = std::move(result); }
  void SetGameServiceLogin(bool succeeds, bool authenticated) {
    m_GameServiceSucceeds = succeeds;
    m_GameServiceAuthenticatedAfter = authenticated;
  }
  void SetHasBackendAuth(bool has) { m_HasBackendAuth = has; }
  void SetCredentialResult(CredentialSignInResult result) { m_Credential = std::move(result); }
  void SetScript(ReplyScript script) { m_Script = script; }
  const std::string& LastCredential() const { return m_LastCredential; }
  int AccountSignOuts() const { return m_AccountSignOuts; }
  void JoinWorkers() { m_Replies.JoinWorkers(); }

 private:
  AccountSignInResult m_Account{AccountSignInResult::Outcome::Completed, std::nullopt, true, true, "id-token"};
  CredentialSignInResult m_Credential{false, false, "", "local-user"};
  bool m_GameServiceSucceeds = true;
  bool m_GameServiceAuthenticatedAfter = true;
  bool m_GameServiceAuthenticated = false;
  bool m_HasBackendAuth = true;
  std::string m_CurrentUser;
  std::string m_LastCredential;
  int m_AccountSignOuts = 0;
  ReplyScript m_Script;
  ReplyPump m_Replies;
};

}  // namespace engine
