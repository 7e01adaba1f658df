/*
 * Checks touch reports and sends the valid ones to the sink as commands.
 */
#include "game/presentation/view/block_touch.h"

void BFBlockTouchInput::ClickBlock(uint32_t uid) {
  if (uid == 0 || !m_Sink) return;
  m_Sink({BFBlockTouchCommandType::ClickBlock, uid, 0});
}

void BFBlockTouchInput::DragOverBlock(uint32_t uid) {
  if (m_DragUid == 0 || uid == 0 || uid == m_DragUid) return;
  const uint32_t from = m_DragUid;
  // Cleared before the sink runs, so a drag begun inside the sink is not wiped afterwards.
  m_DragUid = 0;
  if (m_Sink) m_Sink({BFBlockTouchCommandType::SwapBlock, from, uid});
}
