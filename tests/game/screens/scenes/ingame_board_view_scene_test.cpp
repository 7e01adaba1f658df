// What the board view adds to a content stage on the stage screen once the stage waits for the
// first move: the two-round stage's bottom background over the rows of its next round, and the
// carpet region's goal panel with its colour icons.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/sdl_renderer.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_carpet_info.h"
#include "game/rules/model/board_model.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_launcher.h"
#include "tests/engine/render/golden.h"
#include "tests/support/devtools/content_stage_scene.h"
#include "tests/support/devtools/game_screens_engine.h"
#include "tests/support/stage/content_stage.h"

namespace {

class IngameBoardViewSceneTest : public velmira_testing::ContentStageSceneTest {
 protected:
  // The stage entered and waiting for its first move.
  std::shared_ptr<BFIngameStageScene> Enter(uint32_t stage) {
    EXPECT_TRUE(EnterStage(stage));
    return m_Scene.lock();
  }

  ::testing::AssertionResult Shot(const char* name) {
    m_Screens.Engine().RunFrames(2);
    return MatchesGoldenBeside(__FILE__, name);
  }
};

TEST_F(IngameBoardViewSceneTest, TheTwoRoundStageShowsItsNextRoundWaitingBelowTheWindow) {
  auto scene = Enter(1041);
  ASSERT_NE(scene, nullptr);
  const BFBoardModel& model = scene->Logic()->Stage.Board;
  ASSERT_TRUE(model.IsMultiRound());
  EXPECT_TRUE(scene->Board()->MultiLineBGBottom()->ActiveSelf());
  EXPECT_FALSE(scene->Board()->MultiLineBGTop()->ActiveSelf()) << "the first round has nothing above it";
  EXPECT_TRUE(Shot("two_rounds_first_board"));
}

TEST_F(IngameBoardViewSceneTest, TheCarpetRegionShowsItsGoalsOverTheRegion) {
  auto scene = Enter(1067);
  ASSERT_NE(scene, nullptr);
  BFUIIngameCarpetInfo* info = scene->Board()->GetCarpetInfo(0);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsActive());
  EXPECT_EQ(info->ShownIconCount(), scene->Logic()->Stage.Board.GetCarpetRegion(0)->GoalCount());
  EXPECT_TRUE(Shot("carpet_region_first_board"));
}

}  // namespace
