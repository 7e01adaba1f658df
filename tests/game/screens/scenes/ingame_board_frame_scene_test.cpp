// The board inside its frame on the stage screen: a 9 x 9 board and a board taller than its
// window fit the frame, draw no block outside their visible rows, and leave the bars above and
// the character panel below uncovered.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/panel.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/presentation/effects/effect_kind.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/view/ui_board.h"
#include "game/rules/model/board_model.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_launcher.h"
#include "tests/engine/render/golden.h"
#include "tests/support/devtools/content_stage_scene.h"
#include "tests/support/devtools/game_screens_engine.h"
#include "tests/support/stage/content_stage.h"

namespace {

// Enters stages through the shared content stage fixture and checks the board's drawing in two
// ways: by asking the panels for their clipping and draw order, and by comparing the frame with a
// golden image. The numeric checks tell which rule broke when an image differs.
class IngameBoardFrameSceneTest : public velmira_testing::ContentStageSceneTest {
 protected:
  // Gives null when the stage could not be entered, so callers assert on the result before using
  // it.
  std::shared_ptr<BFIngameStageScene> Enter(uint32_t stage) { return EnterStage(stage) ? m_Scene.lock() : nullptr; }

  ::testing::AssertionResult Shot(const char* name) {
    m_Screens.Engine().RunFrames(2);
    return MatchesGoldenBeside(__FILE__, name);
  }

  // The block panel's clip in world space holds exactly the window's cells.
  static void ExpectClipOnWindow(const BFIngameStageScene& scene) {
    engine::Panel* blocks = scene.Board()->BlockPanel();
    // A fatal failure here leaves only this helper; the calling test carries on to its golden
    // image.
    ASSERT_TRUE(blocks->HasClipping());
    const BFBoardModel& model = scene.Logic()->Stage.Board;
    const engine::Vector2 top =
        scene.Layout().CellToWorld(static_cast<float>(model.MinX()), static_cast<float>(model.MinY()));
    const engine::Vector2 above =
        scene.Layout().CellToWorld(static_cast<float>(model.MinX()), static_cast<float>(model.MinY() - 1));
    // MaxY is the row just past the window. With MinY 0 and MaxY 9, rows 0 to 8 are in the window
    // and the probes fall on rows 0, -1 and 9, all in the window's first column.
    const engine::Vector2 below =
        scene.Layout().CellToWorld(static_cast<float>(model.MinX()), static_cast<float>(model.MaxY()));
    EXPECT_TRUE(blocks->IsVisible({top.x, top.y, 0})) << "the first visible row is drawn";
    EXPECT_FALSE(blocks->IsVisible({above.x, above.y, 0})) << "a row above the window is not";
    EXPECT_FALSE(blocks->IsVisible({below.x, below.y, 0})) << "nor one below it";
  }
};

TEST_F(IngameBoardFrameSceneTest, ANineByNineBoardStaysInsideItsFrame) {
  auto scene = Enter(1004);
  ASSERT_NE(scene, nullptr);
  ExpectClipOnWindow(*scene);
  EXPECT_TRUE(Shot("board_frame_9x9"));
}

TEST_F(IngameBoardFrameSceneTest, ATallBoardShowsOnlyItsWindowUnderTheTopBar) {
  auto scene = Enter(1041);
  ASSERT_NE(scene, nullptr);
  // Makes sure the stage still has more than one round; otherwise the image would not show a board
  // taller than its window.
  ASSERT_TRUE(scene->Logic()->Stage.Board.IsMultiRound());
  ExpectClipOnWindow(*scene);
  EXPECT_TRUE(Shot("board_frame_tall"));
}

// Walks up from the transform itself, so a transform counts as inside itself, and a null one is
// inside nothing.
bool Inside(engine::Transform* t, engine::Transform* root) {
  for (; t != nullptr; t = t->Parent())
    if (t == root) return true;
  return false;
}

TEST_F(IngameBoardFrameSceneTest, TheStageStartBannerDrawsOverTheBoardAndUnderThePopups) {
  // The scene change is made here by hand so that ticking can stop on the first frame that has the
  // banner.
  auto info = std::make_shared<StageStartInfo>();
  BFStageLauncher::FillFromStage(*info, *CompiledContentStage(1004), false, 30);
  m_Screens.Manager()->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                                 LoadingShowType::OnlyHide);
  BFUIEffect* banner = nullptr;
  for (int i = 0; i < 1800 && banner == nullptr; ++i) {
    m_Screens.Engine().Tick();
    banner = BFUIEffect::OldestActive(EffectKind::StageStartDirectMatch);
  }
  ASSERT_NE(banner, nullptr) << "the stage start shows no banner";
  auto* own = banner->GetGameObject()->GetComponent<engine::Panel>();
  ASSERT_NE(own, nullptr);
  auto scene = m_Scene.lock();
  // The banner may hang under the board; its own panel and those inside it are not the board's.
  for (engine::Panel* p : scene->Board()->GetGameObject()->GetComponentsInChildren<engine::Panel>(true)) {
    // Without this skip the banner's panel could be compared with itself, and a strict comparison
    // such as 5 > 5 would fail.
    if (Inside(p->GetGameObject()->GetTransform(), banner->GetTransform())) continue;
    EXPECT_GT(own->OrderKey(), p->OrderKey()) << p->GetGameObject()->Name();
  }
  // Together with the loop above this bounds the banner's order from both sides: above the board's
  // panels and below the depth where popups begin.
  EXPECT_LT(own->OrderKey(), BFPopupTemplates::PopupDepth);
  // Shot runs two more frames, so the image shows the banner 22 frames after it was first seen.
  m_Screens.Engine().RunFrames(20);
  EXPECT_TRUE(Shot("stage_start_banner_over_board"));
}

}  // namespace
