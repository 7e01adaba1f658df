/*
 * Passes debug lines to one process-wide callback and messages to the engine's log.
 */
#include "game/devtools/debug_log.h"

#include <stdexcept>
#include <utility>

#include "engine/core/log.h"

namespace {

// Built on first use, so a sink can be installed even during static initialisation.
BFDebugLog::LineSink& Sink() {
  static BFDebugLog::LineSink sink;
  return sink;
}

}  // namespace

bool BFDebugLog::IsDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void BFDebugLog::SetLineSink(LineSink sink) { Sink() = std::move(sink); }

void BFDebugLog::DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color colour, float seconds,
                          bool depthTest) {
  // Calling an empty std::function would throw, so without a sink the line is dropped.
  if (Sink()) Sink()(from, to, colour, seconds, depthTest);
}

void BFDebugLog::Assert(bool condition) {
  // Unlike the standard assert, this also throws in NDEBUG builds.
  if (!condition) throw std::logic_error("assertion failed");
}

void BFDebugLog::Log(std::string_view message) { engine::Log(engine::LogLevel::Info, message); }

void BFDebugLog::LogException(const std::exception& error) { engine::LogError("{}", error.what()); }
