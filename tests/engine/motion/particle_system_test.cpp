/*
 * Emits particles at a known rate, lifetime and speed and checks how many are alive and what state
 * they are in after a number of 0.1 s frames. Make gives ten births a second and a life of one
 * second, so one frame adds one particle and the count levels off near 10. Automatic play is off,
 * so a test starts emission with Play or adds particles directly with Emit.
 */
#include "engine/motion/particle_system.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::EngineTest;

namespace {
class ParticleTest : public EngineTest {
 protected:
  // 10 particles a second, each living one second; frames are 0.1 s.
  ParticleSystem* Make(GameObject* parent = nullptr) {
    auto* o = parent ? parent->CreateChild("fx") : GameObject::Create("fx");
    auto* p = o->AddComponent<ParticleSystem>();
    p->SetRateOverTime(10);
    p->SetStartLifetime(ParticleRange::Of(1.0f));
    p->SetStartSpeed(ParticleRange::Of(2.0f));
    p->SetPlayOnAwake(false);
    return p;
  }
};
}  // namespace

TEST_F(ParticleTest, EmitsAtItsRateUpToItsPoolAndLivesItsLifetime) {
  auto* p = Make();
  p->Play();
  engine().RunFrames(5);
  EXPECT_EQ(p->ParticleCount(), 5);
  engine().RunFrames(15);
  // By 2 s, 20 have been born and those from the first second are gone: 10 a second x 1 s of life
  // = 10. The margin of one allows for rounding in the summed frame times.
  EXPECT_NEAR(p->ParticleCount(), 10, 1);  // as many born as die
  EXPECT_TRUE(p->IsEmitting());

  auto* full = Make();
  full->SetRateOverTime(1000);
  full->SetMaxParticles(20);
  full->Play();
  // 1000 a second would be 100 in one frame; the pool holds 20. Emit returns the number it really
  // made, so a full pool gives 0.
  engine().RunFrames(2);
  EXPECT_EQ(full->ParticleCount(), 20);
  EXPECT_EQ(full->Emit(5), 0);
}

TEST_F(ParticleTest, AOnceSystemStopsEmittingAfterItsDurationAndDiesOut) {
  auto* p = Make();
  p->SetLoop(false);
  p->SetDuration(1.0f);
  p->SetBursts({{0.0f, 5}});
  p->Play();
  engine().Tick();
  EXPECT_EQ(p->ParticleCount(), 6);  // the burst and one from the rate
  // This brings the time to 1.1 s, past the 1 s duration. Emission has ended, but particles born
  // shortly before still have most of their second left, so the system is alive without emitting.
  engine().RunFrames(10);
  EXPECT_FALSE(p->IsEmitting());
  EXPECT_TRUE(p->IsAlive());
  engine().RunFrames(11);
  EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_FALSE(p->IsAlive());
  EXPECT_FALSE(p->IsPlaying());
}

TEST_F(ParticleTest, PrewarmStartsFull) {
  auto* p = Make();
  p->SetDuration(2.0f);
  p->SetPrewarm(true);
  p->Play();
  // No frame runs between Play and this check. The 2 s duration would give 20 births, of which the
  // 10 from the last second are still alive.
  EXPECT_NEAR(p->ParticleCount(), 10, 1);
}

TEST_F(ParticleTest, EmittedParticlesMoveAndCanBeReadAndWritten) {
  auto* p = Make();
  EXPECT_EQ(p->Emit(3), 3);
  engine().RunFrames(5);
  ASSERT_EQ(p->ParticleCount(), 3);
  std::vector<Particle> live(8);
  ASSERT_EQ(p->GetParticles(live.data(), 8), 3);
  EXPECT_NEAR(live[0].position.y, 1.0f, 1e-4);  // point shape: straight up at 2 per second
  EXPECT_NEAR(live[0].remainingLifetime, 0.5f, 1e-4);

  // A particle is removed by setting its remaining lifetime to 0 and writing the array back; it
  // goes on the next frame.
  live[0].remainingLifetime = 0;
  live[1].position = {7, 7, 7};
  p->SetParticles(live.data(), 3);
  engine().Tick();
  ASSERT_EQ(p->ParticleCount(), 2);
  p->GetParticles(live.data(), 8);
  bool moved = false;
  // Both survivors are searched because their order after a removal is not relied on. The x of 7
  // is unchanged by the frame, as the motion is along y.
  for (int i = 0; i < 2; ++i) moved = moved || live[static_cast<std::size_t>(i)].position.x == 7.0f;
  EXPECT_TRUE(moved);
}

TEST_F(ParticleTest, ColoursSheetFramesAndShapeScale) {
  auto* p = Make();
  p->SetStartColor(ParticleColor::Between(Color::Red(), Color::Blue()));
  p->SetColorOverLifetime(Gradient({}, {{1.0f, 0.0f}, {0.0f, 1.0f}}));
  p->SetTextureSheet(2, 2, 1.0f);
  p->SetShape(ParticleShape::Box);
  p->SetShapeScale({2, 0, 0});
  // A fixed seed keeps the random mixes the same from run to run, which the spread checks on minR
  // and maxR depend on.
  p->SetRandomSeed(42);
  p->Emit(50);
  engine().RunFrames(5);
  std::vector<Particle> live(50);
  ASSERT_EQ(p->GetParticles(live.data(), 50), 50);
  float minR = 1, maxR = 0;
  for (const Particle& q : live) {
    // Red and blue are mixed by one random share, so the two channels add up to 1. At half of the
    // lifetime alpha has fallen from 1 to 0.5, and the 2 x 2 sheet has reached frame 4 x 0.5 = 2.
    EXPECT_NEAR(q.startColor.r + q.startColor.b, 1.0f, 1e-4);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-3);
    EXPECT_EQ(q.sheetFrame, 2);
    EXPECT_LE(std::fabs(q.position.x), 1.0f);
    EXPECT_FLOAT_EQ(q.position.z, 0.0f);
    minR = std::min(minR, q.startColor.r);
    maxR = std::max(maxR, q.startColor.r);
  }
  EXPECT_LT(minR, 0.3f);
  EXPECT_GT(maxR, 0.7f);

  Gradient g({{Color::Black(), 0}, {Color::White(), 1}}, {{0.5f, 0}});
  EXPECT_NEAR(g.Evaluate(0.25f).r, 0.25f, 1e-5);
  // Past the last key the gradient holds its end value, and a single alpha key applies at any
  // time.
  EXPECT_FLOAT_EQ(g.Evaluate(2).a, 0.5f);
  EXPECT_FLOAT_EQ(Gradient().Evaluate(0.3f).a, 1.0f);
}

TEST_F(ParticleTest, PlayAndStopReachChildrenWhenAsked) {
  auto* root = GameObject::Create("effect");
  auto* parent = root->AddComponent<ParticleSystem>();
  parent->SetPlayOnAwake(false);
  auto* child = Make(root);
  parent->Play(false);
  EXPECT_FALSE(child->IsPlaying());
  parent->Play();
  EXPECT_TRUE(child->IsPlaying());
  engine().RunFrames(3);
  // The three particles made in three frames are gone at once, with no frame in between, so the
  // stop both reached the child and cleared it.
  parent->Stop(true, true);
  EXPECT_EQ(child->ParticleCount(), 0);
  EXPECT_FALSE(child->IsPlaying());

  child->Play();
  Time::SetTimeScale(0);
  engine().RunFrames(3);
  EXPECT_EQ(child->ParticleCount(), 0);
  child->SetUseUnscaledTime(true);
  engine().RunFrames(3);
  EXPECT_EQ(child->ParticleCount(), 3);
}

TEST_F(ParticleTest, NonsenseWrittenBackOrAHugeRateIsSurvived) {
  auto* p = Make();
  p->SetMaxParticles(30);
  p->SetRateOverTime(1e30f);
  p->SetTextureSheet(4, 4, 1e30f);
  p->Play();
  engine().Tick();
  // The births due in one frame are far beyond what an int can hold; the count must still end
  // exactly at the pool size.
  EXPECT_EQ(p->ParticleCount(), 30);

  std::vector<Particle> odd(3);
  odd[0].startLifetime = 0;
  odd[0].remainingLifetime = 5;
  odd[1].startLifetime = std::nanf("");
  odd[1].remainingLifetime = 5;
  odd[2].remainingLifetime = std::nanf("");
  // Emission has to stop first, or the huge rate would refill the pool on the next frame and hide
  // how the three written particles fared.
  p->Stop();
  p->SetParticles(odd.data(), 3);
  engine().Tick();
  EXPECT_EQ(p->ParticleCount(), 2);  // the one with no lifetime left went
}
