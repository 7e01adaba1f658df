#pragma once
// Item records: one class per item type; the class named in a file decides the item type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/board_types.h"
#include "game/data/record_reflection.h"
#include "game/data/stage_records.h"

enum class BFItemType : int32_t {
  None = 0,
  Character = 1,
  Weapon = 2,
  Boost = 3,
  Consume = 4,
  Money = 5,
  Event = 6,
  Piece = 7,
};
enum class BFMoneyType : int32_t { Stamina = 0, Gold = 1, StarTicket = 2, ContinueTicket = 3 };
enum class BFEventItemType : int32_t { Infinite_Heart = 0, Maxup_Heart = 1 };

BF_TAG_ENUM(BFMoneyType, {BFMoneyType::Stamina, "Stamina"}, {BFMoneyType::Gold, "Gold"},
            {BFMoneyType::StarTicket, "StarTicket"}, {BFMoneyType::ContinueTicket, "ContinueTicket"})
BF_TAG_ENUM(BFEventItemType, {BFEventItemType::Infinite_Heart, "Infinite_Heart"},
            {BFEventItemType::Maxup_Heart, "Maxup_Heart"})

// Base of every item record.
class BFItemData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  std::string Name;  // text of NameUID
  uint32_t NameUID = 0;
  std::string Description;  // text of DescriptionUID
  uint32_t DescriptionUID = 0;
  std::string IconAtlas;
  std::string IconSprite;
  int32_t StackCount = 0;
  int32_t PriceSellCash = 0;

  BFItemData() = default;

  // Not stored: set by each subclass's constructor.
  BFItemType GetItemType() const { return m_ItemType; }
  void SetItemType(BFItemType type) { m_ItemType = type; }

  BF_TAG_CLASS(BFItemData, BFTagRecord, "ItemData")
  static void DeclareTagMembers(BFTagMembers<BFItemData>& m);

 protected:
  explicit BFItemData(BFItemType type) : m_ItemType(type) {}

 private:
  BFItemType m_ItemType = BFItemType::None;
};

class BFItemData_Character : public BFItemData {
 public:
  int32_t Grade = 0;

  BFItemData_Character() : BFItemData(BFItemType::Character) {}
  BF_TAG_CLASS(BFItemData_Character, BFItemData, "ItemData_Character")
  static void DeclareTagMembers(BFTagMembers<BFItemData_Character>& m);
};

class BFItemData_Weapon : public BFItemData {
 public:
  int32_t Grade = 0;
  int32_t UIOrderPoint = 0;
  std::string ItemObjectPrefab;
  std::vector<uint32_t> SkillRefUIDList;
  BlockColor CollectBlockType = BlockColor::Red;
  int32_t CollectBlockCount = 0;

  BFItemData_Weapon() : BFItemData(BFItemType::Weapon) {}

  // The shop item through which the weapon is bought; 0 when none. Not stored.
  uint32_t GetterShopItemUID() const { return m_GetterShopItemUID; }
  void SetGetterShopItemUID(uint32_t shopItemUID) { m_GetterShopItemUID = shopItemUID; }

  BF_TAG_CLASS(BFItemData_Weapon, BFItemData, "ItemData_Weapon")
  static void DeclareTagMembers(BFTagMembers<BFItemData_Weapon>& m);

 private:
  uint32_t m_GetterShopItemUID = 0;
};

class BFItemData_Boost : public BFItemData {
 public:
  std::vector<uint32_t> SkillRefUIDList;

  BFItemData_Boost() : BFItemData(BFItemType::Boost) {}

  // The shop item through which the booster is bought; 0 when none. Not stored.
  uint32_t GetterShopItemUID() const { return m_GetterShopItemUID; }
  void SetGetterShopItemUID(uint32_t shopItemUID) { m_GetterShopItemUID = shopItemUID; }

  BF_TAG_CLASS(BFItemData_Boost, BFItemData, "ItemData_Boost")
  static void DeclareTagMembers(BFTagMembers<BFItemData_Boost>& m);

 private:
  uint32_t m_GetterShopItemUID = 0;
};

class BFItemData_Consume : public BFItemData {
 public:
  int32_t Grade = 0;
  uint32_t SkillRefUID = 0;

  BFItemData_Consume() : BFItemData(BFItemType::Consume) {}
  BF_TAG_CLASS(BFItemData_Consume, BFItemData, "ItemData_Consume")
  static void DeclareTagMembers(BFTagMembers<BFItemData_Consume>& m);
};

class BFItemData_Money : public BFItemData {
 public:
  BFMoneyType MoneyType = BFMoneyType::Stamina;

  BFItemData_Money() : BFItemData(BFItemType::Money) {}
  BF_TAG_CLASS(BFItemData_Money, BFItemData, "ItemData_Money")
  static void DeclareTagMembers(BFTagMembers<BFItemData_Money>& m);
};

class BFItemData_Event : public BFItemData {
 public:
  BFEventItemType EventItemType = BFEventItemType::Infinite_Heart;
  int32_t Value01 = 0;  // duration in seconds

  BFItemData_Event() : BFItemData(BFItemType::Event) {}
  BF_TAG_CLASS(BFItemData_Event, BFItemData, "ItemData_Event")
  static void DeclareTagMembers(BFTagMembers<BFItemData_Event>& m);
};

class BFItemData_Piece : public BFItemData {
 public:
  BFItemData_Piece() : BFItemData(BFItemType::Piece) {}
  BF_TAG_CLASS(BFItemData_Piece, BFItemData, "ItemData_Piece")
};

class BFItemDataFactory {
 public:
  // A new record of the item type's class; a weapon starts with one skill slot (UID 0). Null for
  // None and any other value.
  static std::shared_ptr<BFItemData> Create(BFItemType type);
};
