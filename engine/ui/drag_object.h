#pragma once
// Drags a target transform with the touch, keeps its momentum after release and, when asked,
// keeps it inside the panel's clip.
#include "engine/input/input_system.h"
#include "engine/input/touch_handler.h"

namespace engine {

class DragObject : public Cloneable<DragObject, TouchHandler> {
 public:
  // The transform moved; by default this object's.
  void SetTarget(Transform* t) { m_Target = t ? t->GetGameObject() : nullptr; }
  Transform* Target() const;
  // Scales the movement per axis: (1, 0, 0) drags only sideways.
  Vector3 DragMovement() const { return m_Movement; }
  void SetDragMovement(Vector3 m) { m_Movement = m; }
  float MomentumAmount() const { return m_MomentumAmount; }
  void SetMomentumAmount(float a) { m_MomentumAmount = a; }
  // Keeps the target's widgets inside the clip of the panel above it.
  bool RestrictWithinPanel() const { return m_Restrict; }
  void SetRestrictWithinPanel(bool r) { m_Restrict = r; }

  // Moves the target by a local offset, as a drag would (constrained, with onMoved).
  void Push(Vector3 localOffset);

  InputEvent<Vector3> onMoved;

  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;

 protected:
  void LateUpdate() override;
  VELMIRA_REFS(m_Target);

 private:
  void Constrain();
  Ref<GameObject> m_Target;
  Vector3 m_Movement{1, 1, 0};
  float m_MomentumAmount = 35.0f;
  bool m_Restrict = false;
  bool m_Pressed = false;
  Vector3 m_Momentum{0, 0, 0};
};

}  // namespace engine
