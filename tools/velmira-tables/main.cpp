// velmira-tables: compile, dump and check the game's table set (see BFTableTool::Usage).
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/data/record_reflection.h"
#include "game/data/table_tool.h"

int main(int argc, char** argv) {
  // The tool prints its own messages; the readers' log lines would repeat them.
  engine::SetLogToStderr(false);
  BFTagTypeRegistry::Init();
  std::vector<std::string> args(argv + 1, argv + argc);
  return BFTableTool::Run(args, std::cout, std::cerr);
}
