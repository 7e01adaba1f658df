// A settle must not depend on what one hole of a pass learnt for the next: FullStepDown carries
// a run's measure and fill marks up the chain while nothing on it changed. Driving the same
// passes one hole at a time through StepDownFrom (each call reads the board afresh) must give
// the same boards, fall paths and draws, on boards with bricks, walls and unusable cells that
// make slides steal the blocks feeding a run in the middle of a pass.
#include "tests/game/stage/stepdown_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string RandomBoardText(std::mt19937& gen, int32_t w, int32_t h) {
  static const char* const kColours[] = {"R", "G", "B", "Y"};
  std::uniform_int_distribution<int32_t> roll(0, 99);
  std::uniform_int_distribution<int32_t> colour(0, 3);
  std::string text;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      std::string code;
      const int32_t r = roll(gen);
      if (y == 0) {
        code = std::string(kColours[colour(gen)]) + "^";
      } else if (r < 18) {
        code = ".";
      } else if (r < 26) {
        code = "$Brick";
      } else if (r < 29) {
        code = "#";
      } else {
        code = kColours[colour(gen)];
        if (r < 33) code += "_";
        if (r >= 96) code += "|";
      }
      text += code + " ";
    }
    text += "\n";
  }
  return text;
}

// FullStepDown without a pipe, one StepDownFrom per hole of the walk.
bool SettleHoleByHole(StepDownRig& rig) {
  BFBoardModel& board = *rig.board;
  board.ResetBlocks();
  board.ResetCellRefillState();
  bool anyMoved = false;
  for (int32_t pass = 0; pass < BFFullStepDown::MaxPasses; ++pass) {
    bool moved = false;
    bool anyEmpty = false;
    for (const BFBoardBlock* b : board.Blocks()) anyEmpty |= b->Color == BlockColor::Empty;
    if (anyEmpty)
      for (const BFStepDownSystem::WalkStep& step : rig.system.WalkOrder()) {
        const BFBoardBlock* record = board.GetBlockAt(step.Index);
        if (record != nullptr && record->Color != BlockColor::Empty) continue;
        moved |= rig.fulldown.StepDownFrom(pass, step.Cell->Position.X, step.Cell->Position.Y, false, false);
      }
    const bool spawned = rig.fulldown.SpawnNewBlocks(pass, moved);
    for (BFBoardBlock* b : board.Blocks()) b->FillPending = false;
    if (!moved && !spawned) break;
    anyMoved = true;
  }
  if (anyMoved) {
    rig.system.SlidePlusSideFirst = !rig.system.SlidePlusSideFirst;
    board.ClearSwappedFlags();
  }
  return anyMoved;
}

std::string Paths(const StepDownRig& rig) {
  std::string out;
  for (const BFBoardBlock* b : rig.board->Blocks()) {
    out += Path(b);
    for (const BFBlockFallStep& s : b->FallSteps) out += fmt::format(" w{} sp{}", s.WaitSteps, s.SlidePass);
    out += '\n';
  }
  return out;
}

TEST(HoleByHoleSettleTest, SettlingMatchesOneHoleAtATimeOnRandomBoards) {
  std::mt19937 gen(2026);
  const std::vector<BlockSupplyRule> supply = {Rule(BlockColor::Red), Rule(BlockColor::Green), Rule(BlockColor::Sky),
                                               Rule(BlockColor::Yellow)};
  for (int32_t round = 0; round < 300; ++round) {
    const int32_t w = 3 + round % 5;
    const int32_t h = 4 + (round / 5) % 6;
    const std::string text = RandomBoardText(gen, w, h);
    StepDownRig whole(text, supply);
    StepDownRig byHole(text, supply);
    whole.system.ShuffleSpawnOrder = byHole.system.ShuffleSpawnOrder = round % 2 == 0;
    // Several settles of one board, each after a few blocks were taken out.
    for (int32_t settle = 0; settle < 4; ++settle) {
      ASSERT_EQ(whole.fulldown.FullStepDown(), SettleHoleByHole(byHole)) << text << "settle " << settle;
      ASSERT_EQ(whole.Text(), byHole.Text()) << text << "settle " << settle;
      ASSERT_EQ(Paths(whole), Paths(byHole)) << text << "settle " << settle;
      ASSERT_EQ(whole.system.SlidePlusSideFirst, byHole.system.SlidePlusSideFirst);
      ASSERT_EQ(whole.random.Next(), byHole.random.Next()) << text << "settle " << settle;
      // Between settles the chains or the rows in play change: what a settle keeps of the walk
      // must follow.
      if (settle == 1) {
        const int32_t x = round % (w - 1);
        const int32_t y = 1 + round % (h - 1);
        for (StepDownRig* rig : {&whole, &byHole}) {
          if (round % 3 == 0) rig->board->GetCell(x, y)->NextFulldownCoord = {x + 1, y};
          if (round % 3 == 1) rig->board->SetWindow(rig->board->MinX(), rig->board->MaxX(), rig->board->MinY(), h - 1);
        }
      }
      std::uniform_int_distribution<int32_t> pick(0, w * h - 1);
      for (int32_t k = 0; k < 1 + settle * 2; ++k) {
        const int32_t i = pick(gen);
        BFBoardBlock* a = whole.board->GetBlockAt(i);
        BFBoardBlock* b = byHole.board->GetBlockAt(i);
        if (a->Color == BlockColor::Unusable || a->IsFixed()) continue;
        whole.board->MarkBlock(a);
        byHole.board->MarkBlock(b);
      }
    }
  }
}

}  // namespace
