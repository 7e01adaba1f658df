// Whole seeded games of every content stage against results recorded from an earlier build: the
// moves chosen, the score, the missions and the final board must stay the same, so a faster
// scanner or resolution cannot quietly change what the rules do.
//
// To record the file anew (only when a rule change is meant): run this test with
// VELMIRA_WRITE_GAME_RESULTS set to the path of the file to write.
#include "tests/support/devtools/headless_play_fixture.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace golden_test {
namespace {

constexpr int32_t kComputerSeeds = 3;
constexpr int32_t kCarelessSeeds = 1;

std::string ResultsPath() {
  // The content folder sits beside tests/ in the source tree.
  return std::string(VELMIRA_TEST_CONTENT_DIR) + "/../tests/game/devtools/seeded_game_results.txt";
}

// FNV-1a, enough to tell two move lists or boards apart.
struct Digest {
  uint64_t Value = 1469598103934665603ull;
  void Add(std::string_view text) {
    for (unsigned char c : text) {
      Value ^= c;
      Value *= 1099511628211ull;
    }
  }
};

std::string MissionText(BFStagePlayState& play) {
  std::string out;
  for (int32_t i = 0; i < play.MissionCount(); ++i) {
    const BFMissionTarget* m = play.GetMission(i);
    out += fmt::format("{}{}/{}", i == 0 ? "" : ",", m->Collected, m->Target);
  }
  return out.empty() ? "-" : out;
}

// The computer player's game, move by move: its choice, then the move played as a touch.
std::string ComputerGameLine(uint32_t uid, int32_t seed) {
  auto driver = DriveStage(uid, seed);
  if (driver == nullptr) return "no stage";
  BFStagePlayState& play = driver->PlayState();
  Digest moves;
  std::string end = "fault";
  for (int32_t turn = 0; turn < BFHeadlessStage::kStepLimit; ++turn) {
    if (play.AllMissionsComplete()) {
      end = driver->PlayFinishTime().Unsettled ? "unsettled-finish" : "cleared";
      break;
    }
    if (play.MovesLeft <= 0) {
      end = "out-of-moves";
      break;
    }
    const std::optional<BFHeadlessStage::Move> move = driver->ComputerMove();
    if (!move) {
      end = "no-move";
      break;
    }
    moves.Add(fmt::format("{}{},{}>{},{};", move->Tap ? "t" : "s", move->A.X, move->A.Y, move->B.X, move->B.Y));
    const auto result = move->Tap ? driver->PlayTap(move->A) : driver->PlayMove(move->A, move->B);
    if (result.Outcome != Outcome::Played || result.Unsettled) {
      end = "refused-or-unsettled";
      break;
    }
  }
  Digest board;
  board.Add(BFBoardText::Print(driver->Board()));
  return fmt::format("computer {} {} {} moves={} score={} missions={} path={:016x} board={:016x}", uid, seed, end,
                     play.MovesUsed, play.GradePoint, MissionText(play), moves.Value, board.Value);
}

// The careless player: the first legal swap every turn, which asks the swap check of every pair.
std::string CarelessGameLine(uint32_t uid, int32_t seed) {
  auto driver = DriveStage(uid, seed);
  if (driver == nullptr) return "no stage";
  BFStagePlayState& play = driver->PlayState();
  Digest moves;
  std::string end = "fault";
  for (int32_t turn = 0; turn < BFHeadlessStage::kStepLimit; ++turn) {
    if (play.AllMissionsComplete()) {
      end = "cleared";
      break;
    }
    if (play.MovesLeft <= 0) {
      end = "out-of-moves";
      break;
    }
    const auto move = PlayFirstLegalSwap(*driver);
    if (move.Outcome != Outcome::Played) {
      end = "no-move";
      break;
    }
    moves.Add(fmt::format("{},{};", move.StepDowns, play.GradePoint));
  }
  Digest board;
  board.Add(BFBoardText::Print(driver->Board()));
  return fmt::format("careless {} {} {} moves={} score={} missions={} path={:016x} board={:016x}", uid, seed, end,
                     play.MovesUsed, play.GradePoint, MissionText(play), moves.Value, board.Value);
}

std::vector<std::string> PlayAll() {
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(Tables()->GetCategory("StageCategory"));
  std::vector<std::string> lines;
  if (!stages) return lines;
  for (const auto& [uid, stage] : stages->Datas) {
    for (int32_t seed = 1; seed <= kComputerSeeds; ++seed) lines.push_back(ComputerGameLine(uid, seed));
    for (int32_t seed = 1; seed <= kCarelessSeeds; ++seed) lines.push_back(CarelessGameLine(uid, seed));
  }
  return lines;
}

TEST(SeededGameResultsTest, EveryContentStagePlaysAsRecorded) {
  const std::vector<std::string> lines = PlayAll();
  ASSERT_FALSE(lines.empty());
  if (const char* out = std::getenv("VELMIRA_WRITE_GAME_RESULTS")) {
    std::ofstream file(out);
    for (const std::string& line : lines) file << line << '\n';
    ASSERT_TRUE(file.good()) << "cannot write " << out;
    GTEST_SKIP() << "recorded " << lines.size() << " games to " << out;
  }
  std::ifstream file(ResultsPath());
  ASSERT_TRUE(file.good()) << "no recorded results at " << ResultsPath();
  std::vector<std::string> recorded;
  for (std::string line; std::getline(file, line);)
    if (!line.empty()) recorded.push_back(line);
  ASSERT_EQ(recorded.size(), lines.size()) << "the stages or seeds changed since the results were recorded";
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], recorded[i]);
}

}  // namespace
}  // namespace golden_test
