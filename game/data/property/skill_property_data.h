#pragma once
// The tuning asset of skill presentations: three timing values and the skill directions, at
// most one per presentation kind when filled through AddSkillDirectData. A component of the
// object template at kTemplatePath; one instance per process, reached through BFSingleton.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "game/data/property/skill_direct_data.h"

class BFSkillPropertyData : public engine::Cloneable<BFSkillPropertyData> {
 public:
  static constexpr std::string_view kTemplatePath = "Prefab/Common/SkillPropertyData";

  using DirectDataList = std::vector<BFSkillDirectData>;

// clang-format off
#define BF_SKILL_PROPERTY_FIELDS(X)                                                                      \
  /* Added before the direction of the first target of a skill activation (s) */                         \
  X(float, m_SkillDirectDelayTime, 0.3f)                                                                 \
  X(float, m_SkillAutoMatchingMoveTime, 1.0f) /* unused by the game */                                   \
  /* Extra start rotation of a flying skill effect (degrees) for a flight of length 0, falling */        \
  /* linearly to 0 at one distance unit of the action and beyond */                                      \
  X(float, m_SkillRotationStartRotationFactor, 180.0f)                                                   \
  X(DirectDataList, m_SkillDirectDataList, {})
  // clang-format on

  BF_SKILL_RECORD_BODY(BF_SKILL_PROPERTY_FIELDS)

#define BF_X(type, name, def) +1
  static constexpr std::size_t kFieldCount = 0 BF_SKILL_PROPERTY_FIELDS(BF_X);
#undef BF_X

  // A copy of the object template in the active scene; nullptr (logged) when the template
  // cannot be loaded. The caller hands it to BFSingleton, which keeps it across scene loads.
  static engine::GameObject* Create();

  // Appends a copy. False for none and when a direction of the same type is already listed.
  bool AddSkillDirectData(const BFSkillDirectData* data);
  // True when a direction of the argument's type is listed; false for none.
  bool HasSkillDirectData(const BFSkillDirectData* data) const;
  // The first direction of that type in list order; nullptr when there is none. The pointer
  // lasts until the list changes.
  const BFSkillDirectData* GetSkillDirectData(BFSkillDirectType type) const;

  // Every field takes the source's value.
  void CopyFrom(const BFSkillPropertyData& source);
};
