#pragma once
// Repeating timed calls on a host component: the first call comes at once (or after a first
// delay), then one every `interval` seconds of scaled time (or unscaled). When a frame is
// longer than the interval the missed calls are made up in that frame, a few at most. The calls
// end when cancelled (host.StopRoutine(handle)), when the host is disabled or destroyed, or
// when its object is deactivated.
#include "engine/core/game_object.h"

#include <functional>

namespace engine {

// An interval of 0 or less calls once a frame. Returns an empty handle when the host cannot
// run routines (its object is inactive).
RoutineHandle StartRepeating(Component& host, float interval, std::function<void()> call, float firstDelay = 0.0f,
                             bool unscaledTime = false);

}  // namespace engine
