#pragma once
// The computer player: plays a stage in place of the person through the input commands a touch
// would make. It fires the weapon skill when it is charged (skill strategy, only for a weapon
// skill chosen by selection) and otherwise enters the swap simulator's best move (block
// strategy). Built for the local player at every stage build, inactive; automatic play switches
// it on, and the input phase then asks it to act once a frame while nothing is pending.
//
// It draws from a generator of its own, seeded with the stage's seed: the stage's generator
// sees only the rules' draws, so a stage replays from its seed and recorded commands alone.
#include "game/core/random.h"
#include "game/rules/resolve/ai_swap_evaluator.h"
#include "game/rules/resolve/swap_simulator.h"
#include "game/stage/ingame_input.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class BFAIStrategy;
class BFBoardModel;
class BFMatchScanner;
class BFSkillExecutor;
class BFStagePlayState;
class BFStepDownSystem;
class IngamePlayer;
class IngamePlayerList;

// The parts of the stage the computer player reads and the queue it writes to; not owned.
struct BFAIStageParts {
  BFStagePlayState* PlayState = nullptr;
  IngamePlayer* Player = nullptr;
  IngamePlayerList* Players = nullptr;
  BFBoardModel* Board = nullptr;
  BFMatchScanner* Scanner = nullptr;
  IngameInputQueue* InputQueue = nullptr;
  BFSkillExecutor* Skills = nullptr;
  BFStepDownSystem* StepDown = nullptr;
  // The stage's seed, for the player's own generator.
  int32_t Seed = 0;
};

class BFAIPlayer {
 public:
  BFAIPlayer();
  ~BFAIPlayer();
  BFAIPlayer(const BFAIPlayer&) = delete;
  BFAIPlayer& operator=(const BFAIPlayer&) = delete;

  // False without a profile, or without a board or player. withSkill builds the skill
  // strategy, withBlock the block strategy.
  bool Setup(std::shared_ptr<const BFAIData> profile, const BFAIStageParts& parts, bool withSkill, bool withBlock);
  void Release();

  // Builds the computer player of the stage's local player from the profile of the table
  // (none: the program's table) and attaches it, inactive. Nothing when the player already
  // has one or the profile has no row. Whether one is attached afterwards.
  static bool AttachToPlayer(IngamePlayer& player, uint32_t profileUid, const BFAIStageParts& parts,
                             const BFAICategory* table = nullptr);

  bool IsActive() const { return m_Active; }
  void SetActive(bool active) { m_Active = active; }
  // Some strategy can act.
  bool IsReady() const;
  // The first strategy that issues a command ends the call with true.
  bool Act();
  // What Act would issue now, without issuing it (the draws are made): for tools that touch
  // the move in themselves. Only the block strategy when blockOnly.
  std::optional<IngameInputCommand> Decide(bool blockOnly = false);

  // A strategy's command: into the input queue unless a decision is only asked for.
  void Issue(BFInputCommandType type, uint32_t value1, uint32_t value2 = 0, uint32_t value3 = 0);

  const BFAIStageParts& Parts() const { return m_Parts; }
  const std::shared_ptr<const BFAIData>& Profile() const { return m_Profile; }
  BFAISwapEvaluator& Evaluator() { return m_Evaluator; }
  BFRandom& Random() { return m_Random; }
  const std::vector<std::unique_ptr<BFAIStrategy>>& Strategies() const { return m_Strategies; }
  // The last command issued (or decided); none before the first.
  const std::optional<IngameInputCommand>& LastCommand() const { return m_Last; }
  // Commands the input phase found it could not play (each ended the turn instead).
  int32_t RefusedCount = 0;

 private:
  void BuildStrategies(bool withSkill, bool withBlock);

  bool m_Active = true;
  std::shared_ptr<const BFAIData> m_Profile;
  BFAIStageParts m_Parts;
  BFRandom m_Random;
  BFSwapSimulator m_Simulator;
  BFAISwapEvaluator m_Evaluator;
  std::vector<std::unique_ptr<BFAIStrategy>> m_Strategies;
  bool m_DecideOnly = false;
  std::optional<IngameInputCommand> m_Last;
};
