/*
 * Plays hits, value changes, flips, destructions and bomb blasts of gimmicks, mostly in a single
 * step. Hit and heart-ring records start a view state in OnStart. The block handlers share one
 * OnUpdate, which picks the snapshot by record type, passes it to Play and finishes. The bomb
 * handlers share another, where each subclass supplies its snapshot and its blast while the shock
 * wave and the shake are common. Views are found by Uid, and a missing view skips the view's part
 * without failing the record.
 */
#include "game/presentation/handlers/gimmick_hit_handlers.h"

#include "game/pipeline/board_director.h"

#include "game/presentation/handlers/board_effects.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/gimmick_view_states.h"
#include "game/pipeline/gimmick_widget.h"
#include "game/rules/records/render_events.h"

#include <algorithm>

namespace {
// The cast is unchecked, so R has to match the record's type; the switch in GimmickOf guarantees
// that.
template <class R>
const BFBlockEvent* BlockOf(const BFRenderEvent* record) {
  return static_cast<const R*>(record)->Block;
}

// The one snapshot of each record the block handlers below play.
const BFBlockEvent* GimmickOf(const BFRenderEvent* record) {
  if (record == nullptr) return nullptr;
  using T = BFRenderEventType;
  switch (record->Type) {
    case T::GimmickDestroyMushRoom:
      return BlockOf<GimmickDestroyMushRoomEvent>(record);
    case T::GimmickDestroyOven:
      return BlockOf<GimmickDestroyOvenEvent>(record);
    case T::GimmickFlipButterFly:
      return BlockOf<GimmickFlipButterFlyEvent>(record);
    case T::GimmickFlipCuckoo:
      return BlockOf<GimmickFlipCuckooEvent>(record);
    case T::GimmickChangeTypeLight3x3:
      return BlockOf<GimmickChangeTypeLight3x3Event>(record);
    default:
      return nullptr;
  }
}
}  // namespace

bool GimmickHitHandler::OnStart(BFRenderEvent* record) {
  const BFBlockEvent* e = static_cast<GimmickHitEvent*>(record)->Block;
  BFBlockView* view = e != nullptr ? FindView(e->Uid) : nullptr;
  // With no view there is nothing to animate, and the record still counts as started.
  if (view == nullptr) return true;
  if (e->Kind == BlockKind::G_Ruler) {
    // One hit flashes the whole group of rulers.
    if (BFBlockViewRegistry* registry = Context().Registry) {
      for (int32_t i = 0; i < registry->ViewCount(); ++i) {
        const BFBlockView* other = registry->GetViewByIndex(i);
        // Rulers with the same Value01 form a group. A hit on a ruler whose view holds 2 plays the
        // tween on every ruler view holding 2, including itself.
        if (other == nullptr || other->Kind != BlockKind::G_Ruler || other->Value01 != view->Value01) continue;
        if (IBFGimmickWidget* w = BFGimmickWidgetOf(other)) w->PlayRulerHitTween();
      }
    }
    return true;
  }
  auto* hit = static_cast<GimmickHitViewState*>(view->GetState(BFBlockViewStateType::GimmickHit));
  // The hit is counted before the sweater check, so a sweater's count goes up although it does not
  // enter the hit state.
  const int32_t count = hit->CountHit(e->Kind == BlockKind::G_Harp);
  if (e->Kind == BlockKind::G_Sweater) return true;
  auto* param = view->GetStateParam<GimmickHitViewStateParam>();
  param->Set(count);
  view->ChangeState(BFBlockViewStateType::GimmickHit, param, true);
  return true;
}

bool GimmickHeartRingBoxDecValueHandler::OnStart(BFRenderEvent* record) {
  const BFBlockEvent* e = static_cast<GimmickHeartRingBoxDecValueEvent*>(record)->Block;
  if (e == nullptr) return false;
  // Copied because its value may be lowered below and OnUpdate applies it later. With 3 on the
  // view and 5 in the record it keeps 3; with 3 and 2 it takes 2.
  m_Shown = *e;
  BFBlockView* view = FindView(e->Uid);
  if (view == nullptr) return true;
  // The value shown only ever goes down through this record.
  m_Shown.Value01 = std::min(view->Value01, m_Shown.Value01);
  view->ChangeState(BFBlockViewStateType::GimmickChangeValue,
                    view->GetStateParam(BFBlockViewStateType::GimmickChangeValue), true);
  return true;
}

void GimmickHeartRingBoxDecValueHandler::OnUpdate() {
  ApplyBlockEvent(m_Shown);
  if (IBFBoardScreen* s = Screen()) s->PlayHeartRingBoxHit(CellWorld(m_Shown.Position));
  Finish();
}

void BFGimmickBlockHandler::OnUpdate() {
  if (const BFBlockEvent* e = GimmickOf(GetEvent())) Play(*e);
  // Finishes even when GimmickOf knows no snapshot for the record, so such a record cannot stall.
  Finish();
}

void GimmickDestroyMushRoomHandler::Play(const BFBlockEvent& e) {
  if (IBFBoardScreen* s = Screen()) s->PlayMushroomDestroy(CellWorld(e.Position));
  // Hidden before the refresh, so the neighbouring mushrooms are redrawn once this one has gone.
  if (BFBlockViewRegistry* views = Context().Registry) views->HideByUid(e.Uid);
  if (BFBoardDirector* director = Context().Director)
    director->RefreshMushroomSprites(e.Position.X - kJoinReach, e.Position.X + kJoinReach, e.Position.Y - kJoinReach,
                                     e.Position.Y + kJoinReach);
}

void GimmickDestroyOvenHandler::Play(const BFBlockEvent& e) {
  PlayDestroyEffect(e);
  if (Context().Registry != nullptr) Context().Registry->HideByUid(e.Uid);
}

namespace {
// Show and hide use different parameter types, so each branch fetches the one that belongs to the
// state it enters.
void Flip(BFBlockView* view, const BFBlockEvent& e, bool shown) {
  if (shown) {
    auto* param = view->GetStateParam<GimmickShowViewStateParam>();
    param->Set(e.Kind, e.Prop);
    view->ChangeState(BFBlockViewStateType::GimmickShow, param, false);
  } else {
    auto* param = view->GetStateParam<GimmickHideViewStateParam>();
    param->Set(e.Kind, e.Prop);
    view->ChangeState(BFBlockViewStateType::GimmickHide, param, false);
  }
}
}  // namespace

void GimmickFlipButterFlyHandler::Play(const BFBlockEvent& e) {
  BFBlockView* view = FindView(e.Uid);
  if (view == nullptr) return;
  view->Value01 = e.Value01;
  // A value of 1 shows the butterfly and any other value hides it.
  Flip(view, e, e.Value01 == 1);
}

void GimmickFlipCuckooHandler::Play(const BFBlockEvent& e) {
  BFBlockView* view = FindView(e.Uid);
  if (view == nullptr) return;
  // The cuckoo keeps its side in the hit points rather than in Value01: 1 shows it, anything else
  // hides it.
  view->Hp = e.GimmickHP;
  Flip(view, e, e.GimmickHP == 1);
}

void GimmickChangeTypeLight3x3Handler::Play(const BFBlockEvent& e) {
  BFBlockView* view = FindView(e.Uid);
  if (view == nullptr) return;
  // Read before the overwrite because the tween needs both ends: a change from 2 to 5 passes 2 and
  // 5.
  const int32_t old = view->Value01;
  view->Value01 = e.Value01;
  if (IBFBoardScreen* s = Screen()) s->SetLight3x3ValueWithTween(e.Uid, old, e.Value01);
}

void BFGimmickBombHandler::OnUpdate() {
  if (const BFBlockEvent* bomb = Bomb()) {
    PlayBlast(CellWorld(bomb->Position), *bomb);
    PlayShockWave(bomb->Position, ShockWaveShape::Around, ExtendedWave());
    if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::EarthQuake);
  }
  // Set outside the check, so a record without a bomb snapshot also reaches the hold, only with no
  // blast, wave or shake.
  SetHoldFlag();
}

const BFBlockEvent* ProcessGimmickWingBombHandler::Bomb() const {
  // Each bomb record names its snapshot field differently, which is why the lookup is left to the
  // subclasses.
  return static_cast<const ProcessGimmickWingBombEvent*>(GetEvent())->TriggerBlock;
}
void ProcessGimmickWingBombHandler::PlayBlast(engine::Vector2 at, const BFBlockEvent& /*bomb*/) {
  if (IBFBoardScreen* s = Screen()) s->PlayGimmickBlast(BFGimmickBlast::WingBomb, at);
}

const BFBlockEvent* ProcessGimmickStripeBombHandler::Bomb() const {
  return static_cast<const ProcessGimmickStripeBombEvent*>(GetEvent())->Block;
}
void ProcessGimmickStripeBombHandler::PlayBlast(engine::Vector2 at, const BFBlockEvent& bomb) {
  if (IBFBoardEffects* fx = Effects()) fx->Boom(bomb.Color, at, false);
}

const BFBlockEvent* ProcessGimmickBigBombHandler::Bomb() const {
  return static_cast<const ProcessGimmickBigBombEvent*>(GetEvent())->BombBlock;
}
void ProcessGimmickBigBombHandler::PlayBlast(engine::Vector2 at, const BFBlockEvent& bomb) {
  // Differs from the stripe bomb only in the last argument, true here and false there.
  if (IBFBoardEffects* fx = Effects()) fx->Boom(bomb.Color, at, true);
}

const BFBlockEvent* ProcessGimmickDiamondBombHandler::Bomb() const {
  return static_cast<const ProcessGimmickDiamondBombEvent*>(GetEvent())->BombBlock;
}
void ProcessGimmickDiamondBombHandler::PlayBlast(engine::Vector2 at, const BFBlockEvent& /*bomb*/) {
  // The size comes from the record and not from the snapshot: a bomb made by a skill gets the
  // large blast.
  const bool large = static_cast<const ProcessGimmickDiamondBombEvent*>(GetEvent())->FromSkill;
  if (IBFBoardScreen* s = Screen())
    s->PlayGimmickBlast(large ? BFGimmickBlast::DiamondBombLarge : BFGimmickBlast::DiamondBomb, at);
}
