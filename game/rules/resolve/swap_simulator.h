#pragma once
// The computer player's one-step look ahead: plays a candidate move or skill in its head on
// the live board and counts everything it would destroy, damage or collect into the
// candidate's tally, with the points of the evaluator's table. It follows the specials the
// move sets off directly, but no cascade, no refill and no second-generation special.
//
// The board is read, never written: a colour match or a bomb swap exchanges the two blocks
// for the look and exchanges them back before the call returns.
#include "game/data/board_types.h"
#include "game/rules/resolve/ai_swap_evaluator.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class BFBoardBlock;
class BFBoardModel;
class MatchGroup;

class BFSwapSimulator final : public IBFSwapSimulator {
 public:
  BFSwapSimulator();
  ~BFSwapSimulator() override;
  // Drops the room the simulators gone left on this thread: the next simulator starts with
  // none, as the first of the process does. For tests that need a fresh start.
  static void ResetThreadCache();
  BFSwapSimulator(const BFSwapSimulator&) = delete;
  BFSwapSimulator& operator=(const BFSwapSimulator&) = delete;
  void SimulateCandidate(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate, BFAIStrategyType mode) override;

  // One match group of a block-mode candidate.
  void SimulateGroup(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate, const MatchGroup& group);
  // The candidate's skill effect at its TargetCell.
  void SimulateSkill(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate);

 private:
  void Group(const MatchGroup& group);
  // Group's shapes other than a colour match, out of its way: a colour match is most of them.
  [[gnu::noinline]] void SkipDuckOfSwap(BoardCoord source, BoardCoord target);
  [[gnu::noinline]] void MergeGroup(BoardCoord source, BoardCoord target, const BFBoardBlock* a, const BFBoardBlock* b);
  [[gnu::noinline]] void BombGroup(BoardCoord source, BoardCoord target, BFBoardBlock* a, BFBoardBlock* b);
  void Skill();
  void SimulateMatchedBlocks();
  void SpreadJamFromWorkBlocks();
  void AddJamOnce(uint32_t uid);
  // The hits of a matched block at its cell, those beside it of the block's match colour.
  // Inline: most matched blocks of a ranking sit among blocks their hits cannot count, and
  // their own hit counts nothing either; one look at the five facts is all they take.
  void HitAround(const BFBoardBlock& c, BoardCoord cell) {
    if (m_UseFacts && OnBoardGrid(cell)) {
      const uint8_t* joined = m_JoinedFacts.data();
      const size_t i = FactIndex(cell), w = static_cast<size_t>(m_FactsStride);
      if ((joined[i] & kSkipCentre) != 0 &&
          (joined[i - 1] & joined[i + 1] & joined[i - w] & joined[i + w] & kSkipAdjacent) != 0)
        return;
    }
    HitAroundAsked(c, cell);
  }
  void HitAroundAsked(const BFBoardBlock& c, BoardCoord cell);
  void HitCell(BoardCoord cell, bool adjacent, bool duckCheck, BlockColor colour);
  void HitGimmick(BFBoardBlock& b, BlockColor colour, bool adjacent);
  void CountChocolateNeighbours(BoardCoord cell);
  void SimulateSpecialArea(BlockKind kind, BoardCoord cell, bool duckCheck);
  // The area cells of column x from fromY to toY, skipY (or kNoRow) left out, top to bottom.
  static constexpr int32_t kNoRow = INT32_MIN;
  void HitAreaColumn(int32_t x, int32_t fromY, int32_t toY, int32_t skipY, bool duckCheck, bool jam);
  void SimulateLine(BoardCoord start, int32_t dx, int32_t dy, bool jam, bool duckCheck);
  void SimulateDiagonals(BoardCoord cell, bool jam, bool duckCheck);
  // Inline, for the many cells of an area that take one look: the cell's facts answer both
  // questions, and on a board without chocolate and jam a quiet cell is done with it.
  void HitAreaCell(BoardCoord cell, bool isLine, bool duckCheck, bool& jam) {
    if (!m_UseFacts || !OnFactsGrid(cell)) {
      HitAreaAsked(cell, isLine, duckCheck, jam);
      return;
    }
    const uint8_t facts = m_JoinedFacts[FactIndex(cell)];
    if ((facts & kOpenCell) == 0 || ((facts & kSkipCentre) != 0 && !m_AreaNeighbours)) return;
    HitAreaFacts(cell, facts, isLine, duckCheck, jam);
  }
  // HitAreaCell on an open cell of the facts grid, and without the facts.
  void HitAreaFacts(BoardCoord cell, uint8_t facts, bool isLine, bool duckCheck, bool& jam);
  void HitAreaAsked(BoardCoord cell, bool isLine, bool duckCheck, bool& jam);
  // The jam an area's hit at the cell picks up or leaves there.
  void CarryJam(BoardCoord cell, bool isLine, bool& jam);
  void SimulateCombination(BlockKind first, BlockKind second, BoardCoord source, BoardCoord target);
  void CollectRainbowCells(bool twoRainbows, BlockColor colour, std::vector<BoardCoord>& cells) const;

  int32_t Points(BFAIPointType type, BlockKind kind, BlockKind kind2, BlockPropKind prop, BlockPropExtKind propExt,
                 CellLayerKind layer, int32_t value01, const BFBoardBlock* block);
  void CountGimmick(BlockKind kind, const BFBoardBlock* block, int32_t value01 = 0);
  bool MissionComplete(BlockColor colour, BlockKind kind) const;
  bool IsOpen(BoardCoord c) const;

  // While the evaluator ranks, each grid cell's facts are made at the ranking's first
  // simulation: whether it is open and whether its layer counts (the cell's own), and whether a
  // hit on its block next to a match or at its centre would count nothing at all, or whether it
  // is chocolate (the block's, moved with it by a swap).
  class ScopedSwap;
  static constexpr uint8_t kOpen = 2;
  static constexpr uint8_t kQuietLayer = 4;
  static constexpr uint8_t kNoBlock = 1;
  static constexpr uint8_t kQuietAdjacent = 2;
  static constexpr uint8_t kQuietCentre = 4;
  // With ducks on the board: a hit at its centre counts nothing but the ducks it lets fall.
  static constexpr uint8_t kDucksOnlyCentre = 8;
  static constexpr uint8_t kChocolate = 16;
  // Bare, of a basic colour an open mission needs, and no duck on the board.
  static constexpr uint8_t kPlainNeeded = 32;
  // The two joined, what a hit asks with one look: a hit beside a match or at the centre counts
  // nothing; a centre hit counts only ducks (never immune); the cell is open, and holds chocolate.
  static constexpr uint8_t kSkipAdjacent = 1;
  static constexpr uint8_t kSkipCentre = 2;
  static constexpr uint8_t kDucksOnly = 4;
  static constexpr uint8_t kOpenCell = 8;
  static constexpr uint8_t kOpenChocolate = 16;
  // A hit at the centre counts the block's colour and nothing else.
  static constexpr uint8_t kPlainCentre = 32;
  static uint8_t JoinFacts(uint8_t cell, uint8_t block) {
    if ((cell & kOpen) == 0) return kSkipAdjacent | kSkipCentre;
    if ((block & kNoBlock) != 0) return kSkipAdjacent | kSkipCentre | kOpenCell;
    uint8_t joined = kOpenCell;
    if ((block & kQuietAdjacent) != 0) joined |= kSkipAdjacent;
    if ((cell & kQuietLayer) != 0) {
      if ((block & kQuietCentre) != 0) joined |= kSkipCentre;
      if ((block & kDucksOnlyCentre) != 0) joined |= kDucksOnly;
      if ((block & kPlainNeeded) != 0) joined |= kPlainCentre;
    }
    if ((block & kChocolate) != 0) joined |= kOpenChocolate;
    return joined;
  }
  // JoinFacts for every pair of cell facts (open, quiet layer) and block facts, by JoinIndex.
  std::array<uint8_t, 256> m_Join{};
  static size_t JoinIndex(uint8_t cell, uint8_t block) {
    return static_cast<size_t>((cell >> 1) & 3) | static_cast<size_t>(block & 63) << 2;
  }
  // HitCell at the centre of a cell whose facts say kPlainCentre.
  void HitPlainCentre(BoardCoord cell);
  void PrepareFacts();
  // PrepareFacts at a ranking's first simulation.
  void LearnBoard(uint64_t ranking);
  void MakeFacts();
  // Inline: each candidate's swap moves the facts there; the swap back puts the joined ones back.
  void SwapFacts(size_t i, size_t j) {
    uint8_t* block = m_BlockFacts.data();
    std::swap(block[i], block[j]);
    m_JoinedFacts[i] = m_Join[JoinIndex(m_CellFacts[i], block[i])];
    m_JoinedFacts[j] = m_Join[JoinIndex(m_CellFacts[j], block[j])];
  }
  // The facts grid has a border of one closed cell around the board's grid, so that every cell
  // of the board finds its four neighbours' facts by index.
  size_t FactIndex(BoardCoord c) const {
    return static_cast<size_t>(static_cast<ptrdiff_t>(c.X) + static_cast<ptrdiff_t>(c.Y) * m_FactsStride +
                               m_FactsOrigin);
  }
  bool OnBoardGrid(BoardCoord c) const {
    return static_cast<uint32_t>(c.X) < static_cast<uint32_t>(m_FactsWidth) &&
           static_cast<uint32_t>(c.Y) < static_cast<uint32_t>(m_FactsHeight);
  }
  bool IsQuiet(BoardCoord c, bool adjacent) const;
  // The grid's bounds as the facts were made (a ranking never resizes the board), border
  // included.
  bool OnFactsGrid(BoardCoord c) const {
    return static_cast<uint32_t>(c.X + 1) < static_cast<uint32_t>(m_FactsWidth + 2) &&
           static_cast<uint32_t>(c.Y + 1) < static_cast<uint32_t>(m_FactsHeight + 2);
  }
  // The board's walk up the fall chain for a duck, answered once per cell and kind in a
  // ranking. The walk reads only whether a block is there, is fixed or is the duck, so an
  // answer holds on a swapped board unless the swap exchanged blocks that differ in that.
  bool DuckUpstream(BoardCoord cell, BlockKind kind);
  // Counts the ducks a hit at the cell lets fall.
  void HitDucksAbove(BoardCoord cell);
  // The board's block of the uid (a multi-cell block's main one), the last kept while ranking.
  const BFBoardBlock* MainBlock(uint32_t uid);

  // Set for the length of one public call.
  BFAISwapEvaluator* m_Eval = nullptr;
  SwapSimulationTally* m_Tally = nullptr;
  BFBoardModel* m_Board = nullptr;
  // The storage of the rainbow combination's cell list, kept from call to call.
  std::vector<BoardCoord> m_SpareCells;
  bool m_UseFacts = false;
  // While ranking: the board has chocolate or jam, which an area's hit looks for around a cell
  // even where the hit itself counts nothing.
  bool m_AreaNeighbours = true;
  uint64_t m_FactsRanking = 0;
  int32_t m_FactsWidth = 0;
  int32_t m_FactsHeight = 0;
  // A row of the facts grid, border included, and the index of cell (0, 0).
  ptrdiff_t m_FactsStride = 2;
  ptrdiff_t m_FactsOrigin = 3;
  std::vector<uint8_t> m_CellFacts;
  std::vector<uint8_t> m_BlockFacts;
  std::vector<uint8_t> m_JoinedFacts;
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
  // The cells a rainbow combination hits, per colour (-1: two rainbows), in this ranking; the
  // lists past m_RainbowCount are kept for their room.
  std::vector<std::pair<int32_t, std::vector<BoardCoord>>> m_RainbowCells;
  size_t m_RainbowCount = 0;
  // MainBlock's last answer in this ranking (uid 0: none).
  uint32_t m_MainUid = 0;
  const BFBoardBlock* m_Main = nullptr;
  // The lists of the last simulator gone on this thread, for the next one's (the next game's).
  struct Spare;
  static Spare& SpareStorage();
  void SwapStorage(Spare& spare);
};
