#pragma once
// Perspective flights: a piece moves in the board plane from start to target while it rises
// towards the viewer by an arc, drawn through a perspective camera and mapped back onto the UI,
// so it seems to hop out of the board and drop onto its target. The carpet piece, the bee,
// ladybug, firefly and firecracker ride the mission flight's start delay; the rabbit candy
// flies at once.
#include "engine/core/curve.h"
#include "game/presentation/effects/flight_effects.h"

#include <algorithm>
#include <optional>

namespace engine {
class Camera;
class Sprite;
}  // namespace engine
class BFUICreatureGroup;

// The arc height of a flight: a base plus a share per standard distance, flattened for wide
// sideways flights down to a minimum factor between two sideways distances.
struct BFPersArc {
  float minHeight = 0, maxHeight = 0, standardDistance = 0, minDistanceX = 0, maxDistanceX = 0, minFactor = 1;
  static BFPersArc DestroyBlock(const BFGamePropertyData& tuning);
  static BFPersArc RabbitCandy(const BFGamePropertyData& tuning);
  // Both distances grow by uiFactor (the active UI height over the designed one, at least 1).
  float Height(engine::Vector3 start, engine::Vector3 target, float uiFactor) const;
};

// The point a lifted board point shows at on the UI: projected by `pers`, read back by `ui`
// (the point itself without one), shifted by the perspective camera's own x.
engine::Vector3 BFPersProject(const engine::Camera& pers, const engine::Camera* ui, engine::Vector3 lifted);

// The shared state and step of both perspective bases. The curves point at the tuning's own
// (a straight line until a member sets them); the cameras are not owned.
class BFPersMove {
 public:
  void Setup(engine::Camera* pers, engine::Camera* ui, engine::Vector3 start, engine::Vector3 target, float duration,
             const BFPersArc& arc);
  void SetCurves(const engine::AnimationCurve& gravity, const engine::AnimationCurve& move,
                 const engine::AnimationCurve& scale);
  void ClearCameras();
  bool HasCamera() const { return static_cast<bool>(m_PersCamera); }
  float Progress(float elapsed) const { return std::min(1.0f, elapsed * m_Speed); }
  // One frame: the effect's scale and place; true once progress reaches 1. Nothing (false)
  // without a perspective camera.
  bool Step(BFUIEffect& effect, float elapsed) const;
  float Speed() const { return m_Speed; }
  float GravityHeight() const { return m_GravityHeight; }

 private:
  const engine::AnimationCurve* m_GravityCurve = &Linear();
  const engine::AnimationCurve* m_MoveCurve = &Linear();
  const engine::AnimationCurve* m_ScaleCurve = &Linear();
  static const engine::AnimationCurve& Linear();
  float m_Speed = 1.0f, m_GravityHeight = 0.0f;
  engine::Vector3 m_StartPos, m_MoveDelta;
  engine::Ref<engine::Camera> m_PersCamera, m_UICamera;
};

class BFUIEffect_MissionMoveTargetPers : public BFUIEffect_MissionMoveTarget {
 public:
  const BFPersMove& PersMove() const { return m_Pers; }

 protected:
  BFUIEffect_MissionMoveTargetPers() = default;
  BFUIEffect_MissionMoveTargetPers(const BFUIEffect_MissionMoveTargetPers& other) = default;
  void OnInitialize() override;
  void OnHide() override { m_Pers.ClearCameras(); }
  float MoveDuration() const override { return m_Duration; }
  void MoveStep() override { UpdatePersMove(); }
  virtual void OnArrive() = 0;

  // Sets the flight up on the board arc and takes its first step at progress 0.
  void SetPersMove(engine::Camera* pers, engine::Camera* ui, engine::Vector3 start, engine::Vector3 target,
                   float duration);
  void UpdatePersMove();
  void ShowParticles(bool on);
  // The particles come on at the first step after the start delay.
  void StepParticles();

  BFPersMove m_Pers;
  engine::Ref<engine::GameObject> m_ParticleSystem;
  float m_Duration = 1.0f;
  bool m_ShowParticlePending = false;
  BFIngameEffectSystem* m_EffectSystem = nullptr;
  IBFEffectSound* m_SoundSystem = nullptr;
};

class BFUIEffect_GimmickMoveTargetPers : public BFUIEffect {
 public:
  const BFPersMove& PersMove() const { return m_Pers; }

 protected:
  BFUIEffect_GimmickMoveTargetPers() = default;
  BFUIEffect_GimmickMoveTargetPers(const BFUIEffect_GimmickMoveTargetPers& other) = default;
  void OnHide() override { m_Pers.ClearCameras(); }
  void OnUpdate() override { UpdatePersMove(); }
  virtual void OnArrive() = 0;

  void SetPersMove(engine::Camera* pers, engine::Camera* ui, engine::Vector3 start, engine::Vector3 target,
                   float duration, const BFPersArc& arc);
  void UpdatePersMove();

  BFPersMove m_Pers;
};

// The carpet mission piece flying to the carpet's mission icon, shrinking to the icon's size.
class BFUIEffect_CarpetMoveMission
    : public engine::Cloneable<BFUIEffect_CarpetMoveMission, BFUIEffect_MissionMoveTargetPers> {
 public:
  void Set(BlockColor color, engine::Camera* pers, engine::Camera* ui, engine::Vector3 start, engine::Vector3 target,
           float duration, int width, int height);

 protected:
  void OnInitialize() override;
  void MoveStep() override;
  void OnArrive() override;

 private:
  engine::Ref<engine::Sprite> m_Sprite;
  int m_TargetWidth = 78, m_TargetHeight = 78;
  float m_SizeFromW = 0, m_SizeFromH = 0;
};

// A flight that carries a creature model (made once per pooled instance, kept for its life).
class BFUIEffectCreatureFlight : public BFUIEffect_MissionMoveTargetPers {
 public:
  BFUICreatureGroup* Model() const { return m_Model.Get(); }
  // The model's turn for a step from p0 to p1: 0 up, growing anticlockwise (360 - angle when
  // the step heads right); a step without movement faces up.
  static float FacingAngle(engine::Vector3 p0, engine::Vector3 p1);

 protected:
  BFUIEffectCreatureFlight() = default;
  BFUIEffectCreatureFlight(const BFUIEffectCreatureFlight& other) = default;
  void OnInitialize() override;
  void MoveStep() override;
  void OnArrive() override;
  virtual BFUICreatureGroup* CreateModel() const = 0;
  virtual void PlayFly() = 0;
  virtual bool TurnsToItsWay() const { return true; }
  // The bee lands in smoke; the mission creatures land on their icon.
  virtual bool LandsInSmoke() const { return false; }

  void SetCreature(engine::Camera* pers, engine::Camera* ui, engine::Vector3 start, engine::Vector3 target,
                   float duration, BFIngameEffectSystem* effectSystem, IBFEffectSound* sound);

  engine::Ref<engine::GameObject> m_Parent, m_FishGroup;
  engine::Ref<BFUICreatureGroup> m_Model;
  bool m_PlayFlyPending = true;
};

class BFUIEffect_GimmickBeeMoveTarget
    : public engine::Cloneable<BFUIEffect_GimmickBeeMoveTarget, BFUIEffectCreatureFlight> {
 public:
  void Set(engine::Camera* pers, engine::Camera* ui, engine::Vector3 start, engine::Vector3 target,
           IBFEffectSound* sound, BFIngameEffectSystem* effectSystem, float duration);

 protected:
  BFUICreatureGroup* CreateModel() const override;
  void PlayFly() override;
  bool LandsInSmoke() const override { return true; }
};

class BFUIEffect_GimmickLadyBug : public engine::Cloneable<BFUIEffect_GimmickLadyBug, BFUIEffectCreatureFlight> {
 public:
  // The flight time comes from the distance on the bee's tuning.
  void Set(engine::Camera* pers, engine::Camera* ui, engine::Vector3 start, engine::Vector3 target,
           BFIngameEffectSystem* effectSystem);

 protected:
  BFUICreatureGroup* CreateModel() const override;
  void PlayFly() override;
};

class BFUIEffect_GimmickFireFly : public engine::Cloneable<BFUIEffect_GimmickFireFly, BFUIEffectCreatureFlight> {
 public:
  void Set(engine::Camera* pers, engine::Camera* ui, engine::Vector3 start, engine::Vector3 target,
           BFIngameEffectSystem* effectSystem);

 protected:
  BFUICreatureGroup* CreateModel() const override;
  // The firefly keeps its own slow turn: one quick turn at each step, never towards its way.
  void PlayFly() override;
  bool TurnsToItsWay() const override { return false; }
};

// The firecracker spins about a pivot beside its flight line while the whole effect hops.
class BFUIEffect_GimmickFirecrackerMoveTarget
    : public engine::Cloneable<BFUIEffect_GimmickFirecrackerMoveTarget, BFUIEffect_MissionMoveTargetPers> {
 public:
  void Set(engine::Camera* pers, engine::Camera* ui, engine::Vector3 start, engine::Vector3 target,
           IBFEffectSound* sound, BFIngameEffectSystem* effectSystem, float duration);
  bool Mirrored() const { return m_Mirror; }
  // The swing side fixed by the flight's heading, for a start beyond the x limits that does not
  // head nearly straight inwards; none where the side is left to chance.
  static std::optional<bool> FixedMirror(const BFGamePropertyData& tuning, engine::Vector3 start,
                                         engine::Vector3 target);

 protected:
  void OnInitialize() override;
  void MoveStep() override;
  void OnArrive() override;

 private:
  void SwingStep(float t);
  engine::Ref<engine::GameObject> m_SpriteParent, m_DummyTransform, m_SpriteTransform, m_SpriteImageTransform;
  const engine::AnimationCurve* m_SpriteScaleCurve = nullptr;
  const engine::AnimationCurve* m_RotateCurve = nullptr;
  bool m_Mirror = false;
};

class BFUIEffect_GimmickChangeRabbitCandyMoveTarget
    : public engine::Cloneable<BFUIEffect_GimmickChangeRabbitCandyMoveTarget, BFUIEffect_GimmickMoveTargetPers> {
 public:
  int m_TargetImageSizeWidth = 78, m_TargetImageSizeHeight = 78;
  void Set(engine::Camera* pers, engine::Camera* ui, engine::Vector3 start, engine::Vector3 target, float duration,
           int width, int height);

 protected:
  void OnInitialize() override;
  void OnUpdate() override;
  void OnArrive() override;

 private:
  engine::Ref<engine::Sprite> m_Sprite;
  engine::Ref<engine::GameObject> m_ParticleSystem;
  int m_FromW = 0, m_FromH = 0;
  bool m_ShowParticlePending = false;
};
