// Particles and the explosion drawn as widgets: a golden frame of a burst, and what they draw
// when (nothing before a start or after the end, nothing without live particles).
#include "engine/renderers/particle_renderer.h"
#include "engine/motion/particle_system.h"
#include "engine/render/golden.h"
#include "engine/renderers/explosion.h"
#include "engine/ui/ui_scene.h"

namespace engine {
namespace {

// From the source tree, wherever the test runs (ctest runs it in the build's tests folder).
inline std::filesystem::path GoldenDirectory() {
  return std::filesystem::path(VELMIRA_TEST_CONTENT_DIR).parent_path() / "tests/engine/renderers/golden";
}

using testing::MatchesGolden;

class ParticleDrawing : public testing::UiScene {
 protected:
  ParticleSystem* Burst(const char* name, Vector3 at, Color color, int count, float speed) {
    GameObject* o = Child(name, nullptr, at);
    auto* p = o->AddComponent<ParticleSystem>();
    p->SetMaxParticles(count);
    p->SetLoop(false);
    p->SetPlayOnAwake(false);
    p->SetDuration(1.0f);
    p->SetRateOverTime(0);
    p->SetBursts({{0.0f, count}});
    p->SetShape(ParticleShape::Circle, 4.0f);
    p->SetStartSpeed({speed * 0.5f, speed});
    p->SetStartLifetime({0.8f, 1.0f});
    p->SetStartSize({10, 18});
    p->SetStartColor(ParticleColor::Single(color));
    p->SetColorOverLifetime(Gradient({}, {{1.0f, 0.0f}, {0.0f, 1.0f}}));
    auto* r = o->AddComponent<ParticleRenderer>();
    r->SetAtlas(m_Atlas);
    r->SetSpriteName("white");
    r->SetDepth(2);
    return p;
  }
  int QuadsOf(const void* texture) {
    int n = 0;
    for (const DrawItem& item : m_Renderer->LastDrawList().Items())
      if (item.texture == texture) n += static_cast<int>(item.quadCount);
    return n;
  }
};

TEST_F(ParticleDrawing, ABurstOfSparksAndStretchedStreaksOverASprite) {
  ASSERT_TRUE(m_Atlas);
  AddSprite(Child("back"), "white", kWidth, kHeight, SpriteType::Simple, -10)
      ->SetGradient(true, Color(0.1f, 0.12f, 0.25f, 1), Color(0.05f, 0.05f, 0.1f, 1));
  AddSprite(Child("icon", nullptr, {0, 120, 0}), "icon_star", 64, 64, SpriteType::Simple, 0);
  Burst("sparks", {0, 120, 0}, Color(1, 0.8f, 0.2f, 1), 40, 160)->Play();
  ParticleSystem* streaks = Burst("streaks", {0, -120, 0}, Color(0.4f, 0.8f, 1, 1), 24, 240);
  streaks->GetComponent<ParticleRenderer>()->SetLengthScale(0.25f);
  streaks->SetStartSize({4, 6});
  streaks->Play();
  Frame(20);
  EXPECT_TRUE(MatchesGolden(m_Renderer->FrameSurface(), GoldenDirectory(), "particle_burst"));
}

TEST_F(ParticleDrawing, OneQuadPerLiveParticleAndNoneOnceTheyDie) {
  ParticleSystem* p = Burst("sparks", {}, Color::White(), 12, 50);
  const void* texture = m_Atlas->GetTexture();
  Frame();
  EXPECT_EQ(QuadsOf(texture), 0) << "not played yet";
  p->Play();
  Frame(2);
  EXPECT_EQ(QuadsOf(texture), 12);
  Frame(80);
  EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_EQ(QuadsOf(texture), 0);
}

TEST_F(ParticleDrawing, TheRenderQueueOrdersTheParticlesAgainstTheWidgetsBesideThem) {
  auto* r = Child("p")->AddComponent<ParticleRenderer>();
  r->SetRenderQueue(ParticleRenderer::kBaseQueue + 4);
  EXPECT_EQ(r->Depth(), 4);
  r->SetRenderQueue(ParticleRenderer::kBaseQueue - 1);
  EXPECT_EQ(r->Depth(), -1);
  EXPECT_EQ(r->MaterialName(), ParticleRenderer::kDefaultMaterial);
}

TEST_F(ParticleDrawing, TheExplosionDrawsOnlyWithinItsDurationFromItsStartTime) {
  auto* e = Child("boom")->AddComponent<Explosion>();
  e->SetSize(120);
  e->SetDuration(0.5f);
  e->SetBubbleCount(8);
  Frame();
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(QuadsOf(nullptr), 0);
  e->Play(Time::ScaledTime());
  Frame(6);
  EXPECT_TRUE(e->IsPlaying());
  // Flash and bubbles, drawn as plain quads without an atlas.
  EXPECT_EQ(QuadsOf(nullptr), 9);
  Frame(30);
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(QuadsOf(nullptr), 0);
  // A zero duration is over at once, never a division by zero.
  e->SetDuration(0.0f);
  e->Play(Time::ScaledTime());
  EXPECT_FALSE(e->IsPlaying());
}

}  // namespace
}  // namespace engine
