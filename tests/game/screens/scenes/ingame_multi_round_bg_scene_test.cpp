// The two-round stage's backgrounds on the stage screen: the band over the next round's rows
// lies on the window's bottom edge, inside its clip, on a design-high and on a taller window, and
// both bands keep to the window's edges while the board scrolls to the next round.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "game/core/ui_root.h"
#include "game/presentation/view/ui_board.h"
#include "game/rules/model/board_model.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/toolkit/ingame_layout_adjusters.h"
#include "tests/support/devtools/content_stage_scene.h"
#include "tests/support/devtools/game_screens_engine.h"

namespace {

class IngameMultiRoundBgSceneTest : public velmira_testing::ContentStageSceneTest {
 protected:
  static float RootY(engine::Vector3 world) { return BFUIRoot::Get()->GetTransform()->InverseTransformPoint(world).y; }
  // The band's inner edge and its clip's, in the UI root's space.
  struct Edges {
    float band, clipNear, clipFar;
  };
  static Edges EdgesOf(BFUIIngameMultiBGPosAdjust* adjust, bool top) {
    const auto* band =
        adjust->GetTransform()->Find("Content/Edge/Band")->GetGameObject()->GetComponent<engine::Sprite>();
    const float half = static_cast<float>(band->Height()) * 0.5f;
    const float bandY = RootY(band->GetTransform()->Position()) + (top ? -half : half);
    const auto corners = adjust->m_Panel->WorldCorners();
    const float a = RootY(corners[0]), b = RootY(corners[1]);
    return {bandY, top ? std::min(a, b) : std::max(a, b), top ? std::max(a, b) : std::min(a, b)};
  }
};

TEST_F(IngameMultiRoundBgSceneTest, TheBandsHoldTheWindowsEdgesOnEveryHeightAndWhileTheBoardScrolls) {
  ASSERT_TRUE(EnterStage(1041));
  auto scene = m_Scene.lock();
  BFUIIngameMain* screen = scene->Screen();
  BFUIBoard* board = scene->Board();
  BFBoardModel& model = scene->Logic()->Stage.Board;
  ASSERT_TRUE(model.IsMultiRound());
  BFUIIngameMultiBGPosAdjust* top = screen->MultiLineBGTopAdjust();
  BFUIIngameMultiBGPosAdjust* bottom = screen->MultiLineBGBottomAdjust();
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(board->MultiLineBGBottom(), bottom->GetGameObject()) << "the board switches the screen's bands";
  EXPECT_TRUE(bottom->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(top->GetGameObject()->ActiveSelf()) << "the first round has nothing above it";

  const float cell = 78.0f * board->GetTransform()->LocalScale().y;
  const float halfWindow = static_cast<float>(model.RowsPerRound()) * cell * 0.5f;
  const float boardY = RootY(screen->m_BoardParent->GetTransform()->Position());
  for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    m_Screens.Resize(w, h);
    const Edges edges = EdgesOf(bottom, false);
    EXPECT_NEAR(edges.band, boardY - halfWindow, 1.0f) << "the band hangs from the window's bottom edge";
    EXPECT_NEAR(edges.clipNear, edges.band, 1.0f) << "its clip starts there";
    EXPECT_LT(edges.clipFar, edges.band - cell * 0.5f) << "and reaches over the next row";
    EXPECT_TRUE(m_Screens.ShotAt(__FILE__, "two_rounds_bands", w, h));
  }

  // On to the second round: the board scrolls, the top band shows and both stay put.
  m_Screens.Resize(1080, 2340);
  const int32_t rows = model.RowsPerRound();
  model.SetWindow(model.MinX(), model.MaxX(), model.MinY() + rows, std::min(model.Height(), model.MaxY() + rows));
  const engine::AnimationCurve curve = engine::AnimationCurve::Linear();
  board->PlayMultiRoundBoardDirect(model, curve, 1.0f);
  board->SetActiveMultiLineBGTop(true);
  m_Screens.Engine().RunFrames(30);
  EXPECT_TRUE(top->GetGameObject()->ActiveSelf());
  const Edges topEdges = EdgesOf(top, true);
  EXPECT_NEAR(topEdges.band, boardY + halfWindow, 1.0f);
  EXPECT_NEAR(topEdges.clipNear, topEdges.band, 1.0f);
  EXPECT_NEAR(EdgesOf(bottom, false).band, boardY - halfWindow, 1.0f) << "unmoved by the scroll";
}

}  // namespace
