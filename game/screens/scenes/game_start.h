#pragma once
// Wires the game into a run: registers its scenes, the main scene holding the process start.
#include "engine/core/engine.h"

inline constexpr const char* kMainSceneName = "00.Scene_Main";

// Registers the main scene (with BFMain) and the scenes the controllers load.
void BFRegisterGame(engine::Engine& engine);
