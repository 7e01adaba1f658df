/*
 * Runs the Home tab: it loads the view, shows what is due on arrival one step at a time, starts
 * stages and answers lobby messages. Each frame first advances the review countdown, then tries a
 * single entry step if nothing blocks it. The steps share flags that are used up as they fire, so
 * a visit works through them over several frames. Callbacks handed to the view check a shared
 * alive flag before touching the controller.
 */
#include "game/screens/lobby/field_home_controller.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "game/core/game_constants.h"
#include "game/core/input_locker.h"
#include "game/core/local_flags.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/content_records.h"
#include "game/data/tag_categories.h"
#include "game/data/tutorial_records.h"
#include "game/player/account_logic.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/player/reward_grant.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/common/stage_entry.h"
#include "game/screens/lobby/ui_field_contents_home.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/choice_popups.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/tutorial/tutorial_manager.h"
#include "game/services/purchase_helper.h"

namespace {

// OnInit and OnRelease both walk this list, which keeps registering and unregistering in step. A
// new id also needs its case in OnMessageProc, or it falls to the default and is dropped.
constexpr int32_t kHandledIds[] = {StateSyncedMessage::Id, RefreshHomeMessage::Id, FreeRewardUsedMessage::Id,
                                   QuestContentMessage::Id};

BFPlayerState* Player() { return BFSingleton<BFPlayerState>::Instance(); }

bool OpenPopup(BFPopupType type) {
  auto request = std::make_shared<BFPopupRequest>(type);
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  return BFPopupHelper::RequestPopup(request);
}

}  // namespace

bool BFFieldHomeController::OnInit() {
  for (int32_t id : kHandledIds) RegistReceiver(id);
  return true;
}

void BFFieldHomeController::OnRelease() {
  *m_Alive = false;
  // These are the two states in which the review countdown holds its input lock. After release no
  // frame update would come to give it back, so it is returned here.
  if (m_ReviewState == ReviewState::Waiting || m_ReviewState == ReviewState::LastFrame)
    if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(AppEvaluateLockKey);
  for (int32_t id : kHandledIds) UnregistReceiver(id);
  if (BFUIFieldContents_Home* view = m_View.Get()) view->Release();
  m_View = nullptr;
}

void BFFieldHomeController::OnUpdate() {
  UpdateEntry(BFTimeUtil::DeltaTime());
  if (BFUIFieldContents_Home* view = m_View.Get()) view->UpdateKitchenUITouchScale();
}

void BFFieldHomeController::OnEnter(FieldContentsType /*previous*/) {
  if (BFUIFieldContents_Home* view = m_View.Get()) view->Show();
}

void BFFieldHomeController::OnLeave(FieldContentsType /*next*/) {
  if (BFUIFieldContents_Home* view = m_View.Get()) {
    view->HideStarChestParticle();
    // Another tab never opens over the kitchen's edit mode and its goods-bar mode.
    view->CloseKitchen();
  }
}

void BFFieldHomeController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  functions.Add(SceneLoadHandler("BFFieldHomeController.LoadView",
                                 [this](SceneLoadArgs args) { return LoadView(std::move(args)); }));
}

engine::Routine BFFieldHomeController::LoadView(SceneLoadArgs /*args*/) {
  BFUIFieldContents_Home* view = BFUIFieldContents_Home::Create();
  if (view != nullptr) {
    BFUIFieldMain* frame = GetFieldMain();
    if (engine::Transform* parent = frame ? frame->GetFieldContentsParent(FieldContentsType::Home) : nullptr)
      view->SetParent(parent);
    // The view may keep this callback longer than the controller lives. An expired pointer means
    // the controller is destroyed, a false value that it was released; either way the tap does
    // nothing.
    std::weak_ptr<bool> alive = m_Alive;
    view->Initialize(
        [this, alive](uint32_t weapon) {
          if (auto a = alive.lock(); a && *a) StartStage(weapon);
        },
        [] {});
    m_View = view;
  } else {
    engine::LogError("lobby: the Home tab's screen could not be made");
  }
  co_return;
}

// ---- entry sequence -------------------------------------------------------------------------

bool BFFieldHomeController::CanRunEntry() const {
  // An input lock, an open popup, a running reward flight or the kitchen's edit mode holds the
  // entry steps back. Nothing is lost by waiting, as the pending flags stay set until their step
  // runs.
  if (BFInputLocker* locker = BFInputLocker::Instance(); locker && locker->IsLocking()) return false;
  if (BFPopupHelper::IsAnyPopupOpen()) return false;
  if (m_RewardPlaying) return false;
  const BFUIFieldContents_Home* view = m_View.Get();
  return view == nullptr || !view->IsKitchenEditMode();
}

void BFFieldHomeController::UpdateEntry(float seconds) {
  // This must come before the CanRunEntry check: the countdown holds an input lock of its own, and
  // behind that check it would wait for itself.
  UpdateAppEvaluate(seconds);
  if (!CanRunEntry()) return;
  const EntryStep step = RunEntryStep(seconds);
  if (step != EntryStep::None)
    m_StepsShown.push_back(step);
  else
    TryShowAppEvaluate();
}

// The review request comes once per visit, after what the visit showed first and only when the
// visit began with a stage clear; the answer is kept in the review option.
void BFFieldHomeController::TryShowAppEvaluate() {
  if (!m_AppEvaluatePending) return;
  // Cleared before the conditions are looked at, so the first frame without an entry step decides
  // the matter for this controller, whether or not the request follows.
  m_AppEvaluatePending = false;
  const BFOptionManager* options = BFSingleton<BFOptionManager>::Instance();
  if (!m_ClearReturned || options == nullptr || !BFGameUtil::ShouldAskForReview(options->GetAppEvaluateOption()))
    return;
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectLock(AppEvaluateLockKey);
  m_ReviewState = ReviewState::Waiting;
  m_ReviewWait = AppEvaluateDelaySec;
}

void BFFieldHomeController::UpdateAppEvaluate(float seconds) {
  if (m_ReviewState == ReviewState::Waiting) {
    m_ReviewWait -= seconds;
    // The popup opens one update after the wait runs out. With 0.05 s left and frames of 0.03 s,
    // the first leaves 0.02, the second drops below zero and sets LastFrame, and the third unlocks
    // and opens.
    if (m_ReviewWait <= 0.0f) m_ReviewState = ReviewState::LastFrame;
    return;
  }
  if (m_ReviewState != ReviewState::LastFrame) return;
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(AppEvaluateLockKey);
  m_ReviewState = ReviewState::Shown;
  if (BFPopup_AppEvaluateRequest::Open({})) m_StepsShown.push_back(EntryStep::Review);
}

// The order of the checks is the priority, and the first step that shows something ends the
// frame's turn. A daily reward popup that doesn't open falls through to the quest and offer checks
// in the same frame.
BFFieldHomeController::EntryStep BFFieldHomeController::RunEntryStep(float seconds) {
  if (TryRewardFlight()) return EntryStep::RewardFlight;
  if (m_EnterTriggersPending) {
    m_EnterTriggersPending = false;
    if (BFTutorialManager* tutorial = GetTutorialManager()) {
      tutorial->RaiseTrigger(TutorialStartConditionType::EnterField,
                             static_cast<uint32_t>(std::max(0, BFProgressQuery::BestClearStageLevel())));
      tutorial->RaiseTrigger(TutorialStartConditionType::KitchenTutorial);
    }
    return EntryStep::TutorialTriggers;
  }
  if (BFPlayerState* player = Player(); player && BFProgressQuery::CanShowDailyReward(*player)) {
    const BFSessionModule* session = player->GetModule<BFSessionModule>();
    if (BFPopupHelper::ShowDailyRewardPopup(session ? session->TodayDailyRewardIdx : 0, true, {}))
      return EntryStep::DailyReward;
  }
  if (TryShowNewQuestReward(seconds)) return EntryStep::QuestReward;
  if (TryShowOffer()) return EntryStep::Offer;
  return EntryStep::None;
}

bool BFFieldHomeController::TryRewardFlight() {
  BFPlayerState* player = Player();
  BFLobbyDirectModule* directs = player ? player->GetModule<BFLobbyDirectModule>() : nullptr;
  auto* reward =
      directs ? directs->GetDirect<StageClearRewardDirect>(static_cast<int32_t>(LobbyDirectType::StageClearReward))
              : nullptr;
  BFUIFieldContents_Home* view = m_View.Get();
  if (reward == nullptr || !reward->HasPending() || view == nullptr) return false;
  const int32_t gold = std::max(0, reward->PendingGold);
  const int32_t stars = std::max(0, reward->PendingStars);
  // The amounts are copied out first because the pending reward is emptied here, before the flight
  // starts; otherwise a later frame would find it pending and play it again.
  reward->Clear();
  // Set ahead of the call, so the view's finishing callback is always the later write, even if it
  // came at once. CanRunEntry stays false until then.
  m_RewardPlaying = true;
  m_ClearReturned = true;
  std::weak_ptr<bool> alive = m_Alive;
  view->PlayStageClearRewardDirect(gold, stars, [this, alive] {
    if (auto a = alive.lock(); a && *a) m_RewardPlaying = false;
  });
  return true;
}

bool BFFieldHomeController::TryShowNewQuestReward(float seconds) {
  if (!m_QuestCheckArmed) return false;
  if (m_QuestCheckDelay > 0) {
    // The delay runs down only on frames that get this far, so open popups and earlier steps pause
    // it. Returning false meanwhile lets the offer check go ahead.
    m_QuestCheckDelay -= seconds;
    return false;
  }
  m_QuestCheckArmed = false;
  if (!BFAccountLogic::HasNewQuestReward()) return false;
  // The marks clear only once the player is shown the quests, so a popup that cannot open
  // leaves them for the next visit.
  if (!OpenPopup(BFPopupType::QuestInfo)) {
    engine::LogInfo("lobby: the quest popup is not available");
    return false;
  }
  BFAccountLogic::ClearNewQuestRewardFlags();
  return true;
}

bool BFFieldHomeController::TryShowOffer() {
  // While the store isn't ready the offer stays pending and is asked for again on later frames.
  // Once it is ready, the flag is spent on a single decision.
  if (!m_OfferPending || !BFPurchaseHelper::IsStoreReady()) return false;
  m_OfferPending = false;
  if (!ShouldShowOffer()) return false;
  return OpenPopup(BFPopupType::AdsBuyInduce);
}

// The list has to be ascending, as its ends serve as bounds. With levels 10, 20, 30 and an
// interval of 5, a best level of 20 qualifies, 25 doesn't because it isn't listed, 35 does since
// 35 - 30 divides by 5, and 37 doesn't. An interval of -1 accepts every level past the last; 0 and
// other negatives accept none, which also keeps the modulo from dividing by zero.
bool BFFieldHomeController::IsOfferLevel(int32_t best, const std::vector<int32_t>& levels, int32_t interval) {
  if (levels.size() < 3) return false;
  const int32_t first = levels.front();
  const int32_t last = levels.back();
  if (best < first) return false;
  if (best <= last) return std::find(levels.begin(), levels.end(), best) != levels.end();
  if (interval == -1) return true;
  if (interval <= 0) return false;
  return (best - last) % interval == 0;
}

// More than a query: a true result has already marked the level in the local flags, so call it
// only when the offer is about to be requested.
bool BFFieldHomeController::ShouldShowOffer() {
  if (BFProgressQuery::IsOnlyonePurchaseDone()) return false;
  const BFContentsCommonCategory* common = BFSingleton<BFContentsCommonCategory>::Instance();
  if (common == nullptr) return false;
  const int32_t best = BFProgressQuery::BestClearStageLevel();
  if (!IsOfferLevel(best, common->AdsBuyInduceShowClearLevelList, common->AdsBuyInduceLevelInterval)) return false;
  if (!BFLocalFlags::CanShowAdsInduce(best)) return false;
  BFLocalFlags::MarkAdsInduce(best);
  return true;
}

// ---- Play -----------------------------------------------------------------------------------

void BFFieldHomeController::StartStage(uint32_t /*weaponUid*/) {
  IBFStageEntry* entry = IBFStageEntry::Get();
  const int32_t level = BFProgressQuery::NextStageLevel();
  if (entry == nullptr) {
    engine::LogInfo("lobby: no stage entry is installed; level {} is not entered", level);
    return;
  }
  // With the last level cleared there is no next one to enter, so the infinite popup takes its
  // place.
  if (BFProgressQuery::BestClearStageLevel() >= GameConstants::MaxStageLevel) {
    entry->OpenInfiniteEnterPopup();
    return;
  }
  // The enter popup picks the weapon itself (the account's equipped one by default).
  entry->OpenEnterPopup(level);
}

// ---- messages -------------------------------------------------------------------------------

void BFFieldHomeController::OnMessageProc(const BFUIMessagePtr& message) {
  if (message == nullptr) return;
  BFUIFieldContents_Home* view = m_View.Get();
  switch (message->MessageId()) {
    case StateSyncedMessage::Id:
    case RefreshHomeMessage::Id:
      if (view) view->UpdateUI();
      return;
    case FreeRewardUsedMessage::Id:
      m_QuestCheckArmed = true;
      // A further message during the wait starts the delay afresh.
      m_QuestCheckDelay = QuestCheckDelaySec;
      return;
    case QuestContentMessage::Id:
      break;
    default:
      return;
  }
  if (view == nullptr) return;
  BFPopupHelper::ClosePopup(BFPopupType::QuestInfo);
  const auto* quest = dynamic_cast<const QuestContentMessage*>(message.get());
  if (quest == nullptr) return;
  BFPlayerState* player = Player();
  const BFEquipWeaponModule* equip = player ? player->GetModule<BFEquipWeaponModule>() : nullptr;
  const uint32_t equipped = equip ? equip->GetEquipWeaponUID() : 0;
  const auto kind = static_cast<int32_t>(quest->ComplementType);
  if ((kind >= 1 && kind <= 11) || quest->ComplementType == BFQuestComplementType::GetRewardStar) {
    StartStage(equipped);
  } else if (quest->ComplementType == BFQuestComplementType::UseRoulette) {
    if (BFGameUtil::IsRouletteAvailable()) OpenPopup(BFPopupType::Roulette);
  } else if (quest->ComplementType == BFQuestComplementType::UseDailyWeapon) {
    uint32_t weapon = BFProgressQuery::DailyFreeWeaponUid();
    if (weapon == 0 && player) weapon = BFProgressQuery::EquipWeaponUid(*player);
    // Equipping has to precede StartStage, which ignores its argument and leaves the enter popup
    // to take the equipped weapon. Without a daily weapon the equipped one stands in, and nothing
    // is changed.
    if (weapon != 0 && weapon != equipped && player) BFProgressQuery::TryEquipWeapon(*player, weapon);
    StartStage(weapon);
  } else if (quest->ComplementType == BFQuestComplementType::FreeGift) {
    // The tab change is posted as a message, since this controller has no hold on the switcher.
    auto open = std::make_shared<OpenFieldContentsMessage>();
    open->Contents = FieldContentsType::Shop;
    BFMessageHelper::Post(open);
  }
}
