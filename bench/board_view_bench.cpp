// The board view of a 9 x 9 stage board: a rebuild for the next stage (cells, overlays,
// decorations and 81 block widgets, all from the pools), one frame of it drawn offscreen, and
// frames of the whole in-game scene while a move cascades.
#include "bench/bench_content.h"
#include "bench/board_view_screen.h"
#include "engine/core/engine.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/devtools/offscreen_screens.h"
#include "game/pipeline/board_layout.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_board_blocks.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_launcher.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using bench_screen::BoardViewScreen;

void BM_BoardViewRebuild(benchmark::State& state) {
  BoardViewScreen screen;
  screen.engine->RunFrames(1);
  for (auto _ : state) {
    screen.Rebuild();
    screen.engine->RunFrames(1);  // the end of the frame frees what the rebuild dropped
  }
  state.counters["cells"] = static_cast<double>(screen.board->CellViewCount());
  state.counters["blocks"] = static_cast<double>(screen.blocks.Count());
}
BENCHMARK(BM_BoardViewRebuild)->Unit(benchmark::kMillisecond);

void BM_BoardViewFrame(benchmark::State& state) {
  BoardViewScreen screen;
  screen.engine->RunFrames(2);
  for (auto _ : state) screen.engine->RunFrames(1);
}
BENCHMARK(BM_BoardViewFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// --- a stage in a cascade ---

namespace cascade {

// The first swap the rules take, rows top down; false when none.
bool FindSwap(BFIngameLogicManager& logic, BoardCoord& a, BoardCoord& b) {
  BFBoardModel& board = logic.Stage.Board;
  BFMatchScanner& scanner = logic.Stage.Scanner;
  for (int32_t y = board.MinY(); y < board.PlayableMaxY(); ++y)
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
      for (BoardCoord other : {BoardCoord{x + 1, y}, BoardCoord{x, y + 1}}) {
        const BoardCoord here{x, y};
        if (!board.IsPlayableCell(other.X, other.Y) || board.HasWallBetween(here, other)) continue;
        if (scanner.AnyPatternAllowsSwap(here, other) || scanner.IsValidSwap(here, other)) {
          a = here;
          b = other;
          return true;
        }
      }
  return false;
}

}  // namespace cascade

// One frame of the in-game scene on a 9 x 9 content stage while a move plays out: the fall,
// the destroys with their effects, the hits and the flights, drawn offscreen. Frames outside a
// turn (waiting for the move) are not timed. 1004: walls and covered blocks; 1024: lights.
void BM_BoardViewCascadeFrame(benchmark::State& state) {
  const bench_content::CompiledContent& content = bench_content::Content();
  auto stages =
      content.root ? std::dynamic_pointer_cast<BFStageCategory>(content.root->GetCategory("StageCategory")) : nullptr;
  const std::shared_ptr<BFStageData>* stage =
      stages ? stages->Datas.Find(static_cast<uint32_t>(state.range(0))) : nullptr;
  if (stage == nullptr) {
    state.SkipWithError("the stage is not in the content");
    return;
  }
  std::weak_ptr<BFIngameStageScene> weak;
  const std::shared_ptr<BFStageData> data = *stage;
  BFOffscreenScreens screens(VELMIRA_DEFAULT_CONTENT_DIR, [&] {
    BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [&] {
      auto scene = std::make_shared<BFIngameStageScene>();
      scene->SetStageLookup([data](uint32_t) { return data; });
      weak = scene;
      return std::static_pointer_cast<BFSceneControllerBase>(scene);
    };
  });
  if (!screens.IsReady()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  auto info = std::make_shared<StageStartInfo>();
  BFStageLauncher::FillFromStage(*info, *data, false, 1000);
  screens.Manager()->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                               LoadingShowType::OnlyHide);
  auto waiting = [&] {
    auto scene = weak.lock();
    return scene && scene->IsReady() && scene->Logic() && scene->Logic()->Flow &&
           scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle &&
           !scene->Logic()->Director.IsBusy();
  };
  for (int i = 0; i < 3600 && !waiting(); ++i) screens.Engine().RunFrames(1);
  if (!waiting()) {
    state.SkipWithError("the stage never waited for a move");
    return;
  }
  int64_t frames = 0;
  int64_t moves = 0;
  int64_t effects = 0;
  int32_t mostEffects = 0;
  for (auto _ : state) {
    if (waiting()) {
      state.PauseTiming();
      auto scene = weak.lock();
      BoardCoord a, b;
      if (!cascade::FindSwap(*scene->Logic(), a, b) || !scene->Logic()->Flow->OnSwapRequestedDirect(a, b)) {
        state.ResumeTiming();
        state.SkipWithError("the stage offers no move");
        return;
      }
      ++moves;
      // The swap's own frames are part of the move; the timed ones start with it.
      state.ResumeTiming();
    }
    screens.Engine().RunFrames(1);
    ++frames;
    const int32_t playing = BFUIEffect::GetActiveListCount();
    effects += playing;
    mostEffects = std::max(mostEffects, playing);
  }
  state.SetItemsProcessed(frames);
  state.counters["moves"] = static_cast<double>(moves);
  // The effects (additive glows, sparks, bursts) playing in a timed frame, on average and at most.
  state.counters["effects"] = frames > 0 ? static_cast<double>(effects) / static_cast<double>(frames) : 0.0;
  state.counters["effects_max"] = static_cast<double>(mostEffects);
}
BENCHMARK(BM_BoardViewCascadeFrame)->Arg(1004)->Arg(1024)->Unit(benchmark::kMillisecond);
