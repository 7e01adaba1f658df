/*
 * Sends the game's analytics calls through static functions to one hub, which repeats each call to
 * its backends in the order they were added. Init makes the hub with its two standard backends and
 * routes the player events into LogEvent; Release undoes both. While no hub exists the reporting
 * calls do nothing, so callers need not check. BFAnalyticsRecorder joins the same hub with a
 * backend that keeps events in memory to be read back.
 */
#include "game/services/analytics.h"

#include <algorithm>

#include "engine/online/analytics_service.h"
#include "game/core/singleton.h"
#include "game/player/player_events.h"
#include "game/services/online_hub.h"
#include "game/services/online_services.h"

namespace {
BFAnalyticsHub* Hub() { return BFSingleton<BFAnalyticsHub>::Instance(); }
}  // namespace

void BFAnalytics::Init(const Params& parameters) {
  // A hub made by a recorder counts too: Init then adds neither the standard backends nor the
  // sink.
  if (Hub()) return;
  BFSingleton<BFAnalyticsHub>::Create();
  Hub()->Init(parameters);
  BFPlayerEvents::SetSink(
      [](const std::string& name, const BFPlayerEvents::Params& params) { LogEvent(name, params); });
}

void BFAnalytics::Release() {
  if (!Hub()) return;
  // Taken off first, so no player event is sent to a hub that is being emptied.
  BFPlayerEvents::SetSink({});
  Hub()->Clear();
  BFSingleton<BFAnalyticsHub>::DestroyInstance();
}

bool BFAnalytics::HasHub() { return Hub() != nullptr; }

void BFAnalytics::LogEvent(const std::string& name, const Params& params) {
  if (BFAnalyticsHub* hub = Hub()) hub->LogEvent(name, &params);
}

// Passes null, which backends can tell from the empty map the other overload may pass.
void BFAnalytics::LogEvent(const std::string& name) {
  if (BFAnalyticsHub* hub = Hub()) hub->LogEvent(name, nullptr);
}

void BFAnalytics::LogPayment(const std::string& title, const std::string& productId, int32_t count, double amount,
                             const std::string& currency, const std::string& transactionId, const Params& params) {
  if (BFAnalyticsHub* hub = Hub()) hub->LogPayment(title, productId, count, amount, currency, transactionId, params);
}

void BFAnalytics::SetProperty(const std::string& key, const std::string& value) {
  if (BFAnalyticsHub* hub = Hub()) hub->SetProperty(key, value);
}

void BFAnalytics::InitializeUser(const std::string& userId) {
  if (BFAnalyticsHub* hub = Hub()) hub->InitializeUser(userId);
}

void BFAnalytics::SetAge(int32_t age) {
  if (BFAnalyticsHub* hub = Hub()) hub->SetAge(age);
}

void BFAnalytics::SetGender(int32_t gender) {
  if (BFAnalyticsHub* hub = Hub()) hub->SetGender(gender);
}

void BFAnalyticsHub::Init(const Params& parameters) {
  AddBackend(BFAnalytics::AnalyticsKind::Secondary, parameters);
  AddBackend(BFAnalytics::AnalyticsKind::OnlineHub, parameters);
}

void BFAnalyticsHub::AddBackend(BFAnalytics::AnalyticsKind kind, const Params& parameters) {
  std::shared_ptr<BFAnalytics_Object> backend = CreateBackend(kind);
  if (!backend) return;
  // Initialized before it joins the list, so no call reaches a backend that is not set up.
  backend->Initialize(parameters);
  m_Backends.push_back(std::move(backend));
}

// The backend joins as it is: Initialize is not called on it, and one added twice gets each call
// twice.
void BFAnalyticsHub::AddBackendObject(std::shared_ptr<BFAnalytics_Object> backend) {
  if (backend) m_Backends.push_back(std::move(backend));
}

void BFAnalyticsHub::RemoveBackendObject(const BFAnalytics_Object* backend) {
  // Compares addresses and drops each matching entry, so a backend added twice is gone after one
  // call.
  std::erase_if(m_Backends, [&](const auto& b) { return b.get() == backend; });
}

std::shared_ptr<BFAnalytics_Object> BFAnalyticsHub::CreateBackend(BFAnalytics::AnalyticsKind kind) {
  switch (kind) {
    case BFAnalytics::AnalyticsKind::Secondary:
      return std::make_shared<BFAnalytics_Secondary>();
    case BFAnalytics::AnalyticsKind::OnlineHub:
      return std::make_shared<BFAnalytics_OnlineHub>();
  }
  // A kind outside the enum gives null, which AddBackend skips.
  return nullptr;
}

// A backend may leave the hub while a call runs (a recorder going away), so each call walks a
// copy of the list.
#define BF_FAN_OUT(call) \
  do { \
    auto backends = m_Backends; \
    for (const auto& backend : backends) call; \
  } while (false)

// The copied list shares ownership, so a backend that leaves during the call stays alive until the
// walk ends and may still get this event; one that joins during it gets the next.
void BFAnalyticsHub::LogEvent(const std::string& name, const Params* params) {
  BF_FAN_OUT(backend->LogEvent(name, params));
}

void BFAnalyticsHub::LogPayment(const std::string& title, const std::string& productId, int32_t count, double amount,
                                const std::string& currency, const std::string& transactionId, const Params& params) {
  BF_FAN_OUT(backend->LogPayment(title, productId, count, amount, currency, transactionId, params));
}

void BFAnalyticsHub::SetProperty(const std::string& key, const std::string& value) {
  BF_FAN_OUT(backend->SetProperty(key, value));
}

void BFAnalyticsHub::SetCustomKey(const std::string& key, const std::string& value) {
  BF_FAN_OUT(backend->SetCustomKey(key, value));
}

void BFAnalyticsHub::InitializeUser(const std::string& userId) { BF_FAN_OUT(backend->InitializeUser(userId)); }

void BFAnalyticsHub::SetAge(int32_t age) { BF_FAN_OUT(backend->SetAge(age)); }

void BFAnalyticsHub::SetGender(int32_t gender) { BF_FAN_OUT(backend->SetGender(gender)); }

#undef BF_FAN_OUT

void BFAnalytics_Secondary::LogEvent(const std::string& name, const Params* params) {
  // The service is looked up for each event, so one installed later is picked up; until then
  // events are dropped here.
  if (auto& service = BFOnlineServices::Current().Analytics) service->LogEvent(name, params);
}

void BFAnalytics_Secondary::SetProperty(const std::string& key, const std::string& value) {
  if (auto& service = BFOnlineServices::Current().Analytics) service->SetUserProperty(key, value);
}

class BFAnalyticsRecorder::Backend : public BFAnalytics_Object {
 public:
  Backend() : BFAnalytics_Object(-1) {}
  void Initialize(const Params&) override {}
  void InitializeUser(const std::string&) override {}
  void SetAge(int32_t) override {}
  void SetGender(int32_t) override {}
  void LogEvent(const std::string& name, const Params* params) override {
    // The parameters are copied because the caller's map may be gone after the call. The last
    // value keeps "no parameters" apart from an empty map.
    Events.push_back({name, params ? *params : Params{}, params != nullptr});
  }
  // Payments leave no trace in Events, so Count and Last do not see them.
  void LogPayment(const std::string&, const std::string&, int32_t, double, const std::string&, const std::string&,
                  const Params&) override {}

  std::vector<Event> Events;
};

BFAnalyticsRecorder::BFAnalyticsRecorder() : m_Backend(std::make_shared<Backend>()) {
  // Lets a recorder work without BFAnalytics::Init; such a hub has no standard backends and gets
  // no player events.
  if (!Hub()) {
    BFSingleton<BFAnalyticsHub>::Create();
    m_MadeHub = true;
  }
  Hub()->AddBackendObject(m_Backend);
}

BFAnalyticsRecorder::~BFAnalyticsRecorder() {
  BFAnalyticsHub* hub = Hub();
  // Release may have destroyed the hub while the recorder was still there.
  if (!hub) return;
  hub->RemoveBackendObject(m_Backend.get());
  // Only the recorder that made the hub may destroy it, and only once it is empty. If recorder A
  // made it and B joined, A going first leaves the hub to B.
  if (m_MadeHub && hub->Backends().empty()) BFSingleton<BFAnalyticsHub>::DestroyInstance();
}

// Refers to the live list, which grows with each event and ends with the recorder.
const std::vector<BFAnalyticsRecorder::Event>& BFAnalyticsRecorder::Events() const { return m_Backend->Events; }

int BFAnalyticsRecorder::Count(const std::string& name) const {
  return static_cast<int>(std::count_if(m_Backend->Events.begin(), m_Backend->Events.end(),
                                        [&](const Event& e) { return e.Name == name; }));
}

// Searches from the newest event back; null when the name was never logged. The pointer leads into
// the list, so the next event or Clear can make it invalid.
const BFAnalyticsRecorder::Event* BFAnalyticsRecorder::Last(const std::string& name) const {
  for (auto it = m_Backend->Events.rbegin(); it != m_Backend->Events.rend(); ++it)
    if (it->Name == name) return &*it;
  return nullptr;
}

void BFAnalyticsRecorder::Clear() { m_Backend->Events.clear(); }
