// The block view's state machine: which state is current after a change, what was left and
// what was entered.
#include "game/board/present/block_view.h"
#include "game/board/present/stand_in_view_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using S = BFBlockViewStateType;

// Null for a kind whose state is built already.
BFStandInViewState* StandIn(const BFBlockView& view, S type) {
  return dynamic_cast<BFStandInViewState*>(view.GetState(type));
}

// Puts the view in `from` (None: no state) without idling on its own.
void Enter(BFBlockView& view, S from) {
  // The reset has to come first: asking without force for the state that is already current does
  // nothing, so the wanted state would not be entered afresh.
  view.ResetInfo();
  if (from != S::None) view.ChangeState(from, view.GetStateParam(from), false);
  // A failed ASSERT leaves only this helper. The calling test goes on, with the failure already
  // recorded.
  ASSERT_EQ(view.CurrentStateType(), from);
}

TEST(BlockViewStates, ChangeStateTable) {
  // Own is the record of the target kind, Null is no record, and Other is Idle's record, so a row
  // with Other must not have Idle as its target.
  enum class Record { Own, Other, Null };
  // The two counts are changes caused by the tested call alone, not totals.
  struct Row {
    S from;
    S to;
    Record record;
    bool force;
    S after;
    int fromExits;
    int toEnters;
  };
  // Force allows entering the current state again, and then Idle is entered once more without
  // being left: 0 exits, 1 enter. It does not override the other checks: a null or foreign record
  // and the target None are refused even when forced.
  const Row rows[] = {
      {S::None, S::Idle, Record::Own, false, S::Idle, 0, 1},
      {S::None, S::PossibleSwap, Record::Null, false, S::None, 0, 0},
      {S::Idle, S::BombExt, Record::Own, false, S::BombExt, 1, 1},
      {S::Idle, S::Idle, Record::Own, false, S::Idle, 0, 0},
      {S::Idle, S::Idle, Record::Own, true, S::Idle, 0, 1},
      {S::Shuffle, S::BalloonMove, Record::Other, false, S::Shuffle, 0, 0},
      {S::Shuffle, S::BalloonMove, Record::Null, true, S::Shuffle, 0, 0},
      {S::GimmickHit, S::GimmickHitIdle, Record::Own, false, S::GimmickHitIdle, 1, 1},
      {S::FrogMove, S::FrogMove, Record::Other, true, S::FrogMove, 0, 0},
      {S::GimmickHide, S::None, Record::Null, true, S::GimmickHide, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(row.from) << " -> " << static_cast<int>(row.to));
    BFBlockView view;
    view.Setup(nullptr, 100.0f);
    Enter(view, row.from);
    BFBlockViewStateParam* record = nullptr;
    if (row.record == Record::Own) record = view.GetStateParam(row.to);
    if (row.record == Record::Other) record = view.GetStateParam(S::Idle);
    BFStandInViewState* from = row.from != S::None ? StandIn(view, row.from) : nullptr;
    BFStandInViewState* to = row.to != S::None ? StandIn(view, row.to) : nullptr;
    // The counts are taken after Enter, which has itself raised the start state's EnterCount. In
    // the unforced Idle to Idle row an absolute count would read 1 where 0 is expected.
    const int exitsBefore = from != nullptr ? from->ExitCount : 0;
    const int entersBefore = to != nullptr ? to->EnterCount : 0;
    view.ChangeState(row.to, record, row.force);
    EXPECT_EQ(view.CurrentStateType(), row.after);
    if (from != nullptr) {
      EXPECT_EQ(from->ExitCount - exitsBefore, row.fromExits);
    }
    if (to != nullptr) {
      EXPECT_EQ(to->EnterCount - entersBefore, row.toEnters);
    }
  }
}

TEST(BlockViewStates, EveryKindSwitchesToEveryOtherAndRefusesAForeignRecord) {
  BFBlockView view;
  view.Setup(nullptr, 100.0f);
  // The start runs from 0 and the target from 1, so 0 is tried as a start but never as a target.
  for (int from = 0; from <= kBlockViewStateCount; ++from) {
    for (int to = 1; to <= kBlockViewStateCount; ++to) {
      if (from == to) continue;
      const auto a = static_cast<S>(from);
      const auto b = static_cast<S>(to);
      SCOPED_TRACE(testing::Message() << from << " -> " << to);
      Enter(view, a);
      // Picks the next kind and wraps at the end: with a count of 5, target 4 takes record 5 and
      // target 5 takes 5 % 5 + 1 = 1. The result stays within 1 to the count and differs from the
      // target whenever there are at least two kinds.
      const auto foreign = static_cast<S>(to % kBlockViewStateCount + 1);
      view.ChangeState(b, view.GetStateParam(foreign), false);
      EXPECT_EQ(view.CurrentStateType(), a);
      view.ChangeState(b, view.GetStateParam(b), false);
      EXPECT_EQ(view.CurrentStateType(), b);
    }
  }
}

TEST(BlockViewStates, ARefusedRecordLeavesTheOldStateCurrentAndStepped) {
  BFBlockView view;
  view.Setup(nullptr, 100.0f);
  Enter(view, S::Shuffle);
  BFStandInViewState* shuffle = StandIn(view, S::Shuffle);
  // The missing record is noticed before Shuffle is left, so its exit count stays 0 and the next
  // frame still steps it.
  view.ChangeState(S::DebugFullStepDown, nullptr, false);
  EXPECT_EQ(shuffle->ExitCount, 0);
  view.UpdateFrame(0.1f, 0.1f);
  EXPECT_EQ(shuffle->StepCount, 1);
  EXPECT_FLOAT_EQ(shuffle->GetElapsed(), 0.1f);
  // A state that refuses after the old one was left leaves no current state behind.
  StandIn(view, S::DebugFullStepDown)->AcceptEntry = false;
  view.ChangeState(S::DebugFullStepDown, view.GetStateParam(S::DebugFullStepDown), false);
  EXPECT_EQ(shuffle->ExitCount, 1);
  EXPECT_EQ(view.CurrentStateType(), S::None);
}

TEST(BlockViewStates, BusyFollowsTheKind) {
  BFBlockView view;
  view.Setup(nullptr, 100.0f);
  const S busy[] = {S::SwapSuccess,  S::SwapFailed,        S::MovingwalkMove, S::BalloonMove,
                    S::FullStepDown, S::DebugFullStepDown, S::Shuffle,        S::FrogMove};
  for (int k = 1; k <= kBlockViewStateCount; ++k) {
    const auto type = static_cast<S>(k);
    Enter(view, type);
    // A kind absent from the list is expected not to be busy, so a new busy kind has to be added
    // there as well.
    EXPECT_EQ(view.IsBusy(), std::find(std::begin(busy), std::end(busy), type) != std::end(busy)) << k;
  }
  view.ResetInfo();
  EXPECT_FALSE(view.IsBusy());
}

TEST(BlockViewStates, IdleTimerAndFinishedStates) {
  BFBlockView view;
  // With a delay of 0.5, the first frame brings the timer to 0.3 and nothing happens. The second
  // brings it to 0.6 and Idle is entered.
  view.Setup(nullptr, 0.5f);
  view.UpdateFrame(0.3f, 0.3f);
  EXPECT_EQ(view.CurrentStateType(), S::None);
  view.UpdateFrame(0.3f, 0.3f);
  EXPECT_EQ(view.CurrentStateType(), S::Idle);
  // Entered and stepped in the same frame.
  EXPECT_EQ(StandIn(view, S::Idle)->StepCount, 1);
  view.ChangeState(S::GimmickHit, view.GetStateParam(S::GimmickHit), false);
  view.GetState(S::GimmickHit)->Finish();
  view.UpdateFrame(0.1f, 0.1f);
  EXPECT_EQ(view.CurrentStateType(), S::None);
  // The timer is exactly 0 after a frame of 0.1, so the frame that drops a finished state does not
  // count towards the next idle.
  EXPECT_EQ(view.IdleTimer(), 0.0f);
  // The cuckoo idles again at once.
  view.Kind = BlockKind::G_Cuckoo;
  view.UpdateFrame(0.01f, 0.01f);
  EXPECT_EQ(view.CurrentStateType(), S::Idle);
}

TEST(BlockViewStates, SpeedNeverDropsBelowOneAndSmoothDeltaIsOptIn) {
  BFBlockView view;
  view.Setup(nullptr, 100.0f);
  Enter(view, S::Shuffle);
  BFBlockViewState* state = view.GetState(S::Shuffle);
  state->SetSpeed(0.25f);
  EXPECT_EQ(state->GetSpeed(), 1.0f);
  state->SetSpeed(2.0f);
  state->SetUseSmoothDelta(true);
  // The second argument is the smooth delta: 0.2 at speed 2 gives 0.4, while the plain 0.1 would
  // have given 0.2.
  view.UpdateFrame(0.1f, 0.2f);
  EXPECT_FLOAT_EQ(state->GetElapsed(), 0.4f);
}

}  // namespace
