#pragma once
// Marks a camera as one touches go through. The highest camera with a hit takes the touch.
#include "engine/core/game_object.h"

#include <cstdint>

namespace engine {

class UICamera : public Cloneable<UICamera> {
 public:
  // Layers whose colliders get touches; by default those the camera draws.
  std::uint32_t EventReceiverMask() const { return m_Mask; }
  void SetEventReceiverMask(std::uint32_t mask) {
    m_Mask = mask;
    m_MaskSet = true;
  }
  std::uint32_t EffectiveMask() const;

 private:
  std::uint32_t m_Mask = 0xFFFFFFFFu;
  bool m_MaskSet = false;
};

}  // namespace engine
