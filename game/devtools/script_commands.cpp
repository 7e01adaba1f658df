/*
 * Maps each command name to a spec with its own clicker, the second one in losing mode.
 */
#include "game/devtools/script_commands.h"

#include "game/devtools/stage_clicker.h"

engine::ScriptCommands BFGameScriptCommands() {
  engine::ScriptCommands commands;
  commands[BFStageClicker::kCommandName] = BFStageClicker::ScriptCommand();
  commands[BFStageClicker::kLoseCommandName] = BFStageClicker::ScriptCommand(true);
  return commands;
}
