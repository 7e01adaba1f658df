/*
 * Answers the board rules' requests by forwarding them to the local record store, the analytics
 * and the player's quest module. The record store and analytics are reached statically, so only
 * the quest lookup depends on SetPlayer.
 */
#include "game/stage/board_services.h"

#include "game/player/local_record_store.h"
#include "game/player/quest_progress.h"
#include "game/services/analytics.h"

void BFIngameBoardServices::LogEvent(const std::string& name, const EventParams& params) {
  BFAnalytics::LogEvent(name, params);
}

std::optional<BFUsedSeeds> BFIngameBoardServices::LoadUsedSeeds() {
  // A missing record gives nullopt, which the caller can tell apart from a record with an empty
  // seed list.
  const auto* record = BFLocalRecordStore::GetRecord<LocalIgnoreSeedRecord>(LocalRecordKind::IgnoreSubRandomSeed);
  if (record == nullptr) return std::nullopt;
  return BFUsedSeeds{record->GetData().StageMapUID, record->GetData().IgnoreRandomSeedList};
}

void BFIngameBoardServices::SaveUsedSeeds(const BFUsedSeeds& seeds) {
  auto* record = BFLocalRecordStore::GetRecord<LocalIgnoreSeedRecord>(LocalRecordKind::IgnoreSubRandomSeed);
  if (record == nullptr) return;
  // Map 0 together with no seeds means "forget everything"; map 0 with seeds is still stored.
  if (seeds.StageMapUID == 0 && seeds.Seeds.empty()) {
    record->Reset();
    return;
  }
  record->SetStageMapUID(seeds.StageMapUID);
  for (int32_t seed : seeds.Seeds) record->AddIgnoreSeed(seed);
  record->Save();
}

bool BFIngameBoardServices::IsMergeExplained(bool rainbow) { return BFLocalRecordStore::IsMergeExplained(rainbow); }

void BFIngameBoardServices::SetMergeExplained(bool rainbow, bool value) {
  BFLocalRecordStore::SetMergeExplained(rainbow, value);
}

std::optional<BFBoardQuest> BFIngameBoardServices::FindActiveQuest(BFQuestComplementType type) const {
  if (m_Player == nullptr || !BFProgressQuery::IsQuestActive(*m_Player)) return std::nullopt;
  const BFQuestModule* quests = m_Player->GetModule<BFQuestModule>();
  const QuestProgress* quest = quests != nullptr ? quests->FindByType(type) : nullptr;
  // A finished quest is reported like an absent one, so the board gets no values for it.
  if (quest == nullptr || quest->IsDone) return std::nullopt;
  return BFBoardQuest{quest->StartValue, quest->CompleteValue, quest->DisplayValue};
}
