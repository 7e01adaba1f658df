#pragma once
// The line decreaser's effects (a focus on each decreaser, a bolt from it to the line bar, a
// light running along the bar) and the dummy balloon that slides a block picture while it
// fades.
#include "engine/core/curve.h"
#include "game/data/board_types.h"
#include "game/presentation/effects/ui_effect.h"

#include <string>
#include <vector>

namespace engine {
class ParticleRenderer;
class ParticleSystem;
class Sprite;
}  // namespace engine

// Texture-sheet cycles over a duration: one per `secondsPerCycle`, rounded half to even, at
// least one.
float DecreaserSheetCycles(float duration, float secondsPerCycle);

class BFUIEffect_GimmickDecreaserFocus : public engine::Cloneable<BFUIEffect_GimmickDecreaserFocus, BFUIEffect> {
 public:
  float m_DelayTime = 0.1f;
  void StartAnimation(float duration, bool lineDown);

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  float m_Duration = 0.0f;
  std::vector<engine::Ref<engine::ParticleSystem>> m_ParticleSystemList;
};

class BFUIEffect_GimmickDecreaserMoveToLine
    : public engine::Cloneable<BFUIEffect_GimmickDecreaserMoveToLine, BFUIEffect> {
 public:
  float m_DelayTime = 0.1f;
  float m_SheetCycleDivideFactor = 0.2f;
  float m_ScaleFactor = 8.0f;
  void StartAnimation(engine::Vector3 position, engine::GameObject* lineBar, bool lineDown, float duration);
  float LengthScale() const;

 protected:
  void OnInitialize() override;
  void OnHide() override;
  void OnUpdate() override;

 private:
  void Stretch();
  float m_Duration = 0.0f;
  engine::Ref<engine::GameObject> m_LineBar, m_ScaleTransform;
  std::vector<engine::Ref<engine::ParticleSystem>> m_Bolts;
};

class BFUIEffect_GimmickDecreaserLineLight
    : public engine::Cloneable<BFUIEffect_GimmickDecreaserLineLight, BFUIEffect> {
 public:
  float m_DelayTime = 0.1f;
  float m_SheetCycleDivideFactor = 0.15f;
  void StartAnimation(engine::GameObject* follow, bool topBottom, bool lineDown, float duration);

 protected:
  void OnInitialize() override;
  void OnHide() override;
  void OnUpdate() override;

 private:
  float m_Duration = 0.0f;
  engine::Ref<engine::GameObject> m_Follow;
  std::vector<engine::Ref<engine::ParticleSystem>> m_ParticleSystemList;
};

class BFUIEffect_DummyBalloon : public engine::Cloneable<BFUIEffect_DummyBalloon, BFUIEffect> {
 public:
  enum class Step { Wait = 0, Moving = 1, EndDelay = 2 };
  void Set(const std::string& spriteName, BlockColor color, engine::Vector3 from, engine::Vector3 to, bool hide);

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Sprite> m_Sprite;
  engine::Vector3 m_From, m_To;
  bool m_Hide = false;
  float m_FlyTime = 0.2f, m_AlphaTime = 0.2f, m_AlphaElapsed = -1.0f;
  engine::AnimationCurve m_AlphaCurve;
  Step m_Step = Step::Wait;
};
