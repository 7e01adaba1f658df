#pragma once
// The short effects where a block is destroyed, explodes, is swept by a stripe, struck by
// rainbow lightning, swaps or turns special. Each ends by its own time; their parts (the
// explosion, particle systems, sprites) are children of the effect found by name when the
// instance is initialised.
#include "game/data/board_types.h"
#include "game/presentation/effects/ui_effect.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class Explosion;
class ParticleSystem;
class Sprite;
class TextureWidget;
}  // namespace engine
class IBFEffectSound;
class BFGamePropertyData;

// Material and colour of a bomb or destroy explosion for a block colour.
struct BFEffectColorChoice {
  bool setMaterial = false;
  int materialIndex = -1;
  engine::Color color = engine::Color::White();
};
// Colours 4..14 take material colour-4 when the list has it (else the material stays) and
// the bomb colour entry; any other colour takes the last material and the gimmick colour.
BFEffectColorChoice BombColorChoice(BlockColor color, int materialCount, const BFGamePropertyData& tuning);
BFEffectColorChoice DestroyColorChoice(BlockColor color, int materialCount);

class BFUIEffect_BlockBoom : public engine::Cloneable<BFUIEffect_BlockBoom, BFUIEffect> {
 public:
  float m_Duration = 1.0f;
  void StartAnimation(BlockColor color);
  const engine::Explosion* ExplosionFX() const { return m_ExplosionFX.Get(); }

 protected:
  void OnInitialize() override;
  void PreProcess() override;
  void OnUpdate() override;

 private:
  void ApplyBlockColor(BlockColor color);
  engine::Ref<engine::Explosion> m_ExplosionFX, m_ExplosionFX2;
  std::vector<engine::Ref<engine::ParticleSystem>> m_ParticleSystemContainer;
  std::vector<engine::Ref<engine::TextureWidget>> m_TextureContainer;
};

class BFUIEffect_BlockBoomBigCandy : public engine::Cloneable<BFUIEffect_BlockBoomBigCandy, BFUIEffect> {
 public:
  float m_Duration = 1.0f;
  void StartAnimation();

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Explosion> m_ExplosionFX;
};

class BFUIEffect_BlockDestroyed : public engine::Cloneable<BFUIEffect_BlockDestroyed, BFUIEffect> {
 public:
  bool StartAnimation(BlockColor color, float size);
  float Duration() const;

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Explosion> m_ExplosionFX;
};

class BFUIEffect_BlockStripe : public engine::Cloneable<BFUIEffect_BlockStripe, BFUIEffect> {
 public:
  float m_Duration = 1.0f;
  void StartAnimation(float angle, BlockColor color);
  void SetSpriteName(const std::string& name);
  // The stripe sprite's name for a colour and angle: StripeX only at exactly 0 degrees.
  static const std::string& StripeSpriteName(BlockColor color, float angle);

 protected:
  void OnShow() override;
  void OnInitialize() override;
  void OnHide() override;
  void OnUpdate() override;

 private:
  std::vector<engine::Ref<engine::Sprite>> m_SpriteContainer;
  std::vector<engine::Ref<engine::ParticleSystem>> m_ParticleSystemContainer;
  engine::Ref<engine::Animation> m_Animation;
};

class BFUIEffect_BlockStripeBombNew : public engine::Cloneable<BFUIEffect_BlockStripeBombNew, BFUIEffect> {
 public:
  void StartAnimation(IBFEffectSound* sound, const std::string& horizontalSprite, const std::string& verticalSprite);
  float GetDuration() const { return m_PlayDuration; }

 protected:
  void OnInitialize() override;
  void OnHide() override;
  void OnUpdate() override;

 private:
  void CalcTotalDuration();
  float m_PlayDuration = 4.0f;
  IBFEffectSound* m_SoundSystem = nullptr;
  std::vector<engine::Ref<engine::Sprite>> m_SpriteHContainer, m_SpriteVContainer;
  engine::Ref<engine::Animation> m_Animation;
};

class BFUIEffect_BlockCandyLightning : public engine::Cloneable<BFUIEffect_BlockCandyLightning, BFUIEffect> {
 public:
  float m_DurationTime = 2.0f;
  float m_ScaleFactor = 8.0f;
  void StartAnimation(engine::Vector3 from, engine::Vector3 to);
  // The bolt's turn about z for a bolt from `from` to `to`.
  static float BoltAngle(engine::Vector3 from, engine::Vector3 to);

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::GameObject> m_ScaleTransform;
  engine::Ref<engine::Sprite> m_Bolt;
};

class BFUIEffect_BlockCandyLightningHit : public engine::Cloneable<BFUIEffect_BlockCandyLightningHit, BFUIEffect> {
 public:
  float m_Duration = 1.0f;
  void Play(bool loop, float holdTime);

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  void SetLoop(bool loop);
  float m_HoldTime = 0.0f;
  std::vector<engine::Ref<engine::ParticleSystem>> m_ParticleContainer;
};

class BFUIEffect_BlockCandyLightningSphere
    : public engine::Cloneable<BFUIEffect_BlockCandyLightningSphere, BFUIEffect> {
 public:
  enum class SpherePhase { Loop = 0, End = 1 };
  bool StartAnimation(const std::string& spriteName, engine::Vector3 position, float holdTime);
  SpherePhase Phase() const { return m_Phase; }

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  float m_PlayDuration = 0.0f;
  SpherePhase m_Phase = SpherePhase::Loop;
  engine::Ref<engine::Sprite> m_Sprite;
  engine::Ref<engine::ParticleSystem> m_ParticleSystem;
};

class BFUIEffect_BigCandy2x2PieceDestroy : public engine::Cloneable<BFUIEffect_BigCandy2x2PieceDestroy, BFUIEffect> {
 public:
  float m_DurationTime = 2.0f;
  // variant: 0 Color_4, 1 Color_5, 2 Color_6; bit i of the mask is piece i.
  void Play(int variant, int pieceMask);
  bool PieceShown(int variant, int piece) const;
  // The piece whose explosion played; -1 for none.
  int PlayedExplosion() const { return m_PlayedExplosion; }

 protected:
  void OnInitialize() override;
  void OnHide() override;
  void OnUpdate() override;

 private:
  void HideAll();
  std::vector<engine::Ref<engine::GameObject>> m_Parents;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> m_Pieces;
  std::vector<std::vector<engine::Ref<engine::Explosion>>> m_Explosions;
  int m_PlayedExplosion = -1;
};

class BFUIEffect_BlockSwapMove : public engine::Cloneable<BFUIEffect_BlockSwapMove, BFUIEffect> {
 public:
  float m_Duration = 1.0f;  // in progress, not seconds
  bool Set(engine::Vector3 from, engine::Vector3 to, float duration);

 protected:
  void OnUpdate() override;

 private:
  float m_ProgressRate = 1.0f;
  bool m_Instant = false;
  engine::Vector3 m_StartPos, m_TargetPos;
};

class BFUIEffect_BlockMatchEffect : public engine::Cloneable<BFUIEffect_BlockMatchEffect, BFUIEffect> {
 public:
  float m_DirectTime = 0.5f;
  bool StartAnimation() { return true; }

 protected:
  void OnUpdate() override;
};

class BFUIEffect_BlockMakeSpecialBlock : public engine::Cloneable<BFUIEffect_BlockMakeSpecialBlock, BFUIEffect> {
 public:
  float m_DurationTime = 2.0f;
  void StartAnimation() {}

 protected:
  void OnUpdate() override;
};
