/*
 * Runs the in-game scene controller inside a real scene manager, with a phase factory and flow
 * services that count calls instead of acting on them. A test enters the scene with a start
 * record, steps frames until the controller reaches the wanted state, then sends it messages or
 * input events and reads the counters, the stage logic or the scene that was made. The fixture
 * holds the controller weakly, so a scene that has been left shows up as a null controller.
 */
#include "game/stage/ingame_scene_controller.h"
#include "game/rules/model/board_text.h"
#include "game/stage/stage_launcher.h"
#include "game/stage/stage_messages.h"
#include "tests/game/core/scene_fixture.h"
#include "tests/support/stage/content_stage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using T = BFIngamePhaseType;

// StartGame replays one command per step and ends the replay when they are used up; the other
// phases count their steps.
class CountingPhase final : public BFIngamePhase {
 public:
  int32_t Steps = 0;

 protected:
  bool OnEnter(const PhaseEnterMessage*) override { return true; }
  void OnExit() override {}
  // Peeking decides between consuming one command and ending the replay. A log of N commands
  // therefore takes N steps and one more that ends it, and with an empty log the first step
  // already calls EndReplayIfDone.
  void Step() override {
    ++Steps;
    // The other phases stop here, so the command log is touched by StartGame alone.
    if (GetPhaseType() != T::StartGame) return;
    if (m_Context.CommandLog->PeekNext() != nullptr)
      m_Context.CommandLog->ConsumeCurrent();
    else
      EndReplayIfDone();
  }
};

class CountingFactory final : public IBFIngamePhaseFactory {
 public:
  std::unique_ptr<BFIngamePhase> CreatePhase(BFIngamePhaseType type) override {
    auto phase = std::make_unique<CountingPhase>();
    // The caller owns the phase; the map keeps a raw pointer for reading the counter, which is
    // valid only while that phase lives. A later phase of the same type replaces the entry.
    Made[type] = phase.get();
    return phase;
  }
  std::map<T, CountingPhase*> Made;
};

// What the controller asks of the screen side, counted.
class RecordingServices final : public IBFIngameFlowServices {
 public:
  // Answers with false before it returns, so nothing has to wait for a reply.
  void RequestUseConsumeItem(uint32_t, std::function<void(bool)> done) override { done(false); }
  void ShowRequestFailedPopup(std::function<void()>) override {}
  void ShowWeaponInfo(uint32_t) override {}
  void ClearPlaySnapshot() override {}
  void ShowPausePopup() override { ++PauseMenus; }
  void PlayFadeBackground(bool show, float seconds) override { Fades.emplace_back(show, seconds); }
  int32_t PauseMenus = 0;
  // Kept in call order, because the fade test compares the whole list at once.
  std::vector<std::pair<bool, float>> Fades;
};

// A scene whose tutorial the test turns on and off.
class TutorialSceneController final : public BFIngameSceneController {
 public:
  bool Tutorial = false;

 protected:
  bool IsTutorialPlaying() const override { return Tutorial; }
};

// The constructor registers the engine scene, the lobby and the in-game scene before any test body
// runs. The in-game creator builds a new controller on each call and wires it to the fixture's own
// factory and services, so counters go on across scenes within one test.
class IngameSceneTest : public SceneTest {
 protected:
  IngameSceneTest() {
    engine().RegisterScene(BFIngameSceneController::kSceneName, [](engine::Scene&) {});
    MakeManager();
    Register(BFSceneType::InField, "field", "Field");
    m_Manager->RegisterSceneType(BFSceneType::InGame, [this] {
      auto c = std::make_shared<TutorialSceneController>();
      c->SetPhaseFactory(&factory);
      c->SetFlowServices(&services);
      // Uid 1013 is the one stage that can be found. Any other uid gives null, which the test of a
      // stage that cannot be built relies on.
      c->SetStageLookup([](uint32_t uid) -> std::shared_ptr<const BFStageData> {
        return uid == 1013 ? CompiledContentStage(uid) : nullptr;
      });
      // A strong pointer here would keep the controller alive after its scene is gone, and the
      // check for a null controller in the leaving test could not pass.
      controller = c;
      return std::static_pointer_cast<BFSceneControllerBase>(c);
    });
  }

  // The default of -1 gives a fresh start. Zero or more gives a resumed stage, so Record(0) would
  // be a resume with an empty command list and not a fresh stage.
  std::shared_ptr<StageStartInfo> Record(int32_t commands = -1) {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, *CompiledContentStage(1013), false, 0);
    if (commands >= 0) {
      info->StartMode = StageStartMode::LoadLastStage;
      // All commands are the same swap. CountingPhase consumes them without carrying them out, so
      // it does not matter whether the swap is possible on the board.
      for (int32_t i = 0; i < commands; ++i) info->CommandList.push_back({IngameCommandType::SwapBlock, 1, 2, 0});
    }
    return info;
  }
  void Enter(std::shared_ptr<StageStartInfo> info) {
    m_Manager->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                         LoadingShowType::OnlyHide);
  }
  std::shared_ptr<TutorialSceneController> Controller() { return controller.lock(); }

  CountingFactory factory;
  RecordingServices services;
  std::weak_ptr<TutorialSceneController> controller;
};

TEST_F(IngameSceneTest, AFreshStageIsReadyAtOnceAndStepsItsPhasesEachFrame) {
  Enter(Record());
  // The null check has to come first, since the controller may not exist yet while the scene
  // loads.
  FramesUntil([&] { return Controller() && Controller()->IsReady(); });
  auto c = Controller();
  ASSERT_NE(c->Logic(), nullptr);
  EXPECT_EQ(c->Logic()->Flow->CurrentPhaseType(), T::StartGame);
  EXPECT_EQ(BFBoardText::Print(c->Logic()->Stage.Board).empty(), false);
  // StartGame may have stepped already while the scene became ready, so the count is compared with
  // this baseline and not with a bare 3.
  const int32_t before = factory.Made[T::StartGame]->Steps;
  Frames(3);
  EXPECT_EQ(factory.Made[T::StartGame]->Steps, before + 3);  // StartGame: one step a frame
}

TEST_F(IngameSceneTest, AResumedStageIsReadyOnlyAfterItsReplay) {
  Enter(Record(450));
  // The replay starts with the presentation suspended once the load is done.
  FramesUntil([&] { return Controller() && Controller()->Logic() && Controller()->Logic()->Director.IsSuspended(); });
  auto c = Controller();
  int32_t frames = 0;
  // The cap of 50 frames ends the loop if the controller never becomes ready; the assertion after
  // it then reports the failure.
  while (!c->IsReady() && frames < 50) {
    Frames(1);
    ++frames;
    if (c->Logic()->IsReplaying()) {
      EXPECT_FALSE(c->IsReady());
    }
  }
  ASSERT_TRUE(c->IsReady());
  EXPECT_TRUE(c->Logic()->CommandLog.IsReplayDone());
  EXPECT_FALSE(c->Logic()->Director.IsSuspended());
  // 100 a frame takes four full frames for 400 commands and a fifth for the last 50. It is a lower
  // bound, so the exact length of the wait after the replay is left open.
  EXPECT_GE(frames, 5);  // 450 commands at 100 a frame, then 0.2 s and a frame
}

TEST_F(IngameSceneTest, RestartsCountRetriesAndCleanUpEveryFifth) {
  Enter(Record());
  FramesUntil([&] { return Controller() && Controller()->IsReady(); });
  auto c = Controller();
  // With both flags true the restart counts as a retry. The restart with both flags false further
  // down sets the retry count back to 0.
  c->OnMessageProc(std::make_shared<StageRestartMessage>(true, true, Record()));
  EXPECT_EQ(c->Logic()->RetryCount(), 1);
  EXPECT_EQ(c->Logic()->Flow->CurrentPhaseType(), T::StartGame);
  c->OnMessageProc(std::make_shared<StageRestartMessage>(true, true, Record()));
  EXPECT_EQ(c->Logic()->RetryCount(), 2);
  c->OnMessageProc(std::make_shared<StageRestartMessage>(false, false, Record()));
  EXPECT_EQ(c->Logic()->RetryCount(), 0);  // a restart from the result screen
  // RestartCount goes up with every kind of restart, so it stands at 3 although the retry count
  // has just been reset.
  EXPECT_EQ(c->RestartCount(), 3);
  c->OnMessageProc(std::make_shared<StageRestartMessage>(true, true, Record()));
  c->OnMessageProc(std::make_shared<StageRestartMessage>(true, true, Record()));
  // This was the fifth restart since the scene was entered: the count ran from 1 to 4 and came
  // back to 0 on the fifth.
  EXPECT_EQ(c->RestartCount(), 0);
}

TEST_F(IngameSceneTest, LeavingAndARestartWithoutARecordGoToTheLobby) {
  // The first pass sends a restart whose record is null, the second sends the leave message. The
  // second pass enters the stage again from the lobby that the first one reached.
  for (const bool withRecord : {false, true}) {
    Enter(Record());
    FramesUntil([&] { return Controller() && Controller()->IsReady(); });
    if (withRecord)
      Controller()->OnMessageProc(std::make_shared<StageLeaveMessage>(false));
    else
      Controller()->OnMessageProc(std::make_shared<StageRestartMessage>(true, true, nullptr));
    FramesUntil([&] { return Made(BFSceneType::InField) != nullptr && !m_Manager->IsLoading(); });
    // The weak pointer is empty, so the controller has been destroyed and is not just hidden
    // behind the lobby.
    EXPECT_EQ(Controller(), nullptr) << withRecord;
  }
}

TEST_F(IngameSceneTest, AStageThatCannotBeBuiltGoesBackToTheLobby) {
  auto info = Record();
  // The rest of the record still describes stage 1013; the uid alone is one that the fixture's
  // lookup answers with null.
  info->StageMap.StageUid = 4242;
  Enter(info);
  FramesUntil([&] { return Made(BFSceneType::InField) != nullptr && !m_Manager->IsLoading(); });
}

// The back key: Escape opens the pause menu only when no tutorial plays and the stage may be
// paused; every back event is consumed, so it never reaches the lobby's quit question.
TEST_F(IngameSceneTest, EscapeOpensThePauseMenuOnlyWhenNoTutorialPlaysAndTheStageMayPause) {
  Enter(Record());
  FramesUntil([&] { return Controller() && Controller()->IsReady(); });
  auto c = Controller();
  // Registration is checked only when an input helper exists. The events below go straight to the
  // controller, so the test works without one.
  ASSERT_TRUE(BFInputHelper::Instance() == nullptr || BFInputHelper::Instance()->Contains(c.get()));
  struct Case {
    const char* Name;
    T Phase;
    bool Tutorial;
    BFInputEvent Event;
    int32_t Menus;
  };
  // The first row opens the menu. Each other row differs from it in one condition: the tutorial,
  // the phase (twice) or the event.
  const Case cases[] = {
      {"waiting for a move", T::InputIdle, false, BFInputEvent::Escape, 1},
      {"a tutorial plays", T::InputIdle, true, BFInputEvent::Escape, 0},
      {"the stage starts", T::StartGame, false, BFInputEvent::Escape, 0},
      {"the result shows", T::ResultGame, false, BFInputEvent::Escape, 0},
      {"the app pauses", T::InputIdle, false, BFInputEvent::Pause, 0},
  };
  for (const Case& k : cases) {
    c->Logic()->Flow->ChangePhase(k.Phase, nullptr);
    c->Tutorial = k.Tutorial;
    // The rows share one running stage, so the counter starts at 0 again for each of them.
    services.PauseMenus = 0;
    EXPECT_TRUE(c->OnInputEvent(k.Event)) << k.Name;
    EXPECT_EQ(services.PauseMenus, k.Menus) << k.Name;
  }
}

// The fade messages reach the screen with their direction and time.
TEST_F(IngameSceneTest, TheFadeMessagesFadeTheBackground) {
  Enter(Record());
  FramesUntil([&] { return Controller() && Controller()->IsReady(); });
  Controller()->OnMessageProc(std::make_shared<StageFadeMessage>(true, 0.5f));
  Controller()->OnMessageProc(std::make_shared<StageFadeMessage>(false, 0.25f));
  // Comparing the whole list checks the order and rules out extra fades. 0.5 and 0.25 are exact in
  // binary, so the floats can be compared for equality.
  EXPECT_EQ(services.Fades, (std::vector<std::pair<bool, float>>{{true, 0.5f}, {false, 0.25f}}));
}

}  // namespace
