#include "game/data/item_records.h"

using FT = BFTagFieldType;

void BFItemData::DeclareTagMembers(BFTagMembers<BFItemData>& m) {
  m.Field("UID", &BFItemData::UID, FT::UniqueID);
  m.Undeclared("Name", &BFItemData::Name);
  m.Translation("NameUID", &BFItemData::NameUID, "Name");
  m.Undeclared("Description", &BFItemData::Description);
  m.Translation("DescriptionUID", &BFItemData::DescriptionUID, "Description");
  m.Field("IconAtlas", &BFItemData::IconAtlas, FT::Atlas);
  m.Field("IconSprite", &BFItemData::IconSprite, FT::Sprite);
  m.Field("StackCount", &BFItemData::StackCount);
  m.Field("PriceSellCash", &BFItemData::PriceSellCash);
}

void BFItemData_Character::DeclareTagMembers(BFTagMembers<BFItemData_Character>& m) {
  m.Field("Grade", &BFItemData_Character::Grade);
}

void BFItemData_Weapon::DeclareTagMembers(BFTagMembers<BFItemData_Weapon>& m) {
  m.Field("Grade", &BFItemData_Weapon::Grade);
  m.Field("UIOrderPoint", &BFItemData_Weapon::UIOrderPoint);
  m.Field("ItemObjectPrefab", &BFItemData_Weapon::ItemObjectPrefab, FT::Prefab);
  m.Field("SkillRefUIDList", &BFItemData_Weapon::SkillRefUIDList);
  m.Field("CollectBlockType", &BFItemData_Weapon::CollectBlockType);
  m.Field("CollectBlockCount", &BFItemData_Weapon::CollectBlockCount);
}

void BFItemData_Boost::DeclareTagMembers(BFTagMembers<BFItemData_Boost>& m) {
  m.Field("SkillRefUIDList", &BFItemData_Boost::SkillRefUIDList);
}

void BFItemData_Consume::DeclareTagMembers(BFTagMembers<BFItemData_Consume>& m) {
  m.Field("Grade", &BFItemData_Consume::Grade);
  m.Field("SkillRefUID", &BFItemData_Consume::SkillRefUID);
}

void BFItemData_Money::DeclareTagMembers(BFTagMembers<BFItemData_Money>& m) {
  m.Field("MoneyType", &BFItemData_Money::MoneyType);
}

void BFItemData_Event::DeclareTagMembers(BFTagMembers<BFItemData_Event>& m) {
  m.Field("EventItemType", &BFItemData_Event::EventItemType);
  m.Field("Value01", &BFItemData_Event::Value01);
}

std::shared_ptr<BFItemData> BFItemDataFactory::Create(BFItemType type) {
  switch (type) {
    case BFItemType::Character:
      return std::make_shared<BFItemData_Character>();
    case BFItemType::Weapon: {
      auto weapon = std::make_shared<BFItemData_Weapon>();
      weapon->SkillRefUIDList = {0};
      return weapon;
    }
    case BFItemType::Boost:
      return std::make_shared<BFItemData_Boost>();
    case BFItemType::Consume:
      return std::make_shared<BFItemData_Consume>();
    case BFItemType::Money:
      return std::make_shared<BFItemData_Money>();
    case BFItemType::Event:
      return std::make_shared<BFItemData_Event>();
    case BFItemType::Piece:
      return std::make_shared<BFItemData_Piece>();
    default:
      return nullptr;
  }
}
