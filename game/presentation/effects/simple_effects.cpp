/*
 * Runs short effects for cells and gimmicks that are set up once by a Play or Set call and then
 * end themselves from OnUpdate. The plain ones compare the elapsed time with a fixed duration. The
 * clip-ended ones play an animation in OnShow and finish through OnEndAnimation, which both the
 * clip's event and the elapsed time can reach. The curved flight recomputes its place, alpha and
 * scale from the elapsed time at each update. Child parts are looked up by name, and most code
 * here tolerates a missing one.
 */
#include "game/presentation/effects/simple_effects.h"

#include "engine/motion/animation.h"
#include "engine/motion/clip_binding.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "game/core/math_util.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_tuning.h"

void BFUIEffect_SimpleDestroy::OnUpdate() {
  if (m_ElapsedTime >= m_DurationTime) Finish();
}

void BFUIEffect_LinkBrickHitLine::Play(int lineIndex) {
  engine::GameObject* lines = EffectPart(GetGameObject(), "Lines");
  // Without the "Lines" part the loop does not run. Setting each child both ways also clears a
  // line left on by an earlier Play: with three lines and index 1, child 1 goes on while 0 and 2
  // go off.
  for (std::size_t i = 0; lines && i < lines->ChildCount(); ++i)
    lines->ChildAt(i)->SetActive(static_cast<int>(i) == lineIndex);
}

int BFUIEffect_LinkBrickHitLine::ShownLine() const {
  engine::GameObject* lines = EffectPart(GetGameObject(), "Lines");
  for (std::size_t i = 0; lines && i < lines->ChildCount(); ++i)
    if (lines->ChildAt(i)->ActiveSelf()) return static_cast<int>(i);
  // Reached when no line is active or the part is missing.
  return -1;
}

void BFUIEffect_Light3x3PlateDestroy::Set(const std::string& spriteName, int colorIndex) {
  if (auto* s = EffectPartComponent<engine::Sprite>(GetGameObject(), "Plate")) {
    s->SetSpriteName(spriteName);
    s->MakePixelPerfect();
  }
  const BFGamePropertyData& t = EffectGameTuning();
  for (auto& p : EffectParts<engine::ParticleSystem>(GetGameObject(), "Particles")) {
    // A reference, so both writes land in the particle system itself. They come before Play so
    // that the new particles start in these colours.
    engine::ParticleColor& c = p->MutableStartColor();
    c.max = t.GetLightPlateDestroyPrimaryColor(colorIndex);
    c.min = t.GetLightPlateDestroySecondColor(colorIndex);
    p->Play(false);
  }
}

void BFUIEffect_Shuffle::Play(engine::Vector3 position) {
  engine::GameObject* banner = EffectPart(GetGameObject(), "Banner");
  if (!banner) return;
  banner->GetTransform()->SetPosition(position);
}

void BFUIEffect_Shuffle::OnUpdate() {
  if (m_ElapsedTime >= m_Duration) Finish();
}

void BFUIEffect_AnimalIceDestroy::Set(AnimalKind kind, engine::Vector3 position) {
  SetWorldPosition(position);
  // Larger animals break a larger block of ice.
  float s = 1.0f;
  // Orientation does not matter, as the ice grows evenly: 1x2 and 2x1 both give (1.5, 1.5, 1).
  // Kinds not listed keep 1, and since the scale is written on each Set, a reused effect does not
  // keep the last animal's size.
  switch (kind) {
    case AnimalKind::Animal_1x2:
    case AnimalKind::Animal_2x1:
      s = 1.5f;
      break;
    case AnimalKind::Animal_2x2:
      s = 2.0f;
      break;
    case AnimalKind::Animal_2x4:
    case AnimalKind::Animal_4x2:
      s = 3.0f;
      break;
    default:
      break;
  }
  if (engine::GameObject* ice = EffectPart(GetGameObject(), "Ice")) ice->GetTransform()->SetLocalScale({s, s, 1});
}

void BFUIEffect_AnimalIceDestroy::OnUpdate() {
  if (m_ElapsedTime >= m_Duration) Finish();
}

// --- clip-ended ---

void BFUIEffectClipEnded::OnInitialize() {
  engine::GameObject* o = GetGameObject();
  if (!o) return;
  m_Animation = o->GetComponent<engine::Animation>();
  if (auto* relay = o->GetComponent<engine::AnimationEventHandlers>())
    relay->SetHandler("OnEndAnimation", [this](const engine::AnimationEvent&) { OnEndAnimation(); });
}

float BFUIEffectClipEnded::GetDuration() const { return m_Animation ? m_Animation->GetClipLength(m_ClipName) : 0.0f; }

void BFUIEffectClipEnded::OnShow() {
  if (m_Animation) m_Animation->Play(m_ClipName, true);
}

void BFUIEffectClipEnded::OnEndAnimation() {
  // The event and the time check in OnUpdate can both arrive for one showing; a call on an effect
  // that is inactive or already hiding is dropped here.
  if (!IsEffectActive() || IsHiding()) return;
  InvokeCompletion();
  Finish();
}

void BFUIEffectClipEnded::OnUpdate() {
  // The event is due at the clip's end; past it (or with no clip at all) the effect ends.
  if (m_ElapsedTime >= GetDuration()) OnEndAnimation();
}

void BFUIEffect_MakeCellGrass::OnInitialize() {
  // The base call fetches the animation and hooks its end event. Without it no clip would play and
  // GetDuration would be 0, ending the effect at its first update.
  BFUIEffectClipEnded::OnInitialize();
  m_SpriteList = EffectParts<engine::Sprite>(GetGameObject(), "Grass");
}

void BFUIEffect_MakeCellGrass::Play(const std::vector<std::string>& spriteNames, std::function<void()> completion) {
  SetCompletion(std::move(completion));
  // Walks the sprites, not the names, so surplus names are ignored. With four sprites and two
  // names, sprites 2 and 3 are disabled.
  for (std::size_t i = 0; i < m_SpriteList.size(); ++i) {
    engine::Sprite* s = m_SpriteList[i].Get();
    if (!s) continue;
    bool shown = i < spriteNames.size() && !spriteNames[i].empty();
    s->SetEnabled(shown);
    if (shown) s->SetSpriteName(spriteNames[i]);
  }
}

void BFUIEffect_GimmickMirrorChange::OnInitialize() {
  BFUIEffectClipEnded::OnInitialize();
  m_BlockSprite = EffectPartComponent<engine::Sprite>(GetGameObject(), "Block");
}

void BFUIEffect_GimmickMirrorChange::Play(std::function<void()> completion, BlockColor color,
                                          engine::GameObject* followTarget) {
  SetCompletion(std::move(completion));
  m_FollowTarget = followTarget;
  if (m_BlockSprite) m_BlockSprite->SetSpriteName(EffectBlockSpriteName(color));
  FollowTarget();
}

void BFUIEffect_GimmickMirrorChange::FollowTarget() {
  if (HasPendingCompletion() || !m_FollowTarget) return;
  SetWorldPosition(m_FollowTarget->GetTransform()->Position());
}

void BFUIEffect_GimmickMirrorChange::LateUpdate() {
  if (IsEffectActive()) FollowTarget();
}

void BFUIEffect_GimmickMirrorChange::OnHide() { m_FollowTarget.Reset(); }

// --- curved flight ---

void BFUIEffect_SimpleMoveToEnd::OnInitialize() {
  m_Widget = EffectPartComponent<engine::Widget>(GetGameObject(), "Scale/Picture");
  m_ScaleTransform = EffectPart(GetGameObject(), "Scale");
  if (m_Widget) m_Widget->SetAlpha(1.0f);
}

void BFUIEffect_SimpleMoveToEnd::Set(const engine::AnimationCurve& move, const engine::AnimationCurve& scale,
                                     const engine::AnimationCurve& alpha, float duration, float curveFactor,
                                     engine::Vector3 start, engine::Vector3 end, std::function<void()> completion) {
  SetWorldPosition(start);
  m_StartPos = WorldPosition();
  m_EndPos = end;
  SetCompletion(std::move(completion));
  if (m_ScaleTransform) m_ScaleTransform->GetTransform()->SetLocalScale({1, 1, 1});
  // Only the addresses are kept, so the caller's curves must outlive the flight; a temporary would
  // leave these pointers dangling.
  m_MoveCurve = &move;
  m_ScaleCurve = &scale;
  m_AlphaCurve = &alpha;
  m_MoveTime = duration;
  m_CurveFactor = curveFactor;
  if (m_Widget) m_Widget->SetAlpha(1.0f);
  engine::Vector3 d = m_EndPos - m_StartPos;
  // The unit normal to the path in the board plane: a flight to the right, d = (300, 0, 0), gives
  // n = (0, 1, 0), so a curve factor of 50 bows it 50 units upwards.
  engine::Vector3 n = engine::Vector3::Cross({0, 0, 1}, d.Normalized());
  m_ControlPos1 = m_StartPos + d * 0.5f + n * m_CurveFactor;
  m_ControlPos2 = m_StartPos + d / 3.0f + n * m_CurveFactor;
}

void BFUIEffect_SimpleMoveToEnd::OnUpdate() {
  // Until Set has handed over the curves, the effect neither moves nor finishes.
  if (!m_MoveCurve) return;
  // A flight of no time arrives at its first frame.
  float u = m_MoveTime > 0.0f ? m_ElapsedTime / m_MoveTime : 1.0f;
  // Time is capped before the curve and the result clamped after it, so a curve that overshoots
  // cannot carry the picture beyond either end of the path.
  float p = engine::Mathf::Clamp01(m_MoveCurve->Evaluate(std::min(1.0f, u)));
  SetWorldPosition(BFMathUtil::CubicBezier(m_StartPos, m_ControlPos1, m_ControlPos2, m_EndPos, p));
  if (m_Widget && m_AlphaCurve) m_Widget->SetAlpha(m_AlphaCurve->Evaluate(u));
  if (m_ScaleTransform && m_ScaleCurve) {
    float s = m_ScaleCurve->Evaluate(u);
    m_ScaleTransform->GetTransform()->SetLocalScale({s, s, s});
  }
  if (m_ElapsedTime >= m_MoveTime) {
    // The move curve need not end at exactly 1, so the end point is set outright, before the
    // completion runs and can look at the position.
    SetWorldPosition(m_EndPos);
    InvokeCompletion();
    Finish();
  }
}
