/*
 * Keeps small device-only records in the preferences, one object per kind. Init builds the records
 * and loads them, callers reach them through GetRecord or the explain helpers, and Release saves
 * and drops them. The list is one static vector shared by all the store's methods, so before Init
 * and after Release lookups find nothing. Some setters write to disk at once, while those of the
 * stage snapshot and the used seeds wait for a Save.
 */
#include "game/player/local_record_store.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/prefs.h"

// These texts are part of the preference keys. Changing one leaves the values stored under the
// former key unread.
std::string_view EnumName(LocalRecordKind kind) {
  switch (kind) {
    case LocalRecordKind::ItemExplain1:
      return "ItemExplain1";
    case LocalRecordKind::ItemExplain2:
      return "ItemExplain2";
    case LocalRecordKind::ItemExplain3:
      return "ItemExplain3";
    case LocalRecordKind::Player:
      return "Player";
    case LocalRecordKind::StageInfo:
      return "StageInfo";
    case LocalRecordKind::MakeSpecialBlock:
      return "MakeSpecialBlock";
    case LocalRecordKind::IgnoreSubRandomSeed:
      return "IgnoreSubRandomSeed";
    case LocalRecordKind::MaxCount:
      return "MaxCount";
  }
  return {};
}

// For example, the Player record with version "1. 0. 0. 2" gives "IngameData_Player_1. 0. 0. 2".
std::string LocalRecord::RecordKey() const { return fmt::format("{}_{}_{}", kPrefix, EnumName(Kind), Version); }

std::string LocalRecord::SubKey(std::string_view suffix) const {
  return fmt::format("{}_{}_{}_{}", kPrefix, EnumName(Kind), Version, suffix);
}

// --- item explanation flags ---

void LocalFlagRecord::Load() { m_Flag = BFPrefs::GetIntOr(RecordKey(), 1) == 1; }

// Load takes 1 alone as on, so any other stored number reads as off.
void LocalFlagRecord::Save() {
  BFPrefs::SetInt(RecordKey(), m_Flag ? 1 : 0);
  BFPrefs::Save();
}

// Stores an explicit 0. Removing the key would not do, since an absent one loads as on.
void LocalFlagRecord::Reset() {
  m_Flag = false;
  Save();
}

void LocalFlagRecord::SetFlag(bool value) {
  // Skips the disk write when nothing changes. On a fresh record SetFlag(true) therefore leaves
  // the key absent, which still reads as on.
  if (m_Flag == value) return;
  m_Flag = value;
  Save();
}

// --- the last stage entered ---

void LocalPlayerRecord::Load() {
  std::optional<Data> stored = BFPrefs::LoadJson<Data>(RecordKey());
  // Falls back to defaults instead of keeping m_Data, so nothing from before the load survives a
  // missing key.
  m_Data = stored ? *stored : Data{};
}

void LocalPlayerRecord::Save() {
  BFPrefs::SaveJson(RecordKey(), m_Data);
  BFPrefs::Save();
}

void LocalPlayerRecord::Reset() {
  m_Data = Data{};
  Save();
}

// Level and losses go to disk in one save, so the stored count belongs to the stored level.
void LocalPlayerRecord::SetStageEnterInfo(int32_t level, int32_t loseCount) {
  m_Data.LastStageEnterLevel = level;
  m_Data.StageContinueLoseCount = loseCount;
  Save();
}

// --- the resume snapshot ---

void LocalStageInfoRecord::Load() {
  std::optional<Data> stored = BFPrefs::LoadJson<Data>(RecordKey());
  m_Data = stored ? std::move(*stored) : Data{};
}

void LocalStageInfoRecord::Save() {
  BFPrefs::SaveJson(RecordKey(), m_Data);
  BFPrefs::Save();
}

void LocalStageInfoRecord::Reset() {
  m_Data = Data{};
  Save();
}

// Replaces the whole command list, it does not append. Until Save or the store's Release the
// snapshot exists in memory only.
void LocalStageInfoRecord::SetStageInfo(int32_t fieldType, int32_t stageLevel, std::vector<uint8_t> commands) {
  m_Data.FieldType = fieldType;
  m_Data.StageLevel = stageLevel;
  m_Data.ExecuteCommandBytes = std::move(commands);
}

// --- the used-seed record ---

void LocalIgnoreSeedRecord::Load() {
  // A missing key and a damaged text both give a fresh record; LoadJson logs the damage.
  std::optional<Data> stored = BFPrefs::LoadJson<Data>(RecordKey());
  m_Data = Data{};
  // This only sets room aside and changes no content; a stored record replaces the list together
  // with that room.
  m_Data.IgnoreRandomSeedList.reserve(4);
  if (stored) m_Data = std::move(*stored);
}

void LocalIgnoreSeedRecord::Save() {
  BFPrefs::SaveJson(RecordKey(), m_Data);
  BFPrefs::Save();
}

// Clears the map along with its seeds, whereas SetStageMapUID changes the map alone and leaves the
// list. When turning to another map, Reset comes first, or it would wipe the new UID.
void LocalIgnoreSeedRecord::Reset() {
  m_Data.StageMapUID = 0;
  m_Data.IgnoreRandomSeedList = {};
  m_Data.IgnoreRandomSeedList.reserve(4);
  Save();
}

// With {5, 9} stored, adding 9 changes nothing and adding 7 gives {5, 9, 7}.
void LocalIgnoreSeedRecord::AddIgnoreSeed(int32_t seed) {
  auto& list = m_Data.IgnoreRandomSeedList;
  if (std::find(list.begin(), list.end(), seed) == list.end()) list.push_back(seed);
}

// --- the merge explanations ---

void LocalSpecialBlockExplainRecord::Load() {
  // The two flags have a key each and default to 0, so an absent key reads as off, the reverse of
  // LocalFlagRecord.
  m_Candy = BFPrefs::GetIntOr(SubKey(kCandySuffix), 0) == 1;
  m_Special = BFPrefs::GetIntOr(SubKey(kSpecialSuffix), 0) == 1;
}

void LocalSpecialBlockExplainRecord::Save() {
  BFPrefs::SetInt(SubKey(kCandySuffix), m_Candy ? 1 : 0);
  BFPrefs::SetInt(SubKey(kSpecialSuffix), m_Special ? 1 : 0);
  BFPrefs::Save();
}

void LocalSpecialBlockExplainRecord::Reset() {
  m_Candy = false;
  m_Special = false;
  Save();
}

void LocalSpecialBlockExplainRecord::SetCandyExplained(bool value) {
  if (m_Candy == value) return;
  m_Candy = value;
  Save();
}

void LocalSpecialBlockExplainRecord::SetSpecialExplained(bool value) {
  if (m_Special == value) return;
  m_Special = value;
  Save();
}

// --- the store ---

std::vector<std::unique_ptr<LocalRecord>>& BFLocalRecordStore::Records() {
  // Built on the first call, so it is ready however early another static object asks for it.
  static std::vector<std::unique_ptr<LocalRecord>> records;
  return records;
}

// The three item explanations share a class and differ by kind alone. A new kind needs a case
// here, or Init leaves it out without a word.
std::unique_ptr<LocalRecord> BFLocalRecordStore::CreateRecord(LocalRecordKind kind) {
  switch (kind) {
    case LocalRecordKind::ItemExplain1:
    case LocalRecordKind::ItemExplain2:
    case LocalRecordKind::ItemExplain3:
      return std::make_unique<LocalFlagRecord>(kind);
    case LocalRecordKind::Player:
      return std::make_unique<LocalPlayerRecord>();
    case LocalRecordKind::StageInfo:
      return std::make_unique<LocalStageInfoRecord>();
    case LocalRecordKind::MakeSpecialBlock:
      return std::make_unique<LocalSpecialBlockExplainRecord>();
    case LocalRecordKind::IgnoreSubRandomSeed:
      return std::make_unique<LocalIgnoreSeedRecord>();
    default:
      return nullptr;
  }
}

bool BFLocalRecordStore::Init() {
  auto& records = Records();
  // Calling Init again starts over from the preferences: unsaved changes are lost and pointers got
  // from GetRecord no longer hold.
  records.clear();
  records.reserve(8);
  for (int32_t k = 0; k < static_cast<int32_t>(LocalRecordKind::MaxCount); ++k)
    if (auto record = CreateRecord(static_cast<LocalRecordKind>(k))) records.push_back(std::move(record));
  for (const auto& record : records) record->Load();
  return true;
}

void BFLocalRecordStore::Release() {
  auto& records = Records();
  // Saving comes before the clear because some setters only change memory, such as SetStageInfo
  // and AddIgnoreSeed.
  for (const auto& record : records) record->Save();
  records.clear();
}

// The records stay in place, so pointers to them remain valid. Each Reset does its own save.
void BFLocalRecordStore::ResetAll() {
  for (const auto& record : Records()) record->Reset();
}

bool BFLocalRecordStore::IsExplainShown(LocalRecordKind kind) {
  // A kind held by another class, such as Player, fails the cast in GetRecord and comes back null,
  // which reads as not shown.
  const auto* record = GetRecord<LocalFlagRecord>(kind);
  return record != nullptr && record->GetFlag();
}

void BFLocalRecordStore::SetExplainShown(LocalRecordKind kind, bool value) {
  if (auto* record = GetRecord<LocalFlagRecord>(kind)) record->SetFlag(value);
}

bool BFLocalRecordStore::IsMergeExplained(bool rainbow) {
  const auto* record = GetRecord<LocalSpecialBlockExplainRecord>(LocalRecordKind::MakeSpecialBlock);
  if (record == nullptr) return false;
  return rainbow ? record->IsCandyExplained() : record->IsSpecialExplained();
}

void BFLocalRecordStore::SetMergeExplained(bool rainbow, bool value) {
  auto* record = GetRecord<LocalSpecialBlockExplainRecord>(LocalRecordKind::MakeSpecialBlock);
  // Before Init the value is dropped, not remembered for later.
  if (record == nullptr) return;
  if (rainbow)
    record->SetCandyExplained(value);
  else
    record->SetSpecialExplained(value);
}
