/*
 * Feeds the stage launcher from the running game. Field rows and stages come from the data tables,
 * consumables from the player state's item module, and the last entered level with its loss count
 * from the local player record. The daily field, item and record getters check for a missing
 * singleton or record and then give null, an empty list or 0. Layout checksums are computed here
 * as well, so a launch and a later resume compare results of the same function.
 */
#include "game/stage/stage_launch_source.h"

#include <array>

#include "engine/core/log.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/stage_records.h"
#include "game/player/account_logic.h"
#include "game/player/local_record_store.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"

namespace {

LocalPlayerRecord* PlayerRecord() { return BFLocalRecordStore::GetRecord<LocalPlayerRecord>(LocalRecordKind::Player); }

// Builds the table at compile time: each index goes through eight shifts, with the polynomial
// xored in whenever the bit shifted out is 1. Entry 128 is down to 1 after seven shifts, and the
// eighth makes it 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint32_t BFStageLaunchSource::Crc32(std::span<const uint8_t> bytes) {
  // Starting from all ones and inverting at the end makes an empty span give 0.
  uint32_t c = 0xFFFFFFFFu;
  for (const uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t BFStageLaunchSource::LayoutChecksum(const BFStageData* stage) {
  // A stage without layer data hashes the empty span too, so it also gives 0.
  if (stage == nullptr || stage->LayerData == nullptr) return Crc32({});
  return Crc32(stage->LayerData->GetLayoutChecksumBytes());
}

std::shared_ptr<const BFFieldData> BFStageLaunchSource::GetLevelField(int32_t level) {
  return BFAccountLogic::GetLevelField(level);
}

std::shared_ptr<const BFFieldData> BFStageLaunchSource::GetDailyFieldByLevel(::DailyFieldType type, int32_t level) {
  const BFFieldCategory* fields = BFSingleton<BFFieldCategory>::Instance();
  if (fields == nullptr) return nullptr;
  const BFFieldData* row = fields->GetDailyFieldByLevel(static_cast<int32_t>(type), level);
  // The lookup gives a raw pointer, so the type's list is searched for the shared pointer to the
  // same row; the caller then shares ownership of it.
  const auto* list = fields->GetDailyFieldList(static_cast<int32_t>(type));
  if (row == nullptr || list == nullptr) return nullptr;
  for (const auto& field : *list)
    if (field.get() == row) return field;
  return nullptr;
}

std::shared_ptr<const BFStageData> BFStageLaunchSource::GetStage(uint32_t stageMapUid) {
  return BFStageLauncher::FindStage(stageMapUid);
}

int32_t BFStageLaunchSource::SkillStartLevel() { return BFProgressQuery::SkillStartLevel(); }

std::vector<StartItemCount> BFStageLaunchSource::CollectConsumeItems() {
  std::vector<StartItemCount> items;
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  const BFItemModule* module = player != nullptr ? player->GetModule<BFItemModule>() : nullptr;
  if (module == nullptr) return items;
  for (const ItemCount& line : module->GetItemsByType(BFItemType::Consume)) items.push_back({line.Uid(), line.Count});
  return items;
}

int32_t BFStageLaunchSource::LastStageEnterLevel() {
  const LocalPlayerRecord* record = PlayerRecord();
  return record != nullptr ? record->GetLastStageEnterLevel() : 0;
}

int32_t BFStageLaunchSource::StageContinueLoseCount() {
  const LocalPlayerRecord* record = PlayerRecord();
  return record != nullptr ? record->GetStageContinueLoseCount() : 0;
}

void BFStageLaunchSource::SetStageEnter(int32_t level, int32_t loseCount) {
  LocalPlayerRecord* record = PlayerRecord();
  // Without a record nothing is stored and LastStageEnterLevel keeps answering 0.
  if (record == nullptr) {
    engine::LogWarning("BFStageLaunchSource: no local player record; the entered level {} is not kept", level);
    return;
  }
  record->SetStageEnterInfo(level, loseCount);
}

int32_t BFStageLaunchSource::BuildNumber() { return BFAppEnvironment::BuildNumber; }
