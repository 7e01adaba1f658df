// The drop-matching assist on the road the game takes after a step down: the processor's report
// of refilled matches re-rolls the new blocks of each match with the stage's chance.
#include "game/rules/model/full_step_down.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/resolve/match_processor.h"
#include "tests/game/rules/model/refill_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RerollRig : RefillRig {
  BFFullStepDown fulldown{system};
  BFMatchScanner scanner;
  BFMatchProcessor processor;

  // Red is drawn far more often than the others, so the refill makes matches; five colours leave
  // every cell a colour that matches nothing (a cell has four direct neighbours).
  RerollRig(std::string_view text, uint32_t seed) : RefillRig(text, false) {
    random.SetSeed(seed);
    BFStageMapData lists;
    lists.GenList = {Rule(BlockColor::Red, BlockKind::Normal, 30.0f), Rule(BlockColor::Green), Rule(BlockColor::Sky),
                     Rule(BlockColor::Yellow), Rule(BlockColor::Purple)};
    Load(lists);
    system.SetDefaultFallPaths();
    fulldown.PlayState = &play;
    fulldown.Properties = &props;
    scanner.Init(board.get());
    processor.Init(board.get(), &play, &system, nullptr, nullptr, &scanner, nullptr, &random, nullptr, nullptr);
  }

  // One settling as the stage runs it: the empty slots are noted as new, then the step down.
  void Settle() {
    for (BFBoardBlock* b : board->Blocks()) b->IsNewBlock = b->Color == BlockColor::Empty;
    ASSERT_TRUE(fulldown.FullStepDown());
  }

  // A new block standing in a line or square after the refill.
  bool NewBlockInMatch() const {
    for (int32_t y = board->MinY(); y < board->MaxY(); ++y)
      for (int32_t x = board->MinX(); x < board->MaxX(); ++x) {
        const BFBoardBlock* b = board->GetBlock(x, y);
        if (b != nullptr && b->IsNewBlock && b->CanMatch() && scanner.HasMatchAt(b, {x, y})) return true;
      }
    return false;
  }
};

TEST(RefillRerollTest, DropMatchingRateDecidesWhetherRefilledMatchesStay) {
  struct Board {
    const char* what;
    const char* text;
  };
  // Rows under the supply in two alternating colours: a red refill lines up with the reds.
  const Board boards[] = {
      {"the top row refilled", R"(
        .^ .^ .^ .^ .^ .^
        G  R  G  R  G  R
        R  G  R  G  R  G
        G  R  G  R  G  R
      )"},
      {"two columns refilled to the bottom", R"(
        .^ G  .^ G  R
        .  R  .  R  G
        .  G  .  G  R
        .  R  .  R  G
        .  G  .  G  R
      )"},
      {"single holes among reds", R"(
        R^ .^ R^ R^ .^
        R  R  G  .  R
        G  R  R  G  R
      )"},
  };
  struct Rate {
    const char* what;
    float player, finishTime;
    bool finishing;
    bool rerolls;
  };
  const Rate rates[] = {
      {"no chance", 0.0f, 0.0f, false, false},
      {"certain", 1.0f, 0.0f, false, true},
      {"certain in the finish time", 0.0f, 1.0f, true, true},
      {"the player's chance does not count in the finish time", 1.0f, 0.0f, true, false},
  };
  for (const Board& b : boards)
    for (const Rate& r : rates) {
      // A refill that never matched would pass without testing anything.
      int32_t matched = 0;
      for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << b.what << ", " << r.what << ", seed " << seed);
        RerollRig rig(b.text, seed);
        rig.play.PlayerDropMatchingCheckRate = r.player;
        rig.play.FinishTimeDropMatchingCheckRate = r.finishTime;
        rig.play.IsFinishTime = r.finishing;
        rig.Settle();
        if (!rig.NewBlockInMatch()) continue;  // this seed's refill made no match
        ++matched;
        const std::string before = BFBoardText::Print(*rig.board);
        const uint64_t draws = rig.Draws();
        rig.processor.ReportRefillMatches();
        if (r.rerolls) {
          EXPECT_FALSE(rig.NewBlockInMatch()) << BFBoardText::Print(*rig.board);
          EXPECT_GT(rig.Draws(), draws);
        } else {
          EXPECT_EQ(rig.Draws(), draws) << "no chance, no draw";
          EXPECT_EQ(BFBoardText::Print(*rig.board), before);
        }
      }
      EXPECT_GE(matched, 2) << b.what << ", " << r.what;
    }
}

}  // namespace
