/*
 * Runs tutorials one at a time: Tick picks the first ready tutorial once no direct input lock is
 * held, builds its steps and asks the overlay to host them. Depending on the tutorial's send type,
 * the first step waits for one or two server replies. From then on, matching clicks or game events
 * complete a step, NextStep moves on, and running out of steps leads through EndTutorial to
 * FinishTutorial. Moving to a step and showing it are separate actions, so a current step may wait
 * unshown. Replies and overlay callbacks arrive later, so most hold a weak pointer to m_Alive and
 * do nothing once it has expired.
 */
#include "game/screens/tutorial/tutorial_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"

#include "game/core/input_locker.h"
#include "game/core/message_bus.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/other_categories.h"
#include "game/data/tutorial_records.h"
#include "game/player/local_record_store.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/popup_object.h"
#include "game/screens/tutorial/tutorial_file.h"
#include "game/screens/tutorial/tutorial_step_player.h"

BFTutorialManager* BFTutorialManager::s_Instance = nullptr;

namespace {

// Null when there is no player or the player has no such module; the callers below treat that as
// no tutorial being ready and drop triggers.
BFTutorialProgressModule* Progress() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  return player != nullptr ? player->GetModule<BFTutorialProgressModule>() : nullptr;
}

void Lock(std::string_view key) {
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectLock(std::string(key));
}

void Unlock(std::string_view key) {
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(std::string(key));
}

// With no locker at all this answers false, so Tick is not held back.
bool IsDirectLocking() {
  const BFInputLocker* locker = BFInputLocker::Instance();
  return locker != nullptr && locker->IsDirectLocking();
}

}  // namespace

BFTutorialManager::BFTutorialManager() = default;

BFTutorialManager::~BFTutorialManager() { Release(); }

bool BFTutorialManager::Initialize(BFTutorialOverlayFactory overlayFactory) {
  m_OverlayFactory = std::move(overlayFactory);
  s_Instance = this;
  // The query looks up s_Instance on each call instead of capturing this, so it answers false once
  // the instance is gone.
  BFPopupObject::TutorialPlayingQuery() = [] { return s_Instance != nullptr && s_Instance->IsPlaying(); };
  IBFTutorialTriggers::SetCurrent(this);
  return true;
}

void BFTutorialManager::Release() {
  m_OverlayFactory = nullptr;
  // The shared hooks are cleared only if they still belong to this manager; a newer one that has
  // called Initialize keeps its own.
  if (s_Instance == this) {
    s_Instance = nullptr;
    BFPopupObject::TutorialPlayingQuery() = nullptr;
    IBFTutorialTriggers::SetCurrent(nullptr);
  }
  SetClickListening(false);
  for (auto& step : m_Steps) step->Release();
  // m_Step is a bare pointer into m_Steps and must be dropped before the vector frees the steps.
  // The steps in turn were given a bare overlay pointer, so they go before the overlay does.
  m_Step = nullptr;
  m_Steps.clear();
  m_Tutorial = nullptr;
  m_StepIndex = -1;
  if (m_Overlay != nullptr) {
    m_Overlay->ClearHandlers();
    m_Overlay->SetActive(false);
    m_Overlay = nullptr;
  }
  // Replacing the token expires the weak pointers held by replies still under way, so their
  // lambdas return before touching this object. A fresh token, not null, lets the manager be
  // initialized again.
  m_Alive = std::make_shared<const char>('\0');
}

void BFTutorialManager::Tick() {
  if (m_TimeScaleRestoreLeft > 0.0f) {
    m_TimeScaleRestoreLeft -= BFTimeUtil::DeltaTime();
    if (m_TimeScaleRestoreLeft <= 0.0f) BFTimeUtil::SetTimeScale(1.0f);
  }
  if (m_Step != nullptr) {
    // While a tutorial is set but has no current step, as when a start or clear reply is pending,
    // neither branch runs, so a second tutorial cannot start over it.
    m_Step->Tick(BFTimeUtil::DeltaTime());
  } else if (m_Tutorial == nullptr && !IsDirectLocking()) {
    StartNextTutorial();
  }
}

// False while the start reply is awaited and after the last step has stopped, even though
// m_Tutorial may still be set.
bool BFTutorialManager::IsPlaying() const { return m_Step != nullptr; }

bool BFTutorialManager::IsReadyTutorialOfType(TutorialStartConditionType type) const {
  // Looks only at the first ready entry, the one StartNextTutorial would take; a matching tutorial
  // further back does not count.
  BFTutorialProgressModule* progress = Progress();
  const TutorialProgress* ready = progress != nullptr ? progress->FirstReady() : nullptr;
  return ready != nullptr && ready->GetData() != nullptr && ready->GetData()->StartConditionData != nullptr &&
         ready->GetData()->StartConditionData->TutorialStartConditionType == type;
}

void BFTutorialManager::RaiseTrigger(TutorialStartConditionType type, uint32_t value1, uint32_t value2, uint32_t value3,
                                     uint32_t value4) {
  if (BFTutorialProgressModule* progress = Progress()) progress->ApplyTrigger({type, value1, value2, value3, value4});
}

bool BFTutorialManager::WouldTrigger(TutorialStartConditionType type, uint32_t value1, uint32_t value2, uint32_t value3,
                                     uint32_t value4) const {
  const BFTutorialProgressModule* progress = Progress();
  return progress != nullptr && progress->QueryTrigger({type, value1, value2, value3, value4});
}

bool BFTutorialManager::StartNextTutorial() {
  m_HideDelay = 0.0f;
  BFTutorialProgressModule* progress = Progress();
  TutorialProgress* entry = progress != nullptr ? progress->FirstReady() : nullptr;
  if (entry == nullptr || entry->GetData() == nullptr) return false;
  // Without an overlay nothing is made current: the tutorial stays ready and the next frame tries
  // again, so one failed overlay does not shut every tutorial out for the visit.
  if (!EnsureOverlay()) return false;
  m_Tutorial = entry->GetData();

  m_Overlay->DeactiveObjectAll();
  const BFTutorialFile::Steps& rows = BFTutorialFile::GetSequenceDataList(*m_Tutorial);
  for (const auto& row : rows) {
    // One row of this type is enough: the three item-explain records are set back to not shown and
    // the search ends.
    if (row != nullptr && row->CompleteType == TutorialCompleteType::ShowBlockInfo) {
      for (LocalRecordKind kind :
           {LocalRecordKind::ItemExplain1, LocalRecordKind::ItemExplain2, LocalRecordKind::ItemExplain3})
        BFLocalRecordStore::SetExplainShown(kind, false);
      break;
    }
  }
  m_Overlay->SetLocker(true);
  for (size_t i = 0; i < rows.size(); ++i) {
    auto step = std::make_unique<BFTutorialStepPlayer>();
    // A row whose Init fails is left out, so m_StepIndex counts kept steps, not rows: four rows
    // with one refused give indexes 0 to 2.
    if (step->Init(*m_Tutorial, rows[i], m_Overlay.get(), i == 0, i + 1 == rows.size()))
      m_Steps.push_back(std::move(step));
  }
  // Before the first step, so that NextStep lands on index 0.
  m_StepIndex = -1;

  const uint32_t uid = m_Tutorial->UID;
  if (m_Tutorial->CompleteSendType == TutorialCompleteSendType::NotSend) {
    NextStep();
    ShowUnlessStageStart();
  } else {
    // Held until OnStartReply. m_Step stays null meanwhile, and NextStep is first called from the
    // reply.
    Lock(StartLockKey);
    std::weak_ptr<const char> alive = m_Alive;
    BFRequestApi::StartTutorial(uid, [this, alive](BFPacket&) {
      if (!alive.expired()) OnStartReply();
    });
  }
  return true;
}

// The overlay is made once and reused by later tutorials. It starts hidden, and its handlers
// capture this directly, which is why Release clears them before letting go of it.
bool BFTutorialManager::EnsureOverlay() {
  if (m_Overlay != nullptr) return true;
  if (!m_OverlayFactory) return false;
  m_Overlay = m_OverlayFactory();
  if (m_Overlay == nullptr) return false;
  m_Overlay->SetActive(false);
  m_Overlay->SetHandlers([this] { OnOperatorClick(); }, [this] { Skip(); });
  return true;
}

void BFTutorialManager::OnStartReply() {
  // A refused start counts as started: the tutorial is shown either way.
  Unlock(StartLockKey);
  // The tutorial may have ended between request and reply; there is then nothing to advance.
  if (m_Tutorial == nullptr) return;
  // This type is cleared on the server before its first step appears, so EndTutorial sends nothing
  // more for it.
  if (m_Tutorial->CompleteSendType == TutorialCompleteSendType::Immediate) {
    Lock(ClearLockKey);
    std::weak_ptr<const char> alive = m_Alive;
    BFRequestApi::ClearTutorial(m_Tutorial->UID, [this, alive](BFPacket&) {
      if (!alive.expired()) OnImmediateClearReply();
    });
    return;
  }
  NextStep();
  ShowUnlessStageStart();
}

void BFTutorialManager::OnImmediateClearReply() {
  Unlock(ClearLockKey);
  if (m_Tutorial == nullptr) return;
  NextStep();
  ShowUnlessStageStart();
}

bool BFTutorialManager::IsStageStartTutorial() const {
  if (m_Tutorial == nullptr || m_Tutorial->StartConditionData == nullptr) return false;
  const TutorialStartConditionType type = m_Tutorial->StartConditionData->TutorialStartConditionType;
  return type == TutorialStartConditionType::IngameStageStart ||
         type == TutorialStartConditionType::IngameStageStartForFreeWeapon;
}

void BFTutorialManager::ShowUnlessStageStart() {
  // A stage-start tutorial's first step waits for the stage's input phase to ask for it.
  if (!IsStageStartTutorial()) ShowCurrentStep();
}

// Returns false when no step is left and the tutorial is being ended. With three steps and
// m_StepIndex at 2, next is 3, which equals the size, so EndTutorial runs.
bool BFTutorialManager::NextStep() {
  const size_t next = static_cast<size_t>(m_StepIndex + 1);
  if (next >= m_Steps.size()) {
    StopCurrentStep();
    EndTutorial();
    return false;
  }
  if (m_Overlay != nullptr) {
    std::weak_ptr<const char> alive = m_Alive;
    // True means the overlay plays the operator's exit and calls back when done. Until then the
    // old step stays current and only its visuals are cleared; on false the advance happens at
    // once.
    if (m_Overlay->PlayOperatorDisappear([this, alive] {
          if (!alive.expired()) AdvanceStep();
        })) {
      m_Overlay->ClearStepVisuals();
      return true;
    }
  }
  AdvanceStep();
  return true;
}

void BFTutorialManager::AdvanceStep() {
  // Stopping the old step also nulls m_Step, so an index past the end leaves no current step.
  StopCurrentStep();
  ++m_StepIndex;
  if (m_StepIndex >= 0 && static_cast<size_t>(m_StepIndex) < m_Steps.size())
    m_Step = m_Steps[static_cast<size_t>(m_StepIndex)].get();
  if (m_Overlay != nullptr) m_Overlay->SetLocker(true);
}

bool BFTutorialManager::ShowCurrentStep() {
  // Refusing a step already shown makes repeated calls harmless.
  if (m_Tutorial == nullptr || m_Step == nullptr || m_Step->IsShown()) return false;
  // The global click listener is on only for steps completed by a button click; StopCurrentStep
  // turns it off again.
  SetClickListening(m_Step->IsCompleteType(TutorialCompleteType::ClickButton));
  return m_Step->Show();
}

void BFTutorialManager::StopCurrentStep() {
  if (m_Step != nullptr) {
    // The row's values are taken before the step is released. m_HideDelay outlives the step
    // because FinishTutorial needs the last one; a second call finds m_Step null and leaves it
    // alone.
    if (const BFTutorialSequenceData* row = m_Step->Data()) {
      m_HideDelay = row->DelayHideTime;
      // Both values must be positive. A TimeScale of 0.5 with a delay of 2 sets the scale to 0.5
      // here, and Tick puts it back to 1 after counting the 2 down.
      if (row->TimeScale > 0.0f && row->RestoreTimeScaleDelayTimeSec > 0.0f) {
        BFTimeUtil::SetTimeScale(row->TimeScale);
        m_TimeScaleRestoreLeft = row->RestoreTimeScaleDelayTimeSec;
      }
    }
    m_Step->End();
    m_Step->Release();
  }
  m_Step = nullptr;
  SetClickListening(false);
}

void BFTutorialManager::SetClickListening(bool on) {
  m_ClickListening = on;
  // The input system is reached only while an engine exists, since Release can also run from the
  // destructor. Without one the id is simply forgotten.
  const bool engineRunning = engine::Engine::TryCurrent() != nullptr;
  if (!on && m_ClickListenerId != 0) {
    if (engineRunning) engine::InputSystem::Get().onClick.Remove(m_ClickListenerId);
    m_ClickListenerId = 0;
  }
  // An id of 0 means not registered, so switching on twice still adds one listener.
  if (on && m_ClickListenerId == 0 && engineRunning) {
    std::weak_ptr<const char> alive = m_Alive;
    m_ClickListenerId = engine::InputSystem::Get().onClick.Add([this, alive](engine::GameObject* target) {
      if (!alive.expired() && target != nullptr) OnUIClick(target->Name());
    });
  }
}

bool BFTutorialManager::EndTutorial() {
  if (m_Overlay != nullptr) {
    m_Overlay->SetLocker(false);
    m_Overlay->ClearOperatorDisappear();
  }
  if (m_Tutorial == nullptr) return false;
  switch (m_Tutorial->CompleteSendType) {
    case TutorialCompleteSendType::NotSend:
      if (BFTutorialProgressModule* progress = Progress()) progress->SetState(m_Tutorial->UID, TutorialState::Ing);
      FinishTutorial();
      break;
    case TutorialCompleteSendType::Complete: {
      // m_Tutorial stays set until the reply, which keeps Tick from starting the next tutorial
      // before this one is cleared.
      Lock(ClearLockKey);
      std::weak_ptr<const char> alive = m_Alive;
      BFRequestApi::ClearTutorial(m_Tutorial->UID, [this, alive](BFPacket&) {
        if (alive.expired()) return;
        Unlock(ClearLockKey);
        FinishTutorial();
      });
      break;
    }
    default:
      FinishTutorial();
      break;
  }
  return true;
}

void BFTutorialManager::FinishTutorial() {
  // Does nothing when NextStep or Skip already stopped the step, so the hide delay recorded then
  // still holds below.
  StopCurrentStep();
  m_Tutorial = nullptr;
  m_StepIndex = -1;
  for (auto& step : m_Steps) step->Release();
  m_Steps.clear();
  if (m_Overlay == nullptr) return;
  if (m_HideDelay <= 0.0f)
    m_Overlay->SetActive(false);
  else
    m_Overlay->DelayDeActive(m_HideDelay);
}

bool BFTutorialManager::CheckComplete(TutorialCompleteType type, uint32_t value1, uint32_t value2) const {
  return m_Step != nullptr && m_Step->IsShown() && m_Step->CheckComplete(type, value1, value2);
}

void BFTutorialManager::HandleCompleteEvent(TutorialCompleteType type) {
  if (m_Step == nullptr || !CheckComplete(type, 0, 0)) return;
  // Read before NextStep, which can release this step and make another current.
  const bool stoppedMain = m_Step->Data()->IsStopMainProcess;
  if (!NextStep()) return;
  // The next step is shown at once unless the finished one stopped the main process and the next
  // does not; that one waits for a later ShowCurrentStep call.
  if (!stoppedMain || (m_Step != nullptr && m_Step->Data()->IsStopMainProcess)) ShowCurrentStep();
}

void BFTutorialManager::OnOperatorClick() { HandleCompleteEvent(TutorialCompleteType::ClickOperator); }

void BFTutorialManager::OnUIClick(std::string_view objectName) {
  // Clicks on the tutorial's own controls and on the operator must not pass as the awaited button;
  // operator clicks arrive through OnOperatorClick.
  if (!m_ClickListening || BFTutorialResourceNames::IsTutorialControlName(objectName)) return;
  if (m_Overlay != nullptr && m_Overlay->IsOperatorCollider(objectName)) return;
  HandleCompleteEvent(TutorialCompleteType::ClickButton);
}

void BFTutorialManager::Skip() {
  // Posted first, while m_Tutorial still gives the UID; EndTutorial may clear it. Skipping takes
  // the same ending as finishing, including the clear request for the Complete type.
  if (m_Tutorial != nullptr) {
    auto message = std::make_shared<TutorialSkippedMessage>();
    message->TutorialUID = m_Tutorial->UID;
    BFMessageHelper::Post(std::move(message));
  }
  StopCurrentStep();
  EndTutorial();
}

bool BFTutorialResourceNames::IsTutorialControlName(std::string_view name) {
  // The first test matches anywhere in the name, the other two only the whole name:
  // "TutorialLocker2" counts, "Locker2" does not.
  return name.find("TutorialLocker") != std::string_view::npos || name == "Locker" || name == "SkipBtn";
}

// Advances without showing the next step. False means either that the event did not match or that
// it completed the last step, as NextStep reports that as false too.
bool BFTutorialResourceNames::TryCompleteCurrentStep(TutorialCompleteType type, uint32_t value1, uint32_t value2) {
  BFTutorialManager* manager = BFTutorialManager::Instance();
  if (manager == nullptr || !manager->CheckComplete(type, value1, value2)) return false;
  return manager->NextStep();
}
