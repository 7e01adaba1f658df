#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_launcher.h"
#include "tests/support/stage/golden_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using T = BFIngamePhaseType;

// A phase that runs a script as its step and can reach the replay's end.
class ScriptPhase final : public BFIngamePhase {
 public:
  std::function<void(ScriptPhase&)> Script;
  int32_t Steps = 0;
  IngameCommandLog& Log() { return *m_Context.CommandLog; }
  bool EndReplay() { return EndReplayIfDone(); }

 protected:
  bool OnEnter(const PhaseEnterMessage*) override { return true; }
  void OnExit() override {}
  void Step() override {
    ++Steps;
    if (Script) Script(*this);
  }
};

class ScriptFactory final : public IBFIngamePhaseFactory {
 public:
  std::unique_ptr<BFIngamePhase> CreatePhase(BFIngamePhaseType type) override {
    auto phase = std::make_unique<ScriptPhase>();
    if (Scripts.count(type)) phase->Script = Scripts[type];
    Made[type] = phase.get();
    return phase;
  }
  std::map<T, std::function<void(ScriptPhase&)>> Scripts;
  std::map<T, ScriptPhase*> Made;
};

// StartGame replays one command per step, the way the input phase takes them, and ends the
// replay when they are used up.
void ReplayOnePerStep(ScriptPhase& p) {
  if (p.Log().PeekNext() != nullptr) {
    p.Log().ConsumeCurrent();
    return;
  }
  p.EndReplay();
}

class LogicManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<StageStartInfo> Fresh(const BFStageData& stage) {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, stage, false, 0);
    return info;
  }
  std::shared_ptr<StageStartInfo> Resumed(const BFStageData& stage, int32_t commands) {
    auto info = Fresh(stage);
    info->StartMode = StageStartMode::LoadLastStage;
    info->PlayTimeSeconds = 77;
    for (int32_t i = 0; i < commands; ++i)
      info->CommandList.push_back({IngameCommandType::SwapBlock, 70000u + static_cast<uint32_t>(i), 1, 0});
    return info;
  }

  ScriptFactory factory;
  BFIngameLogicManager logic;
};

TEST_F(LogicManagerTest, AStageAndSeedBuildTheSameBoardAsTheStageTool) {
  for (uint32_t uid : {1013u, 1014u}) {
    SCOPED_TRACE(uid);
    const auto stage = golden_test::ContentStage(uid);
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(logic.Setup(&factory));
    std::string error;
    ASSERT_TRUE(logic.PrepareStage(Fresh(*stage), *stage, 7, &error)) << error;
    golden_test::StageBoard tool(uid, 7);
    EXPECT_EQ(BFBoardText::Print(logic.Stage.Board), tool.Text());
    EXPECT_EQ(logic.Stage.Random.DrawCount(), tool.builder.Random.DrawCount());
    EXPECT_EQ(logic.Players.Count(), 1);
    EXPECT_EQ(logic.Flow->CurrentPhaseType(), T::None);
    logic.Start();
    EXPECT_EQ(logic.Flow->CurrentPhaseType(), T::StartGame);
    logic.Release();
  }
}

TEST_F(LogicManagerTest, AResumedStageReplaysAHundredStepsAFrameThenBecomesReadyAfterTheDelay) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  factory.Scripts[T::StartGame] = ReplayOnePerStep;
  ASSERT_TRUE(logic.Setup(&factory));
  ASSERT_TRUE(logic.PrepareStage(Resumed(*stage, 250), *stage, 7));
  EXPECT_EQ(logic.CommandLog.QueueCount(), 250);
  bool ready = false;
  logic.SetReadyCallback([&] { ready = true; });
  EXPECT_TRUE(logic.Director.IsSuspended());
  EXPECT_FALSE(logic.CanPause());

  logic.FrameStep(0.02f);
  EXPECT_EQ(factory.Made[T::StartGame]->Steps, BFIngameLogicManager::kReplayStepsPerFrame);
  EXPECT_EQ(logic.CommandLog.QueueCount(), 150);
  logic.FrameStep(0.02f);
  logic.FrameStep(0.02f);  // the last 50, then the end of the replay
  EXPECT_FALSE(logic.IsReplaying());
  EXPECT_FALSE(logic.Director.IsSuspended());
  EXPECT_FLOAT_EQ(logic.Flow->GetPlayTime(), 77.0f);
  EXPECT_FALSE(ready);

  // 0.2 s, then one frame.
  int32_t frames = 0;
  while (!ready && frames < 50) {
    logic.FrameStep(0.05f);
    ++frames;
  }
  EXPECT_TRUE(ready);
  EXPECT_EQ(frames, 5);
}

TEST_F(LogicManagerTest, AnEmptyCommandListIsReadyAfterTheDelayAndOneFrame) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  factory.Scripts[T::StartGame] = ReplayOnePerStep;
  ASSERT_TRUE(logic.Setup(&factory));
  ASSERT_TRUE(logic.PrepareStage(Resumed(*stage, 0), *stage, 7));
  bool ready = false;
  logic.SetReadyCallback([&] { ready = true; });
  logic.FrameStep(0.1f);  // the drained queue is seen at the first step
  EXPECT_FALSE(logic.IsReplaying());
  logic.FrameStep(0.1f);
  logic.FrameStep(0.1f);  // 0.2 s have passed
  EXPECT_FALSE(ready);
  logic.FrameStep(0.1f);
  EXPECT_TRUE(ready);
}

TEST_F(LogicManagerTest, AFaultInAFrameIsCountedAndTheNextFrameStepsAgain) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  factory.Scripts[T::StartGame] = [](ScriptPhase&) { throw std::runtime_error("broken step"); };
  ASSERT_TRUE(logic.Setup(&factory));
  ASSERT_TRUE(logic.PrepareStage(Fresh(*stage), *stage, 7));
  logic.Start();
  for (int i = 0; i < 3; ++i) logic.FrameStep(0.02f);
  EXPECT_EQ(logic.FaultCount(), 3);
  EXPECT_EQ(factory.Made[T::StartGame]->Steps, 3);
}

TEST_F(LogicManagerTest, PauseAndRetryFollowThePhaseAndTheAttempt) {
  const auto stage = golden_test::ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(logic.Setup(&factory));
  ASSERT_TRUE(logic.PrepareStage(Fresh(*stage), *stage, 7));
  EXPECT_TRUE(logic.CanPause());  // no phase yet
  logic.Start();
  EXPECT_FALSE(logic.CanPause());  // StartGame
  for (T t : {T::PreStartTurn, T::InputIdle, T::EndTurn}) {
    logic.Flow->ChangePhase(t, nullptr);
    EXPECT_TRUE(logic.CanPause()) << static_cast<int32_t>(t);
  }
  for (T t : {T::EndGame, T::FinishTimeDirect, T::ResultGame}) {
    logic.Flow->ChangePhase(t, nullptr);
    EXPECT_FALSE(logic.CanPause()) << static_cast<int32_t>(t);
  }

  EXPECT_FALSE(logic.IsRetryAllowed());  // the first attempt
  logic.CountRetry();
  EXPECT_TRUE(logic.IsRetryAllowed());
  logic.Stage.PlayState.MovesLeft = 0;
  EXPECT_FALSE(logic.IsRetryAllowed());
  logic.ResetRetryCount();
  EXPECT_EQ(logic.RetryCount(), 0);

  EXPECT_TRUE(BFIngameLogicManager::HasFixedSeed(stage.get()) ==
              (stage->RandomSeed != 0 || !stage->SubRandomSeedList.empty()));
  EXPECT_FALSE(BFIngameLogicManager::HasFixedSeed(nullptr));
}

}  // namespace
