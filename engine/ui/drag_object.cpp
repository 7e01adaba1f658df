/*
 * Converts touch movement into local offsets of a target and lets it glide on after release. Drags
 * and the glide both go through Push, which applies the axis mask, moves the target, optionally
 * pulls it back into the clip and then tells the listeners. OnDrag feeds the momentum, LateUpdate
 * spends it, and a new press or a correction at the clip's edge clears it.
 */
#include "engine/ui/drag_object.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"

#include <cmath>

namespace engine {

Transform* DragObject::Target() const {
  GameObject* t = m_Target.Get();
  return t ? t->GetTransform() : const_cast<Transform*>(GetTransform());
}

void DragObject::OnPress(bool pressed) {
  m_Pressed = pressed;
  if (pressed) m_Momentum = {};
}

void DragObject::Push(Vector3 offset) {
  Transform* t = Target();
  if (!t) return;
  offset = Vector3::Scale(offset, m_Movement);
  t->SetLocalPosition(t->LocalPosition() + offset);
  if (m_Restrict) Constrain();
  // Listeners get the masked offset, without any correction Constrain has made.
  onMoved(offset);
}

void DragObject::OnDrag(Vector2 d) {
  Transform* t = Target();
  const Camera* cam = FindEventCamera(GetGameObject());
  if (!t || !cam) return;
  // The screen delta is converted as the difference of two points, so the camera's position
  // cancels out.
  Vector3 a = cam->ScreenToWorldPoint({0, 0, 0}), b = cam->ScreenToWorldPoint({d.x, d.y, 0});
  const Transform* parent = t->Parent();
  Vector3 local = parent ? parent->InverseTransformPoint(b) - parent->InverseTransformPoint(a) : b - a;
  local.z = 0;
  Push(local);
  Engine* e = Engine::TryCurrent();
  // At least a millisecond, since the speed below divides by it.
  float dt = e ? std::max(e->UnscaledDeltaTime(), 1e-3f) : 1.0f / 60.0f;
  // Averages the old momentum with the new speed. At the default amount the factor is 1: 10 units
  // in 0.02 s is 500 per second, so from rest the momentum becomes 250.
  m_Momentum = Vector3::Lerp(m_Momentum, Vector3::Scale(local, m_Movement) / dt * (m_MomentumAmount / 35.0f), 0.5f);
}

void DragObject::LateUpdate() {
  // Below one unit per second the glide counts as finished.
  if (m_Pressed || m_Momentum.SqrMagnitude() < 1.0f) return;
  Engine* e = Engine::TryCurrent();
  float dt = e ? e->UnscaledDeltaTime() : 1.0f / 60.0f;
  Push(m_Momentum * dt);
  // The decay follows time rather than frames: about 41% is left after 0.1 s.
  m_Momentum = m_Momentum * std::exp(-9.0f * dt);
}

void DragObject::Constrain() {
  Transform* t = Target();
  GameObject* o = t ? t->GetGameObject() : nullptr;
  // The search starts at the target's parent, so a panel on the target itself is not taken as the
  // clip.
  Panel* p = o && o->Parent() ? o->Parent()->GetComponentInParent<Panel>() : nullptr;
  if (!p || !p->HasClipping()) return;
  Bounds b = CalculateRelativeWidgetBounds(p->GetTransform(), o);
  if (b.empty) return;
  Rect clip = p->FinalClipRect();
  Vector3 off{};
  // An axis on which the target is larger than the clip is left free. For a clip from -100 to 100
  // and bounds from 80 to 130, the offset is 100 - 130 = -30.
  if (b.Size().x <= clip.width) {
    if (b.min.x < clip.xMin())
      off.x = clip.xMin() - b.min.x;
    else if (b.max.x > clip.xMax())
      off.x = clip.xMax() - b.max.x;
  }
  if (b.Size().y <= clip.height) {
    if (b.min.y < clip.yMin())
      off.y = clip.yMin() - b.min.y;
    else if (b.max.y > clip.yMax())
      off.y = clip.yMax() - b.max.y;
  }
  if (off.SqrMagnitude() > 0) {
    // The panel's space to the target's parent's: the offset is a vector, so only scale turns.
    Vector3 w0 = p->GetTransform()->TransformPoint({0, 0, 0}), w1 = p->GetTransform()->TransformPoint(off);
    const Transform* parent = t->Parent();
    Vector3 local = parent ? parent->InverseTransformPoint(w1) - parent->InverseTransformPoint(w0) : w1 - w0;
    t->SetLocalPosition(t->LocalPosition() + local);
    m_Momentum = {};
  }
}

}  // namespace engine
