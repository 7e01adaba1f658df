#include "game/core/input_helper.h"

#include <algorithm>
#include <vector>

#include "engine/input/input_system.h"
#include "game/core/singleton.h"

BFInputHelper* BFInputHelper::Instance() { return BFSingleton<BFInputHelper>::Instance(); }

bool BFInputHelper::Contains(const IInputHandler* handler) const {
  return std::find(m_Handlers.begin(), m_Handlers.end(), handler) != m_Handlers.end();
}

bool BFInputHelper::AddLast(IInputHandler* handler) {
  Remove(handler);
  m_Handlers.push_back(handler);
  return true;
}

bool BFInputHelper::AddFirst(IInputHandler* handler) {
  Remove(handler);
  m_Handlers.push_front(handler);
  return true;
}

bool BFInputHelper::AddBefore(IInputHandler* anchor, IInputHandler* handler) {
  if (!Contains(anchor) || anchor == handler) return false;
  Remove(handler);
  m_Handlers.insert(std::find(m_Handlers.begin(), m_Handlers.end(), anchor), handler);
  return true;
}

void BFInputHelper::Remove(IInputHandler* handler) {
  auto it = std::find(m_Handlers.begin(), m_Handlers.end(), handler);
  if (it != m_Handlers.end()) m_Handlers.erase(it);
}

void BFInputHelper::Dispatch(BFInputEvent inputEvent) {
  // A snapshot of the walk: handlers added meanwhile are skipped, and a handler that left the
  // stack (a popup closed by the one above it) is no longer a valid target.
  const std::vector<IInputHandler*> walk(m_Handlers.rbegin(), m_Handlers.rend());
  for (IInputHandler* handler : walk) {
    if (!Contains(handler)) continue;
    if (handler->OnInputEvent(inputEvent)) return;
  }
}

void BFInputHelper::AddLastIfAny(IInputHandler* handler) {
  if (BFInputHelper* helper = Instance()) helper->AddLast(handler);
}

void BFInputHelper::RemoveIfAny(IInputHandler* handler) {
  if (BFInputHelper* helper = Instance()) helper->Remove(handler);
}

void BFInputHelper::Update() {
  for (engine::AppEventKind kind : engine::InputSystem::Get().AppEvents()) {
    if (kind == engine::AppEventKind::Back)
      Dispatch(BFInputEvent::Escape);
    else if (kind == engine::AppEventKind::Pause)
      Dispatch(BFInputEvent::Pause);
  }
}

std::unique_ptr<engine::Component> BFInputHelper::Clone() const {
  // The handlers belong to live objects; a copy starts empty.
  return std::make_unique<BFInputHelper>();
}
