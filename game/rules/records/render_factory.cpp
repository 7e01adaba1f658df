#include "game/rules/records/render_factory.h"

#include "game/rules/records/render_events.h"

std::unique_ptr<BFRenderEvent> BFRenderFactory::CreateEvent(BFRenderEventType type) {
  switch (type) {
#define BF_CASE(kind, cls) \
  case BFRenderEventType::kind: \
    return std::make_unique<cls>();
    BF_RENDER_EVENT_CLASSES(BF_CASE)
#undef BF_CASE
    default:
      return nullptr;
  }
}

void BFRenderEventPool::Setup() {
  for (auto& q : m_Queues) q.clear();
  m_Setup = true;
}

std::deque<BFRenderEvent*>* BFRenderEventPool::GetQueue(BFRenderEventType type) {
  const auto key = static_cast<int32_t>(type);
  if (!m_Setup || key < 0 || key >= kKeyCount) return nullptr;
  return &m_Queues[static_cast<size_t>(key)];
}

BFRenderEvent* BFRenderEventPool::Take(BFRenderEventType type) {
  auto* queue = GetQueue(type);
  if (queue == nullptr || queue->empty()) return nullptr;
  BFRenderEvent* record = queue->front();
  queue->pop_front();
  return record;
}

bool BFRenderEventPool::Return(BFRenderEventType type, BFRenderEvent* record) {
  auto* queue = GetQueue(type);
  if (record == nullptr || queue == nullptr) return false;
  queue->push_back(record);
  return true;
}

void BFRenderEventPool::Release() {
  for (auto& q : m_Queues) q.clear();
  m_Setup = false;
}

int32_t BFRenderEventPool::Count(BFRenderEventType type) const {
  const auto key = static_cast<int32_t>(type);
  if (key < 0 || key >= kKeyCount) return 0;
  return static_cast<int32_t>(m_Queues[static_cast<size_t>(key)].size());
}

int32_t BFRenderEventPool::TotalCount() const {
  int32_t n = 0;
  for (const auto& q : m_Queues) n += static_cast<int32_t>(q.size());
  return n;
}
