#pragma once
// A stage played headless through the real phases, for tools, tests and benchmarks: the logic
// manager with the stage's own phase factory, instant (no phase waits, nothing is shown), its
// frames stepped until the input phase waits again. A move is a command into the input queue,
// as a touch or the computer player makes it, so every game played here is recorded in the
// command log and replays from it.
//
// After a clear the stage stops at the end of the game; PlayFinishTime plays the finish-time
// bonus up to the result.
//
// Automatic play: the stage's own computer player (attached to the local player at the stage
// build) is switched on and plays through the input phase, as in a shown stage.
#include "game/data/board_types.h"
#include "game/rules/model/stage_start_info.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/ingame_phase_factory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class BFAIPlayer;
class BFContentsCommonCategory;
class BFIngameCommonCategory;
class BFStageData;

class BFHeadlessStage {
 public:
  enum class SwapOutcome : int32_t {
    Played = 0,
    OffBoard = 1,
    NotNeighbours = 2,
    WallBetween = 3,
    // Not swappable, or the exchange makes no match.
    NoMatch = 4,
    // A tap on a cell without an active gimmick bomb.
    NotABomb = 5,
    // The stage is not waiting for a move (decided, ended, or not set up).
    NotWaiting = 6,
  };

  struct MoveResult {
    SwapOutcome Outcome = SwapOutcome::NoMatch;
    // Full step downs that moved blocks during the move.
    int32_t StepDowns = 0;
    // The move did not come back to the input within the frame limit (a fault of the rules).
    bool Unsettled = false;
  };

  // A safety net on the logic frames of one move: no move resolves in anything near this many.
  static constexpr int32_t kStepLimit = 2000;

  struct Move {
    // A tap on an active gimmick bomb at A (B equals A), else a swap of A and B.
    bool Tap = false;
    BoardCoord A;
    BoardCoord B;
  };

  enum class GameEnd : int32_t {
    Cleared = 0,
    // The moves ran out with a mission open.
    OutOfMoves = 1,
    // The board offered nothing to play (no swap, no bomb) even after the shuffle.
    NoMove = 2,
    // The stage refused a command of the computer player, or a move did not settle: a fault,
    // not a result.
    Fault = 3,
    // The move limit given to PlayComputerGame was reached; the game goes on from here.
    Stopped = 4,
  };

  struct GameResult {
    GameEnd End = GameEnd::Fault;
    int32_t MovesUsed = 0;
    // The finish-time bonus of a cleared stage included.
    int32_t Score = 0;
    int32_t FinishBonus = 0;
    int32_t SkillsUsed = 0;
    bool BoostsUsed = false;
    // (collected, target) per mission.
    std::vector<std::pair<int32_t, int32_t>> Missions;
    std::string FaultText;
    bool Cleared() const { return End == GameEnd::Cleared; }
  };
  static const char* GameEndText(GameEnd end);

  // The tuning (none: its defaults) and the score points and frog damage (none: no score).
  explicit BFHeadlessStage(BFGamePropertyData* properties = nullptr, const BFIngameCommonCategory* common = nullptr);
  BFHeadlessStage(const BFHeadlessStage&) = delete;
  BFHeadlessStage& operator=(const BFHeadlessStage&) = delete;

  // The weapon, items and boosts the player brings to the next SetupStage (their tables must be
  // published); none by default.
  void SetPlayerSetup(StagePlayerSetup player) { m_Player = std::move(player); }
  // The stage's first board, played until it waits for the first move. A given seed replaces
  // the stage's own pick.
  bool SetupStage(const BFStageData& stage, std::optional<int32_t> seed = std::nullopt, std::string* error = nullptr);
  // From a launch record: a resumed record replays its commands first.
  bool SetupFromStart(std::shared_ptr<const StageStartInfo> start, const BFStageData& stage,
                      std::optional<int32_t> seed = std::nullopt, std::string* error = nullptr);
  // The finish-time gold and the revival moves; none: 0.
  void SetContentsTable(const BFContentsCommonCategory* contents);
  // The popups and requests of the result (none: the stage ends at the result). Before
  // SetupStage.
  void SetFlowServices(IBFIngameFlowServices* services) { Logic.Setup(&m_Factory, services); }

  static const char* OutcomeText(SwapOutcome outcome);
  // A swap of the blocks at a and b, as a drag from a onto b.
  MoveResult PlayMove(BoardCoord a, BoardCoord b);
  // A tap on an active gimmick bomb.
  MoveResult PlayTap(BoardCoord cell);
  // Any input command of the local player (a skill, an item), then the frames until the input
  // waits again or the stage ends.
  MoveResult PlayCommand(BFInputCommandType type, uint32_t value1, uint32_t value2 = 0, uint32_t value3 = 0);
  // After a clear: the finish-time bonus up to the result. Outcome NoMatch unless the stage
  // stands cleared at its end.
  MoveResult PlayFinishTime();

  // The local player's computer player; null when the stage's profile has no row.
  BFAIPlayer* Computer() const { return Computer(Logic); }
  static BFAIPlayer* Computer(const BFIngameLogicManager& logic);
  // The move the computer player would make now (its block strategy: a swap or a bomb tap),
  // without making it; none when it finds none. Its draws are made, as if it had played.
  std::optional<Move> ComputerMove() { return ComputerMove(Logic); }
  static std::optional<Move> ComputerMove(BFIngameLogicManager& logic);
  // Automatic play from here: the computer player is switched on and the stage runs until it is
  // decided (a clear with its finish-time bonus) or, with a limit, until that many moves are
  // used; it is switched off again at the end.
  GameResult PlayComputerGame(int32_t moveLimit = -1);

  // The input phase waits for a move.
  bool IsWaitingForInput() const { return IsWaitingForInput(Logic); }
  // The same of any stage, a shown one too: the input phase is current and stays, no turn is
  // pending and no replay runs.
  static bool IsWaitingForInput(const BFIngameLogicManager& logic);
  // The stage is decided and has left the turns (EndGame or later).
  bool IsEnded() const;
  BFIngamePhaseType CurrentPhase() const;

  BFIngameLogicManager Logic;
  BFStageBoardBuilder& Builder;
  BFBoardDirector& Director;
  BFGimmickMatchProcessor& Processor;

  BFBoardModel& Board() { return Logic.Stage.Board; }
  BFStagePlayState& PlayState() { return Logic.Stage.PlayState; }

 private:
  // Logic frames until the stage waits for input or ends; false when the limit ran out.
  bool RunUntilSettled();
  SwapOutcome CheckSwap(BoardCoord a, BoardCoord b) const;
  MoveResult RunQueued();

  BFIngamePhaseFactory m_Factory;
  const BFIngameCommonCategory* m_Common;
  const BFContentsCommonCategory* m_Contents = nullptr;
  StagePlayerSetup m_Player;
  bool m_Ready = false;
};
