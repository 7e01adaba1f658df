/*
 * Checks tweens in two ways: Sample() places a tween at a chosen factor and the result is read at
 * once, while the timing tests let the engine run frames of 0.1 s. The first tests cover where a
 * value is stored, in the tween itself, in a widget's colour or in a material's alpha, and what
 * happens when that target is absent. The later ones go up a level, to a button that starts an
 * intensity tween and a player that runs a popup's tweens and calls back after a hide.
 */
#include "engine/motion/tweens.h"
#include "engine/core/curve.h"
#include "engine/renderers/line_renderer.h"
#include "engine/ui/sprite.h"
#include "game/toolkit/auto_play_tween.h"
#include "game/toolkit/button_color.h"
#include "game/toolkit/colour_tweens.h"
#include "game/toolkit/virtual_tweens.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Shared by the single-tween tests and, through AutoPlayTweenTest, by the popup tests.
class TweensTest : public engine::testing::EngineTest {
 protected:
  engine::GameObject* Make(const char* name) { return engine::GameObject::Create(name); }
};

// A position or scale may run past its end value, which gives a bounce its overshoot, while a
// colour stops at the end value.
TEST_F(TweensTest, VirtualTweensStoreTheirValueAndOnlyTheColourIsClampedOnOvershoot) {
  engine::GameObject* object = Make("Block");
  auto* position = object->AddComponent<TweenVirtualPosition>();
  auto* scale = object->AddComponent<TweenVirtualScale>();
  auto* colour = object->AddComponent<TweenVirtualColor>();
  EXPECT_EQ(colour->Value(), engine::Color::White());

  // The curve is 1.2 everywhere, so Sample(0.5) is turned into a factor of 1.2 whatever its
  // argument.
  const engine::AnimationCurve overshoot = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.2f);
  position->SetFrom({0, 0, 0});
  position->SetTo({10, -5, 0});
  scale->SetFrom({1, 1, 1});
  scale->SetTo({2, 2, 2});
  colour->SetFrom(engine::Color::Black());
  colour->SetTo(engine::Color::Red());
  // The list type is spelled out because the three pointers have different types and the compiler
  // could not deduce a common one.
  for (engine::Tweener* tween : std::initializer_list<engine::Tweener*>{position, scale, colour}) {
    tween->SetCurve(overshoot);
    tween->Sample(0.5f, false);
  }
  // 0 + 10 * 1.2 = 12 for x and 0 - 5 * 1.2 = -6 for y. The scale goes from 1 to 2 and reaches 2.2
  // in the same way.
  EXPECT_NEAR(position->Value().x, 12.0f, 1e-4f);
  EXPECT_NEAR(position->Value().y, -6.0f, 1e-4f);
  EXPECT_NEAR(scale->Value().x, 1.0f * -0.2f + 2.0f * 1.2f, 1e-4f);
  // The same factor of 1.2 is held to 1 for the colour, which leaves exactly red.
  EXPECT_EQ(colour->Value(), engine::Color::Red());

  // The stored value is the start of the next tween begun on the object.
  scale->SetStartToCurrentValue();
  EXPECT_NEAR(scale->From().x, 2.2f, 1e-4f);
}

TEST_F(TweensTest, AGradientTweenColoursItsWidgetAndReadsBlackWithoutOne) {
  engine::GameObject* object = Make("Glow");
  auto* sprite = object->AddComponent<engine::Sprite>();
  auto* tween = object->AddComponent<TweenColorGradient>();
  // The keys are given end first. The gradient must still run from black at 0 to red at 1, so the
  // middle has a red of 0.5.
  tween->gradient.SetKeys({{1.0f, engine::Color::Red()}, {0.0f, engine::Color::Black()}});
  tween->Sample(0.5f, false);
  EXPECT_NEAR(sprite->GetColor().r, 0.5f, 1e-4f);
  tween->Sample(1.5f, false);  // an overshooting factor stays on the last key
  EXPECT_EQ(sprite->GetColor(), engine::Color::Red());
  EXPECT_EQ(tween->Value(), engine::Color::Red());

  // The widget may sit below the tween's object.
  engine::GameObject* parent = Make("Parent");
  auto* child = engine::GameObject::Create("Child", parent->GetTransform())->AddComponent<engine::Sprite>();
  parent->AddComponent<TweenColorGradient>()->SetValue(engine::Color::Blue());
  EXPECT_EQ(child->GetColor(), engine::Color::Blue());

  // With no widget there is nowhere to keep a colour: the red is dropped and reading gives opaque
  // black.
  auto* bare = Make("Bare")->AddComponent<TweenColorGradient>();
  bare->SetValue(engine::Color::Red());
  EXPECT_EQ(bare->Value(), engine::Color(0, 0, 0, 1));
}

TEST_F(TweensTest, IntensityDrivesARenderersMaterialAlphaAndLeavesSpritesAlone) {
  engine::GameObject* line = Make("Line");
  auto* renderer = line->AddComponent<engine::LineRenderer>();
  renderer->Materials().Instance().SetColor(engine::Color(1, 1, 1, 0.2f));
  // Begin takes its start from the material's present alpha, here 0.2, so a tween carries on from
  // what is on screen without a jump.
  TweenIntensity* tween = TweenIntensity::Begin(*line, 1.0f, -0.5f);
  EXPECT_FLOAT_EQ(tween->to, 0.0f) << "a negative intensity tweens towards 0";
  EXPECT_FLOAT_EQ(tween->from, 0.2f);
  tween->to = 0.8f;
  // Halfway from 0.2 to the new end of 0.8 is 0.5. Red is read as well, to show that alpha alone
  // is driven.
  tween->Sample(0.5f, false);
  EXPECT_NEAR(renderer->Materials().Current().GetColor().a, 0.5f, 1e-4f);
  EXPECT_EQ(renderer->Materials().Current().GetColor().r, 1.0f);

  // No duration: the end at once, and the tween is off in the same call.
  tween = TweenIntensity::Begin(*line, 0.0f, 0.9f);
  EXPECT_NEAR(renderer->Materials().Current().GetColor().a, 0.9f, 1e-4f);
  EXPECT_FALSE(tween->Enabled());

  engine::GameObject* button = Make("Button");
  auto* sprite = button->AddComponent<engine::Sprite>();
  sprite->SetColor(engine::Color(1, 1, 1, 0.3f));
  TweenIntensity::Begin(*button, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.3f) << "a sprite widget's colour is never changed";
  EXPECT_FLOAT_EQ(Make("Bare")->AddComponent<TweenIntensity>()->Value(), 0.0f);
}

// A pressed button tweens its target's intensity to the pressed intensity and back to 0 on
// release; with no pressed intensity, or while disabled, the target is left alone.
TEST_F(TweensTest, AButtonPressTweensItsTargetsIntensity) {
  engine::GameObject* object = Make("Button");
  auto* renderer = object->AddComponent<engine::LineRenderer>();
  renderer->Materials().Instance().SetColor(engine::Color(1, 1, 1, 0.0f));
  auto* button = object->AddComponent<BFUIButtonColor>();
  button->SetTweenTarget(renderer);
  // With no duration a press or release takes full effect inside OnPress, so alpha can be read
  // without running a frame.
  button->SetDuration(0.0f);
  auto alpha = [&] { return renderer->Materials().Current().GetColor().a; };
  button->OnPress(true);
  EXPECT_FLOAT_EQ(alpha(), 0.0f) << "no pressed intensity";
  button->OnPress(false);
  // Set after one whole press and release, which had to leave alpha at 0 while no intensity was
  // given.
  button->m_PressedIntensity = 0.6f;
  button->OnPress(true);
  EXPECT_FLOAT_EQ(alpha(), 0.6f);
  button->OnPress(false);
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  button->SetDuration(0.4f);
  button->OnPress(true);
  // Two frames are 0.2 s of the 0.4 s, so the glow must be strictly between 0 and 0.6.
  engine().RunFrames(2);
  EXPECT_GT(alpha(), 0.0f);
  EXPECT_LT(alpha(), 0.6f) << "over the colour duration";
  button->OnPress(false);
  button->SetIsEnabled(false);
  // Thirty frames are far longer than the 0.4 s fade, so the release has run out and alpha is back
  // at 0 before the disabled button is pressed.
  engine().RunFrames(30);
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  button->OnPress(true);
  engine().RunFrames(30);
  EXPECT_FLOAT_EQ(alpha(), 0.0f) << "a disabled button does not glow";
}

// The popup carries the player and is also its target, so tweens added to the popup are the ones
// the player finds.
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
    // Left off so that the tween does not run by itself; the player is what starts it.
    tween->SetEnabled(false);
    return tween;
  }
  engine::GameObject* m_Popup = nullptr;
  BFAutoPlayTween* m_Player = nullptr;
};

// A false result means the callback was dropped, not postponed. A caller that must go on after a
// hide has to look at the result.
TEST_F(AutoPlayTweenTest, WithoutTweensNothingPlaysAndNoCallbackRuns) {
  bool called = false;
  EXPECT_FALSE(m_Player->PlayForward());
  EXPECT_FALSE(m_Player->PlayReverseThen([&] { called = true; }));
  engine().RunFrames(3);
  EXPECT_FALSE(called);

  // Here the target object is missing altogether, and the answer is the same as for a target
  // without tweens.
  BFAutoPlayTween* orphan = Make("Orphan")->AddComponent<BFAutoPlayTween>();
  EXPECT_FALSE(orphan->PlayForward());
  EXPECT_FALSE(orphan->IsPlaying());
}

// The player looks up its tweens on the first play and remembers the longest duration it has seen.
// Shortening the tweens later does not shorten that wait.
TEST_F(AutoPlayTweenTest, AHideWaitsForTheLongestDurationEverPlayed) {
  engine::TweenFloat* shorter = AddTween(0.3f);
  engine::TweenFloat* longer = AddTween(0.5f);
  m_Player->SetDuration(0.1f);  // nothing looked up yet: the designed durations stay
  EXPECT_FLOAT_EQ(shorter->Duration(), 0.3f);

  ASSERT_TRUE(m_Player->PlayForward());
  EXPECT_TRUE(m_Player->IsPlaying());
  // 0.6 s, enough for the longer tween of 0.5 s, whose factor must have reached its end.
  engine().RunFrames(6);
  EXPECT_FALSE(m_Player->IsPlaying());
  EXPECT_FLOAT_EQ(longer->Factor(), 1.0f);

  int calls = 0;
  // The callback is due after 0.5 s: not yet called after four frames, called once after six.
  ASSERT_TRUE(m_Player->PlayReverseThen([&] { ++calls; }));
  engine().RunFrames(4);  // 0.4 s
  EXPECT_EQ(calls, 0);
  engine().RunFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(longer->Factor(), 0.0f);

  // The tweens are known by now, so this call does change them, unlike the one before the first
  // play.
  m_Player->SetDuration(0.2f);
  EXPECT_FLOAT_EQ(longer->Duration(), 0.2f);
  ASSERT_TRUE(m_Player->PlayReverseThen([&] { ++calls; }));
  engine().RunFrames(4);  // the tweens are done, the wait is not
  EXPECT_EQ(calls, 1);
  engine().RunFrames(2);
  EXPECT_EQ(calls, 2);
  // The tweens now last 0.2 s, yet the remembered 0.5 s stays, which is why the second callback
  // also needed more than four frames.
  EXPECT_FLOAT_EQ(m_Player->LongestDuration(), 0.5f);
}

TEST_F(AutoPlayTweenTest, ADeactivatedPopupNeverCallsBack) {
  AddTween(0.3f);
  bool called = false;
  ASSERT_TRUE(m_Player->PlayReverseThen([&] { called = true; }));
  // The hide would have ended after 0.3 s. Switching the popup off cancels the wait, and the 0.6 s
  // that follow must not bring the callback.
  m_Popup->SetActive(false);
  engine().RunFrames(6);
  EXPECT_FALSE(called);
}

}  // namespace
