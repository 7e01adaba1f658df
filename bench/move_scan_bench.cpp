// A full move scan of a 9 x 9 board of mixed blocks: what the hint, the shuffle check and the
// computer player pay every turn. Items are the adjacent swaps examined per scan.
#include "bench/plain_board.h"
#include "game/core/random.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/match_scanner.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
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

// The same board scanned again and again: the scanner keeps its snapshot, so this times the
// search alone.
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

// A turn's start as the game makes it: the board changed (two side neighbours swapped, a pair
// of its own each round), the start-of-turn check asks whether any move is left, and the
// computer player then scans the same board for every move per directed swap.
void BM_TurnCheckThenPlayerScan(benchmark::State& state) {
  ScanFixture f(1234);
  int32_t at = 0;
  for (auto _ : state) {
    f.board.SwapBlocks(at % (kSize - 1), at / (kSize - 1), at % (kSize - 1) + 1, at / (kSize - 1));
    at = (at + 1) % (kSize * (kSize - 1));
    benchmark::DoNotOptimize(f.scanner.HasPossibleMove(0, kSize, 0, kSize));
    benchmark::DoNotOptimize(f.scanner.FindMovesPerDirection(0, kSize, 0, kSize, true).data());
    f.scanner.ClearResults();
  }
  state.SetItemsProcessed(state.iterations() * kSwapsPerScan);
}
BENCHMARK(BM_TurnCheckThenPlayerScan);

// The plain rules, for scale: six colours, nothing else on the board, a swap is a move when it
// lines up three or more of a colour through either of its cells. Written for this benchmark
// only, so the full scan's time reads as a multiple of the simplest honest scan of the same
// board size on the same machine in the same run.
class PlainReferenceScan : public PlainBoard {
 public:
  explicit PlainReferenceScan(int32_t seed) {
    BFRandom random;
    random.SetSeed(seed);
    for (auto& c : m_Colours) c = static_cast<uint8_t>(random.Range(0, 6));
  }

  int32_t CountMoves() {
    int32_t moves = 0;
    for (int32_t y = 0; y < kSize; ++y)
      for (int32_t x = 0; x < kSize; ++x) {
        if (x + 1 < kSize && IsMove(x, y, x + 1, y)) ++moves;
        if (y + 1 < kSize && IsMove(x, y, x, y + 1)) ++moves;
      }
    return moves;
  }
};

void BM_PlainReferenceScan(benchmark::State& state) {
  PlainReferenceScan plain(1234);
  int32_t found = 0;
  for (auto _ : state) {
    found = plain.CountMoves();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kSwapsPerScan);
  state.counters["moves_found"] = static_cast<double>(found);
}
BENCHMARK(BM_PlainReferenceScan);

// Both scans timed side by side, rounds of each in turn, so the ratio comes from one run and
// one machine state; the figure to watch is full_over_plain.
void BM_FullScanOverPlainReference(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int32_t kRounds = 16;
  ScanFixture f(1234);
  PlainReferenceScan plain(1234);
  Clock::duration full{}, reference{};
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    for (int32_t i = 0; i < kRounds; ++i) {
      // Each scan as of a board it has not seen: a kept snapshot would time only the search.
      f.scanner.ForgetSnapshot();
      benchmark::DoNotOptimize(f.scanner.FindPossibleMoves(0, kSize, 0, kSize, false).data());
      f.scanner.ClearResults();
    }
    const Clock::time_point t1 = Clock::now();
    for (int32_t i = 0; i < kRounds; ++i) {
      int32_t n = plain.CountMoves();
      benchmark::DoNotOptimize(n);
    }
    const Clock::time_point t2 = Clock::now();
    full += t1 - t0;
    reference += t2 - t1;
  }
  const double scans = static_cast<double>(state.iterations()) * kRounds;
  const double fullUs = std::chrono::duration<double, std::micro>(full).count() / scans;
  const double plainUs = std::chrono::duration<double, std::micro>(reference).count() / scans;
  state.counters["full_us"] = fullUs;
  state.counters["plain_us"] = plainUs;
  state.counters["full_over_plain"] = plainUs > 0 ? fullUs / plainUs : 0;
}
BENCHMARK(BM_FullScanOverPlainReference);

// The scan the game makes after a change to the board: between scans two side neighbours swap
// their blocks (a cell pair of its own each round, so every part of the board changes in
// turn), and the scanner brings its snapshot up to date from the cells that changed. The plain
// reference swaps and scans alike; the figure to watch is full_over_plain.
void BM_ScanAfterSwapOverPlainReference(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int32_t kRounds = 16;
  ScanFixture f(1234);
  PlainReferenceScan plain(1234);
  Clock::duration full{}, reference{};
  int32_t pair = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    for (int32_t i = 0; i < kRounds; ++i) {
      const int32_t at = (pair + i) % (kSize * (kSize - 1));
      f.board.SwapBlocks(at % (kSize - 1), at / (kSize - 1), at % (kSize - 1) + 1, at / (kSize - 1));
      benchmark::DoNotOptimize(f.scanner.FindPossibleMoves(0, kSize, 0, kSize, false).data());
      f.scanner.ClearResults();
    }
    const Clock::time_point t1 = Clock::now();
    for (int32_t i = 0; i < kRounds; ++i) {
      const int32_t at = (pair + i) % (kSize * (kSize - 1));
      plain.Swap(at % (kSize - 1), at / (kSize - 1), at % (kSize - 1) + 1, at / (kSize - 1));
      int32_t n = plain.CountMoves();
      benchmark::DoNotOptimize(n);
    }
    const Clock::time_point t2 = Clock::now();
    pair += kRounds;
    full += t1 - t0;
    reference += t2 - t1;
  }
  const double scans = static_cast<double>(state.iterations()) * kRounds;
  const double fullUs = std::chrono::duration<double, std::micro>(full).count() / scans;
  const double plainUs = std::chrono::duration<double, std::micro>(reference).count() / scans;
  state.counters["full_us"] = fullUs;
  state.counters["plain_us"] = plainUs;
  state.counters["full_over_plain"] = plainUs > 0 ? fullUs / plainUs : 0;
}
BENCHMARK(BM_ScanAfterSwapOverPlainReference);

}  // namespace
