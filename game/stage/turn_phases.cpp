/*
 * Runs the phases of a stage as step machines: a Step call does the current step, then picks the
 * next one or requests another phase. After the start presentation, a turn goes from PreStartTurn,
 * which stores a snapshot, moves the board window and settles the board, through StartTurn and,
 * when no move exists, ShuffleBlock to ProcessBlockLoop, then to PreEndTurn and EndTurn. Falls and
 * matches alternate in three of these phases until no match is left. The phases share the
 * context's board, play state, command log and rules, and use MarkBoardChanged to say that a board
 * is no longer quiet.
 */
#include "game/stage/turn_phases.h"

#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/tutorial_records.h"
#include "game/pipeline/board_director.h"
#include "game/player/player_state.h"
#include "game/player/tutorial_progress.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/railroad_path.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/resolve/skill_slot.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/model/block_event.h"
#include "game/stage/ingame_board_util.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_input.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/ingame_player.h"
#include "game/stage/ingame_rules.h"
#include "game/stage/play_snapshot.h"
#include "game/stage/stage_board_builder.h"
#include "game/stage/stage_messages.h"

#include <algorithm>

namespace {

// A duck this many rows or fewer below the window's top keeps the window where it is.
constexpr int32_t kDuckRowsBelowTop = 7;

// True for a win as well as for a used-up limit; either one keeps the turn from going on to
// further moves or end-turn gimmicks.
bool IsStageDecided(const BFStagePlayState& play) { return play.AllMissionsComplete() || play.IsLimitExhausted(); }

BFTutorialProgressModule* TutorialProgressOrNull() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  return player != nullptr ? player->GetModule<BFTutorialProgressModule>() : nullptr;
}

// The triggers a normal stage raises when its start is done (also a resumed one; only the
// skill trigger waits for the live play); none for daily and infinite stages.
std::vector<TutorialTrigger> StageStartTriggers(const BFIngamePhaseContext& context) {
  const BFIngameLogicManager* logic = context.LogicManager;
  const StageStartInfo* start = logic != nullptr ? logic->StartInfo.get() : nullptr;
  if (start == nullptr || start->StageKind != StageKind::Normal || start->IsInfinite) return {};
  const uint32_t stage = start->StageMap.StageUid;
  const uint32_t weapon = context.Players != nullptr ? context.Players->LocalWeaponUid() : 0u;
  std::vector<TutorialTrigger> triggers;
  if (!logic->IsReplaying()) triggers.push_back({TutorialStartConditionType::IngameUseSkill, stage});
  triggers.push_back({TutorialStartConditionType::IngameStageStart, stage});
  triggers.push_back({TutorialStartConditionType::IngameStageStartForFreeWeapon, stage, weapon});
  return triggers;
}

}  // namespace

// --- StartGame ---

bool BFStartGamePhase::OnEnter(const PhaseEnterMessage*) {
  m_Step = StartGameStep::StartDirect;
  // A resumed stage replays from the top, so the view does not move to the starting round.
  m_MultiRound = Board().IsMultiRound() && !IsReplaying();
  if (m_MultiRound) {
    // The board opens on its top and scrolls down to the starting round: every row is shown
    // for the scroll, and no idle particle plays while it moves.
    m_Context.Director->ShowViewsInRows(0, Board().Height());
    m_Context.Director->StopIdleParticles();
  }
  return true;
}

void BFStartGamePhase::PlayStageStartDirect() {
  BFBoardDirector& director = *m_Context.Director;
  if (director.SkipsPresentation()) return;
  auto* record = director.CreateEvent<StageStartDirectEvent>(BFRenderEventType::StageStartDirect);
  if (record == nullptr) return;
  record->TutorialPending = IsStageStartTutorialPending();
  const IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  record->BoostIds.clear();
  record->BoostIds.reserve(GameConstants::BoostItemUIDList.size());
  // Each booster of the constant list gets an entry in list order, with 0 where the local player
  // has no boost skill for it, so the position still tells which booster is meant. If the list is
  // 5, 6, 7 and only 6 is there, the record holds 0, 6, 0.
  for (const uint32_t id : GameConstants::BoostItemUIDList)
    record->BoostIds.push_back(local != nullptr && local->Items.FindBoostSkillBySource(id) != nullptr ? id : 0u);
  record->Delay = 0.0f;
  director.SubmitEvent(record);
  // A second step in the frame, so the direction starts at once.
  director.UpdateFrame();
}

// Queries the triggers that RaiseStageStartTriggers applies later, without applying them. The
// skill trigger is left out, so a tutorial waiting on that trigger alone does not count as pending
// here.
bool BFStartGamePhase::IsStageStartTutorialPending() const {
  const BFTutorialProgressModule* progress = TutorialProgressOrNull();
  if (progress == nullptr) return false;
  for (const TutorialTrigger& trigger : StageStartTriggers(m_Context))
    if (trigger.Type != TutorialStartConditionType::IngameUseSkill && progress->QueryTrigger(trigger)) return true;
  return false;
}

void BFStartGamePhase::RaiseStageStartTriggers() const {
  // Raised here, so a tutorial the presentation locked the screen for is made ready to start.
  BFTutorialProgressModule* progress = TutorialProgressOrNull();
  if (progress == nullptr) return;
  for (const TutorialTrigger& trigger : StageStartTriggers(m_Context)) progress->ApplyTrigger(trigger);
}

// Hands out the tools of the first ready tutorial, so it has to run after RaiseStageStartTriggers,
// which can make one ready. An empty trigger list, as for daily and infinite stages, ends it at
// once even if some tutorial is ready.
void BFStartGamePhase::ApplyTutorialStartRewards() {
  if (StageStartTriggers(m_Context).empty()) return;
  BFTutorialProgressModule* progress = TutorialProgressOrNull();
  const TutorialProgress* current = progress != nullptr ? progress->FirstReady() : nullptr;
  if (current == nullptr || current->GetData() == nullptr) return;
  const auto& rewards = current->GetData()->StartRewardDataList;
  IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
  bool itemsChanged = false;
  for (const auto& reward : rewards) {
    if (reward == nullptr || local == nullptr) continue;
    switch (reward->TutorialStartRewardType) {
      case TutorialStartRewardType::Skill:
        if (BFSkillSlot* skill = local->Items.WeaponSkillAt(0)) {
          skill->FillCharge();
          itemsChanged = true;
        }
        break;
      case TutorialStartRewardType::ConsumeItem:
        // Value1 names the item and Value2 is passed on as the owned count itself, not as an
        // amount to add. A count of 0 or less, or an item without a slot, changes nothing.
        if (IngameItemSlot* slot = local->Items.FindItem(reward->Value1); slot != nullptr && reward->Value2 > 0) {
          slot->SetOwnedCount(reward->Value2);
          itemsChanged = true;
        }
        break;
      // Changes no item here, but such an entry still makes the list non-empty and so turns
      // snapshots off below.
      case TutorialStartRewardType::Reward:
        break;
    }
  }
  // A stage whose tutorial handed out its tools is not resumed half-way.
  if (!rewards.empty()) m_Context.PlayState->IsSnapshotEnabled = false;
  // Reached for any ready tutorial with data, also one without rewards, so the queued commands are
  // dropped in that case too.
  m_Context.CommandLog->ClearQueue();
  if (itemsChanged && m_Context.Services != nullptr) m_Context.Services->SyncItemCounts();
}

void BFStartGamePhase::Step() {
  switch (m_Step) {
    case StartGameStep::StartDirect:
      PlayStageStartDirect();
      m_Step = StartGameStep::EndStageDirect;
      break;
    case StartGameStep::EndStageDirect:
      m_Step = m_MultiRound ? StartGameStep::MultiRoundMoveToStart : StartGameStep::EndDirect;
      break;
    case StartGameStep::MultiRoundMoveToStart:
      if (!m_Context.Director->SkipsPresentation())
        if (BFRenderEvent* record = m_Context.Director->CreateEvent(BFRenderEventType::MoveToStartMultiRound)) {
          record->Delay = 0.0f;
          m_Context.Director->SubmitEvent(record);
        }
      m_Step = StartGameStep::EndDirect;
      break;
    case StartGameStep::EndDirect:
      // The triggers come first because the rewards look for a ready tutorial. The phase then
      // requests None and leaves the choice of what follows to the flow.
      RaiseStageStartTriggers();
      ApplyTutorialStartRewards();
      RequestChange(BFIngamePhaseType::None);
      m_Context.Flow->OnStartGameDone();
      break;
  }
}

// --- PreStartTurn ---

bool BFPreStartTurnPhase::OnEnter(const PhaseEnterMessage*) {
  // A replay that has run out is ended first, so the snapshot check below already sees live play.
  EndReplayIfDone();
  const StageStartInfo* start = m_Context.LogicManager != nullptr ? m_Context.LogicManager->StartInfo.get() : nullptr;
  if (start != nullptr && m_Context.Services != nullptr &&
      BFBoardUtil::CanStorePlaySnapshot(*m_Context.PlayState, *m_Context.CommandLog, *start)) {
    // The cast cuts the fraction off: 41.9 seconds are stored as 41.
    const int32_t seconds = static_cast<int32_t>(m_Context.Flow->GetPlayTime());
    // Built from the start record, the command log, the seed and the time, not from the board,
    // since a resume rebuilds the board by replaying the commands.
    if (auto snapshot =
            BFBoardUtil::BuildPlaySnapshot(start, m_Context.CommandLog, m_Context.Stage->Random.Seed(), seconds))
      m_Context.Services->StorePlaySnapshot(*snapshot);
  }
  m_Step = PreStartTurnStep::NextRound;
  m_RetryNextRound = false;
  return true;
}

void BFPreStartTurnPhase::Step() {
  BFBoardModel& board = Board();
  BFStagePlayState& play = *m_Context.PlayState;
  // A turn that starts on the quiet board the last one left keeps it quiet: only what these
  // steps change marks it.
  switch (m_Step) {
    case PreStartTurnStep::NextRound: {
      const int32_t top = board.MinY();
      const int32_t bottom = board.MaxY();
      // Set before the call because NextRound can choose another step: ClearFinishedRound sends
      // the phase to FullStepDown. Setting it afterwards would lose that choice, and the check
      // below uses the difference to see that something was hit although the window stayed.
      m_Step = PreStartTurnStep::FirstProcess;
      NextRound();
      if (board.MinY() != top || board.MaxY() != bottom || m_Step != PreStartTurnStep::FirstProcess) MarkBoardChanged();
      break;
    }
    case PreStartTurnStep::FirstProcess: {
      ResetTurnCounters();
      m_Context.Input->ResetTurn();
      play.ResetTurnGradePoint();
      play.ClearTurnSuppliedKinds();
      if (!m_Context.Rules->Processor.MergedSpecials().empty()) MarkBoardChanged();
      m_Context.Rules->Processor.ClearMergedSpecials();
      // Asked for on this phase's first turn and only while no move is used. The flag is set
      // either way, so later turns do not ask again.
      if (!m_FirstTurnDone && play.MovesUsed == 0) m_Context.Director->EmitEmotionForcePlay(false);
      m_FirstTurnDone = true;
      RebuildGimmickLists();
      // Line decreasers wait until the window has reached the board's last row. With a height of
      // 20 and a MaxY of 12 there are rounds left, and their step is skipped.
      const bool roundsLeft = board.IsMultiRound() && board.MaxY() < board.Height();
      m_Step = roundsLeft ? PreStartTurnStep::GimmickSystem : PreStartTurnStep::LineDecreaser;
      break;
    }
    case PreStartTurnStep::LineDecreaser:
      board.CollectNewLineDecreasers();
      if (!board.NewLineDecreasers().empty()) MarkBoardChanged();
      // The row count follows the number of tracked gimmicks. The old count is kept because the
      // arrival event takes both, and the list of new ones is cleared only after the checks have
      // used it.
      if (board.TrackedGimmickCount() != board.LineDecreaserRows()) {
        const int32_t before = board.LineDecreaserRows();
        board.SetLineDecreaserRows(board.TrackedGimmickCount());
        MarkBoardChanged();
        SubmitLineDecreaserArrival(before, board.LineDecreaserRows());
      }
      board.ClearNewLineDecreasers();
      m_Step = PreStartTurnStep::GimmickSystem;
      break;
    case PreStartTurnStep::GimmickSystem:
      // Counted before the player moves; the spread itself runs in the GimmickProcess step at the
      // end of the turn.
      m_Context.Rules->Spread.CountAll();
      m_Step = PreStartTurnStep::FullStepDown;
      break;
    case PreStartTurnStep::FullStepDown:
      FullStepDown();
      m_Step = PreStartTurnStep::Match;
      break;
    case PreStartTurnStep::Match:
      // Leaves the step as it is, so the next call comes back here until the pending actions are
      // done.
      if (!NoPendingActions()) return;
      // As the match step would, also when a quiet board skips it: the move's first quest record
      // is shown.
      m_Context.Rules->Processor.AllowQuestEvent();
      // A match can open gaps, so the fall runs again. The retry flag is looked at only once
      // nothing matches any more, so the round change is tried again on a settled board.
      if (ResolveMatches()) {
        m_Step = PreStartTurnStep::FullStepDown;
      } else if (m_RetryNextRound) {
        m_RetryNextRound = false;
        m_Step = PreStartTurnStep::NextRound;
      } else {
        m_Step = PreStartTurnStep::GoStartTurn;
      }
      break;
    case PreStartTurnStep::GoStartTurn:
      RequestChange(BFIngamePhaseType::StartTurn);
      break;
  }
}

void BFPreStartTurnPhase::RebuildGimmickLists() {
  BFBoardModel& board = Board();
  const std::vector<BFBoardBlock*>* const lists[] = {&board.HeartRingBoxes(), &board.IceBrickBoxes(),
                                                     &board.RabbitCandyBoxes(), &board.Ovens(), &board.Lights()};
  static_assert(std::size(lists) == std::tuple_size_v<decltype(m_ListsBefore)>);
  // Copies the lists before the rebuild, because only a real difference may mark the board
  // changed. The array points at the board's own lists, so the comparison below sees their rebuilt
  // content; a changed order counts as a difference too.
  for (size_t i = 0; i < std::size(lists); ++i) m_ListsBefore[i].assign(lists[i]->begin(), lists[i]->end());
  board.RebuildGimmickLists();
  for (size_t i = 0; i < std::size(lists); ++i) {
    if (*lists[i] != m_ListsBefore[i]) {
      MarkBoardChanged();
      return;
    }
  }
}

// Chooses how the window moves down by what the missions still need. An open frog mission follows
// the frog's path; once it is complete, a duck mission moves on by a whole round and otherwise the
// next mission target is sought. Ducks without frogs follow the lowest duck. With neither, the
// round is finished once no open mission cell is left in the window. A window that has reached the
// bottom stays.
void BFPreStartTurnPhase::NextRound() {
  BFBoardModel& board = Board();
  const BFStagePlayState& play = *m_Context.PlayState;
  if (!board.IsMultiRound() || board.MaxY() >= board.Height()) return;
  if (play.HasFlags(MissionFlag::Frog)) {
    BFMissionQuery frog;
    frog.Kind = BlockKind::G_Frog;
    if (!play.IsMissionComplete(frog))
      AdvanceTowardFrogPathEnd();
    else if (play.HasFlags(MissionFlag::Duck))
      AdvanceWholeRound();
    else
      AdvanceToNextMissionTarget();
    return;
  }
  if (play.HasFlags(MissionFlag::Duck)) {
    AdvanceToLowestDuck();
    return;
  }
  if (FirstMissionRow(board.MaxY()) < 0) ClearFinishedRound();
}

void BFPreStartTurnPhase::SubmitLineDecreaserArrival(int32_t before, int32_t after) {
  BFBoardDirector& director = *m_Context.Director;
  if (director.SkipsPresentation()) return;
  auto* record = director.CreateEvent<GimmickAddLineDecreaserEvent>(BFRenderEventType::GimmickAddLineDecreaser);
  if (record == nullptr) return;
  // The member serves as a buffer. It is emptied before filling, so blocks of an earlier arrival
  // are not sent again.
  m_LineDecreaserSnapshots.clear();
  for (const BFBoardBlock* block : Board().LineDecreasers())
    if (block != nullptr) m_LineDecreaserSnapshots.push_back(BFBlockEvent::Create(block, 0.0f));
  record->Set(m_LineDecreaserSnapshots, before, after, true);
  m_LineDecreaserSnapshots.clear();
  director.SubmitEvent(record);
}

void BFPreStartTurnPhase::SubmitNextStageRound(int32_t prevTop, int32_t prevBottom, bool wholeRound, float delay) {
  BFBoardDirector& director = *m_Context.Director;
  // A top that did not move means there is no scroll to show. Otherwise the event gets the
  // distance as new top minus old top: from 4 to 9 it is 5.
  if (director.SkipsPresentation() || Board().MinY() == prevTop) return;
  auto* record = director.CreateEvent<NextStageRoundEvent>(BFRenderEventType::NextStageRound);
  if (record == nullptr) return;
  record->Set(prevTop, prevBottom, Board().MinY() - prevTop, wholeRound);
  record->Delay = delay;
  director.SubmitEvent(record);
}

void BFPreStartTurnPhase::ShiftWindow(int32_t rows) {
  // Callers pass the smaller of the wanted rows and the rows left, which can be 0 at the bottom;
  // the window then stays and no event is sent.
  if (rows <= 0) return;
  BFBoardModel& board = Board();
  const int32_t top = board.MinY();
  const int32_t bottom = board.MaxY();
  board.ShiftWindow(rows);
  SubmitNextStageRound(top, bottom, false, 0.0f);
}

// Lets the board choose the distance, unlike ShiftWindow. The old edges are read first because the
// event needs them after the move, and its delay comes from the setting for destroying the
// previous round's gimmicks.
void BFPreStartTurnPhase::AdvanceWholeRound() {
  BFBoardModel& board = Board();
  const int32_t top = board.MinY();
  const int32_t bottom = board.MaxY();
  board.NextRound();
  SubmitNextStageRound(top, bottom, true, Properties().m_DestroyPrevRoundGimmickDelayTime);
  board.AdvanceFillPaths();
}

// Tries the unfinished missions in list order and returns the topmost row holding a cell of the
// first one found. The search covers the window's columns, from its top row up to but not
// including endRow; -1 means that no such cell exists.
int32_t BFPreStartTurnPhase::FirstMissionRow(int32_t endRow) const {
  const BFBoardModel& board = Board();
  const BFStagePlayState& play = *m_Context.PlayState;
  for (int32_t i = 0; i < play.MissionCount(); ++i) {
    const BFMissionTarget* mission = play.GetMission(i);
    if (mission == nullptr || mission->IsComplete()) continue;
    // Outside an animal mission only a fixed block can be a mission cell; most are not.
    const bool animals = mission->IsSpecial;
    for (int32_t y = board.MinY(); y < endRow; ++y)
      for (int32_t x = board.MinX(); x < board.MaxX(); ++x) {
        const BFBoardBlock* b = board.GetBlock(x, y);
        if (!animals && (b == nullptr || !b->IsFixed())) continue;
        if (BFBoardUtil::IsMissionCell({x, y}, *mission, board)) return y;
      }
  }
  return -1;
}

void BFPreStartTurnPhase::AdvanceToNextMissionTarget() {
  BFBoardModel& board = Board();
  const int32_t row = FirstMissionRow(board.MaxY());
  if (row < 0) {
    AdvanceWholeRound();
    return;
  }
  if (row == board.MinY()) return;
  // The shift puts the target in the top row unless the board ends first. With a height of 20, a
  // window from 5 to 14 and a target in row 13, 8 rows are wanted but only 6 are left, so it moves
  // 6.
  ShiftWindow(std::min(board.Height() - board.MaxY(), row - board.MinY()));
}

void BFPreStartTurnPhase::AdvanceTowardFrogPathEnd() {
  BFBoardModel& board = Board();
  const BFRailroadPath* path = board.LowestReadyRailroadPath();
  if (path == nullptr || path->Frog == nullptr) return;
  const int32_t y = path->Frog->Position.Y;
  const int32_t gap = Properties().m_FrogNextRoundCheckStartGap;
  if (board.MinY() + gap >= y) {
    // The frog is near enough already: the window stays and its row's frogs are pointed out.
    m_Context.Director->HighlightFrogsInRow(y);
    return;
  }
  // Moves the window until the frog is gap rows below its top. With the frog in row 12, the top at
  // 2 and a gap of 4, the shift is 6 and the new top is 8.
  int32_t shift = y - board.MinY() - gap;
  // An open mission cell above the new top holds the window back, so it is not scrolled out of
  // view. In the example above, a cell in row 5 cuts the shift from 6 to 3, and one in the top row
  // stops it altogether.
  const int32_t row = FirstMissionRow(std::min(board.Height(), y - gap));
  if (row >= 0) {
    if (row == board.MinY()) return;
    shift = row - board.MinY();
  }
  ShiftWindow(std::min(shift, board.Height() - board.MaxY()));
}

void BFPreStartTurnPhase::AdvanceToLowestDuck() {
  BFBoardModel& board = Board();
  const BFBoardBlock* duck = board.FindLowestKindBlock();
  if (duck == nullptr) return;
  const int32_t below = duck->Position.Y - board.MinY();
  // Moves just far enough to leave the duck seven rows below the top. With the top at 3 and the
  // duck in row 12 the distance is 9, so the window moves 2 rows, or fewer if the board ends
  // first.
  if (below > kDuckRowsBelowTop) ShiftWindow(std::min(below - kDuckRowsBelowTop, board.Height() - board.MaxY()));
}

void BFPreStartTurnPhase::ClearFinishedRound() {
  BFGimmickMatchProcessor& processor = m_Context.Rules->Processor;
  BFBoardModel& board = Board();
  // The rows are cleared only when TryFinishResolve reports nothing to do. If either call did
  // something, the turn state is reset and the round change waits, so the window moves on only
  // from a round where neither finds work.
  if (processor.TryFinishResolve() || m_Context.Rules->EndTurn.ClearRoundRows(board.MinY(), board.MaxY())) {
    processor.ResetTurnState();
    m_RetryNextRound = true;
    // Let the hits settle before the advance is tried again.
    m_Step = PreStartTurnStep::FullStepDown;
    return;
  }
  AdvanceWholeRound();
}

// --- StartTurn and ShuffleBlock ---

void BFStartTurnPhase::Step() {
  if (IsStageDecided(*m_Context.PlayState)) {
    // The input phase sends a decided stage on to the end of the turn.
    m_Context.Flow->GoToInputIdle();
    return;
  }
  // Without a possible move the blocks are shuffled first, and the shuffle phase then goes on to
  // the same loop.
  RequestChange(HasPossibleMove() ? BFIngamePhaseType::ProcessBlockLoop : BFIngamePhaseType::ShuffleBlock);
}

void BFShuffleBlockPhase::Step() {
  BFStageBoardBuilder& stage = *m_Context.Stage;
  BFBoardModel& board = stage.Board;
  // Keeps the loop that follows from taking the shuffled board for a quiet one, so matches made by
  // the shuffle are resolved.
  MarkBoardChanged();
  stage.Shuffle.Shuffle(board.MinX(), board.MaxX(), board.MinY(), board.PlayableMaxY(), false);
  m_Context.Rules->Processor.ResetTurnState();
  RequestChange(BFIngamePhaseType::ProcessBlockLoop);
}

// --- ProcessBlockLoop ---

bool BFProcessBlockLoopPhase::OnEnter(const PhaseEnterMessage*) {
  ResetTurnCounters();
  m_Step = ProcessBlockLoopStep::SwapMatch;
  return true;
}

void BFProcessBlockLoopPhase::Step() {
  switch (m_Step) {
    case ProcessBlockLoopStep::SwapMatch:
      // The loop is also entered without a swap, for instance after a shuffle; the fall and match
      // steps then run on the board as it is.
      if (m_Context.Input->HasSwapOrSelect()) ResolveSwap();
      m_Step = ProcessBlockLoopStep::FullStepDown;
      break;
    case ProcessBlockLoopStep::FullStepDown:
      FullStepDown();
      m_Step = ProcessBlockLoopStep::Match;
      break;
    case ProcessBlockLoopStep::Match:
      // In debug swap mode the phase stays at this step and does not go on to another phase.
      if (Properties().m_DebugSwapMode) return;
      // Several recorded swaps can belong to the same step-down count, so they are applied one
      // after another before the check for pending actions.
      while (ApplyNextRecordedSwap()) {
      }
      if (!NoPendingActions()) return;
      if (ResolveMatches()) {
        m_Step = ProcessBlockLoopStep::FullStepDown;
        return;
      }
      // A quiet board ends the turn only if an input has opened one. Otherwise this was just the
      // settling before the move, and the flow goes on to wait for input.
      if (m_Context.Input->HasPendingTurn()) {
        RequestChange(BFIngamePhaseType::PreEndTurn);
      } else {
        RequestChange(BFIngamePhaseType::None);
        m_Context.Flow->GoToInputIdle();
      }
      break;
  }
}

bool BFProcessBlockLoopPhase::ApplyNextRecordedSwap() {
  if (!IsReplaying()) return false;
  // A recorded swap is due only at the step-down count it was made at. One recorded at 12 is left
  // alone while the count is 11 and gets its turn after a further step, so it meets the blocks in
  // the same state.
  const IngameCommand* next = m_Context.CommandLog->PeekNext();
  if (next == nullptr || next->Type != IngameCommandType::SwapBlockInDirect ||
      next->Value3 != m_Context.PlayState->TotalStepDownCount)
    return false;
  // The command names the blocks by uid, so their present cells are looked up just before the
  // swap.
  const BoardCoord cell1 = Board().GetBlockPosByUid(next->Value1);
  const BoardCoord cell2 = Board().GetBlockPosByUid(next->Value2);
  // A copy, so that a failure report does not depend on the log's pointer after the swap has run.
  const IngameCommand command = *next;
  if (!SwapDirect(cell1, cell2)) {
    ReportFailedReplay(command);
    return false;
  }
  // Taken off the log only once the swap went through; true lets the caller's loop look at the
  // next command.
  m_Context.CommandLog->ConsumeCurrent();
  return true;
}

// --- PreEndTurn ---

bool BFPreEndTurnPhase::OnEnter(const PhaseEnterMessage*) {
  m_Context.Rules->Processor.ClearMergedSpecials();
  m_Resume = PreEndTurnStep::MovingWalk;
  m_Moved = false;
  // A turn that is to be kept skips the end-turn gimmicks and their matches and goes straight to
  // the last step.
  m_Step = m_Context.Input->TurnCount == BFTurnCountType::KeepTurn ? PreEndTurnStep::GoEndTurn
                                                                   : PreEndTurnStep::DestroyBalloon;
  return true;
}

void BFPreEndTurnPhase::Step() {
  if (m_Context.PlayState->IsNoMoveDraw) {
    RequestChange(BFIngamePhaseType::ResultGame);
    return;
  }
  BFIngameRules& rules = *m_Context.Rules;
  // Sends the phase to the fall if a gimmick did something and to the match otherwise. m_Moved
  // stays true once set, so the last step knows that some gimmick has worked during the phase.
  auto settleAfter = [this](bool worked) {
    // The end-turn gimmicks move blocks without marking the board changed: the match step
    // after them may still find it quiet, but the step down must run.
    if (worked && m_Context.Flow != nullptr) m_Context.Flow->FallSettled = false;
    m_Moved = m_Moved || worked;
    m_Step = worked ? PreEndTurnStep::FullStepDown : PreEndTurnStep::Match;
  };
  switch (m_Step) {
    case PreEndTurnStep::DestroyBalloon:
      // m_Resume is the step to go on with once the board is quiet, so each gimmick step names its
      // follower before it settles. Popped balloons lead to FullStepDown and Match, repeated while
      // matches appear, and then to MovingWalk.
      m_Resume = PreEndTurnStep::MovingWalk;
      settleAfter(rules.EndTurn.PopBalloons());
      break;
    case PreEndTurnStep::MovingWalk:
      m_Resume = PreEndTurnStep::MoveBalloon;
      settleAfter(rules.EndTurn.MoveWalks());
      break;
    case PreEndTurnStep::MoveBalloon:
      m_Resume = PreEndTurnStep::FlipGimmicks;
      settleAfter(rules.EndTurn.MoveBalloons());
      break;
    case PreEndTurnStep::FlipGimmicks: {
      const bool butterflies = rules.EndTurn.FlipButterflies();
      // Both kinds must be flipped. The butterflies were flipped above and the cuckoos stand left
      // of the ||, so a true result of one does not skip the other.
      if (rules.EndTurn.FlipCuckoos() || butterflies) MarkBoardChanged();
      m_Step = PreEndTurnStep::GimmickProcess;
      break;
    }
    case PreEndTurnStep::GimmickProcess:
      if (rules.Spread.SpreadAll()) MarkBoardChanged();
      // A runner wired to this processor has flushed and reset the turn state already.
      if (rules.Spread.Processor != &rules.Processor) rules.Processor.ResetTurnState();
      m_Step = PreEndTurnStep::GoEndTurn;
      break;
    case PreEndTurnStep::FullStepDown:
      FullStepDown();
      m_Step = PreEndTurnStep::Match;
      break;
    case PreEndTurnStep::Match:
      if (!NoPendingActions()) return;
      // After a match the blocks fall again. On a quiet board a decided stage skips the remaining
      // gimmicks, while any other goes on at m_Resume.
      if (ResolveMatches())
        m_Step = PreEndTurnStep::FullStepDown;
      else
        m_Step = IsStageDecided(*m_Context.PlayState) ? PreEndTurnStep::GoEndTurn : m_Resume;
      break;
    case PreEndTurnStep::GoEndTurn:
      // What the gimmicks moved is matched at the start of the next turn.
      if (m_Moved) MarkBoardChanged();
      RequestChange(BFIngamePhaseType::EndTurn);
      break;
  }
}

// --- EndTurn and EndGame ---

void BFEndTurnPhase::Step() { m_Context.Flow->OnEndTurnDone(); }

bool BFEndGamePhase::OnEnter(const PhaseEnterMessage* message) {
  EndReplayIfDone();
  // A null message or one of another type gives null here, and the result is then read from the
  // missions themselves.
  const auto* end = dynamic_cast<const EndGameEnterMessage*>(message);
  m_Context.PlayState->IsCleared =
      end != nullptr ? end->AllMissionsComplete : m_Context.PlayState->AllMissionsComplete();
  return true;
}

void BFEndGamePhase::Step() {
  const bool cleared = m_Context.PlayState->IsCleared;
  // An instant run neither waits for pending actions nor plays the animation. Otherwise the phase
  // stays here until the actions are done, so the win animation does not start over them.
  if (!IsInstant()) {
    if (m_Context.PlayState->HasPendingActions()) return;
    if (cleared) m_Context.Director->EmitGameWinLoseAnim();
  }
  RequestChange(cleared ? BFIngamePhaseType::FinishTimeDirect : BFIngamePhaseType::ResultGame);
}
