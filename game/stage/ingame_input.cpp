/*
 * Turns touch reports into queued commands and plays them, batch by batch, as calls on the phase
 * machine. IngameInputState stamps a report with the player id and drops some kinds when there is
 * no local player. Between reports it remembers the block a drag began on, with uid 0 for no drag,
 * and the cells of the turn, with -1 for no cell. Other reports wait for the owner's next Execute;
 * a drag over triggers one itself.
 */
#include "game/stage/ingame_input.h"

#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_player.h"

void IngameInputQueue::Execute() {
  if (m_Pending.empty()) return;
  // Swapped out first: a command may queue more (a drag over runs the queue from inside).
  m_Running.swap(m_Pending);
  m_Pending.clear();
  for (const IngameInputCommand& command : m_Running) Run(command);
  m_Running.clear();
}

void IngameInputQueue::Run(const IngameInputCommand& c) {
  // Without a phase machine the command is dropped, not kept: Execute empties the batch either
  // way.
  if (m_Flow == nullptr) return;
  switch (c.Type) {
    case BFInputCommandType::SwapBlock:
      m_Flow->RequestSwap(c.Value1, c.Value2);
      break;
    case BFInputCommandType::SrcSelectSwapBlock:
      m_Flow->OnDragStart(c.Value1);
      break;
    case BFInputCommandType::SelectBlock:
      m_Flow->SelectBlock(c.Value1);
      break;
    case BFInputCommandType::SelectSkill:
      m_Flow->SelectSkill();
      break;
    case BFInputCommandType::SelectItem:
      m_Flow->SelectItem(c.Value1);
      break;
    case BFInputCommandType::ExecuteSkillForAI:
      m_Flow->ExecuteSkillForAI(c.Value1, c.Value2, c.Value3);
      break;
    case BFInputCommandType::CancelSelectBlockMode:
      m_Flow->CancelSelectMode();
      break;
    case BFInputCommandType::ShowWeaponInfo:
      m_Flow->ShowWeaponInfo(c.Value1);
      break;
  }
}

bool IngameInputState::HasLocalPlayer() const { return m_Players != nullptr && m_Players->GetLocal() != nullptr; }

void IngameInputState::Queue(BFInputCommandType type, const std::string& playerId, uint32_t v1, uint32_t v2,
                             uint32_t v3) {
  if (m_Queue != nullptr) m_Queue->Enqueue({type, playerId, v1, v2, v3});
}

void IngameInputState::OnDragStart(uint32_t uid) {
  Queue(BFInputCommandType::SrcSelectSwapBlock, m_PlayerId, uid);
  // The command above is queued even without a local player, but no source is remembered then.
  if (HasLocalPlayer()) m_DragSource = uid;
}

void IngameInputState::OnDragOver(uint32_t uid) {
  // With a drag begun on block 7, moving over 7 again does nothing; moving over 8 queues
  // SwapBlock(7, 8).
  if (m_DragSource == 0 || uid == m_DragSource || !HasLocalPlayer()) return;
  Queue(BFInputCommandType::SwapBlock, m_PlayerId, m_DragSource, uid);
  if (m_Queue != nullptr) m_Queue->Execute();
}

void IngameInputState::OnItemClick(uint32_t itemId) {
  if (HasLocalPlayer()) Queue(BFInputCommandType::SelectItem, m_PlayerId, itemId);
}

void IngameInputState::OnCancelSelectMode() {
  if (HasLocalPlayer()) Queue(BFInputCommandType::CancelSelectBlockMode, m_PlayerId, 0);
}

void IngameInputState::ResetCells() {
  m_DragSource = 0;
  m_First = m_Second = m_Selected = BoardCoord{-1, -1};
}

bool IngameInputState::HasSwapOrSelect() const {
  // A swap needs both cells: (3, 4) with (-1, -1) does not count. One selected cell is enough by
  // itself.
  const bool swap = m_First.X != -1 && m_First.Y != -1 && m_Second.X != -1 && m_Second.Y != -1;
  return swap || (m_Selected.X != -1 && m_Selected.Y != -1);
}

uint32_t IngameInputState::GetSelectedUid(int32_t index) const {
  // The uids lie in pairs, so swap n is at 2n and 2n + 1.
  if (index < 0 || index >= SelectedCount()) return 0;
  return m_SwappedUids[static_cast<size_t>(index)];
}
