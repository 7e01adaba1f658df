#pragma once
// The view states of the gimmicks: a gimmick's execute and value-change clips, the sweater's
// mouse run, the frog's jump, and the moves along a moving walk and of a balloon. The handlers
// fill the parameter record (with the tuning the state needs) and enter the state; clips come
// from the widget's block visuals (IBFGimmickWidget) and have length 0 where it has none.
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "game/data/board_types.h"
#include "game/pipeline/block_view_state.h"
#include "game/rules/model/block_fall_step.h"

#include <vector>

class IBFGimmickWidget;

class GimmickExecuteViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::GimmickExecute> {
 public:
  BlockKind Kind = BlockKind::None;
  BlockPropKind PropKind = BlockPropKind::None;
  float Wait = 0.0f;
  void Set(BlockKind kind, BlockPropKind propKind, float wait) {
    Kind = kind;
    PropKind = propKind;
    Wait = wait;
  }
};

// Waits, plays the execute clip (a heart-ring box's own; other kinds hold the given wait),
// then waits it out.
class GimmickExecuteViewState final : public BFBlockViewState {
 public:
  enum class Phase : int32_t { Wait = 0, Process = 1, WaitEnd = 2 };
  GimmickExecuteViewState() : BFBlockViewState(BFBlockViewStateType::GimmickExecute) {}
  bool IsBusy() const override { return false; }
  Phase CurrentPhase() const { return m_Phase; }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  float m_Wait = 0.0f;
  BlockKind m_Kind = BlockKind::None;
  Phase m_Phase = Phase::Wait;
};

class GimmickChangeValueViewStateParam final
    : public BFBlockViewStateParamOf<BFBlockViewStateType::GimmickChangeValue> {};

// The heart-ring box's damage clip; ends once the time is past the clip's length.
class GimmickChangeValueViewState final : public BFBlockViewState {
 public:
  GimmickChangeValueViewState() : BFBlockViewState(BFBlockViewStateType::GimmickChangeValue) {}
  bool IsBusy() const override { return false; }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  float m_Length = 0.0f;
};

class MouseMoveViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::MouseMove> {
 public:
  float FromX = 0, FromY = 0, ToX = 0, ToY = 0;
  // The progress curve over 0 .. 1 (reaches 1 at the end); none is linear.
  const engine::AnimationCurve* Curve = nullptr;
  void Set(float fromX, float fromY, float toX, float toY, const engine::AnimationCurve* curve) {
    FromX = fromX;
    FromY = fromY;
    ToX = toX;
    ToY = toY;
    Curve = curve;
  }
};

// The sweater's mouse runs inside the widget from one cell towards the other over the
// sweater's short-move clip; the widget itself stays on its cell.
class MouseMoveViewState final : public BFBlockViewState {
 public:
  MouseMoveViewState() : BFBlockViewState(BFBlockViewStateType::MouseMove) {}
  bool IsBusy() const override { return false; }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  float m_Duration = 0.0f;
  engine::Vector2 m_StartOffset{0, 0};
  engine::Vector2 m_Delta{0, 0};
  const engine::AnimationCurve* m_Curve = nullptr;
  IBFGimmickWidget* m_Sweater = nullptr;
};

class FrogMoveViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::FrogMove> {
 public:
  float FromX = 0, FromY = 0, ToX = 0, ToY = 0;
  float AnimSpeed = 1.0f;
  float Duration = 0.0f;
  bool PlayLongMove = false;
  bool ExParticles = false;
  const engine::AnimationCurve* Curve = nullptr;
  void Set(float fromX, float fromY, float toX, float toY, float animSpeed, float duration, bool playLongMove,
           bool exParticles, const engine::AnimationCurve* curve) {
    FromX = fromX;
    FromY = fromY;
    ToX = toX;
    ToY = toY;
    AnimSpeed = animSpeed;
    Duration = duration;
    PlayLongMove = playLongMove;
    ExParticles = exParticles;
    Curve = curve;
  }
};

// One frog jump; lands once the curve reaches 1 (at once for a duration of 0).
class FrogMoveViewState final : public BFBlockViewState {
 public:
  FrogMoveViewState() : BFBlockViewState(BFBlockViewStateType::FrogMove) {}

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  FrogMoveViewStateParam m_Jump;
};

// Where a block leaves the board or comes back onto it on a wrapping belt.
enum class MovingwalkSide : int32_t { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

// Timing of the belt and balloon moves, from the game tuning.
struct BFBlockMoveTuning {
  float WaitTime = 0.2f;
  float SecondsPerStep = 0.2f;
  float EndDelay = 0.1f;
  // Belt only: the scale over a step that leaves the board and comes back.
  const engine::AnimationCurve* OutsideScale = nullptr;
};

class MovingwalkMoveViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::MovingwalkMove> {
 public:
  // The record's path; the state keeps its own copy, the record may go first.
  const std::vector<BFBlockFallStep>* Steps = nullptr;
  MovingwalkSide ExitSide = MovingwalkSide::None;
  MovingwalkSide EntrySide = MovingwalkSide::None;
  BFBlockMoveTuning Tuning;
  void Set(const std::vector<BFBlockFallStep>* steps, MovingwalkSide exitSide, MovingwalkSide entrySide,
           const BFBlockMoveTuning& tuning) {
    Steps = steps;
    ExitSide = exitSide;
    EntrySide = entrySide;
    Tuning = tuning;
  }
};

// Waits, then carries the block along the belt in about one step time however many cells it
// covers; a step between cells that are not neighbours runs off the board at the exit side
// and back in at the entry side.
class MovingwalkMoveViewState final : public BFBlockViewState {
 public:
  enum class Phase : int32_t { Wait = 0, Moving = 1, EndDelay = 2 };
  MovingwalkMoveViewState() : BFBlockViewState(BFBlockViewStateType::MovingwalkMove) { m_Steps.reserve(16); }

  // Cell position at path time t (step k covers k .. k + 1); done past the last step.
  static engine::Vector2 PathPosition(const std::vector<BFBlockFallStep>& steps, float t, engine::Vector2 exit,
                                      engine::Vector2 entry, bool* outside, bool* done);
  static bool IsOutsideStep(const BFBlockFallStep& step);

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  Phase m_Phase = Phase::Wait;
  std::vector<BFBlockFallStep> m_Steps;
  BFBlockMoveTuning m_Tuning;
  engine::Vector2 m_Exit{0, 0};
  engine::Vector2 m_Entry{0, 0};
};

class BalloonMoveViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::BalloonMove> {
 public:
  const std::vector<BFBlockFallStep>* Steps = nullptr;
  // The balloon comes onto the board: it is shown when the move starts.
  bool ShowOnMove = false;
  // The balloon leaves the board: it is hidden when the move ends.
  bool HideAtEnd = false;
  BFBlockMoveTuning Tuning;
  void Set(const std::vector<BFBlockFallStep>* steps, bool showOnMove, bool hideAtEnd,
           const BFBlockMoveTuning& tuning) {
    Steps = steps;
    ShowOnMove = showOnMove;
    HideAtEnd = hideAtEnd;
    Tuning = tuning;
  }
};

class BalloonMoveViewState final : public BFBlockViewState {
 public:
  enum class Phase : int32_t { Wait = 0, Moving = 1, EndDelay = 2 };
  BalloonMoveViewState() : BFBlockViewState(BFBlockViewStateType::BalloonMove) { m_Steps.reserve(16); }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  Phase m_Phase = Phase::Wait;
  std::vector<BFBlockFallStep> m_Steps;
  BFBlockMoveTuning m_Tuning;
  bool m_ShowOnMove = false;
  bool m_HideAtEnd = false;
};
