/*
 * Tries each cell with its neighbours at x + 1 and y + 1, and returns the first pair whose
 * exchange makes a straight run of three or more. The exchange is only imagined: colours are
 * looked up through a mapping that trades the two cells, so the board is never changed. No such
 * pair gives nullopt.
 */
#pragma once
// A swap the stage takes as a move, found on the scene's board for tests that play by drags: two
// neighbouring blocks with widgets that line up three of a colour (of `want`, unless None).
#include <optional>
#include <utility>

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/screens/scenes/ingame_stage_scene.h"

namespace velmira_testing {

inline std::optional<std::pair<BoardCoord, BoardCoord>> FindMatchingSwap(const BFIngameStageScene& scene,
                                                                         BlockColor want = BlockColor::None) {
  const BFBoardModel& board = scene.Logic()->Stage.Board;
  auto colourAt = [&](int32_t x, int32_t y, BoardCoord a, BoardCoord b) -> BlockColor {
    BoardCoord c{x, y};
    if (c == a)
      c = b;
    else if (c == b)
      c = a;
    // Empty doubles as the border: it never equals the colour being counted, which ends the runs
    // below at the edge.
    if (c.X < 0 || c.Y < 0 || c.X >= board.Width() || c.Y >= board.Height() || !board.IsInWindow(c.X, c.Y))
      return BlockColor::Empty;
    const BFBoardBlock* block = board.GetBlock(c.X, c.Y);
    if (block == nullptr || block->Uid == 0 || block->Color == BlockColor::Empty ||
        block->Color == BlockColor::Unusable)
      return BlockColor::Empty;
    return block->Color;
  };
  // For example, with red at x 0, 1 and 3 of a row and blue at 2, swapping 2 and 3 reads red at 2,
  // and the run from there is 3.
  auto lines = [&](BoardCoord at, BoardCoord a, BoardCoord b) {
    const BlockColor colour = colourAt(at.X, at.Y, a, b);
    if (colour == BlockColor::Empty || (want != BlockColor::None && colour != want)) return false;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
      int32_t run = 1;
      for (int32_t s = 1; colourAt(at.X + dx * s, at.Y + dy * s, a, b) == colour; ++s) ++run;
      for (int32_t s = 1; colourAt(at.X - dx * s, at.Y - dy * s, a, b) == colour; ++s) ++run;
      if (run >= 3) return true;
    }
    return false;
  };
  for (int32_t y = 0; y < board.Height(); ++y)
    for (int32_t x = 0; x < board.Width(); ++x)
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        const BoardCoord a{x, y};
        const BoardCoord b{x + dx, y + dy};
        // Each lookup reads the other cell of the pair, so passing both proves that both blocks
        // exist before their Uid is read below.
        if (colourAt(a.X, a.Y, a, b) == BlockColor::Empty || colourAt(b.X, b.Y, a, b) == BlockColor::Empty) continue;
        if (!scene.Blocks().FindByUid(board.GetBlock(a.X, a.Y)->Uid) ||
            !scene.Blocks().FindByUid(board.GetBlock(b.X, b.Y)->Uid))
          continue;
        // Either block may complete a run where it arrives, so both ends are tested.
        if (lines(a, a, b) || lines(b, a, b)) return std::pair{a, b};
      }
  return std::nullopt;
}

}  // namespace velmira_testing
