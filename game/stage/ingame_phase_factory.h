#pragma once
// The stage's own phases: one object of each phase type, from the start of the stage to its
// result.
#include "game/stage/ingame_phase.h"

class BFIngamePhaseFactory final : public IBFIngamePhaseFactory {
 public:
  std::unique_ptr<BFIngamePhase> CreatePhase(BFIngamePhaseType type) override;
};
