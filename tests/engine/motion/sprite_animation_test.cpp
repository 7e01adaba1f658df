/*
 * Plays the sprite names that share a prefix as a frame animation and checks which ones reach the
 * target. FakeSprite offers names out of order and records each one shown; Make sets ten frames a
 * second, so one engine frame moves the animation one step.
 */
#include "engine/motion/sprite_animation.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::EngineTest;
using ::testing::ElementsAre;

namespace {
class FakeSprite : public Cloneable<FakeSprite>, public SpriteFrameTarget {
 public:
  // "icon" and "fxs" do not begin with "fx_" and must be left out; the others are shuffled so that
  // sorting shows.
  std::vector<std::string> SpriteFrameNames() const override {
    return {"fx_03", "icon", "fx_01", "fx_02", "fx_00", "fxs"};
  }
  void SetSpriteFrame(std::string_view name) override { m_Shown.emplace_back(name); }
  std::vector<std::string> m_Shown;
};

class SpriteAnimationTest : public EngineTest {
 protected:
  SpriteAnimation* Make(FakeSprite** sprite) {
    auto* o = GameObject::Create("sprite");
    *sprite = o->AddComponent<FakeSprite>();
    auto* a = o->AddComponent<SpriteAnimation>();
    a->SetFramesPerSecond(10);  // one frame per 0.1 s engine frame
    a->SetNamePrefix("fx_");
    return a;
  }
};
}  // namespace

TEST_F(SpriteAnimationTest, StepsThroughThePrefixedNamesInOrderAndLoops) {
  FakeSprite* sprite = nullptr;
  auto* a = Make(&sprite);
  EXPECT_THAT(a->Frames(), ElementsAre("fx_00", "fx_01", "fx_02", "fx_03"));
  engine().RunFrames(5);
  // Six names for five frames: fx_00 is shown at the start, before the first step. Step 5 lands on
  // index 5 mod 4 = 1.
  EXPECT_THAT(sprite->m_Shown, ElementsAre("fx_00", "fx_01", "fx_02", "fx_03", "fx_00", "fx_01"));
  EXPECT_EQ(a->Frame(), 1);

  a->Pause();
  engine().RunFrames(3);
  EXPECT_EQ(a->Frame(), 1);
  a->Play();
  Time::SetTimeScale(0);  // unscaled by default: plays on
  engine().Tick();
  EXPECT_EQ(a->Frame(), 2);
  a->SetIgnoreTimeScale(false);
  engine().Tick();
  EXPECT_EQ(a->Frame(), 2);
}

TEST_F(SpriteAnimationTest, WithoutLoopItStopsOnTheLastFrame) {
  FakeSprite* sprite = nullptr;
  auto* a = Make(&sprite);
  a->SetLoop(false);
  // 100 s would be 1000 steps, but without looping it stops on index 3.
  a->Step(100.0f);  // far past the end: at most one round
  EXPECT_EQ(a->Frame(), 3);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(sprite->m_Shown.back(), "fx_03");
  // Resetting shows the first frame at once and also resumes play after the stop.
  a->ResetToBeginning();
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_EQ(sprite->m_Shown.back(), "fx_00");
}
