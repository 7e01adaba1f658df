/*
 * Holds two replaceable process-wide callbacks, one for analytics events and one for attribution
 * events, each in a function-local static so that it is constructed on first use, even during
 * another file's static initialisation.
 */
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

namespace {
BFPlayerEvents::AttributionSink& CurrentAttributionSink() {
  static BFPlayerEvents::AttributionSink sink;
  return sink;
}
}  // namespace

void BFPlayerEvents::SetAttributionSink(AttributionSink sink) { CurrentAttributionSink() = std::move(sink); }

void BFPlayerEvents::LogAttribution(const std::string& name) {
  if (CurrentAttributionSink()) CurrentAttributionSink()(name);
}
