/*
 * Turns the launch set-up into a player whose skill and item slots are backed by table data, and
 * answers lookups on them. BuildLocalPlayer drives the flow: it empties the list, resolves each
 * uid, wraps it in a slot and offers that to the loadout, with weapon skills and items also going
 * to the actor. Release runs down the same tree, so a slot held by both is released twice and has
 * to tolerate that. The lookups hand out borrowed pointers, which are not to be kept past a
 * release.
 */
#include "game/stage/ingame_player.h"

#include "game/stage/ai_player.h"

#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/model/stage_start_info.h"

#include <algorithm>

namespace {

// Null when no item table exists, which callers treat like an item of the wrong type.
std::shared_ptr<BFItemData> FindItemData(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  return items != nullptr ? items->GetItemByUID(uid) : nullptr;
}

}  // namespace

// --- IngameItemSlot ---

bool IngameItemSlot::Init(uint32_t itemUid, int32_t count) {
  // The cast yields null for a missing item as well as for another kind of item, so one test
  // covers both. Nothing is written before that test, so a failed Init leaves the slot as it was.
  // The free count is not touched on success either.
  auto consume = std::dynamic_pointer_cast<const BFItemData_Consume>(FindItemData(itemUid));
  if (consume == nullptr) return false;
  m_Data = std::move(consume);
  m_Owned = count;
  Activated = false;
  return true;
}

// Afterwards the uids read 0, while the owned count keeps its last value. A second call changes
// nothing.
void IngameItemSlot::Release() {
  m_Data.reset();
  m_Free = 0;
}

uint32_t IngameItemSlot::ItemUid() const { return m_Data ? m_Data->UID : 0; }
uint32_t IngameItemSlot::SkillUid() const { return m_Data ? m_Data->SkillRefUID : 0; }
std::string IngameItemSlot::IconAtlas() const { return m_Data ? m_Data->IconAtlas : std::string(); }
std::string IngameItemSlot::IconSprite() const { return m_Data ? m_Data->IconSprite : std::string(); }

// --- IngamePlayerItems ---

bool IngamePlayerItems::Init(IngamePlayerKind kind, std::string playerId) {
  Kind = kind;
  PlayerId = std::move(playerId);
  return true;
}

void IngamePlayerItems::Release() {
  for (auto* list : {&m_WeaponSkills, &m_ItemSkills, &m_BoostSkills}) {
    for (const BFSkillSlotPtr& slot : *list) slot->Release();
    list->clear();
  }
  for (const IngameItemSlotPtr& slot : m_Items) slot->Release();
  m_Items.clear();
}

// Duplicates are looked for in the given list only, so one skill may be both a weapon skill and a
// boost skill. The first slot added wins.
bool IngamePlayerItems::AddSkill(std::vector<BFSkillSlotPtr>& list, BFSkillSlotPtr slot) {
  if (slot == nullptr) return false;
  const uint32_t uid = slot->SkillUid();
  if (std::any_of(list.begin(), list.end(), [&](const BFSkillSlotPtr& s) { return s->SkillUid() == uid; }))
    return false;
  list.push_back(std::move(slot));
  return true;
}

bool IngamePlayerItems::AddItem(IngameItemSlotPtr slot) {
  if (slot == nullptr || FindItem(slot->ItemUid()) != nullptr) return false;
  m_Items.push_back(std::move(slot));
  return true;
}

IngameItemSlot* IngamePlayerItems::FindItem(uint32_t itemUid) const {
  const int32_t index = ItemIndex(itemUid);
  return index >= 0 ? m_Items[static_cast<size_t>(index)].get() : nullptr;
}

// The position in adding order, or -1 when absent; FindItem turns the negative value into null.
int32_t IngamePlayerItems::ItemIndex(uint32_t itemUid) const {
  for (size_t i = 0; i < m_Items.size(); ++i)
    if (m_Items[i]->ItemUid() == itemUid) return static_cast<int32_t>(i);
  return -1;
}

BFSkillSlot* IngamePlayerItems::FindItemSkill(uint32_t skillUid) const {
  for (const BFSkillSlotPtr& slot : m_ItemSkills)
    if (slot->SkillUid() == skillUid) return slot.get();
  return nullptr;
}

// One boost item can bring several skills; the first one added is returned.
BFSkillSlot* IngamePlayerItems::FindBoostSkillBySource(uint32_t itemUid) const {
  for (const BFSkillSlotPtr& slot : m_BoostSkills)
    if (slot->ItemUid() == itemUid) return slot.get();
  return nullptr;
}

bool IngamePlayerItems::AnyWeaponSkillCharged() const {
  return std::any_of(m_WeaponSkills.begin(), m_WeaponSkills.end(), [](const auto& s) { return s->IsCharged(); });
}

bool IngamePlayerItems::ChargeWeaponSkills(const BFBoardBlock* block) {
  bool counted = false;
  // CollectBlock stands left of the || so that it runs for each slot. With the operands swapped, a
  // block counted by the first skill would never reach the second.
  for (const BFSkillSlotPtr& slot : m_WeaponSkills) counted = slot->CollectBlock(block) || counted;
  return counted;
}

void IngamePlayerItems::ResetWeaponSkillCharges() {
  for (const BFSkillSlotPtr& slot : m_WeaponSkills) slot->ResetCharge();
}

// --- IngameActor ---

bool IngameActor::Init(IngamePlayerKind kind, std::string playerId) {
  Kind = kind;
  PlayerId = std::move(playerId);
  return true;
}

void IngameActor::Release() {
  for (const BFSkillSlotPtr& slot : m_Skills) slot->Release();
  for (const IngameItemSlotPtr& slot : m_Items) slot->Release();
  m_Skills.clear();
  m_Items.clear();
}

bool IngameActor::AddSkill(BFSkillSlotPtr slot) {
  if (slot == nullptr) return false;
  const uint32_t uid = slot->SkillUid();
  if (std::any_of(m_Skills.begin(), m_Skills.end(), [&](const BFSkillSlotPtr& s) { return s->SkillUid() == uid; }))
    return false;
  m_Skills.push_back(std::move(slot));
  return true;
}

bool IngameActor::AddItem(IngameItemSlotPtr slot) {
  if (slot == nullptr) return false;
  const uint32_t uid = slot->ItemUid();
  if (std::any_of(m_Items.begin(), m_Items.end(), [&](const IngameItemSlotPtr& s) { return s->ItemUid() == uid; }))
    return false;
  m_Items.push_back(std::move(slot));
  return true;
}

BFSkillSlot* IngameActor::SkillAt(int32_t i) const {
  return i >= 0 && i < SkillCount() ? m_Skills[static_cast<size_t>(i)].get() : nullptr;
}

IngameItemSlot* IngameActor::ItemAt(int32_t i) const {
  return i >= 0 && i < ItemCount() ? m_Items[static_cast<size_t>(i)].get() : nullptr;
}

// --- IngamePlayer ---

IngamePlayer::IngamePlayer() = default;

// Defined here because destroying the unique_ptr needs the complete BFAIPlayer, which the header
// only forward declares.
IngamePlayer::~IngamePlayer() = default;

bool IngamePlayer::IsComputerActive() const { return Computer != nullptr && Computer->IsActive(); }

bool IngamePlayer::IsComputerReady() const { return Computer != nullptr && Computer->IsReady(); }

bool IngamePlayer::ComputerAct() { return Computer != nullptr && Computer->Act(); }

bool IngamePlayer::Init(IngamePlayerKind kind, const std::string& playerId) {
  Items.Init(kind, playerId);
  Actor.Init(kind, playerId);
  return true;
}

// The computer player is released and destroyed while the loadout and the actor still hold their
// slots.
void IngamePlayer::Release() {
  if (Computer != nullptr) Computer->Release();
  Computer.reset();
  Items.Release();
  Actor.Release();
}

// The results of both adds are dropped, so true means only that a slot was given, not that it was
// stored.
bool IngamePlayer::AddWeaponSkill(const BFSkillSlotPtr& slot) {
  if (slot == nullptr) return false;
  Items.AddWeaponSkill(slot);
  Actor.AddSkill(slot);
  return true;
}

bool IngamePlayer::AddItem(const IngameItemSlotPtr& slot) {
  if (slot == nullptr) return false;
  Items.AddItem(slot);
  Actor.AddItem(slot);
  return true;
}

// --- IngamePlayerList ---

bool IngamePlayerList::Add(std::unique_ptr<IngamePlayer> player) {
  // The id is read from the player's loadout, so Init has to come before Add. A refused player is
  // destroyed on return, because the list took ownership with the argument.
  if (player == nullptr || HasPlayer(player->PlayerId())) return false;
  m_Players.push_back(std::move(player));
  return true;
}

IngamePlayer* IngamePlayerList::GetAt(int32_t i) const {
  return i >= 0 && i < Count() ? m_Players[static_cast<size_t>(i)].get() : nullptr;
}

IngamePlayer* IngamePlayerList::FindById(const std::string& playerId) const {
  for (const auto& player : m_Players)
    if (player->PlayerId() == playerId) return player.get();
  return nullptr;
}

// Goes by the first stored skill, not the first listed weapon. If weapon 10 yields no usable skill
// and weapon 20 does, the answer is 20.
uint32_t IngamePlayerList::LocalWeaponUid() const {
  const IngamePlayer* local = GetLocal();
  const BFSkillSlot* weapon = local != nullptr ? local->Items.WeaponSkillAt(0) : nullptr;
  return weapon != nullptr ? weapon->ItemUid() : 0;
}

// The player's destructor does not call Release, so it is done here before the objects go.
// Pointers from GetLocal, GetAt or FindById dangle afterwards.
void IngamePlayerList::Clear() {
  for (const auto& player : m_Players) player->Release();
  m_Players.clear();
}

IngamePlayer* IngamePlayerList::BuildLocalPlayer(const StagePlayerSetup& setup, BFStagePlayState* playState) {
  Clear();
  auto player = std::make_unique<IngamePlayer>();
  player->Init(IngamePlayerKind::Me, setup.PlayerId);
  // Both the type value and the class must fit: a boost uid in the weapon list gives null, and
  // that entry is skipped.
  auto skillUidsOf = [](uint32_t itemUid, BFItemType type) -> const std::vector<uint32_t>* {
    const std::shared_ptr<BFItemData> item = FindItemData(itemUid);
    if (item == nullptr || item->GetItemType() != type) return nullptr;
    if (const auto* weapon = dynamic_cast<const BFItemData_Weapon*>(item.get())) return &weapon->SkillRefUIDList;
    if (const auto* boost = dynamic_cast<const BFItemData_Boost*>(item.get())) return &boost->SkillRefUIDList;
    return nullptr;
  };
  for (const StartUidEntry& weapon : setup.WeaponList) {
    const std::vector<uint32_t>* skills = skillUidsOf(weapon.UID, BFItemType::Weapon);
    if (skills == nullptr) continue;
    for (const uint32_t skillUid : *skills) {
      if (skillUid == 0) continue;
      auto slot = std::make_shared<BFSkillSlot>();
      if (slot->Setup(skillUid, weapon.UID)) player->AddWeaponSkill(slot);
    }
  }
  for (const StartItemId& boost : setup.BoostItemList) {
    const std::vector<uint32_t>* skills = skillUidsOf(boost.UID, BFItemType::Boost);
    if (skills == nullptr) continue;
    for (const uint32_t skillUid : *skills) {
      if (skillUid == 0) continue;
      auto slot = std::make_shared<BFSkillSlot>();
      if (!slot->Setup(skillUid, boost.UID)) continue;
      // The flag is set before the add and whatever its result, so a duplicate boost skill sets it
      // as well. Boost skills go to the loadout only, not to the actor.
      if (slot->BehaviourType() == BFSkillEffectType::FishUpgrade && playState != nullptr) playState->SetFishUpgraded();
      player->Items.AddBoostSkill(slot);
    }
  }
  // Counts of a repeated uid are not summed: entries for item 7 with counts 3 and 2 leave one slot
  // that owns 3.
  for (const StartItemCount& entry : setup.ConsumeItemList) {
    auto item = std::make_shared<IngameItemSlot>();
    if (!item->Init(entry.UID, entry.Count)) continue;
    // A consumable listed twice keeps its first slot and skill.
    if (player->Items.FindItem(item->ItemUid()) != nullptr) continue;
    player->AddItem(item);
    // An item whose skill cannot be set up stays usable as an entry, but no item skill is added
    // for it.
    auto skill = std::make_shared<BFSkillSlot>();
    if (skill->Setup(item->SkillUid(), item->ItemUid())) player->Items.AddItemSkill(skill);
  }
  // Taken before the move empties the unique_ptr. The list was cleared above, so Add finds no
  // duplicate id and the pointer stays valid.
  IngamePlayer* local = player.get();
  Add(std::move(player));
  return local;
}

// --- IngameIdleClock ---

void IngameIdleClock::Restart() { m_Start = BFTimeUtil::RealtimeSinceStartup(); }
// Elapsed changes only here and in Reset, so Restart alone leaves the old value standing until the
// next call. Reset alone keeps the old start: started at 10 s and reset at 12 s, an Advance at 13
// s gives 3, not 1.
void IngameIdleClock::Advance() { m_Elapsed = BFTimeUtil::RealtimeSinceStartup() - m_Start; }
