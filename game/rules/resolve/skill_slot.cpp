/*
 * Fills a skill slot from the skill and item tables and counts collected blocks towards its
 * charge. Setup looks the skill up first and touches the item fields only once it is found;
 * CollectBlock then works with the colour and target that Setup left behind.
 */
#include "game/rules/resolve/skill_slot.h"

#include "game/rules/model/board_block.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"

const BFSkillData& BFSkillSlot::Data() const {
  // One empty record shared by slots without a skill, so the getters can read through a reference
  // without a null test.
  static const BFSkillData kEmpty;
  return m_SkillData != nullptr ? *m_SkillData : kEmpty;
}

bool BFSkillSlot::Setup(uint32_t skillUid, uint32_t itemUid) {
  m_CollectColor = BlockColor::None;
  m_CollectTarget = 0;
  m_Collected = 0;
  const BFSkillCategory* skills = BFSingleton<BFSkillCategory>::Instance();
  std::shared_ptr<BFSkillData> skill = skills != nullptr ? skills->GetDataByUID(skillUid) : nullptr;
  if (skill == nullptr) return false;
  m_ItemUid = 0;
  m_ItemObjectPrefab.clear();
  m_ItemType = BFItemType::Weapon;
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  if (std::shared_ptr<BFItemData> item = items != nullptr ? items->GetItemByUID(itemUid) : nullptr) {
    m_ItemName = item->Name;
    m_ItemType = item->GetItemType();
    if (m_ItemType == BFItemType::Boost) m_ItemUid = itemUid;
    if (const auto* weapon = dynamic_cast<const BFItemData_Weapon*>(item.get());
        weapon != nullptr && m_ItemType == BFItemType::Weapon) {
      m_ItemUid = itemUid;
      m_ItemObjectPrefab = weapon->ItemObjectPrefab;
      m_CollectColor = weapon->CollectBlockType;
      m_CollectTarget = weapon->CollectBlockCount;
    }
  }
  m_SkillData = std::move(skill);
  return true;
}

bool BFSkillSlot::CollectBlock(const BFBoardBlock* block) {
  if (block == nullptr || block->Kind == BlockKind::CandyRainbow || block->Color != m_CollectColor) return false;
  // A full charge takes no more: with a target of 3 the third block counts and the fourth returns
  // false.
  if (HasCharge() && IsCharged()) return false;
  ++m_Collected;
  return true;
}
