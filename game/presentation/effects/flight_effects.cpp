/*
 * Carries pictures from the board to a target as short one-shot effects. For a mission flight, a
 * subclass's Set calls SetCurveMove to fix path, times and clips, StartDirect adds the delay, and
 * OnUpdate drives MoveStep through start clip, Bezier path, landing and end clip. The steps share
 * the clock m_ElapsedTime, which is reset so that the path and the end clip are timed from zero.
 * The fish hop follows tuning curves in UpdateJump and ends in OnArrive, the upgrade pair plays
 * one clip, and the skill flight runs a three-step machine of its own.
 */
#include "game/presentation/effects/flight_effects.h"

#include "engine/core/time.h"
#include "engine/motion/animation.h"
#include "engine/motion/particle_system.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/core/math_util.h"
#include "game/core/ui_root.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_sound.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/effects/effect_tuning.h"
#include "game/presentation/effects/pers_flight_effects.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_wing_group.h"
#include "game/rules/model/board_util.h"
#include "game/toolkit/ui_animation_event.h"

#include <cmath>

// --- mission flight base ---

void BFUIEffect_MissionMoveTarget::OnInitialize() { m_RootObject = EffectPart(GetGameObject(), "Root"); }

// A delay of zero or less shows the root and lets the next update move at once; a positive one
// hides the root until OnUpdate has waited it out. The clock is not reset here, so the delay
// counts from whatever m_ElapsedTime already holds.
void BFUIEffect_MissionMoveTarget::StartDirect(float delay) {
  m_StartDelay = delay;
  m_DirectState = delay <= 0.0f ? DirectState::NextDirect : DirectState::WaitingShow;
  if (m_RootObject) m_RootObject->SetActive(delay <= 0.0f);
}

void BFUIEffect_MissionMoveTarget::OnUpdate() {
  if (m_DirectState == DirectState::NextDirect) {
    MoveStep();
    return;
  }
  if (m_ElapsedTime < m_StartDelay) return;
  // The wait is taken off the clock so that the start clip is timed from here. With a delay of 0.3
  // and a start clip of 0.5, the path begins about 0.8 after the start.
  ResetTime();
  if (m_RootObject) m_RootObject->SetActive(true);
  m_DirectState = DirectState::NextDirect;
  MoveStep();
}

// --- curve flight ---

void BFUIEffect_MissionMoveTargetCurve::OnInitialize() {
  BFUIEffect_MissionMoveTarget::OnInitialize();
  engine::GameObject* o = GetGameObject();
  m_Animation = o ? o->GetComponent<engine::Animation>() : nullptr;
  m_ScaleTransform = EffectPart(o, "Root/Scale");
  m_Sprite = EffectPartComponent<engine::Sprite>(o, "Root/Scale/Picture");
  if (m_Sprite) m_Sprite->SetAlpha(1.0f);
}

// Drops the borrowed system pointer, so the landing call and the animal's event, which both test
// it, do nothing after hiding. A size tween cut short is marked idle as well.
void BFUIEffect_MissionMoveTargetCurve::OnHide() {
  m_EffectSystem = nullptr;
  m_SizeElapsed = -1;
}

void BFUIEffect_MissionMoveTargetCurve::CalcControlPoints(engine::Vector3 start, engine::Vector3 target,
                                                          float curveFactor, engine::Vector3& control1,
                                                          engine::Vector3& control2) {
  engine::Vector3 d = target - start;
  engine::Vector3 n = d.Normalized();
  engine::Vector3 normal{-n.y, n.x, 0};
  // The flip keeps the bulge on the +y side for a positive factor. Flying right, n is (1, 0) and
  // the normal (0, 1); flying left, n is (-1, 0), and its normal (0, -1) is turned back to (0, 1).
  if (d.x < 0) normal = -normal;
  control1 = start + d * 0.5f + normal * curveFactor;
  control2 = start + d / 3.0f + normal * curveFactor;
}

// Places the effect at the start and prepares the flight; the movement itself is left to MoveStep.
// It has to run before GetDuration is asked, because that adds up the clip length and move time
// worked out here.
void BFUIEffect_MissionMoveTargetCurve::SetCurveMove(engine::Vector3 start, engine::Vector3 target,
                                                     BFIngameEffectSystem* effectSystem, const std::string& startClip) {
  SetWorldPosition(start);
  m_EffectSystem = effectSystem;
  m_StartPos = WorldPosition();
  m_TargetPos = target;
  const BFBlockPropertyData& b = EffectBlockTuning();
  // Both curves are kept as pointers into the tuning, not as copies, so the tuning object has to
  // outlive the flight.
  m_MoveCurve = &b.m_AnimalMoveToMissionMoveTimeAnim;
  m_ScaleCurve = &b.m_AnimalMoveToMissionScaleTimeAnim;
  m_MoveTime = BFBoardUtil::TravelTime(m_StartPos, m_TargetPos, b.m_AnimalMoveMinSec, b.m_AnimalMoveStandardDistance,
                                       b.m_AnimalMoveDirectionTime);
  m_CurveFactor = b.m_AnimalCurveFactor;
  CalcControlPoints(m_StartPos, m_TargetPos, m_CurveFactor, m_ControlPos1, m_ControlPos2);
  m_StartClip = startClip;
  // Without an Animation both clips count as zero long, and the flight passes through their phases
  // on successive updates.
  m_StartClipLength = m_Animation ? m_Animation->GetClipLength(m_StartClip) : 0.0f;
  m_EndClipLength = m_Animation ? m_Animation->GetClipLength(m_EndClipName) : 0.0f;
  m_Phase = CurvePhase::PlayStartAnim;
  // A negative value means that no size tween is running; OnMoveStart is what starts one.
  m_SizeElapsed = -1;
}

float BFUIEffect_MissionMoveTargetCurve::MoveDuration() const { return m_StartClipLength + m_MoveTime; }

// The tween starts from the size the sprite has now, so a subclass must have settled the picture
// and its native size in Set, before the flight reaches OnMoveStart.
void BFUIEffect_MissionMoveTargetCurve::PlaySizeTween(float duration) {
  if (!m_Sprite) return;
  m_SizeFromW = static_cast<float>(m_Sprite->Width());
  m_SizeFromH = static_cast<float>(m_Sprite->Height());
  m_SizeTime = duration;
  m_SizeElapsed = 0.0f;
  StepSizeTween();
}

// Width and height are blended separately and rounded to whole numbers: from 120 x 100 towards 78
// x 78, t = 0.5 gives 99 x 89. A zero duration counts as t = 1 and jumps to the final size.
void BFUIEffect_MissionMoveTargetCurve::StepSizeTween() {
  if (m_SizeElapsed < 0.0f || !m_Sprite) return;
  float t = m_SizeTime > 0.0f ? engine::Mathf::Clamp01(m_SizeElapsed / m_SizeTime) : 1.0f;
  m_Sprite->SetDimensions(
      static_cast<int>(std::lround(engine::Mathf::Lerp(m_SizeFromW, static_cast<float>(m_TargetWidth), t))),
      static_cast<int>(std::lround(engine::Mathf::Lerp(m_SizeFromH, static_cast<float>(m_TargetHeight), t))));
  // The final size is already set, so going negative stops the subclasses' OnUpdate from adding
  // more time.
  if (t >= 1.0f) m_SizeElapsed = -1.0f;
}

// Moves on by at most one phase per call, so even a phase of zero length takes an update.
// SetCurveMove is what puts the machine back to its first phase.
void BFUIEffect_MissionMoveTargetCurve::MoveStep() {
  switch (m_Phase) {
    case CurvePhase::PlayStartAnim:
      // Sampling at once applies the clip's first pose now instead of waiting for the animation's
      // own next update.
      if (m_Animation && m_Animation->Play(m_StartClip, true)) m_Animation->Sample();
      m_Phase = CurvePhase::WaitStartAnim;
      break;
    case CurvePhase::WaitStartAnim:
      if (m_ElapsedTime >= m_StartClipLength) {
        m_Phase = CurvePhase::Moving;
        // The hook gets the move time so that a size or scale tween can span the same time as the
        // path.
        OnMoveStart(m_MoveTime);
        ResetTime();
      }
      break;
    case CurvePhase::Moving: {
      // With a move time of 0.5 and 0.2 elapsed, t is 0.4, which the time curve then turns into
      // the Bezier parameter u. A zero move time counts as already arrived.
      float t = m_MoveTime > 0.0f ? std::min(1.0f, m_ElapsedTime / m_MoveTime) : 1.0f;
      float u = m_MoveCurve ? m_MoveCurve->Evaluate(t) : t;
      SetWorldPosition(BFMathUtil::CubicBezier(m_StartPos, m_ControlPos1, m_ControlPos2, m_TargetPos, u));
      float s = m_ScaleCurve ? m_ScaleCurve->Evaluate(m_MoveTime > 0.0f ? m_ElapsedTime / m_MoveTime : 1.0f) : 1.0f;
      if (m_ScaleTransform) m_ScaleTransform->GetTransform()->SetLocalScale({s, s, s});
      if (m_ElapsedTime >= m_MoveTime) {
        // Lands exactly on the target even when the time curve does not end at 1.
        SetWorldPosition(m_TargetPos);
        m_Phase = CurvePhase::End;
        ResetTime();
        // The landing is reported when the movement ends, not when the effect does: the end clip
        // still has to play before Finish.
        if (m_EffectSystem) m_EffectSystem->PlayMissionMoveEnd(m_TargetPos);
        if (m_Animation && m_Animation->Play(m_EndClipName, true)) m_Animation->Sample();
      }
      break;
    }
    case CurvePhase::End:
      if (m_ElapsedTime >= m_EndClipLength) Finish();
      break;
  }
}

// --- members ---

void BFUIEffect_AnimalMoveMission::OnInitialize() {
  BFUIEffect_MissionMoveTargetCurve::OnInitialize();
  // The position is read inside the handler, so the ice breaks wherever the picture is when the
  // event fires. The handler stays bound across flights, and the null test covers an event that
  // comes after OnHide.
  if (auto* relay = GetGameObject()->GetComponent<BFUIAnimationEvent>())
    relay->SetEventHandler(
        [this] {
          if (m_EffectSystem) m_EffectSystem->PlayAnimalIceDestroy(m_AnimalKind, WorldPosition());
        },
        nullptr);
}

void BFUIEffect_AnimalMoveMission::Set(AnimalKind kind, engine::Vector3 start, engine::Vector3 target,
                                       BFIngameEffectSystem* effectSystem, int width, int height) {
  // The 1x2 and 2x4 kinds take the vertical start clip and the rest the horizontal one. The sprite
  // name below does not depend on the kind.
  bool vertical = kind == AnimalKind::Animal_1x2 || kind == AnimalKind::Animal_2x4;
  SetCurveMove(start, target, effectSystem, vertical ? "StartV" : "StartH");
  m_AnimalKind = kind;
  m_TargetWidth = width;
  m_TargetHeight = height;
  if (m_Sprite) {
    m_Sprite->SetSpriteName("animal");
    m_Sprite->MakePixelPerfect();
    m_Sprite->SetAlpha(1.0f);
  }
}

// The animal is fitted by one uniform scale instead of new dimensions, which keeps its
// proportions. The smaller ratio wins: a 156 x 312 picture for a 78 x 78 icon gives min(0.5, 0.25)
// = 0.25. A picture without a size keeps scale 1.
void BFUIEffect_AnimalMoveMission::OnMoveStart(float moveTime) {
  float w = m_Sprite ? static_cast<float>(m_Sprite->Width()) : 0.0f;
  float h = m_Sprite ? static_cast<float>(m_Sprite->Height()) : 0.0f;
  m_ScaleTarget =
      w > 0 && h > 0 ? std::min(static_cast<float>(m_TargetWidth) / w, static_cast<float>(m_TargetHeight) / h) : 1.0f;
  // The base's tween clock is reused for the scale. StepSizeTween is not called for animals, so
  // the sprite's dimensions are left alone.
  m_SizeTime = moveTime;
  m_SizeElapsed = 0.0f;
}

void BFUIEffect_AnimalMoveMission::OnUpdate() {
  BFUIEffect_MissionMoveTargetCurve::OnUpdate();
  // The scale tween of the picture from 1 to the icon's fit.
  if (m_SizeElapsed >= 0.0f && m_Sprite) {
    // The base update may have started the tween in this same call, so this frame's time already
    // counts towards it.
    m_SizeElapsed += engine::Time::DeltaTime();
    float t = m_SizeTime > 0.0f ? engine::Mathf::Clamp01(m_SizeElapsed / m_SizeTime) : 1.0f;
    float s = engine::Mathf::Lerp(1.0f, m_ScaleTarget, t);
    m_Sprite->GetTransform()->SetLocalScale({s, s, s});
    if (t >= 1.0f) m_SizeElapsed = -1.0f;
  }
}

namespace {
// Passing false leaves the sprite's current size alone. With true, the sprite name has to be set
// first, because the native size belongs to the picture shown.
void ShowPicture(engine::Sprite* s, bool pixelPerfect) {
  if (!s) return;
  s->SetAlpha(1.0f);
  if (pixelPerfect) s->MakePixelPerfect();
}
}  // namespace

// The size arguments are ignored and OnMoveStart stays the base's empty one, so no size tween
// runs; the scale curve on the Scale part still applies.
void BFUIEffect_FrogMoveMission::Set(engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem,
                                     int, int) {
  SetCurveMove(start, target, effectSystem, m_StartClipName);
  ShowPicture(m_Sprite.Get(), false);
}

// Flies like the frog: it accepts a size, but nothing reads it.
void BFUIEffect_SweaterMoveMission::Set(engine::Vector3 start, engine::Vector3 target,
                                        BFIngameEffectSystem* effectSystem, int, int) {
  SetCurveMove(start, target, effectSystem, m_StartClipName);
  ShowPicture(m_Sprite.Get(), false);
}

void BFUIEffect_GingerbreadMoveMission::Set(engine::Vector3 start, engine::Vector3 target,
                                            BFIngameEffectSystem* effectSystem, int, int) {
  SetCurveMove(start, target, effectSystem, m_StartClipName);
  ShowPicture(m_Sprite.Get(), false);
}

void BFUIEffect_GeneralMoveMission::Set(engine::Vector3 start, engine::Vector3 target,
                                        BFIngameEffectSystem* effectSystem, BlockColor color,
                                        const std::string& spriteName, int width, int height) {
  SetCurveMove(start, target, effectSystem, m_StartClipName);
  if (engine::Sprite* sprite = m_Sprite.Get()) {
    // The flight shows the block itself: a name the effect's own art lacks is a block sprite.
    const std::shared_ptr<engine::Atlas>& own = sprite->GetAtlas();
    // A picture with no atlas at all is treated like one whose atlas lacks the name.
    if (own == nullptr || own->GetSprite(spriteName) == nullptr)
      BFBoardSpriteNames::ApplyBlockAtlas(sprite, color, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None,
                                          CellLayerKind::None);
    // The name goes in after the atlas is settled and before ShowPicture takes the native size,
    // which is the size PlaySizeTween later starts from.
    sprite->SetSpriteName(spriteName);
  }
  ShowPicture(m_Sprite.Get(), true);
  m_TargetWidth = width;
  m_TargetHeight = height;
}

void BFUIEffect_GeneralMoveMission::OnUpdate() {
  // The base goes first because it may call OnMoveStart, which sets m_SizeElapsed to 0; the test
  // below then lets the tween take its first timed step in the same update.
  BFUIEffect_MissionMoveTargetCurve::OnUpdate();
  if (m_SizeElapsed >= 0.0f) {
    m_SizeElapsed += engine::Time::DeltaTime();
    StepSizeTween();
  }
}

void BFUIEffect_IceMoveMission::Set(engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem,
                                    int width, int height) {
  SetCurveMove(start, target, effectSystem, m_StartClipName);
  // Ice keeps the picture it already has. It starts at native size and is resized to the icon
  // during the flight.
  ShowPicture(m_Sprite.Get(), true);
  m_TargetWidth = width;
  m_TargetHeight = height;
}

void BFUIEffect_IceMoveMission::OnUpdate() {
  BFUIEffect_MissionMoveTargetCurve::OnUpdate();
  if (m_SizeElapsed >= 0.0f) {
    m_SizeElapsed += engine::Time::DeltaTime();
    StepSizeTween();
  }
}

void BFUIEffect_ClockMoveTarget::Set(engine::Vector3 start, engine::Vector3 target, BFIngameEffectSystem* effectSystem,
                                     int count) {
  SetCurveMove(start, target, effectSystem, m_StartClipName);
  // The label is optional: without a Count part the clock flies with no number.
  if (auto* label = EffectPartComponent<engine::Label>(GetGameObject(), "Root/Scale/Count"))
    label->SetText(std::to_string(count));
  ShowPicture(m_Sprite.Get(), true);
  m_TargetWidth = 78;
  m_TargetHeight = 78;
}

void BFUIEffect_ClockMoveTarget::OnUpdate() {
  BFUIEffect_MissionMoveTargetCurve::OnUpdate();
  if (m_SizeElapsed >= 0.0f) {
    m_SizeElapsed += engine::Time::DeltaTime();
    StepSizeTween();
  }
}

// Scales the direct children, so the effect's own transform keeps its scale. A missing game object
// ends the loop before the first child.
void BFUIEffect_MissionMoveStart::Play(float scale) {
  engine::GameObject* o = GetGameObject();
  for (std::size_t i = 0; o && i < o->ChildCount(); ++i)
    o->ChildAt(i)->GetTransform()->SetLocalScale({scale, scale, scale});
}

void BFUIEffect_MissionMoveStart::OnUpdate() {
  if (m_ElapsedTime >= m_DurationTime) Finish();
}

// --- fish ---

float BFUIEffect_BlockJump::ArcHeight(const BFGamePropertyData& t, engine::Vector3 s, engine::Vector3 e, float a) {
  return BFPersArc::DestroyBlock(t).Height(s, e, a);
}

void BFUIEffect_BlockJump::OnInitialize() {
  m_Sprite = EffectPartComponent<engine::Sprite>(GetGameObject(), "Fish/Picture");
}

// The cameras are borrowed for one jump, and SetJump supplies them again for the next.
void BFUIEffect_BlockJump::OnHide() {
  m_PersCamera.Reset();
  m_UICamera.Reset();
}

// The five curves must be filled before this call, because it ends in UpdateJump, which evaluates
// them straight away to place the piece.
void BFUIEffect_BlockJump::SetJump(const std::string& spriteName, engine::Camera* persCamera, engine::Camera* uiCamera,
                                   engine::Vector3 start, engine::Vector3 target, float duration) {
  if (m_Sprite) {
    m_Sprite->SetSpriteName(spriteName);
    m_Sprite->SetAlpha(1.0f);
  }
  m_UICamera = uiCamera;
  m_PersCamera = persCamera;
  m_StartPos = start;
  m_MoveDelta = target - start;
  m_GravityHeight = ArcHeight(EffectGameTuning(), start, target, BFUIRoot::GetResolutionHeightMulFactor());
  // Speed is the share of the jump covered per second: a duration of 0.5 gives 2, so t is 0.5
  // after 0.25 seconds. A zero duration skips the division and gives a jump of one second; a
  // negative one counts by its size.
  m_Speed = duration == 0.0f ? 1.0f : std::fabs(1.0f / duration);
  UpdateJump();
}

void BFUIEffect_BlockJump::UpdateJump() {
  engine::Camera* pers = m_PersCamera.Get();
  engine::Camera* ui = m_UICamera.Get();
  float t = std::min(1.0f, m_ElapsedTime * m_Speed);
  if (m_Sprite) m_Sprite->SetAlpha(std::max(m_AlphaCurve.Evaluate(t), 0.0f));
  // Two curves split the path: p carries x and y along the straight line, while r lifts the piece
  // off the board. With a height of 200 and r = 0.5 the piece is at z = -100, towards the viewer.
  float r = m_GravityCurve.Evaluate(t);
  float p = m_MoveCurve.Evaluate(t);
  if (engine::Transform* tr = GetTransform())
    tr->SetLocalScale({m_ScaleXCurve.Evaluate(t), m_ScaleYCurve.Evaluate(t), 0});
  engine::Vector3 at{m_StartPos.x + m_MoveDelta.x * p, m_StartPos.y + m_MoveDelta.y * p, -r * m_GravityHeight};
  // Without a perspective camera the jump stays on the board's plane, but it still arrives.
  SetWorldPosition(pers ? BFPersProject(*pers, ui, at) : engine::Vector3{at.x, at.y, 0.0f});
  if (engine::Transform* tr = GetTransform()) {
    engine::Vector3 local = tr->LocalPosition();
    // Only x and y of the placed point are kept; a local z of 0 holds the piece in its parent's
    // plane.
    tr->SetLocalPosition({local.x, local.y, 0});
  }
  // This comes last because OnArrive may finish the effect. A subclass that does more after
  // UpdateJump has to check that it is still active.
  if (t >= 1.0f) OnArrive();
}

void BFUIEffect_BlockFish::OnInitialize() {
  BFUIEffect_BlockJump::OnInitialize();
  m_TrailObject = EffectPart(GetGameObject(), "Trail");
  m_ParticleSystem = EffectPartComponent<engine::ParticleSystem>(GetGameObject(), "Trail");
  m_JamSprite = EffectPart(GetGameObject(), "Fish/Jam");
  if (m_TrailObject) m_TrailObject->SetActive(false);
}

void BFUIEffect_BlockFish::Set(const std::string& spriteName, engine::Camera* persCamera, engine::Camera* uiCamera,
                               BlockColor color, IBFEffectSound* sound, BFIngameEffectSystem* effectSystem,
                               engine::Vector3 start, engine::Vector3 target, float duration, bool jam) {
  const BFGamePropertyData& t = EffectGameTuning();
  m_ScaleXCurve = t.m_FishMoveTargetBlockScaleAnim;
  m_ScaleYCurve = t.m_FishMoveTargetBlockScaleAnimY;
  m_GravityCurve = t.m_DesroytBlockMoveGravityAnim;
  m_MoveCurve = t.m_DesroytBlockMoveTimeAnim;
  m_AlphaCurve = t.m_DesroytBlockAlphaAnim;
  m_SoundSystem = sound;
  m_EffectSystem = effectSystem;
  if (m_JamSprite) m_JamSprite->SetActive(jam);
  // A reused fish starts its count again with the trail hidden, whatever the previous hop left
  // behind.
  m_FrameCount = 0;
  m_TrailShown = false;
  if (m_TrailObject) m_TrailObject->SetActive(false);
  if (m_ParticleSystem) m_ParticleSystem->SetStartColor(engine::ParticleColor::Single(t.GetBlockTypeColor(color)));
  if (engine::GameObject* fish = EffectPart(GetGameObject(), "Fish")) fish->SetActive(true);
  SetJump(spriteName, persCamera, uiCamera, start, target, duration);
}

bool BFUIEffect_BlockFish::TrailShown() const { return m_TrailShown; }

void BFUIEffect_BlockFish::OnUpdate() {
  UpdateJump();
  // UpdateJump may have landed the fish in this call; without the active test the trail could be
  // switched on after OnArrive had hidden it.
  if (!IsEffectActive() || m_TrailShown) return;
  // Counted in updates, not seconds: the trail appears on the eleventh, about 0.18 seconds in at
  // 60 updates a second. A shorter hop shows no trail.
  if (++m_FrameCount > 10) {
    m_TrailShown = true;
    if (m_TrailObject) {
      m_TrailObject->SetActive(true);
      if (m_ParticleSystem) m_ParticleSystem->Play(false);
    }
  }
}

void BFUIEffect_BlockFish::OnArrive() {
  if (m_TrailObject) m_TrailObject->SetActive(false);
  // Each pointer is cleared before its call, so smoke and sound play at most once per Set, even if
  // arrival is reached again.
  if (BFIngameEffectSystem* e = m_EffectSystem) {
    m_EffectSystem = nullptr;
    e->PlaySmoke(WorldPosition());
  }
  if (IBFEffectSound* s = m_SoundSystem) {
    m_SoundSystem = nullptr;
    s->PlaySound(IngameSoundKind::Block_FishTargetMoveEnd);
  }
  Finish();
}

// --- fish upgrade ---

void BFUIEffect_BlockFishUpgradeBooster::OnInitialize() {
  engine::GameObject* o = GetGameObject();
  m_Animator = o->GetComponent<engine::Animation>();
  m_BlockSprite1 = EffectPartComponent<engine::Sprite>(o, "Fish1/Block");
  m_BlockSprite2 = EffectPartComponent<engine::Sprite>(o, "Fish2/Block");
  m_FishGroupParent1 = EffectPart(o, "Fish1/Wings");
  m_FishGroupParent2 = EffectPart(o, "Fish2/Wings");
  auto attach = [](engine::Ref<BFUIWingGroup>& group, engine::GameObject* parent, engine::Sprite* block) {
    // A group is created only when none is held, so running the initialization again reuses the
    // pair.
    if (!group) group = BFUIWingGroup::CreateInstance(parent ? parent->GetTransform() : nullptr);
    if (!group) return;
    group->SetActive(true);
    if (parent) group->SetParent(parent->GetTransform());
    group->SetUseFlyWing(true);
    // Just above the block it carries.
    group->SetDepth(block ? block->Depth() + 1 : 1);
  };
  attach(m_WingGroup1, m_FishGroupParent1.Get(), m_BlockSprite1.Get());
  attach(m_WingGroup2, m_FishGroupParent2.Get(), m_BlockSprite2.Get());
}

// The length read here serves both GetDuration and OnUpdate. Without an Animation it is 0, and the
// effect hides on its next update.
void BFUIEffect_BlockFishUpgradeBooster::PlayAnimation() {
  m_ClipDuration = m_Animator ? m_Animator->GetClipLength(m_ClipName) : 0.0f;
  for (BFUIWingGroup* g : {m_WingGroup1.Get(), m_WingGroup2.Get()})
    if (g) g->UpdateWingGroupBlockType(BlockColor::Red, BlockKind::Fish);
  if (m_Animator && m_Animator->Play(m_ClipName, true)) m_Animator->Sample();
}

void BFUIEffect_BlockFishUpgradeBooster::OnUpdate() {
  // Its clip's length exactly: the template's hide delay does not apply.
  if (m_ElapsedTime >= m_ClipDuration) SetActive(false);
}

// --- active skill ready ---

void BFUIEffect_ReadyForActiveSkill::OnInitialize() { m_ScaleTransform = EffectPart(GetGameObject(), "Scale"); }

// The first argument is ignored. The move time is fixed here, while the curves are read from the
// tuning as the flight runs.
void BFUIEffect_ReadyForActiveSkill::StartDirect(int, engine::Vector3 start, engine::Vector3 target,
                                                 std::function<void()> arrival) {
  SetWorldPosition(start);
  m_Start = start;
  m_Target = target;
  SetCompletion(std::move(arrival));
  m_Step = Step::Start;
  m_MoveTime = EffectBlockTuning().m_ReadyForActiveSKillDuration;
}

void BFUIEffect_ReadyForActiveSkill::OnUpdate() {
  const BFBlockPropertyData& b = EffectBlockTuning();
  switch (m_Step) {
    case Step::Start:
      // The first update only restarts the clock, so time that passed before it does not shorten
      // the flight.
      m_Step = Step::Moving;
      ResetTime();
      break;
    case Step::Moving: {
      float u = m_MoveTime > 0.0f ? std::min(1.0f, m_ElapsedTime / m_MoveTime) : 1.0f;
      // The eased fraction is clamped, so an overshooting curve cannot carry the effect past
      // either end. The scale curve is not clamped and may overshoot.
      SetWorldPosition(m_Start +
                       (m_Target - m_Start) * engine::Mathf::Clamp01(b.m_ReadyForActiveSkillMoveTimeAnim.Evaluate(u)));
      float s = b.m_ReadyForActiveSkillScaleTimeAnim.Evaluate(u);
      if (m_ScaleTransform) m_ScaleTransform->GetTransform()->SetLocalScale({s, s, s});
      if (m_ElapsedTime >= m_MoveTime) {
        // The arrival callback runs here, one update before Finish, so it does not wait for the
        // effect to end.
        InvokeCompletion();
        SetWorldPosition(m_Target);
        m_Step = Step::End;
        ResetTime();
      }
      break;
    }
    case Step::End:
      Finish();
      break;
  }
}
