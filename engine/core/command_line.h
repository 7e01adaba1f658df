#pragma once
// The game executable's flags.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLineOptions {
  bool help = false;
  bool headless = false;
  bool offline = false;                 // the device reports no internet
  std::optional<std::int64_t> frames;   // run this many frames, then quit; unset: until quit
  std::filesystem::path dataDir;        // empty: the platform's default data folder
  std::filesystem::path contentDir;     // empty: the build's content folder
  std::filesystem::path screenshot;     // draw offscreen and write the last frame here as PNG
  std::filesystem::path inputScript;    // play this script of input events (input_script.h)
  std::filesystem::path screenshotDir;  // where the script's screenshots go
};

struct CommandLineResult {
  bool ok = false;
  std::string error;  // set when !ok
  CommandLineOptions options;
};

// `args` without the program name. Flags take their value as the next argument or after "=".
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp(std::string_view program);

}  // namespace engine
