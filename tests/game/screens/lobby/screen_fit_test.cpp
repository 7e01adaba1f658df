// The lobby on windows of three shapes, resized while it shows: the goods bar and the title keep
// to the top edge, the tab row to the bottom one, the kitchen fills a taller window, and a wider
// window shows the letterbox bars beside the 720-wide layout.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/ui/sprite.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/scenes/boot_scene_controller.h"
#include "game/screens/scenes/stage_entry_service.h"
#include "game/toolkit/screen_layout.h"
#include "lobby_scene_fixture.h"

namespace lobby_test {
namespace {

struct WindowSize {
  int w;
  int h;
};
constexpr WindowSize kSizes[] = {{720, 1280}, {1080, 2340}, {1536, 2048}};

class ScreenFitTest : public LobbySceneTest {
 protected:
  ScreenFitTest() {
    // The boot makes the letterbox; these screens start without the boot's scene.
    if (!engine::Resources::Load(BFUILetterBox::TemplatePath)) BFBootSceneController::RegisterTemplates();
    if (BFUILetterBox* box = BFUILetterBox::Create())
      BFSingleton<BFUILetterBox>::CreateOnObject(box->GetGameObject(), "LetterBox");
  }
  static engine::Vector3 InRoot(const engine::GameObject* o) {
    return BFUIRoot::Get()->GetTransform()->InverseTransformPoint(o->GetTransform()->Position());
  }
};

TEST_F(ScreenFitTest, TheLobbyKeepsToTheWindowsEdgesOnEveryShape) {
  Account().UserData.BestClearStageLevel = 4;
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldMain* frame = BFUIFieldMain::Get();
  for (const WindowSize size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    m_Screens->Resize(size.w, size.h);
    const engine::Vector2 screen = velmira_testing::GameScreensEngine::VirtualScreen();
    // The design's distances to the edges of a 1280-high screen: the goods bar 50 below the top,
    // the tab row 65 above the bottom.
    EXPECT_NEAR(InRoot(BFUIGoodsInfo::Get()->m_RootObject.Get()).y, screen.y * 0.5f - 50, 1.0f);
    EXPECT_NEAR(InRoot(frame->m_BottomButtonGroup.Get()).y, -screen.y * 0.5f + 65, 1.0f);
    EXPECT_EQ(BFSingleton<BFUILetterBox>::Instance()->BarsShown(), size.w * 16 > size.h * 9);
    EXPECT_TRUE(m_Screens->ShotAt(__FILE__, "fit_home", size.w, size.h));
  }
  // The stage-enter popup of the next level over the lobby.
  ASSERT_TRUE(BFOpenStageEnterPopup(5, [](uint32_t, std::vector<uint32_t>, uint32_t) {}));
  m_Engine->RunFrames(30);
  for (const WindowSize size : kSizes) EXPECT_TRUE(m_Screens->ShotAt(__FILE__, "fit_stage_enter", size.w, size.h));
  BFPopupHelper::CloseAllPopups();
  m_Engine->RunFrames(30);

  // A tab with a title and a list: the title follows the top edge.
  Tap(TabButton(FieldContentsType::Star));
  m_Engine->RunFrames(30);
  ASSERT_EQ(CurrentTab(), FieldContentsType::Star);
  for (const WindowSize size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    m_Screens->Resize(size.w, size.h);
    const engine::Vector2 screen = velmira_testing::GameScreensEngine::VirtualScreen();
    EXPECT_NEAR(InRoot(frame->m_TitleGroup.Get()).y, screen.y * 0.5f - 170, 1.0f);
  }
}

}  // namespace
}  // namespace lobby_test
