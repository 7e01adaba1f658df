/*
 * Passes named events to the attribution service through a chain of helper, singleton tracker and
 * tracker objects. The helper creates the singleton and fills it at once, and the tracker keeps
 * only objects whose own Initialize succeeded. Events then run down the same chain, and the
 * service is looked up again for each one.
 */
#include "game/services/attribution.h"

#include "engine/online/analytics_service.h"
#include "game/core/singleton.h"
#include "game/services/online_services.h"

bool BFAttributionServiceTracker::Initialize() { return BFOnlineServices::Current().Attribution != nullptr; }

// The service is fetched on every call, so one removed after Initialize just makes events vanish
// instead of leaving a stale pointer.
void BFAttributionServiceTracker::LogEvent(const std::string& name, const Params* params) {
  if (auto& service = BFOnlineServices::Current().Attribution) service->LogEvent(name, params);
}

std::unique_ptr<BFTrackerObject> BFAttributionTracker::CreateTracker(BFTrackerType type) {
  if (type == BFTrackerType::AttributionService) return std::make_unique<BFAttributionServiceTracker>();
  // Any other type, such as MaxCount, gives null, which the caller has to check.
  return nullptr;
}

bool BFAttributionTracker::Initialize() {
  auto tracker = CreateTracker(BFTrackerType::AttributionService);
  // Without a service the list stays empty and events go nowhere; a service installed later is not
  // picked up until the helper is released and initialised again.
  if (tracker && tracker->Initialize()) m_Objects.push_back(std::move(tracker));
  return true;
}

void BFAttributionTracker::LogEvent(const std::string& name, const Params* params) {
  for (const auto& object : m_Objects) object->LogEvent(name, params);
}

bool BFAttributionHelper::Initialize() {
  // A second call keeps the existing tracker, so its objects are not added twice and no event is
  // doubled.
  if (!BFSingleton<BFAttributionTracker>::Instance()) {
    BFSingleton<BFAttributionTracker>::Create();
    BFSingleton<BFAttributionTracker>::Instance()->Initialize();
  }
  return true;
}

void BFAttributionHelper::Release() {
  if (BFAttributionTracker* tracker = BFSingleton<BFAttributionTracker>::Instance()) {
    tracker->Release();
    BFSingleton<BFAttributionTracker>::DestroyInstance();
  }
}

bool BFAttributionHelper::HasTracker() { return BFSingleton<BFAttributionTracker>::Instance() != nullptr; }

void BFAttributionHelper::LogEvent(const std::string& name) {
  if (BFAttributionTracker* tracker = BFSingleton<BFAttributionTracker>::Instance()) tracker->LogEvent(name, nullptr);
}

void BFAttributionHelper::LogEvent(const std::string& name, const Params& params) {
  if (BFAttributionTracker* tracker = BFSingleton<BFAttributionTracker>::Instance()) tracker->LogEvent(name, &params);
}
