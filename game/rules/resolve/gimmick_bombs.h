#pragma once
// Gimmick bombs: area blasts of fixed shapes, rainbow bomb sweeps, the full hit that takes
// every layer of a block at once, and the holding of bombs moved by an indirect swap.
//
// A part of the match processor over its resolve context: the hits and destruction are the
// block hits' and the cell layers', the blasts the specials', and the specials a blast reaches
// are run through the processor's open operations, so a derived processor sees them. Every
// operation taking a snapshot takes it over.
#include "game/rules/model/board_list_pool.h"

#include <array>
#include <cstdint>
#include <vector>

class BFBlockEvent;
class BFBoardBlock;
class BFMatchProcessor;
struct BFResolveContext;

class BFGimmickBombs {
 public:
  BFGimmickBombs(BFResolveContext& context, BFMatchProcessor& processor);
  BFGimmickBombs(const BFGimmickBombs&) = delete;
  BFGimmickBombs& operator=(const BFGimmickBombs&) = delete;

  // The blast by the snapshot's kind; other kinds are only released.
  void BlastGimmickBomb(BFBlockEvent* snapshot);
  void WingBombBlast(BFBlockEvent* s);
  void StripeBombBlast(BFBlockEvent* s);
  void BigBombBlast(BFBlockEvent* s);
  void DiamondBombBlast(BFBlockEvent* s);
  void SmallDiamondBlast(BFBlockEvent* s);
  // The sweep of the bomb block by its kind.
  void RainbowBombSweep(BFBoardBlock* bomb, float delay, bool zeroDelay);
  // The sweep's presentation time.
  float RainbowBombSweep(BFBlockEvent* s, bool zeroDelay);
  float RainbowBombMatchSweep(BFBlockEvent* s, bool zeroDelay);
  bool TriggerGimmickBomb(BFBoardBlock* block, float delay, bool merged, uint32_t uid);
  bool FullHit(BFBoardBlock* block, float delay, BFBlockEventList& specials, bool merged, uint32_t uid);

  // The two blocks of an indirect swap: their bombs are held while the step's matches are made
  // and go off afterwards.
  void SetSwapSelection(uint32_t first, uint32_t second);
  const std::vector<uint32_t>& SwapSelection() const { return m_SwapSelection; }
  void ClearSwapSelection() { m_SwapSelection.clear(); }
  void HoldSwappedGimmickBombs();
  bool TriggerSwappedGimmickBombs();

 private:
  // The common form: event already queued; pieces are x0, x1, y0, y1 each.
  void BombPieces(BFBlockEvent* s, bool jam, const std::vector<std::array<int32_t, 4>>& pieces);
  void DiamondPieces(BFBlockEvent* s, int32_t radius, bool small);
  float RainbowSweepOf(BFBlockEvent* s, bool zeroDelay, bool matchKind);

  BFResolveContext& m_Context;
  BFMatchProcessor& m_Processor;
  std::vector<uint32_t> m_SwapSelection;
};
