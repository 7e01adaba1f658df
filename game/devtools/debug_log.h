#pragma once
// The developer layer's facade over the engine's log. Debug lines go to the callback a tool
// installs (none by default: the game draws no debug lines).
#include <exception>
#include <functional>
#include <string_view>

#include "engine/core/math.h"

class BFDebugLog {
 public:
  using LineSink = std::function<void(engine::Vector3 from, engine::Vector3 to, engine::Color colour, float seconds,
                                      bool depthTest)>;

  static bool IsDebugBuild();
  static void SetLineSink(LineSink sink);
  static void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color colour, float seconds = 0.0f,
                       bool depthTest = true);
  // A false condition throws std::logic_error.
  static void Assert(bool condition);
  static void Log(std::string_view message);
  static void LogException(const std::exception& error);
};
