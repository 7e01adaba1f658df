/*
 * Registers the members of the field, shop, tutorial, sound and kitchen records under their stored
 * names, and answers lookups on the loaded tables. The field lookups return plain pointers into
 * the category's own lists, good only while those lists stay unchanged; the UID lookups return
 * shared pointers, and a miss gives null in both. Tutorials can also be written out, one file
 * each, through the same member lists.
 */
#include "game/data/other_categories.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game/data/binary_stream.h"
#include "game/data/binary_table.h"
#include "game/data/tag_categories.h"

using FT = BFTagFieldType;

namespace {

// Walks the list from the front, so of two rows with the same UID the earlier one wins. Empty
// slots are passed over, and an empty list gives null.
template <class V>
std::shared_ptr<V> FirstByUID(const std::vector<std::shared_ptr<V>>& list, uint32_t uid) {
  for (const auto& row : list) {
    if (row && row->UID == uid) return row;
  }
  return nullptr;
}

// Gives null for an index outside the outer list and also for an empty slot inside it, so callers
// have one thing to test. The result points into the held record and owns nothing.
const std::vector<std::shared_ptr<BFFieldData>>* FieldListAt(const std::vector<std::shared_ptr<BFFieldListData>>& lists,
                                                             int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= lists.size() || !lists[static_cast<size_t>(index)]) return nullptr;
  return &lists[static_cast<size_t>(index)]->FieldList;
}

}  // namespace

void BFFieldData::DeclareTagMembers(BFTagMembers<BFFieldData>& m) {
  m.Field("UID", &BFFieldData::UID, FT::UniqueID);
  m.Field("Level", &BFFieldData::Level);
  m.Field("StageMapUID", &BFFieldData::StageMapUID);
  m.Field("UseInfiniteMode", &BFFieldData::UseInfiniteMode);
}

void BFFieldListData::DeclareTagMembers(BFTagMembers<BFFieldListData>& m) {
  m.Field("FieldList", &BFFieldListData::FieldList);
}

void BFFieldCategory::DeclareTagMembers(BFTagMembers<BFFieldCategory>& m) {
  m.Field("Datas", &BFFieldCategory::Datas);
  m.Field("DailyDatas", &BFFieldCategory::DailyDatas);
}

const std::vector<std::shared_ptr<BFFieldData>>* BFFieldCategory::GetLevelFieldList(int32_t mapSelectType) const {
  return FieldListAt(Datas, mapSelectType);
}

const std::vector<std::shared_ptr<BFFieldData>>* BFFieldCategory::GetDailyFieldList(int32_t dailyFieldType) const {
  return FieldListAt(DailyDatas, dailyFieldType);
}

namespace {

// Goes straight to index level - 1, then checks that the row really carries that level. Level 3
// reads index 2; if the table skips level 3 and the row there says 4, the answer is null, not the
// wrong stage. A null list is accepted, so callers pass a list lookup's result in unchecked.
const BFFieldData* RowOfLevel(const std::vector<std::shared_ptr<BFFieldData>>* list, int32_t level) {
  if (list == nullptr || level < 1 || static_cast<size_t>(level) > list->size()) return nullptr;
  const BFFieldData* row = (*list)[static_cast<size_t>(level - 1)].get();
  return row != nullptr && row->Level == level ? row : nullptr;
}

}  // namespace

const BFFieldData* BFFieldCategory::GetLevelFieldByLevel(int32_t mapSelectType, int32_t level) const {
  return RowOfLevel(GetLevelFieldList(mapSelectType), level);
}

const BFFieldData* BFFieldCategory::GetDailyFieldByLevel(int32_t dailyFieldType, int32_t level) const {
  return RowOfLevel(GetDailyFieldList(dailyFieldType), level);
}

void BFShopItemData::DeclareTagMembers(BFTagMembers<BFShopItemData>& m) {
  m.Field("UID", &BFShopItemData::UID, FT::UniqueID);
  m.Field("IsUseable", &BFShopItemData::IsUseable);
  m.Field("Desc", &BFShopItemData::Desc);
  m.Field("ItemBuyType", &BFShopItemData::ItemBuyType);
  m.Field("InAppShopType", &BFShopItemData::InAppShopType);
  m.Field("RewardID", &BFShopItemData::RewardID);
  m.Field("BuyPriceAmount", &BFShopItemData::BuyPriceAmount);
  m.Field("BonusGoldAmount", &BFShopItemData::BonusGoldAmount);
  m.Field("BuyPriceValueList", &BFShopItemData::BuyPriceValueList);
  m.Field("IsRecommand", &BFShopItemData::IsRecommand);
  m.Field("ShopItemKeys", &BFShopItemData::ShopItemKeys);
}

void BFShopData::DeclareTagMembers(BFTagMembers<BFShopData>& m) {
  m.Field("UID", &BFShopData::UID, FT::UniqueID);
  m.Field("ShopType", &BFShopData::ShopType);
  m.Field("ShopItemDatas", &BFShopData::ShopItemDatas);
}

// Goes through the shops' nested rows and compares only the offer's UID; the map key, a shop UID,
// plays no part. Null shops and null rows are skipped.
std::shared_ptr<BFShopItemData> BFShopCategory::GetShopItemDataByItemUID(uint32_t shopItemUid) const {
  for (const auto& [shopUid, shop] : Datas) {
    if (shop == nullptr) continue;
    for (const auto& row : shop->ShopItemDatas)
      if (row != nullptr && row->UID == shopItemUid) return row;
  }
  return nullptr;
}

void BFShopCategory::DeclareTagMembers(BFTagMembers<BFShopCategory>& m) {
  m.Field("ShopADIntervalTimeSecList", &BFShopCategory::ShopADIntervalTimeSecList);
  m.Field("Datas", &BFShopCategory::Datas);
}

void BFTutorialData::DeclareTagMembers(BFTagMembers<BFTutorialData>& m) {
  m.Field("UID", &BFTutorialData::UID, FT::UniqueID);
  m.Field("Name", &BFTutorialData::Name);
  m.Field("CompleteSendType", &BFTutorialData::CompleteSendType);
  m.Field("StartConditionData", &BFTutorialData::StartConditionData);
  m.Field("StartRewardDataList", &BFTutorialData::StartRewardDataList);
  m.Field("SequenceDataList", &BFTutorialData::SequenceDataList);
}

void BFTutorialCategory::DeclareTagMembers(BFTagMembers<BFTutorialCategory>& m) {
  m.Field("Datas", &BFTutorialCategory::Datas);
}

std::shared_ptr<BFTutorialData> BFTutorialCategory::GetDataByUID(uint32_t uid) const { return FirstByUID(Datas, uid); }

// Looks up the member list first, so a class without one throws before the disk is touched.
// ProjectPath is joined to the folder with no separator between, so a non-empty one has to end
// with its own.
void BFTutorialData::SaveBinaryData() const {
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&GetTagType());
  if (info == nullptr) throw BFTagWriteError(fmt::format("tutorial {} has no member list", UID));
  // The folder of the stage files' project, beside them.
  const std::string folder =
      BFStageCategory::GetFileSource().ProjectPath + "Assets/Resources/" + std::string(ms_FilePath);
  // With an error code passed in, a folder that cannot be created does not throw here; the file
  // write further down then runs into it.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  BFTagBinaryWriter writer;
  BFTagByteWriter stream;
  // The class header goes into the stream before the record, and the file is written only once
  // both are complete in memory. Tutorial 12 ends up as Tutorial_12.bytes.
  writer.WriteClassHeader(*info, stream);
  writer.WriteRecord(stream, *this);
  BFTagWriteFileBytes(fmt::format("{}{}{}{}", folder, ms_FileName, UID, ms_Ext), stream.Bytes());
}

// Exports in table order and stops at the first tutorial that throws; files written before it stay
// on disk.
void BFTutorialCategory::SaveBinaryDataAll() const {
  for (const auto& tutorial : Datas) {
    if (tutorial) tutorial->SaveBinaryData();
  }
}

void BFSoundData::DeclareTagMembers(BFTagMembers<BFSoundData>& m) {
  m.Field("UID", &BFSoundData::UID, FT::UniqueID);
  m.Field("Name", &BFSoundData::Name);
  m.Field("SoundType", &BFSoundData::SoundType);
  m.Field("SoundClip", &BFSoundData::SoundClip, FT::Sound);
  m.Field("Volume", &BFSoundData::Volume);
  m.Field("IsLoop", &BFSoundData::IsLoop);
}

void BFSoundCategory::DeclareTagMembers(BFTagMembers<BFSoundCategory>& m) { m.Field("Datas", &BFSoundCategory::Datas); }

std::shared_ptr<BFSoundData> BFSoundCategory::GetDataByUID(uint32_t uid) const {
  const std::shared_ptr<BFSoundData>* found = Datas.Find(uid);
  return found ? *found : nullptr;
}

void BFKitchenDecoItemData::DeclareTagMembers(BFTagMembers<BFKitchenDecoItemData>& m) {
  m.Field("PrefabPath", &BFKitchenDecoItemData::PrefabPath, FT::Prefab);
  m.Undeclared("BuyCompleteDesc", &BFKitchenDecoItemData::BuyCompleteDesc);
  // The last argument names the text member registered just above and ties the UID to it, so the
  // two names have to agree.
  m.Translation("BuyCompleteDescUID", &BFKitchenDecoItemData::BuyCompleteDescUID, "BuyCompleteDesc");
}

void BFKitchenDecoData::DeclareTagMembers(BFTagMembers<BFKitchenDecoData>& m) {
  m.Field("UID", &BFKitchenDecoData::UID, FT::UniqueID);
  m.Field("ParentUID", &BFKitchenDecoData::ParentUID);
  m.Field("NameTool", &BFKitchenDecoData::NameTool);
  m.Undeclared("DisplayName", &BFKitchenDecoData::DisplayName);
  m.Translation("DisplayNameUID", &BFKitchenDecoData::DisplayNameUID, "DisplayName");
  m.Field("Price", &BFKitchenDecoData::Price);
  // The stored name differs from the C++ member here; renaming the member must leave the string as
  // the tables have it.
  m.Field("KitchenSaleButtonType", &BFKitchenDecoData::SaleButtonType);
  m.Field("SaleLocalPositionX", &BFKitchenDecoData::SaleLocalPositionX);
  m.Field("SaleLocalPositionY", &BFKitchenDecoData::SaleLocalPositionY);
  m.Field("LocalPositionX", &BFKitchenDecoData::LocalPositionX);
  m.Field("LocalPositionY", &BFKitchenDecoData::LocalPositionY);
  m.Field("KitchenDecoItemDataList", &BFKitchenDecoData::KitchenDecoItemDataList);
  m.Field("PreOpenDecoIDList", &BFKitchenDecoData::PreOpenDecoIDList);
}

// Keeps children in the order they were added and each UID once: adding 7 twice gives true, then
// false, with one entry left. Entries from an earlier fill stay until ClearChildIDs is called.
bool BFKitchenDecoData::AddChildID(uint32_t childUID) {
  if (std::find(m_ChildIDList.begin(), m_ChildIDList.end(), childUID) != m_ChildIDList.end()) return false;
  m_ChildIDList.push_back(childUID);
  return true;
}

void BFKitchenDecoDataCategory::DeclareTagMembers(BFTagMembers<BFKitchenDecoDataCategory>& m) {
  m.Field("KitchenDecoDataList", &BFKitchenDecoDataCategory::KitchenDecoDataList);
}

std::shared_ptr<BFKitchenDecoData> BFKitchenDecoDataCategory::GetKitchenDecoData(uint32_t uid) const {
  return FirstByUID(KitchenDecoDataList, uid);
}
