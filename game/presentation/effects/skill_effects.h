#pragma once
// A character skill's presentation steps: a burst in place, a lightning bolt, and projectiles
// on a straight line, a curve or with a ping-pong offset; plus the block that flies into a
// skill gauge when collected and the flashes at the character and on a changed block.
#include "engine/core/curve.h"
#include "game/data/board_types.h"
#include "game/presentation/effects/ui_effect.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class ParticleRenderer;
class Sprite;
class Widget;
}  // namespace engine
class TweenVirtualPosition;
struct BFSkillDirectSequenceInfoData;

// An object a skill step shows inside its effect (a projectile, a burst). It reports how long
// its own animation runs and takes the effect's sorting order.
class BFUISkillDirectObject : public engine::Cloneable<BFUISkillDirectObject> {
 public:
  float m_AnimationDuration = 0.0f;

  void Initialize() {}
  float GetAnimationDuration() const { return m_AnimationDuration; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  int SortingOrder() const { return m_SortingOrder; }
  const std::string& PrefabPath() const { return m_PrefabPath; }
  void SetPrefabPath(std::string path) { m_PrefabPath = std::move(path); }

 private:
  int m_SortingOrder = 0;
  std::string m_PrefabPath;
};

class BFUIEffect_SkillEffectBase : public BFUIEffect {
 public:
  float Duration() const { return m_Duration; }
  // The presentation objects made so far, by path; shown ones belong to the current step.
  const std::vector<engine::Ref<BFUISkillDirectObject>>& DirectObjects() const { return m_DirectObjects; }

 protected:
  BFUIEffect_SkillEffectBase() = default;
  BFUIEffect_SkillEffectBase(const BFUIEffect_SkillEffectBase& other);
  void OnInitialize() override;
  void OnHide() override;
  void OnUpdate() override;
  // Shows the step's objects (made once per path, then reused) and sets the duration; the
  // normal kind lasts at least as long as its objects' animations.
  void SetupDirect(const BFSkillDirectSequenceInfoData& step, float duration);
  void HideDirectObjects();

  engine::Ref<engine::GameObject> m_SkillDirectObjectParent;
  float m_Duration = 0.0f;

 private:
  BFUISkillDirectObject* FindOrCreate(const std::string& path);

  std::vector<engine::Ref<BFUISkillDirectObject>> m_DirectObjects;
};

class BFUIEffect_SkillNormal : public engine::Cloneable<BFUIEffect_SkillNormal, BFUIEffect_SkillEffectBase> {
 public:
  void StartAnimation(const BFSkillDirectSequenceInfoData& step, float scale, bool flipped, float duration);

 protected:
  void OnInitialize() override;

 private:
  engine::Ref<engine::GameObject> m_RotateTransform, m_ScaleTransform;
};

class BFUIEffect_SkillThunder : public engine::Cloneable<BFUIEffect_SkillThunder, BFUIEffect_SkillEffectBase> {
 public:
  float m_ScaleFactor = 8.0f;

  void StartAnimation(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source, engine::Vector3 target,
                      float duration);
  float LengthScale() const { return m_LengthScale; }
  float BoltAngle() const { return m_BoltAngle; }

 protected:
  void OnInitialize() override;

 private:
  engine::Ref<engine::GameObject> m_ScaleTransform;
  engine::Ref<engine::ParticleRenderer> m_LightningRenderer;
  float m_LengthScale = 0.0f;
  float m_BoltAngle = 0.0f;
};

// What the three flights share: curves from the step, the facing rule and the spin.
struct BFSkillFlightCurves {
  engine::AnimationCurve Move = engine::AnimationCurve::Linear();
  engine::AnimationCurve Alpha = engine::AnimationCurve::Linear();
  engine::AnimationCurve Scale = engine::AnimationCurve::Linear();
  engine::AnimationCurve Rotation = engine::AnimationCurve::Linear();
  bool LookAt = false;
  float StartAngle = 0.0f;
  float EndAngle = 0.0f;

  void Take(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source, engine::Vector3 target);
  // The z angle that turns a transform's up axis along the flight (up when not facing it).
  float FacingAngle(engine::Vector3 source, engine::Vector3 target) const;
  float SpinAngle(float t) const;
};

class BFUIEffect_SkillMoveTargetBase : public BFUIEffect_SkillEffectBase {
 public:
  const BFSkillFlightCurves& Curves() const { return m_Curves; }
  engine::GameObject* RotationTransform() const { return m_RotationTransform.Get(); }

 protected:
  BFUIEffect_SkillMoveTargetBase() = default;
  BFUIEffect_SkillMoveTargetBase(const BFUIEffect_SkillMoveTargetBase& other) = default;
  void OnInitialize() override;
  void OnUpdate() override;
  void SetupDirect(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source, engine::Vector3 target,
                   float scale, float duration);
  // Returns the move curve's value at this frame.
  float FrameStep();

  engine::Ref<engine::Widget> m_AlphaWidget;
  engine::Ref<engine::GameObject> m_RotationTransform, m_ScaleTransform;
  engine::Vector3 m_Start, m_Delta;
  BFSkillFlightCurves m_Curves;
};

class BFUIEffect_SkillMoveTarget
    : public engine::Cloneable<BFUIEffect_SkillMoveTarget, BFUIEffect_SkillMoveTargetBase> {
 public:
  void StartAnimation(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source, engine::Vector3 target,
                      float scale, float duration);
};

// The straight flight plus the offset of the template's virtual tween, sampled at the flight's
// progress.
class BFUIEffect_SkillMoveTargetPingPong
    : public engine::Cloneable<BFUIEffect_SkillMoveTargetPingPong, BFUIEffect_SkillMoveTargetBase> {
 public:
  void Set(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source, engine::Vector3 target, float scale,
           float duration);

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  void ApplyOffset(float progress);
  engine::Ref<TweenVirtualPosition> m_twVirtualPos;
};

class BFUIEffect_SkillMoveTargetCurveBase : public BFUIEffect_SkillEffectBase {
 public:
  engine::Vector3 ControlPos1() const { return m_Control1; }
  engine::Vector3 ControlPos2() const { return m_Control2; }
  const BFSkillFlightCurves& Curves() const { return m_Curves; }
  engine::GameObject* RotationTransform() const { return m_RotationTransform.Get(); }

 protected:
  BFUIEffect_SkillMoveTargetCurveBase() = default;
  BFUIEffect_SkillMoveTargetCurveBase(const BFUIEffect_SkillMoveTargetCurveBase& other) = default;
  void OnInitialize() override;
  void OnUpdate() override;
  void SetupDirect(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source, engine::Vector3 target,
                   float duration, bool sideFlag);
  void FrameStep();

  engine::Ref<engine::GameObject> m_StaticScaleTransform, m_AnimScaleTransform, m_RotationTransform;
  engine::Ref<engine::Widget> m_AlphaWidget;
  engine::Vector3 m_Source, m_Target, m_Control1, m_Control2;
  BFSkillFlightCurves m_Curves;
};

class BFUIEffect_SkillMoveTargetCurve
    : public engine::Cloneable<BFUIEffect_SkillMoveTargetCurve, BFUIEffect_SkillMoveTargetCurveBase> {
 public:
  void StartAnimation(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source, engine::Vector3 target,
                      float duration, bool sideFlag);
  // The control points of a bow to one side (sideFlag) or the other of source → target.
  static void CalcControlPoints(engine::Vector3 source, engine::Vector3 target, float factor1, float factor2,
                                float curveFactor, bool sideFlag, engine::Vector3& control1, engine::Vector3& control2);
};

// A collected block flying into the character's skill gauge.
class BFUIEffect_SkillCollectMoveTarget : public engine::Cloneable<BFUIEffect_SkillCollectMoveTarget, BFUIEffect> {
 public:
  enum class Step { Start = 0, Moving = 1, End = 2 };
  std::string m_StartClipName, m_EndClipName;

  void StartDirect(engine::Vector3 source, engine::Vector3 target, BlockColor color);
  float GetDuration() const { return m_MoveTime + m_StartWait + m_EndWait; }
  Step CurrentStep() const { return m_Step; }

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<engine::Sprite> m_Sprite;
  engine::Ref<engine::GameObject> m_ScaleTransform;
  engine::Vector3 m_Source, m_Target;
  Step m_Step = Step::Start;
  float m_MoveTime = 0.2f, m_StartWait = 0.0f, m_EndWait = 0.0f;
};

// A flash that stays where it is placed for its life time; the template's clip plays on show.
class BFUIEffect_SkillActorDirect : public engine::Cloneable<BFUIEffect_SkillActorDirect, BFUIEffect> {
 public:
  float m_DurationTime = 2.0f;
  void StartAnimation() {}

 protected:
  void OnUpdate() override;
};

class BFUIEffect_SkillBlockChangeComplete : public engine::Cloneable<BFUIEffect_SkillBlockChangeComplete, BFUIEffect> {
 public:
  float m_DurationTime = 2.0f;
  void StartAnimation() {}

 protected:
  void OnUpdate() override;
};
