/*
 * Keeps a widget's rectangle and its link to the panel above. LocalRect derives the rectangle from
 * size and pivot, and corners, anchors and bounds build on it. Sizes set by tweens and anchors go
 * through SetWidth and SetHeight, which clamp them and call OnResized. Anchors are solved again in
 * LateUpdate, so on an anchored widget they overwrite a size or position set before it.
 */
#include "engine/ui/widget.h"

#include "engine/core/device.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_root.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
// Gives each widget, copies included, its own increasing number, which goes into the draw order
// and hit rank beside the depth.
std::atomic<std::uint64_t> g_NextWidgetOrder{1};
}

Vector2 PivotOffset(Pivot pivot) {
  switch (pivot) {
    case Pivot::TopLeft:
      return {0, 1};
    case Pivot::Top:
      return {0.5f, 1};
    case Pivot::TopRight:
      return {1, 1};
    case Pivot::Left:
      return {0, 0.5f};
    case Pivot::Center:
      return {0.5f, 0.5f};
    case Pivot::Right:
      return {1, 0.5f};
    case Pivot::BottomLeft:
      return {0, 0};
    case Pivot::Bottom:
      return {0.5f, 0};
    case Pivot::BottomRight:
      return {1, 0};
  }
  return {0.5f, 0.5f};
}

// The first point sets both ends, so the box holds nothing but the points given.
void Bounds::Encapsulate(Vector3 p) {
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

Widget::Widget() : m_CreationOrder(g_NextWidgetOrder++) {}

// The copy takes a new creation number and starts without a cached panel, since it may end up
// under a different one.
Widget::Widget(const Widget& other)
    : Component(other),
      m_Width(other.m_Width),
      m_Height(other.m_Height),
      m_Pivot(other.m_Pivot),
      m_Color(other.m_Color),
      m_Depth(other.m_Depth),
      m_Blend(other.m_Blend),
      m_CreationOrder(g_NextWidgetOrder++),
      m_AnchorTarget(other.m_AnchorTarget) {
  std::copy(std::begin(other.m_Anchor), std::end(other.m_Anchor), m_Anchor);
}

void Widget::SetWidth(int w) {
  // Clamped before the comparison, so setting -5 on a widget of width 0 counts as no change and
  // OnResized is not called.
  w = std::max(0, w);
  if (w == m_Width) return;
  m_Width = w;
  OnResized();
}

void Widget::SetHeight(int h) {
  h = std::max(0, h);
  if (h == m_Height) return;
  m_Height = h;
  OnResized();
}

void Widget::SetPivot(Pivot pivot) {
  if (pivot == m_Pivot) return;
  Vector2 before = PivotOffset(m_Pivot), after = PivotOffset(pivot);
  m_Pivot = pivot;
  if (Transform* t = GetTransform()) {
    // Move the object by the pivot's shift so the rectangle stays put.
    Vector3 shift{(after.x - before.x) * m_Width, (after.y - before.y) * m_Height, 0};
    // The shift is in the widget's own space but LocalPosition is in the parent's, so it is scaled
    // and rotated first. For a 100 x 100 widget, going from Center to TopLeft shifts by (-50, 50).
    Vector3 s = t->LocalScale();
    t->SetLocalPosition(t->LocalPosition() + t->LocalRotation() * Vector3::Scale(shift, s));
  }
}

bool Widget::HasTweenProperty(TweenProperty property) const { return property != TweenProperty::Fill; }

float Widget::GetTweenFloat(TweenProperty property) const {
  switch (property) {
    case TweenProperty::Alpha:
      return m_Color.a;
    case TweenProperty::Width:
      return static_cast<float>(m_Width);
    case TweenProperty::Height:
      return static_cast<float>(m_Height);
    default:
      return 0.0f;
  }
}

void Widget::SetTweenFloat(TweenProperty property, float value) {
  switch (property) {
    case TweenProperty::Alpha:
      SetAlpha(value);
      break;
    case TweenProperty::Width:
      SetWidth(Mathf::RoundToInt(value));
      break;
    case TweenProperty::Height:
      SetHeight(Mathf::RoundToInt(value));
      break;
    default:
      break;
  }
}

// Walks the panels as they are now: a colour alpha of 0.8 under two panels of 0.5 gives 0.2.
float Widget::FinalAlpha() {
  float a = m_Color.a;
  for (Panel* p = GetPanel(); p; p = p->ParentPanel()) a *= p->Alpha();
  return a;
}

// The pivot is the local origin: a 100 x 40 widget with pivot TopLeft spans x 0 to 100 and y -40
// to 0.
Rect Widget::LocalRect() const {
  Vector2 po = PivotOffset(m_Pivot);
  return {-po.x * m_Width, -po.y * m_Height, static_cast<float>(m_Width), static_cast<float>(m_Height)};
}

std::array<Vector3, 4> Widget::LocalCorners() const {
  Rect r = LocalRect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> Widget::WorldCorners() const {
  auto c = LocalCorners();
  const Transform* t = GetTransform();
  if (t)
    for (auto& p : c) p = t->TransformPoint(p);
  return c;
}

void Widget::SetAnchor(GameObject* target, float left, float bottom, float right, float top) {
  m_AnchorTarget = target;
  m_Anchor[0] = left;
  m_Anchor[1] = bottom;
  m_Anchor[2] = right;
  m_Anchor[3] = top;
  UpdateAnchors();
}

// Reduces the target to two opposite corners in world space, brings them into the parent's space,
// adds the offsets, then sets size and position. Without a target or a parent nothing changes.
void Widget::UpdateAnchors() {
  GameObject* target = m_AnchorTarget.Get();
  Transform* t = GetTransform();
  if (!target || !t || !t->Parent()) return;
  // The target's rectangle in the parent's space, then the sides with their offsets.
  // A widget's rectangle, a clipping panel's clip, a UI root's (or a plain panel's) screen.
  Vector3 corners[2];
  Panel* panel = target->GetComponent<Panel>();
  UIRoot* root = target->GetComponent<UIRoot>();
  if (!root && panel && !panel->HasClipping()) root = target->GetComponentInParent<UIRoot>();
  // The order decides for objects with several of these: a widget's rectangle wins over a clip,
  // and a clip over the root's screen.
  if (Widget* w = target->GetComponent<Widget>()) {
    auto wc = w->WorldCorners();
    corners[0] = wc[0];
    corners[1] = wc[2];
  } else if (panel && panel->HasClipping()) {
    auto pc = panel->WorldCorners();
    corners[0] = pc[0];
    corners[1] = pc[2];
  } else if (root) {
    float h = static_cast<float>(root->ActiveHeight());
    float sw = static_cast<float>(Device::ScreenWidth()), sh = static_cast<float>(Device::ScreenHeight());
    // The design width follows the screen's shape: an active height of 1280 on a 1080 x 1920
    // screen gives 720.
    float width = sh > 0 ? h * sw / sh : h;
    const Transform* rt = root->GetTransform();
    corners[0] = rt->TransformPoint({-width / 2, -h / 2, 0});
    corners[1] = rt->TransformPoint({width / 2, h / 2, 0});
  } else {
    corners[0] = corners[1] = target->GetTransform()->Position();
  }
  Transform* parent = t->Parent();
  Vector3 lo = parent->InverseTransformPoint(corners[0]), hi = parent->InverseTransformPoint(corners[1]);
  // A rotated or mirrored parent can swap the corners, so the sides are sorted before the offsets
  // are added.
  float left = std::min(lo.x, hi.x) + m_Anchor[0], right = std::max(lo.x, hi.x) + m_Anchor[2];
  float bottom = std::min(lo.y, hi.y) + m_Anchor[1], top = std::max(lo.y, hi.y) + m_Anchor[3];
  int w = std::max(0, Mathf::RoundToInt(right - left)), h = std::max(0, Mathf::RoundToInt(top - bottom));
  SetDimensions(w, h);
  Vector2 po = PivotOffset(m_Pivot);
  Vector3 pos = t->LocalPosition();
  // Puts the pivot, not a corner, in place: sides at 10 and 110 with a centred pivot give x = 60.
  // z is kept.
  t->SetLocalPosition({left + po.x * (right - left), bottom + po.y * (top - bottom), pos.z});
}

Panel* Widget::GetPanel() {
  // A panel that went away is looked for again.
  if (!m_PanelKnown || !m_Panel) {
    m_Panel = GetGameObject() ? GetGameObject()->GetComponentInParent<Panel>(true) : nullptr;
    m_PanelKnown = true;
  }
  return m_Panel.Get();
}

void Widget::ParentHasChanged() {
  m_PanelKnown = false;
  m_Panel.Reset();
}

// Needed after a tree moves to another parent, as its widgets would otherwise keep their old,
// still living panel.
void Widget::NotifyParentChanged(GameObject* root) {
  if (!root) return;
  for (Widget* w : root->GetComponentsInChildren<Widget>(true)) w->ParentHasChanged();
}

// With a null argument or no enabled widget the result has empty set, so check that before using
// min and max.
Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const GameObject* content) {
  Bounds b;
  if (!relativeTo || !content) return b;
  for (Widget* w : content->GetComponentsInChildren<Widget>(false)) {
    if (!w->Enabled()) continue;
    for (const Vector3& c : w->WorldCorners()) b.Encapsulate(relativeTo->InverseTransformPoint(c));
  }
  return b;
}

}  // namespace engine
