/*
 * Drives the board's short visual effects: bombs, destroyed blocks, stripe sweeps, lightning, big
 * candy pieces and the swap trail. Typically OnInitialize collects the parts by name, a start
 * method such as StartAnimation or Play sets colours, sprites and angles and sets the parts going,
 * and OnUpdate calls Finish once the elapsed time reaches or passes the effect's limit. Missing
 * parts are skipped, so an incomplete effect still runs out its time. The two colour choice
 * functions turn a block colour into a material index for the bomb and destroy effects.
 */
#include "game/presentation/effects/burst_effects.h"

#include "engine/core/time.h"
#include "engine/motion/animation.h"
#include "engine/motion/particle_system.h"
#include "engine/renderers/explosion.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture_widget.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_sound.h"
#include "game/presentation/effects/effect_tuning.h"
#include "game/rules/model/board_util.h"
#include "game/toolkit/ui_animation_event.h"

#include <cmath>

namespace {

// The index is not checked here, so callers ask only when the colour choice has setMaterial on. An
// entry without a path is named by kind and index, such as "bomb3".
engine::ExplosionMaterial MaterialAt(const BFGamePropertyData::MaterialList& list, int index, std::string_view kind) {
  engine::ExplosionMaterial m;
  const auto& h = list[static_cast<std::size_t>(index)];
  m.name = h.Path().empty() ? std::string(kind) + std::to_string(index) : h.Path();
  return m;
}

void PlayFromNow(engine::Explosion* e) {
  if (e) e->Play(engine::Time::ScaledTime());
}

}  // namespace

// Colour values 4 to 14 map to material indexes 0 to 10. Value 6 gives index 2: with three
// materials that one is set, with two the effect keeps its current material and only takes the
// block's colour. Values outside the range use the last material and the gimmick colour.
BFEffectColorChoice BombColorChoice(BlockColor color, int materialCount, const BFGamePropertyData& tuning) {
  BFEffectColorChoice c;
  int i = static_cast<int>(color) - 4;
  if (i >= 0 && i <= 10) {
    if (i < materialCount) {
      c.setMaterial = true;
      c.materialIndex = i;
    }
    c.color = tuning.GetBombEffectBlockTypeColor(color);
  } else {
    // An empty list gives index -1 with setMaterial off, so the index may be read only after
    // checking the flag.
    c.setMaterial = materialCount > 0;
    c.materialIndex = materialCount - 1;
    c.color = tuning.m_BombEffectGimmickColor;
  }
  return c;
}

// Maps colours to indexes as BombColorChoice does but leaves the choice's colour unset; the
// destroy effect reads the block colour from the tuning itself.
BFEffectColorChoice DestroyColorChoice(BlockColor color, int materialCount) {
  BFEffectColorChoice c;
  int i = static_cast<int>(color) - 4;
  if (i < 0 || i > 10) {
    c.setMaterial = materialCount > 0;
    c.materialIndex = materialCount - 1;
  } else if (i < materialCount) {
    c.setMaterial = true;
    c.materialIndex = i;
  }
  return c;
}

// --- bomb ---

void BFUIEffect_BlockBoom::OnInitialize() {
  engine::GameObject* o = GetGameObject();
  m_ExplosionFX = EffectPartComponent<engine::Explosion>(o, "Explosion");
  m_ExplosionFX2 = EffectPartComponent<engine::Explosion>(o, "Explosion2");
  m_ParticleSystemContainer = EffectParts<engine::ParticleSystem>(o, "Particles");
  m_TextureContainer = EffectParts<engine::TextureWidget>(o, "Texture");
}

void BFUIEffect_BlockBoom::ApplyBlockColor(BlockColor color) {
  const BFGamePropertyData& t = EffectGameTuning();
  const auto& materials = t.m_BlockTypeBombColorMaterialContainer;
  BFEffectColorChoice c = BombColorChoice(color, static_cast<int>(materials.size()), t);
  for (engine::Explosion* e : {m_ExplosionFX.Get(), m_ExplosionFX2.Get()}) {
    if (!e) continue;
    // Without a material to set, a copy of the explosion's current one is recoloured, so its other
    // settings carry over.
    engine::ExplosionMaterial m = c.setMaterial ? MaterialAt(materials, c.materialIndex, "bomb") : e->BubbleMaterial();
    m.color = c.color;
    e->SetBubbleMaterial(std::move(m));
  }
  for (auto& p : m_ParticleSystemContainer)
    if (p) p->SetStartColor(engine::ParticleColor::Single(c.color));
  for (auto& w : m_TextureContainer)
    if (w) w->SetColor(c.color);
}

void BFUIEffect_BlockBoom::StartAnimation(BlockColor color) {
  // Colouring comes before playing, so that nothing starts in the colour of an earlier use.
  ApplyBlockColor(color);
  PlayFromNow(m_ExplosionFX.Get());
  PlayFromNow(m_ExplosionFX2.Get());
  for (auto& p : m_ParticleSystemContainer)
    if (p) p->Play(false);
}

// Plays the explosions alone, in whatever material they hold: no colour is applied and the
// particles stay still.
void BFUIEffect_BlockBoom::PreProcess() {
  PlayFromNow(m_ExplosionFX.Get());
  PlayFromNow(m_ExplosionFX2.Get());
}

void BFUIEffect_BlockBoom::OnUpdate() {
  if (m_ElapsedTime > m_Duration) Finish();
}

void BFUIEffect_BlockBoomBigCandy::OnInitialize() {
  m_ExplosionFX = EffectPartComponent<engine::Explosion>(GetGameObject(), "Explosion");
}

void BFUIEffect_BlockBoomBigCandy::StartAnimation() {
  if (!m_ExplosionFX) return;
  // The explosion gets the effect's own duration, so it is not timed differently from the Finish
  // check in OnUpdate.
  m_ExplosionFX->SetDuration(m_Duration);
  PlayFromNow(m_ExplosionFX.Get());
}

void BFUIEffect_BlockBoomBigCandy::OnUpdate() {
  if (m_ElapsedTime > m_Duration) Finish();
}

// --- destroyed block ---

void BFUIEffect_BlockDestroyed::OnInitialize() {
  m_ExplosionFX = EffectPartComponent<engine::Explosion>(GetGameObject(), "Explosion");
}

// Without an explosion the duration is 0, so the effect finishes at the first update with any time
// elapsed.
float BFUIEffect_BlockDestroyed::Duration() const { return m_ExplosionFX ? m_ExplosionFX->Duration() : 0.0f; }

bool BFUIEffect_BlockDestroyed::StartAnimation(BlockColor color, float size) {
  const BFGamePropertyData& t = EffectGameTuning();
  // Skipping the explosion still counts as started: the result is true and OnUpdate ends the
  // effect by Duration.
  if (t.m_DebugDisableDestroyEffect || !m_ExplosionFX) return true;
  m_ExplosionFX->SetSize(size);
  const auto& materials = t.m_BlockTypeDestroyColorMaterialContainer;
  BFEffectColorChoice c = DestroyColorChoice(color, static_cast<int>(materials.size()));
  engine::ExplosionMaterial m = m_ExplosionFX->BubbleMaterial();
  if (c.setMaterial) m = MaterialAt(materials, c.materialIndex, "destroy");
  // The stand-in's material carries no colour of its own: it takes the block's.
  m.color = t.GetBlockTypeColor(color);
  m_ExplosionFX->SetBubbleMaterial(std::move(m));
  PlayFromNow(m_ExplosionFX.Get());
  return true;
}

void BFUIEffect_BlockDestroyed::OnUpdate() {
  if (m_ElapsedTime > Duration()) Finish();
}

// --- stripe ---

const std::string& BFUIEffect_BlockStripe::StripeSpriteName(BlockColor color, float angle) {
  // Angle 0 sweeps a row (the StripeX picture); every other angle shows the StripeY one.
  return EffectBlockSpriteName(color, angle == 0.0f ? "line" : "line_v");
}

void BFUIEffect_BlockStripe::OnInitialize() {
  engine::GameObject* o = GetGameObject();
  m_SpriteContainer = EffectParts<engine::Sprite>(o, "Stripe");
  m_ParticleSystemContainer = EffectParts<engine::ParticleSystem>(o, "Particles");
  m_Animation = o ? o->GetComponent<engine::Animation>() : nullptr;
  // The animation stays off until OnShow, which enables it and plays the default clip; OnHide
  // turns it off again.
  if (m_Animation) m_Animation->SetEnabled(false);
}

void BFUIEffect_BlockStripe::OnShow() {
  if (m_Animation) {
    m_Animation->SetEnabled(true);
    m_Animation->Play(m_Animation->DefaultClip(), true);
  }
}

void BFUIEffect_BlockStripe::OnHide() {
  if (m_Animation) m_Animation->SetEnabled(false);
}

void BFUIEffect_BlockStripe::SetSpriteName(const std::string& name) {
  for (auto& s : m_SpriteContainer)
    if (s) s->SetSpriteName(name);
}

void BFUIEffect_BlockStripe::StartAnimation(float angle, BlockColor color) {
  engine::Color c = EffectGameTuning().GetStripeEffectBlockTypeColor(color);
  for (auto& p : m_ParticleSystemContainer)
    if (p) {
      p->SetStartColor(engine::ParticleColor::Single(c));
      p->Play(false);
    }
  // The angle turns the whole effect around z, while the sprite name depends only on whether the
  // angle is exactly 0.
  if (engine::Transform* t = GetTransform()) t->SetLocalEulerAngles({0, 0, angle});
  SetSpriteName(StripeSpriteName(color, angle));
}

void BFUIEffect_BlockStripe::OnUpdate() {
  if (m_ElapsedTime > m_Duration) Finish();
}

// --- stripe and bomb ---

void BFUIEffect_BlockStripeBombNew::OnInitialize() {
  engine::GameObject* o = GetGameObject();
  m_SpriteHContainer = EffectParts<engine::Sprite>(o, "SweepH");
  m_SpriteVContainer = EffectParts<engine::Sprite>(o, "SweepV");
  m_Animation = o ? o->GetComponent<engine::Animation>() : nullptr;
  // The handler reads m_SoundSystem when the animation event fires, not when it is registered. The
  // event is therefore silent before StartAnimation supplies the sound system and after OnHide
  // clears it.
  if (auto* relay = o ? o->GetComponent<BFUIAnimationEvent>() : nullptr)
    relay->SetEventHandler(
        [this] {
          if (m_SoundSystem) m_SoundSystem->PlaySound(IngameSoundKind::Block_StripeBomb);
        },
        nullptr);
  CalcTotalDuration();
}

void BFUIEffect_BlockStripeBombNew::CalcTotalDuration() {
  m_PlayDuration = 0.0f;
  if (!m_Animation) return;
  for (const char* name : {"SweepH", "SweepV"}) m_PlayDuration += m_Animation->GetClipLength(name);
}

void BFUIEffect_BlockStripeBombNew::StartAnimation(IBFEffectSound* sound, const std::string& horizontalSprite,
                                                   const std::string& verticalSprite) {
  for (auto& s : m_SpriteHContainer)
    if (s) s->SetSpriteName(horizontalSprite);
  for (auto& s : m_SpriteVContainer)
    if (s) s->SetSpriteName(verticalSprite);
  m_SoundSystem = sound;
  CalcTotalDuration();
  if (m_Animation) m_Animation->Play("SweepH", true);
}

void BFUIEffect_BlockStripeBombNew::OnHide() { m_SoundSystem = nullptr; }

// With clips of 0.3 and 0.4 seconds, the second sweep may start only from 0.3 up to 0.7, and only
// when no clip is playing. The upper bound keeps it from starting again when the time is up. A
// sweep that starts a frame late is cut at the total, because Finish looks only at the elapsed
// time.
void BFUIEffect_BlockStripeBombNew::OnUpdate() {
  // The vertical sweep follows the horizontal one.
  if (m_Animation && !m_Animation->IsPlaying() && m_ElapsedTime < m_PlayDuration && !m_Animation->IsPlaying("SweepV") &&
      m_ElapsedTime >= m_Animation->GetClipLength("SweepH"))
    m_Animation->Play("SweepV", true);
  if (m_ElapsedTime > m_PlayDuration) Finish();
}

// --- lightning ---

void BFUIEffect_BlockCandyLightning::OnInitialize() {
  m_ScaleTransform = EffectPart(GetGameObject(), "Bolt");
  m_Bolt = EffectPartComponent<engine::Sprite>(GetGameObject(), "Bolt/Line");
}

// Measures the direction against the upward axis. The arc cosine gives 0 to 180 whichever side the
// target is on, so a target to the right is mirrored: straight left is 90, straight right is 360 -
// 90 = 270. Equal points give 0.
float BFUIEffect_BlockCandyLightning::BoltAngle(engine::Vector3 from, engine::Vector3 to) {
  engine::Vector3 d = to - from;
  engine::Vector3 n = d.Normalized();
  float alpha = 0.0f;
  // Rounding can push the normalized y slightly past 1, where the arc cosine is not a number; the
  // clamp prevents that.
  if (n.SqrMagnitude() > 0.0f) alpha = std::acos(std::clamp(n.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
  return from.x < to.x ? 360.0f - alpha : alpha;
}

void BFUIEffect_BlockCandyLightning::StartAnimation(engine::Vector3 from, engine::Vector3 to) {
  // The effect sits at the target, and only the bolt part is turned and stretched.
  SetWorldPosition(to);
  if (engine::GameObject* s = m_ScaleTransform.Get()) {
    s->GetTransform()->SetLocalEulerAngles({0, 0, BoltAngle(from, to)});
    // The bolt reaches back to the rainbow candy: its length in the effect's own units.
    engine::Vector3 lossy = GetTransform()->LossyScale();
    // Dividing by the world scale cancels the scaling of the parents: a distance of 5 at scale 0.5
    // needs a height of 10. A scale of 0 falls back to 1, and the cast drops any fraction.
    float scale = lossy.y != 0.0f ? 1.0f / lossy.y : 1.0f;
    if (m_Bolt) m_Bolt->SetHeight(static_cast<int>((to - from).Magnitude() * scale));
  }
}

void BFUIEffect_BlockCandyLightning::OnUpdate() {
  if (m_ElapsedTime >= m_DurationTime) Finish();
}

void BFUIEffect_BlockCandyLightningHit::OnInitialize() {
  m_ParticleContainer = EffectParts<engine::ParticleSystem>(GetGameObject(), "Particles");
}

// Prewarm is only ever switched on here; turning the loop off leaves it as it was.
void BFUIEffect_BlockCandyLightningHit::SetLoop(bool loop) {
  for (auto& p : m_ParticleContainer) {
    if (!p) continue;
    p->SetLoop(loop);
    if (loop) p->SetPrewarm(true);
  }
}

void BFUIEffect_BlockCandyLightningHit::Play(bool loop, float holdTime) {
  m_HoldTime = holdTime;
  SetLoop(loop);
  for (auto& p : m_ParticleContainer)
    if (p) p->Play(false);
}

void BFUIEffect_BlockCandyLightningHit::OnUpdate() {
  // The longer time wins: with a duration of 0.5, a hold of 0.2 ends at 0.5 and a hold of 1.2 ends
  // at 1.2.
  if (m_ElapsedTime >= std::max(m_Duration, m_HoldTime)) {
    SetLoop(false);
    Finish();
  }
}

void BFUIEffect_BlockCandyLightningSphere::OnInitialize() {
  m_Sprite = EffectPartComponent<engine::Sprite>(GetGameObject(), "Candy");
  m_ParticleSystem = EffectPartComponent<engine::ParticleSystem>(GetGameObject(), "Particles");
}

// Shows the candy at full alpha with looping particles for the hold time; OnUpdate then moves from
// Loop to End and fades it out.
bool BFUIEffect_BlockCandyLightningSphere::StartAnimation(const std::string& spriteName, engine::Vector3 position,
                                                          float holdTime) {
  m_PlayDuration = holdTime;
  SetWorldPosition(position);
  if (m_Sprite) {
    m_Sprite->SetAlpha(1.0f);
    m_Sprite->SetSpriteName(spriteName);
  }
  if (m_ParticleSystem) {
    m_ParticleSystem->SetLoop(true);
    m_ParticleSystem->SetPrewarm(true);
    m_ParticleSystem->Play(false);
  }
  m_Phase = SpherePhase::Loop;
  // Runs the phase check at once, so a hold time of 0 enters the End phase within this call
  // instead of a frame later.
  OnUpdate();
  return true;
}

void BFUIEffect_BlockCandyLightningSphere::OnUpdate() {
  if (m_Phase == SpherePhase::Loop) {
    if (m_ElapsedTime < m_PlayDuration) return;
    // The fade is measured from the end of the hold, so the clock restarts and m_PlayDuration is
    // reused for the fade's length. With a delay of 0.4, alpha is 0.75 after 0.1 seconds.
    ResetTime();
    m_PlayDuration = EffectGameTuning().m_CandyDirectEndDelayTimeForEffect;
    if (m_ParticleSystem) {
      m_ParticleSystem->SetLoop(false);
      m_ParticleSystem->Stop(false);
    }
    m_Phase = SpherePhase::End;
    return;
  }
  // The fade: the candy's alpha runs down over the end delay.
  if (m_Sprite)
    m_Sprite->SetAlpha(m_PlayDuration > 0.0f ? 1.0f - engine::Mathf::Clamp01(m_ElapsedTime / m_PlayDuration) : 0.0f);
  // An end delay of 0 skips the fade: alpha goes straight to 0 and the effect finishes in the same
  // update.
  if (m_ElapsedTime >= m_PlayDuration) Finish();
}

// --- big candy pieces ---

void BFUIEffect_BigCandy2x2PieceDestroy::OnInitialize() {
  engine::GameObject* o = GetGameObject();
  m_Parents.clear();
  m_Pieces.clear();
  m_Explosions.clear();
  // Each variant adds one entry to all three lists, even when its parent is missing or has no
  // pieces, so the variant number indexes them alike.
  for (int v = 0; v < 3; ++v) {
    engine::GameObject* parent = EffectPart(o, "Variant" + std::to_string(v));
    m_Parents.emplace_back(parent);
    std::vector<engine::Ref<engine::GameObject>> pieces;
    std::vector<engine::Ref<engine::Explosion>> explosions;
    // Only the first two variants have pieces of their own.
    for (int i = 0; parent && v < 2 && i < static_cast<int>(parent->ChildCount()); ++i) {
      engine::GameObject* piece = parent->ChildAt(static_cast<std::size_t>(i));
      pieces.emplace_back(piece);
      // A piece without an explosion still gets an empty entry, because Play uses one index for
      // the piece, its explosion and its direction bit.
      explosions.emplace_back(piece ? piece->GetComponent<engine::Explosion>() : nullptr);
    }
    m_Pieces.push_back(std::move(pieces));
    m_Explosions.push_back(std::move(explosions));
  }
  HideAll();
}

void BFUIEffect_BigCandy2x2PieceDestroy::HideAll() {
  for (auto& list : m_Pieces)
    for (auto& p : list)
      if (p) p->SetActive(false);
  for (auto& p : m_Parents)
    if (p) p->SetActive(false);
}

// Shows one variant and the pieces named by the mask, then plays a single explosion for the whole
// group.
void BFUIEffect_BigCandy2x2PieceDestroy::Play(int variant, int pieceMask) {
  m_PlayedExplosion = -1;
  for (int i = 0; i < static_cast<int>(m_Parents.size()); ++i)
    if (m_Parents[static_cast<std::size_t>(i)]) m_Parents[static_cast<std::size_t>(i)]->SetActive(i == variant);
  // Variant 2 stops here with just its parent shown, having no pieces. A number matching no
  // variant leaves every parent hidden.
  if (variant < 0 || variant > 1 || variant >= static_cast<int>(m_Pieces.size())) return;
  auto& pieces = m_Pieces[static_cast<std::size_t>(variant)];
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    // A piece is shown when its direction bit is in the mask: for bit 2, mask 6 shows it and mask
    // 5 hides it.
    int b = static_cast<int>(BFBoardUtil::DirectionBit(i));
    if (pieces[static_cast<std::size_t>(i)]) pieces[static_cast<std::size_t>(i)]->SetActive((pieceMask & b) == b);
  }
  // The explosion takes the red block's colour whatever the variant or mask.
  const engine::Color material = EffectGameTuning().GetBlockTypeColor(BlockColor::Red);
  auto& explosions = m_Explosions[static_cast<std::size_t>(variant)];
  for (int i = 0; i < static_cast<int>(explosions.size()); ++i) {
    int b = static_cast<int>(BFBoardUtil::DirectionBit(i));
    // Pieces outside the mask are passed over; the first one inside it gets the explosion and ends
    // the loop.
    if ((b & ~pieceMask) != 0) continue;
    if (engine::Explosion* e = explosions[static_cast<std::size_t>(i)].Get()) {
      engine::ExplosionMaterial m = e->BubbleMaterial();
      m.color = material;
      e->SetBubbleMaterial(std::move(m));
      PlayFromNow(e);
    }
    // Recorded even when that piece has no explosion component; the search does not go on to
    // another piece.
    m_PlayedExplosion = i;
    break;
  }
}

// Reads the piece's own active flag, so a piece can count as shown while its parent is hidden.
// Variant 2 is always false, as its list is empty.
bool BFUIEffect_BigCandy2x2PieceDestroy::PieceShown(int variant, int piece) const {
  if (variant < 0 || variant >= static_cast<int>(m_Pieces.size())) return false;
  const auto& list = m_Pieces[static_cast<std::size_t>(variant)];
  if (piece < 0 || piece >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(piece)]) return false;
  return list[static_cast<std::size_t>(piece)]->ActiveSelf();
}

void BFUIEffect_BigCandy2x2PieceDestroy::OnHide() { HideAll(); }

void BFUIEffect_BigCandy2x2PieceDestroy::OnUpdate() {
  if (m_ElapsedTime >= m_DurationTime) Finish();
}

// --- swap trail ---

bool BFUIEffect_BlockSwapMove::Set(engine::Vector3 from, engine::Vector3 to, float duration) {
  m_StartPos = from;
  m_TargetPos = to;
  // A swap of no duration lands at once instead of dividing by zero.
  m_Instant = !(duration > 0.0f) || !std::isfinite(duration);
  // Progress per second: a swap of 0.25 seconds has a rate of 4 and stands at 0.4 after 0.1
  // seconds. Infinite and not-a-number durations count as instant too, so the rate stays finite.
  m_ProgressRate = m_Instant ? 0.0f : 1.0f / duration;
  SetWorldPosition(from);
  // Applies the first position now, so an instant swap need not wait a frame to reach its target.
  OnUpdate();
  return true;
}

// Here m_Duration limits the progress value, not seconds. Adding 1 to it puts an instant swap past
// the limit as soon as any time has elapsed.
void BFUIEffect_BlockSwapMove::OnUpdate() {
  // Instant: at the target now, over at the next frame.
  float p = m_Instant ? (m_ElapsedTime > 0.0f ? m_Duration + 1.0f : 1.0f) : m_ElapsedTime * m_ProgressRate;
  if (p > m_Duration) {
    Finish();
    return;
  }
  engine::Vector3 at = engine::Vector3::Lerp(m_StartPos, m_TargetPos, p);
  // Depth is flattened to 0 on each step, whatever z the two end points carry.
  SetWorldPosition({at.x, at.y, 0});
}

void BFUIEffect_BlockMatchEffect::OnUpdate() {
  if (m_ElapsedTime > m_DirectTime) Finish();
}

// Ends on reaching its time, where the match effect above waits until its time is passed.
void BFUIEffect_BlockMakeSpecialBlock::OnUpdate() {
  if (m_ElapsedTime >= m_DurationTime) Finish();
}
