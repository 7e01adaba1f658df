#include "game/player/player_events.h"

#include <utility>

namespace {
BFPlayerEvents::Sink& CurrentSink() {
  static BFPlayerEvents::Sink sink;
  return sink;
}
}  // namespace

void BFPlayerEvents::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void BFPlayerEvents::Log(const std::string& name, const Params& params) {
  if (CurrentSink()) CurrentSink()(name, params);
}
