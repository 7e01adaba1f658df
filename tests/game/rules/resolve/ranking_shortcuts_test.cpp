// While the evaluator ranks, the simulator learns the board once (cell and block facts, the
// table's answers, a rainbow's cells) and skips hits that cannot count. Every candidate must
// still count exactly what it counts when simulated alone, on boards where swaps move counted
// blocks, layers lie under the moves and a duck turns the shortcuts off.
#include "game/rules/model/board_text.h"
#include "game/rules/model/carpet_region.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/resolve/swap_simulator.h"
#include "tests/game/rules/resolve/ai_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Plays each candidate on a real simulator and keeps a copy of its tally as the ranking left it.
class RecordingSimulator final : public IBFSwapSimulator {
 public:
  void SimulateCandidate(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate, BFAIStrategyType mode) override {
    real.SimulateCandidate(evaluator, candidate, mode);
    Copies.push_back(candidate);
  }
  BFSwapSimulator real;
  std::vector<SwapSimulationTally> Copies;
};

class RankingShortcutsTest : public AIEvaluatorTest {
 protected:
  void SetUp() override {
    AIEvaluatorTest::SetUp();
    AddRow(BFAIPointType::NormalBlock, 3);
    AddRow(BFAIPointType::HeartRing, 9);
    AddRow(BFAIPointType::Gimmick, 10, BlockKind::G_Brick);
    AddRow(BFAIPointType::Gimmick, 5, BlockKind::G_Chocolate);
    AddRow(BFAIPointType::Gimmick, 8, BlockKind::G_Duck1x1);
    AddRow(BFAIPointType::Gimmick, 9, BlockKind::G_Light3x3);
    AddRow(BFAIPointType::Gimmick, 6, BlockKind::None, BlockKind::None, BlockPropKind::Jelly);
    AddRow(BFAIPointType::Gimmick, 4, BlockKind::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None,
           CellLayerKind::Ice);
    AddRow(BFAIPointType::Gimmick, 2, BlockKind::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None,
           CellLayerKind::Jam);
    AddRow(BFAIPointType::Merge, 50, BlockKind::CandyRainbow, BlockKind::Normal);
    AddRow(BFAIPointType::SpecialBlockMatch, 7, BlockKind::StripeX);
    AddRow(BFAIPointType::SpecialBlockMake, 11, BlockKind::StripeX);
    AddMission(30, BlockColor::Red, BlockKind::Normal);
    AddMission(10, BlockColor::Gimmick, BlockKind::G_Brick);
    AddMission(10, BlockColor::None, BlockKind::Normal, BlockPropKind::None, CellLayerKind::Ice);
    evaluator.SetSimulator(&recorder);
  }

  BFSwapSimulator lone;
  RecordingSimulator recorder;
};

TEST_F(RankingShortcutsTest, EveryCandidateCountsWhatItCountsAlone) {
  struct Case {
    const char* name;
    const char* text;
    // Every cell falls from the one above it (a duck there is let fall by a hit below).
    bool fallChains = false;
    // A carpet region closes the two by two cells from (1, 1).
    bool carpet = false;
    // The 3 by 3 lights take the colours Red, Green, ... in board order, and some move hits one.
    bool lights = false;
  };
  const Case cases[] = {
      {"needed reds moved over ice and jam",
       "R    R    G@i  R    Y    B\n"
       "G    B@i  R@i  Y    R@j  R\n"
       "R    R@j  B    R    G@j  Y\n"
       "Y    G    R@i  B@i  R    G\n"
       "R    B    R    R@j  B    R\n"},
      {"other colours matched on ice",
       "B    B@i  Y    B@i  G\n"
       "G    Y    B@i  R    Y\n"
       "Y    G    Y@i  G    B\n"
       "G    B@i  G@i  Y    G\n"},
      {"gimmicks, covers and specials beside the moves",
       "R       $Brick  R    G+j  Y       B\n"
       "G       R       Rx   Y    $Brick  R\n"
       "Rr      G       G    B    G       Y\n"
       "Y+j     $Chocolate:2 Y    R       B  G\n"
       "H       R       B    R    Y       H\n"},
      {"two candy bombs swapped by the edge, their square partly off the board",
       "G       B    $Brick  R    G\n"
       "$Brick  R    G       R    B\n"
       "Rc      Gc   R       G    Y\n"
       "Y       G@i  B       G    R\n"
       "$Brick  Y    $Brick  Y    G\n"},
      {"a duck on the board turns the shortcuts off",
       "R    G    $Duck1x1  B    Y\n"
       "G    R    G         Y    B\n"
       "B    R@i  B         R    G\n"
       "R    G    R         B    R\n",
       true},
      {"swaps that move a duck or the blocks below one",
       "G    B    Y         B    G\n"
       "B    R    $Duck1x1  R    B\n"
       "Y    G    R         G    Y\n"
       "R    Y    R         B    R\n"
       "G    R    B         R    G\n",
       true},
      {"a carpet region closes cells beside the moves",
       "R    R    G@i  R       Y    B\n"
       "G    B@i  R@i  Y       R    R\n"
       "R    R    $Brick  R    G    Y\n"
       "Y    G    R@i  B@i  R    G\n"
       "R    B    R    R    B    R\n",
       false, true},
      {"matches beside two lights of other colours, one after the other in the ranking",
       "$Light3x3  &  &  R  G  $Light3x3  &  &\n"
       "&          &  &  G  R  &          &  &\n"
       "&          &  &  R  G  &          &  &\n"
       "R          R  G  R  B  G          G  R\n"
       "Y          B  R  Y  Y  B          R  B\n",
       false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse(c.text, board, &error)) << error;
    if (c.carpet) {
      auto region = std::make_unique<BFCarpetRegion>();
      region->SetRect(1, 1, 2, 2);
      region->AddGoal(BlockColor::Red, 1);
      ASSERT_TRUE(board.AddCarpetRegion(std::move(region)));
    }
    int32_t lightColour = 0;
    for (BFBoardBlock* b : board.Blocks())
      if (c.lights && b != nullptr && b->Kind == BlockKind::G_Light3x3 && b->ParentUid == 0) b->Value01 = ++lightColour;
    if (c.fallChains)
      for (int32_t y = 1; y < board.Height(); ++y)
        for (int32_t x = 0; x < board.Width(); ++x) board.GetCell(x, y)->NextFulldownCoord = {x, y - 1};
    const std::string before = BFBoardText::Print(board);
    BFMatchScanner scanner;
    ASSERT_TRUE(scanner.Init(&board));
    const auto& moves = scanner.FindMovesPerDirection(board.MinX(), board.MaxX(), board.MinY(), board.MaxY(), true);
    ASSERT_GT(moves.size(), 3u);
    // All moves in one ranking, then each in a ranking of its own: the first look at a cell
    // then falls in the middle of a move, where the swap has moved its block.
    recorder.Copies.clear();
    evaluator.BuildFromMoves(moves);
    ASSERT_NE(evaluator.ChooseBest(BFAIStrategyType::Block), nullptr);
    for (MatchGroup* move : moves) {
      evaluator.BuildFromMoves({move});
      ASSERT_NE(evaluator.ChooseBest(BFAIStrategyType::Block), nullptr);
    }
    ASSERT_EQ(BFBoardText::Print(board), before);

    bool anyCounted = false;
    bool anyLight = false;
    for (size_t i = 0; i < recorder.Copies.size(); ++i) {
      const SwapSimulationTally& ranked = recorder.Copies[i];
      SwapSimulationTally alone;
      alone.Make();
      alone.PlayState = ranked.PlayState;
      alone.MissionBonusTable = ranked.MissionBonusTable;
      alone.Groups = ranked.Groups;
      evaluator.ResetCandidateAccounting();
      lone.SimulateCandidate(evaluator, alone, BFAIStrategyType::Block);
      SCOPED_TRACE(i);
      EXPECT_EQ(ranked.Total(), alone.Total());
      EXPECT_EQ(ranked.ObstacleTotal(), alone.ObstacleTotal());
      EXPECT_EQ(ranked.MissionBonus(), alone.MissionBonus());
      EXPECT_EQ(ranked.ColourPoints(BlockColor::Red), alone.ColourPoints(BlockColor::Red));
      EXPECT_EQ(ranked.ColourPoints(BlockColor::HpHeart), alone.ColourPoints(BlockColor::HpHeart));
      EXPECT_EQ(ranked.GimmickPoints(BlockKind::G_Brick), alone.GimmickPoints(BlockKind::G_Brick));
      EXPECT_EQ(ranked.GimmickPoints(BlockKind::G_Chocolate), alone.GimmickPoints(BlockKind::G_Chocolate));
      EXPECT_EQ(ranked.GimmickPoints(BlockKind::G_Duck1x1), alone.GimmickPoints(BlockKind::G_Duck1x1));
      EXPECT_EQ(ranked.PropPoints(BlockPropKind::Jelly), alone.PropPoints(BlockPropKind::Jelly));
      EXPECT_EQ(ranked.CellLayerPoints(CellLayerKind::Ice), alone.CellLayerPoints(CellLayerKind::Ice));
      EXPECT_EQ(ranked.CellLayerPoints(CellLayerKind::Jam), alone.CellLayerPoints(CellLayerKind::Jam));
      EXPECT_EQ(ranked.MergePoints(BlockKind::CandyRainbow, BlockKind::Normal),
                alone.MergePoints(BlockKind::CandyRainbow, BlockKind::Normal));
      EXPECT_EQ(ranked.GimmickPoints(BlockKind::G_Light3x3), alone.GimmickPoints(BlockKind::G_Light3x3));
      anyCounted |= alone.ObstacleTotal() > 0;
      anyLight |= alone.GimmickPoints(BlockKind::G_Light3x3) > 0;
    }
    EXPECT_TRUE(anyCounted);
    EXPECT_EQ(anyLight, c.lights);
    scanner.ClearResults();
    scanner.Release();
  }
}

}  // namespace
