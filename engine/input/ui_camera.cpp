/*
 * Chooses the layers that take touches: an explicitly set mask beats the camera's culling mask.
 */
#include "engine/input/ui_camera.h"

#include "engine/render/camera.h"

namespace engine {

std::uint32_t UICamera::EffectiveMask() const {
  if (m_MaskSet) return m_Mask;
  const Camera* cam = GetComponent<Camera>();
  return cam ? cam->CullingMask() : m_Mask;
}

}  // namespace engine
