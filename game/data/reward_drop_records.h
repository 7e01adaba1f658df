#pragma once
// Reward-drop records: what a reward gives, either a fixed assignment (one weighted pick per
// group) or a random roll (one weighted pick per group, with critical counts and grades).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/record_reflection.h"

enum class BFPaymentsType : int32_t { Immediate = 0, Mail = 1 };
enum class BFRewardDropType : int32_t { None = 0, Assign = 1, Random = 2 };
enum class BFRewardDropItemType : int32_t { None = 0, Buff = 1, Consume = 2, Money = 3, Weapon = 4, WeaponPiece = 5 };

BF_TAG_ENUM(BFPaymentsType, {BFPaymentsType::Immediate, "Immediate"}, {BFPaymentsType::Mail, "Mail"})

// Base of the two drop forms. Only the forms themselves are made.
class BFRewardDropBase : public BFTagRecord {
 public:
  uint32_t UID = 0;
  std::string Description;
  std::string DisplayName;  // text of DisplayNameUID
  uint32_t DisplayNameUID = 0;
  std::string IconAtlas;
  std::string IconSprite;
  int32_t RepeatMin = 0;
  int32_t RepeatMax = 0;

  // Abstract: a file naming this class gives no record.
  ~BFRewardDropBase() override = 0;

  // Not stored: set by the form's constructor.
  BFRewardDropType GetDropType() const { return m_DropType; }
  void SetDropType(BFRewardDropType type) { m_DropType = type; }

  BF_TAG_CLASS(BFRewardDropBase, BFTagRecord, "RewardDropBase")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropBase>& m);

 protected:
  explicit BFRewardDropBase(BFRewardDropType type) : m_DropType(type) {}
  BFRewardDropBase(const BFRewardDropBase&) = default;
  BFRewardDropBase& operator=(const BFRewardDropBase&) = default;

 private:
  BFRewardDropType m_DropType;
};

// One entry of an assignment group.
class BFRewardDropAssignItem : public BFTagRecord {
 public:
  uint32_t ItemRefUID = 0;
  float Rate = 0.0f;
  int32_t MinCount = 0;
  int32_t MaxCount = 0;
  BFPaymentsType PaymentsType = BFPaymentsType::Immediate;

  BF_TAG_CLASS(BFRewardDropAssignItem, BFTagRecord, "RewardDropAssignItem")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropAssignItem>& m);
};

// The entries among which one is picked.
class BFRewardDropAssignItemGroup : public BFTagRecord {
 public:
  std::vector<std::shared_ptr<BFRewardDropAssignItem>> Datas;

  BF_TAG_CLASS(BFRewardDropAssignItemGroup, BFTagRecord, "RewardDropAssignItemGroup")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropAssignItemGroup>& m);
};

class BFRewardDropAssign : public BFRewardDropBase {
 public:
  std::vector<std::shared_ptr<BFRewardDropAssignItemGroup>> Datas;

  BFRewardDropAssign() : BFRewardDropBase(BFRewardDropType::Assign) {}
  BF_TAG_CLASS(BFRewardDropAssign, BFRewardDropBase, "RewardDropAssign")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropAssign>& m);
};

// Base of the entries of a random roll; only its subclasses are made.
class BFRewardDropRandomItemBase : public BFTagRecord {
 public:
  float Rate = 0.0f;
  BFPaymentsType PaymentsType = BFPaymentsType::Immediate;

  // Abstract: a file naming this class gives no record.
  ~BFRewardDropRandomItemBase() override = 0;

  // Not stored: set by the entry's constructor.
  BFRewardDropItemType GetItemType() const { return m_ItemType; }
  void SetItemType(BFRewardDropItemType type) { m_ItemType = type; }

  BF_TAG_CLASS(BFRewardDropRandomItemBase, BFTagRecord, "RewardDropRandomItemBase")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemBase>& m);

 protected:
  explicit BFRewardDropRandomItemBase(BFRewardDropItemType type) : m_ItemType(type) {}
  BFRewardDropRandomItemBase(const BFRewardDropRandomItemBase&) = default;
  BFRewardDropRandomItemBase& operator=(const BFRewardDropRandomItemBase&) = default;

 private:
  BFRewardDropItemType m_ItemType;
};

class BFRewardDropRandomItemBuff : public BFRewardDropRandomItemBase {
 public:
  int32_t MinCount = 0;
  int32_t MaxCount = 0;

  BFRewardDropRandomItemBuff() : BFRewardDropRandomItemBase(BFRewardDropItemType::Buff) {}
  BF_TAG_CLASS(BFRewardDropRandomItemBuff, BFRewardDropRandomItemBase, "RewardDropRandomItemBuff")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemBuff>& m);
};

class BFRewardDropRandomItemConsume : public BFRewardDropRandomItemBase {
 public:
  std::vector<float> GradeRateList;  // one weight per grade, grade 1 first
  int32_t MinCount = 0;
  int32_t MaxCount = 0;
  float CriRate = 0.0f;
  int32_t CriMinCount = 0;
  int32_t CriMaxCount = 0;

  BFRewardDropRandomItemConsume() : BFRewardDropRandomItemBase(BFRewardDropItemType::Consume) {}
  BF_TAG_CLASS(BFRewardDropRandomItemConsume, BFRewardDropRandomItemBase, "RewardDropRandomItemConsume")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemConsume>& m);
};

class BFRewardDropRandomItemMoney : public BFRewardDropRandomItemBase {
 public:
  float StaminaRate = 0.0f;
  float GoldRate = 0.0f;
  float CashRate = 0.0f;
  int32_t MinCount = 0;
  int32_t MaxCount = 0;
  float CriRate = 0.0f;
  int32_t CriMinCount = 0;
  int32_t CriMaxCount = 0;

  BFRewardDropRandomItemMoney() : BFRewardDropRandomItemBase(BFRewardDropItemType::Money) {}
  BF_TAG_CLASS(BFRewardDropRandomItemMoney, BFRewardDropRandomItemBase, "RewardDropRandomItemMoney")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemMoney>& m);
};

class BFRewardDropRandomItemWeapon : public BFRewardDropRandomItemBase {
 public:
  std::vector<float> GradeRateList;  // one weight per grade, grade 1 first
  int32_t MinCount = 0;
  int32_t MaxCount = 0;
  float CriRate = 0.0f;
  int32_t CriMinCount = 0;
  int32_t CriMaxCount = 0;

  BFRewardDropRandomItemWeapon() : BFRewardDropRandomItemBase(BFRewardDropItemType::Weapon) {}
  BF_TAG_CLASS(BFRewardDropRandomItemWeapon, BFRewardDropRandomItemBase, "RewardDropRandomItemWeapon")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemWeapon>& m);
};

class BFRewardDropRandomItemPiece : public BFRewardDropRandomItemBase {
 public:
  int32_t MinCount = 0;
  int32_t MaxCount = 0;

  BFRewardDropRandomItemPiece() : BFRewardDropRandomItemBase(BFRewardDropItemType::WeaponPiece) {}
  BF_TAG_CLASS(BFRewardDropRandomItemPiece, BFRewardDropRandomItemBase, "RewardDropRandomItemWeaponPiece")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemPiece>& m);
};

// The entries of a random roll among which one is picked; each of its own subclass.
class BFRewardDropRandomItemBaseGroup : public BFTagRecord {
 public:
  std::vector<std::shared_ptr<BFRewardDropRandomItemBase>> Datas;

  BF_TAG_CLASS(BFRewardDropRandomItemBaseGroup, BFTagRecord, "RewardDropRandomItemBaseGroup")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemBaseGroup>& m);
};

class BFRewardDropRandom : public BFRewardDropBase {
 public:
  std::vector<std::shared_ptr<BFRewardDropRandomItemBaseGroup>> Datas;

  BFRewardDropRandom() : BFRewardDropBase(BFRewardDropType::Random) {}
  BF_TAG_CLASS(BFRewardDropRandom, BFRewardDropBase, "RewardDropRandom")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropRandom>& m);
};

// An item and its count given to a new account.
class BFInitGiveItemData : public BFTagRecord {
 public:
  uint32_t ItemLinkUID = 0;
  int32_t Count = 0;

  BF_TAG_CLASS(BFInitGiveItemData, BFTagRecord, "InitGiveItemData")
  static void DeclareTagMembers(BFTagMembers<BFInitGiveItemData>& m);
};

class BFRewardDropFactory {
 public:
  // A drop of that form with the UID and no groups; null for None and any other value.
  static std::shared_ptr<BFRewardDropBase> CreateDrop(uint32_t uid, BFRewardDropType type);
  static std::shared_ptr<BFRewardDropRandomItemBaseGroup> CreateRandomGroup();
  // A random entry of that kind; Consume and Weapon entries start with one grade weight 1.0.
  // Null for None and any other value.
  static std::shared_ptr<BFRewardDropRandomItemBase> CreateRandomEntry(BFRewardDropItemType type);
  static std::shared_ptr<BFRewardDropAssignItemGroup> CreateAssignGroup();
  static std::shared_ptr<BFRewardDropAssignItem> CreateAssignEntry();
};
