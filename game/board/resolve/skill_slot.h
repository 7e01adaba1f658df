#pragma once
// One skill of a player: the weapon's skill, the skill behind a consumable item or a start
// boost. The slot holds the skill's table record and, for a weapon, the colour whose blocks
// charge it. Effects read everything they need about the skill through the slot.
#include "game/data/board_types.h"
#include "game/data/content_records.h"

#include <cstdint>
#include <memory>

// Why a skill runs; travels unchanged into the skill's presentation records.
enum class BFSkillUseSource : int32_t { UseSkill = 0, UseItem = 1, UseBoost = 2 };

class BFSkillSlot {
 public:
  BFSkillSlot() = default;
  BFSkillSlot(std::shared_ptr<const BFSkillData> data, BlockColor collectColor)
      : m_SkillData(std::move(data)), m_CollectColor(collectColor) {}

  // The skill record and the weapon's charge colour (None for skills without a weapon colour).
  void SetSkillData(std::shared_ptr<const BFSkillData> data) { m_SkillData = std::move(data); }
  void SetCollectColor(BlockColor colour) { m_CollectColor = colour; }
  void Release() { m_SkillData.reset(); }

  bool HasSkillData() const { return m_SkillData != nullptr; }
  const BFSkillData* SkillData() const { return m_SkillData.get(); }

  // Without a skill record every value reads as that of an empty record, the uid as 0.
  uint32_t SkillUid() const { return Data().UID; }
  BFSkillEffectType BehaviourType() const { return Data().BehaviourType; }
  BFSkillDirectType SkillDirectType() const { return Data().SkillDirectType; }
  BFSkillApplyType ApplyType() const { return Data().ApplyType; }
  BFSkillActivateType ActivateType() const { return Data().ActivateType; }
  bool IsSelectRandom() const { return ApplyType() == BFSkillApplyType::SelectRandom; }
  bool IsSelectTwice() const { return ApplyType() == BFSkillApplyType::SelectTwice; }
  float Value01() const { return Data().Value01; }
  float Value02() const { return Data().Value02; }
  int32_t Value03() const { return Data().Value03; }
  int32_t Value04() const { return Data().Value04; }
  int32_t Value05() const { return Data().Value05; }
  int32_t Value06() const { return Data().Value06; }
  BlockColor CollectColor() const { return m_CollectColor; }

 private:
  const BFSkillData& Data() const;

  std::shared_ptr<const BFSkillData> m_SkillData;
  BlockColor m_CollectColor = BlockColor::None;
};
