#pragma once
// Makes the record of a kind, and pools idle records by kind, oldest first.
#include "game/rules/records/render_event.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class BFRenderFactory {
 public:
  // A new record of the kind's class for kinds 1 to 101; null for any other value.
  static std::unique_ptr<BFRenderEvent> CreateEvent(BFRenderEventType type);
};

// Holds idle records; it does not own them (their maker does). Unusable, every take null
// and every return refused, until Setup and again after Release.
class BFRenderEventPool {
 public:
  static constexpr int32_t kKeyCount = static_cast<int32_t>(BFRenderEventType::MaxCount);

  void Setup();
  // Null without Setup, for a kind outside 0 .. 101 and when that kind has no idle record.
  BFRenderEvent* Take(BFRenderEventType type);
  // False (the record is not kept) for null, without Setup or for a kind outside 0 .. 101.
  bool Return(BFRenderEventType type, BFRenderEvent* record);
  void Release();

  bool IsSetup() const { return m_Setup; }
  // Idle records of a kind; 0 outside the keys.
  int32_t Count(BFRenderEventType type) const;
  int32_t TotalCount() const;

 private:
  // First in, first out over a vector: unlike a deque it allocates nothing until the first
  // return, and most kinds never see one, while a pool is made with every stage.
  struct Queue {
    std::vector<BFRenderEvent*> Items;
    size_t Head = 0;

    size_t Size() const { return Items.size() - Head; }
    void Clear() {
      Items.clear();
      Head = 0;
    }
  };

  Queue* GetQueue(BFRenderEventType type);

  bool m_Setup = false;
  std::array<Queue, kKeyCount> m_Queues;
};
