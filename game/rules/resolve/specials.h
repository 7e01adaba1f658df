#pragma once
// What each special block does when it goes off, and what two specials swapped together do: the
// cells they hit, their order and delays, and the chain reactions, computed depth first inside
// one call. Timing lives only in the delays, so a whole cascade is known the moment it starts.
//
// A part of the match processor over its resolve context. The hits go to the block hits and the
// cell layers; the specials a sweep reaches are run through the processor's open
// ExecuteSpecialList, so a derived processor sees them. Every operation that takes a snapshot
// takes it over: it ends in a record or in the pool.
#include "game/data/board_types.h"
#include "game/rules/model/board_list_pool.h"

#include <cstdint>
#include <vector>

class BFBlockEvent;
class BFMatchProcessor;
struct BFResolveContext;

class BFSpecials {
 public:
  BFSpecials(BFResolveContext& context, BFMatchProcessor& processor);
  BFSpecials(const BFSpecials&) = delete;
  BFSpecials& operator=(const BFSpecials&) = delete;

  // --- executions (special_execution.cpp) ---
  void ExecuteSpecial(BFBlockEvent* s);
  void ExecuteStripe(BFBlockEvent* s);
  void ExecuteDiagonal(BFBlockEvent* s);
  void ExecuteRainbow(BFBlockEvent* s);
  void CandyBombBlast(BFBlockEvent* s, bool fromFlyer);
  // The same-kind merge effect of a special (skills).
  void ExecuteUpgradedSpecial(BFBlockEvent* s);
  // Does not take the snapshot.
  void RewardSpecial(const BFBlockEvent* s);
  // Runs the listed specials, highest kind first, and takes over their snapshots; the list is
  // left empty. The processor's ExecuteSpecialList comes here.
  void ExecuteSpecialList(BFBlockEventList& specials);
  // Ranges are minimum inclusive, maximum exclusive. Sweeps and rays run the specials they reach
  // at their end; the blasts with an out list collect them (snapshots with the delay of the
  // hit) and leave them to the caller.
  void StripeSweep(uint32_t uid, BoardCoord p, int32_t x0, int32_t x1, int32_t y0, int32_t y1, BlockKind kind,
                   float delay, float interval, bool jam);
  void DiagonalRays(uint32_t uid, BoardCoord p, float delay, float interval, bool jam);
  // The sweep cell step of sweeps, rays and point blasts.
  void SweepCell(uint32_t uid, BoardCoord p, float t, bool& jam, BFBlockEventList& specials);
  void AreaBlast(uint32_t uid, int32_t x0, int32_t x1, int32_t y0, int32_t y1, float delay, bool jam,
                 BFBlockEventList& specials, BFBoardBlockList& blocks);
  void DistanceBlast(float cx, float cy, const BFBlockEvent* src, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                     float interval, float base, BFBlockEventList& specials);
  void ColourSweep(const BFBlockEvent* src, int32_t x0, int32_t x1, int32_t y0, int32_t y1, BlockColor colour,
                   float delay, float interval, float acceleration, BFBlockEventList& swept,
                   BFBlockEventList& specials);
  void CrossBlast(uint32_t uid, BlockColor colour, BoardCoord p, float delay, bool jam);
  void StarBlast(uint32_t uid, BlockColor colour, BoardCoord p, float delay, bool jam);
  void DoubleCandyBombBlast(BFBlockEvent* s, float delay);
  void RainbowRainbowBlast(BFBlockEvent* s, float delay);
  BlockColor MostCommonColour();

  // --- merges (special_merges.cpp) ---
  // Takes both snapshots.
  void DispatchMerge(BFBlockEvent* first, BFBlockEvent* second);
  void FinishAtEvent(const BFBlockEvent* s, float delay, bool merged, int32_t collectX, int32_t collectY);
  void StripeDiagonalBlast(const BFBlockEvent* first, const BFBlockEvent* second, BlockColor colour,
                           BlockKind stripeKind, BoardCoord centre, float delay);
  void StripeCandyBombBlast(BFBlockEvent* first, BFBlockEvent* second, BlockColor colour, BoardCoord centre,
                            float delay);
  void DiagonalCandyBombBlast(const BFBlockEvent* first, const BFBlockEvent* second, BlockColor colour,
                              BoardCoord centre, float delay);
  // The presentation time of a merge, from the tuning.
  float MergeTime() const;

  static float Euclid(float ax, float ay, float bx, float by);

 private:
  // One ray; its specials are executed at its end.
  void Ray(uint32_t uid, BoardCoord p, int32_t dx, int32_t dy, float delay, float interval, bool jam);
  // One merge in progress, with the rule table DispatchMerge walks (special_merges.cpp).
  struct MergeStep;

  BFResolveContext& m_Context;
  BFMatchProcessor& m_Processor;
  std::vector<int32_t> m_ColourCounts;
};
