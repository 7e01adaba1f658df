// The stage's computer player on the content stages, taps on gimmick bombs through the turn
// driver, and velmira-stage autoplay run in-process on the compiled content.
#include "tests/support/devtools/headless_play_fixture.h"

#include "game/devtools/stage_tool.h"
#include "game/rules/model/board_block.h"

#include <sstream>

namespace golden_test {
namespace {

// Plays content stages through an in-memory driver and checks that what each move, tap or finish
// time reports agrees with the board and play state it leaves behind. The board tests share one
// pattern: build a driver from a stage uid and a fixed seed, confirm the starting layout, ask for
// a computer move or name a cell, play it, then read the same live state again. The autoplay tests
// go in through the stage tool's command line instead and judge its exit code and printed text.
// Fixed seeds matter throughout, since exact cells, outcomes and replayed output are compared.
TEST(ComputerPlayTest, EveryContentStagePlaysToAResult) {
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(Tables()->GetCategory("StageCategory"));
  ASSERT_TRUE(stages);
  std::shared_ptr<BFAIData> profile = AITable()->GetDataByUID(GameConstants::DefaultAIUID);
  ASSERT_TRUE(profile);
  int32_t games = 0;
  for (const auto& [uid, stage] : stages->Datas) {
    for (int32_t seed : {1, 2}) {
      SCOPED_TRACE(fmt::format("stage {} seed {}", uid, seed));
      auto driver = DriveStage(uid, seed);
      // Read before the game, because playing counts MovesLeft down; afterwards the limit could no
      // longer be recovered from the play state.
      const int32_t moveLimit = driver->PlayState().MovesLeft;
      const BFHeadlessStage::GameResult game = driver->PlayComputerGame();
      EXPECT_FALSE(driver->Computer()->IsActive());
      // A fault ends the whole test here, and the trace above names the stage and seed that caused
      // it.
      ASSERT_NE(game.End, BFHeadlessStage::GameEnd::Fault) << game.FaultText;
      EXPECT_EQ(game.Cleared(), driver->PlayState().AllMissionsComplete());
      EXPECT_GE(game.MovesUsed, 1);
      EXPECT_LE(game.MovesUsed, moveLimit);
      if (game.End == BFHeadlessStage::GameEnd::OutOfMoves) {
        EXPECT_EQ(driver->PlayState().MovesLeft, 0);
      }
      EXPECT_EQ(game.Score, driver->PlayState().GradePoint);
      // The computer game runs the finish time itself on a clear, so the flag must match the
      // result in both directions.
      EXPECT_EQ(game.Cleared(), driver->PlayState().IsFinishTime);
      if (!game.Cleared()) {
        EXPECT_EQ(game.FinishBonus, 0);
      }
      ASSERT_EQ(game.Missions.size(), static_cast<size_t>(driver->PlayState().MissionCount()));
      ++games;
    }
  }
  // Guards against a nearly empty stage table, which would let the loops pass without testing
  // much: 17 stages at 2 seeds each make 34 games.
  EXPECT_GE(games, 2 * 17);
}

TEST(ComputerPlayTest, TheBestValuedBombIsTappedOrSwappedInto) {
  // Only the big bomb is worth anything, and the profile never misses.
  auto table = std::make_shared<BFAICategory>();
  auto row = std::make_shared<BFAIBlockPointData>();
  row->PointType = BFAIPointType::Gimmick;
  row->BlockTypeExt = BlockKind::G_BigBomb;
  row->Point = 1000;
  table->AIBlockPointDataList.push_back(row);
  table->Datas[GameConstants::DefaultAIUID] = PlainProfile();
  // Declared before the driver, so the table is published when the stage is built and the driver
  // is destroyed first.
  const ScopedComputerTable published(table);

  auto driver = DriveStage(1017, 5);
  // Pins the layout that seed 5 deals. If the stage content changes, the test stops here rather
  // than failing later on a puzzling move.
  ASSERT_EQ(BFBoardText::CellCode(driver->Board(), 2, 5), "$BigBomb:2");
  const std::optional<BFHeadlessStage::Move> move = driver->ComputerMove();
  ASSERT_TRUE(move);
  // B is checked for both kinds of move: a swap must end on the bomb, and a tap must name the same
  // cell there.
  EXPECT_EQ(move->B, (BoardCoord{2, 5}));
  const auto result = move->Tap ? driver->PlayTap(move->A) : driver->PlayMove(move->A, move->B);
  ASSERT_EQ(result.Outcome, Outcome::Played);
  EXPECT_FALSE(result.Unsettled);
  // A swap takes one of its two hit points and a tap both; either way it went off.
  EXPECT_EQ(BFBoardText::Print(driver->Board()).find("$BigBomb:2"), std::string::npos);
}

TEST(ComputerPlayTest, ATapSetsOffOnlyAnActiveBombAndOtherwiseSpendsNothing) {
  auto driver = DriveStage(1017, 5);
  // The printed board is the snapshot that the two refused taps are compared with.
  const std::string before = BFBoardText::Print(driver->Board());
  // One refusal of each kind: column 0, row 0 is on the board but holds no bomb, while column -1
  // is outside it. Neither may cost a move.
  EXPECT_EQ(driver->PlayTap({0, 0}).Outcome, Outcome::NotABomb);
  EXPECT_EQ(driver->PlayTap({-1, 3}).Outcome, Outcome::OffBoard);
  EXPECT_EQ(driver->PlayState().MovesUsed, 0);
  EXPECT_EQ(BFBoardText::Print(driver->Board()), before);

  ASSERT_EQ(BFBoardText::CellCode(driver->Board(), 1, 3), "$WingBomb");
  const auto tap = driver->PlayTap({1, 3});
  ASSERT_EQ(tap.Outcome, Outcome::Played);
  EXPECT_FALSE(tap.Unsettled);
  EXPECT_EQ(driver->PlayState().MovesUsed, 1);
  // The search covers the whole board, so no other wing bomb may remain either.
  EXPECT_EQ(BFBoardText::Print(driver->Board()).find("$WingBomb"), std::string::npos);
  // False means the tap left no match waiting. The call could change the board if there were one,
  // so it comes after the text check.
  EXPECT_FALSE(driver->Processor.ProcessPendingMatches());
}

// Counts by enum order, from Fish to CandyRainbow inclusive. A special kind declared outside that
// range would be missed, and a plain kind placed inside it would be counted.
int32_t SpecialsOn(BFBoardModel& board) {
  int32_t n = 0;
  for (const BFBoardBlock* b : board.Blocks())
    n += b->Kind >= BlockKind::Fish && b->Kind <= BlockKind::CandyRainbow ? 1 : 0;
  return n;
}

TEST(ComputerPlayTest, AClearEndsWithTheFinishTimeSettingOffEverySpecialAndTheMovesLeft) {
  auto driver = DriveStage(1016, 3);
  // A reference to the live state, so the loop condition below sees every move as it is played.
  BFStagePlayState& play = driver->PlayState();
  // Only a cleared stage has a finish time.
  EXPECT_EQ(driver->PlayFinishTime().Outcome, Outcome::NoMatch);
  EXPECT_FALSE(play.IsFinishTime);

  while (!play.AllMissionsComplete() && play.MovesLeft > 0) {
    const std::optional<BFHeadlessStage::Move> move = driver->ComputerMove();
    ASSERT_TRUE(move);
    ASSERT_EQ(driver->PlayMove(move->A, move->B).Outcome, Outcome::Played);
  }
  ASSERT_TRUE(play.AllMissionsComplete());
  // Moves must be left over, or the finish time would have none to set off and the test would not
  // cover that part.
  ASSERT_GT(play.MovesLeft, 0);
  // Taken after the last ordinary move, so any rise in the score comes from the finish time alone.
  const int32_t before = play.GradePoint;
  const auto finish = driver->PlayFinishTime();
  ASSERT_EQ(finish.Outcome, Outcome::Played);
  EXPECT_FALSE(finish.Unsettled);
  EXPECT_TRUE(play.IsFinishTime);
  EXPECT_GT(play.GradePoint, before);
  EXPECT_EQ(SpecialsOn(driver->Board()), 0) << BFBoardText::Print(driver->Board());
  EXPECT_FALSE(driver->Processor.ProcessPendingMatches());
  // Once per stage.
  EXPECT_EQ(driver->PlayFinishTime().Outcome, Outcome::NoMatch);
}

TEST(ComputerPlayTest, TheWindowMovesOnOnceItsRoundHoldsNoTargetLeft) {
  auto driver = DriveStage(1041, 1);
  BFBoardModel& board = driver->Board();
  ASSERT_TRUE(board.IsMultiRound());
  // The window is half-open: the first round covers rows 0 up to but not including RowsPerRound.
  const int32_t rows = board.RowsPerRound();
  EXPECT_EQ(board.MinY(), 0);
  EXPECT_EQ(board.MaxY(), rows);
  bool moved = false;
  // The cap of 30 moves turns a window that never advances into a failed assertion after the loop
  // instead of an endless run.
  for (int32_t move = 0; move < 30 && !moved; ++move) {
    const std::optional<BFHeadlessStage::Move> choice = driver->ComputerMove();
    ASSERT_TRUE(choice);
    const auto result = choice->Tap ? driver->PlayTap(choice->A) : driver->PlayMove(choice->A, choice->B);
    ASSERT_EQ(result.Outcome, Outcome::Played);
    ASSERT_FALSE(result.Unsettled);
    moved = board.MinY() != 0;
    if (!moved) {
      EXPECT_EQ(board.MinY(), 0);
    }
  }
  ASSERT_TRUE(moved);
  // Only once the round's bricks are all gone.
  EXPECT_EQ(driver->PlayState().GetMission(0)->Collected, 3);
  EXPECT_EQ(board.MinY(), rows);
  // The last round may be shorter than a full window. With 9 rows per round and a board 15 high,
  // the second window would end at 15, not 18.
  EXPECT_EQ(board.MaxY(), std::min(2 * rows, board.Height()));
  // The new round is filled and quiet, and every one of its cells holds something to play.
  for (int32_t y = board.MinY(); y < board.PlayableMaxY(); ++y)
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
      if (board.IsPlayableCell(x, y)) {
        EXPECT_NE(board.GetBlock(x, y)->Color, BlockColor::Empty) << x << "," << y;
      }
  EXPECT_FALSE(driver->Processor.ProcessPendingMatches());
}

// Living line decreasers of the board.
int32_t LineDecreasersOn(BFBoardModel& board) {
  int32_t n = 0;
  // Scans only the current window. Cells without a block are skipped, and so is a decreaser with
  // no hit points left, even if it is still on the board.
  for (int32_t y = board.MinY(); y < board.MaxY(); ++y)
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
      if (const BFBoardBlock* b = board.GetBlock(x, y);
          b != nullptr && (b->Kind == BlockKind::G_LineDecreaser || b->Kind == BlockKind::G_LineDecreaserMatch) &&
          b->GimmickHP > 0)
        ++n;
  return n;
}

TEST(ComputerPlayTest, EachLineDecreaserLocksABottomRowUntilItGoes) {
  auto driver = DriveStage(1020, 1);
  BFBoardModel& board = driver->Board();
  ASSERT_EQ(LineDecreasersOn(board), 2);
  // Each living decreaser takes one row off the bottom, so two leave the playable bound at Height
  // - 2.
  EXPECT_EQ(board.PlayableMaxY(), board.Height() - 2);
  for (int32_t move = 0; move < 25 && LineDecreasersOn(board) > 0; ++move) {
    const std::optional<BFHeadlessStage::Move> choice = driver->ComputerMove();
    ASSERT_TRUE(choice);
    // The computer player never reaches into the locked rows.
    EXPECT_LT(std::max(choice->A.Y, choice->B.Y), board.PlayableMaxY());
    ASSERT_EQ(driver->PlayMove(choice->A, choice->B).Outcome, Outcome::Played);
    // Checked after every move, so a row must be unlocked by the same move that removes its
    // decreaser: going from two to one raises the bound from Height - 2 to Height - 1.
    EXPECT_EQ(board.PlayableMaxY(), board.Height() - LineDecreasersOn(board)) << "after move " << move + 1;
  }
  EXPECT_EQ(LineDecreasersOn(board), 0);
  EXPECT_EQ(board.PlayableMaxY(), board.Height());
}

// The code starts at -1 so that a run which never set it cannot pass for success, which is 0.
struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Puts the subcommand and the compiled tables ahead of the caller's options and captures both
// streams, so tests can compare output without starting a process.
ToolRun Autoplay(std::vector<std::string> extra) {
  std::vector<std::string> args = {"autoplay", "--tables", CompiledTables()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  ToolRun run;
  run.code = BFStageTool::Run(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// A final newline adds no empty entry, so "a\nb\n" gives two lines. The exact line counts below
// depend on this; blank lines in the middle are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(StageToolAutoplayTest, GamesReplayFromTheirSeedsAndAddUpToTheSummary) {
  const ToolRun run = Autoplay({"--stage", "1010", "--seed", "7", "--games", "4"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The same arguments must print the same text, byte for byte.
  EXPECT_EQ(Autoplay({"--stage", "1010", "--seed", "7", "--games", "4"}).out, run.out);

  const std::vector<std::string> lines = Lines(run.out);
  // One line per game, then three summary lines: clear rate, mean moves and best moves.
  ASSERT_EQ(lines.size(), 4u + 3u) << run.out;
  // Game i is the game of seed 7 + i on its own: nothing carries over between games.
  for (int32_t i = 0; i < 4; ++i) {
    const ToolRun single = Autoplay({"--stage", "1010", "--seed", std::to_string(7 + i)});
    ASSERT_EQ(single.code, 0) << single.err;
    const std::string line = Lines(single.out).at(0);
    // Compared from " seed " onward because the game number differs: the batch prints "game 3 seed
    // 9" where the single run prints "game 1 seed 9".
    EXPECT_EQ(lines[static_cast<size_t>(i)].substr(lines[static_cast<size_t>(i)].find(" seed ")),
              line.substr(line.find(" seed ")));
  }

  // Best starts far above any real move count, so the first cleared game always replaces it.
  int32_t cleared = 0, moves = 0, best = 1 << 30;
  for (size_t i = 0; i < 4; ++i) {
    const std::string& line = lines[i];
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(line.rfind(fmt::format("game {} seed {}: ", i + 1, 7 + i), 0), 0u) << line;
    if (line.find(": cleared after ") == std::string::npos) continue;
    // " after " is seven characters long, so adding 7 lands on the first digit, and stoi stops at
    // the first character after the number.
    const int32_t used = std::stoi(line.substr(line.find(" after ") + 7));
    ++cleared;
    moves += used;
    best = std::min(best, used);
  }
  // With four games each clear is worth 25 percent, so three clears print as 3/4 (75.0%).
  EXPECT_EQ(lines[4], fmt::format("clear rate {}/4 ({:.1f}%)", cleared, 25.0 * cleared));
  // Without a clear there is no mean to divide out, so the last two lines are checked only for
  // their presence, by the count above.
  if (cleared > 0) {
    EXPECT_EQ(lines[5], fmt::format("mean moves to clear {:.2f}", static_cast<double>(moves) / cleared));
    EXPECT_EQ(lines[6], fmt::format("best moves to clear {}", best));
  }
}

// Seed 0 would ask the generator for a clock seed: a run crossing it steps over it and replays.
TEST(StageToolAutoplayTest, ARunCrossingSeedZeroStepsOverItAndReplays) {
  const ToolRun run = Autoplay({"--stage", "1010", "--seed", "-1", "--games", "2"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 2u) << run.out;
  // Game numbers stay consecutive while the seeds jump from -1 to 1.
  EXPECT_EQ(lines[0].rfind("game 1 seed -1: ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("game 2 seed 1: ", 0), 0u) << lines[1];
  EXPECT_EQ(Autoplay({"--stage", "1010", "--seed", "-1", "--games", "2"}).out, run.out);
}

TEST(StageToolAutoplayTest, BadArgumentsAreUsageErrorsAndAMissingStageADataError) {
  // Each message is looked for as a part of the error text, so the tool may print more around it.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--stage", "1001"}, "autoplay needs --seed"},
      {{"--stage", "1001", "--seed", "1", "--games", "0"}, "--games takes a count of 1 or more"},
      {{"--stage", "1001", "--seed", "1", "--games", "x"}, "--games takes a count of 1 or more"},
      {{"--stage", "1001", "--seed", "1", "--swap", "1,1,1,2"}, "unknown option"},
      {{"--stage", "1001", "--seed", "1", "--step-down"}, "unknown option"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Autoplay(c.args);
    EXPECT_EQ(run.code, BFStageTool::ExitUsageError) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // These arguments are well formed and fail only at the stage lookup, hence a different exit code
  // and an error that must name the uid.
  const ToolRun missing = Autoplay({"--stage", "999999", "--seed", "1"});
  EXPECT_EQ(missing.code, BFStageTool::ExitDataError);
  EXPECT_NE(missing.err.find("999999"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace golden_test
