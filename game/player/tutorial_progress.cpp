/*
 * Matches game events against the start conditions of the tutorial table and remembers which
 * tutorials are ready. RebuildFromTable fills the list with waiting entries, ApplyTrigger moves
 * matching ones to ConditionComplete, and FirstReady picks the earliest of those, while
 * QueryTrigger runs the same match without changing anything. A rebuild starts each entry at Ing,
 * so a Complete state set before it is lost.
 */
#include "game/player/tutorial_progress.h"

#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/player/account_logic.h"
#include "game/player/progress_query.h"

TutorialTriggerContext TutorialTriggerContext::FromAccount() {
  TutorialTriggerContext context;
  context.IsLegacyAccount = BFAccountLogic::IsLegacyAccount();
  context.BestClearStageLevel = BFProgressQuery::BestClearStageLevel();
  if (!GameConstants::DailyFreeWeaponUIDList.empty())
    context.FirstDailyFreeWeaponUID = GameConstants::DailyFreeWeaponUIDList.front();
  return context;
}

bool TutorialProgress::Init(uint32_t uid, TutorialState state) {
  const BFTutorialCategory* table = BFSingleton<BFTutorialCategory>::Instance();
  m_Data = table != nullptr ? table->GetDataByUID(uid) : nullptr;
  // On failure the row is already cleared while the old UID and state stay; AddTutorial drops such
  // an entry.
  if (m_Data == nullptr) return false;
  m_UID = uid;
  m_State = state;
  return true;
}

void TutorialProgress::Reset() {
  m_Data = nullptr;
  m_UID = 0;
  m_State = TutorialState::Ing;
}

bool TutorialProgress::MatchesTrigger(const TutorialTrigger& trigger, const TutorialTriggerContext& context) const {
  if (m_Data == nullptr || m_Data->StartConditionData == nullptr) return false;
  const BFTutorialStartConditionData& condition = *m_Data->StartConditionData;
  // Only Complete blocks a match, so an entry that is already ready still answers QueryTrigger
  // with true.
  if (trigger.Type != condition.TutorialStartConditionType || m_State == TutorialState::Complete) return false;
  const bool sameValue = trigger.Value1 == condition.Value1;
  using T = TutorialStartConditionType;
  switch (trigger.Type) {
    case T::IngameStageStart:
    case T::IngameStageClear:
    case T::EnterField:
    case T::EnterIngameUIForFreeBoost:
    case T::EnterIngameUIForFreeBoostNoSkil:
      return sameValue;
    // The test against 0 keeps a trigger whose Value2 is 0 from matching when the free weapon list
    // is empty.
    case T::IngameStageStartForFreeWeapon:
      return context.IsLegacyAccount && sameValue && context.FirstDailyFreeWeaponUID != 0 &&
             trigger.Value2 == context.FirstDailyFreeWeaponUID;
    case T::EnterIngameUIForWeapon:
    case T::EnterIngameUIForFreeWeapon:
    case T::IngameUseSkill:
      return context.IsLegacyAccount && sameValue;
    // The kitchen kinds ignore the trigger's values: the best cleared level must be exactly 1, so
    // at 0 or 2 they do not match.
    case T::KitchenTutorial:
    case T::KitchenExitTutorial:
    case T::KitchenExitButtonTutorial:
      return context.BestClearStageLevel == 1;
    default:  // explanations and kinds outside the table's
      return false;
  }
}

void TutorialProgress::ApplyTrigger(const TutorialTrigger& trigger, const TutorialTriggerContext& context) {
  if (MatchesTrigger(trigger, context)) m_State = TutorialState::ConditionComplete;
}

void BFTutorialProgressModule::ClearAll() {
  for (TutorialProgress& entry : m_Entries) entry.Reset();
  m_Entries.clear();
}

void BFTutorialProgressModule::RebuildFromTable() {
  ClearAll();
  const BFTutorialCategory* table = BFSingleton<BFTutorialCategory>::Instance();
  if (table == nullptr) return;
  // Entries keep the order of the rows, and that order is the priority FirstReady gives them.
  for (const auto& row : table->Datas) {
    if (row == nullptr || row->StartConditionData == nullptr ||
        row->StartConditionData->TutorialStartConditionType == TutorialStartConditionType::OnlyExplain)
      continue;
    AddTutorial(row->UID);
  }
}

void BFTutorialProgressModule::AddTutorial(uint32_t uid) {
  if (Find(uid) != nullptr) return;
  TutorialProgress entry;
  if (entry.Init(uid, TutorialState::Ing)) m_Entries.push_back(std::move(entry));
}

// The pointer leads into the vector, so adding or clearing entries can leave it dangling; use it
// at once.
TutorialProgress* BFTutorialProgressModule::Find(uint32_t uid) {
  for (TutorialProgress& entry : m_Entries)
    if (entry.GetUID() == uid) return &entry;
  return nullptr;
}

void BFTutorialProgressModule::SetState(uint32_t uid, TutorialState state) {
  if (TutorialProgress* entry = Find(uid)) entry->SetState(state);
}

TutorialProgress* BFTutorialProgressModule::FirstReady() {
  for (TutorialProgress& entry : m_Entries)
    if (entry.GetState() == TutorialState::ConditionComplete) return &entry;
  return nullptr;
}

// One event can make several entries ready. FirstReady returns the same one until its state is
// changed.
void BFTutorialProgressModule::ApplyTrigger(const TutorialTrigger& trigger, const TutorialTriggerContext& context) {
  for (TutorialProgress& entry : m_Entries) entry.ApplyTrigger(trigger, context);
}

bool BFTutorialProgressModule::QueryTrigger(const TutorialTrigger& trigger,
                                            const TutorialTriggerContext& context) const {
  for (const TutorialProgress& entry : m_Entries)
    if (entry.MatchesTrigger(trigger, context)) return true;
  return false;
}
