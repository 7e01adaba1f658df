#pragma once
// The view states that move a block's widget during a turn: the swap, the failed swap, the
// fall and refill, and the flight into a newly made special block. Handlers fill the
// parameter record (with the tuning values the motion needs) and enter the state; the state
// moves the widget each frame and finishes when the block has arrived.
#include "engine/core/math.h"
#include "game/pipeline/block_view_state.h"
#include "game/pipeline/step_down_motion.h"
#include "game/rules/model/block_fall_step.h"

#include <vector>

class BFBoardModel;
class BFGamePropertyData;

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

// What a fall plays beyond the block itself: the board's portal effects and the drop sound.
class IBFFallEffects {
 public:
  virtual ~IBFFallEffects() = default;
  virtual void PlayPortalEffect(BoardCoord from, BoardCoord to) = 0;
  virtual void PlayDropSound() = 0;
};

class FullStepDownViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::FullStepDown> {
 public:
  // The record's path; the state keeps its own copy, the record may go before the fall ends.
  const std::vector<BFBlockFallStep>* Steps = nullptr;
  // Handed on from the play state; the fall does not read it.
  bool PlayStateFlag = false;
  // A block entering from above the visible board starts hidden and fades in on its first step.
  bool VisibleAtStart = true;
  const BFBoardModel* Board = nullptr;
  // False lands the block at once, without bounce or sound.
  bool Animated = true;
  // The cascade's speed-up of the state's clock; never below 1.
  float Speed = 1.0f;
  IBFFallEffects* Effects = nullptr;
  // The view is not drawn through the fall (a part of a bigger block, a cell out of the
  // visible rows): the fall moves it and shows nothing.
  bool StaysHidden = false;
  // The stage's tuning; the game's own when none.
  const BFGamePropertyData* Properties = nullptr;
  void Set(const std::vector<BFBlockFallStep>* steps, bool playStateFlag, bool visibleAtStart,
           const BFBoardModel* board, bool animated, float speed, IBFFallEffects* effects) {
    Steps = steps;
    PlayStateFlag = playStateFlag;
    VisibleAtStart = visibleAtStart;
    Board = board;
    Animated = animated;
    Speed = speed;
    Effects = effects;
    StaysHidden = false;
    Properties = nullptr;
  }
};

// A block's fall and refill: a short freeze, then the path's motion (BFStepDownMotion), the
// fade-in of a block entering from above, pipe scaling, portal effects, and the landing bounce
// with its drop sound.
class FullStepDownViewState final : public BFBlockViewState, private IBFStepDownVisual {
 public:
  FullStepDownViewState() : BFBlockViewState(BFBlockViewStateType::FullStepDown) {}
  bool IsLanded() const { return m_Landed; }

 protected:
  void OnSetup() override { SetUseSmoothDelta(true); }
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  enum class Phase { Freeze, Stepdown };
  void OnStepShown() override;
  void OnRaiseDepth() override;
  void OnPosition(engine::Vector2 cell) override;
  void OnPipeScale(const BFBlockFallStep& step, float localTime) override;
  void OnPortal(const BFBlockFallStep& step) override;
  void OnLand(BoardCoord cell, int32_t rows, BoardDirection direction) override;
  void PlayPipeScale(int32_t index, float scale);
  void FinishFall();
  void PlayDropSound();
  const BFGamePropertyData* Props() const;

  BFStepDownMotion m_Motion;
  const BFGamePropertyData* m_Properties = nullptr;
  IBFFallEffects* m_Effects = nullptr;
  const BFBoardModel* m_Board = nullptr;
  Phase m_Phase = Phase::Freeze;
  float m_FreezeTime = 0.0f;
  BoardDirection m_LandingDirection = BoardDirection::Top;
  int32_t m_LastPortalIndex = -1;
  int32_t m_LastPipeIndex = -1;
  bool m_DepthRaised = false;
  bool m_Shown = false;
  bool m_StaysHidden = false;
  bool m_Animated = true;
  bool m_Landed = false;
};

// What the block a special is made in shows once the others have flown into it.
class IBFMakeSpecialEffects {
 public:
  virtual ~IBFMakeSpecialEffects() = default;
  virtual void PlayMadeSpecial(BFBlockView& maker) = 0;
};

class MakeSpecialBlockViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::MakeSpecialBlock> {
 public:
  // Played by the maker at its arrival; none shows nothing.
  IBFMakeSpecialEffects* Effects = nullptr;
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
    Effects = nullptr;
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
