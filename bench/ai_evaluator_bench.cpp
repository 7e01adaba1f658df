// The computer player's ranking of one turn's moves: the candidates of a full 9 x 9 move scan
// built, scored by a trivial simulator (one point lookup per group) and ranked, the random
// tie values and the miss rate included. Items are candidates ranked. The per-swap play
// through is measured with the simulation itself.
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/resolve/ai_swap_evaluator.h"
#include "game/rules/model/match_scanner.h"
#include "game/core/random.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Side of the square board. The generated text and the bounds of the move scan both use it, so
// they must change together.
constexpr int32_t kSize = 9;

// Writes a board as text, one line per row with spaces between the cells. The colours and extras
// come from a generator seeded by the argument, so a fixed seed keeps the candidates the same from
// run to run.
std::string PlainBoardText(int32_t seed) {
  BFRandom random;
  random.SetSeed(seed);
  static const char* const kColours[] = {"R", "G", "B", "Y", "P"};
  static const char* const kOthers[] = {"Rx", "Gy", "Bf", "Yc", "R+j", "G+w", "$Chocolate", "$Brick:2"};
  std::string text;
  for (int32_t y = 0; y < kSize; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      if (x > 0) text += ' ';
      // About one cell in ten is not a plain block: a roll of 0 to 9 picks from the eight other
      // codes, and 10 to 99 picks a colour. The bounds 8 and 5 are the array lengths, so Range
      // must leave out its upper end.
      text += random.Range(0, 100) < 10 ? kOthers[random.Range(0, 8)] : kColours[random.Range(0, 5)];
    }
    text += '\n';
  }
  return text;
}

// Scores each group by its moving block, the way the real simulation first looks at a match.
class LookupOnlySimulator final : public IBFSwapSimulator {
 public:
  // Adds points to the tally without playing the swap or changing the board, so the measured time
  // goes to building and ranking candidates instead of simulating them.
  void SimulateCandidate(BFAISwapEvaluator& e, SwapSimulationTally& c, BFAIStrategyType) override {
    for (const MatchGroup* g : c.Groups) {
      const BFBoardBlock* b = e.Board->GetBlock(g->Source.X, g->Source.Y);
      // A group with no block at its source cell adds nothing, not even points for a special
      // block.
      if (b == nullptr) continue;
      c.AddColour(b->Color, e.LookupPoints(BFAIPointType::NormalBlock, b->Kind, BlockKind::None, b->Prop, b->PropExt,
                                           CellLayerKind::None, 0, b));
      // A group with a descriptor gets a second entry, for the kind of special block it names; one
      // without a descriptor keeps just the entry for its moving block.
      if (g->Descriptor)
        c.AddSpecialMade(g->Descriptor->Kind,
                         e.LookupPoints(BFAIPointType::SpecialBlockMake, g->Descriptor->Kind, BlockKind::None,
                                        BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, 0, nullptr));
    }
  }
};

void BM_ChooseBestOverAFullMoveScan(benchmark::State& state) {
  auto table = std::make_shared<BFAICategory>();
  table->BestYLowPosPoint = 30;
  for (auto [type, kind, point] : {std::tuple{BFAIPointType::NormalBlock, BlockKind::None, 10},
                                   std::tuple{BFAIPointType::SpecialBlockMake, BlockKind::Fish, 40},
                                   std::tuple{BFAIPointType::SpecialBlockMake, BlockKind::StripeX, 60},
                                   std::tuple{BFAIPointType::SpecialBlockMake, BlockKind::CandyBomb, 80},
                                   std::tuple{BFAIPointType::SpecialBlockMake, BlockKind::CandyRainbow, 120}}) {
    auto row = std::make_shared<BFAIBlockPointData>();
    row->PointType = type;
    row->BlockTypeExt = kind;
    row->Point = point;
    table->AIBlockPointDataList.push_back(row);
  }
  // The table is not an argument of Init; it is shared through the singleton, so it is put in
  // place before the evaluator is made.
  BFSingleton<BFAICategory>::SetInstance(table);

  BFBoardModel board;
  std::string error;
  if (!BFBoardText::Parse(PlainBoardText(4321), board, &error)) {
    fprintf(stderr, "ai evaluator bench: %s\n", error.c_str());
    std::abort();
  }
  BFMatchScanner scanner;
  scanner.Init(&board);
  // These are raw pointers that each later build reads again, so the scanner's results must stay
  // uncleared until the loop is over.
  const std::vector<MatchGroup*> moves = scanner.FindMovesPerDirection(0, kSize, 0, kSize, true);

  BFStagePlayState play;
  play.MovesLeft = 15;
  BFRandom random;
  random.SetSeed(99);
  auto profile = std::make_shared<BFAIData>();
  profile->MissRate = 0.1f;
  LookupOnlySimulator simulator;
  BFAISwapEvaluator evaluator;
  evaluator.Init(&play, nullptr, nullptr, &board, &random, &scanner, nullptr, nullptr, profile, nullptr);
  evaluator.SetSimulator(&simulator);

  // One untimed build to learn how many candidates these moves give; the loop builds from the same
  // moves.
  evaluator.BuildFromMoves(moves);
  const int64_t candidates = static_cast<int64_t>(evaluator.GetCandidates().size());
  for (auto _ : state) {
    evaluator.BuildFromMoves(moves);
    // DoNotOptimize keeps the compiler from dropping the ranking because its result goes unused.
    benchmark::DoNotOptimize(evaluator.ChooseBest(BFAIStrategyType::Block));
  }
  // Counts ranked candidates, not rounds: 1000 iterations over 50 candidates report 50000 items.
  state.SetItemsProcessed(state.iterations() * candidates);
  state.counters["candidates"] = static_cast<double>(candidates);
  state.counters["groups"] = static_cast<double>(moves.size());

  // The evaluator lets go first, since it was given both the scanner and its groups. The singleton
  // is emptied last so that the table does not stay behind for other benchmarks.
  evaluator.Release();
  scanner.ClearResults();
  scanner.Release();
  BFSingleton<BFAICategory>::SetInstance(nullptr);
}
BENCHMARK(BM_ChooseBestOverAFullMoveScan);

}  // namespace
