#pragma once
// The on-device stand-in of sign-in and the online database: the records live in an SQLite file
// (table "userdb": user id -> JSON text), reached on a worker thread like a remote service.
// Tests can make sign-in, reads or writes fail, and wait for the replies in flight.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/player/auth_provider.h"

class BFLocalAuthBackend : public IAuthProvider {
 public:
  // `database`: the SQLite file, made when missing; `userId`: who signs in.
  BFLocalAuthBackend(std::filesystem::path database, std::string userId);
  ~BFLocalAuthBackend() override;

  std::shared_ptr<BFAuthReply> SignIn() override;
  void SignOut() override;
  bool IsSignedIn() const override;
  std::string AuthUserId() const override;
  // The desktop stand-in signs in as the device does.
  AuthType GetAuthType() const override { return AuthType::Editor; }
  std::shared_ptr<BFAuthReply> WriteRecord(const std::string& userId, const std::string& json) override;
  std::shared_ptr<BFAuthReply> ReadRecord(const std::string& userId) override;

  // Test controls.
  void SetSignInFails(bool fails) { m_SignInFails = fails; }
  void SetWritesFail(bool fails) { m_WritesFail = fails; }
  void SetReadsFail(bool fails) { m_ReadsFail = fails; }
  // Waits for every reply in flight.
  void Drain();

 private:
  template <class Work>
  std::shared_ptr<BFAuthReply> Run(Work work);

  std::filesystem::path m_Database;
  std::string m_UserId;
  std::atomic<bool> m_SignedIn{false};
  std::atomic<bool> m_SignInFails{false};
  std::atomic<bool> m_WritesFail{false};
  std::atomic<bool> m_ReadsFail{false};
  std::mutex m_ThreadsMutex;
  std::vector<std::thread> m_Threads;
};
