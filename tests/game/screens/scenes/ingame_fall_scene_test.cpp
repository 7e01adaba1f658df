// One fall on the stage screen, frame by frame: after a match the refill waits its freeze,
// enters from above hidden and fades in, gathers speed down its column, lands on its cell and
// bounces there; six frames of it are kept as golden images.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/sprite.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_move_states.h"
#include "game/pipeline/block_view_registry.h"
#include "game/presentation/handlers/ui_block_widget.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_launcher.h"
#include "tests/engine/render/golden.h"
#include "tests/support/devtools/content_stage_scene.h"
#include "tests/support/devtools/game_screens_engine.h"
#include "tests/support/screens/matching_swap.h"
#include "tests/support/stage/content_stage.h"

namespace {

constexpr uint32_t kStageUid = 1013;

class IngameFallSceneTest : public velmira_testing::ContentStageSceneTest {
 protected:
  std::shared_ptr<BFIngameStageScene> Enter() { return EnterStage(kStageUid) ? m_Scene.lock() : nullptr; }

  // A view that has just started to fall in from above the board, with its widget.
  BFBlockView* EnteringView(BFIngameStageScene& scene) {
    BFBlockViewRegistry& views = scene.Views();
    for (int32_t i = 0; i < views.ViewCount(); ++i) {
      BFBlockView* view = views.GetViewByIndex(i);
      if (view == nullptr || view->CurrentStateType() != BFBlockViewStateType::FullStepDown) continue;
      const BFBoardBlock* block = scene.Logic()->Stage.Board.FindBlockByUid(view->Uid);
      if (block == nullptr || block->FallSteps.empty() || !BFBoardBlock::IsPlayColor(view->Color)) continue;
      if (block->FallSteps.front().From.Y >= 0) continue;
      if (Widget(*view) != nullptr) return view;
    }
    return nullptr;
  }
  static BFUIBlock* Widget(const BFBlockView& view) {
    const auto* widget = dynamic_cast<const BFUIBlockWidget*>(view.Widget());
    return widget != nullptr ? widget->Block() : nullptr;
  }
  static float Alpha(BFUIBlock& block) {
    auto* visual = block.GetBlockObject<BFUIBlockObject_BlockBase>(static_cast<int32_t>(BlockType::Normal));
    return visual != nullptr && visual->BlockSprite() != nullptr ? visual->BlockSprite()->Alpha() : 1.0f;
  }
  ::testing::AssertionResult Shot(const std::string& name) { return MatchesGoldenBeside(__FILE__, name); }
};

TEST_F(IngameFallSceneTest, ARefillWaitsFadesInFallsFasterAndFasterAndLandsWithABounce) {
  auto scene = Enter();
  ASSERT_NE(scene, nullptr);
  // The game's tuning as the start-up makes it, which these screens skip.
  BFSingleton<BFGamePropertyData>::SetInstance(&scene->Logic()->Stage.Properties());
  const auto swap = velmira_testing::FindMatchingSwap(*scene);
  ASSERT_TRUE(swap.has_value());
  ASSERT_TRUE(scene->Logic()->Flow->OnSwapRequestedDirect(swap->first, swap->second));
  BFBlockView* view = nullptr;
  for (int i = 0; i < 600 && view == nullptr; ++i) {
    m_Screens.Engine().RunFrames(1);
    view = EnteringView(*scene);
  }
  ASSERT_NE(view, nullptr) << "no block fell in from above";
  BFUIBlock* block = Widget(*view);
  const uint32_t uid = view->Uid;
  const BoardCoord home{view->X, view->Y};

  struct Seen {
    bool visible;
    float alpha;
    engine::Vector2 position;
    bool bouncing;
  };
  std::vector<Seen> frames;
  const int kShots[] = {2, 14, 18, 22, 26, 32};
  int shot = 0;
  // The freeze, the fall, the landing and the whole bounce after it.
  for (int f = 0; f < 100; ++f) {
    m_Screens.Engine().RunFrames(1);
    ASSERT_EQ(view->Uid, uid) << "the view stays with its block";
    frames.push_back({block->IsVisible(), Alpha(*block), view->WorldPosition(), block->IsBouncing()});
    if (shot < 6 && f == kShots[shot]) {
      EXPECT_TRUE(Shot("fall_frame_" + std::to_string(shot + 1))) << "frame " << f;
      ++shot;
    }
  }
  // Hidden above the board at first; then shown, fading in from transparent.
  EXPECT_FALSE(frames.front().visible);
  size_t firstShown = 0;
  while (firstShown < frames.size() && !frames[firstShown].visible) ++firstShown;
  ASSERT_LT(firstShown, frames.size()) << "it never came into sight";
  EXPECT_LT(frames[firstShown].alpha, 1.0f) << "it fades in";
  EXPECT_FLOAT_EQ(frames.back().alpha, 1.0f);
  // Down the screen, faster and faster, until it stops.
  size_t landed = firstShown;
  float fastest = 0.0f;
  for (size_t i = firstShown + 1; i < frames.size(); ++i) {
    const float step = frames[i - 1].position.y - frames[i].position.y;
    EXPECT_GE(step, -1e-3f) << "frame " << i << " moved up";
    if (step > fastest + 1e-4f) {
      fastest = step;
      landed = i;
    }
  }
  EXPECT_GT(landed, firstShown + 2) << "the fall gathers speed over several frames";
  bool bounced = false;
  for (const Seen& s : frames) bounced = bounced || s.bouncing;
  EXPECT_TRUE(bounced) << "it lands with a bounce";
  EXPECT_FALSE(frames.back().bouncing) << "and the bounce is over";
  EXPECT_TRUE(view->IsShownAt(home.X, home.Y)) << "it rests on its cell";
}

}  // namespace
