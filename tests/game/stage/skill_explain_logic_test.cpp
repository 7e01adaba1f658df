// The skill demonstration board: its cycle and pauses, the targets a power-up alternates
// between, a board of its own that never reaches a running stage, the parts of a stage it
// leaves out, and a stage or frame that fails.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/stage_records.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_text.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/ingame_phase_factory.h"
#include "game/stage/skill_explain_logic.h"
#include "game/stage/stage_launcher.h"
#include "ingame_tables_fixture.h"
#include "tests/support/stage/content_stage.h"

namespace {

constexpr uint32_t kStageUid = 1013;
constexpr uint32_t kWeapon = 900001;
constexpr uint32_t kBlast = 5101;
constexpr uint32_t kPowerUp = 5102;
constexpr float kFrame = 1.0f / 60.0f;

// The view side as the demonstration sees it: it hears of each board and may dress it.
class RecordingView final : public IBFSkillExplainView {
 public:
  void ShowBoard(BFSkillExplainLogicManager& demo) override {
    ++Shown;
    if (ThrowOnShow) throw std::runtime_error("view fault");
    if (Dress) Dress(demo.Stage.Board);
  }
  int Shown = 0;
  bool ThrowOnShow = false;
  std::function<void(BFBoardModel&)> Dress;
};

class SkillExplainLogicTest : public IngameTablesTest {
 protected:
  SkillExplainLogicTest() {
    AddSkill(kBlast, BFSkillEffectType::BlockDestroyOnce);
    m_Skills->Datas[kBlast]->Value03 = 2;
    AddSkill(kPowerUp, BFSkillEffectType::BlockDestroyPowerUp);
    m_Skills->Datas[kPowerUp]->ActivateType = BFSkillActivateType::Select;
    AddWeapon(kWeapon, {kBlast});
    m_Stage = CompiledContentStage(kStageUid);
    m_Demo.FixedSeed = 11;
    m_Demo.Setup(&m_View, [this](uint32_t uid) { return uid == kStageUid ? m_Stage : nullptr; });
  }
  // Frames until the demonstration has fired `count` times; the number of frames, or -1.
  int FramesUntilFired(int count, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      m_Demo.Tick(kFrame);
      if (m_Demo.FiredCount() >= count) return i;
    }
    return -1;
  }

  RecordingView m_View;
  std::shared_ptr<const BFStageData> m_Stage;
  BFSkillExplainLogicManager m_Demo;
};

TEST_F(SkillExplainLogicTest, TheSkillFiresAfterAPauseAndAgainOnAFreshBoardAfterTwoMore) {
  m_Demo.Configure(kBlast, kWeapon, kStageUid);
  ASSERT_TRUE(m_Demo.HasBoard());
  EXPECT_EQ(m_View.Shown, 1);
  const std::string built = BFBoardText::Print(m_Demo.Stage.Board);
  // Configured, nothing plays until started.
  for (int i = 0; i < 120; ++i) m_Demo.Tick(kFrame);
  EXPECT_EQ(m_Demo.FiredCount(), 0);
  EXPECT_EQ(BFBoardText::Print(m_Demo.Stage.Board), built);

  m_Demo.StartDemo();
  const int first = FramesUntilFired(1);
  // One second, then one frame, then the cycle; nothing shown, so the cycle runs in its frame.
  EXPECT_EQ(first, 62);
  EXPECT_NE(BFBoardText::Print(m_Demo.Stage.Board), built) << "the skill changed nothing";
  EXPECT_EQ(m_Demo.Triggers.Current(), nullptr) << "the cycle ended in the frame the skill fired";
  // The end of a cycle waits, rebuilds, waits, and fires again: two pauses of a second and a frame.
  const int second = FramesUntilFired(2);
  EXPECT_EQ(second, 124);
  EXPECT_EQ(m_View.Shown, 2) << "each cycle is shown on a fresh board";
  EXPECT_EQ(m_Demo.FaultCount(), 0);
}

TEST_F(SkillExplainLogicTest, APowerUpAlternatesBetweenTheFirstTwoSpecialsAndConfiguringRestartsTheCount) {
  // Every fresh board gets its first two plain blocks made stripes.
  int specials = 2;
  BoardCoord a{-1, -1}, b{-1, -1};
  m_View.Dress = [&](BFBoardModel& board) {
    std::vector<BoardCoord> made;
    for (int32_t y = 0; y < board.Height() && static_cast<int>(made.size()) < specials; ++y)
      for (int32_t x = 0; x < board.Width() && static_cast<int>(made.size()) < specials; ++x)
        if (BFBoardBlock* block = board.GetBlock(x, y); block->Uid != 0 && block->IsPlainColorBlock()) {
          block->Kind = BlockKind::StripeX;
          made.push_back({x, y});
        }
    a = made.size() > 0 ? made[0] : BoardCoord{-1, -1};
    b = made.size() > 1 ? made[1] : BoardCoord{-1, -1};
  };
  m_Demo.Configure(kPowerUp, kWeapon, kStageUid);
  m_Demo.StartDemo();
  std::vector<BoardCoord> targets;
  for (int n = 1; n <= 3; ++n) {
    ASSERT_GT(FramesUntilFired(n), 0) << "cycle " << n;
    targets.push_back(m_Demo.LastTarget());
  }
  EXPECT_EQ(targets, (std::vector<BoardCoord>{b, a, b}));
  EXPECT_EQ(m_Demo.DemoCount(), 3);

  m_Demo.Configure(kPowerUp, kWeapon, kStageUid);
  EXPECT_EQ(m_Demo.DemoCount(), 0);
  m_Demo.StartDemo();
  ASSERT_GT(FramesUntilFired(1), 0);
  EXPECT_EQ(m_Demo.LastTarget(), b) << "the alternation starts over";

  // With fewer than two specials the board's centre is the target, and the count stays.
  specials = 1;
  m_Demo.Configure(kPowerUp, kWeapon, kStageUid);
  m_Demo.StartDemo();
  ASSERT_GT(FramesUntilFired(1), 0);
  const BFBoardModel& board = m_Demo.Stage.Board;
  EXPECT_EQ(m_Demo.LastTarget(), (BoardCoord{board.Width() / 2, board.Height() / 2}));
  EXPECT_EQ(m_Demo.DemoCount(), 0);
}

TEST_F(SkillExplainLogicTest, TheDemonstrationNeverTouchesARunningStage) {
  BFIngamePhaseFactory factory;
  BFIngameLogicManager logic;
  ASSERT_TRUE(logic.Setup(&factory));
  logic.SetInstant(true);
  auto info = std::make_shared<StageStartInfo>();
  BFStageLauncher::FillFromStage(*info, *m_Stage, false, 20);
  ASSERT_TRUE(logic.PrepareStage(info, *m_Stage, 7));
  logic.Start();
  for (int i = 0; i < 5; ++i) logic.FrameStep(kFrame);
  const std::string board = BFBoardText::Print(logic.Stage.Board);
  const uint64_t draws = logic.Stage.Random.DrawCount();
  const int32_t moves = logic.Stage.PlayState.MovesLeft;

  m_Demo.FixedSeed.reset();  // its own clock-seeded generator
  m_Demo.Configure(kBlast, kWeapon, kStageUid);
  m_Demo.StartDemo();
  ASSERT_GT(FramesUntilFired(3, 900), 0);
  EXPECT_EQ(BFBoardText::Print(logic.Stage.Board), board);
  EXPECT_EQ(logic.Stage.Random.DrawCount(), draws);
  EXPECT_EQ(logic.Stage.PlayState.MovesLeft, moves);
}

TEST_F(SkillExplainLogicTest, AStageWithAnimalsAndRulersIsShownWithoutThem) {
  auto stage = std::make_shared<BFStageData>(*m_Stage);
  stage->LayerData = std::make_shared<BFLayerData>(*m_Stage->LayerData);
  auto animal = std::make_shared<BFLayerAnimalInfo>();
  animal->CoordX = 3;
  animal->CoordY = 3;
  animal->AnimalType = BFAnimalType::Animal_2x2;
  stage->LayerData->AnimalList = {animal};
  auto animals = [](const BFBoardModel& board) {
    int n = 0;
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x) n += board.GetCell(x, y)->Animal != AnimalType::None;
    return n;
  };
  BFStageBoardBuilder real;
  ASSERT_TRUE(real.BuildBoardFromStage(*stage, 3));
  ASSERT_GT(animals(real.Board), 0) << "the fixture's animal is on a stage's board";

  m_Stage = stage;
  m_Demo.Configure(kBlast, kWeapon, kStageUid);
  ASSERT_TRUE(m_Demo.HasBoard());
  EXPECT_EQ(animals(m_Demo.Stage.Board), 0);
  EXPECT_EQ(m_Demo.Stage.PlayState.FieldLevel, 0) << "the demonstration plays no field";
}

TEST_F(SkillExplainLogicTest, AMissingStageGivesNoBoardAndAFaultyFrameIsCaughtAndTheLoopGoesOn) {
  m_Demo.Configure(kBlast, kWeapon, 4242);
  EXPECT_FALSE(m_Demo.HasBoard());
  m_Demo.StartDemo();
  for (int i = 0; i < 200; ++i) m_Demo.Tick(kFrame);
  EXPECT_EQ(m_Demo.FiredCount(), 0);
  EXPECT_EQ(m_View.Shown, 0);

  m_Demo.Configure(kBlast, kWeapon, kStageUid);
  m_Demo.StartDemo();
  ASSERT_GT(FramesUntilFired(1), 0);
  // The rebuild after the cycle faults in the view.
  m_View.ThrowOnShow = true;
  for (int i = 0; i < 70; ++i) m_Demo.Tick(kFrame);
  EXPECT_EQ(m_Demo.FaultCount(), 1);
  m_View.ThrowOnShow = false;
  EXPECT_GT(FramesUntilFired(2), 0) << "the demonstration stopped after one faulty frame";
}

}  // namespace
