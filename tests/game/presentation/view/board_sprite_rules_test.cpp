// The block and board naming rules past the board view's own: icons, mission sprites, rail
// pieces, atlas choice and stage-data codes, and that what they name exists in the stand-in art.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/board_atlas.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/model/railroad_path.h"
#include "tests/support/engine_fixture.h"

namespace N = BFBoardSpriteNames;
using C = BlockColor;
using K = BlockKind;

namespace {

// Builds a target with the fixed first argument 1 and no PropExt, so a case about cement must set
// that field afterwards.
BFMissionTarget Target(C colour, K kind, BlockPropKind prop = BlockPropKind::None,
                       CellLayerKind layer = CellLayerKind::None, bool animal = false) {
  BFMissionTarget t;
  t.Setup(1, colour, kind, prop, BlockPropExtKind::None, layer, animal);
  return t;
}

}  // namespace

TEST(BoardSpriteRules, IconsAndMissionSprites) {
  // A kind without a picture of its own in a colour, such as Fish, falls back to the plain block
  // of that colour. CandyRainbow ignores the colour altogether.
  EXPECT_EQ(N::BlockIconSpriteName(C::Sky, K::Fish), "item_Sky");
  EXPECT_EQ(N::BlockIconSpriteName(C::Sky, K::CandyRainbow), "CandyIcon");
  EXPECT_EQ(N::BlockIconSpriteName(C::Red, K::StripeY), "item_Red_stripes_vert");
  EXPECT_EQ(N::SpecialBlockSpriteName(C::Green, K::CandyBombExt), "item_Green_bomb");
  EXPECT_EQ(N::SpecialBlockSpriteName(C::Green, K::Fish), "item_Green");
  // The rows fix which argument wins when several are set. A layer beats the colour and the kind:
  // red with Ice gives the ice icon, and a frog with Pipe gives the pipe. The ColorBox prop beats
  // the plain purple block, but Freeze has no mission picture and leaves the choice to the link
  // brick.
  const struct {
    C colour;
    K kind;
    BlockPropKind prop;
    BlockPropExtKind ext;
    CellLayerKind layer;
    AnimalType animal;
    const char* name;
  } cases[] = {
      {C::Red, K::Normal, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::Ice, AnimalType::None,
       "Ice_MissionIcon"},
      {C::None, K::None, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::Jam, AnimalType::None, "C_Jam"},
      {C::Purple, K::Normal, BlockPropKind::ColorBox, BlockPropExtKind::None, CellLayerKind::None, AnimalType::None,
       "G_ColorBox_Purple00"},
      {C::None, K::Normal, BlockPropKind::None, BlockPropExtKind::Cement, CellLayerKind::None, AnimalType::None,
       "G_Cement"},
      {C::None, K::None, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, AnimalType::Animal_2x1,
       "F_Animal02"},
      {C::Yellow, K::G_Balloon, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, AnimalType::None,
       "G_Balloon_Yellow"},
      {C::None, K::G_CookieBox2x2, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, AnimalType::None,
       "G_Cookie"},
      {C::None, K::G_Bee, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, AnimalType::None,
       "G_BeeBody"},
      {C::Orange, K::Normal, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, AnimalType::None,
       "item_Orange"},
      // A kind's own mission picture, fixed or by colour; a prop without one leaves it to the kind.
      {C::None, K::G_Oven, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, AnimalType::None,
       "G_OvenOn"},
      {C::Sky, K::G_RainbowBombMatch, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None,
       AnimalType::None, "G_RainbowBomb_Sky"},
      {C::None, K::G_LineDecreaserMatch, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None,
       AnimalType::None, ""},
      {C::None, K::G_LinkBrick, BlockPropKind::Freeze, BlockPropExtKind::None, CellLayerKind::None, AnimalType::None,
       "G_LinkBrick205"},
      {C::None, K::G_Frog, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::Pipe, AnimalType::None, "Pipe"},
  };
  for (const auto& c : cases) {
    // The expected name labels the failure, so the one row that expects an empty name shows an
    // empty trace.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(N::GimmickSpriteName(c.colour, c.kind, c.prop, c.ext, c.layer, c.animal), c.name);
  }
}

// The kind table: one default picture for each kind from CandyRainbow to G_Flowerpot and none
// outside, and a stage-data code of its own for every gimmick kind.
TEST(BoardSpriteRules, EveryGimmickKindHasItsOwnPictureAndCode) {
  // Both sets are filled for the same kinds. As each code must be new, codes.size() is the number
  // of kinds visited, and one picture fewer means exactly one repeated picture.
  std::set<std::string> pictures;
  std::set<BlockType> codes;
  // Starts below zero and runs one past G_End, so the empty answer is checked on both sides of the
  // named range as well as inside it.
  for (int k = -1; k <= static_cast<int>(K::G_End) + 1; ++k) {
    const auto kind = static_cast<K>(k);
    const std::string name = N::KindSpriteName(kind);
    const bool named = kind >= K::CandyRainbow && kind <= K::G_Flowerpot;
    EXPECT_EQ(!name.empty(), named) << k << " " << name;
    // G_GiftBox is left out because its code is the ordinary Normal, which the check below would
    // reject. The atlas and code test pins that value.
    if (kind >= K::G_Brick && kind <= K::G_Flowerpot && kind != K::G_GiftBox) {
      pictures.insert(name);
      const BlockType code = N::BlockDepth(C::Red, kind);
      EXPECT_NE(code, BlockType::Normal) << k;
      // insert reports false in second when the code is already there, so the message names the
      // later of two kinds that clash.
      EXPECT_TRUE(codes.insert(code).second) << k << " shares its code";
    }
  }
  // Two kinds share a picture: the rainbow bomb and the match target it turns into.
  EXPECT_EQ(pictures.size(), codes.size() - 1);
  EXPECT_EQ(N::KindSpriteName(K::G_RainbowBombMatch), N::KindSpriteName(K::G_RainbowBomb));
  // 99 lies outside the kinds walked above. The name is empty, but the atlas path still falls back
  // to a real atlas, so callers can't use the path to tell whether a kind is known.
  EXPECT_EQ(N::BlockSpriteName(C::Red, static_cast<K>(99)), "");
  EXPECT_EQ(
      N::BlockAtlasPath(C::Red, static_cast<K>(99), BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None),
      "Atlas/IngameBlockAtlas1");
}

TEST(BoardSpriteRules, MissionIconKindsTakeTheFirstRuleThatApplies) {
  using I = MissionIconType;
  // The order these rows pin is animal flag, then kind, then colour, then layer. It differs from
  // GimmickSpriteName, where the Ice layer wins over red; here the same pair gives the Red icon.
  // Anything without an icon type of its own, such as a gift box, a pipe or a freeze prop, ends as
  // General.
  const struct {
    BFMissionTarget target;
    I icon;
  } cases[] = {
      {Target(C::Red, K::Normal, BlockPropKind::None, CellLayerKind::Ice), I::Red},  // colour before layer
      {Target(C::None, K::G_GiftBox), I::General},
      {Target(C::Red, K::G_Chocolate), I::Chocolate},  // kind before colour
      {Target(C::Red, K::G_Brick, BlockPropKind::None, CellLayerKind::None, true), I::Animal},
      {Target(C::None, K::Normal, BlockPropKind::None, CellLayerKind::Pipe), I::General},
      {Target(C::None, K::Normal, BlockPropKind::Freeze), I::General},
      {Target(C::None, K::Normal, BlockPropKind::IceBrick), I::IceBrick},
      {Target(C::None, K::Normal, BlockPropKind::None, CellLayerKind::Grass), I::Grass},
      {Target(C::Black, K::Normal), I::Black},
  };
  // The pointer difference is the row's index, printed because the targets themselves carry no
  // label.
  for (const auto& c : cases) EXPECT_EQ(N::MissionIconTypeOf(c.target), c.icon) << &c - cases;
  BFMissionTarget cement = Target(C::None, K::Normal);
  // Set by hand since Target passes None for this argument. With no colour and a Normal kind,
  // nothing earlier in the order can claim the icon.
  cement.PropExt = BlockPropExtKind::Cement;
  EXPECT_EQ(N::MissionIconTypeOf(cement), I::Cement);
}

TEST(BoardSpriteRules, AtlasChoiceAndStageDataCodes) {
  using P = BlockPropKind;
  using E = BlockPropExtKind;
  using L = CellLayerKind;
  // Cement outranks the kind: the same 3x3 light without it is in IngameAtlas, as the last atlas
  // case shows. A change in this order would send the sprite to a sheet that lacks its picture.
  EXPECT_EQ(N::BlockAtlasPath(C::None, K::G_Light3x3, P::None, E::Cement, L::None), "Atlas/IngameBlockAtlas2");
  EXPECT_EQ(N::BlockAtlasPath(C::Red, K::Normal, P::None, E::None, L::Grass), "Atlas/IngameAtlas");
  EXPECT_EQ(N::BlockAtlasPath(C::None, K::G_Pig, P::Jelly, E::None, L::None), "Atlas/IngameBlockAtlas1");
  // The prop is looked at before the layer, so IceBrick decides although Ice is set too.
  EXPECT_EQ(N::BlockAtlasPath(C::Red, K::Normal, P::IceBrick, E::None, L::Ice), "Atlas/IngameBlockAtlas2");
  EXPECT_EQ(N::BlockAtlasPath(C::None, K::G_Light3x3, P::None, E::None, L::None), "Atlas/IngameAtlas");

  // Codes are coarser than kinds here: the stripe's direction is dropped, and StripeY is stored
  // simply as Stripe.
  EXPECT_EQ(N::BlockDepth(C::Red, K::StripeY), BlockType::Stripe);
  EXPECT_EQ(N::BlockDepth(C::None, K::G_Firecracker), BlockType::FireCracker);
  EXPECT_EQ(N::BlockDepth(C::None, K::G_Butterfly), BlockType::ButterFly);
  EXPECT_EQ(N::BlockDepth(C::Red, K::G_GiftBox), BlockType::Normal);
  // A Normal kind has a code only when its colour is that of a real block; Gimmick and Empty give
  // None.
  EXPECT_EQ(N::BlockDepth(C::Gimmick, K::Normal), BlockType::None);
  EXPECT_EQ(N::BlockDepth(C::OnlyProp, K::None), BlockType::None);
  EXPECT_EQ(N::BlockDepth(C::Empty, K::Normal), BlockType::None);
  EXPECT_EQ(N::LayerDepth(BlockPropKind::SpiderWeb), BlockType::SpiderWeb);
  EXPECT_EQ(N::LayerDepth(BlockPropKind::IceBrick), BlockType::IceBrick);
  EXPECT_EQ(N::LayerDepth(BlockPropKind::None), BlockType::None);
  EXPECT_EQ(N::CementDepth(BlockPropExtKind::Cement), BlockType::Cement);
}

TEST(BoardSpriteRules, RailPiecesFollowThePathAndLightBySide) {
  // An L-shaped path: (1,1) -> (2,1) -> (2,2); the frog sits on its first point.
  BFRailroadPath path;
  // y grows downward, so the step from (2, 1) to (2, 2) goes to the cell below. The two ends and
  // the bend of this path give one piece of each sort.
  path.SetPoints({{1, 1}, {2, 1}, {2, 2}});
  BFBoardBlock frog;
  frog.SetPosition(1, 1);
  // The path is given the address of a local block, so the frog has to stay alive for every call
  // that takes the path.
  path.Frog = &frog;
  // The bend's neighbours are (1, 1) on its left and (2, 2) below it, bits 1 and 8, which make the
  // BL mask 9.
  EXPECT_EQ(N::RailroadCellMask(path, 2, 1), static_cast<int32_t>(RailDirectionMask::BL));
  // An end has a single neighbour and its arrow piece is named after that side: the first point's
  // neighbour is to the right, the last point's is above.
  EXPECT_EQ(N::RailroadCellSpriteName(path, 1, 1), "C_Railroad_AR");  // first: an arrow end
  EXPECT_EQ(N::RailroadCellSpriteName(path, 2, 1), "C_Railroad_BL");
  EXPECT_EQ(N::RailroadCellSpriteName(path, 2, 2), "C_Railroad_AT");  // last
  EXPECT_EQ(N::RailroadNeighbourDirection(path, 2, 2, 3), RailDirectionMask::None);
  // The first argument is the piece's mask and the second the lit sides. Piece 3 with side 1 lit
  // adds _l, and with both lit _lr; the bottom side is written d.
  EXPECT_EQ(N::RailroadOnSpriteName(3, 1), "C_Railroad_H_On_l");
  EXPECT_EQ(N::RailroadOnSpriteName(3, 3), "C_Railroad_H_On_lr");
  EXPECT_EQ(N::RailroadOnSpriteName(9, 9), "C_Railroad_BL_On_ld");
  // Side 2 is the right, which a BL piece doesn't have, so it is dropped and the name keeps the
  // bare _On.
  EXPECT_EQ(N::RailroadOnSpriteName(9, 2), "C_Railroad_BL_On");
  EXPECT_EQ(N::RailroadOnSpriteName(7, 1), "");
  // The lit sides come before the cell here. The piece mask is worked out from the path, 9 at (2,
  // 1), so lighting 8 gives the _d ending.
  EXPECT_EQ(N::RailroadCellOnSpriteName(path, 8, 2, 1), "C_Railroad_BL_On_d");
  // Only cells that share a side have a direction; a diagonal step gives None.
  EXPECT_EQ(N::DirectionBetween({2, 2}, {3, 3}), RailDirectionMask::None);
  EXPECT_EQ(N::DirectionBetween({2, 2}, {2, 1}), RailDirectionMask::Top);
  // The first point is the cell itself and the other two are its neighbours, one to the left and
  // one below, hence BL.
  EXPECT_EQ(N::ConveyorDirectionMask({2, 2}, {1, 2}, {2, 3}), static_cast<int32_t>(RailDirectionMask::BL));
  // A flow from the top straight down: in at the top, out at the bottom.
  EXPECT_EQ(static_cast<int32_t>(N::FlowInFlag(BoardDirection::Bottom)) |
                static_cast<int32_t>(N::FlowOutFlag(BoardDirection::Bottom)),
            static_cast<int32_t>(FlowSideMask::TB));
  // With three sides open the letter names the side that is closed: TLR lacks the bottom and gives
  // 3D, TRB lacks the left and gives 3L.
  EXPECT_EQ(N::MushroomBackSpriteName(MushroomSideMask::TLR), "G_MushroomBG_3D");
  EXPECT_EQ(N::MushroomBackSpriteName(MushroomSideMask::TRB), "G_MushroomBG_3L");
  // The prop is asked before the kind, so a bubble around a fish is supplied as a bubble. A kind
  // without a supply image gives None.
  EXPECT_EQ(N::SupplyImageTypeOf(C::Red, K::Fish, BlockPropKind::Bubble), SupplyImageType::Bubble);
  EXPECT_EQ(N::SupplyImageTypeOf(C::Red, K::Diagonal, BlockPropKind::None), SupplyImageType::None);
  EXPECT_EQ(N::SupplyImageCode(N::SupplyImageTypeOf(C::None, K::G_Duck2x2, BlockPropKind::None)), 10);
}

// Every sprite the block rules can name for the content's blocks is in the sheet its atlas path
// names, and a block sprite takes that atlas.
class BoardSpriteArt : public engine::testing::EngineTest {};

TEST_F(BoardSpriteArt, EveryBlockSpriteTheRulesNameIsInItsAtlas) {
  // Names are collected instead of failing one by one, so a run reports every gap together, and a
  // name reached by many combinations is listed once.
  std::set<std::string> missing;
  // The arguments after the name must be the ones the view would use for that block, since they
  // choose the atlas. The check then covers the naming rule and the atlas rule together: a picture
  // that exists but in another sheet counts as missing.
  auto check = [&](const std::string& name, C colour, K kind, BlockPropKind prop = BlockPropKind::None,
                   BlockPropExtKind ext = BlockPropExtKind::None, CellLayerKind layer = CellLayerKind::None) {
    // An empty name is the rules' way of saying there is no picture, so the loops below may pass
    // any combination. A rule that wrongly returns an empty name isn't noticed here; the tests
    // with expected names cover that.
    if (name.empty()) return;
    BFBoardAtlas::EnsureBlockAtlases();
    std::shared_ptr<engine::Atlas> atlas = engine::Atlases::Load(N::BlockAtlasPath(colour, kind, prop, ext, layer));
    if (atlas == nullptr || atlas->GetSprite(name) == nullptr) missing.insert(name);
  };
  // Relies on the colours from HpHeart to Black being consecutive values. A colour placed outside
  // that span would not be checked.
  for (int c = static_cast<int>(C::HpHeart); c <= static_cast<int>(C::Black); ++c) {
    const auto colour = static_cast<C>(c);
    // G_End is a bound and not a kind, so it is excluded, while Black above is a real colour and
    // is included.
    for (int k = static_cast<int>(K::None); k < static_cast<int>(K::G_End); ++k) {
      const auto kind = static_cast<K>(k);
      check(N::BlockSpriteName(colour, kind), colour, kind);
      check(N::BlockIconSpriteName(colour, kind), colour, kind);
    }
    check(N::BlockShadowSpriteName(colour, K::Normal, BlockPropKind::None), colour, K::Normal);
    check(N::RainbowBombSpriteName(colour), colour, K::G_RainbowBomb);
    check(N::LineDecreaserSpriteName(colour), colour, K::G_LineDecreaser);
    check(N::BalloonSpriteName(colour), colour, K::G_Balloon);
    for (int hp = 1; hp <= 3; ++hp)
      check(N::ColorBoxSpriteName(colour, hp), colour, K::Normal, BlockPropKind::ColorBox);
  }
  // Five is more than some of these have: webs stop at 2 and cement at 1. The extra values give
  // empty names, which check skips.
  for (int hp = 1; hp <= 5; ++hp) {
    check(N::BrickSpriteName(hp), C::None, K::G_Brick);
    check(N::JellySpriteName(hp), C::None, K::Normal, BlockPropKind::Jelly);
    check(N::FreezeSpriteName(hp), C::None, K::Normal, BlockPropKind::Freeze);
    check(N::BubbleSpriteName(hp), C::None, K::Normal, BlockPropKind::Bubble);
    check(N::SpiderWebSpriteName(hp), C::None, K::Normal, BlockPropKind::SpiderWeb);
    check(N::IceBrickSpriteName(hp), C::None, K::Normal, BlockPropKind::IceBrick);
    check(N::CementSpriteName(hp), C::None, K::Normal, BlockPropKind::None, BlockPropExtKind::Cement);
    check(N::HeartRingBoxSpriteName(hp), C::None, K::G_HeartRingBox);
    check(N::PigSpriteName(hp), C::None, K::G_Pig);
    check(N::GargoyleSpriteName(hp), C::None, K::G_Gargoyle);
    check(N::FlowerpotSpriteName(hp), C::None, K::G_Flowerpot);
    check(N::SweaterSpriteName(hp), C::None, K::G_Sweater);
    // Variants 0 to 2 are the ones with pictures; variant 3 already gives an empty name.
    for (int variant = 0; variant < 3; ++variant) check(N::LinkBrickSpriteName(variant, hp), C::None, K::G_LinkBrick);
  }
  // Cell layers, rails and their kin are in the board's cell atlas.
  std::shared_ptr<engine::Atlas> cells = BFBoardAtlas::Ensure();
  // Has to stop the test, because checkCell reads through this pointer without testing it again.
  ASSERT_NE(cells, nullptr);
  auto checkCell = [&](const std::string& name) {
    if (!name.empty() && cells->GetSprite(name) == nullptr) missing.insert(name);
  };
  // Covers every combination of four sides. Many, such as 7 for rails, have no piece and are
  // skipped as empty names.
  for (int m = 0; m < 16; ++m) {
    checkCell(N::MushroomBackSpriteName(static_cast<MushroomSideMask>(m)));
    for (int end = 0; end < 3; ++end) checkCell(N::RailroadName(m, static_cast<RailroadEndType>(end)));
    // Tries each lit set against each piece, including sides the piece lacks, since those must
    // still lead to a picture that exists.
    for (int lit = 0; lit < 16; ++lit) checkCell(N::RailroadOnSpriteName(m, lit));
    checkCell(N::RailroadGoalSpriteName(static_cast<RailDirectionMask>(m)));
    checkCell(N::MovingWalkName(m, false));
    checkCell(N::MovingWalkName(m, true));
  }
  for (int layer = 1; layer <= 6; ++layer)
    for (int variant = 0; variant < 3; ++variant)
      checkCell(N::CellLayerSpriteName(static_cast<CellLayerKind>(layer), variant));
  checkCell(N::PortalSpriteName(PortalRole::Src));
  checkCell(N::PortalSpriteName(PortalRole::Dest));
  for (int image = 1; image <= 7; ++image) checkCell(N::SupplyImageName(static_cast<SupplyImageType>(image)));
  std::string list;
  // The set is sorted, so the list comes out in the same order on each run and two failures can be
  // compared.
  for (const std::string& name : missing) list += name + " ";
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing: " << list;

  engine::GameObject* go = engine::GameObject::Create("block");
  auto* sprite = go->AddComponent<engine::Sprite>();
  // Red is passed along with G_Pig to show that the kind picks the sheet. The check looks for the
  // pig's picture in the sprite's atlas instead of comparing paths.
  N::ApplyBlockAtlas(sprite, C::Red, K::G_Pig, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None);
  ASSERT_NE(sprite->GetAtlas(), nullptr);
  EXPECT_NE(sprite->GetAtlas()->GetSprite("G_Pig01"), nullptr);
  // Has no expectation of its own: the call must accept a null sprite and return.
  N::ApplyBlockAtlas(nullptr, C::Red, K::Normal, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None);
}
