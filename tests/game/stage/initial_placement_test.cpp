/*
 * Checks how a board is filled at stage start and how blocks are re-rolled to remove matches,
 * lines of five and other special moves. Most tests draw a board as text in a PlacementRig, set
 * flags on a stage map, run one placement call and then read the cells, the scanner or the number
 * of random draws. The draw count matters because it shows whether a check ended before it touched
 * the random source. The last test builds a whole stage from a seed through the builder's hooks.
 */
#include "game/rules/model/board_builder.h"
#include "tests/game/stage/stepdown_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(InitialPlacementTest, WouldMatchAtTable) {
  struct Case {
    const char* board;
    int32_t x, y;
    bool expected;
  };
  // Tokens run along x and lines of text along y, so (0,2) in "R\nR\nR" is the bottom cell. One
  // block without a web is enough for a line: three webbed reds do not match, two webbed and one
  // free do. ". R R" fails because the empty cell leaves two reds.
  const Case cases[] = {
      {"R R R", 0, 0, true},          {"R R R", 1, 0, true},    {"R G R", 0, 0, false},
      {"R R\nR R", 1, 1, true},                                                                // 2 by 2 square
      {"R R\nG R", 1, 1, false},      {"R\nR\nR", 0, 2, true},  {"R+w R+w R+w", 0, 0, false},  // all webbed: no match
      {"R+w R+w R", 0, 0, true},      {"R+j R R", 2, 0, false},  // a jelly cannot take part
      {"R+m R R", 2, 0, false},                                  // nor cement
      {"$Balloon=R R R", 2, 0, true},                            // a colour gimmick matches by its colour
      {"$Brick R R", 2, 0, false},    {"Rx R R", 2, 0, true},    // specials match by colour
      {". R R", 2, 0, false},
  };
  for (const Case& c : cases) {
    PlacementRig rig(c.board);
    EXPECT_EQ(rig.placement.WouldMatchAt(c.x, c.y), c.expected) << c.board << " at " << c.x << "," << c.y;
  }
}

TEST(InitialPlacementTest, WouldMatchAtIgnoresCellsOutsideTheWindow) {
  PlacementRig rig("R\nR\nR\nG");
  // The upper bound is exclusive. With 2 the window holds rows 0 and 1, so the column has two
  // reds; with 3 the red in row 2 counts again and completes the line.
  rig.board->SetWindow(rig.board->MinX(), rig.board->MaxX(), rig.board->MinY(), 2);
  EXPECT_FALSE(rig.placement.WouldMatchAt(0, 1));
  rig.board->SetWindow(rig.board->MinX(), rig.board->MaxX(), rig.board->MinY(), 3);
  EXPECT_TRUE(rig.placement.WouldMatchAt(0, 1));
}

// Column 0 is fed by a supply cell; column 2 is cut off by the unusable column 1 and has none.
TEST(InitialPlacementTest, PlacementModesFillTheSlotsTheyReach) {
  struct Case {
    BFPlacementMode mode;
    bool supplied, cutOff;
  };
  // The two flags say whether column 0 and column 2 end up filled. FullStepDownWithEmpty is the
  // one row where they differ: what the supply cannot reach stays empty. The last row casts a bare
  // 7 and expects no block at all.
  const Case cases[] = {
      {BFPlacementMode::FullStepDown, true, true},
      {BFPlacementMode::FullStepDownWithEmpty, true, false},
      {BFPlacementMode::FullStepDownDontCheckCandyRainbow, true, true},
      {BFPlacementMode::PlacementNotMatch, true, true},
      {BFPlacementMode::PlacementNotMatchExcludeSupplyQueue, false, false},
      {static_cast<BFPlacementMode>(7), false, false},
  };
  for (const Case& c : cases) {
    // Each mode gets a new rig, since the blocks placed by one mode would leave the next one no
    // empty slots.
    PlacementRig rig(R"(
      .^ # .
      .  # .
      .  # .
      .  # .
    )");
    BFStageMapData map;
    map.BlockFillType = c.mode;
    rig.placement.PlaceInitialBlocks(map, rig.scanner);
    const auto mode = static_cast<int32_t>(c.mode);
    for (int32_t y = 0; y < 4; ++y) {
      EXPECT_EQ(rig.At(0, y)->Color != BlockColor::Empty, c.supplied) << mode << " row " << y;
      EXPECT_EQ(rig.At(2, y)->Color != BlockColor::Empty, c.cutOff) << mode << " row " << y;
      // No fall step may remain even in the modes that fill by stepping down: the board has to
      // look at rest when the stage opens.
      EXPECT_TRUE(rig.At(0, y)->FallSteps.empty()) << mode;
    }
    EXPECT_FALSE(rig.AnyMatch()) << mode;
  }
}

TEST(InitialPlacementTest, PlacementWithEmptyKeepsMarkedSlotsAndClearsTheirValues) {
  PlacementRig rig(". . .\n. . .");
  // The values on this empty slot are the mark that keeps it empty. Placement has to set them back
  // to 0, the Init copies included, so the mark does not live on as block data.
  rig.At(1, 0)->SetValues(3, 2, 1);
  BFStageMapData map;
  map.BlockFillType = BFPlacementMode::PlacementWithEmpty;
  rig.placement.PlaceInitialBlocks(map, rig.scanner);

  const BFBoardBlock* marked = rig.At(1, 0);
  EXPECT_EQ(marked->Color, BlockColor::Empty);
  EXPECT_EQ(marked->Value01, 0);
  EXPECT_EQ(marked->Value01Init, 0);
  EXPECT_EQ(marked->Value02Init, 0);
  EXPECT_EQ(marked->Value03, 0);
  // The board has six cells, so the other five must all have received a block.
  for (const BFBoardBlock* b : rig.board->Blocks()) {
    if (b != marked) {
      EXPECT_NE(b->Color, BlockColor::Empty);
    }
  }
}

TEST(InitialPlacementTest, ExcludeQueueFillsUnmarkedSlotsWithoutTheQueue) {
  PlacementRig rig(". . .");
  // The first value alone is enough to mark a slot, so (2,0) is expected to stay empty.
  rig.At(2, 0)->SetValues(1, 0, 0);
  // The queued orange block works as a tracer. If the fill took from the queue, the count would
  // drop from 1 to 0 and orange could appear on the board.
  rig.system.EnqueueSupply(BlockColor::Orange, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0,
                           0, 0, 0);
  BFStageMapData map;
  map.BlockFillType = BFPlacementMode::PlacementNotMatchExcludeSupplyQueue;
  // In the table of modes above, this fill mode runs without the flag and places nothing; with it
  // the unmarked slots are filled.
  map.ReplacementEmptyExcludeSupplyQueue = true;
  rig.placement.PlaceInitialBlocks(map, rig.scanner);

  EXPECT_NE(rig.At(0, 0)->Color, BlockColor::Empty);
  EXPECT_NE(rig.At(1, 0)->Color, BlockColor::Empty);
  EXPECT_EQ(rig.At(2, 0)->Color, BlockColor::Empty);
  EXPECT_EQ(rig.system.SupplyQueueCount(), 1);
  for (const BFBoardBlock* b : rig.board->Blocks()) EXPECT_NE(b->Color, BlockColor::Orange);
}

TEST(InitialPlacementTest, OnlyPropExtSlotGetsABlockUnderItsCement) {
  // The first slot starts with cement of strength 2 and no block of its own. Placement has to add
  // a basic colour beneath it and leave both the cement and its strength as they were.
  PlacementRig rig("[OnlyPropExt]+m2 G");
  BFStageMapData map;
  rig.placement.PlaceInitialBlocks(map, rig.scanner);
  const BFBoardBlock* b = rig.At(0, 0);
  EXPECT_TRUE(board_rules::IsBasicColor(b->Color));
  EXPECT_EQ(b->PropExt, BlockPropExtKind::Cement);
  EXPECT_EQ(b->PropExtHP, 2);
}

// A line of three placed by the stage is broken by re-rolling the first block that may change.
TEST(InitialPlacementTest, RerollOfALineOfThreeTable) {
  // BlockColor::None in first or second means any colour but red, as the check lambda below reads
  // it. Any other value has to be met exactly.
  struct Case {
    const char* board;
    std::vector<BlockColor> supply;
    BlockColor first, second;
  };
  const Case cases[] = {
      {"R R R", {BlockColor::Green, BlockColor::Sky}, BlockColor::None, BlockColor::Red},
      // The stage's own block under an overlay stays; its neighbour is changed instead.
      {"R+w R R", {BlockColor::Green, BlockColor::Sky}, BlockColor::Red, BlockColor::None},
      // The only candidate keeps making the match: the block keeps it.
      {"R R R", {BlockColor::Red}, BlockColor::Red, BlockColor::Red},
  };
  for (const Case& c : cases) {
    std::vector<BlockSupplyRule> rules;
    for (BlockColor colour : c.supply) rules.push_back(Rule(colour));
    PlacementRig rig(c.board, rules);
    // Marks the blocks as placed by the stage, which is the case this test is about.
    for (BFBoardBlock* b : rig.board->Blocks()) b->IsStagePlaced = true;
    BFStageMapData map;
    // The board has no empty slot, so a colour that differs afterwards comes from the re-roll and
    // not from the fill.
    map.BlockFillType = BFPlacementMode::PlacementNotMatchExcludeSupplyQueue;
    rig.placement.PlaceInitialBlocks(map, rig.scanner);

    auto check = [&](const BFBoardBlock* b, BlockColor expected) {
      if (expected == BlockColor::None) {
        EXPECT_NE(b->Color, BlockColor::Red) << c.board;
      } else {
        EXPECT_EQ(b->Color, expected) << c.board;
      }
    };
    check(rig.At(0, 0), c.first);
    check(rig.At(1, 0), c.second);
    // Changing one block is enough to break a line of three, so the third one keeps its red in
    // every row.
    EXPECT_EQ(rig.At(2, 0)->Color, BlockColor::Red) << c.board;
    // The candidate list has to be empty again afterwards, also in the row where no candidate
    // could break the line.
    EXPECT_TRUE(rig.system.Candidates.empty());
  }
  PlacementRig webbed("R+w R R");
  // This time only the webbed block carries the stage mark. Whatever happens to its colour, the
  // web on it has to stay.
  webbed.At(0, 0)->IsStagePlaced = true;
  BFStageMapData map;
  map.BlockFillType = BFPlacementMode::PlacementNotMatchExcludeSupplyQueue;
  webbed.placement.PlaceInitialBlocks(map, webbed.scanner);
  EXPECT_EQ(webbed.At(0, 0)->Prop, BlockPropKind::SpiderWeb);
}

// The line-of-five check at stage start. The board holds one move that makes a line of five:
// the red at (2,0) swapped down.
TEST(InitialPlacementTest, StageStartLineOfFiveCheckTable) {
  struct Case {
    const char* what;
    bool force, dont;
    int32_t seed;
    bool subSeeds;
    float rate;
    bool rerolled;
    uint64_t minDraws, maxDraws;
  };
  // A seeded stage is left alone even when forced, force beats the opt-out, and the opt-out beats
  // chance. The chance itself costs one draw: a miss ends at exactly 1, a hit needs at least one
  // more for the new colour. A rate of 1.5 is a sure hit, and the forced rows re-roll at a rate of
  // 0.
  const Case cases[] = {
      {"forced", true, false, 0, false, 0.0f, true, 1, UINT64_MAX},
      {"forced, stage seed", true, false, 5, false, 1.0f, false, 0, 0},
      {"forced, sub-seeds", true, false, 0, true, 1.0f, false, 0, 0},
      {"opted out", false, true, 0, false, 1.0f, false, 0, 0},
      {"forced beats the opt-out", true, true, 0, false, 0.0f, true, 1, UINT64_MAX},
      {"by chance, taken", false, false, 0, false, 1.5f, true, 2, UINT64_MAX},
      {"by chance, missed", false, false, 0, false, 0.0f, false, 1, 1},
  };
  for (const Case& c : cases) {
    PlacementRig rig(R"(
      G  B  R  Y  G
      R  R  G  R  R
      B  Y  B  G  Y
    )");
    // Row 1 reads R R G R R, so the red above the G completes five when it moves down. Without
    // such a move the rows that expect no re-roll would fail and the others would pass for
    // nothing.
    ASSERT_TRUE(rig.scanner.HasRainbowMove());
    const std::string before = rig.Text();
    rig.props.m_CheckCandyrainbowPlacementRate = c.rate;
    BFStageMapData map;
    map.ForceCheckCandyRainbow = c.force;
    map.DontCheckCandyRainbow = c.dont;
    // A stage counts as seeded when its record has a seed or sub-seeds.
    const bool seeded = c.seed != 0 || c.subSeeds;

    rig.placement.CheckInitialRainbowMoves(map, seeded, rig.scanner);
    EXPECT_EQ(rig.scanner.HasRainbowMove(), !c.rerolled) << c.what;
    // Comparing the text catches a change to any cell, which the scanner would miss if the
    // line-of-five move survived it.
    EXPECT_EQ(rig.Text() != before, c.rerolled) << c.what;
    EXPECT_GE(rig.random.DrawCount(), c.minDraws) << c.what;
    EXPECT_LE(rig.random.DrawCount(), c.maxDraws) << c.what;
    // Removing the move must not create a match in its place.
    EXPECT_FALSE(rig.AnyMatch()) << c.what;
  }
}

TEST(InitialPlacementTest, OneMoreSwapStageRerollsSpecialMakingMoves) {
  // The red at (2,0) swapped down makes a line of four.
  PlacementRig rig(R"(
    G  B  R  Y
    R  R  G  R
    B  Y  B  G
  )");
  // The first two numbers are the cell. The last four are the x and y bounds of the 4 by 3 board,
  // with the upper bounds excluded.
  ASSERT_TRUE(rig.scanner.HasSpecialMoveAt(2, 0, 0, 4, 0, 3));
  BFStageMapData map;
  map.BlockFillType = BFPlacementMode::PlacementNotMatchExcludeSupplyQueue;
  // The board starts full and without a match, so the special move is what placement still has to
  // remove under this flag.
  map.ReplacementOnemoreSwapMatch = true;
  rig.placement.PlaceInitialBlocks(map, rig.scanner);
  // Every cell is asked, because a new colour could open a special move somewhere else.
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) EXPECT_FALSE(rig.scanner.HasSpecialMoveAt(x, y, 0, 4, 0, 3)) << x << "," << y;
}

// New blocks: a fresh red at (2,0) completes a line of three.
TEST(InitialPlacementTest, MatchedNewBlocksAreRerolledWithTheStageChance) {
  // Each block below needs its own rig, since a re-roll changes the board. The supply offers green
  // and sky but no red, so a re-rolled block cannot complete the red line again.
  auto makeRig = [] {
    auto rig = std::make_unique<PlacementRig>(
        "R R R\nG B Y", std::vector<BlockSupplyRule>{Rule(BlockColor::Green), Rule(BlockColor::Sky)});
    BFBoardBlock* fresh = rig->At(2, 0);
    fresh->IsNewBlock = true;
    // The step from (2,-1) to (2,0) makes the block look as if it had just dropped in from above
    // the board.
    fresh->AddFallStep(0, {2, -1}, {2, 0}, BoardDirection::Top, BoardDirection::Top, false, -1, 0, false,
                       FallStepPipeKind::None);
    return rig;
  };
  // The match is written by hand as the three cells of row 0, so the scanner is not needed to find
  // it.
  MatchShapeCells line;
  line.Shape = MatchShape::Line3;
  for (int32_t x = 0; x < 3; ++x) line.Add({x, 0});

  {  // No chance: no draw, nothing changes.
    auto rig = makeRig();
    // The chance is left at the rig's default. The call has to return before it draws, otherwise
    // the random sequence of such a stage would shift.
    rig->placement.RerollMatchedNewBlocks({line}, rig->scanner);
    EXPECT_EQ(rig->random.DrawCount(), 0u);
    EXPECT_EQ(rig->At(2, 0)->Color, BlockColor::Red);
  }
  {  // Certain: only the new block changes, and the match is gone.
    auto rig = makeRig();
    rig->play.PlayerDropMatchingCheckRate = 1.0f;
    rig->placement.RerollMatchedNewBlocks({line}, rig->scanner);
    EXPECT_GT(rig->random.DrawCount(), 0u);
    EXPECT_NE(rig->At(2, 0)->Color, BlockColor::Red);
    EXPECT_EQ(rig->At(0, 0)->Color, BlockColor::Red);
    EXPECT_EQ(rig->At(1, 0)->Color, BlockColor::Red);
    EXPECT_FALSE(rig->scanner.HasMatchAt(rig->At(2, 0), {2, 0}));
  }
  {  // Shapes that are no match, and empty shapes, draw nothing.
    auto rig = makeRig();
    rig->play.PlayerDropMatchingCheckRate = 1.0f;
    MatchShapeCells active = line;
    // The chance is 1 here, so the shape alone can hold the draw back: Active is not a match, and
    // a line without cells has no block to re-roll.
    active.Shape = MatchShape::Active;
    MatchShapeCells empty;
    empty.Shape = MatchShape::Line3;
    rig->placement.RerollMatchedNewBlocks({active, empty}, rig->scanner);
    EXPECT_EQ(rig->random.DrawCount(), 0u);
  }
}

TEST(InitialPlacementTest, NewBlockOpeningASpecialMoveIsRerolledAndNoLongerNew) {
  PlacementRig rig(R"(
    G  B  R  Y
    R  R  G  R
    B  Y  B  G
  )");
  // This is the red at the right end of row 1. With it, moving the red at (2,0) down makes a line
  // of four; without it the same move makes three, which is no special.
  BFBoardBlock* fresh = rig.At(3, 1);
  fresh->IsNewBlock = true;
  fresh->AddFallStep(0, {3, 0}, {3, 1}, BoardDirection::Top, BoardDirection::Top, false, -1, 0, false,
                     FallStepPipeKind::None);
  ASSERT_TRUE(rig.scanner.HasRefilledSpecialMove(0, 4, 0, 3));

  rig.placement.RerollSpecialMoveNewBlocks(rig.scanner, 0, 4, 0, 3);
  EXPECT_NE(fresh->Color, BlockColor::Red);
  // With the mark cleared, the block no longer counts as newly dropped.
  EXPECT_FALSE(fresh->IsNewBlock);
  EXPECT_EQ(rig.At(0, 1)->Color, BlockColor::Red);
  EXPECT_FALSE(rig.scanner.HasSpecialMoveAt(2, 0, 0, 4, 0, 3));
  // The cells and the hit collected by the search are work state and have to be cleared, so that a
  // later call does not start from them.
  EXPECT_TRUE(rig.placement.GroupNewCells.empty());
  EXPECT_EQ(rig.scanner.LastFound(), nullptr);
}

// Building a stage board end to end: supply, fall paths and the first fill through the
// builder's hooks. The same seed gives the same board.
TEST(InitialPlacementTest, StageBuildFillsTheBoardWithoutMatchesAndReplaysFromTheSeed) {
  // The map, board and random source are local to each call, so two builds differ in nothing but
  // the seed.
  auto build = [](int32_t seed) {
    BFStageMapData map;
    map.SizeX = 6;
    map.SizeY = 7;
    map.MaxBoardSizeYPerRound = 7;
    map.BlockFillType = BFPlacementMode::FullStepDown;
    // Takes the line-of-five check out of the build; in the table above an opted-out stage makes
    // no draw for it.
    map.DontCheckCandyRainbow = true;
    for (int32_t x = 0; x < 6; ++x) map.SupplyList.push_back({x, 0, CellSupplyType::Normal});
    // The brick stays at (2,3), so the cells under it in rows 4 to 6 cannot be filled straight
    // down from the supply at the top of column 2.
    StageBlockData brick;
    brick.Set(2, 3, BlockColor::Gimmick, BlockKind::G_Brick, BlockPropKind::None, BlockPropExtKind::None, 1, 0, 0, 0, 0,
              0);
    map.BlockList.push_back(brick);
    for (BlockColor c : {BlockColor::Red, BlockColor::Green, BlockColor::Sky, BlockColor::Yellow})
      map.GenList.push_back(Rule(c));

    BFBoardModel board;
    BFRandom random;
    random.SetSeed(seed);
    BFStagePlayState play;
    BFStepDownSystem system;
    system.Init(&board, &random, &play);
    BFFullStepDown fulldown(system);
    BFInitialPlacement placement(system, fulldown);
    BFMatchScanner scanner;
    scanner.Init(&board);
    // The builder and the step-down system behind the hooks draw from the same random source,
    // which is how one seed decides the whole board.
    EXPECT_TRUE(BFBoardBuilder::Build(board, map, random,
                                      MakeStageBuildHooks(system, fulldown, placement, map, false, scanner)));
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x) {
        EXPECT_NE(board.GetBlock(x, y)->Color, BlockColor::Empty) << x << "," << y;
        // This asks at each cell, so it also covers the cells around the brick.
        EXPECT_FALSE(placement.WouldMatchAt(x, y)) << x << "," << y;
        EXPECT_TRUE(board.GetBlock(x, y)->FallSteps.empty());
      }
    EXPECT_EQ(board.GetBlock(2, 3)->Kind, BlockKind::G_Brick);
    return BFBoardText::Print(board);
  };
  const std::string first = build(99);
  EXPECT_EQ(build(99), first);
  // Guards against a build that ignores its seed, which would pass the comparison before this one.
  EXPECT_NE(build(100), first);
}

}  // namespace
