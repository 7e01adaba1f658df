// A drag the stage refuses, in the in-game scene as the game registers it: the two blocks lean
// toward each other on screen and come back, and the stage keeps waiting for a move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_registry.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_board_blocks.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_board_builder.h"
#include "game/stage/stage_launcher.h"
#include "tests/support/devtools/game_screens_engine.h"
#include "tests/support/finger_drag.h"
#include "tests/support/stage/content_stage.h"

namespace {

// Finds a swap the stage's scanner turns down, drags it with a synthetic finger and follows both
// blocks frame by frame. The fixture's factory builds the scene, DeadSwap picks the pair from the
// live board, and CellOnScreen turns its cells into drag points. Block uids are noted before the
// drag, and afterwards they lead to the views, the widgets and the model cells, so all three are
// checked for the same two blocks.
constexpr uint32_t kStageUid = 1013;

class RefusedSwapSceneTest : public ::testing::Test {
 protected:
  void RegisterScenes() {
    BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [this] {
      auto scene = std::make_shared<BFIngameStageScene>();
      scene->SetStageLookup([](uint32_t uid) { return uid == kStageUid ? CompiledContentStage(uid) : nullptr; });
      m_Scene = scene;
      return std::static_pointer_cast<BFSceneControllerBase>(scene);
    };
  }
  std::shared_ptr<BFIngameStageScene> Scene() const { return m_Scene.lock(); }
  // Safe to poll during the scene change, as every pointer on the way to the flow is tested before
  // use.
  bool WaitsForInput() const {
    auto scene = Scene();
    return scene && scene->IsReady() && scene->Logic() && scene->Logic()->Flow &&
           scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle;
  }
  engine::Vector2 CellOnScreen(BoardCoord cell) const {
    const engine::Vector2 w = Scene()->Layout().CellToWorld(static_cast<float>(cell.X), static_cast<float>(cell.Y));
    const engine::Vector3 p = velmira_testing::GameScreensEngine::UiCamera()->WorldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y};
  }
  // Two plain neighbours in play, both with widgets, whose swap lines up nothing.
  std::optional<std::pair<BoardCoord, BoardCoord>> DeadSwap() const {
    auto scene = Scene();
    BFIngameLogicManager& logic = *scene->Logic();
    const BFBoardModel& board = logic.Stage.Board;
    BFMatchScanner& scanner = logic.Stage.Scanner;
    for (int32_t y = board.MinY(); y < board.PlayableMaxY(); ++y)
      for (int32_t x = board.MinX(); x + 1 < board.MaxX(); ++x) {
        const BoardCoord a{x, y};
        const BoardCoord b{x + 1, y};
        const BFBoardBlock* p = board.GetBlock(a.X, a.Y);
        const BFBoardBlock* q = board.GetBlock(b.X, b.Y);
        // A pair with a wall between is passed over, so the refusal under test comes from a swap
        // that matches nothing and not from the wall.
        if (p == nullptr || q == nullptr || !board.IsPlayableCell(a.X, a.Y) || !board.IsPlayableCell(b.X, b.Y) ||
            !p->IsPlainNormal() || !q->IsPlainNormal() || board.HasWallBetween(a, b))
          continue;
        if (scene->Blocks().FindByUid(p->Uid) == nullptr || scene->Blocks().FindByUid(q->Uid) == nullptr) continue;
        // Both questions must be answered no: a swap that either a pattern or the validity check
        // accepts could be played and would spend a move.
        if (!scanner.AnyPatternAllowsSwap(a, b) && !scanner.IsValidSwap(a, b)) return std::make_pair(a, b);
      }
    return std::nullopt;
  }
  void Drag(engine::Vector2 from, engine::Vector2 to) { velmira_testing::FingerDrag(*m_Engine, from, to); }
  // Adds up the sideways and upright offsets without their signs, so a lean in any direction
  // counts as positive: an offset of (-12, 0) gives 12, and a widget at rest gives 0.
  static float Lean(const BFUIBlock* widget) {
    const engine::Vector3 at = widget->GetReserveSwapLocalPosition();
    return std::abs(at.x) + std::abs(at.y);
  }

  // Comes before the screens engine because the factory that engine registers writes to it; the
  // engine pointer in turn needs the screens engine built first.
  std::weak_ptr<BFIngameStageScene> m_Scene;
  velmira_testing::GameScreensEngine m_Screens{[this] { RegisterScenes(); }};
  engine::Engine* m_Engine = &m_Screens.Engine();
};

TEST_F(RefusedSwapSceneTest, ARefusedDragLeansBothBlocksOverAndBackAndSpendsNoMove) {
  auto info = std::make_shared<StageStartInfo>();
  BFStageLauncher::FillFromStage(*info, *CompiledContentStage(kStageUid), false, 3);
  m_Screens.Manager()->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                                 LoadingShowType::OnlyHide);
  ASSERT_TRUE(m_Screens.FramesUntil([&] { return WaitsForInput(); }, 1200)) << "the stage never waited for a move";
  auto scene = Scene();
  const auto dead = DeadSwap();
  ASSERT_TRUE(dead.has_value()) << "the board has no refused swap";
  const BFBoardModel& board = scene->Logic()->Stage.Board;
  // Uids are stored, not block pointers, so the cells can be compared later whatever the board did
  // in between.
  const uint32_t a = board.GetBlock(dead->first.X, dead->first.Y)->Uid;
  const uint32_t b = board.GetBlock(dead->second.X, dead->second.Y)->Uid;
  const int32_t moves = scene->Logic()->Stage.PlayState.MovesLeft;

  Drag(CellOnScreen(dead->first), CellOnScreen(dead->second));
  // Both views bounce, and the widgets on screen lean out of their cells part of the way.
  float leanA = 0.0f;
  // The peaks are kept over all sampled frames, since the lean passes and a single late look could
  // find the widgets already home. With leans of 0, 9 and 4 in three frames, the peak stays 9.
  float leanB = 0.0f;
  bool bounced = false;
  for (int i = 0; i < 10; ++i) {
    m_Engine->RunFrames(1);
    const BFBlockView* va = scene->Views().FindByUid(a);
    const BFBlockView* vb = scene->Views().FindByUid(b);
    ASSERT_TRUE(va != nullptr && vb != nullptr);
    // Both views must be in SwapFailed in the same frame; once seen, the flag stays set even after
    // they leave that state.
    bounced = bounced || (va->CurrentStateType() == BFBlockViewStateType::SwapFailed &&
                          vb->CurrentStateType() == BFBlockViewStateType::SwapFailed);
    leanA = std::max(leanA, Lean(scene->Blocks().FindByUid(a)));
    leanB = std::max(leanB, Lean(scene->Blocks().FindByUid(b)));
  }
  EXPECT_TRUE(bounced) << "the refused drag played no swap-and-back";
  EXPECT_GT(leanA, 1.0f);
  EXPECT_GT(leanB, 1.0f);

  // Time for the blocks to come back, after which the stage must be idle again with its move count
  // untouched.
  m_Engine->RunFrames(60);
  EXPECT_TRUE(WaitsForInput());
  EXPECT_EQ(scene->Logic()->Stage.PlayState.MovesLeft, moves);
  EXPECT_EQ(board.GetBlock(dead->first.X, dead->first.Y)->Uid, a);
  EXPECT_EQ(board.GetBlock(dead->second.X, dead->second.Y)->Uid, b);
  // Being back takes two things: the view has finished its work, and the widget's offset has
  // dropped to practically nothing, where the bounce had to exceed 1.
  for (const uint32_t uid : {a, b}) {
    EXPECT_FALSE(scene->Views().FindByUid(uid)->IsBusy()) << uid;
    EXPECT_LT(Lean(scene->Blocks().FindByUid(uid)), 0.01f) << "the widget came back to its cell";
  }
}

}  // namespace
