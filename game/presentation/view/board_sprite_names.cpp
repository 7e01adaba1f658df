/*
 * Answers which picture, sheet, depth code or mission icon stands for a piece of the board. Most
 * answers come from constant tables with one row per enumeration value, reached by RowOf; the rest
 * are switches or names built from a stem, a colour word and a number. An empty name means there
 * is no picture. The board atlas builder calls the overlay and decoration functions to name its
 * tiles, so a changed name changes both sides together. ApplyBlockAtlas is the one function that
 * changes an object, the sprite it is given.
 */
#include "game/presentation/view/board_sprite_names.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>

#include "engine/render/atlas.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/board_atlas.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/carpet_region.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/model/railroad_path.h"

namespace BFBoardSpriteNames {
namespace {

// The index is a set of bits: LT 1, RT 2, LB 4, RB 8, so 9 is "LTRB". The order of the words
// inside a name is not regular (7 is "RTLTLB", 14 is "RTRBLB"), so the names are listed and not
// put together from the bits.
constexpr std::array<std::string_view, 16> kMaskNames = {"None", "LT",     "RT",     "LTRT",    "LB",   "LTLB",
                                                         "RTLB", "RTLTLB", "RB",     "LTRB",    "RTRB", "LTRTRB",
                                                         "LBRB", "LTLBRB", "RTRBLB", "LTRTLBRB"};

// Names numbered 01.. for hp 1..count, "" for hp count+1..5, the first name otherwise.
std::string ByHp(std::string_view base, int32_t hp, int32_t count) {
  // With count 3, hp 3 gives the base followed by "03". The zero is added by hand because
  // to_string does not pad.
  if (hp >= 1 && hp <= count) return std::string(base) + (hp < 10 ? "0" : "") + std::to_string(hp);
  // With count 3 this covers hp 4 and 5; with count 5 it can't be reached.
  if (hp > count && hp <= 5) return {};
  // Zero, negative values and anything above 5 that is over the count land here, so an odd hp
  // still shows the first picture.
  return std::string(base) + "01";
}

// What the board shows of each block kind, one row per kind in the kind's order.
struct KindLook {
  // Must equal the row's index, which the assertions below the tables check.
  BlockKind kind;
  std::string_view sprite;       // the kind's default picture
  // Empty and null differ: a red Normal block has "" and becomes "item_Red", while a red Fish has
  // null and falls back to `sprite`.
  const char* item;              // "item_" + colour word + this for a coloured block; null: no such picture
  // A code here wins over the colour in BlockDepth.
  BlockType depth;               // the stage data's code; None: by the block's colour
  std::string_view atlas;        // the sheet its pictures are in
  MissionIconType icon;          // General: by colour, layer or prop
  std::string_view mission;      // its mission picture; empty: its icon
  // Checked before `mission`, so a row that fills both would use the stem.
  std::string_view missionStem;  // its mission picture is this + the colour word
};

using K = BlockKind;
using T = BlockType;
using I = MissionIconType;
constexpr std::string_view kA1 = kBlockAtlas1Path, kA2 = kBlockAtlas2Path, kIn = kIngameAtlasPath;

// clang-format off
constexpr KindLook kKinds[] = {
    {K::None,                 "",                      "",               T::None,               kA1, I::General,            "",                    ""},
    {K::Normal,               "",                      "",               T::None,               kA1, I::General,            "",                    ""},
    {K::Fish,                 "",                      nullptr,          T::Fish,               kA1, I::General,            "",                    ""},
    {K::StripeX,              "",                      "_stripes_horiz", T::Stripe,             kA1, I::General,            "",                    ""},
    {K::StripeY,              "",                      "_stripes_vert",  T::Stripe,             kA1, I::General,            "",                    ""},
    {K::Diagonal,             "",                      "_diagonal",      T::Diagonal,           kA1, I::General,            "",                    ""},
    {K::CandyBomb,            "",                      "_bomb",          T::CandyBomb,          kA1, I::General,            "",                    ""},
    {K::CandyBombExt,         "",                      "_bomb",          T::CandyBomb,          kA1, I::General,            "",                    ""},
    {K::CandyRainbow,         "CandyIcon",             nullptr,          T::Rainbow,            kA1, I::General,            "",                    ""},
    {K::G_Brick,              "G_Brick01",             nullptr,          T::Brick,              kA1, I::Brick,              "",                    ""},
    {K::G_LinkBrick,          "G_LinkBrick01",         nullptr,          T::LinkBrick,          kA1, I::LinkBrick,          "G_LinkBrick205",      ""},
    {K::G_GiftBox,            "G_GiftBox",             nullptr,          T::None,               kA1, I::General,            "",                    ""},
    {K::G_RainbowBomb,        "G_RainbowBomb_Red",     nullptr,          T::RainbowBomb,        kA1, I::General,            "",                    ""},
    {K::G_RainbowBombMatch,   "G_RainbowBomb_Red",     nullptr,          T::RainbowBombMatch,   kA1, I::RainbowbombMatch,   "",                    "G_RainbowBomb_"},
    {K::G_Chocolate,          "G_Chocolate",           nullptr,          T::Chocolate,          kA1, I::Chocolate,          "",                    ""},
    {K::G_LadyBug,            "G_harmoniaBody",        nullptr,          T::LadyBug,            kA1, I::LadyBug,            "",                    ""},
    {K::G_Gingerbread,        "G_Gingerbread",         nullptr,          T::Gingerbread,        kA1, I::Gingerbread,        "",                    ""},
    {K::G_FireFly,            "G_FireFly",             nullptr,          T::FireFly,            kA1, I::FireFly,            "",                    ""},
    {K::G_Bee,                "G_BeeBody",             nullptr,          T::Bee,                kA1, I::General,            "",                    ""},
    {K::G_Firecracker,        "G_Firecracker",         nullptr,          T::FireCracker,        kA1, I::FireCracker,        "",                    ""},
    {K::G_LineDecreaser,      "G_LineDecreaser_Green", nullptr,          T::LineDecreaser,      kA1, I::General,            "",                    ""},
    {K::G_LineDecreaserMatch, "G_LineDecreaserBase",   nullptr,          T::LineDecreaserMatch, kA1, I::LineDecreaserMatch, "",                    "G_LineDecreaser_"},
    {K::G_HeartRingBox,       "G_HeartRingBox00",      nullptr,          T::HeartRingBox,       kA1, I::General,            "",                    ""},
    {K::G_Duck1x1,            "G_Duck1x1",             nullptr,          T::Duck1x1,            kA1, I::Duck1x1,            "",                    ""},
    {K::G_Duck2x2,            "G_Duck2x2",             nullptr,          T::Duck2x2,            kA1, I::Duck2x2,            "",                    ""},
    {K::G_Frog,               "pudding01",             nullptr,          T::Frog,               kA1, I::Frog,               "pudding03",           ""},
    {K::G_FrogGoal,           "pudding03",             nullptr,          T::FrogGoal,           kA1, I::General,            "",                    ""},
    {K::G_Clock,              "G_Clock",               nullptr,          T::Clock,              kA1, I::Clock,              "",                    ""},
    {K::G_Mushroom,           "G_MushroomNormal",      nullptr,          T::Mushroom,           kA1, I::Mushroom,           "",                    ""},
    {K::G_CookieBox2x2,       "G_CookieBox2x2",        nullptr,          T::CookieBox2x2,       kA2, I::CookieBox2x2,       "G_Cookie",            ""},
    {K::G_Oven,               "G_OvenOff",             nullptr,          T::Oven,               kA1, I::Oven,               "G_OvenOn",            ""},
    {K::G_Butterfly,          "G_CandyBox05",          nullptr,          T::ButterFly,          kA1, I::ButterFly,          "",                    ""},
    {K::G_Balloon,            "G_Balloon_Green",       nullptr,          T::Balloon,            kA2, I::Balloon,            "",                    "G_Balloon_"},
    {K::G_IceBrickBox2x2,     "G_IceBrickBox2x2",      nullptr,          T::IceBrickBox2x2,     kA1, I::General,            "",                    ""},
    {K::G_RabbitCandy,        "G_RabbitCandy",         nullptr,          T::RabbitCandy,        kA2, I::RabbitCandy,        "",                    ""},
    {K::G_RabbitCandyBox,     "G_RabbitCandyBox",      nullptr,          T::RabbitCandyBox,     kA1, I::General,            "",                    ""},
    {K::G_BigCandy2x2,        "bigcakeMissionIcon",    nullptr,          T::BigCandy2x2,        kA2, I::BigCandy2x2,        "",                    ""},
    {K::G_WingBomb,           "G_WingBomb",            nullptr,          T::WingBomb,           kA1, I::General,            "",                    ""},
    {K::G_StripeBomb,         "G_StripeBomb",          nullptr,          T::StripeBomb,         kA1, I::General,            "",                    ""},
    {K::G_BigBomb,            "G_BigBomb",             nullptr,          T::BigBomb,            kA1, I::General,            "",                    ""},
    {K::G_Harp,               "G_Harp",                nullptr,          T::Harp,               kA1, I::Harp,               "G_Harp_mission",      ""},
    {K::G_DiamondBomb,        "G_DiamondBomb",         nullptr,          T::DiamondBomb,        kA1, I::General,            "",                    ""},
    {K::G_Cuckoo,             "G_CuckooOn",            nullptr,          T::Cuckoo,             kA2, I::Cuckoo,             "",                    ""},
    {K::G_Mirror,             "G_Mirror01",            nullptr,          T::Mirror,             kA2, I::Mirror,             "G_Mirror02",          ""},
    {K::G_Sweater,            "G_Sweater01",           nullptr,          T::Sweater,            kA2, I::Sweater,            "",                    ""},
    {K::G_CarpetBundle,       "G_CarpetBundle",        nullptr,          T::CarpetBundle,       kA2, I::General,            "",                    ""},
    {K::G_Ruler,              "G_Ruler",               nullptr,          T::Ruler,              kA2, I::Ruler,              "",                    ""},
    {K::G_Gargoyle,           "G_Gargoyle01",          nullptr,          T::Gargoyle,           kA2, I::Gargoyle,           "",                    ""},
    {K::G_Pig,                "G_Pig01",               nullptr,          T::Pig,                kA2, I::Pig,                "",                    ""},
    {K::G_Light3x3,           "G_Light3x3",            nullptr,          T::Light3x3,           kIn, I::Light3x3,           "Light3x3MissionIcon", ""},
    {K::G_Flowerpot,          "G_Flowerpot01",         nullptr,          T::Flowerpot,          kA2, I::Flowerpot,          "",                    ""},
};
// clang-format on

// The colours with a word of their own.
struct ColourLook {
  // Found by search and not by index, so the rows need no order and colours without a word can be
  // left out.
  BlockColor colour;
  std::string_view word;
  MissionIconType icon;
  // HpHeart and Black have Red here, the same answer CarpetColorOf gives for a colour without a
  // row.
  CarpetColor carpet;
};

// clang-format off
constexpr ColourLook kColours[] = {
    {BlockColor::HpHeart, "Heart",  I::Heart,  CarpetColor::Red},
    {BlockColor::Red,     "Red",    I::Red,    CarpetColor::Red},
    {BlockColor::Green,   "Green",  I::Green,  CarpetColor::Green},
    {BlockColor::Purple,  "Purple", I::Purple, CarpetColor::Purple},
    {BlockColor::Yellow,  "Yellow", I::Yellow, CarpetColor::Yellow},
    {BlockColor::Sky,     "Sky",    I::Sky,    CarpetColor::Sky},
    {BlockColor::Orange,  "Orange", I::Orange, CarpetColor::Orange},
    {BlockColor::Black,   "Black",  I::Black,  CarpetColor::Red},
};
// clang-format on

struct LayerLook {
  CellLayerKind layer;
  std::string_view sprite;   // the layer's picture
  // Used by GimmickSpriteName, while `sprite` is for the cell itself: Oil is "Oil_MissionIcon" in
  // a mission and "Oil_All" on the board.
  std::string_view mission;  // its mission picture
  MissionIconType icon;      // General: by prop
  // Set for Grass alone, and then it outranks the prop and the kind in BlockAtlasPath.
  std::string_view atlas;    // the sheet of a block on it; empty: the block's own
};

// clang-format off
constexpr LayerLook kLayers[] = {
    {CellLayerKind::None,   "",               "",                   I::General, ""},
    {CellLayerKind::Ice,    "Ice_All",        "Ice_MissionIcon",    I::Ice,     ""},
    {CellLayerKind::Pipe,   "Pipe",           "Pipe",               I::General, ""},
    {CellLayerKind::Jam,    "C_Jam",          "C_Jam",              I::Jam,     ""},
    {CellLayerKind::Oil,    "Oil_All",        "Oil_MissionIcon",    I::Oil,     ""},
    {CellLayerKind::Carpet, "G_CarpetTile11", "Carpet_MissionIcon", I::Carpet,  ""},
    {CellLayerKind::Grass,  "G_Grass",        "Grass_MissionIcon",  I::Grass,   kIn},
};
// clang-format on

struct PropLook {
  BlockPropKind prop;
  MissionIconType icon;      // General: by prop extension
  // Empty for ColorBox as well, which GimmickSpriteName handles before it looks at this field.
  std::string_view mission;  // its mission picture; empty: by what else the target is
  // Freeze and Bubble leave it empty, so the block under them stays on the sheet of its own kind.
  std::string_view atlas;    // the sheet of a block under it; empty: the block's own
  bool coversBlock;          // the block's shadow is not drawn
};

// clang-format off
constexpr PropLook kProps[] = {
    {BlockPropKind::None,      I::General,   "",             "",  false},
    {BlockPropKind::SpiderWeb, I::SpiderWeb, "G_SpiderWeb",  kA1, false},
    {BlockPropKind::Jelly,     I::Jelly,     "G_Jelly01",    kA1, true},
    {BlockPropKind::Freeze,    I::General,   "",             "",  true},
    {BlockPropKind::Bubble,    I::Bubble,    "G_Bubble01",   "",  true},
    {BlockPropKind::ColorBox,  I::ColorBox,  "",             kA2, true},  // the picture is by colour
    {BlockPropKind::IceBrick,  I::IceBrick,  "G_IceBrick02", kA2, false},
};
// clang-format on

struct SupplyLook {
  SupplyImageType image;
  std::string_view sprite;
  // Not the enumeration's own value: Duck is row 1 but has code 10, so use SupplyImageCode and not
  // a cast.
  int32_t code;  // the stage data's code
};

// clang-format off
constexpr SupplyLook kSupplies[] = {
    {SupplyImageType::None,                "",                   0},
    {SupplyImageType::Duck,                "SupplyDuck",         10},
    {SupplyImageType::Bubble,              "SupplyBubble",       9},
    {SupplyImageType::ButterFly,           "SupplyButterFly",    11},
    {SupplyImageType::SpecialBomb,         "SupplyBomb",         7},
    {SupplyImageType::SpecialStripe,       "SupplyStripe",       6},
    {SupplyImageType::SpecialFish,         "SupplyFish",         5},
    {SupplyImageType::SpecialCandyRainbow, "SupplyCandyRainbow", 8},
};
// clang-format on

struct AnimalLook {
  AnimalType type;
  std::string_view sprite;  // empty: the footprint has no picture
  // The offsets grow by 39 for each cell beyond the first: x follows the second number in the
  // type's name, y the first, with a minus sign. Animal_2x4 has x = 3 * 39 = 117 and y = -39.
  float offsetX, offsetY;
  float scale;
};

// clang-format off
constexpr AnimalLook kAnimals[] = {
    {AnimalType::None,       "",           0,   0,    1.0f},
    {AnimalType::Animal_1x1, "",           0,   0,    1.0f},
    {AnimalType::Animal_1x2, "F_Animal03", 39,  0,    1.2f},
    {AnimalType::Animal_2x1, "F_Animal02", 0,   -39,  1.2f},
    {AnimalType::Animal_2x2, "",           39,  -39,  1.2f},
    {AnimalType::Animal_2x4, "F_Animal06", 117, -39,  2.0f},
    {AnimalType::Animal_4x2, "F_Animal05", 39,  -117, 2.0f},
};
// clang-format on

// Each table holds every value of its enumeration at the value's own index.
template <typename Row, std::size_t N, typename Key>
constexpr bool InOrder(const Row (&rows)[N], Key Row::*key) {
  // The cast to size_t turns a negative value into a huge number that no index equals, so such a
  // row fails too.
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(rows[i].*key) != i) return false;
  return true;
}
// RowOf indexes the tables directly, so a row out of place would hand out another value's look.
// The order check alone would accept a table that lacks its last rows, which is why the size is
// compared too. G_End ties this table to the enumeration: a new kind before it without a row stops
// the build.
static_assert(InOrder(kKinds, &KindLook::kind) && std::size(kKinds) == static_cast<std::size_t>(K::G_End));
// The sizes from here on are plain numbers, so a new row needs its number raised as well.
static_assert(InOrder(kLayers, &LayerLook::layer) && std::size(kLayers) == 7);
static_assert(InOrder(kProps, &PropLook::prop) && std::size(kProps) == 7);
static_assert(InOrder(kSupplies, &SupplyLook::image) && std::size(kSupplies) == 8);
static_assert(InOrder(kAnimals, &AnimalLook::type) && std::size(kAnimals) == 7);

// The row of an enumeration value; null for a value outside the table.
template <typename Row, std::size_t N, typename E>
constexpr const Row* RowOf(const Row (&rows)[N], E value) {
  // Widened and signed, so that a negative value or one past the end is caught by the range test
  // before it is used as an index.
  const auto i = static_cast<int64_t>(value);
  // The pointer goes into a constant table that lives as long as the program, so callers may keep
  // it and the views inside the row.
  return i >= 0 && i < static_cast<int64_t>(N) ? &rows[i] : nullptr;
}

// Null means the colour has no word, and with that no icon or carpet colour of its own.
const ColourLook* ColourOf(BlockColor colour) {
  for (const ColourLook& c : kColours)
    if (c.colour == colour) return &c;
  return nullptr;
}

// A range test, so it relies on the order of BlockColor: the six plain colours must stay together
// from Red to Orange. BlockSpriteName tests HpHeart and Black on their own.
bool IsBasic(BlockColor c) { return c >= BlockColor::Red && c <= BlockColor::Orange; }

// The stem plus the colour word, as in "G_Balloon_" and Red giving "G_Balloon_Red". Any other
// colour gives an empty name and not a bare stem, which would name no picture.
std::string ByColor(std::string_view base, BlockColor colour) {
  if (!IsBasic(colour)) return {};
  return std::string(base) + std::string(ColorWord(colour));
}

}  // namespace

// Unlike its callers it answers for 0 and 15 too, with "None" and "LTRTLBRB"; OverlayName and
// DecoName deal with those two masks before they call it.
std::string_view CornerMaskName(int32_t mask) {
  return mask >= 0 && mask < 16 ? kMaskNames[static_cast<size_t>(mask)] : std::string_view{};
}

std::string OverlayName(std::string_view prefix, int32_t mask) {
  // Tested before the range. 0 means that no quarter is missing, and the atlas draws its full tile
  // under this name; 15 shares it. So "Jam" gives "Jam_All" for 0 and "Jam_LTLB" for 5.
  if (mask == 0 || mask == 15) return std::string(prefix) + "_All";
  if (mask < 0 || mask > 15) return {};
  return std::string(prefix) + "_" + std::string(CornerMaskName(mask));
}

// Level 1 uses the "Ice" tiles and every higher level "Ice2": level 3 with mask 1 is "Ice2_LT".
// Level 0 or less means no ice and gives no name.
std::string IceOverlayName(int32_t level, int32_t mask) {
  if (level <= 0) return {};
  return OverlayName(level == 1 ? "Ice" : "Ice2", mask);
}

// Only masks 1 to 14 have a rim tile, the same range the atlas builder paints. With 0 nothing is
// missing and with 15 there is no cell to put a rim around.
std::string DecoName(int32_t mask) {
  if (mask <= 0 || mask >= 15) return {};
  return "CellDeco_" + std::string(CornerMaskName(mask));
}

// Six of the masks have a second, lower tile, named like the main one with "02" at the end. The
// atlas builder asks this function for each mask and points all the names it gets at one blank
// slot, so a mask added here needs no change there.
std::string DecoLowName(int32_t mask) {
  switch (static_cast<CellNotExistType>(mask)) {
    case CellNotExistType::LT:
    case CellNotExistType::RT:
    case CellNotExistType::LB:
    case CellNotExistType::RTLB:
    case CellNotExistType::RB:
    case CellNotExistType::LTRB:
      return "CellDeco_" + std::string(CornerMaskName(mask)) + "02";
    default:
      return {};
  }
}

// The result differs for `animated` only at the right end, where the tile of the left end is used.
std::string CarpetTileName(CarpetConnectType connect, bool animated) {
  switch (connect) {
    case CarpetConnectType::L:
      return "G_CarpetTile01";
    case CarpetConnectType::R:
      return animated ? "G_CarpetTile01" : "G_CarpetTile10";
    case CarpetConnectType::LR:
      return "G_CarpetTile00";
    // No connection and unknown values share the tile that kLayers gives for Carpet.
    default:
      return "G_CarpetTile11";
  }
}

std::string PipeName(PipeConnectType connect, BoardDirection direction) {
  // For these two directions the end pieces change places: a T pipe that runs to Bottom is drawn
  // as "Pipe_B". The middle piece and the single pipe look the same either way.
  const bool flipped = direction == BoardDirection::Bottom || direction == BoardDirection::Left;
  switch (connect) {
    case PipeConnectType::T:
      return flipped ? "Pipe_B" : "Pipe_T";
    case PipeConnectType::B:
      return flipped ? "Pipe_T" : "Pipe_B";
    case PipeConnectType::TB:
      return "Pipe_TB";
    default:
      return "Pipe";
  }
}

std::string MovingWalkName(int32_t linkMask, bool notFill) {
  // By link mask (left 1, right 2, upper 4, lower 8); empty: no piece joins those sides.
  static constexpr std::string_view kSuffixes[16] = {"",  "H",  "H",  "H", "V", "TL", "TR", "",
                                                     "V", "BL", "BR", "",  "V", "",   "",   ""};
  // The range test comes first because the second test indexes the array. Mask 5 (left and upper)
  // gives the suffix "TL", while 7 joins three sides and gives no name, as does 0.
  if (linkMask < 0 || linkMask >= 16 || kSuffixes[linkMask].empty()) return {};
  return std::string(notFill ? "MovingwalkT_" : "Movingwalk_") + std::string(kSuffixes[linkMask]);
}

// The mask must hold the sides where the path goes on, and `end` chooses the column. Mask 1 is
// "C_Railroad_H" inside the path and the arrow "C_Railroad_AL" at an end.
std::string RailroadName(int32_t directionMask, RailroadEndType end) {
  // By direction mask: the piece inside the path, and at either end (an arrow where one side is open).
  struct Piece {
    // The columns differ only in the rows with one open side; a cell with two open sides looks the
    // same at an end as inside.
    std::string_view inside, atEnd;
  };
  // Indexed by left 1, right 2, top 4, bottom 8. The empty rows are 0 and the masks with three or
  // four sides, and they turn into an empty name.
  static constexpr Piece kPieces[16] = {
      {},
      {"C_Railroad_H", "C_Railroad_AL"},
      {"C_Railroad_H", "C_Railroad_AR"},
      {"C_Railroad_H", "C_Railroad_H"},
      {"C_Railroad_V", "C_Railroad_AT"},
      {"C_Railroad_TL", "C_Railroad_TL"},
      {"C_Railroad_TR", "C_Railroad_TR"},
      {},
      {"C_Railroad_V", "C_Railroad_AB"},
      {"C_Railroad_BL", "C_Railroad_BL"},
      {"C_Railroad_BR", "C_Railroad_BR"},
      {},
      {"C_Railroad_V", "C_Railroad_V"},
      {},
      {},
      {},
  };
  if (directionMask < 0 || directionMask >= 16) return {};
  const Piece& piece = kPieces[directionMask];
  // First and Last are treated alike, since the mask already tells which way the arrow points.
  return std::string(end != RailroadEndType::Normal ? piece.atEnd : piece.inside);
}

// The None row has an empty sprite, so None and an unknown value give the same result.
std::string SupplyImageName(SupplyImageType type) {
  const SupplyLook* row = RowOf(kSupplies, type);
  return row ? std::string(row->sprite) : std::string();
}

std::string AnimalName(AnimalType type, bool ice) {
  const AnimalLook* row = RowOf(kAnimals, type);
  // Tested before the suffix is added, or a footprint without a picture would come out as "_Ice"
  // alone. With a picture, Animal_1x2 on ice is "F_Animal03_Ice".
  if (row == nullptr || row->sprite.empty()) return {};
  return std::string(row->sprite) + (ice ? "_Ice" : "");
}

// A row without a picture may still have an offset: Animal_2x2 gives 39, -39 although AnimalName
// is empty for it.
engine::Vector2 AnimalOffset(AnimalType type) {
  const AnimalLook* row = RowOf(kAnimals, type);
  return row ? engine::Vector2{row->offsetX, row->offsetY} : engine::Vector2{0, 0};
}

// An unknown type keeps its size.
float AnimalSpriteScale(AnimalType type) {
  const AnimalLook* row = RowOf(kAnimals, type);
  return row ? row->scale : 1.0f;
}

namespace {

// What each fall direction sets: the arrow's out and in bits and the flow's in and out flags.
struct DirectionLook {
  BoardDirection direction;
  // The two sets of bits don't overlap, in using 1 to 8 and out 16 to 128, so one number can hold
  // both. IndicatorLook reads that sum: 32 + 1 = 33 is Bottom in and Bottom out.
  int32_t outBit, inBit;
  // The side is where the flow crosses the cell's border: a fall to Bottom comes in at the top and
  // goes out at the bottom, so the in flag names the opposite side.
  FlowSideMask flowIn, flowOut;
};

// clang-format off
constexpr DirectionLook kDirections[] = {
    {BoardDirection::Top,    16,  2, FlowSideMask::Bottom_In, FlowSideMask::Top_Out},
    {BoardDirection::Bottom, 32,  1, FlowSideMask::Top_In,    FlowSideMask::Bottom_Out},
    {BoardDirection::Left,   64,  8, FlowSideMask::Right_In,  FlowSideMask::Left_Out},
    {BoardDirection::Right,  128, 4, FlowSideMask::Left_In,   FlowSideMask::Right_Out},
};
// clang-format on
static_assert(InOrder(kDirections, &DirectionLook::direction) && std::size(kDirections) == 4);

}  // namespace

// An unknown direction gives 0, which sets no bit when combined with others.
int32_t IndicatorOutBit(BoardDirection direction) {
  const DirectionLook* row = RowOf(kDirections, direction);
  return row ? row->outBit : 0;
}

int32_t IndicatorInBit(BoardDirection direction) {
  const DirectionLook* row = RowOf(kDirections, direction);
  return row ? row->inBit : 0;
}

// Decodes the bits of kDirections. A lone in bit, a lone out bit or both for one direction give a
// straight arrow; an out bit with the in bit of a crossing direction gives a turn. The angle goes
// with the out direction: Bottom 0, Right 90, Top 180, Left 270.
BFIndicatorLook IndicatorLook(int32_t dirType) {
  switch (dirType) {
    // Bottom: in 1, out 32, both 33.
    case 1:
    case 32:
    case 33:
      return {true, false, 0, false};
    // Top: in 2, out 16, both 18.
    case 2:
    case 16:
    case 18:
      return {true, false, 180, false};
    // Right: in 4, out 128, both 132.
    case 4:
    case 128:
    case 132:
      return {true, false, 90, false};
    // Left: in 8, out 64, both 72.
    case 8:
    case 64:
    case 72:
      return {true, false, 270, false};
    // The turns start here. 20 is 16 + 4, in by Right and out by Top, so it has Top's angle; 24 is
    // 16 + 8, in by Left, the same angle with the last flag set to tell the two apart.
    case 20:
      return {true, true, 180, false};
    case 24:
      return {true, true, 180, true};
    case 36:
      return {true, true, 0, true};
    case 40:
      return {true, true, 0, false};
    case 65:
      return {true, true, 270, true};
    case 66:
      return {true, true, 270, false};
    case 129:
      return {true, true, 90, false};
    case 130:
      return {true, true, 90, true};
    // Reached by 0, by reversals such as 16 + 1 (out Top, in Bottom) and by sums of more than one
    // in or out bit; none of them has an arrow.
    default:
      return {false, false, 0, false};
  }
}

// HpHeart and Black have words too, so a word does not mean that IsBasic holds. The view points at
// table text and stays valid.
std::string_view ColorWord(BlockColor colour) {
  const ColourLook* row = ColourOf(colour);
  return row ? row->word : std::string_view{};
}

// Empty for Normal, Fish and the stripes, among others, because their picture depends on the
// colour.
std::string KindSpriteName(BlockKind kind) {
  const KindLook* row = RowOf(kKinds, kind);
  return row ? std::string(row->sprite) : std::string();
}

// The colour is looked at first and the kind second. Each branch may leave the name empty, and the
// last line then falls back to the kind's own picture.
std::string BlockSpriteName(BlockColor colour, BlockKind kind) {
  std::string name;
  // These colours decide alone; the kind is ignored.
  if (colour == BlockColor::None || colour == BlockColor::OnlyProp || colour == BlockColor::OnlyPropExt) {
    name = "NoneBlockType";
  } else if (colour == BlockColor::Unusable) {
    name = "UnusableCell_LTRB";
  } else if (colour == BlockColor::HpHeart || IsBasic(colour)) {
    const KindLook* row = RowOf(kKinds, kind);
    // Red with StripeX gives "item_Red_stripes_horiz". Red with G_Brick has no item suffix, so the
    // name stays empty here and ends up as "G_Brick01".
    if (row != nullptr && row->item != nullptr) name = "item_" + std::string(ColorWord(colour)) + row->item;
  } else if (colour == BlockColor::Black && (kind == BlockKind::None || kind == BlockKind::Normal)) {
    // Black has only the plain block. Black with StripeX gets the kind's default, which is empty.
    name = "item_Black";
  }
  return name.empty() ? KindSpriteName(kind) : name;
}

std::string NormalBlockSpriteName(BlockColor colour) { return BlockSpriteName(colour, BlockKind::Normal); }

// The tests go from the strongest to the weakest: a prop that hides the block removes the shadow,
// then the bombs and the rainbow candy use one shadow for all colours, then the colour picks its
// own.
std::string BlockShadowSpriteName(BlockColor colour, BlockKind kind, BlockPropKind prop) {
  if (const PropLook* row = RowOf(kProps, prop); row != nullptr && row->coversBlock) return {};
  if (kind == BlockKind::CandyBomb || kind == BlockKind::CandyBombExt || kind == BlockKind::CandyRainbow)
    return "item_Candy_Shadow";
  // Relies on the order of BlockColor, and on each colour in the range having a row in kColours;
  // one without a word would give "item__Shadow".
  if (colour >= BlockColor::HpHeart && colour <= BlockColor::Black)
    return "item_" + std::string(ColorWord(colour)) + "_Shadow";
  return {};
}

// These three stems are also the missionStem values in kKinds, so a renamed picture must be
// changed in both places.
std::string RainbowBombSpriteName(BlockColor colour) { return ByColor("G_RainbowBomb_", colour); }
std::string LineDecreaserSpriteName(BlockColor colour) { return ByColor("G_LineDecreaser_", colour); }
std::string BalloonSpriteName(BlockColor colour) { return ByColor("G_Balloon_", colour); }

// With a count of 5 there is no empty range: hp 1 to 5 each have a picture and all else shows
// "01".
std::string BrickSpriteName(int32_t hp) { return ByHp("G_Brick", hp, 5); }
std::string JellySpriteName(int32_t hp) { return ByHp("G_Jelly", hp, 5); }
std::string FreezeSpriteName(int32_t hp) { return ByHp("G_Freeze", hp, 5); }
std::string BubbleSpriteName(int32_t hp) { return ByHp("G_Bubble", hp, 5); }
// Three pictures: hp 4 and 5 give an empty name, while 0 and 6 go back to "G_Pig01".
std::string PigSpriteName(int32_t hp) { return ByHp("G_Pig", hp, 3); }
std::string GargoyleSpriteName(int32_t hp) { return ByHp("G_Gargoyle", hp, 3); }
std::string FlowerpotSpriteName(int32_t hp) { return ByHp("G_Flowerpot", hp, 3); }

// Not done with ByHp because the pictures start at "00", which stands for 0 and for values outside
// 1 to 5.
std::string HeartRingBoxSpriteName(int32_t value) {
  if (value >= 1 && value <= 3) return "G_HeartRingBox0" + std::to_string(value);
  if (value == 4 || value == 5) return {};
  return "G_HeartRingBox00";
}

// The first picture has no number, so ByHp does not fit: hp 1 is "G_SpiderWeb", 2 is
// "G_SpiderWeb02", 3 to 5 have none, and anything else shows the first.
std::string SpiderWebSpriteName(int32_t hp) {
  if (hp == 2) return "G_SpiderWeb02";
  if (hp >= 3 && hp <= 5) return {};
  return "G_SpiderWeb";
}

// The same steps as the spider web. A mission target shows "G_IceBrick02" from kProps and does not
// come through here.
std::string IceBrickSpriteName(int32_t hp) {
  if (hp == 2) return "G_IceBrick02";
  if (hp >= 3 && hp <= 5) return {};
  return "G_IceBrick";
}

// There is a single picture, for hp 1 and for values outside 1 to 5.
std::string CementSpriteName(int32_t hp) {
  if (hp >= 2 && hp <= 5) return {};
  return "G_Cement";
}

// Negative hp gives an empty name here, where ByHp would give the first picture; 4 and 5 are empty
// as well.
std::string SweaterSpriteName(int32_t hp) {
  if (hp == 0 || hp == 1 || hp > 5) return "G_Sweater01";
  if (hp == 2) return "G_Sweater02";
  if (hp == 3) return "G_Sweater03";
  return {};
}

// The variant picks the number's leading digits and hp its last one: variant 0 with hp 2 is
// "G_LinkBrick02", variant 1 with hp 5 is "G_LinkBrick205", the mission picture in kKinds. An
// unknown variant has no name, but an hp outside 1 to 5 counts as 1.
std::string LinkBrickSpriteName(int32_t variant, int32_t hp) {
  static constexpr std::string_view kBases[] = {"G_LinkBrick0", "G_LinkBrick20", "G_LinkBrick30"};
  if (variant < 0 || variant >= static_cast<int32_t>(std::size(kBases))) return {};
  return std::string(kBases[variant]) + std::to_string(hp >= 1 && hp <= 5 ? hp : 1);
}

std::string ColorBoxSpriteName(BlockColor colour, int32_t hp) {
  if (!IsBasic(colour)) return {};
  if (hp == 4 || hp == 5) return {};
  // The pictures count from 0 while hp counts from 1, so hp 1 to 3 become "00" to "02"; an hp of
  // 0, below 0 or above 5 is drawn as "00".
  const int32_t step = hp >= 1 && hp <= 3 ? hp - 1 : 0;
  return "G_ColorBox_" + std::string(ColorWord(colour)) + "0" + std::to_string(step);
}

}  // namespace BFBoardSpriteNames

// ---- icons, cells, rails, atlases and missions -------------------------------------------------

namespace BFBoardSpriteNames {
namespace {

// Stripes, diagonal and both bombs, by the order of BlockKind. Fish lies before the range and
// CandyRainbow after it.
bool IsSpecialKind(BlockKind k) { return k >= BlockKind::StripeX && k <= BlockKind::CandyBombExt; }

// The steps are the cell minus its neighbour, so dx of 1 means that the neighbour is on the left,
// and dy of 1 that it is above, as y grows downwards. X is tested first and the other axis is not
// checked: (1, 5) gives LEFT. Callers that need true neighbours must check before.
RailDirectionMask UnitStep(int32_t dx, int32_t dy) {
  if (dx == 1) return RailDirectionMask::LEFT;
  if (dx == -1) return RailDirectionMask::Right;
  if (dy == 1) return RailDirectionMask::Top;
  if (dy == -1) return RailDirectionMask::Bottom;
  return RailDirectionMask::None;
}

}  // namespace

// Kinds before CandyRainbow are drawn by colour, the rest by their own picture whatever the colour
// is. Fish has no picture by colour, so it borrows the plain block: a red one shows "item_Red".
std::string BlockIconSpriteName(BlockColor colour, BlockKind kind) {
  if (kind == BlockKind::Fish) return BlockSpriteName(colour, BlockKind::Normal);
  if (kind < BlockKind::CandyRainbow) return BlockSpriteName(colour, kind);
  return KindSpriteName(kind);
}

// A kind outside the special range is shown as the plain block of its colour, CandyRainbow and the
// gimmicks included.
std::string SpecialBlockSpriteName(BlockColor colour, BlockKind kind) {
  if (IsSpecialKind(kind)) return BlockIconSpriteName(colour, kind);
  return BlockSpriteName(colour, BlockKind::Normal);
}

// The variant matters for Ice alone: 1 gives the mission icon, 2 the tile of the second level, and
// any other value the table's "Ice_All".
std::string CellLayerSpriteName(CellLayerKind layer, int32_t variant) {
  if (layer == CellLayerKind::Ice && variant == 1) return "Ice_MissionIcon";
  if (layer == CellLayerKind::Ice && variant == 2) return "Ice2_All";
  const LayerLook* row = RowOf(kLayers, layer);
  return row ? std::string(row->sprite) : std::string();
}

// The index is left 1, right 2, upper 4, lower 8. The names with 3 tell the side that is absent: 7
// is left, right and upper, so it is "3D".
std::string MushroomBackSpriteName(MushroomSideMask sides) {
  static constexpr std::array<std::string_view, 16> kNames = {
      "G_MushroomBG_0",   "G_MushroomBG_1L",  "G_MushroomBG_1R",  "G_MushroomBG_2RL",
      "G_MushroomBG_1U",  "G_MushroomBG_2LT", "G_MushroomBG_2RT", "G_MushroomBG_3D",
      "G_MushroomBG_1D",  "G_MushroomBG_2LB", "G_MushroomBG_2RB", "G_MushroomBG_3U",
      "G_MushroomBG_2UD", "G_MushroomBG_3R",  "G_MushroomBG_3L",  "G_MushroomBG_4"};
  const auto i = static_cast<int32_t>(sides);
  return i >= 0 && i < 16 ? std::string(kNames[static_cast<size_t>(i)]) : std::string();
}

std::string PortalSpriteName(PortalRole role) {
  if (role == PortalRole::Src) return "Portal_Src";
  if (role == PortalRole::Dest) return "Portal_Dest";
  return {};
}

// A bubble hides what is inside it, so the prop is tested before the kind. Diagonal and
// CandyBombExt are not listed and give None; the colour has no say.
SupplyImageType SupplyImageTypeOf(BlockColor /*colour*/, BlockKind kind, BlockPropKind prop) {
  if (prop == BlockPropKind::Bubble) return SupplyImageType::Bubble;
  switch (kind) {
    case BlockKind::Fish:
      return SupplyImageType::SpecialFish;
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      return SupplyImageType::SpecialStripe;
    case BlockKind::CandyBomb:
      return SupplyImageType::SpecialBomb;
    case BlockKind::CandyRainbow:
      return SupplyImageType::SpecialCandyRainbow;
    case BlockKind::G_Duck1x1:
    case BlockKind::G_Duck2x2:
      return SupplyImageType::Duck;
    case BlockKind::G_Butterfly:
      return SupplyImageType::ButterFly;
    default:
      return SupplyImageType::None;
  }
}

// None and unknown values both give 0.
int32_t SupplyImageCode(SupplyImageType image) {
  const SupplyLook* row = RowOf(kSupplies, image);
  return row ? row->code : 0;
}

RailDirectionMask DirectionBetween(BoardCoord cell, BoardCoord neighbour) {
  const int32_t dx = cell.X - neighbour.X;
  const int32_t dy = cell.Y - neighbour.Y;
  // Exactly one step along one axis. UnitStep alone would accept a diagonal, so this test must
  // come first. Cell (3, 2) with neighbour (2, 2) has dx 1 and gives LEFT; the same cell twice
  // gives None.
  const bool oneStep = (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
  return oneStep ? UnitStep(dx, dy) : RailDirectionMask::None;
}

// Takes an offset already in the sense of cell minus neighbour. There is no check for one step,
// and X wins: (-1, 1) gives Right.
RailDirectionMask DirectionToCode(BoardCoord offset) {
  if (offset.X == -1) return RailDirectionMask::Right;
  if (offset.X == 1) return RailDirectionMask::LEFT;
  if (offset.Y == 1) return RailDirectionMask::Top;
  if (offset.Y == -1) return RailDirectionMask::Bottom;
  return RailDirectionMask::None;
}

// Both sides are joined, so it does not matter which neighbour is the previous one: a belt from
// left to right has the same mask as one from right to left. A neighbour more than one step away
// adds None.
int32_t ConveyorDirectionMask(BoardCoord cell, BoardCoord previous, BoardCoord next) {
  return static_cast<int32_t>(DirectionBetween(cell, previous)) | static_cast<int32_t>(DirectionBetween(cell, next));
}

RailDirectionMask RailroadNeighbourDirection(const BFRailroadPath& path, int32_t x, int32_t y, int32_t index) {
  // RailroadCellMask asks for the points before and after a cell, so indexes -1 and PointCount
  // come up at the path's ends and must give None.
  if (index < 0 || index >= path.PointCount()) return RailDirectionMask::None;
  const BoardCoord p = path.GetPoint(index);
  return UnitStep(x - p.X, y - p.Y);
}

int32_t RailroadCellMask(const BFRailroadPath& path, int32_t x, int32_t y) {
  // At the path's first point i - 1 is -1 and only the side towards the next point is set, which
  // is what selects the arrow pieces in RailroadName.
  const int32_t i = path.IndexOf(x, y);
  return static_cast<int32_t>(RailroadNeighbourDirection(path, x, y, i - 1)) |
         static_cast<int32_t>(RailroadNeighbourDirection(path, x, y, i + 1));
}

RailroadEndType RailroadEndKind(const BFRailroadPath& path, int32_t x, int32_t y) {
  // The first end is where the frog stands, not point 0, so it moves with the frog. Tested before
  // the last point, so a frog on that point gives First. Without a frog no cell is First.
  if (path.Frog != nullptr && path.Frog->Position == BoardCoord(x, y)) return RailroadEndType::First;
  if (path.IndexOf(x, y) + 1 == path.PointCount()) return RailroadEndType::Last;
  return RailroadEndType::Normal;
}

// The mask comes from the path alone and the end from the frog too. A frog in the middle of the
// path has a cell with two open sides, where both columns of RailroadName agree.
std::string RailroadCellSpriteName(const BFRailroadPath& path, int32_t x, int32_t y) {
  return RailroadName(RailroadCellMask(path, x, y), RailroadEndKind(path, x, y));
}

// The directions pick the shape and the two sides that can light up; `lit` then picks the suffix.
// A TL cell lit on the left gives "C_Railroad_TL_On_l", lit on both sides "C_Railroad_TL_On_tl".
std::string RailroadOnSpriteName(int32_t directionMask, int32_t lit) {
  using M = RailDirectionMask;
  struct Piece {
    std::string_view base;
    // Each side must match the suffix in the same place, a with sa and b with sb.
    M a, b;  // the two single lit sides, then both
    std::string_view sa, sb, sab;
  };
  Piece piece;
  switch (static_cast<M>(directionMask)) {
    // A cell with one open side uses the full straight piece; the lit pictures have no arrows.
    case M::LEFT:
    case M::Right:
    case M::LR:
      piece = {"C_Railroad_H_On", M::LEFT, M::Right, "_l", "_r", "_lr"};
      break;
    case M::Top:
    case M::Bottom:
    case M::TB:
      piece = {"C_Railroad_V_On", M::Top, M::Bottom, "_t", "_d", "_td"};
      break;
    case M::TL:
      piece = {"C_Railroad_TL_On", M::LEFT, M::Top, "_l", "_t", "_tl"};
      break;
    case M::TR:
      piece = {"C_Railroad_TR_On", M::Right, M::Top, "_r", "_t", "_tr"};
      break;
    case M::BL:
      piece = {"C_Railroad_BL_On", M::LEFT, M::Bottom, "_l", "_d", "_ld"};
      break;
    case M::BR:
      piece = {"C_Railroad_BR_On", M::Right, M::Bottom, "_r", "_d", "_rd"};
      break;
    // No side, three sides and four sides have no piece.
    default:
      return {};
  }
  std::string name(piece.base);
  const int32_t a = static_cast<int32_t>(piece.a), b = static_cast<int32_t>(piece.b);
  // Compared as a whole, so a lit side that the piece does not have matches none of the three
  // tests and the name stays without a suffix, as it does when nothing is lit.
  if (lit == a) return name + std::string(piece.sa);
  if (lit == b) return name + std::string(piece.sb);
  if (lit == (a | b)) return name + std::string(piece.sab);
  return name;
}

// Unlike RailroadCellSpriteName it does not ask for the end kind.
std::string RailroadCellOnSpriteName(const BFRailroadPath& path, int32_t lit, int32_t x, int32_t y) {
  return RailroadOnSpriteName(RailroadCellMask(path, x, y), lit);
}

// Takes one direction only; a joined mask such as LR gives an empty name.
std::string RailroadGoalSpriteName(RailDirectionMask direction) {
  switch (direction) {
    case RailDirectionMask::LEFT:
      return "C_Railroad_Goal_L_On";
    case RailDirectionMask::Right:
      return "C_Railroad_Goal_R_On";
    case RailDirectionMask::Top:
      return "C_Railroad_Goal_T_On";
    case RailDirectionMask::Bottom:
      return "C_Railroad_Goal_B_On";
    default:
      return {};
  }
}

// NONE for an unknown direction.
FlowSideMask FlowInFlag(BoardDirection direction) {
  const DirectionLook* row = RowOf(kDirections, direction);
  return row ? row->flowIn : FlowSideMask::NONE;
}

FlowSideMask FlowOutFlag(BoardDirection direction) {
  const DirectionLook* row = RowOf(kDirections, direction);
  return row ? row->flowOut : FlowSideMask::NONE;
}

std::string_view BlockAtlasPath(BlockColor /*colour*/, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                                CellLayerKind layer) {
  // The first of layer, prop extension, prop and kind that names a sheet decides.
  if (const LayerLook* row = RowOf(kLayers, layer); row != nullptr && !row->atlas.empty()) return row->atlas;
  // Cement outranks props and kinds: cement on a block under Jelly uses the second sheet although
  // Jelly names the first.
  if (propExt == BlockPropExtKind::Cement) return kBlockAtlas2Path;
  // Jelly on a G_Pig block moves it to the first sheet, though the pig's own is the second.
  if (const PropLook* row = RowOf(kProps, prop); row != nullptr && !row->atlas.empty()) return row->atlas;
  const KindLook* row = RowOf(kKinds, kind);
  return row ? row->atlas : kBlockAtlas1Path;
}

void ApplyBlockAtlas(engine::Sprite* sprite, BlockColor colour, BlockKind kind, BlockPropKind prop,
                     BlockPropExtKind propExt, CellLayerKind layer) {
  if (sprite == nullptr) return;
  // Must come before the load, since it registers the sheets under the paths that BlockAtlasPath
  // returns.
  BFBoardAtlas::EnsureBlockAtlases();
  std::shared_ptr<engine::Atlas> atlas = engine::Atlases::Load(BlockAtlasPath(colour, kind, prop, propExt, layer));
  // If the sheet did not load, the sprite keeps the one it has; if it is the same sheet, it is not
  // set again.
  if (atlas != nullptr && atlas != sprite->GetAtlas()) sprite->SetAtlas(std::move(atlas));
}

BlockType BlockDepth(BlockColor colour, BlockKind kind) {
  // G_GiftBox, Normal and None have no code of their own and go on to the colour.
  if (const KindLook* row = RowOf(kKinds, kind); row != nullptr && row->depth != BlockType::None) return row->depth;
  // Again relies on the order of BlockColor: everything from HpHeart up to OnlyProp counts, except
  // Gimmick, which lies inside the range.
  const bool plainColour =
      colour >= BlockColor::HpHeart && colour != BlockColor::Gimmick && colour < BlockColor::OnlyProp;
  return plainColour ? BlockType::Normal : BlockType::None;
}

BlockType LayerDepth(BlockPropKind prop) {
  const auto p = static_cast<int32_t>(prop);
  // Relies on the BlockType codes from 10000 being in the order of the props: Jelly is 2 and gives
  // 10001, IceBrick is 6 and gives 10005. The cast is not checked, so a new prop needs this range,
  // the codes and kProps changed together.
  return p >= 1 && p <= 6 ? static_cast<BlockType>(10000 + p - 1) : BlockType::None;
}

BlockType CementDepth(BlockPropExtKind propExt) {
  return propExt == BlockPropExtKind::Cement ? BlockType::Cement : BlockType::None;
}

MissionIconType MissionIconTypeOf(const BFMissionTarget& target) {
  // The first of kind, colour, layer, prop and prop extension that has an icon decides.
  if (target.IsSpecial) return MissionIconType::Animal;
  // General means that this table has no answer and the search goes on: a red G_Brick is Brick, a
  // red Normal block falls through to Red.
  if (const KindLook* row = RowOf(kKinds, target.Kind); row != nullptr && row->icon != MissionIconType::General)
    return row->icon;
  // Any colour with a row ends the search, so a target with both Red and Ice gets the Red icon.
  if (const ColourLook* row = ColourOf(target.Color)) return row->icon;
  if (const LayerLook* row = RowOf(kLayers, target.Layer); row != nullptr && row->icon != MissionIconType::General)
    return row->icon;
  if (const PropLook* row = RowOf(kProps, target.Prop); row != nullptr && row->icon != MissionIconType::General)
    return row->icon;
  if (target.PropExt == BlockPropExtKind::Cement) return MissionIconType::Cement;
  return MissionIconType::General;
}

// Red is the fallback for a goal whose colour has no row.
CarpetColor CarpetColorOf(const BFCarpetRegionGoal& goal) {
  const ColourLook* row = ColourOf(goal.Color);
  return row ? row->carpet : CarpetColor::Red;
}

// The order is not that of MissionIconTypeOf: here the layer comes first and the kind last, so a
// target with several parts set may get its picture from one and its icon from another.
std::string GimmickSpriteName(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                              CellLayerKind layer, AnimalType animal) {
  // The first of layer, prop, prop extension, animal and kind that has a picture decides.
  if (layer != CellLayerKind::None) {
    const LayerLook* row = RowOf(kLayers, layer);
    // Returns even when the name is empty, so a target with a layer never goes on to its prop or
    // kind.
    return row ? std::string(row->mission) : std::string();
  }
  // Before the table because the picture needs the colour; hp 1 gives the "00" step, as in
  // "G_ColorBox_Red00".
  if (prop == BlockPropKind::ColorBox) return ColorBoxSpriteName(colour, 1);
  // Freeze has no mission picture and goes on to the tests below.
  if (const PropLook* row = RowOf(kProps, prop); row != nullptr && !row->mission.empty())
    return std::string(row->mission);
  if (propExt == BlockPropExtKind::Cement) return CementSpriteName(1);
  // Also final: Animal_1x1 and Animal_2x2 have no picture and give an empty name.
  if (animal != AnimalType::None) return AnimalName(animal, false);
  if (const KindLook* row = RowOf(kKinds, kind)) {
    // With a stem the colour decides alone: a colour outside Red to Orange gives an empty name and
    // not the kind's default picture.
    if (!row->missionStem.empty()) return ByColor(row->missionStem, colour);
    if (!row->mission.empty()) return std::string(row->mission);
  }
  // Reached by kinds with neither field set: G_Duck1x1 gives its own picture, a red StripeX
  // "item_Red_stripes_horiz".
  return BlockIconSpriteName(colour, kind);
}

}  // namespace BFBoardSpriteNames
