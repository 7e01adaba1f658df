#pragma once
// Every analytics report goes through the static facade BFAnalytics, which forwards to the hub;
// the hub fans each call out to its backends in order ([Secondary, OnlineHub] after Init). While
// there is no hub (before Init, after Release) every call is dropped, so any code can report
// unconditionally and tests run without backends.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BFAnalytics_Object {
 public:
  using Params = std::map<std::string, std::string>;
  explicit BFAnalytics_Object(int32_t type) : AnalyticsType(type) {}
  virtual ~BFAnalytics_Object() = default;

  const int32_t AnalyticsType;

  virtual void Initialize(const Params& parameters) = 0;
  virtual void InitializeUser(const std::string& userId) = 0;
  virtual void SetAge(int32_t age) = 0;
  virtual void SetGender(int32_t gender) = 0;
  // `params` may be null: an event without parameters.
  virtual void LogEvent(const std::string& name, const Params* params) = 0;
  virtual void SetCustomKey(const std::string&, const std::string&) {}
  virtual void LogPayment(const std::string& title, const std::string& productId, int32_t count, double amount,
                          const std::string& currency, const std::string& transactionId, const Params& params) = 0;
  virtual void SetProperty(const std::string&, const std::string&) {}
};

class BFAnalytics {
 public:
  using Params = BFAnalytics_Object::Params;
  enum class AnalyticsKind : int32_t { Secondary = 0, OnlineHub = 1 };

  // Makes the hub with its two backends; ignored while a hub exists. Also connects the player
  // layer's event hook.
  static void Init(const Params& parameters = {});
  // Empties and drops the hub (and the player layer's hook).
  static void Release();
  static bool HasHub();

  static void LogEvent(const std::string& name, const Params& params);
  static void LogEvent(const std::string& name);
  static void LogPayment(const std::string& title, const std::string& productId, int32_t count, double amount,
                         const std::string& currency, const std::string& transactionId, const Params& params);
  static void SetProperty(const std::string& key, const std::string& value);
  static void InitializeUser(const std::string& userId);
  static void SetAge(int32_t age);
  static void SetGender(int32_t gender);
};

class BFAnalyticsHub {
 public:
  using Params = BFAnalytics_Object::Params;

  void Init(const Params& parameters);
  void AddBackend(BFAnalytics::AnalyticsKind kind, const Params& parameters);
  // Also for backends of tests; Initialize is not called.
  void AddBackendObject(std::shared_ptr<BFAnalytics_Object> backend);
  void RemoveBackendObject(const BFAnalytics_Object* backend);
  static std::shared_ptr<BFAnalytics_Object> CreateBackend(BFAnalytics::AnalyticsKind kind);
  void Clear() { m_Backends.clear(); }
  const std::vector<std::shared_ptr<BFAnalytics_Object>>& Backends() const { return m_Backends; }

  void LogEvent(const std::string& name, const Params* params);
  void LogPayment(const std::string& title, const std::string& productId, int32_t count, double amount,
                  const std::string& currency, const std::string& transactionId, const Params& params);
  void SetProperty(const std::string& key, const std::string& value);
  void SetCustomKey(const std::string& key, const std::string& value);
  void InitializeUser(const std::string& userId);
  void SetAge(int32_t age);
  void SetGender(int32_t gender);

 private:
  std::vector<std::shared_ptr<BFAnalytics_Object>> m_Backends;
};

// The second analytics service (the platform service installed in BFOnlineServices). Its key,
// when a service needs one, is a setting of that service; none is held here.
class BFAnalytics_Secondary : public BFAnalytics_Object {
 public:
  BFAnalytics_Secondary() : BFAnalytics_Object(static_cast<int32_t>(BFAnalytics::AnalyticsKind::Secondary)) {}
  void Initialize(const Params&) override {}
  void InitializeUser(const std::string&) override {}
  void SetAge(int32_t) override {}
  void SetGender(int32_t) override {}
  void LogEvent(const std::string& name, const Params* params) override;
  void LogPayment(const std::string&, const std::string&, int32_t, double, const std::string&, const std::string&,
                  const Params&) override {}
  void SetProperty(const std::string& key, const std::string& value) override;
};

// Records every event while it lives: joins the hub as a backend (making a hub when there is
// none, and dropping it again then).
class BFAnalyticsRecorder {
 public:
  struct Event {
    std::string Name;
    BFAnalytics::Params Params;
    bool HasParams = false;
  };

  BFAnalyticsRecorder();
  ~BFAnalyticsRecorder();
  BFAnalyticsRecorder(const BFAnalyticsRecorder&) = delete;
  BFAnalyticsRecorder& operator=(const BFAnalyticsRecorder&) = delete;

  const std::vector<Event>& Events() const;
  int Count(const std::string& name) const;
  // The last event of that name; null when there is none.
  const Event* Last(const std::string& name) const;
  void Clear();

 private:
  class Backend;
  std::shared_ptr<Backend> m_Backend;
  bool m_MadeHub = false;
};
