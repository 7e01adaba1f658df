#pragma once
// Sprite names of the board view, formed by rule from colours, kinds, hit points and the masks
// of the cells around a grid corner. Pure functions: the board, the cell views, the block
// visuals and their tests share them.
#include "game/data/board_types.h"

#include <cstdint>
#include <string>
#include <string_view>

// The four cells around grid corner (x, y), the top-left corner of cell (x, y). A set bit means
// that cell lacks the feature (for the tutorial cover: that cell is a focus cell).
enum class CellNotExistType : int32_t {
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
// Which row neighbours carry the same layer.
enum class CarpetConnectType : int32_t { None = 0, L = 1, R = 2, LR = 3 };
enum class PipeConnectType : int32_t { None = 0, T = 1, B = 2, TB = 3 };
enum class RailroadEndType : int32_t { Normal = 0, First = 1, Last = 2 };

// The fall-direction arrow of one cell: the out bit of the cell's own direction plus the in bit
// of the next cell's direction.
struct BFIndicatorLook {
  bool Known = false;  // the value is one of the arrow shapes
  bool Curve = false;  // "farrowturn", else "farrowforward"
  float Rotation = 0.0f;
  bool Mirrored = false;
};

namespace BFBoardSpriteNames {

// The mask of corner (x, y) from a test of the four cells around it; lacks(cx, cy) is asked in
// the bit order LT, RT, LB, RB.
template <typename Lacks>
int32_t CornerMask(int32_t x, int32_t y, Lacks&& lacks) {
  int32_t mask = 0;
  if (lacks(x - 1, y - 1)) mask |= 1;
  if (lacks(x, y - 1)) mask |= 2;
  if (lacks(x - 1, y)) mask |= 4;
  if (lacks(x, y)) mask |= 8;
  return mask;
}

std::string_view CornerMaskName(int32_t mask);
// Prefix + "_All" for masks 0 and 15, else prefix + "_" + the mask's name.
std::string OverlayName(std::string_view prefix, int32_t mask);
// Level 0 or less: ""; 1: the "Ice" names; 2 or more: the "Ice2" names.
std::string IceOverlayName(int32_t level, int32_t mask);
// The border decoration of a mask of missing cells: "CellDeco_" + name for 1..14, else "".
std::string DecoName(int32_t mask);
// The second decoration sprite, drawn below the blocks; "" for most masks.
std::string DecoLowName(int32_t mask);

// "G_CarpetTile11/01/10/00"; the animated names differ for R.
std::string CarpetTileName(CarpetConnectType connect, bool animated);
std::string PipeName(PipeConnectType connect, BoardDirection direction);
// Link mask: left neighbour 1, right 2, upper 4, lower 8.
std::string MovingWalkName(int32_t linkMask, bool notFill);
// Direction mask: LEFT 1, Right 2, Top 4, Bottom 8.
std::string RailroadName(int32_t directionMask, RailroadEndType end);
std::string SupplyImageName(SupplyImageType type);
// "F_Animal0n" for the footprints that have a picture; iceName gets the "_Ice" variant.
std::string AnimalName(AnimalType type, bool ice);
engine::Vector2 AnimalOffset(AnimalType type);

int32_t IndicatorOutBit(BoardDirection direction);
int32_t IndicatorInBit(BoardDirection direction);
BFIndicatorLook IndicatorLook(int32_t dirType);

// --- blocks ---
// "Heart", "Red" ... "Black"; "" for other colours.
std::string_view ColorWord(BlockColor colour);
std::string BlockSpriteName(BlockColor colour, BlockKind kind);
std::string NormalBlockSpriteName(BlockColor colour);
std::string KindSpriteName(BlockKind kind);
// Empty under a prop that covers the block (jelly, freeze, bubble, colour box).
std::string BlockShadowSpriteName(BlockColor colour, BlockKind kind, BlockPropKind prop);
std::string RainbowBombSpriteName(BlockColor colour);
std::string LineDecreaserSpriteName(BlockColor colour);
std::string BalloonSpriteName(BlockColor colour);
std::string BrickSpriteName(int32_t hp);
std::string JellySpriteName(int32_t hp);
std::string FreezeSpriteName(int32_t hp);
std::string BubbleSpriteName(int32_t hp);
std::string SpiderWebSpriteName(int32_t hp);
std::string IceBrickSpriteName(int32_t hp);
std::string CementSpriteName(int32_t hp);
std::string HeartRingBoxSpriteName(int32_t value);
std::string PigSpriteName(int32_t hp);
std::string GargoyleSpriteName(int32_t hp);
std::string FlowerpotSpriteName(int32_t hp);
std::string SweaterSpriteName(int32_t hp);
std::string LinkBrickSpriteName(int32_t variant, int32_t hp);
std::string ColorBoxSpriteName(BlockColor colour, int32_t hp);

}  // namespace BFBoardSpriteNames
