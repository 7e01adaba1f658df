#pragma once
// One-shot effects of cells and gimmicks: those that end by time, and those that end on their
// clip's end event. A clip-ended effect also ends at its clip's length when the event never
// comes (a clip without it, an event skipped), so nothing waiting on it can hang.
#include "engine/core/curve.h"
#include "game/data/board_types.h"
#include "game/presentation/effects/ui_effect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Sprite;
}  // namespace engine

class BFUIEffect_SimpleDestroy : public engine::Cloneable<BFUIEffect_SimpleDestroy, BFUIEffect> {
 public:
  float m_DurationTime = 2.0f;
  void Play() {}

 protected:
  void OnUpdate() override;
};

// Timed like the simple one; each kind has its own template.
class BFUIEffect_CellDestroy : public engine::Cloneable<BFUIEffect_CellDestroy, BFUIEffect_SimpleDestroy> {
 public:
  void StartAnimation() {}
};
class BFUIEffect_GimmickBrickHit : public engine::Cloneable<BFUIEffect_GimmickBrickHit, BFUIEffect_SimpleDestroy> {
 public:
  void StartAnimation() {}
};
class BFUIEffect_GimmickCommonHit : public engine::Cloneable<BFUIEffect_GimmickCommonHit, BFUIEffect_SimpleDestroy> {};
class BFUIEffect_Smoke : public engine::Cloneable<BFUIEffect_Smoke, BFUIEffect_SimpleDestroy> {
 public:
  void StartAnimation() {}
};

class BFUIEFfect_IceBrickDecreaseHP
    : public engine::Cloneable<BFUIEFfect_IceBrickDecreaseHP, BFUIEffect_SimpleDestroy> {
 public:
  void StartAnimation() {}
};

class BFUIEffect_LinkBrickHitLine : public engine::Cloneable<BFUIEffect_LinkBrickHitLine, BFUIEffect_SimpleDestroy> {
 public:
  // Shows the line of that index alone; an index outside the lines shows none.
  void Play(int lineIndex);
  int ShownLine() const;
};

class BFUIEffect_Light3x3PlateDestroy
    : public engine::Cloneable<BFUIEffect_Light3x3PlateDestroy, BFUIEffect_SimpleDestroy> {
 public:
  // The plate's picture and its sparks in the plate's two colours.
  void Set(const std::string& spriteName, int colorIndex);
};

class BFUIEffect_Shuffle : public engine::Cloneable<BFUIEffect_Shuffle, BFUIEffect> {
 public:
  float m_Duration = 2.233f;
  // The banner goes to the position; the effect object itself stays where it is.
  void Play(engine::Vector3 position);

 protected:
  void OnUpdate() override;
};

class BFUIEffect_AnimalIceDestroy : public engine::Cloneable<BFUIEffect_AnimalIceDestroy, BFUIEffect> {
 public:
  float m_Duration = 1.0f;
  void Set(AnimalKind kind, engine::Vector3 position);

 protected:
  void OnUpdate() override;
};

// Ends on the clip's "OnEndAnimation" event, or at the clip's length at the latest; the
// completion runs once either way (or when the effect is hidden first).
class BFUIEffectClipEnded : public BFUIEffect {
 public:
  // The clip's length; 0 without one.
  float GetDuration() const;
  void OnEndAnimation();

 protected:
  BFUIEffectClipEnded() = default;
  BFUIEffectClipEnded(const BFUIEffectClipEnded& other) = default;
  void OnInitialize() override;
  void OnShow() override;
  void OnUpdate() override;

  std::string m_ClipName = "End";
  engine::Ref<engine::Animation> m_Animation;
};

class BFUIEffect_SimpleDestroyWithAnim
    : public engine::Cloneable<BFUIEffect_SimpleDestroyWithAnim, BFUIEffectClipEnded> {
 public:
  void Play(std::function<void()> completion) { SetCompletion(std::move(completion)); }
};

class BFUIEffect_MakeCellGrass : public engine::Cloneable<BFUIEffect_MakeCellGrass, BFUIEffectClipEnded> {
 public:
  // Sprite i shows name i; a missing or empty name disables it.
  void Play(const std::vector<std::string>& spriteNames, std::function<void()> completion);
  const std::vector<engine::Ref<engine::Sprite>>& Sprites() const { return m_SpriteList; }

 protected:
  void OnInitialize() override;

 private:
  std::vector<engine::Ref<engine::Sprite>> m_SpriteList;
};

class BFUIEffect_GimmickMirrorChange : public engine::Cloneable<BFUIEffect_GimmickMirrorChange, BFUIEffectClipEnded> {
 public:
  void Play(std::function<void()> completion, BlockColor color, engine::GameObject* followTarget);

 protected:
  void OnInitialize() override;
  void OnHide() override;
  void LateUpdate() override;

 private:
  void FollowTarget();
  engine::Ref<engine::Sprite> m_BlockSprite;
  engine::Ref<engine::GameObject> m_FollowTarget;
};

// A picture along a curve bowed to one side (left of its way for a positive factor), fading and
// scaling on the curves it is handed; the completion runs on arrival or when cut short.
class BFUIEffect_SimpleMoveToEnd : public engine::Cloneable<BFUIEffect_SimpleMoveToEnd, BFUIEffect> {
 public:
  void Set(const engine::AnimationCurve& move, const engine::AnimationCurve& scale, const engine::AnimationCurve& alpha,
           float duration, float curveFactor, engine::Vector3 start, engine::Vector3 end,
           std::function<void()> completion);
  float GetTotalDirectTime() const { return m_MoveTime; }
  engine::Vector3 ControlPos1() const { return m_ControlPos1; }

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Widget> m_Widget;
  engine::Ref<engine::GameObject> m_ScaleTransform;
  engine::Vector3 m_StartPos, m_EndPos, m_ControlPos1, m_ControlPos2;
  const engine::AnimationCurve* m_MoveCurve = nullptr;
  const engine::AnimationCurve* m_ScaleCurve = nullptr;
  const engine::AnimationCurve* m_AlphaCurve = nullptr;
  float m_MoveTime = 1.0f, m_CurveFactor = 0.0f;
};
