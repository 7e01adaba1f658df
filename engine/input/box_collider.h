#pragma once
// A box in its object's local space that touches hit. Colliders are hit in draw order, the one
// drawn on top first: by the layer above them (a panel), then by the target on the same object
// (a widget; see hit_target.h).
#include "engine/core/game_object.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider> {
 public:
  Vector3 Center() const { return m_Center; }
  void SetCenter(Vector3 c) { m_Center = c; }
  Vector3 Size() const { return m_Size; }
  void SetSize(Vector3 s) { m_Size = s; }
  // Triggers are hit only by ray casts that include them (the UI's do).
  bool IsTrigger() const { return m_Trigger; }
  void SetTrigger(bool t) { m_Trigger = t; }
  // Size and centre from the widget (the hit target) on the same object; none: left as it is.
  void FitToWidget();

 private:
  Vector3 m_Center{0, 0, 0};
  Vector3 m_Size{100, 100, 0};
  bool m_Trigger = false;
};

}  // namespace engine
