/*
 * Plays in-game effects by kind, together with their sounds. A play method obtains an instance
 * from the pool, by creation or by reuse, which is hung under its depth parent and activated, and
 * then places and starts it. Simple effects run through the table kPlacedPlays, flights share
 * templates that check the target and return the duration, and star and gold gains are spread over
 * time by routines on a host component. SetupEffectSystem has to come before the plays, as it
 * supplies parents, cameras and template paths, and ReleaseEffectSystem lets go of them.
 */
#include "game/presentation/effects/effect_system.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/shared_random.h"
#include "engine/render/camera.h"
#include "game/core/app_environment.h"
#include "game/core/util.h"
#include "game/presentation/effects/burst_effects.h"
#include "game/presentation/effects/decreaser_effects.h"
#include "game/presentation/effects/direction_effects.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_tuning.h"
#include "game/presentation/effects/flight_effects.h"
#include "game/presentation/effects/forming_effects.h"
#include "game/presentation/effects/gimmick_move_effects.h"
#include "game/presentation/effects/goods_effects.h"
#include "game/presentation/effects/pers_flight_effects.h"
#include "game/presentation/effects/simple_effects.h"
#include "game/presentation/effects/skill_effects.h"
#include "game/presentation/effects/stage_effects.h"
#include "game/presentation/effects/stage_start_effect.h"

using engine::Vector3;

// The sound object is kept as a plain pointer, so it has to live until ReleaseEffectSystem or the
// next setup. The cameras, parents and host are kept in handles that can turn empty. A second call
// replaces them all and rebuilds the path table.
void BFIngameEffectSystem::SetupEffectSystem(IBFEffectSound* sound, engine::Camera* uiCamera,
                                             engine::Camera* rightCamera, engine::Camera* leftCamera,
                                             engine::Camera* centerCamera, engine::GameObject* lowParent,
                                             engine::GameObject* mediumParent, engine::GameObject* highParent,
                                             engine::GameObject* floorParent, engine::Component* routineHost) {
  m_SoundSystem = sound;
  m_UICamera = uiCamera;
  m_RightCamera = rightCamera;
  m_LeftCamera = leftCamera;
  m_CenterCamera = centerCamera;
  m_LowParent = lowParent;
  m_MediumParent = mediumParent;
  m_HighParent = highParent;
  m_FloorParent = floorParent;
  m_RoutineHost = routineHost;
  RegisterEffectPrefabs();
}

void BFIngameEffectSystem::SetFlightCameras(engine::Camera* right, engine::Camera* left, engine::Camera* center) {
  m_RightCamera = right;
  m_LeftCamera = left;
  m_CenterCamera = center;
}

// All three are needed, because the target's x decides which one a flight uses.
bool BFIngameEffectSystem::HasFlightCameras() const { return m_RightCamera && m_LeftCamera && m_CenterCamera; }

engine::Camera* BFIngameEffectSystem::UICamera() const { return m_UICamera.Get(); }

// The templates are registered before the paths are filled in, so CreateEffect can load them from
// the first play on. The table is cleared first because AddEffectPath does not replace an entry.
void BFIngameEffectSystem::RegisterEffectPrefabs() {
  BFRegisterEffectTemplates();
  m_EffectPaths.clear();
  // Relies on the kinds being numbered from 0 to kEffectKindCount - 1 without gaps. An empty path
  // would be stored too, and CreateEffect turns it down.
  for (int k = 0; k < kEffectKindCount; ++k)
    AddEffectPath(static_cast<EffectKind>(k), std::string(EffectTemplatePath(static_cast<EffectKind>(k))));
}

// Keeps the first path of a kind: a second call for the same kind changes nothing and returns
// false.
bool BFIngameEffectSystem::AddEffectPath(EffectKind kind, std::string path) {
  return m_EffectPaths.emplace(kind, std::move(path)).second;
}

// Stops everything that runs on the host, including routines started by others. A star or gold
// routine cut off this way does not pay its amount any more.
void BFIngameEffectSystem::StopEffectRoutines() {
  if (engine::Component* host = m_RoutineHost.Get()) host->StopAllRoutines();
}

void BFIngameEffectSystem::ReleaseEffectSystem() {
  ClearEffectPaths();
  m_LowParent.Reset();
  // Has to come before the host handle is reset, since it goes through that handle. The star and
  // gold routines hold a plain pointer to this system and must not outlive it.
  StopEffectRoutines();
  m_RoutineHost.Reset();
  m_MediumParent.Reset();
  m_HighParent.Reset();
  m_FloorParent.Reset();
  m_UICamera.Reset();
  m_SoundSystem = nullptr;
  m_RightCamera.Reset();
  m_LeftCamera.Reset();
  m_CenterCamera.Reset();
}

// The effect's own m_DepthType chooses the parent. A value outside the four gives null, which
// TakeEffect passes on as the parent.
engine::GameObject* BFIngameEffectSystem::GetDepthParent(EffectDepthType type) const {
  switch (type) {
    case EffectDepthType::Low:
      return m_LowParent.Get();
    case EffectDepthType::Medium:
      return m_MediumParent.Get();
    case EffectDepthType::High:
      return m_HighParent.Get();
    case EffectDepthType::Floor:
      return m_FloorParent.Get();
  }
  return nullptr;
}

// The middle band includes its ends: 0.05 and -0.1 take the centre camera, -2 the left one and 3
// the right one. The result is null if that camera was not set or is gone.
engine::Camera* BFIngameEffectSystem::SelectFlightCamera(float targetX) const {
  if (targetX >= -0.1f && targetX <= 0.1f) return m_CenterCamera.Get();
  return targetX < 0.0f ? m_LeftCamera.Get() : m_RightCamera.Get();
}

void BFIngameEffectSystem::PlayEffectSound(IngameSoundKind kind) {
  if (m_SoundSystem) m_SoundSystem->PlaySound(kind);
}

// The debug switch of the tuning data. Plays differ in what they do when it is set: some still
// sound, some return false or 0, and those with a completion callback may call it at once.
bool BFIngameEffectSystem::EffectsDisabled() { return EffectGameTuning().m_DebugDisableEffect; }

// Loads the template of the kind, clones it and returns the clone's effect component. Null means
// no path, no template, no clone or no BFUIEffect on the clone, and in the last case the clone is
// destroyed so that it does not stay behind.
BFUIEffect* BFIngameEffectSystem::CreateEffect(EffectKind kind) {
  auto it = m_EffectPaths.find(kind);
  if (it == m_EffectPaths.end() || it->second.empty()) return nullptr;
  engine::GameObject* original = engine::Resources::Load(it->second);
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Object::Instantiate(original);
  if (!copy) return nullptr;
  BFUIEffect* effect = copy->GetComponent<BFUIEffect>();
  if (!effect) engine::Object::Destroy(copy);
  return effect;
}

// Tries three sources in order: an idle instance from the pool, a new one while the kind is below
// its capacity, and then the oldest one playing. With a capacity of 3 and three playing, a fourth
// request cuts the oldest short and starts it anew. Null means that no source gave an instance or
// that its class was wrong.
BFUIEffect* BFIngameEffectSystem::TakeEffect(EffectKind kind, bool (*isType)(BFUIEffect*)) {
  BFUIEffect* e = BFEffectPool::TakeFromPool(kind);
  if (!e) {
    if (BFEffectPool::LiveCount(kind) < BFEffectPool::Capacity(kind)) {
      e = CreateEffect(kind);
      if (e) {
        // Done for a new instance alone: one that comes from the pool is not initialized again.
        e->Initialize(kind);
        BFEffectPool::NoteCreated(kind, e);
      }
    } else if (BFUIEffect* oldest = BFUIEffect::OldestActive(kind)) {
      if (BFEffectPool::FirstFullNotice(kind))
        engine::LogWarning("effects: all {} instances of {} are playing; the oldest is reused",
                           BFEffectPool::Capacity(kind), EffectKindName(kind));
      // Switching off may hand the object to the pool or remove it, so it is held in a Ref, which
      // reads as null once its object is gone.
      engine::Ref<BFUIEffect> keep(oldest);
      oldest->SetActive(false);
      // The deactivated instance is expected back in the pool. If it is not there, it is used
      // directly, provided it still exists and has really stopped.
      e = BFEffectPool::TakeFromPool(kind);
      if (!e && keep && !keep->IsEffectActive()) e = keep.Get();
    }
  }
  if (!e) return nullptr;
  // Checked before activation, so an effect of the wrong class does not show. The start functions
  // of the table cast without a check and rely on this test.
  if (!isType(e)) {
    engine::LogError("effects: the template of {} carries another effect class", EffectKindName(kind));
    BFEffectPool::ReturnToPool(kind, e);
    return nullptr;
  }
  // Parent and sorting order are set first, so the effect is already in its layer when it wakes.
  // The position is left to the caller, which sets it afterwards or passes it to the effect's own
  // start method.
  e->SetParent(GetDepthParent(e->m_DepthType));
  e->UpdateSortingOrder(m_BaseSortingOrder);
  e->SetActive(true);
  return e;
}

// The world position is written after the parent has been chosen, so the change of parent cannot
// shift it. Null is passed through, and each caller has to test for it.
template <typename T>
T* BFIngameEffectSystem::Place(EffectKind kind, Vector3 position) {
  T* e = GetEffect<T>(kind);
  if (e) e->SetWorldPosition(position);
  return e;
}

namespace {

// The operations that put an effect at a position and start it, after their sound: one row each.
struct PlacedPlay {
  // PlacedPlayOf takes the first row with a kind, so a second row for the same kind would have no
  // effect.
  EffectKind kind;
  IngameSoundKind sound;        // None: silent
  bool evenWhenOff;             // shows while effects are switched off
  bool (*isType)(BFUIEffect*);  // the class the kind's template must carry
  void (*start)(BFUIEffect&);   // null: shows as placed
};

// Its address is stored as a row's isType and called by TakeEffect. A class derived from T passes
// too.
template <typename T>
bool Is(BFUIEffect* e) {
  return dynamic_cast<T*>(e) != nullptr;
}
// The cast is unchecked, so T must be the class tested by isType in the same row or a base of it.
template <typename T>
void Animate(BFUIEffect& e) {
  static_cast<T&>(e).StartAnimation();
}
// This class calls its start method PlayAnimation, so Animate does not fit it.
void AnimateBooster(BFUIEffect& e) { static_cast<BFUIEffect_BlockFishUpgradeBooster&>(e).PlayAnimation(); }
// BFUIEffect_BlockBoom needs a colour to start, and the gimmick bombs give it the value Gimmick.
void GimmickBoom(BFUIEffect& e) { static_cast<BFUIEffect_BlockBoom&>(e).StartAnimation(BlockColor::Gimmick); }
// Casts to the base class, so that one function serves both warning classes. PlayPlaced has set
// the position before this runs, so RecalcPosition starts from the wanted place.
void InsideScreen(BFUIEffect& e) {
  static_cast<BFUIEffectWarning&>(e).RecalcPosition(static_cast<float>(BFAppEnvironment::DesignWidth()));
}

using EK = EffectKind;
using S = IngameSoundKind;
using Simple = BFUIEffect_SimpleDestroy;
using Hit = BFUIEffect_GimmickCommonHit;
using SwapWarning = BFUIEffect_ImpossibleSwapBlockWarning;

// clang-format off
constexpr PlacedPlay kPlacedPlays[] = {
    {EK::BlockBoomBigCandy,                 S::Block_BombExplosion,       false, Is<BFUIEffect_BlockBoomBigCandy>,        Animate<BFUIEffect_BlockBoomBigCandy>},
    {EK::BlockFishUpgradeBooster,           S::Block_FishTargetMoveStart, false, Is<BFUIEffect_BlockFishUpgradeBooster>,  AnimateBooster},
    {EK::BlockMakeSpecialBlock,             S::None,                      false, Is<BFUIEffect_BlockMakeSpecialBlock>,    Animate<BFUIEffect_BlockMakeSpecialBlock>},
    {EK::BlockMakeSpecialBlockCell,         S::None,                      false, Is<Simple>,                              nullptr},
    {EK::BlockMatchEffect,                  S::None,                      false, Is<BFUIEffect_BlockMatchEffect>,         Animate<BFUIEffect_BlockMatchEffect>},
    {EK::CellIceDestroy,                    S::Cell_IceDestroy,           false, Is<BFUIEffect_CellDestroy>,              nullptr},
    {EK::MakeCellJam,                       S::None,                      false, Is<Simple>,                              nullptr},
    {EK::PropJellyDecreaseHP,               S::Prop_JellyDestroy,         true,  Is<Simple>,                              nullptr},
    {EK::PropFreezeDecreaseHP,              S::Prop_IceBrickDestroy,      true,  Is<Simple>,                              nullptr},
    {EK::PropExCementDestroy,               S::Gimmick_CementDestroy,     true,  Is<Simple>,                              nullptr},
    {EK::SpiderWebDecreaseHP,               S::Prop_SpiderDestroy,        true,  Is<Simple>,                              nullptr},
    {EK::BubbleDecreaserHP,                 S::Prop_BubbleDestroy,        false, Is<Simple>,                              nullptr},
    {EK::IceBrickDecreaseHP,                S::Prop_IceBrickDestroy,      true,  Is<BFUIEFfect_IceBrickDecreaseHP>,       Animate<BFUIEFfect_IceBrickDecreaseHP>},
    {EK::MissionMoveEnd,                    S::None,                      true,  Is<Simple>,                              nullptr},
    {EK::GimmickBrickHit,                   S::Gimmick_BrickHit,          false, Is<BFUIEffect_GimmickBrickHit>,          nullptr},
    {EK::GimmickLinkBrickHit,               S::Gimmick_LinkBrickHit,      false, Is<Simple>,                              nullptr},
    {EK::GimmickSweaterHit,                 S::Gimmick_SweaterHit,        false, Is<Simple>,                              nullptr},
    {EK::GimmickMirrorHit,                  S::Gimmick_MirrorHit,         false, Is<Simple>,                              nullptr},
    {EK::GimmickMushroomDestroy,            S::Gimmick_MushroomDestroy,   false, Is<Simple>,                              nullptr},
    {EK::GimmickCuckooHit,                  S::None,                      false, Is<Simple>,                              nullptr},  // sound by hit
    {EK::GimmickHeartRingBoxHit,            S::Gimmick_HeartRingBoxHit,   false, Is<Hit>,                                 nullptr},
    {EK::GimmickHeartRingBoxTargetChange,   S::None,                      false, Is<Hit>,                                 nullptr},
    {EK::GimmickChangeIceBrickTargetChange, S::None,                      false, Is<Hit>,                                 nullptr},
    {EK::GimmickWingBombBoom,               S::Block_BombExplosion,       false, Is<BFUIEffect_BlockBoom>,                GimmickBoom},
    {EK::GimmickDiamondBombBoom,            S::Block_BombExplosion,       false, Is<BFUIEffect_BlockBoom>,                GimmickBoom},
    {EK::GimmickDiamondBombBoom13,          S::Block_BombExplosion,       false, Is<BFUIEffect_BlockBoom>,                GimmickBoom},
    {EK::GimmickPigHit,                     S::Gimmick_PigHit,            false, Is<Simple>,                              nullptr},
    {EK::GimmickGargoyleHit,                S::Gimmick_GargoyleHit,       false, Is<Simple>,                              nullptr},
    {EK::GimmickFlowerPotHit,               S::Gimmick_FlowerPotHit,      false, Is<Simple>,                              nullptr},
    {EK::Smoke,                             S::None,                      false, Is<BFUIEffect_Smoke>,                    nullptr},
    {EK::ImpossibleSwapBlockWarning,        S::Common_WrongSwap,          true,  Is<SwapWarning>,                         InsideScreen},
    {EK::ImpossibleSwapBlockWarningWall,    S::Common_WrongSwap,          true,  Is<SwapWarning>,                         InsideScreen},
    {EK::ImpossibleSelectBlockWarning,      S::Common_WrongSelectBlock,   true,  Is<BFUIEffect_ImpossibleSelectBlockWarning>, InsideScreen},
    {EK::SkillActorDirect,                  S::None,                      true,  Is<BFUIEffect_SkillActorDirect>,         Animate<BFUIEffect_SkillActorDirect>},
    {EK::SkillBlockChangeComplete,          S::None,                      false, Is<BFUIEffect_SkillBlockChangeComplete>, Animate<BFUIEffect_SkillBlockChangeComplete>},
};
// clang-format on

// A kind without a row does not compile.
consteval const PlacedPlay& PlacedPlayOf(EffectKind kind) {
  // Runs while compiling. If no row matches, the throw below is reached, which a constant
  // expression may not do, and the build stops there.
  for (const PlacedPlay& p : kPlacedPlays)
    if (p.kind == kind) return p;
  throw "the kind has no row in kPlacedPlays";
}

}  // namespace

// The row is found at compile time, so a play costs no search. With effects switched off, a jelly
// hit still sounds and shows, a pig hit just sounds, and smoke does nothing. The result is true in
// each case, even if no instance could be had.
template <EffectKind Kind>
bool BFIngameEffectSystem::PlayPlaced(Vector3 position) {
  constexpr const PlacedPlay& play = PlacedPlayOf(Kind);
  if (play.sound != IngameSoundKind::None) PlayEffectSound(play.sound);
  if (!play.evenWhenOff && EffectsDisabled()) return true;
  BFUIEffect* e = TakeEffect(Kind, play.isType);
  if (e == nullptr) return true;
  e->SetWorldPosition(position);
  if (play.start != nullptr) play.start(*e);
  return true;
}

// From here on the kind is a template argument, so a method whose kind has no table row fails to
// build.
bool BFIngameEffectSystem::PlayBlockBoomBigCandy(Vector3 p) { return PlayPlaced<EK::BlockBoomBigCandy>(p); }
bool BFIngameEffectSystem::PlayBlockFishUpgradeBooster(Vector3 p) { return PlayPlaced<EK::BlockFishUpgradeBooster>(p); }
bool BFIngameEffectSystem::PlayBlockMakeSpecialBlock(Vector3 p) { return PlayPlaced<EK::BlockMakeSpecialBlock>(p); }
bool BFIngameEffectSystem::PlayBlockMakeSpecialBlockCell(Vector3 p) {
  return PlayPlaced<EK::BlockMakeSpecialBlockCell>(p);
}
bool BFIngameEffectSystem::PlayBlockMatchEffect(Vector3 p) { return PlayPlaced<EK::BlockMatchEffect>(p); }
bool BFIngameEffectSystem::PlayCellIceDestroy(Vector3 p) { return PlayPlaced<EK::CellIceDestroy>(p); }
bool BFIngameEffectSystem::PlayMakeCellJam(Vector3 p) { return PlayPlaced<EK::MakeCellJam>(p); }
bool BFIngameEffectSystem::PlayPropJellyDecreaseHP(Vector3 p) { return PlayPlaced<EK::PropJellyDecreaseHP>(p); }
bool BFIngameEffectSystem::PlayPropFreezeDecreaseHP(Vector3 p) { return PlayPlaced<EK::PropFreezeDecreaseHP>(p); }
bool BFIngameEffectSystem::PlayPropExCementDestroy(Vector3 p) { return PlayPlaced<EK::PropExCementDestroy>(p); }
bool BFIngameEffectSystem::PlaySpiderWebDecreaseHP(Vector3 p) { return PlayPlaced<EK::SpiderWebDecreaseHP>(p); }
bool BFIngameEffectSystem::PlayBubbleDecreaserHP(Vector3 p) { return PlayPlaced<EK::BubbleDecreaserHP>(p); }
bool BFIngameEffectSystem::PlayIceBrickDecreaseHP(Vector3 p) { return PlayPlaced<EK::IceBrickDecreaseHP>(p); }
bool BFIngameEffectSystem::PlayMissionMoveEnd(Vector3 p) { return PlayPlaced<EK::MissionMoveEnd>(p); }
bool BFIngameEffectSystem::PlayGimmickBrickHit(Vector3 p) { return PlayPlaced<EK::GimmickBrickHit>(p); }
bool BFIngameEffectSystem::PlayGimmickLinkBrickHit(Vector3 p) { return PlayPlaced<EK::GimmickLinkBrickHit>(p); }
bool BFIngameEffectSystem::PlayGimmickSweaterHit(Vector3 p) { return PlayPlaced<EK::GimmickSweaterHit>(p); }
bool BFIngameEffectSystem::PlayGimmickMirrorHit(Vector3 p) { return PlayPlaced<EK::GimmickMirrorHit>(p); }
bool BFIngameEffectSystem::PlayGimmickMushroomDestroy(Vector3 p) { return PlayPlaced<EK::GimmickMushroomDestroy>(p); }
bool BFIngameEffectSystem::PlayGimmickCuckooHit(Vector3 p, bool hit) {
  // The sound depends on hit, which a table row cannot express, so the row has None and the sound
  // is chosen here. It is played first and so is heard with effects switched off too, as with the
  // sounds of the table.
  PlayEffectSound(hit ? IngameSoundKind::Gimmick_CuckooHitOn : IngameSoundKind::Gimmick_CuckooDestroy);
  return PlayPlaced<EK::GimmickCuckooHit>(p);
}
bool BFIngameEffectSystem::PlayGimmickHeartRingBoxHit(Vector3 p) { return PlayPlaced<EK::GimmickHeartRingBoxHit>(p); }
bool BFIngameEffectSystem::PlayGimmickHeartRingBoxTargetChange(Vector3 p) {
  return PlayPlaced<EK::GimmickHeartRingBoxTargetChange>(p);
}
bool BFIngameEffectSystem::PlayGimmickChangeIceBrickTargetChange(Vector3 p) {
  return PlayPlaced<EK::GimmickChangeIceBrickTargetChange>(p);
}
bool BFIngameEffectSystem::PlayGimmickWingBombBoom(Vector3 p) { return PlayPlaced<EK::GimmickWingBombBoom>(p); }
bool BFIngameEffectSystem::PlayGimmickDiamondBombBoom(Vector3 p) { return PlayPlaced<EK::GimmickDiamondBombBoom>(p); }
bool BFIngameEffectSystem::PlayGimmickDiamondBombBoom13(Vector3 p) {
  return PlayPlaced<EK::GimmickDiamondBombBoom13>(p);
}
bool BFIngameEffectSystem::PlayGimmickPigHit(Vector3 p) { return PlayPlaced<EK::GimmickPigHit>(p); }
bool BFIngameEffectSystem::PlayGimmickGargoyleHit(Vector3 p) { return PlayPlaced<EK::GimmickGargoyleHit>(p); }
bool BFIngameEffectSystem::PlayGimmickFlowerPotHit(Vector3 p) { return PlayPlaced<EK::GimmickFlowerPotHit>(p); }
bool BFIngameEffectSystem::PlaySmoke(Vector3 p) { return PlayPlaced<EK::Smoke>(p); }
bool BFIngameEffectSystem::PlayImpossibleSwapBlockWarning(Vector3 p) {
  return PlayPlaced<EK::ImpossibleSwapBlockWarning>(p);
}
bool BFIngameEffectSystem::PlayImpossibleSwapBlockWarningWall(Vector3 p) {
  return PlayPlaced<EK::ImpossibleSwapBlockWarningWall>(p);
}
bool BFIngameEffectSystem::PlayImpossibleSelectBlockWarning(Vector3 p) {
  return PlayPlaced<EK::ImpossibleSelectBlockWarning>(p);
}
bool BFIngameEffectSystem::PlaySkillActorDirect(Vector3 p) { return PlayPlaced<EK::SkillActorDirect>(p); }
bool BFIngameEffectSystem::PlaySkillBlockChangeComplete(Vector3 p) {
  return PlayPlaced<EK::SkillBlockChangeComplete>(p);
}

// --- bursts ---

bool BFIngameEffectSystem::PlayBlockDestroyed(BlockColor color, Vector3 position, float scale) {
  // Silent: a caller that wants a sound for a destroyed block has to play it itself.
  if (EffectsDisabled()) return true;
  // The effect gets the scale times 100, so a scale of 0.5 arrives as 50.
  if (auto* e = Place<BFUIEffect_BlockDestroyed>(EffectKind::BlockDestroyed, position))
    e->StartAnimation(color, 100.0f * scale);
  return true;
}

bool BFIngameEffectSystem::PlayBlockDiagonal(BlockColor color, Vector3 position) {
  PlayEffectSound(IngameSoundKind::Block_Diagonal);
  if (EffectsDisabled()) return true;
  // Each diagonal is an instance of its own, so one call uses up two places of the kind
  // BlockStripe. If one cannot be had, the other still plays.
  for (float angle : {45.0f, -45.0f})
    if (auto* e = Place<BFUIEffect_BlockStripe>(EffectKind::BlockStripe, position)) e->StartAnimation(angle, color);
  return true;
}

bool BFIngameEffectSystem::PlayBlockStripe(BlockColor color, Vector3 position, bool vertical) {
  // Played before the switch is asked, so the stripe is heard even when nothing is drawn.
  PlayEffectSound(IngameSoundKind::Block_Stripe);
  if (EffectsDisabled()) return true;
  if (auto* e = Place<BFUIEffect_BlockStripe>(EffectKind::BlockStripe, position))
    e->StartAnimation(vertical ? 90.0f : 0.0f, color);
  return true;
}

bool BFIngameEffectSystem::PlayBlockStripeBombNew(Vector3 position, const std::string& horizontalSprite,
                                                  const std::string& verticalSprite) {
  if (EffectsDisabled()) return true;
  // No sound is played here. The effect is given the sound system and handles its sounds itself.
  if (auto* e = Place<BFUIEffect_BlockStripeBombNew>(EffectKind::BlockStripeBombNew, position))
    e->StartAnimation(m_SoundSystem, horizontalSprite, verticalSprite);
  return true;
}

bool BFIngameEffectSystem::PlayBlockFish(Vector3 start, Vector3 target, BlockColor color, bool jam, float duration) {
  PlayEffectSound(IngameSoundKind::Block_FishTargetMoveStart);
  if (EffectsDisabled()) return true;
  // The camera follows from the target's x, not from the start's. The sprite is the "normal"
  // picture of the colour. The effect also gets this system and the sound system, so it can call
  // on both during its flight.
  if (auto* e = Place<BFUIEffect_BlockFish>(EffectKind::BlockFish, start))
    e->Set(EffectBlockSpriteName(color), SelectFlightCamera(target.x), m_UICamera.Get(), color, m_SoundSystem, this,
           start, target, duration, jam);
  return true;
}

bool BFIngameEffectSystem::PlayBlockBoom(BlockColor color, Vector3 position, bool extended) {
  PlayEffectSound(IngameSoundKind::Block_BombExplosion);
  if (EffectsDisabled()) return true;
  // Both kinds carry the same class, so extended changes just the kind, and with it the template
  // path and the pool that are used.
  if (auto* e = Place<BFUIEffect_BlockBoom>(extended ? EffectKind::BlockBoomExtend : EffectKind::BlockBoom, position))
    e->StartAnimation(color);
  return true;
}

void BFIngameEffectSystem::PlayAnimalIceDestroy(AnimalKind kind, Vector3 position) {
  if (EffectsDisabled()) return;
  if (auto* e = Place<BFUIEffect_AnimalIceDestroy>(EffectKind::AnimalIceDestroy, position)) e->Set(kind, position);
}

// --- mission flights ---

template <typename T, typename SetFn>
float BFIngameEffectSystem::PlayCurveFlight(EffectKind kind, Vector3 start, Vector3 target, float delay, SetFn&& set) {
  // Shared by the mission flights that need no perspective camera. The result tells the caller how
  // long to wait before it counts the goal, and each early return of 0 means that nothing flies.
  if (EffectsDisabled()) return 0.0f;
  // A target at the origin is an icon that is not there: nothing flies, the count comes now.
  if (target.x == 0.0f && target.y == 0.0f) return 0.0f;
  T* e = Place<T>(kind, start);
  if (!e) return 0.0f;
  set(*e);
  // Comes after set, which gave the effect its ends and other arguments. The duration is asked for
  // last, from the effect as it was started.
  e->StartDirect(delay);
  return e->GetDuration();
}

float BFIngameEffectSystem::PlayAnimalMoveToMission(AnimalKind kind, Vector3 start, Vector3 target, float width,
                                                    float height) {
  // Has its own call because Set also needs the animal kind, which PlayMissionFlight has no place
  // for. Width and height are cut to whole numbers, so 63.9 becomes 63.
  return PlayCurveFlight<BFUIEffect_AnimalMoveMission>(
      EffectKind::AnimalMoveToMission, start, target, EffectBlockTuning().m_AnimalShowDelayTime,
      [&](BFUIEffect_AnimalMoveMission& e) {
        e.Set(kind, start, target, this, static_cast<int>(width), static_cast<int>(height));
      });
}

// For classes whose Set takes start, target, this system and a size, and nothing more. The start
// delay is the one used for animals.
template <typename T>
float BFIngameEffectSystem::PlayMissionFlight(EffectKind kind, Vector3 start, Vector3 target, float width,
                                              float height) {
  return PlayCurveFlight<T>(kind, start, target, EffectBlockTuning().m_AnimalShowDelayTime, [&](T& e) {
    e.Set(start, target, this, static_cast<int>(width), static_cast<int>(height));
  });
}

float BFIngameEffectSystem::PlayFrogMoveToMission(Vector3 start, Vector3 target, float width, float height) {
  return PlayMissionFlight<BFUIEffect_FrogMoveMission>(EffectKind::FrogMoveToMission, start, target, width, height);
}

float BFIngameEffectSystem::PlaySweaterMoveToMission(Vector3 start, Vector3 target, float width, float height) {
  return PlayMissionFlight<BFUIEffect_SweaterMoveMission>(EffectKind::SweaterMoveToMission, start, target, width,
                                                          height);
}

float BFIngameEffectSystem::PlayGingerbreadMoveToMission(Vector3 start, Vector3 target, float width, float height) {
  // The sound comes only once the flight is sure to play.
  float d = PlayCurveFlight<BFUIEffect_GingerbreadMoveMission>(
      EffectKind::GingerbreadMoveToMission, start, target, EffectBlockTuning().m_AnimalShowDelayTime,
      [&](BFUIEffect_GingerbreadMoveMission& e) {
        // PlayCreatureFlight does it the other way round and sounds before its checks. Outside
        // this callback the sound would also come when the target is at the origin or no instance
        // is free.
        PlayEffectSound(IngameSoundKind::Gimmick_Gingerbread);
        e.Set(start, target, this, static_cast<int>(width), static_cast<int>(height));
      });
  return d;
}

float BFIngameEffectSystem::PlayGeneralMoveToMission(BlockColor color, const std::string& spriteName, Vector3 start,
                                                     Vector3 target, float width, float height) {
  return PlayCurveFlight<BFUIEffect_GeneralMoveMission>(
      EffectKind::GeneralMoveToMission, start, target, EffectBlockTuning().m_AnimalShowDelayTime,
      [&](BFUIEffect_GeneralMoveMission& e) {
        e.Set(start, target, this, color, spriteName, static_cast<int>(width), static_cast<int>(height));
      });
}

// Same kind and class as PlayGeneralMoveToMission, so both draw on one pool. The difference is the
// start delay, taken here from m_HarpShowDelayTime.
float BFIngameEffectSystem::PlayGeneralMoveToMissionForHarp(BlockColor color, const std::string& spriteName,
                                                            Vector3 start, Vector3 target, float width, float height) {
  return PlayCurveFlight<BFUIEffect_GeneralMoveMission>(
      EffectKind::GeneralMoveToMission, start, target, EffectGameTuning().m_HarpShowDelayTime,
      [&](BFUIEffect_GeneralMoveMission& e) {
        e.Set(start, target, this, color, spriteName, static_cast<int>(width), static_cast<int>(height));
      });
}

float BFIngameEffectSystem::PlayIceMoveToMission(Vector3 start, Vector3 target, float width, float height) {
  return PlayMissionFlight<BFUIEffect_IceMoveMission>(EffectKind::IceMoveToMission, start, target, width, height);
}

// The carpet flies with the ice class, but under a kind of its own. PlayCarpetMissionMove is
// another effect, with a perspective camera and a duration chosen by the caller.
float BFIngameEffectSystem::PlayCarpetMoveToMission(Vector3 start, Vector3 target, float width, float height) {
  return PlayMissionFlight<BFUIEffect_IceMoveMission>(EffectKind::CarpetMoveToMission, start, target, width, height);
}

// This Set takes the count where the other mission flights take a width and height.
float BFIngameEffectSystem::PlayClockMoveToTarget(Vector3 start, Vector3 target, int count) {
  return PlayCurveFlight<BFUIEffect_ClockMoveTarget>(
      EffectKind::ClockMoveToTarget, start, target, EffectBlockTuning().m_AnimalShowDelayTime,
      [&](BFUIEffect_ClockMoveTarget& e) { e.Set(start, target, this, count); });
}

// --- perspective flights ---

bool BFIngameEffectSystem::PlayCarpetMissionMove(BlockColor color, Vector3 start, Vector3 target, float width,
                                                 float height, float duration) {
  // False tells the caller that no carpet flies: effects are off, the camera for the target's side
  // is missing, or there is no instance. The caller already knows the duration, as it passes it
  // in.
  if (EffectsDisabled()) return false;
  engine::Camera* pers = SelectFlightCamera(target.x);
  if (!pers) return false;
  auto* e = Place<BFUIEffect_CarpetMoveMission>(EffectKind::CarpetMissionMove, start);
  if (!e) return false;
  e->Set(color, pers, m_UICamera.Get(), start, target, duration, static_cast<int>(width), static_cast<int>(height));
  e->StartDirect(0.0f);
  return true;
}

// Flights that need the perspective camera of the target's side. The sound comes first and is
// heard even if nothing flies. As in PlayCurveFlight, the result is the duration, or 0 when there
// is no flight to wait for.
template <typename T, typename SetFn>
float BFIngameEffectSystem::PlayCreatureFlight(EffectKind kind, IngameSoundKind sound, Vector3 start, Vector3 target,
                                               SetFn&& set) {
  PlayEffectSound(sound);
  if (EffectsDisabled()) return 0.0f;
  // A target at the origin is an icon that is not there: nothing flies, the count comes now.
  if (target.x == 0.0f && target.y == 0.0f) return 0.0f;
  // Looked up before an instance is taken, so a missing camera does not activate an effect that
  // could not fly.
  engine::Camera* pers = SelectFlightCamera(target.x);
  if (!pers) return 0.0f;
  T* e = Place<T>(kind, start);
  if (!e) return 0.0f;
  set(*e, pers);
  // The ladybug and the firefly both use the bee's delay from the tuning data, while the bee
  // itself starts with a delay of 0 below.
  e->StartDirect(EffectGameTuning().m_GimmickBeeDelayShowTime);
  return e->GetDuration();
}

float BFIngameEffectSystem::PlayGimmickLadyBugMoveTarget(Vector3 start, Vector3 target) {
  return PlayCreatureFlight<BFUIEffect_GimmickLadyBug>(
      EffectKind::GimmickLadyBugMoveTarget, IngameSoundKind::Gimmick_LadyBugMoveTarget, start, target,
      [&](BFUIEffect_GimmickLadyBug& e, engine::Camera* pers) { e.Set(pers, m_UICamera.Get(), start, target, this); });
}

float BFIngameEffectSystem::PlayGimmickFireFly(Vector3 start, Vector3 target) {
  return PlayCreatureFlight<BFUIEffect_GimmickFireFly>(
      EffectKind::GimmickFireFly, IngameSoundKind::Gimmick_FireFlyMoveTarget, start, target,
      [&](BFUIEffect_GimmickFireFly& e, engine::Camera* pers) { e.Set(pers, m_UICamera.Get(), start, target, this); });
}

// The effect receives the sound system, and no start sound is played here. Nothing is returned, so
// a caller cannot tell a skipped flight from one under way and has to go by the duration it
// passed.
void BFIngameEffectSystem::PlayGimmickBeeMoveTarget(Vector3 start, Vector3 target, float duration) {
  if (EffectsDisabled()) return;
  engine::Camera* pers = SelectFlightCamera(target.x);
  if (!pers) return;
  if (auto* e = Place<BFUIEffect_GimmickBeeMoveTarget>(EffectKind::GimmickBeeMoveTarget, start)) {
    e->Set(pers, m_UICamera.Get(), start, target, m_SoundSystem, this, duration);
    e->StartDirect(0.0f);
  }
}

// Works like the bee flight, except for the start sound, which is heard even when the flight is
// skipped.
void BFIngameEffectSystem::PlayGimmickFirecrackerMoveTarget(Vector3 start, Vector3 target, float duration) {
  PlayEffectSound(IngameSoundKind::Gimmick_Firecracker);
  if (EffectsDisabled()) return;
  engine::Camera* pers = SelectFlightCamera(target.x);
  if (!pers) return;
  if (auto* e = Place<BFUIEffect_GimmickFirecrackerMoveTarget>(EffectKind::GimmickFirecrackerMoveTarget, start)) {
    e->Set(pers, m_UICamera.Get(), start, target, m_SoundSystem, this, duration);
    e->StartDirect(0.0f);
  }
}

bool BFIngameEffectSystem::PlayGimmickChangeRabbitCandyMoveTarget(Vector3 start, Vector3 target, float width,
                                                                  float height, float duration) {
  // As with the carpet, false means that nothing flies, whether for the switch, the camera or the
  // instance.
  if (EffectsDisabled()) return false;
  engine::Camera* pers = SelectFlightCamera(target.x);
  if (!pers) return false;
  auto* e = Place<BFUIEffect_GimmickChangeRabbitCandyMoveTarget>(EffectKind::GimmickChangeRabbitCandyMoveTarget, start);
  if (!e) return false;
  e->Set(pers, m_UICamera.Get(), start, target, duration, static_cast<int>(width), static_cast<int>(height));
  return true;
}

float BFIngameEffectSystem::PlayIngameMakeGold(Vector3 start, Vector3 target) {
  if (EffectsDisabled()) return 0.0f;
  auto* e = Place<BFUIEffect_IngameMakeGold>(EffectKind::IngameMakeGold, start);
  // A result of 0 leaves the caller nothing to wait for, the same rule as in the mission flights.
  if (!e) return 0.0f;
  e->Set(start, target);
  return e->GetDuration();
}

// With nothing to show, completion runs before this method returns and the result is 0. Otherwise
// completion is moved into the effect, which is in charge of it from then on. A caller must be
// ready for the callback to come during the call itself.
float BFIngameEffectSystem::PlayReadyForActiveSkill(int weaponUid, Vector3 start, Vector3 target,
                                                    std::function<void()> completion) {
  PlayEffectSound(IngameSoundKind::Common_ReadyForActiveSkill);
  if (EffectsDisabled()) {
    if (completion) completion();
    return 0.0f;
  }
  auto* e = Place<BFUIEffect_ReadyForActiveSkill>(EffectKind::ReadyForActiveSkill, start);
  if (!e) {
    // No instance to show: the caller must not wait for one.
    if (completion) completion();
    return 0.0f;
  }
  e->StartDirect(weaponUid, start, target, std::move(completion));
  return e->GetDuration();
}

// --- other bursts ---

bool BFIngameEffectSystem::PlayBlockCandyLightning(Vector3 from, Vector3 to) {
  // The switch is asked before the sound here, so lightning that is switched off is silent as
  // well. The stripe and boom plays ask in the other order.
  if (EffectsDisabled()) return true;
  PlayEffectSound(IngameSoundKind::Block_CandyLightning);
  // Placed at the far end, then given both ends to span.
  if (auto* e = Place<BFUIEffect_BlockCandyLightning>(EffectKind::BlockCandyLightning, to)) e->StartAnimation(from, to);
  return true;
}

bool BFIngameEffectSystem::PlayBlockCandyLightningHit(Vector3 position, bool loop, float holdTime) {
  if (EffectsDisabled()) return true;
  if (auto* e = Place<BFUIEffect_BlockCandyLightningHit>(EffectKind::BlockCandyLightningHit, position))
    e->Play(loop, holdTime);
  return true;
}

bool BFIngameEffectSystem::PlayBlockCandyLightningSphere(Vector3 position, float duration) {
  if (EffectsDisabled()) return true;
  // Taken without a placement, because StartAnimation receives the position itself.
  if (auto* e = GetEffect<BFUIEffect_BlockCandyLightningSphere>(EffectKind::BlockCandyLightningSphere))
    e->StartAnimation(EffectBlockSpriteName(BlockColor::Joker, "bomb"), position, duration);
  return true;
}

bool BFIngameEffectSystem::PlayGimmickRainbowBombLightningSphere(Vector3 position, const std::string& spriteName,
                                                                 float duration) {
  if (EffectsDisabled()) return true;
  // The same class as the candy sphere under another kind, so each has its own capacity and they
  // do not push each other out.
  if (auto* e = GetEffect<BFUIEffect_BlockCandyLightningSphere>(EffectKind::GimmickRainbowBombLightningSphere))
    e->StartAnimation(spriteName, position, duration);
  return true;
}

bool BFIngameEffectSystem::PlayBlockSwapMove(Vector3 from, Vector3 to, float duration) {
  if (EffectsDisabled()) return true;
  if (auto* e = GetEffect<BFUIEffect_BlockSwapMove>(EffectKind::BlockSwapMove)) e->Set(from, to, duration);
  return true;
}

bool BFIngameEffectSystem::PlayMissionMoveStart(EffectKind kind, Vector3 position, Vector3 offset, float scale) {
  // EffectsDisabled is not asked, so this shows with effects switched off. The kind passed in must
  // have a template with BFUIEffect_MissionMoveStart, which holds for the two that the methods
  // below pass.
  if (auto* e = Place<BFUIEffect_MissionMoveStart>(kind, position)) {
    if (offset.x != 0 || offset.y != 0 || offset.z != 0) e->SetOffsetLocalPos(offset);
    e->Play(scale);
  }
  return true;
}

bool BFIngameEffectSystem::PlayMissionMoveStart(Vector3 position, Vector3 offset, float scale) {
  return PlayMissionMoveStart(EffectKind::MissionMoveStart, position, offset, scale);
}
bool BFIngameEffectSystem::PlayMissionMoveStart2(Vector3 position, Vector3 offset, float scale) {
  return PlayMissionMoveStart(EffectKind::MissionMoveStart2, position, offset, scale);
}

// With effects off or no instance, completion runs at once, before the return. Otherwise it is
// moved into Play. Whoever waits for it is thus not held up by an effect that does not show.
bool BFIngameEffectSystem::PlayGimmickMirrorChange(Vector3 position, BlockColor color, engine::GameObject* mirror,
                                                   std::function<void()> completion) {
  PlayEffectSound(IngameSoundKind::Gimmick_MirrorChange);
  // The z of the position is replaced by 0, unlike in the other placed effects.
  auto* e = EffectsDisabled()
                ? nullptr
                : Place<BFUIEffect_GimmickMirrorChange>(EffectKind::GimmickMirrorChange, {position.x, position.y, 0});
  if (!e) {
    if (completion) completion();
    return true;
  }
  e->Play(std::move(completion), color, mirror);
  return true;
}

bool BFIngameEffectSystem::PlayGimmickCarpetBundleDestroy(Vector3 position, std::function<void()> completion) {
  PlayEffectSound(IngameSoundKind::Gimmick_CarpetBundleDestroy);
  // Switched-off effects and a missing instance both end in a null e, so the one branch below
  // settles completion for both cases.
  auto* e = EffectsDisabled()
                ? nullptr
                : Place<BFUIEffect_SimpleDestroyWithAnim>(EffectKind::GimmickCarpetBundleDestroy, position);
  if (!e) {
    if (completion) completion();
    return true;
  }
  e->Play(std::move(completion));
  return true;
}

bool BFIngameEffectSystem::PlayGimmickMakeCellGrass(const std::vector<std::string>& spriteNames, Vector3 position,
                                                    std::function<void()> completion) {
  // Silent, but with the same rule for completion as the mirror and carpet bundle plays.
  auto* e = EffectsDisabled() ? nullptr : Place<BFUIEffect_MakeCellGrass>(EffectKind::GimmickMakeCellGrass, position);
  if (!e) {
    if (completion) completion();
    return true;
  }
  e->Play(spriteNames, std::move(completion));
  return true;
}

bool BFIngameEffectSystem::PlayGimmickBigCandy2x2PieceDestroy(Vector3 position, int variant, int pieceBit) {
  PlayEffectSound(IngameSoundKind::Gimmick_BigCandyHit);
  // False comes from the switch alone, after the sound has played. A missing instance still gives
  // true, so the result does not prove that something is visible.
  if (EffectsDisabled()) return false;
  if (auto* e = Place<BFUIEffect_BigCandy2x2PieceDestroy>(EffectKind::GimmickBigCandy2x2PieceDestroy, position))
    e->Play(variant, pieceBit);
  return true;
}

bool BFIngameEffectSystem::PlayShuffle(Vector3 position) {
  PlayEffectSound(IngameSoundKind::Common_Shuffle);
  // Shown whatever the effects switch says, and the position goes to Play instead of being set
  // here.
  if (auto* e = GetEffect<BFUIEffect_Shuffle>(EffectKind::Shuffle)) e->Play(position);
  return true;
}

// There is no effect to place, so the position is left unnamed and unused.
bool BFIngameEffectSystem::PlayCellCarpetDestroySound(Vector3) {
  PlayEffectSound(IngameSoundKind::Gimmick_CellCarpetDestroy);
  return true;
}

// --- gimmick moves and quests ---

bool BFIngameEffectSystem::PlayGimmickHeartRingBoxMoveTarget(Vector3 start, Vector3 target, float duration) {
  PlayEffectSound(IngameSoundKind::Gimmick_HeartRingMoveToTarget);
  if (EffectsDisabled()) return true;
  if (auto* e = Place<BFUIEffect_GimmickHeartRingBoxMoveTarget>(EffectKind::GimmickHeartRingBoxMoveTarget, start))
    e->Set(start, target, duration);
  return true;
}

bool BFIngameEffectSystem::PlayGimmickChangeIceBrickMoveTarget(Vector3 start, Vector3 target, float duration) {
  // Returns false when switched off, where the heart ring move above returns true. A caller that
  // uses the result cannot treat the two alike.
  if (EffectsDisabled()) return false;
  if (auto* e = Place<BFUIEffect_GimmickChangeIceBrickMoveTarget>(EffectKind::GimmickChangeIceBrickMoveTarget, start))
    e->Set(start, target, duration);
  return true;
}

bool BFIngameEffectSystem::PlayGimmickRedbrickMoveToTarget(Vector3 start, Vector3 target, float duration) {
  PlayEffectSound(IngameSoundKind::Gimmick_RedbrickTargetMoveStart);
  if (EffectsDisabled()) return true;
  // The start sound has been played above. The landing sound is passed along with the sound system
  // for the effect to use later.
  if (auto* e = Place<BFUIEffect_GimmickRedBrickMoveToTarget>(EffectKind::GimmickRedbrickMoveToTarget, start))
    e->Set("chocolate", start, target, duration, m_SoundSystem, this, IngameSoundKind::Gimmick_CommonLanding);
  return true;
}

bool BFIngameEffectSystem::PlayQuestAddValue(Vector3 position, const std::string& spriteName, int value,
                                             bool completed) {
  PlayEffectSound(IngameSoundKind::Common_QuestAddValue);
  // Shown with effects switched off too. Set runs before RecalcPosition, so the position is worked
  // out with the new sprite and value in place.
  if (auto* e = Place<BFUIEffect_QuestAddValue>(EffectKind::QuestAddValue, position)) {
    e->Set(spriteName, value, completed);
    e->RecalcPosition(static_cast<float>(BFAppEnvironment::DesignWidth()));
  }
  return true;
}

// --- goods ---

namespace {

// Waits for its turn, starts one star and pays goldAmount when the star's time is up. The
// arguments are taken by value because the routine goes on after its caller has returned. The
// system itself is a plain pointer, which is why ReleaseEffectSystem stops these routines.
engine::Routine StarIncDirectRoutine(BFIngameEffectSystem* effects, int goldAmount, std::function<void(int)> fnIncGold,
                                     float delayTime, Vector3 startWorldPosition, Vector3 targetMiddlePos,
                                     Vector3 targetWorldPosition) {
  if (delayTime > 0.0f) co_await engine::WaitForSeconds{delayTime};
  // Stays 0 if no instance comes, so the amount is paid without the wait for a flight and is not
  // lost.
  float wait = 0.0f;
  if (auto* e = effects->GetEffect<BFUIEffect_StarIncDirect>(EffectKind::StarIncDirect)) {
    e->Set(startWorldPosition, targetMiddlePos, targetWorldPosition);
    wait = e->GetTotalDirectTime();
  }
  co_await engine::WaitForSeconds{wait};
  if (fnIncGold) fnIncGold(goldAmount);
}

// The gold counterpart of the star routine, with a depth offset for the part and a second callback
// for the end of the whole gain.
engine::Routine GoldIncDirectRoutine(BFIngameEffectSystem* effects, int incGold, int addDepth,
                                     std::function<void(int)> fnIncGold, std::function<void()> fnLast, float delay,
                                     Vector3 startWorldPosition, Vector3 middleWorldPosition,
                                     Vector3 targetWorldPosition) {
  // The first part has a delay of 0 but still waits for the next frame. With a host, no payment
  // therefore happens while PlayGoldIncDirect is still running.
  if (delay > 0.0f)
    co_await engine::WaitForSeconds{delay};
  else
    co_await engine::NextFrame{};
  float wait = 0.0f;
  if (auto* e = effects->GetEffect<BFUIEffect_GoldIncDirect>(EffectKind::GoldIncDirect)) {
    e->Set(addDepth, startWorldPosition, middleWorldPosition, targetWorldPosition);
    wait = e->GetTotalDirectTime();
  }
  co_await engine::WaitForSeconds{wait};
  // The part is paid before fnLast reports the end, so the total is complete by then.
  // PlayGoldIncDirect gives a filled fnLast to its final part alone.
  if (fnIncGold) fnIncGold(incGold);
  if (fnLast) fnLast();
}

}  // namespace

// Shows at most ten single stars, started one interval apart, and puts the rest on one more. A
// count of 25 gives ten stars worth 1 at intervals 0 to 9 and one worth 15 at interval 10,
// together 25. A count of 0 or less starts nothing and calls nothing.
bool BFIngameEffectSystem::PlayStarIncDirect(Vector3 start, Vector3 target, int count,
                                             std::function<void(int)> perStar) {
  engine::Component* host = m_RoutineHost.Get();
  // Without a host no routine can run, so the whole count is reported in one call and the total
  // stays right.
  if (!host) {
    if (perStar && count > 0) perStar(count);
    return true;
  }
  const BFGamePropertyData& t = EffectGameTuning();
  // The tuned height is in local units, and the low parent's overall scale turns it into world
  // units: a height of 200 at a scale of 0.01 raises the middle point by 2. Without a parent the
  // scale is taken as 1.
  float lossyY = m_LowParent ? m_LowParent->GetTransform()->LossyScale().y : 1.0f;
  Vector3 middle{start.x, start.y + t.m_StarIncStartLocalBoundHeight * lossyY, start.z};
  if (count >= 11) {
    // perStar is copied and not moved, as the loop below still needs it.
    host->StartRoutine(
        StarIncDirectRoutine(this, count - 10, perStar, 10 * t.m_StarIncDirectInterval, start, middle, target));
    count = 10;
  }
  for (int i = 0; i < count; ++i)
    host->StartRoutine(StarIncDirectRoutine(this, 1, perStar, static_cast<float>(i) * t.m_StarIncDirectInterval, start,
                                            middle, target));
  return true;
}

// Splits the amount into parts that start one interval apart, each paid by its own routine. The
// callback last follows the payment of the final part. An amount below 1 calls last alone, and
// without a host perPart gets the whole amount at once, then last is called.
void BFIngameEffectSystem::PlayGoldIncDirect(Vector3 start, Vector3 target, int amount,
                                             std::function<void(int)> perPart, std::function<void()> last) {
  if (amount < 1) {
    if (last) last();
    return;
  }
  engine::Component* host = m_RoutineHost.Get();
  if (!host) {
    if (perPart) perPart(amount);
    if (last) last();
    return;
  }
  const BFGamePropertyData& t = EffectGameTuning();
  std::vector<int> parts = BFUtil::SplitIntoParts(amount, t.m_GoldDivideCount);
  // Width and height scale separately, and a scale of 1 stands in when there is no low parent.
  Vector3 lossy = m_LowParent ? m_LowParent->GetTransform()->LossyScale() : Vector3{1, 1, 1};
  float w = t.m_GoldIncStartLocalBoundWidth * lossy.x, h = t.m_GoldIncStartLocalBoundHeight * lossy.y;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Each part gets its own middle point from a box around the start, so the parts fan out. With
    // w at 2, rx lies between -1 and 1.
    float rx = engine::SharedRandom::Range(-w * 0.5f, w * 0.5f);
    float ry = engine::SharedRandom::Range(-h * 0.5f, h * 0.5f);
    float x = start.x + rx;
    // A box of no width has no arc.
    float arc = w != 0.0f ? std::sin(x * engine::Mathf::PI / w) : 0.0f;
    // The arc weakens or flips the random height: with w at 2 and x at 0.5 it is the sine of a
    // quarter of PI, about 0.71, so an ry of 0.4 adds about 0.28. The scaled offset is added on
    // top and z is set to 0.
    Vector3 middle{x, start.y + ry * arc + t.m_GoldIncStartLocalBoundOffsetHeight * lossy.y, 0};
    bool isLast = i + 1 == parts.size();
    // The index serves as both depth offset and delay step, so the part with index 3 gets offset 3
    // and waits three intervals. All parts but the final one get an empty function for the end.
    host->StartRoutine(GoldIncDirectRoutine(this, parts[i], static_cast<int>(i), perPart,
                                            isLast ? last : std::function<void()>{},
                                            static_cast<float>(i) * t.m_GoldIncDirectInterval, start, middle, target));
  }
}

// --- line decreasers and balloons ---

bool BFIngameEffectSystem::PlayGimmickLineDecreaserFocus(Vector3 position, float duration, bool lineDown) {
  // The three line decreaser plays are silent and return true whether or not something shows. This
  // one is placed at a point, while the two below are handed the line bar object.
  if (EffectsDisabled()) return true;
  if (auto* e = Place<BFUIEffect_GimmickDecreaserFocus>(EffectKind::GimmickLineDecreaserFocus, position))
    e->StartAnimation(duration, lineDown);
  return true;
}

bool BFIngameEffectSystem::PlayGimmickLineDecreaserMoveLine(Vector3 start, engine::GameObject* lineBar, bool lineDown,
                                                            float duration) {
  if (EffectsDisabled()) return true;
  // The start point goes to StartAnimation together with the bar, so nothing is placed beforehand.
  if (auto* e = GetEffect<BFUIEffect_GimmickDecreaserMoveToLine>(EffectKind::GimmickLineDecreaserMoveLine))
    e->StartAnimation(start, lineBar, lineDown, duration);
  return true;
}

bool BFIngameEffectSystem::PlayGimmickLineDecreaserLineLight(engine::GameObject* lineBar, bool vertical, bool lineDown,
                                                             float duration) {
  if (EffectsDisabled()) return true;
  if (auto* e = GetEffect<BFUIEffect_GimmickDecreaserLineLight>(EffectKind::GimmickLineDecreaserLineLight))
    e->StartAnimation(lineBar, vertical, lineDown, duration);
  return true;
}

bool BFIngameEffectSystem::PlayDummyBalloon(BlockColor color, const std::string& spriteName, Vector3 start,
                                            Vector3 target, bool hide) {
  if (EffectsDisabled()) return true;
  // A sprite name that is given wins, and an empty one falls back to the "normal" picture of the
  // colour.
  if (auto* e = Place<BFUIEffect_DummyBalloon>(EffectKind::DummyBalloon, start))
    e->Set(spriteName.empty() ? EffectBlockSpriteName(color) : spriteName, color, start, target, hide);
  return true;
}

// --- forming ---

bool BFIngameEffectSystem::PlayBlockMergeComplete(Vector3 position, bool horizontal, bool firstOnTop,
                                                  BlockColor firstColor, BlockKind firstKind, BlockColor secondColor,
                                                  BlockKind secondKind) {
  PlayEffectSound(IngameSoundKind::Common_MergeSuccess);
  if (EffectsDisabled()) return true;
  // One instance stands for both merged blocks, so the colours and kinds go in pairs, the first
  // block before the second.
  if (auto* e = Place<BFUIEffect_BlockMergeComplete>(EffectKind::BlockMergeComplete, position))
    e->StartAnimation(horizontal, firstOnTop, firstColor, firstKind, secondColor, secondKind);
  return true;
}

bool BFIngameEffectSystem::PlayBlockMakeSpecialBlockFollowBlock(BlockColor color, BlockKind kind,
                                                                engine::GameObject* follow, float duration) {
  if (EffectsDisabled()) return true;
  // Tied to an object and not to a point: Set receives what to follow and for how long, and no
  // position is written here.
  if (auto* e = GetEffect<BFUIEffect_BlockMakeSpecialBlockFollowBlock>(EffectKind::BlockMakeSpecialBlockFollowBlock))
    e->Set(follow, color, kind, duration);
  return true;
}

// --- stage notices ---

bool BFIngameEffectSystem::PlayComboPlus(Vector3 position, int comboCount) {
  // Either of two debug switches hides this one: the general one or the one for common 2D effects.
  if (EffectsDisabled() || EffectGameTuning().m_DebugDisableCommon2DEffect) return true;
  if (auto* e = Place<BFUIEffect_ComboPlus>(EffectKind::ComboPlus, position)) {
    // The count goes in before the position is worked out, the same order as in PlayQuestAddValue.
    e->SetComboCount(comboCount);
    e->RecalcPosition();
  }
  return true;
}

bool BFIngameEffectSystem::PlayGameWinAnim() {
  // The win and lose messages do not ask EffectsDisabled, so they show with effects switched off.
  // Their sounds play even if no instance comes.
  PlayEffectSound(IngameSoundKind::Common_WinMessage);
  if (auto* e = GetEffect<BFUIEffect_GameWinAnim>(EffectKind::GameWinAnim)) e->Play();
  return true;
}

bool BFIngameEffectSystem::PlayGameLoseAnim() {
  PlayEffectSound(IngameSoundKind::Common_LoseMessage);
  if (auto* e = GetEffect<BFUIEffect_GameLoseAnim>(EffectKind::GameLoseAnim)) e->Play();
  return true;
}

bool BFIngameEffectSystem::PlayNotMatchForceGameEnd() {
  // Also independent of the switch, but without a sound.
  if (auto* e = GetEffect<BFUIEffect_NotMatchForceGameEnd>(EffectKind::NotMatchForceGameEnd)) e->Play();
  return true;
}

// --- more cell and gimmick hits ---

bool BFIngameEffectSystem::PlayGimmickLinkBrickHitLine(Vector3 position, int lineIndex) {
  if (EffectsDisabled()) return true;
  if (auto* e = Place<BFUIEffect_LinkBrickHitLine>(EffectKind::GimmickLinkBrickHitLine, position)) e->Play(lineIndex);
  return true;
}

bool BFIngameEffectSystem::PlayGimmickLight3x3PlateDestroy(Vector3 position, const std::string& plateSprite,
                                                           int colorIndex) {
  PlayEffectSound(IngameSoundKind::Gimmick_Light3x3Hit);
  // The same rule as for the big candy piece: the sound is out by now, false means switched off,
  // and a missing instance still gives true.
  if (EffectsDisabled()) return false;
  if (auto* e = Place<BFUIEffect_Light3x3PlateDestroy>(EffectKind::GimmickLight3x3PlateDestroy, position))
    e->Set(plateSprite, colorIndex);
  return true;
}

void BFIngameEffectSystem::PlayKitchenStarUseDirect(Vector3 start, Vector3 target, std::function<void()> completion) {
  // The effects switch is not asked, so a missing instance is the one case in which completion is
  // called from here.
  auto* e = GetEffect<BFUIEffect_SimpleMoveToEnd>(EffectKind::KitchenStarUseDirect);
  if (!e) {
    // Nothing to show: whoever counts on the arrival goes on now.
    if (completion) completion();
    return;
  }
  const BFGamePropertyData& t = EffectGameTuning();
  // The class gets its whole motion from outside: the move, scale and alpha animations, the
  // duration and the curve factor all come from the tuning data, so a change of feel is made there
  // and not in this code.
  e->Set(t.m_KitchenStarUseDirectMoveAnim, t.m_KitchenStarUseDirectScaleAnim, t.m_KitchenStarUseDirectAlphaAnim,
         t.m_KitchenStarUseDirectDuration, t.m_KitchenStarUseDirectCurveFactor, start, target, std::move(completion));
}

void BFIngameEffectSystem::PlayHeartIncDirect(const std::string& atlasPath, const std::string& spriteName,
                                              Vector3 start, Vector3 target, bool useAlpha,
                                              std::function<void()> arrival) {
  // Follows the kitchen star's rule: arrival is called here if there is no instance and is moved
  // into the effect otherwise. It may therefore run before this method returns.
  auto* e = GetEffect<BFUIEffect_HeartIncDirect>(EffectKind::HeartIncDirect);
  if (!e) {
    // Nothing to show: whoever counts on the arrival goes on now.
    if (arrival) arrival();
    return;
  }
  e->Set(atlasPath, spriteName, start, target, useAlpha, std::move(arrival));
}

// --- skill steps ---

bool BFIngameEffectSystem::PlaySkillNormal(const BFSkillDirectSequenceInfoData& step, Vector3 position, float scale,
                                           bool flipped, float duration) {
  // The skill plays from here to the ping-pong one do not ask EffectsDisabled, while the curve and
  // collect plays after them do. None of them plays a sound here.
  if (auto* e = Place<BFUIEffect_SkillNormal>(EffectKind::SkillNormal, position))
    e->StartAnimation(step, scale, flipped, duration);
  return true;
}

bool BFIngameEffectSystem::PlaySkillThunder(const BFSkillDirectSequenceInfoData& step, Vector3 source, Vector3 target,
                                            float duration) {
  if (auto* e = Place<BFUIEffect_SkillThunder>(EffectKind::SkillThunder, source))
    e->StartAnimation(step, source, target, duration);
  return true;
}

bool BFIngameEffectSystem::PlaySkillMoveTarget(const BFSkillDirectSequenceInfoData& step, Vector3 source,
                                               Vector3 target, float scale, float duration) {
  if (auto* e = Place<BFUIEffect_SkillMoveTarget>(EffectKind::SkillMoveTarget, source))
    e->StartAnimation(step, source, target, scale, duration);
  return true;
}

bool BFIngameEffectSystem::PlaySkillMoveTargetPingPong(const BFSkillDirectSequenceInfoData& step, Vector3 source,
                                                       Vector3 target, float scale, float duration) {
  // Starts through Set, where the plain move uses StartAnimation, though both take the same
  // arguments in the same order.
  if (auto* e = Place<BFUIEffect_SkillMoveTargetPingPong>(EffectKind::SkillMoveTargetPingPong, source))
    e->Set(step, source, target, scale, duration);
  return true;
}

bool BFIngameEffectSystem::PlaySkillMoveTargetCurve(const BFSkillDirectSequenceInfoData& step, Vector3 source,
                                                    Vector3 target, bool sideFlag, float duration) {
  if (EffectsDisabled()) return true;
  // This method takes sideFlag before duration, but StartAnimation takes them the other way round.
  // Bool and float convert into each other silently, so a mix-up would still compile.
  if (auto* e = Place<BFUIEffect_SkillMoveTargetCurve>(EffectKind::SkillMoveTargetCurve, source))
    e->StartAnimation(step, source, target, duration, sideFlag);
  return true;
}

float BFIngameEffectSystem::PlaySkillCollectMoveTarget(Vector3 source, Vector3 target, BlockColor color) {
  // Both returns of 0 mean that nothing flies, so a caller that waits for the result can go on at
  // once.
  if (EffectsDisabled()) return 0.0f;
  auto* e = Place<BFUIEffect_SkillCollectMoveTarget>(EffectKind::SkillCollectMoveTarget, source);
  if (e == nullptr) return 0.0f;
  e->StartDirect(source, target, color);
  return e->GetDuration();
}

// --- direction around the board ---

bool BFIngameEffectSystem::PlayFinishTimeMoveToTarget(Vector3 start, Vector3 target, BlockColor color) {
  // A second debug switch can hide this flight while the other effects still play.
  if (EffectsDisabled() || EffectGameTuning().m_DebugDisableFinishTimeDirect) return true;
  if (auto* e = Place<BFUIEffect_FinishTimeMoveToTarget>(EffectKind::FinishTimeMoveToTarget, start))
    e->Set(start, target, color);
  return true;
}

bool BFIngameEffectSystem::PlayAIFinger(Vector3 from, Vector3 to, float duration) {
  // Neither the finger nor the explanation below asks the effects switch, so both show with
  // effects turned off.
  if (auto* e = Place<BFUIEffect_IngameAIFinger>(EffectKind::AIFinger, from))
    e->StartAISwapFingerDirect(from, to, duration);
  return true;
}

bool BFIngameEffectSystem::PlaySpecialblockMakeExplain(int matchShape, Vector3 position, bool rotated,
                                                       const IngameInputState* inputState) {
  // The input state is passed on as a plain pointer, so it has to stay valid for as long as the
  // effect reads it.
  if (auto* e = GetEffect<BFUIEffect_MakeSpecialBlockExplain>(EffectKind::SpecialblockMakeExplain))
    e->Play(matchShape, position, rotated, inputState);
  return true;
}

float BFIngameEffectSystem::PlayStageStartDirectMatch(const BFStagePlayState& playState,
                                                      std::vector<Vector3> missionTargets, bool useScreenLocker,
                                                      const std::vector<uint32_t>& boostList, Vector3 boostTarget) {
  // Sounds before the instance is known. If none comes, the result is 0 and the caller has no
  // opening to wait for. The effects switch plays no part here.
  PlayEffectSound(IngameSoundKind::Common_StageStart);
  auto* e = GetEffect<BFUIEffect_StageStartDirect>(EffectKind::StageStartDirectMatch);
  if (e == nullptr) return 0.0f;
  // The target list is this method's own copy and is moved on, while the play state and boost list
  // go through as the caller's references.
  e->StartDirect(playState, std::move(missionTargets), useScreenLocker, boostList, boostTarget);
  return e->GetDuration();
}
