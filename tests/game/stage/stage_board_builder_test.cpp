// Building a stage's board from its table record: play state and seed, the shuffle of a board
// without a move, refused stages, the settling during play with its new-block assists, and the
// removal of blocks the tools ask for.
#include "tests/support/stage/golden_fixture.h"

#include "game/rules/model/board_cell.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace golden_test {
namespace {

std::shared_ptr<BFGenDataInfo> Gen(BlockColor colour) {
  auto gen = std::make_shared<BFGenDataInfo>();
  gen->BlockType = colour;
  gen->Rate = 100;
  return gen;
}

std::shared_ptr<BFBlockInfo> Placed(int32_t x, int32_t y, BlockColor colour, BlockKind kind = BlockKind::None,
                                    int32_t hp = 0) {
  auto block = std::make_shared<BFBlockInfo>();
  block->X = x;
  block->Y = y;
  block->BlockType = colour;
  block->BlockTypeExt = kind;
  block->GimmickHP = hp;
  return block;
}

BlockColor ColourOf(char c) {
  switch (c) {
    case 'R':
      return BlockColor::Red;
    case 'G':
      return BlockColor::Green;
    case 'B':
      return BlockColor::Sky;
    case 'Y':
      return BlockColor::Yellow;
    case 'P':
      return BlockColor::Purple;
    case '#':
      return BlockColor::Unusable;
    default:
      return BlockColor::None;
  }
}

// A stage with supply along the top row and the given spawn colours; rows, when given, place
// a block of that letter on every cell ('.' leaves the cell to the first fill).
BFStageData MakeStage(int32_t w, int32_t h, std::vector<BlockColor> spawn, std::vector<std::string> rows = {}) {
  BFStageData stage;
  stage.UID = 7001;
  stage.RandomSeed = 31;
  stage.StageType = StageDifficulty::Hard;
  stage.MaxMoveTurnCountNormal = 20;
  stage.MaxMoveTurnCountInfinite = 99;
  stage.GenInfo = std::make_shared<BFBlockGenInfo>();
  for (BlockColor c : spawn) stage.GenInfo->GenList.push_back(Gen(c));
  auto layer = std::make_shared<BFLayerData>();
  layer->SizeX = w;
  layer->SizeY = h;
  layer->MaxBoardSizeYPerRound = h;
  layer->BlockFillType = BFPlacementMode::PlacementNotMatch;
  for (int32_t x = 0; x < w; ++x) {
    auto supply = std::make_shared<BFSupplyInfo>();
    supply->X = x;
    supply->SupplyType = CellSupplyType::Normal;
    layer->SupplyList.push_back(supply);
  }
  for (int32_t y = 0; y < static_cast<int32_t>(rows.size()); ++y)
    for (int32_t x = 0; x < static_cast<int32_t>(rows[static_cast<size_t>(y)].size()); ++x) {
      const BlockColor colour = ColourOf(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
      if (colour != BlockColor::None) layer->BlockList.push_back(Placed(x, y, colour));
    }
  stage.LayerData = layer;
  auto mission = std::make_shared<BFStageMissionData>();
  mission->Count = 10;
  mission->BlockType = BlockColor::Red;
  stage.MissionDataList.push_back(mission);
  return stage;
}

// Every cell placed, red supply only: removing the green block at (1,0) refills it with a red
// one that completes the top row; removing (4,0) refills a red block that matches nothing.
// (1,1) swapped with (1,2) is a move, so the board is never shuffled.
BFStageData RefillStage() { return MakeStage(5, 3, {BlockColor::Red}, {"RGRYB", "YGYBY", "BYGGR"}); }

TEST(StageBoardBuilderTest, PlayStateAndSeedComeFromTheStageRecord) {
  struct Case {
    const char* what;
    std::vector<int32_t> subSeeds;
    std::optional<int32_t> seed;
    std::set<int32_t> expected;
  };
  const Case cases[] = {
      {"the stage's own seed", {}, std::nullopt, {31}},
      {"a given seed", {}, 5, {5}},
      {"one of the sub-seeds", {401, 402}, std::nullopt, {401, 402}},
      {"a given seed over the sub-seeds", {401, 402}, 9, {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BFStageData stage = MakeStage(6, 6, {BlockColor::Red, BlockColor::Green, BlockColor::Sky, BlockColor::Yellow});
    stage.SubRandomSeedList = c.subSeeds;
    stage.PlayerReFulldownRate = 0.25f;
    stage.FinishTimeDropMatchingCheckRate = 0.5f;
    BFStageBoardBuilder builder;
    std::string error;
    ASSERT_TRUE(builder.BuildBoardFromStage(stage, c.seed, &error)) << error;
    EXPECT_EQ(c.expected.count(builder.Random.Seed()), 1u) << builder.Random.Seed();

    const BFStagePlayState& play = builder.PlayState;
    EXPECT_EQ(play.StageUid, 7001u);
    EXPECT_EQ(play.MovesLeft, 20);
    EXPECT_EQ(play.LimitValue, 20);
    EXPECT_EQ(play.Difficulty, StageDifficulty::Hard);
    EXPECT_EQ(play.MissionCount(), 1);
    EXPECT_EQ(play.DefaultSeed, 31);
    EXPECT_EQ(play.SeedList, c.subSeeds);
    EXPECT_FLOAT_EQ(play.PlayerReFulldownRate, 0.25f);
    EXPECT_FLOAT_EQ(play.FinishTimeDropMatchingCheckRate, 0.5f);
    EXPECT_EQ(builder.Board.Width(), 6);
    for (const BFBoardBlock* block : builder.Board.Blocks()) EXPECT_NE(block->Color, BlockColor::Empty);
  }
}

// A retry builds on the same parts again: the same seed must give the same board and the same
// settling, with no rail, conveyor or supply left over from the first build.
TEST(StageBoardBuilderTest, RebuildingOnTheSamePartsReplaysTheStage) {
  for (uint32_t uid : {1013u, 1014u, 1015u}) {
    SCOPED_TRACE(uid);
    std::shared_ptr<BFStageData> stage = ContentStage(uid);
    ASSERT_NE(stage, nullptr);
    BFStageBoardBuilder builder;
    std::vector<std::string> runs;
    for (int run = 0; run < 2; ++run) {
      ASSERT_TRUE(builder.BuildBoardFromStage(*stage, 7));
      std::string text = BFBoardText::Print(builder.Board);
      ASSERT_TRUE(builder.ClearCells({{2, 5}, {3, 5}}));
      builder.RunStepDown();
      builder.Board.MoveFillPaths();
      text += BFBoardText::Print(builder.Board) +
              fmt::format("{} {}", builder.Random.DrawCount(), builder.Board.RailroadPathCount());
      runs.push_back(text);
    }
    EXPECT_EQ(runs[1], runs[0]);
  }
}

TEST(StageBoardBuilderTest, BoardWithoutAMoveIsShuffledUntilPlayable) {
  // No match and no move; five colours of five blocks each.
  BFStageData stage = MakeStage(5, 5, {BlockColor::Red, BlockColor::Green, BlockColor::Sky, BlockColor::Yellow},
                                {"RGBYP", "GBYPR", "BYPRG", "YPRGB", "PRGBY"});
  BFStageBoardBuilder builder;
  ASSERT_TRUE(builder.BuildBoardFromStage(stage, 12));
  EXPECT_TRUE(builder.WasShuffled());
  BFBoardModel& board = builder.Board;
  EXPECT_TRUE(builder.Scanner.HasPossibleMove(0, 5, 0, 5));
  EXPECT_FALSE(builder.Scanner.HasMatchInWindow(0, 5, 0, 5));
  std::map<BlockColor, int> counts;
  for (const BFBoardBlock* block : board.Blocks()) ++counts[block->Color];
  EXPECT_EQ(counts, (std::map<BlockColor, int>{{BlockColor::Red, 5},
                                               {BlockColor::Green, 5},
                                               {BlockColor::Purple, 5},
                                               {BlockColor::Yellow, 5},
                                               {BlockColor::Sky, 5}}));

  // A board with a move stays as placed.
  BFStageBoardBuilder other;
  ASSERT_TRUE(other.BuildBoardFromStage(RefillStage(), 12));
  EXPECT_FALSE(other.WasShuffled());
  EXPECT_EQ(BFBoardText::Print(other.Board), Canonical("R^ G^ R^ Y^ B^\nY G Y B Y\nB Y G G R"));
}

TEST(StageBoardBuilderTest, StageWithoutAUsableBoardIsRefused) {
  BFStageData noLayout = MakeStage(5, 5, {BlockColor::Red});
  noLayout.LayerData.reset();
  BFStageData noSize = MakeStage(5, 5, {BlockColor::Red});
  noSize.LayerData->SizeX = 0;
  struct Case {
    const BFStageData* stage;
    const char* message;
  } cases[] = {{&noLayout, "stage 7001 has no board layout"}, {&noSize, "unusable board size 0 x 5"}};
  for (const Case& c : cases) {
    BFStageBoardBuilder builder;
    std::string error;
    EXPECT_FALSE(builder.BuildBoardFromStage(*c.stage, 1, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(StageBoardBuilderTest, StepDownCountsAndMarksOnlyWhatItChanged) {
  BFStageBoardBuilder builder;
  ASSERT_TRUE(builder.BuildBoardFromStage(RefillStage(), 3));
  const uint64_t draws = builder.Random.DrawCount();
  EXPECT_FALSE(builder.RunStepDown());
  EXPECT_EQ(builder.PlayState.CascadeStepDownCount, 0);
  EXPECT_EQ(builder.PlayState.TotalStepDownCount, 0u);
  EXPECT_EQ(builder.Random.DrawCount(), draws);

  ASSERT_TRUE(builder.ClearCells({{1, 0}}));
  EXPECT_TRUE(builder.RunStepDown());
  EXPECT_EQ(builder.PlayState.CascadeStepDownCount, 1);
  EXPECT_EQ(builder.PlayState.TotalStepDownCount, 1u);
  EXPECT_EQ(builder.Random.DrawCount(), draws + 1);
  for (const BFBoardBlock* block : builder.Board.Blocks())
    EXPECT_EQ(block->IsNewBlock, block->Position == BoardCoord(1, 0)) << block->Position.X << "," << block->Position.Y;
  EXPECT_EQ(builder.Board.GetBlock(1, 0)->Color, BlockColor::Red);

  // The next settling marks only its own new block.
  ASSERT_TRUE(builder.ClearCells({{4, 0}}));
  EXPECT_TRUE(builder.RunStepDown());
  EXPECT_EQ(builder.PlayState.CascadeStepDownCount, 2);
  EXPECT_FALSE(builder.Board.GetBlock(1, 0)->IsNewBlock);
  EXPECT_TRUE(builder.Board.GetBlock(4, 0)->IsNewBlock);
}

// Skill marks are cleared by the first settling of a board and by the first one after a skill
// raised the builder's flag; the flag drops once they are cleared.
TEST(StageBoardBuilderTest, SettlingClearsSkillMarksAfterABuildOrASkill) {
  BFStageBoardBuilder builder;
  auto markAll = [&] {
    for (BFBoardBlock* block : builder.Board.Blocks()) block->IsSkillTarget = true;
  };
  auto anyMarked = [&] {
    return std::any_of(builder.Board.Blocks().begin(), builder.Board.Blocks().end(),
                       [](const BFBoardBlock* b) { return b->IsSkillTarget; });
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(builder.BuildBoardFromStage(RefillStage(), 3));
    EXPECT_TRUE(builder.SkillTargetsMarked);
    markAll();
    ASSERT_TRUE(builder.ClearCells({{1, 0}}));
    EXPECT_TRUE(builder.RunStepDown());
    EXPECT_FALSE(anyMarked());
    EXPECT_FALSE(builder.SkillTargetsMarked);

    // What an executed skill does: marks, then raises the flag.
    markAll();
    builder.SkillTargetsMarked = true;
    EXPECT_FALSE(builder.RunStepDown());
    EXPECT_FALSE(anyMarked());
    EXPECT_FALSE(builder.SkillTargetsMarked);
  }
}

// Two settlings of the refill stage; the first leaves a match with its new block, the second a
// new block that matches nothing beside the old match.
TEST(StageBoardBuilderTest, NewBlockAssistsRunByTheirRates) {
  struct Case {
    const char* what;
    float dropMatchingRate;
    float specialMoveRate;
    bool debugOff;
    bool finishTime;
    int reports;
    bool drawsForSpecialMoves;
  };
  const Case cases[] = {
      {"no assist", 0.0f, 0.0f, false, false, 0, false},
      {"drop matching", 1.0f, 0.0f, false, false, 1, false},
      {"special moves", 0.0f, 1.0f, false, false, 0, true},
      {"special moves switched off", 0.0f, 1.0f, true, false, 0, false},
      {"special moves in the finish time", 0.0f, 1.0f, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BFStageData stage = RefillStage();
    stage.PlayerDropMatchingCheckRate = c.dropMatchingRate;
    stage.PlayerReFulldownRate = c.specialMoveRate;
    BFStageBoardBuilder builder;
    ASSERT_TRUE(builder.BuildBoardFromStage(stage, 3));
    builder.Properties().m_DebugDisableOneMoreMode = c.debugOff;
    builder.PlayState.IsFinishTime = c.finishTime;
    int reports = 0;
    builder.ReportRefillMatches = [&] { ++reports; };
    const uint64_t draws = builder.Random.DrawCount();

    ASSERT_TRUE(builder.ClearCells({{1, 0}}));
    EXPECT_TRUE(builder.RunStepDown());
    ASSERT_TRUE(builder.ClearCells({{4, 0}}));
    EXPECT_TRUE(builder.RunStepDown());
    EXPECT_EQ(reports, c.reports);
    // One supply draw per new block, and one chance draw per settling for special moves.
    if (c.drawsForSpecialMoves)
      EXPECT_GE(builder.Random.DrawCount() - draws, 4u);
    else
      EXPECT_EQ(builder.Random.DrawCount() - draws, 2u);
  }
}

TEST(StageBoardBuilderTest, ClearingRefusesCellsThatAreNotPlainCellsOfTheBoard) {
  BFStageData stage = MakeStage(4, 4, {BlockColor::Red, BlockColor::Green}, {"RGYB", "G..Y", "Y..R", "#BRG"});
  stage.LayerData->BlockList.push_back(Placed(1, 1, BlockColor::Gimmick, BlockKind::G_Duck2x2, 1));
  BFStageBoardBuilder builder;
  ASSERT_TRUE(builder.BuildBoardFromStage(stage, 4));
  const std::string before = BFBoardText::Print(builder.Board);
  ASSERT_EQ(BFBoardText::CellCode(builder.Board, 2, 2), "&");

  struct Case {
    BoardCoord cell;
    const char* message;
  } cases[] = {
      {{9, 9}, "cell (9,9) is off the 4 x 4 board"},
      {{-1, 0}, "cell (-1,0) is off"},
      {{0, 3}, "cell (0,3) is not part of the board"},
      {{1, 1}, "cell (1,1) holds part of a block of several cells"},
      {{2, 2}, "cell (2,2) holds part of a block of several cells"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The good cell listed first is not removed either.
    EXPECT_FALSE(builder.ClearCells({{0, 0}, c.cell}, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(BFBoardText::Print(builder.Board), before);
  }

  ASSERT_TRUE(builder.ClearCells({{0, 0}, {3, 3}}));
  EXPECT_EQ(BFBoardText::CellCode(builder.Board, 0, 0), ".^");
  EXPECT_EQ(BFBoardText::CellCode(builder.Board, 3, 3), ".");
}

}  // namespace
}  // namespace golden_test
