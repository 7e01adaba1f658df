/*
 * Checks how a stage map becomes a playable board: the order of the build steps, the cells and
 * blocks they leave behind, and the handling of unusable input. Most tests build the stage from
 * MakeStage and read the result at fixed coordinates, so moving one of its records affects several
 * tests at once. The order test watches the half-built board from hooks that Build calls between
 * its steps. Random placement draws from a seeded generator passed in by the caller, which makes
 * both the result and the number of draws checkable.
 */
#include "game/rules/model/board_builder.h"
#include "board_fixture.h"
#include "engine/core/log.h"
#include "game/core/random.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Makes an uncovered stage block. The two optional values matter for the heart-ring box, whose
// starting counter is derived from both.
StageBlockData Block(int32_t x, int32_t y, BlockColor c, BlockKind k, int32_t hp = 0, int32_t v1 = 0, int32_t v2 = 0) {
  StageBlockData d;
  d.Set(x, y, c, k, BlockPropKind::None, BlockPropExtKind::None, hp, v1, v2, 0, 0, 0);
  return d;
}

// A table record with some fields set.
template <class T, class F>
std::shared_ptr<T> Rec(F fill) {
  auto r = std::make_shared<T>();
  fill(*r);
  return r;
}

std::shared_ptr<BFLayerWallInfo> Wall(int32_t x, int32_t y, BFWallType type) {
  // The comma operator chains the assignments into one statement; the same form is used in the
  // other record helpers.
  return Rec<BFLayerWallInfo>([&](auto& r) { r.CoordX = x, r.CoordY = y, r.WallType = type; });
}
std::shared_ptr<BFLayerBalloonGenInfo> Balloon(int32_t x, int32_t y, BFBalloonGenType type) {
  return Rec<BFLayerBalloonGenInfo>([&](auto& r) { r.X = x, r.Y = y, r.BalloonGenType = type; });
}
std::shared_ptr<BFLayerCellInfo> Layer(int32_t x, int32_t y, CellLayerKind layer, int32_t hp) {
  return Rec<BFLayerCellInfo>([&](auto& r) { r.CoordX = x, r.CoordY = y, r.CellType = layer, r.HP = hp; });
}
// The order of the cells is kept, since the builder derives the direction and the first and last
// cell of a ruler from it.
std::shared_ptr<BFLayerRulerInfo> Ruler(std::vector<BoardCoord> cells) {
  return Rec<BFLayerRulerInfo>([&](auto& r) {
    for (BoardCoord c : cells)
      r.CoordInfoList.push_back(Rec<BFLayerRulerCoordInfo>([&](auto& n) { n.X = c.X, n.Y = c.Y; }));
  });
}

// A 6 x 12 stage of two rounds that uses every list of the stage map.
BFStageMapData MakeStage() {
  BFStageMapData m;
  m.SizeX = 6;
  m.SizeY = 12;
  // 12 rows at 6 per round make two rounds, so rows 6 to 11 lie outside the opening window.
  m.MaxBoardSizeYPerRound = 6;
  m.MissileEndLineOffset = 2;
  m.CheckBalloonInBoardCount = 3;
  m.IsBubbleNotInitGen = true;
  // The second record carries an image but is no supply cell, so its image must be ignored.
  m.SupplyList = {{0, 0, CellSupplyType::Normal, BlockSupplyMode::Global, SupplyImageType::Duck, {}},
                  {1, 0, CellSupplyType::None, BlockSupplyMode::Global, SupplyImageType::Bubble, {}}};
  // An unknown wall code and a null record sit next to a valid wall; the build must get past both
  // without losing the valid one.
  m.WallList = {Wall(1, 1, BFWallType::Both), Wall(2, 1, static_cast<BFWallType>(7)), nullptr};
  m.PortalList = {
      Rec<BFLayerPortalInfo>([](auto& r) { r.SrcCoordX = 5, r.SrcCoordY = 4, r.DestCoordX = 5, r.DestCoordY = 5; })};
  m.BalloonGenInfoList = {Balloon(3, 0, BFBalloonGenType::Red), Balloon(9, 9, BFBalloonGenType::Red)};
  // Ice and jam both come with 0 hit points to show that they are treated differently, and the
  // record at x = 99 is off the grid.
  m.CellList = {Layer(0, 2, CellLayerKind::Ice, 0), Layer(1, 2, CellLayerKind::Jam, 0),
                Layer(2, 2, CellLayerKind::Pipe, 0), Layer(3, 2, CellLayerKind::Grass, 3),
                Layer(99, 2, CellLayerKind::Ice, 1)};
  m.AnimalList = {
      Rec<BFLayerAnimalInfo>([](auto& r) { r.CoordX = 4, r.CoordY = 4, r.AnimalType = BFAnimalType::Animal_2x2; })};
  // Three candidate cells for two marks, so the generator has a real choice to make.
  m.RandomAnimalList = {Rec<BFLayerRandomAnimalInfo>([](auto& r) {
    r.CoordXList = {0, 1, 2};
    r.CoordYList = {3, 3, 3};
    r.AnimalType = BFAnimalType::Animal_1x1;
    r.MakeCount = 2;
  })};
  // Row 4 holds one case per colour class. The duck has room for all four cells, while the cookie
  // box at x = 5 touches the right edge and loses its right column. The last record lies off the
  // grid and must be skipped.
  m.BlockList = {Block(0, 4, BlockColor::Red, BlockKind::Normal),
                 Block(1, 4, BlockColor::Gimmick, BlockKind::G_HeartRingBox, 1, 3, 5),
                 Block(2, 4, BlockColor::Empty, BlockKind::Normal),
                 Block(3, 4, BlockColor::Unusable, BlockKind::Normal),
                 Block(3, 6, BlockColor::Gimmick, BlockKind::G_Duck2x2, 1),
                 Block(5, 6, BlockColor::Gimmick, BlockKind::G_CookieBox2x2, 4),
                 Block(0, 8, BlockColor::Gimmick, BlockKind::G_Light3x3, 2),
                 Block(40, 40, BlockColor::Red, BlockKind::Normal)};
  // The first cell of a road becomes the frog and the last its goal.
  m.FrogRoadInfoList = {{{0, 5}, {1, 5}, {2, 5}, {3, 5}}};
  m.LayerCarpetInfoList = {Rec<BFLayerCarpetInfo>([](auto& r) {
    r.CoordX = 0, r.CoordY = 6, r.SizeX = 2, r.SizeY = 2;
    r.MissionDataList = {Rec<BFLayerCarpetMissionData>([](auto& g) { g.Count = 3, g.BlockType = BlockColor::Red; }),
                         Rec<BFLayerCarpetMissionData>([](auto& g) { g.Count = 2, g.BlockType = BlockColor::Green; })};
  })};
  // One ruler across, one of a single cell and one running down: the three shapes that get
  // different end markers and directions.
  m.RulerInfoList = {Ruler({{3, 8}, {4, 8}, {5, 8}}), Ruler({{3, 9}}), Ruler({{5, 9}, {5, 10}})};
  // The ends of this walk, x = 0 and x = 2, are not neighbours, so it is open instead of a loop.
  m.MovingWalkInfoList = {Rec<BFLayerMovingwalkInfo>([](auto& r) {
    for (int32_t x = 0; x < 3; ++x)
      r.CoordInfoList.push_back(
          Rec<BFLayerMovingwalkCoordInfo>([&](auto& n) { n.X = x, n.Y = 11, n.MovingwalkType = CellFillKind::Fill; }));
  })};
  return m;
}

TEST(BoardBuilderTest, StepsRunInTheirFixedOrder) {
  BFBoardModel board;
  board.Init();
  BFRandom random;
  random.SetSeed(77);
  std::vector<std::string> calls;
  // The hooks capture the board and the call list by reference, so both are declared first and
  // outlive the build. Each hook checks what is already in place and, where it matters, what is
  // not there yet; moving a build step fails inside the hook concerned.
  BFBoardBuildHooks hooks;
  hooks.ResetSupply = [&] {
    calls.push_back("ResetSupply");
    EXPECT_EQ(board.Width(), 0);  // before the grid is made
  };
  hooks.EnableEmptyFill = [&] {
    calls.push_back("EnableEmptyFill");
    EXPECT_EQ(board.GetCell(0, 2)->Layer, CellLayerKind::Ice);  // layers in stage order
  };
  hooks.FinishSupplySetup = [&] {
    calls.push_back("FinishSupplySetup");
    // Walls, portals, layers and animals are in; the stage blocks are not.
    EXPECT_EQ(board.GetCell(1, 1)->Walls, CellWallKind::Both);
    EXPECT_EQ(board.GetCell(5, 5)->Portal, PortalRole::Dest);
    EXPECT_EQ(board.GetCell(4, 4)->Animal, AnimalType::Animal_2x2);
    EXPECT_EQ(board.GetBlock(0, 4)->Color, BlockColor::Empty);
  };
  hooks.SetFallPaths = [&] {
    calls.push_back("SetFallPaths");
    // Blocks, usability, multi-cell links, carpets, rulers and moving walks come before.
    EXPECT_EQ(board.GetBlock(0, 4)->Color, BlockColor::Red);
    EXPECT_EQ(board.GetCell(3, 4)->Usable, CellUsableKind::Unusable);
    EXPECT_EQ(board.GetBlock(3, 6)->LinkedUidCount(), 3);
    EXPECT_EQ(board.CarpetRegionCount(), 1);
    EXPECT_EQ(board.GetBlock(3, 9)->Kind, BlockKind::G_Ruler);
    EXPECT_EQ(board.GetCell(0, 11)->MovingWalk, CellFillKind::Fill);
  };
  hooks.PlaceInitialBlocks = [&] {
    calls.push_back("PlaceInitialBlocks");
    EXPECT_EQ(board.MaxY(), 12);  // the whole grid until the very end
    // The stage block is on the board by now, but the gimmick lists are filled only after this
    // last hook. A hook that needs heart-ring boxes must look at the blocks themselves.
    EXPECT_FALSE(board.HasHeartRingBoxes());
  };
  ASSERT_TRUE(BFBoardBuilder::Build(board, MakeStage(), random, hooks));
  EXPECT_EQ(calls, (std::vector<std::string>{"ResetSupply", "EnableEmptyFill", "FinishSupplySetup", "SetFallPaths",
                                             "PlaceInitialBlocks"}));
  // Gimmick lists are rebuilt over the whole grid before the window closes to the first round.
  EXPECT_EQ(board.MinY(), 0);
  // The upper bound is exclusive: rows 0 to 5 are in play.
  EXPECT_EQ(board.MaxY(), 6);
  EXPECT_TRUE(board.IsMultiRound());
  EXPECT_EQ(board.HeartRingBoxCount(), 1);
  // The light stands at row 8, below the first window, so it is counted only if the lists are
  // filled before the window closes.
  EXPECT_EQ(board.Light3x3Count(), 1);
}

TEST(BoardBuilderTest, BoardSettingsAndCells) {
  BFBoardModel board;
  BFRandom random;
  random.SetSeed(77);
  // Hooks are optional, and Build is called here on a board without a prior Init.
  ASSERT_TRUE(BFBoardBuilder::Build(board, MakeStage(), random));
  EXPECT_EQ(board.Width(), 6);
  EXPECT_EQ(board.Height(), 12);
  EXPECT_EQ(board.RowsPerRound(), 6);
  EXPECT_EQ(board.MissileEndLineOffset(), 2);
  EXPECT_EQ(board.CheckBalloonInBoardCount(), 3);
  EXPECT_TRUE(board.IsBubbleNotInitGen());
  EXPECT_TRUE(board.HasPortals());
  EXPECT_FALSE(board.HasFallDirections());

  EXPECT_EQ(board.GetCell(0, 0)->SupplyType, CellSupplyType::Normal);
  EXPECT_EQ(board.GetCell(0, 0)->SupplyImage, SupplyImageType::Duck);
  EXPECT_EQ(board.GetCell(1, 0)->SupplyImage, SupplyImageType::None);  // not a supply cell
  EXPECT_EQ(board.GetCell(2, 1)->Walls, CellWallKind::None);           // unknown wall code
  EXPECT_EQ(board.GetCell(5, 4)->Portal, PortalRole::Src);
  // The stage has one record for the pair, but both ends must point at each other so that either
  // can be followed.
  EXPECT_EQ(board.GetCell(5, 4)->PortalPartner, BoardCoord(5, 5));
  EXPECT_EQ(board.GetCell(5, 5)->PortalPartner, BoardCoord(5, 4));
  EXPECT_EQ(board.BalloonGeneratorCount(), 1);  // the off-grid record is dropped
  EXPECT_EQ(board.GetCell(3, 0)->BalloonGen, BalloonGenType::Red);

  // Collectable layers get at least one hit point; jam keeps what the stage says.
  EXPECT_EQ(board.GetCell(0, 2)->LayerHP, 1);
  EXPECT_EQ(board.GetCell(1, 2)->LayerHP, 0);
  EXPECT_EQ(board.GetCell(3, 2)->LayerHP, 3);
  // No stage block was given for this cell: the pipe layer alone closes it and marks its block
  // unusable. Ice leaves its cell usable.
  EXPECT_EQ(board.GetCell(2, 2)->Usable, CellUsableKind::Unusable);
  EXPECT_EQ(board.GetBlock(2, 2)->Color, BlockColor::Unusable);
  EXPECT_EQ(board.GetCell(0, 2)->Usable, CellUsableKind::Usable);
}

TEST(BoardBuilderTest, RandomAnimalsDrawOncePerMark) {
  BFStageMapData stage = MakeStage();
  auto countMarks = [](const BFBoardModel& b) {
    int32_t n = 0;
    // The comparison adds 1 for a marked cell and 0 otherwise.
    for (int32_t x = 0; x < 3; ++x) n += b.GetCell(x, 3)->Animal == AnimalType::Animal_1x1;
    return n;
  };
  BFBoardModel a, b;
  BFRandom ra, rb;
  ra.SetSeed(4242);
  rb.SetSeed(4242);
  BFBoardBuilder::Build(a, stage, ra);
  BFBoardBuilder::Build(b, stage, rb);
  // Two marks cost exactly two draws, and no other step of this build draws. An extra draw in the
  // builder would shift all later results for a given seed.
  EXPECT_EQ(ra.DrawCount(), 2u);
  EXPECT_EQ(countMarks(a), 2);
  EXPECT_EQ(BFBoardText::Print(a), BFBoardText::Print(b));
  for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(a.GetCell(x, 3)->Animal, b.GetCell(x, 3)->Animal);

  // More marks than candidates: every candidate once, no extra draws.
  stage.RandomAnimalList[0]->MakeCount = 9;
  BFBoardModel c;
  BFRandom rc;
  rc.SetSeed(1);
  BFBoardBuilder::Build(c, stage, rc);
  EXPECT_EQ(rc.DrawCount(), 3u);
  EXPECT_EQ(countMarks(c), 3);
}

TEST(BoardBuilderTest, StageBlocksFrogRoadsAndMultiCellBlocks) {
  BFBoardModel board;
  BFRandom random;
  random.SetSeed(77);
  ASSERT_TRUE(BFBoardBuilder::Build(board, MakeStage(), random));
  EXPECT_TRUE(board.GetBlock(0, 4)->IsStagePlaced);
  // The record for (2, 4) has an Empty colour and therefore does not count as a placed block.
  EXPECT_FALSE(board.GetBlock(2, 4)->IsStagePlaced);
  const BFBoardBlock* ring = board.GetBlock(1, 4);
  EXPECT_EQ(ring->Value01, 0);  // 3 - 5, not below 0
  EXPECT_EQ(ring->Value01Init, 3);
  // An Unusable block also closes its cell; the red one leaves its cell open.
  EXPECT_EQ(board.GetCell(3, 4)->Usable, CellUsableKind::Unusable);
  EXPECT_EQ(board.GetCell(0, 4)->Usable, CellUsableKind::Usable);

  const BFBoardBlock* frog = board.GetBlock(0, 5);
  EXPECT_EQ(frog->Kind, BlockKind::G_Frog);
  EXPECT_EQ(frog->Color, BlockColor::Gimmick);
  EXPECT_EQ(frog->GimmickHP, 1);
  EXPECT_EQ(board.GetBlock(3, 5)->Kind, BlockKind::G_FrogGoal);
  // The goal starts with 100 hit points and the frog with 1.
  EXPECT_EQ(board.GetBlock(3, 5)->GimmickHP, 100);
  // Both ends of the road count as railroad cells, along with those between them.
  for (int32_t x = 0; x < 4; ++x) EXPECT_TRUE(board.GetCell(x, 5)->IsRailroad);
  EXPECT_FALSE(board.GetCell(4, 5)->IsRailroad);
  ASSERT_EQ(board.RailroadPathCount(), 1);
  // Comparing pointers shows that the path refers to the block on the board and not to a copy.
  EXPECT_EQ(board.GetRailroadPath(0)->Frog, frog);

  const BFBoardBlock* duck = board.GetBlock(3, 6);
  // Parts are linked row by row after the origin, and the index into LinkedUids follows that
  // order. The parent holds the links, and each part points back through ParentUid.
  const BoardCoord duckParts[] = {{4, 6}, {3, 7}, {4, 7}};
  for (int32_t i = 0; i < 3; ++i) {
    const BFBoardBlock* part = board.GetBlock(duckParts[i].X, duckParts[i].Y);
    EXPECT_EQ(duck->GetLinkedUid(i), part->Uid);
    EXPECT_EQ(part->ParentUid, duck->Uid);
    EXPECT_EQ(part->Kind, BlockKind::G_Duck2x2);
    EXPECT_EQ(part->GimmickHPInit, 1);
  }
  // A 2x2 block against the right edge links only the cell that exists.
  const BFBoardBlock* cookie = board.GetBlock(5, 6);
  ASSERT_EQ(cookie->LinkedUidCount(), 1);
  // With x = 6 off the grid, only the cell below the origin is left, and it takes index 0 instead
  // of keeping a gap.
  EXPECT_EQ(cookie->GetLinkedUid(0), board.GetBlock(5, 7)->Uid);

  const BFBoardBlock* light = board.GetBlock(0, 8);
  ASSERT_EQ(light->LinkedUidCount(), 8);
  // The same row order for a 3x3 block: 9 cells less the origin give 8 links.
  const BoardCoord lightParts[] = {{1, 8}, {2, 8}, {0, 9}, {1, 9}, {2, 9}, {0, 10}, {1, 10}, {2, 10}};
  for (int32_t i = 0; i < 8; ++i)
    EXPECT_EQ(light->GetLinkedUid(i), board.GetBlock(lightParts[i].X, lightParts[i].Y)->Uid) << i;
}

TEST(BoardBuilderTest, CarpetsRulersAndMovingWalks) {
  BFBoardModel board;
  BFRandom random;
  random.SetSeed(77);
  ASSERT_TRUE(BFBoardBuilder::Build(board, MakeStage(), random));
  const BFCarpetRegion* carpet = board.GetCarpetRegion(0);
  // The edges are exclusive: 0 + 2 = 2 and 6 + 2 = 8, so the carpet covers columns 0 and 1 of rows
  // 6 and 7.
  EXPECT_EQ(carpet->Right(), 2);
  EXPECT_EQ(carpet->Bottom(), 8);
  // ASSERT stops here if a goal is missing, before GetGoal(1) is dereferenced.
  ASSERT_EQ(carpet->GoalCount(), 2);
  EXPECT_EQ(carpet->GetGoal(1)->Color, BlockColor::Green);
  EXPECT_EQ(carpet->GetGoal(1)->Target, 2);

  struct RulerCell {
    BoardCoord at;
    int32_t v1, v2, v3;
  };
  // Value01 numbers the rulers from 1 in stage order. Value02 counts the cells from 1, but the
  // last cell of a longer ruler holds 10000 and a single cell holds 9999. Value03 is 1 for a ruler
  // running right and 3 for one running down; a single cell, having no direction of its own, also
  // gets 3.
  const RulerCell rulers[] = {
      {{3, 8}, 1, 1, 1},    {{4, 8}, 1, 2, 1},      {{5, 8}, 1, 10000, 1},  // runs to the right
      {{3, 9}, 2, 9999, 3},                                                 // one cell
      {{5, 9}, 3, 1, 3},    {{5, 10}, 3, 10000, 3},                         // runs down
  };
  for (const RulerCell& r : rulers) {
    const BFBoardBlock* b = board.GetBlock(r.at.X, r.at.Y);
    SCOPED_TRACE(r.at.ToString());
    EXPECT_EQ(b->Kind, BlockKind::G_Ruler);
    EXPECT_EQ(b->Color, BlockColor::Gimmick);
    EXPECT_EQ(b->GimmickHP, 1);
    EXPECT_EQ(b->Value01, r.v1);
    EXPECT_EQ(b->Value02, r.v2);
    EXPECT_EQ(b->Value03, r.v3);
  }

  ASSERT_TRUE(board.HasFillPaths());
  EXPECT_EQ(board.GetCell(1, 11)->MovingWalkPrev, BoardCoord(0, 11));
  EXPECT_EQ(board.GetCell(1, 11)->MovingWalkNext, BoardCoord(2, 11));
  EXPECT_EQ(board.GetCell(0, 11)->MovingWalkSide, FillPathSide::Right);  // open walk: its last segment
  // The walk stops at this cell, so there is no side to move on to.
  EXPECT_EQ(board.GetCell(2, 11)->MovingWalkSide, FillPathSide::None);
}

TEST(BoardBuilderTest, StageWithoutRowsPerRoundIsPlayedAsOneRound) {
  BFStageMapData stage = MakeStage();
  // With no rows per round the build falls back to the full height of 12 as a single round and
  // logs one warning instead of failing.
  stage.MaxBoardSizeYPerRound = 0;
  BFBoardModel board;
  BFRandom random;
  random.SetSeed(3);
  engine::ScopedLogCapture log;
  ASSERT_TRUE(BFBoardBuilder::Build(board, stage, random));
  EXPECT_EQ(board.MaxY(), 12);
  EXPECT_FALSE(board.IsMultiRound());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(BoardBuilderTest, UnusableBoardSizeIsRefused) {
  // A zero width, a negative height and an oversized grid of 5000 * 5000 = 25000000 cells are each
  // refused.
  for (auto [w, h] : {std::pair{0, 8}, std::pair{8, -1}, std::pair{5000, 5000}}) {
    BFStageMapData stage;
    stage.SizeX = w;
    stage.SizeY = h;
    stage.MaxBoardSizeYPerRound = 8;
    BFBoardModel board;
    BFRandom random;
    random.SetSeed(3);
    // The capture has to exist before Build runs, or the error would go uncounted.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(BFBoardBuilder::Build(board, stage, random)) << w << " x " << h;
    // A refused build leaves no blocks behind, and lookups on the board give null, so callers must
    // check the result of Build before using it.
    EXPECT_EQ(board.BlockCount(), 0);
    EXPECT_EQ(board.GetBlock(0, 0), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  }
}

TEST(BoardBuilderTest, ADefaultStageMapIsAnEightByEightBoard) {
  BFBoardModel board;
  BFRandom random;
  random.SetSeed(3);
  BFStageMapData stage;
  // Width and height keep their defaults. Only the rows per round are set, since 0 would bring in
  // the single-round fallback and its warning.
  stage.MaxBoardSizeYPerRound = 8;
  ASSERT_TRUE(BFBoardBuilder::Build(board, stage, random));
  EXPECT_EQ(board.BlockCount(), 64);
  EXPECT_EQ(random.DrawCount(), 0u);
  // Cells that no record mentions must come out usable.
  for (const BFBoardCell* c : board.Cells()) EXPECT_EQ(c->Usable, CellUsableKind::Usable);
}

}  // namespace
