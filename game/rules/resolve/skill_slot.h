#pragma once
// One skill of a player: the weapon's skill, the skill behind a consumable item or a start
// boost. The slot holds the skill's table record, the item that carries it and, for a weapon,
// its charge: the blocks of one colour collected during play. Effects read everything they need
// about the skill through the slot.
#include "game/data/board_types.h"
#include "game/data/content_records.h"
#include "game/data/item_records.h"

#include <cstdint>
#include <memory>
#include <string>

class BFBoardBlock;

// Why a skill runs; travels unchanged into the skill's presentation records.
enum class BFSkillUseSource : int32_t { UseSkill = 0, UseItem = 1, UseBoost = 2 };

class BFSkillSlot {
 public:
  BFSkillSlot() = default;
  BFSkillSlot(std::shared_ptr<const BFSkillData> data, BlockColor collectColor)
      : m_SkillData(std::move(data)), m_CollectColor(collectColor) {}

  // Loads the skill from the skill table and the carrying item from the item table (both as
  // published). False, with no skill kept, when the skill table has no such skill. A weapon
  // keeps its uid, template and charge colour and target; a boost keeps its uid; any other item
  // only names the slot.
  bool Setup(uint32_t skillUid, uint32_t itemUid);

  // The skill record and the weapon's charge colour (None for skills without a weapon colour).
  void SetSkillData(std::shared_ptr<const BFSkillData> data) { m_SkillData = std::move(data); }
  void SetCollectColor(BlockColor colour) { m_CollectColor = colour; }
  void SetCollectTarget(int32_t target) { m_CollectTarget = target; }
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

  // The carrying item: 0 when none (or an item that is neither weapon nor boost).
  uint32_t ItemUid() const { return m_ItemUid; }
  BFItemType ItemType() const { return m_ItemType; }
  const std::string& ItemObjectPrefab() const { return m_ItemObjectPrefab; }
  const std::string& ItemName() const { return m_ItemName; }

  // --- charge ---
  int32_t CollectTarget() const { return m_CollectTarget; }
  int32_t Collected() const { return m_Collected; }
  // A block colour from HpHeart to Dummy charges the skill.
  bool HasCharge() const { return m_CollectColor >= BlockColor::HpHeart && m_CollectColor <= BlockColor::Dummy; }
  bool IsCharged() const { return HasCharge() && m_Collected >= m_CollectTarget; }
  // Counts a block of the charge colour until the charge is full; a CandyRainbow never counts.
  bool CollectBlock(const BFBoardBlock* block);
  void ResetCharge() { m_Collected = 0; }
  void FillCharge() { m_Collected = m_CollectTarget; }

 private:
  const BFSkillData& Data() const;

  std::shared_ptr<const BFSkillData> m_SkillData;
  uint32_t m_ItemUid = 0;
  BFItemType m_ItemType = BFItemType::None;
  std::string m_ItemObjectPrefab;
  std::string m_ItemName;
  BlockColor m_CollectColor = BlockColor::None;
  int32_t m_CollectTarget = 0;
  int32_t m_Collected = 0;
};
