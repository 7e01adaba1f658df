#pragma once
// The board lookups the resolve parts make per block of a sweep, a blast or a destroy, defined
// here so that each source that calls them inlines them.
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/score_calculator.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/mission_events.h"
#include "game/rules/resolve/block_hits.h"
#include "game/rules/resolve/cell_layers.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/mission_collection.h"
#include "game/rules/resolve/resolve_context.h"

#include <algorithm>

inline BFBoardBlock* BFResolveContext::OpenBlockAt(BoardCoord p) const {
  if (Board == nullptr || !Board->IsOpenCell(p.X, p.Y)) return nullptr;
  return Board->GetBlock(p.X, p.Y);
}

inline bool BFBlockHits::HasSideHitTarget(BoardCoord cell) const {
  const BFBoardModel* board = m_Context.Board;
  if (board == nullptr) return false;
  // OpenBlockAt of each neighbour, spelled out: this runs for every destroyed block. Inside the
  // window clipped to the grid a cell is open unless a carpet covers it.
  const int32_t x0 = std::max(board->MinX(), 0), x1 = std::min(board->MaxX(), board->Width());
  const int32_t y0 = std::max(board->MinY(), 0), y1 = std::min(board->MaxY(), board->Height());
  const size_t width = static_cast<size_t>(board->Width()), count = board->Blocks().size();
  BFBoardBlock* const* blocks = board->Blocks().data();
  auto isTargetBlock = [&](size_t i, int32_t x, int32_t y) {
    const BFBoardBlock* n = i < count ? blocks[i] : nullptr;
    if (n == nullptr || !(n->HasOverlay() || n->IsGimmick())) return false;
    return !board->HasCarpetRegions() || !board->IsInCarpetRegion(x, y);
  };
  const int32_t x = cell.X, y = cell.Y;
  if (x >= x0 && x < x1 && y >= y0 && y < y1) {
    // The cell is in the window (the usual case): a neighbour is, unless it crosses the edge.
    const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * width;
    return (x > x0 && isTargetBlock(i - 1, x - 1, y)) || (x + 1 < x1 && isTargetBlock(i + 1, x + 1, y)) ||
           (y > y0 && isTargetBlock(i - width, x, y - 1)) || (y + 1 < y1 && isTargetBlock(i + width, x, y + 1));
  }
  const uint32_t spanX = x1 > x0 ? static_cast<uint32_t>(x1 - x0) : 0u;
  const uint32_t spanY = y1 > y0 ? static_cast<uint32_t>(y1 - y0) : 0u;
  auto isTarget = [&](int32_t nx, int32_t ny) {
    // One unsigned compare per axis: below the start wraps past the span.
    if (static_cast<uint32_t>(nx - x0) >= spanX || static_cast<uint32_t>(ny - y0) >= spanY) return false;
    return isTargetBlock(static_cast<size_t>(nx) + static_cast<size_t>(ny) * width, nx, ny);
  };
  return isTarget(x - 1, y) || isTarget(x + 1, y) || isTarget(x, y - 1) || isTarget(x, y + 1);
}

inline bool BFBlockHits::HitOrDestroyInline(uint32_t uid, BFBoardBlock* block, float delay, bool noChain) {
  if (block != nullptr && !block->HasOverlay() && !block->IsGimmick()) return false;
  return HitOrDestroy(uid, block, delay, noChain);
}

inline void BFCellLayers::HitCellLayersInline(BFBoardBlock* block, float delay, bool emptyOnly) {
  // Every destroyed and swept block asks: most cells have no layer, or none a hit takes.
  if (block == nullptr || m_Context.Board == nullptr) return;
  const BFBoardCell* cell = m_Context.Board->GetCell(block->Position.X, block->Position.Y);
  if (cell == nullptr) return;
  const CellLayerKind layer = cell->Layer;
  if (layer != CellLayerKind::Ice && layer != CellLayerKind::Oil && layer != CellLayerKind::Carpet &&
      layer != CellLayerKind::Grass)
    return;
  HitCellLayers(block, delay, emptyOnly);
}

inline bool BFCellLayers::IsJamAtInline(BoardCoord position) const {
  if (m_Context.Board == nullptr) return false;
  const BFBoardCell* cell = m_Context.Board->GetCell(position.X, position.Y);
  return cell != nullptr && cell->Layer == CellLayerKind::Jam && IsJamAt(position);
}

inline bool BFBlockHits::MarkDestroyed(BFBoardBlock* block) {
  if (block == nullptr || m_Context.Board == nullptr || m_Context.ListPool == nullptr) return false;
  if (block->IsMultiCell()) return MarkPartsDestroyed(block);
  const BlockKind kind = block->Kind;
  const bool removed = m_Context.Board->MarkBlock(block);
  // The kinds the step down supplies once a turn: the turn remembers that one left.
  if (removed && m_Context.PlayState != nullptr &&
      (kind == BlockKind::G_Duck1x1 || kind == BlockKind::G_RabbitCandyBox || kind == BlockKind::G_CarpetBundle ||
       kind == BlockKind::G_Flowerpot))
    m_Context.PlayState->AddTurnSuppliedKind(kind);
  return removed;
}

inline int32_t BFMissionCollection::MissionIndexOf(BlockColor colour, BlockKind kind, BlockPropKind prop,
                                                   BlockPropExtKind propExt, CellLayerKind layer) const {
  if (m_Context.PlayState == nullptr) return -1;
  return m_Context.PlayState->FindMissionIndex(BFMissionQuery{colour, kind, prop, propExt, layer, false});
}

inline void BFMissionCollection::CollectMission(const BFBoardBlock* block, float delay) {
  if (block == nullptr || block->ParentUid != 0) return;
  switch (block->Kind) {
    // These count through their own operations.
    case BlockKind::CandyBombExt:
    case BlockKind::G_CookieBox2x2:
    case BlockKind::G_IceBrickBox2x2:
    case BlockKind::G_Sweater:
    case BlockKind::G_Ruler:
    case BlockKind::G_Light3x3:
      return;
    default:
      break;
  }
  // Most destroyed blocks have no mission: the flight is not even called.
  const int32_t index = MissionIndexOf(block->Color, block->Kind);
  if (index >= 0) FlyToMissionIndex(index, block, nullptr, delay);
}

inline void BFMissionCollection::AddScore(BFScoreType type, int32_t count, float delay) {
  if (m_Context.Score == nullptr || m_Context.Players == nullptr || !m_Context.Players->IsCurrentPlayerMe()) return;
  const int32_t points = m_Context.Score->AddScore(type, count);
  if (points == 0) return;
  if (auto* e = m_Context.NewEvent<GradePointPlusEvent>(delay)) {
    e->Set(points);
    m_Context.Submit(e);
  }
}
