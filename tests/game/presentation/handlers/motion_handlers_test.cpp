// The handlers that move or wake views without destroying anything: what each asks of the
// screen and the sound, which views change state, and the shuffle's walk over its list,
// which passes over an entry without a view and still moves every other block.
#include "tests/game/presentation/handlers/screen_fixture.h"

#include "engine/core/shared_random.h"
#include "game/presentation/handlers/motion_handlers.h"
#include "game/pipeline/block_view_state.h"
#include "game/rules/records/render_events.h"
#include "game/presentation/sound/ingame_sound_system.h"

#include <functional>

namespace handlers_test {
namespace {

using S = IngameSoundKind;
using V = BFBlockViewStateType;
using Calls = std::vector<std::string>;

// Adds two helpers to the screen fixture: one that waits for the handlers alone, and one that
// builds a path of a single step.
class MotionHandlerTest : public ScreenHandlerTest {
 protected:
  // The one gimmick, the chocolate, sits at (3, 2) in the middle row. The emotion and shuffle
  // tests below rely on that cell.
  void SetUp() override {
    UseScreenBoard(
        "R G Y B O\n"
        "G Y B O R\n"
        "Y B O $Chocolate R\n"
        "B O R G Y\n"
        "O R G Y B");
  }
  // Frames until no handler runs (the moving views may go on).
  int32_t FramesUntilHandlersEnd(int32_t limit = 300) {
    // Both lists must be empty, since a record may be waiting in the queue while no handler runs.
    for (int32_t i = 0; i < limit; ++i) {
      if (present->Render.Running().empty() && present->Render.Queue().empty()) return i;
      Step(1);
    }
    return -1;
  }
  // The snapshot is taken at the old cell and then given the new position, so the block event says
  // where the block ends up and the step alone remembers where it came from.
  BlockMovePath* AddPath(BFRenderEventMovePaths* r, int32_t x, int32_t y, BoardCoord to, bool warp, int32_t steps) {
    BlockMovePath* path = r->NextPath();
    BFBlockEvent* e = Snap(x, y);
    e->SetPosition(to);
    path->SetBlock(e);
    BFBlockFallStep step;
    step.From = {x, y};
    step.To = to;
    step.ThroughPortal = warp;
    step.EndStep = steps;
    // Assigning replaces whatever the path held, so it has exactly one step.
    path->Steps.assign(1, step);
    return path;
  }
};

TEST_F(MotionHandlerTest, EachMotionRecordAsksForItsEffectsAndSoundsAndItsViewsChangeState) {
  // Records are made through a function because each case rebuilds the board first: the snapshots
  // must come from that board's blocks.
  struct Case {
    const char* name;
    std::function<BFRenderEvent*()> make;
    Calls calls;
    std::vector<S> sounds;
    // A view and the state it is in once the handler has ended.
    BoardCoord view;
    V state;
  };
  // The expected text of the balloon case is worked out here, on the board from SetUp. It still
  // holds after the rebuild because both boards are 5 by 5 and so have the same cell positions.
  const Case cases[] = {
      {"a moving walk of three paths sounds once",
       [&] {
         auto* r = Make<MovingWalkDirectEvent>();
         AddPath(r, 0, 0, {1, 0}, false, 1);
         AddPath(r, 1, 0, {2, 0}, false, 1);
         // Goes from the last column round to the first, so this path carries the portal flag.
         AddPath(r, 4, 0, {0, 0}, true, 1);
         return r;
       },
       {},
       {S::Gimmick_MovingMovingwalk},
       {0, 0},
       V::None},
      {"an empty moving walk plays nothing", [&] { return Make<MovingWalkDirectEvent>(); }, {}, {}, {0, 0}, V::None},
      {"a balloon that warps out of the board shows a copy rising from its cell",
       [&] {
         auto* r = Make<MoveBalloonDirectEvent>();
         // Row -1 lies above the board, which is what makes this balloon leave.
         AddPath(r, 1, 1, {1, -1}, true, 0);
         return r;
       },
       {"DummyBalloon 8 from " + RecordingScreen::At(present->CellPosition(1, 1))},
       {},
       {1, 1},
       V::None},
      {"a balloon rising through a portal moves as any other",
       [&] {
         auto* r = Make<MoveBalloonDirectEvent>();
         // The same portal flag as in the case before, but row 0 is on the board, so no copy is
         // expected.
         AddPath(r, 1, 1, {1, 0}, true, 0);
         return r;
       },
       {},
       {},
       {1, 1},
       V::None},
      {"the fall arrows",
       [&] { return Make<CustomFulldownArrowDirectEvent>(); },
       {"FulldownArrow"},
       {},
       {0, 0},
       V::None},
      {"a plain sound",
       [&] {
         auto* r = Make<PlaySoundEvent>();
         r->Set(S::Common_Shuffle);
         return r;
       },
       {},
       {S::Common_Shuffle},
       {0, 0},
       V::None},
      {"a hint for one block",
       [&] {
         auto* r = Make<PossibleMatchEvent>();
         r->Set({2, 2}, {2, 2}, {}, MatchShape::Line3, true);
         return r;
       },
       {},
       {},
       {2, 2},
       V::PossibleSwap},
      {"a hint for a swap marks the listed blocks",
       [&] {
         auto* r = Make<PossibleMatchEvent>();
         // The swap is between (0, 0) and (1, 0). The view checked is the last one listed, which
         // shows that the walk goes through the whole list.
         r->Set({0, 0}, {1, 0}, {{4, 1}, {4, 2}}, MatchShape::Line3, false);
         return r;
       },
       {},
       {},
       {4, 2},
       V::PossibleSwap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    present.reset();
    UseScreenBoard("R G Y B O\nG Y B O R\nY B O R G\nB O R G Y\nO R G Y B");
    Submit(c.make());
    ASSERT_GE(StepUntilSettled(), 0) << "the turn hangs";
    // The full lists are compared, so an extra effect or sound fails as surely as a missing one.
    EXPECT_EQ(Effects(), c.calls);
    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_EQ(ViewAt(c.view.X, c.view.Y)->CurrentStateType(), c.state);
  }
}

// Until the belt and balloon moves have motion of their own, their views are put on their new
// cells at once, so the registry matches the model and the turn goes on.
TEST_F(MotionHandlerTest, BeltAndBalloonMovesPutTheirViewsOnTheirNewCellsWithoutHoldingTheBoard) {
  // The uids are noted before anything is submitted, so each view can be found by its block
  // wherever it ends up.
  const uint32_t first = UidAt(0, 0);
  const uint32_t last = UidAt(4, 0);
  auto* walk = Make<MovingWalkDirectEvent>();
  AddPath(walk, 0, 0, {1, 0}, false, 1);
  AddPath(walk, 4, 0, {0, 0}, true, 1);
  Submit(walk);
  auto* balloon = Make<MoveBalloonDirectEvent>();
  AddPath(balloon, 2, 4, {2, 3}, false, 1);
  const uint32_t risen = UidAt(2, 4);
  Submit(balloon);
  ASSERT_GE(FramesUntilIdle(), 0) << "the turn hangs";
  for (const auto& [uid, cell] :
       {std::pair{first, BoardCoord{1, 0}}, std::pair{last, BoardCoord{0, 0}}, std::pair{risen, BoardCoord{2, 3}}}) {
    SCOPED_TRACE(uid);
    BFBlockView* view = present->Views.FindByUid(uid);
    // Two separate facts: the registry finds the view at the new cell, and the view is drawn
    // there.
    EXPECT_EQ(present->Views.GetViewAtCell(cell.X, cell.Y), view);
    EXPECT_TRUE(view->IsShownAt(cell.X, cell.Y));
  }
}

TEST_F(MotionHandlerTest, ABalloonThatLeavesIsHiddenAndOneThatStaysIsShownAtItsNewCell) {
  // Both runs send the balloon through a portal, so the target row alone decides: -1 hides the
  // view, 0 keeps it.
  for (const bool leaves : {true, false}) {
    SCOPED_TRACE(leaves);
    present.reset();
    UseScreenBoard("R G\nY B");
    const uint32_t uid = UidAt(0, 1);
    auto* r = Make<MoveBalloonDirectEvent>();
    AddPath(r, 0, 1, leaves ? BoardCoord{0, -1} : BoardCoord{0, 0}, true, 0);
    Submit(r);
    ASSERT_GE(FramesUntilHandlersEnd(), 0);
    BFBlockView* view = present->Views.FindByUid(uid);
    EXPECT_EQ(view->IsVisible(), !leaves);
    if (!leaves) {
      EXPECT_EQ(present->Views.GetViewAtCell(0, 0), view);
    }
  }
}

TEST_F(MotionHandlerTest, AHintStopsAtAListedBlockWithoutAViewAndKeepsTheHintsAlreadyShown) {
  // Hiding and then recycling takes the view away from the block at (4, 2), while the model still
  // has the block.
  present->Views.HideByUid(UidAt(4, 2));
  present->Views.RecycleHiddenViews();
  auto* r = Make<PossibleMatchEvent>();
  // The list order matters: (4, 1) comes before the missing view and gets its hint, (4, 3) comes
  // after it and must not.
  r->Set({0, 0}, {1, 0}, {{4, 1}, {4, 2}, {4, 3}}, MatchShape::Line3, false);
  Submit(r);
  ASSERT_GE(FramesUntilHandlersEnd(), 0);
  EXPECT_EQ(ViewAt(0, 0)->CurrentStateType(), V::PossibleSwap);
  EXPECT_EQ(ViewAt(4, 1)->CurrentStateType(), V::PossibleSwap);
  EXPECT_NE(ViewAt(4, 3)->CurrentStateType(), V::PossibleSwap);
  // A hinted board does not hold the turn.
  EXPECT_FALSE(director.IsBusy());
}

TEST_F(MotionHandlerTest, TurnEndEmotionsStartRowByRowInTheAskedDirection) {
  const float perRow = properties.m_BlockTurnEndEmotionRenderDelayTime;
  for (const bool topDown : {true, false}) {
    SCOPED_TRACE(topDown);
    // The views have idled a while: the replay restarts their idle.
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 5; ++x) ViewAt(x, y)->EnterIdle(false, 0.0f);
    // Half a second of idling, so the elapsed time is clearly above 0.2 s and the restart checked
    // further down can be told from a state left running.
    Step(30);
    ASSERT_EQ(ViewAt(1, 1)->CurrentStateType(), V::Idle);
    ASSERT_GT(ViewAt(1, 1)->CurrentState()->GetElapsed(), 0.2f);
    auto* r = Make<EmotionForcePlayEvent>();
    r->Set(topDown);
    Submit(r);
    ASSERT_GE(FramesUntilHandlersEnd(), 0);
    auto firstWait = [&](int32_t x, int32_t y) { return ViewAt(x, y)->GetStateParam<IdleViewStateParam>()->FirstWait; };
    // The first row visited starts after the shortest wait rather than keeping its drawn one.
    EXPECT_FLOAT_EQ(firstWait(0, topDown ? 0 : 4), EmotionForcePlayHandler::kMinEmotionDelay);
    EXPECT_FLOAT_EQ(firstWait(0, topDown ? 4 : 0), perRow * 4.0f);
    // Row 1 is one row from the top and three from the bottom of a five-row board, hence the
    // factors 1 and 3.
    EXPECT_FLOAT_EQ(firstWait(1, 1), perRow * (topDown ? 1.0f : 3.0f));
    EXPECT_LT(ViewAt(1, 1)->CurrentState()->GetElapsed(), 0.1f);
    // A gimmick keeps its own state.
    EXPECT_NE(ViewAt(3, 2)->GetStateParam<IdleViewStateParam>()->FirstWait, perRow * 2.0f);
  }
}

TEST_F(MotionHandlerTest, AShuffleEntryWithoutAViewIsPassedOverAndEveryOtherBlockReachesItsNewCell) {
  // A fixed seed makes any draws from the shared generator the same on each run.
  engine::SharedRandom::InitState(11);
  auto* r = Make<ShuffleEvent>();
  r->MinX = 0;
  r->MaxX = 5;
  r->MinY = 0;
  r->MaxY = 5;
  std::vector<std::pair<uint32_t, BoardCoord>> moved;
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 5; ++x) {
      if (x == 3 && y == 2) continue;  // the chocolate stays
      BFBlockEvent* e = Snap(x, y);
      // Columns are mirrored: x 0 goes to 4, x 1 to 3, and column 2 keeps its place. Rows do not
      // change.
      e->SetPosition({4 - x, y});
      r->Blocks.push_back(e);
      moved.emplace_back(e->Uid, BoardCoord{4 - x, y});
    }
  // Entries whose blocks have no view any more, spread through the list.
  for (int32_t k = 0; k < 6; ++k) {
    BFBlockEvent* gone = Snap(0, 0);
    gone->Uid = 9000 + static_cast<uint32_t>(k);
    // Inserting at 0, 4, 8, 12, 16 and 20 in rising order leaves the earlier ones where they are,
    // so the very first entry has no view and the others lie between real blocks.
    r->Blocks.insert(r->Blocks.begin() + static_cast<std::ptrdiff_t>(k * 4), gone);
  }
  Submit(r);
  const int32_t frames = StepUntilSettled();
  ASSERT_GE(frames, 0) << "the shuffle hangs the turn";
  // The turn must be held for at least the configured delay, so a shuffle that ends at once fails
  // here too.
  EXPECT_GE(static_cast<float>(frames) * kFrame, properties.m_BlockShuffleDirectDelayTime);
  ASSERT_EQ(Effects().size(), 1u);
  // The maxima lie one past the last cell, so the middle of 0 to 5 is (0 + 5 - 1) / 2 = 2.
  EXPECT_EQ(Effects()[0], "Shuffle " + RecordingScreen::At(present->Layout.CellToLocal(2.0f, 2.0f)));
  for (const auto& [uid, cell] : moved) {
    SCOPED_TRACE(testing::Message() << uid);
    BFBlockView* view = present->Views.FindByUid(uid);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(present->Views.GetViewAtCell(cell.X, cell.Y), view);
    EXPECT_TRUE(view->IsShownAt(cell.X, cell.Y));
  }
}

TEST_F(MotionHandlerTest, TheShuffleEffectSitsInTheMiddleOfTheShuffledArea) {
  // No blocks are listed, yet the record still has to finish and show its effect once.
  auto* r = Make<ShuffleEvent>();
  r->MinX = 0;
  r->MaxX = 8;
  r->MinY = 1;
  r->MaxY = 3;
  Submit(r);
  ASSERT_GE(StepUntilSettled(), 0);
  ASSERT_EQ(Effects().size(), 1u);
  // The middle column is (0 + 8 - 1) / 2 = 3.5 and the middle row (1 + 3 - 1) / 2 = 1.5. An even
  // number of columns or rows puts the effect between two cells.
  EXPECT_EQ(Effects()[0], "Shuffle " + RecordingScreen::At(present->Layout.CellToLocal(3.5f, 1.5f)));
}

}  // namespace
}  // namespace handlers_test
