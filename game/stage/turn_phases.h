#pragma once
// The phases that open the stage and carry each turn: the stage start, the preparation and the
// start of a turn, the shuffle of a board without moves, the resolution of a move, the
// end-of-turn gimmicks, the end of the turn and the end of the game.
#include "game/stage/ingame_phase.h"

#include <array>
#include <vector>

class BFBoardBlock;

enum class StartGameStep : int32_t { StartDirect = 0, EndStageDirect = 1, EndDirect = 2, MultiRoundMoveToStart = 3 };

class BFStartGamePhase final : public BFIngamePhase {
 protected:
  bool OnEnter(const PhaseEnterMessage* message) override;
  void OnExit() override {}
  void Step() override;

 private:
  // Record 98 with the boosts the player brought, started in the same frame.
  void PlayStageStartDirect();
  // Whether a tutorial starts with this stage; the start presentation keeps the screen locked
  // for it, and the tutorial's first step lifts the lock.
  bool IsStageStartTutorialPending() const;
  void RaiseStageStartTriggers() const;
  // The current tutorial's start rewards: a charged weapon skill, items to use.
  void ApplyTutorialStartRewards();

  StartGameStep m_Step = StartGameStep::StartDirect;
  bool m_MultiRound = true;
};

enum class PreStartTurnStep : int32_t {
  NextRound = 0,
  FirstProcess = 1,
  LineDecreaser = 2,
  GimmickSystem = 3,
  FullStepDown = 4,
  Match = 5,
  GoStartTurn = 6,
};

class BFBlockEvent;

class BFPreStartTurnPhase final : public BFIngamePhase {
 protected:
  bool OnEnter(const PhaseEnterMessage* message) override;
  void OnExit() override {}
  void Step() override;

 private:
  void NextRound();
  // The board's box, oven and light lists rebuilt; the board counts as changed when they differ.
  void RebuildGimmickLists();
  // The scroll of the window that just moved down from the rows given.
  void SubmitNextStageRound(int32_t prevTop, int32_t prevBottom, bool wholeRound, float delay);
  // New line decreasers lowered the playable rows: the area bar rises with them.
  void SubmitLineDecreaserArrival(int32_t before, int32_t after);
  // The window moves down by rows; none for a shift of 0 or less.
  void ShiftWindow(int32_t rows);
  void AdvanceWholeRound();
  void AdvanceToNextMissionTarget();
  void AdvanceTowardFrogPathEnd();
  void AdvanceToLowestDuck();
  // The finished round's rows are cleared first; once nothing is left to clear the window moves
  // on a whole round.
  void ClearFinishedRound();
  // The first row from the top, within [top, endRow), holding a cell of an open mission; -1.
  int32_t FirstMissionRow(int32_t endRow) const;

  PreStartTurnStep m_Step = PreStartTurnStep::FirstProcess;
  // A finished round was cleared: after the board settles, the round advance is tried again.
  bool m_RetryNextRound = false;
  bool m_FirstTurnDone = false;
  // The gimmick lists before a rebuild, kept for their room.
  std::array<std::vector<BFBoardBlock*>, 5> m_ListsBefore;
  // The line decreasers' snapshots of an arrival, kept for their room.
  std::vector<BFBlockEvent*> m_LineDecreaserSnapshots;
};

class BFStartTurnPhase final : public BFIngamePhase {
 protected:
  bool OnEnter(const PhaseEnterMessage*) override { return true; }
  void OnExit() override {}
  void Step() override;
};

class BFShuffleBlockPhase final : public BFIngamePhase {
 protected:
  bool OnEnter(const PhaseEnterMessage*) override { return true; }
  void OnExit() override {}
  void Step() override;
};

enum class ProcessBlockLoopStep : int32_t { SwapMatch = 0, FullStepDown = 1, Match = 2 };

class BFProcessBlockLoopPhase final : public BFIngamePhase {
 public:
  bool IsInMatchStep() const { return m_Step == ProcessBlockLoopStep::Match; }

 protected:
  bool OnEnter(const PhaseEnterMessage* message) override;
  void OnExit() override {}
  void Step() override;

 private:
  // Replay only: the next recorded cascade swap, when it was made at this fall.
  bool ApplyNextRecordedSwap();

  ProcessBlockLoopStep m_Step = ProcessBlockLoopStep::FullStepDown;
};

enum class PreEndTurnStep : int32_t {
  GimmickProcess = 0,
  MoveBalloon = 1,
  DestroyBalloon = 2,
  FlipGimmicks = 3,
  GoEndTurn = 4,
  MovingWalk = 5,
  FullStepDown = 6,
  Match = 7,
};

class BFPreEndTurnPhase final : public BFIngamePhase {
 protected:
  bool OnEnter(const PhaseEnterMessage* message) override;
  void OnExit() override {}
  void Step() override;

 private:
  PreEndTurnStep m_Step = PreEndTurnStep::GoEndTurn;
  PreEndTurnStep m_Resume = PreEndTurnStep::FlipGimmicks;
  // A balloon or moving-walk step moved blocks in this phase.
  bool m_Moved = false;
};

class BFEndTurnPhase final : public BFIngamePhase {
 protected:
  bool OnEnter(const PhaseEnterMessage*) override { return true; }
  void OnExit() override {}
  void Step() override;
};

class BFEndGamePhase final : public BFIngamePhase {
 protected:
  bool OnEnter(const PhaseEnterMessage* message) override;
  void OnExit() override {}
  void Step() override;
};
