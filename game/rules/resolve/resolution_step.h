#pragma once
// One resolution step after a swap: the first applicable action in a fixed order, so gimmicks
// that wait for a quiet board leave as soon as nothing is pending before them. The turn phase
// runs a full step down between two busy steps and stops at the first quiet one.
#include "game/rules/resolve/gimmick_match_processor.h"

class BFResolutionStep {
 public:
  explicit BFResolutionStep(BFGimmickMatchProcessor& processor) : m_Processor(processor) {}
  // True while the board is still busy.
  bool Step();

 private:
  BFGimmickMatchProcessor& m_Processor;
};
