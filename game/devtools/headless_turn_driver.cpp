/*
 * Plays single moves and the finish-time bonus on a stage board without a phase machine.
 * SetupStage builds the board and wires the partners to it; until that succeeds, the play methods
 * return with the default outcome. PlayMove and PlayTap refuse bad input first, then share
 * StartTurn and ResolveTurn, which spends the move, resolves it and readies the board for the next
 * one. Settle is the common loop under all of this, and one step budget is passed by reference
 * through a whole move, so a runaway cascade ends as Unsettled instead of hanging.
 */
#include "game/devtools/headless_turn_driver.h"

#include "game/board/model/board_block.h"
#include "game/board/model/board_model.h"
#include "game/board/model/board_util.h"

#include <cstdlib>

BFHeadlessTurnDriver::BFHeadlessTurnDriver(BFGamePropertyData* properties, const BFIngameCommonCategory* common)
    : Builder(properties), m_Common(common) {}

BFHeadlessTurnDriver::~BFHeadlessTurnDriver() { Unwire(); }

// Releases in the exact reverse of the order in Wire, so a partner lets go before the ones it was
// given pointers to. The m_Wired guard makes repeated calls harmless: both SetupStage and the
// destructor call this.
void BFHeadlessTurnDriver::Unwire() {
  if (!m_Wired) return;
  m_Finish.Release();
  m_Hint.Release();
  m_Spread.Release();
  Processor.Release();
  Missions.Release();
  Score.Release();
  Director.Release();
  m_Wired = false;
}

bool BFHeadlessTurnDriver::SetupStage(const BFStageData& stage, std::optional<int32_t> seed, std::string* error) {
  // The partners hold pointers into the previous board and play state, so they are released before
  // the builder replaces those. If the build then fails, the driver stays unwired and moves are
  // refused.
  Unwire();
  if (!Builder.BuildBoardFromStage(stage, seed, error)) return false;
  Wire();
  MoveResult result;
  int32_t budget = kStepLimit;
  PrepareTurn(result, budget);
  if (result.Unsettled) {
    if (error != nullptr) *error = "the first board did not settle";
    return false;
  }
  return true;
}

bool BFHeadlessTurnDriver::MissionTargetInWindow() const {
  const BFBoardModel& board = Builder.Board;
  const BFStagePlayState& play = Builder.PlayState;
  for (int32_t i = 0; i < play.MissionCount(); ++i) {
    const BFMissionTarget* mission = play.GetMission(i);
    // Completed missions are skipped, so once every mission is complete this returns false and the
    // window is free to move on.
    if (mission == nullptr || mission->IsComplete()) continue;
    // MaxX and MaxY are exclusive: a window with MinY 0 and MaxY 9 covers rows 0 to 8.
    for (int32_t y = board.MinY; y < board.MaxY; ++y)
      for (int32_t x = board.MinX; x < board.MaxX; ++x)
        if (BFBoardUtil::IsMissionCell({x, y}, *mission, board)) return true;
  }
  return false;
}

void BFHeadlessTurnDriver::AdvanceRound(MoveResult& result, int32_t& budget) {
  BFBoardModel& board = Builder.Board;
  const BFStagePlayState& play = Builder.PlayState;
  if (play.HasFlags(MissionFlag::Frog) || play.HasFlags(MissionFlag::Duck)) return;
  while (budget > 0 && board.IsMultiRound() && board.MaxY < board.Height && !MissionTargetInWindow()) {
    // The cleanup runs before the window moves. As long as either call finds work, the board
    // settles and the loop conditions are tested again, since falling blocks may have brought a
    // mission target into the window. ClearRoundRows is reached only when TryFinishResolve reports
    // nothing.
    if (Processor.TryFinishResolve() || m_EndTurn.ClearRoundRows(board.MinY, board.MaxY)) {
      Processor.ResetTurnState();
      Settle(result, budget);
      continue;
    }
    board.NextRound();
    board.AdvanceFillPaths();
    result.NextRound = true;
    Settle(result, budget);
    return;
  }
}

void BFHeadlessTurnDriver::PrepareTurn(MoveResult& result, int32_t& budget) {
  BFBoardModel& board = Builder.Board;
  AdvanceRound(result, budget);
  // Follows AdvanceRound because settling and a window shift can change which gimmicks are
  // present. New line decreasers are collected before the tracked count is read, so they already
  // count towards the locked rows of the coming turn.
  board.RebuildGimmickLists();
  board.CollectNewLineDecreasers();
  board.ClearNewLineDecreasers();
  board.LineDecreaserRows = board.TrackedGimmickCount();
}

void BFHeadlessTurnDriver::Wire() {
  BFBoardModel& board = Builder.Board;
  // Skip mode: every record is refused and released, every timing is 0. Suspended before the
  // set-up, so no record pool is made for a presentation that never comes.
  Director.SetSuspended(true);
  Director.Setup(&board, &Builder.Properties());
  Score.Initialize(&Builder.PlayState, m_Common);
  Missions.Setup(&Builder.PlayState, &board, &Builder.Random);
  Missions.SetCommonTable(m_Common);
  Processor.Init(&board, &Builder.PlayState, &Builder.System, &Director, &Score, &Builder.Scanner, &Missions,
                 &Builder.Random, &m_Players, nullptr);
  Processor.SetGameProperties(&Builder.Properties());
  Processor.SetCommonTable(m_Common);
  Processor.ResetForTurn();
  // The callback captures this and reaches into Processor, which stays valid because the driver
  // can't be copied and owns both objects.
  Builder.ReportRefillMatches = [this] { Processor.ReportRefillMatches(); };
  m_EndTurn.SetStepDown(&Builder.System);
  m_SpreadFactory.Init(&board, &m_Players, &Processor, &Builder.Random, &Director, &Builder.PlayState, &Score);
  m_Spread.Init(&board, &Processor, &m_Players, &m_SpreadFactory);
  m_SpreadFactory.Release();
  Builder.Shuffle.Init(&board, &Builder.Scanner, &Director, nullptr, &Builder.Random, &Builder.Properties());
  m_Hint.Init(&board, &Builder.Scanner, nullptr, nullptr, &Builder.Services);
  m_Wired = true;
  AttachContents();
}

void BFHeadlessTurnDriver::SetContentsTable(const BFContentsCommonCategory* contents) {
  m_Contents = contents;
  if (m_Wired) AttachContents();
}

// Reached from Wire and from SetContentsTable, so the table may be given before or after the stage
// is set up; m_Contents carries it over to later stages.
void BFHeadlessTurnDriver::AttachContents() {
  Processor.SetContentsTable(m_Contents);
  m_Finish.Init(&Processor, &Builder.Board, &Builder.PlayState, &Director, &Score, &Builder.Random,
                &Builder.Properties(), m_Contents);
}

BFHeadlessTurnDriver::MoveResult BFHeadlessTurnDriver::PlayFinishTime() {
  MoveResult result;
  BFStagePlayState& play = Builder.PlayState;
  if (!m_Wired || play.IsFinishTime || !play.AllMissionsComplete()) return result;
  result.Outcome = SwapOutcome::Played;
  // Set before anything goes off; the check above reads it, so a second call on the same stage is
  // refused.
  play.IsFinishTime = true;
  m_Finish.TriggerLineDecreasers();
  Processor.RemoveLineDecreasers();

  // Step down; specials, else a resolution step, until quiet; then specials once more, and the
  // first time nothing is left, the remaining moves become stripes.
  enum class Next { StepDown, Specials, Last };
  Next next = Next::StepDown;
  bool converted = false;
  // The budget counts states visited, not resolution steps. When nothing goes off at all, the path
  // is StepDown, Specials, Last (moves converted), Specials, Last: five passes, then the return.
  for (int32_t budget = kStepLimit; budget > 0; --budget) {
    switch (next) {
      case Next::StepDown:
        if (Builder.RunStepDown()) ++result.StepDowns;
        next = Next::Specials;
        break;
      case Next::Specials:
        if (m_Finish.ExecuteFinishSpecials()) {
          next = Next::StepDown;
          break;
        }
        Processor.AllowQuestEvent();
        if (m_Step.Step()) {
          ++result.BusySteps;
          next = Next::StepDown;
        } else {
          next = Next::Last;
        }
        break;
      case Next::Last:
        if (m_Finish.ExecuteFinishSpecials()) {
          next = Next::StepDown;
        } else if (!converted) {
          converted = true;
          m_Finish.ConvertRemainingMoves();
          next = Next::Specials;
        } else {
          Processor.ResetTurnState();
          return result;
        }
        break;
    }
  }
  result.Unsettled = true;
  return result;
}

const char* BFHeadlessTurnDriver::OutcomeText(SwapOutcome outcome) {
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
  }
  return "unknown";
}

BFHeadlessTurnDriver::SwapOutcome BFHeadlessTurnDriver::CheckSwap(BoardCoord a, BoardCoord b, bool& combination) {
  combination = false;
  BFBoardModel& board = Builder.Board;
  if (!board.IsPlayableCell(a.X, a.Y) || !board.IsPlayableCell(b.X, b.Y)) return SwapOutcome::OffBoard;
  // The distances along both axes must add up to 1: (2,3) to (3,3) passes, a diagonal such as
  // (2,3) to (3,4) gives 2, and a cell with itself gives 0.
  if (std::abs(a.X - b.X) + std::abs(a.Y - b.Y) != 1) return SwapOutcome::NotNeighbours;
  if (board.HasWallBetween(a, b)) return SwapOutcome::WallBetween;
  // Asked before the ordinary match test, because a combination needs no match and tells PlayMove
  // to leave the blocks where they are.
  if (Builder.Scanner.AnyPatternAllowsSwap(a, b)) {
    combination = true;
    return SwapOutcome::Played;
  }
  return Builder.Scanner.IsValidSwap(a, b) ? SwapOutcome::Played : SwapOutcome::NoMatch;
}

void BFHeadlessTurnDriver::Settle(MoveResult& result, int32_t& budget) {
  bool moved = Builder.RunStepDown();
  if (moved) ++result.StepDowns;
  // A quiet board needs one pass: no busy step and no block moved. The budget is shared by all
  // calls of a move, so a settle of 3 passes leaves 1997 of 2000 for the rest.
  while (budget-- > 0) {
    Processor.AllowQuestEvent();
    const bool busy = m_Step.Step();
    if (busy) ++result.BusySteps;
    moved = Builder.RunStepDown();
    if (moved) ++result.StepDowns;
    if (!busy && !moved) return;
  }
  result.Unsettled = true;
}

void BFHeadlessTurnDriver::StartTurn() {
  BFStagePlayState& play = Builder.PlayState;
  play.ResetCombo();
  play.ResetCascadeStepDownCount();
  play.ResetTurnGradePoint();
  play.ClearTurnSuppliedKinds();
  play.IsPlayStarted = true;
  m_Spread.CountAll();
}

BFHeadlessTurnDriver::MoveResult BFHeadlessTurnDriver::PlayMove(BoardCoord a, BoardCoord b) {
  MoveResult result;
  if (!m_Wired) return result;
  bool combination = false;
  result.Outcome = CheckSwap(a, b, combination);
  // Refusals leave before StartTurn and ResolveTurn, so the combo, the counters and the remaining
  // moves are untouched.
  if (result.Outcome != SwapOutcome::Played) return result;

  StartTurn();
  // The input phase: a combination is played in place, any other swap exchanges the blocks.
  BFBoardModel& board = Builder.Board;
  if (!combination) {
    board.SwapBlocks(a.X, a.Y, b.X, b.Y);
    // Read after the exchange: the block now at a is the one that came from b.
    board.GetBlock(a.X, a.Y)->MarkSwapped();
    board.GetBlock(b.X, b.Y)->MarkSwapped();
    Director.EmitSwapSuccess(board.GetBlock(a.X, a.Y)->Uid, board.GetBlock(b.X, b.Y)->Uid);
  }
  ResolveTurn({-1, -1}, a, b, result);
  return result;
}

BFHeadlessTurnDriver::MoveResult BFHeadlessTurnDriver::PlayTap(BoardCoord cell) {
  MoveResult result;
  if (!m_Wired) return result;
  BFBoardModel& board = Builder.Board;
  if (!board.IsPlayableCell(cell.X, cell.Y)) {
    result.Outcome = SwapOutcome::OffBoard;
    return result;
  }
  const BFBoardBlock* bomb = board.GetBlock(cell.X, cell.Y);
  if (bomb == nullptr || !bomb->IsActiveGimmickBomb()) {
    result.Outcome = SwapOutcome::NotABomb;
    return result;
  }
  result.Outcome = SwapOutcome::Played;
  StartTurn();
  // The tapped cell also fills a and b, which the tap branch never reads.
  ResolveTurn(cell, cell, cell, result);
  return result;
}

void BFHeadlessTurnDriver::ResolveTurn(BoardCoord tapped, BoardCoord a, BoardCoord b, MoveResult& result) {
  BFStagePlayState& play = Builder.PlayState;
  BFBoardModel& board = Builder.Board;
  play.ConsumeMove();
  play.StartTimer();

  // The swap step; a tap records no swap cells, so it has nothing to fall through to.
  if (tapped.X >= 0)
    Processor.TriggerTappedGimmickBomb(tapped);
  else if (!Processor.TriggerTappedGimmickBomb(tapped) && !Processor.ResolveSpecialSwap(a, b))
    Processor.ResolveSwap(a, b);
  Processor.ResetTurnState();

  int32_t budget = kStepLimit;
  Settle(result, budget);

  // The end of the turn: each mover settles before the next.
  if (m_EndTurn.PopBalloons()) Settle(result, budget);
  if (m_EndTurn.MoveWalks()) Settle(result, budget);
  if (m_EndTurn.MoveBalloons()) Settle(result, budget);
  m_EndTurn.FlipButterflies();
  m_EndTurn.FlipCuckoos();
  m_Spread.SpreadAll();
  Processor.ResetTurnState();
  PrepareTurn(result, budget);

  // Checked last, since spreading, a round change or newly locked rows can each take away the last
  // possible move.
  if (!m_Hint.HasMoveOnBoard()) {
    result.Shuffled = Builder.Shuffle.Shuffle(board.MinX, board.MaxX, board.MinY, board.PlayableMaxY(), false);
    Processor.ResetTurnState();
  }
}
