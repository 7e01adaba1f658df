/*
 * Reads the slot's skill record, or one shared empty record.
 */
#include "game/board/resolve/skill_slot.h"

const BFSkillData& BFSkillSlot::Data() const {
  static const BFSkillData kEmpty;
  return m_SkillData != nullptr ? *m_SkillData : kEmpty;
}
