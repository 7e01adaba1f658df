// Start to the first screen, as the executable runs it but offscreen and without sound: the
// bootstrap, the splash, the main scene's boot and the Intro's load, then the switch out of the
// Intro, on the real clock paced at the game's frame rate. Arg 0 is a new player's start (it ends
// in the first stage); arg 1 starts again over the account such a start made, with the first
// stage cleared, and ends in the lobby. Every start runs in a fresh process. The figures are the
// mean of the iterations.
//
// splash_s is the splash's own time (its pauses and its fade, as the splash is set up);
// beyond_splash_s is the rest of the way, the time a player waits on start-up work.
// stalled_s adds up what frames took beyond one frame at the target rate, and longest_frame_ms
// is the worst of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/audio_system.h"
#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/motion/tweener.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_draw.h"
#include "game/core/app_environment.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/player/local_save_manager.h"
#include "game/screens/common/scene_names.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/splash_scenes.h"
#include "game/services/services_ticker.h"

namespace {

struct StartRun {
  bool reached = false;
  BFSceneType screen = BFSceneType::None;
  double totalSeconds = 0;
  double splashSeconds = 0;
  double stalledSeconds = 0;
  double longestFrameSeconds = 0;
  long frames = 0;
};

// One start in a fresh engine, until the Intro has handed over and that screen's switch is done.
StartRun RunStart(const std::filesystem::path& content) {
  BFAppEnvironment::ResetForTests();
  BFResourceCache::ResetForTests();
  engine::Prefs::ResetCurrent();
  engine::EngineSettings settings;
  settings.clock = std::make_unique<engine::RealClock>();
  settings.contentRoot = content;
  std::string message;
  auto renderer = engine::SdlRenderer::Create({engine::SdlTarget::Offscreen}, &message);
  if (!renderer) return {};
  renderer->SetFrameSource(engine::CollectUiDrawList);
  settings.renderer = std::move(renderer);
  auto owned = std::make_unique<engine::Engine>(std::move(settings));
  engine::Engine& engine = *owned;
  engine::AudioSystem::Open(engine::AudioBackendKind::Null);
  engine.SetInputHook([] { engine::InputSystem::Get().ProcessFrame(); });
  BFOnlineServicesTicker::StartLocal();
  BFRegisterGame(engine);
  BFGameRun::Headless = false;

  StartRun run;
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  engine.LoadScene(kBootstrapSceneName, engine::LoadSceneMode::Single);
  auto next = start;
  bool splashSeen = false;
  for (int i = 0; i < 60 * 60 && !engine.IsQuitRequested(); ++i) {
    const auto before = clock::now();
    engine.Tick();
    const double took = std::chrono::duration<double>(clock::now() - before).count();
    const double frame = 1.0 / std::max(1, engine.TargetFrameRate());
    run.longestFrameSeconds = std::max(run.longestFrameSeconds, took);
    run.stalledSeconds += std::max(0.0, took - frame);
    ++run.frames;
    if (!splashSeen && engine::SceneManager::ActiveSceneName() == kSplashSceneName) {
      const engine::Scene* scene = engine.GetActiveScene();
      for (std::size_t r = 0; scene != nullptr && r < scene->RootCount(); ++r)
        if (auto* splash = scene->RootAt(r)->GetComponent<BFSplashScreen>()) {
          splashSeen = true;
          const engine::Tweener* fade = splash->m_Tweener.Get();
          run.splashSeconds =
              splash->m_StartTweenDelayTime + (fade ? fade->Duration() : 0.0f) + splash->m_LoadNextSceneDelayTime;
        }
    }
    const BFSceneFrameworkManager* manager = BFSingleton<BFSceneFrameworkManager>::Instance();
    if (manager != nullptr && !manager->IsLoading() &&
        (manager->CurrentSceneType() == BFSceneType::InField || manager->CurrentSceneType() == BFSceneType::InGame)) {
      run.reached = true;
      run.screen = manager->CurrentSceneType();
      break;
    }
    next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(frame));
    if (const auto now = clock::now(); next < now) next = now;
    std::this_thread::sleep_until(next);
  }
  run.totalSeconds = std::chrono::duration<double>(clock::now() - start).count();
  engine.ApplicationQuit();
  engine::Prefs::Current().Save();
  owned.reset();
  BFAppEnvironment::ResetForTests();
  BFResourceCache::ResetForTests();
  return run;
}

// The account the first start made, as a player who has cleared the first stage holds it.
bool ClearFirstStage() {
  BFLocalSaveManager store;
  store.Init();
  store.LoadAccount();
  if (store.Account().UserData.UserID.empty()) return false;
  store.Account().UserData.BestClearStageLevel = std::max(1, store.Account().UserData.BestClearStageLevel);
  // The first stage was left, not interrupted: nothing to resume.
  store.Account().OnlyClientData.LastTryStageLevel = 0;
  return store.SaveNow();
}

void Report(benchmark::State& state, const StartRun& sum, int runs) {
  const double n = std::max(1, runs);
  state.counters["total_s"] = sum.totalSeconds / n;
  state.counters["splash_s"] = sum.splashSeconds / n;
  state.counters["beyond_splash_s"] = (sum.totalSeconds - sum.splashSeconds) / n;
  state.counters["stalled_s"] = sum.stalledSeconds / n;
  state.counters["longest_frame_ms"] = sum.longestFrameSeconds * 1000.0;
  state.counters["frames"] = static_cast<double>(sum.frames) / n;
}

// A start in a process of its own, so nothing the earlier ones made (rasterised art, read
// tables, the engine's caches) is there to find: the figures are those of a cold start.
template <class F>
bool InChild(F&& body, StartRun* run) {
  int pipe[2];
  if (::pipe(pipe) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::close(pipe[0]);
    StartRun result = body();
    const bool written = ::write(pipe[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::_exit(written ? 0 : 1);
  }
  ::close(pipe[1]);
  StartRun result;
  const bool read = ::read(pipe[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  if (run) *run = result;
  return true;
}

void StartToFirstScreen(benchmark::State& state) {
  const std::filesystem::path content = VELMIRA_DEFAULT_CONTENT_DIR;
  std::string pattern = (std::filesystem::temp_directory_path() / "velmira-start-XXXXXX").string();
  const std::filesystem::path data = mkdtemp(pattern.data());
  engine::DataFolder::SetSetting(data);
  const bool lobby = state.range(0) != 0;
  StartRun run, sum;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(data, ec)) std::filesystem::remove_all(entry, ec);
    if (lobby) {
      // A first start makes the account; it then holds a cleared first stage.
      StartRun cleared;
      const bool made = InChild(
          [&] {
            RunStart(content);
            StartRun r;
            r.reached = ClearFirstStage();
            return r;
          },
          &cleared);
      if (!made || !cleared.reached) {
        state.SkipWithError("the first start made no account");
        break;
      }
    }
    state.ResumeTiming();
    if (!InChild([&] { return RunStart(content); }, &run) || !run.reached) {
      state.SkipWithError("the start never reached its first screen");
      break;
    }
    if (lobby && run.screen != BFSceneType::InField) {
      state.SkipWithError("a returning player's start did not end in the lobby");
      break;
    }
    sum.totalSeconds += run.totalSeconds;
    sum.splashSeconds += run.splashSeconds;
    sum.stalledSeconds += run.stalledSeconds;
    sum.longestFrameSeconds = std::max(sum.longestFrameSeconds, run.longestFrameSeconds);
    sum.frames += run.frames;
    ++runs;
  }
  Report(state, sum, runs);
  engine::DataFolder::Reset();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}
// 0: a new player's start (into the first stage); 1: a returning player's (into the lobby).
BENCHMARK(StartToFirstScreen)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
