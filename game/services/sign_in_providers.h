#pragma once
// The sign-in providers behind the player's account sync: the platform account (an ID token),
// the platform game service, and a device provider for builds without either. The first two sign
// the online backend in and keep the cloud record under the signed-in user's id, and only there:
// a read or write for any other id is refused. The device provider proves nothing about who
// plays, so it stays on the device: it signs in after 2 s and never reaches the cloud.
#include <memory>
#include <string>

#include "game/player/auth_provider.h"

class BFHubAuthBackend : public IAuthProvider {
 public:
  void SignOut() override;
  bool IsSignedIn() const override;
  std::string AuthUserId() const override;
  std::shared_ptr<BFAuthReply> WriteRecord(const std::string& userId, const std::string& json) override;
  std::shared_ptr<BFAuthReply> ReadRecord(const std::string& userId) override;
};

class BFAccountTokenAuth : public BFHubAuthBackend {
 public:
  AuthType GetAuthType() const override { return AuthType::AccountToken; }
  std::shared_ptr<BFAuthReply> SignIn() override;
  void SignOut() override;
};

class BFGameServiceAuth : public BFHubAuthBackend {
 public:
  AuthType GetAuthType() const override { return AuthType::GameService; }
  std::shared_ptr<BFAuthReply> SignIn() override;
};

class BFDeviceAuth : public IAuthProvider {
 public:
  static constexpr const char* SignedInKey = "authLogin";
  static constexpr const char* DeviceIdKey = "BFDeviceAuth.DeviceId";
  static constexpr double SignInSeconds = 2.0;

  AuthType GetAuthType() const override { return AuthType::Editor; }
  // Reads (or makes, once per device) the device's identifier.
  void Init();
  const std::string& DeviceId() const { return m_DeviceId; }
  std::shared_ptr<BFAuthReply> SignIn() override;
  void SignOut() override;
  bool IsSignedIn() const override;
  std::string AuthUserId() const override;
  // Local only: both answer a failure at once.
  std::shared_ptr<BFAuthReply> WriteRecord(const std::string& userId, const std::string& json) override;
  std::shared_ptr<BFAuthReply> ReadRecord(const std::string& userId) override;
  // Finishes a sign-in whose 2 s are over; once per frame on the main thread.
  void Tick();

 private:
  std::string m_DeviceId;
  std::shared_ptr<BFAuthReply> m_Pending;
  double m_DueTime = 0.0;
};
