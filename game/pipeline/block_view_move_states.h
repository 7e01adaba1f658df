#pragma once
// The view states that move a block's widget during a turn: the swap, the failed swap, the
// fall and refill, and the flight into a newly made special block. Handlers fill the
// parameter record (with the tuning values the motion needs) and enter the state; the state
// moves the widget each frame and finishes when the block has arrived.
#include "engine/core/math.h"
#include "game/pipeline/block_view_state.h"
#include "game/rules/model/block_fall_step.h"

#include <vector>

class SwapSuccessViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::SwapSuccess> {
 public:
  float FromX = 0, FromY = 0, ToX = 0, ToY = 0;
  float Delay = 0.0f;
  float Duration = 0.0f;
  // The leading block swells to MaxScale half-way and draws in front of its partner.
  bool ScaleUp = false;
  float MaxScale = 1.0f;
  void Set(float fromX, float fromY, float toX, float toY, float delay, float duration, bool scaleUp, float maxScale) {
    FromX = fromX;
    FromY = fromY;
    ToX = toX;
    ToY = toY;
    Delay = delay;
    Duration = duration;
    ScaleUp = scaleUp;
    MaxScale = maxScale;
  }
};

class SwapSuccessViewState final : public BFBlockViewState {
 public:
  SwapSuccessViewState() : BFBlockViewState(BFBlockViewStateType::SwapSuccess) {}

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  SwapSuccessViewStateParam m_Move;
  bool m_Waiting = false;
};

class SwapFailedViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::SwapFailed> {
 public:
  float FromX = 0, FromY = 0, ToX = 0, ToY = 0;
  float Duration = 0.0f;
  bool Raise = false;
  // Local units the widget leans per cell of the partner's offset.
  float MoveFactor = 0.0f;
  void Set(float fromX, float fromY, float toX, float toY, float duration, bool raise, float moveFactor) {
    FromX = fromX;
    FromY = fromY;
    ToX = toX;
    ToY = toY;
    Duration = duration;
    Raise = raise;
    MoveFactor = moveFactor;
  }
};

class SwapFailedViewState final : public BFBlockViewState {
 public:
  SwapFailedViewState() : BFBlockViewState(BFBlockViewStateType::SwapFailed) {}

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  float m_Duration = 0.0f;
};

class FullStepDownViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::FullStepDown> {
 public:
  // The record's path; the record outlives the state's use of it only until the handler
  // ends, so the state keeps its own copy.
  const std::vector<BFBlockFallStep>* Steps = nullptr;
  float SecondsPerStep = 0.16f;
  // The cascade's speed-up; 1 plays at the tuned speed.
  float TimeScale = 1.0f;
  bool Animated = true;
  void Set(const std::vector<BFBlockFallStep>* steps, float secondsPerStep, float timeScale, bool animated) {
    Steps = steps;
    SecondsPerStep = secondsPerStep;
    TimeScale = timeScale;
    Animated = animated;
  }
};

class FullStepDownViewState final : public BFBlockViewState {
 public:
  FullStepDownViewState() : BFBlockViewState(BFBlockViewStateType::FullStepDown) { m_Steps.reserve(16); }

  // Cell position at path time t (in steps): before the first step its start, after the last
  // its end, else linear along the step in play. A step covers Step .. EndStep + 1.
  static engine::Vector2 PathPosition(const std::vector<BFBlockFallStep>& steps, float t, bool* done);

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  std::vector<BFBlockFallStep> m_Steps;
  float m_SecondsPerStep = 0.16f;
  bool m_Animated = true;
};

class MakeSpecialBlockViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::MakeSpecialBlock> {
 public:
  // Cell of the block the special is made in.
  float TargetX = 0, TargetY = 0;
  // Seconds from entry before the move starts, and of the move.
  float StartTime = 0.0f;
  float MoveTime = 0.0f;
  // The block the special is made in stays; the others fly into it and are hidden.
  bool Maker = false;
  void Set(float targetX, float targetY, float startTime, float moveTime, bool maker) {
    TargetX = targetX;
    TargetY = targetY;
    StartTime = startTime;
    MoveTime = moveTime;
    Maker = maker;
  }
};

// Hides the view at the end through the hide hook of its registry (after every view stepped).
class MakeSpecialBlockViewState final : public BFBlockViewState {
 public:
  MakeSpecialBlockViewState() : BFBlockViewState(BFBlockViewStateType::MakeSpecialBlock) {}
  bool IsBusy() const override { return false; }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override {}
  void OnUpdate() override;

 private:
  MakeSpecialBlockViewStateParam m_Move;
  engine::Vector2 m_From{0, 0};
};
