#pragma once
// STAND-IN for the handler classes of every record kind, until they land: each plays for a
// fixed time per kind and writes what it played to a log a test can read.
#include "game/board/present/direct_handler.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct BFStandInHandlerLog {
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
  // Null logs nothing (the benchmark).
  std::vector<Entry>* Entries = nullptr;
};

class BFStandInHandler final : public BFDirectHandler {
 public:
  explicit BFStandInHandler(const BFStandInHandlerLog* log) : m_Log(log) {}

  static std::unique_ptr<BFDirectHandler> Make(BFRenderEventType type, const BFStandInHandlerLog* log);

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override {}

 private:
  void Write(bool started);

  const BFStandInHandlerLog* m_Log;
};
