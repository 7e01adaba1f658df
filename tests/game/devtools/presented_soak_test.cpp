// A long infinite-mode stage played by the computer player with the presentation on: every
// destroyed block's view is given back at the settle, so the views stay about as many as the
// board has cells, however many blocks the stage has refilled.
#include "tests/support/devtools/presented_stage.h"

#include <algorithm>
#include <optional>

namespace handlers_test {
namespace {

TEST(PresentedSoak, TwoThousandTurnsOfAnInfiniteStageKeepTheViewCountBounded) {
  constexpr int32_t kTurns = 2000;
  PresentedStage stage(PresentedStage::DriveInfinite(1001, 1, 100000));
  ASSERT_TRUE(stage.Ready());
  // The missions never complete, so the stage goes on.
  for (BFMissionTarget& mission : stage.Driver().Logic.Stage.PlayState.Missions) mission.Target = 1 << 30;
  const int32_t cells = stage.Board().Width() * stage.Board().Height();
  const BFBlockViewRegistry& views = stage.Present().Views;
  int32_t turns = 0;
  int32_t maxLive = 0;
  while (turns < kTurns && stage.Driver().IsWaitingForInput()) {
    const std::optional<BFHeadlessStage::Move> move = stage.Driver().ComputerMove();
    ASSERT_TRUE(move.has_value() && !move->Tap && stage.Legal(move->A, move->B)) << "turn " << turns;
    const PresentedStage::Turn turn = stage.Play(move->A, move->B);
    ASSERT_TRUE(turn.Clean()) << "turn " << turns << ": " << stage.WhatPlays();
    ++turns;
    // Before the settle gives the hidden views back: what one turn can hold at most.
    maxLive = std::max(maxLive, views.ViewCount());
    const BFViewCheckResult check = stage.Check();
    ASSERT_EQ(check.Total(), 0) << "turn " << turns << ": " << Describe(check);
  }
  EXPECT_EQ(turns, kTurns);
  // Every turn clears and refills at least once.
  EXPECT_GE(stage.Driver().Logic.Stage.PlayState.TotalStepDownCount, static_cast<uint32_t>(kTurns));
  EXPECT_LE(maxLive, 2 * cells);
  EXPECT_LE(views.CreatedCount(), 2 * cells + BFBlockViewRegistry::kPrewarmViews);
}

}  // namespace
}  // namespace handlers_test
