/*
 * Checks tweens at two levels: single ones sampled by hand, and a player that runs the tweens
 * found on a target object. The virtual tweens keep their result in themselves, so it is read
 * straight from Value(). The player tests run on frames of 0.1 s and compare when the tweens
 * finish with when the callback of a reverse play arrives.
 */
#include "engine/motion/tweens.h"
#include "engine/core/curve.h"
#include "game/ui/auto_play_tween.h"
#include "game/ui/virtual_tweens.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

class TweensTest : public engine::testing::EngineTest {
 protected:
  engine::GameObject* Make(const char* name) { return engine::GameObject::Create(name); }
};

TEST_F(TweensTest, VirtualTweensStoreTheirValueAndOnlyTheColourIsClampedOnOvershoot) {
  engine::GameObject* object = Make("Block");
  auto* position = object->AddComponent<TweenVirtualPosition>();
  auto* scale = object->AddComponent<TweenVirtualScale>();
  auto* colour = object->AddComponent<TweenVirtualColor>();
  EXPECT_EQ(colour->Value(), engine::Color::White());

  // A curve that stays at 1.2, so sampling at 0.5 blends with a factor of 1.2: 10 * 1.2 = 12 for
  // the position, and 1 * -0.2 + 2 * 1.2 = 2.2 for the scale. Red would also reach 1.2 but is held
  // at 1.
  const engine::AnimationCurve overshoot = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.2f);
  position->SetFrom({0, 0, 0});
  position->SetTo({10, -5, 0});
  scale->SetFrom({1, 1, 1});
  scale->SetTo({2, 2, 2});
  colour->SetFrom(engine::Color::Black());
  colour->SetTo(engine::Color::Red());
  for (engine::Tweener* tween : std::initializer_list<engine::Tweener*>{position, scale, colour}) {
    tween->SetCurve(overshoot);
    tween->Sample(0.5f, false);
  }
  EXPECT_NEAR(position->Value().x, 12.0f, 1e-4f);
  EXPECT_NEAR(position->Value().y, -6.0f, 1e-4f);
  EXPECT_NEAR(scale->Value().x, 1.0f * -0.2f + 2.0f * 1.2f, 1e-4f);
  EXPECT_EQ(colour->Value(), engine::Color::Red());

  // The stored value is the start of the next tween begun on the object.
  scale->SetStartToCurrentValue();
  EXPECT_NEAR(scale->From().x, 2.2f, 1e-4f);
}

// The popup carries both the player and the tweens, so switching it off stops them together.
class AutoPlayTweenTest : public TweensTest {
 protected:
  AutoPlayTweenTest() {
    m_Popup = Make("Popup");
    m_Player = m_Popup->AddComponent<BFAutoPlayTween>();
    m_Player->m_TweenTargetObject = m_Popup;
  }
  engine::TweenFloat* AddTween(float seconds) {
    auto* tween = m_Popup->AddComponent<engine::TweenFloat>();
    tween->SetDuration(seconds);
    // Left disabled so that the tween does not run until the player starts it.
    tween->SetEnabled(false);
    return tween;
  }
  engine::GameObject* m_Popup = nullptr;
  BFAutoPlayTween* m_Player = nullptr;
};

TEST_F(AutoPlayTweenTest, WithoutTweensNothingPlaysAndNoCallbackRuns) {
  bool called = false;
  EXPECT_FALSE(m_Player->PlayForward());
  // With nothing to play, the return value is the only signal: a caller that waits for the
  // callback has to look at it.
  EXPECT_FALSE(m_Player->PlayReverseThen([&] { called = true; }));
  engine().RunFrames(3);
  EXPECT_FALSE(called);

  BFAutoPlayTween* orphan = Make("Orphan")->AddComponent<BFAutoPlayTween>();
  EXPECT_FALSE(orphan->PlayForward());
  EXPECT_FALSE(orphan->IsPlaying());
}

TEST_F(AutoPlayTweenTest, AHideWaitsForTheLongestDurationEverPlayed) {
  engine::TweenFloat* shorter = AddTween(0.3f);
  engine::TweenFloat* longer = AddTween(0.5f);
  // The player looks its tweens up when it first plays, so a duration set earlier reaches none of
  // them.
  m_Player->SetDuration(0.1f);  // nothing looked up yet: the designed durations stay
  EXPECT_FLOAT_EQ(shorter->Duration(), 0.3f);

  ASSERT_TRUE(m_Player->PlayForward());
  EXPECT_TRUE(m_Player->IsPlaying());
  engine().RunFrames(6);
  EXPECT_FALSE(m_Player->IsPlaying());
  EXPECT_FLOAT_EQ(longer->Factor(), 1.0f);

  int calls = 0;
  ASSERT_TRUE(m_Player->PlayReverseThen([&] { ++calls; }));
  engine().RunFrames(4);  // 0.4 s
  EXPECT_EQ(calls, 0);
  engine().RunFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(longer->Factor(), 0.0f);

  // The tweens are known by now and take the new duration, but the wait keeps the longest one
  // played so far. They finish after 0.2 s while the callback still comes at 0.5 s, between the
  // fourth and sixth frame.
  m_Player->SetDuration(0.2f);
  EXPECT_FLOAT_EQ(longer->Duration(), 0.2f);
  ASSERT_TRUE(m_Player->PlayReverseThen([&] { ++calls; }));
  engine().RunFrames(4);  // the tweens are done, the wait is not
  EXPECT_EQ(calls, 1);
  engine().RunFrames(2);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(m_Player->LongestDuration(), 0.5f);
}

TEST_F(AutoPlayTweenTest, ADeactivatedPopupNeverCallsBack) {
  AddTween(0.3f);
  bool called = false;
  ASSERT_TRUE(m_Player->PlayReverseThen([&] { called = true; }));
  m_Popup->SetActive(false);
  // 0.6 s is twice the tween's length, so a wait that had gone on would have ended by now.
  engine().RunFrames(6);
  EXPECT_FALSE(called);
}

}  // namespace
