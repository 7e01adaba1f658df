// Making the block views of a board, and the operations that touch every view at once.
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_director.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"

// Takes pooled snapshots of the board's blocks, makes a view from each, and runs operations over
// the finished views. Both creation forms reset the registry's cell grid first and release each
// snapshot once it is used, even when no view could be made. Overlays are refreshed only after the
// views, because their masks are read from them. The bulk operations reach views by index, by cell
// or by a block's uid, and do nothing to views without a registry.
BFBlockEventList BFBoardDirector::BoardSnapshot() const {
  BFBlockEventList snapshots;
  if (m_Board == nullptr) return snapshots;
  snapshots.reserve(static_cast<size_t>(m_Board->Width() * m_Board->Height()));
  // The whole grid, rows above and below the window included.
  for (int32_t x = 0; x < m_Board->Width(); ++x) {
    for (int32_t y = 0; y < m_Board->Height(); ++y) {
      if (const BFBoardBlock* block = m_Board->GetBlock(x, y))
        if (BFBlockEvent* snapshot = BFBlockEvent::Create(block, 0.0f)) snapshots.push_back(snapshot);
    }
  }
  return snapshots;
}

void BFBoardDirector::CreateViewsForBoard() {
  // Tested before the snapshots are taken, so a suspended director borrows nothing from their
  // pool.
  if (m_Suspended) return;
  CreateViews(BoardSnapshot());
  RefreshAllCellOverlays();
}

void BFBoardDirector::ReleaseAllViews() {
  if (m_Registry != nullptr) m_Registry->ReleaseAllViews();
}

// All snapshots are taken before the first view is made; only the making of the views and the
// overlays is spread.
engine::Routine BFBoardDirector::CreateViewsForBoardSpread() {
  co_await CreateViewsSpread(BoardSnapshot());
  co_await RefreshAllCellOverlaysSpread();
}

BFBlockView* BFBoardDirector::CreateView(uint32_t uid) {
  if (uid == 0 || m_Registry == nullptr) return nullptr;
  m_Registry->CreateView(uid);
  return m_Registry->FindByUid(uid);
}

// The list is const but its snapshots are used up: the caller must not touch or release them
// afterwards.
void BFBoardDirector::CreateViews(const BFBlockEventList& snapshots) {
  if (m_Registry != nullptr) m_Registry->ResetCellGrid();
  const bool multiRound = m_Board != nullptr && m_Board->IsMultiRound();
  for (BFBlockEvent* snapshot : snapshots) {
    if (snapshot == nullptr) continue;
    if (m_Registry != nullptr && m_Board != nullptr) m_Registry->CreateViewFor(*snapshot, *m_Board, multiRound, true);
    BFBlockEvent::Release(snapshot);
  }
}

// The list is taken by value so that the routine owns it across its waits; a reference could
// outlive the caller's list.
engine::Routine BFBoardDirector::CreateViewsSpread(BFBlockEventList snapshots) {
  // A routine ended early (its host went) still gives back the snapshots it did not reach.
  struct Rest {
    BFBlockEventList& List;
    // Index of the first snapshot not yet taken. If the routine is destroyed at the wait after the
    // fifth of 12, Next is 5 and the destructor releases entries 5 to 11; after a full run it
    // finds none.
    size_t Next = 0;
    ~Rest() {
      for (size_t i = Next; i < List.size(); ++i)
        if (List[i] != nullptr) BFBlockEvent::Release(List[i]);
    }
  } rest{snapshots};
  if (m_Registry != nullptr) m_Registry->ResetCellGrid();
  const bool multiRound = m_Board != nullptr && m_Board->IsMultiRound();
  int32_t sinceWait = 0;
  while (rest.Next < snapshots.size()) {
    // Next moves on before the snapshot is used, so the destructor cannot release the same one a
    // second time.
    if (BFBlockEvent* snapshot = snapshots[rest.Next++]) {
      if (m_Registry != nullptr && m_Board != nullptr)
        m_Registry->CreateViewFor(*snapshot, *m_Board, multiRound, false);
      BFBlockEvent::Release(snapshot);
    }
    // Null entries count too. Twelve entries make groups of 5, 5 and 2, the last followed by the
    // wait below the loop; ten entries make two groups and skip that wait.
    if (++sinceWait == kViewsPerFrame) {
      sinceWait = 0;
      co_await engine::EndOfFrame{};
    }
  }
  if (sinceWait > 0) co_await engine::EndOfFrame{};
}

// --- every view at once ---

namespace {
template <class Fn>
void ForEachView(const BFBlockViewRegistry* registry, Fn&& fn) {
  if (registry == nullptr) return;
  // The count is read again at each step, so fn should not create or release views: the indices
  // could shift under the loop.
  for (int32_t i = 0; i < registry->ViewCount(); ++i) fn(*registry->GetViewByIndex(i));
}
}  // namespace

void BFBoardDirector::RefreshAllViews() {
  if (m_Suspended) return;
  ForEachView(m_Registry, [](BFBlockView& v) { v.CancelPossibleSwap(); });
}

void BFBoardDirector::StopFrogHighlights() {
  if (m_Suspended) return;
  ForEachView(m_Registry, [](BFBlockView& v) { v.StopFrogEffects(); });
}

void BFBoardDirector::HighlightFrogsInRow(int32_t y) {
  if (m_Suspended || m_Registry == nullptr || m_Board == nullptr) return;
  // Starts at column 0 and not at MinX, so columns left of the window are included.
  for (int32_t x = 0; x < m_Board->MaxX(); ++x)
    if (BFBlockView* view = m_Registry->GetViewAtCell(x, y)) view->PlayFrogHighlight();
}

void BFBoardDirector::FlagBlockViews(const std::vector<BFBoardBlock*>* blocks) {
  if (blocks == nullptr || m_Registry == nullptr) return;
  bool cement = false;
  for (const BFBoardBlock* block : *blocks) {
    if (block == nullptr) continue;
    if (BFBlockView* view = m_Registry->FindByUid(block->Uid)) view->SetGrayMode(true);
    // Read from the block, so a cement block without a view still counts. One is enough to grey
    // every cement overlay shown on the grid, not just those around it.
    cement = cement || block->PropExt == BlockPropExtKind::Cement;
  }
  if (cement) SetCementOverlaysGray(true);
}

// Views are found through the blocks now inside the window. The cement overlays are cleared in any
// case, even without a board.
void BFBoardDirector::ClearGrayViews() {
  if (m_Board != nullptr && m_Registry != nullptr) {
    for (int32_t x = m_Board->MinX(); x < m_Board->MaxX(); ++x) {
      for (int32_t y = m_Board->MinY(); y < m_Board->MaxY(); ++y) {
        const BFBoardBlock* block = m_Board->GetBlock(x, y);
        if (block == nullptr) continue;
        if (BFBlockView* view = m_Registry->FindByUid(block->Uid)) view->SetGrayMode(false);
      }
    }
  }
  SetCementOverlaysGray(false);
}

void BFBoardDirector::SetCementOverlaysGray(bool on) {
  if (m_Overlays == nullptr) return;
  for (int32_t y = 0; y < m_Overlays->OverlayHeight(); ++y) {
    for (int32_t x = 0; x < m_Overlays->OverlayWidth(); ++x)
      if (m_Overlays->IsOverlayShown(x, y, BFOverlayFamily::Cement))
        m_Overlays->SetOverlayGray(x, y, BFOverlayFamily::Cement, on);
  }
}

void BFBoardDirector::StopIdleParticles() {
  ForEachView(m_Registry, [](BFBlockView& v) { v.SetActiveIdleParticle(false); });
}

// Sets every view either way, so rows that left the range are hidden by the same call. With top 3
// and bottom 8, rows 2 to 8 show.
void BFBoardDirector::ShowViewsInRows(int32_t top, int32_t bottom) {
  ForEachView(m_Registry, [top, bottom](BFBlockView& v) { v.SetActiveRootObject(top - 1 <= v.Y && v.Y <= bottom); });
}
