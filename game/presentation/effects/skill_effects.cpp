/*
 * Plays the visual steps of a skill. A start call takes the step record, places and scales the
 * effect, shows its presentation objects and, for flights, poses the first frame. OnUpdate then
 * works from m_ElapsedTime and calls Finish once the duration is reached. Straight and curved
 * flights share BFSkillFlightCurves, which has to be filled before facing or spin is computed.
 * Template parts are looked up in OnInitialize and tested before use, so an effect still runs when
 * an optional part is absent.
 */
#include "game/presentation/effects/skill_effects.h"

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/shared_random.h"
#include "engine/motion/animation.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "game/core/math_util.h"
#include "game/core/singleton.h"
#include "game/data/property/skill_direct_data.h"
#include "game/data/property/skill_property_data.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_tuning.h"
#include "game/toolkit/screen_layout.h"
#include "game/toolkit/virtual_tweens.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {

// Serves as the zero direction for angles and as the heading of flights that do not face their
// target.
constexpr Vector3 kUp{0, 1, 0};

// Degrees between two directions, 0..180.
float AngleBetween(Vector3 a, Vector3 b) {
  // The result carries no side: (1,0,0) and (-1,0,0) are both 90 degrees from up. Callers look at
  // x to choose between a and 360 - a.
  const float ma = a.Magnitude(), mb = b.Magnitude();
  // A zero vector has no direction. Returning 0 avoids a division by zero, so a bolt whose source
  // equals its target stands upright.
  if (ma <= 0.0f || mb <= 0.0f) return 0.0f;
  // Rounding can push the ratio slightly past 1 for parallel vectors, and acos would then return
  // NaN.
  const float c = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / (ma * mb), -1.0f, 1.0f);
  return std::acos(c) * engine::Mathf::Rad2Deg;
}

float StartRotationFactor() {
  if (const BFSkillPropertyData* p = BFSingleton<BFSkillPropertyData>::Instance())
    return p->m_SkillRotationStartRotationFactor;
  // Used while no property data instance exists; it is built once, on the first call that needs
  // it.
  static const BFSkillPropertyData defaults;
  return defaults.m_SkillRotationStartRotationFactor;
}

// Null is accepted so callers can pass an optional part straight from its Ref.
void ScaleOf(engine::GameObject* o, float s) {
  if (o != nullptr) o->GetTransform()->SetLocalScale({s, s, s});
}

}  // namespace

// --- presentation objects ---

// A copy starts with no objects of its own: the template's would belong to another effect.
BFUIEffect_SkillEffectBase::BFUIEffect_SkillEffectBase(const BFUIEffect_SkillEffectBase& other)
    : BFUIEffect(other), m_Duration(other.m_Duration) {}

void BFUIEffect_SkillEffectBase::OnInitialize() {
  // Falling back to the effect's own object lets FindOrCreate use the parent without a null check.
  m_SkillDirectObjectParent = EffectPart(GetGameObject(), "DirectObjects");
  if (!m_SkillDirectObjectParent) m_SkillDirectObjectParent = GetGameObject();
}

// Objects are only deactivated, never destroyed, because FindOrCreate hands them out again for
// later steps.
void BFUIEffect_SkillEffectBase::HideDirectObjects() {
  for (auto& object : m_DirectObjects)
    if (object) object->GetGameObject()->SetActive(false);
}

void BFUIEffect_SkillEffectBase::OnHide() {
  HideDirectObjects();
  BFUIEffect::OnHide();
}

void BFUIEffect_SkillEffectBase::OnUpdate() {
  // A duration of 0 finishes the effect on its first update.
  if (m_ElapsedTime >= m_Duration) Finish();
}

// Uses the object list as a cache keyed by prefab path. A path listed twice in one step therefore
// yields the same object, shown once. Failures return null and are not remembered, so the next
// setup tries to load that path again.
BFUISkillDirectObject* BFUIEffect_SkillEffectBase::FindOrCreate(const std::string& path) {
  for (auto& object : m_DirectObjects)
    if (object && object->PrefabPath() == path) return object.Get();
  if (path.empty()) return nullptr;
  engine::GameObject* original = engine::Resources::Load(path);
  if (original == nullptr) return nullptr;
  engine::GameObject* copy = engine::Object::Instantiate(original, m_SkillDirectObjectParent->GetTransform());
  auto* object = copy != nullptr ? copy->GetComponent<BFUISkillDirectObject>() : nullptr;
  // A prefab without the component is unusable here; its copy is destroyed so that it does not
  // stay behind under the parent.
  if (object == nullptr) {
    if (copy != nullptr) engine::Object::Destroy(copy);
    return nullptr;
  }
  // The search above compares this path. Without it, each step would instantiate another copy.
  object->SetPrefabPath(path);
  object->Initialize();
  m_DirectObjects.emplace_back(object);
  return object;
}

void BFUIEffect_SkillEffectBase::SetupDirect(const BFSkillDirectSequenceInfoData& step, float duration) {
  // Set before the loop, because objects may only lengthen this value.
  m_Duration = duration;
  // Clears what the previous step showed; the loop then reactivates only the objects this step
  // lists.
  HideDirectObjects();
  // The call is virtual, so the subclass's parts are looked up together with the parent.
  if (!m_SkillDirectObjectParent) OnInitialize();
  for (const std::string& path : step.m_SkillDirectObjectPrefabList) {
    BFUISkillDirectObject* object = FindOrCreate(path);
    if (object == nullptr) continue;
    object->GetGameObject()->SetActive(true);
    object->SetSortingOrder(GetSortingOrder());
    // For the normal kind, a duration of 0.5 with animations of 0.3 and 1.2 becomes 1.2. Other
    // kinds keep 0.5, since flights divide elapsed time by this value to get their progress.
    if (Kind() == EffectKind::SkillNormal) m_Duration = std::max(m_Duration, object->GetAnimationDuration());
  }
}

// --- in place and bolt ---

void BFUIEffect_SkillNormal::OnInitialize() {
  BFUIEffect_SkillEffectBase::OnInitialize();
  m_RotateTransform = EffectPart(GetGameObject(), "Rotate");
  m_ScaleTransform = EffectPart(GetGameObject(), "Rotate/Scale");
}

void BFUIEffect_SkillNormal::StartAnimation(const BFSkillDirectSequenceInfoData& step, float scale, bool flipped,
                                            float duration) {
  // Both cases write the angle, so a reused effect loses an earlier half turn. The effect's
  // position is not touched here.
  if (m_RotateTransform) m_RotateTransform->GetTransform()->SetLocalEulerAngles({0, 0, flipped ? 180.0f : 0.0f});
  ScaleOf(m_ScaleTransform.Get(), scale);
  SetupDirect(step, duration);
}

void BFUIEffect_SkillThunder::OnInitialize() {
  BFUIEffect_SkillEffectBase::OnInitialize();
  m_ScaleTransform = EffectPart(GetGameObject(), "Scale");
  m_LightningRenderer = EffectPartComponent<engine::ParticleRenderer>(GetGameObject(), "Scale/Lightning");
}

void BFUIEffect_SkillThunder::StartAnimation(const BFSkillDirectSequenceInfoData& step, Vector3 source, Vector3 target,
                                             float duration) {
  SetupDirect(step, duration);
  // The effect sits at the target; the source only determines the bolt's length and angle.
  SetWorldPosition(target);
  const Vector3 d = target - source;
  // With a distance of 0.5, the default factor 8 and a UI scale of 1, the length scale is 4.
  m_LengthScale = d.Magnitude() * m_ScaleFactor * BFScreenLayout::GetUIScaleFactor();
  if (m_LightningRenderer) m_LightningRenderer->SetLengthScale(m_LengthScale);
  const float a = AngleBetween(kUp, d);
  // Positive z angles turn counter-clockwise, so a target to the right needs the complement. From
  // (0,0) to (1,0), a is 90 and the bolt turns 270; to (-1,0) it turns 90.
  m_BoltAngle = source.x < target.x ? 360.0f - a : a;
  if (m_ScaleTransform) m_ScaleTransform->GetTransform()->SetRotation(engine::Quaternion::Euler({0, 0, m_BoltAngle}));
}

// --- flights ---

void BFSkillFlightCurves::Take(const BFSkillDirectSequenceInfoData& step, Vector3 source, Vector3 target) {
  Move = step.m_MoveAnim;
  Alpha = step.m_AlphaAnim;
  Scale = step.m_ScaleAnim;
  Rotation = step.m_RotationAnimZ;
  LookAt = step.m_LookAtForward;
  // Only x and y count, so a depth difference between the two points does not change the starting
  // turn.
  const float planar = engine::Vector2::Distance({source.x, source.y}, {target.x, target.y});
  // Without a positive standard distance the flight counts as full reach, which also avoids
  // dividing by zero. With a standard distance of 4, a planar distance of 1 and a start factor of
  // 60, reach is 0.25 and StartAngle is 45.
  const float reach = step.m_MoveStandardDistance > 0.0f ? planar / step.m_MoveStandardDistance : 1.0f;
  // Long flights start unturned.
  StartAngle = engine::Mathf::Lerp(StartRotationFactor(), 0.0f, reach);
  // Needs Rotation from above. A curve ending at 1 gives 720 degrees, two full turns; one ending
  // at 0.5 gives 360.
  EndAngle = Rotation.Evaluate(1.0f) * 720.0f;
}

float BFSkillFlightCurves::FacingAngle(Vector3 source, Vector3 target) const {
  // A flight that does not look at its target uses up itself, which makes the angle 0.
  const Vector3 v = LookAt ? (target - source).Normalized() : kUp;
  const float a = AngleBetween(kUp, v);
  return v.x > 0.0f ? 360.0f - a : a;
}

float BFSkillFlightCurves::SpinAngle(float t) const {
  // The rotation curve enters twice, in EndAngle and as the blend weight. With StartAngle 0 and a
  // curve ending at 0.5, EndAngle is 360 and the last frame shows 180.
  return engine::Mathf::Lerp(StartAngle, EndAngle, Rotation.Evaluate(t));
}

namespace {
void ApplyFacing(engine::GameObject* rotation, const BFSkillFlightCurves& curves, Vector3 source, Vector3 target) {
  if (rotation == nullptr) return;
  engine::Transform* t = rotation->GetTransform();
  // Resetting first drops any x or y turn from an earlier use, so only the z angle set below
  // remains.
  t->SetLocalRotation(engine::Quaternion::Identity());
  Vector3 e = t->LocalEulerAngles();
  e.z = curves.FacingAngle(source, target);
  t->SetLocalEulerAngles(e);
}

// Capped at 1 so that a late frame samples the end of the curves: 0.6 elapsed of 0.5 gives 1. A
// duration of zero or less counts as already complete.
float Progress(float elapsed, float duration) { return duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f; }
}  // namespace

void BFUIEffect_SkillMoveTargetBase::OnInitialize() {
  BFUIEffect_SkillEffectBase::OnInitialize();
  m_RotationTransform = EffectPart(GetGameObject(), "Rotation");
  // This part carries the fixed scale passed at the start, while FrameStep animates the root's
  // scale. The two multiply: a fixed 1.5 with a curve value of 0.5 shows 0.75.
  m_ScaleTransform = EffectPart(GetGameObject(), "Rotation/Scale");
  if (engine::GameObject* alpha = EffectPart(GetGameObject(), "Rotation/Scale/Picture"))
    m_AlphaWidget = alpha->GetComponent<engine::Widget>();
}

void BFUIEffect_SkillMoveTargetBase::SetupDirect(const BFSkillDirectSequenceInfoData& step, Vector3 source,
                                                 Vector3 target, float scale, float duration) {
  // The qualified name is needed because this overload hides the base one.
  BFUIEffect_SkillEffectBase::SetupDirect(step, duration);
  m_Start = source;
  m_Delta = target - source;
  ScaleOf(m_ScaleTransform.Get(), scale);
  // Must precede ApplyFacing and FrameStep, which read the curves and the LookAt flag.
  m_Curves.Take(step, source, target);
  ApplyFacing(m_RotationTransform.Get(), m_Curves, source, target);
  // Poses the effect at once, so it does not wait for the first update to leave its former place.
  FrameStep();
}

// Computes the whole pose from m_ElapsedTime without accumulating anything, so it can be called
// repeatedly within a frame. The move value is returned for the ping-pong offset, which has to
// follow the same easing.
float BFUIEffect_SkillMoveTargetBase::FrameStep() {
  const float t = Progress(m_ElapsedTime, m_Duration);
  if (m_AlphaWidget) m_AlphaWidget->SetAlpha(m_Curves.Alpha.Evaluate(t));
  const float m = m_Curves.Move.Evaluate(t);
  const float s = m_Curves.Scale.Evaluate(t);
  GetGameObject()->GetTransform()->SetLocalScale({s, s, s});
  // With a start x of 2, a delta of 4 and a move value of 0.25, x becomes 3.
  GetGameObject()->GetTransform()->SetPosition({m_Start.x + m_Delta.x * m, m_Start.y + m_Delta.y * m, 0});
  Vector3 local = GetGameObject()->GetTransform()->LocalPosition();
  // The world z was set to 0 above; zeroing the local z as well puts the effect in its parent's
  // plane even when the parent has a depth of its own.
  local.z = 0;
  GetGameObject()->GetTransform()->SetLocalPosition(local);
  // Facing flights keep the angle from ApplyFacing; only the others spin.
  if (!m_Curves.LookAt && m_RotationTransform)
    m_RotationTransform->GetTransform()->SetLocalEulerAngles({0, 0, m_Curves.SpinAngle(t)});
  return m;
}

void BFUIEffect_SkillMoveTargetBase::OnUpdate() {
  // Runs before the duration check, so the frame that ends the flight is still posed at progress
  // 1.
  FrameStep();
  BFUIEffect_SkillEffectBase::OnUpdate();
}

void BFUIEffect_SkillMoveTarget::StartAnimation(const BFSkillDirectSequenceInfoData& step, Vector3 source,
                                                Vector3 target, float scale, float duration) {
  SetupDirect(step, source, target, scale, duration);
}

void BFUIEffect_SkillMoveTargetPingPong::OnInitialize() {
  BFUIEffect_SkillMoveTargetBase::OnInitialize();
  // The offset object lies under Rotation, so its offset turns with the flight's facing or spin.
  m_twVirtualPos = EffectPartComponent<TweenVirtualPosition>(GetGameObject(), "Rotation/Offset");
}

void BFUIEffect_SkillMoveTargetPingPong::ApplyOffset(float progress) {
  if (!m_twVirtualPos) return;
  m_twVirtualPos->Sample(progress, false);
  m_twVirtualPos->GetGameObject()->GetTransform()->SetLocalPosition(m_twVirtualPos->Read());
}

void BFUIEffect_SkillMoveTargetPingPong::Set(const BFSkillDirectSequenceInfoData& step, Vector3 source, Vector3 target,
                                             float scale, float duration) {
  SetupDirect(step, source, target, scale, duration);
  // SetupDirect does not pass on the move value from its FrameStep, so it is evaluated again to
  // give the first pose its offset.
  ApplyOffset(m_Curves.Move.Evaluate(Progress(m_ElapsedTime, m_Duration)));
}

void BFUIEffect_SkillMoveTargetPingPong::OnUpdate() {
  // The offset is sampled at the eased move value, not at raw time, which keeps it in step with
  // the distance covered.
  ApplyOffset(FrameStep());
  BFUIEffect_SkillEffectBase::OnUpdate();
}

void BFUIEffect_SkillMoveTargetCurveBase::OnInitialize() {
  BFUIEffect_SkillEffectBase::OnInitialize();
  // The parts are nested, so the fixed scale, the animated scale and the rotation combine; the
  // root itself only moves.
  m_StaticScaleTransform = EffectPart(GetGameObject(), "StaticScale");
  m_AnimScaleTransform = EffectPart(GetGameObject(), "StaticScale/AnimScale");
  m_RotationTransform = EffectPart(GetGameObject(), "StaticScale/AnimScale/Rotation");
  if (engine::GameObject* alpha = EffectPart(GetGameObject(), "StaticScale/AnimScale/Rotation/Picture"))
    m_AlphaWidget = alpha->GetComponent<engine::Widget>();
}

void BFUIEffect_SkillMoveTargetCurve::CalcControlPoints(Vector3 source, Vector3 target, float factor1, float factor2,
                                                        float curveFactor, bool sideFlag, Vector3& control1,
                                                        Vector3& control2) {
  const Vector3 d = target - source;
  // d turned +90 degrees in the screen plane.
  const Vector3 n = Vector3::Cross({0, 0, 1}, d).Normalized();
  const float s = sideFlag ? -1.0f : 1.0f;
  // From (0,0) to (4,0) with factors 0.25 and 0.75 and a curve factor of 2, the points are (1,2)
  // and (3,2), or (1,-2) and (3,-2) with sideFlag set. The sideways part is an absolute distance
  // and does not grow with the flight's length.
  control1 = source + d * factor1 + n * (s * curveFactor);
  control2 = source + d * factor2 + n * (s * curveFactor);
}

void BFUIEffect_SkillMoveTargetCurveBase::SetupDirect(const BFSkillDirectSequenceInfoData& step, Vector3 source,
                                                      Vector3 target, float duration, bool sideFlag) {
  BFUIEffect_SkillEffectBase::SetupDirect(step, duration);
  m_Source = source;
  m_Target = target;
  // The shape is drawn anew at each start, so two flights between the same points can bow
  // differently.
  const float f1 = engine::SharedRandom::Range(step.m_BezierFactor1Min, step.m_BezierFactor1Max);
  const float f2 = engine::SharedRandom::Range(step.m_BezierFactor2Min, step.m_BezierFactor2Max);
  const float c = engine::SharedRandom::Range(step.m_CurveFactorMin, step.m_CurveFactorMax);
  m_Curves.Take(step, source, target);
  ScaleOf(m_StaticScaleTransform.Get(), step.m_Scale);
  ApplyFacing(m_RotationTransform.Get(), m_Curves, source, target);
  // The control points must be ready before FrameStep, which evaluates the curve through them.
  BFUIEffect_SkillMoveTargetCurve::CalcControlPoints(source, target, f1, f2, c, sideFlag, m_Control1, m_Control2);
  FrameStep();
}

void BFUIEffect_SkillMoveTargetCurveBase::FrameStep() {
  const float t = Progress(m_ElapsedTime, m_Duration);
  if (m_AlphaWidget) m_AlphaWidget->SetAlpha(m_Curves.Alpha.Evaluate(t));
  ScaleOf(m_AnimScaleTransform.Get(), m_Curves.Scale.Evaluate(t));
  // A move value of 0 is the source and 1 the target; the control points only shape the path
  // between.
  SetWorldPosition(BFMathUtil::CubicBezier(m_Source, m_Control1, m_Control2, m_Target, m_Curves.Move.Evaluate(t)));
  // A facing flight keeps the angle of the straight line from source to target and does not turn
  // along the bow.
  if (!m_Curves.LookAt && m_RotationTransform)
    m_RotationTransform->GetTransform()->SetLocalEulerAngles({0, 0, m_Curves.SpinAngle(t)});
}

void BFUIEffect_SkillMoveTargetCurveBase::OnUpdate() {
  FrameStep();
  BFUIEffect_SkillEffectBase::OnUpdate();
}

void BFUIEffect_SkillMoveTargetCurve::StartAnimation(const BFSkillDirectSequenceInfoData& step, Vector3 source,
                                                     Vector3 target, float duration, bool sideFlag) {
  SetupDirect(step, source, target, duration, sideFlag);
}

// --- collect flight and flashes ---

void BFUIEffect_SkillCollectMoveTarget::OnInitialize() {
  m_Animation = GetGameObject()->GetComponent<engine::Animation>();
  m_ScaleTransform = EffectPart(GetGameObject(), "Scale");
  m_Sprite = EffectPartComponent<engine::Sprite>(GetGameObject(), "Scale/Picture");
}

void BFUIEffect_SkillCollectMoveTarget::StartDirect(Vector3 source, Vector3 target, BlockColor color) {
  SetWorldPosition(source);
  // Reads the position back so the flight starts from where the effect really stands after
  // placement.
  m_Source = WorldPosition();
  m_Target = target;
  if (m_Sprite) {
    // A reused effect may still have another alpha and another block's picture.
    m_Sprite->SetAlpha(1.0f);
    m_Sprite->SetSpriteName(EffectBlockSpriteName(color));
  }
  m_Step = Step::Start;
  // With both waits at 0, GetDuration equals the move time alone.
  m_StartWait = 0.0f;
  m_EndWait = 0.0f;
  m_MoveTime = EffectGameTuning().m_SkillCollectParticleDurationMin;
  if (m_Animation && !m_StartClipName.empty()) m_Animation->Play(m_StartClipName, true);
}

// Advances at most one step per update and restarts the clock at each change, so each step
// measures its own time. Even with zero waits, the effect needs three updates to finish.
void BFUIEffect_SkillCollectMoveTarget::OnUpdate() {
  const BFBlockPropertyData& tuning = EffectBlockTuning();
  switch (m_Step) {
    case Step::Start:
      if (m_ElapsedTime >= m_StartWait) {
        m_Step = Step::Moving;
        ResetTime();
      }
      break;
    case Step::Moving: {
      const float u = Progress(m_ElapsedTime, m_MoveTime);
      // The clamp keeps the block between source and target even if the curve overshoots; the
      // scale curve below is used unclamped.
      SetWorldPosition(m_Source +
                       (m_Target - m_Source) * engine::Mathf::Clamp01(tuning.m_SkillCollectMoveTimeAnim.Evaluate(u)));
      ScaleOf(m_ScaleTransform.Get(), tuning.m_SkillCollectScaleTimeAnim.Evaluate(u));
      if (m_ElapsedTime >= m_MoveTime) {
        // Lands exactly on the target even when the move curve does not end at 1.
        SetWorldPosition(m_Target);
        m_Step = Step::End;
        ResetTime();
      }
      break;
    }
    case Step::End:
      if (m_ElapsedTime >= m_EndWait) Finish();
      break;
  }
}

void BFUIEffect_SkillActorDirect::OnUpdate() {
  if (m_ElapsedTime >= m_DurationTime) Finish();
}

void BFUIEffect_SkillBlockChangeComplete::OnUpdate() {
  if (m_ElapsedTime >= m_DurationTime) Finish();
}
