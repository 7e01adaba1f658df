// The content stages built around the gimmicks that react to matches: each first board holds its
// gimmick, and a player who always takes the first legal swap plays every move to rest, reaches
// the end of the stage and makes the gimmick react.
#include "tests/support/devtools/headless_play_fixture.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_util.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace golden_test {
namespace {

// A block of several cells counts once, at its anchor.
int32_t CountOf(BFBoardModel& board, const std::function<bool(const BFBoardBlock&)>& is) {
  int32_t n = 0;
  for (const BFBoardBlock* b : board.Blocks())
    if (b->ParentUid == 0 && board.IsOpenCell(b->Position.X, b->Position.Y) && is(*b)) ++n;
  return n;
}

std::function<bool(const BFBoardBlock&)> OfKind(std::vector<BlockKind> kinds) {
  return [kinds](const BFBoardBlock& b) { return std::find(kinds.begin(), kinds.end(), b.Kind) != kinds.end(); };
}

// Where the blocks of a kind stand, for gimmicks that travel.
std::vector<BoardCoord> PlacesOf(BFBoardModel& board, BlockKind kind) {
  std::vector<BoardCoord> places;
  for (const BFBoardBlock* b : board.Blocks())
    if (b->Kind == kind && b->ParentUid == 0) places.push_back(b->Position);
  return places;
}

struct Game {
  int32_t Moves = 0;
  bool Unsettled = false;
  bool Stuck = false;  // no legal swap was left although the stage was not over
  bool Over = false;
  bool AllComplete = false;
  int32_t FirstMission = 0;
  int32_t Left = 0;
  bool Travelled = false;
};

bool PlayCountedSwap(BFHeadlessStage& driver, Game& game) {
  const auto move = PlayFirstLegalSwap(driver);
  if (move.Outcome != Outcome::Played) return false;
  ++game.Moves;
  game.Unsettled = game.Unsettled || move.Unsettled;
  return true;
}

struct GimmickStage {
  uint32_t Uid;
  const char* Gimmick;
  std::function<bool(const BFBoardBlock&)> Is;
  int32_t OnFirstBoard;
  // A gimmick that travels: moving any of its blocks counts as a reaction.
  std::optional<BlockKind> Traveller = std::nullopt;
};

Game PlayOut(const GimmickStage& s, int32_t seed) {
  Game game;
  auto driver = DriveStage(s.Uid, seed);
  if (driver == nullptr) return game;
  BFBoardModel& board = driver->Board();
  const std::vector<BoardCoord> start = s.Traveller ? PlacesOf(board, *s.Traveller) : std::vector<BoardCoord>{};
  const int32_t limit = driver->PlayState().MovesLeft + 100;  // room for moves a gimmick gives back
  while (!BFBoardUtil::IsStageOver(driver->PlayState()) && game.Moves < limit && !game.Unsettled) {
    if (!PlayCountedSwap(*driver, game)) {
      game.Stuck = true;
      break;
    }
  }
  game.Over = BFBoardUtil::IsStageOver(driver->PlayState());
  game.AllComplete = driver->PlayState().AllMissionsComplete();
  game.FirstMission = driver->PlayState().GetMission(0)->Collected;
  game.Left = CountOf(board, s.Is);
  if (s.Traveller) game.Travelled = PlacesOf(board, *s.Traveller) != start;
  return game;
}

const std::vector<GimmickStage>& Stages() {
  static const std::vector<GimmickStage> stages = {
      {1018, "mushrooms", OfKind({BlockKind::G_Mushroom}), 6},
      {1019, "ovens", OfKind({BlockKind::G_Oven}), 4},
      {1020, "line decreasers", OfKind({BlockKind::G_LineDecreaser, BlockKind::G_LineDecreaserMatch}), 2},
      // Ducks cannot be hit: they only fall, and leave at the bottom.
      {1021, "ducks", OfKind({BlockKind::G_Duck1x1, BlockKind::G_Duck2x2}), 4, BlockKind::G_Duck1x1},
      {1022, "frog train", OfKind({BlockKind::G_Frog}), 1, BlockKind::G_Frog},
      {1023, "big candy", OfKind({BlockKind::G_BigCandy2x2}), 2},
      {1024, "lights", OfKind({BlockKind::G_Light3x3}), 2},
      {1025, "rulers", OfKind({BlockKind::G_Ruler}), 7},
      {1026, "cement", [](const BFBoardBlock& b) { return b.HasCement(); }, 8},
      {1027, "bricks", OfKind({BlockKind::G_Brick, BlockKind::G_LinkBrick}), 12},
      {1028, "sweaters", OfKind({BlockKind::G_Sweater}), 6},
  };
  return stages;
}

TEST(ResolutionGimmickStagesTest, EachStageBuildsForManySeedsWithItsGimmickOnTheFirstBoard) {
  for (const GimmickStage& s : Stages()) {
    for (int32_t seed = 1; seed <= 20; ++seed) {
      auto driver = DriveStage(s.Uid, seed);
      ASSERT_NE(driver, nullptr);
      EXPECT_EQ(CountOf(driver->Board(), s.Is), s.OnFirstBoard) << s.Gimmick << " seed " << seed << "\n"
                                                                << BFBoardText::Print(driver->Board());
    }
  }
}

TEST(ResolutionGimmickStagesTest, AFirstLegalSwapPlayerSettlesEveryMoveEndsTheStageAndMovesTheGimmick) {
  for (const GimmickStage& s : Stages()) {
    for (int32_t seed = 1; seed <= 5; ++seed) {
      const Game g = PlayOut(s, seed);
      const std::string where = fmt::format("{} (stage {}) seed {} after {} moves", s.Gimmick, s.Uid, seed, g.Moves);
      EXPECT_FALSE(g.Unsettled) << where;
      EXPECT_FALSE(g.Stuck) << where;
      EXPECT_TRUE(g.Over) << where;
      EXPECT_TRUE(g.Left < s.OnFirstBoard || g.FirstMission > 0 || g.Travelled) << where;
    }
  }
}

}  // namespace
}  // namespace golden_test
