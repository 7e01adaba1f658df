#pragma once
// Flights: the mission flights (a start delay, a start clip, a cubic Bezier path and an end
// clip), the fish's hop through a perspective camera, the fish upgrade's two winged fish, and
// the active-skill ready flight.
#include "engine/core/curve.h"
#include "game/data/board_types.h"
#include "game/presentation/effects/ui_effect.h"

#include <string>

namespace engine {
class Animation;
class Camera;
class Label;
class ParticleSystem;
class Sprite;
}  // namespace engine
class BFIngameEffectSystem;
class BFUIWingGroup;
class BFGamePropertyData;
class IBFEffectSound;

class BFUIEffect_MissionMoveTarget : public BFUIEffect {
 public:
  enum class DirectState { WaitingShow = 0, NextDirect = 1 };
  void StartDirect(float delay);
  // Start delay + the flight's own time up to the landing (the end clip is not counted).
  float GetDuration() const { return m_StartDelay + MoveDuration(); }
  DirectState State() const { return m_DirectState; }

 protected:
  BFUIEffect_MissionMoveTarget() = default;
  BFUIEffect_MissionMoveTarget(const BFUIEffect_MissionMoveTarget& other) = default;
  void OnInitialize() override;
  void OnUpdate() override;
  virtual float MoveDuration() const = 0;
  virtual void MoveStep() = 0;

  engine::Ref<engine::GameObject> m_RootObject;
  DirectState m_DirectState = DirectState::NextDirect;
  float m_StartDelay = 0.0f;
};

class BFUIEffect_MissionMoveTargetCurve : public BFUIEffect_MissionMoveTarget {
 public:
  enum class CurvePhase { PlayStartAnim = 0, WaitStartAnim = 1, Moving = 2, End = 3 };
  CurvePhase Phase() const { return m_Phase; }
  float MoveTime() const { return m_MoveTime; }
  engine::Vector3 ControlPos1() const { return m_ControlPos1; }
  engine::Vector3 ControlPos2() const { return m_ControlPos2; }
  // The path's two control points for a start, target and bulge.
  static void CalcControlPoints(engine::Vector3 start, engine::Vector3 target, float curveFactor,
                                engine::Vector3& control1, engine::Vector3& control2);

 protected:
  BFUIEffect_MissionMoveTargetCurve() = default;
  BFUIEffect_MissionMoveTargetCurve(const BFUIEffect_MissionMoveTargetCurve& other) = default;
  void OnInitialize() override;
  void OnHide() override;
  float MoveDuration() const override;
  void MoveStep() override;
  virtual void OnMoveStart(float /*moveTime*/) {}

  void SetCurveMove(engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem,
                    const std::string& startClip);
  // The picture grows or shrinks to the icon over the flight.
  void PlaySizeTween(float duration);
  void StepSizeTween();

  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<engine::GameObject> m_ScaleTransform;
  engine::Ref<engine::Sprite> m_Sprite;
  std::string m_StartClipName = "Start";
  std::string m_EndClipName = "End";
  engine::Vector3 m_StartPos, m_TargetPos, m_ControlPos1, m_ControlPos2;
  const engine::AnimationCurve* m_MoveCurve = nullptr;
  const engine::AnimationCurve* m_ScaleCurve = nullptr;
  CurvePhase m_Phase = CurvePhase::WaitStartAnim;
  float m_MoveTime = 1.0f;
  std::string m_StartClip;
  float m_StartClipLength = 1.0f, m_EndClipLength = 1.0f;
  float m_CurveFactor = 0.0f;
  BFIngameEffectSystem* m_EffectSystem = nullptr;
  int m_TargetWidth = 78, m_TargetHeight = 78;
  // Size tween: from, to and time left.
  float m_SizeFromW = 0, m_SizeFromH = 0, m_SizeTime = 0, m_SizeElapsed = -1;
};

class BFUIEffect_AnimalMoveMission
    : public engine::Cloneable<BFUIEffect_AnimalMoveMission, BFUIEffect_MissionMoveTargetCurve> {
 public:
  void Set(AnimalKind kind, engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem,
           int width, int height);
  const std::string& StartClip() const { return m_StartClip; }

 protected:
  void OnInitialize() override;
  void OnMoveStart(float moveTime) override;
  void OnUpdate() override;

 private:
  AnimalKind m_AnimalKind = AnimalKind::Animal_1x2;
  float m_ScaleTarget = 1.0f;
};

class BFUIEffect_FrogMoveMission
    : public engine::Cloneable<BFUIEffect_FrogMoveMission, BFUIEffect_MissionMoveTargetCurve> {
 public:
  // Width and height are not used: the frog keeps its size.
  void Set(engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem, int width, int height);
};
class BFUIEffect_SweaterMoveMission
    : public engine::Cloneable<BFUIEffect_SweaterMoveMission, BFUIEffect_MissionMoveTargetCurve> {
 public:
  void Set(engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem, int width, int height);
};
class BFUIEffect_GingerbreadMoveMission
    : public engine::Cloneable<BFUIEffect_GingerbreadMoveMission, BFUIEffect_MissionMoveTargetCurve> {
 public:
  void Set(engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem, int width, int height);
};
class BFUIEffect_GeneralMoveMission
    : public engine::Cloneable<BFUIEffect_GeneralMoveMission, BFUIEffect_MissionMoveTargetCurve> {
 public:
  void Set(engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem, BlockColor color,
           const std::string& spriteName, int width, int height);

 protected:
  void OnMoveStart(float moveTime) override { PlaySizeTween(moveTime); }
  void OnUpdate() override;
};
class BFUIEffect_IceMoveMission
    : public engine::Cloneable<BFUIEffect_IceMoveMission, BFUIEffect_MissionMoveTargetCurve> {
 public:
  void Set(engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem, int width, int height);

 protected:
  void OnMoveStart(float moveTime) override { PlaySizeTween(moveTime); }
  void OnUpdate() override;
};
class BFUIEffect_ClockMoveTarget
    : public engine::Cloneable<BFUIEffect_ClockMoveTarget, BFUIEffect_MissionMoveTargetCurve> {
 public:
  // The picture always ends at 78 x 78, whatever the icon.
  void Set(engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem, int count);

 protected:
  void OnMoveStart(float moveTime) override { PlaySizeTween(moveTime); }
  void OnUpdate() override;
};

class BFUIEffect_MissionMoveStart : public engine::Cloneable<BFUIEffect_MissionMoveStart, BFUIEffect> {
 public:
  float m_DurationTime = 2.0f;
  void Play(float scale);

 protected:
  void OnUpdate() override;
};

// The hop of a piece out of the board towards the viewer and down onto its target, worked
// out in 3D through a perspective camera and mapped back onto the UI.
class BFUIEffect_BlockJump : public BFUIEffect {
 public:
  float GravityHeight() const { return m_GravityHeight; }
  // The arc height for a flight between two points at a UI height factor.
  static float ArcHeight(const BFGamePropertyData& tuning, engine::Vector3 start, engine::Vector3 target,
                         float uiFactor);

 protected:
  BFUIEffect_BlockJump() = default;
  BFUIEffect_BlockJump(const BFUIEffect_BlockJump& other) = default;
  void OnInitialize() override;
  void OnHide() override;
  void OnUpdate() override { UpdateJump(); }
  virtual void OnArrive() = 0;

  void SetJump(const std::string& spriteName, engine::Camera* persCamera, engine::Camera* uiCamera,
               engine::Vector3 start, engine::Vector3 target, float duration);
  void UpdateJump();

  engine::Ref<engine::Sprite> m_Sprite;
  float m_Speed = 1.0f;
  engine::Vector3 m_MoveDelta, m_StartPos;
  engine::AnimationCurve m_GravityCurve, m_MoveCurve, m_AlphaCurve, m_ScaleXCurve, m_ScaleYCurve;
  float m_GravityHeight = 0.0f;
  engine::Ref<engine::Camera> m_PersCamera, m_UICamera;
};

class BFUIEffect_BlockFish : public engine::Cloneable<BFUIEffect_BlockFish, BFUIEffect_BlockJump> {
 public:
  void Set(const std::string& spriteName, engine::Camera* persCamera, engine::Camera* uiCamera, BlockColor color,
           IBFEffectSound* sound, BFIngameEffectSystem* effectSystem, engine::Vector3 start, engine::Vector3 target,
           float duration, bool jam);
  bool TrailShown() const;

 protected:
  void OnInitialize() override;
  void OnUpdate() override;
  void OnArrive() override;

 private:
  engine::Ref<engine::GameObject> m_TrailObject, m_JamSprite;
  engine::Ref<engine::ParticleSystem> m_ParticleSystem;
  bool m_TrailShown = false;
  int m_FrameCount = 0;
  IBFEffectSound* m_SoundSystem = nullptr;
  BFIngameEffectSystem* m_EffectSystem = nullptr;
};

// Two winged fish over the board when the fish-upgrade skill is used; lives its clip's length.
class BFUIEffect_BlockFishUpgradeBooster : public engine::Cloneable<BFUIEffect_BlockFishUpgradeBooster, BFUIEffect> {
 public:
  float m_FishAnimSpeed = 6.0f;
  std::string m_ClipName = "BlockFishUpgradeBooster";
  void PlayAnimation();
  float GetDuration() const { return m_ClipDuration; }
  BFUIWingGroup* WingGroup(int index) const { return (index == 0 ? m_WingGroup1 : m_WingGroup2).Get(); }

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Animation> m_Animator;
  engine::Ref<engine::Sprite> m_BlockSprite1, m_BlockSprite2;
  engine::Ref<engine::GameObject> m_FishGroupParent1, m_FishGroupParent2;
  engine::Ref<BFUIWingGroup> m_WingGroup1, m_WingGroup2;
  float m_ClipDuration = 0.0f;
};

class BFUIEffect_ReadyForActiveSkill : public engine::Cloneable<BFUIEffect_ReadyForActiveSkill, BFUIEffect> {
 public:
  enum class Step { Start = 0, Moving = 1, End = 2 };
  // The completion runs on arrival (or when the effect is hidden before it).
  void StartDirect(int weaponUid, engine::Vector3 start, engine::Vector3 target, std::function<void()> arrival);
  float GetDuration() const { return m_MoveTime; }

 protected:
  void OnInitialize() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::GameObject> m_ScaleTransform;
  engine::Vector3 m_Start, m_Target;
  Step m_Step = Step::Start;
  float m_MoveTime = 0.2f;
};
