#pragma once
// The widgets drawn outside the toolkit's own batches (lines, meshes, rig parts): each has a
// material slot and a sorting order. Their place in the panel's widget order is the material's
// render queue over the base queue plus the sorting order, taken every late frame, so a queue
// written into a shared material (or one renderer's instance) moves what draws with it next to
// the widget whose draw call it follows.
#include "engine/render/material.h"
#include "engine/ui/widget.h"

namespace engine {

class MaterialRenderer : public Widget {
 public:
  MaterialSlot& Materials() { return m_Material; }
  const MaterialSlot& Materials() const { return m_Material; }

  int SortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) {
    m_SortingOrder = order;
    SyncDepth();
  }
  // Writes the queue into this renderer's own material instance.
  void SetRenderQueue(int queue) {
    m_Material.Instance().SetRenderQueue(queue);
    SyncDepth();
  }
  BlendMode Blend() const override { return m_Material.Current().Blend(); }
  // Writes the mode into this renderer's own material instance.
  void SetBlend(BlendMode mode) override { m_Material.Instance().SetBlend(mode); }
  void SyncDepth() { SetDepth(m_Material.Current().RenderQueue() - Material::kDefaultQueue + m_SortingOrder); }

 protected:
  void LateUpdate() override {
    Widget::LateUpdate();
    SyncDepth();
  }
  // The material's tint on the widget's colour.
  Color Tint() const { return GetColor() * m_Material.Current().GetColor(); }

 private:
  MaterialSlot m_Material;
  int m_SortingOrder = 0;
};

}  // namespace engine
