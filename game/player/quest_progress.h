#pragma once
// The player's quests: one progress record per quest group, and the module that holds them.
// Stage play reads them to count quest progress during a stage; the response applier fills them.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/content_records.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"

class QuestProgress {
 public:
  // What the quest counts; the quest row's condition (None without a row).
  BFQuestComplementType ComplementType = BFQuestComplementType::None;
  // The quest's reward was taken.
  bool IsDone = false;
  // The quest's progress as last reported by the server, which is also its value when a stage
  // starts.
  int32_t StartValue = 0;
  // The row's CompleteValue01: the progress that completes the quest.
  int32_t CompleteValue = 0;
  // The group's current quest (its UID), which the quest counter shows.
  uint32_t DisplayValue = 0;
  int32_t QuestGroupID = 0;
  std::shared_ptr<const BFQuestData> QuestData;

  // Looks the quest up in the quest table: found, stores it with the value and the flag; not
  // found, empties the record (group included) and answers false.
  bool Set(uint32_t questId, int32_t value, bool isComplete);
  // The row exists and the progress reached its goal.
  bool IsReachComplete() const { return QuestData != nullptr && StartValue >= CompleteValue; }
};

class BFQuestModule : public BFPlayerStateModule {
 public:
  std::vector<QuestProgress> Quests;
  // The all-quests reward of this period was taken.
  bool IsQuestCompleteAll = false;
  // End of the quest period, local seconds.
  int64_t QuestEndTimeSec = 0;
  // Quests open from a player level, and run in periods; the applier sets both from the account.
  bool IsUnlockedByLevel = false;
  bool IsPeriodOver = false;

  void Reset() override { Clear(); }
  void Release() override { Clear(); }
  void Clear();

  // Finds the group's record or appends one, then sets it; true.
  bool SetQuestState(int32_t groupId, uint32_t questId, int32_t value, bool isComplete);
  QuestProgress* FindByGroup(int32_t groupId);
  int32_t GetQuestCount() const { return static_cast<int32_t>(Quests.size()); }
  // Null outside the list.
  QuestProgress* GetQuestAt(int32_t index);
  // A quest reached its goal and its reward was not taken.
  bool HasRewardToTake() const;
  // The first quest still running whose condition a stage play advances; null if none.
  QuestProgress* FindCurrentBoardQuest();
  // The first record counting this, or null.
  QuestProgress* FindByType(BFQuestComplementType type);
  const QuestProgress* FindByType(BFQuestComplementType type) const;
};
