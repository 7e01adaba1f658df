/*
 * Tracks which child lies under the middle of the scroll panel during a drag and passes it to the
 * centring component. References are looked up once in Awake, and each update refreshes the drag
 * flag before it tests the children.
 */
#include "game/toolkit/ui_center_on_child_ex.h"

#include "engine/ui/center_on_child.h"
#include "engine/ui/grid.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"

void UICenterOnChildEx::Awake() {
  m_Center = GetComponent<engine::CenterOnChild>();
  m_Grid = GetComponent<engine::Grid>();
  m_ScrollView = GetComponentInParent<engine::ScrollView>(true);
}

void UICenterOnChildEx::Update() {
  engine::ScrollView* view = m_ScrollView.Get();
  // The drag's start and end as the view sees them (a copy follows its own view).
  m_Dragging = view && view->IsDragging();
  engine::CenterOnChild* centre = m_Center.Get();
  engine::Grid* grid = m_Grid.Get();
  engine::Panel* panel = view ? view->GetPanel() : nullptr;
  if (!m_Dragging || !centre || !panel || !grid) return;
  // The centred object may have moved on by the spring since.
  if (centre->CenteredObject() != m_Centered.Get()) m_Centered = centre->CenteredObject();
  auto corners = panel->WorldCorners();
  engine::Transform* pt = panel->GetTransform();
  // Corners 0 and 2 are opposite, so their average is the panel's centre. Children are converted
  // to the same panel space before comparing.
  const engine::Vector3 mid = pt->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
  const float hw = grid->CellWidth() * 0.5f, hh = grid->CellHeight() * 0.5f;
  engine::Transform* own = GetTransform();
  for (int i = 0; i < own->ChildCount(); ++i) {
    engine::Transform* child = own->GetChild(i);
    if (!child || !child->GetGameObject()->ActiveInHierarchy()) continue;
    const engine::Vector3 p = pt->InverseTransformPoint(child->Position());
    // With cells 200 wide and the middle at x = 0, a child from -100 to 100 matches. On a shared
    // edge the earlier child wins, as the loop returns at the first match.
    if (p.x < mid.x - hw || p.x > mid.x + hw || p.y < mid.y - hh || p.y > mid.y + hh) continue;
    // The centring component is told just when the child changes, not on each dragged frame.
    if (child->GetGameObject() != m_Centered.Get()) {
      centre->SetCenteredObject(child->GetGameObject());
      m_Centered = child->GetGameObject();
    }
    return;
  }
}
