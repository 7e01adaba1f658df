/*
 * Drives one stage from its launch record to its release. PrepareStage rebuilds the parts around a
 * new phase machine, Start picks the way in (replay, spread view creation or straight to
 * StartGame), and FrameStep then turns rendered frames into logic frames. Two flags describe a
 * replay: the command log's start mode says that the stage is a resumed one, while m_Replaying
 * says that the fast-forward is running. FinishReplay ends both and begins the countdown to the
 * ready callback; AbortReplay ends just the second.
 */
#include "game/stage/ingame_logic_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/data/tutorial_records.h"

#include <exception>

namespace {

// The first faults of a stage are all logged; after that one in this many, so a fault that
// recurs every frame stays visible without flooding the log.
constexpr int32_t kFaultsLoggedInFull = 5;
constexpr int32_t kFaultLogInterval = 600;

}  // namespace

// m_Properties points at the properties the stage builder holds, not at the argument, which may be
// null. This relies on Stage being declared before m_Properties, since members are built in
// declaration order.
BFIngameLogicManager::BFIngameLogicManager(BFGamePropertyData* properties)
    : Stage(properties), m_Properties(&Stage.Properties()) {}

bool BFIngameLogicManager::Setup(IBFIngamePhaseFactory* factory, IBFIngameFlowServices* services) {
  m_RetryCount = 0;
  m_Factory = factory;
  m_Services = services;
  CommandLog.Setup();
  Director.SetSuspended(m_Instant);
  Director.Setup(&Stage.Board, m_Properties);
  return factory != nullptr;
}

bool BFIngameLogicManager::PrepareStage(std::shared_ptr<const StageStartInfo> info, const BFStageData& stage,
                                        std::optional<int32_t> seed, std::string* error) {
  if (info == nullptr) {
    if (error != nullptr) *error = "no launch record";
    return false;
  }
  StartInfo = std::move(info);
  // A view creation left from the stage before must end here, or it would go on while the board is
  // rebuilt under it.
  StopViewCreation();
  if (Flow) Flow->Release();
  Flow = std::make_unique<BFIngameFlowTimed>();
  // The machine gets pointers to this object's own members, so they must outlive it; Release drops
  // the machine before it releases them.
  BFIngameFlowSetup setup;
  setup.Factory = m_Factory;
  setup.Players = &Players;
  setup.PlayState = &Stage.PlayState;
  setup.CommandLog = &CommandLog;
  setup.Director = &Director;
  setup.IdleClock = &IdleClock;
  setup.Services = m_Services;
  setup.LogicManager = this;
  setup.Stage = &Stage;
  setup.Rules = &Rules;
  setup.Input = &InputState;
  setup.InputQueue = &InputQueue;
  Flow->SetInstant(m_Instant);
  if (!Flow->Setup(setup)) {
    if (error != nullptr) *error = "the phase machine has no phases";
    return false;
  }

  Rules.Release();
  Director.Reset();
  Director.SetSuspended(m_Instant);
  CommandLog.Reset();
  IdleClock.Reset();
  Players.Clear();
  Flow->Reset();
  m_Replaying = false;
  m_ReadyDelay.reset();
  m_ReadyNextFrame = false;

  // The play state, its seed and the board come together from the launch record.
  if (!Stage.BuildBoard(*StartInfo, stage, seed, error)) return false;
  // Loaded after the log's reset above and before Start, which asks the log whether to replay.
  CommandLog.LoadReplay(*StartInfo);
  Players.BuildLocalPlayer(StartInfo->PlayerSetup, &Stage.PlayState);
  InputQueue.Setup(Flow.get());
  InputState.Setup(&InputQueue, &Players);
  InputState.ResetInput();
  // ResetInput keeps the turn kind, so a new stage has to clear it separately, or an unfinished
  // turn would still count as pending.
  InputState.TurnCount = BFTurnCountType::None;
  Rules.SetTables(m_Common, m_Contents);
  Rules.Wire(&Players, &InputState);
  return true;
}

// For a replay or for views made at once, the machine enters StartGame in this call. With the
// spread creation this returns early and FrameStep makes that call later.
void BFIngameLogicManager::Start() {
  StopViewCreation();
  if (IsReplaying()) {
    // The views are made when the replay is over.
    StartReplay();
  } else if (!Director.IsSuspended() && Director.HasViews()) {
    Director.ReleaseAllViews();
    engine::Component* host = RoutineHost();
    const engine::RoutineHandle run =
        host != nullptr ? host->StartRoutine(CreateViewsThenWait()) : engine::RoutineHandle{};
    // Three outcomes: still running, so StartGame waits; ended already, so the views exist and
    // play starts below; or an empty handle, so the views are made here.
    if (run.IsRunning()) {
      m_ViewHost = host;
      m_ViewCreation = run;
      m_StartPending = true;
      return;
    }
    // No host, or it refused the routine (an inactive object): the views are made at once.
    if (!run) Director.CreateViewsForBoard();
  }
  if (Flow) Flow->StartGame();
}

void BFIngameLogicManager::SetRoutineHost(engine::Component* host) { m_RoutineHost = host; }

// A host set by the caller goes first. The result may still be null, which Start handles by making
// the views at once.
engine::Component* BFIngameLogicManager::RoutineHost() const {
  if (engine::Component* host = m_RoutineHost.Get()) return host;
  return BFSingleton<BFSceneFrameworkManager>::Instance();
}

engine::Routine BFIngameLogicManager::CreateViewsThenWait() {
  co_await Director.CreateViewsForBoardSpread();
  co_await engine::EndOfFrame{};
}

// Also takes back the pending start, so a later FrameStep cannot enter StartGame for a stage that
// was left. Does no harm when no creation is running.
void BFIngameLogicManager::StopViewCreation() {
  if (engine::Component* host = m_ViewHost.Get(); host != nullptr && m_ViewCreation.IsRunning())
    host->StopRoutine(m_ViewCreation);
  m_ViewHost.Reset();
  m_ViewCreation = {};
  m_StartPending = false;
}

void BFIngameLogicManager::SetReadyCallback(std::function<void()> callback) {
  m_ReadyCallback = std::move(callback);
  Start();
}

// The director is suspended before the first replayed step, so the steps show nothing;
// FinishReplay lifts this unless play is instant.
void BFIngameLogicManager::StartReplay() {
  Director.StopAll();
  Director.SetSuspended(true);
  m_Replaying = true;
}

void BFIngameLogicManager::FrameStep(float deltaTime) {
  if (m_StartPending) {
    // The stage has not started while its views are made: no logic frame, no play time.
    if (m_ViewCreation.IsRunning()) return;
    m_StartPending = false;
    m_ViewHost.Reset();
    if (Flow) Flow->StartGame();
  }
  // The loop tests the flag before each step, so a replay that finishes in step 37 runs 37 steps
  // in this frame, not 100.
  if (m_Replaying) {
    // The replay's logic frames take no time: every phase delay is 0 while replaying.
    for (int32_t i = 0; i < kReplayStepsPerFrame && m_Replaying; ++i) Step(0.0f);
    // The ready countdown is not touched in a replay frame: a delay set by FinishReplay starts to
    // run down in the next one.
    return;
  }
  Step(deltaTime);
  TickReadyCountdown(deltaTime);
}

void BFIngameLogicManager::Step(float deltaTime) {
  try {
    StepUnguarded(deltaTime);
  } catch (const std::exception& e) {
    ++m_FaultCount;
    // Faults 1 to 5 are logged, 6 to 599 are only counted, then 600 and 1200 are logged again. The
    // count runs on from stage to stage.
    if (m_FaultCount <= kFaultsLoggedInFull || m_FaultCount % kFaultLogInterval == 0)
      engine::LogError("BFIngameLogicManager: fault {} in a logic frame (phase {}): {}", m_FaultCount,
                       Flow ? static_cast<int32_t>(Flow->CurrentPhaseType()) : 0, e.what());
  } catch (...) {
    ++m_FaultCount;
    if (m_FaultCount <= kFaultsLoggedInFull || m_FaultCount % kFaultLogInterval == 0)
      engine::LogError("BFIngameLogicManager: fault {} in a logic frame (unknown exception)", m_FaultCount);
  }
}

void BFIngameLogicManager::SetTables(const BFIngameCommonCategory* common, const BFContentsCommonCategory* contents) {
  m_Common = common;
  m_Contents = contents;
}

int32_t BFIngameLogicManager::RemainTurnWarningTurn() const {
  return m_Contents != nullptr ? m_Contents->RemainTurnWarningTurn : 0;
}

// Input runs before the machine's tick, so a command queued since the last frame is seen by the
// phase in this one. An exception skips the rest of the frame, the director's update included.
void BFIngameLogicManager::StepUnguarded(float deltaTime) {
  if (!Flow || !Flow->IsInstant()) IdleClock.Advance();
  InputQueue.Execute();
  // A timed stage's clock runs only while the player may act, and not while recorded commands
  // are replayed, which take no time of their own.
  if (Flow && !IsReplaying() && !m_Replaying && Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle)
    Stage.PlayState.TickTimer(deltaTime);
  if (Flow) Flow->Tick(deltaTime);
  // Asked again after the tick, which may have finished the replay: in that case this same frame
  // already goes on to show the board.
  if (IsReplaying() || m_Instant) {
    // Nothing is shown; what the frame's steps refused goes back now.
    Director.ReleaseRefusedEvents();
    return;
  }
  Director.UpdateFrame();
}

void BFIngameLogicManager::FinishReplay(float delay) {
  m_Replaying = false;
  // The phase that ends the replay sets its own delay right after this call, and SetDelay ignores
  // delays while the mode is still LoadLastStage.
  CommandLog.StartMode = StageStartMode::None;
  Director.SetSuspended(m_Instant);
  Director.StopAll();
  // Nothing was shown during the replay: the views are made again from the board, at once.
  Director.ReleaseAllViews();
  Director.CreateViewsForBoard();
  // Replayed steps take no time, so the seconds already played come from the launch record.
  if (Flow && StartInfo) Flow->SetPlayTime(StartInfo->PlayTimeSeconds);
  m_ReadyDelay = delay;
  m_ReadyNextFrame = false;
}

void BFIngameLogicManager::AbortReplay() {
  m_Replaying = false;
  m_ReadyDelay.reset();
  m_ReadyNextFrame = false;
  // Moved out before the call, so the callback runs at most once.
  if (auto callback = std::move(m_ReadyCallback)) callback();
  // A moved-from std::function has an unspecified content, so it is emptied explicitly.
  m_ReadyCallback = nullptr;
}

// Works in two stages. With a delay of 0.2 and frames of 0.05 seconds, the fourth frame uses up
// the delay and sets m_ReadyNextFrame, and the fifth runs the callback.
void BFIngameLogicManager::TickReadyCountdown(float deltaTime) {
  if (m_ReadyNextFrame) {
    m_ReadyNextFrame = false;
    if (auto callback = std::move(m_ReadyCallback)) callback();
    m_ReadyCallback = nullptr;
    return;
  }
  if (!m_ReadyDelay) return;
  *m_ReadyDelay -= deltaTime;
  // A little slack so frame times that add up to the delay in decimal also do in float.
  if (*m_ReadyDelay <= 1e-4f) {
    m_ReadyDelay.reset();
    m_ReadyNextFrame = true;
  }
}

bool BFIngameLogicManager::CanPause() const {
  // After an aborted replay the first test still holds, so that stage cannot be paused.
  if (IsReplaying() || m_Replaying) return false;
  return !Flow || Flow->CanOpenMenu();
}

void BFIngameLogicManager::PlayFadeBackground(bool show, float seconds) {
  if (m_Services != nullptr) m_Services->PlayFadeBackground(show, seconds);
}

void BFIngameLogicManager::SetTutorialFocus(bool show, bool raiseDepth, const std::vector<BoardCoord>& cells,
                                            float delay) {
  // Other cells or another depth are ignored while the focus is shown; to change them, hide it
  // first.
  if (m_TutorialFocusShown == show) return;
  m_TutorialFocusShown = show;
  if (m_Services != nullptr) m_Services->ShowTutorialFocus(show, raiseDepth, cells, delay);
}

void BFIngameLogicManager::OnTutorialSkipped(uint32_t tutorialUid) {
  constexpr int32_t kSelectTutorialLevel = 13;
  const BFStagePlayState& play = Stage.PlayState;
  // The play state is checked first, then that the tutorial's start condition names this very
  // stage.
  if (play.FieldLevel != kSelectTutorialLevel || !play.IsSelectMode) return;
  const BFTutorialCategory* tutorials = BFSingleton<BFTutorialCategory>::Instance();
  const std::shared_ptr<BFTutorialData> tutorial =
      tutorials != nullptr ? tutorials->GetDataByUID(tutorialUid) : nullptr;
  if (tutorial == nullptr || tutorial->StartConditionData == nullptr ||
      tutorial->StartConditionData->Value1 != play.StageUid)
    return;
  // Only queued here; the mode ends when the next logic frame runs the queue.
  InputState.OnCancelSelectMode();
}

// The counts replace the old ones and are not added. Items without a slot are passed over, and the
// services are told once, after the last change.
void BFIngameLogicManager::OnItemsChanged(const std::vector<std::pair<uint32_t, int32_t>>& items) {
  IngamePlayer* local = Players.GetLocal();
  if (local == nullptr) return;
  bool changed = false;
  for (const auto& [itemId, count] : items)
    if (IngameItemSlot* slot = local->Items.FindItem(itemId)) {
      slot->SetOwnedCount(count);
      changed = true;
    }
  if (changed && m_Services != nullptr) m_Services->SyncItemCounts();
}

bool BFIngameLogicManager::IsRetryAllowed() const { return Stage.PlayState.MovesLeft > 0 && m_RetryCount > 0; }

bool BFIngameLogicManager::HasFixedSeed(const BFStageData* stage) {
  // A seed of 0 counts as none, and so does a missing stage.
  return stage != nullptr && (stage->RandomSeed != 0 || !stage->SubRandomSeedList.empty());
}

// The view creation stops first, since it works on the director, and the machine goes before the
// parts it points to. A waiting ready callback is dropped without being run.
void BFIngameLogicManager::Release() {
  StopViewCreation();
  m_TutorialFocusShown = false;
  m_ReadyCallback = nullptr;
  m_Replaying = false;
  m_ReadyDelay.reset();
  if (Flow) Flow->Release();
  Flow.reset();
  Rules.Release();
  InputQueue.Release();
  InputState.Release();
  CommandLog.Release();
  Players.Release();
  Director.Release();
  StartInfo.reset();
}
