// The block views made from their template files: each code's visual with the parts its kind
// drives, copies that are their own (no reference left into the template or another copy), the
// parent's layer, and a broken template that gives no view rather than a half-made one.
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/motion/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/presentation/view/ui_block_object_parts.h"
#include "game/presentation/view/ui_creature_group.h"
#include "game/presentation/view/ui_wing_group.h"
#include "game/rules/model/board_text.h"
#include "tests/game/presentation/view/board_view_fixture.h"

#include <string>

namespace board_view_test {
namespace {

// The walk starts at the object itself, so an object counts as under itself; a null object, or a
// root that is not met on the way up, gives false. The tests use it to prove that a reference held
// by a copy points into that same copy: a pointer left on the template would climb the template's
// own parents and never meet the copy's root.
bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
  for (const engine::GameObject* at = object; at != nullptr; at = at->Parent())
    if (at == root) return true;
  return false;
}

class BlockTemplatesTest : public BoardViewScene {
 protected:
  // Passes on whatever Create gives, which is null for a code without a visual or a template
  // without its parts. Where a test wraps the call in dynamic_cast, a null and a view of another
  // class both come out as null, so one ASSERT_NE covers the two cases.
  BFUIBlockObject* Make(BlockType type) {
    return BFUIBlockObject::Create(static_cast<int32_t>(type), m_Root->GetTransform());
  }
};

TEST_F(BlockTemplatesTest, EachGimmickCodeIsACopyWithThePartsItsKindDrives) {
  // Each row says what a code must have and, by its false and 0 entries, what it must go without,
  // so an extra part can fail a row as well as a missing one. The widths grow by 78 for each
  // further cell along a side: 68 for one cell, 68 + 78 = 146 for the 2x2 kinds, 146 + 78 = 224
  // for Light3x3.
  const struct {
    BlockType type;
    int parts;
    bool mouse, dust, goal, joinBG, label;
    int pictureSize;
  } cases[] = {
      {BlockType::Brick, 0, false, false, false, false, false, 68},
      {BlockType::Duck2x2, 0, false, false, false, false, false, 146},
      {BlockType::IceBrickBox2x2, 4, false, false, false, false, false, 146},
      {BlockType::CookieBox2x2, 4, false, false, false, false, false, 146},
      {BlockType::RabbitCandyBox, 4, false, false, false, false, false, 68},
      {BlockType::Sweater, 0, true, false, false, false, false, 68},
      {BlockType::Frog, 0, false, true, false, false, false, 68},
      {BlockType::FrogGoal, 0, false, false, true, false, false, 68},
      {BlockType::Mushroom, 0, false, false, false, true, false, 68},
      {BlockType::Clock, 0, false, false, false, false, true, 68},
      {BlockType::RainbowBomb, 0, false, false, false, false, true, 68},
      {BlockType::Light3x3, 0, false, false, false, false, false, 224},
      {BlockType::BlockEnd, 0, false, false, false, false, false, 68},
      {BlockType::Jelly, 0, false, false, false, false, false, 68},
      {BlockType::Cement, 0, false, false, false, false, false, 68},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Light3x3 is made as a class of its own and still has to pass this cast, so the check asks
    // for the gimmick base, not for the exact class.
    auto* v = dynamic_cast<BFUIBlockObject_Gimmick*>(Make(c.type));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetObjectType(), static_cast<int32_t>(c.type));
    EXPECT_EQ(v->GetGameObject()->GetName(), "UIBlock");
    ASSERT_NE(v->MainSprite(), nullptr);
    EXPECT_TRUE(IsUnder(v->MainSprite()->GetGameObject(), v->GetGameObject()));
    EXPECT_EQ(v->MainSprite()->Width(), c.pictureSize);
    EXPECT_EQ(v->PartCount(), c.parts);
    for (int i = 0; i < v->PartCount(); ++i) {
      engine::Vector2 p;
      EXPECT_TRUE(v->PartWorldPosition(i, &p));
    }
    EXPECT_EQ(v->Mouse() != nullptr, c.mouse);
    // The dust is asked for with false and with true, and the Frog row passes only when both
    // answers are there.
    EXPECT_EQ(v->JumpDust(false) != nullptr && v->JumpDust(true) != nullptr, c.dust);
    EXPECT_EQ(v->GoalSprite() != nullptr, c.goal);
    EXPECT_EQ(v->BGSprite() != nullptr, c.joinBG);
    // The value is set on kinds without a label too: there the call must do no harm and the text
    // must stay empty, so a caller need not know which kinds carry a label.
    v->SetValueLabel(5);
    EXPECT_EQ(v->ValueLabelText(), c.label ? "5" : "");
  }
  // Overlays draw over the block they sit on.
  EXPECT_GT(dynamic_cast<BFUIBlockObject_Gimmick*>(Make(BlockType::Jelly))->MainSprite()->Depth(),
            dynamic_cast<BFUIBlockObject_Gimmick*>(Make(BlockType::Brick))->MainSprite()->Depth());
  // A code without a visual makes nothing.
  EXPECT_EQ(BFUIBlockObject::Create(static_cast<int32_t>(BlockType::PropEnd), m_Root->GetTransform()), nullptr);
  EXPECT_EQ(BFUIBlockObject::Create(0, m_Root->GetTransform()), nullptr);
}

TEST_F(BlockTemplatesTest, TheMultiPartKindsFindTheirStacksTargetsAndParts) {
  auto* light = dynamic_cast<BFUIBlockObject_Light3x3*>(Make(BlockType::Light3x3));
  ASSERT_NE(light, nullptr);
  ASSERT_EQ(light->Items().size(), 4u);
  for (const auto& item : light->Items()) {
    EXPECT_EQ(item->m_SpriteList.size(), static_cast<size_t>(BFUIBlockObject_Light3x3::kPlates));
    // The tween has to sit on the item's own object. In a copy whose reference still led to the
    // template or to another item, fading one item would change the wrong one.
    ASSERT_TRUE(item->m_twAlpha);
    EXPECT_EQ(item->m_twAlpha->GetGameObject(), item->GetGameObject());
    for (const auto& plate : item->m_SpriteList) EXPECT_TRUE(IsUnder(plate->GetGameObject(), light->GetGameObject()));
  }
  auto* candy = dynamic_cast<BFUIBlockObject_BigCandy2x2*>(Make(BlockType::BigCandy2x2));
  ASSERT_NE(candy, nullptr);
  // Color_5 with value 0 must show five targets, indices 0 to 4; index 5 has to answer false,
  // which pins the count from above as well as from below.
  candy->SetBigCandyValueType(BigCandyValueType::Color_5, 0);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(candy->IsTargetShown(BigCandyValueType::Color_5, i)) << i;
  EXPECT_FALSE(candy->IsTargetShown(BigCandyValueType::Color_5, 5));
  auto* ruler = dynamic_cast<BFUIBlockObject_Ruler*>(Make(BlockType::Ruler));
  ASSERT_NE(ruler, nullptr);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(ruler->Part(i), nullptr) << i;
    EXPECT_TRUE(ruler->Part(i)->m_HitAlpha);
  }
  // Valid indices are 0 to 3. The first index past the end gives null, so a caller may loop until
  // null without knowing the count.
  EXPECT_EQ(ruler->Part(4), nullptr);
}

TEST_F(BlockTemplatesTest, CopiesOfOneTemplateChangeOnTheirOwn) {
  auto* a = dynamic_cast<BFUIBlockObject_BlockBase*>(Make(BlockType::Fish));
  auto* b = dynamic_cast<BFUIBlockObject_BlockBase*>(Make(BlockType::Fish));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->Initialzie();
  b->Initialzie();
  // These checks run on both copies because a wrong reference may show in just one of them. The
  // left wing is measured against the wing group's root, not the view's, since the group is a
  // nested object with references of its own.
  for (auto* v : {a, b}) {
    EXPECT_TRUE(IsUnder(v->BlockSprite()->GetGameObject(), v->GetGameObject()));
    EXPECT_TRUE(IsUnder(v->ShadowSprite()->GetGameObject(), v->GetGameObject()));
    ASSERT_NE(v->WingGroup(), nullptr);
    EXPECT_TRUE(IsUnder(v->WingGroup()->GetGameObject(), v->GetGameObject()));
    EXPECT_TRUE(IsUnder(v->WingGroup()->m_LeftWing.Get(), v->WingGroup()->GetGameObject()));
  }
  // Same kind, different colours: if the two views shared one block sprite, the second call would
  // overwrite the first and both names would be equal. The jam is then switched on for one copy
  // only, which tests the same independence for a state that is shown or hidden.
  a->SetBlockInfo(BlockColor::Green, BlockKind::Fish);
  b->SetBlockInfo(BlockColor::Red, BlockKind::Fish);
  EXPECT_NE(a->BlockSprite()->SpriteName(), b->BlockSprite()->SpriteName());
  a->SetActiveJam(true);
  EXPECT_TRUE(a->GetActiveJam());
  EXPECT_FALSE(b->GetActiveJam());
  // The template itself stays as the file drew it.
  engine::GameObject* original = engine::Resources::Load(std::string(BFUIBlockObject::kTemplatePathPrefix) +
                                                         std::to_string(static_cast<int32_t>(BlockType::Fish)));
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->GetComponent<BFUIBlockObject_BlockBase>()->BlockSprite()->SpriteName(), "");
}

TEST_F(BlockTemplatesTest, TheWidgetIsACopyBoundToItsOwnParts) {
  BFUIBlock* a = BFUIBlock::CreateInstance(m_Root->GetTransform());
  BFUIBlock* b = BFUIBlock::CreateInstance(m_Root->GetTransform());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetGameObject()->GetName(), "UIBlockObject");
  EXPECT_EQ(a->GetGameObject()->Layer(), m_Root->Layer());
  EXPECT_NE(a->GetTransform()->Find("TransferRoot/DragCollider"), nullptr);
  EXPECT_TRUE(IsUnder(a->DragColliderWidget()->GetGameObject(), a->GetGameObject()));
  auto* touch = a->DragColliderWidget()->GetGameObject()->GetComponent<BFUIBlockTouch>();
  ASSERT_NE(touch, nullptr);
  // The touch part holds a reference back up to its widget. It must name this copy; otherwise a
  // touch on this collider would be reported to the template or to another block.
  EXPECT_EQ(touch->Block.Get(), a);
  // Only the first widget gets a visual and a new scale. The second is read after each change and
  // must still have no Normal visual and a scale of 1.
  a->ShowBlockObjectType(static_cast<int32_t>(BlockType::Normal));
  EXPECT_TRUE(a->IsShowBlockObjectType(static_cast<int32_t>(BlockType::Normal)));
  EXPECT_FALSE(b->IsShowBlockObjectType(static_cast<int32_t>(BlockType::Normal)));
  a->SetScale(2.0f);
  EXPECT_FLOAT_EQ(a->Scale(), 2.0f);
  EXPECT_FLOAT_EQ(b->Scale(), 1.0f);
}

TEST_F(BlockTemplatesTest, TheWingsSpreadAsTheFilePlacesThem) {
  BFUIWingGroup* wings = BFUIWingGroup::CreateInstance(m_Root->GetTransform());
  ASSERT_NE(wings, nullptr);
  ASSERT_EQ(wings->m_WidgetContainer.size(), 2u);
  wings->UpdateWingGroupBlockType(BlockColor::Red, BlockKind::StripeX);
  // Taken by value, because the updates below move this same transform and the later checks
  // compare against the place it had at first.
  const engine::Vector3 plain = wings->m_RightWing->GetTransform()->LocalPosition();
  EXPECT_FLOAT_EQ(wings->m_LeftWing->GetTransform()->LocalPosition().x, -plain.x);
  // The spread needs both the flag and the kind. With the flag set, StripeX puts the right wing
  // further out than before, while Fish, with the flag still set, puts it back at the plain
  // distance.
  wings->SetUseFlyWing(true);
  wings->UpdateWingGroupBlockType(BlockColor::Red, BlockKind::StripeX);
  EXPECT_GT(wings->m_RightWing->GetTransform()->LocalPosition().x, plain.x);
  wings->UpdateWingGroupBlockType(BlockColor::Red, BlockKind::Fish);
  EXPECT_FLOAT_EQ(wings->m_RightWing->GetTransform()->LocalPosition().x, plain.x);
}

TEST_F(BlockTemplatesTest, TheCreatureModelsComeFromTheirFiles) {
  BFUICreatureGroup::EnsureTemplates();
  BFUIFireFlyGroup* firefly = BFUIFireFlyGroup::CreateInstance();
  ASSERT_NE(firefly, nullptr);
  ASSERT_NE(firefly->RotationTween(), nullptr);
  EXPECT_EQ(firefly->RotationTween()->GetGameObject(), firefly->GetGameObject());
  firefly->PlayFlyEffect();
  EXPECT_TRUE(firefly->RotationTween()->Enabled());
  // The two casts give the list one element type, the shared base; without them the loop could not
  // deduce a type from two different pointer classes.
  for (BFUICreatureGroup* model : {static_cast<BFUICreatureGroup*>(BFUILadyBugGroup::CreateInstance()),
                                   static_cast<BFUICreatureGroup*>(BFUIBeeGroup::CreateInstance())}) {
    ASSERT_NE(model, nullptr);
    // The picture is looked up by the child name Body, so renaming that child in a model's
    // template file breaks this lookup.
    const engine::Transform* body = model->GetTransform()->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetGameObject()->GetComponent<engine::Sprite>(), nullptr);
  }
}

// A template that lost its parts (a broken file, a test's own) must not give a widget whose
// first use dereferences nothing.
TEST_F(BlockTemplatesTest, ABrokenTemplateGivesNoViewAndLeavesNothingBehind) {
  auto& resources = engine::Engine::Current().GetResources();
  // Registering under the widget's own path replaces its template for the calls that follow. This
  // one has the widget component but none of the child objects it binds to, such as the drag
  // collider.
  resources.RegisterTemplate(BFUIBlock::kTemplatePath,
                             [](engine::GameObject& root) { root.AddComponent<BFUIBlock>(); });
  // Counted before the first failed creation, so that a half-made copy left under the root by
  // either attempt shows up as a difference.
  const size_t children = m_Root->GetTransform()->ChildCount();
  EXPECT_EQ(BFUIBlock::CreateInstance(m_Root->GetTransform()), nullptr);
  const std::string normal =
      std::string(BFUIBlockObject::kTemplatePathPrefix) + std::to_string(static_cast<int32_t>(BlockType::Normal));
  // The opposite damage to the one above: here a child exists but no visual component, so there is
  // nothing for Create to return.
  resources.RegisterTemplate(normal, [](engine::GameObject& root) { root.CreateChild("NoVisual"); });
  EXPECT_EQ(Make(BlockType::Normal), nullptr);
  // One frame passes before the recount, so a discarded copy whose destruction waits for the end
  // of a frame is not mistaken for a leftover.
  Frame(1);
  EXPECT_EQ(m_Root->GetTransform()->ChildCount(), children);
  // The board shows no block then, and goes on.
  BFBoardModel model;
  // Both replaced templates are still in force here. The model has four blocks, R G over G R, yet
  // the view must come up with a count of 0 and without a crash.
  std::string error;
  ASSERT_TRUE(BFBoardText::Parse("R G\nG R\n", model, &error)) << error;
  Show(model);
  EXPECT_EQ(m_Blocks.Count(), 0);
}

}  // namespace
}  // namespace board_view_test
