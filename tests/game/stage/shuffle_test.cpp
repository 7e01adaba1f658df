// The shuffle: who moves, how many passes run, what is shown, and that the result is playable.
#include "turn_fixture.h"

#include <algorithm>
#include <map>

namespace {

std::map<BlockColor, int> ColourCounts(const BFBoardModel& board) {
  std::map<BlockColor, int> counts;
  for (const BFBoardBlock* b : board.Blocks())
    if (b->IsPlainNormal()) ++counts[b->Color];
  return counts;
}

// Plain blocks in three colours, no match and no move in any arrangement: every pass runs.
constexpr const char* kNeverPlayable = "R G B\n$Brick $Brick $Brick";

// No match in place, no move; enough colours and blocks for a playable arrangement.
constexpr const char* kStuck =
    "R G B Y P\n"
    "G B Y P R\n"
    "B Y P R G\n"
    "Y P R G B\n"
    "P R G B Y\n";

using ShuffleTest = TurnTest;

TEST_F(ShuffleTest, FewerThanThreeCandidatesMoveNothingButPlayIsStillShown) {
  // Two plain blocks; a special, a gimmick and a covered block stay out of it.
  Use("R Gx\n$Brick B+j\nY #");
  const std::string before = Text();
  const uint64_t draws = random.DrawCount();

  EXPECT_FALSE(shuffle.Shuffle(0, 2, 0, 3, false));
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(random.DrawCount(), draws);
  const auto shown = Records<ShuffleEvent>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ((std::vector<int32_t>{shown[0]->MinX, shown[0]->MaxX, shown[0]->MinY, shown[0]->MaxY}),
            (std::vector<int32_t>{0, 2, 0, 3}));
  EXPECT_EQ(shown[0]->Blocks.size(), 2u);
  EXPECT_TRUE(std::none_of(board.Blocks().begin(), board.Blocks().end(), [](auto* b) { return b->IsMarked; }));

  // Setting up a board shows nothing.
  Play();
  EXPECT_FALSE(shuffle.Shuffle(0, 2, 0, 3, true));
  EXPECT_TRUE(queue.Queued.empty());
}

TEST_F(ShuffleTest, PassesFollowTheTuningAndEachDrawsTwicePerBlockRecord) {
  struct Row {
    int32_t loops;
    int32_t setupLoops;
    bool forSetting;
    uint64_t passes;
  };
  const Row rows[] = {
      {0, 9, false, 1},  // one pass, no test of the board
      {3, 9, false, 4},
      {9, 2, true, 3},
      {9, 0, true, 1},
  };
  for (const Row& row : rows) {
    Use(kNeverPlayable);
    properties.m_MaxShuffleLoopCount = row.loops;
    properties.m_MaxShuffleLoopCountForSettingBoard = row.setupLoops;
    const uint64_t draws = random.DrawCount();
    EXPECT_TRUE(shuffle.Shuffle(0, 3, 0, 2, row.forSetting));
    // 2 x W x H attempts per pass, two draws each, however few the candidates.
    EXPECT_EQ(random.DrawCount() - draws, row.passes * 2 * 6 * 2) << row.loops << " " << row.forSetting;
    Play();
  }
}

TEST_F(ShuffleTest, SameGeneratorStateSameArrangement) {
  Use(kStuck);
  random.SetSeed(41);
  shuffle.Shuffle(0, 5, 0, 5, true);
  const std::string first = Text();

  Use(kStuck);
  random.SetSeed(41);
  shuffle.Shuffle(0, 5, 0, 5, true);
  EXPECT_EQ(Text(), first);

  Use(kStuck);
  random.SetSeed(42);
  shuffle.Shuffle(0, 5, 0, 5, true);
  EXPECT_NE(Text(), first);

  // Recorded stages replay through this exact arrangement: candidates in block-list order,
  // two draws per attempt, 2 x W x H attempts.
  Use("R G B Y\nP O R G\nB Y P O");
  properties.m_MaxShuffleLoopCount = 0;
  random.SetSeed(7);
  shuffle.Shuffle(0, 4, 0, 3, false);
  EXPECT_EQ(Text(), "Y G B R\nB O G P\nP O R Y\n");
}

TEST_F(ShuffleTest, ResultHasNoMatchInPlaceAndAMove) {
  for (int32_t seed : {1, 2, 3, 99}) {
    Use(kStuck);
    ASSERT_FALSE(scanner.HasPossibleMove(0, 5, 0, 5));
    const auto colours = ColourCounts(board);
    random.SetSeed(seed);
    EXPECT_TRUE(shuffle.Shuffle(0, 5, 0, 5, false)) << seed;
    EXPECT_FALSE(scanner.HasMatchInWindow(0, 5, 0, 5)) << seed << "\n" << Text();
    EXPECT_TRUE(scanner.HasPossibleMove(0, 5, 0, 5)) << seed << "\n" << Text();
    EXPECT_FALSE(scanner.HasRainbowMove()) << seed;
    EXPECT_EQ(ColourCounts(board), colours);
    // Every block record still sits at the cell it is listed at.
    for (int32_t i = 0; i < board.BlockCount(); ++i) EXPECT_EQ(board.Blocks()[i]->Position, (BoardCoord{i % 5, i / 5}));
    ASSERT_EQ(Records<ShuffleEvent>().size(), 1u);
    EXPECT_EQ(Records<ShuffleEvent>()[0]->Blocks.size(), 25u);
    Play();
  }
}

TEST_F(ShuffleTest, OnlyMarkedPlainBlocksInsideTheRectangleOnOpenCellsMove) {
  // Rectangle: columns 0 .. 3, rows 0 .. 2. Outside: column 4 and row 3.
  Use("R G B Y P\n"
      "Gx B+j Y P R\n"
      "B $Brick P R G\n"
      "Y P R G B\n");
  const std::string fixedCells[] = {Code(0, 1), Code(1, 1), Code(1, 2)};
  std::vector<std::string> outside;
  for (int32_t y = 0; y < 4; ++y) outside.push_back(Code(4, y));
  for (int32_t x = 0; x < 4; ++x) outside.push_back(Code(x, 3));

  for (int32_t seed = 1; seed <= 5; ++seed) {
    random.SetSeed(seed);
    shuffle.Shuffle(0, 4, 0, 3, false);
    EXPECT_EQ(Code(0, 1), fixedCells[0]);
    EXPECT_EQ(Code(1, 1), fixedCells[1]);
    EXPECT_EQ(Code(1, 2), fixedCells[2]);
    std::vector<std::string> now;
    for (int32_t y = 0; y < 4; ++y) now.push_back(Code(4, y));
    for (int32_t x = 0; x < 4; ++x) now.push_back(Code(x, 3));
    EXPECT_EQ(now, outside) << seed;
    Play();
  }

  // Above the active window nothing is a candidate, even inside the rectangle.
  Use("R G B\nY P R\nG B Y\nP Y G");
  board.SetWindow(board.MinX(), board.MaxX(), 1, board.MaxY());
  const std::string top = Code(0, 0) + Code(1, 0) + Code(2, 0);
  const std::string window = Text();
  random.SetSeed(3);
  EXPECT_TRUE(shuffle.Shuffle(0, 3, 0, 4, true));
  EXPECT_EQ(Code(0, 0) + Code(1, 0) + Code(2, 0), top);
  EXPECT_NE(Text(), window);
}

TEST_F(ShuffleTest, InitNeedsBoardScannerGeneratorAndTuning) {
  BFBoardShuffle s;
  EXPECT_FALSE(s.Init(nullptr, &scanner, &director, nullptr, &random, &properties));
  EXPECT_FALSE(s.Init(&board, nullptr, &director, nullptr, &random, &properties));
  EXPECT_FALSE(s.Init(&board, &scanner, &director, nullptr, nullptr, &properties));
  EXPECT_FALSE(s.Init(&board, &scanner, &director, nullptr, &random, nullptr));
  EXPECT_FALSE(s.Shuffle(0, 1, 0, 1, false));
  EXPECT_FALSE(s.ShufflePass());
}

}  // namespace
