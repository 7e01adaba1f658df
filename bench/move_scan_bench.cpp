// A full move scan of a 9 x 9 board of mixed blocks: what the hint, the shuffle check and the
// computer player pay every turn. Items are the adjacent swaps examined per scan.
#include "game/board/model/board_model.h"
#include "game/board/model/board_text.h"
#include "game/board/model/match_scanner.h"
#include "game/core/random.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int32_t kSize = 9;
// Adjacent cell pairs of the board.
constexpr int64_t kSwapsPerScan = 2 * kSize * (kSize - 1);

// Mostly plain colours with a few specials, overlays, Jokers and gimmicks, from a fixed seed.
std::string MixedBoardText(int32_t seed) {
  BFRandom random;
  random.SetSeed(seed);
  static const char* const kColours[] = {"R", "G", "B", "Y", "P"};
  static const char* const kOthers[] = {"Rx", "Gy", "Bf", "Yc", "Pr", "J", "R+j", "G+w", "$Chocolate", "B+m"};
  std::string text;
  for (int32_t y = 0; y < kSize; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      if (x > 0) text += ' ';
      text += random.Range(0, 100) < 12 ? kOthers[random.Range(0, 10)] : kColours[random.Range(0, 5)];
    }
    text += '\n';
  }
  return text;
}

struct ScanFixture {
  BFBoardModel board;
  BFMatchScanner scanner;
  explicit ScanFixture(int32_t seed) {
    std::string error;
    if (!BFBoardText::Parse(MixedBoardText(seed), board, &error)) {
      fprintf(stderr, "move scan bench: %s\n", error.c_str());
      std::abort();
    }
    scanner.Init(&board);
  }
};

void BM_FindPossibleMoves(benchmark::State& state) {
  ScanFixture f(1234);
  int64_t found = 0;
  for (auto _ : state) {
    const auto& moves = f.scanner.FindPossibleMoves(0, kSize, 0, kSize, false);
    found = static_cast<int64_t>(moves.size());
    benchmark::DoNotOptimize(moves.data());
    f.scanner.ClearResults();
  }
  state.SetItemsProcessed(state.iterations() * kSwapsPerScan);
  state.counters["moves_found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindPossibleMoves);

// The computer player's scan: every direction of every shape, then one group per directed swap.
void BM_FindMovesPerDirectionNoMark(benchmark::State& state) {
  ScanFixture f(1234);
  int64_t found = 0;
  for (auto _ : state) {
    const auto& moves = f.scanner.FindMovesPerDirection(0, kSize, 0, kSize, true);
    found = static_cast<int64_t>(moves.size());
    benchmark::DoNotOptimize(moves.data());
    f.scanner.ClearResults();
  }
  state.SetItemsProcessed(state.iterations() * kSwapsPerScan);
  state.counters["moves_found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindMovesPerDirectionNoMark);

void BM_HasPossibleMove(benchmark::State& state) {
  ScanFixture f(1234);
  for (auto _ : state) benchmark::DoNotOptimize(f.scanner.HasPossibleMove(0, kSize, 0, kSize));
  state.SetItemsProcessed(state.iterations() * kSwapsPerScan);
}
BENCHMARK(BM_HasPossibleMove);

}  // namespace
