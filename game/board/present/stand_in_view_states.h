#pragma once
// STAND-IN for the view states whose animations are not built yet: each takes its own
// parameter record, answers Busy as its kind does, and holds until finished from outside.
// A test reads the counters.
#include "game/board/present/block_view_state.h"

#include <memory>

class BFStandInViewState final : public BFBlockViewState {
 public:
  using BFBlockViewState::BFBlockViewState;

  bool IsBusy() const override;

  int32_t EnterCount = 0;
  int32_t ExitCount = 0;
  int32_t StepCount = 0;
  // False makes the next entries refuse after the record was accepted.
  bool AcceptEntry = true;

 protected:
  bool OnEnter(BFBlockViewStateParam*) override {
    ++EnterCount;
    return AcceptEntry;
  }
  void OnExit() override { ++ExitCount; }
  void OnUpdate() override { ++StepCount; }
};

// The parameter record of a state without fields of its own yet.
std::unique_ptr<BFBlockViewStateParam> MakeStandInViewStateParam(BFBlockViewStateType type);
