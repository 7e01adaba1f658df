/*
 * Finds the widget to follow, reads where it is drawn and gives the particle renderers under the
 * object a matching render queue. Sync does the work: the first call with a target may just
 * collect the renderers, and later calls switch them or write the queue.
 */
#include "game/presentation/effects/effect_render_queue.h"

#include "engine/renderers/particle_renderer.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

void BFEffectRenderQueue::InitRenderer() {
  m_ParticleRenderers.clear();
  bool anyEnabled = false;
  if (engine::GameObject* o = GetGameObject())
    for (engine::ParticleRenderer* r : o->GetComponentsInChildren<engine::ParticleRenderer>(true)) {
      m_ParticleRenderers.emplace_back(r);
      anyEnabled = anyEnabled || r->Enabled();
    }
  // False if all were off, so the first drawn frame switches them on. If one was on, the others
  // stay off until the widget has been hidden once.
  m_RenderersEnabled = anyEnabled;
  m_Initialized = true;
}

void BFEffectRenderQueue::SetTarget(engine::Widget* target) {
  m_Target = target;
  Sync();
}

bool BFEffectRenderQueue::DrawCallOf(engine::Widget* widget, int& queue, int& sortingOrder) {
  if (!widget || !widget->IsActiveAndEnabled() || !(widget->FinalAlpha() > 0.0f)) return false;
  queue = engine::ParticleRenderer::kBaseQueue + widget->Depth();
  engine::Panel* panel = widget->GetPanel();
  sortingOrder = panel ? panel->SortingOrder() : 0;
  return true;
}

void BFEffectRenderQueue::SetRenderersEnabled(bool enabled) {
  if (m_RenderersEnabled == enabled) return;
  m_RenderersEnabled = enabled;
  for (auto& r : m_ParticleRenderers)
    if (r) r->SetEnabled(enabled);
}

void BFEffectRenderQueue::Write(int queue) {
  for (auto& r : m_ParticleRenderers) {
    // The shared default material is never written: every renderer on it would move.
    if (!r || !r->HasMaterial() || r->MaterialName() == engine::ParticleRenderer::kDefaultMaterial) continue;
    r->SetRenderQueue(queue);
  }
}

void BFEffectRenderQueue::Sync() {
  engine::GameObject* o = GetGameObject();
  // Searched for again whenever the target is gone.
  if (!m_Target && o && o->Parent()) m_Target = o->GetComponentInParent<engine::Widget>(true);
  engine::Widget* target = m_Target.Get();
  if (!target) return;
  if (!m_Initialized && m_ParticleRenderers.empty()) {
    InitRenderer();
    return;
  }
  int q = 0;
  if (!DrawCallOf(target, q, m_TargetSortingOrder)) {
    SetRenderersEnabled(false);
    return;
  }
  SetRenderersEnabled(true);
  switch (m_type) {
    case EffectRenderQueueType::FRONT:
      q += 1;
      break;
    case EffectRenderQueueType::BACK:
      q -= 1;
      break;
    case EffectRenderQueueType::SAME:
      break;
  }
  // The offset is not compared, so after a change of m_QueueOffset an unchanged q is written again
  // only after RecalcRenderQueue. Depth 12 with FRONT gives the base plus 13.
  if (q == m_LastRenderQueue) return;
  m_LastRenderQueue = q;
  Write(q + m_QueueOffset);
}
