/*
 * Turns queued raw input into touches, selection, hover, drags and clicks. The Push calls only
 * queue; ProcessFrame drains the queue in arrival order and hands pointer events to Down, Move and
 * Up, which keep the list of live touches. What lies under a point comes from HitTest, which casts
 * a ray through the UI cameras from the topmost down. Handlers on the object hear a press, drag
 * start or click before the system-wide callbacks do.
 */
#include "engine/input/input_system.h"

#include "engine/core/engine.h"
#include "engine/core/singleton_registry.h"
#include "engine/input/box_collider.h"
#include "engine/input/hit_target.h"
#include "engine/input/touch_handler.h"
#include "engine/input/ui_camera.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

// Calls f on each live, enabled touch handler of the target; a null, destroyed or inactive target
// is skipped, so callers need not check. The loop goes by index and reads the count again each
// time, since a handler may add components.
template <typename F>
void Send(GameObject* target, F&& f) {
  if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
    auto* h = dynamic_cast<TouchHandler*>(target->ComponentAt(i));
    if (h && !h->IsDestroyed() && h->Enabled()) detail::GuardHook(*h, "a touch handler", [&] { f(*h); });
  }
}

// Visits a parent before its children; an inactive or destroyed object cuts off everything below
// it.
template <typename F>
void ForEachActive(GameObject& o, F&& f) {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
  f(o);
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    if (GameObject* c = o.ChildAt(i)) ForEachActive(*c, f);
}

// Without a current engine this visits nothing.
template <typename F>
void ForEachObject(F&& f) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  engine->ForEachScene([&](Scene& s) {
    for (std::size_t i = 0; i < s.RootCount(); ++i)
      if (GameObject* r = s.RootAt(i)) ForEachActive(*r, f);
  });
}

// The layer's rank first, then the target's inside it.
struct HitOrder {
  // The defaulted comparison goes member by member, so the layer decides first: layer key 2 with
  // target depth 0 beats layer key 1 with target depth 50.
  HitRank layer;
  HitRank target;
  auto operator<=>(const HitOrder&) const = default;
};

// A missing layer or target leaves that rank at zero.
HitOrder OrderOf(const GameObject& o, const HitLayer* layer) {
  HitOrder h;
  if (layer) h.layer = layer->LayerRank();
  if (const HitTarget* t = o.GetComponent<HitTarget>()) h.target = t->TargetRank();
  return h;
}

}  // namespace

// The instance lives in a registry slot, so clearing the registry destroys it and the next call
// makes a new one; don't keep the reference across that.
InputSystem& InputSystem::Get() {
  auto& slot = SingletonRegistry::Get().Slot<std::unique_ptr<InputSystem>>();
  if (!slot) slot = std::make_unique<InputSystem>();
  return *slot;
}

void InputSystem::PushPointerDown(int id, Vector2 p) { m_Queue.push_back({Raw::Down, id, p, false}); }
void InputSystem::PushPointerMove(int id, Vector2 p) { m_Queue.push_back({Raw::Move, id, p, false}); }
void InputSystem::PushPointerUp(int id, Vector2 p) { m_Queue.push_back({Raw::Up, id, p, false}); }
void InputSystem::PushBackKeyReleased() { m_Queue.push_back({Raw::Back, 0, {}, false}); }
void InputSystem::PushFocus(bool focused) { m_Queue.push_back({Raw::Focus, 0, {}, focused}); }

bool InputSystem::BackKeyReleased() const {
  return std::find(m_AppEvents.begin(), m_AppEvents.end(), AppEventKind::Back) != m_AppEvents.end();
}

const Touch* InputSystem::GetTouch(int index) const {
  return index >= 0 && index < TouchCount() ? &m_Touches[static_cast<std::size_t>(index)] : nullptr;
}

Touch* InputSystem::FindTouch(int id) {
  for (auto& t : m_Touches)
    if (t.id == id) return &t;
  return nullptr;
}

void InputSystem::ProcessFrame() {
  // App events can be polled only until the next call, which starts by dropping them.
  m_AppEvents.clear();
  // Handlers may queue more (a test, a replay); those wait for the next frame.
  std::swap(m_Queue, m_Draining);
  for (const Raw& r : m_Draining) {
    switch (r.kind) {
      case Raw::Down:
        Down(r.id, r.position);
        break;
      case Raw::Move:
        Move(r.id, r.position);
        break;
      case Raw::Up:
        Up(r.id, r.position);
        break;
      case Raw::Back:
        m_AppEvents.push_back(AppEventKind::Back);
        onAppEvent(AppEventKind::Back);
        break;
      case Raw::Text:
        if (GameObject* s = m_Selected.Get()) Send(s, [&](TouchHandler& h) { h.OnText(r.text); });
        break;
      case Raw::Key:
        // An edit key travels in the id field, where PushEditKey put it.
        if (GameObject* s = m_Selected.Get())
          Send(s, [&](TouchHandler& h) { h.OnEditKey(static_cast<EditKey>(r.id)); });
        break;
      case Raw::Wheel:
        if (!IsLocked()) onScroll(r.amount, r.position);
        break;
      case Raw::Focus: {
        AppEventKind k = r.focused ? AppEventKind::Resume : AppEventKind::Pause;
        // Recorded before the engine and listeners are told, so code they run can already poll it.
        m_AppEvents.push_back(k);
        if (Engine* e = Engine::TryCurrent()) e->SetApplicationPause(!r.focused);
        onAppEvent(k);
        break;
      }
    }
  }
  // The next swap makes this the live queue, so it must be empty or old events would run again.
  m_Draining.clear();
}

// Gathers at most one hit per object, sorts them topmost first and keeps the first maxHits; the
// return value is the number kept.
int InputSystem::Raycast(const Camera& camera, Vector2 screen, std::uint32_t mask, bool includeTriggers,
                         std::vector<RaycastHit>& hits, int maxHits) const {
  hits.clear();
  if (maxHits <= 0) return 0;
  Vector3 origin, dir;
  camera.ScreenPointToRay(screen, origin, dir);
  float maxDistance = camera.FarClipPlane() - camera.NearClipPlane();
  struct Found {
    RaycastHit hit;
    HitOrder order;
  };
  std::vector<Found> found;
  ForEachObject([&](GameObject& o) {
    // The range check comes first because shifting a 32-bit mask by a negative amount or by 32 or
    // more is undefined.
    if (o.Layer() < 0 || o.Layer() >= 32 || !((mask >> o.Layer()) & 1u)) return;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
      auto* box = dynamic_cast<BoxCollider*>(o.ComponentAt(i));
      if (!box || box->IsDestroyed() || !box->Enabled()) continue;
      if (box->IsTrigger() && !includeTriggers) continue;
      const Transform* t = o.GetTransform();
      // The direction is the difference of two transformed points, so the object's translation
      // cancels out while its rotation and scale still count.
      Vector3 lo = t->InverseTransformPoint(origin), ld = t->InverseTransformPoint(origin + dir) - lo;
      Vector3 c = box->Center(), s = box->Size();
      Vector3 local;
      if (std::fabs(ld.z) > 1e-6f) {
        // Steps along the ray to the box's centre plane: from z -10 with a z step of 2, a plane at
        // 0 gives k = 5. The box's depth plays no part.
        float k = (c.z - lo.z) / ld.z;
        local = lo + ld * k;
      } else {
        local = lo;  // the ray runs along the box's plane: the nearest point across
      }
      // Edges count as inside: a width of 100 centred on 0 accepts x from -50 to 50.
      if (std::fabs(local.x - c.x) > s.x * 0.5f || std::fabs(local.y - c.y) > s.y * 0.5f) continue;
      Vector3 world = t->TransformPoint(local);
      float distance = Vector3::Dot(world - origin, dir);
      if (distance < -1e-3f || distance > maxDistance + 1e-3f) continue;
      // A part clipped away by its layer is not there to touch.
      const HitLayer* layer = o.GetComponentInParent<HitLayer>();
      if (layer && !layer->IsVisible(world)) continue;
      found.push_back({{&o, world, distance}, OrderOf(o, layer)});
      // One matching box is enough; a second on the same object would only list it twice.
      break;
    }
  });
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    // Greater order means drawn later, so it goes first; distance only breaks ties.
    if (a.order != b.order) return a.order > b.order;
    return a.hit.distance < b.hit.distance;
  });
  for (std::size_t i = 0; i < found.size() && static_cast<int>(i) < maxHits; ++i) hits.push_back(found[i].hit);
  return static_cast<int>(hits.size());
}

// Tries each enabled UI camera whose rectangle holds the point, greatest depth first, and returns
// the top object of the first camera that hits anything. Triggers are included.
GameObject* InputSystem::HitTest(Vector2 screen) const {
  std::vector<std::pair<const Camera*, std::uint32_t>> cameras;
  ForEachObject([&](GameObject& o) {
    const UICamera* ui = o.GetComponent<UICamera>();
    const Camera* cam = o.GetComponent<Camera>();
    if (ui && cam && ui->Enabled() && cam->Enabled() && cam->PixelRect().Contains(screen))
      cameras.emplace_back(cam, ui->EffectiveMask());
  });
  // Stable, so cameras of equal depth keep the order of the scene walk.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](auto& a, auto& b) { return a.first->Depth() > b.first->Depth(); });
  for (auto& [cam, mask] : cameras)
    if (Raycast(*cam, screen, mask, true, m_Hits, 1) > 0) return m_Hits[0].object;
  return nullptr;
}

// The text is copied into the queue, so the view need not outlive the call; empty text is dropped.
void InputSystem::PushText(std::string_view utf8) {
  if (!utf8.empty()) m_Queue.push_back(Raw{Raw::Text, 0, {}, false, std::string(utf8)});
}

void InputSystem::PushWheel(float notches, Vector2 position) {
  if (notches != 0.0f) m_Queue.push_back(Raw{Raw::Wheel, 0, position, false, {}, notches});
}

void InputSystem::PushEditKey(EditKey key) { m_Queue.push_back(Raw{Raw::Key, static_cast<int>(key), {}, false, {}}); }

void InputSystem::SetSelectedObject(GameObject* object) {
  GameObject* old = m_Selected.Get();
  if (old == object) return;
  // The new selection is known before the old one hears it lost, so it can tell where it went.
  m_Selected = object;
  if (old) Send(old, [](TouchHandler& h) { h.OnSelect(false); });
  // The old object's handler may have selected something else meanwhile; then this object is no
  // longer selected and must not be told that it is.
  if (object && m_Selected.Get() == object) Send(object, [](TouchHandler& h) { h.OnSelect(true); });
}

void InputSystem::Down(int id, Vector2 p) {
  m_Current = p;
  if (id == kMouseId) m_MousePosition = p;
  Touch* t = FindTouch(id);
  // A second press with a live id reuses its entry, reset below, so ids stay unique in the list.
  if (!t) {
    m_Touches.push_back(Touch{});
    t = &m_Touches.back();
  }
  *t = Touch{};
  t->id = id;
  t->position = t->pressPosition = p;
  if (IsLocked()) {
    // The mark stays for the touch's whole life, so lifting the lock midway does not let its later
    // moves or release through.
    t->blocked = true;
    return;
  }
  GameObject* hit = HitTest(p);
  // Stored before any handler runs, so one that calls RaiseDragStart from OnPress finds the touch
  // ready.
  t->pressed = hit;
  t->over = hit;
  // A press on empty space passes null and clears the selection.
  SetSelectedObject(hit);
  if (hit) {
    Send(hit, [](TouchHandler& h) { h.OnPress(true); });
    onPress(hit, true);
  }
}

void InputSystem::StartDrag(Touch& t) {
  // Set first, so a handler that calls RaiseDragStart from OnDragStart does not start the drag
  // again.
  t.dragging = true;
  GameObject* dragged = t.pressed.Get();
  Send(dragged, [](TouchHandler& h) { h.OnDragStart(); });
  onDragStart(dragged);
}

// Starts a drag without waiting for the threshold; ignored for an unknown or blocked touch, one
// already dragging, or one that pressed nothing.
void InputSystem::RaiseDragStart(int touchId) {
  Touch* t = FindTouch(touchId);
  if (t && !t->blocked && !t->dragging && t->pressed) StartDrag(*t);
}

void InputSystem::UpdateHover(Vector2 p) {
  // While locked nothing counts as hovered, so the next mouse move ends the current hover.
  GameObject* now = IsLocked() ? nullptr : HitTest(p);
  GameObject* before = m_Hovered.Get();
  if (now == before) return;
  if (before) {
    Send(before, [](TouchHandler& h) { h.OnHover(false); });
    onHover(before, false);
  }
  m_Hovered = now;
  if (now) {
    Send(now, [](TouchHandler& h) { h.OnHover(true); });
    onHover(now, true);
  }
}

void InputSystem::Move(int id, Vector2 p) {
  m_Current = p;
  if (id == kMouseId) m_MousePosition = p;
  Touch* t = FindTouch(id);
  if (!t) {  // a mouse moving with no button down
    if (id == kMouseId) UpdateHover(p);
    return;
  }
  // Taken before the position is overwritten; the other way round it would be zero.
  t->delta = p - t->position;
  t->position = p;
  if (t->blocked || !t->pressed) return;
  // Measured from the press point, so slow moves add up: with a threshold of 10, straight steps of
  // 3 start the drag on the fourth. That same move also sends OnDrag.
  if (!t->dragging && (p - t->pressPosition).Magnitude() >= m_DragThreshold) StartDrag(*t);
  if (!t->dragging) return;
  GameObject* dragged = t->pressed.Get();
  Vector2 delta = t->delta;
  Send(dragged, [delta](TouchHandler& h) { h.OnDrag(delta); });
  GameObject* under = HitTest(p);
  GameObject* before = t->over.Get();
  // The pressed object was stored as the first one under the touch, so leaving it sends it
  // OnDragOut too.
  if (under != before) {
    if (before) Send(before, [dragged](TouchHandler& h) { h.OnDragOut(dragged); });
    t->over = under;
    if (under) {
      Send(under, [dragged](TouchHandler& h) { h.OnDragOver(dragged); });
      onDragOver(under, dragged);
    }
  }
}

void InputSystem::Up(int id, Vector2 p) {
  m_Current = p;
  if (id == kMouseId) m_MousePosition = p;
  Touch* t = FindTouch(id);
  if (!t) return;
  // Copied because the entry is erased next; handlers below then no longer find this touch in the
  // list.
  Touch done = *t;
  std::erase_if(m_Touches, [id](const Touch& x) { return x.id == id; });
  if (done.blocked || !done.pressed) return;
  GameObject* pressed = done.pressed.Get();
  GameObject* under = HitTest(p);
  if (done.dragging) {
    // The receiver hears the drop before the dragged object hears its drag end, and the release
    // follows both.
    if (under) Send(under, [pressed](TouchHandler& h) { h.OnDrop(pressed); });
    Send(pressed, [](TouchHandler& h) { h.OnDragEnd(); });
    onDragEnd(pressed);
  }
  Send(pressed, [](TouchHandler& h) { h.OnPress(false); });
  onPress(pressed, false);
  // A touch that dragged never clicks, even when it returns to where it began.
  if (!done.dragging && under == pressed) {
    Send(pressed, [](TouchHandler& h) { h.OnClick(); });
    onClick(pressed);
  }
}

}  // namespace engine
