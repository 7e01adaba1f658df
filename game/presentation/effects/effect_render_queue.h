#pragma once
// Ties the particle renderers under an object to one widget's draw call: every late frame the
// renderers take a render queue just in front of, just behind or equal to the widget's (plus
// an offset), so effects sit between the board's widgets; while the widget is not drawn the
// particle renderers are off. The queue is written only when it changes.
#include "engine/core/game_object.h"

#include <vector>

namespace engine {
class ParticleRenderer;
class Widget;
}  // namespace engine

class BFEffectRenderQueue : public engine::Cloneable<BFEffectRenderQueue> {
 public:
  enum class EffectRenderQueueType : int32_t { FRONT = 0, BACK = 1, SAME = 2 };

  EffectRenderQueueType m_type = EffectRenderQueueType::FRONT;
  int m_QueueOffset = 0;

  void InitRenderer();
  void ForceUpdate() { Sync(); }
  void SetTarget(engine::Widget* target);
  engine::Widget* Target() const { return m_Target.Get(); }
  void RecalcRenderQueue() {
    m_LastRenderQueue = 0;
    m_TargetSortingOrder = 0;
  }
  bool RenderersEnabled() const { return m_RenderersEnabled; }
  int TargetSortingOrder() const { return m_TargetSortingOrder; }

  // The widget's draw call this frame: whether it is drawn, its queue and sorting order.
  static bool DrawCallOf(engine::Widget* widget, int& queue, int& sortingOrder);

 protected:
  void LateUpdate() override { Sync(); }

 private:
  void Sync();
  void SetRenderersEnabled(bool enabled);
  void Write(int queue);

  engine::Ref<engine::Widget> m_Target;
  bool m_Initialized = false;
  bool m_RenderersEnabled = true;
  int m_LastRenderQueue = 0;
  int m_TargetSortingOrder = 0;
  std::vector<engine::Ref<engine::ParticleRenderer>> m_ParticleRenderers;
};
