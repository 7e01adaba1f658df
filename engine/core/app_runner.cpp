#include "engine/core/app_runner.h"

#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

namespace engine {

int RunApp(const CommandLineOptions& options, const RunHooks& hooks, std::ostream& err) {
  std::optional<std::int64_t> frames = options.frames;
  if (!options.headless) {
    // Until the window comes, a plain start is a short headless run that ends by itself.
    if (!frames) frames = kWindowlessDefaultFrames;
    err << "velmira: no window backend yet; running " << *frames << " frames headless\n";
  }
  if (!options.dataDir.empty()) DataFolder::SetSetting(options.dataDir);
  DataFolderResult folder = DataFolder::Ensure();
  if (!folder.Ok()) {
    err << "velmira: " << folder.error << "\n";
    return 1;
  }
  if (!SetLogFile(folder.path / "velmira.log")) err << "velmira: cannot write the log file in " << folder.path << "\n";
  EngineSettings settings;
  settings.clock = std::make_unique<RealClock>();
  settings.renderer = std::make_unique<NullRenderer>();
  if (!options.contentDir.empty()) settings.contentRoot = options.contentDir;
  Engine engine(std::move(settings));
  if (hooks.onStart) hooks.onStart(engine);

  if (!engine.IsSceneRegistered(kEmptySceneName)) engine.RegisterScene(kEmptySceneName, [](Scene&) {});
  std::string first = hooks.firstScene.empty() ? std::string(kEmptySceneName) : hooks.firstScene;
  if (!engine.LoadScene(first, LoadSceneMode::Single)) {
    err << "velmira: the first scene '" << first << "' could not be loaded (see the log)\n";
    SetLogFile({});
    return 1;
  }

  auto stop = [&] {
    if (hooks.stopRequested && hooks.stopRequested->load()) engine.RequestQuit();
    return engine.IsQuitRequested();
  };
  if (frames) {
    for (std::int64_t i = 0; i < *frames && !stop(); ++i) engine.Tick();
  } else {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    while (!stop()) {
      engine.Tick();
      int fps = engine.TargetFrameRate();
      if (fps > 0) {
        next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        auto now = clock::now();
        if (next < now) next = now;  // fell behind: do not try to catch up
        std::this_thread::sleep_until(next);
      }
    }
  }
  engine.ApplicationQuit();
  // The last changes of the session must reach the disk before the process goes.
  if (!Prefs::Current().Save()) LogError("preferences could not be saved at quit");
  LogInfo("ran {} frames", engine.FrameCount());
  SetLogFile({});
  return 0;
}

}  // namespace engine
