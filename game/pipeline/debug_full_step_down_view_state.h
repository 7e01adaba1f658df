#pragma once
// A debugging state: the view stands at one chosen step of its fall path and stays there
// until another state replaces it. No game flow enters it; a tool picks the step.
#include "game/pipeline/block_view_state.h"
#include "game/rules/model/block_fall_step.h"

#include <cstdint>
#include <vector>

class DebugFullStepDownViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::DebugFullStepDown> {
 public:
  const std::vector<BFBlockFallStep>* Steps = nullptr;
  // Steps are matched by their end step rather than their own number.
  bool UseOriginalTurn = false;
  void Set(const std::vector<BFBlockFallStep>* steps, bool useOriginalTurn) {
    Steps = steps;
    UseOriginalTurn = useOriginalTurn;
  }
};

class DebugFullStepDownViewState final : public BFBlockViewState {
 public:
  DebugFullStepDownViewState() : BFBlockViewState(BFBlockViewStateType::DebugFullStepDown) {}

  // Puts the view at the cell of step n: past the last step its end cell, below 0 the first
  // step's start cell, otherwise the end cell of the first step numbered n; no match leaves
  // it where it is.
  void ShowStep(int32_t n);
  int32_t DebugIndex() const { return m_DebugIndex; }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override { m_Steps.clear(); }
  void OnUpdate() override {}

 private:
  int32_t m_DebugIndex = -1;
  bool m_UseOriginalTurn = false;
  // Its own copy: the record that carried the path goes back to its pool first.
  std::vector<BFBlockFallStep> m_Steps;
};
