// The general popups as a player sees them, drawn offscreen over a plain screen.
#include "engine/ui/sprite.h"
#include "game/popups/popup_helper.h"
#include "tests/engine/render/golden.h"
#include "tests/support/popup_scene.h"

namespace {

class PopupGolden : public velmira_testing::PopupScene {
 public:
  PopupGolden() {
    // A backdrop standing in for the screen below.
    engine::GameObject* back = Child("Backdrop");
    engine::Sprite* s = AddSprite(back, "white", 720, 1280);
    s->SetColor(engine::Color(0.25f, 0.45f, 0.6f, 1));
    m_Layer->GetTransform()->SetAsLastSibling();
  }
  ::testing::AssertionResult Shot(const char* name) {
    engine::SetLayerRecursive(m_Root, engine::kUiLayer);
    Frame(2);
    return engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__), name);
  }
};

TEST_F(PopupGolden, CommonErrorAndToast) {
  BFPopupHelper::ShowCommonPopup("Quit", "Do you want to leave the game?", BFPopupButtonType::YesNo);
  Seconds(0.5);
  EXPECT_TRUE(Shot("popup_common_yes_no"));
  m_Manager->CloseAll();
  BFPopupHelper::ShowErrorPopup("Error", "The request failed.");
  Seconds(0.5);
  EXPECT_TRUE(Shot("popup_error"));
  m_Manager->CloseAll();
  BFPopupHelper::ShowToastEx("Level 12", "Unlocks at level 12", {0, -300, 0});
  Seconds(1.0);
  EXPECT_TRUE(Shot("popup_toast_ex"));
}

}  // namespace
