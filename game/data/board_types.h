#pragma once
// The board's vocabulary: coordinates and every enumeration that stage data, presentation
// records and table lookups share. The numeric values are stored in stage files and used in
// range tests, so they never change.
#include "engine/core/math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// x grows to the right, y downward; (-1, -1) means "no position".
struct BoardCoord {
  int32_t X = 0;
  int32_t Y = 0;

  constexpr BoardCoord() = default;
  constexpr BoardCoord(int32_t x, int32_t y) : X(x), Y(y) {}

  static constexpr BoardCoord None() { return {-1, -1}; }

  static constexpr BoardCoord Add(BoardCoord a, BoardCoord b) { return {a.X + b.X, a.Y + b.Y}; }
  static constexpr BoardCoord Subtract(BoardCoord a, BoardCoord b) { return {a.X - b.X, a.Y - b.Y}; }

  // Euclidean distance; 1 (not 0) for equal points, so a cell counts as its own neighbour.
  static float Distance(BoardCoord a, BoardCoord b);
  // Turned about (0,0) by the angle in degrees, rounded half to even.
  static BoardCoord Rotate(BoardCoord a, float angleDegrees);

  engine::Vector2 ToVector2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
  // "X : {0}, Y : {1}"
  std::string ToString() const;

  constexpr bool operator==(const BoardCoord&) const = default;
};

template <>
struct std::hash<BoardCoord> {
  size_t operator()(const BoardCoord& c) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(c.X)) << 32) |
                                 static_cast<uint32_t>(c.Y));
  }
};

enum class BlockColor : int32_t {
  None = 0,
  Unusable = 1,
  Empty = 2,
  FallBlockStart = 3,
  HpHeart = 4,
  Red = 5,
  Green = 6,
  Purple = 7,
  Yellow = 8,
  Sky = 9,
  Orange = 10,
  Black = 11,
  White = 12,
  SpHeart = 13,
  Joker = 14,
  Temp02 = 15,
  Temp03 = 16,
  Temp04 = 17,
  Temp05 = 18,
  Gimmick = 19,
  OnlyProp = 20,
  OnlyPropExt = 21,
  Dummy = 22,
  FallBlockEnd = 23,
};

enum class BlockKind : int32_t {
  None = 0,
  Normal = 1,
  Fish = 2,
  StripeX = 3,
  StripeY = 4,
  Diagonal = 5,
  CandyBomb = 6,
  CandyBombExt = 7,
  CandyRainbow = 8,
  G_Brick = 9,
  G_LinkBrick = 10,
  G_GiftBox = 11,
  G_RainbowBomb = 12,
  G_RainbowBombMatch = 13,
  G_Chocolate = 14,
  G_LadyBug = 15,
  G_Gingerbread = 16,
  G_FireFly = 17,
  G_Bee = 18,
  G_Firecracker = 19,
  G_LineDecreaser = 20,
  G_LineDecreaserMatch = 21,
  G_HeartRingBox = 22,
  G_Duck1x1 = 23,
  G_Duck2x2 = 24,
  G_Frog = 25,
  G_FrogGoal = 26,
  G_Clock = 27,
  G_Mushroom = 28,
  G_CookieBox2x2 = 29,
  G_Oven = 30,
  G_Butterfly = 31,
  G_Balloon = 32,
  G_IceBrickBox2x2 = 33,
  G_RabbitCandy = 34,
  G_RabbitCandyBox = 35,
  G_BigCandy2x2 = 36,
  G_WingBomb = 37,
  G_StripeBomb = 38,
  G_BigBomb = 39,
  G_Harp = 40,
  G_DiamondBomb = 41,
  G_Cuckoo = 42,
  G_Mirror = 43,
  G_Sweater = 44,
  G_CarpetBundle = 45,
  G_Ruler = 46,
  G_Gargoyle = 47,
  G_Pig = 48,
  G_Light3x3 = 49,
  G_Flowerpot = 50,
  G_End = 51,
};

// What the editor templates and block views draw; not the model's kind.
enum class BlockType : int32_t {
  None = 0,
  BlockStart = 1,
  Normal = 1,
  Fish = 2,
  Stripe = 3,
  CandyBomb = 4,
  Diagonal = 5,
  Rainbow = 6,
  Brick = 7,
  Chocolate = 8,
  Duck1x1 = 9,
  LineDecreaser = 10,
  LineDecreaserMatch = 11,
  HeartRingBox = 12,
  Frog = 13,
  FrogGoal = 14,
  LadyBug = 15,
  Bee = 16,
  FireCracker = 17,
  RainbowBomb = 18,
  RainbowBombMatch = 19,
  FireFly = 20,
  Clock = 21,
  LinkBrick = 22,
  Mushroom = 23,
  Duck2x2 = 24,
  Gingerbread = 25,
  CookieBox2x2 = 26,
  Oven = 27,
  ButterFly = 28,
  Balloon = 29,
  IceBrickBox2x2 = 30,
  RabbitCandy = 31,
  RabbitCandyBox = 32,
  BigCandy2x2 = 33,
  WingBomb = 34,
  StripeBomb = 35,
  BigBomb = 36,
  Harp = 37,
  DiamondBomb = 38,
  Cuckoo = 39,
  Mirror = 40,
  Sweater = 41,
  CarpetBundle = 42,
  Ruler = 43,
  Gargoyle = 44,
  Pig = 45,
  Light3x3 = 46,
  Flowerpot = 47,
  BlockEnd = 48,
  PropStart = 10000,
  SpiderWeb = 10000,
  Jelly = 10001,
  Freeze = 10002,
  Bubble = 10003,
  ColorBox = 10004,
  IceBrick = 10005,
  PropEnd = 10006,
  PropExtStart = 20000,
  Cement = 20000,
  PropExtEnd = 20001,
};

enum class BlockPropKind : int32_t {
  None = 0,
  SpiderWeb = 1,
  Jelly = 2,
  Freeze = 3,
  Bubble = 4,
  ColorBox = 5,
  IceBrick = 6
};
enum class BlockPropExtKind : int32_t { None = 0, Cement = 1 };
enum class CellLayerKind : int32_t { None = 0, Ice = 1, Pipe = 2, Jam = 3, Oil = 4, Carpet = 5, Grass = 6 };
enum class CellUsableKind : int32_t { None = 0, Usable = 1, Unusable = 2 };
enum class PortalRole : int32_t { None = 0, Src = 1, Dest = 2 };
enum class CellFillKind : int32_t { None = 0, Fill = 1, NotFill = 2 };
enum class CellSpawnKind : int32_t { None = 0, Start = 1 };
enum class BoardDirection : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };
enum class CellSupplyType : int32_t { None = 0, Normal = 1 };
enum class SupplyImageType : int32_t {
  None = 0,
  Duck = 1,
  Bubble = 2,
  ButterFly = 3,
  SpecialBomb = 4,
  SpecialStripe = 5,
  SpecialFish = 6,
  SpecialCandyRainbow = 7,
};
enum class BlockSupplyMode : int32_t { Global = 0, Manual = 1 };
enum class FillPathSide : int32_t { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };
enum class AnimalType : int32_t {
  None = 0,
  Animal_1x1 = 1,
  Animal_1x2 = 2,
  Animal_2x1 = 3,
  Animal_2x2 = 4,
  Animal_2x4 = 5,
  Animal_4x2 = 6,
};
enum class CellGoalType : int32_t { None = 0, Missile = 1 };
// Bits: LeftRight separates a cell from its right neighbour, TopBottom from the one below.
enum class CellWallKind : int32_t { None = 0, LeftRight = 1, TopBottom = 2, Both = 3 };
enum class StageWallType : int32_t { LeftRight = 1, TopBottom = 2, Both = 3 };
enum class BalloonGenType : int32_t {
  None = 0,
  Global = 1,
  Red = 2,
  Green = 3,
  Purple = 4,
  Yellow = 5,
  Sky = 6,
  Orange = 7
};
enum class FallStepPipeKind : int32_t { None = 0, PipeSrc = 1, PipeDest = 2, PipeAll = 3 };
enum class MissionSpecialKind : int32_t {
  None = 0,
  Animal = 1,
  Duck1x1Bottom = 2,
  Duck2x2Bottom = 3,
  NotExistJam = 4,
  FrogNextPath = 5,
};
enum class StageLimitType : int32_t { MoveTurn = 0, Time = 1 };
// When a spawn entry applies.
enum class BlockSupplyPhase : int32_t { All = 0, Setting = 1, Playing = 2 };
enum class StageDifficulty : int32_t { Normal = 0, Hard = 1, Daily = 2 };

// Stage wall codes outside 1..3 mean no wall.
CellWallKind ToCellWallKind(StageWallType type);

constexpr bool HasWallBits(CellWallKind walls, CellWallKind mask) {
  return (static_cast<int32_t>(walls) & static_cast<int32_t>(mask)) == static_cast<int32_t>(mask);
}
constexpr CellWallKind operator|(CellWallKind a, CellWallKind b) {
  return static_cast<CellWallKind>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// Every board enumeration with a name table, once for the declarations and the definitions.
#define VELMIRA_FOR_EACH_BOARD_ENUM(X) \
  X(BlockColor) \
  X(BlockKind) \
  X(BlockType) \
  X(BlockPropKind) \
  X(BlockPropExtKind) \
  X(CellLayerKind) \
  X(CellUsableKind) \
  X(PortalRole) \
  X(CellFillKind) \
  X(CellSpawnKind) \
  X(BoardDirection) \
  X(CellSupplyType) \
  X(SupplyImageType) \
  X(BlockSupplyMode) \
  X(FillPathSide) \
  X(AnimalType) \
  X(CellGoalType) \
  X(CellWallKind) \
  X(StageWallType) \
  X(BalloonGenType) \
  X(FallStepPipeKind) \
  X(MissionSpecialKind) \
  X(StageLimitType) \
  X(StageDifficulty)

// Names for logs and text files. The name of a value without one is empty; parsing is
// exact (case sensitive) and accepts every alias (BlockType BlockStart and Normal).
#define VELMIRA_BOARD_ENUM_NAMES(E) \
  std::string_view EnumName(E value); \
  bool ParseEnum(std::string_view text, E& out);
VELMIRA_FOR_EACH_BOARD_ENUM(VELMIRA_BOARD_ENUM_NAMES)
#undef VELMIRA_BOARD_ENUM_NAMES
