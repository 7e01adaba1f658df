/*
 * Every sign-in call posts its reply through one pump. The script settles when, or whether, the
 * reply arrives, while its outcome comes from the results set beforehand.
 */
#include "engine/online/sign_in_service.h"

namespace engine {

void LocalSignInService::AccountSignIn(std::function<void(const AccountSignInResult&)> done) {
  m_Replies.Post(m_Script, [result = m_Account, done = std::move(done)] {
    if (done) done(result);
  });
}

void LocalSignInService::GameServiceAuthenticate(std::function<void(bool)> done) {
  m_Replies.Post(m_Script, [this, done = std::move(done)] {
    // Both flags are read when the reply runs; a failed login leaves the earlier authenticated
    // state alone.
    if (m_GameServiceSucceeds) m_GameServiceAuthenticated = m_GameServiceAuthenticatedAfter;
    if (done) done(m_GameServiceSucceeds);
  });
}

void LocalSignInService::CredentialSignIn(const std::string& credential,
                                          std::function<void(const CredentialSignInResult&)> done) {
  m_LastCredential = credential;
  m_Replies.Post(m_Script, [this, result = m_Credential, done = std::move(done)] {
    // A cancelled or faulted sign-in keeps the earlier user.
    if (!result.Cancelled && !result.Faulted) m_CurrentUser = result.UserId;
    if (done) done(result);
  });
}

}  // namespace engine
