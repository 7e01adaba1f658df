/*
 * Publishes one hub and carries online replies back to the game's callbacks. The first Tick tries
 * to start the services; each Tick pumps sign-in and remote config, then runs the callbacks of the
 * replies that are done. GetValue and SetValue put their reply in the hub's pending list, so those
 * callbacks depend on Tick being called. When no reply can be had, they call back at once, inside
 * the call.
 */
#include "game/services/online_hub.h"

#include "engine/core/log.h"
#include "engine/online/remote_config.h"
#include "engine/online/sign_in_service.h"
#include "game/player/auth_provider.h"
#include "game/services/online_services.h"

namespace {
BFAnalytics_OnlineHub*& Instance() {
  static BFAnalytics_OnlineHub* instance = nullptr;
  return instance;
}
}  // namespace

BFAnalytics_OnlineHub::~BFAnalytics_OnlineHub() {
  // Only the published hub clears the slot, so destroying an older hub leaves a newer one in
  // place.
  if (Instance() == this) Instance() = nullptr;
}

BFAnalytics_OnlineHub* BFAnalytics_OnlineHub::Get() { return Instance(); }

void BFAnalytics_OnlineHub::Initialize(const Params&) { Instance() = this; }

void BFAnalytics_OnlineHub::Tick() {
  if (!m_Ticked) {
    // Set before the database test and the try, so start-up gets one attempt: a database installed
    // after the first Tick is not picked up by this hub.
    m_Ticked = true;
    // The dependency check: without a database the hub stays without services for the run.
    if (BFOnlineServices::Current().Database) {
      try {
        StartServices();
      } catch (const std::exception& error) {
        engine::LogWarning("online: starting the services failed: {}", error.what());
      }
    }
  }
  if (m_Auth) m_Auth->Pump();
  if (auto& config = BFOnlineServices::Current().RemoteConfig) config->Pump();
  // A callback may start another read: walk what is done now, keep the rest.
  std::vector<Pending> done;
  // A callback's push_back could reallocate m_Pending and break a running iterator, so finished
  // entries are moved out before any callback runs. erase returns the next position, hence ++ only
  // for entries that stay.
  for (auto it = m_Pending.begin(); it != m_Pending.end();) {
    if (it->Reply->IsDone()) {
      done.push_back(std::move(*it));
      it = m_Pending.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& pending : done)
    if (pending.Done) pending.Done(*pending.Reply);
}

void BFAnalytics_OnlineHub::StartServices() {
  if (m_ServicesStarted) return;
  // Set ahead of the work, so IsStarted answers true even if a later step here throws.
  m_ServicesStarted = true;
  m_Auth = BFOnlineServices::Current().SignIn;
  m_Database = BFOnlineServices::Current().Database;
  LoadRemoteConfig();
}

void BFAnalytics_OnlineHub::LoadRemoteConfig() {
  std::shared_ptr<engine::RemoteConfigService> config = BFOnlineServices::Current().RemoteConfig;
  if (!config) return;
  // The callbacks below hold a raw this. The weak pointer expires when the hub's m_Alive goes, and
  // both levels test it because the hub may be destroyed between the two replies.
  std::weak_ptr<int> alive = m_Alive;
  config->SetDefaults({{GetCheckVersionKey(), 0}}, [this, config, alive] {
    if (alive.expired()) return;
    config->FetchAndActivate([this, config, alive](bool) {
      if (alive.expired()) return;
      // The fetch's success flag is not used: the value is read either way, and only 1 switches
      // the check on. The default 0 leaves it off.
      m_CheckVersionValue = config->GetLong(GetCheckVersionKey());
      m_NeedStoreVersion = m_CheckVersionValue == 1;
    });
  });
}

bool BFAnalytics_OnlineHub::IsSignin() const { return m_Auth && !m_Auth->CurrentUserId().empty(); }

std::string BFAnalytics_OnlineHub::AuthUserID() const { return m_Auth ? m_Auth->CurrentUserId() : ""; }

engine::SignInService* BFAnalytics_OnlineHub::MyAuth() const { return m_Auth.get(); }

void BFAnalytics_OnlineHub::SignOut() {
  if (m_Auth) m_Auth->BackendSignOut();
}

bool BFAnalytics_OnlineHub::IsNeedOnceGetStoreVersion() {
  bool need = m_NeedStoreVersion;
  m_NeedStoreVersion = false;
  return need;
}

void BFAnalytics_OnlineHub::GetValue(const std::string& key, std::function<void(bool, const std::string&)> callback) {
  // Calling an empty std::function throws, so a no-op takes its place and the paths below can call
  // without a test.
  if (!callback) callback = [](bool, const std::string&) {};
  BFAnalytics_OnlineHub* hub = Get();
  if (key.empty() || !hub || !hub->m_Database) {
    callback(false, "");
    return;
  }
  std::shared_ptr<BFAuthReply> reply = hub->m_Database->ReadRecord(key);
  if (!reply) {
    callback(false, "");
    return;
  }
  hub->m_Pending.push_back({reply, [callback](const BFAuthReply& r) {
                              if (r.Success)
                                callback(true, r.Text);
                              else
                                callback(false, "");
                            }});
}

void BFAnalytics_OnlineHub::SetValue(const std::string& key, const std::string& json, std::function<void(bool)> done) {
  BFAnalytics_OnlineHub* hub = Get();
  // Unlike GetValue, a write also needs the sign-in service; without it `done` hears false at
  // once.
  if (key.empty() || !hub || !hub->m_Database || !hub->m_Auth) {
    if (done) done(false);
    return;
  }
  std::shared_ptr<BFAuthReply> reply = hub->m_Database->WriteRecord(key, json);
  if (!reply) {
    if (done) done(false);
    return;
  }
  hub->m_Pending.push_back({reply, [done](const BFAuthReply& r) {
                              if (!r.Success) engine::LogWarning("online: a cloud write failed: {}", r.Text);
                              if (done) done(r.Success);
                            }});
}
