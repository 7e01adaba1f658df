// velmira-stage: build a stage's first board from the binary table set and print it (see
// BFStageTool::Usage).
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/devtools/stage_tool.h"

int main(int argc, char** argv) {
  // The tool prints its own messages; the readers' log lines would repeat them.
  engine::SetLogToStderr(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return BFStageTool::Run(args, std::cout, std::cerr);
}
