// The fall topology of BFStepDownSystem: which cell each cell receives its blocks from, and
// where the walk over those chains starts.
#include "engine/core/log.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/step_down_system.h"
#include "game/rules/model/step_down_system_inline.h"

// Makes every column a chain that starts in the bottom row. Next points against the fall, to the
// cell a block comes from, and Prev points back to the cell it falls into.
void BFStepDownSystem::SetDefaultFallPaths() {
  ChainStarts.clear();
  if (Board == nullptr) return;
  BFBoardModel& board = *Board;
  const int32_t w = board.MaxX();
  const int32_t h = board.Height();
  for (int32_t x = 0; x < w; ++x) {
    if (BFBoardCell* cell = board.GetCell(x, h - 1)) {
      cell->FulldownNodeType = CellSpawnKind::Start;
      ChainStarts.push_back(cell);
    }
  }
  for (int32_t y = h - 1; y >= 0; --y) {
    for (int32_t x = 0; x < w; ++x) {
      BFBoardCell* cell = board.GetCell(x, y);
      if (cell == nullptr) continue;
      cell->NextFulldownCoord = {x, y - 1};
      if (BFBoardCell* source = board.GetCell(x, y - 1)) source->PrevFulldownCoord = {x, y};
    }
  }
}

void BFStepDownSystem::SetFallPaths(const std::vector<std::shared_ptr<BFLayerFulldownDirInfo>>& records) {
  ChainStarts.clear();
  if (Board == nullptr) return;
  BFBoardModel& board = *Board;
  for (const auto& owned : records) {
    if (!owned) continue;
    const BFLayerFulldownDirInfo& record = *owned;
    BFBoardCell* cell = board.GetCell(record.X, record.Y);
    if (cell == nullptr) {
      engine::LogWarning(
          "BFStepDownSystem: 보드 밖의 낙하 방향 기록 ({}, {})을 건너뜁니다 (fall direction off the board)", record.X,
          record.Y);
      continue;
    }
    // The order of the records becomes the order of the chain starts, and so the order in which
    // each ring of the walk is visited.
    if (record.FullstepDownNodeType == CellSpawnKind::Start) ChainStarts.push_back(cell);
    const BoardCoord source = BFBoardUtil::NeighborOnSide({record.X, record.Y}, record.FullstepDownDirType);
    cell->FulldownDirType = record.FullstepDownDirType;
    cell->NextFulldownCoord = source;
    cell->FulldownNodeType = record.FullstepDownNodeType;
    // The back link lives on the source cell. When two records name the same source, the later one
    // keeps it.
    if (BFBoardCell* sourceCell = board.GetCell(source.X, source.Y))
      sourceCell->PrevFulldownCoord = {record.X, record.Y};
  }
}

bool BFStepDownSystem::BeginFrontier() {
  // A copy, because AdvanceFrontier swaps the frontier away while ChainStarts must last for the
  // next walk.
  Frontier = ChainStarts;
  NextFrontier.clear();
  m_FrontierRing = 0;
  return !Frontier.empty();
}

// Replaces each frontier cell by the one that feeds it, so chains that have ended drop out; false
// once none is left.
bool BFStepDownSystem::AdvanceFrontier() {
  NextFrontier.clear();
  if (Board != nullptr)
    for (const BFBoardCell* cell : Frontier)
      if (BFBoardCell* source = Board->GetNextFulldownCell(cell)) NextFrontier.push_back(source);
  Frontier.swap(NextFrontier);
  NextFrontier.clear();
  ++m_FrontierRing;
  // Without a cycle no chain is longer than the board has cells.
  if (!Frontier.empty() && Board != nullptr && m_FrontierRing >= Board->CellCount()) {
    // On a board of 6 cells the longest chain fills rings 0 to 5, so a cell in ring 6 proves a
    // cycle. The warning is given once, but the walk is cut short each time.
    if (!m_CycleLogged) {
      m_CycleLogged = true;
      engine::LogWarning("BFStepDownSystem: 낙하 경로가 순환합니다 (fall directions form a cycle; chain walk ended)");
    }
    Frontier.clear();
  }
  return !Frontier.empty();
}

bool BFStepDownSystem::WalkFrameHolds() const {
  if (!m_WalkMade || Board == nullptr) return false;
  const BFBoardModel& board = *Board;
  // The size is compared as well as the cells: 12 cells laid out 3 by 4 or 4 by 3 would give the
  // kept steps different indexes.
  return board.Width() == m_WalkWidth && board.Height() == m_WalkHeight && ChainStarts == m_WalkStarts &&
         board.Cells() == m_WalkCells;
}

const uint64_t* BFStepDownSystem::WalkSourcesToCheck() const {
  // FullStepDown reads these words by grid index, but they are stored for live cells only. The two
  // agree only when the grid has no null cell: with one at index 1, the word of cell 2 would sit
  // at 1.
  if (!WalkFrameHolds() || m_WalkLiveCells.size() != m_WalkCells.size()) return nullptr;
  return m_WalkSources.data();
}

bool BFStepDownSystem::WalkOrderIsCurrent() const {
  if (!WalkFrameHolds()) return false;
  // Asked before every step down: the sources are compared four at a time, without a branch
  // per cell. The grid's missing cells are left out: the same ones are missing still.
  const BFBoardCell* const* cells = m_WalkLiveCells.data();
  const uint64_t* kept = m_WalkSources.data();
  const size_t n = m_WalkLiveCells.size();
  // Equal words XOR to 0, so a single changed source leaves a bit set here for good.
  uint64_t differs = 0;
  size_t i = 0;
  for (; i + 4 <= n; i += 4)
    differs |= (SourceWord(cells[i]) ^ kept[i]) | (SourceWord(cells[i + 1]) ^ kept[i + 1]) |
               (SourceWord(cells[i + 2]) ^ kept[i + 2]) | (SourceWord(cells[i + 3]) ^ kept[i + 3]);
  for (; i < n; ++i) differs |= SourceWord(cells[i]) ^ kept[i];
  return differs == 0;
}

// Returns the kept walk while grid, starts and sources are unchanged, else rebuilds it in place; a
// rebuild overwrites what an earlier returned reference shows.
const std::vector<BFStepDownSystem::WalkStep>& BFStepDownSystem::WalkOrder() {
  if (WalkOrderIsCurrent()) return m_WalkOrder;
  m_WalkOrder.clear();
  // MakePassSlots has this number in its key, so a new walk also makes it rebuild its slots.
  ++m_WalkVersion;
  m_WalkMade = Board != nullptr;
  if (Board == nullptr) return m_WalkOrder;
  const BFBoardModel& board = *Board;
  m_WalkStarts = ChainStarts;
  m_WalkCells = board.Cells();
  m_WalkLiveCells.clear();
  m_WalkSources.clear();
  m_WalkLiveCells.reserve(board.Cells().size());
  m_WalkSources.reserve(board.Cells().size());
  m_WalkOrder.reserve(board.Cells().size());
  for (const BFBoardCell* cell : board.Cells())
    if (cell != nullptr) {
      m_WalkLiveCells.push_back(cell);
      // Pushed together with the cell, so that both lists share one index in WalkOrderIsCurrent.
      m_WalkSources.push_back(SourceWord(cell));
    }
  m_WalkWidth = board.Width();
  m_WalkHeight = board.Height();
  // The walk of BeginFrontier and AdvanceFrontier, its cycle guard included, on the member
  // frontiers (which nothing else reads between passes).
  for (bool more = BeginFrontier(); more; more = AdvanceFrontier())
    for (BFBoardCell* cell : Frontier) {
      const BoardCoord p = cell->Position;
      // Rings nearest the starts come first, so a hole left by a falling block is reached later in
      // the same pass. On a board 9 wide, cell (2, 3) gets index 29; -1 turns into a huge unsigned
      // number that RunPass finds out of range.
      m_WalkOrder.push_back({cell, board.IsOnGrid(p.X, p.Y) ? p.X + p.Y * board.Width() : -1});
    }
  return m_WalkOrder;
}
