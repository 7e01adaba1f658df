/*
 * Checks that a converter turns its requested strength into grey on a sprite. Each frame the
 * strength is clamped to 0..1, written back and compared with the one last applied, and the sprite
 * is touched only when they differ. The list variant drives the sprites below its object, and the
 * attach call applies at once without waiting for a frame.
 */
#include "game/toolkit/gray_scale_converter.h"

#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

class GrayScaleConverterTest : public engine::testing::EngineTest {
 protected:
  // Parents the object before adding the sprite, so the sprite is created already in its place in
  // the hierarchy.
  engine::Sprite* SpriteIn(engine::GameObject* parent, const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent->GetTransform());
    return object->AddComponent<engine::Sprite>();
  }
};

TEST_F(GrayScaleConverterTest, TheStrengthIsClampedStoredBackAndAppliedOnlyWhenItChanges) {
  engine::GameObject* root = engine::GameObject::Create("Panel");
  root->AddComponent<engine::Panel>();
  engine::Sprite* sprite = SpriteIn(root, "Icon");
  auto* converter = sprite->GetGameObject()->AddComponent<UIGrayScaleConverter>();
  converter->m_Sprite = sprite;
  // The strength is never set here, so the 0.8 expected below is the converter's default.
  engine().RunFrames(1);
  EXPECT_TRUE(sprite->IsGrey());
  EXPECT_FLOAT_EQ(converter->AppliedIntensity(), 0.8f);
  EXPECT_FLOAT_EQ(sprite->GreyStrength(), 0.8f) << "the sprite draws at the strength, not in full grey";

  converter->m_Intensity = 1.7f;
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(converter->m_Intensity, 1.0f);
  EXPECT_FLOAT_EQ(converter->AppliedIntensity(), 1.0f);

  sprite->SetGrey(false);  // another owner's change stays while the strength is steady
  engine().RunFrames(2);
  EXPECT_FALSE(sprite->IsGrey());

  // The applied strength goes from 1.0 to 0 and then to 0.8, so each frame sees a change, and the
  // second one turns the grey back on after the outside SetGrey(false).
  converter->m_Intensity = 0.0f;
  engine().RunFrames(1);
  converter->m_Intensity = 0.8f;
  engine().RunFrames(1);
  EXPECT_TRUE(sprite->IsGrey());
  EXPECT_FLOAT_EQ(converter->AppliedIntensity(), 0.8f);
}

TEST_F(GrayScaleConverterTest, AListConverterTurnsEverySpriteBelowItAndNoSpriteMeansNothing) {
  engine::GameObject* root = engine::GameObject::Create("Card");
  root->AddComponent<engine::Panel>();
  engine::Sprite* a = SpriteIn(root, "A");
  // B hangs under A, not under the root, so a count of 2 shows that deeper descendants are
  // collected too.
  engine::Sprite* b = SpriteIn(a->GetGameObject(), "B");
  auto* list = root->AddComponent<UIGrayScaleListConverter>();
  list->m_Intensity = 0.0f;
  engine().RunFrames(1);
  EXPECT_EQ(list->SpriteCount(), 2u);
  EXPECT_FALSE(a->IsGrey());
  list->m_Intensity = -3.0f;
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(list->m_Intensity, 0.0f);
  list->m_Intensity = 0.5f;
  engine().RunFrames(1);
  EXPECT_TRUE(a->IsGrey());
  EXPECT_TRUE(b->IsGrey());

  auto* lonely = engine::GameObject::Create("Empty")->AddComponent<UIGrayScaleConverter>();
  lonely->m_Intensity = 3.0f;
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(lonely->m_Intensity, 3.0f);  // no sprite: not even the clamp runs
}

}  // namespace

// Code that greys a view goes through the sprite's one converter: the grey shows in the same
// frame, a second call reuses the converter, and the converter's own rule holds afterwards.
TEST_F(GrayScaleConverterTest, AttachGreysAtOnceThroughOneConverterPerSprite) {
  engine::GameObject* root = engine::GameObject::Create("Panel");
  root->AddComponent<engine::Panel>();
  engine::Sprite* sprite = SpriteIn(root, "Block");
  UIGrayScaleConverter* converter = UIGrayScaleConverter::Attach(*sprite, 1.0f);
  EXPECT_FLOAT_EQ(sprite->GreyStrength(), 1.0f) << "a fresh converter applies even the first strength";
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(sprite->GreyStrength(), 1.0f) << "its start keeps what was attached";
  EXPECT_EQ(UIGrayScaleConverter::Attach(*sprite, 0.0f), converter);
  EXPECT_FALSE(sprite->IsGrey());
  // Request and applied strength are both 0 here, so the per-frame comparison would leave this
  // grey alone; the attach has to write regardless.
  sprite->SetGrey(true);  // another owner's change is overwritten by the next attach
  UIGrayScaleConverter::Attach(*sprite, 0.0f);
  EXPECT_FALSE(sprite->IsGrey());
  UIGrayScaleConverter::Attach(*sprite, 2.5f);
  EXPECT_FLOAT_EQ(converter->m_Intensity, 1.0f) << "clamped";
  converter->m_Intensity = 0.5f;
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(sprite->GreyStrength(), 0.5f);
  // Four attach calls have run on this sprite and must have left a single converter.
  EXPECT_EQ(sprite->GetGameObject()->GetComponents<UIGrayScaleConverter>().size(), 1u);
}
