/*
 * Measures and rotates board coordinates, converts stage wall codes to cell wall bits, and
 * translates board enumerations to and from text. The naming half is driven by constexpr tables: a
 * macro at the end generates an EnumName and a ParseEnum overload for each enumeration the header
 * lists, and both scan the same table, so one table edit changes writing and reading together.
 * Order inside a table matters where two enumerators share a number. Nothing here keeps state
 * between calls.
 */
#include "game/data/board_types.h"

#include <fmt/format.h>

#include <cmath>
#include <span>
#include <utility>

// Straight-line length, not a step count: (0,0) to (3,4) gives 5, and a diagonal neighbour gives
// about 1.414 against 1 for a side neighbour. Because equal points also give 1, the result alone
// cannot tell a cell from its side neighbours; compare the coordinates for that.
float BoardCoord::Distance(BoardCoord a, BoardCoord b) {
  // Formed in 64 bits so far-off coordinates cannot overflow; identical on any board size.
  int64_t dx = static_cast<int64_t>(a.X) - b.X;
  int64_t dy = static_cast<int64_t>(a.Y) - b.Y;
  if (dx == 0 && dy == 0) return 1.0f;
  return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

// Positive angles turn counterclockwise as seen on screen, because y grows downward: (1,0) by 90
// degrees becomes (0,-1), and (0,1) becomes (1,0). Rounding to whole cells loses length, so small
// turns do not add up: (2,0) turned twice by 45 goes through (1,-1) to (0,-1), while one turn by
// 90 gives (0,-2).
BoardCoord BoardCoord::Rotate(BoardCoord a, float angleDegrees) {
  // std::sin and std::cos take radians, so the angle is scaled by pi/180 first.
  float r = angleDegrees * 0.017453292f;
  float s = std::sin(r);
  float c = std::cos(r);
  // nearbyint rounds half to even under the default rounding mode.
  float x = c * static_cast<float>(a.X) + s * static_cast<float>(a.Y);
  // Reads the original a.X, not the x just computed; using the turned value here would skew the
  // result.
  float y = c * static_cast<float>(a.Y) - s * static_cast<float>(a.X);
  // Sine and cosine of a right angle are not exact in float, so a product can land just below a
  // whole number. A bare cast would cut 2.9999998 down to 2, whereas rounding first keeps it at 3.
  return {static_cast<int32_t>(std::nearbyint(x)), static_cast<int32_t>(std::nearbyint(y))};
}

std::string BoardCoord::ToString() const { return fmt::format("X : {}, Y : {}", X, Y); }

// The cast relies on both enumerations using the same numbers: LeftRight 1, TopBottom 2, Both 3.
// Renumbering one of them alone would silently swap walls. StageWallType has no enumerator for 0,
// so a stored 0 becomes CellWallKind::None here.
CellWallKind ToCellWallKind(StageWallType type) {
  int32_t v = static_cast<int32_t>(type);
  return (v >= 1 && v <= 3) ? static_cast<CellWallKind>(v) : CellWallKind::None;
}

namespace {

// A non-owning view, so tables of different lengths share one lookup function; the arrays behind
// it have static lifetime.
template <typename E>
using NameTable = std::span<const std::pair<E, std::string_view>>;

// The returned view points at a string literal and stays valid for the whole run.
template <typename E>
std::string_view NameOf(NameTable<E> table, E value) {
  // The first entry of a value is its name; later entries are aliases.
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return {};
}

// Writes out only on a match, so a caller's default survives a failed parse. Empty text matches no
// entry, which means the empty name given for an unknown value does not parse back.
template <typename E>
bool Parse(NameTable<E> table, std::string_view text, E& out) {
  for (const auto& [v, name] : table) {
    if (name == text) {
      out = v;
      return true;
    }
  }
  return false;
}

// Builds the value and its text from one token, so they cannot drift apart. Renaming an enumerator
// therefore also changes the text that is written and accepted.
#define N(E, v) \
  std::pair<E, std::string_view> { E::v, #v }

constexpr std::pair<BlockColor, std::string_view> kBlockColorNames[] = {
    N(BlockColor, None),     N(BlockColor, Unusable),    N(BlockColor, Empty),  N(BlockColor, FallBlockStart),
    N(BlockColor, HpHeart),  N(BlockColor, Red),         N(BlockColor, Green),  N(BlockColor, Purple),
    N(BlockColor, Yellow),   N(BlockColor, Sky),         N(BlockColor, Orange), N(BlockColor, Black),
    N(BlockColor, White),    N(BlockColor, SpHeart),     N(BlockColor, Joker),  N(BlockColor, Temp02),
    N(BlockColor, Temp03),   N(BlockColor, Temp04),      N(BlockColor, Temp05), N(BlockColor, Gimmick),
    N(BlockColor, OnlyProp), N(BlockColor, OnlyPropExt), N(BlockColor, Dummy),  N(BlockColor, FallBlockEnd),
};
// The G_ prefix is part of the text: "G_Brick" parses here, "Brick" only as a BlockType. Numbers
// and some spellings differ too (G_Brick is 9, Brick is 7; G_Butterfly against ButterFly), so
// neither casts nor names carry over between the two.
constexpr std::pair<BlockKind, std::string_view> kBlockKindNames[] = {
    N(BlockKind, None),
    N(BlockKind, Normal),
    N(BlockKind, Fish),
    N(BlockKind, StripeX),
    N(BlockKind, StripeY),
    N(BlockKind, Diagonal),
    N(BlockKind, CandyBomb),
    N(BlockKind, CandyBombExt),
    N(BlockKind, CandyRainbow),
    N(BlockKind, G_Brick),
    N(BlockKind, G_LinkBrick),
    N(BlockKind, G_GiftBox),
    N(BlockKind, G_RainbowBomb),
    N(BlockKind, G_RainbowBombMatch),
    N(BlockKind, G_Chocolate),
    N(BlockKind, G_LadyBug),
    N(BlockKind, G_Gingerbread),
    N(BlockKind, G_FireFly),
    N(BlockKind, G_Bee),
    N(BlockKind, G_Firecracker),
    N(BlockKind, G_LineDecreaser),
    N(BlockKind, G_LineDecreaserMatch),
    N(BlockKind, G_HeartRingBox),
    N(BlockKind, G_Duck1x1),
    N(BlockKind, G_Duck2x2),
    N(BlockKind, G_Frog),
    N(BlockKind, G_FrogGoal),
    N(BlockKind, G_Clock),
    N(BlockKind, G_Mushroom),
    N(BlockKind, G_CookieBox2x2),
    N(BlockKind, G_Oven),
    N(BlockKind, G_Butterfly),
    N(BlockKind, G_Balloon),
    N(BlockKind, G_IceBrickBox2x2),
    N(BlockKind, G_RabbitCandy),
    N(BlockKind, G_RabbitCandyBox),
    N(BlockKind, G_BigCandy2x2),
    N(BlockKind, G_WingBomb),
    N(BlockKind, G_StripeBomb),
    N(BlockKind, G_BigBomb),
    N(BlockKind, G_Harp),
    N(BlockKind, G_DiamondBomb),
    N(BlockKind, G_Cuckoo),
    N(BlockKind, G_Mirror),
    N(BlockKind, G_Sweater),
    N(BlockKind, G_CarpetBundle),
    N(BlockKind, G_Ruler),
    N(BlockKind, G_Gargoyle),
    N(BlockKind, G_Pig),
    N(BlockKind, G_Light3x3),
    N(BlockKind, G_Flowerpot),
    N(BlockKind, G_End),
};
// Normal must stay ahead of BlockStart, SpiderWeb ahead of PropStart and Cement ahead of
// PropExtStart, since each pair shares a value. As ordered, 1 is written as "Normal"; the text
// "BlockStart" still parses to 1 but is written back as "Normal".
constexpr std::pair<BlockType, std::string_view> kBlockTypeNames[] = {
    N(BlockType, None),
    N(BlockType, Normal),
    N(BlockType, BlockStart),
    N(BlockType, Fish),
    N(BlockType, Stripe),
    N(BlockType, CandyBomb),
    N(BlockType, Diagonal),
    N(BlockType, Rainbow),
    N(BlockType, Brick),
    N(BlockType, Chocolate),
    N(BlockType, Duck1x1),
    N(BlockType, LineDecreaser),
    N(BlockType, LineDecreaserMatch),
    N(BlockType, HeartRingBox),
    N(BlockType, Frog),
    N(BlockType, FrogGoal),
    N(BlockType, LadyBug),
    N(BlockType, Bee),
    N(BlockType, FireCracker),
    N(BlockType, RainbowBomb),
    N(BlockType, RainbowBombMatch),
    N(BlockType, FireFly),
    N(BlockType, Clock),
    N(BlockType, LinkBrick),
    N(BlockType, Mushroom),
    N(BlockType, Duck2x2),
    N(BlockType, Gingerbread),
    N(BlockType, CookieBox2x2),
    N(BlockType, Oven),
    N(BlockType, ButterFly),
    N(BlockType, Balloon),
    N(BlockType, IceBrickBox2x2),
    N(BlockType, RabbitCandy),
    N(BlockType, RabbitCandyBox),
    N(BlockType, BigCandy2x2),
    N(BlockType, WingBomb),
    N(BlockType, StripeBomb),
    N(BlockType, BigBomb),
    N(BlockType, Harp),
    N(BlockType, DiamondBomb),
    N(BlockType, Cuckoo),
    N(BlockType, Mirror),
    N(BlockType, Sweater),
    N(BlockType, CarpetBundle),
    N(BlockType, Ruler),
    N(BlockType, Gargoyle),
    N(BlockType, Pig),
    N(BlockType, Light3x3),
    N(BlockType, Flowerpot),
    N(BlockType, BlockEnd),
    N(BlockType, SpiderWeb),
    N(BlockType, PropStart),
    N(BlockType, Jelly),
    N(BlockType, Freeze),
    N(BlockType, Bubble),
    N(BlockType, ColorBox),
    N(BlockType, IceBrick),
    N(BlockType, PropEnd),
    N(BlockType, Cement),
    N(BlockType, PropExtStart),
    N(BlockType, PropExtEnd),
};
// These words also occur in the BlockType table with other numbers: SpiderWeb is 1 here and 10000
// there. The type of ParseEnum's out argument decides which table is searched.
constexpr std::pair<BlockPropKind, std::string_view> kBlockPropKindNames[] = {
    N(BlockPropKind, None),   N(BlockPropKind, SpiderWeb), N(BlockPropKind, Jelly),    N(BlockPropKind, Freeze),
    N(BlockPropKind, Bubble), N(BlockPropKind, ColorBox),  N(BlockPropKind, IceBrick),
};
constexpr std::pair<BlockPropExtKind, std::string_view> kBlockPropExtKindNames[] = {
    N(BlockPropExtKind, None),
    N(BlockPropExtKind, Cement),
};
constexpr std::pair<CellLayerKind, std::string_view> kCellLayerKindNames[] = {
    N(CellLayerKind, None), N(CellLayerKind, Ice),    N(CellLayerKind, Pipe),  N(CellLayerKind, Jam),
    N(CellLayerKind, Oil),  N(CellLayerKind, Carpet), N(CellLayerKind, Grass),
};
constexpr std::pair<CellUsableKind, std::string_view> kCellUsableKindNames[] = {
    N(CellUsableKind, None),
    N(CellUsableKind, Usable),
    N(CellUsableKind, Unusable),
};
constexpr std::pair<PortalRole, std::string_view> kPortalRoleNames[] = {
    N(PortalRole, None),
    N(PortalRole, Src),
    N(PortalRole, Dest),
};
constexpr std::pair<CellFillKind, std::string_view> kCellFillKindNames[] = {
    N(CellFillKind, None),
    N(CellFillKind, Fill),
    N(CellFillKind, NotFill),
};
constexpr std::pair<CellSpawnKind, std::string_view> kCellSpawnKindNames[] = {
    N(CellSpawnKind, None),
    N(CellSpawnKind, Start),
};
// There is no None, so a zero value reads as Top.
constexpr std::pair<BoardDirection, std::string_view> kBoardDirectionNames[] = {
    N(BoardDirection, Top),
    N(BoardDirection, Bottom),
    N(BoardDirection, Left),
    N(BoardDirection, Right),
};
constexpr std::pair<CellSupplyType, std::string_view> kCellSupplyTypeNames[] = {
    N(CellSupplyType, None),
    N(CellSupplyType, Normal),
};
constexpr std::pair<SupplyImageType, std::string_view> kSupplyImageTypeNames[] = {
    N(SupplyImageType, None),        N(SupplyImageType, Duck),
    N(SupplyImageType, Bubble),      N(SupplyImageType, ButterFly),
    N(SupplyImageType, SpecialBomb), N(SupplyImageType, SpecialStripe),
    N(SupplyImageType, SpecialFish), N(SupplyImageType, SpecialCandyRainbow),
};
constexpr std::pair<BlockSupplyMode, std::string_view> kBlockSupplyModeNames[] = {
    N(BlockSupplyMode, Global),
    N(BlockSupplyMode, Manual),
};
// Not interchangeable with BoardDirection by number: Left is 1 here and 2 there.
constexpr std::pair<FillPathSide, std::string_view> kFillPathSideNames[] = {
    N(FillPathSide, None), N(FillPathSide, Left), N(FillPathSide, Right), N(FillPathSide, Top), N(FillPathSide, Bottom),
};
constexpr std::pair<AnimalType, std::string_view> kAnimalTypeNames[] = {
    N(AnimalType, None),       N(AnimalType, Animal_1x1), N(AnimalType, Animal_1x2), N(AnimalType, Animal_2x1),
    N(AnimalType, Animal_2x2), N(AnimalType, Animal_2x4), N(AnimalType, Animal_4x2),
};
constexpr std::pair<CellGoalType, std::string_view> kCellGoalTypeNames[] = {
    N(CellGoalType, None),
    N(CellGoalType, Missile),
};
constexpr std::pair<CellWallKind, std::string_view> kCellWallKindNames[] = {
    N(CellWallKind, None),
    N(CellWallKind, LeftRight),
    N(CellWallKind, TopBottom),
    N(CellWallKind, Both),
};
constexpr std::pair<StageWallType, std::string_view> kStageWallTypeNames[] = {
    N(StageWallType, LeftRight),
    N(StageWallType, TopBottom),
    N(StageWallType, Both),
};
// The colours run in BlockColor's order but three lower: Red is 2 here and 5 there, Orange 7 and
// 10.
constexpr std::pair<BalloonGenType, std::string_view> kBalloonGenTypeNames[] = {
    N(BalloonGenType, None),   N(BalloonGenType, Global), N(BalloonGenType, Red), N(BalloonGenType, Green),
    N(BalloonGenType, Purple), N(BalloonGenType, Yellow), N(BalloonGenType, Sky), N(BalloonGenType, Orange),
};
constexpr std::pair<FallStepPipeKind, std::string_view> kFallStepPipeKindNames[] = {
    N(FallStepPipeKind, None),
    N(FallStepPipeKind, PipeSrc),
    N(FallStepPipeKind, PipeDest),
    N(FallStepPipeKind, PipeAll),
};
constexpr std::pair<MissionSpecialKind, std::string_view> kMissionSpecialKindNames[] = {
    N(MissionSpecialKind, None),          N(MissionSpecialKind, Animal),      N(MissionSpecialKind, Duck1x1Bottom),
    N(MissionSpecialKind, Duck2x2Bottom), N(MissionSpecialKind, NotExistJam), N(MissionSpecialKind, FrogNextPath),
};
constexpr std::pair<StageLimitType, std::string_view> kStageLimitTypeNames[] = {
    N(StageLimitType, MoveTurn),
    N(StageLimitType, Time),
};
constexpr std::pair<StageDifficulty, std::string_view> kStageDifficultyNames[] = {
    N(StageDifficulty, Normal),
    N(StageDifficulty, Hard),
    N(StageDifficulty, Daily),
};
#undef N

}  // namespace

// Pastes the enumeration's name into the table's name, so BlockColor needs kBlockColorNames. The
// explicit <E> is required because a template argument cannot be deduced from an array passed as a
// span.
#define VELMIRA_BOARD_ENUM_NAMES(E) \
  std::string_view EnumName(E value) { return NameOf<E>(k##E##Names, value); } \
  bool ParseEnum(std::string_view text, E& out) { return Parse<E>(k##E##Names, text, out); }
// Expanded outside the unnamed namespace so that these define the functions the header declares. A
// new enumeration needs both an entry in the header's list and a table above; listing it without a
// table does not compile.
VELMIRA_FOR_EACH_BOARD_ENUM(VELMIRA_BOARD_ENUM_NAMES)
#undef VELMIRA_BOARD_ENUM_NAMES
