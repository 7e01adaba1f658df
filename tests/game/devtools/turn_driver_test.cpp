// Whole moves on content stages through the headless turn driver, and velmira-stage play run
// in-process on the compiled content.
#include "tests/support/devtools/headless_play_fixture.h"

#include "game/devtools/stage_tool.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_phase.h"

#include <algorithm>
#include <sstream>

namespace golden_test {
namespace {

// A quiet board: nothing left to match and no hole left to fill.
void ExpectQuiet(BFHeadlessStage& driver) {
  BFBoardModel& board = driver.Board();
  for (int32_t y = board.MinY(); y < board.PlayableMaxY(); ++y)
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x) {
      const BFBoardBlock* b = board.GetBlock(x, y);
      if (b != nullptr && board.IsPlayableCell(x, y)) {
        EXPECT_NE(b->Color, BlockColor::Empty) << x << "," << y;
      }
    }
  EXPECT_FALSE(driver.Processor.ProcessPendingMatches()) << "a match was left on the settled board";
  // Where a special forms is picked by the fall marks: a move starts with none left from the last.
  for (const BFBoardBlock* b : board.Blocks())
    EXPECT_EQ(b->FallStepCount(), 0) << b->Position.X << "," << b->Position.Y;
  // Skip mode refuses every record; a move hands them all back.
  EXPECT_EQ(driver.Director.RefusedEventCount(), 0);
}

TEST(HeadlessTurnDriverTest, AWholeMoveSettlesSpendsOneMoveAndScores) {
  auto d = DriveStage(1001, 5);
  BFHeadlessStage& driver = *d;
  const std::string before = BFBoardText::Print(driver.Board());
  const int32_t movesLeft = driver.PlayState().MovesLeft;

  // Column 2 gets a third yellow.
  const auto move = driver.PlayMove({2, 4}, {3, 4});
  ASSERT_EQ(move.Outcome, Outcome::Played);
  EXPECT_FALSE(move.Unsettled);
  EXPECT_GE(move.StepDowns, 1);
  EXPECT_EQ(driver.PlayState().MovesUsed, 1);
  EXPECT_EQ(driver.PlayState().MovesLeft, movesLeft - 1);
  EXPECT_GT(driver.PlayState().GradePoint, 0);
  EXPECT_NE(BFBoardText::Print(driver.Board()), before);
  ExpectQuiet(driver);
}

TEST(HeadlessTurnDriverTest, TheSameSeedAndSwapsGiveTheSameBoardScoreAndDraws) {
  auto play = [] {
    auto d = DriveStage(1001, 5);
    d->PlayMove({2, 4}, {3, 4});
    // Whatever the first move left, play the first move the scanner finds.
    BFBoardModel& board = d->Board();
    bool played = false;
    for (int32_t y = board.MinY(); y < board.PlayableMaxY() && !played; ++y)
      for (int32_t x = board.MinX(); x + 1 < board.MaxX() && !played; ++x)
        played = d->PlayMove({x, y}, {x + 1, y}).Outcome == Outcome::Played;
    return fmt::format("{}{} {} {}", BFBoardText::Print(board), d->PlayState().GradePoint,
                       d->Builder.Random.DrawCount(), d->PlayState().MovesUsed);
  };
  const std::string first = play();
  EXPECT_EQ(play(), first);
}

TEST(HeadlessTurnDriverTest, RefusedSwapsChangeNothingAndSpendNoMove) {
  struct Case {
    const char* name;
    BoardCoord a, b;
    Outcome expected;
  };
  const Case cases[] = {
      {"diagonal", {2, 4}, {3, 5}, Outcome::NotNeighbours},  {"two apart", {1, 4}, {3, 4}, Outcome::NotNeighbours},
      {"same cell", {2, 4}, {2, 4}, Outcome::NotNeighbours}, {"off the board", {6, 4}, {7, 4}, Outcome::OffBoard},
      {"negative cell", {0, -1}, {0, 0}, Outcome::OffBoard}, {"no match", {2, 3}, {2, 4}, Outcome::NoMatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = DriveStage(1001, 5);
    const std::string before = BFBoardText::Print(d->Board());
    const uint64_t draws = d->Builder.Random.DrawCount();
    EXPECT_EQ(d->PlayMove(c.a, c.b).Outcome, c.expected);
    EXPECT_EQ(d->PlayState().MovesUsed, 0);
    EXPECT_EQ(BFBoardText::Print(d->Board()), before);
    EXPECT_EQ(d->Builder.Random.DrawCount(), draws);
  }
}

TEST(HeadlessTurnDriverTest, AWallBetweenTheCellsRefusesAMatchingSwap) {
  for (auto [a, b, wall] : {std::tuple{BoardCoord{2, 4}, BoardCoord{3, 4}, CellWallKind::LeftRight},
                            std::tuple{BoardCoord{3, 4}, BoardCoord{2, 4}, CellWallKind::LeftRight}}) {
    auto d = DriveStage(1001, 5);
    // The wall on the right side of the left cell.
    d->Board().SetCellWalls(2, 4, wall);
    EXPECT_EQ(d->PlayMove(a, b).Outcome, Outcome::WallBetween);
    EXPECT_EQ(d->PlayState().MovesUsed, 0);
  }
  // A wall under a cell stops a vertical swap; (4,1) and (4,2) make a match otherwise.
  auto d = DriveStage(1016, 5);
  d->Board().SetCellWalls(4, 1, CellWallKind::TopBottom);
  EXPECT_EQ(d->PlayMove({4, 2}, {4, 1}).Outcome, Outcome::WallBetween);
  d->Board().SetCellWalls(4, 1, CellWallKind::None);
  EXPECT_EQ(d->PlayMove({4, 2}, {4, 1}).Outcome, Outcome::Played);
}

TEST(HeadlessTurnDriverTest, SwappingAGimmickBombSetsItOff) {
  auto d = DriveStage(1017, 5);
  BFHeadlessStage& driver = *d;
  ASSERT_EQ(BFBoardText::CellCode(driver.Board(), 1, 3), "$WingBomb");
  // A swapped bomb goes off without a match of its own.
  const auto move = driver.PlayMove({1, 3}, {1, 4});
  ASSERT_EQ(move.Outcome, Outcome::Played);
  EXPECT_FALSE(move.Unsettled);
  EXPECT_EQ(BFBoardText::Print(driver.Board()).find("$WingBomb"), std::string::npos);
  EXPECT_EQ(driver.PlayState().MovesUsed, 1);
  ExpectQuiet(driver);
}

// The end of a turn on a board whose last step down moved nothing: a balloon that flies away
// from the top row leaves a hole, and the turn's own step down must fill it.
TEST(HeadlessTurnDriverTest, ABalloonFlyingAwayAfterAQuietFallIsRefilledBeforeTheTurnEnds) {
  auto d = DriveStage(1035, 3);
  ASSERT_NE(d, nullptr);
  BFHeadlessStage& driver = *d;
  ASSERT_TRUE(driver.IsWaitingForInput());
  BFBoardModel& board = driver.Board();
  BFBoardBlock* top = nullptr;
  for (int32_t x = board.MinX(); x < board.MaxX() && top == nullptr; ++x)
    if (BFBoardBlock* b = board.GetBlock(x, board.MinY());
        b != nullptr && board.IsOpenCell(x, board.MinY()) && b->IsPlainColorBlock() && !b->IsMultiCell())
      top = b;
  ASSERT_NE(top, nullptr);
  const BoardCoord cell = top->Position;
  top->Setup(BlockColor::Gimmick, BlockKind::G_Balloon, BlockPropKind::None, BlockPropExtKind::None, 1, 0, 0,
             static_cast<int32_t>(BlockColor::Red), 0, 0);

  const uint32_t fallsBefore = driver.PlayState().TotalStepDownCount;
  driver.Logic.InputState.TurnCount = BFTurnCountType::DecTurn;
  ASSERT_TRUE(driver.Logic.Flow->ChangePhase(BFIngamePhaseType::PreEndTurn, nullptr));
  // Up to the frame in which the end of the turn asks for the next phase.
  for (int32_t frame = 0; frame < 100; ++frame) {
    const BFIngamePhase* phase = driver.Logic.Flow->CurrentPhase();
    ASSERT_NE(phase, nullptr);
    ASSERT_EQ(phase->GetPhaseType(), BFIngamePhaseType::PreEndTurn);
    if (phase->IsChangeRequested()) break;
    driver.Logic.FrameStep(0.0f);
  }
  EXPECT_GT(driver.PlayState().TotalStepDownCount, fallsBefore);
  const BFBoardBlock* now = board.GetBlock(cell.X, cell.Y);
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now->Color, BlockColor::Empty);
  EXPECT_NE(now->Kind, BlockKind::G_Balloon);
}

// The end of a turn and the start of the next keep a quiet board quiet unless they change it;
// whatever they change must be matched before the next move.
TEST(HeadlessTurnDriverTest, EveryMoveOfTheEndTurnGimmickStagesWaitsOnAQuietBoard) {
  for (const uint32_t stage : {1032u, 1033u, 1034u, 1035u, 1036u, 1037u, 1038u, 1039u, 1040u, 1041u}) {
    for (const int32_t seed : {1, 2}) {
      auto d = DriveStage(stage, seed);
      ASSERT_NE(d, nullptr);
      BFHeadlessStage& driver = *d;
      for (int32_t move = 0; move < 12 && driver.IsWaitingForInput(); ++move) {
        SCOPED_TRACE(fmt::format("stage {} seed {} move {}", stage, seed, move));
        if (PlayFirstLegalSwap(driver).Outcome != Outcome::Played) break;
        if (driver.IsWaitingForInput()) ExpectQuiet(driver);
      }
    }
  }
}

// Cells holding a special block (Fish .. CandyRainbow).
std::vector<BoardCoord> SpecialCells(BFBoardModel& board) {
  std::vector<BoardCoord> cells;
  for (int32_t y = board.MinY(); y < board.MaxY(); ++y)
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
      if (const BFBoardBlock* b = board.GetBlock(x, y);
          b != nullptr && b->Kind >= BlockKind::Fish && b->Kind <= BlockKind::CandyRainbow)
        cells.push_back({x, y});
  return cells;
}

TEST(HeadlessTurnDriverTest, AMatchThroughSpecialBlocksSetsThemOff) {
  auto d = DriveStage(1016, 11);
  BFHeadlessStage& driver = *d;
  const std::vector<BoardCoord> before = SpecialCells(driver.Board());
  ASSERT_EQ(before.size(), 5u);
  ASSERT_EQ(driver.Board().GetBlock(2, 4)->Kind, BlockKind::CandyBomb);
  // The purple goes into a row and a column of purples beside the candy bomb and the stripes.
  const auto move = driver.PlayMove({1, 4}, {2, 4});
  ASSERT_EQ(move.Outcome, Outcome::Played);
  EXPECT_FALSE(move.Unsettled);
  EXPECT_LT(SpecialCells(driver.Board()).size(), before.size());
  // Both stripes and the diagonal went off in the cascade.
  const std::vector<BoardCoord> after = SpecialCells(driver.Board());
  for (BoardCoord c : {BoardCoord{1, 2}, BoardCoord{3, 2}, BoardCoord{0, 5}})
    EXPECT_EQ(std::count(after.begin(), after.end(), c), 0) << c.X << "," << c.Y;
  ExpectQuiet(driver);
}

// Without presentation the rules take no records at all; every snapshot a move makes (specials,
// flyers and gimmicks among them) must still go back to the pool, and none twice.
TEST(HeadlessTurnDriverTest, MovesWithoutPresentationTakeNoRecordsAndGiveBackEverySnapshot) {
  for (const uint32_t stage : {1004u, 1016u, 1017u, 1021u}) {
    auto d = DriveStage(stage, 3);
    ASSERT_NE(d, nullptr);
    BFHeadlessStage& driver = *d;
    EXPECT_FALSE(driver.Director.TakesRecords()) << stage;
    const int32_t taken = BFBlockEvent::TakenCount();
    for (int32_t move = 0; move < 4 && driver.IsWaitingForInput(); ++move) {
      if (PlayFirstLegalSwap(driver).Outcome != Outcome::Played) break;
      EXPECT_EQ(BFBlockEvent::TakenCount(), taken) << stage << " move " << move;
      EXPECT_EQ(driver.Director.RefusedEventCount(), 0) << stage << " move " << move;
    }
    // The rest of the game, the finish time of a clear included.
    if (driver.IsWaitingForInput()) {
      EXPECT_NE(PlayComputerGame(driver).End, BFHeadlessStage::GameEnd::Fault) << stage;
    }
    EXPECT_EQ(BFBlockEvent::TakenCount(), taken) << stage;
  }
}

struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

ToolRun Play(std::vector<std::string> swaps, uint32_t stage = 1001) {
  std::vector<std::string> args = {"play",   "--tables", CompiledTables(), "--stage", std::to_string(stage),
                                   "--seed", "5"};
  for (const std::string& s : swaps) {
    args.push_back("--swap");
    args.push_back(s);
  }
  std::ostringstream out, err;
  ToolRun run;
  run.code = BFStageTool::Run(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(StageToolPlayTest, PrintsTheBoardScoreAndMissionsAfterEachMove) {
  const ToolRun run = Play({"2,4,3,4", "0,0,3,3", "2,4,3,4"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The same move through the driver gives the board the tool prints.
  auto d = DriveStage(1001, 5);
  const std::string first = BFBoardText::Print(d->Board());
  d->PlayMove({2, 4}, {3, 4});
  const std::string after = BFBoardText::Print(d->Board());
  std::string expected = first + "seed 5\nmove 1: swap 2,4 3,4\n" + after;
  expected += fmt::format("score {}\n", d->PlayState().GradePoint);
  for (int32_t i = 0; i < d->PlayState().MissionCount(); ++i)
    expected += fmt::format("mission {}: {}/{}\n", i, d->PlayState().GetMission(i)->Collected,
                            d->PlayState().GetMission(i)->Target);
  EXPECT_EQ(run.out.substr(0, expected.size()), expected);
  EXPECT_NE(run.out.find("swap 0,0 3,3 refused: the cells are not neighbours\n"), std::string::npos);
  EXPECT_NE(run.out.find("swap 2,4 3,4 refused: the swap makes no match\n"), std::string::npos);
  EXPECT_NE(run.out.find("moves used 1\n"), std::string::npos) << run.out;
}

TEST(StageToolPlayTest, BadArgumentsAreUsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"play", "--tables", "x", "--stage", "1001"}, "play needs at least one --swap"},
      {{"play", "--tables", "x", "--stage", "1001", "--swap", "1,2,3"}, "is not a swap"},
      {{"play", "--tables", "x", "--stage", "1001", "--swap", "1,2,3,4,5"}, "is not a swap"},
      {{"play", "--tables", "x", "--stage", "1001", "--swap", "a,b,c,d"}, "is not a swap"},
      {{"play", "--tables", "x", "--stage", "1001", "--swap"}, "--swap needs a value"},
      {{"play", "--tables", "x", "--stage", "1001", "--step-down", "--swap", "1,1,1,2"}, "unknown option"},
      {{"board", "--tables", "x", "--stage", "1001", "--swap", "1,1,1,2"}, "unknown option"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(BFStageTool::Run(c.args, out, err), BFStageTool::ExitUsageError) << c.message;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
  const ToolRun missing = Play({"1,1,1,2"}, 999999);
  EXPECT_EQ(missing.code, BFStageTool::ExitDataError);
  EXPECT_NE(missing.err.find("999999"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace golden_test
