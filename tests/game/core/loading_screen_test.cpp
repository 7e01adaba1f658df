// The loading screen's place: shown before the screens' root exists (the start-up's first load),
// it moves under that root once it is made, so the root scales it to the window like every screen.
#include "game/core/loading_screen.h"

#include <gtest/gtest.h>

#include "game/core/ui_root.h"
#include "tests/game/core/recording_loading_screen.h"
#include "tests/support/engine_fixture.h"

namespace {

class LoadingScreenPlace : public engine::testing::EngineTest {
 protected:
  ~LoadingScreenPlace() override {
    BFUIRoot::FreeInstance();
    m_Engine.reset();
  }
};

TEST_F(LoadingScreenPlace, AScreenShownBeforeTheRootMovesUnderItOnceTheRootIsMade) {
  BFLoadingScreen* screen = RecordingLoadingScreen::Make();
  screen->SetActive(true);
  engine().Tick();
  EXPECT_EQ(screen->GetTransform()->Parent(), nullptr) << "no root yet: it stays where it is";
  BFUIRoot* root = BFUIRoot::Create();
  ASSERT_NE(root, nullptr);
  engine().Tick();
  EXPECT_EQ(screen->GetTransform()->Parent(), root->GetTransform());
  EXPECT_EQ(screen->GetTransform()->LocalScale().x, 1.0f) << "in the root's design units";
  // Hidden and shown again, it stays there.
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_EQ(screen->GetTransform()->Parent(), root->GetTransform());
}

TEST_F(LoadingScreenPlace, AScreenShownAfterTheRootGoesUnderItAtOnce) {
  BFUIRoot* root = BFUIRoot::Create();
  BFLoadingScreen* screen = RecordingLoadingScreen::Make();
  EXPECT_EQ(screen->GetTransform()->Parent(), nullptr);
  screen->SetActive(true);
  EXPECT_EQ(screen->GetTransform()->Parent(), root->GetTransform());
}

}  // namespace
