/*
 * Plays a stage on the offscreen screens by alternating clicker steps with engine ticks, and saves
 * pictures between them. The tag data manager is created before the screens and destroyed after
 * them, on the failing path as well as at the end. The clicker is first stepped when the stage
 * waits for input, so loading frames are ticked but not saved. The loop ends on enough moves, a
 * shown result, a failure or the frame limit.
 */
#include "game/devtools/stage_frames.h"

#include <fmt/format.h>

#include <ostream>
#include <string>
#include <system_error>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/loading_screen.h"
#include "game/core/main.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/data/stage_records.h"
#include "game/data/tag_data_manager.h"
#include "game/devtools/offscreen_screens.h"
#include "game/devtools/stage_clicker.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_launcher.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/screens_boot.h"

namespace {

// The tests run left to right, so a null scene or one without logic or flow gives false instead of
// being read.
bool WaitsForInput(const BFIngameStageScene* scene) {
  return scene != nullptr && scene->IsReady() && scene->Logic() != nullptr && scene->Logic()->Flow &&
         scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle;
}

}  // namespace

int BFStageFrames::Run(const BFStageFramesOptions& options, std::ostream& out, std::ostream& err) {
  if (options.Stage == nullptr) {
    err << "velmira-stage: no stage to show\n";
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.OutDir, ec);
  if (ec) {
    err << fmt::format("velmira-stage: cannot make {}: {}\n", options.OutDir.string(), ec.message());
    return 1;
  }
  // The screen and the computer player read the published tables of the game's own content.
  BFSingleton<BFTagDataManager>::Create();
  BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
  std::shared_ptr<const BFStageData> stage = options.Stage;
  auto screens = std::make_unique<BFOffscreenScreens>(std::filesystem::path(), [stage] {
    BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [stage] {
      auto scene = std::make_shared<BFIngameStageScene>();
      // The lambdas hold their own reference to the stage, so the lookup works whenever the scene
      // is made. It answers for this stage's UID and gives null for others.
      scene->SetStageLookup([stage](uint32_t uid) { return uid == stage->UID ? stage : nullptr; });
      return std::static_pointer_cast<BFSceneControllerBase>(scene);
    };
  });
  // The tables are loaded only if the screens are ready. Both failures end here, so IsReady is
  // asked again to choose the message.
  if (!screens->IsReady() || tables->LoadBinaryTagRoot(BFLanguageType::ENG) == nullptr) {
    err << (screens->IsReady() ? "velmira-stage: the game's tables did not load\n"
                               : "velmira-stage: no offscreen renderer\n");
    screens.reset();
    BFSingleton<BFTagDataManager>::DestroyInstance();
    return 1;
  }
  engine::Engine* e = &screens->Engine();
  engine::SdlRenderer* renderer = screens->Renderer();
  BFSceneFrameworkManager* manager = screens->Manager();

  auto info = std::make_shared<StageStartInfo>();
  BFStageLauncher::FillFromStage(*info, *stage, false, 0);
  if (options.Seed != 0) info->RandomSeed = options.Seed;
  manager->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                     LoadingShowType::OnlyHide);

  auto current = [manager] { return dynamic_cast<BFIngameStageScene*>(manager->CurrentFramework()); };
  // Starts as a failure, so a refused move or the frame limit leaves it at 1. Only reaching the
  // moves or the result sets 0.
  int result = 1;
  BFStageClicker clicker;
  int32_t frame = 0, written = 0;
  bool playing = false;
  for (; frame < options.MaxFrames; ++frame) {
    // Looked up anew in each pass, as the current framework can change during a tick.
    BFIngameStageScene* scene = current();
    if (!playing && WaitsForInput(scene)) playing = true;
    if (playing) {
      // The move count rises as soon as the stage has spent the move. Requiring the stage to wait
      // again keeps the loop going until that turn has played out on screen.
      if (clicker.MovesPlayed() >= options.Moves && WaitsForInput(scene)) {
        result = 0;
        break;
      }
      std::string reason;
      const engine::ScriptStepState state = clicker.Step(reason);
      if (state == engine::ScriptStepState::Done) {
        result = 0;
        break;
      }
      if (state == engine::ScriptStepState::Failed) {
        err << "velmira-stage: the stage cannot be played on: " << reason << "\n";
        break;
      }
    }
    e->Tick();
    // Loading frames count in frame but not in written, so files are numbered without gaps. If
    // play starts at frame 101 with Every at 2, frame 102 becomes frame_00000.png and frame 104
    // becomes frame_00001.png. The max keeps an Every of 0 from dividing by zero.
    if (playing && frame % std::max(1, options.Every) == 0) {
      std::string problem;
      const auto path = options.OutDir / fmt::format("frame_{:05d}.png", written);
      if (!renderer->SaveFrame(path, &problem)) {
        err << "velmira-stage: " << problem << "\n";
        result = 1;
        break;
      }
      ++written;
    }
  }
  // Each break leaves frame below the limit, so this is printed only when the loop ran out.
  if (frame >= options.MaxFrames) err << fmt::format("velmira-stage: stopped after {} frames\n", frame);
  out << fmt::format("{} frames written to {} ({} moves played)\n", written, options.OutDir.string(),
                     clicker.MovesPlayed());

  screens.reset();
  BFSingleton<BFTagDataManager>::DestroyInstance();
  return result;
}
