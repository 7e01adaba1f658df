/*
 * Shows special blocks being formed: one effect fades in a copy of the new block over the block it
 * follows, the other turns and layers two blocks for their merge. Both choose pictures through
 * EffectKindSpriteName and need their setup call, Set or StartAnimation, before the updates mean
 * anything. The copy lives for the duration it is given, the merge for the summed length of its
 * two clips.
 */
#include "game/presentation/effects/forming_effects.h"

#include "engine/motion/animation.h"
#include "engine/ui/sprite.h"
#include "game/presentation/effects/effect_art.h"

// Kinds share pictures, so the name does not tell a StripeX from a StripeY. A kind not listed,
// fish included, gets the plain block of its colour.
const std::string& EffectKindSpriteName(BlockColor color, BlockKind kind) {
  switch (kind) {
    case BlockKind::StripeX:
    case BlockKind::StripeY:
    case BlockKind::Diagonal:
      return EffectBlockSpriteName(color, "line");
    case BlockKind::CandyBomb:
    case BlockKind::CandyBombExt:
    case BlockKind::CandyRainbow:
      return EffectBlockSpriteName(color, "bomb");
    default:
      return EffectBlockSpriteName(color);
  }
}

float BFUIEffect_BlockMakeSpecialBlockFollowBlock::KindScale(BlockKind kind) {
  switch (kind) {
    case BlockKind::StripeX:
    case BlockKind::StripeY:
    case BlockKind::Diagonal:
      return 1.1f;
    case BlockKind::CandyBomb:
      return 1.15f;
    case BlockKind::CandyBombExt:
      return 1.0f;
    case BlockKind::CandyRainbow:
      return 1.12f;
    default:
      return 1.0f;
  }
}

void BFUIEffect_BlockMakeSpecialBlockFollowBlock::OnInitialize() {
  engine::GameObject* o = GetGameObject();
  m_ScaleTransform = EffectPart(o, "Scale");
  m_Sprite = EffectPartComponent<engine::Sprite>(o, "Scale/Block");
  m_FishParent = EffectPart(o, "Scale/Fish");
  m_Animation = o ? o->GetComponent<engine::Animation>() : nullptr;
}

void BFUIEffect_BlockMakeSpecialBlockFollowBlock::Set(engine::GameObject* followTarget, BlockColor color,
                                                      BlockKind kind, float duration) {
  m_FollowTarget = followTarget;
  m_FollowDuration = duration;
  if (m_Animation) {
    // Without a block to follow, the copy plays its own motion where it was put.
    m_Animation->SetEnabled(!followTarget);
    if (!followTarget && m_Animation->Play(m_Animation->DefaultClip(), true)) m_Animation->Sample();
  }
  // Following once here puts the copy in place before the first LateUpdate.
  FollowTarget();
  float s = KindScale(kind);
  if (m_ScaleTransform) m_ScaleTransform->GetTransform()->SetLocalScale({s, s, s});
  if (m_Sprite)
    m_Sprite->SetSpriteName(kind == BlockKind::Fish ? EffectBlockSpriteName(color) : EffectKindSpriteName(color, kind));
  if (m_FishParent) m_FishParent->SetActive(kind == BlockKind::Fish);
  if (m_Sprite) m_Sprite->SetAlpha(0.0f);
}

// The target's scale goes on the effect and the kind's scale on the Scale child, so they multiply:
// a target at 0.5 with a stripe gives 0.55. With no target the copy stays where it is.
void BFUIEffect_BlockMakeSpecialBlockFollowBlock::FollowTarget() {
  engine::GameObject* t = m_FollowTarget.Get();
  if (!t) return;
  SetWorldPosition(t->GetTransform()->Position());
  SetScale(t->GetTransform()->LocalScale());
}

void BFUIEffect_BlockMakeSpecialBlockFollowBlock::LateUpdate() {
  if (IsEffectActive()) FollowTarget();
}

void BFUIEffect_BlockMakeSpecialBlockFollowBlock::OnHide() { m_FollowTarget.Reset(); }

void BFUIEffect_BlockMakeSpecialBlockFollowBlock::OnUpdate() {
  // The copy fades in over its life (the tuning's alpha curve, linear in the stand-in).
  if (m_Sprite)
    m_Sprite->SetAlpha(m_FollowDuration > 0.0f ? engine::Mathf::Clamp01(m_ElapsedTime / m_FollowDuration) : 1.0f);
  // At 0.1 of a 0.4 second life the alpha is 0.25. A zero duration gives full alpha and ends on
  // the first update.
  if (m_ElapsedTime >= m_FollowDuration) Finish();
}

void BFUIEffect_BlockMergeComplete::OnInitialize() {
  engine::GameObject* o = GetGameObject();
  m_MergeTransform = EffectPart(o, "Merge");
  m_Sprite1 = EffectPartComponent<engine::Sprite>(o, "Merge/First");
  m_Sprite2 = EffectPartComponent<engine::Sprite>(o, "Merge/Second");
  // The original depths are remembered because StartAnimation adds to them; adding to the current
  // depth would climb with each reuse.
  m_BaseDepth1 = m_Sprite1 ? m_Sprite1->Depth() : 0;
  m_BaseDepth2 = m_Sprite2 ? m_Sprite2->Depth() : 0;
  m_PlayDuration = 0.0f;
  if (auto* a = o ? o->GetComponent<engine::Animation>() : nullptr)
    for (const char* clip : {"Merge", "Burst"}) m_PlayDuration += a->GetClipLength(clip);
}

void BFUIEffect_BlockMergeComplete::StartAnimation(bool horizontal, bool firstOnTop, BlockColor firstColor,
                                                   BlockKind firstKind, BlockColor secondColor, BlockKind secondKind) {
  // A vertical merge is the horizontal layout turned by -90 degrees, which takes the right-hand
  // side to the bottom. The children get +90, so the two turns cancel.
  float a = horizontal ? 0.0f : -90.0f;
  if (engine::GameObject* m = m_MergeTransform.Get()) {
    m->GetTransform()->SetLocalEulerAngles({0, 0, a});
    // The pictures stay upright inside the turned pair.
    for (std::size_t i = 0; i < m->ChildCount(); ++i) m->ChildAt(i)->GetTransform()->SetLocalEulerAngles({0, 0, -a});
  }
  if (m_Sprite1) m_Sprite1->SetSpriteName(EffectKindSpriteName(firstColor, firstKind));
  if (m_Sprite2) m_Sprite2->SetSpriteName(EffectKindSpriteName(secondColor, secondKind));
  // With base depths 10 and 12, firstOnTop gives 15 and 12; otherwise they become 10 and 17.
  if (m_Sprite1) m_Sprite1->SetDepth(m_BaseDepth1 + (firstOnTop ? 5 : 0));
  if (m_Sprite2) m_Sprite2->SetDepth(m_BaseDepth2 + (firstOnTop ? 0 : 5));
}

float BFUIEffect_BlockMergeComplete::MergeAngle() const {
  return m_MergeTransform ? m_MergeTransform->GetTransform()->LocalEulerAngles().z : 0.0f;
}

int BFUIEffect_BlockMergeComplete::Depth(int sprite) const {
  const engine::Sprite* s = sprite == 0 ? m_Sprite1.Get() : m_Sprite2.Get();
  return s ? s->Depth() : 0;
}

void BFUIEffect_BlockMergeComplete::OnUpdate() {
  if (m_ElapsedTime > m_PlayDuration) Finish();
}
