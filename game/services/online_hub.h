#pragma once
// The wrapper over the online backend: whether a user is signed in and as whom, the database of
// cloud records ("userdb"/<user id>, raw JSON passed through both ways) and the remote flag that
// switches the store version check on. It is analytics backend 1 of the hub but reports nothing
// itself: the backend gathers its own usage data.
//
// The backend's replies come in on its own threads; the hub keeps them until Tick, once per frame
// on the main thread, and only then calls back. A write reports whether the database took it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/analytics.h"

class IAuthProvider;
struct BFAuthReply;
namespace engine {
class SignInService;
}

class BFAnalytics_OnlineHub : public BFAnalytics_Object {
 public:
  static constexpr const char* DatabaseRoot = "userdb";

  BFAnalytics_OnlineHub() : BFAnalytics_Object(static_cast<int32_t>(BFAnalytics::AnalyticsKind::OnlineHub)) {}
  ~BFAnalytics_OnlineHub() override;

  // The live hub; null before Initialize and after the hub is gone.
  static BFAnalytics_OnlineHub* Get();

  // (false, "") for an empty key, no hub or no database (at once) and a failed read; (true, "")
  // when nothing is stored at the key; (true, json) otherwise.
  static void GetValue(const std::string& key, std::function<void(bool, const std::string&)> callback);
  // Replaces the value at the key; `done` (optional) hears whether the database took it (false
  // at once when nothing could be sent).
  static void SetValue(const std::string& key, const std::string& json, std::function<void(bool)> done = {});

  // The first call starts the services (once); every call hands the replies that came in over.
  void Tick();
  bool IsStarted() const { return m_ServicesStarted; }
  bool IsSignin() const;
  std::string AuthUserID() const;
  // The backend's sign-in service; null before start-up or when it failed.
  engine::SignInService* MyAuth() const;
  void SignOut();
  bool CheckVersion() const { return m_CheckVersionValue == 1; }
  // True at most once per fetch that found the check switched on.
  bool IsNeedOnceGetStoreVersion();
  static const char* GetCheckVersionKey() { return "ChkV_release"; }

  void Initialize(const Params& parameters) override;
  void InitializeUser(const std::string& userId) override { m_AnalyticsUserId = userId; }
  void SetAge(int32_t) override {}
  void SetGender(int32_t) override {}
  void LogEvent(const std::string&, const Params*) override {}
  void LogPayment(const std::string&, const std::string&, int32_t, double, const std::string&, const std::string&,
                  const Params&) override {}

  const std::string& AnalyticsUserId() const { return m_AnalyticsUserId; }

 private:
  struct Pending {
    std::shared_ptr<BFAuthReply> Reply;
    std::function<void(const BFAuthReply&)> Done;
  };

  void StartServices();
  void LoadRemoteConfig();

  std::string m_AnalyticsUserId;
  int64_t m_CheckVersionValue = 0;
  bool m_NeedStoreVersion = false;
  bool m_Ticked = false;
  bool m_ServicesStarted = false;
  std::shared_ptr<engine::SignInService> m_Auth;
  std::shared_ptr<IAuthProvider> m_Database;
  std::vector<Pending> m_Pending;
  // Replies of the remote configuration check it before touching the hub.
  std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};
