// Whole turns of content stages played through the real phases with the presentation on:
// every record goes through its handler on the manual frame clock, the phases wait for the
// board, and after each turn every block view stands where its model block is and shows it.
#include "tests/game/board/golden/headless_play_fixture.h"
#include "tests/game/board/handlers/handler_fixture.h"

#include "game/board/model/board_block.h"
#include "game/data/stage_records.h"

#include <optional>

namespace handlers_test {
namespace {

using golden_test::AITable;
using golden_test::DriveStage;

// A content stage set up headless, then shown: from here every frame takes the clock's time
// and the turn waits for its presentation.
class PresentedStage {
 public:
  PresentedStage(uint32_t stage, int32_t seed) : m_Driver(DriveStage(stage, seed)) {
    if (m_Driver == nullptr) return;
    BFIngameLogicManager& logic = m_Driver->Logic;
    logic.SetInstant(false);
    logic.Flow->SetInstant(false);
    logic.Director.SetSuspended(false);
    // The tuned flight distances are in the world units of the screen, which fits 1280 design
    // pixels into 2 units; this layout's world units are design pixels.
    BFGamePropertyData& p = logic.Stage.Properties();
    p.m_DestroyBlockMoveStandardDistance *= 640.0f;
    p.m_GimmickBeeMoveStandardDistance *= 640.0f;
    p.m_GimmickFirecrackerMoveStandardDistance *= 640.0f;
    m_Present = std::make_unique<Presentation>(logic.Director, logic.Stage.Board, &logic.Stage.PlayState,
                                               &logic.Stage.Properties());
  }
  ~PresentedStage() {
    m_Present.reset();
    m_Driver.reset();
  }
  bool Ready() const { return m_Driver != nullptr && m_Present != nullptr; }
  BFHeadlessStage& Driver() { return *m_Driver; }
  Presentation& Present() { return *m_Present; }
  BFBoardModel& Board() { return m_Driver->Board(); }

  void Frame() {
    m_Driver->Logic.FrameStep(m_Clock.Delta);
    m_Present->Views.UpdateFrame(m_Clock.Delta, m_Clock.Delta);
  }
  bool Settled() const { return m_Driver->IsWaitingForInput() || m_Driver->IsEnded(); }

  struct Turn {
    bool Taken = false;
    // Frames from the drag until the stage waits again; -1 when it never did.
    int32_t Frames = -1;
    // Frames the director was busy; it must be idle at the end.
    int32_t BusyFrames = 0;
    bool BusyAtEnd = true;
    int32_t StepDowns = 0;
  };
  // A drag from a onto b, then frames until the stage waits again or ends.
  Turn Play(BoardCoord a, BoardCoord b, int32_t limit = 3000) {
    Turn turn;
    BFIngameLogicManager& logic = m_Driver->Logic;
    const uint32_t falls = logic.Stage.PlayState.TotalStepDownCount;
    logic.InputState.OnDragStart(Board().GetBlock(a.X, a.Y)->Uid);
    logic.InputState.OnDragOver(Board().GetBlock(b.X, b.Y)->Uid);
    Frame();
    turn.Taken = !m_Driver->IsWaitingForInput() || logic.InputState.HasPendingTurn();
    if (!turn.Taken) return turn;
    for (int32_t i = 1; i < limit; ++i) {
      if (logic.Director.IsBusy()) ++turn.BusyFrames;
      if (Settled()) {
        turn.Frames = i;
        break;
      }
      Frame();
    }
    turn.BusyAtEnd = logic.Director.IsBusy();
    turn.StepDowns = static_cast<int32_t>(logic.Stage.PlayState.TotalStepDownCount - falls);
    return turn;
  }
  // The views against the model, as the scene checks them at a settle.
  BFViewCheckResult Check() {
    m_Present->Views.RecycleHiddenViews();
    return m_Present->Views.CheckAgainstModel(Board(), false);
  }
  // What holds the board: the phase, running handlers, queued records, busy views.
  std::string WhatPlays() {
    std::string out = fmt::format("phase {}, handlers", static_cast<int>(m_Driver->CurrentPhase()));
    for (const BFDirectHandler* h : m_Present->Render.Running())
      out += fmt::format(" {}", static_cast<int>(h->GetEventType()));
    out += ", records";
    for (const BFRenderEvent* r : m_Present->Render.Queue())
      out += fmt::format(" {} ({:.2f} of {:.2f} s)", static_cast<int>(r->Type), r->Elapsed, r->Delay);
    out += ", views";
    for (int32_t i = 0; i < m_Present->Views.ViewCount(); ++i) {
      const BFBlockView* v = m_Present->Views.GetViewByIndex(i);
      if (v->IsBusy())
        out += fmt::format(" {} at {},{} in {}", v->Uid, v->X, v->Y, static_cast<int>(v->CurrentStateType()));
    }
    return out;
  }
  bool Legal(BoardCoord a, BoardCoord b) {
    BFBoardModel& board = Board();
    if (!board.IsPlayableCell(a.X, a.Y) || !board.IsPlayableCell(b.X, b.Y) || board.HasWallBetween(a, b)) return false;
    BFMatchScanner& scanner = m_Driver->Logic.Stage.Scanner;
    return scanner.AnyPatternAllowsSwap(a, b) || scanner.IsValidSwap(a, b);
  }

 private:
  ManualFrameClock m_Clock;
  std::unique_ptr<BFHeadlessStage> m_Driver;
  std::unique_ptr<Presentation> m_Present;
};

std::string Describe(const BFViewCheckResult& r) {
  return fmt::format("{} missing, {} stray, {} misplaced, {} drawn wrong", r.Missing, r.Stray, r.Misplaced,
                     r.WrongLook);
}

// Puts plain blocks of a colour on cells (and a kind on one), so a chosen swap makes a chosen
// shape; the views are made again from the edited board.
void Paint(PresentedStage& stage, std::initializer_list<BoardCoord> cells, BlockColor colour,
           BlockKind kind = BlockKind::Normal) {
  for (BoardCoord c : cells) {
    BFBoardBlock* b = stage.Board().GetBlock(c.X, c.Y);
    b->Color = colour;
    b->Kind = kind;
  }
  stage.Present().Views.CreateViewsForBoard(stage.Board());
}

constexpr uint32_t kStage = 1001;

TEST(PresentedTurnTest, APlainMatchPlaysItsSwapDestroysAndFallAndTheBoardIsShownRight) {
  PresentedStage stage(kStage, 5);
  ASSERT_TRUE(stage.Ready());
  ASSERT_EQ(stage.Check().Total(), 0) << Describe(stage.Check());
  const auto turn = stage.Play({2, 4}, {3, 4});
  ASSERT_TRUE(turn.Taken);
  ASSERT_GT(turn.Frames, 0) << "the turn never settled: " << stage.WhatPlays();
  EXPECT_FALSE(turn.BusyAtEnd);
  // The swap alone takes its tuned time on screen, and the destroys and the fall more.
  EXPECT_GT(turn.BusyFrames * kFrame, stage.Driver().Logic.Stage.Properties().m_BlockSwapMoveTime);
  EXPECT_GE(turn.StepDowns, 1);
  EXPECT_GT(stage.Present().Effects.Count("SwapMove"), 0);
  EXPECT_GT(stage.Present().Effects.Count("Match "), 0);
  EXPECT_GT(stage.Present().Effects.Count("Destroyed"), 0);
  const auto check = stage.Check();
  EXPECT_EQ(check.Total(), 0) << Describe(check);
}

TEST(PresentedTurnTest, AFourInARowMakesAStripeThatTheViewShows) {
  PresentedStage stage(kStage, 5);
  ASSERT_TRUE(stage.Ready());
  // Row 0: red red (swap in) red red, the fourth red coming from below.
  Paint(stage, {{0, 0}, {1, 0}, {3, 0}, {2, 1}}, BlockColor::Red);
  Paint(stage, {{2, 0}}, BlockColor::Sky);
  const auto turn = stage.Play({2, 1}, {2, 0});
  ASSERT_TRUE(turn.Taken);
  ASSERT_GT(turn.Frames, 0);
  EXPECT_FALSE(turn.BusyAtEnd);
  EXPECT_GT(stage.Present().Effects.Count("MakeSpecialCell"), 0) << "a special was made";
  const auto check = stage.Check();
  EXPECT_EQ(check.Total(), 0) << Describe(check);
}

TEST(PresentedTurnTest, TwoStripesSwappedIntoEachOtherFireBothLinesAndTheBoardSettles) {
  PresentedStage stage(kStage, 5);
  ASSERT_TRUE(stage.Ready());
  Paint(stage, {{2, 2}}, BlockColor::Red, BlockKind::StripeX);
  Paint(stage, {{3, 2}}, BlockColor::Green, BlockKind::StripeY);
  const auto turn = stage.Play({2, 2}, {3, 2});
  ASSERT_TRUE(turn.Taken);
  ASSERT_GT(turn.Frames, 0);
  EXPECT_FALSE(turn.BusyAtEnd);
  EXPECT_GE(stage.Present().Effects.Count("Stripe H"), 1);
  EXPECT_GE(stage.Present().Effects.Count("Stripe V"), 1);
  EXPECT_GE(stage.Present().Effects.Count("MergeComplete"), 1);
  const auto check = stage.Check();
  EXPECT_EQ(check.Total(), 0) << Describe(check);
}

// The computer player's moves with the presentation on; after every turn the views match the
// board. Games restart on new seeds until 200 turns were played; at least one of them is a
// cascade (a fall that makes a new match).
TEST(PresentedTurnTest, TwoHundredComputerTurnsKeepEveryViewOnItsBlock) {
  int32_t turns = 0;
  int32_t cascades = 0;
  for (int32_t seed = 1; turns < 200 && seed < 60; ++seed) {
    PresentedStage stage(kStage, seed);
    ASSERT_TRUE(stage.Ready());
    BFAutoPlayer player(AITable(), AITable()->GetDataByUID(GameConstants::DefaultAIUID));
    player.Attach(stage.Driver());
    while (turns < 200 && stage.Driver().IsWaitingForInput()) {
      const std::optional<BFAutoPlayer::Move> move = player.ChooseMove();
      if (!move.has_value() || move->Tap) break;
      if (!stage.Legal(move->A, move->B)) break;
      const auto turn = stage.Play(move->A, move->B);
      ASSERT_TRUE(turn.Taken) << "seed " << seed << " turn " << turns;
      ASSERT_GT(turn.Frames, 0) << "seed " << seed << " turn " << turns << " never settled: " << stage.WhatPlays();
      ASSERT_FALSE(turn.BusyAtEnd);
      ++turns;
      if (turn.StepDowns >= 2) ++cascades;
      const auto check = stage.Check();
      ASSERT_EQ(check.Total(), 0) << "seed " << seed << " turn " << turns << ": " << Describe(check) << "\n"
                                  << BFBoardText::Print(stage.Board());
    }
  }
  EXPECT_EQ(turns, 200);
  EXPECT_GT(cascades, 0);
}

}  // namespace
}  // namespace handlers_test
