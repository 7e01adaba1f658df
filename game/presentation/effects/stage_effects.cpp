/*
 * Handles short-lived stage notices, which look up their parts on initialization and finish once
 * their elapsed time reaches their duration. The combo counter and the warnings also have a
 * separate repositioning call that limits their local x.
 */
#include "game/presentation/effects/stage_effects.h"

#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/ui_small_effects.h"

#include <algorithm>

void BFUIEffect_ComboPlus::OnInitialize() {
  m_ComboLabel = EffectPartComponent<engine::Label>(GetGameObject(), "Count");
}

void BFUIEffect_ComboPlus::SetComboCount(int count) {
  // The shown count starts at -1, so a first count of 0 still sets the label.
  if (count == m_ShownCount) return;
  m_ShownCount = count;
  if (m_ComboLabel) m_ComboLabel->SetText(std::to_string(count));
}

void BFUIEffect_ComboPlus::RecalcPosition() {
  engine::Transform* t = GetTransform();
  engine::Vector3 l = t->LocalPosition();
  t->SetLocalPosition({std::clamp(l.x, m_LeftLimitPosX, m_RightLimitPosX), l.y, l.z});
}

void BFUIEffect_ComboPlus::OnUpdate() {
  if (m_ElapsedTime >= m_Duration) Finish();
}

void BFUIEffectBanner::OnUpdate() {
  if (m_ElapsedTime >= m_Duration) Finish();
}

void BFUIEffect_GameWinAnim::OnInitialize() {
  BFUIRadialEffect* radial = BFUIRadialEffect::Create();
  if (radial == nullptr) return;
  radial->SetParent(GetGameObject());
  // The glow stays unset when no radial effect could be created, and OnShow then skips it.
  m_Glow = radial->GetGameObject()->GetComponent<BFUIShowEffect>();
}

void BFUIEffect_GameWinAnim::OnShow() {
  if (BFUIShowEffect* glow = m_Glow.Get()) glow->PlayShow();
}

void BFUIEffectWarning::OnInitialize() {
  engine::GameObject* o = GetGameObject();
  m_Widget = o ? o->GetComponentInChildren<engine::Widget>(true) : nullptr;
}

void BFUIEffectWarning::RecalcPosition(float screenWidth) {
  float widgetWidth = m_Widget ? static_cast<float>(m_Widget->Width()) : 0.0f;
  // A screen of 720 and a widget of 200 give 260, so an x of 300 moves to 260.
  float half = screenWidth * 0.5f - widgetWidth * 0.5f;
  engine::Transform* t = GetTransform();
  engine::Vector3 l = t->LocalPosition();
  // The offset is added on every call, so call this once per placement.
  t->SetLocalPosition({std::max(std::min(l.x, half), -half), l.y + m_YOffset, l.z});
}

void BFUIEffectWarning::OnUpdate() {
  if (m_ElapsedTime >= m_Duration) Finish();
}
