// The content stages built around one gimmick each: the first board holds the gimmick as placed,
// and a game that always plays the first legal swap settles every move, ends, and does
// something to the gimmick.
#include "tests/support/devtools/headless_play_fixture.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_util.h"
#include "game/rules/resolve/end_turn_gimmicks.h"

namespace golden_test {
namespace {

// What a stage is about: blocks of a kind, or cells of a layer.
struct Watched {
  BlockKind Kind = BlockKind::None;
  CellLayerKind Layer = CellLayerKind::None;
};

// The watched gimmick in the window, one entry per block (a big block counts once) or cell,
// with what a hit or a turn changes in it.
std::string Signature(BFBoardModel& board, const Watched& w, int32_t* count) {
  std::string out;
  *count = 0;
  for (int32_t y = board.MinY(); y < board.MaxY(); ++y)
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x) {
      const BFBoardBlock* b = board.GetBlock(x, y);
      const BFBoardCell* c = board.GetCell(x, y);
      if (w.Kind != BlockKind::None && b->Kind == w.Kind && b->ParentUid == 0) {
        ++*count;
        out += fmt::format("{},{}:{}/{}/{} ", x, y, b->GimmickHP, b->Value01, b->HitCount);
      }
      if (w.Layer != CellLayerKind::None && c->Layer == w.Layer) {
        ++*count;
        out += fmt::format("{},{}:{} ", x, y, c->LayerHP);
      }
    }
  return out;
}

int32_t Collected(BFStagePlayState& play) {
  int32_t n = 0;
  for (int32_t i = 0; i < play.MissionCount(); ++i) n += play.GetMission(i)->Collected;
  return n;
}

struct StageCase {
  uint32_t uid;
  const char* gimmick;
  Watched watched;
  // On the first board of every seed.
  int32_t placed;
};

const StageCase kStages[] = {
    {1032, "heart-ring boxes", {BlockKind::G_HeartRingBox}, 4},
    {1033, "ice-brick boxes", {BlockKind::G_IceBrickBox2x2}, 2},
    {1034, "rabbit boxes", {BlockKind::G_RabbitCandyBox}, 3},
    {1035, "balloons", {BlockKind::G_Balloon}, 2},
    {1036, "ice on a moving walk", {BlockKind::None, CellLayerKind::Ice}, 8},
    {1037, "butterflies", {BlockKind::G_Butterfly}, 6},
    {1038, "cuckoos", {BlockKind::G_Cuckoo}, 6},
    {1039, "chocolate", {BlockKind::G_Chocolate}, 6},
    {1040, "oil", {BlockKind::None, CellLayerKind::Oil}, 6},
    {1041, "bricks of the first round", {BlockKind::G_Brick}, 3},
};

TEST(EndTurnGimmickStagesTest, EveryStageBuildsWithItsGimmickForTheFirstTwentySeeds) {
  for (const StageCase& s : kStages) {
    SCOPED_TRACE(s.gimmick);
    std::shared_ptr<BFStageData> stage = ContentStage(s.uid);
    ASSERT_NE(stage, nullptr);
    for (int32_t seed = 1; seed <= 20; ++seed) {
      BFHeadlessStage driver(nullptr, CommonTable().get());
      std::string error;
      ASSERT_TRUE(driver.SetupStage(*stage, seed, &error)) << "seed " << seed << ": " << error;
      int32_t count = 0;
      Signature(driver.Board(), s.watched, &count);
      EXPECT_EQ(count, s.placed) << "seed " << seed << "\n" << BFBoardText::Print(driver.Board());
      EXPECT_GE(driver.Board().Width(), 7);
      EXPECT_LE(driver.Board().Width(), 9);
      EXPECT_GE(driver.Board().WindowHeight(), 7);
      EXPECT_LE(driver.Board().WindowHeight(), 9);
    }
  }
}

TEST(EndTurnGimmickStagesTest, FirstLegalSwapGamesSettleEndAndChangeTheGimmick) {
  for (const StageCase& s : kStages) {
    std::shared_ptr<BFStageData> stage = ContentStage(s.uid);
    ASSERT_NE(stage, nullptr);
    for (int32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(fmt::format("{} ({}), seed {}", s.gimmick, s.uid, seed));
      BFHeadlessStage driver(nullptr, CommonTable().get());
      ASSERT_TRUE(driver.SetupStage(*stage, seed));
      int32_t firstCount = 0;
      const std::string first = Signature(driver.Board(), s.watched, &firstCount);
      const int32_t limit = driver.PlayState().MovesLeft;
      ASSERT_GE(limit, 20);
      ASSERT_LE(limit, 30);

      bool changed = false;
      for (int32_t move = 0; !BFBoardUtil::IsStageOver(driver.PlayState()); ++move) {
        ASSERT_LT(move, limit) << "the moves ran out but the stage goes on";
        const auto result = PlayFirstLegalSwap(driver);
        ASSERT_EQ(result.Outcome, Outcome::Played) << "no legal swap on\n" << BFBoardText::Print(driver.Board());
        ASSERT_FALSE(result.Unsettled) << "move " << move + 1 << " left\n" << BFBoardText::Print(driver.Board());
        int32_t count = 0;
        changed = changed || Signature(driver.Board(), s.watched, &count) != first || Collected(driver.PlayState()) > 0;
      }
      EXPECT_TRUE(changed) << "the gimmick was never touched";
    }
  }
}

// The stage's walk is one closed ring with nothing on it that stops it: at the end of a move
// every block on it steps one cell on, the last one round to the first cell.
TEST(EndTurnGimmickStagesTest, TheMovingWalkCarriesEveryBlockOneCellRoundTheRing) {
  std::shared_ptr<BFStageData> stage = ContentStage(1036);
  ASSERT_TRUE(stage && stage->LayerData);
  ASSERT_EQ(stage->LayerData->MovingWalkInfoList.size(), 1u);
  std::vector<BoardCoord> ring;
  for (const auto& c : stage->LayerData->MovingWalkInfoList.front()->CoordInfoList) ring.emplace_back(c->X, c->Y);
  ASSERT_EQ(ring.size(), 16u);

  for (int32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    BFHeadlessStage driver(nullptr, CommonTable().get());
    ASSERT_TRUE(driver.SetupStage(*stage, seed));
    BFBoardModel& board = driver.Board();
    std::vector<uint32_t> before;
    for (BoardCoord c : ring) before.push_back(board.GetBlock(c.X, c.Y)->Uid);
    BFEndTurnGimmicks end(driver.Processor, board, driver.PlayState(), driver.Director, driver.Builder.Random);
    ASSERT_TRUE(end.MoveWalks());
    for (size_t i = 0; i < ring.size(); ++i) {
      const BoardCoord to = ring[(i + 1) % ring.size()];
      EXPECT_EQ(board.GetBlock(to.X, to.Y)->Uid, before[i]) << "from " << ring[i].X << "," << ring[i].Y;
    }
  }
}

// A tall stage is played a round at a time: only the first round's rows are open at the start,
// and its gimmicks are the only ones the first round can reach.
TEST(EndTurnGimmickStagesTest, TheTwoRoundStageOpensItsFirstRoundOnly) {
  StageBoard stage(1041, 1);
  BFBoardModel& board = stage.Board();
  EXPECT_TRUE(board.IsMultiRound());
  EXPECT_EQ(board.Height(), 14);
  EXPECT_EQ(board.MinY(), 0);
  EXPECT_EQ(board.MaxY(), 7);
  int32_t below = 0;
  for (int32_t y = board.MaxY(); y < board.Height(); ++y)
    for (int32_t x = 0; x < board.Width(); ++x) below += board.GetBlock(x, y)->Kind == BlockKind::G_Brick;
  EXPECT_EQ(below, 5);
}

}  // namespace
}  // namespace golden_test
