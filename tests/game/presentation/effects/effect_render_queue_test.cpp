// Particle renderers that follow a widget's draw call.
#include "game/presentation/effects/effect_render_queue.h"
#include "effect_scene.h"
#include "engine/renderers/particle_renderer.h"

namespace effects_test {
namespace {

// Puts a BFEffectRenderQueue between a widget and two particle renderers and checks what reaches
// the renderers. The constructor builds the chain of widget, sync object and particle children,
// since the sync finds its widget among its ancestors. Each test then changes the sync or the
// widget, runs frames and reads the queues or the enabled flags.
class RenderQueue : public EffectScene {
 protected:
  RenderQueue() {
    m_Widget = AddSprite(Child("Target"), "white", 40, 40, engine::SpriteType::Simple, 6);
    engine::GameObject* fx = Child("Fx", m_Widget->GetGameObject());
    m_Sync = fx->AddComponent<BFEffectRenderQueue>();
    m_Own = Child("Sparks", fx)->AddComponent<engine::ParticleRenderer>();
    // This renderer gets a material name of its own and so follows the widget; `m_Shared` keeps
    // the default material and must stay at the base queue.
    m_Own->SetMaterialName("Sparks (Instance)");
    m_Shared = Child("Glow", fx)->AddComponent<engine::ParticleRenderer>();
  }
  engine::Sprite* m_Widget = nullptr;
  BFEffectRenderQueue* m_Sync = nullptr;
  engine::ParticleRenderer* m_Own = nullptr;
  engine::ParticleRenderer* m_Shared = nullptr;
};

TEST_F(RenderQueue, FrontBackAndSameWriteAroundTheWidgetsQueuePlusTheOffset) {
  // The widget has depth 6, hence base + 6. In the last case below, the front step of 1 and the
  // offset of 10 give q + 11.
  const int q = engine::ParticleRenderer::kBaseQueue + 6;
  struct Case {
    BFEffectRenderQueue::EffectRenderQueueType type;
    int offset, expected;
  };
  using T = BFEffectRenderQueue::EffectRenderQueueType;
  for (Case c : {Case{T::FRONT, 0, q + 1}, Case{T::BACK, 0, q - 1}, Case{T::SAME, 0, q}, Case{T::FRONT, 10, q + 11}}) {
    m_Sync->m_type = c.type;
    m_Sync->m_QueueOffset = c.offset;
    m_Sync->RecalcRenderQueue();
    Frame(2);
    EXPECT_EQ(m_Own->RenderQueue(), c.expected);
    EXPECT_EQ(m_Shared->RenderQueue(), engine::ParticleRenderer::kBaseQueue) << "the default material keeps its queue";
  }
}

TEST_F(RenderQueue, AHiddenWidgetSwitchesTheParticlesOffUntilItIsDrawnAgain) {
  Frame(2);
  ASSERT_TRUE(m_Own->Enabled());
  m_Widget->SetAlpha(0.0f);
  Frame();
  EXPECT_FALSE(m_Own->Enabled());
  EXPECT_FALSE(m_Sync->RenderersEnabled());
  m_Widget->SetAlpha(1.0f);
  // The depth changes while the particles are off, so the queue has to be worked out afresh on
  // return: 9 plus the front step of 1 gives base + 10.
  m_Widget->SetDepth(9);
  Frame();
  EXPECT_TRUE(m_Own->Enabled());
  EXPECT_EQ(m_Own->RenderQueue(), engine::ParticleRenderer::kBaseQueue + 10);
}

TEST_F(RenderQueue, WithoutAWidgetAboveNothingHappens) {
  // Created outside the scene's root, so there is no widget among its ancestors.
  engine::GameObject* lone = engine::GameObject::Create("Lone");
  auto* sync = lone->AddComponent<BFEffectRenderQueue>();
  auto* r = lone->AddComponent<engine::ParticleRenderer>();
  r->SetMaterialName("Own");
  Frame(2);
  EXPECT_EQ(sync->Target(), nullptr);
  EXPECT_EQ(r->RenderQueue(), engine::ParticleRenderer::kBaseQueue);
}

}  // namespace
}  // namespace effects_test
