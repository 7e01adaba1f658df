#pragma once
// A fixture that enters a content stage on the game's offscreen screens, as the stage-enter
// popup's Play would, and waits for its first move: for scene tests of the stage screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_launcher.h"
#include "tests/engine/render/golden.h"
#include "tests/support/devtools/game_screens_engine.h"
#include "tests/support/stage/content_stage.h"

namespace velmira_testing {

class ContentStageSceneTest : public ::testing::Test {
 protected:
  ContentStageSceneTest()
      : m_Screens([this] {
          BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [this] {
            auto scene = std::make_shared<BFIngameStageScene>();
            scene->SetStageLookup([](uint32_t uid) { return CompiledContentStage(uid); });
            m_Scene = scene;
            return std::static_pointer_cast<BFSceneControllerBase>(scene);
          };
        }) {}

  bool WaitsForInput() const {
    auto scene = m_Scene.lock();
    return scene && scene->IsReady() && scene->Logic() && scene->Logic()->Flow &&
           scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle;
  }
  // The stage with 30 moves; whether it came to wait for its first move.
  bool EnterStage(uint32_t stage) {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, *CompiledContentStage(stage), false, 30);
    m_Screens.Manager()->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                                   LoadingShowType::OnlyHide);
    for (int i = 0; i < 1800 && !WaitsForInput(); ++i) m_Screens.Engine().Tick();
    return WaitsForInput();
  }
  // The frame as drawn against the golden image of that name beside the test file.
  ::testing::AssertionResult MatchesGoldenBeside(const char* testFile, const std::string& name) {
    return engine::testing::MatchesGolden(m_Screens.Renderer()->FrameSurface(), engine::testing::GoldenDir(testFile),
                                          name);
  }

  std::weak_ptr<BFIngameStageScene> m_Scene;
  GameScreensEngine m_Screens;
};

}  // namespace velmira_testing
