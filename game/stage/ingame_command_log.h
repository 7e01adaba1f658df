#pragma once
// The commands that change a stage beyond what its seed decides (swaps, item and skill uses,
// purchases, revivals). Normal play records them for the resume snapshot; a resumed stage feeds
// them back through the replay queue, one current command at a time.
#include "game/rules/model/stage_start_info.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class IngameCommandLog {
 public:
  IngameCommandLog() { m_Recorded.reserve(256); }

  // Start mode None, both lists empty, no current command.
  bool Setup() {
    Reset();
    return true;
  }
  void Reset();
  void Release() { Reset(); }

  void Record(IngameCommandType type, uint32_t value1, uint32_t value2, uint32_t value3) {
    m_Recorded.push_back({type, value1, value2, value3});
  }
  int32_t RecordedCount() const { return static_cast<int32_t>(m_Recorded.size()); }
  // Null outside the list.
  const IngameCommand* RecordedAt(int32_t index) const {
    if (index < 0 || index >= RecordedCount()) return nullptr;
    return &m_Recorded[static_cast<size_t>(index)];
  }

  void Enqueue(const IngameCommand& command) { m_Queue.push_back(command); }
  // The current command; when there is none, the queue's first becomes current. Null when both
  // are empty. A command that does not fit yet stays current and is offered again.
  const IngameCommand* PeekNext();
  void ConsumeCurrent() { m_Current.reset(); }
  void ClearQueue() {
    m_Queue.clear();
    m_Current.reset();
  }
  int32_t QueueCount() const { return static_cast<int32_t>(m_Queue.size()); }
  bool IsReplayDone() const { return m_Queue.empty() && !m_Current; }

  // Start mode LoadLastStage: the queue holds the launch record's commands in order.
  void LoadReplay(const StageStartInfo& start);

  StageStartMode StartMode = StageStartMode::None;

 private:
  std::vector<IngameCommand> m_Recorded;
  std::deque<IngameCommand> m_Queue;
  std::optional<IngameCommand> m_Current;
};
