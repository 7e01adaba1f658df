// The names the board view forms by rule: corner masks, overlays, border decorations, cell
// features, fall arrows and block pictures.
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_cell_type_object.h"

#include <gtest/gtest.h>

namespace N = BFBoardSpriteNames;

// A corner (x, y) is where cells (x-1, y-1), (x, y-1), (x-1, y) and (x, y) meet, and CornerMask
// adds 1, 2, 4 and 8 for them in that order when the predicate says the cell lacks the feature.
// Corner (2, 1) has the ice at its lower left, so only 4 is left out: 15 - 4 = 11.
TEST(BoardSpriteNames, CornerMasksNameTheCellsThatLackTheFeature) {
  // Ice on the single cell (1, 1): its four corners, each seen from one side.
  auto lacks = [](int32_t cx, int32_t cy) { return !(cx == 1 && cy == 1); };
  const struct {
    int32_t x, y, mask;
    const char* name;
  } cases[] = {
      {1, 1, 7, "Ice_RTLTLB"},   // top-left corner: only its right-below cell has ice
      {2, 1, 11, "Ice_LTRTRB"},  // top-right
      {1, 2, 13, "Ice_LTLBRB"},  // bottom-left
      {2, 2, 14, "Ice_RTRBLB"},  // bottom-right
      {0, 0, 15, "Ice_All"},     // nothing around: hidden by the board, named like a full corner
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t mask = N::CornerMask(c.x, c.y, lacks);
    EXPECT_EQ(mask, c.mask);
    EXPECT_EQ(N::OverlayName("Ice", mask), c.name);
  }
  // Masks 0 and 15 share the _All name, so the mask can't be recovered from the name. In between,
  // the suffix lists the set bits: 5 is 1 + 4, left-top and left-bottom.
  EXPECT_EQ(N::OverlayName("Jam", 0), "Jam_All");
  EXPECT_EQ(N::OverlayName("Jam", 5), "Jam_LTLB");
  // The first argument picks the picture family before the mask is looked at: 0 gives no overlay
  // at all, 1 gives Ice and 4 gives Ice2.
  EXPECT_EQ(N::IceOverlayName(0, 3), "");
  EXPECT_EQ(N::IceOverlayName(1, 3), "Ice_LTRT");
  EXPECT_EQ(N::IceOverlayName(4, 3), "Ice2_LTRT");
}

TEST(BoardSpriteNames, DecorationsHaveAMainSpriteForPartialMasksAndALowOneForSix) {
  // Unlike overlays, decorations have no _All picture: both an empty and a full mask give an empty
  // name.
  EXPECT_EQ(N::DecoName(0), "");
  EXPECT_EQ(N::DecoName(15), "");
  EXPECT_EQ(N::DecoName(7), "CellDeco_RTLTLB");
  int32_t withLow = 0;
  // Walks all sixteen masks so that a low name added for one more mask, or lost for one, changes
  // the count. Mask 6, the diagonal pair 2 + 4, has one; mask 7 has a main sprite only.
  for (int32_t m = 0; m < 16; ++m)
    if (!N::DecoLowName(m).empty()) ++withLow;
  EXPECT_EQ(withLow, 6);
  EXPECT_EQ(N::DecoLowName(6), "CellDeco_RTLB02");
  EXPECT_EQ(N::DecoLowName(7), "");
}

TEST(BoardSpriteNames, CellFeatureNames) {
  // In these cases a digit is 1 where no carpet joins, left end first: R joins on the right and
  // gives 10. The flag turns the tile round, so the same connection gives 01.
  EXPECT_EQ(N::CarpetTileName(CarpetConnectType::None, false), "G_CarpetTile11");
  EXPECT_EQ(N::CarpetTileName(CarpetConnectType::R, false), "G_CarpetTile10");
  EXPECT_EQ(N::CarpetTileName(CarpetConnectType::R, true), "G_CarpetTile01");
  EXPECT_EQ(N::CarpetTileName(CarpetConnectType::LR, false), "G_CarpetTile00");
  // One connected side doesn't settle the name: T becomes Pipe_T or Pipe_B by the direction. A
  // pipe joined at both ends keeps its own name.
  EXPECT_EQ(N::PipeName(PipeConnectType::T, BoardDirection::Top), "Pipe_T");
  EXPECT_EQ(N::PipeName(PipeConnectType::T, BoardDirection::Bottom), "Pipe_B");
  EXPECT_EQ(N::PipeName(PipeConnectType::B, BoardDirection::Left), "Pipe_T");
  EXPECT_EQ(N::PipeName(PipeConnectType::TB, BoardDirection::Left), "Pipe_TB");
  // Side bits are left 1, right 2, top 4 and bottom 8, so 3 is horizontal, 12 vertical and 9
  // bottom-left. Three sides, as in 7, have no piece and give an empty name.
  EXPECT_EQ(N::MovingWalkName(3, false), "Movingwalk_H");
  EXPECT_EQ(N::MovingWalkName(12, true), "MovingwalkT_V");
  EXPECT_EQ(N::MovingWalkName(9, false), "Movingwalk_BL");
  EXPECT_EQ(N::MovingWalkName(7, false), "");
  // The end type matters when one side is set: Last turns mask 1 into an arrow end, while Normal
  // draws it as a straight piece. A two-sided mask stays straight even for First.
  EXPECT_EQ(N::RailroadName(1, RailroadEndType::Last), "C_Railroad_AL");
  EXPECT_EQ(N::RailroadName(1, RailroadEndType::Normal), "C_Railroad_H");
  EXPECT_EQ(N::RailroadName(12, RailroadEndType::First), "C_Railroad_V");
  EXPECT_EQ(N::RailroadName(7, RailroadEndType::Normal), "");
  EXPECT_EQ(N::AnimalName(AnimalType::Animal_2x2, false), "");
  EXPECT_EQ(N::AnimalName(AnimalType::Animal_4x2, true), "F_Animal05_Ice");
  EXPECT_EQ(N::AnimalOffset(AnimalType::Animal_2x2).x, 39);
  EXPECT_EQ(N::AnimalOffset(AnimalType::Animal_2x2).y, -39);
}

TEST(BoardSpriteNames, FallArrowsByOutAndInSides) {
  // A column falling down: out Bottom plus the next cell's in Bottom; the last cell has no next.
  const int32_t column = N::IndicatorOutBit(BoardDirection::Bottom) + N::IndicatorInBit(BoardDirection::Bottom);
  EXPECT_EQ(column, 33);
  // A full value is one bit of 1 to 8 plus one of 16 to 128: 33 is 32 + 1 and 20 is 16 + 4. The
  // outgoing bit 32 alone still counts as straight. Curves 20 and 24 share the rotation 180 and
  // differ only by mirroring, and 3, with two low bits, is unknown.
  const struct {
    int32_t dirType;
    bool known, curve;
    float rotation;
    bool mirrored;
  } cases[] = {{33, true, false, 0, false},   {32, true, false, 0, false},   {18, true, false, 180, false},
               {132, true, false, 90, false}, {72, true, false, 270, false}, {20, true, true, 180, false},
               {24, true, true, 180, true},   {36, true, true, 0, true},     {65, true, true, 270, true},
               {130, true, true, 90, true},   {3, false, false, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dirType);
    const BFIndicatorLook look = N::IndicatorLook(c.dirType);
    EXPECT_EQ(look.Known, c.known);
    EXPECT_EQ(look.Curve, c.curve);
    EXPECT_EQ(look.Rotation, c.rotation);
    EXPECT_EQ(look.Mirrored, c.mirrored);
  }
}

TEST(BoardSpriteNames, BlockPicturesByColourKindAndHitPoints) {
  // Out-of-range hit points are handled per picture: bricks, link bricks, colour boxes and
  // sweaters above their range fall back to a default picture, while pigs, webs, cement and ring
  // boxes give an empty name. Link brick variants count from 0 but are named from 1, so variant 1
  // with 3 hit points is 203.
  const struct {
    std::string got;
    const char* want;
  } cases[] = {
      {N::NormalBlockSpriteName(BlockColor::Red), "item_Red"},
      {N::BlockSpriteName(BlockColor::Sky, BlockKind::StripeY), "item_Sky_stripes_vert"},
      {N::BlockSpriteName(BlockColor::HpHeart, BlockKind::CandyBombExt), "item_Heart_bomb"},
      {N::BlockSpriteName(BlockColor::Black, BlockKind::StripeX), ""},
      {N::BlockSpriteName(BlockColor::Gimmick, BlockKind::G_Oven), "G_OvenOff"},
      {N::BlockSpriteName(BlockColor::None, BlockKind::Normal), "NoneBlockType"},
      {N::BlockShadowSpriteName(BlockColor::Red, BlockKind::CandyBomb, BlockPropKind::None), "item_Candy_Shadow"},
      {N::BlockShadowSpriteName(BlockColor::Red, BlockKind::Normal, BlockPropKind::Jelly), ""},
      {N::BlockShadowSpriteName(BlockColor::Black, BlockKind::Normal, BlockPropKind::SpiderWeb), "item_Black_Shadow"},
      {N::BrickSpriteName(5), "G_Brick05"},
      {N::BrickSpriteName(9), "G_Brick01"},
      {N::PigSpriteName(4), ""},
      {N::PigSpriteName(0), "G_Pig01"},
      {N::HeartRingBoxSpriteName(0), "G_HeartRingBox00"},
      {N::HeartRingBoxSpriteName(5), ""},
      {N::SweaterSpriteName(0), "G_Sweater01"},
      {N::SweaterSpriteName(-1), ""},
      {N::SweaterSpriteName(6), "G_Sweater01"},
      {N::SpiderWebSpriteName(2), "G_SpiderWeb02"},
      {N::SpiderWebSpriteName(3), ""},
      {N::CementSpriteName(1), "G_Cement"},
      {N::CementSpriteName(2), ""},
      {N::LinkBrickSpriteName(1, 3), "G_LinkBrick203"},
      {N::LinkBrickSpriteName(2, 7), "G_LinkBrick301"},
      {N::LinkBrickSpriteName(3, 1), ""},
      {N::ColorBoxSpriteName(BlockColor::Orange, 3), "G_ColorBox_Orange02"},
      {N::ColorBoxSpriteName(BlockColor::Orange, 9), "G_ColorBox_Orange00"},
      {N::ColorBoxSpriteName(BlockColor::Black, 1), ""},
      {N::BalloonSpriteName(BlockColor::Yellow), "G_Balloon_Yellow"},
      {N::RainbowBombSpriteName(BlockColor::HpHeart), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(BoardSpriteNames, CarpetRollsContinueTowardAWaitingCarpet) {
  // The flag reverses the rolling direction, so the answers for R and L swap when it is set. A
  // carpet joined to nothing ends its roll.
  EXPECT_EQ(BFUICellTypeObject_Carpet::RollClipName(CarpetConnectType::R, false), "RollContinueAnim");
  EXPECT_EQ(BFUICellTypeObject_Carpet::RollClipName(CarpetConnectType::L, false), "RollEndAnim");
  EXPECT_EQ(BFUICellTypeObject_Carpet::RollClipName(CarpetConnectType::R, true), "RollEndAnim");
  EXPECT_EQ(BFUICellTypeObject_Carpet::RollClipName(CarpetConnectType::L, true), "RollContinueAnim");
  EXPECT_EQ(BFUICellTypeObject_Carpet::RollClipName(CarpetConnectType::None, true), "RollEndAnim");
  EXPECT_EQ(BFUICellTypeObject_Carpet::RollClipName(CarpetConnectType::LR, false), "RollContinueAnim");
}
