#pragma once
// The attribution service: install and milestone events, gold spends and purchases. The static
// helper owns one tracker, which forwards each named event to its tracker objects; without a
// tracker every event is dropped.
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class BFTrackerType : int32_t { AttributionService = 0, MaxCount = 1 };

class BFTrackerObject {
 public:
  using Params = std::map<std::string, std::string>;
  explicit BFTrackerObject(BFTrackerType type) : TrackerType(type) {}
  virtual ~BFTrackerObject() = default;
  const BFTrackerType TrackerType;
  virtual bool Initialize() = 0;
  virtual void LogEvent(const std::string& name, const Params* params) = 0;
};

// Forwards to the attribution service installed in BFOnlineServices; fails to initialise without.
class BFAttributionServiceTracker : public BFTrackerObject {
 public:
  BFAttributionServiceTracker() : BFTrackerObject(BFTrackerType::AttributionService) {}
  bool Initialize() override;
  void LogEvent(const std::string& name, const Params* params) override;
};

class BFAttributionTracker {
 public:
  using Params = BFTrackerObject::Params;
  bool Initialize();
  void Release() { m_Objects.clear(); }
  void LogEvent(const std::string& name, const Params* params);
  static std::unique_ptr<BFTrackerObject> CreateTracker(BFTrackerType type);

 private:
  std::vector<std::unique_ptr<BFTrackerObject>> m_Objects;
};

class BFAttributionHelper {
 public:
  using Params = BFTrackerObject::Params;
  // The service's standard purchase event and its parameters.
  static constexpr const char* PurchaseEvent = "purchase";
  static constexpr const char* RevenueParam = "revenue";
  static constexpr const char* CurrencyParam = "currency";
  static constexpr const char* OrderIdParam = "order_id";

  static bool Initialize();
  static void Release();
  static bool HasTracker();
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const Params& params);
};
