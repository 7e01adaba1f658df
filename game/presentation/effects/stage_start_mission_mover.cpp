/*
 * Flies an icon along a cubic Bezier over a set time, with curves from the property data shaping
 * its pace, scale and alpha. StartDirect captures the start position, the curves and both control
 * points, so Update needs only the elapsed time. The enabled flag doubles as the flight state.
 */
#include "game/presentation/effects/stage_start_mission_mover.h"

#include "engine/core/time.h"
#include "engine/ui/widget.h"
#include "game/core/math_util.h"
#include "game/core/singleton.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"

#include <algorithm>

namespace {
// With no instance registered, default values stand in, so a flight can start without loaded data.
const BFBlockPropertyData& BlockTuning() {
  if (const BFBlockPropertyData* p = BFSingleton<BFBlockPropertyData>::Instance()) return *p;
  static const BFBlockPropertyData defaults;
  return defaults;
}
const BFGamePropertyData& GameTuning() {
  if (const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance()) return *p;
  static const BFGamePropertyData defaults;
  return defaults;
}
}  // namespace

void BFStageStartDirectMissionMover::Awake() { SetEnabled(false); }

void BFStageStartDirectMissionMover::StartDirect(float duration, engine::Vector3 target) {
  SetEnabled(true);
  m_Elapsed = 0.0f;
  m_Start = GetTransform()->Position();
  m_End = target;
  const BFBlockPropertyData& block = BlockTuning();
  m_MoveCurve = block.m_AnimalMoveToMissionMoveTimeAnim;
  m_ScaleCurve = block.m_AnimalMoveToMissionScaleTimeAnim;
  m_AlphaCurve = GameTuning().m_StarIncDirectAlphaAnim;
  m_CurveFactor = block.m_AnimalCurveFactor;
  if (m_Widget) m_Widget->SetAlpha(1.0f);
  m_Duration = duration;
  const engine::Vector3 d = m_End - m_Start;
  // A unit vector at right angles to the path in the screen plane, so m_CurveFactor is a distance.
  // For d = (300, 0, 0) and factor 1 it gives (0, 1, 0), and the control points lie at 150 and 100
  // along the path.
  const engine::Vector3 p = engine::Vector3::Cross({0, 0, 1}, d).Normalized();
  // Icons on the right bow the other way, unless they fade (then they all bow alike).
  const float s = !m_Widget && m_Start.x > 0.0f ? -1.0f : 1.0f;
  const engine::Vector3 offset = p * (s * m_CurveFactor);
  m_Control1 = m_Start + d * 0.5f + offset;
  m_Control2 = m_Start + d * (1.0f / 3.0f) + offset;
}

void BFStageStartDirectMissionMover::Update() {
  m_Elapsed += engine::Time::DeltaTime();
  // A zero duration lands on the first update instead of dividing by zero.
  const float u = m_Duration > 0.0f ? m_Elapsed / m_Duration : 1.0f;
  GetTransform()->SetPosition(BFMathUtil::CubicBezier(m_Start, m_Control1, m_Control2, m_End, m_MoveCurve.Evaluate(u)));
  const float scale = m_ScaleCurve.Evaluate(u);
  GetTransform()->SetLocalScale({scale, scale, scale});
  if (m_Widget) m_Widget->SetAlpha(m_AlphaCurve.Evaluate(std::min(1.0f, u)));
  // Tested after posing, so the last frame is still applied.
  if (m_Elapsed >= m_Duration) SetEnabled(false);
}

void BFStageStartDirectMissionMover::ResetDirectInfo() {
  SetEnabled(false);
  GetTransform()->SetLocalScale({1, 1, 1});
  if (m_Widget) m_Widget->SetAlpha(1.0f);
}

void BFStageStartDirectMissionMover::ResetPosition() { GetTransform()->SetLocalPosition({0, 0, 0}); }

void BFStageStartDirectMissionMover::SetActive(bool active) { GetGameObject()->SetActive(active); }
