#pragma once
// A rainbow merged with a special turns every block of one colour into that special. The
// converted blocks wait, marked pending, and go off in shuffled batches over the following
// resolution steps while the board refills between them. A rainbow with a plain block (or a
// rainbow bomb) sweeps one colour instead.
//
// A part of the match processor over its resolve context; it owns the waiting specials (their
// snapshots are its own). What a conversion or a sweep catches is run through the processor's
// open ExecuteSpecialList.
#include "game/data/board_types.h"
#include "game/rules/model/board_list_pool.h"

#include <cstdint>

class BFBlockEvent;
class BFBoardBlock;
class BFMatchProcessor;
struct BFResolveContext;

class BFRainbowConversion {
 public:
  BFRainbowConversion(BFResolveContext& context, BFMatchProcessor& processor);
  BFRainbowConversion(const BFRainbowConversion&) = delete;
  BFRainbowConversion& operator=(const BFRainbowConversion&) = delete;

  // Neither takes src.
  float RainbowConvert(const BFBlockEvent* src, BlockColor colour, BlockKind kind, float delay);
  void ConvertByColour(const BFBlockEvent* src, int32_t x0, int32_t x1, int32_t y0, int32_t y1, BlockColor colour,
                       float base, float interval, float acceleration, BlockKind kind, BFBlockEventList& converted,
                       BFBlockEventList& specials);
  float RainbowColourSweep(BlockColor colour, const BFBlockEvent* src, float delay, bool bomb);
  // Waiting specials, one shuffled batch; true while any waited. The processor's
  // ExecuteMergedSpecials comes here.
  bool ExecuteMergedSpecials();
  bool ExecuteMergedSpecial(BFBoardBlock* block, float delay, bool jam);
  void ClearMergedSpecials();
  const BFBlockEventList& MergedSpecials() const { return m_MergedSpecials; }

 private:
  BFResolveContext& m_Context;
  BFMatchProcessor& m_Processor;
  BFBlockEventList m_MergedSpecials;
};
