#pragma once
// The skills that change no block: one fills the weapon's charge (FillSkillCollectCount), the
// other shows the fish becoming stronger for the rest of the stage (FishUpgrade).
#include "game/rules/resolve/skill_effect.h"

class BFSkillFillChargeEffect final : public BFSkillEffect {
 public:
  // Fills the local player's first weapon skill; true even without a player.
  bool Execute(BFSkillSlot* slot, uint32_t uidA, uint32_t uidB, BFSkillUseSource parameter) override;
};

class BFSkillFishUpgradeEffect final : public BFSkillEffect {
 public:
  // Shows the upgrade; the stage reads the flag its boost set at the build.
  bool Execute(BFSkillSlot* slot, uint32_t uidA, uint32_t uidB, BFSkillUseSource parameter) override;
};
