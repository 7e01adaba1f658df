#pragma once
// The skills that destroy every block of one colour: the colour of a tapped block
// (BlockDestroyTargetColor) or the colour the weapon charges from (BlockDestroyCollectColor).
// Specials met on the way go off only after every block is hit, in the order they were met.
#include "game/rules/resolve/skill_effect.h"

#include <cstdint>
#include <set>
#include <vector>

class BFBlockEvent;

class BFSkillTargetColorEffect : public BFSkillEffect {
 public:
  static constexpr size_t kSpecialCapacity = 8;

  BFSkillTargetColorEffect();

  // False without a colour to destroy.
  bool Execute(BFSkillSlot* slot, uint32_t uidA, uint32_t uidB, BFSkillUseSource parameter) override;
  // SelectRandom needs no target. Otherwise the block of uidA must be an uncovered colour block
  // of a play colour that no skill has changed.
  bool IsValidTarget(BFSkillSlot* slot, uint32_t uidA, uint32_t uidB) override;

  // Candidates := the uncovered, not immune colour blocks of the colour on the playable
  // window, columns outer, top row first.
  void CollectColourBlocks(BlockColor colour);

 protected:
  // The colour the skill destroys; None when there is none.
  virtual BlockColor ColourOf(const BFSkillSlot* slot, uint32_t uidA) const;

 private:
  void HitColourBlock(BFSkillSlot* slot, BFBoardBlock* block, BFSkillUseSource parameter);

  std::vector<BFBlockEvent*> m_Specials;
  // The blocks hit in this use, so a special queued once is not hit again.
  std::set<uint32_t> m_Hit;
};

class BFSkillCollectColorEffect final : public BFSkillTargetColorEffect {
 public:
  // At least one block of the charge colour; the uids are not used.
  bool IsValidTarget(BFSkillSlot* slot, uint32_t uidA, uint32_t uidB) override;

 protected:
  BlockColor ColourOf(const BFSkillSlot* slot, uint32_t uidA) const override;
};
