/*
 * Forwards the static time calls to the engine that is current at the moment of the call. No value
 * is cached here, so a changed time scale shows as soon as the engine reports it, and a switch of
 * current engine switches the clocks read as well.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
float Time::SmoothDeltaTime() { return Engine::Current().SmoothDeltaTime(); }
float Time::TimeScale() { return Engine::Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
float Time::MaximumDeltaTime() { return Engine::Current().MaximumDeltaTime(); }
void Time::SetMaximumDeltaTime(float seconds) { Engine::Current().SetMaximumDeltaTime(seconds); }
double Time::ScaledTime() { return Engine::Current().ScaledTime(); }
double Time::UnscaledTime() { return Engine::Current().UnscaledTime(); }
double Time::RealtimeSinceStartup() { return Engine::Current().RealtimeSinceStartup(); }
std::int64_t Time::FrameCount() { return Engine::Current().FrameCount(); }

}  // namespace engine
