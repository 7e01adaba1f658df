#include "engine/app/app_runner.h"

#include "engine/app/input_script.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clipboard.h"
#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/online/network.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_draw.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

namespace engine {
namespace {

// The frame last drawn, as PNG. A window's frame cannot be read back once it has been shown
// (its back buffer is undefined after the swap), so its draw list is drawn again offscreen.
bool SaveLastFrame(SdlRenderer& sdl, const std::filesystem::path& path, std::string* error) {
  if (sdl.FramesRendered() == 0) {
    if (error) *error = "no frame has been drawn yet";
    return false;
  }
  if (sdl.IsOffscreen()) return sdl.SaveFrame(path, error);
  // Where the rasterizer drew the window its pixels are still there. Drawing the list again is
  // the last resort: textures it names may have been freed since the frame (a closed popup's).
  if (SDL_Surface* frame = sdl.LastWindowFrame()) return SavePng(frame, path, error);
  const DrawList& list = sdl.LastDrawList();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, list.Width()), std::max(1, list.Height()), 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    if (error) *error = std::string("cannot make a frame for ") + path.string() + ": " + SDL_GetError();
    return false;
  }
  SoftRaster raster;
  raster.Draw(list, shot);
  bool ok = SavePng(shot, path, error);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace

int RunApp(const CommandLineOptions& options, const RunHooks& hooks, std::ostream& err) {
  std::optional<std::int64_t> frames = options.frames;
  bool screenshot = !options.screenshot.empty();
  // A scripted run draws its screenshot when the script is done, however long that takes.
  if (screenshot && !frames && options.inputScript.empty()) frames = 1;
  std::vector<InputScriptStep> script;
  if (!options.inputScript.empty()) {
    InputScriptParse parsed = LoadInputScript(options.inputScript, hooks.scriptCommands);
    if (!parsed.ok) {
      err << "velmira: input script " << parsed.error << "\n";
      return 2;
    }
    script = std::move(parsed.steps);
  }
  if (!options.dataDir.empty()) DataFolder::SetSetting(options.dataDir);
  DataFolderResult folder = DataFolder::Ensure();
  if (!folder.Ok()) {
    err << "velmira: " << folder.error << "\n";
    return 1;
  }
  if (!SetLogFile(folder.path / "velmira.log")) err << "velmira: cannot write the log file in " << folder.path << "\n";
  Network::SetReachable(!options.offline);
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
    // Nothing to look at offscreen: without --frames such a run ends by itself (a scripted one
    // when its script does).
    if (!screenshot && renderer->IsOffscreen() && !frames && options.inputScript.empty()) {
      frames = kWindowlessDefaultFrames;
      err << "velmira: running " << *frames << " frames offscreen\n";
    }
    renderer->SetFrameSource(CollectUiDrawList);
    if (!renderer->IsOffscreen()) {
      Clipboard::SetSystem({[](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
                            [] {
                              if (!SDL_HasClipboardText()) return std::string();
                              char* text = SDL_GetClipboardText();
                              std::string copy = text ? text : "";
                              SDL_free(text);
                              return copy;
                            }});
    }
    sdl = renderer.get();
    settings.renderer = std::move(renderer);
  }
  std::unique_ptr<InputScriptPlayer> player;
  if (!options.inputScript.empty()) {
    InputScriptPlayer::SaveFrame save;
    if (sdl)
      save = [sdl](const std::filesystem::path& path, std::string* error) { return SaveLastFrame(*sdl, path, error); };
    player = std::make_unique<InputScriptPlayer>(std::move(script), options.screenshotDir, std::move(save));
    if (std::string why = player->CheckRunnable(); !why.empty()) {
      err << "velmira: input script " << options.inputScript.string() << ": " << why << "\n";
      SetLogFile({});
      return 2;
    }
  }
  bool endWithScript = player && !frames && (!sdl || sdl->IsOffscreen());
  if (!options.contentDir.empty()) settings.contentRoot = options.contentDir;
  // Owned here so that it goes, with everything its tear-down logs, before the log file closes.
  auto owned = std::make_unique<Engine>(std::move(settings));
  Engine& engine = *owned;
  // Sound only where a player can hear it; a machine with no audio device falls back to null.
  AudioSystem::Open(options.headless || screenshot ? AudioBackendKind::Null : AudioBackendKind::Sdl);
  engine.SetInputHook([&engine, sdl] {
    InputSystem& input = InputSystem::Get();
    if (sdl && !sdl->IsOffscreen() && !PumpSdlEvents(input, sdl)) engine.RequestQuit();  // the window closed
    input.ProcessFrame();
  });
  if (hooks.onStart) hooks.onStart(engine);

  if (!engine.IsSceneRegistered(kEmptySceneName)) engine.RegisterScene(kEmptySceneName, [](Scene&) {});
  std::string first = hooks.firstScene.empty() ? std::string(kEmptySceneName) : hooks.firstScene;
  if (!engine.LoadScene(first, LoadSceneMode::Single)) {
    err << "velmira: the first scene '" << first << "' could not be loaded (see the log)\n";
    owned.reset();
    SetLogFile({});
    return 1;
  }
  if (hooks.onFirstScene) hooks.onFirstScene(engine);

  auto stop = [&] {
    if (hooks.stopRequested && hooks.stopRequested->load()) engine.RequestQuit();
    if (player && !engine.IsQuitRequested()) {
      player->BeforeFrame(engine);
      if (player->Failed() || (endWithScript && player->Done())) engine.RequestQuit();
    }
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
  int exitCode = 0;
  if (player && player->Failed()) {
    err << "velmira: input script " << options.inputScript.string() << ": " << player->Error() << "\n";
    exitCode = 1;
  } else if (player && !player->Done() && !engine.IsQuitRequested()) {
    err << "velmira: the run ended before its input script did, at " << player->Position() << "\n";
    exitCode = 1;
  }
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
  owned.reset();
  Clipboard::SetSystem({});
  SetLogFile({});
  return exitCode;
}

}  // namespace engine
