/*
 * Drives a stage by keeping one phase current and stepping it from Tick, while player actions are
 * checked against that phase and mostly passed on to the input phase. Each change goes through
 * ChangePhase, which exits the old phase before it enters the new one; a phase may also ask for
 * its change, which is carried out at the start of the next Tick. Setup must succeed before
 * anything else is of use, since the phases come from its factory. Answers that arrive later from
 * the services are guarded by a token that expires with the flow.
 */
#include "game/stage/ingame_flow.h"

#include "engine/core/log.h"
#include "game/core/message_bus.h"
#include "game/rules/model/stage_play_state.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_input.h"
#include "game/stage/ingame_player.h"
#include "game/stage/stage_messages.h"
#include "game/stage/turn_phases.h"

bool BFIngameFlow::Setup(const BFIngameFlowSetup& setup) {
  // Phases of an earlier Setup are released first, so the flow can be set up again.
  Release();
  if (setup.Factory == nullptr) return false;
  m_Setup = setup;
  const BFIngamePhaseContext context{
      this,        setup.PlayState, setup.Director,   setup.CommandLog, setup.LogicManager, setup.Stage,
      setup.Rules, setup.Input,     setup.InputQueue, setup.Players,    setup.Services};
  // Slot 0 belongs to None and stays empty, which is why PhaseOf refuses types of 0 and below.
  for (int32_t t = 1; t < static_cast<int32_t>(BFIngamePhaseType::MaxCount); ++t) {
    const auto type = static_cast<BFIngamePhaseType>(t);
    std::unique_ptr<BFIngamePhase> phase = setup.Factory->CreatePhase(type);
    if (phase == nullptr || !phase->Setup(type, context)) {
      engine::LogError("BFIngameFlow: no phase of type {}", t);
      ReleasePhases();
      m_Setup = BFIngameFlowSetup();
      return false;
    }
    // The input phase is also kept under its own type. If the factory's phase is of another class
    // this stays null, and the player actions passed to it do nothing.
    if (type == BFIngamePhaseType::InputIdle) m_InputPhase = dynamic_cast<BFIngameInputPhase*>(phase.get());
    m_Phases[static_cast<size_t>(t)] = std::move(phase);
  }
  m_Setup.Factory = nullptr;  // the phases are made; the factory is not needed again
  return OnSetup();
}

void BFIngameFlow::ReleasePhases() {
  // Two passes: every phase is released while the others still exist, and only then are they
  // destroyed.
  for (auto& phase : m_Phases)
    if (phase) phase->Release();
  for (auto& phase : m_Phases) phase.reset();
  m_Current = nullptr;
  m_InputPhase = nullptr;
}

void BFIngameFlow::Release() {
  // Slot 1 is filled only once Setup has made phases, so the Release that opens a first Setup does
  // not call OnRelease.
  if (m_Phases[1]) OnRelease();
  ReleasePhases();
  m_Setup = BFIngameFlowSetup();
}

BFIngamePhase* BFIngameFlow::PhaseOf(BFIngamePhaseType type) const {
  const auto t = static_cast<int32_t>(type);
  if (t <= 0 || t >= static_cast<int32_t>(BFIngamePhaseType::MaxCount)) return nullptr;
  return m_Phases[static_cast<size_t>(t)].get();
}

BFIngamePhaseType BFIngameFlow::CurrentPhaseType() const {
  return m_Current != nullptr ? m_Current->GetPhaseType() : BFIngamePhaseType::None;
}

void BFIngameFlow::ExitCurrentPhase() {
  if (m_Current == nullptr) return;
  BFIngamePhase* old = m_Current;
  // Cleared before Exit runs, so code called from Exit finds no current phase and cannot exit this
  // one a second time.
  m_Current = nullptr;
  old->Exit();
}

bool BFIngameFlow::ChangePhase(BFIngamePhaseType type, const PhaseEnterMessage* message) {
  BFIngamePhase* phase = PhaseOf(type);
  if (phase == nullptr) {
    engine::LogError("BFIngameFlow: no phase of type {}; the phase stays", static_cast<int32_t>(type));
    return false;
  }
  if (phase == m_Current) return false;
  // A message meant for another phase would leave this one current without being entered.
  if (message != nullptr && message->Target() != type) {
    engine::LogError("BFIngameFlow: entry message for phase {} given to phase {}; the phase stays",
                     static_cast<int32_t>(message->Target()), static_cast<int32_t>(type));
    return false;
  }
  ExitCurrentPhase();
  // Set before Enter, so code called from Enter sees the new phase as current, and a further
  // change made there exits it properly.
  m_Current = phase;
  phase->Enter(message);
  return true;
}

void BFIngameFlow::Tick(float deltaTime) {
  // The phase steps first, so during a step the play time does not yet include this frame.
  StepCurrentPhase(deltaTime);
  TickTime(deltaTime);
}

void BFIngameFlow::StepCurrentPhase(float deltaTime) {
  if (m_Current == nullptr) return;
  // A requested change takes the whole frame: the new phase gets its first step from Tick on the
  // next one. A request for None leaves no phase current. If the change is refused, the old phase
  // goes on and is stepped below.
  if (m_Current->IsChangeRequested()) {
    if (m_Current->NextPhase() == BFIngamePhaseType::None) {
      ExitCurrentPhase();
      return;
    }
    if (ChangePhase(m_Current->NextPhase(), nullptr)) return;
  }
  m_Current->FrameHook();
  m_Current->AddFrameTime(deltaTime);
  // The current phase is read anew on each round because a step may change it. A phase entered
  // that way can be stepped in the same frame, but shares the budget: with a limit of 10, the loop
  // ends after the step at counter 9. The frame hook and frame time above were given only to the
  // phase that began the frame.
  for (int32_t counter = 0; m_Current != nullptr && m_Current->IsReady(); ++counter) {
    m_Current->RunStep();
    const BFIngamePhase* now = m_Current;
    if (now == nullptr || now->IsChangeRequested() || counter >= kMaxStepsPerFrame - 1 ||
        IsSteppedOncePerFrame(now->GetPhaseType()))
      break;
  }
}

bool BFIngameFlow::CanOpenMenu() const {
  if (m_Current == nullptr) return true;
  const BFIngamePhaseType type = m_Current->GetPhaseType();
  return type != BFIngamePhaseType::StartGame && !IsEndingPhase(type);
}

void BFIngameFlow::CheckEndOrNextTurn() {
  const BFStagePlayState* state = m_Setup.PlayState;
  // Completed missions count before the limit: a last move that finishes them all sends true to
  // EndGame, although the limit is exhausted too. Without a play state nothing is decided and the
  // next turn starts.
  const bool allComplete = state != nullptr && state->AllMissionsComplete();
  const bool decided = allComplete || (state != nullptr && state->IsLimitExhausted());
  if (!decided) {
    ChangePhase(BFIngamePhaseType::PreStartTurn, nullptr);
    return;
  }
  const EndGameEnterMessage message(allComplete);
  ChangePhase(BFIngamePhaseType::EndGame, &message);
  const bool replaying = m_Setup.CommandLog != nullptr && m_Setup.CommandLog->StartMode != StageStartMode::None;
  if (!replaying && m_Setup.Services != nullptr) m_Setup.Services->ClearPlaySnapshot();
}

// The answer is true even when ChangePhase refuses, for instance because input is already current.
bool BFIngameFlow::GoToInputIdle() {
  const InputIdleEnterMessage message;
  ChangePhase(BFIngamePhaseType::InputIdle, &message);
  return true;
}

bool BFIngameFlow::UseItem(const std::string& playerId, uint32_t itemId, BoardCoord cell1, BoardCoord cell2) {
  IngamePlayer* player = m_Setup.Players != nullptr ? m_Setup.Players->FindById(playerId) : nullptr;
  IngameItemSlot* slot = player != nullptr ? player->Items.FindItem(itemId) : nullptr;
  if (slot == nullptr) {
    engine::LogWarning("BFIngameFlow: item {} of player \"{}\" is not in the stage; not used", itemId, playerId);
    return false;
  }
  // With none held there is nothing to spend; buying one is the consumable shop's business.
  if (slot->TotalCount() <= 0) {
    engine::LogWarning("BFIngameFlow: item {} of player \"{}\" has none left; not used", itemId, playerId);
    return false;
  }
  // A free use is the stage's own; a replay or a stage without services (the computer player,
  // tools) has no account to spend from.
  const bool replaying = m_Setup.CommandLog != nullptr && m_Setup.CommandLog->StartMode != StageStartMode::None;
  if (slot->FreeCount() > 0 || m_Setup.Services == nullptr || replaying)
    return UseItemAfterCheck(playerId, itemId, cell1, cell2);
  // A held item comes off the account before it is used, so nothing is spent for a use the
  // stage would not take now.
  if (!IsInputCurrent() || (m_Setup.Input != nullptr && m_Setup.Input->HasPendingTurn())) return false;
  IBFIngameFlowServices* services = m_Setup.Services;
  // The answer may come after the flow is gone, so the token is tested before `this` or the
  // services are touched.
  std::weak_ptr<const char> alive = m_Alive;
  services->RequestUseConsumeItem(itemId, [this, alive, services, playerId, itemId, cell1, cell2](bool spent) {
    if (alive.expired()) return;
    if (spent) {
      UseItemAfterCheck(playerId, itemId, cell1, cell2);
      return;
    }
    services->ShowRequestFailedPopup([] { BFMessageHelper::Post(std::make_shared<StageLeaveMessage>(false)); });
  });
  // True here means that the request was sent; whether the item is used depends on the answer.
  return true;
}

bool BFIngameFlow::UseItemAfterCheck(const std::string& /*playerId*/, uint32_t itemId, BoardCoord cell1,
                                     BoardCoord cell2) {
  if (IsInputCurrent()) m_InputPhase->UseItemAt(itemId, cell1, cell2);
  return true;
}

bool BFIngameFlow::EndPlayerInput(const std::string& playerId) {
  if (m_InputPhase != nullptr) m_InputPhase->EndInput(playerId);
  return true;
}

bool BFIngameFlow::OnSwapRequestedDirect(BoardCoord cell1, BoardCoord cell2) {
  if (IsInputCurrent()) m_InputPhase->ApplySwap(cell1, cell2);
  return true;
}

bool BFIngameFlow::IsSwapMatchPending() const {
  // The cast gives null for another phase and for no phase at all, so both count as not pending.
  const auto* loop = dynamic_cast<const BFProcessBlockLoopPhase*>(m_Current);
  return loop != nullptr && loop->IsInMatchStep();
}

void BFIngameFlow::ApplyPurchasedItems(const std::vector<std::pair<uint32_t, int32_t>>& items) {
  if (m_InputPhase == nullptr) return;
  // Asked once before the loop, so all items of one purchase take the same route even if handling
  // one of them changes the phase.
  const bool input = IsInputCurrent();
  for (const auto& [itemId, count] : items) {
    if (input)
      m_InputPhase->BuyItemFromShop(itemId, count);
    else
      m_InputPhase->AddPurchasedItem(itemId, count, static_cast<uint32_t>(IngameCommandType::BuyItemCashShop));
  }
}

void BFIngameFlow::RequestSwap(uint32_t uid1, uint32_t uid2) {
  if (m_Current != nullptr && m_InputPhase != nullptr) m_InputPhase->RequestSwap(uid1, uid2);
}

void BFIngameFlow::OnDragStart(uint32_t uid) {
  if (m_InputPhase != nullptr && !IsGameEnding()) m_InputPhase->OnDragStart(uid);
}

void BFIngameFlow::SelectBlock(uint32_t uid) {
  if (m_InputPhase == nullptr) return;
  if (m_Current == nullptr) {
    m_InputPhase->OnBlockTapUnhandled(uid);
    return;
  }
  // The input phase gets the tap first. Only a tap it does not take, during a turn phase, goes on
  // to the unhandled handler; in other phases it is dropped. With no phase current, the tap goes
  // there directly.
  if (m_InputPhase->OnBlockTap(uid)) return;
  if (IsTurnPhase(m_Current->GetPhaseType())) m_InputPhase->OnBlockTapUnhandled(uid);
}

void BFIngameFlow::SelectSkill() {
  if (m_Current != nullptr && m_InputPhase != nullptr) m_InputPhase->OnSkillButton(true);
}

void BFIngameFlow::SelectItem(uint32_t itemId) {
  if (m_Current != nullptr && m_InputPhase != nullptr) m_InputPhase->OnItemButton(itemId);
}

void BFIngameFlow::ExecuteSkillForAI(uint32_t value1, uint32_t value2, uint32_t value3) {
  if (m_Current != nullptr && m_InputPhase != nullptr) m_InputPhase->UseSkillForAI(value1, value2, value3);
}

void BFIngameFlow::CancelSelectMode() {
  if (m_InputPhase != nullptr) m_InputPhase->CancelSelectMode();
}

void BFIngameFlow::ShowWeaponInfo(uint32_t weaponItemId) {
  // Weapon info may open during a turn phase or when no phase is current.
  if (m_Current != nullptr && !IsTurnPhase(m_Current->GetPhaseType())) return;
  if (m_Setup.Services != nullptr) m_Setup.Services->ShowWeaponInfo(weaponItemId);
}

bool BFIngameFlow::ReplayCommand(const IngameCommand& command) {
  return m_InputPhase != nullptr && m_InputPhase->ReplayCommand(command);
}

void BFIngameFlow::GrantRevival(const std::string& playerId, bool isAds) {
  if (m_InputPhase != nullptr) m_InputPhase->Revive(playerId, isAds);
}

void BFIngameFlow::RetryAfterAd(bool isGiveUp) {
  IBFIngameFlowServices* services = m_Setup.Services;
  if (services == nullptr) return;
  std::weak_ptr<const char> alive = m_Alive;
  // The callback holds the services rather than `this`, and the token keeps the retry popup from
  // opening once the flow is gone.
  services->ShowAdBreak(BFAdBreakKind::Retry, [alive, services, isGiveUp] {
    if (!alive.expired()) services->ShowRetryPopup(isGiveUp);
  });
}
