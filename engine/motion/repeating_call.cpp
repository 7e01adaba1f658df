/*
 * Runs a callback on a countdown kept in a coroutine on the host. StartRepeating turns unusable
 * times into 0 and starts Repeat, which calls while the countdown is at or below zero, then waits
 * a frame and subtracts the delta.
 */
#include "engine/motion/repeating_call.h"

#include "engine/core/time.h"

#include <cmath>

namespace engine {

namespace {
constexpr int kMaxCallsPerFrame = 8;

bool Alive(const Ref<Component>& host) { return host && host->Enabled(); }

Routine Repeat(Ref<Component> host, double interval, std::function<void()> call, double untilNext, bool unscaled) {
  for (;;) {
    int calls = 0;
    while (untilNext <= 0.0) {
      // Checked before each call, since the one before may have disabled the host.
      if (!Alive(host)) co_return;
      call();
      // Adding keeps the lateness: at -0.03 with interval 0.1, the next call is due in 0.07. With
      // interval 0, the 1.0 only ends this loop; the countdown returns to 0 next frame.
      untilNext += interval > 0.0 ? interval : 1.0;
      // Too far behind (a long stall): drop the backlog, keep the phase.
      if (++calls >= kMaxCallsPerFrame && untilNext <= 0.0 && interval > 0.0)
        untilNext = interval - std::fmod(-untilNext, interval);
    }
    co_await NextFrame{};
    if (!Alive(host)) co_return;
    untilNext = interval > 0.0 ? untilNext - (unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()) : 0.0;
  }
}
}  // namespace

RoutineHandle StartRepeating(Component& host, float interval, std::function<void()> call, float firstDelay,
                             bool unscaledTime) {
  if (!call) return {};
  double every = std::isfinite(interval) && interval > 0.0f ? interval : 0.0;
  double first = std::isfinite(firstDelay) && firstDelay > 0.0f ? firstDelay : 0.0;
  return host.StartRoutine(Repeat(Ref<Component>(&host), every, std::move(call), first, unscaledTime));
}

}  // namespace engine
