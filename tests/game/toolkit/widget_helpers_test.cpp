// The depth offsets of a view's widgets and the transform chores.
#include <gtest/gtest.h>

#include "engine/ui/sprite.h"
#include "game/toolkit/transform_util.h"
#include "game/toolkit/widget_depth_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

class WidgetHelpers : public engine::testing::EngineTest {};

TEST_F(WidgetHelpers, DepthOffsetsAddToTheCollectedDepthsAndSkipTheShadow) {
  engine::GameObject* view = engine::GameObject::Create("block");
  auto* controller = view->AddComponent<BFUIWidgetDepthController>();
  engine::Widget* widgets[3];
  // Uneven gaps show that each widget keeps its own base depth and is not renumbered.
  const int depths[3] = {5, 6, 9};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* part = engine::GameObject::Create("part", view->GetTransform());
    widgets[i] = part->AddComponent<engine::Sprite>();
    widgets[i]->SetDepth(depths[i]);
  }
  widgets[2]->GetGameObject()->SetActive(false);  // inactive widgets are collected too
  engine::GameObject* shadow = engine::GameObject::Create("BlockShadow", view->GetTransform());
  auto* shadowSprite = shadow->AddComponent<engine::Sprite>();
  shadowSprite->SetDepth(1);
  // Collects after the depths are set, because the depths found here are the base that later
  // offsets add to.
  controller->CalcWidgetList();
  EXPECT_EQ(controller->WidgetCount(), 3u);
  controller->ModDepth(100);
  controller->SetAddDepth(3);
  // The two offsets add up: 5 + 100 + 3 = 108.
  EXPECT_EQ(widgets[0]->Depth(), 108);
  EXPECT_EQ(widgets[1]->Depth(), 109);
  EXPECT_EQ(widgets[2]->Depth(), 112);
  controller->ResetDepth();
  // The reset takes back the 100 from ModDepth but keeps the 3 from SetAddDepth, so 5 + 3 = 8.
  EXPECT_EQ(widgets[0]->Depth(), 8);
  EXPECT_EQ(widgets[2]->Depth(), 12);
  widgets[0]->SetDepth(50);
  controller->ResetDepth();
  EXPECT_EQ(widgets[0]->Depth(), 50) << "an offset left unchanged applies nothing";
  EXPECT_EQ(shadowSprite->Depth(), 1);
}

TEST_F(WidgetHelpers, TransformChores) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->SetLayer(5);
  engine::GameObject* child = engine::GameObject::Create("child");
  engine::GameObject* grandchild = engine::GameObject::Create("grandchild", child->GetTransform());
  // Position and scale start away from their defaults so that the reset done by attaching can be
  // seen.
  child->GetTransform()->SetLocalPosition({3, 4, 5});
  child->GetTransform()->SetLocalScale({2, 2, 2});
  // Besides resetting the child, this passes the parent's layer down the whole branch, which is
  // why the grandchild is the one checked.
  BFTransformUtil::AttachChildWithLayer(parent->GetTransform(), child->GetTransform());
  EXPECT_EQ(child->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_EQ(child->GetTransform()->LocalPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(child->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(grandchild->Layer(), 5);
  EXPECT_EQ(BFTransformUtil::FindChildOf(parent->GetTransform(), grandchild), grandchild->GetTransform());
  // The search covers descendants only, so the starting object does not find itself.
  EXPECT_EQ(BFTransformUtil::FindChildOf(parent->GetTransform(), parent), nullptr);
  EXPECT_EQ(BFTransformUtil::FindChild(parent->GetTransform(), "child/grandchild"), grandchild->GetTransform());
  BFTransformUtil::DestroyChildren(grandchild->GetTransform());  // none: nothing
  BFTransformUtil::DestroyChildren(parent->GetTransform());
  // The destroyed mark is set at once, without waiting for a frame.
  EXPECT_TRUE(child->IsDestroyed());
  // Null transforms must be tolerated by both helpers; getting past these calls is the whole
  // check.
  BFTransformUtil::AttachChild(nullptr, parent->GetTransform());
  BFTransformUtil::ResetLocal(nullptr);
}

}  // namespace
