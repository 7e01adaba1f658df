/*
 * Turns the distance between the first two touches into a clamped zoom, one frame at a time.
 * Update keeps the gesture's decision and the last distance between calls, so it must also run on
 * frames with fewer than two touches, which reset both for the next gesture.
 */
#include "game/screens/lobby/kitchen_pinch.h"

#include <algorithm>
#include <cmath>

#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"

float BFKitchenPinch::ZoomFactor() {
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  return p ? p->m_FieldKitchenZoomInOutFactor : 0.03f;
}

float BFKitchenPinch::Update(const Frame& frame, float* centreX) {
  if (frame.Touches.size() < 2) {
    m_State = KitchenPinchState::None;
    m_Previous = 0.0f;
    return m_Scale;
  }
  if (frame.Blocked || m_State == KitchenPinchState::NotUse) return m_Scale;
  if (m_State == KitchenPinchState::None) {
    m_State = frame.TouchesOnPicture ? KitchenPinchState::Use : KitchenPinchState::NotUse;
    if (m_State == KitchenPinchState::NotUse) return m_Scale;
  }
  const Touch& a = frame.Touches[0];
  const Touch& b = frame.Touches[1];
  const float current = std::hypot(a.X - b.X, a.Y - b.Y);
  if (m_Previous == 0.0f) m_Previous = current;
  if (m_Previous == current) return m_Scale;
  const float amount = std::fabs(m_Previous - current);
  const float d = (m_Previous < current ? 1.0f : -1.0f) * ZoomFactor() * amount;
  // With the 0.03 factor, fingers going from 200 to 300 apart add 100 * 0.03 * 0.05 = 0.15, so 1.0
  // becomes 1.15.
  m_Scale = std::min(MaxScale, std::max(MinScale, m_Scale + d * 0.05f));
  m_Previous = current;
  if (centreX != nullptr) *centreX = (a.X + b.X) * 0.5f;
  return m_Scale;
}
