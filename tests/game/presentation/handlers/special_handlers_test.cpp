// The special-block and combination handlers: the effects, waves and shakes each asks for, in
// order, and their timing (a second wave, targets struck at their arrival, a fish's flight).
#include "tests/game/presentation/handlers/handler_fixture.h"

#include "game/rules/model/board_block.h"
#include "game/rules/records/special_events.h"

#include <functional>

namespace handlers_test {
namespace {

using Calls = std::vector<std::string>;

// Every test here runs on the same 5x5 board. Most build a render event record, play it through
// Submit, and compare the strings the recording effects object kept with the expected ones.
class SpecialHandlerTest : public HandlerTest {
 protected:
  // Some tests call this again by hand after present.reset(), to get a fresh board and
  // presentation for each round of a loop.
  void SetUp() override {
    UseBoard(
        "R G Y B O\n"
        "G Y B O R\n"
        "Y B O R G\n"
        "B O R G Y\n"
        "O R G Y B");
  }
  // Plays the record to its end; the number of frames it held the board.
  int32_t Play(BFRenderEvent* record) {
    // The frame count is negative when the handler never lets go of the board, so callers check
    // for zero or more before trusting it.
    Submit(record);
    return FramesUntilIdle();
  }
  // Which views took a push.
  int32_t Pushed() const {
    int32_t n = 0;
    // A view pushed several times still adds one, so the result is a number of views, not of
    // pushes.
    for (const auto& w : present->Widgets.Made) n += w->Pushes > 0 ? 1 : 0;
    return n;
  }
};

TEST_F(SpecialHandlerTest, EachSpecialAndCombinationAsksForItsEffectsAndShakeInOrder) {
  struct Case {
    const char* name;
    // A function, not a ready record, because the record has to be built from the board and views
    // that SetUp lays out for its own case.
    std::function<BFRenderEvent*()> make;
    // The whole list in order: an extra, missing or swapped effect fails the case.
    Calls effects;
    bool pushes;
  };
  // Taken once, before the loop rebuilds the presentation. It stays right because each SetUp lays
  // the same board, which keeps cell (2, 2) in the same place.
  const std::string centre = RecordingEffects::Cell(present->CellPosition(2, 2));
  const Case cases[] = {
      {"stripe x",
       [&] {
         auto* r = Make<ProcessStripeEvent>();
         r->Set(UidAt(2, 2), {2, 2}, BlockColor::Red, BlockKind::StripeX);
         return r;
       },
       {"Stripe H", "Shake"},
       true},
      {"stripe y: any kind but StripeX is vertical",
       [&] {
         auto* r = Make<ProcessStripeEvent>();
         r->Set(UidAt(2, 2), {2, 2}, BlockColor::Red, BlockKind::StripeY);
         return r;
       },
       {"Stripe V", "Shake"},
       true},
      {"diagonal",
       [&] {
         auto* r = Make<ProcessDiagonalEvent>();
         r->Set(UidAt(2, 2), {2, 2}, BlockColor::Red, BlockKind::Diagonal);
         return r;
       },
       {"Diagonal " + centre, "Shake"},
       true},
      {"candy bomb",
       [&] {
         auto* r = Make<ProcessCandyBombEvent>();
         r->Set(Snap(2, 2), false);
         return r;
       },
       {"Boom", "Quake"},
       true},
      {"two rainbows",
       [&] {
         // The one case here with neither a shake nor a quake, and the one where no view may be
         // pushed.
         auto* r = Make<ProcessCandyRainbowCandyRainbowEvent>();
         r->Set({2, 2});
         return r;
       },
       {"BoomBigCandy"},
       false},
      {"stripe and stripe",
       [&] {
         auto* r = Make<ProcessStripeStripeEvent>();
         r->Set(BlockColor::Red, {2, 2});
         return r;
       },
       {"Stripe H", "Stripe V", "Shake"},
       true},
      {"stripe and diagonal",
       [&] {
         auto* r = Make<ProcessStripeDiagonalEvent>();
         r->Set(BlockColor::Red, BlockKind::StripeY, {2, 2});
         return r;
       },
       {"Stripe V", "Diagonal " + centre, "Shake"},
       true},
      {"two diagonals",
       [&] {
         // One diagonal effect stands for the pair, and the stripes follow vertical first, the
         // reverse of the stripe and stripe case.
         auto* r = Make<ProcessDiagonalDiagonalEvent>();
         r->Set(BlockColor::Red, {2, 2});
         return r;
       },
       {"Diagonal " + centre, "Stripe V", "Stripe H", "Shake"},
       true},
      {"diagonal and bomb without side cells plays one diagonal",
       [&] {
         auto* r = Make<ProcessDiagonalCandyBombEvent>();
         r->Set(BlockColor::Red, {2, 2}, BoardCoord::None(), BoardCoord::None());
         return r;
       },
       {"Diagonal " + centre, "Shake"},
       true},
      {"diagonal and bomb with side cells",
       [&] {
         auto* r = Make<ProcessDiagonalCandyBombEvent>();
         // The side cells are the neighbours at x = 1 and x = 3 in the same row. Each adds its own
         // diagonal after the centre's, in argument order, yet one shake serves all three.
         r->Set(BlockColor::Red, {2, 2}, {1, 2}, {3, 2});
         return r;
       },
       {"Diagonal " + centre, "Diagonal " + RecordingEffects::Cell(present->CellPosition(1, 2)),
        "Diagonal " + RecordingEffects::Cell(present->CellPosition(3, 2)), "Shake"},
       true},
      {"two bombs",
       [&] {
         auto* r = Make<ProcessCandyBombCandyBombEvent>();
         r->Set(Snap(2, 2));
         return r;
       },
       {"Boom ext", "Quake"},
       true},
      {"fish and stripe destroys the target first",
       [&] {
         auto* r = Make<ProcessFishStripeEvent>();
         r->Set({0, 0}, Snap(2, 2), BlockColor::Red, BlockKind::StripeX);
         return r;
       },
       {"Destroyed 10", "Stripe H", "Shake"},
       true},
      {"fish and bomb on a bare rainbow plays no destroy",
       [&] {
         // Changed before the record is built and played, so the target is already a rainbow.
         // Unlike the fish and stripe case, no Destroyed entry may come before the blast.
         board.GetBlock(2, 2)->Kind = BlockKind::CandyRainbow;
         auto* r = Make<ProcessFishCandyBombEvent>();
         r->Set({0, 0}, Snap(2, 2), BlockColor::Red);
         return r;
       },
       {"Boom", "Quake"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Dropping the old presentation clears the effects and pushes recorded by the previous case,
    // so the checks below see this case alone.
    present.reset();
    SetUp();
    EXPECT_GE(Play(c.make()), 0) << "the handler ends";
    EXPECT_EQ(Effects(), c.effects);
    EXPECT_EQ(Pushed() > 0, c.pushes);
    // Once the handler has ended, no block snapshot made for the record may still be held.
    EXPECT_EQ(present->Render.OwnedSnapshotCount(), 0);
  }
}

TEST_F(SpecialHandlerTest, TheStripeBombsSecondWaveComesItsTimeAfterTheStartNotAfterTheFirstWave) {
  present->BlockProperties.m_StripeBombVStartTime = 0.5f;
  auto* r = Make<ProcessStripeCandyBombEvent>();
  r->Set(Snap(1, 2), Snap(2, 2), BlockColor::Red, BlockKind::StripeX, {2, 2});
  const int32_t frames = Play(r);
  // The handler ends with the second wave, so its length shows when that wave came. Had the wait
  // begun at the first wave, the total would grow by that wave's own start time.
  EXPECT_NEAR(frames * kFrame, 0.5f, 3 * kFrame);
  ASSERT_EQ(Effects().size(), 3u);
  // rfind with position 0 tests for a prefix; whatever follows the name is left unchecked.
  EXPECT_EQ(Effects()[0].rfind("StripeBomb ", 0), 0u);
  EXPECT_EQ(Effects()[1], "Quake");
  EXPECT_EQ(Effects()[2], "Quake");
}

TEST_F(SpecialHandlerTest, RainbowTargetsAreStruckAtTheirArrivalInListOrder) {
  auto* r = Make<ProcessCandyRainbowNormalEvent>();
  BFBlockEventList targets;
  // Two targets share an arrival time and the third comes 0.2 s later, so one run covers both a
  // shared frame and a separate strike.
  for (const auto& [cell, at] :
       {std::pair{BoardCoord{0, 0}, 0.1f}, std::pair{BoardCoord{4, 0}, 0.1f}, std::pair{BoardCoord{0, 4}, 0.3f}}) {
    BFBlockEvent* e = Snap(cell.X, cell.Y);
    e->SetExtraDelay(at);
    targets.push_back(e);
  }
  r->Set({2, 2}, targets, false);
  Submit(r);
  // The trailing space keeps the LightningHit entries out of this count; they are counted on their
  // own at the end.
  auto struck = [&] { return present->Effects.Count("Lightning "); };
  Frames(1);
  EXPECT_EQ(Effects().front().rfind("Sphere", 0), 0u) << "the sphere plays first";
  Frames(5);
  EXPECT_EQ(struck(), 0);
  // Eight frames in all by now; after six, nothing had been struck.
  Frames(2);
  EXPECT_EQ(struck(), 2) << "both 0.1 s targets in one frame";
  const auto order = Effects();
  EXPECT_NE(std::find(order.begin(), order.end(), "Lightning " + RecordingEffects::Cell(present->CellPosition(0, 0))),
            order.end());
  // Eighteen frames in, the 0.3 s target must still be waiting.
  Frames(10);
  EXPECT_EQ(struck(), 2);
  EXPECT_GE(FramesUntilIdle(), 0);
  EXPECT_EQ(struck(), 3);
  EXPECT_EQ(present->Effects.Count("LightningHit"), 3);
}

TEST_F(SpecialHandlerTest, ASphereForNoTargetsLastsNoTimeAndTheHandlerStillEnds) {
  auto* r = Make<ProcessCandyRainbowOtherEvent>();
  // With no targets there is no arrival time to take a length from, so the sphere gets 0.00 and
  // the wait must still finish.
  r->Set({2, 2}, {});
  EXPECT_GE(Play(r), 0);
  EXPECT_EQ(Effects(), Calls{"Sphere 0.00"});
}

TEST_F(SpecialHandlerTest, AConvertingRainbowShowsTheNewKindOfEachTargetItStrikes) {
  auto* r = Make<ProcessCandyRainbowOtherEvent>();
  BFBlockEvent* e = Snap(0, 0);
  // The new kind is set on the event alone and the test leaves the board's block as it was, so the
  // view can only learn of StripeY from the event.
  e->SetKind(BlockKind::StripeY);
  e->SetConverted(true);
  r->Set({2, 2}, {e});
  EXPECT_GE(Play(r), 0);
  EXPECT_EQ(ViewAt(0, 0)->Kind, BlockKind::StripeY);
  EXPECT_EQ(WidgetAt(0, 0)->Highlights, 1);
}

TEST_F(SpecialHandlerTest, AFishFliesForItsTimeAndCountsOnePendingActionThatEndsEvenWhenStopped) {
  for (const bool stopEarly : {false, true}) {
    SCOPED_TRACE(stopEarly);
    present.reset();
    SetUp();
    auto* r = Make<ProcessFishEvent>();
    BFBlockEvent* fish = Snap(0, 0);
    fish->SetFlightTarget(UidAt(3, 3), {3, 3}, BlockColor::Green, BlockKind::Normal);
    r->Set(fish, 0.4f);
    Submit(r);
    // Enough frames for the flight to begin, well short of its 0.4 s, so the pending action is
    // seen while it is open.
    Frames(2);
    EXPECT_EQ(playState.PendingActionCount, 1);
    EXPECT_EQ(Effects(), Calls{"Fish 0.40"});
    if (stopEarly) {
      director.StopAll();
    } else {
      const int32_t frames = FramesUntilIdle();
      // The two frames run above came before FramesUntilIdle began counting, so they are added
      // back.
      EXPECT_NEAR((frames + 2) * kFrame, 0.4f, 3 * kFrame);
      EXPECT_GT(Pushed(), 0) << "the blast at the target";
    }
    // Checked on both paths. After StopAll no further frame runs, so the stop itself has to give
    // the action back.
    EXPECT_EQ(playState.PendingActionCount, 0);
  }
}

TEST_F(SpecialHandlerTest, FishOfAFishPairArriveByDistanceAndSkipGiftBoxes) {
  // A cell's width takes 0.2 s.
  properties.m_DestroyBlockMoveStandardDistance = static_cast<float>(kCell);
  properties.m_FishDirectionTime = 0.2f;
  // A zero minimum keeps the floor from stretching the short flight, so distance alone decides
  // each time.
  properties.m_FishDirectionMinTime = 0.0f;
  board.GetBlock(4, 4)->Kind = BlockKind::G_GiftBox;
  auto* r = Make<ProcessFishFishEvent>();
  // From (2, 2), cell (2, 3) is 1 cell away, so 0.2 s; cell (0, 0) is the square root of 8, about
  // 2.83 cells, so about 0.57 s. After 14 frames only the first has arrived.
  r->Set({2, 2}, {Snap(2, 3), Snap(0, 0), Snap(4, 4)});
  Submit(r);
  Frames(14);
  EXPECT_FALSE(ViewAt(2, 3)->IsVisible()) << "one cell away: gone after 0.2 s";
  EXPECT_TRUE(ViewAt(0, 0)->IsVisible()) << "2.8 cells away: still flying";
  ASSERT_GE(FramesUntilIdle(), 0);
  EXPECT_FALSE(ViewAt(0, 0)->IsVisible());
  EXPECT_FALSE(ViewAt(2, 3)->IsVisible());
  EXPECT_TRUE(ViewAt(4, 4)->IsVisible()) << "a gift box shows its own presentation";
  // Three targets less the gift box.
  EXPECT_EQ(present->Effects.Count("Destroyed"), 2);
}

TEST_F(SpecialHandlerTest, ABombWithoutAViewPlaysNothing) {
  auto* r = Make<ProcessCandyBombEvent>();
  BFBlockEvent* bomb = Snap(2, 2);
  // No view carries this uid, so the handler finds nothing to blast from: it must play neither
  // boom nor quake, and still end.
  bomb->SetUid(12345);
  r->Set(bomb, false);
  EXPECT_GE(Play(r), 0);
  EXPECT_TRUE(Effects().empty());
}

}  // namespace
}  // namespace handlers_test
