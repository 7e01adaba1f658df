// The content stages built around the overlays on blocks, the layers on cells and the gimmicks
// that lay layers: each first board holds its gimmick as placed, and a player who always takes
// the first legal swap settles every move, reaches the end and makes the gimmick's mission move.
#include "tests/support/devtools/headless_play_fixture.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_util.h"

#include <map>

namespace golden_test {
namespace {

// What a stage is about: an overlay, a cell layer, or a gimmick kind.
struct Watched {
  BlockPropKind Prop = BlockPropKind::None;
  CellLayerKind Layer = CellLayerKind::None;
  BlockKind Kind = BlockKind::None;
};

bool Holds(const BFBoardBlock& b, const Watched& w) {
  if (b.ParentUid != 0) return false;
  return (w.Prop != BlockPropKind::None && b.Prop == w.Prop) || (w.Kind != BlockKind::None && b.Kind == w.Kind);
}

// The watched gimmick in the window, one entry per block or cell with what a hit changes in it.
std::string Signature(BFBoardModel& board, const Watched& w, int32_t* count) {
  std::string out;
  *count = 0;
  for (int32_t y = board.MinY(); y < board.MaxY(); ++y)
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x) {
      const BFBoardBlock* b = board.GetBlock(x, y);
      const BFBoardCell* c = board.GetCell(x, y);
      if (Holds(*b, w)) {
        ++*count;
        out += fmt::format("{},{}:{}/{} ", x, y, b->PropHP, b->GimmickHP);
      }
      if (w.Layer != CellLayerKind::None && c->Layer == w.Layer) {
        ++*count;
        out += fmt::format("{},{}:{} ", x, y, c->LayerHP);
      }
    }
  return out;
}

// Where each block carrying the watched overlay stands, by block.
std::map<uint32_t, BoardCoord> Covered(BFBoardModel& board, const Watched& w) {
  std::map<uint32_t, BoardCoord> at;
  for (const BFBoardBlock* b : board.Blocks())
    if (w.Prop != BlockPropKind::None && Holds(*b, w) && board.IsOpenCell(b->Position.X, b->Position.Y))
      at[b->Uid] = b->Position;
  return at;
}

enum class Motion { None, Pinned, Falls };

struct StageCase {
  uint32_t uid;
  const char* gimmick;
  Watched watched;
  int32_t placed;  // on the first board of every seed
  // An overlay that fixes its block holds it where the stage put it; a bubble falls with it.
  Motion motion = Motion::None;
};

const StageCase kStages[] = {
    {1042, "spider webs", {BlockPropKind::SpiderWeb}, 12, Motion::Pinned},
    {1043, "jelly", {BlockPropKind::Jelly}, 10, Motion::Pinned},
    {1044, "frozen blocks on ice", {BlockPropKind::Freeze}, 8, Motion::Pinned},
    {1045, "bubbles", {BlockPropKind::Bubble}, 8, Motion::Falls},
    {1046, "colour boxes", {BlockPropKind::ColorBox}, 8, Motion::Pinned},
    {1047, "ice bricks", {BlockPropKind::IceBrick}, 10},
    {1048, "jam", {BlockPropKind::None, CellLayerKind::Jam}, 4},
    {1049, "grass", {BlockPropKind::None, CellLayerKind::Grass}, 16},
    {1050, "carpet bundles", {BlockPropKind::None, CellLayerKind::None, BlockKind::G_CarpetBundle}, 3},
    {1051, "flowerpots", {BlockPropKind::None, CellLayerKind::None, BlockKind::G_Flowerpot}, 4},
};

TEST(OverlayAndLayerStagesTest, EveryStageBuildsWithItsGimmickForTheFirstTwentySeeds) {
  for (const StageCase& s : kStages) {
    SCOPED_TRACE(fmt::format("{} ({})", s.gimmick, s.uid));
    for (int32_t seed = 1; seed <= 20; ++seed) {
      auto driver = DriveStage(s.uid, seed);
      ASSERT_NE(driver, nullptr);
      BFBoardModel& board = driver->Board();
      int32_t count = 0;
      Signature(board, s.watched, &count);
      EXPECT_EQ(count, s.placed) << "seed " << seed << "\n" << BFBoardText::Print(board);
      EXPECT_GE(board.Width(), 7);
      EXPECT_LE(board.Width(), 9);
      EXPECT_GE(board.WindowHeight(), 7);
      EXPECT_LE(board.WindowHeight(), 9);
    }
  }
}

TEST(OverlayAndLayerStagesTest, FirstLegalSwapGamesSettleEndAndMoveTheGimmicksMission) {
  for (const StageCase& s : kStages) {
    bool fell = false;
    for (int32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(fmt::format("{} ({}), seed {}", s.gimmick, s.uid, seed));
      auto driver = DriveStage(s.uid, seed);
      ASSERT_NE(driver, nullptr);
      BFBoardModel& board = driver->Board();
      int32_t firstCount = 0;
      const std::string first = Signature(board, s.watched, &firstCount);
      const std::map<uint32_t, BoardCoord> placedAt = Covered(board, s.watched);
      const int32_t limit = driver->PlayState().MovesLeft;
      ASSERT_GE(limit, 20);
      ASSERT_LE(limit, 30);

      bool changed = false;
      for (int32_t move = 0; !BFBoardUtil::IsStageOver(driver->PlayState()); ++move) {
        ASSERT_LT(move, limit) << "the moves ran out but the stage goes on";
        const auto result = PlayFirstLegalSwap(*driver);
        ASSERT_EQ(result.Outcome, Outcome::Played) << "no legal swap on\n" << BFBoardText::Print(board);
        ASSERT_FALSE(result.Unsettled) << "move " << move + 1 << " left\n" << BFBoardText::Print(board);
        int32_t count = 0;
        changed = changed || Signature(board, s.watched, &count) != first;
        for (const auto& [uid, at] : Covered(board, s.watched)) {
          ASSERT_TRUE(placedAt.count(uid)) << "an overlay appeared on block " << uid;
          if (s.motion == Motion::Pinned) {
            EXPECT_EQ(at, placedAt.at(uid)) << "move " << move + 1 << " moved a covered block\n"
                                            << BFBoardText::Print(board);
          }
          fell = fell || !(at == placedAt.at(uid));
        }
      }
      EXPECT_TRUE(changed) << "the gimmick was never touched";
      // The gimmick's mission comes first on every one of these stages.
      EXPECT_GT(driver->PlayState().GetMission(0)->Collected, 0);
    }
    if (s.motion == Motion::Falls) {
      EXPECT_TRUE(fell) << s.gimmick << " never fell in three games";
    }
  }
}

// Thawing a block does not clear the ice under it: the stage's ice goes only with blocks that
// are destroyed after their thaw, so every still frozen block stands on its ice.
TEST(OverlayAndLayerStagesTest, FrozenBlocksKeepTheIceUnderThemUntilTheyAreDestroyedThawed) {
  const Watched frozen{BlockPropKind::Freeze};
  for (int32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    auto driver = DriveStage(1044, seed);
    ASSERT_NE(driver, nullptr);
    BFBoardModel& board = driver->Board();
    const int32_t ice = driver->PlayState().GetMission(0)->Target;
    ASSERT_EQ(static_cast<int32_t>(Covered(board, frozen).size()), ice);
    while (!BFBoardUtil::IsStageOver(driver->PlayState())) {
      ASSERT_EQ(PlayFirstLegalSwap(*driver).Outcome, Outcome::Played);
      int32_t still = 0;
      for (const auto& [uid, at] : Covered(board, frozen)) {
        ++still;
        EXPECT_EQ(board.GetCell(at.X, at.Y)->Layer, CellLayerKind::Ice) << at.X << "," << at.Y;
      }
      EXPECT_LE(driver->PlayState().GetMission(0)->Collected, ice - still);
    }
  }
}

}  // namespace
}  // namespace golden_test
