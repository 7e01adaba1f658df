#pragma once
// The view states of a block that stays in place or takes part in a shuffle: the shuffle's
// flight to the new cell, the possible-swap hint, a candy bomb arming, and the hit, hit-idle,
// show and hide animations of gimmicks.
#include "game/pipeline/block_view_state.h"
#include "game/data/board_types.h"

namespace engine {
class AnimationCurve;
}

class ShuffleViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::Shuffle> {
 public:
  // Draw order among the moving blocks: higher draws in front.
  int32_t Order = 0;
  float FromX = 0, FromY = 0, ToX = 0, ToY = 0;
  float CenterX = 0, CenterY = 0;
  float MoveToCenterTime = 0.0f;
  float MoveToDestTime = 0.0f;
  // Seconds at the old cell before the flight.
  float DestDelay = 0.0f;
  // Progress over the flight; null moves linearly.
  const engine::AnimationCurve* Curve = nullptr;
  void Set(int32_t order, float fromX, float fromY, float toX, float toY, float centerX, float centerY,
           float moveToCenterTime, float moveToDestTime, float destDelay, const engine::AnimationCurve* curve) {
    Order = order;
    FromX = fromX;
    FromY = fromY;
    ToX = toX;
    ToY = toY;
    CenterX = centerX;
    CenterY = centerY;
    MoveToCenterTime = moveToCenterTime;
    MoveToDestTime = moveToDestTime;
    DestDelay = destDelay;
    Curve = curve;
  }
};

class ShuffleViewState final : public BFBlockViewState {
 public:
  // Moving blocks draw above resting ones.
  static constexpr int32_t kMovingDepth = 1000;
  ShuffleViewState() : BFBlockViewState(BFBlockViewStateType::Shuffle) {}

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  ShuffleViewStateParam m_Move;
  bool m_Waiting = true;
};

class PossibleSwapViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::PossibleSwap> {};

// The hint loops until another state replaces it; it never holds the turn.
class PossibleSwapViewState final : public BFBlockViewState {
 public:
  PossibleSwapViewState() : BFBlockViewState(BFBlockViewStateType::PossibleSwap) {}
  bool IsBusy() const override { return false; }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override {}
};

class BombExtViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::BombExt> {
 public:
  bool BombTween = false;
  bool Jam = false;
  void Set(bool bombTween, bool jam) {
    BombTween = bombTween;
    Jam = jam;
  }
};

// Switches the two widget flags and finishes on its first step.
class BombExtViewState final : public BFBlockViewState {
 public:
  BombExtViewState() : BFBlockViewState(BFBlockViewStateType::BombExt) {}
  bool IsBusy() const override { return false; }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override {}
  void OnUpdate() override { Finish(); }
};

class GimmickHitViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::GimmickHit> {
 public:
  int32_t Level = 1;
  void Set(int32_t level) { Level = level; }
};

// Also keeps the view's hit counter: how many hits the gimmick it shows has taken so far.
class GimmickHitViewState final : public BFBlockViewState {
 public:
  GimmickHitViewState() : BFBlockViewState(BFBlockViewStateType::GimmickHit) {}
  bool IsBusy() const override { return false; }

  // One more hit, or back to one with restart; the count of a pooled view starts afresh
  // for each block it shows.
  int32_t CountHit(bool restart);
  int32_t HitCount() const;
  static BlockObjectAnimKind HitAnimation(BlockKind kind, int32_t level);

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override {}
  void OnUpdate() override;

 private:
  int32_t m_Level = 1;
  float m_AnimLength = 0.0f;
  bool m_Waiting = true;
  uint32_t m_CountedUid = 0;
  int32_t m_HitCount = 0;
};

class GimmickHitIdleViewStateParam final : public BFBlockViewStateParamOf<BFBlockViewStateType::GimmickHitIdle> {
 public:
  int32_t Level = 1;
  void Set(int32_t level) { Level = level; }
};

// Loops the hit-idle clip of its level until another state replaces it.
class GimmickHitIdleViewState final : public BFBlockViewState {
 public:
  GimmickHitIdleViewState() : BFBlockViewState(BFBlockViewStateType::GimmickHitIdle) {}
  bool IsBusy() const override { return false; }
  int32_t Level() const { return m_Level; }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override {}
  void OnUpdate() override {}

 private:
  int32_t m_Level = 1;
};

template <BFBlockViewStateType K>
class BFGimmickFigureParam final : public BFBlockViewStateParamOf<K> {
 public:
  BlockKind Kind = BlockKind::None;
  BlockPropKind PropKind = BlockPropKind::None;
  void Set(BlockKind kind, BlockPropKind propKind) {
    Kind = kind;
    PropKind = propKind;
  }
};
using GimmickShowViewStateParam = BFGimmickFigureParam<BFBlockViewStateType::GimmickShow>;
using GimmickHideViewStateParam = BFGimmickFigureParam<BFBlockViewStateType::GimmickHide>;

// A gimmick showing or hiding its figure: the effect at once, then the clip of the butterfly
// or the cuckoo to its end; other kinds end on the next step.
class BFGimmickFigureViewState : public BFBlockViewState {
 public:
  BFGimmickFigureViewState(BFBlockViewStateType type, bool show) : BFBlockViewState(type), m_Show(show) {}
  bool IsBusy() const override { return false; }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  enum class Phase : int32_t { Wait = 0, Process = 1, WaitEnd = 2 };
  const bool m_Show;
  Phase m_Phase = Phase::Wait;
  BlockKind m_Kind = BlockKind::None;
  float m_Wait = 0.0f;
};

class GimmickShowViewState final : public BFGimmickFigureViewState {
 public:
  GimmickShowViewState() : BFGimmickFigureViewState(BFBlockViewStateType::GimmickShow, true) {}
};

class GimmickHideViewState final : public BFGimmickFigureViewState {
 public:
  GimmickHideViewState() : BFGimmickFigureViewState(BFBlockViewStateType::GimmickHide, false) {}
};
