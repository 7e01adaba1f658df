/*
 * Flies reward icons to their counters as small state machines, one step per update at most, with
 * the clock restarted at each change so elapsed time is counted within the step. The star, gold
 * and heart flights differ only in the values they hand to Setup, and the shared OnUpdate does the
 * moving. The board coin has its own steps, framed by a start and an end clip, but borrows the
 * same control points for its curve.
 */
#include "game/presentation/effects/goods_effects.h"

#include "engine/core/shared_random.h"
#include "engine/motion/animation.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "game/rules/model/board_util.h"
#include "game/core/math_util.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_tuning.h"

// factor is a sideways distance, not a share of the leg's length. From (0,0) to (6,0) with side 1
// and factor 2 the normal is (0,1), so c1 is (3,2), at half the way, and c2 is (2,2), at a third.
void BFUIEffectGoodsFlight::ControlPoints(engine::Vector3 p, engine::Vector3 q, float side, float factor,
                                          engine::Vector3& c1, engine::Vector3& c2) {
  engine::Vector3 d = q - p;
  engine::Vector3 n = d.Normalized();
  engine::Vector3 normal{-n.y, n.x, 0};
  c1 = p + d * 0.5f + normal * (side * factor);
  c2 = p + d / 3.0f + normal * (side * factor);
}

void BFUIEffectGoodsFlight::OnInitialize() { m_ScaleTransform = EffectPart(GetGameObject(), "Scale"); }

void BFUIEffectGoodsFlight::Setup(engine::Vector3 start, engine::Vector3 hover, engine::Vector3 target,
                                  const engine::AnimationCurve& move, const engine::AnimationCurve& scale,
                                  const engine::AnimationCurve& alpha, float firstLeg, float secondLeg, float wait,
                                  float factor, float side) {
  SetWorldPosition(start);
  // Read back from the transform, so the first leg starts exactly where the effect stands.
  m_Start = WorldPosition();
  m_Hover = hover;
  m_Target = target;
  if (m_ScaleTransform) m_ScaleTransform->GetTransform()->SetLocalScale({1, 1, 1});
  // Only the addresses are kept, so the curves must outlive the flight. The callers pass curves of
  // the tuning or a static one.
  m_Move = &move;
  m_Scale = &scale;
  m_Alpha = &alpha;
  m_FirstLeg = firstLeg;
  m_SecondLeg = secondLeg;
  m_Wait = wait;
  m_StartWait = 0.0f;
  m_Factor = factor;
  m_Side = side;
  m_Step = Step::WaitStartAnim;
  // The curved leg leaves the alpha wherever its curve ended, so a reused effect has to be made
  // opaque again.
  for (auto& w : Renderers())
    if (w) w->SetAlpha(1.0f);
}

void BFUIEffectGoodsFlight::OnUpdate() {
  switch (m_Step) {
    case Step::WaitStartAnim:
      if (m_ElapsedTime >= m_StartWait) {
        m_Step = Step::MovingToMid;
        ResetTime();
      }
      break;
    case Step::MovingToMid:
      // A first leg of no duration counts as complete, which avoids dividing by zero.
      SetWorldPosition(m_Start + (m_Hover - m_Start) *
                                     (m_FirstLeg > 0.0f ? engine::Mathf::Clamp01(m_ElapsedTime / m_FirstLeg) : 1.0f));
      if (m_ElapsedTime >= m_FirstLeg) {
        SetWorldPosition(m_Hover);
        m_Step = Step::WaitMovingToEnd;
        ResetTime();
      }
      break;
    case Step::WaitMovingToEnd:
      if (m_ElapsedTime >= m_Wait) {
        // The curve starts from the hover point, where the first leg ended.
        ControlPoints(m_Hover, m_Target, m_Side, m_Factor, m_C1, m_C2);
        m_Step = Step::MovingToEnd;
        ResetTime();
      }
      break;
    case Step::MovingToEnd: {
      // u can pass 1 on the last update. The move curve gets it capped, while alpha and scale are
      // evaluated with the raw value.
      float u = m_SecondLeg > 0.0f ? m_ElapsedTime / m_SecondLeg : 1.0f;
      SetWorldPosition(BFMathUtil::CubicBezier(m_Hover, m_C1, m_C2, m_Target, m_Move->Evaluate(std::min(1.0f, u))));
      float a = m_Alpha->Evaluate(u), s = m_Scale->Evaluate(u);
      for (auto& w : Renderers())
        if (w) w->SetAlpha(a);
      if (m_ScaleTransform) m_ScaleTransform->GetTransform()->SetLocalScale({s, s, s});
      if (m_ElapsedTime >= m_SecondLeg) {
        // Lands exactly on the target, even if the move curve does not end at 1.
        SetWorldPosition(m_Target);
        m_Step = Step::End;
        ResetTime();
      }
      break;
    }
    // Reached one update after the landing, which leaves subclasses an update in which the step is
    // End but the effect is not finished.
    case Step::End:
      Finish();
      break;
  }
}

void BFUIEffect_StarIncDirect::Set(engine::Vector3 start, engine::Vector3 hover, engine::Vector3 target) {
  const BFGamePropertyData& t = EffectGameTuning();
  Setup(start, hover, target, t.m_StarIncDirectMoveAnim, t.m_StarIncDirectScaleAnim, t.m_StarIncDirectAlphaAnim,
        t.m_StarIncDirectDuration, t.m_StarIncDirectMiddleDuration, t.m_StarIncDirectMoveToEndWaitDelay,
        t.m_StarIncDirectCurveFactor, -1.0f);
}

void BFUIEffect_GoldIncDirect::Set(int addDepth, engine::Vector3 start, engine::Vector3 hover, engine::Vector3 target) {
  // Counted from the initial depth and not from the current one, so reuse does not pile up: 30
  // with addDepth 2 gives 32 every time.
  for (auto& w : Renderers())
    if (w) w->SetDepth(m_InitDepth + addDepth);
  const BFGamePropertyData& t = EffectGameTuning();
  Setup(start, hover, target, t.m_GoldIncDirectMoveAnim, t.m_GoldIncDirectScaleAnim, t.m_GoldIncDirectAlphaAnim,
        t.m_GoldIncDirectDuration, t.m_GoldIncDirectMiddleDuration, t.m_GoldIncDirectMoveToEndWaitDelay,
        t.m_GoldIncDirectCurveFactor, engine::SharedRandom::Value() < 0.5f ? -1.0f : 1.0f);
}

void BFUIEffect_HeartIncDirect::Set(const std::string& atlasPath, const std::string& spriteName, engine::Vector3 start,
                                    engine::Vector3 target, bool useAlpha, std::function<void()> arrival) {
  SetCompletion(std::move(arrival));
  if (auto* icon = EffectPartComponent<engine::Sprite>(GetGameObject(), "Scale")) {
    // Atlas names come from table data: a name the resources refuse leaves the atlas as it is.
    if (!atlasPath.empty()) icon->SetAtlas(std::string_view(atlasPath));
    icon->SetSpriteName(spriteName);
    icon->MakePixelPerfect();
  }
  const BFGamePropertyData& t = EffectGameTuning();
  // Static because Setup keeps a pointer to the curve after this call returns.
  static const engine::AnimationCurve kOpaque = engine::AnimationCurve::Constant(0, 1, 1);
  // Start and hover are the same point and the first leg and wait are 0, so only the curved leg
  // takes time. The earlier steps still pass through one update each.
  Setup(start, start, target, t.m_HeartIncDirectMoveAnim, t.m_HeartIncDirectScaleAnim,
        useAlpha ? t.m_HeartIncDirectAlphaAnim : kOpaque, 0.0f, t.m_HeartIncDirectDuration, 0.0f,
        t.m_HeartIncDirectCurveFactor, 1.0f);
}

void BFUIEffect_HeartIncDirect::OnUpdate() {
  // The base step may land in this very update. The callback then runs at once, and the pending
  // check keeps the next update from running it again.
  BFUIEffectGoodsFlight::OnUpdate();
  if (CurrentStep() == Step::End && HasPendingCompletion()) InvokeCompletion();
}

// --- board coin ---

void BFUIEffect_IngameMakeGold::OnInitialize() {
  BFUIEffect_MissionMoveTarget::OnInitialize();
  engine::GameObject* o = GetGameObject();
  m_Animation = o->GetComponent<engine::Animation>();
  m_ScaleTransform = EffectPart(o, "Root/Scale");
  m_Widget = EffectPartComponent<engine::Widget>(o, "Root/Scale/Coin");
  m_Trail = EffectPartComponent<engine::ParticleSystem>(o, "Root/Trail");
}

void BFUIEffect_IngameMakeGold::Set(engine::Vector3 start, engine::Vector3 target) {
  SetWorldPosition(start);
  m_Start = WorldPosition();
  m_Target = target;
  const BFGamePropertyData& t = EffectGameTuning();
  if (m_Widget) m_Widget->SetAlpha(0.0f);
  // Measured from the stored start, so the effect has to be placed first.
  m_MoveTime =
      BFBoardUtil::TravelTime(m_Start, m_Target, t.m_IngameMakeGoldRewardMoveMinSec,
                              t.m_IngameMakeGoldRewardMoveStandardDistance, t.m_IngameMakeGoldRewardMoveDirectionTime);
  float side = engine::SharedRandom::Value() < 0.5f ? -1.0f : 1.0f;
  BFUIEffectGoodsFlight::ControlPoints(m_Start, m_Target, side, t.m_IngameMakeGoldRewardCurveFactor, m_C1, m_C2);
  // Without an animation both lengths are 0, and the clip waits end at their first check.
  m_StartClipLength = m_Animation ? m_Animation->GetClipLength("Start") : 0.0f;
  m_EndClipLength = m_Animation ? m_Animation->GetClipLength("End") : 0.0f;
  if (m_Trail) {
    m_Trail->GetGameObject()->SetActive(false);
    m_Trail->GetGameObject()->SetActive(true);
    // The previous flight turned looping off when it landed, so it is set again here.
    m_Trail->SetLoop(true);
    m_Trail->SetPrewarm(true);
    m_Trail->Play();
  }
  m_Step = Step::PlayStartAnim;
}

void BFUIEffect_IngameMakeGold::MoveStep() {
  const BFGamePropertyData& t = EffectGameTuning();
  switch (m_Step) {
    case Step::PlayStartAnim:
      // Sampling right after Play applies the clip's first pose in this update.
      if (m_Animation && m_Animation->Play("Start", true)) m_Animation->Sample();
      m_Step = Step::WaitStartAnim;
      break;
    case Step::WaitStartAnim:
      if (m_ElapsedTime >= m_StartClipLength) {
        m_Step = Step::Moving;
        ResetTime();
      }
      break;
    case Step::Moving: {
      float u = m_MoveTime > 0.0f ? m_ElapsedTime / m_MoveTime : 1.0f;
      // Capped going in and clamped coming out, so the coin stays between the ends of its path
      // even if the tuning curve overshoots.
      float p = engine::Mathf::Clamp01(t.m_IngameMakeGoldRewardMoveTimeAnim.Evaluate(std::min(1.0f, u)));
      SetWorldPosition(BFMathUtil::CubicBezier(m_Start, m_C1, m_C2, m_Target, p));
      if (m_Widget) m_Widget->SetAlpha(t.m_IngameMakeGoldRewardMoveAlphaTimeAnim.Evaluate(u));
      float s = t.m_IngameMakeGoldRewardMoveScaleTimeAnim.Evaluate(u);
      if (m_ScaleTransform) m_ScaleTransform->GetTransform()->SetLocalScale({s, s, s});
      if (m_ElapsedTime >= m_MoveTime) {
        // No new loop begins after landing, so the trail can run out while the end clip plays.
        if (m_Trail) m_Trail->SetLoop(false);
        SetWorldPosition(m_Target);
        m_Step = Step::End;
        ResetTime();
        if (m_Animation && m_Animation->Play("End", true)) m_Animation->Sample();
      }
      break;
    }
    case Step::End:
      if (m_ElapsedTime >= m_EndClipLength) Finish();
      break;
  }
}
