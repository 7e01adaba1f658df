/*
 * Holds the quest records that responses fill in and that screens and stage play search.
 * SetQuestState keys a record by its group, so the next quest of a group overwrites the previous
 * one, and Set joins the server's value with the goal from the quest table. The Find methods
 * return pointers into the list, or null.
 */
#include "game/player/quest_progress.h"

#include "game/core/singleton.h"
#include "game/data/tag_categories.h"

bool QuestProgress::Set(uint32_t questId, int32_t value, bool isComplete) {
  const BFQuestCategory* table = BFSingleton<BFQuestCategory>::Instance();
  std::shared_ptr<BFQuestData> row = table != nullptr ? table->GetQuestDataByUID(questId) : nullptr;
  if (row == nullptr) {
    *this = QuestProgress{};
    return false;
  }
  QuestData = row;
  ComplementType = row->ComplementType;
  CompleteValue = row->CompleteValue01;
  DisplayValue = questId;
  StartValue = value;
  IsDone = isComplete;
  return true;
}

void BFQuestModule::Clear() {
  // The unlock and period flags are left alone, since they come from the account and not from the
  // quest list.
  Quests.clear();
  IsQuestCompleteAll = false;
  QuestEndTimeSec = 0;
}

bool BFQuestModule::SetQuestState(int32_t groupId, uint32_t questId, int32_t value, bool isComplete) {
  QuestProgress* quest = FindByGroup(groupId);
  if (quest == nullptr) {
    // Appending can move the records in memory, so pointers obtained earlier from the Find methods
    // must not be kept across this call.
    quest = &Quests.emplace_back();
    quest->QuestGroupID = groupId;
  }
  // An unknown quest leaves an empty record (group 0) in the list.
  quest->Set(questId, value, isComplete);
  return true;
}

QuestProgress* BFQuestModule::FindByGroup(int32_t groupId) {
  for (QuestProgress& q : Quests)
    if (q.QuestGroupID == groupId) return &q;
  return nullptr;
}

QuestProgress* BFQuestModule::GetQuestAt(int32_t index) {
  return index < 0 || index >= GetQuestCount() ? nullptr : &Quests[static_cast<size_t>(index)];
}

bool BFQuestModule::HasRewardToTake() const {
  for (const QuestProgress& q : Quests)
    if (!q.IsDone && q.IsReachComplete()) return true;
  return false;
}

QuestProgress* BFQuestModule::FindCurrentBoardQuest() {
  for (QuestProgress& q : Quests) {
    // The range test relies on the enum keeping the stage conditions contiguous from CollectRed to
    // SpecialBlockMerge.
    const auto type = static_cast<int32_t>(q.ComplementType);
    if (!q.IsDone && !q.IsReachComplete() && type >= static_cast<int32_t>(BFQuestComplementType::CollectRed) &&
        type <= static_cast<int32_t>(BFQuestComplementType::SpecialBlockMerge))
      return &q;
  }
  return nullptr;
}

QuestProgress* BFQuestModule::FindByType(BFQuestComplementType type) {
  for (QuestProgress& q : Quests)
    if (q.ComplementType == type) return &q;
  return nullptr;
}

const QuestProgress* BFQuestModule::FindByType(BFQuestComplementType type) const {
  return const_cast<BFQuestModule*>(this)->FindByType(type);
}
