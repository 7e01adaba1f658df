#pragma once
// The behaviours of the computer player (BFAIPlayer): a skill strategy that fires a charged
// weapon skill on the swap simulator's best target, and a block strategy whose controls pick
// the best swap or bomb tap of the board. Each issues the same input commands a touch makes,
// through its player, and reports whether it issued one.
#include "game/rules/resolve/ai_swap_evaluator.h"
#include "game/rules/resolve/mission_target_evaluator.h"

#include <cstdint>
#include <memory>
#include <vector>

class BFAIPlayer;
class BFBoardBlock;
class BFSkillSlot;
class MatchGroup;

class BFAIStrategy {
 public:
  explicit BFAIStrategy(BFAIStrategyType kind) : m_Kind(kind) {}
  virtual ~BFAIStrategy() = default;
  BFAIStrategy(const BFAIStrategy&) = delete;
  BFAIStrategy& operator=(const BFAIStrategy&) = delete;

  // The player outlives the strategy; its stage parts are read through it.
  bool Setup(BFAIPlayer* owner);
  void Release();
  BFAIStrategyType Kind() const { return m_Kind; }

  virtual bool IsReady() const = 0;
  virtual bool Act() = 0;

 protected:
  virtual bool OnSetup() = 0;
  virtual void OnRelease() = 0;
  BFAIPlayer* m_Owner = nullptr;

 private:
  BFAIStrategyType m_Kind;
};

// --- block control ---

class BFAIBlockControl {
 public:
  explicit BFAIBlockControl(std::shared_ptr<const BFAIBlockControlData> entry) : m_Entry(std::move(entry)) {}
  virtual ~BFAIBlockControl() = default;
  BFAIBlockControl(const BFAIBlockControl&) = delete;
  BFAIBlockControl& operator=(const BFAIBlockControl&) = delete;

  bool Setup(BFAIPlayer* owner);
  void Release();
  // Issues a command for one of the candidate moves; false when it chose none.
  virtual bool Act(const std::vector<MatchGroup*>& moves) = 0;

 protected:
  virtual bool OnSetup() { return true; }
  virtual void OnRelease() {}
  std::shared_ptr<const BFAIBlockControlData> m_Entry;
  BFAIPlayer* m_Owner = nullptr;
  BFMissionTargetEvaluator m_FishTargets;
};

// The swap simulator's best candidate: a tap when it is a bomb's own cell, else a swap.
class BFAIBlockSelect final : public BFAIBlockControl {
 public:
  using BFAIBlockControl::BFAIBlockControl;
  bool Act(const std::vector<MatchGroup*>& moves) override;
};

class BFAIBlockControlFactory {
 public:
  // Control type HighPoint (0) only; none for any other type.
  static std::unique_ptr<BFAIBlockControl> Create(std::shared_ptr<const BFAIBlockControlData> entry);
};

class BFAIBlockStrategy final : public BFAIStrategy {
 public:
  BFAIBlockStrategy() : BFAIStrategy(BFAIStrategyType::Block) {}
  ~BFAIBlockStrategy() override;
  bool IsReady() const override { return true; }
  bool Act() override;
  int32_t ControlCount() const { return static_cast<int32_t>(m_Controls.size()); }

  // The candidate moves of the play window: every swap that makes a match, then per active
  // gimmick bomb (columns outer, rows inner) a tap on it and the swaps into it from its left,
  // right, upper and lower neighbour. Valid until ReleaseMoves.
  const std::vector<MatchGroup*>& CollectMoves();
  void ReleaseMoves();

 protected:
  bool OnSetup() override;
  void OnRelease() override;

 private:
  std::vector<std::unique_ptr<BFAIBlockControl>> m_Controls;
  std::vector<MatchGroup*> m_Moves;
  // The bomb moves were taken from the pool here; the scanner owns the rest.
  std::vector<MatchGroup*> m_BombMoves;
  // The scanner's results are the moves being held.
  bool m_Holding = false;
};

// --- skill use ---

class BFAISkillUseBase {
 public:
  virtual ~BFAISkillUseBase() = default;
  BFAISkillUseBase() = default;
  BFAISkillUseBase(const BFAISkillUseBase&) = delete;
  BFAISkillUseBase& operator=(const BFAISkillUseBase&) = delete;

  void SetSlot(BFSkillSlot* slot) { m_Slot = slot; }
  BFSkillSlot* Slot() const { return m_Slot; }
  bool Setup(BFAIPlayer* owner);
  void Release();
  // Chooses a target and issues the skill on it; false when there is none or the skill
  // refuses it.
  bool Act();

 protected:
  // Fills the chosen targets.
  virtual void FindTarget() = 0;
  BFAIPlayer* m_Owner = nullptr;
  BFSkillSlot* m_Slot = nullptr;
  std::vector<BFBoardBlock*> m_Chosen;
};

// The block of the skill's valid targets on which the simulated effect scores best.
class BFAISkillUse final : public BFAISkillUseBase {
 public:
  BFAISkillUse();

 protected:
  void FindTarget() override;

 private:
  std::vector<BFBoardBlock*> m_Valid;
  std::vector<BFBoardBlock*> m_Masked;
};

class BFAISkillUseFactory {
 public:
  // A use for the line, diagonal, cross, power-up, diamond and target-colour effects; none
  // for every other type (the single-block and random effects among them).
  static std::unique_ptr<BFAISkillUseBase> Create(BFSkillEffectType type);
};

class BFAISkillStrategy final : public BFAIStrategy {
 public:
  BFAISkillStrategy() : BFAIStrategy(BFAIStrategyType::Skill) {}
  ~BFAISkillStrategy() override;
  // A weapon skill of the player is charged.
  bool IsReady() const override;
  bool Act() override;
  int32_t UseCount() const { return static_cast<int32_t>(m_Uses.size()); }

 protected:
  bool OnSetup() override;
  void OnRelease() override;

 private:
  std::vector<std::unique_ptr<BFAISkillUseBase>> m_Uses;
};
