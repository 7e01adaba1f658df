// The scripted runs' "play-stage": a content stage entered through the scene framework and shown
// on the real screen, played by the computer player's moves turned into mouse touches on the
// block widgets until its result popup shows, as the script player runs it before each frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/singleton.h"
#include "game/player/player_state.h"
#include "game/player/tutorial_progress.h"
#include "game/stage/ai_player.h"
#include "game/stage/ingame_player.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/app/input_script.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_root.h"
#include "game/core/app_environment.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/loading_screen.h"
#include "game/core/main.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/data/tag_categories.h"
#include "game/devtools/headless_stage.h"
#include "game/devtools/script_commands.h"
#include "game/devtools/stage_clicker.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/view/ui_block.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/screens_boot.h"
#include "game/stage/stage_launcher.h"
#include "tests/support/stage/content_stage.h"

namespace {

using ::testing::HasSubstr;

class StageClickerTest : public ::testing::Test {
 protected:
  StageClickerTest() {
    engine::DeviceOverrides o;
    o.screenWidth = 360;
    o.screenHeight = 640;
    engine::Device::SetOverrides(o);
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    settings.contentRoot = VELMIRA_TEST_CONTENT_DIR;
    m_Engine = std::make_unique<engine::Engine>(std::move(settings));
    m_Engine->SetInputHook([] { engine::InputSystem::Get().ProcessFrame(); });
    BFRegisterGame(*m_Engine);
    BFLoadingScreen::SetMaker({});
    BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [this] {
      auto scene = std::make_shared<BFIngameStageScene>();
      scene->SetStageLookup([](uint32_t uid) { return CompiledContentStage(uid); });
      m_Scene = scene;
      return std::static_pointer_cast<BFSceneControllerBase>(scene);
    };
    m_Engine->RegisterScene("start", [](engine::Scene&) { BFBootScreens(); });
    m_Engine->LoadScene("start", engine::LoadSceneMode::Single);
    BFUIRoot::Get()->UIRoot()->SetManualSize(720, 1280);
    BFUIRoot::Get()->UIRoot()->UpdateScale();
    BFSingleton<BFInputHelper>::CreateNamed(BFInputHelper::ObjectName, true);
    BFSingleton<BFInputLocker>::SetInstance(BFInputLocker::Create()->GetComponent<BFInputLocker>());
    BFSingleton<BFSceneFrameworkManager>::AdoptObject(engine::GameObject::Create(BFMain::FrameworkObjectName));
    m_Manager = BFSingleton<BFSceneFrameworkManager>::Instance();
    m_Manager->Initialize<BFSceneLoadProcess>(BFSceneType::None);
    BFSingleton<BFAICategory>::SetInstance(ContentComputerTable());
    // Every drag and tap the widgets see, to hold the moves to the touches that made them.
    engine::InputSystem::Get().onDragStart.Add([this](engine::GameObject*) { ++m_Drags; });
    engine::InputSystem::Get().onClick.Add([this](engine::GameObject*) { ++m_Clicks; });
  }
  ~StageClickerTest() override {
    if (BFPopupManager* popups = BFPopupManager::Instance()) popups->ReleaseAll();
    BFSingleton<BFAICategory>::SetInstance(nullptr);
    BFTimeUtil::SetTimeScale(1.0f);
    m_Engine.reset();
    BFEffectPool::ReleaseEffectPool();
    BFUIBlockPool::Clear();
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
    engine::Device::ResetForTests();
  }

  // level 0 leaves the stage's own.
  void Enter(uint32_t stageUid, int32_t moveLimit, int32_t level = 0) {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, *CompiledContentStage(stageUid), false, moveLimit);
    if (level > 0) info->Level = level;
    m_Manager->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                         LoadingShowType::OnlyHide);
  }
  bool WaitsForInput() const {
    auto scene = m_Scene.lock();
    return scene && scene->IsReady() && scene->Logic() && BFHeadlessStage::IsWaitingForInput(*scene->Logic());
  }
  void FramesUntilWaiting() {
    for (int i = 0; i < 1200 && !WaitsForInput(); ++i) m_Engine->Tick();
    ASSERT_TRUE(WaitsForInput()) << "the stage never waited for a move";
  }
  const BFStagePlayState& Play() const { return m_Scene.lock()->Logic()->Stage.PlayState; }

  engine::ScriptCommands Commands() const { return BFGameScriptCommands(); }
  // The script played before each frame, as the run plays it, until it ends or fails.
  engine::InputScriptPlayer Run(const std::string& text, int frameLimit = 60 * 600) {
    auto parsed = engine::ParseInputScript(text, Commands());
    EXPECT_TRUE(parsed.ok) << parsed.error;
    engine::InputScriptPlayer player(std::move(parsed.steps), "", {});
    for (int i = 0; i < frameLimit && !player.Done() && !player.Failed(); ++i) {
      player.BeforeFrame(*m_Engine);
      m_Engine->Tick();
    }
    return player;
  }

  std::unique_ptr<engine::Engine> m_Engine;
  BFSceneFrameworkManager* m_Manager = nullptr;
  std::weak_ptr<BFIngameStageScene> m_Scene;
  int m_Drags = 0;
  int m_Clicks = 0;
};

struct PlayedStage {
  const char* name;
  uint32_t stage;
  int32_t moveLimit;  // 0: the stage's own
  BFPopupType result;
  int32_t level = 0;  // 0: the stage's own
  double frameSeconds = 1.0 / 60.0;
};

class StageClickerPlays : public StageClickerTest, public ::testing::WithParamInterface<PlayedStage> {};

TEST_P(StageClickerPlays, EveryMoveIsATouchOnTheWidgetsUntilTheResultPopupShows) {
  const PlayedStage& c = GetParam();
  // The first stage's tutorial would hold the board; this test plays the stage on its own.
  if (BFPlayerState* player = BFSingleton<BFPlayerState>::Instance())
    if (auto* tutorials = player->GetModule<BFTutorialProgressModule>()) tutorials->ClearAll();
  static_cast<engine::ManualClock&>(m_Engine->GetClock()).SetFrameDelta(c.frameSeconds);
  Enter(c.stage, c.moveLimit, c.level);
  ASSERT_NO_FATAL_FAILURE(FramesUntilWaiting());
  const int32_t moves = Play().MovesLeft;

  engine::InputScriptPlayer player = Run("play-stage 600s\n");
  ASSERT_TRUE(player.Done()) << player.Position() << ": " << player.Error();
  ASSERT_FALSE(player.Failed()) << player.Error();
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(c.result));
  EXPECT_GT(Play().MovesUsed, 0);
  if (c.result == BFPopupType::IngameFailed) {
    EXPECT_EQ(Play().MovesUsed, moves) << "a failed stage spent every move";
  } else {
    EXPECT_TRUE(Play().AllMissionsComplete());
  }
  // Every move came in through the input: a drag per swap, a click per bomb tap.
  EXPECT_EQ(m_Drags + m_Clicks, Play().MovesUsed);
}

// An early level shows its move hint (and with a merge its explanation) 0.2 s into the wait;
// frames as slow as a loaded machine's bring it between a touch's down and its crossing into the
// neighbour, and the hint must not cost the move.
INSTANTIATE_TEST_SUITE_P(ContentStages, StageClickerPlays,
                         ::testing::Values(PlayedStage{"Cleared", 1001, 0, BFPopupType::IngameClearNew},
                                           PlayedStage{"OutOfMoves", 1013, 3, BFPopupType::IngameFailed},
                                           PlayedStage{"ClearedAtAnEarlyLevelInSlowFrames", 1001, 0,
                                                       BFPopupType::IngameClearNew, 1, 0.1},
                                           PlayedStage{"ClearedAtAnEarlyLevelInFramesAtTheClamp", 1001, 0,
                                                       BFPopupType::IngameClearNew, 1, 1.0 / 3.0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StageClickerTest, ItsTimeoutIsItsArgumentAndItsErrorsNameTheLine) {
  auto parse = [&](const char* text) { return engine::ParseInputScript(text, Commands()); };
  auto given = parse("play-stage 45s\nplay-stage 300\nplay-stage\n");
  ASSERT_TRUE(given.ok) << given.error;
  EXPECT_EQ(given.steps[0].timeout.kind, engine::ScriptDelay::Kind::Seconds);
  EXPECT_EQ(given.steps[0].timeout.value, 45);
  EXPECT_EQ(given.steps[1].timeout.kind, engine::ScriptDelay::Kind::Frames);
  EXPECT_EQ(given.steps[1].timeout.value, 300);
  EXPECT_EQ(given.steps[2].timeout.value, BFStageClicker::kDefaultTimeoutSeconds);

  EXPECT_THAT(parse("\nplay-stage soon\n").error, HasSubstr("line 2: play-stage: 'soon' is not a timeout"));
  EXPECT_THAT(parse("play-stage 5s 6s\n").error, HasSubstr("line 1: play-stage: takes at most a timeout"));
}

TEST_F(StageClickerTest, ItFailsSayingWhatItWaitedForOrWhatWentWrong) {
  // No stage is shown at all.
  engine::InputScriptPlayer none = Run("play-stage 10\n");
  EXPECT_THAT(none.Error(), HasSubstr("line 1: play-stage timed out after 10 frames: the InGame scene shows no stage"));

  // A stage whose input is held: nothing is touched through the lock, the moves stay.
  Enter(1013, 3);
  ASSERT_NO_FATAL_FAILURE(FramesUntilWaiting());
  bool locked = true;
  engine::InputSystem::Get().SetInputLock([&] { return locked; });
  engine::InputScriptPlayer held = Run("play-stage 30\n");
  EXPECT_THAT(held.Error(), HasSubstr("play-stage timed out after 30 frames: input is locked"));
  EXPECT_EQ(Play().MovesUsed, 0);
  EXPECT_EQ(m_Drags, 0);

  // Input that locks just after the move was chosen drops its touches: the stage never gets
  // the move, and the run fails at once rather than at its timeout.
  int lockCalls = 0;
  engine::InputSystem::Get().SetInputLock([&] { return lockCalls++ > 0; });
  engine::InputScriptPlayer dropped = Run("play-stage 600\n");
  EXPECT_THAT(dropped.Error(), HasSubstr("line 1: play-stage: the stage did not take the move"));
  EXPECT_EQ(Play().MovesUsed, 0);
  locked = false;
  engine::InputSystem::Get().SetInputLock([&] { return locked; });

  // A stage built without the computer player's table has no computer player to choose with:
  // it fails at once.
  ASSERT_NO_FATAL_FAILURE(FramesUntilWaiting());
  m_Scene.lock()->Logic()->Players.GetLocal()->Computer.reset();
  engine::InputScriptPlayer noTable = Run("play-stage 30\n");
  EXPECT_THAT(noTable.Error(), HasSubstr("line 1: play-stage: the stage has no computer player"));
}

}  // namespace
