#pragma once
// The computer player's block strategy on a headless stage, for tools, tests and benchmarks:
// every move is chosen by the swap evaluator from the board's possible swaps and the taps and
// swaps of active gimmick bombs, and played through the input queue as a touch would play it,
// so the game is recorded in the command log and replays from it. A charged weapon skill is
// used before the move.
//
// The evaluator draws from the player's own generator, seeded with the stage's seed, so a game
// is a pure function of the stage, the tables and the seed, and the stage's generator sees only
// the rules' draws.
#include "game/rules/resolve/ai_swap_evaluator.h"
#include "game/rules/resolve/swap_simulator.h"
#include "game/core/random.h"
#include "game/data/board_types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BFAICategory;
class BFHeadlessStage;
class BFIngameLogicManager;
class BFSkillSlot;
class MatchGroup;

class BFAutoPlayer {
 public:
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
    // The stage refused the chosen move or a move did not settle: a fault, not a result.
    Fault = 3,
    // The move limit given to PlayGame was reached; the game goes on from here.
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

  // The point table the evaluator reads (the AI table of the program's tables) and the
  // profile it plays by; without a profile no move is ever missed.
  BFAutoPlayer(std::shared_ptr<const BFAICategory> pointTable, std::shared_ptr<const BFAIData> profile);
  ~BFAutoPlayer();
  BFAutoPlayer(const BFAutoPlayer&) = delete;
  BFAutoPlayer& operator=(const BFAutoPlayer&) = delete;

  // Plays on the stage's current board; call after each SetupStage.
  void Attach(BFHeadlessStage& driver);
  // Chooses on a stage played elsewhere (a shown stage, whose moves are touches): ChooseMove
  // only. Detach before the stage goes.
  void Attach(BFIngameLogicManager& logic);
  void Detach();

  // The evaluator's choice on the current board; none when there is nothing to play.
  std::optional<Move> ChooseMove();
  // Chosen moves until every mission is complete or the moves run out; a clear ends with the
  // finish-time bonus. With a limit, it stops before a move once that many moves are used.
  // Needs a headless stage attached.
  GameResult PlayGame(int32_t moveLimit = -1);

  static const char* GameEndText(GameEnd end);

 private:
  // Uses the local player's charged weapon skill when it needs no target or takes the
  // evaluator's best target; true when it was used.
  bool TryWeaponSkill();

  // The possible swaps of the play window, then a tap and the swaps into each active gimmick
  // bomb of the window (columns outer, rows inner). Owned groups go back in ReleaseMoves.
  void CollectMoves();
  void ReleaseMoves();

  std::shared_ptr<const BFAICategory> m_PointTable;
  std::shared_ptr<const BFAIData> m_Profile;
  BFIngameLogicManager* m_Logic = nullptr;
  BFHeadlessStage* m_Driver = nullptr;
  BFRandom m_Random;
  BFAISwapEvaluator m_Evaluator;
  BFSwapSimulator m_Simulator;
  std::vector<MatchGroup*> m_Moves;
  // The bomb groups taken from the pool here; the scanner owns the rest.
  std::vector<MatchGroup*> m_BombMoves;
};
