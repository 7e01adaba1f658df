// A particle object that switches itself off once its systems have played out.
#include "game/presentation/effects/effect_auto_deactive.h"
#include "effect_scene.h"
#include "engine/motion/particle_system.h"

namespace effects_test {
namespace {

class AutoDeactive : public EffectScene {};

TEST_F(AutoDeactive, LivesTheLongestDurationPlusStartLifetimeFromEachEnabling) {
  engine::GameObject* o = Child("Burst");
  auto* a = o->AddComponent<engine::ParticleSystem>();
  a->SetDuration(1.0f);
  a->SetStartLifetime(engine::ParticleRange::Of(0.5f));
  auto* b = Child("Inner", o)->AddComponent<engine::ParticleSystem>();
  b->SetDuration(0.8f);
  b->SetStartLifetime(engine::ParticleRange::Of(1.0f));
  auto* auto_ = o->AddComponent<BFEffectAutoDeactive>();
  Frame();
  ASSERT_TRUE(auto_->IsInitialized());
  EXPECT_FLOAT_EQ(auto_->Lifetime(), 1.8f);
  int frames = 0;
  while (o->ActiveSelf() && frames < 300) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 1.8f, 2 * kFrame);
  // Enabled again: a new countdown.
  o->SetActive(true);
  Frame(30);
  EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(AutoDeactive, WithoutParticlesItGoesOnTheFirstFrameAfterLooking) {
  engine::GameObject* o = Child("Empty");
  o->AddComponent<BFEffectAutoDeactive>();
  Frame();
  EXPECT_TRUE(o->ActiveSelf());
  Frame();
  EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace
}  // namespace effects_test
