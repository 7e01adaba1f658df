#pragma once
// The clips and one-shot effects of a block widget's visuals, for the view states that play
// them. A widget that has clips implements this beside IBFBlockWidget; a view whose widget
// lacks it plays nothing and its states run on lengths of 0.
#include "game/data/board_types.h"
#include "game/data/property/block_object_state_type.h"

#include <cstdint>

class BFBlockView;

class IBFBlockWidgetAnimation {
 public:
  virtual ~IBFBlockWidgetAnimation() = default;
  virtual void PlayBlockObjectAnimationAll(BlockObjectAnimKind anim, float speed, bool restart) = 0;
  virtual void PlayBlockObjectAnimation(BlockType type, BlockObjectAnimKind anim, float speed, bool restart) = 0;
  // Seconds of the clip on the widget's shown visual / on the visual of the type; 0 if missing.
  virtual float GetAnimationLength(BlockObjectAnimKind anim) const = 0;
  virtual float GetBlockObjectAnimationLength(BlockType type, BlockObjectAnimKind anim) const = 0;
  virtual void StopAnimation() = 0;
  virtual void HideHitIdleObjectAll() = 0;
  virtual void PlayHitEffect(int32_t level) = 0;
  virtual void PlayHitIdleEffect(int32_t level) = 0;
  virtual void PlayShowEffect() = 0;
  virtual void PlayHideEffect() = 0;
  // A candy bomb's armed look; nothing on other visuals.
  virtual void SetCandyBombTween(bool on) = 0;
  // Rebuilds the visuals from the view's block data.
  virtual void RefreshBlockObjects() = 0;
};

// The view's widget's clips; null without a widget or when it has none.
IBFBlockWidgetAnimation* BFWidgetAnimation(const BFBlockView* view);
