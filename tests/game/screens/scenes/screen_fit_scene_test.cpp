// The stage screen on windows of three shapes, each resized while the stage runs: the bars keep
// to the top edge and the character panel to the bottom one, the backgrounds fill a taller
// window, the frame holds the board's window, and a wider window shows the letterbox bars beside
// the 720-wide layout. (The stage-enter popup's shapes are in the lobby's screen_fit_test.cpp.)
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/sprite.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/presentation/view/ui_board.h"
#include "game/rules/model/board_model.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/scenes/boot_scene_controller.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/toolkit/ingame_layout_adjusters.h"
#include "game/toolkit/screen_layout.h"
#include "tests/support/devtools/content_stage_scene.h"
#include "tests/support/devtools/game_screens_engine.h"

namespace {

struct WindowSize {
  int w;
  int h;
  // The character's scale beside a board of fewer than 10 lines: low at 1280 high, high from 1380.
  float characterScale;
};
constexpr WindowSize kSizes[] = {{720, 1280, 0.57f}, {1080, 2340, 0.75f}, {1536, 2048, 0.57f}};

class ScreenFitSceneTest : public velmira_testing::ContentStageSceneTest {
 protected:
  ScreenFitSceneTest() {
    // The boot makes the letterbox; these screens start without the boot's scene.
    if (!BFSingleton<BFUILetterBox>::Instance()) {
      if (!engine::Resources::Load(BFUILetterBox::TemplatePath)) BFBootSceneController::RegisterTemplates();
      if (BFUILetterBox* box = BFUILetterBox::Create())
        BFSingleton<BFUILetterBox>::CreateOnObject(box->GetGameObject(), "LetterBox");
    }
  }
  // A point of an object in the UI root's space: the layout's pixels from the screen's centre.
  static engine::Vector3 InRoot(const engine::GameObject* o) {
    return BFUIRoot::Get()->GetTransform()->InverseTransformPoint(o->GetTransform()->Position());
  }
};

TEST_F(ScreenFitSceneTest, TheStageScreenKeepsToTheWindowsEdgesOnEveryShape) {
  ASSERT_TRUE(EnterStage(1004));
  auto scene = m_Scene.lock();
  BFUIIngameMain* screen = scene->Screen();
  ASSERT_NE(screen, nullptr);
  const BFBoardModel& model = scene->Logic()->Stage.Board;
  // The frame holds the board's window and its rim, not a fixed square.
  engine::Sprite* frame = screen->BoardFrame();
  ASSERT_NE(frame, nullptr);
  const float fit = scene->Board()->GetTransform()->LocalScale().x;
  EXPECT_NEAR(frame->Width(), (model.MaxX() - model.MinX()) * 78 * fit + 2 * BFUIIngameMain::BoardFrameRim, 1.0f);
  EXPECT_NEAR(frame->Height(), model.WindowHeight() * 78 * fit + 2 * BFUIIngameMain::BoardFrameRim, 1.0f);
  BFUIActorObject* panel = screen->ActorPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->CharacterScale(), nullptr);
  for (const WindowSize size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    m_Screens.Resize(size.w, size.h);
    const engine::Vector2 screenSize = velmira_testing::GameScreensEngine::VirtualScreen();
    // Where the design puts them on a 1280-high screen: 120 below the top, 120 above the bottom.
    EXPECT_NEAR(InRoot(screen->m_TopInfoUIParent.Get()).y, screenSize.y * 0.5f - 120, 1.0f);
    EXPECT_NEAR(InRoot(screen->m_ActorParent.Get()).y, -screenSize.y * 0.5f + 120, 1.0f);
    EXPECT_NEAR(InRoot(screen->m_BoardParent.Get()).y, -90, 1.0f) << "the board stays centred";
    const auto* background = screen->GetTransform()->Find("ThemeBG")->GetGameObject()->GetComponent<engine::Sprite>();
    EXPECT_GE(background->Height(), static_cast<int>(screenSize.y)) << "the background fills the height";
    const BFUILetterBox* box = BFSingleton<BFUILetterBox>::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->BarsShown(), size.w * 16 > size.h * 9) << "bars only beside a wider window's layout";
    EXPECT_NEAR(panel->CharacterScale()->GetTransform()->LocalScale().x, size.characterScale, 1e-4f);
    EXPECT_TRUE(m_Screens.ShotAt(__FILE__, "fit_stage", size.w, size.h));
  }
}

}  // namespace
