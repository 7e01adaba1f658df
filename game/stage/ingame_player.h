#pragma once
// The participants of a running stage: each player's weapon, item and boost skills and its
// consumable items, and the actor record the screen binds its character panel to. The loadout
// and the actor share the slot objects, so a count or a charge changed through one is seen
// through the other. Rebuilt for every stage, never saved.
#include "game/rules/resolve/skill_slot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BFAIPlayer;
class BFBoardBlock;
class BFItemData_Consume;
class BFStagePlayState;
struct StagePlayerSetup;

enum class IngamePlayerKind : int32_t { Me = 0, MaxCount = 1 };

// One consumable the player may use during the stage. Free uses (tutorial start rewards) are
// spent before owned ones.
class IngameItemSlot {
 public:
  // False when the item table has no consumable of that uid.
  bool Init(uint32_t itemUid, int32_t count);
  void Release();

  uint32_t ItemUid() const;
  uint32_t SkillUid() const;
  std::string IconAtlas() const;
  std::string IconSprite() const;

  int32_t OwnedCount() const { return m_Owned; }
  int32_t FreeCount() const { return m_Free; }
  int32_t TotalCount() const { return m_Owned + m_Free; }
  void SetOwnedCount(int32_t count) { m_Owned = count; }
  void SetFreeCount(int32_t count) { m_Free = count; }
  void ConsumeFree() {
    if (m_Free > 0) --m_Free;
  }
  void ConsumeOwned() {
    if (m_Owned + m_Free >= 1) m_Owned = m_Owned + m_Free - 1;
  }
  // One use: a free use first, else an owned item.
  void ConsumeOne() {
    if (m_Free > 0)
      ConsumeFree();
    else
      ConsumeOwned();
  }
  bool Activated = false;

 private:
  std::shared_ptr<const BFItemData_Consume> m_Data;
  int32_t m_Owned = 0;
  int32_t m_Free = 0;
};

using BFSkillSlotPtr = std::shared_ptr<BFSkillSlot>;
using IngameItemSlotPtr = std::shared_ptr<IngameItemSlot>;

// Each Add refuses no slot and a duplicate (same skill uid, same item uid) with false.
class IngamePlayerItems {
 public:
  bool Init(IngamePlayerKind kind, std::string playerId);
  void Release();

  bool AddWeaponSkill(BFSkillSlotPtr slot) { return AddSkill(m_WeaponSkills, std::move(slot)); }
  bool AddItemSkill(BFSkillSlotPtr slot) { return AddSkill(m_ItemSkills, std::move(slot)); }
  bool AddBoostSkill(BFSkillSlotPtr slot) { return AddSkill(m_BoostSkills, std::move(slot)); }
  bool AddItem(IngameItemSlotPtr slot);

  // Null outside the list.
  BFSkillSlot* WeaponSkillAt(int32_t i) const { return At(m_WeaponSkills, i); }
  BFSkillSlot* BoostSkillAt(int32_t i) const { return At(m_BoostSkills, i); }
  IngameItemSlot* ItemAt(int32_t i) const { return At(m_Items, i); }
  int32_t WeaponSkillCount() const { return static_cast<int32_t>(m_WeaponSkills.size()); }
  int32_t BoostSkillCount() const { return static_cast<int32_t>(m_BoostSkills.size()); }
  int32_t ItemCount() const { return static_cast<int32_t>(m_Items.size()); }

  IngameItemSlot* FindItem(uint32_t itemUid) const;
  int32_t ItemIndex(uint32_t itemUid) const;
  BFSkillSlot* FindItemSkill(uint32_t skillUid) const;
  BFSkillSlot* FindBoostSkillBySource(uint32_t itemUid) const;

  bool AnyWeaponSkillCharged() const;
  // Offers the block to every weapon skill; whether any counted it.
  bool ChargeWeaponSkills(const BFBoardBlock* block);
  void ResetWeaponSkillCharges();
  bool IsOutOfPlay() const { return false; }

  IngamePlayerKind Kind = IngamePlayerKind::Me;
  std::string PlayerId;

 private:
  static bool AddSkill(std::vector<BFSkillSlotPtr>& list, BFSkillSlotPtr slot);
  template <class T>
  static T* At(const std::vector<std::shared_ptr<T>>& list, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
  }

  std::vector<BFSkillSlotPtr> m_WeaponSkills;
  std::vector<IngameItemSlotPtr> m_Items;
  std::vector<BFSkillSlotPtr> m_ItemSkills;
  std::vector<BFSkillSlotPtr> m_BoostSkills;
};

// The character as the screen sees it: the loadout's weapon skills and items, shared.
class IngameActor {
 public:
  bool Init(IngamePlayerKind kind, std::string playerId);
  void Release();
  bool AddSkill(BFSkillSlotPtr slot);
  bool AddItem(IngameItemSlotPtr slot);
  BFSkillSlot* SkillAt(int32_t i) const;
  IngameItemSlot* ItemAt(int32_t i) const;
  int32_t SkillCount() const { return static_cast<int32_t>(m_Skills.size()); }
  int32_t ItemCount() const { return static_cast<int32_t>(m_Items.size()); }

  IngamePlayerKind Kind = IngamePlayerKind::Me;
  std::string PlayerId;

 private:
  std::vector<BFSkillSlotPtr> m_Skills;
  std::vector<IngameItemSlotPtr> m_Items;
};

class IngamePlayer {
 public:
  IngamePlayer();
  ~IngamePlayer();
  IngamePlayer(const IngamePlayer&) = delete;
  IngamePlayer& operator=(const IngamePlayer&) = delete;

  bool Init(IngamePlayerKind kind, const std::string& playerId);
  // Releases the computer player too.
  void Release();
  // Offered to the loadout and the actor, each with its own duplicate rule; false for no slot.
  bool AddWeaponSkill(const BFSkillSlotPtr& slot);
  bool AddItem(const IngameItemSlotPtr& slot);

  const std::string& PlayerId() const { return Items.PlayerId; }

  // A computer player exists and its active flag is set.
  bool IsComputerActive() const;
  // A computer player exists and one of its strategies can act.
  bool IsComputerReady() const;
  // A computer player exists and issued a command.
  bool ComputerAct();

  IngamePlayerItems Items;
  IngameActor Actor;
  // Attached inactive at the stage build (BFAIPlayer::AttachToPlayer); none without a profile.
  std::unique_ptr<BFAIPlayer> Computer;
};

class IngamePlayerList {
 public:
  // False when a player of that id is already listed.
  bool Add(std::unique_ptr<IngamePlayer> player);
  // The local player: the first; null when empty.
  IngamePlayer* GetLocal() const { return GetAt(0); }
  IngamePlayer* GetAt(int32_t i) const;
  int32_t Count() const { return static_cast<int32_t>(m_Players.size()); }
  IngamePlayer* FindById(const std::string& playerId) const;
  bool HasPlayer(const std::string& playerId) const { return FindById(playerId) != nullptr; }
  // The carrying item of the local player's first weapon skill; 0 without one.
  uint32_t LocalWeaponUid() const;
  void Clear();
  void Release() { Clear(); }

  // Clears the list and adds the local player built from the launch record's set-up: weapon and
  // boost skills, items and their skills, in list order. Unknown or mistyped items and skills
  // are skipped. A fish-upgrade boost sets the play state's flag (when one is given).
  IngamePlayer* BuildLocalPlayer(const StagePlayerSetup& setup, BFStagePlayState* playState);

 private:
  std::vector<std::unique_ptr<IngamePlayer>> m_Players;
};

// The stage's idle time on the engine clock; the input phase resets and restarts it.
class IngameIdleClock {
 public:
  void Restart();
  void Advance();
  void Reset() { m_Elapsed = 0.0f; }
  float Elapsed() const { return m_Elapsed; }

 private:
  float m_Start = 0.0f;
  float m_Elapsed = 0.0f;
};
