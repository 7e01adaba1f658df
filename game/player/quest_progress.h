#pragma once
// The player's daily quests as the stage sees them: one progress record per quest, found by
// what the quest counts, and whether quests run at all. The player data fills these when it
// loads; the board only reads them.
#include "game/data/content_records.h"

#include <cstdint>
#include <type_traits>
#include <vector>

class QuestProgress {
 public:
  BFQuestComplementType ComplementType = BFQuestComplementType::None;
  bool IsDone = false;
  // The quest's progress when the stage started.
  int32_t StartValue = 0;
  int32_t CompleteValue = 0;
  // What the quest counter shows for this quest.
  uint32_t DisplayValue = 0;
};

class BFQuestModule {
 public:
  std::vector<QuestProgress> Quests;
  // Quests open at a player level; each quest period ends at a fixed time.
  bool IsUnlockedByLevel = false;
  bool IsPeriodOver = false;

  // The first record counting this, or null.
  QuestProgress* FindByType(BFQuestComplementType type);
  const QuestProgress* FindByType(BFQuestComplementType type) const;
};

class BFPlayerState {
 public:
  template <class T>
  T* GetModule() {
    static_assert(std::is_same_v<T, BFQuestModule>, "the player state holds no such module");
    return &m_Quests;
  }
  template <class T>
  const T* GetModule() const {
    static_assert(std::is_same_v<T, BFQuestModule>, "the player state holds no such module");
    return &m_Quests;
  }

 private:
  BFQuestModule m_Quests;
};

class BFProgressQuery {
 public:
  // Quests are unlocked by level and the quest period is not over.
  static bool IsQuestActive(const BFPlayerState& player);
};
