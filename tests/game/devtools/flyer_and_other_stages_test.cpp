// The content stages of the covered flying gimmicks, the rainbow bombs and the boxes, clocks,
// harps, mirrors, gargoyles and pigs: each first board holds its gimmick as placed, and a game
// that always plays the first legal swap settles every move, ends, and does something to the
// gimmick.
#include "tests/support/devtools/headless_play_fixture.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_util.h"

#include <algorithm>
#include <string>
#include <vector>

namespace golden_test {
namespace {

struct StageCase {
  uint32_t uid;
  const char* gimmick;
  std::vector<BlockKind> kinds;
  // The cover every placed block starts under; None for bare gimmicks.
  BlockPropKind cover;
  // On the first board of every seed, a block of several cells once.
  int32_t placed;
};

const StageCase kStages[] = {
    {1054, "bees", {BlockKind::G_Bee}, BlockPropKind::Bubble, 6},
    {1055, "ladybugs", {BlockKind::G_LadyBug}, BlockPropKind::Jelly, 6},
    {1056, "fireflies", {BlockKind::G_FireFly}, BlockPropKind::Bubble, 6},
    {1057, "firecrackers", {BlockKind::G_Firecracker}, BlockPropKind::Bubble, 6},
    {1058, "gingerbread", {BlockKind::G_Gingerbread}, BlockPropKind::Jelly, 6},
    {1059, "rainbow bombs", {BlockKind::G_RainbowBomb, BlockKind::G_RainbowBombMatch}, BlockPropKind::None, 6},
    {1060, "gift boxes", {BlockKind::G_GiftBox}, BlockPropKind::None, 8},
    {1061, "clocks", {BlockKind::G_Clock}, BlockPropKind::None, 5},
    {1062, "cookie boxes", {BlockKind::G_CookieBox2x2}, BlockPropKind::None, 3},
    {1063, "harps", {BlockKind::G_Harp}, BlockPropKind::None, 4},
    {1064, "mirrors", {BlockKind::G_Mirror}, BlockPropKind::None, 6},
    {1065, "gargoyles", {BlockKind::G_Gargoyle}, BlockPropKind::None, 6},
    {1066, "pigs", {BlockKind::G_Pig}, BlockPropKind::None, 6},
};

bool IsWatched(const StageCase& s, const BFBoardBlock& b) {
  return std::find(s.kinds.begin(), s.kinds.end(), b.Kind) != s.kinds.end();
}

// What a hit changes in the stage's gimmicks, wherever they have fallen to.
std::vector<std::string> States(BFBoardModel& board, const StageCase& s, int32_t* count, int32_t* covered) {
  std::vector<std::string> out;
  *count = *covered = 0;
  for (const BFBoardBlock* b : board.Blocks()) {
    if (b->ParentUid != 0 || !board.IsOpenCell(b->Position.X, b->Position.Y) || !IsWatched(s, *b)) continue;
    ++*count;
    if (s.cover != BlockPropKind::None && b->Prop == s.cover) ++*covered;
    out.push_back(fmt::format("{}/{}/{}/{}", static_cast<int32_t>(b->Kind), b->GimmickHP, b->PropHP, b->Value01));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FlyerAndOtherStagesTest, EveryStageBuildsWithItsGimmickForTheFirstTwentySeeds) {
  for (const StageCase& s : kStages) {
    SCOPED_TRACE(s.gimmick);
    for (int32_t seed = 1; seed <= 20; ++seed) {
      auto driver = DriveStage(s.uid, seed);
      ASSERT_NE(driver, nullptr);
      BFBoardModel& board = driver->Board();
      int32_t count = 0;
      int32_t covered = 0;
      States(board, s, &count, &covered);
      EXPECT_EQ(count, s.placed) << "seed " << seed << "\n" << BFBoardText::Print(board);
      if (s.cover != BlockPropKind::None) {
        EXPECT_EQ(covered, s.placed) << "seed " << seed;
      }
      EXPECT_GE(board.Width(), 7);
      EXPECT_LE(board.Width(), 9);
      EXPECT_GE(board.WindowHeight(), 7);
      EXPECT_LE(board.WindowHeight(), 9);
      EXPECT_GE(driver->PlayState().MovesLeft, 20);
      EXPECT_LE(driver->PlayState().MovesLeft, 30);
    }
  }
}

TEST(FlyerAndOtherStagesTest, FirstLegalSwapGamesSettleEndAndChangeTheGimmick) {
  for (const StageCase& s : kStages) {
    for (int32_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(fmt::format("{} ({}), seed {}", s.gimmick, s.uid, seed));
      auto driver = DriveStage(s.uid, seed);
      ASSERT_NE(driver, nullptr);
      int32_t count = 0;
      int32_t covered = 0;
      const std::vector<std::string> first = States(driver->Board(), s, &count, &covered);
      // Room for the moves a clock gives back.
      const int32_t limit = driver->PlayState().MovesLeft + 30;

      bool changed = false;
      for (int32_t move = 0; !BFBoardUtil::IsStageOver(driver->PlayState()); ++move) {
        ASSERT_LT(move, limit) << "the moves ran out but the stage goes on";
        const auto result = PlayFirstLegalSwap(*driver);
        ASSERT_EQ(result.Outcome, Outcome::Played) << "no legal swap on\n" << BFBoardText::Print(driver->Board());
        ASSERT_FALSE(result.Unsettled) << "move " << move + 1 << " left\n" << BFBoardText::Print(driver->Board());
        changed = changed || States(driver->Board(), s, &count, &covered) != first ||
                  driver->PlayState().GetMission(0)->Collected > 0;
      }
      EXPECT_TRUE(changed) << "the gimmick was never touched";
    }
  }
}

// With no ladybug, gingerbread or firefly on the board, a freed bee or firecracker aims at a
// covered block, another one still in its bubble, and its blast frees that one in turn: the
// move that frees the first takes them all, the later flights landing within the same move.
TEST(FlyerAndOtherStagesTest, OneFreedFlyerSetsOffEveryOtherStillInItsBubble) {
  for (const StageCase& s : kStages) {
    if (s.kinds.front() != BlockKind::G_Bee && s.kinds.front() != BlockKind::G_Firecracker) continue;
    for (int32_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(fmt::format("{}, seed {}", s.gimmick, seed));
      auto driver = DriveStage(s.uid, seed);
      ASSERT_NE(driver, nullptr);
      const BFMissionTarget* flyers = driver->PlayState().GetMission(0);
      while (flyers->Collected == 0 && !BFBoardUtil::IsStageOver(driver->PlayState())) {
        const auto move = PlayFirstLegalSwap(*driver);
        ASSERT_EQ(move.Outcome, Outcome::Played);
        ASSERT_FALSE(move.Unsettled);
      }
      EXPECT_EQ(flyers->Collected, s.placed) << BFBoardText::Print(driver->Board());
      int32_t count = 0;
      int32_t covered = 0;
      States(driver->Board(), s, &count, &covered);
      EXPECT_EQ(count, 0);
    }
  }
}

}  // namespace
}  // namespace golden_test
