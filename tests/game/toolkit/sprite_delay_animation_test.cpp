/*
 * Checks a sprite animation that picks its frames from an atlas by name prefix and can play blank
 * loops before showing them. The helper builds an atlas and sets the clock so that each engine
 * frame advances the animation by one. Tests then compare the names shown frame by frame, or the
 * frame index after a long run.
 */
#include "game/toolkit/sprite_delay_animation.h"

#include "engine/render/atlas.h"
#include "engine/ui/sprite.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An atlas with `count` frames "fx_00".. (listed out of order) and one other sprite.
std::shared_ptr<engine::Atlas> FrameAtlas(int count) {
  // Added from the highest number down, so a correct order can only come from sorting. The zero
  // padding makes name order match number order for up to 100 frames.
  std::vector<engine::AtlasSprite> sprites;
  for (int i = count - 1; i >= 0; --i) {
    std::string name = "fx_" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    sprites.push_back({name, 0, 0, 64, 64});
  }
  sprites.push_back({"other", 0, 0, 10, 20});
  return std::make_shared<engine::Atlas>("Fx", nullptr, std::move(sprites));
}

class SpriteDelayAnimationTest : public engine::testing::EngineTest {
 protected:
  // Each call points m_Sprite at the new object, so an earlier animation's sprite can no longer be
  // read through it.
  UISpriteDelayAnimation* Make(int frameCount, const char* prefix = "fx_") {
    engine::GameObject* object = engine::GameObject::Create("Effect");
    m_Sprite = object->AddComponent<engine::Sprite>();
    m_Sprite->SetAtlas(FrameAtlas(frameCount));
    auto* animation = object->AddComponent<UISpriteDelayAnimation>();
    animation->mPrefix = prefix;
    animation->RebuildSpriteList();
    // The surplus keeps rounding from losing a step. It adds up to about 0.011 s over the longest
    // run of 109 frames, well below the 0.033 s that would skip one.
    clock().SetFrameDelta(1.0 / 30.0 + 1e-4);  // a little over one frame's time each frame
    return animation;
  }
  // The names shown over `count` frames.
  std::vector<std::string> Run(int count) {
    // Names are read after each frame, so the one shown by a reset is not in the list.
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
      engine().RunFrames(1);
      shown.push_back(m_Sprite->SpriteName());
    }
    return shown;
  }
  engine::Sprite* m_Sprite = nullptr;
};

TEST_F(SpriteDelayAnimationTest, FramesAreThePrefixedSpritesInNameOrder) {
  UISpriteDelayAnimation* animation = Make(4);
  EXPECT_EQ(animation->frames(), 4);
  animation->ResetToBeginning();
  EXPECT_EQ(m_Sprite->SpriteName(), "fx_00");
  EXPECT_EQ(m_Sprite->Width(), 64);  // snapped
  EXPECT_EQ(Run(5), (std::vector<std::string>{"fx_01", "fx_02", "fx_03", "fx_00", "fx_01"}));

  animation->SetNamePrefix("other");
  EXPECT_EQ(animation->frames(), 1);
  const std::string before = m_Sprite->SpriteName();
  Run(3);  // fewer than two frames: stands still
  EXPECT_EQ(m_Sprite->SpriteName(), before);
}

TEST_F(SpriteDelayAnimationTest, BlankLoopsComeBeforeTheFrames) {
  UISpriteDelayAnimation* animation = Make(4);
  animation->SetRemainDelay(2);
  animation->ResetToBeginning();
  EXPECT_EQ(m_Sprite->SpriteName(), "");
  // The reset already used up frame 0 of loop one, which leaves 3 + 4 = 7 blank frames.
  std::vector<std::string> shown = Run(12);
  // Frames 1-3 of loop one, then loop two, blank; loop three shows 0 to 3.
  const std::vector<std::string> blank(7, "");
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 7), blank);
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 7, shown.begin() + 11),
            (std::vector<std::string>{"fx_00", "fx_01", "fx_02", "fx_03"}));
}

TEST_F(SpriteDelayAnimationTest, ALongFrameAdvancesAtMostOneSecondOfFrames) {
  // With 40 frames, one second's worth (30) cannot wrap. Unlimited, 2 seconds would advance 60 and
  // land on index 20, outside the checked range.
  UISpriteDelayAnimation* animation = Make(40);
  animation->ResetToBeginning();
  // Raised above 2 seconds so that the engine does not shorten the step before the animation sees
  // it.
  engine().SetMaximumDeltaTime(5.0f);
  clock().SetFrameDelta(2.0);
  engine().RunFrames(1);
  EXPECT_GE(animation->frameIndex, 29);
  EXPECT_LE(animation->frameIndex, 30);
}

TEST_F(SpriteDelayAnimationTest, AfterTenLoopsALongAnimationStopsAtFrameNine) {
  UISpriteDelayAnimation* animation = Make(10);
  animation->ResetToBeginning();
  // The remaining delay starts at 0 and drops by one a loop, reaching -10.
  Run(10 * 10 + 9);  // ten loops, then frame 9 of the eleventh
  EXPECT_EQ(animation->RemainDelay(), -10);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(m_Sprite->SpriteName(), "");
  Run(5);
  EXPECT_EQ(animation->frameIndex, 9);

  UISpriteDelayAnimation* shortOne = Make(4);
  // Twelve loops, but with four frames the index stays within 0 to 3 and never gets to 9.
  Run(4 * 12);
  EXPECT_TRUE(shortOne->isPlaying());
}

TEST_F(SpriteDelayAnimationTest, SnapSizesTheWidgetToItsSprite) {
  engine::GameObject* object = engine::GameObject::Create("Icon");
  auto* sprite = object->AddComponent<engine::Sprite>();
  sprite->SetAtlas(FrameAtlas(1));
  sprite->SetSpriteName("fx_00");
  // Deliberately unlike the 64x64 sprite, so the snap has something to change.
  sprite->SetDimensions(100, 50);
  object->AddComponent<UISpriteSnap>();
  engine().RunFrames(1);
  EXPECT_EQ(sprite->Width(), 64);
  EXPECT_EQ(sprite->Height(), 64);
}

}  // namespace
