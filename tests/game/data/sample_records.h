#pragma once
// Small record classes shaped like the game's tables (items with a weapon subclass, a nested
// generation record, a category with a polymorphic map), for the table format tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/record_reflection.h"
#include "game/data/tag_category.h"

enum class SampleGrade : int32_t { Common = 0, Rare = 1, Epic = 2 };
BF_TAG_ENUM(SampleGrade, {SampleGrade::Common, "Common"}, {SampleGrade::Rare, "Rare"}, {SampleGrade::Epic, "Epic"})

class SampleItem : public BFTagRecord {
  BF_TAG_CLASS(SampleItem, BFTagRecord, "Item")

 public:
  uint32_t UID = 0;
  std::string Name = "unnamed";
  uint32_t NameUID = 0;
  std::string IconSprite;
  int32_t StackCount = 0;

  static void DeclareTagMembers(BFTagMembers<SampleItem>& m) {
    m.Field("UID", &SampleItem::UID, BFTagFieldType::UniqueID);
    m.Undeclared("Name", &SampleItem::Name);
    m.Translation("NameUID", &SampleItem::NameUID, "Name");
    m.Field("IconSprite", &SampleItem::IconSprite, BFTagFieldType::Sprite);
    m.Field("StackCount", &SampleItem::StackCount);
  }
};

class SampleWeapon : public SampleItem {
  BF_TAG_CLASS(SampleWeapon, SampleItem, "Weapon")

 public:
  SampleGrade Grade = SampleGrade::Common;
  float Power = 1.0f;
  std::vector<uint32_t> SkillRefUIDList;
  bool Tradable = false;

  static void DeclareTagMembers(BFTagMembers<SampleWeapon>& m) {
    m.Field("Grade", &SampleWeapon::Grade);
    m.Field("Power", &SampleWeapon::Power);
    m.Field("SkillRefUIDList", &SampleWeapon::SkillRefUIDList);
    m.Field("Tradable", &SampleWeapon::Tradable);
  }
};

// Keeps its "BF" prefix in files, and stores two members under other names (one with a
// trailing blank), as some of the game's records do.
class BFSampleGenInfo : public BFTagRecord {
  BF_TAG_CLASS(BFSampleGenInfo, BFTagRecord, "BFSampleGenInfo")

 public:
  int64_t Seed = 0;
  double Rate = 0.0;
  uint64_t Mask = 0;
  std::vector<std::string> Tags;
  std::vector<float> Weights;
  std::vector<int32_t> SupplyGenQueueList;
  bool ExcludeSupplyQueue = false;
  std::string Comment;  // not stored

  static void DeclareTagMembers(BFTagMembers<BFSampleGenInfo>& m) {
    m.Field("Seed", &BFSampleGenInfo::Seed);
    m.Field("Rate", &BFSampleGenInfo::Rate);
    m.Field("Mask", &BFSampleGenInfo::Mask);
    m.Field("Tags", &BFSampleGenInfo::Tags);
    m.Field("Weights", &BFSampleGenInfo::Weights);
    m.Field("SupplyGenList", &BFSampleGenInfo::SupplyGenQueueList);
    m.Field("ExcludeSupplyQueue ", &BFSampleGenInfo::ExcludeSupplyQueue);
  }
};

class SampleCategory : public BFTagCategory {
  BF_TAG_CATEGORY(SampleCategory, BFTagCategory, "SampleCategory")

 public:
  SampleCategory() : BFTagCategory("SampleCategory") {}

  BFTagMap<uint32_t, std::shared_ptr<SampleItem>> Datas;
  std::vector<std::shared_ptr<SampleItem>> Featured;
  std::shared_ptr<BFSampleGenInfo> GenInfo;
  BFTagMap<int32_t, std::string> Notes;
  int32_t DefaultStack = 99;

  static void DeclareTagMembers(BFTagMembers<SampleCategory>& m) {
    m.Field("Datas", &SampleCategory::Datas);
    m.Field("Featured", &SampleCategory::Featured);
    m.Field("GenInfo", &SampleCategory::GenInfo);
    m.Field("Notes", &SampleCategory::Notes);
    m.Field("DefaultStack", &SampleCategory::DefaultStack);
  }
};

// A record that holds records of its own class: only a crafted file nests it deeply.
class SampleNode : public BFTagRecord {
  BF_TAG_CLASS(SampleNode, BFTagRecord, "Node")

 public:
  std::vector<std::shared_ptr<SampleNode>> Children;
  static void DeclareTagMembers(BFTagMembers<SampleNode>& m) { m.Field("Children", &SampleNode::Children); }
};

inline void RegisterSampleRecords() {
  BFTagTypeRegistry::Init();
  BFTagTypeResolver::Register<SampleItem>();
  BFTagTypeResolver::Register<SampleWeapon>();
  BFTagTypeResolver::Register<BFSampleGenInfo>();
  BFTagTypeResolver::Register<SampleCategory>();
  BFTagTypeResolver::Register<SampleNode>();
}
