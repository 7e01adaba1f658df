#pragma once
// What the view states and handlers ask of a block widget beyond moving and showing it: the
// clips and one-shot effects of its block visuals, and the few parts some gimmicks move on
// their own (the sweater's mouse, the frog's particles, the ruler, the ice-brick box's pieces).
// A widget offers them by also deriving from this; a widget without it has no clips (length 0)
// and nothing of these plays, so every state still ends on time.
#include "engine/core/math.h"
#include "game/data/board_types.h"
#include "game/data/property/block_object_state_type.h"

#include <cstdint>

class BFBlockView;

class IBFGimmickWidget {
 public:
  virtual ~IBFGimmickWidget() = default;
  // --- clips ---
  // Every shown visual plays the clip of that kind.
  virtual void PlayBlockObjectAnimationAll(BlockObjectAnimKind anim, float speed, bool restart) = 0;
  // Plays a clip of the visual of that type; nothing when the widget shows none.
  virtual void PlayBlockObjectAnimation(BlockType type, BlockObjectAnimKind anim, float speed, bool restart) = 0;
  // Seconds of the longest clip of that kind on the shown visuals; 0 when none has it.
  virtual float GetAnimationLength(BlockObjectAnimKind anim) const = 0;
  // Seconds of the clip of one visual; 0 when the visual or its clip is missing.
  virtual float GetBlockObjectAnimationLength(BlockType type, BlockObjectAnimKind anim) const = 0;
  virtual void StopAnimation() = 0;

  // --- one-shot effects, by hit level where they take one ---
  virtual void HideHitIdleObjectAll() = 0;
  virtual void PlayHitEffect(int32_t level) = 0;
  virtual void PlayHitIdleEffect(int32_t level) = 0;
  virtual void PlayShowEffect() = 0;
  virtual void PlayHideEffect() = 0;
  // A candy bomb's armed look; nothing on other visuals.
  virtual void SetCandyBombTween(bool on) = 0;

  // --- parts of single gimmicks ---
  // The mouse of a sweater visual, in the widget's local units; false without a sweater.
  virtual bool SetSweaterMouseLocalPosition(engine::Vector2 local) = 0;
  virtual void PlayFrogJumpParticles(bool extended) = 0;
  virtual void PlayFrogWarning() = 0;
  virtual void SetFrogGoalActive(bool active) = 0;
  virtual void PlayRulerMovingAnimation(int32_t target) = 0;
  // The ruler's flash when its group is hit.
  virtual void PlayRulerHitTween() = 0;
  virtual void HideRulerHitTween() = 0;
  // World position of piece i of an ice-brick box visual; false without that visual.
  virtual bool GetIceBrickPieceWorldPosition(int32_t piece, engine::Vector2* out) const = 0;
  // A rabbit-candy box still plays its hit-point clip.
  virtual bool IsPlayingHPAnimation() const = 0;
};

// The view's widget as a gimmick widget; null when it has none or the widget offers nothing.
IBFGimmickWidget* BFGimmickWidgetOf(const BFBlockView* view);
