/*
 * Flies a spark with a trail along a curve, slides a finger between two points, and keeps an
 * explanation up until the player has a turn pending. The spark has two steps, flight and trail
 * shrink, which share one elapsed time that is reset between them; both use the same control
 * points, so the trail shrinks along the path it was drawn on. The spark and the finger call
 * OnUpdate from their start call, so their first pose does not wait for the next update. Each
 * effect ends itself through Finish in OnUpdate.
 */
#include "game/presentation/effects/direction_effects.h"

#include "engine/core/shared_random.h"
#include "engine/motion/particle_system.h"
#include "engine/renderers/line_renderer.h"
#include "game/core/math_util.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_tuning.h"
#include "game/stage/ingame_input.h"

#include <algorithm>

using engine::Vector3;

// --- finish-time spark ---

// A copy makes its own particle buffer when it is initialised.
BFUIEffect_FinishTimeMoveToTarget::BFUIEffect_FinishTimeMoveToTarget(const BFUIEffect_FinishTimeMoveToTarget& other)
    : engine::Cloneable<BFUIEffect_FinishTimeMoveToTarget, BFUIEffect>(other),
      m_CurveFactor(other.m_CurveFactor),
      m_WaitEndDelayTime(other.m_WaitEndDelayTime),
      m_LinePositionCount(other.m_LinePositionCount),
      m_ParticleMoveCurve(other.m_ParticleMoveCurve) {}

void BFUIEffect_FinishTimeMoveToTarget::OnInitialize() {
  m_ParticleSystem = EffectPartComponent<engine::ParticleSystem>(GetGameObject(), "Spark");
  m_LineRenderer = EffectPartComponent<engine::LineRenderer>(GetGameObject(), "Line");
  if (m_ParticleSystem) {
    // Room for as many particles as the system can hold, and at least one.
    m_Particles.resize(static_cast<size_t>(std::max(1, m_ParticleSystem->MaxParticles())));
    // The template emits nothing by itself: each play emits its one spark.
    m_ParticleSystem->Stop();
  }
  // The point count is fixed here, while OnUpdate writes m_LinePositionCount points, so that field
  // must have its value before initialisation and keep it afterwards.
  if (m_LineRenderer) m_LineRenderer->SetPositionCount(m_LinePositionCount);
}

void BFUIEffect_FinishTimeMoveToTarget::Set(Vector3 start, Vector3 target, BlockColor color) {
  const BFGamePropertyData& tuning = EffectGameTuning();
  m_MoveTime = tuning.m_FinishDirectChangeRandomSpecialBlockMoveTime;
  m_Start = start;
  m_Target = target;
  if (m_ParticleSystem) {
    // None has no colour looked up in the tuning; its spark is white.
    const engine::Color colour = color != BlockColor::None ? tuning.GetBlockTypeColor(color) : engine::Color::White();
    m_ParticleSystem->SetStartColor(engine::ParticleColor::Between(colour, colour));
    m_ParticleSystem->Play();
    m_ParticleSystem->Emit(1);
  }
  // Forces new control points for the new start and target; without this a second play would fly
  // the earlier curve.
  m_ControlsComputed = false;
  m_Step = Step::MoveEffect;
  OnUpdate();
}

// Bends the path to one side. From (0,0) to (3,0) with factor 0.15, n is (0,1), so the control
// points are (-1.5, ±0.15) and (1, ±0.15).
void BFUIEffect_FinishTimeMoveToTarget::ComputeControlPoints() {
  const Vector3 d = m_Target - m_Start;
  const Vector3 n = Vector3::Cross({0, 0, 1}, d).Normalized();
  // One draw from the shared random sequence per play. Both control points use the same side, so
  // the sideways bend does not change direction on the way.
  const float side = engine::SharedRandom::Value() < 0.5f ? -1.0f : 1.0f;
  // The first control point lies behind the start, so the spark swings back before it flies.
  m_Control1 = m_Start - d * 0.5f + n * (side * m_CurveFactor);
  m_Control2 = m_Start + d * (1.0f / 3.0f) + n * (side * m_CurveFactor);
  m_ControlsComputed = true;
}

Vector3 BFUIEffect_FinishTimeMoveToTarget::Bezier(float t) const {
  return BFMathUtil::CubicBezier(m_Start, m_Control1, m_Control2, m_Target, t);
}

// Swapping the ends and the control points walks the same curve backwards: BezierBack(t) is the
// point Bezier(1 - t), with 0 at the target.
Vector3 BFUIEffect_FinishTimeMoveToTarget::BezierBack(float t) const {
  return BFMathUtil::CubicBezier(m_Target, m_Control2, m_Control1, m_Start, t);
}

// The trail is computed in world space; the line draws in its own.
void BFUIEffect_FinishTimeMoveToTarget::SetLinePoint(int index, Vector3 world) {
  m_LineRenderer->SetPosition(index, m_LineRenderer->GetTransform()->InverseTransformPoint(world));
}

Vector3 BFUIEffect_FinishTimeMoveToTarget::LinePoint(int index) const {
  return m_LineRenderer ? m_LineRenderer->GetTransform()->TransformPoint(m_LineRenderer->GetPosition(index))
                        : Vector3{};
}

void BFUIEffect_FinishTimeMoveToTarget::OnUpdate() {
  const int count = m_LinePositionCount;
  // Dividing by count - 1 puts the last point exactly at the end of the trail; a single point
  // divides by 1 instead of 0.
  const float last = count > 1 ? static_cast<float>(count - 1) : 1.0f;
  if (m_Step == Step::MoveEffect) {
    const float t = m_MoveTime > 0.0f ? std::min(1.0f, m_ElapsedTime / m_MoveTime) : 1.0f;
    // Position follows the eased value a, while lifetime and the end of the step follow plain
    // time.
    const float a = m_ParticleMoveCurve.Evaluate(t);
    if (!m_ControlsComputed) ComputeControlPoints();
    if (m_ParticleSystem) {
      // Particles are copied into the buffer, changed there and written back, since the buffer is
      // separate from the system.
      const int live = m_ParticleSystem->GetParticles(m_Particles.data(), static_cast<int>(m_Particles.size()));
      for (int i = 0; i < live; ++i) {
        m_Particles[i].position = Bezier(a);
        // Renewed on each update so that the spark outlasts the flight and the trail's shrinking:
        // a quarter into a 0.4 s move it is 0.75 * 0.4 + 0.15 = 0.45 s.
        m_Particles[i].remainingLifetime = (1.0f - t) * m_MoveTime + m_WaitEndDelayTime;
      }
      m_ParticleSystem->SetParticles(m_Particles.data(), live);
    }
    // Spreads the points from the start to the spark, so the trail grows behind it.
    if (m_LineRenderer)
      for (int k = 0; k < count; ++k) SetLinePoint(k, Bezier(a * static_cast<float>(k) / last));
    if (m_ElapsedTime >= m_MoveTime) {
      m_Step = Step::DelayWaitEnd;
      if (m_ParticleSystem) m_ParticleSystem->Stop(true, false);
      // The shrink below is timed from zero.
      ResetTime();
    }
    return;
  }
  // Point 0 now sits at the target and the far end draws in: at r = 0 the line covers the whole
  // curve, at 0.5 half of its parameter range, at 1 all points meet at the target.
  const float r = m_WaitEndDelayTime > 0.0f ? std::min(1.0f, m_ElapsedTime / m_WaitEndDelayTime) : 1.0f;
  if (m_LineRenderer)
    for (int k = 0; k < count; ++k) SetLinePoint(k, BezierBack((1.0f - r) * static_cast<float>(k) / last));
  if (m_ElapsedTime >= m_WaitEndDelayTime) Finish();
}

// --- swap finger ---

void BFUIEffect_IngameAIFinger::OnInitialize() {
  m_AIFingerParent = EffectPart(GetGameObject(), "Finger");
  // Without a Finger part the whole effect moves instead.
  if (!m_AIFingerParent) m_AIFingerParent = GetGameObject();
}

void BFUIEffect_IngameAIFinger::StartAISwapFingerDirect(Vector3 from, Vector3 to, float duration) {
  m_Step = Step::SwapFinger;
  m_From = from;
  m_To = to;
  m_Duration = duration;
  OnUpdate();
}

void BFUIEffect_IngameAIFinger::OnUpdate() {
  // The finger moves during the first second only and then rests where it is.
  if (m_Step == Step::SwapFinger && m_ElapsedTime <= 1.0f && m_AIFingerParent) {
    // A 2 s swap reaches about 0.5 when the first second ends, so the finger rests near the middle
    // until the effect finishes at 2 s. A duration of zero goes straight to the target.
    const float u = m_Duration > 0.0f ? engine::Mathf::Clamp01(m_ElapsedTime / m_Duration) : 1.0f;
    const Vector3 p = m_From + (m_To - m_From) * u;
    m_AIFingerParent->GetTransform()->SetPosition({p.x, p.y, 0});
  }
  if (m_ElapsedTime >= m_Duration) Finish();
}

// --- special-block explanation ---

void BFUIEffect_MakeSpecialBlockExplain::OnInitialize() {
  m_EffetTransform = EffectPart(GetGameObject(), "Effect");
  if (!m_EffetTransform) m_EffetTransform = GetGameObject();
}

// The input state is borrowed, not owned: it must stay alive until a turn is pending or the effect
// is hidden or released.
void BFUIEffect_MakeSpecialBlockExplain::Play(int /*matchShape*/, Vector3 position, bool rotated,
                                              const IngameInputState* inputState) {
  m_InputState = inputState;
  SetWorldPosition(position);
  m_EffetTransform->GetTransform()->SetLocalEulerAngles({0, 0, rotated ? 90.0f : 0.0f});
}

void BFUIEffect_MakeSpecialBlockExplain::OnHide() {
  m_InputState = nullptr;
  BFUIEffect::OnHide();
}

void BFUIEffect_MakeSpecialBlockExplain::OnUpdate() {
  // While an input state is held, time plays no part; m_TestDuration counts only when there is
  // none.
  if (m_InputState != nullptr) {
    if (m_InputState->HasPendingTurn()) {
      m_InputState = nullptr;
      Finish();
    }
    return;
  }
  if (m_ElapsedTime >= m_TestDuration) Finish();
}
