#pragma once
// The on-screen widget a block view drives, and where views get their widgets. The screens
// implement both over their block widgets; the pipeline only moves, shows and hides.
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "game/data/board_types.h"

#include <cstdint>

class BFBlockView;

class IBFBlockWidget {
 public:
  virtual ~IBFBlockWidget() = default;
  // Draws the view's block data (kind, colour, covers and their hit points).
  virtual void ShowBlock(const BFBlockView& view) = 0;
  virtual void SetWorldPosition(engine::Vector2 position) = 0;
  virtual engine::Vector2 WorldPosition() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetScale(float scale) = 0;
  // Sprite depth added on top of the widget's own: 5 per board row, more while it moves in front.
  virtual void SetDepthOffset(int32_t depth) = 0;
  // The short lean toward a swap partner, from local zero to the offset; reset drops it.
  virtual void PlayReserveSwapLocalPosition(float duration, engine::Vector2 offset) = 0;
  virtual void ResetReserveSwapTransferRoot() = 0;
  // A push away from a blast: out by the offset (local units) and back, after the delay.
  virtual void PlayPush(engine::Vector2 offset, float delay, float duration) = 0;
  virtual void SetActiveJam(bool on) = 0;
  virtual void PlayHighlight() = 0;
  // Parts not every widget has; a widget without them shows nothing of these.
  // The joined sides of a mushroom's background (left 1, right 2, up 4, down 8; 0 for none).
  virtual void SetBackgroundSides(int32_t /*sides*/) {}
  virtual void SetGrayMode(bool /*on*/) {}
  virtual void SetActiveIdleParticle(bool /*on*/) {}
  virtual void PlayFrogHighlight() {}
  virtual void StopFrogEffects() {}
  // The landing bounce: started with its height and the fall's direction, stepped each frame
  // while it runs, ended when its time is over.
  virtual void StartBounce(float /*height*/, BoardDirection /*direction*/) {}
  virtual void UpdateBounce(float /*seconds*/) {}
  virtual void EndBounce() {}
  // The whole block fades from transparent to opaque along the curve.
  virtual void PlayAlphaShow(float /*duration*/, const engine::AnimationCurve& /*curve*/) {}
  virtual void PlayScaleTween(float /*duration*/, float /*scale*/) {}
  virtual void StopScaleTween() {}
};

class IBFBlockWidgetSource {
 public:
  virtual ~IBFBlockWidgetSource() = default;
  // A widget for a newly bound view; null leaves the view without one.
  virtual IBFBlockWidget* AcquireWidget(uint32_t uid) = 0;
  // The view is unbound; the widget goes back to its pool.
  virtual void ReleaseWidget(IBFBlockWidget* widget) = 0;
};
