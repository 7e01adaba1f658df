#pragma once
// The computer player's one-step look ahead: plays a candidate move or skill in its head on
// the live board and counts everything it would destroy, damage or collect into the
// candidate's tally, with the points of the evaluator's table. It follows the specials the
// move sets off directly, but no cascade, no refill and no second-generation special.
//
// The board is read, never written: a colour match or a bomb swap exchanges the two blocks
// for the look and exchanges them back before the call returns.
#include "game/board/resolve/ai_swap_evaluator.h"
#include "game/data/board_types.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class BFBoardBlock;
class BFBoardModel;
class MatchGroup;

class BFSwapSimulator final : public IBFSwapSimulator {
 public:
  void SimulateCandidate(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate, BFAIStrategyType mode) override;

  // One match group of a block-mode candidate.
  void SimulateGroup(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate, const MatchGroup& group);
  // The candidate's skill effect at its TargetCell.
  void SimulateSkill(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate);

 private:
  void Group(const MatchGroup& group);
  void Skill();
  void SimulateMatchedBlocks();
  void SpreadJamFromWorkBlocks();
  void AddJamOnce(uint32_t uid);
  void HitAround(const BFBoardBlock& c, BoardCoord cell, BlockColor colour);
  void HitCell(BoardCoord cell, bool adjacent, bool duckCheck, BlockColor colour);
  void HitGimmick(BFBoardBlock& b, BlockColor colour, bool adjacent);
  void CountChocolateNeighbours(BoardCoord cell);
  void SimulateSpecialArea(BlockKind kind, BoardCoord cell, bool duckCheck);
  void SimulateLine(BoardCoord start, int32_t dx, int32_t dy, bool jam, bool duckCheck);
  void SimulateDiagonals(BoardCoord cell, bool jam, bool duckCheck);
  void HitAreaCell(BoardCoord cell, bool isLine, bool duckCheck, bool& jam);
  // The jam an area's hit at the cell picks up or leaves there.
  void CarryJam(BoardCoord cell, bool isLine, bool& jam);
  void SimulateCombination(BlockKind first, BlockKind second, BoardCoord source, BoardCoord target);
  void CollectRainbowCells(bool twoRainbows, BlockColor colour, std::vector<BoardCoord>& cells) const;

  int32_t Points(BFAIPointType type, BlockKind kind, BlockKind kind2, BlockPropKind prop, BlockPropExtKind propExt,
                 CellLayerKind layer, int32_t value01, const BFBoardBlock* block);
  void CountGimmick(BlockKind kind, const BFBoardBlock* block, int32_t value01 = 0);
  bool MissionComplete(BlockColor colour, BlockKind kind) const;
  bool IsOpen(BoardCoord c) const;

  // While the evaluator ranks, each grid cell's facts are made once: whether it is open and
  // whether its layer counts (the cell's own), and whether a hit on its block next to a match
  // or at its centre would count nothing at all, or whether it is chocolate (the block's,
  // moved with it by a swap).
  class ScopedSwap;
  static constexpr uint8_t kKnown = 1;
  static constexpr uint8_t kOpen = 2;
  static constexpr uint8_t kQuietLayer = 4;
  static constexpr uint8_t kNoBlock = 1;
  static constexpr uint8_t kQuietAdjacent = 2;
  static constexpr uint8_t kQuietCentre = 4;
  // With ducks on the board: a hit at its centre counts nothing but the ducks it lets fall.
  static constexpr uint8_t kDucksOnlyCentre = 8;
  static constexpr uint8_t kChocolate = 16;
  void PrepareFacts();
  bool LearnFacts(BoardCoord a, BoardCoord b);
  void SwapFacts(BoardCoord a, BoardCoord b);
  size_t FactIndex(BoardCoord c) const {
    return static_cast<size_t>(c.X) + static_cast<size_t>(c.Y) * static_cast<size_t>(m_FactsWidth);
  }
  bool IsQuiet(BoardCoord c, bool adjacent) const;
  // A centre hit on an open cell that is not quiet can count only ducks (the block is bare,
  // not a needed colour and not a heart, and the layer counts nothing): it is never immune.
  bool DucksOnly(size_t i, uint8_t cell) const {
    return (m_BlockFacts[i] & kDucksOnlyCentre) != 0 && (cell & kQuietLayer) != 0;
  }
  // IsQuiet on a cell of the facts grid whose cell facts are at hand.
  bool QuietFacts(size_t i, uint8_t cell, bool adjacent) const {
    const uint8_t block = m_BlockFacts[i];
    if ((cell & kOpen) == 0 || (block & kNoBlock) != 0) return true;
    return adjacent ? (block & kQuietAdjacent) != 0 : (block & kQuietCentre) != 0 && (cell & kQuietLayer) != 0;
  }
  // The grid's bounds as the facts were made (a ranking never resizes the board).
  bool OnFactsGrid(BoardCoord c) const {
    return static_cast<uint32_t>(c.X) < static_cast<uint32_t>(m_FactsWidth) &&
           static_cast<uint32_t>(c.Y) < static_cast<uint32_t>(m_FactsHeight);
  }
  uint8_t CellFacts(size_t i, BoardCoord c) const;
  uint8_t MakeFacts(size_t i, BoardCoord c) const;
  // The board's walk up the fall chain for a duck, answered once per cell and kind in a
  // ranking. The walk reads only whether a block is there, is fixed or is the duck, so an
  // answer holds on a swapped board unless the swap exchanged blocks that differ in that.
  bool DuckUpstream(BoardCoord cell, BlockKind kind);
  // Counts the ducks a hit at the cell lets fall.
  void HitDucksAbove(BoardCoord cell);

  // Set for the length of one public call.
  BFAISwapEvaluator* m_Eval = nullptr;
  SwapSimulationTally* m_Tally = nullptr;
  BFBoardModel* m_Board = nullptr;
  // The storage of the rainbow combination's cell list, kept from call to call.
  std::vector<BoardCoord> m_SpareCells;
  bool m_UseFacts = false;
  uint64_t m_FactsRanking = 0;
  int32_t m_FactsWidth = 0;
  int32_t m_FactsHeight = 0;
  mutable std::vector<uint8_t> m_CellFacts;
  mutable std::vector<uint8_t> m_BlockFacts;
  // Per basic colour from Red, while ranking: no open mission needs it.
  std::array<bool, 6> m_ColourQuiet{};
  // Per cell, for each duck kind: a known bit and the answer.
  static constexpr uint8_t kDuck1x1Known = 1;
  static constexpr uint8_t kDuck1x1 = 2;
  static constexpr uint8_t kDuck2x2Known = 4;
  static constexpr uint8_t kDuck2x2 = 8;
  std::vector<uint8_t> m_DuckFacts;
  // False while a swap in play has changed what the walk for that kind reads.
  bool m_SwapKeepsDuck1x1 = true;
  bool m_SwapKeepsDuck2x2 = true;
  // The cells a rainbow combination hits, per colour (-1: two rainbows), in this ranking.
  std::vector<std::pair<int32_t, std::vector<BoardCoord>>> m_RainbowCells;
};
