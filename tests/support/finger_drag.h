#pragma once
// A drag as a finger makes it: down, six steps along the way a frame apart, up. The frame after
// the release is the caller's to run.
#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace velmira_testing {

inline void FingerDrag(engine::Engine& engine, engine::Vector2 from, engine::Vector2 to) {
  engine::InputSystem& input = engine::InputSystem::Get();
  input.PushPointerDown(engine::InputSystem::kMouseId, from);
  engine.RunFrames(1);
  for (int i = 1; i <= 6; ++i) {
    input.PushPointerMove(engine::InputSystem::kMouseId, from + (to - from) * (static_cast<float>(i) / 6.0f));
    engine.RunFrames(1);
  }
  input.PushPointerUp(engine::InputSystem::kMouseId, to);
}

}  // namespace velmira_testing
