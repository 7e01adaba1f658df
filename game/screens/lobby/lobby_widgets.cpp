/*
 * Switches lobby particle objects as a group, hides a menu button's alarm group on waking and
 * moves a chart's label along with its bar. A particle object joins the static list in Awake and
 * leaves it in OnDestroy, and SetActiveAll works through that list. ClearAll only forgets the
 * entries and leaves the objects as they are.
 */
#include "game/screens/lobby/lobby_widgets.h"

#include <algorithm>

#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/widget.h"
#include "game/core/object_util.h"

std::vector<BFUIFieldParticleObject*> BFUIFieldParticleObject::s_All;

void BFUIFieldParticleObject::Awake() { s_All.push_back(this); }

void BFUIFieldParticleObject::OnDestroy() { std::erase(s_All, this); }

void BFUIFieldParticleObject::SetActiveAll(bool active) {
  // A copy: switching one on may wake another, which joins the list.
  const std::vector<BFUIFieldParticleObject*> all = s_All;
  for (BFUIFieldParticleObject* p : all) BFObjectUtil::SetActive(p->GetGameObject(), active);
}

void BFUIFieldParticleObject::ClearAll() { s_All.clear(); }

void BFUIMenuOpenButton::Awake() { BFObjectUtil::SetActive(m_MenuOpenAlarmGroup.Get(), false); }

void BFUIMenuOpenButton::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

void BFUIStageChartSlider::SetTopLabelText(const std::string& text) {
  if (engine::Label* label = m_TopLabel.Get()) label->SetText(text);
}

void BFUIStageChartSlider::SetRate(float rate) {
  engine::ProgressBar* bar = m_Slider.Get();
  if (bar == nullptr) return;
  bar->SetValue(rate);
  engine::Label* label = m_TopLabel.Get();
  const engine::Widget* fg = bar->Foreground();
  // With a foreground 200 high and a bar value of 0.25, the label sits at local y 50.
  if (label == nullptr || fg == nullptr) return;
  // The bar's own clamped value, so the label never leaves the bar.
  label->GetTransform()->SetLocalPosition({0, static_cast<float>(fg->Height()) * bar->Value(), 0});
}
