/*
 * Holds what the phases of a stage have in common: entering and waiting, making the board fall,
 * resolving matches, spending moves and recording commands. A turn alternates between FullStepDown
 * and ResolveMatches until neither finds work. Flags on the phase machine (BoardQuiet,
 * FallSettled, FallMarksLeft and the remembered move search) let both skip work on a board that
 * has not changed. For this to hold, code that changes the board must call MarkBoardChanged.
 * Replay and instant play take the same paths, without delays.
 */
#include "game/stage/ingame_phase.h"

#include "engine/core/log.h"
#include "game/core/app_environment.h"
#include "game/core/local_flags.h"
#include "game/core/message_bus.h"
#include "game/core/prefs.h"
#include "game/core/time_util.h"
#include "game/pipeline/board_director.h"
#include "game/player/account_logic.h"
#include "game/player/local_save_manager.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/records/mission_events.h"
#include "game/data/property/game_property_data.h"
#include "game/services/analytics.h"
#include "game/services/attribution.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_input.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/ingame_player.h"
#include "game/stage/ingame_rules.h"
#include "game/stage/stage_board_builder.h"
#include "game/stage/stage_messages.h"

#include <fmt/format.h>

namespace {
// The text goes into the analytics event of a failed replay. A value outside the enum, which a
// recorded command could hold, gives Unknown.
std::string_view CommandTypeName(IngameCommandType type) {
  switch (type) {
    case IngameCommandType::SwapBlock:
      return "SwapBlock";
    case IngameCommandType::SwapBlockInDirect:
      return "SwapBlockInDirect";
    case IngameCommandType::SelectActiveBlock:
      return "SelectActiveBlock";
    case IngameCommandType::UseItem:
      return "UseItem";
    case IngameCommandType::UseSkill:
      return "UseSkill";
    case IngameCommandType::BuyItemConsumeItemShop:
      return "BuyItemConsumeItemShop";
    case IngameCommandType::Revival:
      return "Revival";
    case IngameCommandType::BuyItemCashShop:
      return "BuyItemCashShop";
  }
  return "Unknown";
}
}  // namespace

bool BFIngamePhase::Setup(BFIngamePhaseType type, const BFIngamePhaseContext& context) {
  m_Type = type;
  m_Context = context;
  // Called last, so the phase's own setup can already use the type and the context.
  return OnSetup();
}

void BFIngamePhase::Release() {
  // Runs while the context is still filled, so the phase can let go of things through it; the
  // pointers are cleared afterwards.
  OnRelease();
  m_Context = BFIngamePhaseContext();
}

bool BFIngamePhase::Enter(const PhaseEnterMessage* message) {
  // A message addressed to another phase is refused before anything is reset, so the phase's state
  // stays as it was.
  if (message != nullptr && message->Target() != m_Type) return false;
  // The old request and delay are cleared before OnEnter, which may set new ones at once.
  m_ChangeRequested = false;
  m_NextPhase = BFIngamePhaseType::None;
  m_Elapsed = 0.0f;
  m_Delay = 0.0f;
  return OnEnter(message);
}

void BFIngamePhase::FrameHook() {
  // While time stands still the elapsed time is held at 0, so a delay that was partly over counts
  // from its beginning when time runs again.
  if (BFTimeUtil::GetTimeScale() <= 0.0f) m_Elapsed = 0.0f;
  OnFrame();
}

// Two waits must be over: the phase's own delay, where an elapsed time equal to it is enough, and
// the director's running presentation. A missing director, or one that skips presentation, holds
// nothing up.
bool BFIngamePhase::IsReady() const {
  if (m_Delay > m_Elapsed) return false;
  const BFBoardDirector* director = m_Context.Director;
  return director == nullptr || director->SkipsPresentation() || !director->IsBusy();
}

// During a replay or instant play the call changes nothing, so the delay keeps the 0 that Enter
// gave it.
void BFIngamePhase::SetDelay(float seconds) {
  const IngameCommandLog* log = m_Context.CommandLog;
  if (log != nullptr && log->StartMode == StageStartMode::LoadLastStage) return;
  if (IsInstant()) return;
  m_Delay = seconds;
}

// True just once per replay, when the recorded commands are used up; the start mode no longer
// matches after that.
bool BFIngamePhase::EndReplayIfDone() {
  IngameCommandLog* log = m_Context.CommandLog;
  if (log == nullptr || log->StartMode != StageStartMode::LoadLastStage || !log->IsReplayDone()) return false;
  // Must come before SetDelay: it takes the log out of LoadLastStage, the mode in which SetDelay
  // would ignore the value.
  if (m_Context.LogicManager != nullptr) m_Context.LogicManager->FinishReplay(BFIngameLogicManager::kReplayFinishDelay);
  SetDelay(BFIngameLogicManager::kReplayFinishDelay);
  return true;
}

// --- shared routines ---

bool BFIngamePhase::IsInstant() const { return m_Context.Flow != nullptr && m_Context.Flow->IsInstant(); }

bool BFIngamePhase::IsReplaying() const {
  return m_Context.CommandLog != nullptr && m_Context.CommandLog->StartMode == StageStartMode::LoadLastStage;
}

BFBoardModel& BFIngamePhase::Board() const { return m_Context.Stage->Board; }

const BFGamePropertyData& BFIngamePhase::Properties() const { return m_Context.Stage->Properties(); }

bool BFIngamePhase::NoPendingActions() const { return m_Context.PlayState->PendingActionCount <= 0; }

// On a quiet board the search runs once and its answer is kept until MarkBoardChanged drops it. On
// a board that may still change it runs anew each time and nothing is stored.
bool BFIngamePhase::HasPossibleMove() const {
  BFIngameFlow* flow = m_Context.Flow;
  if (flow == nullptr || !flow->BoardQuiet) return m_Context.Rules->Hint.HasMoveOnBoard();
  if (!flow->QuietBoardHasMove) flow->QuietBoardHasMove = m_Context.Rules->Hint.HasMoveOnBoard();
  return *flow->QuietBoardHasMove;
}

// Drops what is remembered about the board. If a change went without this call, FullStepDown would
// skip a needed fall, ResolveMatches would pass over new matches, and HasPossibleMove could give
// an old answer.
void BFIngamePhase::MarkBoardChanged() {
  if (m_Context.Flow == nullptr) return;
  m_Context.Flow->BoardQuiet = false;
  m_Context.Flow->QuietBoardHasMove.reset();
  m_Context.Flow->FallSettled = false;
}

// True when something fell. After such a fall the next call takes the short way: it clears the
// fall marks, notes the new blocks and returns false. Calls after that do even less, until the
// board changes.
bool BFIngamePhase::FullStepDown() {
  BFStageBoardBuilder& stage = *m_Context.Stage;
  BFIngameFlow* flow = m_Context.Flow;
  if (flow != nullptr && flow->FallSettled) {
    // What a step down that moves nothing would leave: no fall marks (the in-place scan picks
    // where a special forms by them) and the new blocks noted afresh.
    if (flow->FallMarksLeft) {
      stage.Board.ResetBlocks();
      stage.NoteNewBlocks();
      flow->FallMarksLeft = false;
    } else if (stage.SkillTargetsMarked) {
      stage.NoteNewBlocks();
    }
    return false;
  }
  if (!stage.RunStepDown()) {
    if (flow != nullptr) {
      // Nothing moved, so the board counts as settled and later calls need no step down.
      flow->FallSettled = true;
      flow->FallMarksLeft = false;
    }
    return false;
  }
  MarkBoardChanged();
  // After the mark, which clears it: this step down has settled the board.
  if (flow != nullptr) {
    flow->FallSettled = true;
    flow->FallMarksLeft = true;
  }
  // The record carries the fall number the fall happened at; RunStepDown has counted it.
  m_Context.Director->EmitFullStepDown(m_Context.PlayState->CascadeStepDownCount - 1);
  return true;
}

bool BFIngamePhase::ResolveMatches() {
  const bool swap = m_Context.Input->HasSwapOrSelect();
  // A quiet board without a swap or a selection has already been found to have no work left, so
  // the scan is skipped.
  if (!swap && m_Context.Flow != nullptr && m_Context.Flow->BoardQuiet) return false;
  m_Context.Rules->Processor.AllowQuestEvent();
  return swap ? ResolveSwap() : ResolveCascade();
}

// A selected cell is tried by itself. For a swap the attempts run in order and the first that
// returns true ends them, so a special swap takes precedence over an ordinary one.
bool BFIngamePhase::ResolveSwap() {
  MarkBoardChanged();
  BFGimmickMatchProcessor& processor = m_Context.Rules->Processor;
  IngameInputState& input = *m_Context.Input;
  const BoardCoord selected = input.SelectedCell();
  bool resolved;
  if (selected.X != -1 && selected.Y != -1)
    resolved = processor.TriggerTappedGimmickBomb(selected);
  else
    resolved = processor.TriggerTappedGimmickBomb(selected) ||
               processor.ResolveSpecialSwap(input.FirstCell(), input.SecondCell()) ||
               processor.ResolveSwap(input.FirstCell(), input.SecondCell());
  // Done whether or not anything resolved. With the cells cleared, the next ResolveMatches takes
  // the cascade path and does not resolve the same swap twice.
  processor.ResetTurnState();
  input.ResetCells();
  return resolved;
}

// One step per call, true while there is more to do. Only when the step finds nothing do the grade
// points, the boosts and the automatic skill get their turn, and whatever these set off leads back
// into the cascade.
bool BFIngamePhase::ResolveCascade() {
  if (m_Context.Rules->Resolution.Step()) {
    MarkBoardChanged();
    return true;
  }
  // The board is settled.
  GradePointDirect();
  const bool boosted = UseBoosts();
  // Kept in a variable of its own: joined to the boosts with ||, the skill would not be tried in a
  // pass where a boost was used.
  const bool skilled = TryAutoSkill();
  Board().ClearSkillTargets();
  if (boosted || skilled) {
    MarkBoardChanged();
    return true;
  }
  // Reached only when nothing is left to do, so combo and fall count last through the whole chain,
  // including what boosts and skills add to it.
  ResetTurnCounters();
  if (m_Context.Flow != nullptr) m_Context.Flow->BoardQuiet = true;
  return false;
}

void BFIngamePhase::ResetTurnCounters() {
  BFStagePlayState& play = *m_Context.PlayState;
  play.ResetCombo();
  play.ResetCascadeStepDownCount();
}

void BFIngamePhase::SpendMove() {
  BFStagePlayState& play = *m_Context.PlayState;
  play.ConsumeMove();
  play.StartTimer();
  ReportFirstMove();
}

// Points below the first value of the grade list stay and go on adding up. With a first value of
// 10, a turn at 9 is left alone, while one at 12 is reset to 0 and shown as 12.
void BFIngamePhase::GradePointDirect() {
  BFStagePlayState& play = *m_Context.PlayState;
  const std::vector<int32_t>& grades = Properties().m_GradePointDirectValueList;
  if (play.TurnGradePoint <= 0 || play.IsFinishTime || play.AllMissionsComplete() || play.IsLimitExhausted() ||
      grades.empty() || play.TurnGradePoint < grades.front())
    return;
  const int32_t points = play.TurnGradePoint;
  // Reset before the presentation check, so headless and shown games keep the same play state.
  play.ResetTurnGradePoint();
  BFBoardDirector& director = *m_Context.Director;
  if (director.SkipsPresentation()) return;
  auto* record = director.CreateEvent<GradePointAddDirectEvent>(BFRenderEventType::GradePointAddDirect);
  if (record == nullptr) return;
  record->Set(points);
  director.SubmitEvent(record);
}

void BFIngamePhase::ReportFirstMove() {
  if (IsInstant() || m_Context.PlayState->FieldLevel != 1) return;
  if (m_Context.CommandLog != nullptr && m_Context.CommandLog->StartMode != StageStartMode::None) return;
  // Comes after the other tests because it uses up the mark: an instant or resumed game must not
  // spend it without a report.
  if (!BFOnceFlags::MarkOnce(BFOnceFlags::FirstMoveEvent)) return;
  BFPrefs::Save();
  const std::string event(BFOnceFlags::FirstMoveEvent);
  BFAttributionHelper::LogEvent(event);
  const BFLocalSaveManager* store = BFAccountLogic::Store();
  BFAnalytics::LogEvent("chk_FirstStageFirstMove",
                        {{"UID", store != nullptr ? store->Account().UserData.UserID : std::string()},
                         {"AppVersion", BFAppEnvironment::AppVersion},
                         {"BuildVersion", BFAppEnvironment::BuildVersion},
                         {"BuildNumber", std::to_string(BFAppEnvironment::BuildNumber)}});
}

// Returns false, with the board, the moves and the log untouched, when either cell has no block or
// the board refuses the swap.
bool BFIngamePhase::SwapDirect(BoardCoord cell1, BoardCoord cell2) {
  BFBoardModel& board = Board();
  const BFBoardBlock* before1 = board.GetBlock(cell1.X, cell1.Y);
  const BFBoardBlock* before2 = board.GetBlock(cell2.X, cell2.Y);
  if (before1 == nullptr || before2 == nullptr) return false;
  // Recorded by the blocks as they stood, so a replay finds the same two cells by uid.
  const uint32_t uid1 = before1->Uid;
  const uint32_t uid2 = before2->Uid;
  if (!board.SwapBlocks(cell1.X, cell1.Y, cell2.X, cell2.Y)) return false;
  MarkBoardChanged();
  // Read again by cell, so a is now the block that stood in the second cell. With blocks 7 and 9,
  // the director gets (9, 7), while the pair list and the command log get (7, 9).
  BFBoardBlock* a = board.GetBlock(cell1.X, cell1.Y);
  BFBoardBlock* b = board.GetBlock(cell2.X, cell2.Y);
  a->MarkSwapped();
  b->MarkSwapped();
  m_Context.Director->EmitSwapSuccess(a->Uid, b->Uid);
  SpendMove();
  m_Context.Input->AddSwappedPair(uid1, uid2);
  m_Context.Input->ClearDragSource();
  // Stamped with the running total of falls, which places the command in the course of the game
  // when it is replayed.
  RecordCommand(IngameCommandType::SwapBlockInDirect, uid1, uid2, m_Context.PlayState->TotalStepDownCount);
  return true;
}

void BFIngamePhase::SpendMoveWithoutSwap() {
  if (m_Context.Director != nullptr) m_Context.Director->StopFrogHighlights();
  SpendMove();
  // Marks the turn as pending and as one that costs a move, before the block loop phase takes
  // over.
  m_Context.Input->TurnCount = BFTurnCountType::DecTurn;
  RequestChange(BFIngamePhaseType::ProcessBlockLoop);
}

void BFIngamePhase::RecordCommand(IngameCommandType type, uint32_t value1, uint32_t value2, uint32_t value3) {
  // A replay records again what it applies, so a later snapshot of the resumed stage holds the
  // whole game.
  m_Context.CommandLog->Record(type, value1, value2, value3);
}

bool BFIngamePhase::UseBoosts() {
  BFStagePlayState& play = *m_Context.PlayState;
  if (play.IsBoostApplied) return false;
  // Set before the player is looked up, so the boosts get one chance per play state, even when
  // there is no local player or no boost has an effect.
  play.IsBoostApplied = true;
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  if (local == nullptr) return false;
  MarkBoardChanged();
  bool used = false;
  // Execute stands to the left of || so that each boost runs; the other way round, the first
  // success would skip the rest.
  for (int32_t i = 0; i < local->Items.BoostSkillCount(); ++i)
    used = m_Context.Rules->Skills.Execute(local->Items.BoostSkillAt(i), 0, 0, BFSkillUseSource::UseBoost) || used;
  return used;
}

// Uses the skill in slot 0 if a weapon skill is charged and that slot's skill is of the Immediate
// kind. Other kinds are left for the player to start.
bool BFIngamePhase::TryAutoSkill() {
  BFStagePlayState& play = *m_Context.PlayState;
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  if (local == nullptr || !play.IsSkillEnabled || !local->Items.AnyWeaponSkillCharged() || play.AllMissionsComplete())
    return false;
  // True although nothing was used: ResolveCascade then reports more work and does not mark the
  // board quiet, and the skill is tried again on a later pass.
  if (play.PendingSkillCollectCount > 0) return true;
  BFSkillSlot* slot = local->Items.WeaponSkillAt(0);
  if (slot == nullptr || !slot->HasSkillData() || slot->ActivateType() != BFSkillActivateType::Immediate) return false;
  return UseSkill(slot, 0, 0);
}

bool BFIngamePhase::UseSkill(BFSkillSlot* slot, uint32_t uid1, uint32_t uid2) {
  BFSkillExecutor& skills = m_Context.Rules->Skills;
  if (!skills.CanExecute(slot, uid1, uid2)) return false;
  // Comes before Execute, so even an attempt that fails partway leaves no old knowledge about the
  // board behind.
  MarkBoardChanged();
  if (!skills.Execute(slot, uid1, uid2, BFSkillUseSource::UseSkill)) return false;
  // Charges are reset and the use is counted only after success; a refused skill stays charged.
  if (IngamePlayer* local = m_Context.Players->GetLocal()) local->Items.ResetWeaponSkillCharges();
  m_Context.PlayState->CountSkillUse();
  return true;
}

void BFIngamePhase::ReportFailedReplay(const IngameCommand& command) {
  // With None requested, no further phase is meant to act on a board that no longer follows the
  // recording.
  RequestChange(BFIngamePhaseType::None);
  engine::LogError("BFIngamePhase: recorded command {} ({}, {}, {}) cannot be replayed at fall {}; the stage stops",
                   static_cast<int32_t>(command.Type), command.Value1, command.Value2, command.Value3,
                   m_Context.PlayState != nullptr ? m_Context.PlayState->TotalStepDownCount : 0u);
  if (m_Context.LogicManager != nullptr) m_Context.LogicManager->AbortReplay();
  // Without a play state the event carries zeros. The level is padded to four digits, so 7 is sent
  // as 0007.
  const BFStagePlayState* play = m_Context.PlayState;
  BFAnalytics::LogEvent("dev_FailedLoadLastStage",
                        {{"FieldUID", std::to_string(play != nullptr ? play->FieldUid : 0u)},
                         {"FieldLevel", fmt::format("{:04}", play != nullptr ? play->FieldLevel : 0)},
                         {"TotalFSDCount", std::to_string(play != nullptr ? play->TotalStepDownCount : 0u)},
                         {"CommandType", std::string(CommandTypeName(command.Type))},
                         {"Value01", std::to_string(command.Value1)},
                         {"Value02", std::to_string(command.Value2)},
                         {"Value03", std::to_string(command.Value3)}});
  IBFIngameFlowServices* services = m_Context.Services;
  if (services == nullptr) return;
  // Cleared before the popup appears, so this does not depend on the player closing it.
  services->ClearPlaySnapshot();
  // Closing the popup leaves the stage once the loading screen is gone; without that the
  // player would stay on a stage with no phase, still in replay mode.
  services->ShowRequestFailedPopup([] { BFMessageHelper::Post(std::make_shared<StageLeaveMessage>(true)); });
}
