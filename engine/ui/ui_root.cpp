#include "engine/ui/ui_root.h"

#include "engine/core/device.h"
#include "engine/render/atlas.h"

#include <cmath>

namespace engine {

int UIRoot::ActiveHeight() const {
  int sw = std::max(1, Device::ScreenWidth()), sh = std::max(1, Device::ScreenHeight());
  if (m_Scaling == UIRootScaling::Flexible) return std::clamp(sh, m_MinimumHeight, m_MaximumHeight);
  float screenAspect = static_cast<float>(sw) / sh;
  float designAspect = static_cast<float>(m_ManualWidth) / std::max(1, m_ManualHeight);
  if (m_FitWidth && m_FitHeight) {
    // Everything of the design stays on screen: a narrower screen shows more height.
    if (screenAspect < designAspect) return Mathf::RoundToInt(m_ManualWidth / screenAspect);
    return m_ManualHeight;
  }
  if (m_FitWidth) return Mathf::RoundToInt(m_ManualWidth / screenAspect);
  return m_ManualHeight;
}

float UIRoot::PixelSizeAdjustment() const {
  return static_cast<float>(ActiveHeight()) / std::max(1, Device::ScreenHeight());
}

void UIRoot::UpdateScale() {
  Transform* t = GetTransform();
  if (!t) return;
  float s = 2.0f / static_cast<float>(std::max(1, ActiveHeight()));
  Vector3 current = t->LocalScale();
  if (current.x != s || current.y != s || current.z != s) t->SetLocalScale({s, s, s});
  // Sprites stay sharp on the screen's pixels: atlases follow its step of screen pixels per design unit.
  Atlases::RasteriseForScale(Atlases::ScaleStep(1.0f / PixelSizeAdjustment()));
}

}  // namespace engine
