#pragma once
// Runs the game's frame loop for the executable, from its parsed flags.
#include "engine/app/input_script.h"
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
// Frames a run lasts without --frames when no window could open (it draws offscreen).
inline constexpr std::int64_t kWindowlessDefaultFrames = 60;

struct RunHooks {
  // Called once the engine exists, before the first scene loads (the app wires its services).
  std::function<void(Engine&)> onStart;
  // Called once the first scene has loaded (the app may put up its first screen).
  std::function<void(Engine&)> onFirstScene;
  // The scene the run loads first; empty: the empty scene.
  std::string firstScene;
  // The program's own commands for --input-script (the game's, which the engine cannot know).
  ScriptCommands scriptCommands;
  // Set from outside (a signal handler) to ask the loop to stop.
  const std::atomic<bool>* stopRequested = nullptr;
};

// Creates the engine with its renderer (null with --headless; an offscreen SDL frame with
// --screenshot; else an SDL window, or offscreen when none opens) and the real clock, loads
// the first scene and runs `options.frames` frames, or paced at the target frame rate until
// quit is requested or the window closes. The input system is fed from the engine's input
// hook; an input script (--input-script) plays its steps before each frame, and a run without a
// window and without --frames ends when the script does. A script that fails or is cut short by
// --frames fails the run. Returns the process exit code (2 for a script that cannot run).
int RunApp(const CommandLineOptions& options, const RunHooks& hooks, std::ostream& err);

}  // namespace engine
