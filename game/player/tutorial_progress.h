#pragma once
// Which tutorials are waiting for their start condition, ready to run or done. Readiness lives in
// memory and is rebuilt from the table at every start; only completion is saved (the account's
// completed-tutorial list).
#include <cstdint>
#include <memory>
#include <vector>

#include "game/player/packets.h"
#include "game/player/player_state.h"

class BFTutorialData;
enum class TutorialStartConditionType : int32_t;

// What the account says about the player when a trigger is tested.
struct TutorialTriggerContext {
  bool IsLegacyAccount = false;
  int32_t BestClearStageLevel = 0;
  // The first UID of the daily free weapon list; 0 when the list is empty.
  uint32_t FirstDailyFreeWeaponUID = 0;

  // Read from the live account and the game constants.
  static TutorialTriggerContext FromAccount();
};

// A trigger event: its kind and four values.
struct TutorialTrigger {
  TutorialStartConditionType Type{};
  uint32_t Value1 = 0;
  uint32_t Value2 = 0;
  uint32_t Value3 = 0;
  uint32_t Value4 = 0;
};

class TutorialProgress {
 public:
  // False (and no row kept) for a UID the tutorial table does not have.
  bool Init(uint32_t uid, TutorialState state);
  void Reset();

  uint32_t GetUID() const { return m_UID; }
  const std::shared_ptr<BFTutorialData>& GetData() const { return m_Data; }
  TutorialState GetState() const { return m_State; }
  void SetState(TutorialState state) { m_State = state; }

  bool MatchesTrigger(const TutorialTrigger& trigger, const TutorialTriggerContext& context) const;
  // Ready when the trigger matches (also when it already was).
  void ApplyTrigger(const TutorialTrigger& trigger, const TutorialTriggerContext& context);

 private:
  uint32_t m_UID = 0;
  std::shared_ptr<BFTutorialData> m_Data;
  TutorialState m_State = TutorialState::Ing;
};

class BFTutorialProgressModule : public BFPlayerStateModule {
 public:
  void Reset() override { ClearAll(); }
  void Release() override { ClearAll(); }
  void ClearAll();
  // Every table tutorial that can be triggered (all but explanations), in table order, waiting.
  void RebuildFromTable();
  // At most one entry per UID; an unknown UID is never added.
  void AddTutorial(uint32_t uid);

  TutorialProgress* Find(uint32_t uid);
  void SetState(uint32_t uid, TutorialState state);
  // The first ready entry in table order, or null.
  TutorialProgress* FirstReady();
  const std::vector<TutorialProgress>& Entries() const { return m_Entries; }

  void ApplyTrigger(const TutorialTrigger& trigger, const TutorialTriggerContext& context);
  bool QueryTrigger(const TutorialTrigger& trigger, const TutorialTriggerContext& context) const;
  // Against the live account.
  void ApplyTrigger(const TutorialTrigger& trigger) { ApplyTrigger(trigger, TutorialTriggerContext::FromAccount()); }
  bool QueryTrigger(const TutorialTrigger& trigger) const {
    return QueryTrigger(trigger, TutorialTriggerContext::FromAccount());
  }

 private:
  std::vector<TutorialProgress> m_Entries;
};
