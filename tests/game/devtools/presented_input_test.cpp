// The input phase's ties to the views while the stage is shown.
#include "game/pipeline/gimmick_view_states.h"
#include "tests/support/devtools/presented_stage.h"

#include <cstdlib>
#include <optional>

namespace handlers_test {
namespace {

TEST(PresentedInput, LeavingTheInputForATurnEndsThePossibleMoveHint) {
  PresentedStage stage(1001, 1);
  ASSERT_TRUE(stage.Ready());
  const std::optional<BFHeadlessStage::Move> move = stage.Driver().ComputerMove();
  ASSERT_TRUE(move.has_value() && !move->Tap);
  // The block farthest from the swap: nothing of the turn reaches it in its first frames.
  BFBoardModel& board = stage.Board();
  BoardCoord far{0, 0};
  for (int32_t y = 0; y < board.Height(); ++y)
    for (int32_t x = 0; x < board.Width(); ++x)
      if (std::abs(x - move->A.X) + std::abs(y - move->A.Y) > std::abs(far.X - move->A.X) + std::abs(far.Y - move->A.Y))
        far = {x, y};
  BFBlockView* hinted = stage.Present().Views.FindByUid(board.GetBlock(far.X, far.Y)->Uid);
  ASSERT_NE(hinted, nullptr);
  hinted->ChangeState(BFBlockViewStateType::PossibleSwap, hinted->GetStateParam<PossibleSwapViewStateParam>(), false);
  ASSERT_EQ(hinted->CurrentStateType(), BFBlockViewStateType::PossibleSwap);

  BFIngameLogicManager& logic = stage.Driver().Logic;
  logic.InputState.OnDragStart(board.GetBlock(move->A.X, move->A.Y)->Uid);
  logic.InputState.OnDragOver(board.GetBlock(move->B.X, move->B.Y)->Uid);
  for (int32_t i = 0; i < 3 && stage.Driver().CurrentPhase() == BFIngamePhaseType::InputIdle; ++i) stage.Frame();
  ASSERT_NE(stage.Driver().CurrentPhase(), BFIngamePhaseType::InputIdle);
  EXPECT_EQ(hinted->CurrentStateType(), BFBlockViewStateType::Idle);
}

}  // namespace
}  // namespace handlers_test
