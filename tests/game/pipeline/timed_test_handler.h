#pragma once
// A handler for the render manager's own tests: each kind plays for a fixed time and writes
// what it played to a log the test reads.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/pipeline/direct_handler.h"

struct TimedHandlerLog {
  struct Entry {
    BFRenderEventType Type = BFRenderEventType::None;
    const BFRenderEvent* Record = nullptr;
    // Handler clock when the entry was written.
    float Timer = 0.0f;
    bool Started = false;
  };
  // Seconds a kind plays; 0 finishes on the handler's first step.
  std::array<float, static_cast<size_t>(BFRenderEventType::MaxCount)> Durations{};
  // Kinds whose start refuses (nothing to play).
  std::array<bool, static_cast<size_t>(BFRenderEventType::MaxCount)> RefuseStart{};
  std::vector<Entry>* Entries = nullptr;
};

class TimedTestHandler final : public BFDirectHandler {
 public:
  explicit TimedTestHandler(const TimedHandlerLog* log) : m_Log(log) {}

  static std::unique_ptr<BFDirectHandler> Make(BFRenderEventType type, const TimedHandlerLog* log) {
    if (!IsPresentationKind(type)) return nullptr;
    return std::make_unique<TimedTestHandler>(log);
  }

 protected:
  bool OnStart(BFRenderEvent* record) override {
    Write(true);
    return m_Log == nullptr || !m_Log->RefuseStart[static_cast<size_t>(record->Type)];
  }
  void OnUpdate() override {
    const float duration = m_Log != nullptr ? m_Log->Durations[static_cast<size_t>(GetEventType())] : 0.0f;
    if (GetTimer() >= duration) {
      Write(false);
      Finish();
    }
  }
  void OnRelease() override {}

 private:
  void Write(bool started) {
    if (m_Log != nullptr && m_Log->Entries != nullptr)
      m_Log->Entries->push_back({GetEventType(), GetEvent(), GetTimer(), started});
  }

  const TimedHandlerLog* m_Log;
};
