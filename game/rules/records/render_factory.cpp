/*
 * Builds records by kind and keeps idle ones for reuse. The factory turns a kind into a new object
 * of its class, while the pool has one queue per kind, indexed by the kind's number. Take hands
 * out the record that has been idle longest and Return puts one at the back. Setup must come
 * first, since Take and Return both go through GetQueue, which gives null until then.
 */
#include "game/rules/records/render_factory.h"

#include "game/rules/records/render_events.h"

std::unique_ptr<BFRenderEvent> BFRenderFactory::CreateEvent(BFRenderEventType type) {
  switch (type) {
#define BF_CASE(kind, cls) \
  case BFRenderEventType::kind: \
    return std::make_unique<cls>();
    // The list expands to one case per kind, so listing a kind twice fails to compile.
    BF_RENDER_EVENT_CLASSES(BF_CASE)
#undef BF_CASE
    default:
      return nullptr;
  }
}

void BFRenderEventPool::Setup() {
  for (auto& q : m_Queues) q.Clear();
  m_Setup = true;
}

BFRenderEventPool::Queue* BFRenderEventPool::GetQueue(BFRenderEventType type) {
  const auto key = static_cast<int32_t>(type);
  if (!m_Setup || key < 0 || key >= kKeyCount) return nullptr;
  return &m_Queues[static_cast<size_t>(key)];
}

// Null tells the caller that no idle record is at hand; nothing is created here.
BFRenderEvent* BFRenderEventPool::Take(BFRenderEventType type) {
  auto* queue = GetQueue(type);
  if (queue == nullptr || queue->Size() == 0) return nullptr;
  BFRenderEvent* record = queue->Items[queue->Head++];
  // Emptied: the room is used again from the front.
  if (queue->Head == queue->Items.size()) queue->Clear();
  return record;
}

// The caller must pass the record's own kind and return it once per take, as neither is checked
// here.
bool BFRenderEventPool::Return(BFRenderEventType type, BFRenderEvent* record) {
  auto* queue = GetQueue(type);
  if (record == nullptr || queue == nullptr) return false;
  // Taken records leave a gap at the front; dropped once it is half the list, so a queue that
  // never empties does not grow without end.
  if (queue->Head > 0 && queue->Head * 2 >= queue->Items.size()) {
    // With 8 items and Head 4, the 4 taken slots go and the 4 idle records move to the front; with
    // Head 3 nothing moves yet.
    queue->Items.erase(queue->Items.begin(), queue->Items.begin() + static_cast<std::ptrdiff_t>(queue->Head));
    queue->Head = 0;
  }
  queue->Items.push_back(record);
  return true;
}

void BFRenderEventPool::Release() {
  // Drops the pointers only; the records live on with their owner.
  for (auto& q : m_Queues) q.Clear();
  m_Setup = false;
}

int32_t BFRenderEventPool::Count(BFRenderEventType type) const {
  const auto key = static_cast<int32_t>(type);
  if (key < 0 || key >= kKeyCount) return 0;
  return static_cast<int32_t>(m_Queues[static_cast<size_t>(key)].Size());
}

int32_t BFRenderEventPool::TotalCount() const {
  int32_t n = 0;
  for (const auto& q : m_Queues) n += static_cast<int32_t>(q.Size());
  return n;
}
