/*
 * Moves a scroll view so that a chosen child lands in the middle of its clip. The end of a drag or
 * a direct call picks the child, CenterOn stores the distance left to travel, and Update covers a
 * share of it each frame until none is left. The listeners hear of the new child when the spring
 * starts, and of the arrival separately.
 */
#include "engine/ui/center_on_child.h"

#include "engine/core/engine.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"

#include <cmath>
#include <limits>

namespace engine {

ScrollView* CenterOnChild::GetScrollView() {
  if (!m_View) m_View = GetComponentInParent<ScrollView>(true);
  return m_View.Get();
}

// Returns false when there is no view or panel, leaving `centre` unset. The result is a world
// position, which ToViewMove later converts.
bool CenterOnChild::ClipCentre(Vector3& centre) {
  ScrollView* view = GetScrollView();
  Panel* panel = view ? view->GetPanel() : nullptr;
  if (!panel) return false;
  auto corners = panel->WorldCorners();
  centre = (corners[0] + corners[2]) * 0.5f;
  return true;
}

namespace {
// A world offset in the space of the view's parent, on the axes the view moves.
Vector3 ToViewMove(ScrollView& view, Vector3 fromWorld, Vector3 toWorld) {
  const Transform* parent = view.GetTransform()->Parent();
  // Both points are converted and then subtracted, so the parent's translation cancels out while
  // its rotation and scale still count.
  Vector3 d =
      parent ? parent->InverseTransformPoint(toWorld) - parent->InverseTransformPoint(fromWorld) : toWorld - fromWorld;
  d.z = 0;
  if (view.Movement() == ScrollMovement::Horizontal) d.y = 0;
  if (view.Movement() == ScrollMovement::Vertical) d.x = 0;
  return d;
}
}  // namespace

void CenterOnChild::Recenter() {
  ScrollView* view = GetScrollView();
  Vector3 centre;
  if (!view || !ClipCentre(centre)) return;
  Transform* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  Transform* own = GetTransform();
  for (int i = 0; i < own->ChildCount(); ++i) {
    Transform* child = own->GetChild(i);
    if (!child || !child->GetGameObject()->ActiveInHierarchy()) continue;
    // Only the axes the view can move on count: in a horizontal view a child 30 off sideways and
    // 400 off vertically is at distance 30.
    float d = ToViewMove(*view, child->Position(), centre).SqrMagnitude();
    // On a tie the earlier child wins.
    if (d < best) {
      best = d;
      nearest = child;
    }
  }
  if (nearest) CenterOn(nearest);
}

void CenterOnChild::CenterOn(Transform* target) {
  ScrollView* view = GetScrollView();
  Vector3 centre;
  if (!view || !target || !ClipCentre(centre)) return;
  view->CancelMotion();
  m_Remaining = ToViewMove(*view, target->Position(), centre);
  m_Springing = true;
  SetCenteredObject(target->GetGameObject());
}

void CenterOnChild::SetCenteredObject(GameObject* target) {
  if (target == m_Centered.Get()) return;
  m_Centered = target;
  onCenter(target);
}

void CenterOnChild::Update() {
  ScrollView* view = GetScrollView();
  if (!view) return;
  // The end of a drag is seen here rather than through the view's listeners, so a copy of the
  // view and this component reacts to its own drags only.
  bool dragging = view->IsDragging();
  // A new drag drops the running spring without onFinished; its release picks a child afresh.
  if (dragging) m_Springing = false;
  if (m_WasDragging && !dragging) Recenter();
  m_WasDragging = dragging;
  if (!m_Springing) return;
  Engine* e = Engine::TryCurrent();
  float dt = e ? e->UnscaledDeltaTime() : 1.0f / 60.0f;
  // The share depends on the frame time, so the speed is the same at any frame rate: strength 8 at
  // 1/60 s covers about 12.5% of the rest.
  Vector3 step = m_Remaining * (1.0f - std::exp(-m_Strength * dt));
  // An exponential approach would never quite arrive. Once less than half a unit would remain, the
  // whole rest is taken, which makes the remainder exactly zero for the test below.
  if ((m_Remaining - step).SqrMagnitude() < 0.25f) step = m_Remaining;
  view->MoveRelative(step);
  m_Remaining = m_Remaining - step;
  if (m_Remaining.SqrMagnitude() == 0.0f) {
    // Cleared before the listeners run, so one of them may start another spring.
    m_Springing = false;
    onFinished();
  }
}

}  // namespace engine
