// Hits on overlays, gimmicks and cell layers, and what destroying a block leaves behind.
#include "resolve_fixture.h"

#include "game/rules/resolve/resolve_inline.h"

#include <algorithm>

namespace {

// Turns the existing blocks back into plain ones of one colour, so a test can match the same cells
// again without waiting for blocks to fall. The layer of the cell is not touched, which the ice
// test needs for its second match. The cells must lie on the board, as the block pointer is used
// unchecked.
void Refill(BFBoardModel& board, std::initializer_list<BoardCoord> cells, BlockColor colour) {
  for (BoardCoord p : cells)
    board.GetBlock(p.X, p.Y)->Setup(colour, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0,
                                    0, 0);
}

}  // namespace

// The covers come off from the outside in, one per match. The three reds hit (3, 0) from the side:
// G+j+m becomes G+j and counts for the cement mission, then the second match takes the jelly and
// counts for the other. The green block itself survives both.
TEST_F(ResolveTest, CementShieldsTheJellyUnderItFromTheFirstMatch) {
  BFMissionTarget& cement =
      AddMission(1, BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::Cement);
  AddMission(1, BlockColor::None, BlockKind::None, BlockPropKind::Jelly);
  UseBoard(
      "R R R G+j+m\n"
      "G B G B");
  ASSERT_TRUE(processor.ProcessPendingMatches());
  processor.FlushAndReset();
  EXPECT_EQ(Code(3, 0), "G+j");
  EXPECT_EQ(cement.Collected, 1);
  EXPECT_EQ(play.Missions[1].Collected, 0);

  Refill(board, {{0, 0}, {1, 0}, {2, 0}}, BlockColor::Red);
  ASSERT_TRUE(processor.ProcessPendingMatches());
  processor.FlushAndReset();
  EXPECT_EQ(Code(3, 0), "G");
  EXPECT_EQ(play.Missions[1].Collected, 1);
}

// The order of the queue is the order in which the view shows things, so the matched blocks have
// to come before whatever they hit.
TEST_F(ResolveTest, MatchedDestructionIsQueuedBeforeItsSideHits) {
  UseBoard(
      "R R R $Brick\n"
      "G B G B");
  // The queue is read without a flush, so the records checked here were made while the match was
  // being resolved.
  ASSERT_TRUE(processor.ProcessPendingMatches());
  const std::vector<BFRenderEventType> kinds = Kinds();
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds[0], BFRenderEventType::MatchedBlockDestroyList);
  // The brick shows its hit, then its destruction.
  const auto hit = std::find(kinds.begin(), kinds.end(), BFRenderEventType::GimmickHit);
  const auto gone = std::find(kinds.begin(), kinds.end(), BFRenderEventType::BlockDestroyList);
  // Both iterators must be real positions before they are compared: a missing destruction would
  // leave gone at the end and let the order check pass.
  ASSERT_NE(hit, kinds.end());
  ASSERT_NE(gone, kinds.end());
  EXPECT_LT(hit, gone);
  EXPECT_EQ(Code(3, 0), ".");
  // The side hit's record shows the brick as the cascade reached it.
  ASSERT_EQ(Records<BlockDestroyListEvent>().size(), 1u);
  // The cell is already empty on the board at this point, so the kind can come from nowhere but
  // the copy held by the record.
  EXPECT_EQ(Records<BlockDestroyListEvent>()[0]->Blocks[0]->Kind, BlockKind::G_Brick);
  // Three blocks scored, one record each.
  EXPECT_EQ(Records<GradePointPlusEvent>().size(), 3u);
}

// A hit on a part lands on the parent, and the first argument identifies the source. Source 11
// reaches two parts but takes one point, 3 to 2; source 12 then takes it to 1. The repeated hit
// still returns true, so the return value does not tell whether a point was lost; the two records
// do.
TEST_F(ResolveTest, LightTakesOneHitPerSource) {
  UseBoard(
      "$Light3x3:3 & &\n"
      "&           & &\n"
      "&           & &");
  BFBoardBlock* parent = At(0, 0);
  BFBoardBlock* part = At(1, 1);
  // The & cells are blocks of their own that point to their parent by Uid. If this link were
  // missing, the hits below would test something else.
  ASSERT_EQ(part->ParentUid, parent->Uid);
  EXPECT_TRUE(processor.Hits().HitBlock(11, part, 0.0f, false, false, BlockColor::None));
  EXPECT_TRUE(processor.Hits().HitBlock(11, At(2, 2), 0.0f, false, false, BlockColor::None));
  EXPECT_EQ(parent->GimmickHP, 2);
  EXPECT_TRUE(processor.Hits().HitBlock(12, part, 0.0f, false, false, BlockColor::None));
  EXPECT_EQ(parent->GimmickHP, 1);
  EXPECT_EQ(Records<GimmickHitEvent>().size(), 2u);
}

// The cap belongs to the box and not to a turn. The five hits alternate between the lower two
// parts, (0, 1) and (1, 1); passes 0 to 2 are counted on the parent, and passes 3 and 4 change
// nothing and queue no record.
TEST_F(ResolveTest, IceBrickBoxAcceptsThreeHitsOverTheStage) {
  UseBoard(
      "$IceBrickBox2x2 &\n"
      "&               &");
  for (int32_t i = 0; i < 5; ++i) {
    processor.Hits().HitBlock(0, At(i % 2, 1), 0.0f, false, false, BlockColor::None);
    // Makes each pass a new turn, so the refusals come from the stage total and not from something
    // remembered within one turn.
    processor.ResetTurnState();
  }
  EXPECT_EQ(At(0, 0)->HitCount, 3);
  EXPECT_EQ(Records<GimmickHitEvent>().size(), 3u);
}

// While the counter runs the box is immune, yet hits still lower the counter: 2, 1, 0, and the
// third hit finds it at 0 and leaves it there. That gives two countdown records for three hits,
// and the hit points stay at 10. The turn state is not reset in between, so several hits in one
// turn all count down.
TEST_F(ResolveTest, ImmuneHeartRingBoxStillCountsDownEveryHit) {
  UseBoard("$HeartRingBox:10");
  BFBoardBlock* box = At(0, 0);
  box->SetCounter(2);
  ASSERT_TRUE(box->IsImmune());
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(processor.Hits().HitOrDestroy(0, box, 0.0f, false));
  EXPECT_EQ(box->Value01, 0);
  EXPECT_EQ(box->GimmickHP, 10);
  EXPECT_EQ(Records<GimmickHeartRingBoxDecValueEvent>().size(), 2u);
}

// Value02 holds how many different colours have been taken, and the parent and the part that was
// hit show the same number. A repeated red returns true without raising it, while a hit without a
// colour is refused outright.
TEST_F(ResolveTest, BigCandyTakesEachColourOnceAndNoColourlessHit) {
  UseBoard(
      "$BigCandy2x2 &\n"
      "&            &");
  BFBoardBlock* candy = At(0, 0);
  BFBoardBlock* part = At(1, 1);
  EXPECT_FALSE(processor.Hits().HitBlock(0, part, 0.0f, false, false, BlockColor::None));
  EXPECT_EQ(candy->Value02, 0);
  EXPECT_TRUE(processor.Hits().HitBlock(0, part, 0.0f, false, true, BlockColor::Red));
  EXPECT_TRUE(processor.Hits().HitBlock(0, part, 0.0f, false, true, BlockColor::Red));
  EXPECT_EQ(candy->Value02, 1);
  EXPECT_EQ(part->Value02, 1);
  // Purple is not one of the first variant's four colours.
  processor.Hits().HitBlock(0, part, 0.0f, false, true, BlockColor::Purple);
  EXPECT_EQ(candy->Value02, 1);
  // The last three colours bring the count from 1 to 4. The complete candy goes into its own queue
  // for later handling, and none of these hits leaves an ordinary gimmick record.
  for (BlockColor c : {BlockColor::Green, BlockColor::Yellow, BlockColor::Sky})
    processor.Hits().HitBlock(0, part, 0.0f, false, true, c);
  EXPECT_TRUE(candy->IsCandyComplete());
  ASSERT_EQ(processor.Queues().BigCandies.size(), 1u);
  EXPECT_EQ(processor.Queues().BigCandies[0], candy);
  EXPECT_TRUE(Records<GimmickHitEvent>().empty());
}

// The match beside the gimmick leaves its 2 hit points alone, while the direct call, which carries
// no match colour, takes one. The second row has no match of its own, so nothing else can reach
// the gimmick.
TEST_F(ResolveTest, GargoyleAndPigIgnoreMatchesButNotBlasts) {
  for (const char* kind : {"$Gargoyle:2", "$Pig:2"}) {
    SCOPED_TRACE(kind);
    UseBoard(std::string("R R R ") + kind + "\nG B G B");
    ASSERT_TRUE(processor.ProcessPendingMatches());
    processor.FlushAndReset();
    EXPECT_EQ(At(3, 0)->GimmickHP, 2);
    EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(3, 0), 0.0f, false));
    EXPECT_EQ(At(3, 0)->GimmickHP, 1);
    Play();
  }
}

// Hits one gimmick after another on a shared board, so an earlier reaction can touch a later
// block. The board is rebuilt where that would disturb the next check, but the play state and the
// processor's tallies carry over.
TEST_F(ResolveTest, GimmickReactionsAtZeroHitPoints) {
  UseBoard("$Clock $WingBomb $Frog $Bee+b $Cuckoo:2");
  play.MovesLeft = 4;
  // Used at the very end: the cuckoo stores this number as the move of its hit.
  play.MovesUsed = 6;
  // The clock pays out its counter as moves: 4 left plus 3 gives 7. The record carries the same 3
  // and the delay of the hit.
  At(0, 0)->SetCounter(3);

  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(0, 0), 0.5f, false));
  EXPECT_EQ(play.MovesLeft, 7);
  ASSERT_EQ(Records<GimmickClockEvent>().size(), 1u);
  EXPECT_EQ(Records<GimmickClockEvent>()[0]->AddedMoves, 3);
  EXPECT_FLOAT_EQ(Records<GimmickClockEvent>()[0]->Delay, 0.5f);

  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(1, 0), 0.0f, false));
  EXPECT_EQ(processor.BombBlasts, std::vector<BlockKind>{BlockKind::G_WingBomb});
  // noChain keeps the effect from starting.
  UseBoard("$WingBomb");
  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(0, 0), 0.0f, true));
  // Still the one blast from above: the tally survives the new board, and the hit with noChain set
  // adds nothing to it.
  EXPECT_EQ(processor.BombBlasts.size(), 1u);

  // The single-cell board used for the noChain check has no frog, bee or cuckoo, so the full row
  // is laid out again.
  UseBoard("$Clock $WingBomb $Frog $Bee+b $Cuckoo:2");
  // The wing bomb's blast above reached the frog beside it.
  processor.FrogHits = 0;
  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(2, 0), 0.0f, false));
  EXPECT_EQ(processor.FrogHits, 1);

  // A bee freed from its bubble flies and its block dies with the cover.
  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(3, 0), 0.0f, false));
  // The flight is queued by the hit, before FinishDestroy settles the cell, so the bee does not
  // depend on its block still being there.
  EXPECT_EQ(processor.Flyers().FlyerQueue().size(), 1u);
  processor.Hits().FinishDestroy(At(3, 0), 0.0f, false);
  EXPECT_EQ(Code(3, 0), ".");

  // The cuckoo remembers the move in which it was hit.
  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(4, 0), 0.0f, false));
  EXPECT_EQ(At(4, 0)->Value01, 6);
  // Unlike its neighbours the cuckoo started with 2 hit points, so it survives this hit with 1.
  EXPECT_EQ(At(4, 0)->GimmickHP, 1);
}

// A first destruction turns the candy bomb into CandyBombExt and keeps it on the board. SpreadsJam
// remembers whether it stood on jam: yes for (0, 0), no for (1, 0).
TEST_F(ResolveTest, CandyBombStaysForASecondBlastUnlessMerged) {
  AddLayerMission(3, CellLayerKind::Jam);
  UseBoard("Rc@j Gc Bc");
  processor.Hits().DestroySingle(At(0, 0), 0.0f);
  EXPECT_EQ(At(0, 0)->Kind, BlockKind::CandyBombExt);
  EXPECT_TRUE(At(0, 0)->SpreadsJam);
  processor.Hits().DestroySingle(At(1, 0), 0.0f);
  EXPECT_EQ(At(1, 0)->Kind, BlockKind::CandyBombExt);
  EXPECT_FALSE(At(1, 0)->SpreadsJam);
  // The last argument marks the bomb as merged. It then skips the waiting stage and leaves an
  // empty cell at once.
  processor.Hits().EmitDestroyEvent(At(2, 0), 0.0f, false, true);
  EXPECT_EQ(Code(2, 0), ".");
  // The second time round the record is only emptied.
  processor.Hits().FinishDestroy(At(1, 0), 0.0f, false);
  EXPECT_EQ(Code(1, 0), ".");
}

// The ice starts with 2 points. The first match takes one, so the layer stays and the mission
// gains nothing; the second takes the last, clears the layer and counts it.
TEST_F(ResolveTest, IceUnderADestroyedBlockLosesOnePointPerDestruction) {
  BFMissionTarget& ice = AddLayerMission(2, CellLayerKind::Ice);
  UseBoard(
      "R@i2 R R\n"
      "G    B G");
  ASSERT_TRUE(processor.ProcessPendingMatches());
  processor.FlushAndReset();
  ASSERT_EQ(Records<CellIceDestroyEvent>().size(), 1u);
  // An index of -1 ties the record to no mission, because the ice is only worn down here. The
  // record of the final hit carries the index of the ice mission, 0.
  EXPECT_EQ(Records<CellIceDestroyEvent>()[0]->MissionIndex, -1);
  EXPECT_EQ(Records<CellIceDestroyEvent>()[0]->CellBlock->CellLayer, CellLayerKind::Ice);
  EXPECT_EQ(CellAt(0, 0)->Layer, CellLayerKind::Ice);
  EXPECT_EQ(ice.Collected, 0);
  // Plays out the queued records, so the size check after the second match counts the new ice
  // record alone.
  Play();

  Refill(board, {{0, 0}, {1, 0}, {2, 0}}, BlockColor::Red);
  ASSERT_TRUE(processor.ProcessPendingMatches());
  processor.FlushAndReset();
  ASSERT_EQ(Records<CellIceDestroyEvent>().size(), 1u);
  EXPECT_EQ(Records<CellIceDestroyEvent>()[0]->MissionIndex, 0);
  EXPECT_EQ(CellAt(0, 0)->Layer, CellLayerKind::None);
  EXPECT_EQ(ice.Collected, 1);
}

// The brick takes the match's side hit in place of the cell under it. The ice would be hit only if
// a block standing on it were matched, as in the test above, so one match must not pay for both.
TEST_F(ResolveTest, BrickDestroyedOnIceLeavesTheIce) {
  UseBoard(
      "R R R $Brick@i\n"
      "G B G B");
  ASSERT_TRUE(processor.ProcessPendingMatches());
  EXPECT_EQ(Code(3, 0), ".@i");
  EXPECT_TRUE(Records<CellIceDestroyEvent>().empty());
}

// Jam is laid on an open cell whose layer is free, whether or not a block stands there, and only
// while a jam mission still needs some. The finish time blocks it too.
TEST_F(ResolveTest, SpreadJamNeedsAnUncoveredCellAndAnOpenJamMission) {
  struct Case {
    const char* name;
    const char* board;
    // Encodes the mission: a positive number opens a jam mission with that target, 0 adds none,
    // and -1 adds one that is already complete.
    int32_t target;
    bool finishTime;
    bool laid;
  };
  const Case cases[] = {
      {"plain cell", "R", 2, false, true},      {"empty slot", ".", 2, false, true},
      {"ice", "R@i", 2, false, false},          {"jam already", "R@j", 2, false, false},
      {"under jelly", "R+j", 2, false, false},  {"brick", "$Brick", 2, false, false},
      {"no jam mission", "R", 0, false, false}, {"mission complete", "R", -1, false, false},
      {"finish time", "R", 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The play state is shared by the cases, so a mission left from the previous row would turn a
    // refusal into a success.
    play.Missions.clear();
    if (c.target > 0) AddLayerMission(c.target, CellLayerKind::Jam);
    if (c.target < 0) AddLayerMission(1, CellLayerKind::Jam).Collected = 1;
    play.IsFinishTime = c.finishTime;
    UseBoard(c.board);
    // Read before the call, so a refused case can show that the old layer is still there, be it
    // ice, jam or none.
    const CellLayerKind before = CellAt(0, 0)->Layer;
    EXPECT_EQ(processor.CellLayers().SpreadJam({0, 0}, 0.25f), c.laid);
    EXPECT_EQ(CellAt(0, 0)->Layer, c.laid ? CellLayerKind::Jam : before);
    // Laid jam is a live layer, as the stage's own jam is: not cleared at HP 0.
    if (c.laid) {
      EXPECT_EQ(CellAt(0, 0)->LayerHP, 1);
      EXPECT_FALSE(CellAt(0, 0)->IsLayerCleared());
      // Compares from the @ onwards, as the part before it differs between the cases: R for the
      // plain cell, a dot for the empty slot.
      EXPECT_EQ(Code(0, 0).substr(Code(0, 0).find('@')), "@j");
    }
    EXPECT_EQ(Records<MakeCellJamEvent>().size(), c.laid ? 1u : 0u);
    Play();
  }
}

// From the bundle at 3 the roll to the right passes the ice at 4 without replacing it, covers 5
// and stops at the wall on that cell's right side, so 6 stays bare. To the left it covers 2 and
// stops at the brick, so 0 is not reached.
TEST_F(ResolveTest, CarpetRollsPastIceAndStopsAtWallsAndFixedBlocks) {
  UseBoard("R $Brick R $CarpetBundle R@i R| R");
  BFBoardBlock* bundle = At(3, 0);
  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, bundle, 0.75f, false));
  // The hit merely queues the bundle. The carpet is laid by FlushQueues, after the bundle's own
  // block has been finished.
  ASSERT_EQ(processor.Queues().CarpetBundles.size(), 1u);
  processor.Hits().FinishDestroy(bundle, 0.75f, false);
  processor.FlushQueues();

  const CellLayerKind expected[] = {CellLayerKind::None,   CellLayerKind::None, CellLayerKind::Carpet,
                                    CellLayerKind::Carpet, CellLayerKind::Ice,  CellLayerKind::Carpet,
                                    CellLayerKind::None};
  for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(CellAt(x, 0)->Layer, expected[x]) << x;
  const auto laid = Records<GimmickMakeCellCarpetEvent>();
  ASSERT_EQ(laid.size(), 1u);
  EXPECT_EQ(laid[0]->Center, (BoardCoord{3, 0}));
  EXPECT_FLOAT_EQ(laid[0]->Delay, 0.75f);
  // Two cells, not three: the bundle's own cell gets carpet as well but is reported as the centre.
  // The cells to the right come before those to the left.
  ASSERT_EQ(laid[0]->CellBlocks.size(), 2u);
  EXPECT_EQ(laid[0]->CellBlocks[0]->Position, (BoardCoord{5, 0}));
  EXPECT_EQ(laid[0]->CellBlocks[1]->Position, (BoardCoord{2, 0}));
  EXPECT_TRUE(processor.Queues().CarpetBundles.empty());
}

// Laying grass also raises the mission's target by one per new cell, so the added grass has to be
// collected too: 2 plus 3 cells gives 5. In the finish time nothing is laid and the target stays
// at 2.
TEST_F(ResolveTest, FlowerpotGrassesItsOpenNeighbourhoodOutsideTheFinishTime) {
  for (bool finishTime : {false, true}) {
    SCOPED_TRACE(finishTime);
    play.Missions.clear();
    // Taken anew in each pass, because clearing the missions ends the life of the one the last
    // reference pointed to.
    BFMissionTarget& grass = AddLayerMission(2, CellLayerKind::Grass);
    play.IsFinishTime = finishTime;
    UseBoard(
        "$Flowerpot R@i G\n"
        "Y          B   #\n"
        "G          Y   P");
    BFBoardBlock* pot = At(0, 0);
    processor.Hits().HitOrDestroy(0, pot, 0.0f, false);
    processor.Hits().FinishDestroy(pot, 0.0f, false);
    processor.FlushQueues();
    if (finishTime) {
      EXPECT_TRUE(Records<GimmickMakeCellGrassEvent>().empty());
      EXPECT_EQ(grass.Target, 2);
    } else {
      // (0,0), (0,1) and (1,1); the ice cell keeps its layer.
      EXPECT_EQ(CellAt(0, 0)->Layer, CellLayerKind::Grass);
      EXPECT_EQ(CellAt(0, 1)->Layer, CellLayerKind::Grass);
      EXPECT_EQ(CellAt(1, 1)->Layer, CellLayerKind::Grass);
      EXPECT_EQ(CellAt(1, 0)->Layer, CellLayerKind::Ice);
      EXPECT_EQ(grass.Target, 5);
      EXPECT_EQ(Records<IncMaxMissionCountEvent>().size(), 3u);
      ASSERT_EQ(Records<GimmickMakeCellGrassEvent>().size(), 1u);
      // The count also proves that the grass went no further, since the cells at distance two are
      // not checked one by one.
      EXPECT_EQ(Records<GimmickMakeCellGrassEvent>()[0]->CellBlocks.size(), 3u);
    }
    Play();
    // Both passes share one processor, so what the first remembers of its hits must be gone before
    // the second.
    processor.ResetTurnState();
  }
}

// The match changes the mirror instead of destroying it, and the new red block is not swept away
// by the same match. The mission counts the mirror at the moment it turns.
TEST_F(ResolveTest, MirrorNextToAMatchTurnsIntoABlockOfTheMatchColour) {
  AddMission(3, BlockColor::Gimmick, BlockKind::G_Mirror);
  UseBoard(
      "R R R $Mirror\n"
      "G B G B");
  ASSERT_TRUE(processor.ProcessPendingMatches());
  EXPECT_EQ(Code(3, 0), "R");
  EXPECT_TRUE(At(3, 0)->IsTurned);
  EXPECT_EQ(play.Missions[0].Collected, 1);
  const auto turned = Records<GimmickMirrorEvent>();
  ASSERT_EQ(turned.size(), 1u);
  // The record holds both sides of the change, since the board by now shows nothing but the red
  // block.
  EXPECT_EQ(turned[0]->Block->Kind, BlockKind::G_Mirror);
  EXPECT_EQ(turned[0]->ChangedBlock->Kind, BlockKind::Normal);
  EXPECT_EQ(turned[0]->ChangedBlock->Color, BlockColor::Red);
}

// The box's colour is kept in the third value and compared with the colour of the match beside it.
// With a red match the red box opens and leaves the plain Y, while the green one keeps its cover.
TEST_F(ResolveTest, ColourBoxOpensOnlyToAMatchOfItsColour) {
  for (auto [boxColour, opens] : {std::pair{BlockColor::Red, true}, std::pair{BlockColor::Green, false}}) {
    SCOPED_TRACE(static_cast<int>(boxColour));
    UseBoard(
        "R R R Y+c\n"
        "G B G B");
    // Has to follow UseBoard, which lays out the block that this writes to.
    At(3, 0)->SetValues(0, 0, static_cast<int32_t>(boxColour));
    ASSERT_TRUE(processor.ProcessPendingMatches());
    EXPECT_EQ(Code(3, 0), opens ? "Y" : "Y+c");
    // A blast carries no colour and opens any box.
    processor.FlushAndReset();
    if (!opens) {
      processor.Hits().HitOrDestroy(0, At(3, 0), 0.0f, false);
      processor.Hits().FinishDestroy(At(3, 0), 0.0f, false);
      EXPECT_EQ(Code(3, 0), "Y");
    }
    Play();
  }
}

// A view that takes no records (headless play, a skipped finish) must leave the rules' outcome
// as it is and hold no snapshot of what went: those were only ever made for the records. The
// matched blocks are then kept without snapshots too: a Joker shared by two matches, a special
// made in its match and a gimmick hit beside one must end exactly as with every record taken.
TEST_F(ResolveTest, AViewTakingNoRecordsChangesNothingAndHoldsNoSnapshot) {
  struct Case {
    const char* Name;
    const char* Board;
    int32_t Red;  // the red mission's count once resolved
    bool Ice;     // a cell's ice goes with the match
    bool Brick;   // a brick beside the match goes with it
  };
  // In the Joker case the Joker closes R R J across and J G G downwards. The red mission still
  // ends at 2, as the Joker itself does not count as red. In the line of four all 4 reds count,
  // although one cell ends as a special.
  const Case cases[] = {
      {"a match on ice beside a brick", "R@i R R $Brick\nG   B G B", 3, true, true},
      {"a Joker in two matches", "B Y B\nR R J\nY B G\nB Y G", 2, false, false},
      {"a line of four makes a stripe", "R R R R\nG B G B", 4, false, false},
      {"a gimmick beside the match", "R R R $Brick\nG B G B", 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    struct Outcome {
      std::string text;
      int32_t red = 0;
      int32_t ice = 0;
      int32_t score = 0;
      int32_t combo = 0;
    };
    // Runs one case from a fresh board, fresh missions and a combo of zero, so the two runs differ
    // in nothing but the suspended view. It returns plain values, because the next run clears the
    // missions these references point to.
    auto resolve = [&](bool suspended) {
      play.Missions.clear();
      BFMissionTarget& red = AddMission(6, BlockColor::Red);
      BFMissionTarget& ice = AddLayerMission(2, CellLayerKind::Ice);
      UseBoard(c.Board);
      director.SetSuspended(suspended);
      play.ResetCombo();
      // The score and the snapshot tally run on across cases, so both are compared against their
      // value at the start of the run.
      const int32_t scoreBefore = play.GradePoint;
      const int32_t takenBefore = BFBlockEvent::TakenCount();
      EXPECT_TRUE(processor.ProcessPendingMatches());
      processor.FlushAndReset();
      if (suspended) {
        EXPECT_TRUE(queue.Queued.empty());
        // An empty queue alone would not show this: a snapshot could have been taken and thrown
        // away again.
        EXPECT_EQ(BFBlockEvent::TakenCount(), takenBefore);
      } else {
        EXPECT_EQ(Records<MatchedBlockDestroyListEvent>().size(), 1u);
        EXPECT_EQ(Records<BlockDestroyListEvent>().empty(), !c.Brick);
        EXPECT_EQ(Records<CellIceDestroyEvent>().empty(), !c.Ice);
      }
      Play();
      // Switched back on before returning, so the next run sets up its board with a view that
      // takes records.
      director.SetSuspended(false);
      return Outcome{Text(), red.Collected, ice.Collected, play.GradePoint - scoreBefore, play.ComboCount};
    };
    const Outcome shown = resolve(false);
    const Outcome headless = resolve(true);
    EXPECT_EQ(headless.text, shown.text);
    EXPECT_EQ(headless.red, shown.red);
    EXPECT_EQ(headless.ice, shown.ice);
    EXPECT_EQ(headless.score, shown.score);
    EXPECT_EQ(headless.combo, shown.combo);
    // Equal outcomes alone would also pass if neither run had resolved anything, so the shown run
    // is held to fixed numbers as well.
    EXPECT_EQ(shown.red, c.Red);
    EXPECT_GT(shown.score, 0);
  }
}

// Whether a destroyed block has a neighbour its side hits could reach: an overlay or a gimmick
// on an open cell, never one across the window's edge, under a carpet or on the row's other end.
TEST_F(ResolveTest, SideHitTargetsAreOpenNeighboursWithAnOverlayOrAGimmick) {
  struct Case {
    const char* Name;
    const char* Board;
    BoardCoord Cell;
    bool Expected;
    int32_t WindowMinX = 0;  // the window's left column
    bool Carpet = false;     // a carpet region closes (2,0)
  };
  // The wrap case asks at (0, 1) on a board three wide. Counted row by row that is cell 3, and
  // cell 2 is the brick at (2, 0), so a check by index alone would wrongly find it. The window
  // cases show that the limit applies to the neighbour and not to the cell asked about: (0, 0)
  // lies outside a window starting at column 1 and still finds the brick at (1, 0).
  const Case cases[] = {
      {"plain neighbours only", "R G B\nG B G\nB G B", {1, 1}, false},
      {"a gimmick to the left", "R G B\n$Brick B G\nB G B", {1, 1}, true},
      {"a gimmick to the right", "R G B\nG B $Brick\nB G B", {1, 1}, true},
      {"a gimmick above", "R $Brick B\nG B G\nB G B", {1, 1}, true},
      {"a gimmick below", "R G B\nG B G\nB $Brick B", {1, 1}, true},
      {"a jelly beside it", "R G B\nG B G+j\nB G B", {1, 1}, true},
      {"a corner does not count", "$Brick G B\nG B G\nB G B", {1, 1}, false},
      {"not the row's other end", "R G $Brick\nG B G\nB G B", {0, 1}, false},
      {"not across the window's edge", "R G B\n$Brick B G\nB G B", {1, 1}, false, 1},
      {"from outside the window in", "R $Brick B\nG B G\nB G B", {0, 0}, true, 1},
      {"not under a carpet", "R G $Brick\nG B G\nB G B", {1, 0}, false, 0, true},
      {"beside a carpet", "R G $Brick\nG B G\nB G B", {2, 1}, false, 0, true},
      {"a carpet elsewhere", "R G B\nG B $Brick\nB G B", {1, 1}, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    UseBoard(c.Board);
    // Moves just the left edge; the other three keep the full board. It is set for every case,
    // after the board it applies to has been laid out.
    board.SetWindow(c.WindowMinX, board.Width(), 0, board.Height());
    if (c.Carpet) {
      auto region = std::make_unique<BFCarpetRegion>();
      // One cell wide and high, so it covers the brick in the two cases that expect false and
      // misses the brick at (2, 1) in the last.
      region->SetRect(2, 0, 1, 1);
      region->AddGoal(BlockColor::Red, 1);
      // The board takes ownership here, so the region has to be complete before this call.
      board.AddCarpetRegion(std::move(region));
    }
    EXPECT_EQ(processor.Hits().HasSideHitTarget(c.Cell), c.Expected);
  }
}
