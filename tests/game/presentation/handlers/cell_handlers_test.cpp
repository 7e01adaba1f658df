// The cell-layer handlers: the layer check before a hit point is taken, the overlay windows
// each refreshes, and the mission flight that holds one pending action until it lands and
// counts exactly once (never when stopped before); jam, oil and rails.
#include "tests/game/presentation/handlers/direction_fixture.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/records/mission_events.h"

namespace handlers_test {
namespace {

// Gives each test a plain five by five board and helpers for the three places a layer can be: the
// snapshot in the record, the model's cell and the cell's view.
class CellHandlerTest : public DirectionTest {
 protected:
  void SetUp() override {
    UseDirectionBoard(
        "R G Y B O\n"
        "G Y B O R\n"
        "Y B O R G\n"
        "B O R G Y\n"
        "O R G Y B");
  }
  // Sets the layer on the snapshot alone. Neither the model nor the view changes, so a test can
  // make them agree or disagree with the record.
  BFBlockEvent* CellSnap(int32_t x, int32_t y, CellLayerKind layer) {
    BFBlockEvent* e = Snap(x, y);
    e->CellLayer = layer;
    return e;
  }
  // A mission of -1 means that the layer counts for none and no flight starts. Numbers from 0 up
  // are real missions.
  template <class T>
  T* LayerRecord(int32_t x, int32_t y, CellLayerKind layer, int32_t mission) {
    T* r = Make<T>();
    r->Set(CellSnap(x, y, layer), mission);
    return r;
  }
  // Looking up a cell here also creates its view when there is none, so a test that needs a cell
  // without a view must not call this for it first.
  FakeCellView& CellAt(int32_t x, int32_t y) { return direction->Cells[{x, y}]; }
  void SetModelLayer(int32_t x, int32_t y, CellLayerKind layer) { board.GetCell(x, y)->Layer = layer; }
};

// Runs each layer's record twice, once on a view showing that layer and once on a view showing
// jam. The effect and overlay calls are the same both times, and only the hit point depends on the
// match.
TEST_F(CellHandlerTest, EachLayerTakesAPointOnlyWhenItsViewShowsThatLayer) {
  struct Case {
    const char* name;
    std::function<BFRenderEvent*(CellLayerKind)> make;
    CellLayerKind layer;
    bool viewMatches;
    int32_t hpAfter;
    std::vector<std::string> calls;
  };
  const std::string at = RecordingDirection::P(present->CellPosition(2, 2));
  auto ice = [&](CellLayerKind l) { return LayerRecord<CellIceDestroyEvent>(2, 2, l, -1); };
  auto oil = [&](CellLayerKind l) { return LayerRecord<CellOilDestroyEvent>(2, 2, l, -1); };
  auto carpet = [&](CellLayerKind l) { return LayerRecord<CellCarpetDestroyEvent>(2, 2, l, -1); };
  auto grass = [&](CellLayerKind l) { return LayerRecord<CellGrassDestroyEvent>(2, 2, l, -1); };
  // An overlay window reaches three cells each way: for (2, 2) that is 2 - 3 = -1 to 2 + 3 = 5. It
  // is not cut to the board, whose cells run from 0 to 4.
  const Case cases[] = {
      {"ice", ice, CellLayerKind::Ice, true, 1, {"IceDestroy " + at, "Overlay Ice -1..5 -1..5"}},
      {"ice on another layer", ice, CellLayerKind::Ice, false, 2, {"IceDestroy " + at, "Overlay Ice -1..5 -1..5"}},
      {"oil", oil, CellLayerKind::Oil, true, 1, {"IceDestroy " + at, "Overlay Oil -1..5 -1..5"}},
      {"oil on another layer", oil, CellLayerKind::Oil, false, 2, {"IceDestroy " + at, "Overlay Oil -1..5 -1..5"}},
      {"carpet", carpet, CellLayerKind::Carpet, true, 1, {"CarpetDestroySound " + at}},
      {"carpet on another layer", carpet, CellLayerKind::Carpet, false, 2, {"CarpetDestroySound " + at}},
      {"grass", grass, CellLayerKind::Grass, true, 1, {"Overlay Grass -1..5 -1..5"}},
      {"grass on another layer", grass, CellLayerKind::Grass, false, 2, {"Overlay Grass -1..5 -1..5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    direction->Calls.clear();
    // Two points are given so that a hit which counts leaves one, and the layer is still there to
    // be compared.
    CellAt(2, 2) = {c.viewMatches ? c.layer : CellLayerKind::Jam, 2};
    const int32_t pending = playState.PendingActionCount;
    // Without a mission the handler is done in its start and goes at the next frame.
    EXPECT_EQ(Play(c.make(c.layer)), 2);
    EXPECT_EQ(CellAt(2, 2).Hp, c.hpAfter);
    EXPECT_EQ(CellAt(2, 2).Layer, c.viewMatches ? c.layer : CellLayerKind::Jam) << "2 -> 1 keeps it";
    EXPECT_EQ(direction->Calls, c.calls) << "no flight without a mission";
    EXPECT_EQ(playState.PendingActionCount, pending);
  }
}

// No view is made for (1, 1) here. Ice then skips its overlay, while oil refreshes its own anyway.
TEST_F(CellHandlerTest, ACellWithoutAViewRefreshesOnlyTheOilOverlay) {
  EXPECT_EQ(Play(LayerRecord<CellIceDestroyEvent>(1, 1, CellLayerKind::Ice, -1)), 2);
  EXPECT_EQ(direction->Count("Overlay"), 0);
  EXPECT_EQ(Play(LayerRecord<CellOilDestroyEvent>(1, 1, CellLayerKind::Oil, -1)), 2);
  EXPECT_EQ(direction->Count("Overlay Oil"), 1);
}

// Starts each view with one point, so the hit takes it to 0 and the layer becomes None. Carpet
// must also hide itself and redraw its sprite, and only grass has a sound here.
TEST_F(CellHandlerTest, TheLastPointClearsTheLayerWithItsOwnSideEffects) {
  struct Case {
    const char* name;
    std::function<BFRenderEvent*()> make;
    CellLayerKind layer;
    std::vector<std::string> extra;
    int32_t grassSounds;
  };
  const Case cases[] = {
      {"ice",
       [&] { return LayerRecord<CellIceDestroyEvent>(3, 1, CellLayerKind::Ice, -1); },
       CellLayerKind::Ice,
       {},
       0},
      {"carpet",
       [&] { return LayerRecord<CellCarpetDestroyEvent>(3, 1, CellLayerKind::Carpet, -1); },
       CellLayerKind::Carpet,
       {"HideCarpet 3,1", "CarpetSprite 3,1"},
       0},
      {"grass",
       [&] { return LayerRecord<CellGrassDestroyEvent>(3, 1, CellLayerKind::Grass, -1); },
       CellLayerKind::Grass,
       {},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    direction->Calls.clear();
    present->Sound.Played.clear();
    CellAt(3, 1) = {c.layer, 1};
    EXPECT_EQ(Play(c.make()), 2);
    EXPECT_EQ(CellAt(3, 1).Layer, CellLayerKind::None);
    EXPECT_EQ(CellAt(3, 1).Hp, 0);
    for (const std::string& call : c.extra) EXPECT_TRUE(direction->Has(call)) << call;
    EXPECT_EQ(Count(IngameSoundKind::Cell_GrassDestroy), c.grassSounds);
  }
}

// Checks a second guard, on the model: as long as the board's cell has the layer, the view keeps
// its points, but the record's mission flight still goes out.
TEST_F(CellHandlerTest, CarpetAndGrassWaitWhileTheModelCellStillHoldsTheLayerButStillFly) {
  for (const CellLayerKind layer : {CellLayerKind::Carpet, CellLayerKind::Grass}) {
    SCOPED_TRACE(static_cast<int>(layer));
    direction->Calls.clear();
    SetModelLayer(0, 4, layer);
    // The view shows the record's layer, so a mismatch there cannot be what keeps the two points.
    CellAt(0, 4) = {layer, 2};
    // The two record types are unrelated pointers to the conditional operator, so one branch is
    // cast to the base and the other converts to it.
    BFRenderEvent* r = layer == CellLayerKind::Carpet
                           ? static_cast<BFRenderEvent*>(LayerRecord<CellCarpetDestroyEvent>(0, 4, layer, 0))
                           : LayerRecord<CellGrassDestroyEvent>(0, 4, layer, 0);
    EXPECT_GE(Play(r), 0);
    EXPECT_EQ(CellAt(0, 4).Hp, 2);
    EXPECT_EQ(direction->Count(layer == CellLayerKind::Carpet ? "CarpetToMission" : "LayerToMission 6"), 1);
    SetModelLayer(0, 4, CellLayerKind::None);
  }
}

// No view is put at (1, 3), so the flight and its count are shown to work from the record alone.
TEST_F(CellHandlerTest, AMissionFlightHoldsOnePendingActionAndCountsOnceAtItsLanding) {
  direction->FlightTime = 0.5f;
  const std::pair<const char*, std::function<BFRenderEvent*()>> cases[] = {
      {"ice", [&] { return LayerRecord<CellIceDestroyEvent>(1, 3, CellLayerKind::Ice, 1); }},
      {"oil", [&] { return LayerRecord<CellOilDestroyEvent>(1, 3, CellLayerKind::Oil, 1); }},
      {"carpet", [&] { return LayerRecord<CellCarpetDestroyEvent>(1, 3, CellLayerKind::Carpet, 1); }},
      {"grass", [&] { return LayerRecord<CellGrassDestroyEvent>(1, 3, CellLayerKind::Grass, 1); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    direction->Calls.clear();
    // All four cases use mission 1, so a count left by one would make the next look as if it had
    // landed early.
    direction->MissionCounts.clear();
    present->Sound.Played.clear();
    Submit(make());
    Frames(1);
    EXPECT_TRUE(direction->Has("MissionMoveStart " + RecordingDirection::P(present->CellPosition(1, 3))));
    EXPECT_TRUE(playState.HasPendingActions());
    Frames(20);
    EXPECT_EQ(direction->MissionCounts[1], 0) << "not before the landing";
    EXPECT_GE(FramesUntilIdle(), 0);
    EXPECT_EQ(direction->MissionCounts[1], 1);
    EXPECT_FALSE(playState.HasPendingActions());
    EXPECT_EQ(Count(IngameSoundKind::Mission_MoveToEnd), 1);
  }
}

TEST_F(CellHandlerTest, AFlightStoppedBeforeItsLandingEndsItsPendingActionAndCountsNothing) {
  // Mission 0 is a valid mission, so this record starts a flight and takes one pending action.
  Submit(LayerRecord<CellIceDestroyEvent>(2, 0, CellLayerKind::Ice, 0));
  Frames(5);
  ASSERT_EQ(playState.PendingActionCount, 1);
  // Keeping the routines leaves the counters to their owners.
  present->Render.Stop(true);
  EXPECT_EQ(playState.PendingActionCount, 0);
  // Frames go on after the stop so that a landing still scheduled somewhere would show up as a
  // count.
  Frames(60);
  EXPECT_EQ(direction->MissionCounts[0], 0);
}

// A flight of zero length takes the same two frames as a record without a mission, yet the landing
// must still be counted.
TEST_F(CellHandlerTest, AFlightWithEffectsOffLandsOnTheNextFrame) {
  direction->FlightTime = 0.0f;
  EXPECT_EQ(Play(LayerRecord<CellIceDestroyEvent>(2, 0, CellLayerKind::Ice, 2)), 2);
  EXPECT_EQ(direction->MissionCounts[2], 1);
}

// Jam has no flight: the mission count and its sound come on the first frame, together with the
// overlay and the effect.
TEST_F(CellHandlerTest, JamMarksItsCellAndCountsAtOnce) {
  CellAt(4, 0) = {};
  auto* r = Make<MakeCellJamEvent>();
  r->Set({4, 0}, 3);
  Submit(r);
  Frames(1);
  EXPECT_TRUE(CellAt(4, 0).Jam);
  EXPECT_EQ(direction->MissionCounts[3], 1);
  EXPECT_EQ(Count(IngameSoundKind::Mission_MoveToEndForJam), 1);
  // Comparing the whole list fixes the order, overlay before effect, and shows that no flight was
  // asked for. The window is again three cells each way, 4 - 3 = 1 to 4 + 3 = 7 and 0 - 3 = -3 to
  // 0 + 3 = 3.
  EXPECT_EQ(direction->Calls,
            (std::vector<std::string>{"Overlay Jam 1..7 -3..3",
                                      "MakeJam " + RecordingDirection::P(present->CellPosition(4, 0))}));
  EXPECT_EQ(FramesUntilIdle(), 1);
  // Without a mission nothing is counted.
  auto* none = Make<MakeCellJamEvent>();
  none->Set({4, 0}, -1);
  EXPECT_GE(Play(none), 0);
  EXPECT_EQ(direction->MissionCounts[3], 1);
}

TEST_F(CellHandlerTest, ACellTurnedToOilTakesItAfterTheFlight) {
  properties.m_GimmickBlockChangeAnimationTime = 0.25f;
  CellAt(3, 3) = {};
  auto* r = Make<ChangeCellOilEvent>();
  // Oil flies from (0, 0) to (3, 3), arrives with two points and belongs to mission 1.
  r->Set({0, 0}, {3, 3}, 2, 1);
  Submit(r);
  Frames(10);
  // After ten frames the flight is still under way, so the layer must not be there yet. About six
  // more bring the landing, and with it the layer, its points and the overlay.
  EXPECT_EQ(CellAt(3, 3).Layer, CellLayerKind::None);
  EXPECT_NEAR(FramesUntilIdle(), 6, 1);
  EXPECT_EQ(CellAt(3, 3).Layer, CellLayerKind::Oil);
  EXPECT_EQ(CellAt(3, 3).Hp, 2);
  // New oil is recorded in MissionMaxCounts, which is kept apart from the MissionCounts that
  // landings add to.
  EXPECT_EQ(direction->MissionMaxCounts[1], 1);
  EXPECT_TRUE(direction->Has("Overlay Oil 0..6 0..6"));
}

TEST_F(CellHandlerTest, AClearedRailroadCellRedrawsItsLitNeighboursOnThePath) {
  // A path starts at its frog.
  board.GetBlock(0, 1)->Kind = BlockKind::G_Frog;
  board.AddRailroadPath({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
  ASSERT_EQ(board.RailroadPathCount(), 1);
  // Gives views to the four path cells only, so (4, 4) in the last case has none.
  for (int32_t x = 0; x < 4; ++x) CellAt(x, 1).FrogRoad = true;
  // Points 0, 1 and 3 of the path are lit and point 2 is left dark, so the cases can tell a lit
  // neighbour from a dark one.
  board.GetCell(0, 1)->IsRailroadUsed = true;
  board.GetCell(1, 1)->IsRailroadUsed = true;
  board.GetCell(3, 1)->IsRailroadUsed = true;
  struct Case {
    BoardCoord cell;
    std::vector<std::string> rails;
  };
  const Case cases[] = {
      {{1, 1}, {"Rail 1,1", "Rail 0,1"}},  // index 2 is not lit
      {{0, 1}, {"Rail 0,1", "Rail 1,1"}},  // the first point has no index -1
      {{3, 1}, {"Rail 3,1"}},              // the last has no index 4, and 2 is not lit
      {{4, 4}, {}},                        // on no path: only its own rail
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.X);
    direction->Calls.clear();
    auto* r = Make<DestroyRailroadCellEvent>();
    r->Set(c.cell.X, c.cell.Y);
    EXPECT_EQ(Play(r), 3) << "held at its first update, gone the frame after";
    EXPECT_EQ(direction->Calls, c.rails);
    // Asks the map with count, because CellAt would create the view whose absence is being
    // checked.
    const bool onRoad = direction->Cells.count({c.cell.X, c.cell.Y}) != 0;
    if (onRoad) {
      EXPECT_TRUE(CellAt(c.cell.X, c.cell.Y).RailOn);
    }
  }
}

}  // namespace
}  // namespace handlers_test
