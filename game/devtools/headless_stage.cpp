/*
 * Runs a whole stage without a screen, by stepping the game logic with zero-length frames until it
 * waits for input or ends. A setup method must succeed first; after that moves come one at a time
 * through PlayMove, PlayTap or PlayCommand, which share RunQueued, or a whole game is played by
 * PlayComputerGame. All of them work on the one Logic object, so each call starts from the state
 * the last one left. Loops are bounded by kStepLimit, so a stage that never settles is reported
 * instead of hanging the caller.
 */
#include "game/devtools/headless_stage.h"

#include "game/data/stage_records.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/stage/ai_player.h"
#include "game/stage/ingame_phase_type.h"
#include "game/stage/input_idle_phase.h"
#include "game/stage/stage_launcher.h"

#include <fmt/format.h>

#include <cstdlib>
#include <tuple>

BFHeadlessStage::BFHeadlessStage(BFGamePropertyData* properties, const BFIngameCommonCategory* common)
    : Logic(properties),
      Builder(Logic.Stage),
      Director(Logic.Director),
      Processor(Logic.Rules.Processor),
      m_Common(common) {
  Logic.SetInstant(true);
  // A game here must repeat exactly from its seed, the finish time included.
  Logic.ReseedFinishTime = false;
  Logic.Setup(&m_Factory);
}

void BFHeadlessStage::SetContentsTable(const BFContentsCommonCategory* contents) { m_Contents = contents; }

bool BFHeadlessStage::SetupStage(const BFStageData& stage, std::optional<int32_t> seed, std::string* error) {
  if (!stage.LayerData) {
    if (error != nullptr) *error = "the stage has no board layout";
    return false;
  }
  auto start = std::make_shared<StageStartInfo>();
  BFStageLauncher::FillFromStage(*start, stage, false, 0);
  // The table record carries no player, so the setup held by this object is put in. SetupFromStart
  // takes the record as it comes and leaves its player setup alone.
  start->PlayerSetup = m_Player;
  return SetupFromStart(std::move(start), stage, seed, error);
}

bool BFHeadlessStage::SetupFromStart(std::shared_ptr<const StageStartInfo> start, const BFStageData& stage,
                                     std::optional<int32_t> seed, std::string* error) {
  // Cleared first and set again only at the end, so after a failed setup the play methods refuse
  // instead of running on a half-built stage.
  m_Ready = false;
  // The tables go in before PrepareStage, so a table set with SetContentsTable takes effect at the
  // next setup, not in a running stage.
  Logic.SetTables(m_Common, m_Contents);
  if (!Logic.PrepareStage(std::move(start), stage, seed, error)) return false;
  Logic.Start();
  // A replay runs its hundred frames a frame; the instant stage needs no more than that.
  for (int32_t frame = 0; frame < kStepLimit && Logic.IsReplaying(); ++frame) Logic.FrameStep(0.0f);
  if (!RunUntilSettled()) {
    if (error != nullptr) *error = "the first board did not settle";
    return false;
  }
  m_Ready = true;
  return true;
}

BFIngamePhaseType BFHeadlessStage::CurrentPhase() const {
  return Logic.Flow ? Logic.Flow->CurrentPhaseType() : BFIngamePhaseType::None;
}

bool BFHeadlessStage::IsWaitingForInput(const BFIngameLogicManager& logic) {
  const BFIngamePhase* phase = logic.Flow ? logic.Flow->CurrentPhase() : nullptr;
  // The input phase alone is not enough: with a phase change requested, a turn pending or a replay
  // running, an earlier command is still being worked off, and a new one would come too early.
  return phase != nullptr && phase->GetPhaseType() == BFIngamePhaseType::InputIdle && !phase->IsChangeRequested() &&
         !logic.InputState.HasPendingTurn() && !logic.IsReplaying();
}

bool BFHeadlessStage::IsEnded() const {
  const BFIngamePhaseType type = CurrentPhase();
  // A flow that has no current phase left counts as ended too; without this RunUntilSettled would
  // step it up to the limit for nothing.
  return IsEndingPhase(type) || (Logic.Flow && Logic.Flow->CurrentPhase() == nullptr);
}

bool BFHeadlessStage::RunUntilSettled() {
  for (int32_t frame = 0; frame < kStepLimit; ++frame) {
    // Tested before stepping, so a stage that is already settled is not advanced by a frame.
    if (IsWaitingForInput() || IsEnded()) return true;
    Logic.FrameStep(0.0f);
  }
  return false;
}

const char* BFHeadlessStage::OutcomeText(SwapOutcome outcome) {
  switch (outcome) {
    case SwapOutcome::Played:
      return "played";
    case SwapOutcome::OffBoard:
      return "a cell is not on the board";
    case SwapOutcome::NotNeighbours:
      return "the cells are not neighbours";
    case SwapOutcome::WallBetween:
      return "a wall stands between the cells";
    case SwapOutcome::NoMatch:
      return "the swap makes no match";
    case SwapOutcome::NotABomb:
      return "no active gimmick bomb to tap there";
    case SwapOutcome::NotWaiting:
      return "the stage is not waiting for a move";
  }
  return "unknown";
}

BFHeadlessStage::SwapOutcome BFHeadlessStage::CheckSwap(BoardCoord a, BoardCoord b) const {
  const BFBoardModel& board = Logic.Stage.Board;
  // Comes first, so the wall and match checks below see only playable cells.
  if (!board.IsPlayableCell(a.X, a.Y) || !board.IsPlayableCell(b.X, b.Y)) return SwapOutcome::OffBoard;
  // The sum of the column and row distances must be exactly 1: (2,3) and (3,4) give 2 and are
  // refused, and so is a cell paired with itself, which gives 0.
  if (std::abs(a.X - b.X) + std::abs(a.Y - b.Y) != 1) return SwapOutcome::NotNeighbours;
  if (board.HasWallBetween(a, b)) return SwapOutcome::WallBetween;
  // This method is const and so sees the scanner as const; the cast gives the mutable reference
  // used for the two checks. Either check is enough to allow the swap.
  BFMatchScanner& scanner = const_cast<BFMatchScanner&>(Logic.Stage.Scanner);
  if (scanner.AnyPatternAllowsSwap(a, b) || scanner.IsValidSwap(a, b)) return SwapOutcome::Played;
  return SwapOutcome::NoMatch;
}

// Plays the input that the caller has just handed over. The caller must have checked that the
// stage was waiting, since leaving that state is the sign that the input was taken. Input not
// taken is reported as NoMatch, for taps and commands as well as swaps.
BFHeadlessStage::MoveResult BFHeadlessStage::RunQueued() {
  MoveResult result;
  // The counter runs over the whole stage, so the falls of this move are the difference: 40 before
  // and 46 after give 6.
  const uint32_t fallsBefore = PlayState().TotalStepDownCount;
  // The input phase takes the command in the first frame or not at all.
  Logic.FrameStep(0.0f);
  const bool taken = !IsWaitingForInput() || Logic.InputState.HasPendingTurn();
  result.Outcome = taken ? SwapOutcome::Played : SwapOutcome::NoMatch;
  if (taken) result.Unsettled = !RunUntilSettled();
  result.StepDowns = static_cast<int32_t>(PlayState().TotalStepDownCount - fallsBefore);
  return result;
}

BFHeadlessStage::MoveResult BFHeadlessStage::PlayMove(BoardCoord a, BoardCoord b) {
  MoveResult result;
  if (!m_Ready || !IsWaitingForInput()) {
    result.Outcome = SwapOutcome::NotWaiting;
    return result;
  }
  result.Outcome = CheckSwap(a, b);
  // A refused swap returns before any drag is sent, so the input state stays as it was.
  if (result.Outcome != SwapOutcome::Played) return result;
  BFBoardModel& board = Board();
  // The swap goes in as a drag from one block onto the other, by block uid, not by cell.
  Logic.InputState.OnDragStart(board.GetBlock(a.X, a.Y)->Uid);
  Logic.InputState.OnDragOver(board.GetBlock(b.X, b.Y)->Uid);
  return RunQueued();
}

BFHeadlessStage::MoveResult BFHeadlessStage::PlayTap(BoardCoord cell) {
  MoveResult result;
  if (!m_Ready || !IsWaitingForInput()) {
    result.Outcome = SwapOutcome::NotWaiting;
    return result;
  }
  BFBoardModel& board = Board();
  if (!board.IsPlayableCell(cell.X, cell.Y)) {
    result.Outcome = SwapOutcome::OffBoard;
    return result;
  }
  const BFBoardBlock* bomb = board.GetBlock(cell.X, cell.Y);
  if (bomb == nullptr || !bomb->IsActiveGimmickBomb()) {
    result.Outcome = SwapOutcome::NotABomb;
    return result;
  }
  Logic.InputState.OnBlockClick(bomb->Uid);
  return RunQueued();
}

BFHeadlessStage::MoveResult BFHeadlessStage::PlayCommand(BFInputCommandType type, uint32_t value1, uint32_t value2,
                                                         uint32_t value3) {
  MoveResult result;
  if (!m_Ready || !IsWaitingForInput()) {
    result.Outcome = SwapOutcome::NotWaiting;
    return result;
  }
  // The values are queued unchecked, under the local player's id. A command the stage does not
  // take shows up as NoMatch from RunQueued.
  Logic.InputQueue.Enqueue({type, Logic.InputState.PlayerId(), value1, value2, value3});
  return RunQueued();
}

// Runs the stage from EndGame to ResultGame after a clear. In any other phase, or with a mission
// open, it steps nothing and returns an untouched result.
BFHeadlessStage::MoveResult BFHeadlessStage::PlayFinishTime() {
  MoveResult result;
  if (!m_Ready || CurrentPhase() != BFIngamePhaseType::EndGame || !PlayState().AllMissionsComplete()) return result;
  const uint32_t fallsBefore = PlayState().TotalStepDownCount;
  result.Outcome = SwapOutcome::Played;
  // Assumed unsettled until ResultGame is seen, so running out of frames needs no extra case.
  result.Unsettled = true;
  for (int32_t frame = 0; frame < kStepLimit; ++frame) {
    if (CurrentPhase() == BFIngamePhaseType::ResultGame) {
      result.Unsettled = false;
      break;
    }
    Logic.FrameStep(0.0f);
  }
  result.StepDowns = static_cast<int32_t>(PlayState().TotalStepDownCount - fallsBefore);
  return result;
}

const char* BFHeadlessStage::GameEndText(GameEnd end) {
  switch (end) {
    case GameEnd::Cleared:
      return "cleared";
    case GameEnd::OutOfMoves:
      return "failed: out of moves";
    case GameEnd::NoMove:
      return "failed: no move left";
    case GameEnd::Fault:
      return "fault";
    case GameEnd::Stopped:
      return "stopped";
  }
  return "unknown";
}

BFAIPlayer* BFHeadlessStage::Computer(const BFIngameLogicManager& logic) {
  IngamePlayer* local = logic.Players.GetLocal();
  return local != nullptr ? local->Computer.get() : nullptr;
}

// Asks the computer player for its choice and translates it into cells without playing it. The
// result is empty when there is no computer player, no decision, or a command that is neither a
// select nor a swap.
std::optional<BFHeadlessStage::Move> BFHeadlessStage::ComputerMove(BFIngameLogicManager& logic) {
  BFAIPlayer* computer = Computer(logic);
  if (computer == nullptr) return std::nullopt;
  const std::optional<IngameInputCommand> command = computer->Decide(true);
  if (!command) return std::nullopt;
  const BFBoardModel& board = logic.Stage.Board;
  auto cellOf = [&](uint32_t uid) {
    const BFBoardBlock* block = board.FindBlockByUid(uid);
    // A uid no longer on the board becomes (-1,-1), which PlayMove and PlayTap are left to judge
    // as a cell.
    return block != nullptr ? block->Position : BoardCoord{-1, -1};
  };
  const BoardCoord a = cellOf(command->Value1);
  // A tap has one block, so both ends of the move are the same cell.
  if (command->Type == BFInputCommandType::SelectBlock) return Move{true, a, a};
  if (command->Type == BFInputCommandType::SwapBlock) return Move{false, a, cellOf(command->Value2)};
  return std::nullopt;
}

// Lets the computer player play the stage to its end, a fault or the move limit. A negative limit
// means none; 0 stops at the first wait for input, before a move is made. The loop queues no moves
// itself: it switches the computer player on and steps frames, and the moves come out of those
// steps.
BFHeadlessStage::GameResult BFHeadlessStage::PlayComputerGame(int32_t moveLimit) {
  GameResult game;
  if (!m_Ready) {
    game.FaultText = "no stage to play";
    return game;
  }
  // A stage decided before its first move never reached the input, where the computer player
  // is attached.
  BFAIPlayer* computer = Computer();
  if (computer == nullptr && !IsEnded()) {
    game.FaultText = "the stage has no computer player (no profile row)";
    return game;
  }
  BFStagePlayState& play = PlayState();
  // Refusals are compared with the count at the start, so those from earlier play do not fail this
  // game.
  const int32_t refusedBefore = computer != nullptr ? computer->RefusedCount : 0;
  // Every exit from the loop goes through here, so the computer player is switched off again and
  // the figures are filled in for faults as well.
  auto finish = [&](GameEnd end) {
    if (computer != nullptr) computer->SetActive(false);
    game.End = end;
    game.MovesUsed = play.MovesUsed;
    game.Score = play.GradePoint;
    game.SkillsUsed = play.GetSkillUseCount();
    game.BoostsUsed = play.IsBoostApplied && Logic.Players.GetLocal() != nullptr &&
                      Logic.Players.GetLocal()->Items.BoostSkillCount() > 0;
    for (int32_t i = 0; i < play.MissionCount(); ++i) {
      const BFMissionTarget* m = play.GetMission(i);
      game.Missions.emplace_back(m->Collected, m->Target);
    }
    return game;
  };
  if (computer != nullptr) computer->SetActive(true);
  // The watchdog: frames since the last move, turn or skill; no turn comes near the limit.
  int32_t idle = 0;
  auto progress = [&play] { return std::tuple{play.MovesUsed, play.MovesLeft, play.GetSkillUseCount()}; };
  auto seen = progress();
  for (;;) {
    if (computer != nullptr && computer->RefusedCount != refusedBefore) {
      const std::optional<IngameInputCommand>& last = computer->LastCommand();
      game.FaultText =
          fmt::format("the stage refused the computer player's command {} ({}, {})",
                      last ? static_cast<int32_t>(last->Type) : -1, last ? last->Value1 : 0, last ? last->Value2 : 0);
      return finish(GameEnd::Fault);
    }
    // A clear is tested before the failures below, because IsEnded holds for both and only the
    // missions tell them apart.
    if (play.AllMissionsComplete() && IsEnded()) {
      const int32_t before = play.GradePoint;
      if (PlayFinishTime().Unsettled) {
        game.FaultText = "the finish time did not settle";
        return finish(GameEnd::Fault);
      }
      // The finish time adds to the same score: 12000 before and 15500 after give a bonus of 3500,
      // and Score, read later in finish, is the full 15500.
      game.FinishBonus = play.GradePoint - before;
      return finish(GameEnd::Cleared);
    }
    if (IsEnded()) return finish(play.IsNoMoveDraw ? GameEnd::NoMove : GameEnd::OutOfMoves);
    // The limit waits for the input phase, so the falls and points of the last move still count.
    // With a limit of 5, the fifth move plays out first, and if it ends the stage, the checks
    // above decide the result.
    if (moveLimit >= 0 && play.MovesUsed >= moveLimit && IsWaitingForInput()) return finish(GameEnd::Stopped);
    Logic.FrameStep(0.0f);
    if (progress() != seen) {
      seen = progress();
      // Any progress restarts the count, so the limit applies to one stretch without change, not
      // to the length of the game.
      idle = 0;
    } else if (++idle > kStepLimit) {
      game.FaultText = fmt::format("the stage did not settle after move {}", play.MovesUsed);
      return finish(GameEnd::Fault);
    }
  }
}
