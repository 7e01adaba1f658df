/*
 * Waits between turns for whatever decides the next one: a swap, a tap on a bomb, the weapon
 * skill, a booster, the computer player or a recorded command. An action first checks that it is
 * allowed, then changes the board, records a command and leaves its turn in the shared input
 * state, where Step finds it and asks for the next phase. Swaps and bombs spend a move, while
 * skills and boosters keep it. Select mode is a flag in the play state that blocks ordinary swaps
 * while a target is being chosen. Replay runs recorded commands through the same methods as live
 * input, so both follow the same checks.
 */
#include "game/stage/input_idle_phase.h"

#include "engine/core/log.h"
#include "game/pipeline/board_director.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/model/stage_start_info.h"
#include "game/stage/ai_player.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_input.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/ingame_player.h"
#include "game/stage/ingame_rules.h"
#include "game/stage/ingame_screen.h"
#include "game/stage/stage_board_builder.h"

#include <cstdlib>

namespace {

// Stands for a cell that was not found or not given. Callers recognise it by a negative X, and
// UidAt turns it into uid 0.
constexpr BoardCoord kNoCell{-1, -1};

bool IsStageDecided(const BFStagePlayState& play) { return play.AllMissionsComplete() || play.IsLimitExhausted(); }

// A drag from outside the playable rows warns at most this often.
constexpr float kDragWarningInterval = 1.0f;

// Decides only whether an empty cell may be aimed at. An area skill that is missing from this list
// can still be aimed at blocks, but not at empty cells.
bool IsAreaSkill(BFSkillEffectType type) {
  switch (type) {
    case BFSkillEffectType::BlockDestroyXLine:
    case BFSkillEffectType::BlockDestroyYLine:
    case BFSkillEffectType::BlockDestroyXYLine:
    case BFSkillEffectType::BlockDestroyDiagonal:
    case BFSkillEffectType::BlockDestroyCross:
    case BFSkillEffectType::BlockDestroy5x5:
    case BFSkillEffectType::BlockDestroyDiamond13:
      return true;
    default:
      return false;
  }
}

// What a skill may be aimed at before its own test: the big boxes always, an empty cell for the
// skills that hit an area around it, otherwise a single-cell coloured block.
bool IsAllowedTarget(const BFSkillSlot& skill, const BFBoardBlock& block) {
  if (block.Kind == BlockKind::G_CookieBox2x2 || block.Kind == BlockKind::G_IceBrickBox2x2 ||
      block.Kind == BlockKind::G_Light3x3)
    return true;
  if (block.Color == BlockColor::Empty) return IsAreaSkill(skill.BehaviourType());
  return block.IsSingleCellColored();
}

}  // namespace

// --- entry, exit, step ---

bool BFInputIdlePhase::OnEnter(const PhaseEnterMessage*) {
  // A stage already won or out of its limit takes no input, so the phase moves on before any
  // timer, computer player or move check is started.
  if (IsStageDecided(*m_Context.PlayState)) {
    RequestChange(BFIngamePhaseType::PreEndTurn);
    return true;
  }
  if (m_Context.LogicManager != nullptr) m_Context.LogicManager->IdleClock.Reset();
  // A purchase or a tutorial reward may have changed the boosters since the last turn.
  if (IIngameScreen* screen = Screen(); screen != nullptr && !IsInstant() && !IsReplaying())
    screen->UpdateItemButtonActiveAll();
  // Still being set would mean that the computer's last command came to nothing. A fresh entry has
  // to clear it, or StepComputer would count a command that worked as refused.
  m_ComputerAsked = false;
  m_ReadyShown = false;
  AttachComputerPlayer();
  StartChecks();
  return true;
}

void BFInputIdlePhase::AttachComputerPlayer() {
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  // Called at every entry, but a player who already has a computer keeps it, so the profile and
  // seed below are taken once per attachment.
  if (local == nullptr || local->Computer != nullptr || m_Context.Stage == nullptr || m_Context.Rules == nullptr)
    return;
  BFStageBoardBuilder& stage = *m_Context.Stage;
  BFAIStageParts parts;
  parts.PlayState = m_Context.PlayState;
  parts.Player = local;
  parts.Players = m_Context.Players;
  parts.Board = &stage.Board;
  parts.Scanner = &stage.Scanner;
  parts.InputQueue = m_Context.InputQueue;
  parts.Skills = &m_Context.Rules->Skills;
  parts.StepDown = &stage.System;
  parts.Seed = stage.Random.Seed();
  const BFIngameLogicManager* logic = m_Context.LogicManager;
  // Without a launch record the profile is the default value that StagePlayerSetup gives the
  // field.
  const uint32_t profile = logic != nullptr && logic->StartInfo != nullptr ? logic->StartInfo->PlayerSetup.AIDataUID
                                                                           : StagePlayerSetup{}.AIDataUID;
  BFAIPlayer::AttachToPlayer(*local, profile, parts);
}

// Returns true whenever the computer is in charge, even if it only waits; Step then skips the time
// limit, the hint and the arrows. The computer is asked once and m_ComputerAsked is set. If the
// phase is still here later with an empty queue and open input, the command had no effect, and the
// turn is given up.
bool BFInputIdlePhase::StepComputer(IngamePlayer& local) {
  if (!local.IsComputerActive()) return false;
  // Its command runs in the next frame; until then, and while the presentation plays or a
  // charge is still flying, there is nothing to decide.
  const BFStagePlayState& play = *m_Context.PlayState;
  const bool pending = (m_Context.InputQueue != nullptr && m_Context.InputQueue->PendingCount() > 0) ||
                       play.PendingSkillCollectCount > 0 || play.IsSelectMode;
  if (pending || !IsInputOpen()) return true;
  // A command that came to nothing would be asked for again and again: the turn ends instead.
  const bool refused = m_ComputerAsked;
  m_ComputerAsked = false;
  if (refused) ++local.Computer->RefusedCount;
  // The order of the tests matters: after a refusal ComputerAct is not called again, so no second
  // command is queued for a turn that is about to end.
  if (refused || !local.IsComputerReady() || !local.ComputerAct()) {
    // The turn is spent: without the move the stage would come back here for ever.
    SpendMove();
    m_Context.Input->TurnCount = BFTurnCountType::DecTurn;
    RequestChange(BFIngamePhaseType::PreEndTurn);
    return true;
  }
  m_ComputerAsked = true;
  return true;
}

void BFInputIdlePhase::StartChecks() {
  BFStagePlayState& play = *m_Context.PlayState;
  // A turn that is already waiting will end this phase at the next Step, so the board is not
  // searched for moves.
  if (m_Context.Input->HasPendingTurn()) return;
  RearmIdleTimers(false);
  if (!HasPossibleMove()) {
    // A board that has no move even after the shuffle ends the stage as a draw.
    m_DrawReported = true;
    m_Context.Director->EmitNotMatchForceGameEnd();
    play.ClearMovesLeft();
    play.IsNoMoveDraw = true;
    m_Context.Input->TurnCount = BFTurnCountType::DecTurn;
    RequestChange(BFIngamePhaseType::PreEndTurn);
  }
  // The flag keeps this to one time. With a warning turn of 5, it is set on the first entry with 5
  // or fewer moves left; without a logic manager the limit is 0. Stages limited by time are left
  // out.
  if (!play.IsRemainTurnWarned && play.LimitType == StageLimitType::MoveTurn) {
    const int32_t warnAt = m_Context.LogicManager != nullptr ? m_Context.LogicManager->RemainTurnWarningTurn() : 0;
    if (play.MovesLeft <= warnAt) play.IsRemainTurnWarned = true;
  }
}

void BFInputIdlePhase::OnExit() {
  ClearTappedBlock();
  // The possible-move hint ends with the input it was shown for.
  StopIdleTimers();
  LeaveSelectMode();
}

// Starts the waits for the hint and the fall arrows again after the player has acted. With refresh
// set, the views are redrawn first, which also ends a hint on show.
void BFInputIdlePhase::RearmIdleTimers(bool refresh) {
  if (refresh && m_Context.Director != nullptr) m_Context.Director->RefreshAllViews();
  m_HintArmed = true;
  m_ArrowArmed = true;
  if (IsInstant()) return;
  const BFStagePlayState& play = *m_Context.PlayState;
  // The two clocks have different bases: the hint uses the time of this phase, the arrows the play
  // time of the stage. Each must be compared only with its own source.
  m_HintClock = Elapsed();
  m_ArrowClock = m_Context.Flow->GetPlayTime();
  m_HintWait =
      Properties().GetFindPossibleSwapBlockFirstCheckTime(play.FieldLevel, play.Difficulty == StageDifficulty::Daily);
}

void BFInputIdlePhase::StopIdleTimers() {
  if (m_Context.Director != nullptr) m_Context.Director->RefreshAllViews();
  m_HintArmed = false;
  m_ArrowArmed = false;
}

void BFInputIdlePhase::UpdateHint() {
  if (IsInstant() || !m_HintArmed || Elapsed() - m_HintClock < m_HintWait) return;
  // Only the first wait depends on the level and on daily difficulty. With a first wait of 5
  // seconds and an interval of 3, hints come after about 5, 8 and 11 seconds without input.
  m_HintWait = Properties().m_FindPossibleSwapBlockCheckTimeInterval;
  m_HintClock = Elapsed();
  // The previous hint has to end before the search shows a new one, which may be at another place.
  m_Context.Director->RefreshAllViews();
  const BFBoardModel& board = Board();
  m_Context.Rules->Hint.ShowMoveHint(board.MinX(), board.MaxX(), board.MinY(), board.PlayableMaxY());
}

void BFInputIdlePhase::UpdateFallArrows() {
  if (IsInstant() || !m_ArrowArmed || !Board().HasFallDirections()) return;
  // The phase's own time starts over at every entry; the stage's play time spans the turns, so
  // the interval between two showings holds across them.
  BFStagePlayState& play = *m_Context.PlayState;
  const float now = m_Context.Flow->GetPlayTime();
  // Both waits must be over: the one since the arrows were armed and the one since they were last
  // shown in any turn. With waits of 3 and 30 seconds, arrows shown at 100 and armed again at 120
  // pass the first test at 123 but appear only at 130.
  if (now - m_ArrowClock < Properties().m_FullstepdownArrowShowIntervalTimeInInputIdleSec ||
      now - play.LastArrowShowTime < Properties().m_FullstepdownArrowShowIntervalTimeSec)
    return;
  play.LastArrowShowTime = now;
  // One showing per arming; the next one needs RearmIdleTimers, which an action or a new entry
  // calls.
  m_ArrowArmed = false;
  m_Context.Director->EmitCustomFulldownArrow();
}

// The order of the tests sets what goes first: a waiting turn, the look of a charged weapon, the
// replay, the computer player, the time limit, and only then the hint and arrows. Each earlier
// case returns, so at most one of them acts per step.
void BFInputIdlePhase::Step() {
  if (m_Context.Input->HasPendingTurn()) {
    RequestChange(BFIngamePhaseType::PreEndTurn);
    return;
  }
  // A weapon that charged during the last turn shows it before the player moves again; once an
  // entry, so a look that never comes cannot hold the input for ever.
  if (!m_ReadyShown && m_Context.Director->EmitReadyForActiveSkill()) {
    m_ReadyShown = true;
    return;
  }
  IngameCommandLog& log = *m_Context.CommandLog;
  if (log.StartMode != StageStartMode::None) {
    const IngameCommand* next = log.PeekNext();
    // While the log is in a replay mode, an empty log just waits; live play does not start from
    // here.
    if (next == nullptr) return;
    // Copied because applying the command consumes log entries and may record new ones, which
    // could leave the pointer stale.
    const IngameCommand command = *next;
    // A command that fails is not consumed, so it is still the next one at the following step.
    // Only a resumed last stage reports the failure.
    if (!ReplayCommand(command) && log.StartMode == StageStartMode::LoadLastStage) ReportFailedReplay(command);
    return;
  }
  if (IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
      local != nullptr && StepComputer(*local))
    return;
  const BFStagePlayState& play = *m_Context.PlayState;
  if (play.LimitType == StageLimitType::Time && play.TimeLeft <= 0.0f) {
    m_Context.Input->TurnCount = BFTurnCountType::DecTurn;
    RequestChange(BFIngamePhaseType::PreEndTurn);
    return;
  }
  UpdateHint();
  UpdateFallArrows();
}

void BFInputIdlePhase::EndInput(const std::string&) { RequestChange(NextPhase()); }

// --- shared tests ---

bool BFInputIdlePhase::IsInputOpen() const {
  const BFBoardDirector& director = *m_Context.Director;
  // When the presentation is skipped, a busy director does not count, so instant play is not held
  // up by animations.
  const bool busy = !director.SkipsPresentation() && director.IsBusy();
  return !busy && !m_Context.Input->HasPendingTurn() && !m_Context.Flow->IsGameEnding();
}

bool BFInputIdlePhase::IsSwapAllowedNow() const {
  // Blocks still bouncing back from a refused swap do not hold the next one.
  return !m_Context.Director->IsBusyExceptSwapFailed() && !m_Context.Input->HasPendingTurn() &&
         !m_Context.Flow->IsGameEnding() && !m_Context.PlayState->IsSelectMode;
}

// The end of a swap or a bomb tap. Skills and boosters use FinishKeepTurn instead, which spends no
// move.
void BFInputIdlePhase::CommitMove() {
  SpendMoveWithoutSwap();
  m_Context.PlayState->IsPlayStarted = true;
}

// Goes to the block loop directly, because a skill or booster has already changed the board and
// only the consequences are left to resolve.
void BFInputIdlePhase::FinishKeepTurn() {
  m_Context.Input->TurnCount = BFTurnCountType::KeepTurn;
  RequestChange(BFIngamePhaseType::ProcessBlockLoop);
}

IIngameScreen* BFInputIdlePhase::Screen() const {
  return m_Context.Services != nullptr ? m_Context.Services->Screen() : nullptr;
}

bool BFInputIdlePhase::IsReplaying() const {
  return m_Context.CommandLog != nullptr && m_Context.CommandLog->StartMode != StageStartMode::None;
}

void BFInputIdlePhase::ClearTappedBlock() {
  if (IIngameScreen* screen = Screen()) screen->StopSelectedBlockDirect();
  // Uid 0 means that no block is marked, so TapToSwap treats the next tap as a first one.
  m_TappedUid = 0;
}

void BFInputIdlePhase::MarkTappedBlock(const BFBoardBlock& block) {
  m_TappedUid = block.Uid;
  if (IIngameScreen* screen = Screen()) screen->PlaySelectedBlockDirect(block.Position);
}

uint32_t BFInputIdlePhase::UidAt(BoardCoord cell) const {
  // Lets kNoCell pass through as uid 0, the value that stands for no target in skill calls and
  // recorded commands.
  if (cell.X < 0 || cell.Y < 0) return 0;
  const BFBoardBlock* block = Board().GetBlock(cell.X, cell.Y);
  return block != nullptr ? block->Uid : 0;
}

BoardCoord BFInputIdlePhase::CellOf(uint32_t uid) const {
  // One look over the board: a move asks for both of its cells.
  const BFBoardBlock* block = Board().FindBlockByUid(uid);
  return block != nullptr ? block->Position : kNoCell;
}

// --- swaps ---

bool BFInputIdlePhase::CheckPair(BoardCoord a, BoardCoord b) {
  // The cells must share an edge. (2,3) and (2,4) give 1 and pass; (2,3) and (3,4) give 2 and
  // fail, and so does a cell paired with itself, which gives 0.
  if (std::abs(a.X - b.X) + std::abs(a.Y - b.Y) != 1) return false;
  if (Properties().m_DebugSwapMode) return true;
  BFBoardModel& board = Board();
  if (!board.IsPlayableCell(a.X, a.Y)) return false;
  // The two cells are not treated alike: the first must be playable, while the second may lie
  // outside the playable cells when extended swaps are on. Callers must keep the order of source
  // and target.
  if (!board.IsPlayableCell(b.X, b.Y) && !Properties().m_UseExtendSwap) return false;
  if (board.GetBlock(a.X, a.Y) == nullptr || board.GetBlock(b.X, b.Y) == nullptr) return false;
  // Tested last, so the warning appears only for a pair that nothing but the wall keeps apart. The
  // other refusals are silent.
  if (board.HasWallBetween(a, b)) {
    m_Context.Director->EmitImpossibleSwapBlockWarning(b, true);
    return false;
  }
  return true;
}

// Only checks a swap and passes it on as cells; the blocks change places later, in ApplySwap or
// SwapDirect. Uid 0 and a block paired with itself are dropped at once.
void BFInputIdlePhase::RequestSwap(uint32_t source, uint32_t target) {
  if (source == 0 || source == target || m_Context.PlayState->IsSelectMode || m_Context.Flow->IsGameEnding()) return;
  // A waiting turn does not always refuse the swap: while the board is still resolving it, the
  // swap may join in through TryCascadeSwap.
  if (m_Context.Input->HasPendingTurn()) {
    TryCascadeSwap(source, target);
    return;
  }
  if (!IsSwapAllowedNow() || m_Context.Director->IsEitherViewBusy(source, target)) return;
  const BoardCoord a = CellOf(source);
  const BoardCoord b = CellOf(target);
  if (a.X < 0 || b.X < 0 || !CheckPair(a, b)) return;
  m_Context.Flow->OnSwapRequestedDirect(a, b);
}

void BFInputIdlePhase::ApplySwap(BoardCoord a, BoardCoord b) {
  IngameInputState& input = *m_Context.Input;
  if (input.HasPendingTurn()) return;
  ClearTappedBlock();
  RearmIdleTimers(true);
  if (Properties().m_DebugSwapMode) return;
  BFBoardModel& board = Board();
  BFStageBoardBuilder& stage = *m_Context.Stage;
  // The uids are read before the blocks trade places, because afterwards each cell holds the other
  // block. They go into the failure notice and into the recorded command, where replay uses them
  // to find the cells again.
  const uint32_t uid1 = UidAt(a);
  const uint32_t uid2 = UidAt(b);
  if (uid1 == 0 || uid2 == 0) return;
  // A combination of two specials is played in place from the swap cells.
  if (!stage.Scanner.AnyPatternAllowsSwap(a, b)) {
    // A refused swap leaves the board untouched, spends no move and records nothing; the player
    // only sees the blocks bounce back.
    if (!stage.Scanner.IsValidSwap(a, b)) {
      input.ResetCells();
      m_Context.Director->StopFrogHighlights();
      m_Context.Director->EmitSwapFailed(uid1, uid2);
      return;
    }
    if (!board.SwapBlocks(a.X, a.Y, b.X, b.Y)) return;
    MarkBoardChanged();
    board.GetBlock(a.X, a.Y)->MarkSwapped();
    board.GetBlock(b.X, b.Y)->MarkSwapped();
    m_Context.Director->EmitSwapSuccess(board.GetBlock(a.X, a.Y)->Uid, board.GetBlock(b.X, b.Y)->Uid);
  }
  MarkBoardChanged();
  // This leaves the turn waiting. The replay relies on it, since it reads HasPendingTurn to learn
  // whether the swap was accepted.
  input.SetSwapCells(a, b);
  input.ClearDragSource();
  CommitMove();
  RecordCommand(IngameCommandType::SwapBlock, uid1, uid2, 0);
}

// Handles a swap made while an earlier turn is still being resolved. It needs a pending swap
// match, unfinished missions and at least one move left.
void BFInputIdlePhase::TryCascadeSwap(uint32_t source, uint32_t target) {
  const BFStagePlayState& play = *m_Context.PlayState;
  if (play.IsSelectMode || play.AllMissionsComplete() || play.MovesLeft <= 0) return;
  if (!m_Context.Flow->IsSwapMatchPending()) return;
  const BoardCoord a = CellOf(source);
  const BoardCoord b = CellOf(target);
  if (a.X < 0 || b.X < 0 || !CheckPair(a, b)) return;
  BFStageBoardBuilder& stage = *m_Context.Stage;
  // Two specials that would combine are not accepted during a running turn. They are ignored
  // without the bounce that an ordinary invalid swap gets.
  if (stage.Scanner.AnyPatternAllowsSwap(a, b)) return;
  if (stage.Scanner.IsValidSwap(a, b)) {
    SwapDirect(a, b);
    return;
  }
  m_Context.Input->ClearDragSource();
  m_Context.Director->EmitSwapFailed(source, target);
}

void BFInputIdlePhase::OnDragStart(uint32_t uid) {
  if (!IsInputOpen() || !IsSwapAllowedNow()) return;
  // The stage's play time spans the turns, so the interval holds across them.
  const float now = m_Context.Flow->GetPlayTime();
  // The flag lets the first drag warn whatever the time is. After a warning at 10.0 seconds, a
  // drag at 10.6 stays quiet and one at 11.0 warns again.
  if (m_DragWarned && now - m_LastDragWarning < kDragWarningInterval) return;
  const BFBoardBlock* block = Board().FindBlockByUid(uid);
  if (block == nullptr) return;
  const BoardCoord cell = block->Position;
  const BFBoardModel& board = Board();
  // Only a cell that is open but not playable deserves the warning. A drag from a playable cell is
  // an ordinary swap, which RequestSwap handles.
  if (!board.IsOpenCell(cell.X, cell.Y) || board.IsPlayableCell(cell.X, cell.Y)) return;
  m_Context.Director->EmitImpossibleSwapBlockWarning(cell, false);
  m_DragWarned = true;
  m_LastDragWarning = now;
}

// --- taps ---

bool BFInputIdlePhase::OnBlockTap(uint32_t uid) {
  if (!IsInputOpen()) return false;
  // The target taps come first and each gives up at once when its own select mode is off. A
  // refused target in select mode returns false, and the IsSelectMode test below then keeps it
  // from becoming a swap.
  if (SkillTargetTap(uid) || ItemTargetTap(uid)) return true;
  return !m_Context.PlayState->IsSelectMode && TapToSwap(uid);
}

bool BFInputIdlePhase::TapToSwap(uint32_t uid) {
  BFBoardModel& board = Board();
  const BFBoardBlock* block = board.FindBlockByUid(uid);
  if (block == nullptr) return false;
  const BoardCoord cell = block->Position;
  // Tested before the marks, so a bomb goes off on a single tap even when another block is marked.
  if (block->IsActiveGimmickBomb()) {
    SelectActiveBlock(cell);
    return true;
  }
  const bool empty = block->Color == BlockColor::Empty;
  // An empty cell can be the second tap of a swap but not the first, since there is no block to
  // mark.
  if ((empty && m_TappedUid == 0) || (!empty && !block->IsSwappable()) || !board.IsPlayableCell(cell.X, cell.Y))
    return false;
  if (m_TappedUid == uid) {
    ClearTappedBlock();
    return true;
  }
  if (m_TappedUid != 0) {
    // Kept in a local because ClearTappedBlock sets the member to 0.
    const uint32_t marked = m_TappedUid;
    const BoardCoord from = CellOf(marked);
    ClearTappedBlock();
    // A pair that fails the check is not an error: the tapped block becomes the new mark. With
    // (2,3) marked, a tap on (5,5) is 5 steps away, so the mark moves there.
    if (from.X >= 0 && CheckPair(from, cell)) {
      m_Context.Flow->OnSwapRequestedDirect(from, cell);
      return true;
    }
    if (empty) return true;
  }
  if (!block->HasOverlay() && !block->IsGimmick()) MarkTappedBlock(*block);
  return false;
}

bool BFInputIdlePhase::SelectActiveBlock(BoardCoord cell) {
  if (m_Context.Input->HasPendingTurn()) return false;
  ClearTappedBlock();
  RearmIdleTimers(true);
  const BFBoardBlock* block = Board().GetBlock(cell.X, cell.Y);
  // Tested again although TapToSwap did so, because replay comes here directly with a cell found
  // from a recorded uid.
  if (block == nullptr || !block->IsActiveGimmickBomb()) return false;
  MarkBoardChanged();
  m_Context.Input->SetSelectedCell(cell);
  RecordCommand(IngameCommandType::SelectActiveBlock, block->Uid, 0, 0);
  CommitMove();
  return true;
}

// --- the weapon skill ---

BFSkillSlot* BFInputIdlePhase::WeaponSkill() const {
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  return local != nullptr ? local->Items.WeaponSkillAt(0) : nullptr;
}

void BFInputIdlePhase::EnterSelectMode(BFSkillSlot* skill, uint32_t skillUid, uint32_t itemId) {
  // Every block of the window the skill cannot take: outside the playable rows, or refused.
  m_Context.Rules->Skills.CollectTargets(Board(), skill, m_ValidTargets, &m_MaskedTargets);
  // Only the refused blocks are needed, to grey them out. Each tap is judged anew by TargetTap, so
  // the list of valid targets is dropped.
  m_ValidTargets.clear();
  // One of the two ids is 0, and the other tells later taps whether SkillTargetTap or
  // ItemTargetTap is to handle them.
  m_SelectSkillUid = skillUid;
  m_SelectItemId = itemId;
  m_FirstTargetUid = 0;
  if (IIngameScreen* screen = Screen()) {
    screen->StartBlockSelectMode(false);
    screen->SetActiveItemCancelBtn(itemId != 0);
    screen->SetActiveSkillCancelBtn(skillUid != 0);
    screen->SetBlockModeCancelBtnPosition(skillUid, itemId);
  }
  // The hint on show ends before the masked blocks turn grey.
  StopIdleTimers();
  m_Context.PlayState->IsSelectMode = true;
  m_Context.Director->FlagBlockViews(&m_MaskedTargets);
  ClearTappedBlock();
  m_MaskedTargets.clear();
}

// Can be called from any path. The ids and the first target are always cleared, but the screen,
// the grey views and the timers are touched only if the mode was on.
void BFInputIdlePhase::LeaveSelectMode() {
  const bool wasOn = m_Context.PlayState != nullptr && m_Context.PlayState->IsSelectMode;
  m_SelectSkillUid = 0;
  m_SelectItemId = 0;
  m_FirstTargetUid = 0;
  if (!wasOn) return;
  ClearTappedBlock();
  if (IIngameScreen* screen = Screen()) screen->CancelBlockSelectMode();
  m_Context.PlayState->IsSelectMode = false;
  if (m_Context.Director != nullptr) m_Context.Director->ClearGrayViews();
  // EnterSelectMode stopped the timers, so without this the hint would stay off for the rest of
  // the input.
  RearmIdleTimers(false);
}

void BFInputIdlePhase::CancelSelectMode() { LeaveSelectMode(); }

void BFInputIdlePhase::OnSkillButton(bool) {
  // A second press cancels. It comes before the test for open input, so the mode can be left even
  // while the board is busy.
  if (m_SelectSkillUid != 0) {
    LeaveSelectMode();
    return;
  }
  if (!IsInputOpen() || m_Context.PlayState->IsSelectMode || m_Context.PlayState->PendingSkillCollectCount > 0) return;
  BFSkillSlot* slot = WeaponSkill();
  if (slot == nullptr || !slot->HasSkillData() || !m_Context.PlayState->IsSkillEnabled || !slot->IsCharged()) return;
  // Only a skill whose target the player picks enters select mode. One that picks at random, or
  // needs no target, runs at once with both uids 0.
  if (slot->ActivateType() == BFSkillActivateType::Select && !slot->IsSelectRandom()) {
    EnterSelectMode(slot, slot->SkillUid(), 0);
    return;
  }
  RunWeaponSkill(0, 0);
}

bool BFInputIdlePhase::RunWeaponSkill(uint32_t uid1, uint32_t uid2) {
  BFSkillSlot* slot = WeaponSkill();
  if (slot == nullptr) return false;
  RearmIdleTimers(true);
  // A refused skill returns before anything is recorded or ended, so select mode stays on and
  // another target can be tapped.
  if (!UseSkill(slot, uid1, uid2)) return false;
  LeaveSelectMode();
  // The skill uid takes the first value and the targets the second and third; ReplayCommand reads
  // them back from the same places.
  RecordCommand(IngameCommandType::UseSkill, slot->SkillUid(), uid1, uid2);
  FinishKeepTurn();
  return true;
}

bool BFInputIdlePhase::SkillTargetTap(uint32_t uid) {
  if (m_SelectSkillUid == 0) return false;
  BFSkillSlot* slot = WeaponSkill();
  if (slot == nullptr) {
    LeaveSelectMode();
    return false;
  }
  return TargetTap(*slot, uid, [this](uint32_t first, uint32_t second) { RunWeaponSkill(first, second); });
}

// Shared by the weapon skill and the boosters, which differ only in what use does. A skill with
// one target calls it with uid and 0, a skill with two targets only once both are known.
bool BFInputIdlePhase::TargetTap(BFSkillSlot& skill, uint32_t uid, const std::function<void(uint32_t, uint32_t)>& use) {
  const BFBoardBlock* block = Board().FindBlockByUid(uid);
  if (block == nullptr) return false;
  const BoardCoord cell = block->Position;
  auto warn = [this, cell] { m_Context.Director->EmitImpossibleSelectBlockWarning(cell); };
  if (!Board().IsPlayableCell(cell.X, cell.Y) || !IsAllowedTarget(skill, *block)) {
    warn();
    return false;
  }
  BFSkillExecutor& skills = m_Context.Rules->Skills;
  if (skill.IsSelectTwice()) {
    // The same block twice only warns; the first choice stands.
    if (uid == m_FirstTargetUid) {
      warn();
      return true;
    }
    // If the second block does not fit the first, it is tried as a new first choice. After A, a
    // tap on B either uses A and B, replaces A with B, or warns and keeps A.
    if (m_FirstTargetUid != 0 && skills.CanSecondTarget(&skill, m_FirstTargetUid, uid)) {
      use(m_FirstTargetUid, uid);
      return true;
    }
    if (!skills.CanFirstTarget(&skill, uid)) {
      warn();
      return true;
    }
    m_FirstTargetUid = uid;
    MarkTappedBlock(*block);
    return true;
  }
  if (!skills.CanFirstTarget(&skill, uid)) {
    warn();
    return false;
  }
  use(uid, 0);
  return true;
}

// The skill uid passed in is ignored: the skill in weapon slot 0 is used. Charge and open input
// are tested here because RunWeaponSkill does not test them itself.
void BFInputIdlePhase::UseSkillForAI(uint32_t, uint32_t target1, uint32_t target2) {
  if (!IsInputOpen() || m_Context.PlayState->IsSelectMode) return;
  BFSkillSlot* slot = WeaponSkill();
  if (slot == nullptr || !slot->HasSkillData() || !slot->IsCharged()) return;
  RunWeaponSkill(target1, target2);
}

// --- items ---

BFSkillSlot* BFInputIdlePhase::ItemSkill(uint32_t itemId) const {
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  IngameItemSlot* slot = local != nullptr ? local->Items.FindItem(itemId) : nullptr;
  return slot != nullptr ? local->Items.FindItemSkill(slot->SkillUid()) : nullptr;
}

void BFInputIdlePhase::OnItemButton(uint32_t itemId) {
  if (m_SelectItemId == itemId && itemId != 0) {
    LeaveSelectMode();
    return;
  }
  if (!IsInputOpen() || m_Context.PlayState->IsSelectMode) return;
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  IngameItemSlot* slot = local != nullptr ? local->Items.FindItem(itemId) : nullptr;
  BFSkillSlot* skill = ItemSkill(itemId);
  if (slot == nullptr || skill == nullptr || !skill->HasSkillData()) return;
  // During the finish time an empty slot does nothing. At other times it skips select mode and
  // goes on to UseItem without cells.
  if (slot->TotalCount() <= 0 && m_Context.PlayState->IsFinishTime) return;
  if (skill->ActivateType() == BFSkillActivateType::Select && !skill->IsSelectRandom() && slot->TotalCount() > 0) {
    EnterSelectMode(skill, 0, itemId);
    return;
  }
  m_Context.Flow->UseItem(local->PlayerId(), itemId, kNoCell, kNoCell);
}

bool BFInputIdlePhase::ItemTargetTap(uint32_t uid) {
  if (m_SelectItemId == 0) return false;
  // Copied, since LeaveSelectMode sets the member to 0 and the callback below still needs the id
  // after that.
  const uint32_t itemId = m_SelectItemId;
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  IngameItemSlot* slot = local != nullptr ? local->Items.FindItem(itemId) : nullptr;
  BFSkillSlot* skill = ItemSkill(itemId);
  // The count is tested again because it may have changed since the button was pressed.
  if (slot == nullptr || slot->TotalCount() <= 0 || skill == nullptr) {
    LeaveSelectMode();
    return false;
  }
  const std::string playerId = local->PlayerId();
  return TargetTap(*skill, uid, [this, playerId, itemId](uint32_t first, uint32_t second) {
    // The cells are looked up before select mode ends, as the flow takes a booster's targets as
    // cells and not as uids.
    const BoardCoord a = CellOf(first);
    const BoardCoord b = second != 0 ? CellOf(second) : kNoCell;
    LeaveSelectMode();
    m_Context.Flow->UseItem(playerId, itemId, a, b);
  });
}

void BFInputIdlePhase::UseItemAt(uint32_t itemId, BoardCoord cell1, BoardCoord cell2) {
  if (m_Context.Input->HasPendingTurn()) return;
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  IngameItemSlot* slot = local != nullptr ? local->Items.FindItem(itemId) : nullptr;
  BFSkillSlot* skill = ItemSkill(itemId);
  if (slot == nullptr || skill == nullptr || slot->TotalCount() <= 0) return;
  const uint32_t uid1 = UidAt(cell1);
  const uint32_t uid2 = UidAt(cell2);
  BFSkillExecutor& skills = m_Context.Rules->Skills;
  // Asked before the board is marked as changed, so a target that no longer fits costs nothing.
  if (!skills.CanExecute(skill, uid1, uid2)) return;
  RearmIdleTimers(true);
  MarkBoardChanged();
  if (!skills.Execute(skill, uid1, uid2, BFSkillUseSource::UseItem)) return;
  // The booster is taken from the slot only after Execute succeeded; a failure above leaves the
  // count and the log as they were.
  slot->ConsumeOne();
  LeaveSelectMode();
  // The log holds the item's position among the player's items, not its id. For the item at index
  // 2 it stores 2, and replay turns that back into an id with ItemAt.
  RecordCommand(IngameCommandType::UseItem, static_cast<uint32_t>(local->Items.ItemIndex(itemId)), uid1, uid2);
  FinishKeepTurn();
}

void BFInputIdlePhase::AddPurchasedItem(uint32_t itemId, int32_t count, uint32_t commandType) {
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  IngameItemSlot* slot = local != nullptr ? local->Items.FindItem(itemId) : nullptr;
  if (slot == nullptr || count <= 0) return;
  slot->SetOwnedCount(slot->OwnedCount() + count);
  // The caller passes the command type so that replay can tell a purchase that ends the turn from
  // one that only adds to the count.
  RecordCommand(static_cast<IngameCommandType>(commandType), static_cast<uint32_t>(local->Items.ItemIndex(itemId)),
                static_cast<uint32_t>(count), 0);
}

void BFInputIdlePhase::BuyItemFromShop(uint32_t itemId, int32_t count) {
  AddPurchasedItem(itemId, count, static_cast<uint32_t>(IngameCommandType::BuyItemConsumeItemShop));
  // The purchase ends the turn without a move.
  m_Context.Input->TurnCount = BFTurnCountType::KeepTurn;
  RequestChange(BFIngamePhaseType::PreEndTurn);
}

// --- revival and replay ---

void BFInputIdlePhase::Revive(const std::string&, bool isAds) {
  BFStagePlayState& play = *m_Context.PlayState;
  MarkBoardChanged();
  play.ApplyRevival(isAds);
  play.CountRevival();
  play.IsCleared = false;
  RecordCommand(IngameCommandType::Revival, isAds ? 1u : 0u, 0, 0);
  // The stage goes on from the start of a turn, not from its end, since the revival itself is not
  // a move.
  m_Context.Flow->ChangePhase(BFIngamePhaseType::PreStartTurn, nullptr);
}

// Returns whether the command took effect and consumes it only then, with one exception for swaps
// made during a fall. Blocks are recorded by uid, so a replay works only if the board gives its
// blocks the same uids as in the recorded play.
bool BFInputIdlePhase::ReplayCommand(const IngameCommand& command) {
  IngameCommandLog& log = *m_Context.CommandLog;
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  auto itemAt = [local](uint32_t index) -> uint32_t {
    IngameItemSlot* slot = local != nullptr ? local->Items.ItemAt(static_cast<int32_t>(index)) : nullptr;
    return slot != nullptr ? slot->ItemUid() : 0;
  };
  bool applied = false;
  switch (command.Type) {
    case IngameCommandType::SwapBlock: {
      const BoardCoord a = CellOf(command.Value1);
      const BoardCoord b = CellOf(command.Value2);
      if (a.X >= 0 && b.X >= 0) ApplySwap(a, b);
      // ApplySwap returns nothing, so success is read from the turn it leaves waiting.
      applied = m_Context.Input->HasPendingTurn();
      break;
    }
    // True once enough falls have happened: with a third value of 4, counts 0 to 3 give false and
    // 4 gives true. Returning here skips ConsumeCurrent, so the entry is still there for the
    // resolution.
    case IngameCommandType::SwapBlockInDirect:
      // Applied by the resolution when its fall comes; not consumed here.
      return m_Context.PlayState->TotalStepDownCount >= command.Value3;
    case IngameCommandType::SelectActiveBlock:
      applied = SelectActiveBlock(CellOf(command.Value1));
      break;
    case IngameCommandType::UseItem: {
      const uint32_t itemId = itemAt(command.Value1);
      // An unused second target was recorded as 0. CellOf makes it kNoCell, and UseItemAt turns
      // that back into 0.
      UseItemAt(itemId, CellOf(command.Value2), CellOf(command.Value3));
      applied = m_Context.Input->HasPendingTurn();
      break;
    }
    case IngameCommandType::UseSkill:
      applied = RunWeaponSkill(command.Value2, command.Value3);
      break;
    case IngameCommandType::BuyItemConsumeItemShop: {
      const uint32_t itemId = itemAt(command.Value1);
      // An index that matches no item leaves applied false, so the command stays in the log and
      // Step sees the failure.
      if (itemId == 0) break;
      BuyItemFromShop(itemId, static_cast<int32_t>(command.Value2));
      applied = true;
      break;
    }
    case IngameCommandType::BuyItemCashShop: {
      const uint32_t itemId = itemAt(command.Value1);
      if (itemId == 0) break;
      AddPurchasedItem(itemId, static_cast<int32_t>(command.Value2), static_cast<uint32_t>(command.Type));
      applied = true;
      break;
    }
    case IngameCommandType::Revival:
      break;
  }
  if (applied) log.ConsumeCurrent();
  return applied;
}
