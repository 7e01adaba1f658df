#pragma once
// The skills that turn ordinary blocks into special blocks (BlockChangeBomb to
// BlockChangeRandomSpecialBlock). They only change the kind of blocks picked at random with
// the stage's generator and show each change; matches are left to the next resolution step.
// Every draw is part of a stage replay: the order below is fixed.
#include "game/rules/resolve/skill_effect.h"

#include <cstdint>
#include <vector>

class BFSkillBlockChangeEffect : public BFSkillEffect {
 public:
  static constexpr size_t kWeightCapacity = 8;

  BFSkillBlockChangeEffect();

  bool OnInit() override { return true; }
  void OnRelease() override {}
  // Always true once there is a slot: with nothing to change the skill changes nothing. The
  // uids are not used; the blocks are picked at random.
  bool Execute(BFSkillSlot* slot, uint32_t uidA, uint32_t uidB, BFSkillUseSource parameter) override;
  // SelectRandom: enough changeable blocks of the slot's collect colour (the uids are not
  // used). Otherwise the block of uidA must be a movable, not immune, targetable block; for
  // BlockChangeFish also a changeable one wherever it stands.
  bool IsValidTarget(BFSkillSlot* slot, uint32_t uidA, uint32_t uidB) override;

  // Candidates := the changeable blocks of the playable window, columns outer, of the colour
  // (any when None) and not of the excluded colour (no exclusion when None).
  void CollectChangeCandidates(BlockColor colour, BlockColor excludedColour);
  // Changes count blocks of the colour to the kind, then blocks of the other colours when
  // those run out.
  void ChangeBlocks(BlockColor colour, BlockKind kind, int32_t count, BFSkillSlot* slot, BFSkillUseSource parameter);
  // As ChangeBlocks, the kinds alternating StripeX, StripeY, ... from StripeX.
  void ChangeBlocksStriped(BlockColor colour, int32_t count, BFSkillSlot* slot, BFSkillUseSource parameter);

  // The index of the first weight whose running sum reaches r; a weight of 0 or less is
  // never picked. 0 when none qualifies.
  static int32_t PickWeightedIndex(const std::vector<float>& weights, float r);
  // Fish, StripeX, StripeY, Diagonal, CandyBomb, CandyRainbow by index; Fish outside.
  static BlockKind RandomSpecialKind(int32_t index);

  // A block that a block-change skill may turn into a special, wherever it stands.
  static bool IsChangeable(const BFBoardBlock* block);

  std::vector<float> Weights;

 private:
  void ChangeCandidates(BlockColor colour, int32_t count, bool striped, BlockKind kind, BFSkillSlot* slot,
                        BFSkillUseSource parameter);
  void ChangeStripeAndCandyBomb(BFSkillSlot* slot, BFSkillUseSource parameter);
  void ChangeRandomSpecialBlocks(BFSkillSlot* slot, BFSkillUseSource parameter);
  // Takes the candidate at i out of the list.
  BFBoardBlock* TakeCandidate(int32_t i);
  void QueueChangeEvent(BFSkillSlot* slot, const BFBoardBlock* block, BFSkillUseSource parameter);
};
