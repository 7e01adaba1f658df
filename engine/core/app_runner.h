#pragma once
// Runs the game's frame loop for the executable, from its parsed flags.
#include "engine/core/command_line.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {

class Engine;

// Name of the empty scene a headless run starts in.
inline constexpr const char* kEmptySceneName = "Empty";
// Frames a run without --headless and without --frames lasts while there is no window backend.
inline constexpr std::int64_t kWindowlessDefaultFrames = 60;

struct RunHooks {
  // Called once the engine exists, before the first scene loads (the app wires its services).
  std::function<void(Engine&)> onStart;
  // The scene the run loads first; empty: the empty scene.
  std::string firstScene;
  // Set from outside (a signal handler) to ask the loop to stop.
  const std::atomic<bool>* stopRequested = nullptr;
};

// Creates the engine with the null renderer and the real clock, loads the first scene and
// runs `options.frames` frames, or paced at the target frame rate until quit is requested.
// Returns the process exit code.
int RunApp(const CommandLineOptions& options, const RunHooks& hooks, std::ostream& err);

}  // namespace engine
