/*
 * Plays the effects, shock waves and board shakes of special blocks and of combinations of two of
 * them. The single specials play in OnStart, except the fish, whose blast waits until the timer
 * reaches its flight time. Combinations built on BFComboSpecialHandler play in Play on an update
 * and then set the hold flag, while the handlers that carry target lists remove targets from
 * update to update and set it once the list is empty. The effects object can be null, so its calls
 * are guarded, while the shock waves and destroys run without it.
 */
#include "game/presentation/handlers/special_handlers.h"

#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_widget.h"
#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/special_events.h"

bool ProcessStripeHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ProcessStripeEvent*>(record);
  // Kinds other than StripeX count as vertical here. The effect takes a vertical flag, hence the
  // negation, while the shock wave takes a shape.
  const bool horizontal = r->Kind == BlockKind::StripeX;
  if (IBFBoardEffects* fx = Effects()) fx->Stripe(r->Color, CellWorld(r->Position), !horizontal);
  PlayShockWave(r->Position, horizontal ? ShockWaveShape::StripeX : ShockWaveShape::StripeY, false);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::Scale);
  return true;
}

bool ProcessDiagonalHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ProcessDiagonalEvent*>(record);
  if (IBFBoardEffects* fx = Effects()) fx->Diagonal(r->Color, CellWorld(r->Position));
  PlayStripeLine(r->Position);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::Scale);
  return true;
}

bool ProcessCandyBombHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ProcessCandyBombEvent*>(record);
  // The view is looked up before anything plays, so a record without a trigger block, or one whose
  // block has no view, returns false with no boom, wave or shake.
  BFBlockView* view = r->TriggerBlock != nullptr ? FindView(r->TriggerBlock->Uid) : nullptr;
  if (view == nullptr) return false;
  const BFBlockEvent& bomb = *r->TriggerBlock;
  // An instant bomb skips the view's state change but still gets the boom, the wave and the shake
  // below.
  if (!r->Instant) StartBombExtState(view, bomb.Kind == BlockKind::CandyBomb, bomb.JamSource);
  if (IBFBoardEffects* fx = Effects())
    fx->Boom(bomb.Color, CellWorld(bomb.Position), bomb.Kind == BlockKind::CandyBombExt);
  PlayShockWave(bomb.Position, ShockWaveShape::Around, false);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::EarthQuake);
  return true;
}

bool ProcessCandyRainbowCandyRainbowHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ProcessCandyRainbowCandyRainbowEvent*>(record);
  // This pair plays a single large effect; unlike the other specials it starts no shock wave and
  // no board shake here.
  if (IBFBoardEffects* fx = Effects()) fx->BoomBigCandy(CellWorld(r->Position));
  return true;
}

bool ProcessFishHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ProcessFishEvent*>(record);
  if (r->FishBlock == nullptr) return false;
  const BFBlockEvent& fish = *r->FishBlock;
  // A fish without a flight target uses its own cell, so the effect starts and ends there and the
  // shock wave goes off in place.
  m_Target = fish.FlightTargetPosition == BoardCoord::None() ? fish.Position : fish.FlightTargetPosition;
  m_FlightTime = r->MoveTime;
  if (Context().PlayState != nullptr) {
    Context().PlayState->BeginPendingAction();
    // The flag records that this handler raised the count, so EndPending lowers it once and does
    // nothing when there was no play state at the start.
    m_Pending = true;
  }
  if (IBFBoardEffects* fx = Effects())
    fx->Fish(CellWorld(fish.Position), CellWorld(m_Target), fish.Color, fish.JamSource, m_FlightTime);
  return true;
}

void ProcessFishHandler::OnUpdate() {
  if (GetTimer() < m_FlightTime) return;
  PlayShockWave(m_Target, ShockWaveShape::Circle, false);
  // The pending action ends at arrival, before Finish. The later call from OnRelease then finds
  // the flag cleared and does not lower the count a second time.
  EndPending();
  Finish();
}

void ProcessFishHandler::EndPending() {
  if (!m_Pending) return;
  // Cleared before the play state is told, so a repeated call returns at the check above.
  m_Pending = false;
  if (Context().PlayState != nullptr) Context().PlayState->EndPendingAction();
}

void BFComboSpecialHandler::DestroyTarget(const BFBlockEvent* target) {
  // Accepts null, so the fish combinations can pass their FishBlock unchecked. A skipped block
  // gets neither the wave nor the destroy.
  if (target == nullptr || IsBareSkipped(*target)) return;
  PlayShockWave(target->Position, ShockWaveShape::Circle, false);
  PlayBlockDestroy(*target, false);
}

void ProcessFishStripeHandler::Play(BFRenderEvent* record) {
  auto* r = static_cast<ProcessFishStripeEvent*>(record);
  // The stripe goes off where the fish landed; the combination's own cell is used when the record
  // has no fish block. The two other fish combinations choose their cell the same way.
  const BoardCoord at = r->FishBlock != nullptr ? r->FishBlock->Position : r->Position;
  DestroyTarget(r->FishBlock);
  const bool horizontal = r->Kind == BlockKind::StripeX;
  if (IBFBoardEffects* fx = Effects()) fx->Stripe(r->Color, CellWorld(at), !horizontal);
  PlayShockWave(at, horizontal ? ShockWaveShape::StripeX : ShockWaveShape::StripeY, false);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::Scale);
}

void ProcessFishDiagonalHandler::Play(BFRenderEvent* record) {
  auto* r = static_cast<ProcessFishDiagonalEvent*>(record);
  const BoardCoord at = r->FishBlock != nullptr ? r->FishBlock->Position : r->Position;
  DestroyTarget(r->FishBlock);
  if (IBFBoardEffects* fx = Effects()) fx->Diagonal(r->Color, CellWorld(at));
  PlayStripeLine(at);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::Scale);
}

void ProcessFishCandyBombHandler::Play(BFRenderEvent* record) {
  auto* r = static_cast<ProcessFishCandyBombEvent*>(record);
  const BoardCoord at = r->FishBlock != nullptr ? r->FishBlock->Position : r->Position;
  DestroyTarget(r->FishBlock);
  // The false asks for the normal boom; ProcessCandyBombHandler passes true there for the
  // CandyBombExt kind.
  if (IBFBoardEffects* fx = Effects()) fx->Boom(r->Color, CellWorld(at), false);
  PlayShockWave(at, ShockWaveShape::Around, false);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::EarthQuake);
}

void ProcessStripeStripeHandler::Play(BFRenderEvent* record) {
  auto* r = static_cast<ProcessStripeStripeEvent*>(record);
  const engine::Vector2 at = CellWorld(r->Position);
  // Both stripes cross at one cell, first the horizontal one and then the vertical one, each with
  // its matching shock wave. They share the single shake at the end.
  if (IBFBoardEffects* fx = Effects()) fx->Stripe(r->Color, at, false);
  PlayShockWave(r->Position, ShockWaveShape::StripeX, false);
  if (IBFBoardEffects* fx = Effects()) fx->Stripe(r->Color, at, true);
  PlayShockWave(r->Position, ShockWaveShape::StripeY, false);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::Scale);
}

void ProcessStripeDiagonalHandler::Play(BFRenderEvent* record) {
  auto* r = static_cast<ProcessStripeDiagonalEvent*>(record);
  const engine::Vector2 at = CellWorld(r->Position);
  // Kinds other than StripeY count as horizontal, the reverse of ProcessStripeHandler's default,
  // so an unexpected kind gives a different direction in the two handlers.
  const bool vertical = r->Kind == BlockKind::StripeY;
  if (IBFBoardEffects* fx = Effects()) fx->Stripe(r->Color, at, vertical);
  PlayShockWave(r->Position, vertical ? ShockWaveShape::StripeY : ShockWaveShape::StripeX, false);
  if (IBFBoardEffects* fx = Effects()) fx->Diagonal(r->Color, at);
  PlayStripeLine(r->Position);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::Scale);
}

void ProcessDiagonalCandyBombHandler::Play(BFRenderEvent* record) {
  auto* r = static_cast<ProcessDiagonalCandyBombEvent*>(record);
  for (const BoardCoord cell : {r->Position, r->SideA, r->SideB}) {
    // An X of -1 marks a side cell that is not in use. With only SideB unused, two diagonals play,
    // at Position and SideA, followed by one shake for the whole combination.
    if (cell.X == -1) continue;
    if (IBFBoardEffects* fx = Effects()) fx->Diagonal(r->Color, CellWorld(cell));
    PlayStripeLine(cell);
  }
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::Scale);
}

void ProcessDiagonalDiagonalHandler::Play(BFRenderEvent* record) {
  auto* r = static_cast<ProcessDiagonalDiagonalEvent*>(record);
  const engine::Vector2 at = CellWorld(r->Position);
  if (IBFBoardEffects* fx = Effects()) fx->Diagonal(r->Color, at);
  PlayStripeLine(r->Position);
  if (IBFBoardEffects* fx = Effects()) fx->Stripe(r->Color, at, true);
  PlayShockWave(r->Position, ShockWaveShape::StripeY, false);
  if (IBFBoardEffects* fx = Effects()) fx->Stripe(r->Color, at, false);
  PlayShockWave(r->Position, ShockWaveShape::StripeX, false);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::Scale);
}

void ProcessCandyBombCandyBombHandler::Play(BFRenderEvent* record) {
  auto* r = static_cast<ProcessCandyBombCandyBombEvent*>(record);
  // Without a bomb block nothing plays, yet the base still sets the hold flag after Play, so the
  // handler does not stay running.
  if (r->BombBlock == nullptr) return;
  const BFBlockEvent& bomb = *r->BombBlock;
  ApplyBlockEvent(bomb);
  if (BFBlockView* view = FindView(bomb.Uid)) {
    // The record's state is applied first, then the view is shown and put in its extended state. A
    // missing view skips only this part: the boom, the wave and the shake still play.
    view->SetVisible(true);
    StartBombExtState(view, true, bomb.JamSource);
  }
  if (IBFBoardEffects* fx = Effects()) fx->Boom(bomb.Color, CellWorld(bomb.Position), true);
  PlayShockWave(bomb.Position, ShockWaveShape::Around, true);
  if (IBFBoardEffects* fx = Effects()) fx->ShakeBoard(BFBoardShake::EarthQuake);
}

bool ProcessStripeCandyBombHandler::OnStart(BFRenderEvent* /*record*/) {
  // Clears the progress of an earlier run, so that the first update plays the horizontal wave.
  m_Phase = 0;
  m_Wait = 0.0f;
  return true;
}

void ProcessStripeCandyBombHandler::OnUpdate() {
  auto* r = static_cast<ProcessStripeCandyBombEvent*>(GetEvent());
  IBFBoardEffects* fx = Effects();
  if (m_Phase == 0) {
    // Only the stripe-bomb effect is placed at BlockB's cell. Both shock waves start from the
    // record's own position.
    const BoardCoord bombAt = r->BlockB != nullptr ? r->BlockB->Position : r->Position;
    if (fx != nullptr) {
      fx->StripeBomb(CellWorld(bombAt), BFBoardSpriteNames::BlockSpriteName(r->Color, BlockKind::StripeX),
                     BFBoardSpriteNames::BlockSpriteName(r->Color, BlockKind::StripeY));
      fx->ShakeBoard(BFBoardShake::EarthQuake);
    }
    PlayShockWave(r->Position, ShockWaveShape::StripeX, true);
    m_Phase = 1;
    // The phase changes within this same update and the check below follows directly. With a start
    // time of 0, or without block properties, both waves therefore play in one update; with 0.3
    // the second waits until the timer reads 0.3.
    m_Wait = Context().BlockProperties != nullptr ? Context().BlockProperties->m_StripeBombVStartTime : 0.0f;
  }
  // Timed from the handler's start, not from the first wave.
  if (m_Phase == 1 && GetTimer() >= m_Wait) {
    if (fx != nullptr) fx->ShakeBoard(BFBoardShake::EarthQuake);
    PlayShockWave(r->Position, ShockWaveShape::StripeY, true);
    SetHoldFlag();
  }
}

bool ProcessFishFishHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ProcessFishFishEvent*>(record);
  m_Targets.clear();
  const BFGamePropertyData* p = Context().Properties;
  for (const BFBlockEvent* e : r->Fishes) {
    // Null fishes are left out here, which is why OnUpdate can dereference Block without a check.
    // The list stores the record's pointers, not copies, so the blocks must stay alive until the
    // list is cleared.
    if (e == nullptr) continue;
    float arrival = 0.0f;
    if (p != nullptr) {
      const engine::Vector2 a = CellWorld(r->Position);
      const engine::Vector2 b = CellWorld(e->Position);
      // The flight time is measured in world space from the combination's cell to the fish's
      // target cell. Without game properties the arrival stays 0 and the target is due as soon as
      // the timer is above 0.
      arrival = BFBoardUtil::TravelTime({a.x, a.y, 0}, {b.x, b.y, 0}, p->m_FishDirectionMinTime,
                                        p->m_DestroyBlockMoveStandardDistance, p->m_FishDirectionTime);
    }
    m_Targets.push_back({e, arrival});
  }
  return true;
}

void ProcessFishFishHandler::OnUpdate() {
  size_t kept = 0;
  for (const Target& t : m_Targets) {
    // The comparison is strict: a target whose arrival equals the timer waits for the next update.
    if (t.Arrival < GetTimer()) {
      if (!IsBareSkipped(*t.Block)) {
        PlayShockWave(t.Block->Position, ShockWaveShape::Circle, false);
        PlayBlockDestroy(*t.Block, false);
      }
    } else {
      // Targets still in flight are packed to the front in their old order. With A, B and C and
      // only B due, C moves into slot 1 and the resize leaves A and C. The write index cannot pass
      // the element being read, so the loop may overwrite the list it walks.
      m_Targets[kept++] = t;
    }
  }
  m_Targets.resize(kept);
  // A record without usable fishes reaches this on its first update and holds at once.
  if (m_Targets.empty()) SetHoldFlag();
}

// Has to run before PlaySphere, which reads both the number of targets and the rainbow's cell. The
// list keeps the pointers, not copies of the blocks.
void BFRainbowHandler::KeepTargets(const BFBlockEventList& targets, BoardCoord rainbowCell) {
  m_Targets.assign(targets.begin(), targets.end());
  m_Rainbow = rainbowCell;
}

void BFRainbowHandler::PlaySphere() {
  // The sphere's duration comes from the target count, null entries included, and is 0 without
  // game properties.
  const float duration =
      Context().Properties != nullptr
          ? BFBoardUtil::CandyDirectionTime(*Context().Properties, static_cast<int32_t>(m_Targets.size()))
          : 0.0f;
  if (IBFBoardEffects* fx = Effects()) fx->LightningSphere(CellWorld(m_Rainbow), duration);
}

void BFRainbowHandler::UpdateLightning(bool changesKind) {
  // Reached on the update after the last strike, or on the first update when there were no targets
  // at all.
  if (m_Targets.empty()) {
    SetHoldFlag();
    return;
  }
  IBFBoardEffects* fx = Effects();
  size_t kept = 0;
  for (const BFBlockEvent* t : m_Targets) {
    if (t == nullptr) continue;
    // A target is due once its ExtraDelay is no longer above the timer. With delays 0, 0.1 and 0.2
    // and the timer at 0.1, the first two are struck and the third moves to slot 0.
    if (t->ExtraDelay > GetTimer()) {
      m_Targets[kept++] = t;
      continue;
    }
    const engine::Vector2 at = CellWorld(t->Position);
    if (fx != nullptr) {
      fx->Lightning(at, CellWorld(m_Rainbow));
      fx->LightningHit(at);
    }
    PlayShockWave(t->Position, ShockWaveShape::CandyRainbowHit, false);
    // Only the converting rainbow applies the target's record, and only for targets marked as
    // converted. This happens at the strike, so the block keeps its old look until the lightning
    // reaches it.
    if (changesKind && t->Converted) ApplyBlockEvent(*t);
    if (BFBlockView* view = FindView(t->Uid); view != nullptr && view->Widget() != nullptr) {
      if (changesKind && t->Converted) view->Widget()->PlayHighlight();
      // The jam state is set on every struck target whose view has a widget, converted or not.
      view->Widget()->SetActiveJam(t->JamSource);
    }
  }
  m_Targets.resize(kept);
  // The update that strikes the last target restarts the timer and leaves the hold flag to the
  // next update.
  if (m_Targets.empty()) ResetTimer();
}

bool ProcessCandyRainbowHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ProcessCandyRainbowEvent*>(record);
  if (r->RainbowBlock == nullptr) return false;
  m_Rainbow = *r->RainbowBlock;
  m_SelfOnly = r->SelfOnly;
  // The base keeps the rainbow's cell in its own private m_Rainbow. The member of that name in
  // this class is the whole block record, used later for the boom.
  KeepTargets(r->Targets, m_Rainbow.Position);
  PlaySphere();
  // The destroy routine takes a list, so the single rainbow block is wrapped in one.
  m_One.assign(1, r->RainbowBlock);
  PlayBlockDestroyList(m_One);
  return true;
}

void ProcessCandyRainbowHandler::OnUpdate() {
  // With SelfOnly the kept targets are not struck: the rainbow itself booms on the update and the
  // handler goes straight to its hold.
  if (!m_SelfOnly) {
    UpdateLightning(false);
    return;
  }
  if (IBFBoardEffects* fx = Effects()) fx->Boom(m_Rainbow.Color, CellWorld(m_Rainbow.Position), false);
  PlayDestroyEffect(m_Rainbow);
  SetHoldFlag();
}

bool ProcessCandyRainbowNormalHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ProcessCandyRainbowNormalEvent*>(record);
  KeepTargets(r->Targets, r->Position);
  // A rainbow set off by a gimmick has no sphere, but its lightning still runs from the record's
  // position.
  if (!r->FromGimmick) PlaySphere();
  return true;
}

bool ProcessCandyRainbowOtherHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ProcessCandyRainbowOtherEvent*>(record);
  // Same start as the normal rainbow, but the sphere always plays, and OnUpdate asks for converted
  // targets to change kind as they are struck.
  KeepTargets(r->Targets, r->Position);
  PlaySphere();
  return true;
}
