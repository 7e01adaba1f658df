#pragma once
// The skills that blast the board around one block (BlockDestroyOnce to BlockDestroyDiamond13).
// A skill that takes no target picks one block of the board's largest colour group; its draws
// are part of a stage replay, so their order is fixed.
#include "game/rules/resolve/skill_effect.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class BFSkillAreaEffect final : public BFSkillEffect {
 public:
  // One list per colour from HpHeart to SpHeart.
  static constexpr int32_t kColourGroups = 10;
  static constexpr int32_t kGroupShuffles = 30;

  // False when there is no target: a chosen block that is gone, or no block to choose.
  bool Execute(BFSkillSlot* slot, uint32_t uidA, uint32_t uidB, BFSkillUseSource parameter) override;
  // SelectRandom needs no target. Otherwise the block of uidA must exist, not be immune and
  // suit the behaviour type.
  bool IsValidTarget(BFSkillSlot* slot, uint32_t uidA, uint32_t uidB) override;

  // Candidates := the largest group of one colour among the free, plain colour blocks of the
  // active window; the groups are shuffled first, so ties go to the generator. No exclusion for
  // None.
  void CollectLargestColourGroup(BlockColor excludedColour);

 private:
  bool HitTarget(BFSkillSlot* slot, BFBoardBlock* target, BFSkillUseSource parameter);
  // Strips every overlay and gimmick hit point of the block, then removes what is left of it.
  void DestroyOnce(BFBoardBlock* block, float delay);
  float SkillDelay(const BFSkillSlot* slot, BFSkillUseSource parameter) const;

  // CollectLargestColourGroup's walk: each free block with its group (colour from HpHeart).
  std::vector<std::pair<BFBoardBlock*, uint8_t>> m_Walk;
};
