/*
 * Recomputes, every frame, a uniform scale from the safe screen height and a panel's clip offset
 * from the board's position. The scale is written each time, the clip offset only when its target
 * differs from the last one applied.
 */
#include "game/toolkit/ingame_layout_adjusters.h"

#include <algorithm>

#include "engine/ui/panel.h"
#include "engine/ui/widget.h"
#include "game/core/ui_root.h"
#include "game/toolkit/screen_layout.h"

float BFUIScaleAdjustInResolution::ScaleFor(int32_t safeHeight) const {
  const int32_t range = m_MaxScaleHeight - m_MinScaleHeight;
  // Equal heights leave no range to scale over: the object keeps its natural size.
  if (range == 0) return 1.0f;
  // With the default heights, 1330 gives t = 50 / 100 = 0.5: a scale of 0.70 for 10 or more lines,
  // 0.66 for fewer. Heights outside the range are held at its ends.
  const float t = std::clamp(
      (static_cast<float>(safeHeight) - static_cast<float>(m_MinScaleHeight)) / static_cast<float>(range), 0.0f, 1.0f);
  if (m_BoardLineCount > 9) return m_MinScale + (m_MaxScale - m_MinScale) * t;
  return m_MinScaleForSmallBoard + (m_MaxScaleForSmallBoard - m_MinScaleForSmallBoard) * t;
}

void BFUIScaleAdjustInResolution::UpdateScale() {
  if (!BFUIRoot::Get()) return;
  const float s = ScaleFor(BFScreenLayout::GetSafeScreenHeight());
  GetTransform()->SetLocalScale({s, s, s});
}

void BFUIIngameMultiBGPosAdjust::SetAdjustY(float y) {
  m_Extra = y;
  m_Applied = -1;
}

void BFUIIngameMultiBGPosAdjust::UpdatePosition() {
  engine::GameObject* board = m_BoardOffsetTransform.Get();
  engine::Panel* panel = m_Panel.Get();
  if (!board || !panel) return;
  const float target =
      board->GetTransform()->LocalPosition().y + (m_OffsetY + m_Extra) + BFUIRoot::GetResolutionHeightGap() * 0.5f;
  if (target == m_Applied) return;
  m_Applied = target;
  // Only the vertical offset belongs to this component; x is passed back as read.
  panel->SetClipOffset({panel->ClipOffset().x, target});
}
