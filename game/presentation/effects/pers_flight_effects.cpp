/*
 * Flies blocks, creatures and firecrackers to their targets along an arc that is lifted toward the
 * viewer and projected through a perspective camera back onto the UI plane. BFPersMove holds the
 * path, speed and curves, and its Step places the effect and reports the arrival, which the base
 * classes pass on to OnArrive. A Set call must give the curves and its own fields before
 * SetPersMove, because that call runs a first step at once. Particles and fly animations are held
 * back by pending flags until the step after that.
 */
#include "game/presentation/effects/pers_flight_effects.h"

#include "engine/core/shared_random.h"
#include "engine/render/camera.h"
#include "engine/ui/sprite.h"
#include "game/rules/model/board_util.h"
#include "game/presentation/view/ui_creature_group.h"
#include "game/core/ui_root.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_sound.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/effects/effect_tuning.h"

#include <cmath>

using engine::Vector3;

namespace {
// Degrees between two directions, 0 to 180; 0 when either has no length.
float AngleBetween(Vector3 a, Vector3 b) {
  Vector3 na = a.Normalized(), nb = b.Normalized();
  if (na.SqrMagnitude() == 0.0f || nb.SqrMagnitude() == 0.0f) return 0.0f;
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives no number,
  // hence the clamp.
  return std::acos(engine::Mathf::Clamp(Vector3::Dot(na, nb), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

constexpr Vector3 kUp{0, 1, 0};

// Sizes are rounded to the nearest whole unit: from width 80 to 40 at t 0.25 gives 70. A missing
// sprite is ignored.
void SizeBetween(engine::Sprite* s, float fromW, float fromH, int toW, int toH, float t) {
  if (!s) return;
  s->SetDimensions(static_cast<int>(std::lround(engine::Mathf::Lerp(fromW, static_cast<float>(toW), t))),
                   static_cast<int>(std::lround(engine::Mathf::Lerp(fromH, static_cast<float>(toH), t))));
}
}  // namespace

// --- arc and step ---

BFPersArc BFPersArc::DestroyBlock(const BFGamePropertyData& t) {
  // The values are matched by position, so their order must follow the members of BFPersArc.
  return {t.m_DestroyBlockMoveMinGravityHeight,
          t.m_DestroyBlockMoveMaxGravityHeight,
          t.m_DestroyBlockMoveMaxGravityStandardDistance,
          t.m_DestroyBlockMoveMaxGravityHeightMinDistanceX,
          t.m_DestroyBlockMoveMaxGravityHeightMaxDistanceX,
          t.m_DestroyBlockMoveMaxGravityHeightMinFactor};
}

BFPersArc BFPersArc::RabbitCandy(const BFGamePropertyData& t) {
  return {t.m_GimmickChangeRabbitCandyMoveMinGravityHeight,
          t.m_GimmickChangeRabbitCandyMoveMaxGravityHeight,
          t.m_GimmickChangeRabbitCandyMoveMaxGravityStandardDistance,
          t.m_GimmickChangeRabbitCandyMoveMaxGravityHeightMinDistanceX,
          t.m_GimmickChangeRabbitCandyMoveMaxGravityHeightMaxDistanceX,
          t.m_GimmickChangeRabbitCandyMoveMaxGravityHeightMinFactor};
}

// Both distances are scaled by a before the tuning limits are applied. From (0,0) to (3,4) with a
// 2, d is 10 and dx is 6.
float BFPersArc::Height(Vector3 s, Vector3 e, float a) const {
  float d = std::hypot((e.x - s.x) * a, (e.y - s.y) * a);
  float dx = std::fabs(e.x * a - s.x * a);
  return BFGamePropertyData::GetArcHeight(minHeight, maxHeight, standardDistance, minFactor, minDistanceX, maxDistanceX,
                                          d, dx);
}

// The lifted point is turned into a pixel by the perspective camera and back into a world point by
// the UI camera. A side camera sees the plane shifted by its own x, so that x is added back. With
// the UI camera at x 0, a side camera at x 2 and distance 10, a point at x 5 stays at 5 on the
// plane, but lifted by 5 it lands at (5 - 2) * 10 / 5 + 2 = 8.
Vector3 BFPersProject(const engine::Camera& pers, const engine::Camera* ui, Vector3 lifted) {
  Vector3 screen = pers.WorldToScreenPoint(lifted);
  Vector3 q = ui ? ui->ScreenToWorldPoint(screen) : lifted;
  return {q.x + pers.GetTransform()->Position().x, q.y, q.z};
}

// Static, so a move can keep a pointer to it for as long as it likes.
const engine::AnimationCurve& BFPersMove::Linear() {
  static const engine::AnimationCurve kLine = engine::AnimationCurve::Linear();
  return kLine;
}

void BFPersMove::Setup(engine::Camera* pers, engine::Camera* ui, Vector3 start, Vector3 target, float duration,
                       const BFPersArc& arc) {
  m_PersCamera = pers;
  m_UICamera = ui;
  m_StartPos = start;
  m_MoveDelta = target - start;
  // The height is worked out once from the whole path, so it stays the same throughout the flight.
  m_GravityHeight = arc.Height(start, target, BFUIRoot::GetResolutionHeightMulFactor());
  // Progress per second: 0.5 s gives 2. A duration of 0 takes the speed 1 instead of dividing by
  // zero.
  m_Speed = duration == 0.0f ? 1.0f : std::fabs(1.0f / duration);
}

// Keeps addresses and not copies, so the curves must live as long as the move uses them.
void BFPersMove::SetCurves(const engine::AnimationCurve& gravity, const engine::AnimationCurve& move,
                           const engine::AnimationCurve& scale) {
  m_GravityCurve = &gravity;
  m_MoveCurve = &move;
  m_ScaleCurve = &scale;
}

// After this Step leaves the effect where it is and never reports an arrival.
void BFPersMove::ClearCameras() {
  m_PersCamera.Reset();
  m_UICamera.Reset();
}

// Returns true once the progress reaches 1, and false without a perspective camera.
bool BFPersMove::Step(BFUIEffect& effect, float elapsed) const {
  engine::Camera* pers = m_PersCamera.Get();
  if (!pers) return false;
  float t = Progress(elapsed);
  float r = m_GravityCurve->Evaluate(t);
  float p = m_MoveCurve->Evaluate(t);
  float s = m_ScaleCurve->Evaluate(t);
  engine::Transform* tr = effect.GetTransform();
  tr->SetLocalScale({s, s, 0});
  // Negative z points toward the viewer: a height of 4 with the gravity curve at 0.5 lifts the
  // point to z -2. The start's own z is not used.
  Vector3 lifted{m_StartPos.x + m_MoveDelta.x * p, m_StartPos.y + m_MoveDelta.y * p, -r * m_GravityHeight};
  effect.SetWorldPosition(BFPersProject(*pers, m_UICamera.Get(), lifted));
  Vector3 local = tr->LocalPosition();
  // The projection brings back a depth of its own. Clearing the local z keeps the effect flat in
  // its parent, so the lift shows only in its position on the screen.
  tr->SetLocalPosition({local.x, local.y, 0});
  return t >= 1.0f;
}

// --- bases ---

void BFUIEffect_MissionMoveTargetPers::OnInitialize() {
  BFUIEffect_MissionMoveTarget::OnInitialize();
  m_ParticleSystem = EffectPart(GetGameObject(), "Particle");
  ShowParticles(false);
}

void BFUIEffect_MissionMoveTargetPers::SetPersMove(engine::Camera* pers, engine::Camera* ui, Vector3 start,
                                                   Vector3 target, float duration) {
  // Flights to a mission icon share the arc of destroyed blocks, whatever is flying.
  m_Pers.Setup(pers, ui, start, target, duration, BFPersArc::DestroyBlock(EffectGameTuning()));
  // A flight cut short keeps its particles on; this one shows them from its first step.
  ShowParticles(false);
  OnUpdate();
}

void BFUIEffect_MissionMoveTargetPers::UpdatePersMove() {
  // OnArrive is called from inside the step, so code after this call must expect that the effect
  // may already be finished.
  if (m_Pers.Step(*this, m_ElapsedTime)) OnArrive();
}

void BFUIEffect_MissionMoveTargetPers::ShowParticles(bool on) {
  if (m_ParticleSystem) m_ParticleSystem->SetActive(on);
}

// The flag is cleared on use, so the particles are switched on once a flight.
void BFUIEffect_MissionMoveTargetPers::StepParticles() {
  if (!m_ShowParticlePending) return;
  m_ShowParticlePending = false;
  ShowParticles(true);
}

// Like the mission version, but the caller chooses the arc and particles are left to the subclass.
void BFUIEffect_GimmickMoveTargetPers::SetPersMove(engine::Camera* pers, engine::Camera* ui, Vector3 start,
                                                   Vector3 target, float duration, const BFPersArc& arc) {
  m_Pers.Setup(pers, ui, start, target, duration, arc);
  OnUpdate();
}

void BFUIEffect_GimmickMoveTargetPers::UpdatePersMove() {
  if (m_Pers.Step(*this, m_ElapsedTime)) OnArrive();
}

// --- carpet ---

void BFUIEffect_CarpetMoveMission::OnInitialize() {
  BFUIEffect_MissionMoveTargetPers::OnInitialize();
  m_Sprite = EffectPartComponent<engine::Sprite>(GetGameObject(), "Root/Picture");
}

void BFUIEffect_CarpetMoveMission::Set(BlockColor color, engine::Camera* pers, engine::Camera* ui, Vector3 start,
                                       Vector3 target, float duration, int width, int height) {
  SetScale({1, 1, 1});
  const BFGamePropertyData& t = EffectGameTuning();
  m_Pers.SetCurves(t.m_CarpetMissionMoveMoveGravityAnim, t.m_CarpetMissionMoveMoveTimeAnim,
                   t.m_CarpetMissionMoveScaleAnim);
  m_Duration = duration;
  if (m_Sprite) {
    m_Sprite->SetSpriteName(EffectBlockSpriteName(color));
    // The size is reset before it is read, because the last flight left the sprite at its icon's
    // size.
    m_Sprite->MakePixelPerfect();
    m_SizeFromW = static_cast<float>(m_Sprite->Width());
    m_SizeFromH = static_cast<float>(m_Sprite->Height());
  }
  m_TargetWidth = width;
  m_TargetHeight = height;
  // Off during the first step that SetPersMove runs and on after it, so the particles appear only
  // once the effect has been placed.
  m_ShowParticlePending = false;
  SetPersMove(pers, ui, start, target, duration);
  m_ShowParticlePending = true;
}

void BFUIEffect_CarpetMoveMission::MoveStep() {
  StepParticles();
  UpdatePersMove();
  // The picture shrinks (or grows) to the icon over the flight.
  if (IsEffectActive())
    SizeBetween(m_Sprite.Get(), m_SizeFromW, m_SizeFromH, m_TargetWidth, m_TargetHeight,
                m_Pers.Progress(m_ElapsedTime));
}

void BFUIEffect_CarpetMoveMission::OnArrive() {
  // MoveStep skips its resize once the effect is finished, so the final size is set here.
  SizeBetween(m_Sprite.Get(), m_SizeFromW, m_SizeFromH, m_TargetWidth, m_TargetHeight, 1.0f);
  ShowParticles(false);
  Finish();
}

// --- creatures ---

float BFUIEffectCreatureFlight::FacingAngle(Vector3 p0, Vector3 p1) {
  Vector3 v = (p1 - p0).Normalized();
  float theta = v.SqrMagnitude() == 0.0f ? 0.0f : AngleBetween(kUp, v);
  // The angle runs counterclockwise from up, as a z rotation does: a way to the left gives 90, to
  // the right 270, and no movement gives 0.
  return v.x > 0.0f ? 360.0f - theta : theta;
}

void BFUIEffectCreatureFlight::OnInitialize() {
  BFUIEffect_MissionMoveTargetPers::OnInitialize();
  m_Parent = EffectPart(GetGameObject(), "Root/Parent");
  m_FishGroup = EffectPart(GetGameObject(), "Root/Parent/FishGroup");
  // The model is made once and kept, so a second initialization does not add another.
  if (m_Model) return;
  // Without a holder no model is created, so none is left without a parent.
  engine::GameObject* holder = m_FishGroup ? m_FishGroup.Get() : m_Parent.Get();
  BFUICreatureGroup* model = holder ? CreateModel() : nullptr;
  if (!model) return;
  model->SetActive(true);
  model->SetParent(holder->GetTransform());
  m_Model = model;
}

void BFUIEffectCreatureFlight::SetCreature(engine::Camera* pers, engine::Camera* ui, Vector3 start, Vector3 target,
                                           float duration, BFIngameEffectSystem* effectSystem, IBFEffectSound* sound) {
  SetScale({1, 1, 1});
  const BFGamePropertyData& t = EffectGameTuning();
  // The curves and the scale of the bee serve all creatures that fly through here.
  m_Pers.SetCurves(t.m_GimmickBeeMoveGravityAnim, t.m_GimmickBeeMoveTimeAnim, t.m_GimmickBeeScaleAnim);
  m_EffectSystem = effectSystem;
  m_SoundSystem = sound;
  if (m_Parent)
    m_Parent->GetTransform()->SetLocalScale({t.m_GimmickBeeScale, t.m_GimmickBeeScale, t.m_GimmickBeeScale});
  if (m_FishGroup) m_FishGroup->SetActive(true);
  m_Duration = duration;
  m_ShowParticlePending = false;
  // Cleared for the step inside SetPersMove and set afterwards, so the fly animation starts with
  // the next step.
  m_PlayFlyPending = false;
  SetPersMove(pers, ui, start, target, duration);
  m_ShowParticlePending = true;
  m_PlayFlyPending = true;
}

void BFUIEffectCreatureFlight::MoveStep() {
  StepParticles();
  if (m_PlayFlyPending) {
    m_PlayFlyPending = false;
    PlayFly();
  }
  // Taken before the move, so the heading follows the projected path on the screen, including the
  // swing of the arc, and not the straight line to the target.
  Vector3 before = WorldPosition();
  UpdatePersMove();
  if (TurnsToItsWay() && m_Model) m_Model->SetRotateZ(FacingAngle(before, WorldPosition()));
}

void BFUIEffectCreatureFlight::OnArrive() {
  // Each pointer is cleared before use, so a flight gives one landing effect and one sound at
  // most. LandsInSmoke chooses between smoke and the mission ending, and the sound belongs to the
  // smoke landing alone.
  if (BFIngameEffectSystem* e = m_EffectSystem) {
    m_EffectSystem = nullptr;
    if (LandsInSmoke())
      e->PlaySmoke(WorldPosition());
    else
      e->PlayMissionMoveEnd(WorldPosition());
  }
  if (IBFEffectSound* s = m_SoundSystem) {
    m_SoundSystem = nullptr;
    if (LandsInSmoke()) s->PlaySound(IngameSoundKind::Block_FishTargetMoveEnd);
  }
  ShowParticles(false);
  Finish();
}

void BFUIEffect_GimmickBeeMoveTarget::Set(engine::Camera* pers, engine::Camera* ui, Vector3 start, Vector3 target,
                                          IBFEffectSound* sound, BFIngameEffectSystem* effectSystem, float duration) {
  SetCreature(pers, ui, start, target, duration, effectSystem, sound);
}

BFUICreatureGroup* BFUIEffect_GimmickBeeMoveTarget::CreateModel() const { return BFUIBeeGroup::CreateInstance(); }

void BFUIEffect_GimmickBeeMoveTarget::PlayFly() {
  // The model is held by its base type. A missing model or one of another type simply plays
  // nothing.
  if (auto* m = dynamic_cast<BFUIBeeGroup*>(m_Model.Get())) m->PlayFlyEffect();
}

namespace {
// The bee gets its duration from the caller, while the ladybug and the firefly derive theirs from
// the distance with the bee's tuning.
float BeeTravelTime(Vector3 start, Vector3 target) {
  const BFGamePropertyData& t = EffectGameTuning();
  return BFBoardUtil::TravelTime(start, target, t.m_GimmickBeeMoveMinSec, t.m_GimmickBeeMoveStandardDistance,
                                 t.m_GimmickBeeMoveDirectionTime);
}
}  // namespace

void BFUIEffect_GimmickLadyBug::Set(engine::Camera* pers, engine::Camera* ui, Vector3 start, Vector3 target,
                                    BFIngameEffectSystem* effectSystem) {
  // No sound system is passed, so the landing is silent.
  SetCreature(pers, ui, start, target, BeeTravelTime(start, target), effectSystem, nullptr);
}

BFUICreatureGroup* BFUIEffect_GimmickLadyBug::CreateModel() const { return BFUILadyBugGroup::CreateInstance(); }

void BFUIEffect_GimmickLadyBug::PlayFly() {
  if (auto* m = dynamic_cast<BFUILadyBugGroup*>(m_Model.Get())) m->PlayFlyEffect();
}

void BFUIEffect_GimmickFireFly::Set(engine::Camera* pers, engine::Camera* ui, Vector3 start, Vector3 target,
                                    BFIngameEffectSystem* effectSystem) {
  SetCreature(pers, ui, start, target, BeeTravelTime(start, target), effectSystem, nullptr);
}

BFUICreatureGroup* BFUIEffect_GimmickFireFly::CreateModel() const { return BFUIFireFlyGroup::CreateInstance(); }

void BFUIEffect_GimmickFireFly::PlayFly() {
  if (auto* m = dynamic_cast<BFUIFireFlyGroup*>(m_Model.Get())) m->PlayFlyEffectImmediate();
}

// --- firecracker ---

std::optional<bool> BFUIEffect_GimmickFirecrackerMoveTarget::FixedMirror(const BFGamePropertyData& t, Vector3 start,
                                                                         Vector3 target) {
  // A result fixes the side and an empty one leaves it to chance. For a low start x, a flight
  // turned far enough from straight right gets its pivot on the +x side: going up that is right of
  // the way (true), going down left of it (false). A high start x mirrors this toward -x. Other
  // flights, including those without length, may swing either way.
  Vector3 n = (target - start).Normalized();
  if (start.x < t.m_GimmickFirecrackerRandomMinX) {
    if (AngleBetween({1, 0, 0}, n) > t.m_GimmickFirecrackerRandomUnuseAngle) return n.y >= 0.0f;
  } else if (start.x > t.m_GimmickFirecrackerRandomMaxX) {
    if (AngleBetween({-1, 0, 0}, n) > t.m_GimmickFirecrackerRandomUnuseAngle) return n.y < 0.0f;
  }
  return std::nullopt;
}

void BFUIEffect_GimmickFirecrackerMoveTarget::OnInitialize() {
  BFUIEffect_MissionMoveTargetPers::OnInitialize();
  m_SpriteParent = EffectPart(GetGameObject(), "Root/SpriteParent");
  m_DummyTransform = EffectPart(GetGameObject(), "Root/SpriteParent/Dummy");
  m_SpriteTransform = EffectPart(GetGameObject(), "Root/Sprite");
  m_SpriteImageTransform = EffectPart(GetGameObject(), "Root/Sprite/Image");
}

void BFUIEffect_GimmickFirecrackerMoveTarget::Set(engine::Camera* pers, engine::Camera* ui, Vector3 start,
                                                  Vector3 target, IBFEffectSound* sound,
                                                  BFIngameEffectSystem* effectSystem, float duration) {
  SetScale({1, 1, 1});
  const BFGamePropertyData& t = EffectGameTuning();
  m_Pers.SetCurves(t.m_GimmickFirecrackerMoveGravityAnim, t.m_GimmickFirecrackerMoveTimeAnim,
                   t.m_GimmickFirecrackerScaleAnim);
  // These are set before SetPersMove because the swing in its first step reads them.
  m_SpriteScaleCurve = &t.m_GimmickFirecrackerSpriteScaleAnim;
  m_RotateCurve = &t.m_GimmickFirecrackerRotateAnim;
  m_SoundSystem = sound;
  m_EffectSystem = effectSystem;
  m_Duration = duration;
  m_ShowParticlePending = false;
  SetPersMove(pers, ui, start, target, duration);

  std::optional<bool> fixed = FixedMirror(t, start, target);
  m_Mirror = fixed ? *fixed : engine::SharedRandom::Value() <= 0.5f;
  if (m_SpriteParent && m_DummyTransform && m_SpriteTransform) {
    engine::Transform* pivot = m_SpriteParent->GetTransform();
    // The first step may already have turned the pivot, and the dummy's position below is right
    // only with the pivot unturned.
    pivot->SetLocalRotation(engine::Quaternion::Identity());
    Vector3 d = target - start;
    float alpha = AngleBetween(kUp, d);
    if (d.x > 0.0f) alpha = 360.0f - alpha;
    if (m_SpriteImageTransform) m_SpriteImageTransform->GetTransform()->SetLocalEulerAngles({0, 0, alpha});
    // Adding 90 to the heading points left of the way, and the mirror's further 180 points right.
    // A flight straight right has alpha 270: plain gives 360, a pivot above the line, and mirrored
    // gives 540, a pivot below it.
    float beta = (m_Mirror ? alpha + 180.0f : alpha) + 90.0f;
    float rad = beta * engine::Mathf::Deg2Rad;
    // The up axis turned about z by beta: the pivot sits beside the flight line.
    Vector3 side{-std::sin(rad), std::cos(rad), 0};
    pivot->SetLocalPosition(side * t.m_GimmickFirecrackerHeight);
    // The opposite offset puts the dummy back on the flight line. When the pivot turns, the dummy
    // circles it at the tuned height.
    m_DummyTransform->GetTransform()->SetLocalPosition(-pivot->LocalPosition());
    m_SpriteTransform->GetTransform()->SetPosition(m_DummyTransform->GetTransform()->Position());
  }
  m_ShowParticlePending = true;
}

void BFUIEffect_GimmickFirecrackerMoveTarget::MoveStep() {
  StepParticles();
  UpdatePersMove();
  // Runs after the move, because it copies a world position that travels with the effect.
  SwingStep(m_Pers.Progress(m_ElapsedTime));
}

void BFUIEffect_GimmickFirecrackerMoveTarget::SwingStep(float t) {
  if (!m_SpriteParent || !m_DummyTransform || !m_SpriteTransform || !m_RotateCurve) return;
  // The curve gives a share of the tuned angle: 0.5 of 60 is 30 degrees, or -30 when mirrored, so
  // both sides swing alike.
  float k = m_RotateCurve->Evaluate(t) * EffectGameTuning().m_GimmickFirecrackerAngle;
  float z = m_Mirror ? -k : k;
  m_SpriteParent->GetTransform()->SetLocalEulerAngles({0, 0, z});
  engine::Transform* sprite = m_SpriteTransform->GetTransform();
  // The sprite is not a child of the pivot, so it takes its place from the dummy and its turn from
  // the same z. This also leaves its scale free of the pivot.
  sprite->SetPosition(m_DummyTransform->GetTransform()->Position());
  sprite->SetLocalEulerAngles({0, 0, z});
  float s = m_SpriteScaleCurve ? m_SpriteScaleCurve->Evaluate(t) : 1.0f;
  sprite->SetLocalScale({s, s, 0});
}

void BFUIEffect_GimmickFirecrackerMoveTarget::OnArrive() {
  // Cleared before the call, as is the sound below, so a repeated arrival plays neither again.
  if (BFIngameEffectSystem* e = m_EffectSystem) {
    m_EffectSystem = nullptr;
    e->PlaySmoke(WorldPosition());
  }
  if (IBFEffectSound* s = m_SoundSystem) {
    m_SoundSystem = nullptr;
    s->PlaySound(IngameSoundKind::Block_FishTargetMoveEnd);
  }
  ShowParticles(false);
  Finish();
}

// --- rabbit candy ---

void BFUIEffect_GimmickChangeRabbitCandyMoveTarget::OnInitialize() {
  m_Sprite = EffectPartComponent<engine::Sprite>(GetGameObject(), "Picture");
  m_ParticleSystem = EffectPart(GetGameObject(), "Particle");
  if (m_ParticleSystem) m_ParticleSystem->SetActive(false);
}

void BFUIEffect_GimmickChangeRabbitCandyMoveTarget::Set(engine::Camera* pers, engine::Camera* ui, Vector3 start,
                                                        Vector3 target, float duration, int width, int height) {
  SetScale({1, 1, 1});
  const BFGamePropertyData& t = EffectGameTuning();
  m_Pers.SetCurves(t.m_GimmickChangeRabbitCandyMoveGravityAnim, t.m_GimmickChangeRabbitCandyMoveTimeAnim,
                   t.m_GimmickChangeRabbitCandyScaleAnim);
  // The caller's size is where the shrinking or growing starts, and the target size comes from the
  // effect's own members.
  m_FromW = width;
  m_FromH = height;
  if (m_Sprite) m_Sprite->SetDimensions(width, height);
  if (m_ParticleSystem) m_ParticleSystem->SetActive(false);
  // Holds the particles back during the step that SetPersMove runs.
  m_ShowParticlePending = false;
  // Uses the candy's own arc limits in place of those for destroyed blocks.
  SetPersMove(pers, ui, start, target, duration, BFPersArc::RabbitCandy(t));
  m_ShowParticlePending = true;
}

void BFUIEffect_GimmickChangeRabbitCandyMoveTarget::OnUpdate() {
  if (m_ShowParticlePending) {
    m_ShowParticlePending = false;
    if (m_ParticleSystem) m_ParticleSystem->SetActive(true);
  }
  UpdatePersMove();
  // The move may just have landed and finished the effect, and then the picture is left alone.
  if (IsEffectActive())
    SizeBetween(m_Sprite.Get(), static_cast<float>(m_FromW), static_cast<float>(m_FromH), m_TargetImageSizeWidth,
                m_TargetImageSizeHeight, m_Pers.Progress(m_ElapsedTime));
}

void BFUIEffect_GimmickChangeRabbitCandyMoveTarget::OnArrive() {
  // Switched off here so that a reused effect does not start with its particles showing.
  if (m_ParticleSystem) m_ParticleSystem->SetActive(false);
  Finish();
}
