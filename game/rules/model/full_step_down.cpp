#include "game/rules/model/full_step_down.h"

#include "engine/core/log.h"
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_services.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/plain_stores.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/model/step_down_system.h"
#include "game/rules/model/step_down_system_inline.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

FallStepPipeKind PipeKindOf(const BFBoardCell* from, const BFBoardCell* to) {
  int32_t kind = 0;
  if (to != nullptr && to->IsPipe()) kind += 2;
  if (from != nullptr && from->IsPipe()) kind += 1;
  return static_cast<FallStepPipeKind>(kind);
}

int32_t LastStepOf(const BFBoardBlock* block) { return block->FallSteps.empty() ? -1 : block->FallSteps.back().Step; }

// Out of line and cold: a record's steps keep their room across step downs, so growing is rare,
// and inlined it would cost the straight fall its registers.
[[gnu::noinline, gnu::cold]] void GrowFallSteps(std::vector<BFBlockFallStep>& steps) {
  steps.reserve(steps.empty() ? 4 : steps.capacity() * 2);
}

// BFBoardBlock::AddFallStep with its growth kept off the hot path.
inline void PushFallStep(BFBoardBlock* block, const BFBlockFallStep& step) {
  std::vector<BFBlockFallStep>& steps = block->FallSteps;
  if (steps.size() == steps.capacity()) [[unlikely]]
    GrowFallSteps(steps);
  if (steps.size() == steps.capacity()) __builtin_unreachable();
  steps.push_back(step);
}

// BFBoardModel::HasWallBetween of two cells both on the grid, read off the cells themselves.
bool WallBetween(const BFBoardCell* a, const BFBoardCell* b) {
  // Most cells have no wall at all: then neither side's bit can be set.
  if ((static_cast<int32_t>(a->Walls) | static_cast<int32_t>(b->Walls)) == 0) return false;
  const int64_t dx = static_cast<int64_t>(a->Position.X) - b->Position.X;
  const int64_t dy = static_cast<int64_t>(a->Position.Y) - b->Position.Y;
  if (dx * dx + dy * dy > 1) return false;
  if (dy == 0) return HasWallBits((dx < 0 ? a : b)->Walls, CellWallKind::LeftRight);
  return HasWallBits((dy < 0 ? a : b)->Walls, CellWallKind::TopBottom);
}

// The record the list of pass slots ends on: an empty slot that no pass ever steps down.
BFBoardBlock* const* EndOfSlots() {
  static BFBoardBlock record;
  static BFBoardBlock* const slot = &record;
  return &slot;
}

}  // namespace

BFFullStepDown::BFFullStepDown(BFStepDownSystem& system) : System(system) {
  FallenBlocks.reserve(128);
  m_Marked.reserve(64);
}

BFBoardModel& BFFullStepDown::Board() const { return *System.Board; }

inline void BFFullStepDown::MarkPending(BFBoardBlock* block) {
  if (!block->FillPending) m_Marked.push_back(block);
  block->FillPending = true;
  m_FillPendingMarked = true;
}

BFFullStepDown::ViewScope::ViewScope(BFFullStepDown& owner) : m_Owner(owner), m_Was(owner.m_Settling) {
  if (m_Was) return;
  m_Owner.RefreshView();
  m_Owner.m_Settling = true;
}

BFFullStepDown::ViewScope::ViewScope(BFFullStepDown& owner, Ready) : m_Owner(owner), m_Was(owner.m_Settling) {
  m_Owner.m_Settling = true;
}

void BFFullStepDown::RefreshView() {
  SetView();
  const BFBoardModel& board = Board();
  m_SupplyRows.clear();
  const uint32_t w = m_View.Width;
  for (int32_t y = std::min(board.MaxY(), board.Height()) - 1; y >= 0; --y) {
    const uint32_t rowStart = static_cast<uint32_t>(y) * w;
    const uint32_t rowEnd = std::min(rowStart + w, m_View.CellCount);
    for (uint32_t i = rowStart; i < rowEnd; ++i)
      if (m_View.Cells[i] != nullptr && m_View.Cells[i]->SupplyType == CellSupplyType::Normal) {
        m_SupplyRows.push_back(y);
        break;
      }
  }
}

void BFFullStepDown::SetView() {
  BFBoardModel& board = Board();
  m_View.Blocks = board.BlockSlots();
  m_View.Cells = board.Cells().data();
  m_View.Width = static_cast<uint32_t>(std::max(board.Width(), 0));
  m_View.Height = static_cast<uint32_t>(std::max(board.Height(), 0));
  m_View.BlockCount = static_cast<uint32_t>(board.Blocks().size());
  m_View.CellCount = static_cast<uint32_t>(board.Cells().size());
  m_View.SharedCount = std::min(m_View.BlockCount, m_View.CellCount);
  m_View.Pipes = System.PipeMode;
  ++m_Serial;
  if (m_CellGen.size() != board.Cells().size()) {
    m_CellGen.assign(board.Cells().size(), 0);
    m_RunMemos.assign(board.Cells().size(), RunMemo{});
  }
}

void BFFullStepDown::EnableEmptyFill() { System.PipeMode = true; }

int32_t BFFullStepDown::RemainingWait(int32_t last, int32_t start, int32_t count) {
  if (count <= 0 || last < 0) return count;
  return std::max(0, count - std::max(0, last - start + 1));
}

void BFFullStepDown::ClearPassFlags() {
  // Only a pipe counts pending cells, and only a marked run sets FillPending: with neither since
  // the last clear every flag is still clear, and without a pipe only the marked ones are set.
  if (!System.PipeMode && !m_FillPendingMarked) return;
  m_FillPendingMarked = false;
  if (!System.PipeMode) {
    for (BFBoardBlock* block : m_Marked) block->FillPending = false;
    m_Marked.clear();
    return;
  }
  BFBoardModel& board = Board();
  for (BFBoardCell* cell : board.Cells()) cell->ClearPending();
  for (BFBoardBlock* block : board.Blocks()) block->FillPending = false;
  m_Marked.clear();
}

void BFFullStepDown::SetPipeColours(BlockColor colour) {
  BFBoardModel& board = Board();
  for (int32_t x = 0; x < board.MaxX(); ++x)
    for (int32_t y = 0; y < board.MaxY(); ++y) {
      const BFBoardCell* cell = board.GetCell(x, y);
      BFBoardBlock* block = board.GetBlock(x, y);
      if (cell != nullptr && block != nullptr && cell->IsPipe() && block->Color <= BlockColor::Empty)
        block->Color = colour;
    }
}

bool BFFullStepDown::FullStepDown() {
  m_LastPassCount = 0;
  if (System.Board == nullptr) return false;
  BFBoardModel& board = Board();
  const bool pipes = System.PipeMode;

  if (pipes) SetPipeColours(BlockColor::Empty);
  // Every block's FillPending is cleared with its fall state; the cells' pending counts are
  // cleared here, whatever came before the step down.
  // BFBoardModel::ResetBlocks, counting the empty slots on the way: in a step down only the
  // supply fills one, and no record turns into one. The same sweep resets the cells and finds
  // the rows holding a supply cell (RefreshView's rows): only those rows can take a new block.
  SetView();
  const int32_t supplyRows = std::max(0, std::min(board.MaxY(), board.Height()));
  const uint32_t w = m_View.Width;
  BFBoardCell* const* const cells = m_View.Cells;
  BFBoardBlock* const* const blocks = m_View.Blocks;
  const uint32_t cellCount = m_View.CellCount;
  const uint32_t blockCount = m_View.BlockCount;
  int32_t empties = 0;
  auto resetBlock = [&empties](BFBoardBlock* block) {
    block->ResetFallState();
    empties += block->Color == BlockColor::Empty ? 1 : 0;
  };
  auto resetCell = [](BFBoardCell* cell) {
    cell->ResetRefillState();
    cell->ClearPending();
    return cell->SupplyType == CellSupplyType::Normal;
  };
  // The sweep of whole rows also compares every cell's source with the one the kept walk was
  // made from (against zeros when there is none to compare with, and then unused).
  const uint64_t* kept = System.WalkSourcesToCheck();
  if (kept == nullptr) {
    if (m_NoSources.size() < cellCount) m_NoSources.assign(cellCount, 0);
  }
  const uint64_t* const sources = kept != nullptr ? kept : m_NoSources.data();
  uint64_t sourcesDiffer = 0;
  bool sourcesCompared = false;
  auto resetCellOf = [&](uint32_t at) {
    BFBoardCell* cell = cells[at];
    sourcesDiffer |= BFStepDownSystem::SourceWord(cell) ^ sources[at];
    return resetCell(cell);
  };
  m_SupplyRows.clear();
  // Row by row, so a row's supply cells are noted once; the rows are listed top first here.
  uint32_t i = 0;
  if (w > 0 && cellCount % w == 0 && blockCount >= cellCount) {
    // Whole rows, with a block slot for every cell: no row needs its ends worked out.
    const uint32_t rows = cellCount / w;
    for (uint32_t y = 0; y < rows; ++y) {
      bool supply = false;
      for (const uint32_t rowEnd = i + w; i < rowEnd; ++i) {
        resetBlock(blocks[i]);
        supply |= resetCellOf(i);
      }
      if (supply && static_cast<int32_t>(y) < supplyRows) m_SupplyRows.push_back(static_cast<int32_t>(y));
    }
    sourcesCompared = true;
  } else {
    for (int32_t y = 0; i < cellCount; ++y) {
      const uint32_t rowEnd = w > 0 ? std::min(i + w, cellCount) : cellCount;
      const uint32_t bothEnd = std::min(rowEnd, blockCount);
      bool supply = false;
      for (; i < bothEnd; ++i) {
        resetBlock(blocks[i]);
        supply |= resetCell(cells[i]);
      }
      for (; i < rowEnd; ++i) supply |= resetCell(cells[i]);
      if (supply && y < supplyRows && w > 0) m_SupplyRows.push_back(y);
    }
  }
  for (uint32_t j = cellCount; j < blockCount; ++j) resetBlock(blocks[j]);
  m_EmptySlots = empties;
  std::reverse(m_SupplyRows.begin(), m_SupplyRows.end());
  m_Marked.clear();
  m_FillPendingMarked = false;
  const ViewScope scope(*this, ViewScope::Ready{});

  int32_t pass = 0;
  bool anyMoved = false;
  m_CountingEmpties = !pipes;
  // Without pipes, a pass without an empty slot moves and makes nothing (no slot becomes empty
  // during a step down): it needs neither the walk nor the scan of the supply rows.
  // Nothing since the comparison changed a cell's source, the grid or the chain starts.
  const bool sourcesHold = kept != nullptr && sourcesCompared && sourcesDiffer == 0;
  m_Walk =
      !pipes && m_EmptySlots == 0 ? nullptr : (sourcesHold ? &System.WalkOrderOfCheckedSources() : &System.WalkOrder());
  if (!pipes && m_Walk != nullptr) MakePassSlots();
  m_UsePassSlots = !pipes && m_Walk != nullptr;
  for (;;) {
    const bool moved = RunPass(pass);
    const bool spawned = !pipes && m_EmptySlots == 0 ? false : SpawnNewBlocks(pass, moved);
    ClearPassFlags();
    if (pipes)
      for (BFBoardBlock* block : board.Blocks())
        if (block->Vacated) block->ClearWait();
    ++pass;
    if (pass >= MaxPasses) {
      const uint32_t fieldUid = PlayState != nullptr ? PlayState->FieldUid : 0;
      engine::LogWarning("BFFullStepDown: {}번 반복해도 보드가 안정되지 않습니다 (board did not settle, field {})",
                         MaxPasses, fieldUid);
      if (IBFBoardServices* services = PlayState != nullptr ? PlayState->Services() : nullptr)
        services->LogEvent("dev_FullStepDownError", {{"FieldUID", std::to_string(fieldUid)}});
      break;
    }
    if (!moved && !spawned) break;
    anyMoved = true;
  }
  m_LastPassCount = pass;
  m_Walk = nullptr;
  m_UsePassSlots = false;
  m_CountingEmpties = false;

  if (pipes) SetPipeColours(BlockColor::Unusable);
  if (!anyMoved) return false;
  System.SlidePlusSideFirst = !System.SlidePlusSideFirst;
  if (pipes) {
    for (BFBoardBlock* block : board.Blocks())
      if (!block->FallSteps.empty()) BFBoardUtil::RemoveStepWaits(block->FallSteps);
    SeparateAllPaths();
  }
  board.ClearSwappedFlags();
  return true;
}

void BFFullStepDown::MakePassSlots() {
  const PassSlotKey key{System.WalkVersion(), m_View.Blocks,     m_View.Cells,     m_View.Width,
                        m_View.Height,        m_View.BlockCount, m_View.CellCount, Board().MaxY()};
  if (key == m_PassSlotKey && key.WalkVersion != 0) return;
  m_PassSlotKey = key;
  m_PassSlots.clear();
  m_PassSlots.reserve(m_Walk->size() + 1);
  // What RunPass would find at each step but the record: a cell's place never changes.
  for (const BFStepDownSystem::WalkStep& step : *m_Walk) {
    if (static_cast<uint32_t>(step.Index) >= m_View.BlockCount) continue;
    const BFBoardCell* cell = CellAt(step.Cell->Position.X, step.Cell->Position.Y);
    if (cell == nullptr || cell->Position.Y >= key.MaxY) continue;
    const auto at = static_cast<uint32_t>(step.Index);
    const uint32_t from = SourceIndexOf(cell, at);
    m_PassSlots.push_back({m_View.Blocks + at, cell, from != NoSource ? m_View.Cells[from] : nullptr, at, from});
  }
  m_PassSlots.push_back({EndOfSlots(), nullptr, nullptr, 0, NoSource});
  m_UpIndex.assign(m_View.CellCount, NoSource);
  for (uint32_t i = 0; i < m_View.CellCount; ++i)
    if (const BFBoardCell* cell = m_View.Cells[i]) m_UpIndex[i] = UpIndexOf(nullptr, cell, i);
}

VELMIRA_PLAIN_STORES bool BFFullStepDown::RunPass(int32_t pass) {
  bool moved = false;
  if (System.Board == nullptr || System.ChainStarts.empty()) return false;
  const ViewScope scope(*this);
  const BFBoardModel& board = Board();
  const bool pipes = System.PipeMode;
  // Without an empty slot nothing can fall (the settling pass of every step down): no walk.
  if (!pipes && (m_CountingEmpties ? m_EmptySlots == 0
                                   : std::none_of(board.Blocks().begin(), board.Blocks().end(),
                                                  [](const BFBoardBlock* b) { return b->Color == BlockColor::Empty; })))
    return false;
  const int32_t maxY = board.MaxY();
  // The view holds for the whole operation: held here, it is not read again after every visit.
  BFBoardBlock* const* const blocks = m_View.Blocks;
  const uint32_t blockCount = m_View.BlockCount;
  if (m_UsePassSlots) {
    // The step down's reset sweep has reset every record of the list, so none is null. A block
    // is never a hole without pipes, and its visit mark is read only for holes: filled slots
    // are passed over up to the next empty record, the last of which ends the list.
    const PassSlot* slot = m_PassSlots.data();
    const PassSlot* const end = slot + m_PassSlots.size() - 1;
    for (;; ++slot) {
      BFBoardBlock* record = *slot->Record;
      while (record->Color != BlockColor::Empty) record = *(++slot)->Record;
      if (slot == end) break;
      moved |= StepDownPlain(pass, slot->Cell, record, false, slot->Index, slot->From, slot->SourceCell);
    }
    return moved;
  }
  // StepDownAt never changes the chains, so the stored walk holds for the whole pass.
  for (const BFStepDownSystem::WalkStep& step : m_Walk != nullptr ? *m_Walk : System.WalkOrder()) {
    // The walk's index is that of the cell's position on this grid (or -1 off it).
    BFBoardBlock* record =
        static_cast<uint32_t>(step.Index) < blockCount ? blocks[static_cast<uint32_t>(step.Index)] : nullptr;
    if (record == nullptr) continue;
    // Outside pipe mode a block is never a hole, and its visit mark is read only for holes.
    if (!pipes && record->Color != BlockColor::Empty) continue;
    const BFBoardCell* cell = CellAt(step.Cell->Position.X, step.Cell->Position.Y);
    if (cell == nullptr || cell->Position.Y >= maxY) continue;
    moved |= StepDownAt(pass, cell, record, false);
  }
  return moved;
}

bool BFFullStepDown::StepDownFrom(int32_t pass, int32_t x, int32_t y, bool onlyVisited, bool walkChain) {
  if (System.Board == nullptr) return false;
  const ViewScope scope(*this);
  return StepDownChain(pass, CellAt(x, y), onlyVisited, walkChain);
}

bool BFFullStepDown::StepDownChain(int32_t pass, const BFBoardCell* cell, bool onlyVisited, bool walkChain) {
  const int32_t maxY = Board().MaxY();
  bool moved = false;
  // A chain is never longer than the board; a longer walk is a cycle in the stage's fall directions.
  for (auto guard = static_cast<int32_t>(m_View.CellCount); cell != nullptr && guard > 0; --guard) {
    const BoardCoord p = cell->Position;
    if (p.Y >= maxY) break;
    const BFBoardCell* next = walkChain ? NextCell(cell) : nullptr;
    BFBoardBlock* record = BlockAt(p.X, p.Y);
    if (record == nullptr) return moved;
    if (!(onlyVisited && record->VisitPass < pass)) moved |= StepDownAt(pass, cell, record, onlyVisited);
    cell = next;
  }
  return moved;
}

// Inline: every straight fall records one.
inline void BFFullStepDown::RecordMove(int32_t pass, BFBoardBlock* mover, BoardCoord from, const BFBoardCell* fromCell,
                                       BoardCoord to, BoardDirection toDirection, const BFBoardBlock* holeValues,
                                       BFBoardBlock* vacated, bool throughPortal, FallStepPipeKind pipeKind) {
  const BoardDirection fromDirection = fromCell != nullptr ? fromCell->FulldownDirType : BoardDirection::Top;
  const int32_t wait = RemainingWait(LastStepOf(mover), holeValues->PipeWaitStart, holeValues->PipeWaitCount);
  PushFallStep(mover, BFBlockFallStep{pass, pass, from, to, fromDirection, toDirection, holeValues->SlideHole,
                                      throughPortal, pipeKind, wait, holeValues->SlidePass});
  vacated->Vacated = true;
  mover->MovePass = pass;
}

// Flattened: a call left on the straight fall's way would cost it its registers.
[[gnu::flatten]] VELMIRA_PLAIN_STORES bool BFFullStepDown::StepDownAt(int32_t pass, const BFBoardCell* cell,
                                                                      BFBoardBlock* record, bool onlyVisited) {
  if (m_View.Pipes) [[unlikely]]
    return StepDownByRules(pass, cell, record, onlyVisited);
  // A cell stands at the index of its place.
  const uint32_t w = m_View.Width;
  const uint32_t at = static_cast<uint32_t>(cell->Position.X) + static_cast<uint32_t>(cell->Position.Y) * w;
  const uint32_t from = SourceIndexOf(cell, at);
  return StepDownPlain(pass, cell, record, onlyVisited, at, from, from != NoSource ? m_View.Cells[from] : nullptr);
}

// Inline in its callers: a call left on the straight fall's way would cost it its registers.
[[gnu::always_inline]] VELMIRA_PLAIN_STORES inline bool BFFullStepDown::StepDownPlain(
    int32_t pass, const BFBoardCell* cell, BFBoardBlock* record, bool onlyVisited, uint32_t at, uint32_t from,
    const BFBoardCell* sourceCell) {
  // The bulk of every step down is a plain block falling straight into a plain hole: that case
  // is settled here, with no call left on its way, so it saves few registers; every other case
  // goes to the full rules, which find it again from scratch.
  // Without pipes the visit mark is read only by the chain walks of slides and portals.
  record->VisitPass = pass;
  if (record->Color != BlockColor::Empty || record->MovePass >= pass || cell->MovingWalk == CellFillKind::NotFill ||
      cell->SupplyType == CellSupplyType::Normal)
    return false;
  if (from == NoSource || cell->IsPipe() || cell->Portal == PortalRole::Dest)
    return StepDownByRules(pass, cell, record, onlyVisited);
  BFBoardBlock* source = m_View.Blocks[from];
  if (source == nullptr || (static_cast<int32_t>(sourceCell->Walls) | static_cast<int32_t>(cell->Walls)) != 0 ||
      sourceCell->MovingWalk == CellFillKind::NotFill || sourceCell->IsPipe())
    return StepDownByRules(pass, cell, record, onlyVisited);
  // An empty slot above: the next most common case, a hole under a run of holes.
  if (source->Color == BlockColor::Empty && !BFBoardBlock::Is2x2Kind(source->Kind))
    return StepDownBelowHole(pass, cell, record, sourceCell, at);
  if (source->MovePass >= pass || !source->IsMovable() || record->PipeWaitCount > 0 ||
      source->FallSteps.size() == source->FallSteps.capacity())
    return StepDownByRules(pass, cell, record, onlyVisited);
  // The source holds a block and the hole none: the two records change places.
  const BoardCoord p = cell->Position;
  const BoardCoord sourcePos = cell->NextFulldownCoord;
  m_View.Blocks[from] = record;
  m_View.Blocks[at] = source;
  record->Position = sourcePos;
  source->Position = p;
  // NoteChangedPair without its bounds: the view's cells, and so both places, are within the
  // counts SetView sized alike.
  const uint32_t gen = ++m_Gen;
  m_CellGen[from] = gen;
  m_CellGen[at] = gen;
  // RecordMove of a fall between two cells that are no pipes, without a wait to carry; the room
  // was checked above.
  if (source->FallSteps.size() == source->FallSteps.capacity()) __builtin_unreachable();
  source->FallSteps.push_back(BFBlockFallStep{pass, pass, sourcePos, p, sourceCell->FulldownDirType,
                                              cell->FulldownDirType, record->SlideHole, false, FallStepPipeKind::None,
                                              record->PipeWaitCount, record->SlidePass});
  record->Vacated = true;
  source->MovePass = pass;
  record->FillPending = false;
  return true;
}

VELMIRA_PLAIN_STORES bool BFFullStepDown::StepDownBelowHole(int32_t pass, const BFBoardCell* cell, BFBoardBlock* record,
                                                            const BFBoardCell* sourceCell, uint32_t at) {
  // What the full rules do for it: no fall, the run's marks, and the slides while the hole
  // is not to be filled from above. Its cell is on the view's grid and no supply cell, so its
  // memo slot is at, and the next cell up, which inherits the memo, is the source's.
  // The source stands at the index of its place, on the view's grid.
  const uint32_t from =
      static_cast<uint32_t>(sourceCell->Position.X) + static_cast<uint32_t>(sourceCell->Position.Y) * m_View.Width;
  if (MarkRunPending(pass, cell, at, true, sourceCell, record, from) || record->FillPending) return false;
  const BoardCoord p = cell->Position;
  bool hole = true;
  const int32_t side = System.SlidePlusSideFirst ? 1 : -1;
  bool moved = TrySlide(pass, p, side, hole);
  if (hole) moved |= TrySlide(pass, p, -side, hole);
  return moved;
}

bool BFFullStepDown::StepDownByRules(int32_t pass, const BFBoardCell* cell, BFBoardBlock* record, bool onlyVisited) {
  const bool pipes = System.PipeMode;
  const BoardCoord p = cell->Position;
  const bool firstVisit = record->VisitPass < pass;
  record->VisitPass = pass;
  if (pipes && firstVisit && cell->FulldownNodeType != CellSpawnKind::Start) NotePipeWait(pass, cell);

  // IsFillableHole and IsSupplyCell, asked of the cell the record stands on.
  const bool isHole = record->Color == BlockColor::Empty && record->MovePass < pass &&
                      cell->MovingWalk != CellFillKind::NotFill && (!cell->IsPipe() || cell->PendingCount > 0) &&
                      cell->SupplyType != CellSupplyType::Normal;
  if (!isHole) return false;

  const BFBoardModel& board = Board();
  bool moved = false;
  bool portalMove = false;
  bool hole = true;
  if (pipes && !onlyVisited) ReservePipeAbove(cell);

  const bool isDest = cell->Portal == PortalRole::Dest;
  const BoardCoord sourcePos = isDest ? cell->PortalPartner : cell->NextFulldownCoord;
  BFBoardBlock* source = sourcePos == p ? nullptr : BlockAt(sourcePos.X, sourcePos.Y);
  if (isDest && source != nullptr && source->PortalExit == p) source = nullptr;
  const BFBoardCell* sourceCell = source != nullptr ? CellAt(sourcePos.X, sourcePos.Y) : nullptr;

  if (source != nullptr &&
      !(sourceCell != nullptr ? WallBetween(sourceCell, cell) : board.HasWallBetween(sourcePos, p)) &&
      sourceCell->MovingWalk != CellFillKind::NotFill) {
    // After a straight fall the source is a block at p: nothing below applies to it.
    bool fell = false;
    if (source->MovePass < pass) {
      if (source->IsMovable()) {
        fell = true;
        if (pipes && !onlyVisited) ReleasePipeAt(sourceCell);
        // The source holds a block and the hole none: the two records change places.
        const uint32_t w = m_View.Width;
        const uint32_t from = static_cast<uint32_t>(sourcePos.X) + static_cast<uint32_t>(sourcePos.Y) * w;
        const uint32_t to = static_cast<uint32_t>(p.X) + static_cast<uint32_t>(p.Y) * w;
        m_View.Blocks[from] = record;
        m_View.Blocks[to] = source;
        record->Position = sourcePos;
        source->Position = p;
        NoteChangedPair(from, to);
        RecordMove(pass, source, sourcePos, sourceCell, p, cell->FulldownDirType, record, record, isDest,
                   PipeKindOf(sourceCell, cell));
        if (isDest) {
          source->PortalExit = p;
          portalMove = true;
        }
        record->FillPending = false;
        moved = true;
        hole = false;
      } else if (BFBoardBlock::Is2x2Kind(source->Kind)) {
        if (TryMultiCellDrop(pass, p, record)) {
          moved = true;
          hole = false;
        }
      }
    }
    if (!fell) {
      if (source->Color == BlockColor::Empty) {
        if (MarkRunPending(pass, p)) hole = false;
      } else if (source->IsMovable()) {
        hole = false;
      }
    }
  }

  if (!record->FillPending && !cell->IsPipe() && hole) {
    const int32_t side = System.SlidePlusSideFirst ? 1 : -1;
    moved |= TrySlide(pass, p, side, hole);
    if (hole) moved |= TrySlide(pass, p, -side, hole);
  }
  if (portalMove) moved |= StepDownChain(pass, CellAt(cell->PortalPartner.X, cell->PortalPartner.Y), true, true);
  return moved;
}

bool BFFullStepDown::TryMultiCellDrop(int32_t pass, BoardCoord h, BFBoardBlock* holeRecord) {
  BFBoardModel& board = Board();
  const int32_t x = h.X;
  const int32_t y = h.Y;
  const BFBoardBlock* left = board.GetBlock(x, y - 1);
  BFBoardBlock* rightHole = board.GetBlock(x + 1, y);
  const BFBoardBlock* right = board.GetBlock(x + 1, y - 1);
  if (left == nullptr || !System.IsFillableHole(rightHole) || right == nullptr) return false;
  if (!BFBoardBlock::Is2x2Kind(right->Kind) || right->IsFixed() || right->ParentUid != left->ParentUid) return false;

  // Bottom row first, so every part moves into a cell just emptied.
  const BoardCoord moves[4][2] = {
      {{x, y - 1}, {x, y}}, {{x + 1, y - 1}, {x + 1, y}}, {{x, y - 2}, {x, y - 1}}, {{x + 1, y - 2}, {x + 1, y - 1}}};
  bool any = false;
  for (const auto& m : moves) {
    BFBoardBlock* mover = board.GetBlock(m[0].X, m[0].Y);
    BFBoardBlock* vacated = board.GetBlock(m[1].X, m[1].Y);
    if (mover == nullptr || vacated == nullptr || !board.MoveIntoEmpty(m[0].X, m[0].Y, m[1].X, m[1].Y)) return any;
    NoteChanged(m[0].X, m[0].Y);
    NoteChanged(m[1].X, m[1].Y);
    RecordMove(pass, mover, m[0], CellAt(m[0].X, m[0].Y), m[1], BoardDirection::Top, holeRecord, vacated, false,
               FallStepPipeKind::None);
    any = true;
  }
  holeRecord->FillPending = false;
  rightHole->FillPending = false;
  return true;
}

bool BFFullStepDown::TrySlide(int32_t pass, BoardCoord h, int32_t side, bool& hole) {
  BFBoardModel& board = Board();
  const BFBoardCell* hCell = CellAt(h.X, h.Y);
  const BoardDirection dir = hCell->FulldownDirType;
  const BoardCoord c = BFBoardUtil::DiagonalNeighbor(h, dir, side);
  BFBoardBlock* b = BlockAt(c.X, c.Y);
  if (b == nullptr) return false;
  const BFBoardCell* cCell = CellAt(c.X, c.Y);

  if (System.IsFillableHole(b)) {
    // A hole beside that will be filled from above: this one waits for its own straight fill.
    if (PortalRuleAllows(h, c) && !hCell->IsPipe() && MeasureHoleRun(h) > 1) hole = false;
    return false;
  }
  if (b->MovePass >= pass || !b->IsMovable() || cCell->MovingWalk == CellFillKind::NotFill ||
      !BFBoardUtil::AreNotOpposite(cCell->FulldownDirType, dir))
    return false;

  const BoardCoord f = cCell->PrevFulldownCoord;
  const BFBoardBlock* fBlock = BlockAt(f.X, f.Y);
  if (fBlock == nullptr) return false;
  const BoardCoord hSource = hCell->NextFulldownCoord;
  if (board.HasWallBetween(c, f)) {
    if (board.HasWallBetween(h, hSource)) return false;
  } else {
    const BFBoardCell* fCell = CellAt(f.X, f.Y);
    if (fCell->IsPipe() && fCell->HasPending()) return false;
    // b will fall straight into the cell below it instead.
    if (!fCell->IsPipe() && System.IsFillableHole(fBlock)) return false;
  }
  if (board.HasWallBetween(h, f) && board.HasWallBetween(hSource, c)) return false;
  if (!PortalRuleAllows(h, c)) return false;

  BFBoardBlock* empty = BlockAt(h.X, h.Y);
  if (!board.MoveIntoEmpty(c.X, c.Y, h.X, h.Y)) return false;
  NoteChanged(c.X, c.Y);
  NoteChanged(h.X, h.Y);
  const int32_t wait = RemainingWait(LastStepOf(b), empty->PipeWaitStart, empty->PipeWaitCount);
  b->AddFallStep(pass, c, h, cCell->FulldownDirType, dir, true, pass, wait, false, FallStepPipeKind::None);
  b->MovePass = pass;
  empty->Vacated = true;
  empty->FillPending = false;
  empty->SlideHole = true;
  empty->SlidePass = pass;
  hole = false;
  // Cells above c already processed in this pass pull blocks into the new hole at once.
  StepDownChain(pass, cCell, true, true);
  return true;
}

bool BFFullStepDown::PortalRuleAllows(BoardCoord h, BoardCoord c) const {
  const BFBoardModel& board = Board();
  if (!board.HasPortals() || board.HasFallDirections()) return true;
  for (int32_t y = h.Y + 1; y < board.MaxY(); ++y) {
    const BFBoardCell* cell = board.GetCell(h.X, y);
    if (cell == nullptr) break;
    if (cell->Portal != PortalRole::Src) continue;
    const BoardCoord dest = cell->PortalPartner;
    if (dest.X != c.X || dest.Y >= y || dest.Y > c.Y) continue;
    // A slide into a column that a portal feeds from below would overtake the portal's blocks,
    // unless an unusable cell separates the two.
    for (int32_t r = dest.Y; r <= c.Y; ++r) {
      const BFBoardBlock* block = board.GetBlock(dest.X, r);
      if (block != nullptr && block->Color == BlockColor::Unusable) return true;
    }
    return false;
  }
  return true;
}

int32_t BFFullStepDown::MeasureHoleRun(BoardCoord p, BoardCoord exit) {
  if (System.Board == nullptr) return -1;
  const ViewScope scope(*this);
  auto budget = static_cast<int32_t>(m_View.CellCount);
  return MeasureHoleRun(p, exit, budget);
}

int32_t BFFullStepDown::MeasureHoleRun(BoardCoord p, BoardCoord exit, int32_t& budget, int32_t* steps,
                                       const BFBoardCell** stop) {
  return MeasureHoleRunInline(p, exit, budget, steps, stop);
}

[[gnu::always_inline]] inline int32_t BFFullStepDown::MeasureHoleRunInline(BoardCoord p, BoardCoord exit,
                                                                           int32_t& budget, int32_t* steps,
                                                                           const BFBoardCell** stop,
                                                                           BFBoardBlock* holeRecord,
                                                                           const BFBoardCell* source, uint32_t from) {
  const BFBoardModel& board = Board();
  const bool hasExit = exit != BoardCoord::None();
  int32_t n = 1;
  int32_t walked = 0;
  // CellAt and BlockAt of a place through its grid index: a cell stands at the index of its
  // place, so the walk goes on from the index the next cell up was found at.
  const uint32_t w = m_View.Width;
  auto indexOf = [this, w](BoardCoord c) {
    return static_cast<uint32_t>(c.X) < w && static_cast<uint32_t>(c.Y) < m_View.Height
               ? static_cast<uint32_t>(c.X) + static_cast<uint32_t>(c.Y) * w
               : UINT32_MAX;
  };
  auto cellAt = [this](uint32_t i) -> const BFBoardCell* { return i < m_View.CellCount ? m_View.Cells[i] : nullptr; };
  uint32_t qi = indexOf(p);
  const BFBoardCell* q = cellAt(qi);
  // Read only at the index of a cell of the view.
  const uint32_t* upTable = m_UsePassSlots ? m_UpIndex.data() : nullptr;
  // Every answer below but the cycle guard's and a portal's is read off p's own chain.
  auto chainAnswer = [&](int32_t r) {
    if (steps != nullptr) *steps = walked;
    if (stop != nullptr) *stop = q;
    return r;
  };
  if (steps != nullptr) *steps = -1;
  if (stop != nullptr) *stop = nullptr;
  if (source != nullptr) {
    // The caller found p's record an empty slot on a cell that fills, with no wall, portal or
    // supply, whose source is source at from: the walk's first step is taken as it would be.
    if (--budget < 0) return -1;
    ++walked;
    if (stop != nullptr) MarkPending(holeRecord);
    ++n;
    q = source;
    qi = from;
  }
  while (q != nullptr) {
    // Longer than the board has cells: the stage's fall directions or portals form a cycle.
    if (--budget < 0) return -1;
    ++walked;
    const BoardCoord at = q->Position;
    BFBoardBlock* block = qi < m_View.BlockCount ? m_View.Blocks[qi] : nullptr;
    if (block == nullptr) return chainAnswer(-1);
    // The table's next cell where it has one; the chain's top is worked out as ever.
    uint32_t ui = upTable != nullptr ? upTable[qi] : NoSource;
    const BFBoardCell* up = nullptr;
    if (ui != NoSource) {
      up = m_View.Cells[ui];
    } else {
      ui = indexOf(q->NextFulldownCoord);
      up = cellAt(ui);
    }
    if (up != nullptr ? WallBetween(q, up) : board.HasWallBetween(at, q->NextFulldownCoord)) return chainAnswer(-1);
    // An empty slot is never movable.
    if (block->Color != BlockColor::Empty) {
      if (block->IsMovable()) return chainAnswer(hasExit && block->PortalExit == exit ? -1 : n - 1);
      return chainAnswer(-1);
    }
    if (stop != nullptr) MarkPending(block);
    if (q->MovingWalk == CellFillKind::NotFill) return chainAnswer(-1);
    if (q->Portal == PortalRole::Dest) {
      const BoardCoord partner = q->PortalPartner;
      const BFBoardBlock* pb = BlockAt(partner.X, partner.Y);
      if (pb == nullptr) return -1;
      if (!pb->IsMovable()) {
        const int32_t r = MeasureHoleRun(partner, at, budget);
        return r < 0 ? -1 : n + r;
      }
      return pb->PortalExit == at ? -1 : n;
    }
    if (q->SupplyType == CellSupplyType::Normal) return chainAnswer(n);
    ++n;
    if (up == q || up == nullptr) {
      // The chain ends here: q is where the walk stopped.
      return chainAnswer(n - 1);
    }
    q = up;
    qi = ui;
  }
  return chainAnswer(n - 1);
}

[[gnu::always_inline]] inline bool BFFullStepDown::ChainUnchangedSince(const BFBoardCell* cell, uint32_t gen) const {
  // No change at all since then: no cell's count is above it.
  if (m_Gen == gen) return true;
  const uint32_t w = m_View.Width;
  // A cell stands at the index of its place: the next cell's index is the one it is found at.
  uint32_t i = static_cast<uint32_t>(cell->Position.X) + static_cast<uint32_t>(cell->Position.Y) * w;
  // m_CellGen has a count for every cell of the view.
  const uint32_t* up = m_UsePassSlots ? m_UpIndex.data() : nullptr;
  for (auto guard = static_cast<int32_t>(m_View.CellCount); guard > 0; --guard) {
    if (i >= m_CellGen.size() || m_CellGen[i] > gen) return false;
    if (cell->SupplyType == CellSupplyType::Normal) return true;
    i = UpIndexOf(up, cell, i);
    if (i == NoSource) return true;
    cell = m_View.Cells[i];
  }
  return false;
}

bool BFFullStepDown::MarkRunPending(int32_t pass, BoardCoord p) {
  const BFBoardCell* cell = CellAt(p.X, p.Y);
  if (cell == nullptr || cell->IsPipe()) return false;
  const uint32_t at = static_cast<uint32_t>(p.X) + static_cast<uint32_t>(p.Y) * m_View.Width;
  // SetView sizes the memos with the view's cells.
  const bool useMemo = !System.PipeMode && at < m_View.CellCount;
  return MarkRunPending(pass, cell, at, useMemo,
                        !useMemo || cell->SupplyType == CellSupplyType::Normal ? nullptr : NextCell(cell));
}

[[gnu::always_inline]] inline bool BFFullStepDown::MarkRunPending(int32_t pass, const BFBoardCell* cell, uint32_t at,
                                                                  bool useMemo, const BFBoardCell* next,
                                                                  BFBoardBlock* holeRecord, uint32_t from) {
  const BoardCoord p = cell->Position;
  int32_t measure = -1;
  int32_t steps = -1;
  // The records from p up to the supply cell are marked already.
  bool marked = false;
  // Where the measure's walk of p's own chain stopped; it has marked the empty slots it passed,
  // the marks from markedBefore on in m_Marked.
  const BFBoardCell* stop = nullptr;
  size_t markedBefore = m_Marked.size();
  if (useMemo && m_RunMemos[at].Serial == m_Serial && m_RunMemos[at].Pass == pass &&
      ChainUnchangedSince(cell, m_RunMemos[at].Gen)) {
    const RunMemo& memo = m_RunMemos[at];
    measure = memo.Measure;
    steps = memo.Steps;
    marked = memo.Marked;
  } else {
    auto budget = static_cast<int32_t>(m_View.CellCount);
    measure = MeasureHoleRunInline(p, BoardCoord::None(), budget, &steps, &stop, holeRecord,
                                   holeRecord != nullptr ? next : nullptr, from);
  }
  const bool run = measure > 1;
  // No run: the empty slots the measure passed are not to be marked after all.
  if (!run && m_Marked.size() != markedBefore) [[unlikely]] {
    for (size_t k = markedBefore; k < m_Marked.size(); ++k) m_Marked[k]->FillPending = false;
    m_Marked.resize(markedBefore);
  }
  bool walkEnded = true;
  if (run && !marked) {
    const BFBoardCell* c = cell;
    int32_t guard = static_cast<int32_t>(m_View.CellCount);
    // The measure walked the chain up to stop already, marking its empty slots: the walk goes
    // on from stop.
    if (stop != nullptr && steps >= 1) {
      c = stop;
      guard -= steps - 1;
    }
    // The grid index of c, or one past the blocks when c is off the grid: a cell stands at the
    // index of its place, so the next cell's index is the one it was found at.
    const uint32_t w = m_View.Width;
    uint32_t ci = m_View.BlockCount;
    if (c != nullptr && static_cast<uint32_t>(c->Position.X) < w &&
        static_cast<uint32_t>(c->Position.Y) < m_View.Height)
      ci = static_cast<uint32_t>(c->Position.X) + static_cast<uint32_t>(c->Position.Y) * w;
    // The table only for a cell of the view.
    const uint32_t* up = m_UsePassSlots && ci < m_View.CellCount ? m_UpIndex.data() : nullptr;
    for (; c != nullptr && guard > 0; --guard) {
      // Only an empty slot's mark is ever read (by StepDownAt, of the hole it visits), and no
      // block turns into one during a pass: blocks are left unmarked.
      BFBoardBlock* block = ci < m_View.BlockCount ? m_View.Blocks[ci] : nullptr;
      if (block != nullptr && block->Color == BlockColor::Empty) MarkPending(block);
      if (c->SupplyType == CellSupplyType::Normal) break;
      // NextCell, keeping the index it finds.
      ci = UpIndexOf(up, c, ci);
      c = ci != NoSource ? m_View.Cells[ci] : nullptr;
    }
    walkEnded = guard > 0;
    marked = true;
  }
  if (!useMemo) return run;
  // The next cell up inherits the answer one cell shorter while the walk reached past it.
  if (next != nullptr) {
    const uint32_t up =
        static_cast<uint32_t>(next->Position.X) + static_cast<uint32_t>(next->Position.Y) * m_View.Width;
    if (up < m_View.CellCount) {
      RunMemo& memo = m_RunMemos[up];
      if (steps >= 2 && walkEnded) {
        memo = {m_Serial, pass, m_Gen, measure >= 0 ? measure - 1 : -1, steps - 1, marked};
      } else {
        memo.Serial = 0;
      }
    }
  }
  return run;
}

VELMIRA_PLAIN_STORES bool BFFullStepDown::SpawnNewBlocks(int32_t pass, bool movedThisPass) {
  if (System.Board == nullptr) return false;
  const ViewScope scope(*this);
  BFBoardModel& board = Board();
  const int32_t w = board.Width();
  if (w <= 0) return false;
  std::vector<int32_t>& order = System.SpawnColumnOrder;
  if (static_cast<int32_t>(order.size()) != w) {
    order.clear();
    for (int32_t x = 0; x < w; ++x) order.push_back(x);
  }
  if (!System.DummySupplyOn && System.ShuffleSpawnOrder && movedThisPass && System.Random != nullptr) {
    for (int32_t k = 0; k < 2 * w; ++k) {
      const int32_t i = System.Random->Next() % w;
      const int32_t j = System.Random->Next() % w;
      if (i != j) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
    }
  }

  // Only a supply cell takes a new block: only the rows holding one are scanned. Those rows are
  // on the grid, so a place's index is its column plus the row's start; below the lesser count
  // it has both a record and a cell, and past it one of them is missing.
  bool generated = false;
  const uint32_t vw = m_View.Width;
  const uint32_t shared = m_View.SharedCount;
  for (const int32_t y : m_SupplyRows) {
    const uint32_t rowStart = static_cast<uint32_t>(y) * vw;
    for (const int32_t x : order) {
      const uint32_t i = static_cast<uint32_t>(x) + rowStart;
      if (static_cast<uint32_t>(x) >= vw || i >= shared) continue;
      BFBoardBlock* record = m_View.Blocks[i];
      if (record == nullptr || record->Color != BlockColor::Empty) continue;
      BFBoardCell* cell = m_View.Cells[i];
      // IsFillableHole of the empty record, asked of the cell it stands on.
      if (cell == nullptr || cell->SupplyType != CellSupplyType::Normal || cell->MovingWalk == CellFillKind::NotFill ||
          (cell->IsPipe() && cell->PendingCount <= 0))
        continue;
      const int32_t wait =
          cell->FillCount + RemainingWait(cell->LastFillPass, record->PipeWaitStart, record->PipeWaitCount);
      BFBoardBlock* made = System.FillHole(record, x, y);
      // NoteChanged: SetView sizes the counts with the view's cells.
      m_CellGen[i] = ++m_Gen;
      // No rule could be drawn: the slot stays empty and counts as nothing made, or the step
      // down would spin to its pass limit on every settle.
      if (made == nullptr || made->Color == BlockColor::Empty) continue;
      --m_EmptySlots;
      cell->FillCount = wait;
      // AddFallStep, with the list's growth out of line.
      const BoardCoord at{x, y};
      PushFallStep(made, {pass, pass, cell->NextFulldownCoord, at, cell->FulldownDirType, cell->FulldownDirType, false,
                          false, FallStepPipeKind::None, wait, -1});
      made->MovePass = pass;
      made->FillPending = false;
      cell->LastFillPass = pass;
      generated = true;
      // The last empty slot is filled: the rest of the rows holds none.
      if (m_CountingEmpties && m_EmptySlots == 0) return true;
    }
  }
  return generated;
}

// --- pipes ---

void BFFullStepDown::NotePipeWait(int32_t pass, const BFBoardCell* p) {
  BFBoardModel& board = Board();
  const BFBoardCell* c = board.GetCell(p->PrevFulldownCoord.X, p->PrevFulldownCoord.Y);
  if (c == nullptr || c == p || !c->IsPipe() || c->PendingCount != 0) return;
  BFBoardBlock* waiting = board.GetBlock(c->Position.X, c->Position.Y);
  if (waiting == nullptr || System.IsFillableHole(waiting)) return;
  const BFBoardCell* cSource = board.GetNextFulldownCell(c);
  if (cSource == nullptr || cSource->IsPipe()) return;
  const BFBoardBlock* front = board.GetBlock(cSource->Position.X, cSource->Position.Y);
  if (front == nullptr || front->Color == BlockColor::Empty) return;
  waiting->AddWait(pass);
}

void BFFullStepDown::ReservePipeAbove(const BFBoardCell* p) {
  BFBoardModel& board = Board();
  if (p->IsPipe() || !System.IsFillableHole(board.GetBlock(p->Position.X, p->Position.Y))) return;
  BFBoardCell* q = board.GetNextFulldownCell(p);
  if (q == nullptr || !q->IsPipe() || MeasureHoleRun(p->Position) <= 0) return;
  for (int32_t guard = board.CellCount(); q != nullptr && q->IsPipe() && guard > 0; --guard) {
    const BFBoardBlock* block = board.GetBlock(q->Position.X, q->Position.Y);
    if (block == nullptr || !(block->IsMovable() || block->Color == BlockColor::Empty) ||
        q->MovingWalk == CellFillKind::NotFill) {
      WritePipeDiagnostic(q->Position);
      return;
    }
    q->AddPending();
    q = board.GetNextFulldownCell(q);
  }
}

void BFFullStepDown::ReleasePipeAt(const BFBoardCell* a) {
  BFBoardModel& board = Board();
  if (a == nullptr || !a->IsPipe()) return;
  BFBoardCell* q = board.GetCell(a->Position.X, a->Position.Y);
  for (int32_t guard = board.CellCount(); q != nullptr && q->IsPipe() && guard > 0; --guard) {
    const BFBoardBlock* block = board.GetBlock(q->Position.X, q->Position.Y);
    if (block == nullptr || (!block->IsMovable() && block->Color != BlockColor::Empty)) return;
    if (q->PendingCount > 0) --q->PendingCount;
    q = board.GetNextFulldownCell(q);
  }
}

void BFFullStepDown::WritePipeDiagnostic(BoardCoord cell) {
  const int32_t seed = System.Random != nullptr ? System.Random->Seed() : 0;
  const uint32_t fieldUid = PlayState != nullptr ? PlayState->FieldUid : 0;
  const int32_t turn = PlayState != nullptr ? PlayState->MovesUsed : 0;
  const uint32_t stageUid = PlayState != nullptr ? PlayState->StageUid : 0;
  // The text names the player's account: it goes to the stage editor's error string only.
  if (Properties != nullptr)
    Properties->m_StageEditorErrorString = fmt::format(
        "파이프가 잘못되었습니다.. [ RandomSeed : {}, FieldUID : {}, CurrTurn : {}, PlayerAID : {}, StageMapUID : {} ]",
        seed, fieldUid, turn, PlayerAccountId, stageUid);
  engine::LogWarning("BFFullStepDown: 파이프가 잘못되었습니다 (pipe at ({}, {}) cannot be served; field {}, stage {})",
                     cell.X, cell.Y, fieldUid, stageUid);
}

// --- pipe-mode paths ---

void BFFullStepDown::SetTickAt(BFBoardBlock* block, int32_t t) {
  const BFBlockFallStep first = BFBoardUtil::FirstFallStep(block->FallSteps);
  if (first.Step > t) {
    block->Tick = {first.From, -1, -1};
    return;
  }
  const BFBlockFallStep last = BFBoardUtil::FindLastStepAtOrBefore(block->FallSteps, t);
  block->Tick = {last.To, last.Step, last.EndStep};
}

bool BFFullStepDown::Postpone(BFBoardBlock* block, int32_t t) {
  auto& steps = block->FallSteps;
  size_t k = 0;
  while (k < steps.size() && !(steps[k].Step == t && t < steps[k].EndStep)) ++k;
  if (k == steps.size()) return false;
  int32_t v = t;
  for (size_t i = k; i < steps.size(); ++i) {
    if (steps[i].Step == v && v < steps[i].EndStep) steps[i].Step = v + 1;
    v = steps[i].Step;
  }
  return true;
}

bool BFFullStepDown::SeparatePaths(int32_t lastEnd) {
  if (FallenBlocks.size() < 2 || lastEnd < 0) return false;
  const int32_t w = Board().Width();
  auto key = [w](const BFBoardBlock* b) { return w * (b->Tick.Position.Y + 1) - b->Tick.Position.X; };
  bool changed = false;
  for (int32_t t = 0; t <= lastEnd; ++t) {
    for (BFBoardBlock* b : FallenBlocks) SetTickAt(b, t);
    // Stable, so a seeded replay orders ties the same everywhere.
    std::stable_sort(FallenBlocks.begin(), FallenBlocks.end(),
                     [&](const BFBoardBlock* a, const BFBoardBlock* b) { return key(a) > key(b); });
    for (size_t i = 0; i + 1 < FallenBlocks.size(); ++i) {
      BFBoardBlock* b = FallenBlocks[i];
      BFBoardBlock* c = FallenBlocks[i + 1];
      if (b->Tick.Position != c->Tick.Position) continue;
      if (c->Tick.EndStep < b->Tick.EndStep && b->Tick.Step == t) {
        if (Postpone(b, t)) changed = true;
      } else if (c->Tick.Step == t && b->Tick.EndStep < c->Tick.EndStep) {
        if (Postpone(c, t)) {
          SetTickAt(c, t);
          changed = true;
        }
      }
    }
  }
  return changed;
}

void BFFullStepDown::SeparateAllPaths() {
  BFBoardModel& board = Board();
  FallenBlocks.clear();
  for (int32_t x = 0; x < board.Width(); ++x)
    for (int32_t y = 0; y < board.MaxY(); ++y) {
      BFBoardBlock* block = board.GetBlock(x, y);
      if (block != nullptr && !block->FallSteps.empty()) FallenBlocks.push_back(block);
    }
  int32_t lastEnd = -1;
  for (const BFBoardBlock* block : board.Blocks())
    if (!block->FallSteps.empty()) lastEnd = std::max(lastEnd, block->FallSteps.back().EndStep);
  for (int32_t r = 0; r < MaxSeparationRepeats && SeparatePaths(lastEnd); ++r) {
  }
  FallenBlocks.clear();
}

// --- dry run ---

void BFFullStepDown::BeginDryRun() {
  if (System.Board == nullptr) return;
  BFBoardModel& board = Board();
  System.DummySupplyOn = true;
  if (System.DummyRule == nullptr)
    System.DummyRule = std::make_unique<BlockSupplyRule>(BlockSupplyMode::Global, BlockColor::Dummy, BlockKind::Normal,
                                                         BlockPropKind::None, BlockPropExtKind::None,
                                                         BlockSupplyPhase::All, 0, 0.0f, 0, 0, 0, 0, 0);
  System.SavedEmptyBlocks.clear();
  System.SavedUnusableBlocks.clear();
  for (BFBoardBlock* block : board.Blocks()) {
    if (block->Color == BlockColor::Empty)
      System.SavedEmptyBlocks.push_back(block);
    else if (block->Color == BlockColor::Unusable)
      System.SavedUnusableBlocks.push_back(block);
  }
  board.SaveBlockLayout();
}

bool BFFullStepDown::DryRunFullStepDown() {
  const bool side = System.SlidePlusSideFirst;
  const bool result = FullStepDown();
  System.SlidePlusSideFirst = side;
  return result;
}

void BFFullStepDown::EndDryRun() {
  if (System.Board == nullptr) return;
  for (BFBoardBlock* block : System.SavedEmptyBlocks) block->Reset();
  for (BFBoardBlock* block : System.SavedUnusableBlocks) {
    block->Reset();
    block->Color = BlockColor::Unusable;
  }
  System.SavedEmptyBlocks.clear();
  System.SavedUnusableBlocks.clear();
  Board().RestoreBlockLayout();
  System.DummySupplyOn = false;
}
