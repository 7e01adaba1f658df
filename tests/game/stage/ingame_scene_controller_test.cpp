#include "game/stage/ingame_scene_controller.h"
#include "game/rules/model/board_text.h"
#include "game/stage/stage_launcher.h"
#include "game/stage/stage_messages.h"
#include "tests/game/core/scene_fixture.h"
#include "tests/support/stage/content_stage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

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
  void Step() override {
    ++Steps;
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
    Made[type] = phase.get();
    return phase;
  }
  std::map<T, CountingPhase*> Made;
};

class IngameSceneTest : public SceneTest {
 protected:
  IngameSceneTest() {
    engine().RegisterScene(BFIngameSceneController::kSceneName, [](engine::Scene&) {});
    MakeManager();
    Register(BFSceneType::InField, "field", "Field");
    m_Manager->RegisterSceneType(BFSceneType::InGame, [this] {
      auto c = std::make_shared<BFIngameSceneController>();
      c->SetPhaseFactory(&factory);
      c->SetStageLookup([](uint32_t uid) -> std::shared_ptr<const BFStageData> {
        return uid == 1013 ? CompiledContentStage(uid) : nullptr;
      });
      controller = c;
      return std::static_pointer_cast<BFSceneControllerBase>(c);
    });
  }

  std::shared_ptr<StageStartInfo> Record(int32_t commands = -1) {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, *CompiledContentStage(1013), false, 0);
    if (commands >= 0) {
      info->StartMode = StageStartMode::LoadLastStage;
      for (int32_t i = 0; i < commands; ++i) info->CommandList.push_back({IngameCommandType::SwapBlock, 1, 2, 0});
    }
    return info;
  }
  void Enter(std::shared_ptr<StageStartInfo> info) {
    m_Manager->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                         LoadingShowType::OnlyHide);
  }
  std::shared_ptr<BFIngameSceneController> Controller() { return controller.lock(); }

  CountingFactory factory;
  std::weak_ptr<BFIngameSceneController> controller;
};

TEST_F(IngameSceneTest, AFreshStageIsReadyAtOnceAndStepsItsPhasesEachFrame) {
  Enter(Record());
  FramesUntil([&] { return Controller() && Controller()->IsReady(); });
  auto c = Controller();
  ASSERT_NE(c->Logic(), nullptr);
  EXPECT_EQ(c->Logic()->Flow->CurrentPhaseType(), T::StartGame);
  EXPECT_EQ(BFBoardText::Print(c->Logic()->Stage.Board).empty(), false);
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
  EXPECT_GE(frames, 5);  // 450 commands at 100 a frame, then 0.2 s and a frame
}

TEST_F(IngameSceneTest, RestartsCountRetriesAndCleanUpEveryFifth) {
  Enter(Record());
  FramesUntil([&] { return Controller() && Controller()->IsReady(); });
  auto c = Controller();
  c->OnMessageProc(std::make_shared<StageRestartMessage>(true, true, Record()));
  EXPECT_EQ(c->Logic()->RetryCount(), 1);
  EXPECT_EQ(c->Logic()->Flow->CurrentPhaseType(), T::StartGame);
  c->OnMessageProc(std::make_shared<StageRestartMessage>(true, true, Record()));
  EXPECT_EQ(c->Logic()->RetryCount(), 2);
  c->OnMessageProc(std::make_shared<StageRestartMessage>(false, false, Record()));
  EXPECT_EQ(c->Logic()->RetryCount(), 0);  // a restart from the result screen
  EXPECT_EQ(c->RestartCount(), 3);
  c->OnMessageProc(std::make_shared<StageRestartMessage>(true, true, Record()));
  c->OnMessageProc(std::make_shared<StageRestartMessage>(true, true, Record()));
  EXPECT_EQ(c->RestartCount(), 0);
}

TEST_F(IngameSceneTest, LeavingAndARestartWithoutARecordGoToTheLobby) {
  for (const bool withRecord : {false, true}) {
    Enter(Record());
    FramesUntil([&] { return Controller() && Controller()->IsReady(); });
    if (withRecord)
      Controller()->OnMessageProc(std::make_shared<StageLeaveMessage>(false));
    else
      Controller()->OnMessageProc(std::make_shared<StageRestartMessage>(true, true, nullptr));
    FramesUntil([&] { return Made(BFSceneType::InField) != nullptr && !m_Manager->IsLoading(); });
    EXPECT_EQ(Controller(), nullptr) << withRecord;
  }
}

TEST_F(IngameSceneTest, AStageThatCannotBeBuiltGoesBackToTheLobby) {
  auto info = Record();
  info->StageMap.StageUid = 4242;
  Enter(info);
  FramesUntil([&] { return Made(BFSceneType::InField) != nullptr && !m_Manager->IsLoading(); });
}

}  // namespace
