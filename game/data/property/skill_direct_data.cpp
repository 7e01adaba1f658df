/*
 * Works out how long a skill direction lasts. The total walks the steps in list order and asks
 * each main action whether it moves; a moving one gets its length from the distance between two
 * looked-up anchors, through the flight-time rule it shares with the game properties.
 */
#include "game/data/property/skill_direct_data.h"

#include "game/data/property/game_property_data.h"

bool BFSkillDirectSequenceInfoData::IsMoving() const {
  return m_ActionType == BFSkillDirectActionType::MoveTarget ||
         m_ActionType == BFSkillDirectActionType::MoveTargetCurve ||
         m_ActionType == BFSkillDirectActionType::MoveTargetPingPong;
}

float BFSkillDirectSequenceInfoData::GetFlightTime(float distance, float timePerUnit) const {
  // A zero unit would make every flight infinitely long; the shared rule keeps the base time.
  return BFGamePropertyData::GetFlightTime(m_MoveMinTime, m_MoveStandardDistance, timePerUnit, distance);
}

float BFSkillDirectData::GetTotalDirectTime(std::int32_t targetIndex, std::uint32_t itemId, const IBFDirectView* view,
                                            const BFBoardLayout* layout, const BFStagePlayState* playState,
                                            const BFBlockEvent* block01, const BFBlockEvent* block02,
                                            const BFBlockEvent* block03,
                                            const IBFDirectPositionLookup& positions) const {
  if (view != nullptr && view->GetIgnoreDirect()) return 0.0f;
  auto positionOf = [&](DirectPositionKind kind) {
    return positions.GetDirectPosition(itemId, kind, view, layout, playState, block01, block02, block03);
  };
  float total = 0.0f;
  for (const BFSkillDirectSequenceData& step : m_SequenceDataList) {
    const BFSkillDirectSequenceInfoData& action = step.m_SequenceInfoData;
    // Sub-actions share the main action's length and add nothing of their own. A step that does
    // not move, with a start delay of 0.5 and a duration of 1.0, adds 1.5.
    float length = step.m_Duration;
    if (action.IsMoving()) {
      DirectPositionKind start = targetIndex == 0 ? DirectPositionKind::WeaponIconCenter : action.m_SrcTargetType;
      // Start first, then end: the random anchors draw from a shared source in that order.
      engine::Vector3 from = positionOf(start);
      engine::Vector3 to = positionOf(action.m_DestTargetType);
      float distance = engine::Vector3::Distance(from, to);
      // For a moving step m_Duration is the time per distance unit, not a length: base time 1.0,
      // unit 1.5, distance 3 and duration 0.2 give 1.0 + 3 / 1.5 × 0.2 = 1.4.
      length = action.GetFlightTime(distance, step.m_Duration);
    }
    total += step.m_StartDelayTime + length;
  }
  return total + m_EndDelayTime;
}
