#pragma once
// Sign-in and the online database behind the account's cloud copy. Replies may come from
// another thread: each only fills its reply and sets the done flag, which the game polls once
// per frame on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct BFAuthReply {
  std::atomic<bool> Done{false};
  // Valid once Done is set.
  bool Success = false;
  std::string Text;

  void Finish(bool success, std::string text) {
    Success = success;
    Text = std::move(text);
    Done.store(true, std::memory_order_release);
  }
  bool IsDone() const { return Done.load(std::memory_order_acquire); }
};

// Which provider signs the player in: the device (also the desktop stand-in), the platform account,
// the platform game service.
enum class AuthType : int32_t { Editor = 0, AccountToken = 1, GameService = 2 };

// The platform's sign-in provider and the backend's database.
class IAuthProvider {
 public:
  virtual ~IAuthProvider() = default;
  virtual std::shared_ptr<BFAuthReply> SignIn() = 0;
  virtual void SignOut() = 0;
  virtual bool IsSignedIn() const = 0;
  // "" when signed out.
  virtual std::string AuthUserId() const = 0;
  virtual AuthType GetAuthType() const = 0;
  // The record under "userdb"/<user id>: a write replaces it, a read answers its text ("" when
  // there is none).
  virtual std::shared_ptr<BFAuthReply> WriteRecord(const std::string& userId, const std::string& json) = 0;
  virtual std::shared_ptr<BFAuthReply> ReadRecord(const std::string& userId) = 0;
};

// The program-wide forwarder to the backend.
class BFAuthProvider {
 public:
  explicit BFAuthProvider(std::unique_ptr<IAuthProvider> backend) : m_Backend(std::move(backend)) {}

  std::shared_ptr<BFAuthReply> SignIn() { return m_Backend->SignIn(); }
  void SignOut() { m_Backend->SignOut(); }
  bool IsSignedIn() const { return m_Backend->IsSignedIn(); }
  std::string AuthUserId() const { return m_Backend->AuthUserId(); }
  AuthType GetAuthType() const { return m_Backend->GetAuthType(); }
  // The kind's name, as the analytics report it.
  std::string AuthTypeName() const;
  // Under the signed-in user's id; a failed reply when signed out.
  std::shared_ptr<BFAuthReply> WriteCloudRecord(const std::string& json);
  std::shared_ptr<BFAuthReply> ReadCloudRecord();
  IAuthProvider& Backend() { return *m_Backend; }

 private:
  std::unique_ptr<IAuthProvider> m_Backend;
};
