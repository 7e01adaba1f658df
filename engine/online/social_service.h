#pragma once
// The social network service, and its local stand-in with a fixed friend list served in pages.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/online/service_reply.h"

namespace engine {

struct SocialLoginResult {
  std::string Error;
  bool Cancelled = false;
  bool HasAccessToken = false;
};

// A graph answer: the top-level text fields, a "data" list of entries, the cursor of the next
// page when there is one, and whether a picture came.
struct SocialGraphResult {
  std::string Error;
  std::map<std::string, std::string> Fields;
  std::vector<std::map<std::string, std::string>> Data;
  std::optional<std::string> NextCursor;
  bool HasPicture = false;
};

class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void Login(const std::vector<std::string>& readPermissions,
                     std::function<void(const SocialLoginResult&)> callback) = 0;
  virtual bool IsLoggedIn() const = 0;
  // "" without an access token.
  virtual std::string AccessTokenUserId() const = 0;
  virtual void Logout() = 0;
  virtual void GraphGet(const std::string& path, const std::map<std::string, std::string>& params,
                        std::function<void(const SocialGraphResult&)> callback) = 0;
  virtual void Pump() = 0;
};

class LocalSocialService : public SocialService {
 public:
  struct Person {
    std::string Id;  // the service's own id, digits
    std::string Name;
  };

  void Initialize(std::function<void()> done) override;
  bool IsInitialized() const override { return m_Initialized; }
  void ActivateApp() override { ++m_Activations; }
  void Login(const std::vector<std::string>& readPermissions,
             std::function<void(const SocialLoginResult&)> callback) override;
  bool IsLoggedIn() const override { return m_LoggedIn; }
  std::string AccessTokenUserId() const override { return m_LoggedIn ? m_Me.Id : ""; }
  void Logout() override { m_LoggedIn = false; }
  void GraphGet(const std::string& path, const std::map<std::string, std::string>& params,
                std::function<void(const SocialGraphResult&)> callback) override;
  void Pump() override { m_Replies.Pump(); }

  void SetMe(Person me) { m_Me = std::move(me); }
  void SetFriends(std::vector<Person> friends, std::size_t pageSize) {
    m_Friends = std::move(friends);
    m_PageSize = pageSize == 0 ? 1 : pageSize;
  }
  // Every reply follows the script; a refused reply reports "Service unavailable".
  void SetScript(ReplyScript script) { m_Script = script; }
  // The page with this index (0 is the first) answers an error; -1: none.
  void SetFailingPage(int page) { m_FailingPage = page; }
  void SetLoginCancels(bool cancels) { m_LoginCancels = cancels; }

  int LoginShown() const { return m_LoginShown; }
  int Activations() const { return m_Activations; }
  const std::vector<std::string>& GraphPaths() const { return m_Paths; }
  void JoinWorkers() { m_Replies.JoinWorkers(); }

 private:
  SocialGraphResult Answer(const std::string& path, const std::map<std::string, std::string>& params) const;

  Person m_Me{"1000", "Me"};
  std::vector<Person> m_Friends;
  std::size_t m_PageSize = 25;
  ReplyScript m_Script;
  int m_FailingPage = -1;
  bool m_LoginCancels = false;
  bool m_Initialized = false;
  bool m_LoggedIn = false;
  int m_LoginShown = 0;
  int m_Activations = 0;
  std::vector<std::string> m_Paths;
  ReplyPump m_Replies;
};

}  // namespace engine
