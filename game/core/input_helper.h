#pragma once
// The stack of back-key and pause handlers. The front-most popup, dialog or screen sits on top and
// is offered each event first; an event goes down the stack until a handler consumes it. The
// stack does not own its handlers: a handler removes itself before it goes away.
#include <cstdint>
#include <list>

#include "engine/core/game_object.h"

enum class BFInputEvent : int32_t { Escape = 0, Pause = 1 };

class IInputHandler {
 public:
  virtual ~IInputHandler() = default;
  // True when the handler consumed the event.
  virtual bool OnInputEvent(BFInputEvent inputEvent) = 0;
};

class BFInputHelper : public engine::Cloneable<BFInputHelper> {
 public:
  static constexpr const char* ObjectName = "InputHelper";

  // The program's stack (nullptr before boot made it).
  static BFInputHelper* Instance();

  bool AddLast(IInputHandler* handler);
  bool AddFirst(IInputHandler* handler);
  // Below `anchor`; false when the anchor is not in the stack.
  bool AddBefore(IInputHandler* anchor, IInputHandler* handler);
  void Remove(IInputHandler* handler);
  void Clear() { m_Handlers.clear(); }
  int Count() const { return static_cast<int>(m_Handlers.size()); }
  bool Contains(const IInputHandler* handler) const;
  IInputHandler* Top() const { return m_Handlers.empty() ? nullptr : m_Handlers.back(); }

  // Top down; a handler put on top during the walk is not visited, and one removed during the
  // walk is not visited either.
  void Dispatch(BFInputEvent inputEvent);

  // Null-safe forms for handlers that may outlive the stack (tear-down order).
  static void AddLastIfAny(IInputHandler* handler);
  static void RemoveIfAny(IInputHandler* handler);

  // Reads the frame's app events from the engine's input: the back key's release becomes
  // Escape, losing focus Pause; resuming sends nothing.
  void Update() override;
  std::unique_ptr<engine::Component> Clone() const override;

 private:
  std::list<IInputHandler*> m_Handlers;  // back() is the top
};
