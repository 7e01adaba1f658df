#pragma once
// Stage notices on the board: the combo counter, win, lose and no-match banners, and the
// warnings for a swap or a selection that cannot be made, all kept on screen.
#include "game/presentation/effects/ui_effect.h"

namespace engine {
class Label;
class Widget;
}  // namespace engine

class BFUIEffect_ComboPlus : public engine::Cloneable<BFUIEffect_ComboPlus, BFUIEffect> {
 public:
  float m_Duration = 1.7f;
  float m_LeftLimitPosX = -270.0f, m_RightLimitPosX = 270.0f;
  void SetComboCount(int count);
  void RecalcPosition();

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Label> m_ComboLabel;
  int m_ShownCount = -1;
};

// A banner that lives its duration where the pool parents it.
class BFUIEffectBanner : public BFUIEffect {
 public:
  float m_Duration = 2.0f;
  void Play() {}

 protected:
  BFUIEffectBanner() = default;
  BFUIEffectBanner(const BFUIEffectBanner& other) = default;
  void OnUpdate() override;
};
class BFUIShowEffect;

// The clear banner, with a glow of rays behind it that shows as the banner comes.
class BFUIEffect_GameWinAnim : public engine::Cloneable<BFUIEffect_GameWinAnim, BFUIEffectBanner> {
 protected:
  void OnInitialize() override;
  void OnShow() override;

 private:
  engine::Ref<BFUIShowEffect> m_Glow;
  VELMIRA_REFS(m_Glow);
};
class BFUIEffect_GameLoseAnim : public engine::Cloneable<BFUIEffect_GameLoseAnim, BFUIEffectBanner> {};
class BFUIEffect_NotMatchForceGameEnd : public engine::Cloneable<BFUIEffect_NotMatchForceGameEnd, BFUIEffectBanner> {
 public:
  BFUIEffect_NotMatchForceGameEnd() { m_Duration = 2.233f; }
};

class BFUIEffectWarning : public BFUIEffect {
 public:
  float m_YOffset = 36.0f;
  float m_Duration = 2.233f;
  // Inside a screen of that width, raised above the cell.
  void RecalcPosition(float screenWidth);

 protected:
  BFUIEffectWarning() = default;
  BFUIEffectWarning(const BFUIEffectWarning& other) = default;
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Widget> m_Widget;
};
class BFUIEffect_ImpossibleSwapBlockWarning
    : public engine::Cloneable<BFUIEffect_ImpossibleSwapBlockWarning, BFUIEffectWarning> {};
class BFUIEffect_ImpossibleSelectBlockWarning
    : public engine::Cloneable<BFUIEffect_ImpossibleSelectBlockWarning, BFUIEffectWarning> {};
