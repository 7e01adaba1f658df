// The layer under a destroyed or blasted block, jam spreading from jam-covered sources, and the
// carpet and grass that carpet bundles and flowerpots lay when they die.
#include "game/rules/resolve/cell_layers.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/mission_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/resolve_inline.h"

namespace {

// A snapshot that only carries a cell position.
BFBlockEvent* PositionSnapshot(BoardCoord position) {
  BFBlockEvent* e = BFBlockEvent::Take();
  e->Reset();
  e->SetPosition(position);
  return e;
}

}  // namespace

BFCellLayers::BFCellLayers(BFResolveContext& context, BFMatchProcessor& processor)
    : m_Context(context), m_Processor(processor) {}

void BFCellLayers::HitCellLayers(BFBoardBlock* block, float delay, bool emptyOnly) {
  if (block == nullptr || m_Context.Board == nullptr) return;
  if (emptyOnly && block->Color != BlockColor::Empty) return;
  BFBoardCell* cell = m_Context.Board->GetCell(block->Position.X, block->Position.Y);
  if (cell == nullptr) return;
  // Most cells have no layer a hit takes: the block is then not asked about jam at all.
  const CellLayerKind layer = cell->Layer;
  if (layer != CellLayerKind::Ice && layer != CellLayerKind::Oil && layer != CellLayerKind::Carpet &&
      layer != CellLayerKind::Grass)
    return;
  // The layer under a gimmick that cannot carry jam (a brick, a chocolate) stays.
  if (!emptyOnly && !block->CanCarryJam()) return;
  HitIce(block, cell, delay);
  HitOil(block, cell, delay);
  HitCarpet(block, cell, delay);
  HitGrass(block, cell, delay);
}

template <class T>
void BFCellLayers::HitLayer(CellLayerKind layer, BFBoardBlock* block, BFBoardCell* cell, float delay) {
  if (block == nullptr || cell == nullptr || cell->Layer != layer) return;
  // The snapshot is only shown: none is made without a record to carry it.
  auto* e = m_Context.NewEvent<T>(delay);
  BFBlockEvent* shown = nullptr;
  if (e != nullptr) {
    shown = m_Context.Snap(block, 0.0f);
    shown->SetCellLayer(layer);
  }
  cell->DecLayerHp();
  int32_t index = -1;
  if (cell->IsLayerCleared()) {
    if (m_Processor.Missions().CollectCellMission(cell))
      index = m_Processor.Missions().MissionIndexOf(BlockColor::None, BlockKind::None, BlockPropKind::None,
                                                    BlockPropExtKind::None, layer);
    cell->Layer = CellLayerKind::None;
  }
  if (e != nullptr) {
    e->Set(shown, index);
    m_Context.Submit(e);
  }
}

void BFCellLayers::HitIce(BFBoardBlock* block, BFBoardCell* cell, float delay) {
  HitLayer<CellIceDestroyEvent>(CellLayerKind::Ice, block, cell, delay);
}
void BFCellLayers::HitOil(BFBoardBlock* block, BFBoardCell* cell, float delay) {
  HitLayer<CellOilDestroyEvent>(CellLayerKind::Oil, block, cell, delay);
}
void BFCellLayers::HitCarpet(BFBoardBlock* block, BFBoardCell* cell, float delay) {
  HitLayer<CellCarpetDestroyEvent>(CellLayerKind::Carpet, block, cell, delay);
}
void BFCellLayers::HitGrass(BFBoardBlock* block, BFBoardCell* cell, float delay) {
  HitLayer<CellGrassDestroyEvent>(CellLayerKind::Grass, block, cell, delay);
}

bool BFCellLayers::SpreadJam(BoardCoord position, float delay) {
  if (m_Context.Board == nullptr || m_Context.IsFinishTime()) return false;
  const BFBoardBlock* block = m_Context.Board->GetBlock(position.X, position.Y);
  BFBoardCell* cell = m_Context.Board->GetCell(position.X, position.Y);
  if (block == nullptr || cell == nullptr || !block->CanCarryJam() || !cell->HasNoLayer()) return false;
  const int32_t hpBefore = cell->LayerHP;
  cell->Layer = CellLayerKind::Jam;
  // A layer at HP 0 counts as cleared: spread jam starts like jam the stage lays.
  cell->InitLayerHp(1);
  // One cell per unit the jam mission still needs; without such a mission nothing spreads.
  if (!m_Processor.Missions().CollectCellMission(cell)) {
    cell->Layer = CellLayerKind::None;
    cell->InitLayerHp(hpBefore);
    return false;
  }
  if (auto* e = m_Context.NewEvent<MakeCellJamEvent>(delay)) {
    e->Set(position, m_Processor.Missions().MissionIndexOf(BlockColor::None, BlockKind::None, BlockPropKind::None,
                                                           BlockPropExtKind::None, CellLayerKind::Jam));
    m_Context.Submit(e);
  }
  return true;
}

bool BFCellLayers::IsJamAt(BoardCoord position) const {
  if (m_Context.Board == nullptr) return false;
  // The layer first: most cells have no jam, and then the block need not be looked up.
  const BFBoardCell* cell = m_Context.Board->GetCell(position.X, position.Y);
  return cell != nullptr && cell->Layer == CellLayerKind::Jam && m_Context.Board->IsJamCell(position.X, position.Y);
}

bool BFCellLayers::IsOnJam(BoardCoord position) const {
  return m_Context.Board != nullptr && m_Context.Board->IsBlockOnJam(position.X, position.Y);
}

void BFCellLayers::MakeCarpets() {
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) {
    m_Context.ReleaseAll(m_Context.Queues.CarpetBundles);
    return;
  }
  for (BFBlockEvent* bundle : m_Context.Queues.CarpetBundles) {
    if (bundle == nullptr) continue;
    const BoardCoord p = bundle->Position;
    if (BFBoardCell* own = m_Context.Board->GetCell(p.X, p.Y)) {
      own->Layer = CellLayerKind::Carpet;
      own->InitLayerHp(1);
    }
    BFBlockEventList& laid = m_Context.ListPool->TakeEventList();
    // Rolls out to both sides until a closed cell, a fixed block or a wall.
    auto roll = [&](int32_t step) {
      BoardCoord prev = p;
      for (int32_t x = p.X + step; step > 0 ? x < m_Context.Board->MaxX() : x >= m_Context.Board->MinX(); x += step) {
        const BoardCoord here{x, p.Y};
        BFBoardCell* cell = m_Context.Board->GetCell(x, p.Y);
        if (cell == nullptr || cell->Usable != CellUsableKind::Usable) break;
        const BFBoardBlock* block = m_Context.Board->GetBlock(x, p.Y);
        if (block != nullptr && block->IsFixed()) break;
        if (m_Context.Board->HasWallBetween(prev, here)) break;
        if (cell->Layer == CellLayerKind::None || cell->Layer == CellLayerKind::Carpet) {
          cell->Layer = CellLayerKind::Carpet;
          cell->InitLayerHp(1);
          laid.push_back(PositionSnapshot(here));
        }
        prev = here;
      }
    };
    roll(1);
    roll(-1);
    if (auto* e = m_Context.NewEvent<GimmickMakeCellCarpetEvent>(bundle->Delay)) {
      e->Set(p, laid);
      m_Context.Submit(e);
    } else {
      m_Context.ReleaseAll(laid);
    }
  }
  m_Context.ReleaseAll(m_Context.Queues.CarpetBundles);
}

void BFCellLayers::MakeGrass() {
  if (m_Context.Board == nullptr || m_Context.ListPool == nullptr) {
    m_Context.ReleaseAll(m_Context.Queues.Flowerpots);
    return;
  }
  for (BFBlockEvent* pot : m_Context.Queues.Flowerpots) {
    if (pot == nullptr) continue;
    const BoardCoord p = pot->Position;
    BFBlockEventList& grown = m_Context.ListPool->TakeEventList();
    for (int32_t x = p.X - 1; x <= p.X + 1; ++x)
      for (int32_t y = p.Y - 1; y <= p.Y + 1; ++y) {
        if (!m_Context.Board->IsOpenCell(x, y)) continue;
        const BFBoardBlock* block = m_Context.Board->GetBlock(x, y);
        BFBoardCell* cell = m_Context.Board->GetCell(x, y);
        if (block == nullptr || cell == nullptr || block->IsHeartRingBoxOrHarp()) continue;
        if (cell->Usable != CellUsableKind::Usable || !cell->HasNoLayer()) continue;
        cell->Layer = CellLayerKind::Grass;
        cell->InitLayerHp(1);
        grown.push_back(PositionSnapshot({x, y}));
        // Every grassed cell is one more for the grass mission, complete or not.
        if (m_Context.PlayState != nullptr && m_Context.PlayState->RaiseCellMissionTarget(*cell)) {
          if (auto* e = m_Context.NewEvent<IncMaxMissionCountEvent>(pot->Delay)) {
            e->Set(m_Processor.Missions().MissionIndexOf(BlockColor::None, BlockKind::None, BlockPropKind::None,
                                                         BlockPropExtKind::None, CellLayerKind::Grass));
            m_Context.Submit(e);
          }
        }
      }
    if (auto* e = m_Context.NewEvent<GimmickMakeCellGrassEvent>(pot->Delay)) {
      e->Set(p, grown);
      m_Context.Submit(e);
    } else {
      m_Context.ReleaseAll(grown);
    }
  }
  m_Context.ReleaseAll(m_Context.Queues.Flowerpots);
}
