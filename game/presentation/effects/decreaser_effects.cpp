/*
 * Runs three timed line effects and a block picture that slides and fades. A start call stores the
 * duration and sets up the particles or sprite; after that OnUpdate compares m_ElapsedTime with
 * the stored times and calls Finish. The bolt and the light also hold a reference to another
 * object, read its position again on each update and drop it on hide. The balloon steps through
 * wait, move and end delay instead, restarting the clock at each change of step.
 */
#include "game/presentation/effects/decreaser_effects.h"

#include "engine/core/time.h"
#include "engine/motion/particle_system.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/sprite.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_tuning.h"

#include <cmath>

namespace {
// Both parts are written, not just the shown one, because an instance started again may still show
// the other variant. A part that is not found is skipped.
void ShowVariant(engine::GameObject* root, const char* shown, const char* hidden) {
  if (engine::GameObject* a = EffectPart(root, shown)) a->SetActive(true);
  if (engine::GameObject* b = EffectPart(root, hidden)) b->SetActive(false);
}
}  // namespace

// For 0.5 s at 0.2 s per cycle the quotient 2.5 rounds to 2 cycles; 0.05 s gives 0.25, which
// rounds to 0 and is raised to 1.
float DecreaserSheetCycles(float duration, float secondsPerCycle) {
  // The negated test catches NaN as well as zero and negative values, so the division below has a
  // positive divisor.
  if (!(secondsPerCycle > 0.0f)) return 1.0f;
  // nearbyint rounds halves to even in the default rounding mode.
  return std::max(1.0f, std::nearbyint(duration / secondsPerCycle));
}

void BFUIEffect_GimmickDecreaserFocus::OnInitialize() {
  m_ParticleSystemList = EffectParts<engine::ParticleSystem>(GetGameObject(), "Particles");
}

void BFUIEffect_GimmickDecreaserFocus::StartAnimation(float duration, bool lineDown) {
  m_Duration = duration;
  ShowVariant(GetGameObject(), lineDown ? "LineDown" : "LineUp", lineDown ? "LineUp" : "LineDown");
  for (auto& p : m_ParticleSystemList)
    if (p) {
      // Set before Play, so that particles emitted by this play live as long as the effect's
      // duration.
      p->SetStartLifetime(engine::ParticleRange::Of(duration));
      p->Play(false);
    }
}

void BFUIEffect_GimmickDecreaserFocus::OnUpdate() {
  // The delay is added to the duration: 0.5 s with the default 0.1 s finishes at 0.6 s.
  if (m_ElapsedTime >= m_Duration + m_DelayTime) Finish();
}

void BFUIEffect_GimmickDecreaserMoveToLine::OnInitialize() {
  m_ScaleTransform = EffectPart(GetGameObject(), "Bolt");
  // The bolts are looked up from the Bolt part, so the single rotation in Stretch turns them
  // together.
  m_Bolts = EffectParts<engine::ParticleSystem>(m_ScaleTransform.Get(), "Lightning");
}

void BFUIEffect_GimmickDecreaserMoveToLine::StartAnimation(engine::Vector3 position, engine::GameObject* lineBar,
                                                           bool lineDown, float duration) {
  m_Duration = duration;
  float cycles = DecreaserSheetCycles(duration, m_SheetCycleDivideFactor);
  for (auto& b : m_Bolts)
    if (b) {
      b->SetStartLifetime(engine::ParticleRange::Of(duration));
      b->SetSheetCycles(cycles);
      b->Play(false);
    }
  m_LineBar = lineBar;
  SetWorldPosition(position);
  ShowVariant(GetGameObject(), lineDown ? "LineDown" : "LineUp", lineDown ? "LineUp" : "LineDown");
  // Comes last because it reads the position and the bar set above; it gives the bolt its length
  // at once instead of at the next update.
  Stretch();
}

// Sets the bolt's length from the height between effect and bar, and its direction by rotation. A
// height of 300 at world scale 1 and factor 8 gives 300 * 0.01 * 8 = 24; at world scale 0.5 it
// gives 48, which makes up for the smaller scale.
void BFUIEffect_GimmickDecreaserMoveToLine::Stretch() {
  engine::Vector3 p = WorldPosition();
  // With no bar the height is measured from the world origin.
  engine::Vector3 b = m_LineBar ? m_LineBar->GetTransform()->Position() : engine::Vector3{};
  // Always vertical: the bar runs the board's width, so only the height between matters.
  float dy = p.y - b.y;
  engine::Vector3 lossy = GetTransform()->LossyScale();
  float perUnit = lossy.y != 0.0f ? 1.0f / lossy.y : 1.0f;
  for (auto& bolt : m_Bolts)
    if (bolt)
      if (auto* r = bolt->GetComponent<engine::ParticleRenderer>())
        r->SetLengthScale(std::fabs(dy) * perUnit * 0.01f * m_ScaleFactor);
  // The length has no sign, so the turn carries the direction: 180 degrees when the effect is
  // above the bar, 0 when it is below or level.
  if (m_ScaleTransform) m_ScaleTransform->GetTransform()->SetLocalEulerAngles({0, 0, dy > 0 ? 180.0f : 0.0f});
}

float BFUIEffect_GimmickDecreaserMoveToLine::LengthScale() const {
  // Stretch writes the same length to each renderer, so the first one found speaks for them all.
  for (auto& bolt : m_Bolts)
    if (bolt)
      if (auto* r = bolt->GetComponent<engine::ParticleRenderer>()) return r->LengthScale();
  return 0.0f;
}

void BFUIEffect_GimmickDecreaserMoveToLine::OnHide() { m_LineBar.Reset(); }

void BFUIEffect_GimmickDecreaserMoveToLine::OnUpdate() {
  if (m_ElapsedTime >= m_Duration + m_DelayTime) {
    Finish();
    return;
  }
  Stretch();
}

void BFUIEffect_GimmickDecreaserLineLight::OnInitialize() {
  m_ParticleSystemList = EffectParts<engine::ParticleSystem>(GetGameObject(), "Particles");
}

// The two variant pairs are independent: one picks the side of the board, the other the line's
// direction. With no object to follow, the light stays where it is.
void BFUIEffect_GimmickDecreaserLineLight::StartAnimation(engine::GameObject* follow, bool topBottom, bool lineDown,
                                                          float duration) {
  m_Duration = duration;
  float cycles = DecreaserSheetCycles(duration, m_SheetCycleDivideFactor);
  for (auto& p : m_ParticleSystemList)
    if (p) {
      p->SetStartLifetime(engine::ParticleRange::Of(duration));
      p->SetSheetCycles(cycles);
      p->Play(false);
    }
  m_Follow = follow;
  if (follow) SetWorldPosition(follow->GetTransform()->Position());
  ShowVariant(GetGameObject(), topBottom ? "TopBottom" : "LeftRight", topBottom ? "LeftRight" : "TopBottom");
  ShowVariant(GetGameObject(), lineDown ? "LineDown" : "LineUp", lineDown ? "LineUp" : "LineDown");
}

void BFUIEffect_GimmickDecreaserLineLight::OnHide() { m_Follow.Reset(); }

void BFUIEffect_GimmickDecreaserLineLight::OnUpdate() {
  if (m_ElapsedTime >= m_Duration + m_DelayTime) {
    Finish();
    return;
  }
  // The bar moves while the light runs along it.
  if (m_Follow) SetWorldPosition(m_Follow->GetTransform()->Position());
}

void BFUIEffect_DummyBalloon::OnInitialize() {
  m_Sprite = EffectPartComponent<engine::Sprite>(GetGameObject(), "Picture");
}

void BFUIEffect_DummyBalloon::Set(const std::string& spriteName, BlockColor, engine::Vector3 from, engine::Vector3 to,
                                  bool hide) {
  const BFGamePropertyData& t = EffectGameTuning();
  m_Hide = hide;
  if (m_Sprite) {
    m_Sprite->SetAlpha(1.0f);
    m_Sprite->SetSpriteName(spriteName);
  }
  m_From = from;
  m_To = to;
  SetWorldPosition(from);
  // Hiding and showing have separate flight times and alpha curves. A hiding picture fades over
  // exactly its flight, while a showing one has its own fade time.
  m_FlyTime = hide ? t.m_BlockBalloonMoveHideSecondPerTurn : t.m_BlockBalloonMoveSecondPerTurn;
  m_AlphaCurve = hide ? t.m_BlockBalloonHideAlphaCurve : t.m_BlockBalloonShowAlphaCurve;
  m_AlphaTime = hide ? m_FlyTime : t.m_BlockBalloonShowAlphaDuration;
  // A negative value means the fade has not begun; the picture keeps alpha 1 until the wait is
  // over.
  m_AlphaElapsed = -1.0f;
  m_Step = Step::Wait;
}

void BFUIEffect_DummyBalloon::OnUpdate() {
  const BFGamePropertyData& t = EffectGameTuning();
  // The fade keeps its own clock because ResetTime restarts m_ElapsedTime between steps. A fade
  // longer than the flight therefore carries on into the end delay, and past its end it stays at
  // the curve's value for 1.
  if (m_AlphaElapsed >= 0.0f && m_Sprite) {
    m_AlphaElapsed += engine::Time::DeltaTime();
    m_Sprite->SetAlpha(m_AlphaCurve.Evaluate(m_AlphaTime > 0.0f ? std::min(1.0f, m_AlphaElapsed / m_AlphaTime) : 1.0f));
  }
  switch (m_Step) {
    case Step::Wait:
      if (m_ElapsedTime >= t.m_BlockBalloonMoveWaitTime) {
        m_Step = Step::Moving;
        ResetTime();
        m_AlphaElapsed = 0.0f;
      }
      break;
    case Step::Moving: {
      // A flight time of zero gives 2, which skips the interpolation and lands on the target at
      // once. Otherwise 0.1 s into a 0.2 s flight gives 0.5, halfway.
      float u = m_FlyTime > 0.0f ? m_ElapsedTime / m_FlyTime : 2.0f;
      if (u <= 1.0f) {
        SetWorldPosition(m_From + (m_To - m_From) * u);
      } else {
        // Frames seldom fall exactly on the end of the flight, so the target is set outright.
        SetWorldPosition(m_To);
        ResetTime();
        m_Step = Step::EndDelay;
      }
      break;
    }
    case Step::EndDelay:
      if (m_ElapsedTime >= t.m_BlockBalloonMoveEndDelayTime) Finish();
      break;
  }
}
