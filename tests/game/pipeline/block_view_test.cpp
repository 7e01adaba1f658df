// The block view's state machine: which state is current after a change, what was left and
// what was entered.
#include "game/pipeline/block_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using S = BFBlockViewStateType;

// A state of the machine's own tests: counts what it is asked, answers busy for the kinds that
// hold the board, and holds until finished from outside.
class CountingState final : public BFBlockViewState {
 public:
  using BFBlockViewState::BFBlockViewState;
  // Fixed by the kind, so no test has to steer it. BusyFollowsTheKind does not go through here: it
  // keeps the view's own states.
  bool IsBusy() const override {
    switch (GetStateType()) {
      case S::MovingwalkMove:
      case S::BalloonMove:
      case S::DebugFullStepDown:
      case S::Shuffle:
      case S::FrogMove:
        return true;
      default:
        return false;
    }
  }
  int32_t EnterCount = 0;
  int32_t ExitCount = 0;
  int32_t StepCount = 0;
  // False makes the next entries refuse after the record was accepted.
  bool AcceptEntry = true;

 protected:
  // The count goes up before the answer is given, so a refused entry is counted as well.
  bool OnEnter(BFBlockViewStateParam*) override {
    ++EnterCount;
    return AcceptEntry;
  }
  void OnExit() override { ++ExitCount; }
  void OnUpdate() override { ++StepCount; }
};

// Every kind's state replaced by a counting one; the views' own parameter records stay.
void UseCountingStates(BFBlockView& view) {
  // Reset before the swap, so that no state is current while the objects are replaced. Kinds are
  // numbered from 1. A failed ASSERT leaves this helper but not the calling test.
  view.ResetInfo();
  for (int k = 1; k <= kBlockViewStateCount; ++k)
    ASSERT_TRUE(view.ReplaceState(std::make_unique<CountingState>(static_cast<S>(k))));
}

// Null when the view still holds its own state for that kind. The tests dereference the result
// unchecked, so UseCountingStates has to run first.
CountingState* Counting(const BFBlockView& view, S type) { return dynamic_cast<CountingState*>(view.GetState(type)); }

// Puts the view in `from` (None: no state) without idling on its own.
void Enter(BFBlockView& view, S from) {
  // Reset first, so a case never starts in the state the previous one ended in. The record passed
  // is the one of the kind being entered, since ChangeState refuses another kind's.
  view.ResetInfo();
  if (from != S::None) view.ChangeState(from, view.GetStateParam(from), false);
  ASSERT_EQ(view.CurrentStateType(), from);
}

TEST(BlockViewStates, ChangeStateTable) {
  // Own is the record of the target kind, Other is Idle's record handed to a different kind, Null
  // is no record.
  enum class Record { Own, Other, Null };
  struct Row {
    S from;
    S to;
    Record record;
    bool force;
    S after;
    // Both counts are what the one ChangeState call under test adds, not totals since the view was
    // built.
    int fromExits;
    int toEnters;
  };
  // The two Idle to Idle rows show what force does: without it nothing happens, with it the state
  // is entered again but not exited first. Force does not excuse a missing or foreign record, as
  // the BalloonMove and FrogMove rows show.
  const Row rows[] = {
      {S::None, S::Idle, Record::Own, false, S::Idle, 0, 1},
      {S::None, S::MouseMove, Record::Null, false, S::None, 0, 0},
      {S::Idle, S::GimmickExecute, Record::Own, false, S::GimmickExecute, 1, 1},
      {S::Idle, S::Idle, Record::Own, false, S::Idle, 0, 0},
      {S::Idle, S::Idle, Record::Own, true, S::Idle, 0, 1},
      {S::DebugFullStepDown, S::BalloonMove, Record::Other, false, S::DebugFullStepDown, 0, 0},
      {S::DebugFullStepDown, S::BalloonMove, Record::Null, true, S::DebugFullStepDown, 0, 0},
      {S::GimmickExecute, S::GimmickChangeValue, Record::Own, false, S::GimmickChangeValue, 1, 1},
      {S::FrogMove, S::FrogMove, Record::Other, true, S::FrogMove, 0, 0},
      {S::MovingwalkMove, S::None, Record::Null, true, S::MovingwalkMove, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(row.from) << " -> " << static_cast<int>(row.to));
    BFBlockView view;
    // The second argument is the idle delay in seconds. At 100 the view does not slip into Idle by
    // itself during the test.
    view.Setup(nullptr, 100.0f);
    UseCountingStates(view);
    Enter(view, row.from);
    BFBlockViewStateParam* record = nullptr;
    if (row.record == Record::Own) record = view.GetStateParam(row.to);
    if (row.record == Record::Other) record = view.GetStateParam(S::Idle);
    CountingState* from = row.from != S::None ? Counting(view, row.from) : nullptr;
    CountingState* to = row.to != S::None ? Counting(view, row.to) : nullptr;
    // Enter has already counted one entry for the starting state, so only differences are
    // compared. When from and to are the same kind, both pointers name one object.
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
  UseCountingStates(view);
  // From starts at 0 to cover entering out of no state; to starts at 1 because None is not a
  // target here.
  for (int from = 0; from <= kBlockViewStateCount; ++from) {
    for (int to = 1; to <= kBlockViewStateCount; ++to) {
      if (from == to) continue;
      const auto a = static_cast<S>(from);
      const auto b = static_cast<S>(to);
      SCOPED_TRACE(testing::Message() << from << " -> " << to);
      Enter(view, a);
      // The next kind, wrapping at the end: 1 gives 2 and the last kind gives 1, so it never
      // equals the target.
      const auto foreign = static_cast<S>(to % kBlockViewStateCount + 1);
      view.ChangeState(b, view.GetStateParam(foreign), false);
      EXPECT_EQ(view.CurrentStateType(), a);
      // The same view now accepts the right record, which shows that the refusal left it usable.
      view.ChangeState(b, view.GetStateParam(b), false);
      EXPECT_EQ(view.CurrentStateType(), b);
    }
  }
}

TEST(BlockViewStates, ARefusedRecordLeavesTheOldStateCurrentAndStepped) {
  BFBlockView view;
  view.Setup(nullptr, 100.0f);
  UseCountingStates(view);
  Enter(view, S::DebugFullStepDown);
  CountingState* held = Counting(view, S::DebugFullStepDown);
  // A missing record is refused before the old state is left, so its exit count stays 0 and the
  // next frame still steps it.
  view.ChangeState(S::MovingwalkMove, nullptr, false);
  EXPECT_EQ(held->ExitCount, 0);
  view.UpdateFrame(0.1f, 0.1f);
  EXPECT_EQ(held->StepCount, 1);
  EXPECT_FLOAT_EQ(held->GetElapsed(), 0.1f);
  // A state that refuses after the old one was left leaves no current state behind.
  Counting(view, S::MovingwalkMove)->AcceptEntry = false;
  view.ChangeState(S::MovingwalkMove, view.GetStateParam(S::MovingwalkMove), false);
  EXPECT_EQ(held->ExitCount, 1);
  EXPECT_EQ(view.CurrentStateType(), S::None);
}

TEST(BlockViewStates, BusyFollowsTheKind) {
  BFBlockView view;
  view.Setup(nullptr, 100.0f);
  // Longer than the list in CountingState, because here the view's own states answer.
  const S busy[] = {S::SwapSuccess,  S::SwapFailed,        S::MovingwalkMove, S::BalloonMove,
                    S::FullStepDown, S::DebugFullStepDown, S::Shuffle,        S::FrogMove};
  for (int k = 1; k <= kBlockViewStateCount; ++k) {
    const auto type = static_cast<S>(k);
    Enter(view, type);
    EXPECT_EQ(view.IsBusy(), std::find(std::begin(busy), std::end(busy), type) != std::end(busy)) << k;
  }
  view.ResetInfo();
  EXPECT_FALSE(view.IsBusy());
}

TEST(BlockViewStates, IdleTimerAndFinishedStates) {
  BFBlockView view;
  view.Setup(nullptr, 0.5f);
  // 0.3 s is below the delay of 0.5 s; the second frame brings the timer to 0.6 s and Idle starts.
  view.UpdateFrame(0.3f, 0.3f);
  EXPECT_EQ(view.CurrentStateType(), S::None);
  view.UpdateFrame(0.3f, 0.3f);
  EXPECT_EQ(view.CurrentStateType(), S::Idle);
  // Entered and stepped in the same frame.
  EXPECT_FLOAT_EQ(view.GetState(S::Idle)->GetElapsed(), 0.3f);
  view.ChangeState(S::GimmickHit, view.GetStateParam(S::GimmickHit), false);
  view.GetState(S::GimmickHit)->Finish();
  // The finished state is gone after this frame, and the frame's 0.1 s does not count towards
  // idling: the timer reads 0.
  view.UpdateFrame(0.1f, 0.1f);
  EXPECT_EQ(view.CurrentStateType(), S::None);
  EXPECT_EQ(view.IdleTimer(), 0.0f);
  // The cuckoo idles again at once.
  view.Kind = BlockKind::G_Cuckoo;
  view.UpdateFrame(0.01f, 0.01f);
  EXPECT_EQ(view.CurrentStateType(), S::Idle);
}

TEST(BlockViewStates, SpeedNeverDropsBelowOneAndSmoothDeltaIsOptIn) {
  BFBlockView view;
  view.Setup(nullptr, 100.0f);
  Enter(view, S::DebugFullStepDown);
  BFBlockViewState* state = view.GetState(S::DebugFullStepDown);
  // A quarter speed is raised to 1.
  state->SetSpeed(0.25f);
  EXPECT_EQ(state->GetSpeed(), 1.0f);
  state->SetSpeed(2.0f);
  state->SetUseSmoothDelta(true);
  // The first delta is the plain one, the second the smoothed one. Smoothed at speed 2 gives 0.2 *
  // 2 = 0.4; the plain delta would have given 0.2.
  view.UpdateFrame(0.1f, 0.2f);
  EXPECT_FLOAT_EQ(state->GetElapsed(), 0.4f);
}

}  // namespace
