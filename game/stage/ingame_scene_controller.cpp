/*
 * Carries one visit to the in-game scene from the launch record to the way back to the lobby.
 * TakeSceneData creates the logic manager, the two load functions set it up and prepare the stage,
 * and BeginLoad reads the resulting m_StageReady to choose between play, replay and the lobby.
 * After that OnTick steps the logic, and messages either restart the stage in place or leave it.
 * Once GoToLobby has set m_Leaving, nothing here clears it, so stepping and the pause menu stay
 * off.
 */
#include "game/stage/ingame_scene_controller.h"

#include "engine/core/log.h"
#include "game/core/loading_screen.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/stage_records.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/services/analytics.h"
#include "game/services/reward_ads_helper.h"
#include "game/stage/stage_launcher.h"
#include "game/stage/stage_messages.h"

#include <fmt/format.h>

BFIngameSceneController::BFIngameSceneController() : m_StageLookup(&BFStageLauncher::FindStage) {}

BFIngameSceneController::~BFIngameSceneController() { BFInputHelper::RemoveIfAny(this); }

void BFIngameSceneController::TakeSceneData(std::shared_ptr<SceneChangeParam> param) {
  SetSceneNames(kSceneName);
  // A null parameter or one of another type both end as a null record. That is only logged here;
  // PrepareStage then fails and BeginLoad sends the player to the lobby.
  auto ingame = std::dynamic_pointer_cast<InGameSceneParam>(param);
  m_StartInfo = ingame ? ingame->StageStartInfo : nullptr;
  if (!m_StartInfo) engine::LogError("BFIngameSceneController: the in-game scene was entered without a launch record");
  m_Logic = std::make_unique<BFIngameLogicManager>();
  for (const int32_t id : kMessageIds) RegistReceiver(id);
  BFRewardAdsHelper::PreloadRewardAds();
  if (m_StartInfo != nullptr) {
    BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
    if (BFSessionModule* session = player != nullptr ? player->GetModule<BFSessionModule>() : nullptr) {
      // The infinite flag is tested first, so an infinite stage is recorded as InfiniteStage
      // whatever its StageKind says.
      const PlayPlace place = m_StartInfo->IsInfinite                      ? PlayPlace::InfiniteStage
                              : m_StartInfo->StageKind == StageKind::Daily ? PlayPlace::DailyStage
                                                                           : PlayPlace::NormalStage;
      session->SetLastEnter(place, m_StartInfo->Level);
    }
  }
}

void BFIngameSceneController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  functions.Add(SceneLoadHandler::Bind<&BFIngameSceneController::SetupLogic>(this, "IngameSetupLogic"));
  functions.Add(SceneLoadHandler::Bind<&BFIngameSceneController::StartStage>(this, "IngameStartStage"));
}

engine::Routine BFIngameSceneController::SetupLogic(SceneLoadArgs /*args*/) {
  // PrepareStage works on this logic manager, so this function is added to the load list ahead of
  // StartStage.
  if (m_Logic) m_Logic->Setup(m_PhaseFactory, m_FlowServices);
  co_await engine::EndOfFrame{};
}

engine::Routine BFIngameSceneController::StartStage(SceneLoadArgs /*args*/) {
  // A failure does not stop the load. The result waits in m_StageReady until BeginLoad acts on it.
  m_StageReady = PrepareStage();
  m_RestartCount = 0;
  BFTimeUtil::SetTimeScale(1.0f);
  co_await engine::EndOfFrame{};
}

bool BFIngameSceneController::PrepareStage() {
  if (!m_Logic || !m_StartInfo) return false;
  // An empty lookup function counts as an unknown stage, because calling an empty std::function
  // would throw.
  const std::shared_ptr<const BFStageData> stage =
      m_StageLookup ? m_StageLookup(m_StartInfo->StageMap.StageUid) : nullptr;
  if (stage == nullptr) {
    engine::LogError("BFIngameSceneController: stage {} is not in the stage table", m_StartInfo->StageMap.StageUid);
    return false;
  }
  std::string error;
  if (!m_Logic->PrepareStage(m_StartInfo, *stage, std::nullopt, &error)) {
    engine::LogError("BFIngameSceneController: stage {} cannot be played: {}", m_StartInfo->StageMap.StageUid, error);
    return false;
  }
  return true;
}

engine::Routine BFIngameSceneController::BeginLoad() {
  BFInputHelper::AddLastIfAny(this);
  if (!m_StageReady) {
    // Nothing to play: the player goes back to the lobby rather than to a dead stage.
    SetReady(true);
    GoToLobby();
    co_return;
  }
  // m_StartInfo needs no null test here: m_StageReady is true only after PrepareStage has checked
  // it.
  if (m_StartInfo->StartMode == StageStartMode::None) {
    SetReady(true);
    StartPlay();
  } else {
    BFAnalytics::LogEvent("dev_StartLoadLastStage",
                          {{"FieldUID", std::to_string(m_StartInfo->FieldUID)},
                           {"FieldLevel", fmt::format("{:04}", m_StartInfo->Level)},
                           {"CommandCount", std::to_string(m_StartInfo->CommandList.size())}});
    // OnTick normally waits for the scene to be ready, but a resumed stage becomes ready only
    // through being stepped. This flag opens OnTick for the replay; without it the ready callback
    // would not be reached by stepping.
    m_Replaying = true;
    m_Logic->SetReadyCallback([this] {
      m_Replaying = false;
      SetReady(true);
    });
  }
  co_await engine::EndOfFrame{};
}

void BFIngameSceneController::OnTick() {
  if (!m_Logic || !m_StageReady || m_Leaving) return;
  if (IsPauseShowing()) return;
  if (IsReady() || m_Replaying) m_Logic->FrameStep(BFTimeUtil::DeltaTime());
}

bool BFIngameSceneController::OnInputEvent(BFInputEvent inputEvent) {
  if (inputEvent == BFInputEvent::Escape) OpenPauseMenu();
  return true;
}

void BFIngameSceneController::OpenPauseMenu() {
  if (m_Leaving || !m_StageReady || IsTutorialPlaying() || m_Logic == nullptr || !m_Logic->CanPause()) return;
  if (m_FlowServices != nullptr) m_FlowServices->ShowPausePopup();
}

void BFIngameSceneController::StartPlay() {
  if (m_Logic) m_Logic->Start();
}

void BFIngameSceneController::GoToLobby() {
  // Set before the scene change is asked for, so that no further frame steps the stage while the
  // change is under way.
  m_Leaving = true;
  // The loading screen shows the way back to the lobby, not the picture it last showed.
  const BFSceneFrameworkBaseManager* owner = Owner();
  if (const auto* process = owner != nullptr ? dynamic_cast<const BFSceneLoadProcess*>(owner->LoadProcess()) : nullptr)
    if (BFLoadingScreen* loading = process->LoadingScreen()) loading->SetLoadingType(BFLoadingType::SingleToField);
  ChangeScene(BFSceneType::InField, std::make_shared<DefaultSceneParam>(), false, LoadingShowType::All);
}

engine::Routine BFIngameSceneController::LeaveAfterLoading() {
  // Looks up the owner and its loading screen afresh each frame instead of keeping pointers across
  // the waits. A missing owner, process or screen counts as not shown, so the wait ends rather
  // than hanging.
  auto loadingShown = [this] {
    const BFSceneFrameworkBaseManager* owner = Owner();
    const auto* process = owner != nullptr ? dynamic_cast<const BFSceneLoadProcess*>(owner->LoadProcess()) : nullptr;
    const BFLoadingScreen* loading = process != nullptr ? process->LoadingScreen() : nullptr;
    return loading != nullptr && loading->IsShown();
  };
  while (loadingShown()) co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  GoToLobby();
}

void BFIngameSceneController::OnMessageProc(const BFUIMessagePtr& message) {
  if (message == nullptr) return;
  switch (message->MessageId()) {
    case StageLeaveMessage::kId:
      // A leave message whose type does not match still leaves at once. Restart and fade messages
      // of the wrong type are ignored, since they cannot be carried out without their data.
      if (const auto* leave = dynamic_cast<const StageLeaveMessage*>(message.get()); leave && leave->WaitForLoading)
        StartRoutine(LeaveAfterLoading());
      else
        GoToLobby();
      break;
    case StageRestartMessage::kId:
      if (const auto* restart = dynamic_cast<const StageRestartMessage*>(message.get())) Restart(*restart);
      break;
    case StageFadeMessage::kFadeInId:
    case StageFadeMessage::kFadeOutId:
      if (const auto* fade = dynamic_cast<const StageFadeMessage*>(message.get()); fade && m_Logic)
        m_Logic->PlayFadeBackground(message->MessageId() == StageFadeMessage::kFadeInId, fade->Seconds);
      break;
    default:
      break;  // the tutorial's and the shop's records are the screen scene's to read
  }
}

void BFIngameSceneController::Restart(const StageRestartMessage& message) {
  if (!message.StartInfo) {
    GoToLobby();
    return;
  }
  // The new record replaces the old one before PrepareStage, which reads the stage from
  // m_StartInfo.
  m_StartInfo = message.StartInfo;
  BFTimeUtil::SetTimeScale(1.0f);
  m_StageReady = PrepareStage();
  if (!m_StageReady) {
    GoToLobby();
    return;
  }
  // The count runs 1, 2, 3, 4; the fifth restart reaches 5, purges the cache and starts again from
  // 0. A restart that failed to prepare is not counted.
  if (++m_RestartCount >= kRestartsPerCleanUp) {
    m_RestartCount = 0;
    BFResourceCache::PurgeExpired();
  }
  StartPlay();
  if (message.IsRetry)
    m_Logic->CountRetry();
  else
    m_Logic->ResetRetryCount();
}

void BFIngameSceneController::OnRelease() {
  BFInputHelper::RemoveIfAny(this);
  BFTimeUtil::SetTimeScale(1.0f);
  for (const int32_t id : kMessageIds) UnregistReceiver(id);
  m_StartInfo.reset();
  // The logic is released while it still exists as a whole and destroyed afterwards. Later calls
  // find m_Logic null, which OnTick and the message handlers test for.
  if (m_Logic) m_Logic->Release();
  m_Logic.reset();
  m_StageReady = false;
  m_Replaying = false;
}
