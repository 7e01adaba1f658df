#pragma once
// Sprite names of the board view, formed by rule from colours, kinds, hit points and the masks
// of the cells around a grid corner. Pure functions: the board, the cell views, the block
// visuals and their tests share them.
#include "game/data/board_types.h"
#include "game/pipeline/corner_masks.h"

class BFMissionTarget;
class BFCarpetRegionGoal;
class BFRailroadPath;
namespace engine {
class Sprite;
}

#include <cstdint>
#include <string>
#include <string_view>

// Corner masks (a set bit: that cell lacks the feature; for the tutorial cover: that cell is a
// focus cell) and mushroom side masks are the overlay masks of the presentation.
using CellNotExistType = CornerMask;
using MushroomSideMask = SideMask;
// Which row neighbours carry the same layer.
enum class CarpetConnectType : int32_t { None = 0, L = 1, R = 2, LR = 3 };
enum class PipeConnectType : int32_t { None = 0, T = 1, B = 2, TB = 3 };
enum class RailroadEndType : int32_t { Normal = 0, First = 1, Last = 2 };
// A rail piece's sides: LEFT 1, Right 2, Top 4, Bottom 8.
enum class RailDirectionMask : int32_t {
  None = 0,
  LEFT = 1,
  Right = 2,
  LR = 3,
  Top = 4,
  TL = 5,
  TR = 6,
  Bottom = 8,
  BL = 9,
  BR = 10,
  TB = 12,
};
// A cell's flow: the in-flag of the first side plus the out-flag of the second.
enum class FlowSideMask : int32_t {
  NONE = 0,
  Top_In = 1,
  Bottom_In = 2,
  Left_In = 4,
  Right_In = 8,
  Top_Out = 16,
  Bottom_Out = 32,
  Left_Out = 64,
  Right_Out = 128,
  TB = 33,
  TL = 65,
  TR = 129,
  BT = 18,
  BL = 66,
  BR = 130,
  LR = 132,
  LT = 20,
  LB = 36,
  RL = 72,
  RT = 24,
  RB = 40,
};
// The icon families of the mission widgets.
enum class MissionIconType : int32_t {
  General = 0,
  Animal = 1,
  LadyBug = 2,
  Frog = 3,
  Heart = 4,
  Red = 5,
  Yellow = 6,
  Green = 7,
  Sky = 8,
  Purple = 9,
  Orange = 10,
  Duck1x1 = 11,
  Chocolate = 12,
  Jam = 13,
  FireFly = 14,
  Duck2x2 = 15,
  Gingerbread = 16,
  CookieBox2x2 = 17,
  ButterFly = 18,
  Ice = 19,
  Oven = 20,
  Oil = 21,
  Balloon = 22,
  IceBrick = 23,
  BigCandy2x2 = 24,
  RabbitCandy = 25,
  Black = 26,
  Harp = 27,
  Jelly = 28,
  SpiderWeb = 29,
  FireCracker = 30,
  Bubble = 31,
  LineDecreaserMatch = 32,
  LinkBrick = 33,
  ColorBox = 34,
  Mushroom = 35,
  RainbowbombMatch = 36,
  Brick = 37,
  Cuckoo = 38,
  Sweater = 39,
  Clock = 40,
  Carpet = 41,
  Mirror = 42,
  Ruler = 43,
  Cement = 44,
  Gargoyle = 45,
  Pig = 46,
  Light3x3 = 47,
  Grass = 48,
  Flowerpot = 49,
};
enum class CarpetColor : int32_t { Red = 0, Yellow = 1, Green = 2, Sky = 3, Purple = 4, Orange = 5 };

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
// How much larger than its pixel size an animal's picture is drawn over its footprint.
float AnimalSpriteScale(AnimalType type);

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
// A block as its icon: a fish shows its plain colour, gimmicks their default sprite.
std::string BlockIconSpriteName(BlockColor colour, BlockKind kind);
// Specials as their icon, everything else as the plain block of the colour.
std::string SpecialBlockSpriteName(BlockColor colour, BlockKind kind);

// --- cells ---
std::string CellLayerSpriteName(CellLayerKind layer, int32_t variant);
std::string MushroomBackSpriteName(MushroomSideMask sides);
std::string PortalSpriteName(PortalRole role);
SupplyImageType SupplyImageTypeOf(BlockColor colour, BlockKind kind, BlockPropKind prop);
int32_t SupplyImageCode(SupplyImageType image);

// --- rails and flows ---
// The side of (x, y) that neighbour (nx, ny) is on, one step away; None otherwise.
RailDirectionMask DirectionBetween(BoardCoord cell, BoardCoord neighbour);
RailDirectionMask DirectionToCode(BoardCoord offset);
int32_t ConveyorDirectionMask(BoardCoord cell, BoardCoord previous, BoardCoord next);
RailDirectionMask RailroadNeighbourDirection(const BFRailroadPath& path, int32_t x, int32_t y, int32_t index);
int32_t RailroadCellMask(const BFRailroadPath& path, int32_t x, int32_t y);
RailroadEndType RailroadEndKind(const BFRailroadPath& path, int32_t x, int32_t y);
std::string RailroadCellSpriteName(const BFRailroadPath& path, int32_t x, int32_t y);
// The lit rail piece; lit names the lit sides as a direction mask.
std::string RailroadOnSpriteName(int32_t directionMask, int32_t lit);
std::string RailroadCellOnSpriteName(const BFRailroadPath& path, int32_t lit, int32_t x, int32_t y);
std::string RailroadGoalSpriteName(RailDirectionMask direction);
FlowSideMask FlowInFlag(BoardDirection direction);
FlowSideMask FlowOutFlag(BoardDirection direction);

// --- atlases and codes ---
inline constexpr std::string_view kBlockAtlas1Path = "Atlas/IngameBlockAtlas1";
inline constexpr std::string_view kBlockAtlas2Path = "Atlas/IngameBlockAtlas2";
inline constexpr std::string_view kIngameAtlasPath = "Atlas/IngameAtlas";
std::string_view BlockAtlasPath(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                                CellLayerKind layer);
// Puts the block's atlas on the sprite when it loads and differs from the sprite's own.
void ApplyBlockAtlas(engine::Sprite* sprite, BlockColor colour, BlockKind kind, BlockPropKind prop,
                     BlockPropExtKind propExt, CellLayerKind layer);
// The stage data's code of a runtime block, prop and prop extension.
BlockType BlockDepth(BlockColor colour, BlockKind kind);
BlockType LayerDepth(BlockPropKind prop);
BlockType CementDepth(BlockPropExtKind propExt);

// --- missions ---
MissionIconType MissionIconTypeOf(const BFMissionTarget& target);
CarpetColor CarpetColorOf(const BFCarpetRegionGoal& goal);
// The sprite a mission target shows.
std::string GimmickSpriteName(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                              CellLayerKind layer, AnimalType animal);

}  // namespace BFBoardSpriteNames
