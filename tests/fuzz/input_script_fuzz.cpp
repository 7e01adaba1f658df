// libFuzzer entry for input scripts (built with -DVELMIRA_FUZZ=ON), read with a program command
// shaped like the game's "play-stage" (at most a timeout). Any text must read or be refused with
// the line at fault; a script that reads has steps on its own lines, in order, with waits that
// are never negative, and screenshot names that stay inside the screenshot folder.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/app/input_script.h"
#include "engine/core/log.h"

namespace {

const engine::ScriptCommands& Commands() {
  static const engine::ScriptCommands commands = [] {
    engine::ScriptCommandSpec spec;
    spec.run = [](engine::ScriptCall&) { return engine::ScriptStepState::Done; };
    spec.check = [](const std::vector<std::string>& args) {
      return args.size() <= 1 ? std::string() : std::string("takes at most a timeout (N frames or Ts)");
    };
    spec.timeoutArgument = 0;
    engine::ScriptCommands all;
    all["play-stage"] = spec;
    return all;
  }();
  return commands;
}

bool Valid(const engine::ScriptDelay& delay) { return std::isfinite(delay.value) && delay.value >= 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::InputScriptParse parsed = engine::ParseInputScript(text, Commands());
  if (!parsed.ok) {
    if (!parsed.error.starts_with("line ") || !parsed.steps.empty()) std::abort();
    return 0;
  }
  int lines = 1;
  for (char c : text) lines += c == '\n';
  int last = 0;
  const std::filesystem::path folder = "/screens";
  for (const auto& step : parsed.steps) {
    if (step.line <= last || step.line > lines) std::abort();
    last = step.line;
    if (!Valid(step.when) || !Valid(step.timeout)) std::abort();
    if (step.command == engine::ScriptCommand::Screenshot &&
        (folder / (step.name + ".png")).lexically_normal().parent_path() != folder)
      std::abort();
    if (step.command == engine::ScriptCommand::Program && !step.program) std::abort();
  }
  return 0;
}
