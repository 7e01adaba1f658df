#pragma once
// A stand-in for the in-game phase machine, for tools, tests and benchmarks: it wires a stage's
// board to the match processor and its partners with the director in skip mode, and plays one
// whole move in the order the phases do: the input check of the swap, the swap step, resolution
// steps with a full step down between busy ones until the board is quiet, the end-of-turn
// gimmicks and the spreading, and a shuffle when no move is left. Nothing is shown and no time
// passes. After a clear it plays the finish-time bonus in the finish-time phase's order. The
// real phases (turn kinds, rounds, boosters, skills) replace it.
#include "game/data/board_types.h"
#include "game/board/model/score_calculator.h"
#include "game/board/resolve/spread_gimmick.h"
#include "game/board/present/board_director.h"
#include "game/board/resolve/end_turn_gimmicks.h"
#include "game/board/resolve/finish_time.h"
#include "game/board/resolve/gimmick_match_processor.h"
#include "game/board/resolve/move_hint.h"
#include "game/board/resolve/resolution_step.h"
#include "game/board/resolve/mission_target_evaluator.h"
#include "game/ingame/stage_board_builder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class BFContentsCommonCategory;
class BFIngameCommonCategory;
class BFStageData;

class BFHeadlessTurnDriver {
 public:
  enum class SwapOutcome : int32_t {
    Played = 0,
    OffBoard = 1,
    NotNeighbours = 2,
    WallBetween = 3,
    // Not swappable, or the exchange makes no match (the input phase's SwapFailed).
    NoMatch = 4,
    // A tap on a cell without an active gimmick bomb.
    NotABomb = 5,
  };

  struct MoveResult {
    SwapOutcome Outcome = SwapOutcome::NoMatch;
    // Resolution steps that found work, and full step downs that moved blocks.
    int32_t BusySteps = 0;
    int32_t StepDowns = 0;
    bool Shuffled = false;
    // The board window moved on to the next round before the next move.
    bool NextRound = false;
    // The move did not settle within the step limit (a fault of the rules, not of the input).
    bool Unsettled = false;
  };

  // A safety net: no legal move resolves in anything near this many steps.
  static constexpr int32_t kStepLimit = 2000;

  // The tuning read by the builder, the processor and the shuffle; none: its defaults. The
  // common table gives the score points and the frog damage; none: no score.
  explicit BFHeadlessTurnDriver(BFGamePropertyData* properties = nullptr,
                                const BFIngameCommonCategory* common = nullptr);
  ~BFHeadlessTurnDriver();
  BFHeadlessTurnDriver(const BFHeadlessTurnDriver&) = delete;
  BFHeadlessTurnDriver& operator=(const BFHeadlessTurnDriver&) = delete;

  // Builds the stage's first board (see BFStageBoardBuilder) and wires the partners to it.
  bool SetupStage(const BFStageData& stage, std::optional<int32_t> seed = std::nullopt, std::string* error = nullptr);

  static const char* OutcomeText(SwapOutcome outcome);
  // One whole move: a refused swap changes nothing and spends no move.
  MoveResult PlayMove(BoardCoord a, BoardCoord b);
  // One whole move that taps an active gimmick bomb; any other cell is refused.
  MoveResult PlayTap(BoardCoord cell);
  // The bonus of a cleared stage: the line decreasers go off, then every special on the board
  // and the remaining moves turned into stripes, until the board is quiet. Outcome NoMatch
  // (nothing played) unless every mission is complete; played once per stage.
  MoveResult PlayFinishTime();

  // The contents table pays gold for moves that find no block in the finish time; none: 0.
  void SetContentsTable(const BFContentsCommonCategory* contents);

  BFStageBoardBuilder Builder;
  BFBoardDirector Director;
  BFScoreCalculator Score;
  BFMissionTargetEvaluator Missions;
  BFGimmickMatchProcessor Processor;

  BFBoardModel& Board() { return Builder.Board; }
  BFStagePlayState& PlayState() { return Builder.PlayState; }

 private:
  class HeadlessPlayers final : public IBFResolvePlayers {
   public:
    bool IsCurrentPlayerMe() const override { return true; }
    bool CurrentPlayerCollectsBlock(const BFBoardBlock&) const override { return false; }
  };

  void Wire();
  void Unwire();
  // The contents table to the processor and the finish time.
  void AttachContents();
  SwapOutcome CheckSwap(BoardCoord a, BoardCoord b, bool& combination);
  // Resolution steps with a full step down after each busy one, until a quiet step after a
  // step down that moved nothing.
  void Settle(MoveResult& result, int32_t& budget);
  void StartTurn();
  // What the pre-start-turn phase does to the board before the player's input: a finished
  // round is cleared and the window moves on, the gimmick lists are rebuilt, new line
  // decreasers are tracked and each tracked one locks a bottom row.
  void PrepareTurn(MoveResult& result, int32_t& budget);
  // A multi-round board without frog or duck missions moves on one round once no open mission
  // has a target in the window, after the finished round is cleared. Frog and duck stages
  // follow their own targets in stage play; here they stay in their round.
  void AdvanceRound(MoveResult& result, int32_t& budget);
  bool MissionTargetInWindow() const;
  // From the swap step to the end of the turn; tapped is (-1, -1) for a swap.
  void ResolveTurn(BoardCoord tapped, BoardCoord a, BoardCoord b, MoveResult& result);

  const BFIngameCommonCategory* m_Common;
  HeadlessPlayers m_Players;
  BFResolutionStep m_Step{Processor};
  BFSpreadGimmickFactory m_SpreadFactory;
  BFSpreadGimmickRunner m_Spread;
  BFEndTurnGimmicks m_EndTurn{Processor, Builder.Board, Builder.PlayState, Director, Builder.Random};
  BFMoveHint m_Hint;
  BFFinishTime m_Finish;
  const BFContentsCommonCategory* m_Contents = nullptr;
  bool m_Wired = false;
};
