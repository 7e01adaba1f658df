/*
 * Binds the tag names of reward-drop records to their C++ members and builds new records by kind.
 * Both drop forms are three levels deep: a drop holds groups, and a group holds entries. The
 * factory returns each level separately and unlinked, so the caller appends entries to a group's
 * Datas and groups to a drop's Datas. The kind of a drop or random entry is not a declared member:
 * the concrete class's constructor sets it, so creating the right class is what makes GetDropType
 * and GetItemType answer correctly.
 */
#include "game/data/reward_drop_records.h"

using FT = BFTagFieldType;

// A pure virtual destructor still needs a body, because every subclass destructor calls it.
// Without these two definitions the subclasses would not link.
BFRewardDropBase::~BFRewardDropBase() = default;
BFRewardDropRandomItemBase::~BFRewardDropRandomItemBase() = default;

void BFRewardDropBase::DeclareTagMembers(BFTagMembers<BFRewardDropBase>& m) {
  m.Field("UID", &BFRewardDropBase::UID, FT::UniqueID);
  m.Field("Description", &BFRewardDropBase::Description);
  m.Undeclared("DisplayName", &BFRewardDropBase::DisplayName);
  // The third argument repeats the name passed to Undeclared above, tying the UID to the member
  // that holds its text. Rename both strings together.
  m.Translation("DisplayNameUID", &BFRewardDropBase::DisplayNameUID, "DisplayName");
  m.Field("IconAtlas", &BFRewardDropBase::IconAtlas, FT::Atlas);
  m.Field("IconSprite", &BFRewardDropBase::IconSprite, FT::Sprite);
  m.Field("RepeatMin", &BFRewardDropBase::RepeatMin);
  m.Field("RepeatMax", &BFRewardDropBase::RepeatMax);
}

void BFRewardDropAssignItem::DeclareTagMembers(BFTagMembers<BFRewardDropAssignItem>& m) {
  m.Field("ItemRefUID", &BFRewardDropAssignItem::ItemRefUID);
  m.Field("Rate", &BFRewardDropAssignItem::Rate);
  m.Field("MinCount", &BFRewardDropAssignItem::MinCount);
  m.Field("MaxCount", &BFRewardDropAssignItem::MaxCount);
  m.Field("PaymentsType", &BFRewardDropAssignItem::PaymentsType);
}

void BFRewardDropAssignItemGroup::DeclareTagMembers(BFTagMembers<BFRewardDropAssignItemGroup>& m) {
  m.Field("Datas", &BFRewardDropAssignItemGroup::Datas);
}

void BFRewardDropAssign::DeclareTagMembers(BFTagMembers<BFRewardDropAssign>& m) {
  m.Field("Datas", &BFRewardDropAssign::Datas);
}

// Holds what the five entry kinds share. Their own functions list only the members they add, and
// BF_TAG_CLASS names this class as their base.
void BFRewardDropRandomItemBase::DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemBase>& m) {
  m.Field("Rate", &BFRewardDropRandomItemBase::Rate);
  m.Field("PaymentsType", &BFRewardDropRandomItemBase::PaymentsType);
}

void BFRewardDropRandomItemBuff::DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemBuff>& m) {
  m.Field("MinCount", &BFRewardDropRandomItemBuff::MinCount);
  m.Field("MaxCount", &BFRewardDropRandomItemBuff::MaxCount);
}

void BFRewardDropRandomItemConsume::DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemConsume>& m) {
  // Position carries the grade here, so inserting a weight at the front shifts every later weight
  // up one grade.
  m.Field("GradeRateList", &BFRewardDropRandomItemConsume::GradeRateList);
  m.Field("MinCount", &BFRewardDropRandomItemConsume::MinCount);
  m.Field("MaxCount", &BFRewardDropRandomItemConsume::MaxCount);
  m.Field("CriRate", &BFRewardDropRandomItemConsume::CriRate);
  m.Field("CriMinCount", &BFRewardDropRandomItemConsume::CriMinCount);
  m.Field("CriMaxCount", &BFRewardDropRandomItemConsume::CriMaxCount);
}

void BFRewardDropRandomItemMoney::DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemMoney>& m) {
  m.Field("StaminaRate", &BFRewardDropRandomItemMoney::StaminaRate);
  m.Field("GoldRate", &BFRewardDropRandomItemMoney::GoldRate);
  m.Field("CashRate", &BFRewardDropRandomItemMoney::CashRate);
  m.Field("MinCount", &BFRewardDropRandomItemMoney::MinCount);
  m.Field("MaxCount", &BFRewardDropRandomItemMoney::MaxCount);
  m.Field("CriRate", &BFRewardDropRandomItemMoney::CriRate);
  m.Field("CriMinCount", &BFRewardDropRandomItemMoney::CriMinCount);
  m.Field("CriMaxCount", &BFRewardDropRandomItemMoney::CriMaxCount);
}

void BFRewardDropRandomItemWeapon::DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemWeapon>& m) {
  m.Field("GradeRateList", &BFRewardDropRandomItemWeapon::GradeRateList);
  m.Field("MinCount", &BFRewardDropRandomItemWeapon::MinCount);
  m.Field("MaxCount", &BFRewardDropRandomItemWeapon::MaxCount);
  m.Field("CriRate", &BFRewardDropRandomItemWeapon::CriRate);
  m.Field("CriMinCount", &BFRewardDropRandomItemWeapon::CriMinCount);
  m.Field("CriMaxCount", &BFRewardDropRandomItemWeapon::CriMaxCount);
}

// The class is tagged "RewardDropRandomItemWeaponPiece" and its kind is WeaponPiece, although the
// C++ name says only Piece.
void BFRewardDropRandomItemPiece::DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemPiece>& m) {
  m.Field("MinCount", &BFRewardDropRandomItemPiece::MinCount);
  m.Field("MaxCount", &BFRewardDropRandomItemPiece::MaxCount);
}

void BFRewardDropRandomItemBaseGroup::DeclareTagMembers(BFTagMembers<BFRewardDropRandomItemBaseGroup>& m) {
  // The elements are pointers to the abstract base, so one group can mix kinds, for instance a
  // Money entry beside a Weapon entry.
  m.Field("Datas", &BFRewardDropRandomItemBaseGroup::Datas);
}

void BFRewardDropRandom::DeclareTagMembers(BFTagMembers<BFRewardDropRandom>& m) {
  m.Field("Datas", &BFRewardDropRandom::Datas);
}

void BFInitGiveItemData::DeclareTagMembers(BFTagMembers<BFInitGiveItemData>& m) {
  m.Field("ItemLinkUID", &BFInitGiveItemData::ItemLinkUID);
  m.Field("Count", &BFInitGiveItemData::Count);
}

std::shared_ptr<BFRewardDropBase> BFRewardDropFactory::CreateDrop(uint32_t uid, BFRewardDropType type) {
  std::shared_ptr<BFRewardDropBase> drop;
  if (type == BFRewardDropType::Random) {
    drop = std::make_shared<BFRewardDropRandom>();
  } else if (type == BFRewardDropType::Assign) {
    drop = std::make_shared<BFRewardDropAssign>();
  } else {
    // Leaves before the UID is written, since drop is still null here and the assignment below
    // would dereference it.
    return nullptr;
  }
  drop->UID = uid;
  return drop;
}

std::shared_ptr<BFRewardDropRandomItemBaseGroup> BFRewardDropFactory::CreateRandomGroup() {
  return std::make_shared<BFRewardDropRandomItemBaseGroup>();
}

std::shared_ptr<BFRewardDropRandomItemBase> BFRewardDropFactory::CreateRandomEntry(BFRewardDropItemType type) {
  switch (type) {
    case BFRewardDropItemType::Buff:
      return std::make_shared<BFRewardDropRandomItemBuff>();
    case BFRewardDropItemType::Consume: {
      auto entry = std::make_shared<BFRewardDropRandomItemConsume>();
      // GradeRateList belongs to the subclass, so it is filled through the typed pointer before
      // the return converts it to the base. A single weight puts the whole roll on grade 1.
      entry->GradeRateList = {1.0f};
      return entry;
    }
    case BFRewardDropItemType::Money:
      return std::make_shared<BFRewardDropRandomItemMoney>();
    case BFRewardDropItemType::Weapon: {
      auto entry = std::make_shared<BFRewardDropRandomItemWeapon>();
      entry->GradeRateList = {1.0f};
      return entry;
    }
    case BFRewardDropItemType::WeaponPiece:
      return std::make_shared<BFRewardDropRandomItemPiece>();
    default:
      return nullptr;
  }
}

std::shared_ptr<BFRewardDropAssignItemGroup> BFRewardDropFactory::CreateAssignGroup() {
  return std::make_shared<BFRewardDropAssignItemGroup>();
}

// The entry starts with Rate 0, both counts 0 and Immediate payment, so it carries no weight in
// its group until the caller sets a Rate.
std::shared_ptr<BFRewardDropAssignItem> BFRewardDropFactory::CreateAssignEntry() {
  return std::make_shared<BFRewardDropAssignItem>();
}
