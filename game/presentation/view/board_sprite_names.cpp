#include "game/presentation/view/board_sprite_names.h"

#include <array>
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

constexpr std::array<std::string_view, 16> kMaskNames = {"None", "LT",     "RT",     "LTRT",    "LB",   "LTLB",
                                                         "RTLB", "RTLTLB", "RB",     "LTRB",    "RTRB", "LTRTRB",
                                                         "LBRB", "LTLBRB", "RTRBLB", "LTRTLBRB"};

// Names numbered 01.. for hp 1..count, "" for hp count+1..5, the first name otherwise.
std::string ByHp(std::string_view base, int32_t hp, int32_t count) {
  if (hp >= 1 && hp <= count) return std::string(base) + (hp < 10 ? "0" : "") + std::to_string(hp);
  if (hp > count && hp <= 5) return {};
  return std::string(base) + "01";
}

bool IsBasic(BlockColor c) { return c >= BlockColor::Red && c <= BlockColor::Orange; }

std::string ByColor(std::string_view base, BlockColor colour) {
  if (!IsBasic(colour)) return {};
  return std::string(base) + std::string(ColorWord(colour));
}

}  // namespace

std::string_view CornerMaskName(int32_t mask) {
  return mask >= 0 && mask < 16 ? kMaskNames[static_cast<size_t>(mask)] : std::string_view{};
}

std::string OverlayName(std::string_view prefix, int32_t mask) {
  if (mask == 0 || mask == 15) return std::string(prefix) + "_All";
  if (mask < 0 || mask > 15) return {};
  return std::string(prefix) + "_" + std::string(CornerMaskName(mask));
}

std::string IceOverlayName(int32_t level, int32_t mask) {
  if (level <= 0) return {};
  return OverlayName(level == 1 ? "Ice" : "Ice2", mask);
}

std::string DecoName(int32_t mask) {
  if (mask <= 0 || mask >= 15) return {};
  return "CellDeco_" + std::string(CornerMaskName(mask));
}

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

std::string CarpetTileName(CarpetConnectType connect, bool animated) {
  switch (connect) {
    case CarpetConnectType::L:
      return "G_CarpetTile01";
    case CarpetConnectType::R:
      return animated ? "G_CarpetTile01" : "G_CarpetTile10";
    case CarpetConnectType::LR:
      return "G_CarpetTile00";
    default:
      return "G_CarpetTile11";
  }
}

std::string PipeName(PipeConnectType connect, BoardDirection direction) {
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

float AnimalScale(AnimalType type) {
  switch (type) {
    case AnimalType::Animal_1x2:
    case AnimalType::Animal_2x1:
    case AnimalType::Animal_2x2:
      return 1.2f;
    case AnimalType::Animal_2x4:
    case AnimalType::Animal_4x2:
      return 2.0f;
    default:
      return 1.0f;
  }
}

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

std::string BlockSpriteName(BlockColor colour, BlockKind kind) {
  std::string name;
  if (colour == BlockColor::None || colour == BlockColor::OnlyProp || colour == BlockColor::OnlyPropExt) {
    name = "NoneBlockType";
  } else if (colour == BlockColor::Unusable) {
    name = "UnusableCell_LTRB";
  } else if (colour == BlockColor::HpHeart || IsBasic(colour)) {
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
  return name.empty() ? KindSpriteName(kind) : name;
}

std::string NormalBlockSpriteName(BlockColor colour) { return BlockSpriteName(colour, BlockKind::Normal); }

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

std::string HeartRingBoxSpriteName(int32_t value) {
  if (value >= 1 && value <= 3) return "G_HeartRingBox0" + std::to_string(value);
  if (value == 4 || value == 5) return {};
  return "G_HeartRingBox00";
}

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
  return std::string(base) + std::to_string(hp >= 1 && hp <= 5 ? hp : 1);
}

std::string ColorBoxSpriteName(BlockColor colour, int32_t hp) {
  if (!IsBasic(colour)) return {};
  if (hp == 4 || hp == 5) return {};
  const int32_t step = hp >= 1 && hp <= 3 ? hp - 1 : 0;
  return "G_ColorBox_" + std::string(ColorWord(colour)) + "0" + std::to_string(step);
}

}  // namespace BFBoardSpriteNames

// ---- icons, cells, rails, atlases and missions -------------------------------------------------

namespace BFBoardSpriteNames {
namespace {

bool IsSpecialKind(BlockKind k) { return k >= BlockKind::StripeX && k <= BlockKind::CandyBombExt; }

RailDirectionMask UnitStep(int32_t dx, int32_t dy) {
  if (dx == 1) return RailDirectionMask::LEFT;
  if (dx == -1) return RailDirectionMask::Right;
  if (dy == 1) return RailDirectionMask::Top;
  if (dy == -1) return RailDirectionMask::Bottom;
  return RailDirectionMask::None;
}

}  // namespace

std::string BlockIconSpriteName(BlockColor colour, BlockKind kind) {
  if (kind == BlockKind::Fish) return BlockSpriteName(colour, BlockKind::Normal);
  if (kind < BlockKind::CandyRainbow) return BlockSpriteName(colour, kind);
  return KindSpriteName(kind);
}

std::string SpecialBlockSpriteName(BlockColor colour, BlockKind kind) {
  if (IsSpecialKind(kind)) return BlockIconSpriteName(colour, kind);
  return BlockSpriteName(colour, BlockKind::Normal);
}

std::string CellLayerSpriteName(CellLayerKind layer, int32_t variant) {
  switch (layer) {
    case CellLayerKind::Ice:
      return variant == 1 ? "Ice_MissionIcon" : variant == 2 ? "Ice2_All" : "Ice_All";
    case CellLayerKind::Pipe:
      return "Pipe";
    case CellLayerKind::Jam:
      return "C_Jam";
    case CellLayerKind::Oil:
      return "Oil_All";
    case CellLayerKind::Carpet:
      return "G_CarpetTile11";
    case CellLayerKind::Grass:
      return "G_Grass";
    default:
      return {};
  }
}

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

int32_t SupplyImageCode(SupplyImageType image) {
  switch (image) {
    case SupplyImageType::Duck:
      return 10;
    case SupplyImageType::Bubble:
      return 9;
    case SupplyImageType::ButterFly:
      return 11;
    case SupplyImageType::SpecialBomb:
      return 7;
    case SupplyImageType::SpecialStripe:
      return 6;
    case SupplyImageType::SpecialFish:
      return 5;
    case SupplyImageType::SpecialCandyRainbow:
      return 8;
    default:
      return 0;
  }
}

RailDirectionMask DirectionBetween(BoardCoord cell, BoardCoord neighbour) {
  const int32_t dx = cell.X - neighbour.X;
  const int32_t dy = cell.Y - neighbour.Y;
  const bool oneStep = (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
  return oneStep ? UnitStep(dx, dy) : RailDirectionMask::None;
}

RailDirectionMask DirectionToCode(BoardCoord offset) {
  if (offset.X == -1) return RailDirectionMask::Right;
  if (offset.X == 1) return RailDirectionMask::LEFT;
  if (offset.Y == 1) return RailDirectionMask::Top;
  if (offset.Y == -1) return RailDirectionMask::Bottom;
  return RailDirectionMask::None;
}

int32_t ConveyorDirectionMask(BoardCoord cell, BoardCoord previous, BoardCoord next) {
  return static_cast<int32_t>(DirectionBetween(cell, previous)) | static_cast<int32_t>(DirectionBetween(cell, next));
}

RailDirectionMask RailroadNeighbourDirection(const BFRailroadPath& path, int32_t x, int32_t y, int32_t index) {
  if (index < 0 || index >= path.PointCount()) return RailDirectionMask::None;
  const BoardCoord p = path.GetPoint(index);
  return UnitStep(x - p.X, y - p.Y);
}

int32_t RailroadCellMask(const BFRailroadPath& path, int32_t x, int32_t y) {
  const int32_t i = path.IndexOf(x, y);
  return static_cast<int32_t>(RailroadNeighbourDirection(path, x, y, i - 1)) |
         static_cast<int32_t>(RailroadNeighbourDirection(path, x, y, i + 1));
}

RailroadEndType RailroadEndKind(const BFRailroadPath& path, int32_t x, int32_t y) {
  if (path.Frog != nullptr && path.Frog->Position == BoardCoord(x, y)) return RailroadEndType::First;
  if (path.IndexOf(x, y) + 1 == path.PointCount()) return RailroadEndType::Last;
  return RailroadEndType::Normal;
}

std::string RailroadCellSpriteName(const BFRailroadPath& path, int32_t x, int32_t y) {
  return RailroadName(RailroadCellMask(path, x, y), RailroadEndKind(path, x, y));
}

std::string RailroadOnSpriteName(int32_t directionMask, int32_t lit) {
  using M = RailDirectionMask;
  struct Piece {
    std::string_view base;
    M a, b;  // the two single lit sides, then both
    std::string_view sa, sb, sab;
  };
  Piece piece;
  switch (static_cast<M>(directionMask)) {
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
    default:
      return {};
  }
  std::string name(piece.base);
  const int32_t a = static_cast<int32_t>(piece.a), b = static_cast<int32_t>(piece.b);
  if (lit == a) return name + std::string(piece.sa);
  if (lit == b) return name + std::string(piece.sb);
  if (lit == (a | b)) return name + std::string(piece.sab);
  return name;
}

std::string RailroadCellOnSpriteName(const BFRailroadPath& path, int32_t lit, int32_t x, int32_t y) {
  return RailroadOnSpriteName(RailroadCellMask(path, x, y), lit);
}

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

FlowSideMask FlowInFlag(BoardDirection direction) {
  switch (direction) {
    case BoardDirection::Top:
      return FlowSideMask::Bottom_In;
    case BoardDirection::Bottom:
      return FlowSideMask::Top_In;
    case BoardDirection::Left:
      return FlowSideMask::Right_In;
    case BoardDirection::Right:
      return FlowSideMask::Left_In;
  }
  return FlowSideMask::NONE;
}

FlowSideMask FlowOutFlag(BoardDirection direction) {
  switch (direction) {
    case BoardDirection::Top:
      return FlowSideMask::Top_Out;
    case BoardDirection::Bottom:
      return FlowSideMask::Bottom_Out;
    case BoardDirection::Left:
      return FlowSideMask::Left_Out;
    case BoardDirection::Right:
      return FlowSideMask::Right_Out;
  }
  return FlowSideMask::NONE;
}

std::string_view BlockAtlasPath(BlockColor /*colour*/, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                                CellLayerKind layer) {
  std::string_view path = kBlockAtlas1Path;
  switch (kind) {
    case BlockKind::G_CookieBox2x2:
    case BlockKind::G_Balloon:
    case BlockKind::G_RabbitCandy:
    case BlockKind::G_BigCandy2x2:
    case BlockKind::G_Cuckoo:
    case BlockKind::G_Mirror:
    case BlockKind::G_Sweater:
    case BlockKind::G_CarpetBundle:
    case BlockKind::G_Ruler:
    case BlockKind::G_Gargoyle:
    case BlockKind::G_Pig:
    case BlockKind::G_Flowerpot:
      path = kBlockAtlas2Path;
      break;
    case BlockKind::G_Light3x3:
      path = kIngameAtlasPath;
      break;
    default:
      break;
  }
  if (prop == BlockPropKind::SpiderWeb || prop == BlockPropKind::Jelly) path = kBlockAtlas1Path;
  if (prop == BlockPropKind::ColorBox || prop == BlockPropKind::IceBrick) path = kBlockAtlas2Path;
  if (propExt == BlockPropExtKind::Cement) path = kBlockAtlas2Path;
  if (layer == CellLayerKind::Grass) path = kIngameAtlasPath;
  return path;
}

void ApplyBlockAtlas(engine::Sprite* sprite, BlockColor colour, BlockKind kind, BlockPropKind prop,
                     BlockPropExtKind propExt, CellLayerKind layer) {
  if (sprite == nullptr) return;
  BFBoardAtlas::EnsureBlockAtlases();
  std::shared_ptr<engine::Atlas> atlas = engine::Atlases::Load(BlockAtlasPath(colour, kind, prop, propExt, layer));
  if (atlas != nullptr && atlas != sprite->GetAtlas()) sprite->SetAtlas(std::move(atlas));
}

BlockType BlockDepth(BlockColor colour, BlockKind kind) {
  using K = BlockKind;
  using T = BlockType;
  switch (kind) {
    case K::Fish:
      return T::Fish;
    case K::StripeX:
    case K::StripeY:
      return T::Stripe;
    case K::Diagonal:
      return T::Diagonal;
    case K::CandyBomb:
    case K::CandyBombExt:
      return T::CandyBomb;
    case K::CandyRainbow:
      return T::Rainbow;
    case K::G_Brick:
      return T::Brick;
    case K::G_LinkBrick:
      return T::LinkBrick;
    case K::G_RainbowBomb:
      return T::RainbowBomb;
    case K::G_RainbowBombMatch:
      return T::RainbowBombMatch;
    case K::G_Chocolate:
      return T::Chocolate;
    case K::G_LadyBug:
      return T::LadyBug;
    case K::G_Gingerbread:
      return T::Gingerbread;
    case K::G_FireFly:
      return T::FireFly;
    case K::G_Bee:
      return T::Bee;
    case K::G_Firecracker:
      return T::FireCracker;
    case K::G_LineDecreaser:
      return T::LineDecreaser;
    case K::G_LineDecreaserMatch:
      return T::LineDecreaserMatch;
    case K::G_HeartRingBox:
      return T::HeartRingBox;
    case K::G_Duck1x1:
      return T::Duck1x1;
    case K::G_Duck2x2:
      return T::Duck2x2;
    case K::G_Frog:
      return T::Frog;
    case K::G_FrogGoal:
      return T::FrogGoal;
    case K::G_Clock:
      return T::Clock;
    case K::G_Mushroom:
      return T::Mushroom;
    case K::G_CookieBox2x2:
      return T::CookieBox2x2;
    case K::G_Oven:
      return T::Oven;
    case K::G_Butterfly:
      return T::ButterFly;
    case K::G_Balloon:
      return T::Balloon;
    case K::G_IceBrickBox2x2:
      return T::IceBrickBox2x2;
    case K::G_RabbitCandy:
      return T::RabbitCandy;
    case K::G_RabbitCandyBox:
      return T::RabbitCandyBox;
    case K::G_BigCandy2x2:
      return T::BigCandy2x2;
    case K::G_WingBomb:
      return T::WingBomb;
    case K::G_StripeBomb:
      return T::StripeBomb;
    case K::G_BigBomb:
      return T::BigBomb;
    case K::G_Harp:
      return T::Harp;
    case K::G_DiamondBomb:
      return T::DiamondBomb;
    case K::G_Cuckoo:
      return T::Cuckoo;
    case K::G_Mirror:
      return T::Mirror;
    case K::G_Sweater:
      return T::Sweater;
    case K::G_CarpetBundle:
      return T::CarpetBundle;
    case K::G_Ruler:
      return T::Ruler;
    case K::G_Gargoyle:
      return T::Gargoyle;
    case K::G_Pig:
      return T::Pig;
    case K::G_Light3x3:
      return T::Light3x3;
    case K::G_Flowerpot:
      return T::Flowerpot;
    default:
      break;
  }
  const bool plainColour =
      colour >= BlockColor::HpHeart && colour != BlockColor::Gimmick && colour < BlockColor::OnlyProp;
  return plainColour ? T::Normal : T::None;
}

BlockType LayerDepth(BlockPropKind prop) {
  const auto p = static_cast<int32_t>(prop);
  return p >= 1 && p <= 6 ? static_cast<BlockType>(10000 + p - 1) : BlockType::None;
}

BlockType CementDepth(BlockPropExtKind propExt) {
  return propExt == BlockPropExtKind::Cement ? BlockType::Cement : BlockType::None;
}

MissionIconType MissionIconTypeOf(const BFMissionTarget& target) {
  using K = BlockKind;
  using I = MissionIconType;
  if (target.IsSpecial) return I::Animal;
  switch (target.Kind) {
    case K::G_Brick:
      return I::Brick;
    case K::G_LinkBrick:
      return I::LinkBrick;
    case K::G_RainbowBombMatch:
      return I::RainbowbombMatch;
    case K::G_Chocolate:
      return I::Chocolate;
    case K::G_LadyBug:
      return I::LadyBug;
    case K::G_Gingerbread:
      return I::Gingerbread;
    case K::G_FireFly:
      return I::FireFly;
    case K::G_Firecracker:
      return I::FireCracker;
    case K::G_LineDecreaserMatch:
      return I::LineDecreaserMatch;
    case K::G_Duck1x1:
      return I::Duck1x1;
    case K::G_Duck2x2:
      return I::Duck2x2;
    case K::G_Frog:
      return I::Frog;
    case K::G_Clock:
      return I::Clock;
    case K::G_Mushroom:
      return I::Mushroom;
    case K::G_CookieBox2x2:
      return I::CookieBox2x2;
    case K::G_Oven:
      return I::Oven;
    case K::G_Butterfly:
      return I::ButterFly;
    case K::G_Balloon:
      return I::Balloon;
    case K::G_RabbitCandy:
      return I::RabbitCandy;
    case K::G_BigCandy2x2:
      return I::BigCandy2x2;
    case K::G_Harp:
      return I::Harp;
    case K::G_Cuckoo:
      return I::Cuckoo;
    case K::G_Mirror:
      return I::Mirror;
    case K::G_Sweater:
      return I::Sweater;
    case K::G_Ruler:
      return I::Ruler;
    case K::G_Gargoyle:
      return I::Gargoyle;
    case K::G_Pig:
      return I::Pig;
    case K::G_Light3x3:
      return I::Light3x3;
    case K::G_Flowerpot:
      return I::Flowerpot;
    default:
      break;
  }
  switch (target.Color) {
    case BlockColor::HpHeart:
      return I::Heart;
    case BlockColor::Red:
      return I::Red;
    case BlockColor::Green:
      return I::Green;
    case BlockColor::Purple:
      return I::Purple;
    case BlockColor::Yellow:
      return I::Yellow;
    case BlockColor::Sky:
      return I::Sky;
    case BlockColor::Orange:
      return I::Orange;
    case BlockColor::Black:
      return I::Black;
    default:
      break;
  }
  switch (target.Layer) {
    case CellLayerKind::Ice:
      return I::Ice;
    case CellLayerKind::Jam:
      return I::Jam;
    case CellLayerKind::Oil:
      return I::Oil;
    case CellLayerKind::Carpet:
      return I::Carpet;
    case CellLayerKind::Grass:
      return I::Grass;
    default:
      break;
  }
  switch (target.Prop) {
    case BlockPropKind::SpiderWeb:
      return I::SpiderWeb;
    case BlockPropKind::Jelly:
      return I::Jelly;
    case BlockPropKind::Bubble:
      return I::Bubble;
    case BlockPropKind::ColorBox:
      return I::ColorBox;
    case BlockPropKind::IceBrick:
      return I::IceBrick;
    default:
      break;
  }
  if (target.PropExt == BlockPropExtKind::Cement) return I::Cement;
  return I::General;
}

CarpetColor CarpetColorOf(const BFCarpetRegionGoal& goal) {
  switch (goal.Color) {
    case BlockColor::Green:
      return CarpetColor::Green;
    case BlockColor::Purple:
      return CarpetColor::Purple;
    case BlockColor::Yellow:
      return CarpetColor::Yellow;
    case BlockColor::Sky:
      return CarpetColor::Sky;
    case BlockColor::Orange:
      return CarpetColor::Orange;
    default:
      return CarpetColor::Red;
  }
}

std::string GimmickSpriteName(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                              CellLayerKind layer, AnimalType animal) {
  switch (layer) {
    case CellLayerKind::None:
      break;
    case CellLayerKind::Ice:
      return "Ice_MissionIcon";
    case CellLayerKind::Oil:
      return "Oil_MissionIcon";
    case CellLayerKind::Carpet:
      return "Carpet_MissionIcon";
    case CellLayerKind::Grass:
      return "Grass_MissionIcon";
    default:
      return CellLayerSpriteName(layer, 1);
  }
  switch (prop) {
    case BlockPropKind::SpiderWeb:
      return "G_SpiderWeb";
    case BlockPropKind::Jelly:
      return "G_Jelly01";
    case BlockPropKind::Bubble:
      return "G_Bubble01";
    case BlockPropKind::ColorBox:
      return ColorBoxSpriteName(colour, 1);
    case BlockPropKind::IceBrick:
      return "G_IceBrick02";
    default:
      break;
  }
  if (propExt == BlockPropExtKind::Cement) return CementSpriteName(1);
  if (animal != AnimalType::None) return AnimalName(animal, false);
  switch (kind) {
    case BlockKind::G_LinkBrick:
      return "G_LinkBrick205";
    case BlockKind::G_RainbowBombMatch:
      return RainbowBombSpriteName(colour);
    case BlockKind::G_LineDecreaserMatch:
      return LineDecreaserSpriteName(colour);
    case BlockKind::G_Balloon:
      return BalloonSpriteName(colour);
    case BlockKind::G_Frog:
      return "pudding03";
    case BlockKind::G_Clock:
      return "G_Clock";
    case BlockKind::G_CookieBox2x2:
      return "G_Cookie";
    case BlockKind::G_Oven:
      return "G_OvenOn";
    case BlockKind::G_Harp:
      return "G_Harp_mission";
    case BlockKind::G_Cuckoo:
      return "G_CuckooOn";
    case BlockKind::G_Mirror:
      return "G_Mirror02";
    case BlockKind::G_Sweater:
      return "G_Sweater01";
    case BlockKind::G_Light3x3:
      return "Light3x3MissionIcon";
    default:
      return BlockIconSpriteName(colour, kind);
  }
}

}  // namespace BFBoardSpriteNames
