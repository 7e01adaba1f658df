/*
 * Moves effects by time: a step turns the elapsed time into a progress from 0 to 1, places the
 * effect between start and target, and ends the flight at 1. The setters store the path and then
 * run one step, so a new effect is in place before its next update. The hop leaves its ending to
 * OnArrive, where the brick plays smoke and a sound before finishing. The quest counter text does
 * not travel: it is filled, fitted to the screen width and finished after a fixed time.
 */
#include "game/presentation/effects/gimmick_move_effects.h"

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_sound.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/effects/effect_tuning.h"

#include <algorithm>
#include <cmath>

namespace {
// The local z is cleared last, because setting the world position can change it again.
void PlaceFlat(BFUIEffect& e, engine::Vector3 world) {
  e.SetWorldPosition(world);
  engine::Transform* t = e.GetTransform();
  engine::Vector3 l = t->LocalPosition();
  t->SetLocalPosition({l.x, l.y, 0});
}
}  // namespace

void BFUIEffectStraightMove::Set(engine::Vector3 start, engine::Vector3 target, float duration) {
  m_StartPos = start;
  m_MoveDelta = target - start;
  // Progress per second: a duration of 0.5 less an adjust time of 0.1 leaves 0.4 s, so 2.5. The
  // floor of 0.1 keeps short durations from dividing by zero.
  m_Speed = std::fabs(1.0f / std::max(0.1f, duration - m_MoveAdjustTime));
  OnUpdate();
}

void BFUIEffectStraightMove::OnUpdate() {
  float t = std::min(1.0f, m_ElapsedTime * m_Speed);
  SetScale({1, 1, 1});
  PlaceFlat(*this, m_StartPos + m_MoveDelta * t);
  if (t >= 1.0f) Finish();
}

void BFUIEffect_GimmickFlowerJump::OnInitialize() {
  m_Sprite = EffectPartComponent<engine::Sprite>(GetGameObject(), "Picture");
}

void BFUIEffect_GimmickFlowerJump::SetJump(const std::string& spriteName, engine::Vector3 start, engine::Vector3 target,
                                           float duration) {
  if (m_Sprite) {
    m_Sprite->SetSpriteName(spriteName);
    m_Sprite->SetAlpha(1.0f);
  }
  m_StartPos = start;
  m_MoveDelta = target - start;
  const BFGamePropertyData& t = EffectGameTuning();
  m_MoveCurve = t.m_GimmickFlowerMoveTimeAnim;
  m_ScaleCurve = t.m_GimmickFlowerScaleAnim;
  // A hop of no duration lands at once (1 / 0 would leave it nowhere).
  m_Speed = duration != 0.0f && std::isfinite(duration) ? std::fabs(1.0f / duration) : 0.0f;
  // With a speed of 0 this first step already arrives, so a subclass must store what its OnArrive
  // uses before it calls SetJump.
  OnUpdate();
}

void BFUIEffect_GimmickFlowerJump::OnUpdate() {
  float t = m_Speed > 0.0f ? std::min(1.0f, m_ElapsedTime * m_Speed) : 1.0f;
  float s = m_ScaleCurve.Evaluate(t);
  SetScale({s, s, s});
  PlaceFlat(*this, m_StartPos + m_MoveDelta * m_MoveCurve.Evaluate(t));
  if (t >= 1.0f) OnArrive();
}

void BFUIEffect_GimmickRedBrickMoveToTarget::Set(const std::string& spriteName, engine::Vector3 start,
                                                 engine::Vector3 target, float duration, IBFEffectSound* sound,
                                                 BFIngameEffectSystem* effectSystem, IngameSoundKind landSound) {
  m_LandSound = landSound;
  m_SoundSystem = sound;
  m_EffectSystem = effectSystem;
  SetJump(spriteName, start, target, duration);
}

void BFUIEffect_GimmickRedBrickMoveToTarget::OnArrive() {
  if (!IsEffectActive() || IsHiding()) return;
  // Both pointers are cleared before the call through them, so smoke and sound play once a flight.
  if (BFIngameEffectSystem* e = m_EffectSystem) {
    m_EffectSystem = nullptr;
    e->PlaySmoke(WorldPosition());
  }
  if (IBFEffectSound* s = m_SoundSystem) {
    m_SoundSystem = nullptr;
    s->PlaySound(m_LandSound);
  }
  Finish();
}

void BFUIEffect_GimmickRedBrickMoveToTarget::OnHide() {
  m_SoundSystem = nullptr;
  m_EffectSystem = nullptr;
}

void BFUIEffect_QuestAddValue::OnInitialize() {
  m_AddPointLabel = EffectPartComponent<engine::Label>(GetGameObject(), "AddPoint");
  m_CompleteLabel = EffectPartComponent<engine::Label>(GetGameObject(), "Complete");
  m_Sprite = EffectPartComponent<engine::Sprite>(GetGameObject(), "Icon");
}

void BFUIEffect_QuestAddValue::Set(const std::string& spriteName, int value, bool completed) {
  if (m_CompleteLabel) m_CompleteLabel->SetEnabled(completed);
  if (m_AddPointLabel) {
    m_AddPointLabel->SetEnabled(!completed);
    if (!completed) m_AddPointLabel->SetText("+" + std::to_string(value));
  }
  if (m_Sprite) m_Sprite->SetSpriteName(spriteName);
}

// spriteWidth is the whole width. With a width of 640 and a sprite of 100 the limit is 270, so x
// -260 with offset -50 becomes -310 and is held at -270. A sprite wider than the screen gets limit
// 0 and sits at the centre.
float BFUIEffect_QuestAddValue::ClampedX(float x, float spriteWidth, float width, float minOffset, float maxOffset) {
  float h = std::max(0.0f, width * 0.5f - spriteWidth * 0.5f);
  // The side offset comes first, so the clamp keeps the text on screen at both edges.
  float shifted = x + (x < 0.0f ? minOffset : maxOffset);
  return std::clamp(shifted, -h, h);
}

// Starts from the current local x, so a second call without placing the effect again adds the side
// offset twice.
void BFUIEffect_QuestAddValue::RecalcPosition(float width) {
  engine::Transform* t = GetTransform();
  if (!t) return;
  engine::Vector3 l = t->LocalPosition();
  float spriteWidth = m_Sprite ? static_cast<float>(m_Sprite->Width()) : 0.0f;
  t->SetLocalPosition({ClampedX(l.x, spriteWidth, width, m_MinOffsetX, m_MaxOffsetX), l.y, l.z});
}

void BFUIEffect_QuestAddValue::OnUpdate() {
  if (m_ElapsedTime >= m_Duration) Finish();
}
