/*
 * Places a block's view at a chosen step of its fall path, starting at the path's first cell;
 * without a view or steps only the index is recorded.
 */
#include "game/pipeline/debug_full_step_down_view_state.h"

#include "game/pipeline/block_view.h"

bool DebugFullStepDownViewState::OnEnter(BFBlockViewStateParam* record) {
  auto* param = static_cast<DebugFullStepDownViewStateParam*>(record);
  m_Steps.clear();
  if (param->Steps != nullptr) m_Steps = *param->Steps;
  m_UseOriginalTurn = param->UseOriginalTurn;
  ShowStep(-1);
  if (View() != nullptr) View()->SetVisible(true);
  return true;
}

void DebugFullStepDownViewState::ShowStep(int32_t n) {
  m_DebugIndex = n;
  BFBlockView* view = View();
  if (view == nullptr || m_Steps.empty()) return;
  auto number = [&](const BFBlockFallStep& s) { return m_UseOriginalTurn ? s.EndStep : s.Step; };
  const BFBlockFallStep* at = nullptr;
  BoardCoord cell;
  // Only the last entry is compared, so numbers must ascend. With steps 0, 1 and 3, asking for 4
  // gives the last end cell, while 2 matches nothing.
  if (n > number(m_Steps.back())) {
    cell = m_Steps.back().To;
  } else if (n < 0) {
    cell = m_Steps.front().From;
  } else {
    for (const BFBlockFallStep& s : m_Steps) {
      if (number(s) == n) {
        at = &s;
        break;
      }
    }
    if (at == nullptr) return;
    cell = at->To;
  }
  view->SetCellPosition(static_cast<float>(cell.X), static_cast<float>(cell.Y));
}
