// Gimmicks that act once the board has settled, the order of one resolution step and the
// end-of-turn gimmicks, each on a small board that shows the rule.
#include "game/rules/model/board_util.h"
#include "game/rules/resolve/end_turn_gimmicks.h"
#include "game/rules/resolve/gimmick_match_processor.h"
#include "game/rules/resolve/resolution_step.h"
#include "tests/game/stage/resolve_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

// Puts a gimmick processor on top of the board, score, missions and event director inherited from
// ResolveTest. A test draws a board as text, sets HP or counters by hand to reach the state it
// needs, runs one processor call or a whole resolution step, and then compares the cell codes, the
// mission counts and the recorded render events. The train and end-of-turn fixtures below build on
// this one.
class GimmickTest : public ResolveTest {
 protected:
  // The processor was given pointers to objects of the base fixture, so it lets go of them before
  // the base class tears those objects down.
  void TearDown() override {
    gimmicks.Release();
    ResolveTest::TearDown();
  }
  // May run several times in one test, so the processor is released before the board under it is
  // replaced. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
  void UseGimmickBoard(std::string_view text) {
    gimmicks.Release();
    UseBoard(text);
    ASSERT_TRUE(
        gimmicks.Init(&board, &play, nullptr, &director, &score, &scanner, nullptr, &random, &players, nullptr));
    gimmicks.SetGameProperties(&properties);
    services.SetPlayer(&player);
    play.SetServices(&services);
  }
  // A killing hit, as a match or blast lands it.
  void Kill(int32_t x, int32_t y) {
    // Hits with no colour until the HP is used up, so a block with 3 HP takes three hits and one
    // already at 0 takes none. The turn state is reset once, after the last hit, so all hits of
    // one Kill fall into the same turn.
    BFBoardBlock* b = At(x, y);
    while (b->GimmickHP > 0) gimmicks.Hits().HitBlock(0, b, 0.0f, false, false, BlockColor::None);
    gimmicks.ResetTurnState();
  }

  BFGimmickMatchProcessor gimmicks;
};

TEST_F(GimmickTest, DeadMushroomsWaitForTheirLivingNeighbourThenLeaveAsOneChain) {
  UseGimmickBoard(R"(
    $Mushroom  $Mushroom  $Mushroom  R
    G          B          Y          P
  )");
  properties.m_GimmickMushroomDestroyDelayTime = 0.5f;
  // Both die while (2, 0) still lives. Dead mushrooms are only queued: they stay on the board with
  // HP 0, and the finish call reports no change as long as a living one touches their group.
  Kill(0, 0);
  Kill(1, 0);
  EXPECT_FALSE(gimmicks.TryFinishResolve()) << "a living mushroom touches the group";
  EXPECT_EQ(Code(0, 0), "$Mushroom:0");
  Play();

  Kill(2, 0);
  EXPECT_TRUE(gimmicks.TryFinishResolve());
  EXPECT_EQ(Code(0, 0), ".");
  EXPECT_EQ(Code(1, 0), ".");
  EXPECT_EQ(Code(2, 0), ".");
  auto records = Records<GimmickDestroyMushRoomEvent>();
  ASSERT_EQ(records.size(), 3u);
  // The chain starts at the last queued mushroom and grows one ring per delay.
  EXPECT_EQ(records[0]->Block->Position, BoardCoord(2, 0));
  // The delay is the ring number times 0.5: (2, 0) is ring 0 at 0.0, (1, 0) is ring 1 at 0.5 and
  // (0, 0) is ring 2 at 1.0.
  EXPECT_FLOAT_EQ(records[0]->Block->Delay, 0.0f);
  EXPECT_FLOAT_EQ(records[1]->Block->Delay, 0.5f);
  EXPECT_FLOAT_EQ(records[2]->Block->Delay, 1.0f);
  EXPECT_TRUE(gimmicks.Queues().Mushrooms.empty());
}

TEST_F(GimmickTest, OvensLeaveOnlyAllTogether) {
  UseGimmickBoard(R"(
    $Oven:0  R  $Oven:1
    G        B  Y
  )");
  // The left oven is already at 0 HP, but the right one still has 1, so neither leaves. Once the
  // right one reaches 0 too, a single call takes both and queues one event for each.
  EXPECT_FALSE(gimmicks.RemoveOvens());
  EXPECT_EQ(Code(0, 0), "$Oven:0");
  At(2, 0)->GimmickHP = 0;
  EXPECT_TRUE(gimmicks.TryFinishResolve());
  EXPECT_EQ(Code(0, 0), ".");
  EXPECT_EQ(Code(2, 0), ".");
  EXPECT_EQ(Records<GimmickDestroyOvenEvent>().size(), 2u);
  EXPECT_FALSE(board.HasOvens());
}

TEST_F(GimmickTest, DeadLineDecreasersLeaveAndThePlayableRowsGrow) {
  UseGimmickBoard(R"(
    R  G  B
    $LineDecreaser:0  $LineDecreaser  Y
  )");
  // Both are tracked as the turn start tracks them: the first was alive then.
  At(0, 1)->GimmickHP = 1;
  board.CollectNewLineDecreasers();
  At(0, 1)->GimmickHP = 0;
  // Starts from two held rows. Removing the one dead decreaser brings the count down to 1, and the
  // row of the living one stays held.
  board.SetLineDecreaserRows(2);
  EXPECT_TRUE(gimmicks.RemoveLineDecreasers());
  EXPECT_EQ(Code(0, 1), ".");
  EXPECT_EQ(board.LineDecreaserRows(), 1);
  auto records = Records<GimmickDelLineDecreaserEvent>();
  ASSERT_EQ(records.size(), 1u);
  // One event carries the list of decreasers that left. AllRemoved stays false because the one at
  // (1, 1) is still alive.
  EXPECT_EQ(records[0]->Decreasers.size(), 1u);
  EXPECT_FALSE(records[0]->AllRemoved);
  EXPECT_FALSE(gimmicks.RemoveLineDecreasers()) << "the living one stays";
}

TEST_F(GimmickTest, DuckLeavesOnlyFromTheExitRow) {
  UseGimmickBoard(R"(
    $Duck1x1  R         G
    B         Y         P
    G         $Duck1x1  R
  )");
  // The offset counts rows up from the bottom: on three rows, offset 0 gives 3 - 1 - 0 = row 2.
  // Only the duck at (1, 2) stands there, so the second call below finds nothing to release.
  board.SetMissileEndLineOffset(0);
  auto& mission = AddMission(2, BlockColor::Gimmick, BlockKind::G_Duck1x1);
  EXPECT_TRUE(gimmicks.ReleaseDucks1x1());
  EXPECT_EQ(Code(1, 2), ".");
  EXPECT_EQ(Code(0, 0), "$Duck1x1") << "not at the bottom yet";
  EXPECT_EQ(mission.Collected, 1);
  EXPECT_FALSE(gimmicks.ReleaseDucks1x1());
}

TEST_F(GimmickTest, BigDuckLeavesWhenItsLowerRowReachesTheExitAndCountsOnce) {
  UseGimmickBoard(R"(
    R  $Duck2x2  &  G
    B  &         &  Y
    G  B         Y  P
  )");
  board.SetMissileEndLineOffset(1);  // the exit row is row 1
  // Both duck sizes count for the one duck mission.
  auto& mission = AddMission(2, BlockColor::Gimmick, BlockKind::G_Duck1x1);
  // Each duck size has its own pass, so the small-duck pass leaves the big one alone even though
  // it already stands on the exit row.
  EXPECT_FALSE(gimmicks.ReleaseDucks1x1());
  EXPECT_TRUE(gimmicks.ReleaseDucks2x2());
  for (auto [x, y] : {std::pair{1, 0}, {2, 0}, {1, 1}, {2, 1}}) EXPECT_EQ(Code(x, y), ".") << x << "," << y;
  // Four cells are emptied, yet the mission gains one, because the duck counts as one block and
  // not by its cells.
  EXPECT_EQ(mission.Collected, 1);
}

TEST_F(GimmickTest, BrokenCementHitsTheCementOfItsPlusRingOnly) {
  UseGimmickBoard(R"(
    R+m  G+m  B+m
    Y+m  P    O
    G+m  B    Y
  )");
  BFBoardBlock* broken = At(0, 0);
  // Breaking the cement only queues its spread. The neighbours keep theirs until FlushQueues works
  // through the queue, so a hit without a flush changes just the block that was hit.
  gimmicks.Hits().HitPropExt(broken, 0.3f, true);
  ASSERT_EQ(gimmicks.Queues().CementSpreads.size(), 1u);
  gimmicks.FlushQueues();
  EXPECT_EQ(At(1, 0)->PropExt, BlockPropExtKind::None) << "right neighbour";
  EXPECT_EQ(At(0, 1)->PropExt, BlockPropExtKind::None) << "neighbour below";
  EXPECT_EQ(Code(2, 0), "B+m") << "the ring does not spread further";
  EXPECT_EQ(Code(0, 2), "G+m");
  EXPECT_TRUE(gimmicks.Queues().CementSpreads.empty());
}

TEST_F(GimmickTest, HeartRingBoxNeverTurnsABlockOfAPossibleMove) {
  // The only possible move uses the three reds and the green under them; the others may turn.
  UseGimmickBoard(R"(
    R  R  G  R  $HeartRingBox
    B  Y  B  Y  P
    Y  P  Y  P  B
  )");
  BFBoardBlock* box = At(4, 0);
  // A counter at 0 makes the box due to open, and opening sets it back to Value01Init, here 2.
  box->Value01 = 0;
  box->Value01Init = 2;
  EXPECT_TRUE(gimmicks.OpenHeartRingBoxes());
  EXPECT_EQ(box->Value01, 2);
  int32_t hearts = 0;
  // Swapping (2, 0) with (3, 0) lines up red at x 0, 1 and 2. A heart on any of these four cells
  // could take away the last move, so both hearts have to land elsewhere.
  for (int32_t x = 0; x < 4; ++x) EXPECT_NE(At(x, 0)->Color, BlockColor::HpHeart) << x;
  for (BFBoardBlock* b : board.Blocks()) hearts += b->Color == BlockColor::HpHeart;
  EXPECT_EQ(hearts, 2);
  auto records = Records<GimmickChangeHeartRingBoxEvent>();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->Hearts.size(), 2u);
}

TEST_F(GimmickTest, ABoxDestroyedThisTurnIsNotOpenedFromTheTurnsList) {
  UseGimmickBoard(R"(
    R  G  B  $HeartRingBox
    Y  P  O  R
  )");
  ASSERT_EQ(board.HeartRingBoxCount(), 1);
  BFBoardBlock* box = At(3, 0);
  box->Value01Init = 1;
  ASSERT_TRUE(board.MarkBlock(box));
  // The record is still listed until the next turn rebuilds the lists; a refill reusing it must
  // not make every step find a box to open.
  ASSERT_EQ(board.HeartRingBoxCount(), 1);
  // The same object becomes a plain red block while the turn's list still points to it. Opening
  // therefore has to look at what the block is now, not at whether it is listed.
  box->Setup(BlockColor::Red, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0, 0, 0);
  EXPECT_FALSE(gimmicks.OpenHeartRingBoxes());
  EXPECT_EQ(box->Color, BlockColor::Red);
}

TEST_F(GimmickTest, HeartRingBoxRecordTellsWhetherAMatchStandsAfterTheChange) {
  struct Case {
    const char* board;
    bool matchAfter;
  };
  // The first board has no three equal colours side by side and is too low for a column of three,
  // so one heart cannot leave a match. The second has three yellow specials in its lower row,
  // which still stand as a match after the box has opened.
  const Case cases[] = {
      {"R G B $HeartRingBox\nY P O R\n", false},
      {"R G B $HeartRingBox\nYx Yx Yx R\n", true},
  };
  for (const Case& c : cases) {
    UseGimmickBoard(c.board);
    Play();
    At(3, 0)->Value01 = 0;
    At(3, 0)->Value01Init = 1;
    EXPECT_TRUE(gimmicks.OpenHeartRingBoxes()) << c.board;
    auto records = Records<GimmickChangeHeartRingBoxEvent>();
    ASSERT_EQ(records.size(), 1u) << c.board;
    EXPECT_EQ(records[0]->HoldAfter, c.matchAfter) << c.board;
  }
}

TEST_F(GimmickTest, OpenedRabbitBoxPlacesThreeCandiesOrCountsTheMissingOnes) {
  UseGimmickBoard(R"(
    $RabbitCandyBox:0  R  G
  )");
  auto& mission = AddMission(5, BlockColor::Gimmick, BlockKind::G_RabbitCandy);
  EXPECT_TRUE(gimmicks.OpenRabbitCandyBoxes());
  EXPECT_EQ(Code(0, 0), ".");
  EXPECT_EQ(At(1, 0)->Kind, BlockKind::G_RabbitCandy);
  EXPECT_EQ(At(2, 0)->Kind, BlockKind::G_RabbitCandy);
  auto records = Records<GimmickChangeRabbitCandyEvent>();
  ASSERT_EQ(records.size(), 1u);
  // The list keeps a slot for each of the three candies, with null for one that found no block.
  // Here the red and the green block take two, and the third goes straight to the mission.
  ASSERT_EQ(records[0]->Candies.size(), 3u);
  EXPECT_EQ(records[0]->Candies[2], nullptr);
  EXPECT_EQ(mission.Collected, 1) << "the candy that found no block";
}

TEST_F(GimmickTest, IceBrickBoxThrowsThreeBricksPerLostHpAndCountsTheOnesWithNoBlock) {
  UseGimmickBoard(R"(
    $IceBrickBox2x2:2  &  R  G
    &                  &  B  Y
  )");
  BFBoardBlock* box = At(0, 0);
  box->GimmickHPInit = 2;
  // HitCount is a running total that is compared with the HP already lost. With 2 HP at the start
  // and none lost, a count of 1 costs one HP and throws three bricks. Calling again with the count
  // still at 1 finds 2 - 1 = 1 HP lost, so nothing happens.
  box->HitCount = 1;
  auto& mission = AddMission(10, BlockColor::None, BlockKind::Normal, BlockPropKind::IceBrick);
  EXPECT_TRUE(gimmicks.BreakIceBrickBoxes());
  EXPECT_EQ(box->GimmickHP, 1);
  int32_t bricks = 0;
  for (BFBoardBlock* b : board.Blocks()) bricks += b->Prop == BlockPropKind::IceBrick;
  EXPECT_EQ(bricks, 3);
  auto records = Records<GimmickChangeIceBrickBoxEvent>();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->Pieces.size(), 3u);
  // Bricks that land on a block add nothing to the mission at this point; only those that find no
  // block are counted at once.
  EXPECT_EQ(mission.Collected, 0);
  EXPECT_FALSE(gimmicks.BreakIceBrickBoxes()) << "no new hit";

  // The last hit: three more bricks, but only one plain block is left; the box breaks.
  box->HitCount = 2;
  EXPECT_TRUE(gimmicks.BreakIceBrickBoxes());
  EXPECT_EQ(Code(0, 0), ".");
  // The first hit used three of the four plain blocks, so of these three bricks one lands and 3 -
  // 1 = 2 are counted directly.
  EXPECT_EQ(mission.Collected, 2);
  records = Records<GimmickChangeIceBrickBoxEvent>();
  ASSERT_EQ(records.size(), 2u);
  // The event for the hit that breaks the box also carries the block of the opened box.
  EXPECT_NE(records[1]->OpenBlock, nullptr);
}

TEST_F(GimmickTest, HitSweaterPassesItsWoolToANeighbourOrCountsWhenItIsGone) {
  UseGimmickBoard(R"(
    $Sweater:2  $Sweater:2  R  $Sweater:1
    G           B           Y  P
  )");
  auto& mission = AddMission(3, BlockColor::Gimmick, BlockKind::G_Sweater);
  // Value01 set to 1 means the sweater holds wool. The one at (0, 0) has a sweater next to it and
  // keeps 1 HP after the hit; the one at (3, 0) has only a red block beside it and drops to 0 HP.
  At(0, 0)->Value01 = 1;
  At(3, 0)->Value01 = 1;
  gimmicks.Hits().HitBlock(0, At(0, 0), 0.0f, false, false, BlockColor::None);
  gimmicks.Hits().HitBlock(0, At(3, 0), 0.0f, false, false, BlockColor::None);
  // The hits only queue the sweaters; the wool moves here, in the order of the hits, which is why
  // the first record belongs to (0, 0) and the second to (3, 0).
  gimmicks.FlushQueues();
  EXPECT_EQ(At(0, 0)->Value01, 0);
  EXPECT_EQ(At(1, 0)->Value01, 1);
  auto records = Records<GimmickSweaterEvent>();
  ASSERT_EQ(records.size(), 2u);
  ASSERT_NE(records[0]->ToBlock, nullptr);
  EXPECT_EQ(records[0]->ToBlock->Position, BoardCoord(1, 0));
  EXPECT_EQ(records[1]->ToBlock, nullptr) << "a lone sweater with no HP left";
  EXPECT_EQ(mission.Collected, 1);
  EXPECT_TRUE(gimmicks.Queues().Sweaters.empty());
}

TEST_F(GimmickTest, HitRulerGroupLosesItsFrontPieceAndTheOthersMoveUp) {
  UseGimmickBoard(R"(
    $Ruler  $Ruler  $Ruler  R
    G       B       Y       P
  )");
  // Value02 is a piece's place in its group, and the shared Value01 of 5 marks the three as one
  // group. The front piece, with order 0, is the middle one, so the piece that is hit need not be
  // the piece that goes.
  const int32_t order[] = {2, 0, 1};
  for (int32_t x = 0; x < 3; ++x) {
    At(x, 0)->Value01 = At(x, 0)->Value01Init = 5;
    At(x, 0)->Value02 = order[x];
  }
  gimmicks.Hits().HitBlock(0, At(0, 0), 0.25f, false, false, BlockColor::None);
  gimmicks.FlushQueues();
  EXPECT_EQ(Code(1, 0), ".") << "the piece with the smallest order";
  // Every remaining piece moves up by one: 2 becomes 1 at x = 0, and 1 becomes 0 at x = 2.
  EXPECT_EQ(At(0, 0)->Value02, 1);
  EXPECT_EQ(At(2, 0)->Value02, 0);
  auto moved = Records<GimmickMovingRulerEvent>();
  ASSERT_EQ(moved.size(), 2u);
  // The delay of the hit is carried through the queue into the move events, so the pieces start to
  // move when the hit lands.
  EXPECT_FLOAT_EQ(moved[0]->Delay, 0.25f);
  EXPECT_TRUE(gimmicks.Queues().Rulers.empty());
}

TEST_F(GimmickTest, LastRulerPieceCountsItsMissionBeforeItIsHit) {
  UseGimmickBoard(R"(
    $Ruler  R
    G       B
  )");
  // A group of one: its front piece is also its last, so no other piece is left to move up and the
  // mission is counted.
  At(0, 0)->Value01 = At(0, 0)->Value01Init = 3;
  auto& mission = AddMission(1, BlockColor::Gimmick, BlockKind::G_Ruler);
  gimmicks.Hits().HitBlock(0, At(0, 0), 0.0f, false, false, BlockColor::None);
  Play();
  gimmicks.FlushQueues();
  EXPECT_EQ(mission.Collected, 1);
  EXPECT_EQ(Code(0, 0), ".");
  // The kinds come in the order the events were queued, so comparing the two positions shows that
  // the flight to the mission is queued before the block is destroyed.
  const auto kinds = Kinds();
  const auto flight = std::find(kinds.begin(), kinds.end(), BFRenderEventType::MoveTargetMissionBlock);
  const auto destroy = std::find(kinds.begin(), kinds.end(), BFRenderEventType::BlockDestroyList);
  ASSERT_NE(flight, kinds.end());
  EXPECT_LT(flight, destroy);
}

TEST_F(GimmickTest, LightsChangeColourOncePerMove) {
  UseGimmickBoard(R"(
    $Light3x3  &  &  R
    &          &  &  G
    &          &  &  B
  )");
  BFBoardBlock* light = At(0, 0);
  light->Value01 = BFBoardUtil::LightIndexOfColor(BlockColor::Red);
  // The move number is what limits the change. The first call in move 1 turns red to green, a
  // second call with the same number does nothing, and move 2 turns green to sky: three calls, two
  // events.
  play.MovesUsed = 1;
  EXPECT_TRUE(gimmicks.CycleLight3x3Colours());
  EXPECT_EQ(BFBoardUtil::IndexToColor(light->Value01), BlockColor::Green);
  EXPECT_FALSE(gimmicks.CycleLight3x3Colours()) << "a second cascade step of the same move";
  play.MovesUsed = 2;
  EXPECT_TRUE(gimmicks.CycleLight3x3Colours());
  EXPECT_EQ(BFBoardUtil::IndexToColor(light->Value01), BlockColor::Sky);
  EXPECT_EQ(Records<GimmickChangeTypeLight3x3Event>().size(), 2u);
}

TEST_F(GimmickTest, LinkBrickGroupBreaksInWavesWithinItsGroupOnly) {
  UseGimmickBoard(R"(
    $LinkBrick  $LinkBrick  $LinkBrick  $LinkBrick
    R           G           B           Y
  )");
  // Value01Init is the group number. The fourth brick touches the third but belongs to group 2, so
  // being next to a broken brick is not enough to break it.
  for (int32_t x = 0; x < 3; ++x) At(x, 0)->Value01Init = 1;
  At(3, 0)->Value01Init = 2;
  properties.m_GimmickLinkBrickDestroyIntervalTime = 0.1f;
  gimmicks.Hits().HitBlock(0, At(0, 0), 0.0f, false, false, BlockColor::None);
  // Only (0, 0) was hit. The flush carries the break on to the other bricks of its group and
  // leaves the queue empty.
  gimmicks.FlushQueues();
  EXPECT_EQ(Code(1, 0), ".");
  EXPECT_EQ(Code(2, 0), ".");
  EXPECT_EQ(Code(3, 0), "$LinkBrick") << "another group";
  EXPECT_TRUE(gimmicks.Queues().LinkBricks.empty());
}

TEST_F(GimmickTest, CandyBombExtBlastsItsSecondTime) {
  UseGimmickBoard(R"(
    R   G  B
    Ye  P  O
  )");
  // The block drawn as Ye is a candy bomb that still has its second blast to come. This pass sets
  // it off without any hit or match and removes it, so the next call finds none.
  EXPECT_TRUE(gimmicks.BlastCandyBombExts());
  EXPECT_EQ(Code(0, 1), ".");
  auto records = Records<BlockDestroyListEvent>();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0]->Blocks.front()->Kind, BlockKind::CandyBombExt);
  EXPECT_FALSE(gimmicks.BlastCandyBombExts());
}

TEST_F(GimmickTest, CompletedBigCandyExplodesOverTheWholeWindowByDistance) {
  UseGimmickBoard(R"(
    $BigCandy2x2  &  R  Yx
    &             &  G  $Brick:2
  )");
  properties.m_BigCandy2x2DirectIntervalByDistance = 0.2f;
  BFBoardBlock* candy = At(0, 0);
  candy->Value01Init = 0;
  // Value02 is a bit mask of the parts already filled. Three bits are set, and the sky hit fills
  // the last one, which puts the candy into the queue; the explosion itself waits for
  // ExplodeBigCandy.
  candy->Value02 = 0b0111;
  gimmicks.Hits().HitBlock(0, candy, 0.0f, false, true, BlockColor::Sky);
  ASSERT_EQ(gimmicks.Queues().BigCandies.size(), 1u);
  Play();

  EXPECT_TRUE(gimmicks.ExplodeBigCandy());
  EXPECT_EQ(Code(0, 0), ".");
  EXPECT_EQ(Code(1, 1), ".");
  EXPECT_EQ(Code(2, 0), ".");
  EXPECT_EQ(Code(3, 0), ".") << "the special it caught went off";
  // The brick loses one of its 2 HP and stays. A code without a number stands for 1 HP.
  EXPECT_EQ(Code(3, 1), "$Brick");
  auto shown = Records<GimmickProcessBigCandyEvent>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Kinds().front(), BFRenderEventType::GimmickProcessBigCandy) << "queued before the blast";
  auto hits = Records<GimmickHitEvent>();
  ASSERT_EQ(hits.size(), 1u);
  // Distance is measured from the middle of the 2x2 candy, (0.5, 0.5), to the brick at (3, 1): 2.5
  // across and 0.5 down, about 2.55 cells, which at 0.2 per cell gives a delay of about 0.51.
  EXPECT_NEAR(hits[0]->Delay, std::sqrt(2.5f * 2.5f + 0.5f * 0.5f) * 0.2f, 1e-4);
  EXPECT_FALSE(gimmicks.ExplodeBigCandy()) << "one candy, one step";
}

TEST_F(GimmickTest, ResolutionStepLetsADuckLeaveBeforePendingMatches) {
  UseGimmickBoard(R"(
    R  R  R
    G  $Duck1x1  B
  )");
  board.SetMissileEndLineOffset(0);
  BFResolutionStep step(gimmicks);
  // A step does the first kind of work it finds and returns true, so the caller has to come back
  // for the rest. The red match is ready from the start, but the duck's exit is tried first and
  // ends the step.
  EXPECT_TRUE(step.Step());
  EXPECT_EQ(Code(1, 1), ".");
  EXPECT_EQ(Code(0, 0), "R") << "the match waits for the next step";
  EXPECT_TRUE(step.Step());
  EXPECT_EQ(Code(0, 0), ".");
  // The board has to settle before the next step looks at it. A false result then means that
  // nothing is left to resolve.
  Gravity();
  EXPECT_FALSE(step.Step());
}

TEST_F(GimmickTest, ResolutionStepRunsMatchesThenSecondBlastsThenLightsThenGoesQuiet) {
  UseGimmickBoard(R"(
    R  R   R  G  $Light3x3  &  &
    G  B   Y  P  &          &  &
    B  Ye  G  O  &          &  &
  )");
  BFBoardBlock* light = At(4, 0);
  light->Value01 = BFBoardUtil::LightIndexOfColor(BlockColor::Red);
  play.MovesUsed = 1;
  BFResolutionStep step(gimmicks);

  // All three kinds of work are ready at once on this board, so the order seen comes from the step
  // and not from the board. After each step the work still waiting is checked to be untouched.
  EXPECT_TRUE(step.Step());
  EXPECT_EQ(Code(0, 0), ".") << "the match goes first";
  EXPECT_EQ(Code(1, 2), "Ye");
  EXPECT_EQ(BFBoardUtil::IndexToColor(light->Value01), BlockColor::Red);
  Gravity();

  EXPECT_TRUE(step.Step());
  EXPECT_EQ(Code(1, 2), ".") << "then the second candy-bomb blast";
  EXPECT_EQ(BFBoardUtil::IndexToColor(light->Value01), BlockColor::Red);
  Gravity();

  EXPECT_TRUE(step.Step());
  EXPECT_EQ(BFBoardUtil::IndexToColor(light->Value01), BlockColor::Green) << "then the boxes and lights";
  // The light stays quiet because the move number is still 1 and it has already changed in this
  // move. Without that limit the steps would never come to an end.
  EXPECT_FALSE(step.Step());
}

// --- frog trains ---

class TrainTest : public GimmickTest {
 protected:
  // One rail along row 0 from the frog at (0, 0) to the goal at the row's end.
  void UseRail(std::string_view text, int32_t length) {
    // The board comes first, because the marked cells and the added path belong to it. The points
    // run from frog to goal, which gives the train its direction, and each cell on the way is also
    // flagged as rail.
    UseGimmickBoard(text);
    std::vector<BoardCoord> points;
    for (int32_t x = 0; x < length; ++x) {
      points.push_back({x, 0});
      CellAt(x, 0)->IsRailroad = true;
    }
    board.AddRailroadPath(points);
    path = board.GetRailroadPath(0);
    ASSERT_NE(path, nullptr);
  }
  // Sets the reserved flags directly, in place of the frog hits that would normally do it. Both
  // ends are included: Reserve(0, 2) marks cells 0, 1 and 2.
  void Reserve(int32_t fromX, int32_t toX) {
    for (int32_t x = fromX; x <= toX; ++x) CellAt(x, 0)->IsRailroadUsed = true;
  }
  // Returns null both when no train moved and when several did, so one null check in the test
  // covers both.
  const GimmickMoveTrainEvent* OnlyMove() const {
    auto moves = Records<GimmickMoveTrainEvent>();
    return moves.size() == 1 ? moves[0] : nullptr;
  }

  BFRailroadPath* path = nullptr;
};

TEST_F(TrainTest, EachFrogHitReservesTheNextRailCellAndTheTrainCrushesFixedBlocks) {
  UseRail(R"(
    $Frog  R  $Brick  G  $FrogGoal
    B      Y  P       O  R
  )",
          5);
  BFBoardBlock* frog = At(0, 0);
  // The first hit reserves the frog's own cell and the one ahead, hence two events. Each later hit
  // adds one cell, so two hits reserve cells 0 to 2 and the train moves two cells.
  gimmicks.Hits().HitBlock(0, frog, 0.0f, false, false, BlockColor::None);
  gimmicks.ResetTurnState();
  EXPECT_TRUE(CellAt(0, 0)->IsRailroadUsed);
  EXPECT_TRUE(CellAt(1, 0)->IsRailroadUsed);
  EXPECT_FALSE(CellAt(2, 0)->IsRailroadUsed);
  EXPECT_EQ(Records<DestroyRailroadCellEvent>().size(), 2u);
  gimmicks.Hits().HitBlock(0, frog, 0.0f, false, false, BlockColor::None);
  gimmicks.ResetTurnState();
  EXPECT_TRUE(CellAt(2, 0)->IsRailroadUsed);

  EXPECT_TRUE(gimmicks.MoveTrains());
  EXPECT_EQ(At(2, 0), frog);
  // The frog goes from (0, 0) to (2, 0). The loose red block it passes moves back one cell to (0,
  // 0), while the fixed brick is destroyed and leaves (1, 0) empty.
  EXPECT_EQ(Code(0, 0), "R") << "the passed block ends behind the frog";
  EXPECT_EQ(Code(1, 0), ".") << "the brick was crushed";
  const GimmickMoveTrainEvent* move = OnlyMove();
  ASSERT_NE(move, nullptr);
  ASSERT_EQ(move->PassedBlocks.size(), 3u);
  EXPECT_TRUE(move->PassedBlocks[2]->FixedOnPath);
  EXPECT_FALSE(move->ReachedGoal);
  // The move uses up its reservations and the rail it has run over, so the frog needs new hits
  // before it can move again.
  for (int32_t x = 0; x < 5; ++x) EXPECT_FALSE(CellAt(x, 0)->IsRailroadUsed) << x;
  EXPECT_FALSE(CellAt(1, 0)->IsRailroad);
  EXPECT_FALSE(frog->IsFrogReady);
  EXPECT_FALSE(gimmicks.MoveTrains()) << "nothing reserved";
}

TEST_F(TrainTest, TrainReachingTheGoalIsCollected) {
  UseRail(R"(
    $Frog  R  $FrogGoal
    B      Y  P
  )",
          3);
  auto& mission = AddMission(1, BlockColor::Gimmick, BlockKind::G_Frog);
  Reserve(0, 2);
  EXPECT_TRUE(gimmicks.MoveTrains());
  const GimmickMoveTrainEvent* move = OnlyMove();
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(move->ReachedGoal);
  ASSERT_NE(move->GoalBlock, nullptr);
  EXPECT_EQ(move->GoalBlock->Position, BoardCoord(2, 0));
  EXPECT_EQ(mission.Collected, 1);
  // The path lets go of both blocks once they are collected, so later code has to expect null for
  // Frog and Goal.
  EXPECT_EQ(path->Frog, nullptr);
  EXPECT_EQ(path->Goal, nullptr);
  EXPECT_EQ(Code(2, 0), ".");
  EXPECT_TRUE(CellAt(2, 0)->IsRailroad) << "the goal cell keeps its rail";
}

TEST_F(TrainTest, LineDecreaserStopsTheTrainShortOfTheGoal) {
  UseRail(R"(
    $Frog  $LineDecreaser  R  $FrogGoal
    B      Y               P  O
  )",
          4);
  // The whole rail is reserved, yet the train ends on the decreaser's cell at x = 1. The cells
  // beyond it are released, and the goal stays in place for a later move.
  Reserve(0, 3);
  BFBoardBlock* frog = At(0, 0);
  EXPECT_TRUE(gimmicks.MoveTrains());
  const GimmickMoveTrainEvent* move = OnlyMove();
  ASSERT_NE(move, nullptr);
  EXPECT_FALSE(move->ReachedGoal);
  EXPECT_EQ(At(1, 0), frog);
  EXPECT_NE(path->Goal, nullptr);
  EXPECT_TRUE(CellAt(1, 0)->IsRailroadUsed) << "the frog's new cell stays reserved";
  EXPECT_FALSE(CellAt(2, 0)->IsRailroadUsed);
}

TEST_F(TrainTest, FrogWithABigBlockAheadWarnsInsteadOfReserving) {
  UseRail(R"(
    $Frog  $Duck2x2  &  $FrogGoal
    B      &         &  P
  )",
          4);
  // The duck covers the next two rail cells, so the hit reserves nothing, not even the frog's own
  // cell, and queues one warning instead.
  gimmicks.Hits().HitBlock(0, At(0, 0), 0.0f, false, false, BlockColor::None);
  EXPECT_FALSE(CellAt(0, 0)->IsRailroadUsed);
  EXPECT_EQ(Records<GimmickWarningTrainEvent>().size(), 1u);
}

// --- end of turn ---

class EndTurnTest : public GimmickTest {
 protected:
  // Builds a new object for each call, so whatever has to last from one call to the next in a test
  // is kept in the board, the play state and the missions.
  BFEndTurnGimmicks EndTurn() { return BFEndTurnGimmicks(gimmicks, board, play, director, random); }
};

TEST_F(EndTurnTest, BalloonAtTheTopFliesAwayOnlyWhileItsMissionNeedsMore) {
  UseGimmickBoard(R"(
    $Balloon  R
    G         $Balloon
  )");
  board.SetCheckBalloonInBoardCount(2);
  board.AddBalloonGenerator(0, 1, BalloonGenType::Global);
  auto& mission = AddMission(3, BlockColor::Gimmick, BlockKind::G_Balloon);
  EXPECT_TRUE(EndTurn().PopBalloons());
  EXPECT_EQ(Code(0, 0), ".");
  EXPECT_EQ(Code(1, 1), "$Balloon") << "a block above it";
  auto records = Records<BlockDestroyListEvent>();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0]->Blocks.front()->FloatAway);
  EXPECT_EQ(mission.Collected, 0) << "a balloon that flies away counts for nothing";

  mission.Collected = mission.Target;
  // With (1, 0) emptied, the second balloon has nothing above it either, so the completed mission
  // is the only thing that still holds it back.
  At(1, 0)->Setup(BlockColor::Empty, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0, 0, 0);
  board.MarkBlock(At(1, 0));
  EXPECT_FALSE(EndTurn().PopBalloons()) << "mission complete";
}

TEST_F(EndTurnTest, BalloonSeesThroughPipes) {
  UseGimmickBoard(R"(
    .@p
    .@p
    $Balloon
  )");
  board.SetCheckBalloonInBoardCount(1);
  board.AddBalloonGenerator(0, 2, BalloonGenType::Global);
  AddMission(3, BlockColor::Gimmick, BlockKind::G_Balloon);
  // The search goes up from (0, 2) through both pipe cells and finds no block. Null means the way
  // is open, so the balloon may fly away though it is not in the top row.
  EXPECT_EQ(EndTurn().FindBlockAbove({0, 2}), nullptr);
  EXPECT_TRUE(EndTurn().PopBalloons());
}

TEST_F(EndTurnTest, MissingBalloonIsMadeAtTheFirstFreeGeneratorAndTheOthersRise) {
  UseGimmickBoard(R"(
    R           G  B           Y
    $Balloon=R  P  $Balloon=G  O
    G           B  R           P
  )");
  // Three balloons are wanted and two are there, so one is made, although two generators are free.
  board.SetCheckBalloonInBoardCount(3);
  board.AddBalloonGenerator(1, 2, BalloonGenType::Red);
  board.AddBalloonGenerator(3, 2, BalloonGenType::Sky);
  AddMission(5, BlockColor::Gimmick, BlockKind::G_Balloon);
  EXPECT_TRUE(EndTurn().MoveBalloons());

  // The generators are shuffled, so the test asks the board which comes first instead of expecting
  // column 1 or column 3. The balloon's colour is then checked against the type of that generator.
  const BFBoardCell* first = board.GetBalloonGenerator(0);
  const BFBoardCell* second = board.GetBalloonGenerator(1);
  const BFBoardBlock* made = At(first->Position.X, first->Position.Y);
  EXPECT_EQ(made->Kind, BlockKind::G_Balloon) << "the first cell of the shuffled order";
  EXPECT_EQ(made->Value01,
            static_cast<int32_t>(first->BalloonGen == BalloonGenType::Red ? BlockColor::Red : BlockColor::Sky));
  ASSERT_EQ(made->FallSteps.size(), 1u);
  // Row 3 lies just below the three-row board, so the new balloon comes in from under its
  // generator cell.
  EXPECT_EQ(made->FallSteps[0].From, BoardCoord(first->Position.X, 3));
  EXPECT_NE(At(second->Position.X, second->Position.Y)->Kind, BlockKind::G_Balloon);

  // The balloons already there traded places with the blocks above them.
  EXPECT_EQ(Code(0, 0), "$Balloon=R");
  EXPECT_EQ(Code(0, 1), "R");
  EXPECT_EQ(Code(2, 0), "$Balloon=G");
  ASSERT_EQ(At(0, 1)->FallSteps.size(), 1u);
  EXPECT_EQ(At(0, 1)->FallSteps[0].From, BoardCoord(0, 0));
  EXPECT_EQ(Records<MoveBalloonDirectEvent>().size(), 1u);
}

TEST_F(EndTurnTest, NoBalloonIsMadeUnderABalloonOrOnceTheMissionIsComplete) {
  UseGimmickBoard(R"(
    R  G
    $Balloon=R  Y
    G  B
  )");
  // One balloon is missing, but the only generator, at (0, 2), lies right under the balloon at (0,
  // 1). It makes none, and the old balloon rises to the top row.
  board.SetCheckBalloonInBoardCount(2);
  board.AddBalloonGenerator(0, 2, BalloonGenType::Red);
  auto& mission = AddMission(5, BlockColor::Gimmick, BlockKind::G_Balloon);
  EXPECT_TRUE(EndTurn().MoveBalloons()) << "the balloon rises";
  EXPECT_EQ(Code(0, 2), "G");
  EXPECT_EQ(board.CountBalloonsInWindow(), 1);

  // By now the balloon has risen and the generator is no longer blocked by it, so only the
  // completed mission stops a new one. The risen balloon is at the top and cannot move further.
  mission.Collected = mission.Target;
  const std::string before = Text();
  EXPECT_FALSE(EndTurn().MoveBalloons());
  EXPECT_EQ(Text(), before);
}

TEST_F(EndTurnTest, MovingWalkCarriesItsBlocksAndShowsTheMove) {
  UseGimmickBoard(R"(
    R  G
    B  Y
  )");
  std::vector<FillPathNode> nodes;
  // The nodes form a ring, and each block moves to the next node: R to (1, 0), G to (1, 1), Y to
  // (0, 1), and B from the last node back to (0, 0). That gives the rows B R and Y G.
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
    FillPathNode n;
    n.Set(CellFillKind::Fill, x, y);
    nodes.push_back(n);
  }
  EXPECT_FALSE(EndTurn().MoveWalks()) << "no walk yet";
  board.AddFillPath(nodes);
  board.ResetFillPaths();
  EXPECT_TRUE(EndTurn().MoveWalks());
  EXPECT_EQ(Text(), "B R\nY G\n");
  EXPECT_EQ(Records<MovingWalkDirectEvent>().size(), 1u);
}

TEST_F(EndTurnTest, ButterfliesFlipAndCuckoosHitOnceInAMoveHeal) {
  UseGimmickBoard(R"(
    $Butterfly  $Cuckoo:1  $Cuckoo:1
    R           G          B
  )");
  At(0, 0)->Value01 = 0;
  // Cuckoos keep the number of the move that last hit them in Value01. In move 4, the one marked 3
  // heals from 1 HP to 2, and the one marked 4 stays at 1.
  play.MovesUsed = 4;
  At(1, 0)->Value01 = 3;  // hit in an earlier move
  At(2, 0)->Value01 = 4;  // hit in this move
  auto end = EndTurn();
  // The turn phase keeps a quiet board quiet only when nothing flipped.
  EXPECT_TRUE(end.FlipButterflies());
  EXPECT_TRUE(end.FlipCuckoos());
  EXPECT_EQ(At(0, 0)->Value01, 1);
  EXPECT_EQ(At(1, 0)->GimmickHP, 2);
  EXPECT_EQ(At(2, 0)->GimmickHP, 1);
  EXPECT_EQ(Records<GimmickFlipButterFlyEvent>().size(), 1u);
  EXPECT_EQ(Records<GimmickFlipCuckooEvent>().size(), 1u);
  EXPECT_FALSE(end.FlipCuckoos()) << "one healed, the other hit in this move";
  EXPECT_EQ(Records<GimmickFlipCuckooEvent>().size(), 1u);
}

TEST_F(EndTurnTest, RoundClearingStripsFixingOverlaysAndFixedGimmicksOnly) {
  UseGimmickBoard(R"(
    R+j2  G+b  $Brick:2  $Frog  Rx  $Chocolate+m
    Y     P    O         R      G   B
  )");
  // Covers row 0 only. A single call goes through all layers: both levels of jelly, both HP of the
  // brick, and the cement together with the chocolate beneath it.
  EXPECT_TRUE(EndTurn().ClearRoundRows(0, 1));
  EXPECT_EQ(Code(5, 0), ".") << "the cement, then the chocolate under it";
  EXPECT_EQ(Code(0, 0), "R") << "the jelly is stripped, the block stays";
  EXPECT_EQ(Code(1, 0), "G+b") << "bubbles stay";
  EXPECT_EQ(Code(2, 0), ".");
  EXPECT_EQ(Code(3, 0), "$Frog") << "frogs are never hit by the clearing";
  EXPECT_EQ(Code(4, 0), "Rx");
  EXPECT_EQ(Code(0, 1), "Y") << "outside the rows";
  // The bubble, the frog and the special are still in the row, but none of them is a target, so a
  // second call changes nothing and returns false.
  EXPECT_FALSE(EndTurn().ClearRoundRows(0, 1)) << Text();
}

}  // namespace
