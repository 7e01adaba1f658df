#pragma once
// The game's own commands of scripted runs (--input-script), which the engine cannot know: the
// executable runs with them and the tests that read its scripts parse with them.
#include "engine/app/input_script.h"

engine::ScriptCommands BFGameScriptCommands();
