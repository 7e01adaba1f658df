// libFuzzer entry for animation clip files (built with -DVELMIRA_FUZZ=ON). Any text must read or
// be refused with a reason; a clip that reads has a length of 0 or more, events in time order,
// and curves with keys in time order that can be sampled anywhere.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/motion/animation_clip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto clip = engine::AnimationClip::Parse(text, "fuzz", &error);
  if (!clip) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!std::isfinite(clip->Length()) || clip->Length() < 0.0f) std::abort();
  const auto& events = clip->Events();
  for (size_t i = 1; i < events.size(); ++i)
    if (events[i].time < events[i - 1].time) std::abort();
  volatile float sink = 0.0f;
  for (const auto& c : clip->Curves()) {
    const auto& keys = c.curve.Keys();
    if (keys.empty()) std::abort();
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i > 0 && keys[i].time < keys[i - 1].time) std::abort();
      sink = sink + c.curve.Evaluate(keys[i].time);
      if (i > 0) sink = sink + c.curve.Evaluate(0.5f * (keys[i - 1].time + keys[i].time));
    }
    sink = sink + c.curve.Evaluate(-1.0f) + c.curve.Evaluate(clip->Length() + 1.0f);
  }
  return 0;
}
