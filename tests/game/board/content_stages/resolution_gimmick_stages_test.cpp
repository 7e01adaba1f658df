// The content stages built around the gimmicks that react to matches: each first board holds its
// gimmick, a player who always takes the first legal swap plays every move to rest, reaches the
// end of the stage and makes the gimmick react, and the computer player can clear the stage.
#include "tests/game/board/golden/golden_fixture.h"

#include "game/board/model/board_block.h"
#include "game/board/model/board_util.h"
#include "game/core/game_constants.h"
#include "game/devtools/auto_player.h"
#include "game/devtools/headless_turn_driver.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace golden_test {
namespace {

using Outcome = BFHeadlessTurnDriver::SwapOutcome;

const std::shared_ptr<BFTagRoot>& Tables() {
  static const std::shared_ptr<BFTagRoot> root = BFTableTool::LoadBinarySet(CompiledTables() + "/TagRoot");
  return root;
}

std::shared_ptr<BFIngameCommonCategory> CommonTable() {
  return std::dynamic_pointer_cast<BFIngameCommonCategory>(Tables()->GetCategory("IngameCommonCategory"));
}

std::unique_ptr<BFHeadlessTurnDriver> Drive(uint32_t uid, int32_t seed) {
  auto driver = std::make_unique<BFHeadlessTurnDriver>(nullptr, CommonTable().get());
  std::shared_ptr<BFStageData> stage = ContentStage(uid);
  std::string error;
  if (stage == nullptr || !driver->SetupStage(*stage, seed, &error)) {
    ADD_FAILURE() << "stage " << uid << " seed " << seed << ": " << error;
    return nullptr;
  }
  return driver;
}

// A block of several cells counts once, at its anchor.
int32_t CountOf(BFBoardModel& board, const std::function<bool(const BFBoardBlock&)>& is) {
  int32_t n = 0;
  for (const BFBoardBlock* b : board.Blocks)
    if (b->ParentUid == 0 && board.IsOpenCell(b->Position.X, b->Position.Y) && is(*b)) ++n;
  return n;
}

std::function<bool(const BFBoardBlock&)> OfKind(std::vector<BlockKind> kinds) {
  return [kinds](const BFBoardBlock& b) { return std::find(kinds.begin(), kinds.end(), b.Kind) != kinds.end(); };
}

// Where the blocks of a kind stand, for gimmicks that travel.
std::vector<BoardCoord> PlacesOf(BFBoardModel& board, BlockKind kind) {
  std::vector<BoardCoord> places;
  for (const BFBoardBlock* b : board.Blocks)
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

// Rows top down, each cell with its right and then its lower neighbour.
bool PlayFirstLegalSwap(BFHeadlessTurnDriver& driver, Game& game) {
  BFBoardModel& board = driver.Board();
  for (int32_t y = board.MinY; y < board.PlayableMaxY(); ++y)
    for (int32_t x = board.MinX; x < board.MaxX; ++x)
      for (BoardCoord to : {BoardCoord{x + 1, y}, BoardCoord{x, y + 1}}) {
        const auto move = driver.PlayMove({x, y}, to);
        if (move.Outcome != Outcome::Played) continue;
        ++game.Moves;
        game.Unsettled = game.Unsettled || move.Unsettled;
        return true;
      }
  return false;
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
  auto driver = Drive(s.Uid, seed);
  if (driver == nullptr) return game;
  BFBoardModel& board = driver->Board();
  const std::vector<BoardCoord> start = s.Traveller ? PlacesOf(board, *s.Traveller) : std::vector<BoardCoord>{};
  const int32_t limit = driver->PlayState().MovesLeft + 100;  // room for moves a gimmick gives back
  while (!BFBoardUtil::IsStageOver(driver->PlayState()) && game.Moves < limit && !game.Unsettled) {
    if (!PlayFirstLegalSwap(*driver, game)) {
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
      auto driver = Drive(s.Uid, seed);
      ASSERT_NE(driver, nullptr);
      EXPECT_EQ(CountOf(driver->Board(), s.Is), s.OnFirstBoard)
          << s.Gimmick << " seed " << seed << "\n" << BFBoardText::Print(driver->Board());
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

TEST(ResolutionGimmickStagesTest, TheTargetsAreWithinTheComputerPlayersReach) {
  auto ai = std::dynamic_pointer_cast<BFAICategory>(Tables()->GetCategory("AICategory"));
  ASSERT_TRUE(ai);
  for (const GimmickStage& s : Stages()) {
    int32_t cleared = 0;
    for (int32_t seed = 1; seed <= 5; ++seed) {
      auto driver = Drive(s.Uid, seed);
      ASSERT_NE(driver, nullptr);
      BFAutoPlayer player(ai, ai->GetDataByUID(GameConstants::DefaultAIUID));
      player.Attach(*driver);
      cleared += player.PlayGame().Cleared() ? 1 : 0;
    }
    EXPECT_GE(cleared, 3) << s.Gimmick << " (stage " << s.Uid << "): cleared " << cleared << " of seeds 1 to 5";
  }
}

}  // namespace
}  // namespace golden_test
