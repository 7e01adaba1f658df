/*
 * Lays carpet or grass around a bundle and holds the pending-gimmick count up while it plays. The
 * carpet handler keeps one roll per cell and moves each through its stages by the handler's timer.
 * The grass handler has no timed work: it ends through Complete, called by the effect's callback,
 * at once when no effect starts, or on release. Both release paths bring the visuals to their
 * final state and give back the pending count.
 */
#include "game/presentation/handlers/spread_handlers.h"

#include "game/presentation/handlers/gimmick_effects.h"
#include "game/rules/records/gimmick_events.h"

#include <algorithm>
#include <cstdlib>

// --- carpet ---

bool GimmickMakeCellCarpetHandler::OnStart(BFRenderEvent* record) {
  // The type is checked before the cast, since a static_cast would accept a record of another
  // kind.
  if (record == nullptr || record->Type != BFRenderEventType::GimmickMakeCellCarpet) return false;
  auto* r = static_cast<GimmickMakeCellCarpetEvent*>(record);
  m_Bundle = r->Center;
  m_Rolls.clear();
  IBFGimmickEffects* fx = Gimmicks();
  if (fx != nullptr) fx->SetCellLayer(m_Bundle.X, m_Bundle.Y, CellLayerKind::Carpet, 1);
  for (const BFBlockEvent* e : r->CellBlocks)
    if (e != nullptr && fx != nullptr) fx->SetCellLayer(e->Position.X, e->Position.Y, CellLayerKind::Carpet, 1);
  if (fx != nullptr && !fx->CarpetBundleDestroy(CellWorld(m_Bundle), {})) {
    // Nothing waits on the bundle's effect.
  }
  BeginPending(BFPendingKind::Gimmick);
  // The bundle gets a roll and a pending count of its own, so the list is not empty even when the
  // record names no cells.
  m_Rolls.push_back({m_Bundle.X, m_Bundle.Y, kBundleDelay, true, Stage::Waiting});
  for (const BFBlockEvent* e : r->CellBlocks) {
    if (e == nullptr) continue;
    BeginPending(BFPendingKind::Gimmick);
    // The roll reaches the next column every step once the bundle has gone.
    const int32_t columns = std::abs(e->Position.X - m_Bundle.X) - 1;
    // With the bundle in column 4, a cell in column 6 has one column between and starts at 0.4 +
    // 0.1666 = 0.5666. Column 5 starts at 0.4, and so does column 4, where the -1 is clamped to 0.
    const float start = kBundleDelay + std::max(0.0f, kStepTime * static_cast<float>(columns));
    m_Rolls.push_back({e->Position.X, e->Position.Y, start, false, Stage::Waiting});
  }
  return true;
}

void GimmickMakeCellCarpetHandler::OnUpdate() {
  IBFGimmickEffects* fx = Gimmicks();
  const float now = GetTimer();
  bool running = false;
  for (Roll& roll : m_Rolls) {
    // A roll passes through at most one stage per update, however late the timer is, so Retiled
    // lasts until the following update.
    switch (roll.At) {
      case Stage::Waiting:
        if (now < roll.Start) break;
        if (roll.Bundle) {
          if (fx != nullptr) fx->UpdateCarpetType(roll.X, roll.Y);
          roll.At = Stage::Retiled;
        } else {
          // The last argument is true for cells left of the bundle or in its own column.
          if (fx != nullptr) fx->UpdateCarpetTypeWithAnimation(roll.X, roll.Y, m_Bundle.X - roll.X >= 0);
          roll.At = Stage::Rolling;
        }
        break;
      case Stage::Rolling:
        if (now < roll.Start + kStepTime) break;
        if (fx != nullptr) fx->UpdateCarpetType(roll.X, roll.Y);
        roll.At = Stage::Retiled;
        break;
      case Stage::Retiled:
        // A frame after the tiles changed.
        EndPending(BFPendingKind::Gimmick);
        roll.At = Stage::Done;
        break;
      case Stage::Done:
        break;
    }
    running = running || roll.At != Stage::Done;
  }
  if (!running) Finish();
}

void GimmickMakeCellCarpetHandler::OnRelease() {
  // Stopped before every roll ended: the tiles show the carpet anyway.
  IBFGimmickEffects* fx = Gimmicks();
  // After a normal end all rolls are Done and nothing is redrawn here.
  for (const Roll& roll : m_Rolls)
    if (roll.At != Stage::Done && fx != nullptr) fx->UpdateCarpetType(roll.X, roll.Y);
  m_Rolls.clear();
  EndAllPending();
}

// --- grass ---

bool GimmickMakeCellGrassHandler::OnStart(BFRenderEvent* record) {
  if (record == nullptr || record->Type != BFRenderEventType::GimmickMakeCellGrass) return false;
  auto* r = static_cast<GimmickMakeCellGrassEvent*>(record);
  m_Bundle = r->Center;
  // Arms Complete for this run. The flag starts out true, so a release without a start does
  // nothing in Complete.
  m_Done = false;
  IBFGimmickEffects* fx = Gimmicks();
  if (fx != nullptr)
    for (const BFBlockEvent* e : r->CellBlocks)
      if (e != nullptr) fx->SetCellLayer(e->Position.X, e->Position.Y, CellLayerKind::Grass, 1);
  m_Names.clear();
  if (fx != nullptr)
    fx->GetCellGrassSpriteNames(m_Bundle, m_Bundle.X - 1, m_Bundle.X + 3, m_Bundle.Y - 1, m_Bundle.Y + 3, m_Names);
  // Raised before the effect is requested, because Complete may run within the next statement and
  // lowers the count again.
  BeginPending(BFPendingKind::Gimmick);
  if (fx == nullptr || !fx->MakeCellGrass(m_Names, CellWorld(m_Bundle), Guard([this] { Complete(); }))) Complete();
  return true;
}

void GimmickMakeCellGrassHandler::Complete() {
  // The effect's callback and the release can both arrive here; the flag lets only the first
  // redraw the grass and lower the count.
  if (m_Done) return;
  m_Done = true;
  if (IBFGimmickEffects* fx = Gimmicks(); fx != nullptr && fx->HasBoardView())
    fx->UpdateCellGrassSprite(m_Bundle.X - 3, m_Bundle.X + 3, m_Bundle.Y - 3, m_Bundle.Y + 3);
  EndPending(BFPendingKind::Gimmick);
  Finish();
}

void GimmickMakeCellGrassHandler::OnRelease() {
  // Stopped before the effect ended: the corners still show the grass and the count falls.
  Complete();
  EndActivation();
  m_Names.clear();
}
