/*
 * Runs the shared life of a record's handler and keeps idle handlers in one ring per event type. A
 * handler goes through Setup, Start, repeated UpdateFrame and Reset, while subclasses supply the
 * playing through OnStart, OnUpdate and OnRelease. Reset has to come before the next Start,
 * because Start does not clear the finished flag.
 */
#include "game/pipeline/direct_handler.h"

BFDirectHandler::BFDirectHandler() {
  DestroyQueue.reserve(128);
  GimmickHits.reserve(64);
  PropHits.reserve(64);
  PropExtHits.reserve(64);
}

bool BFDirectHandler::Setup(BFRenderEventType type, const BFDirectHandlerContext& context) {
  m_Type = type;
  m_Context = context;
  return true;
}

bool BFDirectHandler::Start(BFRenderEvent* record) {
  if (record == nullptr) return false;
  ResetTimer();
  m_Event = record;
  if (OnStart(record)) return true;
  m_Finished = true;
  return false;
}

void BFDirectHandler::UpdateFrame(float deltaTime) {
  if (m_Finished) return;
  m_Timer += deltaTime;
  UpdateDestroyQueue(deltaTime);
  // Due destroys were played just above, so a holding handler can finish in the same frame that
  // empties its queue. While it holds, OnUpdate is not called.
  if (!m_Hold) {
    OnUpdate();
  } else if (DestroyQueue.empty()) {
    m_Finished = true;
  }
}

void BFDirectHandler::UpdateDestroyQueue(float deltaTime) {
  if (DestroyQueue.empty()) return;
  // This clock stands still while the queue is empty, so delays count only time spent with
  // destroys waiting.
  m_DestroyClock += deltaTime;
  // Order-keeping removal in place: destroys not yet due slide to the front.
  size_t kept = 0;
  for (size_t i = 0; i < DestroyQueue.size(); ++i) {
    BFBlockEvent* snapshot = DestroyQueue[i];
    if (snapshot != nullptr && snapshot->Delay <= m_DestroyClock) {
      PlayQueuedDestroy(snapshot);
    } else if (snapshot != nullptr) {
      DestroyQueue[kept++] = snapshot;
    }
  }
  DestroyQueue.resize(kept);
}

void BFDirectHandler::Reset() {
  // Comes first so that OnRelease can still read the record and the lists.
  OnRelease();
  m_Event = nullptr;
  DestroyQueue.clear();
  GimmickHits.clear();
  PropHits.clear();
  PropExtHits.clear();
  m_Finished = false;
  m_Hold = false;
}

void BFRenderDirectPool::Setup() {
  m_Rings.assign(static_cast<size_t>(kKeyCount), {});
  m_Setup = true;
}

BFDirectHandler* BFRenderDirectPool::Take(BFRenderEventType type) {
  const auto key = static_cast<int32_t>(type);
  if (!m_Setup || key < 0 || key >= kKeyCount) return nullptr;
  Ring& ring = m_Rings[static_cast<size_t>(key)];
  // Also keeps the modulo below from dividing by the zero size of a ring that has never been
  // filled.
  if (ring.Count == 0) return nullptr;
  BFDirectHandler* handler = ring.Slots[ring.Head];
  ring.Head = (ring.Head + 1) % ring.Slots.size();
  --ring.Count;
  return handler;
}

bool BFRenderDirectPool::Return(BFDirectHandler* handler) {
  if (handler == nullptr || !m_Setup) return false;
  const auto key = static_cast<int32_t>(handler->GetEventType());
  if (key < 0 || key >= kKeyCount) return false;
  Ring& ring = m_Rings[static_cast<size_t>(key)];
  if (ring.Count == ring.Slots.size()) {
    std::vector<BFDirectHandler*> grown(ring.Slots.empty() ? 4 : ring.Slots.size() * 2, nullptr);
    // Unrolls the ring oldest first: with 4 slots and Head 2, slots 2, 3, 0, 1 become 0 to 3, so
    // Head can restart at 0.
    for (size_t i = 0; i < ring.Count; ++i) grown[i] = ring.Slots[(ring.Head + i) % ring.Slots.size()];
    ring.Slots.swap(grown);
    ring.Head = 0;
  }
  ring.Slots[(ring.Head + ring.Count) % ring.Slots.size()] = handler;
  ++ring.Count;
  return true;
}

void BFRenderDirectPool::Release() {
  for (Ring& ring : m_Rings) {
    for (size_t i = 0; i < ring.Count; ++i) ring.Slots[(ring.Head + i) % ring.Slots.size()]->Release();
  }
  m_Rings.clear();
  m_Setup = false;
}

int32_t BFRenderDirectPool::Count(BFRenderEventType type) const {
  const auto key = static_cast<int32_t>(type);
  if (!m_Setup || key < 0 || key >= kKeyCount) return 0;
  return static_cast<int32_t>(m_Rings[static_cast<size_t>(key)].Count);
}
