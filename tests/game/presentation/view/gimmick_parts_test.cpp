// The parts of gimmick visuals that the handlers and view states move on their own: the hit
// clips every hit gimmick shakes with, the sweater's mouse, the frog's landing dust and the
// mushroom's join background, each drawn from the stand-in art.
#include "engine/motion/animation.h"
#include "engine/render/atlas.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_block_object.h"
#include "tests/game/presentation/view/board_view_fixture.h"

#include <string>

namespace board_view_test {
namespace {

// Puts each gimmick visual on a widget of its own and drives it directly, with no board model
// behind it. A test shows a block type, calls the visual's own methods and reads its parts back.
// Clips and fades advance only through Step, so a test decides how far they get. Sprite names are
// also looked up in the parts atlas, because a sprite can carry a name that has no picture.
class GimmickPartsTest : public BoardViewScene {
 protected:
  BFUIBlock* MakeBlock() {
    BFUIBlock* b = BFUIBlock::CreateAndActive(m_Root->GetTransform());
    b->SetInfo(7, &m_Input);
    return b;
  }
  // The same number serves to show the visual and to find it again, so the lookup must come after
  // the show. The widget keeps the visual; callers only borrow the pointer.
  BFUIBlockObject_Gimmick* Show(BFUIBlock* b, BlockType type) {
    b->ShowBlockObjectType(static_cast<int32_t>(type));
    return b->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(type));
  }
  static bool InPartsAtlas(const std::string& name) {
    auto atlas = engine::Atlases::Load(kGimmickPartsAtlas);
    return atlas != nullptr && atlas->GetSprite(name) != nullptr;
  }
  // Counts whole sixtieths until the sum reaches the request, so it rounds up: 0.5 takes about 30
  // frames, and rounding in the float sum can add one.
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame(1);
  }
};

TEST_F(GimmickPartsTest, EveryShownVisualPlaysTheHitClipAndTheLongestGivesTheLength) {
  BFUIBlock* b = MakeBlock();
  b->ShowBlockObjectType(static_cast<int32_t>(BlockType::Normal));
  EXPECT_EQ(b->GetBlockObjectAnimationLength(BlockObjectAnimKind::Hit01), 0.0f) << "a plain block has no hit clip";
  // Bricks, the multi-cell boxes, the kinds built with parts of their own and those with other
  // clips alike.
  for (BlockType type : {BlockType::Brick, BlockType::IceBrickBox2x2, BlockType::Light3x3, BlockType::BigCandy2x2,
                         BlockType::HeartRingBox}) {
    SCOPED_TRACE(static_cast<int>(type));
    BFUIBlock* g = MakeBlock();
    BFUIBlockObject* visual = Show(g, type);
    ASSERT_NE(visual, nullptr);
    EXPECT_GT(g->GetBlockObjectAnimationLength(BlockObjectAnimKind::Hit03), 0.0f);
    g->PlayBlockObjectAnimationAll(BlockObjectAnimKind::Hit03, 1.0f, true);
    EXPECT_TRUE(visual->IsPlayingAnimation());
    // Half a second has to outlast Hit03 on each listed type; a longer clip would still be playing
    // at the next check.
    Step(0.5f);
    EXPECT_FALSE(visual->IsPlayingAnimation());
    EXPECT_NEAR(visual->GetTransform()->LocalEulerAngles().z, 0.0f, 1e-3f) << "the shake ends at rest";
  }
  // A hidden visual neither plays nor counts.
  BFUIBlock* g = MakeBlock();
  BFUIBlockObject* brick = Show(g, BlockType::Brick);
  // The brick pointer stays in use after this, since hiding switches the visual off but leaves it
  // on the widget.
  g->HideBlockObjectType(static_cast<int32_t>(BlockType::Brick));
  EXPECT_EQ(g->GetBlockObjectAnimationLength(BlockObjectAnimKind::Hit01), 0.0f);
  g->PlayBlockObjectAnimationAll(BlockObjectAnimKind::Hit01, 1.0f, true);
  EXPECT_FALSE(brick->IsPlayingAnimation());
}

TEST_F(GimmickPartsTest, TheSweatersMouseMovesAndComesBackToTheSweaterOnReset) {
  BFUIBlockObject_Gimmick* sweater = Show(MakeBlock(), BlockType::Sweater);
  ASSERT_NE(sweater, nullptr);
  ASSERT_NE(sweater->Mouse(), nullptr);
  auto* sprite = sweater->Mouse()->GetComponentInChildren<engine::Sprite>(true);
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(InPartsAtlas(sprite->SpriteName()));
  // The mouse must first leave x 0, or the check after the reset would pass without the reset
  // doing anything.
  EXPECT_TRUE(sweater->SetMouseLocalPosition({-78, 0}));
  EXPECT_EQ(sweater->Mouse()->GetTransform()->LocalPosition().x, -78.0f);
  sweater->ResetInfo();
  EXPECT_EQ(sweater->Mouse()->GetTransform()->LocalPosition().x, 0.0f);
  // Only the sweater has one.
  EXPECT_FALSE(Show(MakeBlock(), BlockType::Brick)->SetMouseLocalPosition({1, 1}));
}

TEST_F(GimmickPartsTest, AFrogRaisesTheDustOfItsJumpAndItFades) {
  BFUIBlockObject_Gimmick* frog = Show(MakeBlock(), BlockType::Frog);
  ASSERT_NE(frog, nullptr);
  ASSERT_NE(frog->JumpDust(false), nullptr);
  // Both dust objects exist before a jump, one for each flag value, and playing switches on just
  // the matching one.
  ASSERT_NE(frog->JumpDust(true), nullptr);
  EXPECT_FALSE(frog->JumpDust(false)->ActiveSelf()) << "no dust before a jump";
  frog->PlayJumpDust(true);
  EXPECT_TRUE(frog->JumpDust(true)->ActiveSelf());
  EXPECT_FALSE(frog->JumpDust(false)->ActiveSelf());
  auto* dust = frog->JumpDust(true)->GetComponent<engine::Sprite>();
  ASSERT_NE(dust, nullptr);
  EXPECT_TRUE(InPartsAtlas(dust->SpriteName()));
  Step(0.6f);
  // The fade is judged by alpha alone. Whether the object is still active here is left open; the
  // reset below is what must leave it off.
  EXPECT_LT(dust->Alpha(), 0.05f) << "the dust has faded";
  frog->ResetInfo();
  EXPECT_FALSE(frog->JumpDust(true)->ActiveSelf());
}

TEST_F(GimmickPartsTest, AMushroomShowsTheBackgroundOfItsJoinsAndNoneAlone) {
  BFUIBlockObject_Gimmick* mushroom = Show(MakeBlock(), BlockType::Mushroom);
  ASSERT_NE(mushroom, nullptr);
  ASSERT_NE(mushroom->BGSprite(), nullptr);
  EXPECT_FALSE(mushroom->BGSprite()->Enabled());
  // Every joined mask has its picture.
  for (int32_t sides = 1; sides <= 15; ++sides) {
    const std::string name = BFBoardSpriteNames::MushroomBackSpriteName(static_cast<MushroomSideMask>(sides));
    SCOPED_TRACE(name);
    EXPECT_TRUE(InPartsAtlas(name));
  }
  // Naming a picture also enables the sprite, and the empty name further down disables it, so
  // callers need no separate switch.
  mushroom->SetBGSpriteName("G_MushroomBG_2RL");
  EXPECT_TRUE(mushroom->BGSprite()->Enabled());
  EXPECT_EQ(mushroom->BGSprite()->SpriteName(), "G_MushroomBG_2RL");
  EXPECT_LT(mushroom->BGSprite()->Depth(), mushroom->MainSprite()->Depth()) << "behind the mushroom";
  mushroom->SetBGSpriteName("");
  EXPECT_FALSE(mushroom->BGSprite()->Enabled());
}

}  // namespace
}  // namespace board_view_test
