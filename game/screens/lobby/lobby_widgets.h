#pragma once
// Small lobby components: the particle objects hidden together, the menu-open button with its
// (never shown) alarm and the vertical chart.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/data/tag_categories.h"

namespace engine {
class Label;
class ProgressBar;
class TweenScale;
}  // namespace engine

// Every lobby particle object awake in the scene, so a screen can switch them all at once.
class BFUIFieldParticleObject : public engine::Cloneable<BFUIFieldParticleObject> {
 public:
  static void SetActiveAll(bool active);
  static void ClearAll();
  static const std::vector<BFUIFieldParticleObject*>& All() { return s_All; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static std::vector<BFUIFieldParticleObject*> s_All;
};

// A menu button that could tell, once, that its menu has just opened. No menu asks for that
// yet: the alarm stays hidden.
class BFUIMenuOpenButton : public engine::Cloneable<BFUIMenuOpenButton> {
 public:
  void PlayMenuOpenAlarm() {}
  bool IsPossiblePlayMenuOpenAlarm() const { return false; }
  void SetActive(bool active);

  BFMenuType m_MenuOpenUIType{};
  engine::Ref<engine::GameObject> m_MenuOpenAlarmGroup;
  engine::Ref<engine::TweenScale> m_MenuOpenAlarmTween;

 protected:
  void Awake() override;
  VELMIRA_REFS(m_MenuOpenAlarmGroup, m_MenuOpenAlarmTween);
};

// A vertical progress chart whose top label rides the bar's end.
class BFUIStageChartSlider : public engine::Cloneable<BFUIStageChartSlider> {
 public:
  void SetTopLabelText(const std::string& text);
  void SetRate(float rate);

  engine::Ref<engine::ProgressBar> m_Slider;
  engine::Ref<engine::Label> m_TopLabel;
  engine::Ref<engine::Label> m_BottomLabel;

 protected:
  VELMIRA_REFS(m_Slider, m_TopLabel, m_BottomLabel);
};
