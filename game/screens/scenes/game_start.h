#pragma once
// Wires the game into a run: registers its scenes, the main scene holding the process start.
#include <iosfwd>
#include <string>

#include "engine/core/engine.h"

inline constexpr const char* kMainSceneName = "00.Scene_Main";

// Registers the main scene (with BFMain) and the scenes the controllers load.
void BFRegisterGame(engine::Engine& engine);

// How the program runs the game, and how the game's start went; kept past the run for the
// program's exit.
struct BFGameRun {
  // No window: a notice would wait for an answer nobody can give.
  static inline bool Headless = false;
  // Why the game could not start; empty when it could.
  static inline std::string StartUpFailure;
};

// The program's exit code after a run that ended with `runExitCode`: a game that could not
// start fails the run, and says why on `err`.
int BFGameExitCode(int runExitCode, std::ostream& err);
