/*
 * Loads the skill tuning object and finds its directions by type. Adding uses the same type lookup
 * as reading, which keeps a second entry of a type out.
 */
#include "game/data/property/skill_property_data.h"

#include "engine/core/resources.h"
#include "game/core/object_util.h"

engine::GameObject* BFSkillPropertyData::Create() {
  return BFObjectUtil::Instantiate(engine::Resources::Load(kTemplatePath));
}

bool BFSkillPropertyData::AddSkillDirectData(const BFSkillDirectData* data) {
  if (data == nullptr || HasSkillDirectData(data)) return false;
  // Growing the list can move its entries, so pointers obtained from GetSkillDirectData must be
  // fetched again afterwards.
  m_SkillDirectDataList.push_back(*data);
  return true;
}

bool BFSkillPropertyData::HasSkillDirectData(const BFSkillDirectData* data) const {
  return data != nullptr && GetSkillDirectData(data->m_SkillDirectType) != nullptr;
}

const BFSkillDirectData* BFSkillPropertyData::GetSkillDirectData(BFSkillDirectType type) const {
  for (const BFSkillDirectData& direction : m_SkillDirectDataList)
    if (direction.m_SkillDirectType == type) return &direction;
  return nullptr;
}

void BFSkillPropertyData::CopyFrom(const BFSkillPropertyData& source) {
  if (&source == this) return;
// Expands the header's field list into one assignment per field, so a field added there is copied
// too.
#define BF_X(type, name, def) name = source.name;
  BF_SKILL_PROPERTY_FIELDS(BF_X)
#undef BF_X
}
