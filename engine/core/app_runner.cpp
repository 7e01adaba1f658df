/*
 * Runs one session of the engine from start to finish and returns the process exit code. It
 * settles the data folder and log first, then builds the renderer, engine, audio and input hook,
 * loads the first scene, and ticks until a frame count runs out or a quit is requested. Window
 * events, the caller's stop flag and the engine itself all end the loop through the engine's one
 * quit request. The caller's hooks run before scene registration is completed and again after the
 * first scene loads.
 */
#include "engine/core/app_runner.h"

#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/audio/audio_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_draw.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

namespace engine {

int RunApp(const CommandLineOptions& options, const RunHooks& hooks, std::ostream& err) {
  std::optional<std::int64_t> frames = options.frames;
  bool screenshot = !options.screenshot.empty();
  // A screenshot needs a drawn frame, so it defaults to one tick; an explicit count wins, and the
  // picture is then saved after the last tick.
  if (screenshot && !frames) frames = 1;
  if (!options.dataDir.empty()) DataFolder::SetSetting(options.dataDir);
  DataFolderResult folder = DataFolder::Ensure();
  if (!folder.Ok()) {
    err << "velmira: " << folder.error << "\n";
    return 1;
  }
  if (!SetLogFile(folder.path / "velmira.log")) err << "velmira: cannot write the log file in " << folder.path << "\n";
  EngineSettings settings;
  settings.clock = std::make_unique<RealClock>();
  SdlRenderer* sdl = nullptr;
  if (options.headless) {
    settings.renderer = std::make_unique<NullRenderer>();
  } else {
    std::string message;
    auto renderer = SdlRenderer::Create({screenshot ? SdlTarget::Offscreen : SdlTarget::Window}, &message);
    if (!message.empty()) err << "velmira: " << message << "\n";
    if (!renderer) {
      SetLogFile({});
      return 1;
    }
    // Nothing to look at offscreen: without --frames such a run ends by itself.
    if (!screenshot && renderer->IsOffscreen() && !frames) {
      frames = kWindowlessDefaultFrames;
      err << "velmira: running " << *frames << " frames offscreen\n";
    }
    renderer->SetFrameSource(CollectUiDrawList);
    // Plain observer pointer: ownership moves into the settings and then the engine, which
    // outlives each use below. It stays null when headless.
    sdl = renderer.get();
    settings.renderer = std::move(renderer);
  }
  if (!options.contentDir.empty()) settings.contentRoot = options.contentDir;
  Engine engine(std::move(settings));
  // Sound only where a player can hear it; a machine with no audio device falls back to null.
  AudioSystem::Open(options.headless || screenshot ? AudioBackendKind::Null : AudioBackendKind::Sdl);
  engine.SetInputHook([&engine, sdl] {
    InputSystem& input = InputSystem::Get();
    if (sdl && !sdl->IsOffscreen() && !PumpSdlEvents(input, sdl)) engine.RequestQuit();  // the window closed
    input.ProcessFrame();
  });
  if (hooks.onStart) hooks.onStart(engine);

  // Checked after onStart, so a scene the caller registered under this name is kept.
  if (!engine.IsSceneRegistered(kEmptySceneName)) engine.RegisterScene(kEmptySceneName, [](Scene&) {});
  std::string first = hooks.firstScene.empty() ? std::string(kEmptySceneName) : hooks.firstScene;
  if (!engine.LoadScene(first, LoadSceneMode::Single)) {
    err << "velmira: the first scene '" << first << "' could not be loaded (see the log)\n";
    SetLogFile({});
    return 1;
  }
  if (hooks.onFirstScene) hooks.onFirstScene(engine);

  // Asked before each tick, so a quit raised during a tick lets that tick finish, and a count of 0
  // runs none.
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
        // Stepping from the last deadline, not from now, absorbs the tick's own time: at 50 fps a
        // 5 ms tick leaves about 15 ms of sleep.
        next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        auto now = clock::now();
        if (next < now) next = now;  // fell behind: do not try to catch up
        std::this_thread::sleep_until(next);
      }
    }
  }
  int exitCode = 0;
  if (screenshot && sdl) {
    std::string error;
    if (sdl->FramesRendered() == 0) {
      err << "velmira: no frame was drawn, so " << options.screenshot.string() << " was not written\n";
      exitCode = 1;
    } else if (!sdl->SaveFrame(options.screenshot, &error)) {
      err << "velmira: " << error << "\n";
      exitCode = 1;
    }
  }
  engine.ApplicationQuit();
  // The last changes of the session must reach the disk before the process goes.
  if (!Prefs::Current().Save()) LogError("preferences could not be saved at quit");
  LogInfo("ran {} frames", engine.FrameCount());
  SetLogFile({});
  return exitCode;
}

}  // namespace engine
