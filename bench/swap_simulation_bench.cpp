// One swap evaluation of the computer player: a candidate of a full 9 x 9 move scan on a busy
// board (specials, gimmicks, overlays and layers) simulated and scored. Items are swap
// evaluations; the candidates are taken in turn so every kind of move is in the mix.
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/resolve/ai_swap_evaluator.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/resolve/swap_simulator.h"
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

constexpr int32_t kSize = 9;

// Builds the board as text, one token per cell with a space between cells and a newline after each
// row. The same seed gives the same text, so runs measure the same board.
std::string BusyBoardText(int32_t seed) {
  BFRandom random;
  random.SetSeed(seed);
  static const char* const kColours[] = {"R", "G", "B", "Y", "P"};
  static const char* const kOthers[] = {"Rx",       "Gy",         "Bf",        "Yc",      "Pd",  "Rr",
                                        "R+j",      "G+w",        "B+m",       "Y@j",     "P@i", "$Chocolate",
                                        "$Brick:2", "$Balloon=R", "$WingBomb", "$Duck1x1"};
  // Counted from the array, so a new token needs no edit here; the 5 used for the plain colours is
  // a literal and must be kept in step by hand.
  constexpr int32_t kOtherCount = static_cast<int32_t>(sizeof(kOthers) / sizeof(kOthers[0]));
  std::string text;
  for (int32_t y = 0; y < kSize; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      if (x > 0) text += ' ';
      // Two draws per cell: the first picks the table (a roll of 29 takes a special token, 30 a
      // plain colour), the second the entry. An extra draw or a reordered table changes the board
      // for the same seed.
      text += random.Range(0, 100) < 30 ? kOthers[random.Range(0, kOtherCount)] : kColours[random.Range(0, 5)];
    }
    text += '\n';
  }
  return text;
}

void BM_SwapEvaluationOnABusyBoard(benchmark::State& state) {
  auto table = std::make_shared<BFAICategory>();
  for (auto [type, kind, point] : {std::tuple{BFAIPointType::NormalBlock, BlockKind::None, 10},
                                   std::tuple{BFAIPointType::Gimmick, BlockKind::None, 25},
                                   std::tuple{BFAIPointType::SpecialBlockMatch, BlockKind::None, 30},
                                   std::tuple{BFAIPointType::SpecialBlockMake, BlockKind::None, 40},
                                   std::tuple{BFAIPointType::Merge, BlockKind::None, 90}}) {
    auto row = std::make_shared<BFAIBlockPointData>();
    row->PointType = type;
    row->BlockTypeExt = kind;
    row->Point = point;
    table->AIBlockPointDataList.push_back(row);
  }
  BFSingleton<BFAICategory>::SetInstance(table);

  BFBoardModel board;
  std::string error;
  if (!BFBoardText::Parse(BusyBoardText(2468), board, &error)) {
    fprintf(stderr, "swap simulation bench: %s\n", error.c_str());
    std::abort();
  }
  BFMatchScanner scanner;
  scanner.Init(&board);
  // The loop hands these plain pointers out again and again, so the scanner's results are cleared
  // only after it.
  const std::vector<MatchGroup*> moves = scanner.FindMovesPerDirection(0, kSize, 0, kSize, true);
  // The loop reads moves[next] unchecked, so an empty list must stop here.
  if (moves.empty()) {
    fprintf(stderr, "swap simulation bench: the board has no move\n");
    std::abort();
  }

  BFStagePlayState play;
  play.MovesLeft = 15;
  BFRandom random;
  random.SetSeed(99);
  BFAISwapEvaluator evaluator;
  // The evaluator is given the addresses of these locals, which are declared before it and so
  // outlive it.
  evaluator.Init(&play, nullptr, nullptr, &board, &random, &scanner, nullptr, nullptr, std::make_shared<BFAIData>(),
                 nullptr);
  BFSwapSimulator simulator;
  SwapSimulationTally tally;
  size_t next = 0;
  for (auto _ : state) {
    evaluator.ResetCandidateAccounting();
    tally.Make();
    // Replaces the list with this one group, so the reused tally does not grow from pass to pass.
    tally.Groups.assign(1, moves[next]);
    // Wraps without a division: with 3 moves the index runs 0, 1, 2, 0.
    next = next + 1 == moves.size() ? 0 : next + 1;
    simulator.SimulateCandidate(evaluator, tally, BFAIStrategyType::Block);
    // Nothing else uses the score; this keeps the compiler from dropping the work behind it.
    benchmark::DoNotOptimize(tally.Total());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["moves"] = static_cast<double>(moves.size());

  // Released before the scanner it was given.
  evaluator.Release();
  scanner.ClearResults();
  scanner.Release();
  BFSingleton<BFAICategory>::SetInstance(nullptr);
}
BENCHMARK(BM_SwapEvaluationOnABusyBoard);

}  // namespace
