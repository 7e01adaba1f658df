#pragma once
// The resolve fixture with a fish target evaluator, fixed tuning values and helpers that read
// which cells a blast destroyed, in record order, with their delays.
#include "game/rules/records/special_events.h"
#include "game/rules/resolve/mission_target_evaluator.h"
#include "tests/game/stage/resolve_fixture.h"

#include <cmath>
#include <string>
#include <vector>

struct DestroyedCell {
  BoardCoord Cell;
  float Delay = 0.0f;
};

class SpecialsTest : public ResolveTest {
 protected:
  static constexpr float kStripe = 0.1f;

  void SetUp() override {
    ResolveTest::SetUp();
    properties.m_StripeDestroyIntervalPerBlock = kStripe;
    properties.m_CandyBlockDirectionPerTime = 0.2f;
    properties.m_CandyBlockDirectionPerTimeAcceleration = 0.05f;
    properties.m_CandyBlockDestroyDelayTime = 0.5f;
    properties.m_BigCandy2x2DirectIntervalByDistance = 0.3f;
    properties.m_WillExecuteSpecialForCandyMergeBlockCount = 3;
    properties.m_WillExecuteSpecialForCandyMergeIntervalPerBlock = 0.1f;
    properties.m_WillExecuteSpecialForCandyMergeIntervalPerBlockForFish = 0.02f;
  }
  void TearDown() override {
    evaluator.Release();
    ResolveTest::TearDown();
  }

  // The board, with the evaluator wired in.
  void Board(std::string_view text) {
    UseBoard(text);
    ASSERT_TRUE(evaluator.Setup(&play, &board, &random));
    processor.Release();
    ASSERT_TRUE(
        processor.Init(&board, &play, nullptr, &director, &score, &scanner, &evaluator, &random, &players, nullptr));
    processor.SetGameProperties(&properties);
    services.SetPlayer(&player);
    play.SetServices(&services);
  }

  // Sets off the special at (x, y) the way a match does: it is taken (handled) and its snapshot runs.
  void Fire(int32_t x, int32_t y, float delay = 0.0f) {
    BFBlockEvent* s = BFBlockEvent::Create(At(x, y), delay);
    At(x, y)->IsHeld = true;
    processor.Specials().ExecuteSpecial(s);
  }

  // Every block of every BlockDestroyList record, in queue order.
  std::vector<DestroyedCell> Destroyed() const {
    std::vector<DestroyedCell> out;
    for (const BlockDestroyListEvent* r : Records<BlockDestroyListEvent>())
      for (const BFBlockEvent* e : r->Blocks) out.push_back({e->Position, r->Delay});
    return out;
  }
  float DelayOf(BoardCoord c) const {
    for (const DestroyedCell& d : Destroyed())
      if (d.Cell.X == c.X && d.Cell.Y == c.Y) return d.Delay;
    return -1.0f;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < board.Height(); ++y) {
      std::string row;
      for (int32_t x = 0; x < board.Width(); ++x) row += (x > 0 ? " " : "") + Code(x, y);
      rows.push_back(row);
    }
    return rows;
  }
  bool Empty(int32_t x, int32_t y) const { return At(x, y)->Color == BlockColor::Empty; }
  int32_t EmptyCount() const {
    int32_t n = 0;
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x) n += Empty(x, y) ? 1 : 0;
    return n;
  }

  BFMissionTargetEvaluator evaluator;
};

// A 7 x 7 board in which no three neighbours share a colour.
inline constexpr const char* kPlain7 =
    "R G B Y P R G\n"
    "G B Y P R G B\n"
    "B Y P R G B Y\n"
    "Y P R G B Y P\n"
    "P R G B Y P R\n"
    "R G B Y P R G\n"
    "G B Y P R G B\n";

// The same board with the code at (x, y) replaced.
inline std::string With(std::string text, std::vector<std::tuple<int32_t, int32_t, std::string>> cells) {
  std::vector<std::vector<std::string>> grid;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> row;
    std::string line = text.substr(start, end - start);
    size_t p = 0;
    while (p < line.size()) {
      size_t q = line.find(' ', p);
      if (q == std::string::npos) q = line.size();
      if (q > p) row.push_back(line.substr(p, q - p));
      p = q + 1;
    }
    if (!row.empty()) grid.push_back(row);
    start = end + 1;
  }
  for (auto& [x, y, code] : cells) grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = code;
  std::string out;
  for (auto& row : grid) {
    for (size_t i = 0; i < row.size(); ++i) out += (i > 0 ? " " : "") + row[i];
    out += "\n";
  }
  return out;
}
