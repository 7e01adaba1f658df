/*
 * Brings the board view in line with recorded cell changes and counts them on the mission icons.
 * The four layer handlers share one path: OnStart reads the cell block and mission from the
 * record, PlayLayer updates the view and may start a flight, OnUpdate lands it, and OnRelease ends
 * the pending action of a flight cut short. The jam, oil-change and railroad handlers work from
 * their own records instead. Overlays are refreshed over a window around the cell, after the
 * cell's own view data has changed.
 */
#include "game/presentation/handlers/cell_handlers.h"

#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/railroad_path.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/mission_events.h"
#include "game/data/property/game_property_data.h"
#include "game/presentation/effects/effect_sound.h"

#include <utility>

namespace {
// The overlays around a changed cell: three cells each way, as the corner sprites reach.
constexpr int32_t kOverlayReach = 3;

// The layer records are one template with the event type as its parameter, so the cast must name
// the type the record carries; ReadLayerRecord picks it from record->Type.
template <BFRenderEventType K>
std::pair<BFBlockEvent*, int32_t> ReadLayer(BFRenderEvent* record) {
  auto* r = static_cast<BFCellLayerDestroyEvent<K>*>(record);
  return {r->CellBlock, r->MissionIndex};
}

std::pair<BFBlockEvent*, int32_t> ReadLayerRecord(BFRenderEvent* record) {
  switch (record->Type) {
    case BFRenderEventType::CellIceDestroy:
      return ReadLayer<BFRenderEventType::CellIceDestroy>(record);
    case BFRenderEventType::CellOilDestroy:
      return ReadLayer<BFRenderEventType::CellOilDestroy>(record);
    case BFRenderEventType::CellCarpetDestroy:
      return ReadLayer<BFRenderEventType::CellCarpetDestroy>(record);
    case BFRenderEventType::CellGrassDestroy:
      return ReadLayer<BFRenderEventType::CellGrassDestroy>(record);
    default:
      return {nullptr, -1};
  }
}
}  // namespace

// --- the layer base ---

bool BFCellLayerHandler::OnStart(BFRenderEvent* record) {
  const auto [cell, mission] = ReadLayerRecord(record);
  m_MissionIndex = mission;
  // Both flags are cleared before PlayLayer, because StartMissionFlight sets them from inside it
  // and the test below reads the result.
  m_Flying = false;
  m_Pending = false;
  if (cell != nullptr) PlayLayer(*cell);
  // Without a flight to wait for, the handler is done at once.
  if (!m_Flying) Finish();
  return true;
}

void BFCellLayerHandler::OnUpdate() {
  if (!m_Flying || GetTimer() < m_LandAt) return;
  // Clearing the flag first keeps a later update from landing the flight again. The pending action
  // then ends before the icon counts up.
  m_Flying = false;
  EndPending();
  IncMissionIcon(m_MissionIndex, false);
  Finish();
}

void BFCellLayerHandler::OnRelease() {
  // Stopped before the landing: the flight no longer holds the stage, and it counts nothing.
  EndPending();
  m_Flying = false;
  m_MissionIndex = -1;
}

// m_Pending lets this lower the counter once per flight, so a release after a normal landing does
// not lower it a second time.
void BFCellLayerHandler::EndPending() {
  if (!m_Pending) return;
  m_Pending = false;
  if (Context().PlayState != nullptr) Context().PlayState->EndPendingAction();
}

bool BFCellLayerHandler::LayerCheck(const BFBlockEvent& cell, bool needModelCleared) const {
  IBFDirectionScreen* screen = Screen();
  const BoardCoord at = cell.Position;
  if (screen == nullptr || !screen->HasCellView(at.X, at.Y)) return false;
  if (screen->CellViewLayer(at.X, at.Y) != cell.CellLayer) return false;
  if (!needModelCleared) return true;
  const BFBoardModel* board = Context().Board;
  const BFBoardCell* modelCell = board != nullptr ? board->GetCell(at.X, at.Y) : nullptr;
  // A carpet snapshot passes here once the model cell is gone or holds another layer. While the
  // model still says carpet, the check fails and the view keeps its point.
  return modelCell == nullptr || modelCell->Layer != cell.CellLayer;
}

// Callers run LayerCheck first, which rejects a null screen, so Screen() is not tested here. From
// 2 points the view drops to 1 and the result is false; from 1 it drops to 0, the layer becomes
// None and the result is true.
bool BFCellLayerHandler::DecreaseCellView(BoardCoord cell) {
  IBFDirectionScreen* screen = Screen();
  screen->DecCellViewHP(cell.X, cell.Y);
  if (screen->CellViewHP(cell.X, cell.Y) > 0) return false;
  screen->SetCellViewInfo(cell.X, cell.Y, CellLayerKind::None, 0);
  return true;
}

void BFCellLayerHandler::StartMissionFlight(const BFBlockEvent& cell) {
  // A mission of -1 means the layer counts for none, so no flight starts and OnStart finishes the
  // handler.
  if (m_MissionIndex == -1) return;
  IBFDirectionScreen* screen = Screen();
  IBFDirectionEffects* fx = Fx();
  const engine::Vector3 from = CellPoint(cell.Position);
  // Without effects the length stays 0, yet the flight is still registered below, so the icon
  // counts up at the next update instead of the collected layer being lost.
  float flight = 0.0f;
  if (fx != nullptr) {
    fx->MissionMoveStart(from);
    const engine::Vector3 to =
        screen != nullptr ? screen->MissionIconWorldPos(m_MissionIndex) : engine::Vector3::Zero();
    const engine::Vector2 size = screen != nullptr ? screen->MissionIconSize(m_MissionIndex) : engine::Vector2{0, 0};
    switch (GetEventType()) {
      case BFRenderEventType::CellCarpetDestroy:
        flight = fx->CarpetMoveToMission(from, to, size);
        break;
      case BFRenderEventType::CellGrassDestroy:
        flight = fx->CellLayerMoveToMission(CellLayerKind::Grass, from, to, size);
        break;
      default:
        flight = fx->IceMoveToMission(from, to, size);
        break;
    }
  }
  if (Context().PlayState != nullptr) {
    Context().PlayState->BeginPendingAction();
    m_Pending = true;
  }
  m_Flying = true;
  m_LandAt = flight;
}

void BFCellLayerHandler::UpdateOverlayWindow(BFCellOverlay overlay, BoardCoord cell) {
  if (IBFDirectionScreen* screen = Screen())
    screen->UpdateCellOverlay(overlay, cell.X - kOverlayReach, cell.X + kOverlayReach, cell.Y - kOverlayReach,
                              cell.Y + kOverlayReach);
}

// --- the four layers ---

void CellIceDestroyHandler::PlayLayer(const BFBlockEvent& cell) {
  if (IBFDirectionEffects* fx = Fx()) fx->CellIceDestroy(CellPoint(cell.Position));
  IBFDirectionScreen* screen = Screen();
  if (screen != nullptr && screen->HasCellView(cell.Position.X, cell.Position.Y)) {
    // A layer that does not match the snapshot costs the view no point, but the overlay window is
    // refreshed all the same.
    if (LayerCheck(cell, false)) DecreaseCellView(cell.Position);
    UpdateOverlayWindow(BFCellOverlay::Ice, cell.Position);
  }
  StartMissionFlight(cell);
}

void CellOilDestroyHandler::PlayLayer(const BFBlockEvent& cell) {
  if (IBFDirectionEffects* fx = Fx()) fx->CellIceDestroy(CellPoint(cell.Position));
  if (LayerCheck(cell, false)) DecreaseCellView(cell.Position);
  StartMissionFlight(cell);
  UpdateOverlayWindow(BFCellOverlay::Oil, cell.Position);
}

void CellCarpetDestroyHandler::PlayLayer(const BFBlockEvent& cell) {
  if (IBFDirectionEffects* fx = Fx()) fx->CellCarpetDestroySound(CellPoint(cell.Position));
  // Screen() is used unchecked below because LayerCheck cannot return true without a screen. A
  // carpet with points left stays visible.
  if (LayerCheck(cell, true) && DecreaseCellView(cell.Position)) {
    Screen()->HideCellCarpet(cell.Position.X, cell.Position.Y);
    Screen()->UpdateCellCarpetSprite(cell.Position.X, cell.Position.Y);
  }
  StartMissionFlight(cell);
}

void CellGrassDestroyHandler::PlayLayer(const BFBlockEvent& cell) {
  // The sound marks the layer's last point going; a hit that leaves points is silent, though its
  // mission flight still starts.
  if (LayerCheck(cell, true) && DecreaseCellView(cell.Position)) PlaySound(IngameSoundKind::Cell_GrassDestroy);
  StartMissionFlight(cell);
  UpdateOverlayWindow(BFCellOverlay::Grass, cell.Position);
}

// --- jam, oil, rails ---

bool MakeCellJamHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MakeCellJamEvent*>(record);
  IBFDirectionScreen* screen = Screen();
  if (screen != nullptr && screen->HasCellView(r->Cell.X, r->Cell.Y)) screen->SetCellViewJam(r->Cell.X, r->Cell.Y);
  // Jam flies nothing: its count rises at once.
  if (r->MissionIndex != -1) IncMissionIcon(r->MissionIndex, true);
  if (screen != nullptr)
    screen->UpdateCellOverlay(BFCellOverlay::Jam, r->Cell.X - kOverlayReach, r->Cell.X + kOverlayReach,
                              r->Cell.Y - kOverlayReach, r->Cell.Y + kOverlayReach);
  if (IBFDirectionEffects* fx = Fx()) fx->MakeCellJam(CellPoint(r->Cell));
  return true;
}

bool ChangeCellOilHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ChangeCellOilEvent*>(record);
  // OnUpdate is given no record, so the values it needs when the change time has passed are copied
  // here.
  m_To = r->To;
  m_MissionIndex = r->MissionIndex;
  m_Hp = r->Hp;
  if (IBFDirectionEffects* fx = Fx())
    fx->RedbrickMoveToTarget(CellPoint(r->From), CellPoint(r->To), Props().m_GimmickBlockChangeAnimationTime);
  return true;
}

void ChangeCellOilHandler::OnUpdate() {
  if (GetTimer() < Props().m_GimmickBlockChangeAnimationTime) return;
  if (IBFDirectionScreen* screen = Screen()) {
    if (screen->HasCellView(m_To.X, m_To.Y)) screen->SetCellViewInfo(m_To.X, m_To.Y, CellLayerKind::Oil, m_Hp);
    // The new oil is one more to collect, so the mission's maximum rises and not its collected
    // count.
    if (m_MissionIndex != -1) screen->IncMissionIconObjectMaxCount(m_MissionIndex);
    screen->UpdateCellOverlay(BFCellOverlay::Oil, m_To.X - kOverlayReach, m_To.X + kOverlayReach,
                              m_To.Y - kOverlayReach, m_To.Y + kOverlayReach);
  }
  Finish();
}

bool DestroyRailroadCellHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<DestroyRailroadCellEvent*>(record);
  IBFDirectionScreen* screen = Screen();
  if (screen == nullptr) return true;
  screen->LightRail(r->X, r->Y);
  const BFBoardModel* board = Context().Board;
  const BFRailroadPath* path = board != nullptr ? board->FindRailroadPathAt(r->X, r->Y) : nullptr;
  if (path == nullptr) return true;
  const int32_t i = path->IndexOf(r->X, r->Y);
  // The cleared point and its neighbours on the path are refreshed where the model marks them
  // used. On a path of 5 points, i = 0 skips index -1 and i = 4 skips index 5.
  for (const int32_t at : {i, i - 1, i + 1}) {
    if (at < 0 || at >= path->PointCount()) continue;
    const BoardCoord point = path->GetPoint(at);
    const BFBoardCell* cell = board->GetCell(point.X, point.Y);
    if (cell != nullptr && cell->IsRailroadUsed) screen->UpdateFrogRoadRail(*path, point.X, point.Y);
  }
  return true;
}
