/*
 * Scrolls content by moving the view's own transform and shifting its panel's clip the opposite
 * way. Because the content hangs below that transform, its bounds stay put in local space while
 * the clip rectangle travels over them, and all limits are worked out by comparing the two. Press
 * and Drag move the content directly and build up momentum; LateUpdate then plays out momentum and
 * spring once the finger is up. Scroll bars are kept in step both ways, with m_UpdatingBars
 * stopping the view from reacting to its own updates.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/engine.h"
#include "engine/input/ui_camera.h"
#include "engine/render/camera.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_bar.h"

#include <cmath>

namespace engine {
namespace {
template <typename F>
void ForEachActiveObject(GameObject& o, F&& f) {
  // An inactive or destroyed object hides its whole subtree from the walk.
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
  f(o);
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    if (GameObject* c = o.ChildAt(i)) ForEachActiveObject(*c, f);
}
}  // namespace

// Returns the first enabled camera that has a UICamera beside it and sees the object's layer, in
// scene order with parents before children. Null without a running engine or a match, so callers
// have to check. Each call walks the scenes again; nothing is cached.
const Camera* FindEventCamera(const GameObject* object) {
  Engine* engine = Engine::TryCurrent();
  if (!engine || !object) return nullptr;
  const Camera* found = nullptr;
  engine->ForEachScene([&](Scene& s) {
    for (std::size_t i = 0; i < s.RootCount() && !found; ++i)
      if (GameObject* r = s.RootAt(i))
        ForEachActiveObject(*r, [&](GameObject& o) {
          const Camera* cam = o.GetComponent<Camera>();
          if (!found && cam && cam->Enabled() && o.GetComponent<UICamera>() && cam->IsLayerVisible(object->Layer()))
            found = cam;
        });
  });
  return found;
}

Panel* ScrollView::GetPanel() const { return GetComponent<Panel>(); }

Bounds ScrollView::ContentBounds() const {
  // Bounds held by the view take precedence; while they are empty the widgets are measured afresh
  // on every call.
  if (!m_ContentBounds.empty) return m_ContentBounds;
  return CalculateRelativeWidgetBounds(GetTransform(), GetGameObject());
}

bool ScrollView::ShouldMove() const {
  if (!m_DisableIfFits) return true;
  Panel* p = GetPanel();
  if (!p || !p->HasClipping()) return true;
  Bounds b = ContentBounds();
  Rect clip = p->FinalClipRect();
  Vector3 size = b.Size();
  bool h = m_Movement == ScrollMovement::Horizontal || m_Movement == ScrollMovement::Unrestricted;
  bool v = m_Movement == ScrollMovement::Vertical || m_Movement == ScrollMovement::Unrestricted;
  // Content larger than the clip on an axis the view does not scroll is no reason to move. Custom
  // movement is never held back by fitting content.
  return (h && size.x > clip.width) || (v && size.y > clip.height) || m_Movement == ScrollMovement::Custom;
}

// Every scroll goes through here. Moving by 0, 30 raises the transform by 30 and lowers the clip
// offset by 30; changing just one of them would drag the visible window along with the content.
void ScrollView::MoveRelative(Vector3 relative) {
  Transform* t = GetTransform();
  t->SetLocalPosition(t->LocalPosition() + relative);
  if (Panel* p = GetPanel()) {
    Vector2 o = p->ClipOffset();
    p->SetClipOffset({o.x - relative.x, o.y - relative.y});
  }
}

Vector3 ScrollView::ConstrainOffset() const {
  return ConstrainOffset(m_Movement != ScrollMovement::Vertical, m_Movement != ScrollMovement::Horizontal);
}

// Returns the move that brings the content back to its limits, zero when it is within them or
// there is nothing to clip. The result is meant for MoveRelative.
Vector3 ScrollView::ConstrainOffset(bool horizontal, bool vertical) const {
  Panel* p = GetPanel();
  if (!p || !p->HasClipping()) return {};
  Bounds b = ContentBounds();
  if (b.empty) return {};
  Rect clip = p->FinalClipRect();
  auto axis = [](float bmin, float bmax, float cmin, float cmax, bool topFirst) {
    if (bmax - bmin <= cmax - cmin) {  // fits: sticks to the start (left, or top)
      return topFirst ? cmax - bmax : cmin - bmin;
    }
    // With a clip of 0..100, content at 20..180 leaves a gap at the start and yields -20, while
    // content at -90..70 leaves one at the end and yields 30.
    if (bmin > cmin) return cmin - bmin;
    if (bmax < cmax) return cmax - bmax;
    return 0.0f;
  };
  Vector3 off{axis(b.min.x, b.max.x, clip.xMin(), clip.xMax(), false),
              axis(b.min.y, b.max.y, clip.yMin(), clip.yMax(), true), 0};
  if (!vertical) off.y = 0;
  if (!horizontal) off.x = 0;
  return off;
}

void ScrollView::CancelMotion() {
  m_Momentum = {};
  m_Springing = false;
}

bool ScrollView::RestrictWithinBounds(bool instant) {
  return RestrictWithinBounds(instant, m_Movement != ScrollMovement::Vertical,
                              m_Movement != ScrollMovement::Horizontal);
}

// Returns whether a correction was due, not whether it is finished: in spring mode this only
// raises the flag and LateUpdate does the moving. Offsets under a hundredth of a unit count as
// none.
bool ScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
  Vector3 off = ConstrainOffset(horizontal, vertical);
  if (off.SqrMagnitude() < 1e-4f) return false;
  if (instant || m_DragEffect != DragEffect::MomentumAndSpring) {
    MoveRelative(off);
    m_Springing = false;
    m_Momentum = {};
  } else {
    m_Springing = true;
  }
  return true;
}

// With a clip of 0..100 and content 300 wide, x = 0 puts the content's left edge at 0, x = 0.5 at
// -100 and x = 1 at -200. Vertically 0 shows the top. Amounts outside 0..1 are not clamped and
// overshoot the edge.
void ScrollView::SetDragAmount(float x, float y) {
  Panel* p = GetPanel();
  if (!p) return;
  Bounds b = ContentBounds();
  if (b.empty) return;
  Rect clip = p->FinalClipRect();
  // Where the content's left and top edges go for the amounts.
  float left = Mathf::LerpUnclamped(clip.xMin(), clip.xMax() - b.Size().x, x);
  float top = Mathf::LerpUnclamped(clip.yMax(), clip.yMin() + b.Size().y, y);
  Vector3 move{left - b.min.x, top - b.max.y, 0};
  if (m_Movement == ScrollMovement::Horizontal) move.y = 0;
  if (m_Movement == ScrollMovement::Vertical) move.x = 0;
  MoveRelative(move);
  m_Momentum = {};
  m_Springing = false;
}

void ScrollView::ResetPosition() { SetDragAmount(0, 0); }

Vector3 ScrollView::LocalDelta(Vector2 d) const {
  const Camera* cam = FindEventCamera(GetGameObject());
  const Transform* t = GetTransform();
  const Transform* parent = t->Parent();
  if (!cam) return {d.x, d.y, 0};
  // Subtracting two converted points cancels the camera's position and leaves the pure movement.
  // It is taken into the parent's space because that is where the local position lives. Without a
  // camera, screen units are used as they are.
  Vector3 a = cam->ScreenToWorldPoint({0, 0, 0}), b = cam->ScreenToWorldPoint({d.x, d.y, 0});
  Vector3 local = parent ? parent->InverseTransformPoint(b) - parent->InverseTransformPoint(a) : b - a;
  local.z = 0;
  switch (m_Movement) {
    case ScrollMovement::Horizontal:
      local.y = 0;
      break;
    case ScrollMovement::Vertical:
      local.x = 0;
      break;
    case ScrollMovement::Custom:
      local.x *= m_Custom.x;
      local.y *= m_Custom.y;
      break;
    case ScrollMovement::Unrestricted:
      break;
  }
  return local;
}

void ScrollView::Press(bool pressed) {
  if (!ShouldMove()) return;
  m_Pressed = pressed;
  if (pressed) {
    // Touching a moving view catches it, ending both glide and spring.
    m_Momentum = {};
    m_Springing = false;
    return;
  }
  // The spring is set first, so a listener of the drag's end can take the motion over.
  if (m_Restrict) RestrictWithinBounds(m_DragEffect == DragEffect::None);
  if (m_Dragging) {
    // Cleared before the event, so a listener that calls Press again does not raise the end twice.
    m_Dragging = false;
    onDragFinished();
  }
}

void ScrollView::Drag(Vector2 screenDelta) {
  // Deltas that arrive without an accepted press are ignored. The drag starts with the first
  // delta, so a plain tap raises neither drag event.
  if (!m_Pressed || !ShouldMove()) return;
  if (!m_Dragging) {
    m_Dragging = true;
    onDragStarted();
  }
  Vector3 delta = LocalDelta(screenDelta);
  // Past the edge the content follows at half the pace, so the spring shows.
  if (m_Restrict && ConstrainOffset().SqrMagnitude() > 1e-4f) delta = delta * 0.5f;
  MoveRelative(delta);
  if (m_DragEffect != DragEffect::None) {
    Engine* e = Engine::TryCurrent();
    // The floor of a millisecond keeps a zero-length frame from dividing by zero.
    float dt = e ? std::max(e->UnscaledDeltaTime(), 1e-3f) : 1.0f / 60.0f;
    // Keeps a smoothed velocity per second.
    Vector3 velocity = delta / dt;
    // Averaging evens out jerky input: 10 units in 0.02 s is 500 per second, so at an amount of 35
    // momentum goes from 0 to 250, then 375 if the pace holds.
    m_Momentum = Vector3::Lerp(m_Momentum, velocity * (m_MomentumAmount / 35.0f), 0.5f);
  }
  if (m_Restrict && m_DragEffect == DragEffect::None) RestrictWithinBounds(true);
}

void ScrollView::LateUpdate() {
  // Done before the pressed check, so the bars also follow while a finger drags.
  if (m_HorizontalBar || m_VerticalBar) UpdateScrollbars();
  if (m_Pressed) return;
  Engine* e = Engine::TryCurrent();
  float dt = e ? e->UnscaledDeltaTime() : 1.0f / 60.0f;
  if (dt <= 0) return;
  if (m_Momentum.SqrMagnitude() > 1.0f && m_DragEffect != DragEffect::None) {
    MoveRelative(m_Momentum * dt);
    // The exponential makes the decay independent of frame rate: two short frames damp as much as
    // one of their combined length.
    m_Momentum = m_Momentum * std::exp(-9.0f * dt);  // dampens to nothing in about half a second
    if (m_Restrict && ConstrainOffset().SqrMagnitude() > 1e-4f) {
      // Halved on each frame spent past the edge, so the glide dies quickly and the spring can
      // win.
      m_Momentum = m_Momentum * 0.5f;
      if (m_DragEffect == DragEffect::MomentumAndSpring)
        m_Springing = true;
      else
        RestrictWithinBounds(true);
    }
  } else {
    m_Momentum = {};
  }
  if (m_Springing) {
    Vector3 off = ConstrainOffset();
    // Within half a unit it snaps, as the easing below only approaches its target and would never
    // arrive. At 60 frames per second each step covers about a fifth of what is left.
    if (off.SqrMagnitude() < 0.25f) {
      MoveRelative(off);
      m_Springing = false;
    } else {
      MoveRelative(off * (1.0f - std::exp(-13.0f * dt)));
    }
  }
}

void ScrollView::SetHorizontalScrollBar(ScrollBar* bar) {
  m_HorizontalBar = bar;
  // The link runs both ways: the view pushes size and value to the bar, and the bar reports
  // touches back.
  if (bar) bar->SetScrollView(this);
  UpdateScrollbars();
}

void ScrollView::SetVerticalScrollBar(ScrollBar* bar) {
  m_VerticalBar = bar;
  if (bar) bar->SetScrollView(this);
  UpdateScrollbars();
}

// The inverse of SetDragAmount for axes that overflow: with a clip of 0..100 and content at
// -50..250, x is 50 / 200 = 0.25. Past an edge it leaves 0..1, which UpdateScrollbars reads as
// overshoot. An axis that fits reports 0.
Vector2 ScrollView::DragAmount() const {
  Panel* p = GetPanel();
  Bounds b = ContentBounds();
  if (!p || b.empty) return {0, 0};
  Rect clip = p->FinalClipRect();
  Vector3 size = b.Size();
  float x = size.x > clip.width ? (clip.xMin() - b.min.x) / (size.x - clip.width) : 0.0f;
  float y = size.y > clip.height ? (b.max.y - clip.yMax()) / (size.y - clip.height) : 0.0f;
  return {x, y};
}

void ScrollView::UpdateScrollbars() {
  Panel* p = GetPanel();
  if (!p || m_UpdatingBars) return;
  Bounds b = ContentBounds();
  Rect clip = p->FinalClipRect();
  Vector2 amount = DragAmount();
  // Setting a bar's value raises its onChange, and a listener there could lead back into the view;
  // the flag makes such calls return at once.
  m_UpdatingBars = true;
  auto set = [](ScrollBar* bar, float content, float view, float value) {
    if (!bar) return;
    // Content pulled past an edge shrinks the thumb by the overshoot.
    float over = value < 0 ? -value : value > 1 ? value - 1 : 0.0f;
    float size = content > view && content > 0 ? view / content : 1.0f;
    float scroll = std::max(0.0f, content - view);
    // For content of 300 in a view of 100, a value of -0.1 is 20 units of overshoot, so the thumb
    // goes from 0.333 to 0.267, or 80 / 300.
    if (scroll > 0 && content > 0) size = std::max(0.0f, size - over * scroll / content);
    bar->SetBarSize(size);
    bar->SetValue(Mathf::Clamp01(value));
  };
  if (!b.empty) {
    set(m_HorizontalBar.Get(), b.Size().x, clip.width, amount.x);
    set(m_VerticalBar.Get(), b.Size().y, clip.height, amount.y);
  }
  m_UpdatingBars = false;
}

void ScrollView::OnScrollBarMoved(const ScrollBar* bar) {
  if (m_UpdatingBars || !bar) return;
  Panel* p = GetPanel();
  Bounds b = ContentBounds();
  if (!p || b.empty) return;
  Rect clip = p->FinalClipRect();
  // A bar moves only its own axis, and only content that does not fit.
  Vector3 move{0, 0, 0};
  if (bar == m_HorizontalBar.Get() && b.Size().x > clip.width)
    move.x = clip.xMin() - bar->Value() * (b.Size().x - clip.width) - b.min.x;
  if (bar == m_VerticalBar.Get() && b.Size().y > clip.height)
    move.y = clip.yMax() + bar->Value() * (b.Size().y - clip.height) - b.max.y;
  MoveRelative(move);
  // Leftover momentum or a pending spring would otherwise pull the content away from where the bar
  // put it.
  CancelMotion();
  UpdateScrollbars();
}

ScrollView* DragScrollView::GetScrollView() const {
  // A view set explicitly wins; otherwise it is looked up through the parents on each call, so
  // moving the object to another view just works. With neither, presses and drags are dropped.
  if (m_View) return m_View.Get();
  GameObject* o = GetGameObject();
  return o ? o->GetComponentInParent<ScrollView>() : nullptr;
}

void DragScrollView::OnPress(bool pressed) {
  if (ScrollView* v = GetScrollView()) v->Press(pressed);
}

void DragScrollView::OnDrag(Vector2 delta) {
  if (ScrollView* v = GetScrollView()) v->Drag(delta);
}

}  // namespace engine
