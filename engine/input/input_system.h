#pragma once
// Input: one source of the frame's events. The window (or a test) queues raw events; once a
// frame, from the engine's input hook, ProcessFrame turns them into
//   - app events (the back key on release, pause on focus loss, resume) that the game's input
//     stack reads, and
//   - touches: a mouse button or a finger ray-casts through the UI cameras over the colliders,
//     top-most first; press, drag start (after DragThreshold pixels), drag, drag over, drop,
//     drag end and click go to the TouchHandlers of the object hit and to the global listeners.
// An input lock sits in front: while it says locked, no new touch reaches a collider.
#include "engine/core/game_object.h"
#include "engine/input/touch_handler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Camera;

enum class AppEventKind { Back, Pause, Resume };

// Listeners of one global event; Add returns an id for Remove.
template <typename... Args>
class InputEvent {
 public:
  int Add(std::function<void(Args...)> f) {
    m_Listeners.emplace_back(++m_NextId, std::move(f));
    return m_NextId;
  }
  void Remove(int id) {
    std::erase_if(m_Listeners, [id](auto& l) { return l.first == id; });
  }
  void Clear() { m_Listeners.clear(); }
  bool Empty() const { return m_Listeners.empty(); }
  void operator()(Args... args) const {
    for (std::size_t i = 0; i < m_Listeners.size(); ++i) m_Listeners[i].second(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> m_Listeners;
  int m_NextId = 0;
};

struct RaycastHit {
  GameObject* object = nullptr;
  Vector3 point;  // world
  float distance = 0;
};

struct Touch {
  int id = 0;
  Vector2 position;  // screen pixels from the bottom-left
  Vector2 pressPosition;
  Vector2 delta;            // since the last event
  Ref<GameObject> pressed;  // hit when it went down
  Ref<GameObject> over;     // under it now
  bool dragging = false;
  bool blocked = false;  // went down while input was locked: reaches nothing
};

class InputSystem {
 public:
  // The mouse's touch id.
  static constexpr int kMouseId = -1;
  static constexpr int kMaxHits = 50;

  // The current engine's input (one per engine; cleared with it).
  static InputSystem& Get();

  // Raw events, queued until the next ProcessFrame. Positions are screen pixels, y up.
  void PushPointerDown(int id, Vector2 position);
  void PushPointerMove(int id, Vector2 position);
  void PushPointerUp(int id, Vector2 position);
  void PushBackKeyReleased();
  void PushFocus(bool focused);
  // Typed text (UTF-8) and editing keys, for the selected object.
  void PushText(std::string_view utf8);
  void PushEditKey(EditKey key);
  // A mouse wheel turned by `notches` (positive away from the user) with the pointer at `position`.
  void PushWheel(float notches, Vector2 position);

  // The object the last touch went down on (none: nothing); it receives typed text.
  GameObject* SelectedObject() const { return m_Selected.Get(); }
  void SetSelectedObject(GameObject* object);

  // Drains the queue; clears last frame's app events first.
  void ProcessFrame();

  // This frame's app events, in order.
  const std::vector<AppEventKind>& AppEvents() const { return m_AppEvents; }
  bool BackKeyReleased() const;

  int TouchCount() const { return static_cast<int>(m_Touches.size()); }
  const Touch* GetTouch(int index) const;
  // The last position the mouse was seen at.
  Vector2 MousePosition() const { return m_MousePosition; }
  GameObject* HoveredObject() const { return m_Hovered.Get(); }
  // Where the touch being handled is (inside a handler), else the last position seen.
  Vector2 CurrentPosition() const { return m_Current; }

  // Returns true while input must not reach colliders (a loading screen, a locked popup).
  void SetInputLock(std::function<bool()> isLocked) { m_Lock = std::move(isLocked); }
  bool IsLocked() const { return m_Lock && m_Lock(); }
  float DragThreshold() const { return m_DragThreshold; }
  void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }

  // Colliders under the screen point through `camera`, nearest (top-most) first: at most
  // `maxHits`, only on layers in `mask`, triggers included when asked. Returns the count.
  int Raycast(const Camera& camera, Vector2 screen, std::uint32_t mask, bool includeTriggers,
              std::vector<RaycastHit>& hits, int maxHits = kMaxHits) const;
  // The top-most collider under the point through every UI camera (highest camera first).
  GameObject* HitTest(Vector2 screen) const;

  // Starts a drag of the touch's pressed object now, without waiting for the threshold.
  void RaiseDragStart(int touchId);

  // Global listeners, called after the object's own handlers.
  InputEvent<GameObject*> onClick;
  InputEvent<GameObject*, bool> onPress;
  InputEvent<GameObject*, bool> onHover;
  InputEvent<GameObject*> onDragStart;
  InputEvent<GameObject* /*over*/, GameObject* /*dragged*/> onDragOver;
  InputEvent<GameObject*> onDragEnd;
  InputEvent<AppEventKind> onAppEvent;
  // The mouse wheel (notches, screen position); not sent while input is locked.
  InputEvent<float, Vector2> onScroll;

 private:
  struct Raw {
    enum Kind { Down, Move, Up, Back, Focus, Text, Key, Wheel } kind;
    int id;
    Vector2 position;
    bool focused;
    std::string text;
    float amount = 0.0f;
  };
  Touch* FindTouch(int id);
  void Down(int id, Vector2 p);
  void Move(int id, Vector2 p);
  void Up(int id, Vector2 p);
  void StartDrag(Touch& t);
  void UpdateHover(Vector2 p);

  std::vector<Raw> m_Queue;
  std::vector<Raw> m_Draining;
  std::vector<AppEventKind> m_AppEvents;
  std::vector<Touch> m_Touches;
  mutable std::vector<RaycastHit> m_Hits;
  Vector2 m_MousePosition;
  Vector2 m_Current;
  Ref<GameObject> m_Hovered;
  Ref<GameObject> m_Selected;
  std::function<bool()> m_Lock;
  float m_DragThreshold = 5.0f;
};

}  // namespace engine
