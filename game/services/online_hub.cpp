#include "game/services/online_hub.h"

namespace {
BFAnalytics_OnlineHub*& Instance() {
  static BFAnalytics_OnlineHub* instance = nullptr;
  return instance;
}
}  // namespace

BFAnalytics_OnlineHub::~BFAnalytics_OnlineHub() {
  if (Instance() == this) Instance() = nullptr;
}

BFAnalytics_OnlineHub* BFAnalytics_OnlineHub::Get() { return Instance(); }

void BFAnalytics_OnlineHub::Initialize(const Params&) { Instance() = this; }
