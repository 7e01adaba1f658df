// The flights to the goal icons: which start bursts, flights and sounds each record asks for,
// which pending counter holds the turn while the flight is under way, and that the icon
// counts up once, when the flight lands.
#include "tests/game/presentation/handlers/screen_fixture.h"

#include "game/presentation/handlers/flight_handlers.h"
#include "game/presentation/handlers/ingame_board_screen.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/rules/model/railroad_path.h"
#include "game/rules/records/render_events.h"

#include <algorithm>
#include <functional>

namespace handlers_test {
namespace {

using S = IngameSoundKind;
using Calls = std::vector<std::string>;
using F = BFMissionFlightKind;

// Many records here are made for cell (3, 3) though the board keeps a plain red block there: the
// handlers take kind, colour and cover from the snapshot in the record, so no gimmick has to be
// placed first.
class FlightHandlerTest : public ScreenHandlerTest {
 protected:
  // The 3x3 light is anchored at (2, 0) and covers x 2 to 4 and y 0 to 2, so its middle is (3, 1).
  // Cells (3, 3) and (0, 0) hold plain red blocks.
  void SetUp() override { UseScreenBoard("R G $Light3x3 & &\nY B & & &\nG R & & &\nY B O R G\nR G Y B O"); }

  std::string At(int32_t x, int32_t y) const { return RecordingScreen::At(present->CellPosition(x, y)); }
  // Builds the whole line expected for one flight, with enums printed as integers. Cover, cement
  // and layer default to None, so a value left over in a pooled snapshot fails the comparison.
  static std::string Flight(F kind, BlockColor c, BlockKind k, const std::string& from,
                            BlockPropKind cover = BlockPropKind::None, BlockPropExtKind cement = BlockPropExtKind::None,
                            CellLayerKind layer = CellLayerKind::None) {
    return fmt::format("Flight {} c={} k={} cover={} cement={} layer={} from {}", static_cast<int>(kind),
                       static_cast<int>(c), static_cast<int>(k), static_cast<int>(cover), static_cast<int>(cement),
                       static_cast<int>(layer), from);
  }
  // A snapshot of a block that need not be on the board.
  static BFBlockEvent* Block(BlockKind kind, BlockColor color, BoardCoord at) {
    BFBlockEvent* e = BFBlockEvent::Take();
    // A pooled snapshot keeps its last block data.
    e->Reset();
    // CellLayer and the flight start are not set below, so cases that expect neither rely on the
    // Reset() above.
    e->Uid = 0;
    e->Prop = BlockPropKind::None;
    e->PropExt = BlockPropExtKind::None;
    e->Value01 = 0;
    e->Kind = kind;
    e->Color = color;
    e->Position = at;
    return e;
  }
  // The mission index comes back in the landing call: mission 1 is expected as "Inc 1". With
  // complete set that call is dropped, and for a plain block the flight as well.
  BFRenderEvent* MissionBlock(BFBlockEvent* e, int32_t mission = 1, bool complete = false) {
    auto* r = Make<MoveTargetMissionBlockEvent>();
    r->Set(e, mission, complete);
    return r;
  }
};

// Each row is submitted, run until it settles and compared as a whole list, so order matters as
// well as content. The icon's count comes last because it is recorded at the landing, after the
// burst and the flight.
TEST_F(FlightHandlerTest, EveryFlightAsksForItsBurstsFlightAndSoundAndLandsOnItsIcon) {
  struct Case {
    const char* name;
    // A factory rather than a finished record, so the pooled snapshot is taken only when its row
    // runs.
    std::function<BFRenderEvent*()> make;
    Calls calls;
    std::vector<S> sounds;
  };
  const std::string a = At(3, 3);
  const std::string centre2x2 = RecordingScreen::At(present->Layout.CellToLocal2x2(3, 3));
  const std::string piece = RecordingScreen::At(present->Layout.CellToLocal(1.5f, 2.5f));
  const Case cases[] = {
      {"a plain block",
       [&] {
         return MissionBlock(Block(BlockKind::Normal, BlockColor::Red, {3, 3}));
       },
       {"Start " + a + " +0.0,0.0 x1.0", Flight(F::General, BlockColor::Red, BlockKind::Normal, a), "Inc 1"},
       {}},
      {"a harp under cement flies as a plain block",
       [&] {
         // Cement overrides the harp's own treatment: Start instead of Start2, General instead of
         // Harp and no drum sound. Kind and cement still reach the flight, so it can show the harp
         // as it was.
         BFBlockEvent* e = Block(BlockKind::G_Harp, BlockColor::Gimmick, {3, 3});
         e->PropExt = BlockPropExtKind::Cement;
         return MissionBlock(e);
       },
       {"Start " + a + " +0.0,0.0 x1.0",
        Flight(F::General, BlockColor::Gimmick, BlockKind::G_Harp, a, BlockPropKind::None, BlockPropExtKind::Cement),
        "Inc 1"},
       {}},
      {"a harp",
       [&] {
         return MissionBlock(Block(BlockKind::G_Harp, BlockColor::Gimmick, {3, 3}));
       },
       {"Start2 " + a + " +0.0,0.0 x1.0", Flight(F::Harp, BlockColor::Gimmick, BlockKind::G_Harp, a), "Inc 1"},
       {S::Gimmick_DrumHit}},
      {"a sweater bursts twice",
       [&] {
         return MissionBlock(Block(BlockKind::G_Sweater, BlockColor::Gimmick, {3, 3}));
       },
       {"Start " + a + " +0.0,0.0 x1.0", "Start " + a + " +0.0,0.0 x1.0",
        Flight(F::Sweater, BlockColor::Gimmick, BlockKind::G_Sweater, a), "Inc 1"},
       {}},
      {"a small duck quacks and flies plainly",
       [&] {
         return MissionBlock(Block(BlockKind::G_Duck1x1, BlockColor::Gimmick, {3, 3}));
       },
       {"Start " + a + " +0.0,0.0 x1.0", Flight(F::General, BlockColor::Gimmick, BlockKind::G_Duck1x1, a), "Inc 1"},
       {S::Gimmick_DuckMoveToMission}},
      {"a big duck flies from the middle of its footprint without its cover",
       [&] {
         // The jelly is set here only to show that it is dropped: the expected flight has cover
         // None. Burst and flight both start at the middle of the 2x2 footprint, not at cell (3,
         // 3).
         BFBlockEvent* e = Block(BlockKind::G_Duck2x2, BlockColor::Gimmick, {3, 3});
         e->Prop = BlockPropKind::Jelly;
         return MissionBlock(e);
       },
       {"Start " + centre2x2 + " +0.0,0.0 x1.2",
        Flight(F::General, BlockColor::Gimmick, BlockKind::G_Duck2x2, centre2x2), "Inc 1"},
       {S::Gimmick_DuckMoveToMission}},
      {"a rabbit candy box sends a rabbit candy",
       [&] {
         // The flight names G_RabbitCandy, not the kind of the box in the record.
         return MissionBlock(Block(BlockKind::G_RabbitCandyBox, BlockColor::Gimmick, {3, 3}));
       },
       {"Start " + a + " +0.0,0.0 x1.0", Flight(F::General, BlockColor::Gimmick, BlockKind::G_RabbitCandy, a), "Inc 1"},
       {}},
      {"a balloon flies in its own colour with the cell's layer",
       [&] {
         // The snapshot's Color is Gimmick, so the balloon's real colour travels in Value01;
         // Purple there becomes the colour of the flight.
         BFBlockEvent* e = Block(BlockKind::G_Balloon, BlockColor::Gimmick, {3, 3});
         e->Value01 = static_cast<int32_t>(BlockColor::Purple);
         e->CellLayer = CellLayerKind::Ice;
         return MissionBlock(e);
       },
       {"Start " + a + " +0.0,0.0 x1.0",
        Flight(F::General, BlockColor::Purple, BlockKind::G_Balloon, a, BlockPropKind::None, BlockPropExtKind::None,
               CellLayerKind::Ice),
        "Inc 1"},
       {}},
      {"an ice-brick piece leaves from where the box showed it",
       [&] {
         // The start set here is in cell units and may be fractional. It wins over the snapshot's
         // {3, 3}, so the piece leaves from (1.5, 2.5). The flight carries no kind or colour, only
         // the IceBrick cover.
         BFBlockEvent* e = Block(BlockKind::G_IceBrickBox2x2, BlockColor::Gimmick, {3, 3});
         e->SetFlightStart(1.5f, 2.5f);
         return MissionBlock(e);
       },
       {"Start " + piece + " +0.0,0.0 x1.0",
        Flight(F::General, BlockColor::None, BlockKind::None, piece, BlockPropKind::IceBrick), "Inc 1"},
       {}},
      {"a block of a complete mission only bursts",
       [&] {
         // The last argument marks the mission complete. Without a flight there is no landing, and
         // so no "Inc 1".
         return MissionBlock(Block(BlockKind::Normal, BlockColor::Red, {3, 3}), 1, true);
       },
       {"Start " + a + " +0.0,0.0 x1.0"},
       {}},
      {"a ladybug of a complete mission still flies but counts nothing",
       [&] {
         // The flight has no icon to raise, yet the turn must still settle with no counter left
         // up.
         return MissionBlock(Block(BlockKind::G_LadyBug, BlockColor::Gimmick, {3, 3}), 1, true);
       },
       {"Start " + a + " +0.0,0.0 x1.0", Flight(F::LadyBug, BlockColor::Gimmick, BlockKind::G_LadyBug, a)},
       {}},
      {"an animal bursts over its footprint and leaves its cell",
       [&] {
         auto* r = Make<MoveTargetMissionAnimalEvent>();
         // Only the burst is shifted, by 39 on each axis, and enlarged; the flight starts at the
         // cell itself. HideAnimal comes before "Inc 2", so the animal has left the board while
         // its flight is under way.
         r->Set(AnimalType::Animal_2x2, {3, 3}, 2);
         return r;
       },
       {"Start " + a + " +39.0,-39.0 x1.2", Flight(F::Animal, BlockColor::None, BlockKind::None, a), "HideAnimal 3,3",
        "Inc 2"},
       {}},
      {"a frog at its goal",
       [&] {
         auto* r = Make<MoveTargetMissionTrainEvent>();
         // Index 0 is a real mission and must count; the last row shows that a negative index
         // stands for none.
         r->Set(Block(BlockKind::G_Frog, BlockColor::Gimmick, {3, 3}), 0);
         return r;
       },
       {"Start " + a + " +0.0,0.0 x1.0", Flight(F::Frog, BlockColor::None, BlockKind::None, a), "Inc 0"},
       {}},
      {"a cookie box's piece leaves from its hit point slot",
       [&] {
         auto* r = Make<MoveTargetMissionCookieBox2x2Event>();
         // The uid belongs to a plain red block: the flight's kind follows from the record type,
         // not from the block. Slot 3 gives the start 30.0,0.0 and the final 1 is the mission.
         r->Set(UidAt(0, 0), 3, 1);
         return r;
       },
       {"Start 30.0,0.0 +0.0,0.0 x1.0", Flight(F::General, BlockColor::Gimmick, BlockKind::G_CookieBox2x2, "30.0,0.0"),
        "Inc 1"},
       {S::Gimmick_2x2CookieBoxDestroy}},
      {"a 3x3 light's piece leaves from the light's middle",
       [&] {
         auto* r = Make<MoveTargetMissionLight3x3Event>();
         // The uid is that of the anchor (2, 0); the expected start is one cell further on both
         // axes, at (3, 1).
         r->Set(UidAt(2, 0), 0, 1);
         return r;
       },
       {"Start " + At(3, 1) + " +0.0,0.0 x1.4",
        Flight(F::General, BlockColor::Gimmick, BlockKind::G_Light3x3, At(3, 1)), "Inc 1"},
       {}},
      {"a skill charge",
       [&] {
         auto* r = Make<MoveTargetSkillCollectBlockEvent>();
         // A charge has no start burst, keeps only the block's colour, and lands on the skill
         // instead of a mission icon.
         r->Set(Block(BlockKind::Normal, BlockColor::Sky, {3, 3}));
         return r;
       },
       {Flight(F::SkillCollect, BlockColor::Sky, BlockKind::None, a), "IncSkillCollect"},
       {}},
      {"a carpet piece",
       [&] {
         auto* r = Make<MoveToCarpetMissionEvent>();
         r->Set(BlockColor::Green, {3, 3}, 1, 2);
         return r;
       },
       {Flight(F::Carpet, BlockColor::Green, BlockKind::None, a), "IncCarpet 1 2"},
       {}},
      {"reward gold from the move counter",
       [&] {
         auto* r = Make<MakeRewardGoldEvent>();
         // With the first argument true the flight leaves from the move counter at 500.0,500.0,
         // and cell (3, 3) is ignored. The 30 is paid at the landing.
         r->Set(true, 3, 3, 30);
         return r;
       },
       {Flight(F::Gold, BlockColor::None, BlockKind::None, "500.0,500.0"), "Gold 30"},
       {}},
      {"a finished carpet",
       [&] {
         auto* r = Make<CompleteCarpetMissionEvent>();
         r->Set(1);
         return r;
       },
       {"HideCarpet 1"},
       {}},
      {"one more to collect",
       [&] {
         auto* r = Make<IncMaxMissionCountEvent>();
         r->Set(2);
         return r;
       },
       {"IncMax 2"},
       {}},
      {"no mission to raise",
       [&] {
         auto* r = Make<IncMaxMissionCountEvent>();
         r->Set(-1);
         return r;
       },
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one board and one pair of recorders, so the lists are emptied or a row would
    // also see the calls of those before it.
    present->Effects.Calls.clear();
    present->Sound.Played.clear();
    Submit(c.make());
    // A negative result means the run never settled. ASSERT ends the whole test, as later rows
    // would start on top of a record still running.
    ASSERT_GE(StepUntilSettled(), 0) << "the turn hangs";
    EXPECT_EQ(Effects(), c.calls);
    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_EQ(Pending(), 0);
    // A snapshot that a handler failed to give back would still be counted here.
    EXPECT_EQ(present->Render.OwnedSnapshotCount(), 0);
  }
}

TEST_F(FlightHandlerTest, EachFlightHoldsItsOwnCounterUntilItLandsAndTheCountRisesThenOnce) {
  struct Case {
    const char* name;
    std::function<BFRenderEvent*()> make;
    // A pointer to member lets one loop read a different counter in each row.
    int32_t BFStagePlayState::*counter;
    // Seconds from the start to the landing. The 0.5 in the rows is the flight time the recording
    // screen reports.
    float landsAfter;
  };
  const Case cases[] = {
      {"mission block",
       [&] {
         return MissionBlock(Block(BlockKind::Normal, BlockColor::Red, {3, 3}));
       },
       &BFStagePlayState::PendingActionCount, 0.5f},
      {"skill charge",
       [&] {
         auto* r = Make<MoveTargetSkillCollectBlockEvent>();
         r->Set(Block(BlockKind::Normal, BlockColor::Red, {3, 3}));
         return r;
       },
       &BFStagePlayState::PendingSkillCollectCount, 0.5f},
      // The carpet lands on its tuned time, not on what the effect reports.
      {"carpet",
       [&] {
         auto* r = Make<MoveToCarpetMissionEvent>();
         r->Set(BlockColor::Green, {3, 3}, 0, 1);
         return r;
       },
       &BFStagePlayState::PendingCarpetCount, MoveToCarpetMissionHandler::kCarpetMissionMoveDuration},
      {"reward gold",
       [&] {
         auto* r = Make<MakeRewardGoldEvent>();
         r->Set(false, 3, 3, 5);
         return r;
       },
       &BFStagePlayState::PendingActionCount, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    present->Effects.Calls.clear();
    Submit(c.make());
    // The handler starts in the first frame (the gold in its first update, one frame on).
    Step(2);
    // The number of calls made by the start alone; the checks below measure the landing against
    // it.
    const size_t landed = Effects().size();
    EXPECT_EQ(playState.*c.counter, 1);
    EXPECT_FALSE(director.IsBusy()) << "a flight does not hold the board";
    // Just short of the landing nothing has counted yet.
    const auto frames = static_cast<int32_t>(c.landsAfter / kFrame);
    // With the two frames already run this reaches frames - 1, and the next step reaches frames +
    // 3. For 30 frames the checks fall at 29 and 33, which leaves room for the gold's later start.
    Step(frames - 3);
    EXPECT_EQ(playState.*c.counter, 1);
    EXPECT_EQ(Effects().size(), landed);
    Step(4);
    EXPECT_EQ(playState.*c.counter, 0);
    ASSERT_EQ(Effects().size(), landed + 1) << "the landing";
    Step(60);
    EXPECT_EQ(Effects().size(), landed + 1) << "never twice";
  }
}

TEST_F(FlightHandlerTest, ALandingIsNeverLostAndNeverDoubledWhateverStopsTheFlight) {
  // The single step starts the handlers, so on return the flights are under way with their
  // counters raised, unless they have no length or there is no host.
  auto send = [&](int32_t flights) {
    for (int32_t i = 0; i < flights; ++i) Submit(MissionBlock(Block(BlockKind::Normal, BlockColor::Red, {3, 3}), 1));
    Step(1);
  };
  {
    SCOPED_TRACE("two flights of one mission landing in one frame count twice");
    send(2);
    EXPECT_EQ(playState.PendingActionCount, 2);
    Step(40);
    // Landings are tallied by mission index. A host that merged flights due in the same frame
    // would give 1 here.
    EXPECT_EQ(screen->Collected[1], 2);
    EXPECT_EQ(playState.PendingActionCount, 0);
  }
  {
    SCOPED_TRACE("a flight of no length lands at the host's next step");
    screen->Collected.clear();
    // The one step inside send() must both start the flight and give the host its turn, so the
    // count is already up when send() returns.
    screen->FlightTime = 0.0f;
    send(1);
    EXPECT_EQ(screen->Collected[1], 1);
    EXPECT_EQ(playState.PendingActionCount, 0);
    // The blocks share one screen, so each puts back the setting it changed.
    screen->FlightTime = 0.5f;
  }
  {
    SCOPED_TRACE("a skipped presentation lands every flight at once");
    screen->Collected.clear();
    send(3);
    // All three flights still have time left and land inside this call. They must also leave the
    // host, or the 60 frames below would count them again.
    screen->Host.LandAll();
    EXPECT_EQ(screen->Collected[1], 3);
    EXPECT_EQ(playState.PendingActionCount, 0);
    Step(60);
    EXPECT_EQ(screen->Collected[1], 3);
  }
  {
    SCOPED_TRACE("without a landing host the count rises at once");
    screen->Collected.clear();
    screen->WithHost = false;
    send(1);
    EXPECT_EQ(screen->Collected[1], 1);
    EXPECT_EQ(playState.PendingActionCount, 0);
    screen->WithHost = true;
  }
  {
    SCOPED_TRACE("stopping everything drops the flights under way and their counters");
    screen->Collected.clear();
    send(2);
    // Dropping a flight differs from landing it: the counter falls but the icon's count does not
    // run. A counter left raised would go on holding the turn.
    director.StopAll();
    screen->Host.StopAll();
    EXPECT_EQ(playState.PendingActionCount, 0);
    Step(60);
    EXPECT_EQ(screen->Collected[1], 0);
    EXPECT_EQ(playState.PendingActionCount, 0);
  }
}

TEST_F(FlightHandlerTest, AQuestValueShowsWhatThePlayStateHeldAndClearsIt) {
  // The record carries only the quest and the cell; the 3 and the true in the expected line come
  // from the play state. Both are cleared afterwards so that a later record does not show them
  // again.
  playState.PendingQuestValue = 3;
  playState.IsPendingQuestComplete = true;
  auto* r = Make<AddQuestValueEvent>();
  r->Set(7, {3, 3});
  Submit(r);
  ASSERT_GE(StepUntilSettled(), 0);
  EXPECT_EQ(Effects(), Calls{"Quest " + At(3, 3) + " quest7 3 true"});
  EXPECT_EQ(playState.PendingQuestValue, 0);
  EXPECT_FALSE(playState.IsPendingQuestComplete);
}

TEST_F(FlightHandlerTest, ACookieBoxWithoutItsVisualSendsItsPieceFromItsCell) {
  // Slot 2 has no place on screen without the visual, so the start falls back to the position of
  // cell (0, 0).
  screen->CookieVisual = false;
  auto* r = Make<MoveTargetMissionCookieBox2x2Event>();
  r->Set(UidAt(0, 0), 2, 1);
  Submit(r);
  ASSERT_GE(StepUntilSettled(), 0);
  // front() on an empty vector is undefined, so the test has to stop here if nothing was recorded.
  ASSERT_FALSE(Effects().empty());
  EXPECT_EQ(Effects().front(), "Start " + At(0, 0) + " +0.0,0.0 x1.0");
}
}  // namespace
}  // namespace handlers_test

namespace handlers_test {
namespace {

// The scene's own screen with its effects switched off (no effect manager, board or main
// screen): every flight has no length, yet its counter is raised and falls at the next step.
TEST_F(HandlerTest, TheScenesScreenWithoutEffectsLandsEveryFlightAtItsNextStep) {
  UseBoard("R G\nY B");
  BFIngameBoardScreen scene(nullptr, nullptr, nullptr);
  BFBoardEffects effects(nullptr, nullptr);
  effects.Attach(&scene, nullptr, nullptr);
  present->Env.Effects = &effects;
  auto* r = Make<MoveTargetMissionBlockEvent>();
  r->Set(Snap(0, 0), 0, false);
  Submit(r);
  // Frames() steps the handlers but not the scene, so the raised counter can be seen before
  // scene.Update() lands the flight.
  Frames(1);
  EXPECT_EQ(playState.PendingActionCount, 1);
  scene.Update(kFrame);
  EXPECT_EQ(playState.PendingActionCount, 0);
  EXPECT_EQ(scene.Landings()->Count(), 0);
  // scene and effects are locals and end with this body, while present is a fixture member that
  // points to them through Env.Effects. Dropping it here keeps it from outliving them.
  present.reset();
}
}  // namespace
}  // namespace handlers_test

namespace handlers_test {
namespace {

// Landings run game code (icons, gold) that may send another flight or stop everything.
TEST(FlightLandings, ALandingMaySendAnotherFlightOrStopTheHostWhileTheHostLands) {
  BFStagePlayState play;
  BFFlightLandings host;
  std::vector<std::string> landed;
  host.Schedule(&play, BFPendingCounter::Action, 0.0f, [&] {
    landed.push_back("first");
    // This inner callback runs after the outer one is gone, which works because it refers to the
    // test's own locals.
    host.Schedule(&play, BFPendingCounter::Carpet, 0.0f, [&] { landed.push_back("sent by the first"); });
  });
  host.Schedule(&play, BFPendingCounter::Action, 0.0f, [&] { landed.push_back("second"); });
  // Both due flights land in this update, though the first adds to the host's list while the host
  // is working through it.
  host.Update(kFrame);
  EXPECT_EQ(landed, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(play.PendingActionCount, 0);
  EXPECT_EQ(play.PendingCarpetCount, 1) << "the new flight waits for the next step";
  host.Update(kFrame);
  EXPECT_EQ(landed.back(), "sent by the first");
  EXPECT_EQ(play.PendingCarpetCount, 0);

  landed.clear();
  host.Schedule(&play, BFPendingCounter::Action, 0.0f, [&] {
    landed.push_back("stops");
    // The host empties itself in the middle of its own update, so afterwards it must not go on to
    // flights it has just dropped.
    host.StopAll();
  });
  host.Schedule(&play, BFPendingCounter::SkillCollect, 1.0f, [&] { landed.push_back("dropped"); });
  host.Update(kFrame);
  // Two seconds exceed the dropped flight's one second, so it would land here if it were still
  // held.
  host.Update(2.0f);
  EXPECT_EQ(landed, std::vector<std::string>{"stops"});
  EXPECT_EQ(host.Count(), 0);
}
// The frog's train record, played through, ends with the frog's own flight: the train handler
// submits it when the frog reaches its goal, and the icon counts once, when it lands.
TEST_F(FlightHandlerTest, AFrogReachingItsGoalFliesFromTheGoalToItsIconWhichCountsOnce) {
  // The gimmicks are set in the model before any Snap() below, so the snapshots already carry the
  // frog and its goal.
  for (int32_t x : {0, 2}) {
    BFBoardBlock* b = board.GetBlock(x, 3);
    b->Kind = x == 0 ? BlockKind::G_Frog : BlockKind::G_FrogGoal;
    b->Color = BlockColor::Gimmick;
  }
  BFRailroadPath path;
  path.Points = {{0, 3}, {1, 3}, {2, 3}};
  BFBlockEvent* arrival = Snap(0, 3);
  // The frog is snapped at its start cell and then moved to the goal, because its flight to the
  // icon leaves from the snapshot's position.
  arrival->Position = {2, 3};
  auto* r = Make<GimmickMoveTrainEvent>();
  r->Set(&path, Snap(0, 3), Snap(2, 3), {Snap(0, 3), Snap(1, 3), Snap(2, 3)}, 1, true, arrival);
  present->Effects.Calls.clear();
  Submit(r);
  // One run covers both the train's ride and the flight submitted at its end.
  Step(600);
  const std::string goal = At(2, 3);
  const Calls& calls = Effects();
  // The ride records calls of its own, so single lines are counted instead of comparing the whole
  // list.
  auto count = [&](const std::string& call) { return std::count(calls.begin(), calls.end(), call); };
  EXPECT_EQ(count("Start " + goal + " +0.0,0.0 x1.0"), 1);
  EXPECT_EQ(count(Flight(F::Frog, BlockColor::None, BlockKind::None, goal)), 1);
  EXPECT_EQ(count("Inc 1"), 1);
  // std::find gives end() for a missing line, which alone could make the comparison below pass;
  // the counts above rule that out.
  const auto flight = std::find(calls.begin(), calls.end(), Flight(F::Frog, BlockColor::None, BlockKind::None, goal));
  EXPECT_LT(flight, std::find(calls.begin(), calls.end(), "Inc 1")) << "the icon counts when the frog lands";
  EXPECT_FALSE(director.IsBusy());
  EXPECT_EQ(present->Render.OwnedSnapshotCount(), 0);
}

}  // namespace
}  // namespace handlers_test
