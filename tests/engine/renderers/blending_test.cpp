// Additive blending from the widgets that draw effects: a golden frame of glows, sparks and a
// bolt drawn normally on the left and additively on the right, and the blend mode each kind of
// renderer hands the draw list (its own, or its material's).
#include "engine/motion/particle_system.h"
#include "engine/render/golden.h"
#include "engine/render/material.h"
#include "engine/renderers/explosion.h"
#include "engine/renderers/line_renderer.h"
#include "engine/renderers/mesh_renderer.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/ui_scene.h"

namespace engine {
namespace {

using testing::MatchesGolden;
using testing::PixelAt;

class Blending : public testing::UiScene {
 protected:
  Blending() { m_Effects = Atlases::Load("Atlas/Effect/Effect"); }

  Sprite* Glow(GameObject* parent, Vector3 at, Color colour, int size, BlendMode mode) {
    GameObject* o = Child("glow", parent, at);
    auto* s = o->AddComponent<Sprite>();
    s->SetAtlas(m_Effects);
    s->SetSpriteName("flash");
    s->SetDimensions(size, size);
    s->SetColor(colour);
    s->SetDepth(2);
    s->SetBlend(mode);
    return s;
  }
  // Three glows that overlap, sparks around them and a bolt under them, all in one mode.
  void Cluster(float x, BlendMode mode) {
    GameObject* group = Child(mode == BlendMode::Additive ? "additive" : "normal", nullptr, {x, 0, 0});
    Glow(group, {0, 150, 0}, Color(1, 0.55f, 0.15f, 1), 120, mode);
    Glow(group, {-30, 100, 0}, Color(0.2f, 0.7f, 1, 1), 110, mode);
    Glow(group, {30, 100, 0}, Color(1, 0.3f, 0.8f, 1), 110, mode);
    GameObject* sparks = Child("sparks", group, {0, -40, 0});
    auto* p = sparks->AddComponent<ParticleSystem>();
    p->SetMaxParticles(30);
    p->SetLoop(false);
    p->SetPlayOnAwake(false);
    p->SetDuration(1.0f);
    p->SetRateOverTime(0);
    p->SetBursts({{0.0f, 30}});
    p->SetShape(ParticleShape::Circle, 4.0f);
    p->SetStartSpeed({40, 90});
    p->SetStartLifetime({1.0f, 1.0f});
    p->SetStartSize({14, 22});
    p->SetStartColor(ParticleColor::Single(Color(1, 0.85f, 0.3f, 0.8f)));
    auto* r = sparks->AddComponent<ParticleRenderer>();
    r->SetAtlas(m_Effects);
    r->SetSpriteName("spark");
    r->SetDepth(3);
    r->SetBlend(mode);
    p->Play();
    // The bolt: a line whose material sets the mode.
    auto* bolt = Child("bolt", group, {0, -180, 0})->AddComponent<LineRenderer>();
    bolt->SetPositions({{-50, 40, 0}, {-10, 10, 0}, {-25, -10, 0}, {20, -45, 0}, {10, -15, 0}, {50, -30, 0}});
    bolt->SetWidth(14, 6);
    bolt->SetColors(Color(0.5f, 0.8f, 1, 0.9f), Color(0.9f, 0.95f, 1, 0.9f));
    bolt->Materials().Instance().SetBlend(mode);
    bolt->SetSortingOrder(4);
  }

  std::shared_ptr<Atlas> m_Effects;
};

TEST_F(Blending, AnAdditiveGlowAgainstTheSameGlowDrawnNormally) {
  ASSERT_TRUE(m_Effects);
  AddSprite(Child("back"), "white", kWidth, kHeight, SpriteType::Simple, -10)
      ->SetGradient(true, Color(0.16f, 0.2f, 0.36f, 1), Color(0.06f, 0.07f, 0.14f, 1));
  AddSprite(Child("board", nullptr, {0, 40, 0}), "panel_frame", 300, 220, SpriteType::Sliced, 0);
  Cluster(-90, BlendMode::Alpha);
  Cluster(90, BlendMode::Additive);
  Frame(12);
  SDL_Surface* f = m_Renderer->FrameSurface();
  EXPECT_TRUE(MatchesGolden(f, testing::GoldenDir(__FILE__), "additive_glow"));
  // Where the three glows overlap, light adds up past any one of them; drawn normally the top
  // one covers the rest.
  Vector2 normal = Screen(-90, 115), added = Screen(90, 115);
  std::uint32_t n = PixelAt(f, static_cast<int>(normal.x), kHeight - static_cast<int>(normal.y));
  std::uint32_t a = PixelAt(f, static_cast<int>(added.x), kHeight - static_cast<int>(added.y));
  auto sum = [](std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
  EXPECT_GT(sum(a), sum(n) + 60) << std::hex << a << " against " << n;
}

TEST_F(Blending, EachRendererHandsTheDrawListItsModeAndACopyKeepsIt) {
  auto* sprite = AddSprite(Child("sprite"), "white", 20, 20);
  sprite->SetBlend(BlendMode::Additive);
  // A material renderer draws in its material's mode: the shared one until it has its own.
  auto shared = std::make_shared<Material>("glow");
  shared->SetBlend(BlendMode::Additive);
  auto* mesh = Child("mesh")->AddComponent<MeshRenderer>();
  mesh->SetMesh(Mesh::Quad(20, 20));
  mesh->Materials().SetShared(shared);
  auto* plain = Child("plain")->AddComponent<MeshRenderer>();
  plain->SetMesh(Mesh::Quad(20, 20));
  auto* boom = Child("boom")->AddComponent<Explosion>();
  boom->SetBlend(BlendMode::Additive);
  boom->Play(Time::ScaledTime());
  GameObject* copy = Object::Instantiate(sprite->GetGameObject(), m_Root->GetTransform());
  Frame();
  auto modeOf = [&](const Widget* w) {
    int found = 0;
    BlendMode mode = BlendMode::Alpha;
    for (const DrawItem& item : m_Renderer->LastDrawList().Items())
      if (item.order.widgetCreation == w->CreationOrder()) {
        ++found;
        EXPECT_TRUE(found == 1 || item.blend == mode) << "one widget, one mode";
        mode = item.blend;
      }
    EXPECT_GT(found, 0);
    return mode;
  };
  EXPECT_EQ(modeOf(sprite), BlendMode::Additive);
  EXPECT_EQ(modeOf(copy->GetComponent<Sprite>()), BlendMode::Additive);
  EXPECT_EQ(modeOf(mesh), BlendMode::Additive);
  EXPECT_EQ(modeOf(plain), BlendMode::Alpha);
  EXPECT_EQ(modeOf(boom), BlendMode::Additive);
  // Setting the mode on a material renderer writes its own instance, not the shared material.
  plain->Materials().SetShared(shared);
  plain->SetBlend(BlendMode::Alpha);
  EXPECT_EQ(shared->Blend(), BlendMode::Additive);
  Frame();
  EXPECT_EQ(modeOf(plain), BlendMode::Alpha);
  EXPECT_EQ(modeOf(mesh), BlendMode::Additive);
}

}  // namespace
}  // namespace engine
