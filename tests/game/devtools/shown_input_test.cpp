// The input phase's ties to the block views of a shown stage: the possible-move hint comes
// after the start delay and every action of the player takes it away and starts the wait over;
// a refused drag bounces both blocks toward each other and back;
// a board with fall directions points them out after an idle wait; the block-select mode of an
// item shows the blocks it cannot take grey until it is left.
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/stage/input_idle_phase.h"
#include "tests/support/devtools/shown_stage_start.h"

#include <algorithm>
#include <optional>

namespace handlers_test {
namespace {

int32_t HintedViews(const BFBlockViewRegistry& views) {
  int32_t n = 0;
  for (int32_t i = 0; i < views.ViewCount(); ++i)
    n += views.GetViewByIndex(i)->CurrentStateType() == BFBlockViewStateType::PossibleSwap;
  return n;
}

class ShownInputTest : public ShownStageStartTest {
 protected:
  // Frames until a hint shows; how many, or -1.
  int32_t FramesUntilHint(int32_t limit = 600) {
    for (int32_t i = 0; i < limit; ++i) {
      if (HintedViews(Present->Views) > 0) return i;
      Frame();
    }
    return -1;
  }
  // Two neighbours in play whose swap makes nothing (or, with live, a match), away from the
  // cells given.
  std::optional<std::pair<BoardCoord, BoardCoord>> DeadSwap(bool live = false,
                                                            std::pair<BoardCoord, BoardCoord> away = {{-9, -9},
                                                                                                      {-9, -9}}) {
    BFBoardModel& board = Logic.Stage.Board;
    BFMatchScanner& scanner = Logic.Stage.Scanner;
    for (int32_t y = board.MinY(); y < board.PlayableMaxY(); ++y)
      for (int32_t x = board.MinX(); x + 1 < board.MaxX(); ++x) {
        const BoardCoord a{x, y};
        const BoardCoord b{x + 1, y};
        const BFBoardBlock* p = board.GetBlock(a.X, a.Y);
        const BFBoardBlock* q = board.GetBlock(b.X, b.Y);
        if (p == nullptr || q == nullptr || !board.IsPlayableCell(b.X, b.Y) || !p->IsPlainNormal() ||
            !q->IsPlainNormal() || board.HasWallBetween(a, b))
          continue;
        if (a == away.first || a == away.second || b == away.first || b == away.second) continue;
        if (!scanner.AnyPatternAllowsSwap(a, b) && scanner.IsValidSwap(a, b) == live) return std::make_pair(a, b);
      }
    return std::nullopt;
  }
};

TEST_F(ShownInputTest, TheHintComesAfterTheStartDelayAndAFailedSwapStartsItsWaitOver) {
  ASSERT_TRUE(Prepare(1001, 1));
  Logic.Start();
  ASSERT_TRUE(FramesUntilInput());
  const BFStagePlayState& play = Logic.Stage.PlayState;
  const float delay = Logic.Stage.Properties().GetFindPossibleSwapBlockFirstCheckTime(
      play.FieldLevel, play.Difficulty == StageDifficulty::Daily);
  const int32_t first = FramesUntilHint();
  ASSERT_GE(first, 0) << "no hint was shown";
  EXPECT_NEAR(static_cast<float>(first) * kFrame, delay, 3 * kFrame);
  EXPECT_FALSE(Logic.Director.IsBusy()) << "a hint on show does not hold the input";
  EXPECT_TRUE(BFHeadlessStage::IsWaitingForInput(Logic));

  const auto dead = DeadSwap();
  ASSERT_TRUE(dead.has_value());
  const BFBoardModel& board = Logic.Stage.Board;
  Logic.InputState.OnDragStart(board.GetBlock(dead->first.X, dead->first.Y)->Uid);
  Logic.InputState.OnDragOver(board.GetBlock(dead->second.X, dead->second.Y)->Uid);
  Frame();
  EXPECT_EQ(HintedViews(Present->Views), 0) << "the swap took the hint away";
  EXPECT_EQ(Phase(), BFIngamePhaseType::InputIdle);
  // The wait is the start delay again, not the shorter interval between hints.
  const int32_t again = FramesUntilHint();
  ASSERT_GE(again, 0);
  EXPECT_NEAR(static_cast<float>(again) * kFrame, delay, 3 * kFrame);
}

TEST_F(ShownInputTest, ARefusedDragBouncesBothBlocksBackAndTheNextMoveDoesNotWaitForIt) {
  ASSERT_TRUE(Prepare(1001, 1));
  Logic.Start();
  ASSERT_TRUE(FramesUntilInput());
  const auto dead = DeadSwap();
  ASSERT_TRUE(dead.has_value());
  const BFBoardModel& board = Logic.Stage.Board;
  const uint32_t a = board.GetBlock(dead->first.X, dead->first.Y)->Uid;
  const uint32_t b = board.GetBlock(dead->second.X, dead->second.Y)->Uid;
  const int32_t moves = Logic.Stage.PlayState.MovesLeft;
  Logic.InputState.OnDragStart(a);
  Logic.InputState.OnDragOver(b);
  Frame();
  for (const uint32_t uid : {a, b}) {
    const BFBlockView* view = Present->Views.FindByUid(uid);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentStateType(), BFBlockViewStateType::SwapFailed) << uid;
  }
  EXPECT_EQ(board.GetBlock(dead->first.X, dead->first.Y)->Uid, a) << "the blocks stay where they were";
  EXPECT_EQ(board.GetBlock(dead->second.X, dead->second.Y)->Uid, b);
  EXPECT_EQ(Logic.Stage.PlayState.MovesLeft, moves);
  EXPECT_EQ(Phase(), BFIngamePhaseType::InputIdle);
  // A drag on a block still bouncing is dropped; a drag elsewhere does not wait for the bounce.
  Logic.InputState.OnDragStart(b);
  Logic.InputState.OnDragOver(a);
  Frame();
  EXPECT_EQ(Logic.Stage.PlayState.MovesLeft, moves);
  const auto live = DeadSwap(true, *dead);
  ASSERT_TRUE(live.has_value());
  Logic.InputState.OnDragStart(board.GetBlock(live->first.X, live->first.Y)->Uid);
  Logic.InputState.OnDragOver(board.GetBlock(live->second.X, live->second.Y)->Uid);
  Frame();
  EXPECT_EQ(Logic.Stage.PlayState.MovesLeft, moves - 1) << "the move was taken during the bounce";
  // The bounce ends inside the move's presentation and leaves the views on the board's cells.
  ASSERT_TRUE(FramesUntilInput());
  for (int32_t i = 0; i < Present->Views.ViewCount(); ++i)
    EXPECT_NE(Present->Views.GetViewByIndex(i)->CurrentStateType(), BFBlockViewStateType::SwapFailed);
  EXPECT_EQ(Present->Views.CheckAgainstModel(Logic.Stage.Board, false).Total(), 0);
}

TEST_F(ShownInputTest, FallArrowsShowAfterTheIdleWaitOncePerArmingAndNotBeforeTheStageInterval) {
  ASSERT_TRUE(Prepare(1001, 1));
  BFGamePropertyData& p = Logic.Stage.Properties();
  p.m_FullstepdownArrowShowIntervalTimeInInputIdleSec = 1.0f;
  p.m_FullstepdownArrowShowIntervalTimeSec = 3.0f;
  Logic.Start();
  ASSERT_TRUE(FramesUntilInput());
  BFStagePlayState& play = Logic.Stage.PlayState;
  BFBoardModel& board = Logic.Stage.Board;
  // Frames until the stage's last arrow showing changes; -1 within the limit.
  auto framesUntilArrows = [&](int32_t limit) {
    const float last = play.LastArrowShowTime;
    for (int32_t i = 0; i < limit; ++i) {
      if (play.LastArrowShowTime != last) return i;
      Frame();
    }
    return -1;
  };
  const float start = Logic.Flow->GetPlayTime();
  ASSERT_FALSE(board.HasFallDirections());
  EXPECT_EQ(framesUntilArrows(300), -1) << "a board without fall directions shows no arrows";

  board.SetHasFallDirections(true);
  // Both waits ran out while the board had none: the arrows show at once.
  const float enabled = Logic.Flow->GetPlayTime();
  ASSERT_GT(enabled, start + 3.0f);
  ASSERT_GE(framesUntilArrows(600), 0);
  EXPECT_NEAR(play.LastArrowShowTime, enabled, 2 * kFrame);
  EXPECT_EQ(Played.count(BFRenderEventType::CustomFulldownArrowDirect), 1u);
  EXPECT_EQ(framesUntilArrows(400), -1) << "shown once until the player acts";

  // A refused drag re-arms: the idle wait starts over, and the stage interval still holds.
  const auto dead = DeadSwap();
  ASSERT_TRUE(dead.has_value());
  const float shown = play.LastArrowShowTime;
  Logic.InputState.OnDragStart(board.GetBlock(dead->first.X, dead->first.Y)->Uid);
  Logic.InputState.OnDragOver(board.GetBlock(dead->second.X, dead->second.Y)->Uid);
  const float drag = Logic.Flow->GetPlayTime();
  ASSERT_GE(framesUntilArrows(600), 0);
  EXPECT_NEAR(play.LastArrowShowTime, std::max(shown + 3.0f, drag + 1.0f), 3 * kFrame);
}

class ShownSelectModeTest : public ShownInputTest {
 protected:
  static constexpr uint32_t kItem = 930;
  static constexpr uint32_t kSkill = 9301;

  ShownSelectModeTest() {
    auto skill = std::make_shared<BFSkillData>();
    skill->UID = kSkill;
    skill->ActivateType = BFSkillActivateType::Select;
    skill->ApplyType = BFSkillApplyType::SelectOnce;
    // Takes a plain block of a basic colour only.
    skill->BehaviourType = BFSkillEffectType::BlockChangeFish;
    m_Skills->Datas[kSkill] = skill;
    auto item = std::make_shared<BFItemData_Consume>();
    item->UID = kItem;
    item->SkillRefUID = kSkill;
    m_Items->Datas[kItem] = item;
    BFSingleton<BFItemCategory>::SetInstance(m_Items);
    BFSingleton<BFSkillCategory>::SetInstance(m_Skills);
    PlayerSetup.ConsumeItemList = {{kItem, 1}};
  }
  ~ShownSelectModeTest() override {
    BFSingleton<BFItemCategory>::SetInstance(nullptr);
    BFSingleton<BFSkillCategory>::SetInstance(nullptr);
  }

  std::shared_ptr<BFItemCategory> m_Items = std::make_shared<BFItemCategory>();
  std::shared_ptr<BFSkillCategory> m_Skills = std::make_shared<BFSkillCategory>();
};

TEST_F(ShownSelectModeTest, AnItemsSelectModeGreysTheBlocksItCannotTakeUntilItIsLeft) {
  // Bricks among plain blocks.
  ASSERT_TRUE(Prepare(1027, 1));
  Logic.Start();
  ASSERT_TRUE(FramesUntilInput());
  const BFBoardModel& board = Logic.Stage.Board;
  auto greyOf = [&](bool bricks) {
    int32_t grey = 0;
    int32_t total = 0;
    for (int32_t y = board.MinY(); y < board.PlayableMaxY(); ++y)
      for (int32_t x = board.MinX(); x < board.MaxX(); ++x) {
        const BFBoardBlock* b = board.IsOpenCell(x, y) ? board.GetBlock(x, y) : nullptr;
        if (b == nullptr || (bricks ? b->Kind != BlockKind::G_Brick : !(b->IsPlainNormal() && b->HasBasicColor())))
          continue;
        ++total;
        grey += ViewAt(x, y)->IsGrayMode();
      }
    return std::make_pair(grey, total);
  };
  ASSERT_GT(greyOf(true).second, 0) << "the stage has bricks in play";
  ASSERT_EQ(greyOf(true).first, 0);

  Logic.InputState.OnItemClick(kItem);
  Frame();
  ASSERT_TRUE(Logic.Stage.PlayState.IsSelectMode);
  EXPECT_EQ(greyOf(true).first, greyOf(true).second) << "every brick is grey";
  EXPECT_EQ(greyOf(false).first, 0) << "no plain block is grey";

  // The item's button again leaves the mode.
  Logic.InputState.OnItemClick(kItem);
  Frame();
  EXPECT_FALSE(Logic.Stage.PlayState.IsSelectMode);
  EXPECT_EQ(greyOf(true).first, 0);
}

}  // namespace
}  // namespace handlers_test
