#pragma once
// Special-block forming: a copy of the new special block that follows its block view while it
// fades in, and the picture of two specials merging.
#include "game/data/board_types.h"
#include "game/presentation/effects/ui_effect.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine

// The board atlas picture of a block of a colour and kind ("" without one).
const std::string& EffectKindSpriteName(BlockColor color, BlockKind kind);

class BFUIEffect_BlockMakeSpecialBlockFollowBlock
    : public engine::Cloneable<BFUIEffect_BlockMakeSpecialBlockFollowBlock, BFUIEffect> {
 public:
  void Set(engine::GameObject* followTarget, BlockColor color, BlockKind kind, float duration);
  // The copy's scale for the kind formed.
  static float KindScale(BlockKind kind);

 protected:
  void OnInitialize() override;
  void OnHide() override;
  void OnUpdate() override;
  void LateUpdate() override;

 private:
  void FollowTarget();
  engine::Ref<engine::GameObject> m_FollowTarget, m_ScaleTransform, m_FishParent;
  engine::Ref<engine::Sprite> m_Sprite;
  engine::Ref<engine::Animation> m_Animation;
  float m_FollowDuration = 0.0f;
};

class BFUIEffect_BlockMergeComplete : public engine::Cloneable<BFUIEffect_BlockMergeComplete, BFUIEffect> {
 public:
  void StartAnimation(bool horizontal, bool firstOnTop, BlockColor firstColor, BlockKind firstKind,
                      BlockColor secondColor, BlockKind secondKind);
  float GetDuration() const { return m_PlayDuration; }
  float MergeAngle() const;
  int Depth(int sprite) const;

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  float m_PlayDuration = 4.0f;
  engine::Ref<engine::GameObject> m_MergeTransform;
  engine::Ref<engine::Sprite> m_Sprite1, m_Sprite2;
  int m_BaseDepth1 = 0, m_BaseDepth2 = 0;
};
