/*
 * Moves commands from the queue into a single current slot, where each stays until it is consumed,
 * and fills that queue from a launch record.
 */
#include "game/stage/ingame_command_log.h"

void IngameCommandLog::Reset() {
  StartMode = StageStartMode::None;
  m_Recorded.clear();
  ClearQueue();
}

const IngameCommand* IngameCommandLog::PeekNext() {
  if (!m_Current) {
    if (m_Queue.empty()) return nullptr;
    m_Current = m_Queue.front();
    m_Queue.pop_front();
  }
  return &*m_Current;
}

void IngameCommandLog::LoadReplay(const StageStartInfo& start) {
  StartMode = start.StartMode;
  // Leftover commands go first, since Enqueue only appends; the recorded list is kept.
  ClearQueue();
  for (const IngameCommand& command : start.CommandList) Enqueue(command);
}
