// The gimmick handlers: every record kind walked through its handler with the effects, board
// view and screen recorded, then the timing rules that decide when each part plays.
#include "tests/game/presentation/handlers/gimmick_fixture.h"

#include "game/presentation/handlers/gimmick_board_effects.h"
#include "game/presentation/handlers/spread_handlers.h"
#include "game/rules/model/railroad_path.h"
#include "game/pipeline/block_view_move_states.h"
#include "game/pipeline/gimmick_move_view_states.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/mission_events.h"
#include "game/presentation/sound/ingame_sound_system.h"

#include <functional>
#include <optional>

namespace handlers_test {
namespace {

using Calls = std::vector<std::string>;
using Sound = IngameSoundKind;

// Every expected call appears, in this order (others may come between).
::testing::AssertionResult InOrder(const Calls& calls, const Calls& expected) {
  // Moves forward only, so an expected call listed twice needs two separate recorded calls. An
  // empty expected list passes whatever was recorded.
  size_t at = 0;
  for (const std::string& e : expected) {
    while (at < calls.size() && calls[at] != e) ++at;
    if (at == calls.size()) {
      std::string all;
      for (const std::string& c : calls) all += "\n  " + c;
      return ::testing::AssertionFailure() << "missing or out of order: " << e << "; calls:" << all;
    }
    // Steps past the match, so the next expected entry cannot be met by the same call again.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// Shared base for the tests below. It lets one test walk a table of cases with a newly built
// presentation for each, and it holds the rail path that frog and railroad records point to.
class GimmickKindsTest : public GimmickHandlerTest {
 protected:
  // Fresh also calls this by hand, in addition to the call the test framework makes at the end, so
  // it has to cope with a presentation that is already gone.
  void TearDown() override {
    // Handlers stopped by the presentation's end must not see the recorder go first.
    if (present) present->Env.Effects = &present->Effects;
    present.reset();
  }
  // The framework sets up once per test, not once per table row, so rows rebuild here. View and
  // widget pointers taken from the old presentation must not be used after this call.
  void Fresh() {
    TearDown();
    SetUp();
  }
  // Records are given its address, so it lives in the fixture and not in the lambda that builds
  // the record, which has returned before the record plays. Fresh does not clear it, so each user
  // assigns Points as a whole.
  BFRailroadPath path;
};

TEST_F(GimmickKindsTest, EachGimmickRecordPlaysItsEffectsAndSoundsAndLetsTheBoardGo) {
  struct Case {
    const char* name;
    // Called after Fresh. Building the record while the table is being filled would place the
    // gimmicks and take the snapshots before the rebuild.
    std::function<BFRenderEvent*()> make;
    // Checked with InOrder, so extra calls in between are accepted and an empty list demands
    // nothing.
    Calls effects;
    // Compared for equality, unlike the effects, so an empty list means that the row must play no
    // sound.
    std::vector<Sound> sounds;
  };
  const Case cases[] = {
      {"big candy used up",
       [&] {
         MakeGimmick(2, 2, BlockKind::G_BigCandy2x2);
         auto* r = Make<GimmickProcessBigCandyEvent>();
         r->Set(Snap(2, 2));
         return r;
       },
       {"BoomBigCandy"},
       {}},
      {"red brick throws chocolate and counts one more for its mission",
       [&] {
         MakeGimmick(0, 0, BlockKind::G_Brick);
         auto* r = Make<GimmickRedBrickBlockEvent>();
         // The closing 2 comes back in the expected "IncMax 2"; the timing test below passes -1
         // there.
         r->Set(Snap(0, 0), false, Snap(1, 1), 2);
         return r;
       },
       {"Redbrick 0.65", "IncMax 2"},
       {}},
      {"rainbow bomb: its own colour",
       [&] {
         MakeGimmick(2, 2, BlockKind::G_RainbowBomb);
         auto* r = Make<GimmickRainbowBombEvent>();
         r->Set(Snap(2, 2), false, 0.3f);
         return r;
       },
       {"BombSphere G_RainbowBomb_Orange 0.30"},
       {}},
      {"match-made rainbow bomb: the colour it carries",
       [&] {
         MakeGimmick(2, 2, BlockKind::G_RainbowBombMatch);
         BFBlockEvent* e = Snap(2, 2);
         // This bomb takes its colour from Value01 as a plain integer, and the expected effect
         // name ends in that colour. The bomb in the row before sets no colour and expects the
         // orange name.
         e->Value01 = static_cast<int32_t>(BlockColor::Green);
         auto* r = Make<GimmickRainbowBombMatchEvent>();
         r->Set(e, false, 0.0f);
         return r;
       },
       {"BombSphere G_RainbowBomb_Green 0.00"},
       {}},
      {"mirror",
       [&] {
         MakeGimmick(1, 1, BlockKind::G_Mirror);
         auto* r = Make<GimmickMirrorEvent>();
         r->Set(Snap(1, 1), Snap(1, 1), false);
         return r;
       },
       {"MirrorChange"},
       {}},
      {"sweater's mouse runs on",
       [&] {
         MakeGimmick(0, 0, BlockKind::G_Sweater, 2);
         MakeGimmick(1, 0, BlockKind::G_Sweater, 2);
         auto* r = Make<GimmickSweaterEvent>();
         r->Set(Snap(0, 0), Snap(0, 0), Snap(1, 0), false);
         return r;
       },
       {},
       {Sound::Gimmick_SweaterMove}},
      {"heart-ring box",
       [&] {
         MakeGimmick(2, 2, BlockKind::G_HeartRingBox);
         auto* r = Make<GimmickChangeHeartRingBoxEvent>();
         // Two target cells give two moves, and both moves are expected before the last two
         // changes.
         r->Set(Snap(2, 2), {Snap(0, 0), Snap(4, 4)}, true);
         return r;
       },
       {"HeartChange", "HeartMove 1.00", "HeartMove 1.00", "HeartChange", "HeartChange"},
       {}},
      {"ice-brick box: a piece without a block flies to the mission",
       [&] {
         MakeGimmick(2, 2, BlockKind::G_IceBrickBox2x2);
         auto* r = Make<GimmickChangeIceBrickBoxEvent>();
         // The list may hold null for a piece with no block to land on. Of the three entries here,
         // the first and last give the two IceMove calls and the middle one flies to the mission.
         r->Set(Snap(2, 2), Snap(2, 2), {Snap(0, 0), nullptr, Snap(4, 4)}, 3, 1, false);
         return r;
       },
       {"IceChange", "IceMove 1.00", "IceChange", "IceMove 1.00", "IceChange", "IceChange", "Destroyed 10"},
       {Sound::Gimmick_IceBrickBox2x2MoveStart}},
      {"rabbit-candy box",
       [&] {
         MakeGimmick(2, 2, BlockKind::G_RabbitCandyBox);
         auto* r = Make<GimmickChangeRabbitCandyEvent>();
         r->Set(Snap(2, 2), {Snap(0, 0), nullptr}, 0, false);
         return r;
       },
       {"Destroyed 10", "CandyMove 1.00"},
       {Sound::Gimmick_DonutBoxMoveStart}},
      {"frog into its goal",
       [&] {
         MakeGimmick(0, 4, BlockKind::G_Frog);
         MakeGimmick(2, 4, BlockKind::G_FrogGoal);
         path.Points = {{0, 4}, {1, 4}, {2, 4}};
         auto* r = Make<GimmickMoveTrainEvent>();
         // The path has three points and the frog stands on the first, so the rails expected to be
         // redrawn are those of the two cells it jumps to, 1,4 and 2,4.
         r->Set(&path, Snap(0, 4), Snap(2, 4), {Snap(0, 4), Snap(1, 4), Snap(2, 4)}, 0, true, Snap(2, 4));
         return r;
       },
       {"Rail 1,4", "RailSprite C_Railroad_AR", "Rail 2,4", "HideRoad 2,4"},
       {Sound::Gimmick_FrogOnGoal}},
      {"frog warning",
       [&] {
         // The warning shows on the cell's widget and not through effects or sounds, so this row
         // checks that the handler exists and ends. The ruler test at the end of this file checks
         // the widget itself.
         auto* r = Make<GimmickWarningTrainEvent>();
         r->Set(0, 4);
         return r;
       },
       {},
       {}},
      {"railroad lights up",
       [&] {
         path.Points = {{0, 4}, {1, 4}};
         auto* r = Make<GimmickMoveRailroadEvent>();
         // Just 1,4 is named to light up, yet both points of the path are expected to be redrawn
         // afterwards.
         r->Set(&path, {{1, 4}});
         return r;
       },
       {"RailOn 1,4 true", "Rail 0,4", "Rail 1,4"},
       {}},
      {"line decreasers add two lines",
       [&] {
         auto* r = Make<GimmickAddLineDecreaserEvent>();
         // Going from 0 to 2 lines takes two steps. Each one brings a focus, a line move and a
         // sound, while the bar and the light are expected ahead of them.
         r->Set({Snap(0, 4), Snap(1, 4)}, 0, 2, true);
         return r;
       },
       {"BarUp 0 1.20 1.10", "LineLight down 0.40", "Focus down 1.20", "MoveLine down 1.20", "Focus down 1.20",
        "MoveLine down 1.20"},
       {Sound::Gimmick_AddLineDecreaser, Sound::Gimmick_AddLineDecreaser}},
      {"line decreaser removed",
       [&] {
         auto* r = Make<GimmickDelLineDecreaserEvent>();
         r->Set({Snap(0, 4)}, false);
         return r;
       },
       {"Focus up 0.80", "MoveLine up 0.80", "LineLight up 0.80", "BarDown 0 0.80 0.00 false", "Destroyed 10"},
       {Sound::Gimmick_DelLineDecreaser}},
      {"bee strikes",
       [&] {
         BFBlockEvent* target = Snap(2, 2);
         target->SetLaunchPoint(BlockColor::None, {0, 0});
         auto* r = Make<GimmickBeeEvent>();
         r->Set(target, 0.2f);
         return r;
       },
       {"BeeMove 0.20", "Boom", "Quake"},
       {}},
      {"firecracker strikes",
       [&] {
         BFBlockEvent* target = Snap(2, 2);
         target->SetLaunchPoint(BlockColor::None, {4, 4});
         auto* r = Make<GimmickFirecrackerEvent>();
         r->Set(target, 0.2f);
         return r;
       },
       {"FirecrackerMove 0.20", "Boom", "Quake"},
       {}},
      {"ruler moves",
       [&] {
         MakeGimmick(1, 1, BlockKind::G_Ruler);
         auto* r = Make<GimmickMovingRulerEvent>();
         r->RulerBlock = Snap(1, 1);
         return r;
       },
       {},
       {Sound::Gimmick_RulerMoving}},
      {"clock adds moves",
       [&] {
         MakeGimmick(3, 3, BlockKind::G_Clock);
         auto* r = Make<GimmickClockEvent>();
         // The 3 moves must arrive both in the flight, "ClockMove 3", and in the counter,
         // "IncMoves 3".
         r->Set(Snap(3, 3), 3);
         return r;
       },
       {"MissionStart", "ClockMove 3", "IncMoves 3", "IncMovesAnim"},
       {Sound::Gimmick_ClockIncTurn}},
      {"oven counts for its mission",
       [&] {
         MakeGimmick(3, 3, BlockKind::G_Oven);
         auto* r = Make<GimmickMissionOvenEvent>();
         r->Set(Snap(3, 3), 1);
         return r;
       },
       {"MissionStart", "IncMission 1"},
       {}},
      {"cuckoo without a mission only shows the start",
       [&] {
         MakeGimmick(3, 3, BlockKind::G_Cuckoo);
         auto* r = Make<GimmickMissionCuckooEvent>();
         // An index of -1 stands for no mission; the oven row passes 1 and expects "IncMission 1".
         r->Set(Snap(3, 3), -1);
         return r;
       },
       {"MissionStart"},
       {}},
      {"carpet rolls out from the bundle's column",
       [&] {
         auto* r = Make<GimmickMakeCellCarpetEvent>();
         // The layers of the bundle's cell and of both listed cells change before the bundle is
         // destroyed. The side depends on the column: 1 is left of the bundle's 2 and rolls left,
         // 4 is right of it and rolls right.
         r->Set({2, 2}, {Snap(1, 2), Snap(4, 2)});
         return r;
       },
       {"Layer 2,2 5 1", "Layer 1,2 5 1", "Layer 4,2 5 1", "BundleDestroy", "Carpet 2,2", "CarpetRoll 1,2 left",
        "Carpet 1,2", "CarpetRoll 4,2 right", "Carpet 4,2"},
       {}},
      {"grass grows",
       [&] {
         auto* r = Make<GimmickMakeCellGrassEvent>();
         r->Set({2, 2}, {Snap(1, 2)});
         return r;
       },
       {"Layer 1,2 6 1", "Grass 1", "GrassSprite -1..5 -1..5"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    BFRenderEvent* record = c.make();
    ASSERT_NE(record, nullptr);
    // Checked before playing, so a record type without a handler stops the test here instead of
    // showing up as a puzzling timeout.
    ASSERT_TRUE(BFHasBoardHandler(record->Type));
    // Play gives the number of frames until the board is released, and a negative number if that
    // does not happen.
    EXPECT_GE(Play(record), 0) << "the board was never let go";
    // Follow-ups (mission flights) play out too.
    EXPECT_GE(FramesUntilIdle(), 0);
    // Compared only after everything has gone idle, so calls made by the follow-ups are in the
    // recording too.
    EXPECT_TRUE(InOrder(Effects(), c.effects));
    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_FALSE(playState.HasPendingActions()) << "every pending count came down";
  }
}

// Adds nothing to its base; it gives the timing tests a suite name of their own.
class GimmickTimingTest : public GimmickKindsTest {};

TEST_F(GimmickTimingTest, WithoutTheExecuteAnimationTheChocolateShowsAtTheFirstStepElseAfterTheThrow) {
  for (const bool execute : {false, true}) {
    SCOPED_TRACE(execute ? "execute animation first" : "no execute animation");
    Fresh();
    MakeGimmick(0, 0, BlockKind::G_Brick);
    BFBlockEvent* target = Snap(1, 1);
    // The change is made on the record's snapshot, not on the view. The view therefore still shows
    // the old block until the handler applies the record, and that moment is what the test
    // measures.
    target->Kind = BlockKind::G_Chocolate;
    auto* r = Make<GimmickRedBrickBlockEvent>();
    r->Set(Snap(0, 0), execute, target, -1);
    Submit(r);
    // One frame to start the handler and one for its first update.
    Frames(2);
    // One check serves both rounds: without the execute animation the chocolate must already show,
    // with it the old block must still be there.
    EXPECT_EQ(ViewAt(1, 1)->Kind == BlockKind::G_Chocolate, !execute);
    if (execute) {
      EXPECT_EQ(ViewAt(0, 0)->CurrentStateType(), BFBlockViewStateType::GimmickExecute);
    }
    const int32_t rest = FramesUntilIdle();
    EXPECT_EQ(ViewAt(1, 1)->Kind, BlockKind::G_Chocolate);
    if (execute) {
      // The two frames played before the count began are added back, so the sum covers the whole
      // time since the record was submitted.
      EXPECT_NEAR((rest + 2) * kFrame, properties.m_GimmickBlockChangeAnimationTime, 2 * kFrame);
    }
  }
}

TEST_F(GimmickTimingTest, BoxesWithoutTheirEndDelayFinishOnTheFrameTheChangeShows) {
  // Both runs differ in HoldAfter alone, so subtracting their frame counts cancels the shared part
  // and leaves just the end delay.
  auto frames = [&](bool endDelay) {
    Fresh();
    MakeGimmick(2, 2, BlockKind::G_HeartRingBox);
    auto* r = Make<GimmickChangeHeartRingBoxEvent>();
    r->Set(Snap(2, 2), {Snap(0, 0)}, false);
    r->HoldAfter = endDelay;
    return Play(r);
  };
  const int32_t without = frames(false);
  const int32_t with = frames(true);
  EXPECT_NEAR((with - without) * kFrame, properties.m_GimmickChangeBlockTypeDurationDelay, 1.5f * kFrame);
  // Without the execute animation the change starts at once, not after the start delay.
  EXPECT_NEAR(without * kFrame, properties.m_GimmickChangeBlockTypeDuration, 4 * kFrame);
}

TEST_F(GimmickTimingTest, RabbitCandiesForTheMissionLeaveOneIntervalApart) {
  MakeGimmick(2, 2, BlockKind::G_RabbitCandyBox);
  auto* r = Make<GimmickChangeRabbitCandyEvent>();
  // The entry with a block sits between the empty ones to show that it uses up no interval. The
  // three empty entries must leave at 0, k and 2k; counting list places instead would give 0, 2k
  // and 3k.
  r->Set(Snap(2, 2), {nullptr, Snap(0, 0), nullptr, nullptr}, 1, false);
  Submit(r);
  std::vector<float> delays;
  // Stops at the first frame on which a flight is seen, before later ones can leave the queue. The
  // limit of 120 frames keeps a missing flight from hanging the test.
  for (int32_t i = 0; i < 120 && delays.empty(); ++i) {
    Frames(1);
    for (const BFRenderEvent* q : present->Render.Queue())
      if (q->Type == BFRenderEventType::MoveTargetMissionBlock) delays.push_back(q->Delay);
    // The flight without a delay may already have moved from the queue to the running handlers. It
    // is put at the front as 0 so that the list stays in order of departure.
    for (const BFDirectHandler* h : present->Render.Running())
      if (h->GetEventType() == BFRenderEventType::MoveTargetMissionBlock) delays.insert(delays.begin(), 0.0f);
  }
  const float k = properties.m_GimmickChangeRabbitCandyMissionInterval;
  // Ends the test on a wrong count, because the lines below index three entries.
  ASSERT_EQ(delays.size(), 3u);
  EXPECT_FLOAT_EQ(delays[0], 0.0f);
  EXPECT_FLOAT_EQ(delays[1], k);
  EXPECT_FLOAT_EQ(delays[2], 2 * k);
  EXPECT_GE(FramesUntilIdle(), 0);
}

TEST_F(GimmickTimingTest, TheFrogJumpsFasterTowardsItsLastJumpAndSwapsTheBlocksOnItsWay) {
  MakeGimmick(0, 4, BlockKind::G_Frog);
  // The uids are taken before the play, as the blocks trade cells and a lookup by cell would then
  // find a different one.
  const uint32_t frog = UidAt(0, 4);
  const uint32_t first = UidAt(1, 4);
  const uint32_t second = UidAt(2, 4);
  path.Points = {{0, 4}, {1, 4}, {2, 4}};
  BFBlockEvent* fixed = Snap(2, 4);
  fixed->SetFixedOnPath(true);
  auto* r = Make<GimmickMoveTrainEvent>();
  // No goal is given here, unlike in the table row above, so the frog simply stops on the last
  // point of the path.
  r->Set(&path, Snap(0, 4), nullptr, {Snap(0, 4), Snap(1, 4), fixed}, -1, false, nullptr);
  ASSERT_GE(Play(r), 0);
  // The block the frog passed swapped onto the frog's old cell; the fixed one only changed place.
  const auto* swap = present->Views.FindByUid(first)->GetStateParam<SwapSuccessViewStateParam>();
  // The first block stood at x 1, and the frog jumped onto it from x 0, so its swap runs from 1 to
  // 0.
  EXPECT_EQ(swap->FromX, 1.0f);
  EXPECT_EQ(swap->ToX, 0.0f);
  // A swap would have carried this block from 2 to 1. Both values being 0 shows that none was set
  // on it, although it does end on another cell.
  EXPECT_EQ(present->Views.FindByUid(second)->GetStateParam<SwapSuccessViewStateParam>()->ToX, 0.0f);
  EXPECT_EQ(present->Views.FindByUid(second)->GetStateParam<SwapSuccessViewStateParam>()->FromX, 0.0f);
  // Read after the play, so these are the values of the frog's last jump.
  const auto* jump = present->Views.FindByUid(frog)->GetStateParam<FrogMoveViewStateParam>();
  EXPECT_FLOAT_EQ(jump->AnimSpeed, 1.0f) << "the last jump plays at the clip's own speed";
  EXPECT_TRUE(jump->PlayLongMove);
  EXPECT_TRUE(jump->ExParticles) << "the fixed block was not swapped";
  // Each block's view ended on the cell it now holds.
  EXPECT_EQ(present->Views.GetViewAtCell(2, 4)->Uid, frog);
  EXPECT_EQ(present->Views.GetViewAtCell(0, 4)->Uid, first);
  EXPECT_EQ(present->Views.GetViewAtCell(1, 4)->Uid, second);
  // The cell table and the drawn widget are separate, so the widget's position is compared with
  // the cell it should stand on.
  EXPECT_TRUE(present->Widget(frog)->Position == present->CellPosition(2, 4));
  EXPECT_TRUE(present->Widget(first)->Position == present->CellPosition(0, 4));
  // Without the goal the rails go dark at the end and no mission flight is queued.
  EXPECT_TRUE(InOrder(Effects(), {"RailOn 0,4 false", "RailOn 1,4 false", "RailOn 2,4 false"}));
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(GimmickTimingTest, AFrogWithNowhereToJumpGoesStraightToItsEnd) {
  MakeGimmick(0, 4, BlockKind::G_Frog);
  // A path of one point leaves no jump to make, so just the delays remain. The expected time
  // counts the start delay twice and the end delay once.
  path.Points = {{0, 4}};
  auto* r = Make<GimmickMoveTrainEvent>();
  r->Set(&path, Snap(0, 4), nullptr, {Snap(0, 4)}, -1, false, nullptr);
  const int32_t frames = Play(r);
  EXPECT_NEAR(frames * kFrame, 2 * properties.m_GimmickTrainMoveStartDelay + properties.m_GimmickTrainMoveEndDelay,
              3 * kFrame);
  EXPECT_EQ(ViewAt(0, 4)->CurrentStateType() == BFBlockViewStateType::FrogMove, false);
}

TEST_F(GimmickTimingTest, AnAddThatAddsNoLineStillTakesOneStepAndLaterStepsWithoutADecreaserOnlySound) {
  struct Case {
    // The number of steps is after minus before, but at least one. Each step sounds, while a focus
    // also needs a listed decreaser.
    int32_t before, after, listed;
    int32_t focuses, sounds;
  };
  // From 2 to 2 there is still one step. From 0 to 3 with one decreaser there are three sounds but
  // one focus. From 0 to 2 with two decreasers there are two of each.
  const Case cases[] = {{2, 2, 1, 1, 1}, {0, 3, 1, 1, 3}, {0, 2, 2, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after << " with " << c.listed);
    Fresh();
    BFBlockEventList listed;
    for (int32_t i = 0; i < c.listed; ++i) listed.push_back(Snap(i, 4));
    auto* r = Make<GimmickAddLineDecreaserEvent>();
    r->Set(listed, c.before, c.after, true);
    EXPECT_GE(Play(r), 0);
    // Count is given the call without its time, so it matches "Focus down 1.20".
    EXPECT_EQ(present->Effects.Count("Focus down"), c.focuses);
    EXPECT_EQ(static_cast<int32_t>(Sounds().size()), c.sounds);
    // The light comes once for the whole add, however many steps it takes.
    EXPECT_EQ(present->Effects.Count("LineLight"), 1);
  }
  // Without a board view the lines are still counted and the handler ends, silently.
  Fresh();
  gimmicks->BoardView = false;
  auto* r = Make<GimmickAddLineDecreaserEvent>();
  r->Set({Snap(0, 4)}, 0, 2, true);
  EXPECT_GE(Play(r), 0);
  EXPECT_TRUE(Effects().empty());
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(GimmickTimingTest, TheBarFallsFasterWithMoreDecreasersUpToItsCapAndTwiceAsFastInTheFinish) {
  struct Case {
    int32_t listed, hidden;
    bool addHidden, finish;
    const char* bar;
  };
  // 0.8 s per line, at most 2 s, halved in the finish.
  const Case cases[] = {
      {1, 0, false, false, "BarDown 0 0.80 0.00 false"}, {2, 0, false, false, "BarDown 0 1.60 0.00 false"},
      {4, 0, false, false, "BarDown 0 2.00 0.00 false"}, {4, 0, false, true, "BarDown 0 1.00 0.00 false"},
      {1, 1, true, false, "BarDown 0 1.60 0.00 true"},   {1, 1, false, false, "BarDown 0 0.80 0.00 false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    Fresh();
    // Both settings are written for every case, so nothing carries over from the case before.
    gimmicks->HiddenLines = c.hidden;
    playState.IsFinishTime = c.finish;
    BFBlockEventList listed;
    for (int32_t i = 0; i < c.listed; ++i) listed.push_back(Snap(i, 4));
    auto* r = Make<GimmickDelLineDecreaserEvent>();
    r->Set(listed, c.addHidden);
    EXPECT_GE(Play(r), 0);
    EXPECT_EQ(present->Effects.Count(c.bar), 1) << fmt::format("{}", fmt::join(Effects(), " | "));
    for (int32_t i = 0; i < c.listed; ++i) EXPECT_FALSE(ViewAt(i, 4)->IsVisible()) << "decreaser removed";
  }
}

TEST_F(GimmickTimingTest, StrikesAndRulersHoldTheirPendingCountOnceForTheirTime) {
  struct Case {
    const char* name;
    std::function<BFRenderEvent*()> make;
    // A pointer to the member lets one loop check either counter: the strikes and the clock hold
    // the action count, the ruler the effect count.
    int32_t BFStagePlayState::*counter;
    float holds;
  };
  const Case cases[] = {
      {"a bee with no flight time",
       [&] {
         auto* r = Make<GimmickBeeEvent>();
         // Even with no flight time the count must be seen raised after at least one frame, since
         // the highest value has to be 1 while the expected holding time is 0.
         r->Set(Snap(2, 2), 0.0f);
         return r;
       },
       &BFStagePlayState::PendingActionCount, 0.0f},
      {"a firecracker",
       [&] {
         auto* r = Make<GimmickFirecrackerEvent>();
         r->Set(Snap(2, 2), 0.3f);
         return r;
       },
       &BFStagePlayState::PendingActionCount, 0.3f},
      {"a ruler that plays no moving clip",
       [&] {
         auto* r = Make<GimmickMovingRulerEvent>();
         r->RulerBlock = Snap(1, 1);
         // With 5 here the ruler plays no moving clip, as the ruler test at the end of this file
         // shows, and it still has to hold its count for half a second.
         r->RulerBlock->Value02 = 5;
         return r;
       },
       &BFStagePlayState::PendingEffectCount, 0.5f},
      {"a clock's flight",
       [&] {
         auto* r = Make<GimmickClockEvent>();
         r->Set(Snap(3, 3), 2);
         return r;
       },
       &BFStagePlayState::PendingActionCount, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Submit(c.make());
    int32_t most = 0;
    int32_t held = 0;
    // The counter is sampled after each frame. The highest value reveals a second raise, and the
    // number of frames above zero times the frame length gives the holding time.
    for (int32_t i = 0; i < 300 && director.IsBusy(); ++i) {
      Frames(1);
      most = std::max(most, playState.*c.counter);
      held += playState.*c.counter > 0 ? 1 : 0;
    }
    // Tells a real end apart from the loop running out at 300 frames.
    EXPECT_FALSE(director.IsBusy());
    EXPECT_EQ(most, 1) << "raised once";
    EXPECT_EQ(playState.*c.counter, 0) << "lowered once";
    EXPECT_NEAR(held * kFrame, c.holds, 2.5f * kFrame);
  }
}

TEST_F(GimmickTimingTest, AClockOnAStageLimitedByTimeOnlySounds) {
  playState.LimitType = StageLimitType::Time;
  auto* r = Make<GimmickClockEvent>();
  r->Set(Snap(3, 3), 3);
  EXPECT_GE(Play(r), 0);
  // Count matches the start of a call, so this rules out "IncMovesAnim" as well as "IncMoves 3".
  EXPECT_EQ(present->Effects.Count("IncMoves"), 0);
  EXPECT_EQ(Sounds(), std::vector<Sound>{Sound::Gimmick_ClockIncTurn});
}

TEST_F(GimmickTimingTest, CarpetColumnsStartOneStepApartAfterTheBundleAndEachHoldsTheCount) {
  auto* r = Make<GimmickMakeCellCarpetEvent>();
  // Measured from the bundle in column 1, the cells lie one, zero, one and three columns away.
  r->Set({1, 2}, {Snap(0, 2), Snap(1, 3), Snap(2, 2), Snap(4, 2)});
  Submit(r);
  std::vector<std::pair<std::string, float>> rolls;
  int32_t most = 0;
  float t = 0.0f;
  for (int32_t i = 0; i < 300 && director.IsBusy(); ++i) {
    // Remembers how many calls there were before the frame, so that each call added during it gets
    // this frame's time.
    const size_t before = Effects().size();
    Frames(1);
    t += kFrame;
    most = std::max(most, playState.PendingEffectCount);
    // The search is pinned to position 0, which makes it a test for calls that begin with
    // "CarpetRoll".
    for (size_t k = before; k < Effects().size(); ++k)
      if (Effects()[k].rfind("CarpetRoll", 0) == 0) rolls.emplace_back(Effects()[k], t);
  }
  EXPECT_EQ(most, 5) << "the bundle and each of the four cells";
  EXPECT_EQ(playState.PendingEffectCount, 0);
  ASSERT_EQ(rolls.size(), 4u);
  const float step = GimmickMakeCellCarpetHandler::kStepTime;
  const float wait = GimmickMakeCellCarpetHandler::kBundleDelay;
  for (const auto& [call, at] : rolls) {
    // Column 4 is three columns from the bundle and the first column away costs nothing, which
    // leaves two steps on top of the bundle's delay.
    SCOPED_TRACE(call);
    // Next to the bundle or in its column: with the bundle; three columns away: two steps later.
    const float expected = call.find(" 4,2 ") != std::string::npos ? wait + 2 * step : wait;
    EXPECT_NEAR(at, expected, 1.5f * kFrame);
  }
  // These three start together and are expected in the order of the record. The cell in the
  // bundle's own column, 1,3, rolls left.
  EXPECT_TRUE(InOrder(Effects(), {"CarpetRoll 0,2 left", "CarpetRoll 1,3 left", "CarpetRoll 2,2 right"}));
}

TEST_F(GimmickTimingTest, EffectsCutShortStillEndTheirHandlersAndShowWhatChanged) {
  // Makes the effects keep their completions in Held instead of calling them, so both handlers
  // stay waiting.
  gimmicks->HoldCompletions = true;
  MakeGimmick(1, 1, BlockKind::G_Mirror);
  BFBlockEvent* changed = Snap(1, 1);
  // The snapshot is made to differ from the view, so the check after the stop can tell that the
  // new look was really applied.
  changed->Kind = BlockKind::Normal;
  changed->Color = BlockColor::Purple;
  auto* mirror = Make<GimmickMirrorEvent>();
  mirror->Set(Snap(1, 1), changed, false);
  Submit(mirror);
  auto* grass = Make<GimmickMakeCellGrassEvent>();
  grass->Set({3, 3}, {Snap(3, 2)});
  Submit(grass);
  Frames(5);
  EXPECT_TRUE(director.IsBusy()) << "both wait for their effects";
  EXPECT_FALSE(ViewAt(1, 1)->IsVisible());
  EXPECT_EQ(playState.PendingEffectCount, 1);
  // The stage is left before the effects end.
  director.StopAll();
  EXPECT_TRUE(ViewAt(1, 1)->IsVisible());
  EXPECT_EQ(ViewAt(1, 1)->Color, BlockColor::Purple);
  EXPECT_EQ(playState.PendingEffectCount, 0);
  EXPECT_EQ(present->Effects.Count("GrassSprite"), 1);
  // A completion arriving afterwards changes nothing and touches no reused handler.
  for (auto& done : gimmicks->Held) done();
  EXPECT_EQ(present->Effects.Count("GrassSprite"), 1);
  EXPECT_EQ(playState.PendingEffectCount, 0);
}

// The in-game effects before the scene has built its effect manager, board and screen: every
// gimmick still plays to its end and shows its blocks.
TEST_F(GimmickKindsTest, TheInGameEffectsWithoutTheirScreenPartsLetEveryGimmickEnd) {
  BFGimmickBoardEffects bare(nullptr, nullptr, nullptr);
  BFBoardEffects effects(nullptr, nullptr);
  effects.Attach(nullptr, nullptr, &bare);
  // From here the handlers call into objects local to this test, so the pointer is put back on the
  // last line, before those objects are destroyed.
  present->Env.Effects = &effects;
  MakeGimmick(1, 1, BlockKind::G_Mirror);
  auto* mirror = Make<GimmickMirrorEvent>();
  mirror->Set(Snap(1, 1), Snap(1, 1), false);
  auto* grass = Make<GimmickMakeCellGrassEvent>();
  grass->Set({3, 3}, {Snap(3, 2)});
  auto* carpet = Make<GimmickMakeCellCarpetEvent>();
  carpet->Set({2, 2}, {Snap(1, 2)});
  auto* clock = Make<GimmickClockEvent>();
  clock->Set(Snap(3, 3), 2);
  auto* del = Make<GimmickDelLineDecreaserEvent>();
  del->Set({Snap(0, 4)}, true);
  // All five are submitted before a frame is played, so the board is released only if none of them
  // waits for an effect that cannot come.
  for (BFRenderEvent* r : std::initializer_list<BFRenderEvent*>{mirror, grass, carpet, clock, del}) Submit(r);
  EXPECT_GE(FramesUntilIdle(), 0);
  EXPECT_TRUE(ViewAt(1, 1)->IsVisible());
  EXPECT_FALSE(playState.HasPendingActions());
  present->Env.Effects = &present->Effects;
}

// For results that show on the gimmick widgets and not in the recorded effects; its tests switch
// to those widgets before they place gimmicks.
class GimmickWidgetPartsTest : public GimmickKindsTest {};

TEST_F(GimmickWidgetPartsTest, IceBrickPiecesLeaveFromTheirOwnPiecesAndEmptyEntriesStillUseOneUp) {
  UseGimmickWidgets();
  MakeGimmick(2, 2, BlockKind::G_IceBrickBox2x2);
  auto* r = Make<GimmickChangeIceBrickBoxEvent>();
  r->Set(Snap(2, 2), nullptr, {Snap(0, 0), nullptr, Snap(4, 4)}, 3, 0, false);
  Submit(r);
  // The mission copy of the empty entry flies from piece 2.
  std::optional<engine::Vector2> missionStart;
  for (int32_t i = 0; i < 120 && !missionStart; ++i) {
    Frames(1);
    // The flight may be waiting or already running when the frame ends, so both places are
    // gathered into one list before searching.
    std::vector<const BFRenderEvent*> records(present->Render.Queue().begin(), present->Render.Queue().end());
    for (const BFDirectHandler* h : present->Render.Running()) records.push_back(h->GetEvent());
    for (const BFRenderEvent* q : records)
      if (q != nullptr && q->Type == BFRenderEventType::MoveTargetMissionBlock) {
        // The cast is valid because the record's type was checked just before. The start point is
        // copied out, so it no longer depends on the record.
        const BFBlockEvent* e = static_cast<const MoveTargetMissionBlockEvent*>(q)->Block;
        missionStart = engine::Vector2{e->FlightStartX, e->FlightStartY};
      }
  }
  EXPECT_GE(FramesUntilIdle(), 0);
  ASSERT_EQ(gimmicks->IceFrom.size(), 2u);
  // The pieces lie at x 300, 200 and 100 and are used in that order. The empty middle entry takes
  // 200; if it were skipped, the second move would start at 200 and not at 100.
  EXPECT_FLOAT_EQ(gimmicks->IceFrom[0].x, 300.0f);
  EXPECT_FLOAT_EQ(gimmicks->IceFrom[1].x, 100.0f);
  ASSERT_TRUE(missionStart.has_value());
  EXPECT_FLOAT_EQ(missionStart->x, 200.0f);
}

TEST_F(GimmickWidgetPartsTest, TheSweatersMouseStartsOneCellBackUnlessItStaysOnItsOwnSweater) {
  UseGimmickWidgets();
  MakeGimmick(0, 0, BlockKind::G_Sweater, 2);
  MakeGimmick(1, 0, BlockKind::G_Sweater, 2);
  auto* r = Make<GimmickSweaterEvent>();
  r->Set(Snap(0, 0), Snap(0, 0), Snap(1, 0), false);
  EXPECT_GE(Play(r), 0);
  GimmickWidget* target = GimmickWidgetAt(1, 0);
  // Ends the test if the mouse never reached this widget, because front() on an empty list is
  // undefined.
  ASSERT_FALSE(target->Mouse.empty());
  // From the target one cell back towards the source.
  const engine::Vector2 back = present->Layout.DirectionVector(0, 0, 1, 0);
  EXPECT_FLOAT_EQ(target->Mouse.front().x, back.x);
  // Guards the comparison above, which would prove nothing if the direction were zero.
  EXPECT_NE(back.x, 0.0f);
  EXPECT_TRUE(GimmickWidgetAt(0, 0)->Mouse.empty()) << "the source's mouse left";

  // Source and target the same sweater: the mouse runs from its cell to itself.
  auto* same = Make<GimmickSweaterEvent>();
  same->Set(Snap(1, 0), Snap(1, 0), Snap(1, 0), false);
  // Drops the positions of the first run, so that front() is the starting point of the second.
  target->Mouse.clear();
  EXPECT_GE(Play(same), 0);
  ASSERT_FALSE(target->Mouse.empty());
  EXPECT_TRUE(target->Mouse.front() == engine::Vector2(0, 0));
}

TEST_F(GimmickWidgetPartsTest, ARulerPlaysItsMovingClipOnlyTowardsItsEndsAndAlwaysHidesItsHitTween) {
  for (const int32_t target : {9999, 1, 5}) {
    SCOPED_TRACE(target);
    Fresh();
    UseGimmickWidgets();
    MakeGimmick(1, 1, BlockKind::G_Ruler);
    auto* r = Make<GimmickMovingRulerEvent>();
    r->RulerBlock = Snap(1, 1);
    // Of the three values, 9999 and 1 play the moving clip and 5 does not. The hit tween must be
    // hidden once for each.
    r->RulerBlock->Value02 = target;
    EXPECT_GE(Play(r), 0);
    GimmickWidget* w = GimmickWidgetAt(1, 1);
    EXPECT_EQ(w->RulerMoves.size(), target == 5 ? 0u : 1u);
    EXPECT_EQ(w->RulerTweensHidden, 1);
  }
  // The frog's warning goes to the widget on the record's cell.
  Fresh();
  UseGimmickWidgets();
  auto* warn = Make<GimmickWarningTrainEvent>();
  warn->Set(3, 1);
  EXPECT_GE(Play(warn), 0);
  EXPECT_EQ(GimmickWidgetAt(3, 1)->Warnings, 1);
  // The mirrored cell is checked too, so a handler that swapped x and y would fail here.
  EXPECT_EQ(GimmickWidgetAt(1, 3)->Warnings, 0);
}

}  // namespace
}  // namespace handlers_test
