#pragma once
// Stage direction around the board: the finish-time spark flying from the move counter to a
// block that becomes special, a finger that shows a swap, and the special-block explanation
// that waits for the player's next move.
#include "engine/core/curve.h"
#include "game/data/board_types.h"
#include "game/presentation/effects/ui_effect.h"

#include <vector>

namespace engine {
class LineRenderer;
class ParticleSystem;
struct Particle;
}  // namespace engine
class IngameInputState;

class BFUIEffect_FinishTimeMoveToTarget : public engine::Cloneable<BFUIEffect_FinishTimeMoveToTarget, BFUIEffect> {
 public:
  enum class Step { MoveEffect = 0, DelayWaitEnd = 1 };
  float m_CurveFactor = 0.15f;
  // The time the trail needs to shrink into the target after arrival.
  float m_WaitEndDelayTime = 0.15f;
  int m_LinePositionCount = 20;
  engine::AnimationCurve m_ParticleMoveCurve = engine::AnimationCurve::Linear();

  void Set(engine::Vector3 start, engine::Vector3 target, BlockColor color);
  Step CurrentStep() const { return m_Step; }
  engine::LineRenderer* Line() const { return m_LineRenderer.Get(); }
  // A trail point in world space.
  engine::Vector3 LinePoint(int index) const;
  engine::ParticleSystem* Spark() const { return m_ParticleSystem.Get(); }

  BFUIEffect_FinishTimeMoveToTarget() = default;
  BFUIEffect_FinishTimeMoveToTarget(const BFUIEffect_FinishTimeMoveToTarget& other);

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  void ComputeControlPoints();
  void SetLinePoint(int index, engine::Vector3 world);
  engine::Vector3 Bezier(float t) const;
  engine::Vector3 BezierBack(float t) const;

  engine::Ref<engine::ParticleSystem> m_ParticleSystem;
  engine::Ref<engine::LineRenderer> m_LineRenderer;
  std::vector<engine::Particle> m_Particles;
  engine::Vector3 m_Start, m_Target, m_Control1, m_Control2;
  bool m_ControlsComputed = false;
  float m_MoveTime = 0.4f;
  Step m_Step = Step::MoveEffect;
};

// Shows a swap: the finger moves from one cell to the other over the duration, for at most a
// second, and the effect ends at the duration.
class BFUIEffect_IngameAIFinger : public engine::Cloneable<BFUIEffect_IngameAIFinger, BFUIEffect> {
 public:
  enum class Step { SwapFinger = 0, SkillFinger = 1 };
  void StartAISwapFingerDirect(engine::Vector3 from, engine::Vector3 to, float duration);
  engine::GameObject* FingerParent() const { return m_AIFingerParent.Get(); }

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::GameObject> m_AIFingerParent;
  engine::Vector3 m_From, m_To;
  float m_Duration = 1.0f;
  Step m_Step = Step::SwapFinger;
};

// Stays until the player's next move (or, with no input state, for a test duration).
class BFUIEffect_MakeSpecialBlockExplain : public engine::Cloneable<BFUIEffect_MakeSpecialBlockExplain, BFUIEffect> {
 public:
  float m_TestDuration = 5.0f;
  void Play(int matchShape, engine::Vector3 position, bool rotated, const IngameInputState* inputState);
  engine::GameObject* EffectTransform() const { return m_EffetTransform.Get(); }

 protected:
  void OnInitialize() override;
  void OnHide() override;
  void OnUpdate() override;
  void OnRelease() override { m_InputState = nullptr; }

 private:
  engine::Ref<engine::GameObject> m_EffetTransform;
  const IngameInputState* m_InputState = nullptr;
};
