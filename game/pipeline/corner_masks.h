#pragma once
// The masks of the cell overlays' autotiling: which of the four cells around an overlay vertex
// lack a feature, and which of a cell's four neighbours share it. Kept apart from the event
// sink so the board view's sprite names can use them without the sink's includes.
#include <cstdint>

// The overlay vertex between cells (x-1, y-1) and (x, y): a bit is set when that cell does NOT
// carry the feature. 15 (no cell carries it) hides the overlay; 0 shows the full piece.
enum class CornerMask : int32_t {
  None = 0,
  LT = 1,
  RT = 2,
  LTRT = 3,
  LB = 4,
  LTLB = 5,
  RTLB = 6,
  RTLTLB = 7,
  RB = 8,
  LTRB = 9,
  RTRB = 10,
  LTRTRB = 11,
  LBRB = 12,
  LTLBRB = 13,
  RTRBLB = 14,
  LTRTLBRB = 15,
};

// A cell's joins to its neighbours: a bit is set when that neighbour DOES carry the feature.
enum class SideMask : int32_t {
  None = 0,
  L = 1,
  R = 2,
  LR = 3,
  T = 4,
  TL = 5,
  TR = 6,
  TLR = 7,
  B = 8,
  BL = 9,
  BR = 10,
  BLR = 11,
  TB = 12,
  TLB = 13,
  TRB = 14,
  TLRB = 15,
};
