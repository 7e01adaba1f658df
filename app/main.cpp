// The game executable: parses the flags and runs the game from its bootstrap scene.
#include "engine/app/app_runner.h"
#include "engine/core/command_line.h"
#include "game/devtools/script_commands.h"
#include "game/screens/common/scene_names.h"
#include "game/screens/scenes/game_start.h"
#include "game/services/services_ticker.h"
#if VELMIRA_DEV_TOOLS
#include "game/devtools/cheat/cheat_popup.h"
#include "game/devtools/cheat/editor_ads.h"
#include "game/devtools/fps_overlay.h"
#endif

#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace {
std::atomic<bool> g_StopRequested{false};

extern "C" void HandleStopSignal(int) { g_StopRequested.store(true); }
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  engine::CommandLineResult parsed = engine::ParseCommandLine(args);
  if (!parsed.ok) {
    std::cerr << "velmira: " << parsed.error << "\nTry 'velmira --help'.\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << engine::CommandLineHelp("velmira");
    return 0;
  }
  std::signal(SIGINT, HandleStopSignal);
  std::signal(SIGTERM, HandleStopSignal);
  engine::RunHooks hooks;
  hooks.onStart = [](engine::Engine& engine) {
    // The online services are local stand-ins here: no network is reached.
    BFOnlineServicesTicker::StartLocal();
    BFRegisterGame(engine);
#if VELMIRA_DEV_TOOLS
    BFRegisterCheatTools();
    // No advertising service in a development build: adverts are the local imitation.
    BFAds_Editor::Install();
#endif
  };
#if VELMIRA_DEV_TOOLS
  hooks.onFirstScene = [](engine::Engine&) { BFFpsOverlay::Install(); };
#endif
  BFGameRun::Headless = parsed.options.headless;
  hooks.firstScene = kBootstrapSceneName;
  hooks.stopRequested = &g_StopRequested;
  // Scripted runs may play the shown stage by the computer player's moves as clicks.
  hooks.scriptCommands = BFGameScriptCommands();
  const int exitCode = engine::RunApp(parsed.options, hooks, std::cerr);
  return BFGameExitCode(exitCode, std::cerr);
}
