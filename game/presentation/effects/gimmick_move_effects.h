#pragma once
// Gimmick pieces moving to the cells they change (straight, or hopping like a flower), and the
// floating value of a quest counter.
#include "engine/core/curve.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/sound/ingame_sound_system.h"

#include <string>

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class BFIngameEffectSystem;
class IBFEffectSound;

// A straight move that arrives the adjust time before the caller's duration (never in under
// 0.1 s).
class BFUIEffectStraightMove : public BFUIEffect {
 public:
  float m_MoveAdjustTime = 0.1f;
  void Set(engine::Vector3 start, engine::Vector3 target, float duration);
  float Speed() const { return m_Speed; }

 protected:
  BFUIEffectStraightMove() = default;
  BFUIEffectStraightMove(const BFUIEffectStraightMove& other) = default;
  void OnUpdate() override;

 private:
  engine::Vector3 m_StartPos, m_MoveDelta;
  float m_Speed = 1.0f;
};

class BFUIEffect_GimmickHeartRingBoxMoveTarget
    : public engine::Cloneable<BFUIEffect_GimmickHeartRingBoxMoveTarget, BFUIEffectStraightMove> {};
class BFUIEffect_GimmickChangeIceBrickMoveTarget
    : public engine::Cloneable<BFUIEffect_GimmickChangeIceBrickMoveTarget, BFUIEffectStraightMove> {};

class BFUIEffect_GimmickFlowerJump : public BFUIEffect {
 public:
  float Speed() const { return m_Speed; }

 protected:
  BFUIEffect_GimmickFlowerJump() = default;
  BFUIEffect_GimmickFlowerJump(const BFUIEffect_GimmickFlowerJump& other) = default;
  void OnInitialize() override;
  void OnUpdate() override;
  virtual void OnArrive() = 0;
  void SetJump(const std::string& spriteName, engine::Vector3 start, engine::Vector3 target, float duration);

  engine::Ref<engine::Sprite> m_Sprite;

 private:
  engine::Vector3 m_StartPos, m_MoveDelta;
  float m_Speed = 1.0f;
  engine::AnimationCurve m_MoveCurve, m_ScaleCurve;
};

class BFUIEffect_GimmickRedBrickMoveToTarget
    : public engine::Cloneable<BFUIEffect_GimmickRedBrickMoveToTarget, BFUIEffect_GimmickFlowerJump> {
 public:
  void Set(const std::string& spriteName, engine::Vector3 start, engine::Vector3 target, float duration,
           IBFEffectSound* sound, BFIngameEffectSystem* effectSystem, IngameSoundKind landSound);

 protected:
  void OnHide() override;
  void OnArrive() override;

 private:
  IBFEffectSound* m_SoundSystem = nullptr;
  BFIngameEffectSystem* m_EffectSystem = nullptr;
  IngameSoundKind m_LandSound = IngameSoundKind::None;
};

class BFUIEffect_QuestAddValue : public engine::Cloneable<BFUIEffect_QuestAddValue, BFUIEffect> {
 public:
  float m_Duration = 1.5f;
  float m_MinOffsetX = -50.0f;
  float m_MaxOffsetX = -50.0f;
  void Set(const std::string& spriteName, int value, bool completed);
  // Keeps the text inside a screen of that width (in the effect's parent units), the side
  // offset included.
  void RecalcPosition(float width);
  // The local x for a local x, half the sprite's width and the screen width.
  static float ClampedX(float x, float spriteWidth, float width, float minOffset, float maxOffset);

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Label> m_AddPointLabel, m_CompleteLabel;
  engine::Ref<engine::Sprite> m_Sprite;
};
