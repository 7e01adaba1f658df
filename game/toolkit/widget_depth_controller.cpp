/*
 * Takes a snapshot of widget depths and rewrites the depths from it whenever an offset changes, so
 * repeated changes replace each other instead of adding up.
 */
#include "game/toolkit/widget_depth_controller.h"

#include "engine/ui/widget.h"

void BFUIWidgetDepthController::CalcWidgetList() {
  m_Entries.clear();
  engine::GameObject* self = GetGameObject();
  if (!self) return;
  for (engine::Widget* w : self->GetComponentsInChildren<engine::Widget>(true)) {
    if (!m_IgnoreName.empty() && w->GetGameObject()->GetName() == m_IgnoreName) continue;
    m_Entries.emplace_back(engine::Ref<engine::Widget>(w), w->Depth());
  }
}

void BFUIWidgetDepthController::ModDepth(int32_t depth) {
  if (depth == m_ModDepth) return;
  m_ModDepth = depth;
  Apply();
}

void BFUIWidgetDepthController::SetAddDepth(int32_t depth) {
  if (depth == m_AddDepth) return;
  m_AddDepth = depth;
  Apply();
}

void BFUIWidgetDepthController::ResetDepth() { ModDepth(0); }

void BFUIWidgetDepthController::Apply() {
  // Base 3 with offsets 100 and 5 gives 108, and ModDepth(0) then gives 8. Widgets whose reference
  // no longer resolves are skipped.
  for (auto& [widget, base] : m_Entries)
    if (engine::Widget* w = widget.Get()) w->SetDepth(base + m_ModDepth + m_AddDepth);
}
