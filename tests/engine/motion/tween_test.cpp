/*
 * Plays tweens in 0.1 s frames and checks the value they write, their direction and when they
 * finish. MakeX sets up the common case, x from 0 to 10 in one second, so a linear tween gives x =
 * 10 x the time in seconds. Transform tweens write to the object they sit on, property tweens go
 * through a TweenTarget such as FakeWidget, and value tweens report to a callback. The last tests
 * cover copied objects and PlayTweeners, which starts a group of tweens and reports when they are
 * done.
 */
#include "engine/motion/tweens.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::Plain;

namespace {

class TweenTest : public EngineTest {
 protected:
  // A position tween on x from 0 to 10 over one second; frames are 0.1 s.
  TweenPosition* MakeX(GameObject* o, TweenStyle style = TweenStyle::Once) {
    // A new tween needs no call to start: it plays from the next frame. A test that wants it at
    // rest has to disable it first.
    auto* t = o->AddComponent<TweenPosition>();
    t->SetFrom({0, 0, 0});
    t->SetTo({10, 0, 0});
    t->SetDuration(1.0f);
    t->SetStyle(style);
    return t;
  }
  float X(GameObject* o) { return o->GetTransform()->LocalPosition().x; }
};

// A widget stand-in: what a tween of alpha, colour, size or fill drives.
class FakeWidget : public Cloneable<FakeWidget>, public TweenTarget {
 public:
  // Fill is refused so that the warning test has a target that exists but cannot take the
  // property.
  bool HasTweenProperty(TweenProperty p) const override { return p != TweenProperty::Fill; }
  // Alpha is part of m_Color, so an alpha tween and a colour tween on one widget write the same
  // field and the later write in a frame wins.
  float GetTweenFloat(TweenProperty p) const override {
    return p == TweenProperty::Alpha ? m_Color.a : p == TweenProperty::Width ? m_Width : m_Height;
  }
  void SetTweenFloat(TweenProperty p, float v) override {
    if (p == TweenProperty::Alpha) m_Color.a = v;
    if (p == TweenProperty::Width) m_Width = v;
    if (p == TweenProperty::Height) m_Height = v;
  }
  Color GetTweenColor() const override { return m_Color; }
  void SetTweenColor(Color c) override { m_Color = c; }

  Color m_Color = Color::White();
  float m_Width = 100, m_Height = 50;
};

}  // namespace

TEST_F(TweenTest, EachEasingMethodAndACurveGiveTheirValueAtSetTimes) {
  struct Case {
    TweenMethod method;
    float atHalf;     // x after 0.5 s
    float atQuarter;  // after 0.2 s
  };
  // The bounce figures follow from 7.5625 t². At 0.2 that is 0.3025, so x = 3.025. At 0.5 the
  // second arc applies: 7.5625 x (0.5 - 1.5 / 2.75)² + 0.75 = 0.765625. BounceIn is the mirror
  // image, 1 - out(1 - t), which gives 0.234375 at 0.5.
  const Case cases[] = {
      {TweenMethod::Linear, 5.0f, 2.0f},
      {TweenMethod::EaseIn, 10.0f * (1.0f - std::sin(Mathf::PI / 4)), 10.0f * (1.0f - std::sin(Mathf::PI * 0.4f))},
      {TweenMethod::EaseOut, 10.0f * std::sin(Mathf::PI / 4), 10.0f * std::sin(Mathf::PI * 0.1f)},
      {TweenMethod::EaseInOut, 5.0f, 10.0f * (0.2f - std::sin(0.4f * Mathf::PI) / (2 * Mathf::PI))},
      {TweenMethod::BounceOut, 7.65625f, 3.025f},
      {TweenMethod::BounceIn, 2.34375f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    auto* o = GameObject::Create("o");
    auto* t = MakeX(o);
    t->SetMethod(c.method);
    // The frames add up to 0.2, 0.5 and 1 s, the last being the full duration, where each method
    // must land on the target.
    engine().RunFrames(2);
    EXPECT_NEAR(X(o), c.atQuarter, 1e-3);
    engine().RunFrames(3);
    EXPECT_NEAR(X(o), c.atHalf, 1e-3);
    engine().RunFrames(5);
    EXPECT_NEAR(X(o), 10.0f, 1e-4);
    EXPECT_FALSE(t->IsPlaying());
    Object::DestroyImmediate(o);
  }

  // A keyed curve that overshoots the target half way and settles on it.
  auto* o = GameObject::Create("curve");
  auto* t = MakeX(o);
  // The middle key has the value 1.2, so x = 12 at 0.5 s. The curve's result must therefore not be
  // clamped to 1 before it is applied.
  t->SetCurve(AnimationCurve{{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
  engine().RunFrames(5);
  EXPECT_NEAR(X(o), 12.0f, 1e-3);
  engine().RunFrames(5);
  EXPECT_NEAR(X(o), 10.0f, 1e-4);
}

TEST_F(TweenTest, ForwardThenReverseEndsAtEachEndOnceAndTurnsItselfOff) {
  auto* o = GameObject::Create("o");
  auto* t = MakeX(o);
  int finished = 0;
  t->AddOnFinished([&](Tweener&) { ++finished; });
  // Two frames more than the tween needs, to show that the finish is reported once and not again
  // while it rests at the end.
  engine().RunFrames(12);
  EXPECT_NEAR(X(o), 10.0f, 1e-4);
  EXPECT_FALSE(t->Enabled());
  EXPECT_EQ(finished, 1);
  engine().RunFrames(3);
  EXPECT_EQ(finished, 1);

  // Playing in reverse switches the disabled tween on again and starts from where it stands, x =
  // 10. The callback stays registered, so the second finish brings the count to 2.
  t->PlayReverse();
  EXPECT_TRUE(t->IsPlaying());
  engine().RunFrames(3);
  EXPECT_NEAR(X(o), 7.0f, 1e-3);
  EXPECT_EQ(t->Direction(), TweenDirection::Reverse);
  engine().RunFrames(8);
  EXPECT_NEAR(X(o), 0.0f, 1e-4);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(t->IsPlaying());
}

TEST_F(TweenTest, LoopWrapsAndPingPongTurnsAtEachEnd) {
  auto* a = GameObject::Create("loop");
  auto* loop = MakeX(a, TweenStyle::Loop);
  auto* b = GameObject::Create("pingpong");
  auto* pp = MakeX(b, TweenStyle::PingPong);
  // At 1.3 s the loop is 0.3 into its second round. The ping-pong has turned at 1 s and come back
  // 0.3, which leaves 1 - 0.3 = 0.7.
  engine().RunFrames(13);
  EXPECT_NEAR(X(a), 3.0f, 1e-3);
  EXPECT_NEAR(X(b), 7.0f, 1e-3);
  EXPECT_EQ(pp->Direction(), TweenDirection::Reverse);
  engine().RunFrames(9);  // 2.2 s
  EXPECT_NEAR(X(b), 2.0f, 1e-3);
  EXPECT_EQ(pp->Direction(), TweenDirection::Forward);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_TRUE(pp->IsPlaying());

  // A frame far longer than the tween still lands on the right spot.
  pp->Step(4.5f);  // 2.2 + 4.5 = 6.7 s: 0.7 of the way forward
  EXPECT_NEAR(X(b), 7.0f, 1e-3);
  EXPECT_EQ(pp->Direction(), TweenDirection::Forward);
}

TEST_F(TweenTest, DelayHoldsTheValueThenCountsOnlyTheTimePastIt) {
  auto* o = GameObject::Create("o");
  o->GetTransform()->SetLocalPosition({-1, 0, 0});
  auto* t = MakeX(o);
  t->SetDelay(0.25f);
  engine().RunFrames(2);
  // During the delay nothing is written: x keeps the object's own -1 instead of jumping to the
  // From value of 0.
  EXPECT_FLOAT_EQ(X(o), -1.0f);
  engine().RunFrames(1);  // 0.3 s: 0.05 s into the tween
  EXPECT_NEAR(X(o), 0.5f, 1e-3);

  // Reset arms the delay again and puts the start value on at once.
  t->ResetToBeginning();
  EXPECT_FLOAT_EQ(X(o), 0.0f);
  engine().RunFrames(2);
  EXPECT_FLOAT_EQ(X(o), 0.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  auto* a = GameObject::Create("scaled");
  MakeX(a);
  auto* b = GameObject::Create("unscaled");
  MakeX(b)->SetIgnoreTimeScale(true);
  engine().RunFrames(2);
  Time::SetTimeScale(0.0f);
  engine().RunFrames(3);
  // The scaled tween stands at its 0.2 s while the other gains 0.3 s. At scale 0.5 two frames then
  // add 0.1 s to the first and 0.2 s to the second.
  EXPECT_NEAR(X(a), 2.0f, 1e-3);
  EXPECT_NEAR(X(b), 5.0f, 1e-3);
  Time::SetTimeScale(0.5f);
  engine().RunFrames(2);
  EXPECT_NEAR(X(a), 3.0f, 1e-3);
  EXPECT_NEAR(X(b), 7.0f, 1e-3);
}

TEST_F(TweenTest, ZeroDurationEndsAtOnceAtItsTarget) {
  // With no duration there is nothing to repeat, so Loop and PingPong must end after one frame
  // just as Once does, with one finish.
  for (TweenStyle style : {TweenStyle::Once, TweenStyle::Loop, TweenStyle::PingPong}) {
    auto* o = GameObject::Create("o");
    auto* t = MakeX(o, style);
    t->SetDuration(0.0f);
    int finished = 0;
    t->SetOnFinished([&](Tweener&) { ++finished; });
    engine().Tick();
    EXPECT_FLOAT_EQ(X(o), 10.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->IsPlaying());
    t->PlayReverse();
    engine().Tick();
    EXPECT_FLOAT_EQ(X(o), 0.0f);
    // The callback refers to finished, which is local to this pass, so the object is destroyed at
    // once and not left to a later frame.
    Object::DestroyImmediate(o);
  }
}

TEST_F(TweenTest, SampleAppliesWithoutMovingThePlayback) {
  auto* o = GameObject::Create("o");
  auto* t = MakeX(o);
  t->SetEnabled(false);
  t->Sample(0.25f, false);
  EXPECT_FLOAT_EQ(X(o), 2.5f);
  // The factor is still 0 although x was written for 0.25: sampling shows a value and leaves the
  // tween's own position alone.
  EXPECT_FLOAT_EQ(t->Factor(), 0.0f);
  EXPECT_FALSE(t->IsPlaying());
}

TEST_F(TweenTest, WorldPositionScaleAndRotationTweensDriveTheTransform) {
  auto* parent = GameObject::Create("parent");
  parent->GetTransform()->SetLocalPosition({100, 0, 0});
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  auto* child = parent->CreateChild("child");
  auto* pos = child->AddComponent<TweenPosition>();
  pos->SetWorldSpace(true);
  pos->SetFrom({100, 0, 0});
  pos->SetTo({120, 0, 0});
  auto* scale = child->AddComponent<TweenScale>();
  scale->SetFrom({1, 1, 1});
  scale->SetTo({3, 3, 3});
  auto* rot = child->AddComponent<TweenRotation>();
  rot->SetFrom({0, 0, 0});
  rot->SetTo({0, 0, 90});
  // No duration is set here, so the halfway values rest on the default of one second.
  engine().RunFrames(5);
  EXPECT_NEAR(child->GetTransform()->Position().x, 110.0f, 1e-3);
  // World x 110 under a parent at 100 with scale 2 is (110 - 100) / 2 = 5 in local terms. A tween
  // that wrote its value as a local one would fail here.
  EXPECT_NEAR(child->GetTransform()->LocalPosition().x, 5.0f, 1e-3);
  EXPECT_NEAR(child->GetTransform()->LocalScale().y, 2.0f, 1e-3);
  EXPECT_NEAR(child->GetTransform()->LocalEulerAngles().z, 45.0f, 1e-2);
}

TEST_F(TweenTest, BeginStartsFromTheCurrentValue) {
  auto* o = GameObject::Create("o");
  o->GetTransform()->SetLocalScale({2, 2, 2});
  // Begin takes the present scale of 2 as From, so just the target is left to set. After 0.2 of
  // 0.5 s the value is 2 + 0.4 x 2 = 2.8, which is then the From of the second Begin.
  auto* t = Tweener::Begin<TweenScale>(*o, 0.5f);
  t->SetTo({4, 4, 4});
  engine().RunFrames(2);
  EXPECT_NEAR(o->GetTransform()->LocalScale().x, 2.8f, 1e-3);
  // Again on the same object: the same component, restarted.
  EXPECT_EQ(Tweener::Begin<TweenScale>(*o, 0.2f), t);
  EXPECT_EQ(o->GetComponents<TweenScale>().size(), 1u);
  EXPECT_NEAR(t->From().x, 2.8f, 1e-3);
}

TEST_F(TweenTest, ValueTweensReportThroughTheirCallback) {
  auto* o = GameObject::Create("o");
  auto* f = o->AddComponent<TweenFloat>();
  f->SetFrom(1);
  f->SetTo(3);
  std::vector<float> seen;
  f->SetOnValue([&](float v) { seen.push_back(v); });
  auto* v = o->AddComponent<TweenVector3>();
  v->SetTo({0, 8, 0});
  v->SetDuration(0.4f);
  engine().RunFrames(2);
  // The callback runs once a frame, so two frames give two values; the second is 1 + 0.2 x 2 =
  // 1.4.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[1], 1.4f, 1e-4);
  EXPECT_NEAR(f->Value(), 1.4f, 1e-4);
  EXPECT_NEAR(v->Value().y, 4.0f, 1e-4);
}

TEST_F(TweenTest, PropertyTweensDriveATweenTargetAndWarnOnceWithoutOne) {
  auto* o = GameObject::Create("widget");
  auto* w = o->AddComponent<FakeWidget>();
  auto* alpha = o->AddComponent<TweenAlpha>();
  alpha->SetFrom(1);
  alpha->SetTo(0);
  auto* width = o->AddComponent<TweenWidth>();
  width->SetFrom(100);
  width->SetTo(101);
  auto* colour = o->AddComponent<TweenColor>();
  colour->SetFrom(Color::Black());
  colour->SetTo(Color::Red());
  colour->SetDuration(0.5f);
  engine().RunFrames(4);
  EXPECT_NEAR(w->m_Color.r, 0.8f, 1e-4);  // the colour tween, added last, writes alpha too
  EXPECT_NEAR(w->m_Color.a, 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(w->m_Width, 100.0f);  // 100.4 rounds down
  engine().RunFrames(2);
  // At 0.6 s the width is 100.6, which rounds up to 101.
  EXPECT_FLOAT_EQ(w->m_Width, 101.0f);
  // With the colour tween off, the alpha tween's own value shows: after seven frames 1 - 0.7 =
  // 0.3.
  colour->SetEnabled(false);
  engine().RunFrames(1);
  EXPECT_NEAR(w->m_Color.a, 0.3f, 1e-4);

  ScopedLogCapture log(LogLevel::Warning);
  auto* bare = GameObject::Create("bare");
  bare->AddComponent<TweenFill>();  // FakeWidget has no fill, and there is none here anyway
  o->AddComponent<TweenFill>();
  // Three frames and two tweens give two warnings, so each tween warns once and not once a frame.
  // One has no target at all, the other a target that refuses Fill.
  engine().RunFrames(3);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(TweenTest, ACopiedObjectsTweenDrivesTheCopy) {
  auto* o = GameObject::Create("widget");
  o->AddComponent<FakeWidget>();
  auto* alpha = o->AddComponent<TweenAlpha>();
  alpha->SetFrom(1);
  alpha->SetTo(0);
  // This frame matters: a target found before copying is what the copy might wrongly keep, and
  // then both tweens would write to the original widget.
  engine().Tick();  // finds its target on the original
  GameObject* copy = Object::Instantiate(o);
  copy->GetComponent<TweenAlpha>()->SetFrom(0.5f);
  // The copy carries on from the same 0.1 s, so both are half way after four frames: 1 x 0.5 = 0.5
  // on the original and 0.5 x 0.5 = 0.25 on the copy.
  engine().RunFrames(4);
  EXPECT_NEAR(o->GetComponent<FakeWidget>()->m_Color.a, 0.5f, 1e-4);
  EXPECT_NEAR(copy->GetComponent<FakeWidget>()->m_Color.a, 0.25f, 1e-4);
}

TEST_F(TweenTest, PlayTweenersActsAtTheEndOfTheFrameOfTheLongest) {
  auto* host = GameObject::Create("host")->AddComponent<Plain>();
  auto* o = GameObject::Create("o");
  auto* a = MakeX(o);
  a->SetDuration(0.3f);
  auto* b = o->AddComponent<TweenScale>();
  b->SetDuration(0.2f);
  b->SetDelay(0.25f);
  auto* looping = o->AddComponent<TweenRotation>();
  looping->SetStyle(TweenStyle::Loop);
  auto* other = o->AddComponent<TweenFloat>();
  other->SetGroup(1);
  // New tweens would play by themselves, so they are switched off to show that PlayTweeners is
  // what starts them.
  for (Tweener* t : o->GetComponents<Tweener>()) t->SetEnabled(false);

  std::int64_t calledAt = -1;
  FramePhase phase = FramePhase::Idle;
  // The callback waits for a 0.3 s and b 0.25 + 0.2 = 0.45 s. The looping tween is started but not
  // waited for, as it would not finish, and the one in group 1 is left alone.
  PlayTweeners(*host, *o, true, [&] {
    calledAt = Time::FrameCount();
    phase = engine().Phase();
  });
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_TRUE(looping->IsPlaying());
  EXPECT_FALSE(other->IsPlaying());
  engine().RunFrames(4);
  EXPECT_EQ(calledAt, -1);
  engine().RunFrames(2);
  EXPECT_EQ(calledAt, 5);  // b ends 0.45 s in, on frame 5
  EXPECT_EQ(phase, FramePhase::EndOfFrame);

  // In reverse every tween starts from its end.
  PlayTweeners(*host, *o, false);
  // No frame has run since the call, so the end value is written by the call itself.
  EXPECT_FLOAT_EQ(X(o), 10.0f);
}
