/*
 * Turns cell masks, directions, colours, kinds and hit points into the sprite names, offsets and
 * arrow shapes the board view draws with. The functions keep no state and can be called in any
 * order; they share two small tables of words, one for corner masks and one for colours, so a
 * change to either renames sprites of several families at once. Corner overlays and border
 * decorations go through the mask names, while block, shadow and coloured gimmick names go through
 * the colour words. An input that has no picture mostly yields an empty name, which callers must
 * expect, though several hit point rules fall back to a first picture instead.
 */
#include "game/board/view/board_sprite_names.h"

#include <array>

namespace BFBoardSpriteNames {
namespace {

// The index is the mask itself, with LT 1, RT 2, LB 4 and RB 8, so the order must stay. The
// spelling does not always follow bit order: 14 is RTRBLB, not RTLBRB. The names become part of
// sprite names and cannot be normalised freely.
constexpr std::array<std::string_view, 16> kMaskNames = {"None", "LT",     "RT",     "LTRT",    "LB",   "LTLB",
                                                         "RTLB", "RTLTLB", "RB",     "LTRB",    "RTRB", "LTRTRB",
                                                         "LBRB", "LTLBRB", "RTRBLB", "LTRTLBRB"};

// Names numbered 01.. for hp 1..count, "" for hp count+1..5, the first name otherwise.
std::string ByHp(std::string_view base, int32_t hp, int32_t count) {
  if (hp >= 1 && hp <= count) return std::string(base) + (hp < 10 ? "0" : "") + std::to_string(hp);
  // With a count of 3, hp 4 ends here with an empty name, while hp 0 or 6 passes on to "01". With
  // a count of 5 this line never applies.
  if (hp > count && hp <= 5) return {};
  return std::string(base) + "01";
}

// A range test that depends on the order of the enumerators. A colour placed between Red and
// Orange would count as basic and would also need a word in ColorWord, or names would end at their
// prefix.
bool IsBasic(BlockColor c) { return c >= BlockColor::Red && c <= BlockColor::Orange; }

std::string ByColor(std::string_view base, BlockColor colour) {
  if (!IsBasic(colour)) return {};
  return std::string(base) + std::string(ColorWord(colour));
}

}  // namespace

// The view points into string literals, so it stays valid for the whole run. Mask 0 gives the word
// "None" rather than an empty view, which is why the callers here deal with 0 before asking.
std::string_view CornerMaskName(int32_t mask) {
  return mask >= 0 && mask < 16 ? kMaskNames[static_cast<size_t>(mask)] : std::string_view{};
}

// The two uniform masks are taken first, so "None" and "LTRTLBRB" never reach an overlay name.
// "Ice" with mask 5 gives "Ice_LTLB"; a mask outside 0..15 gives an empty name.
std::string OverlayName(std::string_view prefix, int32_t mask) {
  if (mask == 0 || mask == 15) return std::string(prefix) + "_All";
  if (mask < 0 || mask > 15) return {};
  return std::string(prefix) + "_" + std::string(CornerMaskName(mask));
}

std::string IceOverlayName(int32_t level, int32_t mask) {
  if (level <= 0) return {};
  return OverlayName(level == 1 ? "Ice" : "Ice2", mask);
}

// With all four cells present or all four missing there is no edge at the corner, so 0 and 15 get
// no decoration. Mask 9 gives "CellDeco_LTRB".
std::string DecoName(int32_t mask) {
  if (mask <= 0 || mask >= 15) return {};
  return "CellDeco_" + std::string(CornerMaskName(mask));
}

std::string DecoLowName(int32_t mask) {
  // The enum has a fixed underlying type, so casting any mask is well defined and strange values
  // land in the default. The listed masks are one missing cell (1, 2, 4, 8) or two diagonally
  // opposite ones (6, 9); two missing cells side by side, or three, have no second sprite.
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

std::string CarpetTileName(CarpetConnectType connect, bool animated) {
  switch (connect) {
    case CarpetConnectType::L:
      return "G_CarpetTile01";
    case CarpetConnectType::R:
      // The animated right end shares its name with the left end, so the name alone no longer
      // tells the two apart.
      return animated ? "G_CarpetTile01" : "G_CarpetTile10";
    case CarpetConnectType::LR:
      return "G_CarpetTile00";
    default:
      return "G_CarpetTile11";
  }
}

std::string PipeName(PipeConnectType connect, BoardDirection direction) {
  // The connection is given relative to the pipe's direction, and for Bottom and Left the ends
  // swap: T with Bottom gives "Pipe_B". TB and the unconnected pipe read the same both ways and
  // ignore the flip.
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

// One or two links on the same axis give a straight piece, one link on each axis gives a corner: 5
// is left 1 plus upper 4, hence "TL". No link, or three and more (0, 7, 11, 13, 14, 15), gives an
// empty name. That early return also keeps the suffix from being null when the name is built.
std::string MovingWalkName(int32_t linkMask, bool notFill) {
  const char* suffix = nullptr;
  switch (linkMask) {
    case 1:
    case 2:
    case 3:
      suffix = "H";
      break;
    case 4:
    case 8:
    case 12:
      suffix = "V";
      break;
    case 5:
      suffix = "TL";
      break;
    case 6:
      suffix = "TR";
      break;
    case 9:
      suffix = "BL";
      break;
    case 10:
      suffix = "BR";
      break;
    default:
      return {};
  }
  return std::string(notFill ? "MovingwalkT_" : "Movingwalk_") + suffix;
}

std::string RailroadName(int32_t directionMask, RailroadEndType end) {
  // First and Last are treated alike. The end matters just for masks with a single direction: mask
  // 4 is "C_Railroad_AT" at an end and "C_Railroad_V" otherwise, while straight and corner masks
  // with two directions ignore it.
  const bool atEnd = end != RailroadEndType::Normal;
  switch (directionMask) {
    case 1:
      return atEnd ? "C_Railroad_AL" : "C_Railroad_H";
    case 2:
      return atEnd ? "C_Railroad_AR" : "C_Railroad_H";
    case 3:
      return "C_Railroad_H";
    case 4:
      return atEnd ? "C_Railroad_AT" : "C_Railroad_V";
    case 5:
      return "C_Railroad_TL";
    case 6:
      return "C_Railroad_TR";
    case 8:
      return atEnd ? "C_Railroad_AB" : "C_Railroad_V";
    case 9:
      return "C_Railroad_BL";
    case 10:
      return "C_Railroad_BR";
    case 12:
      return "C_Railroad_V";
    default:
      return {};
  }
}

std::string SupplyImageName(SupplyImageType type) {
  switch (type) {
    case SupplyImageType::Duck:
      return "SupplyDuck";
    case SupplyImageType::Bubble:
      return "SupplyBubble";
    case SupplyImageType::ButterFly:
      return "SupplyButterFly";
    case SupplyImageType::SpecialBomb:
      return "SupplyBomb";
    case SupplyImageType::SpecialStripe:
      return "SupplyStripe";
    case SupplyImageType::SpecialFish:
      return "SupplyFish";
    case SupplyImageType::SpecialCandyRainbow:
      return "SupplyCandyRainbow";
    default:
      return {};
  }
}

// A 2x2 animal gets an empty name here although AnimalOffset has a value for it. The picture
// numbers do not follow from the footprint, so they are listed one by one.
std::string AnimalName(AnimalType type, bool ice) {
  const char* base = nullptr;
  switch (type) {
    case AnimalType::Animal_1x2:
      base = "F_Animal03";
      break;
    case AnimalType::Animal_2x1:
      base = "F_Animal02";
      break;
    case AnimalType::Animal_2x4:
      base = "F_Animal06";
      break;
    case AnimalType::Animal_4x2:
      base = "F_Animal05";
      break;
    default:
      return {};
  }
  return std::string(base) + (ice ? "_Ice" : "");
}

// The second number of the footprint drives X and the first drives Y, each as (n - 1) * 39 with Y
// negative: 2x4 gives 3 * 39 = 117 and -(1 * 39) = -39.
engine::Vector2 AnimalOffset(AnimalType type) {
  switch (type) {
    case AnimalType::Animal_1x2:
      return {39, 0};
    case AnimalType::Animal_2x1:
      return {0, -39};
    case AnimalType::Animal_2x2:
      return {39, -39};
    case AnimalType::Animal_2x4:
      return {117, -39};
    case AnimalType::Animal_4x2:
      return {39, -117};
    default:
      return {0, 0};
  }
}

// Out bits use 16..128 and in bits 1..8, so their sum keeps both directions readable. A direction
// outside the four adds 0.
int32_t IndicatorOutBit(BoardDirection direction) {
  switch (direction) {
    case BoardDirection::Top:
      return 16;
    case BoardDirection::Bottom:
      return 32;
    case BoardDirection::Left:
      return 64;
    case BoardDirection::Right:
      return 128;
  }
  return 0;
}

// The order differs from the out bits, so one cannot be shifted into the other: Top is 16 going
// out, and 16 >> 4 is 1, but its in bit is 2.
int32_t IndicatorInBit(BoardDirection direction) {
  switch (direction) {
    case BoardDirection::Top:
      return 2;
    case BoardDirection::Bottom:
      return 1;
    case BoardDirection::Left:
      return 8;
    case BoardDirection::Right:
      return 4;
  }
  return 0;
}

// Equal directions, or one bit alone, give the straight arrow: Bottom to Bottom is 32 + 1 = 33,
// rotation 0. A turn takes the rotation of the out direction, and mirroring picks the side: Top
// then Right is 16 + 4 = 20, Top then Left is 16 + 8 = 24, both at 180. Opposite directions, such
// as 16 + 1 = 17, are not a known shape.
BFIndicatorLook IndicatorLook(int32_t dirType) {
  switch (dirType) {
    case 1:
    case 32:
    case 33:
      return {true, false, 0, false};
    case 2:
    case 16:
    case 18:
      return {true, false, 180, false};
    case 4:
    case 128:
    case 132:
      return {true, false, 90, false};
    case 8:
    case 64:
    case 72:
      return {true, false, 270, false};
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
    default:
      return {false, false, 0, false};
  }
}

std::string_view ColorWord(BlockColor colour) {
  switch (colour) {
    case BlockColor::HpHeart:
      return "Heart";
    case BlockColor::Red:
      return "Red";
    case BlockColor::Green:
      return "Green";
    case BlockColor::Purple:
      return "Purple";
    case BlockColor::Yellow:
      return "Yellow";
    case BlockColor::Sky:
      return "Sky";
    case BlockColor::Orange:
      return "Orange";
    case BlockColor::Black:
      return "Black";
    default:
      return {};
  }
}

// Hit points and colour are unknown here, so kinds that vary by them get one fixed picture, such
// as "G_Brick01" or "G_Balloon_Green". Some names share nothing with the kind's name, so they
// cannot be derived from it.
std::string KindSpriteName(BlockKind kind) {
  switch (kind) {
    case BlockKind::CandyRainbow:
      return "CandyIcon";
    case BlockKind::G_Brick:
      return "G_Brick01";
    case BlockKind::G_LinkBrick:
      return "G_LinkBrick01";
    case BlockKind::G_GiftBox:
      return "G_GiftBox";
    case BlockKind::G_RainbowBomb:
      return "G_RainbowBomb_Red";
    case BlockKind::G_RainbowBombMatch:
      return "G_RainbowBomb_Red";
    case BlockKind::G_Chocolate:
      return "G_Chocolate";
    case BlockKind::G_LadyBug:
      return "G_harmoniaBody";
    case BlockKind::G_Gingerbread:
      return "G_Gingerbread";
    case BlockKind::G_FireFly:
      return "G_FireFly";
    case BlockKind::G_Bee:
      return "G_BeeBody";
    case BlockKind::G_Firecracker:
      return "G_Firecracker";
    case BlockKind::G_LineDecreaser:
      return "G_LineDecreaser_Green";
    case BlockKind::G_LineDecreaserMatch:
      return "G_LineDecreaserBase";
    case BlockKind::G_HeartRingBox:
      return "G_HeartRingBox00";
    case BlockKind::G_Duck1x1:
      return "G_Duck1x1";
    case BlockKind::G_Duck2x2:
      return "G_Duck2x2";
    case BlockKind::G_Frog:
      return "pudding01";
    case BlockKind::G_FrogGoal:
      return "pudding03";
    case BlockKind::G_Clock:
      return "G_Clock";
    case BlockKind::G_Mushroom:
      return "G_MushroomNormal";
    case BlockKind::G_CookieBox2x2:
      return "G_CookieBox2x2";
    case BlockKind::G_Oven:
      return "G_OvenOff";
    case BlockKind::G_Butterfly:
      return "G_CandyBox05";
    case BlockKind::G_Balloon:
      return "G_Balloon_Green";
    case BlockKind::G_IceBrickBox2x2:
      return "G_IceBrickBox2x2";
    case BlockKind::G_RabbitCandy:
      return "G_RabbitCandy";
    case BlockKind::G_RabbitCandyBox:
      return "G_RabbitCandyBox";
    case BlockKind::G_BigCandy2x2:
      return "bigcakeMissionIcon";
    case BlockKind::G_WingBomb:
      return "G_WingBomb";
    case BlockKind::G_StripeBomb:
      return "G_StripeBomb";
    case BlockKind::G_BigBomb:
      return "G_BigBomb";
    case BlockKind::G_Harp:
      return "G_Harp";
    case BlockKind::G_DiamondBomb:
      return "G_DiamondBomb";
    case BlockKind::G_Cuckoo:
      return "G_CuckooOn";
    case BlockKind::G_Mirror:
      return "G_Mirror01";
    case BlockKind::G_Sweater:
      return "G_Sweater01";
    case BlockKind::G_CarpetBundle:
      return "G_CarpetBundle";
    case BlockKind::G_Ruler:
      return "G_Ruler";
    case BlockKind::G_Gargoyle:
      return "G_Gargoyle01";
    case BlockKind::G_Pig:
      return "G_Pig01";
    case BlockKind::G_Light3x3:
      return "G_Light3x3";
    case BlockKind::G_Flowerpot:
      return "G_Flowerpot01";
    default:
      return {};
  }
}

// The colour decides first and the kind is the fallback. Red with StripeX gives
// "item_Red_stripes_horiz", Red with G_Bee gives "G_BeeBody", but colour None gives
// "NoneBlockType" whatever the kind.
std::string BlockSpriteName(BlockColor colour, BlockKind kind) {
  std::string name;
  if (colour == BlockColor::None || colour == BlockColor::OnlyProp || colour == BlockColor::OnlyPropExt) {
    name = "NoneBlockType";
  } else if (colour == BlockColor::Unusable) {
    name = "UnusableCell_LTRB";
  } else if (colour == BlockColor::HpHeart || IsBasic(colour)) {
    // Null and "" differ: "" is the plain block, null means the kind has no coloured picture and
    // leaves the name empty for the fallback below.
    const char* suffix = nullptr;
    switch (kind) {
      case BlockKind::None:
      case BlockKind::Normal:
        suffix = "";
        break;
      case BlockKind::StripeX:
        suffix = "_stripes_horiz";
        break;
      case BlockKind::StripeY:
        suffix = "_stripes_vert";
        break;
      case BlockKind::Diagonal:
        suffix = "_diagonal";
        break;
      case BlockKind::CandyBomb:
      case BlockKind::CandyBombExt:
        suffix = "_bomb";
        break;
      default:
        break;
    }
    if (suffix != nullptr) name = "item_" + std::string(ColorWord(colour)) + suffix;
  } else if (colour == BlockColor::Black && (kind == BlockKind::None || kind == BlockKind::Normal)) {
    name = "item_Black";
  }
  // Also reached by Black with a special kind and by colours no branch handles. The result can
  // still be empty when the kind has no picture either.
  return name.empty() ? KindSpriteName(kind) : name;
}

std::string NormalBlockSpriteName(BlockColor colour) { return BlockSpriteName(colour, BlockKind::Normal); }

// The order matters: a covering prop hides the shadow of bombs too, and bombs and rainbows share
// one shadow before the colour is looked at. Other kinds are not told apart, so they get the
// shadow of their colour.
std::string BlockShadowSpriteName(BlockColor colour, BlockKind kind, BlockPropKind prop) {
  if (prop == BlockPropKind::Jelly || prop == BlockPropKind::Freeze || prop == BlockPropKind::Bubble ||
      prop == BlockPropKind::ColorBox)
    return {};
  if (kind == BlockKind::CandyBomb || kind == BlockKind::CandyBombExt || kind == BlockKind::CandyRainbow)
    return "item_Candy_Shadow";
  if (colour >= BlockColor::HpHeart && colour <= BlockColor::Black)
    return "item_" + std::string(ColorWord(colour)) + "_Shadow";
  return {};
}

std::string RainbowBombSpriteName(BlockColor colour) { return ByColor("G_RainbowBomb_", colour); }
std::string LineDecreaserSpriteName(BlockColor colour) { return ByColor("G_LineDecreaser_", colour); }
std::string BalloonSpriteName(BlockColor colour) { return ByColor("G_Balloon_", colour); }

std::string BrickSpriteName(int32_t hp) { return ByHp("G_Brick", hp, 5); }
std::string JellySpriteName(int32_t hp) { return ByHp("G_Jelly", hp, 5); }
std::string FreezeSpriteName(int32_t hp) { return ByHp("G_Freeze", hp, 5); }
std::string BubbleSpriteName(int32_t hp) { return ByHp("G_Bubble", hp, 5); }
std::string PigSpriteName(int32_t hp) { return ByHp("G_Pig", hp, 3); }
std::string GargoyleSpriteName(int32_t hp) { return ByHp("G_Gargoyle", hp, 3); }
std::string FlowerpotSpriteName(int32_t hp) { return ByHp("G_Flowerpot", hp, 3); }

// Unlike the ByHp names, numbering starts at 00, which also serves negative values and those above
// 5.
std::string HeartRingBoxSpriteName(int32_t value) {
  if (value >= 1 && value <= 3) return "G_HeartRingBox0" + std::to_string(value);
  if (value == 4 || value == 5) return {};
  return "G_HeartRingBox00";
}

// The first picture has no number, so ByHp does not fit: hp 1, 0 or 6 gives "G_SpiderWeb".
std::string SpiderWebSpriteName(int32_t hp) {
  if (hp == 2) return "G_SpiderWeb02";
  if (hp >= 3 && hp <= 5) return {};
  return "G_SpiderWeb";
}

std::string IceBrickSpriteName(int32_t hp) {
  if (hp == 2) return "G_IceBrick02";
  if (hp >= 3 && hp <= 5) return {};
  return "G_IceBrick";
}

std::string CementSpriteName(int32_t hp) {
  if (hp >= 2 && hp <= 5) return {};
  return "G_Cement";
}

// Zero and values above 5 show the first picture, but a negative hp falls through to the empty
// name, unlike in ByHp.
std::string SweaterSpriteName(int32_t hp) {
  if (hp == 0 || hp == 1 || hp > 5) return "G_Sweater01";
  if (hp == 2) return "G_Sweater02";
  if (hp == 3) return "G_Sweater03";
  return {};
}

std::string LinkBrickSpriteName(int32_t variant, int32_t hp) {
  const char* base = nullptr;
  switch (variant) {
    case 0:
      base = "G_LinkBrick0";
      break;
    case 1:
      base = "G_LinkBrick20";
      break;
    case 2:
      base = "G_LinkBrick30";
      break;
    default:
      return {};
  }
  // The base already holds the leading digits, so one digit is added: variant 1 with hp 3 gives
  // "G_LinkBrick203". An hp outside 1..5 counts as 1.
  return std::string(base) + std::to_string(hp >= 1 && hp <= 5 ? hp : 1);
}

std::string ColorBoxSpriteName(BlockColor colour, int32_t hp) {
  if (!IsBasic(colour)) return {};
  if (hp == 4 || hp == 5) return {};
  // The picture number is one less than the hp: 3 gives "02" and 1 gives "00". Zero, negative
  // values and those above 5 also give "00"; 4 and 5 have already returned empty.
  const int32_t step = hp >= 1 && hp <= 3 ? hp - 1 : 0;
  return "G_ColorBox_" + std::string(ColorWord(colour)) + "0" + std::to_string(step);
}

}  // namespace BFBoardSpriteNames
