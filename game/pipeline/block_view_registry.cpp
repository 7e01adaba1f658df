/*
 * Ties the model's blocks to pooled views and finds those views by uid or by cell. m_Views owns
 * the views, while the active list, the cell grid and the recycle queue hold plain pointers to
 * them. A view leaves the queue when a uid needs one, is placed on a cell, and is stepped by
 * UpdateFrame. Hiding does not free it: it keeps its uid and cell until RecycleHiddenViews or
 * ReleaseAllViews returns it to the queue. CheckAgainstModel compares the result with the model
 * and can put it right.
 */
#include "game/pipeline/block_view_registry.h"

#include "game/pipeline/block_widget.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/gimmick_view_states.h"
#include "game/pipeline/gimmick_widget.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"

#include <algorithm>

bool BFBlockViewRegistry::Setup(const BFBoardLayout* layout, float idleStartDelay) {
  // The layout and the delay are stored before the prewarm loop, because CreatePooledView passes
  // both to each new view.
  m_Layout = layout;
  m_IdleStartDelay = idleStartDelay;
  m_Active.reserve(256);
  m_Cells.reserve(256);
  m_PendingHides.reserve(64);
  for (int32_t i = 0; i < kPrewarmViews; ++i) m_Recycle.push_back(CreatePooledView());
  return true;
}

void BFBlockViewRegistry::Release() {
  m_PendingHides.clear();
  // Active views hand their widgets back to the source first; the pointers in the queue go next,
  // and m_Views destroys the views last.
  ReleaseAllViews();
  m_Recycle.clear();
  m_Views.clear();
  m_Layout = nullptr;
}

BFBlockView* BFBlockViewRegistry::CreatePooledView() {
  m_Views.push_back(std::make_unique<BFBlockView>());
  // The view lives on the heap, so this pointer stays valid when m_Views grows.
  BFBlockView* view = m_Views.back().get();
  view->Setup(m_Layout, m_IdleStartDelay);
  return view;
}

BFBlockView* BFBlockViewRegistry::TakeFromPool() {
  if (m_Recycle.empty()) return CreatePooledView();
  // Taken from the front while returned views join at the back, so the view that has rested
  // longest is used first.
  BFBlockView* view = m_Recycle.front();
  m_Recycle.pop_front();
  return view;
}

bool BFBlockViewRegistry::CreateView(uint32_t uid) {
  // Refusing zero and duplicates keeps uids unique in m_Active, so the first match in IndexOf is
  // the only one.
  if (uid == 0 || IndexOf(uid) >= 0) return false;
  BFBlockView* view = TakeFromPool();
  // Bind comes before BindWidget, which asks the source for a widget by the view's Uid.
  view->Bind(uid);
  BindWidget(view);
  m_Active.push_back({uid, view});
  return true;
}

void BFBlockViewRegistry::BindWidget(BFBlockView* view) {
  // A view that already has a widget keeps it. Without a source the view has none.
  if (m_WidgetSource == nullptr || view->Widget() != nullptr) return;
  view->SetWidget(m_WidgetSource->AcquireWidget(view->Uid));
}

void BFBlockViewRegistry::UnbindWidget(BFBlockView* view) {
  IBFBlockWidget* widget = view->Widget();
  // The view lets go of the widget before the source gets it back, so it holds no pointer to a
  // widget that may be given out again.
  view->SetWidget(nullptr);
  if (widget != nullptr && m_WidgetSource != nullptr) m_WidgetSource->ReleaseWidget(widget);
}

namespace {
bool IsShownBlock(const BFBoardBlock* block) {
  // A block with a parent is a part of a bigger one and is drawn by the parent's view, not by its
  // own.
  return block != nullptr && block->Uid != 0 && block->ParentUid == 0 && block->Color != BlockColor::Empty &&
         block->Color != BlockColor::Unusable;
}
}  // namespace

void BFBlockViewRegistry::CreateViewsForBoard(const BFBoardModel& model) {
  ReleaseAllViews();
  // Has to follow ReleaseAllViews, which leaves a grid of size zero in which PlaceView would
  // ignore each cell.
  ResetCellGrid();
  const bool multiRound = model.IsMultiRound();
  for (int32_t x = 0; x < model.Width(); ++x) {
    for (int32_t y = 0; y < model.Height(); ++y) {
      const BFBoardBlock* block = model.GetBlock(x, y);
      if (block == nullptr) continue;
      // Each snapshot lives for one cell only: it is created here and released at the end of the
      // same pass.
      BFBlockEvent* snapshot = BFBlockEvent::Create(block, 0.0f);
      if (snapshot == nullptr) continue;
      CreateViewFor(*snapshot, model, multiRound, true);
      BFBlockEvent::Release(snapshot);
    }
  }
}

BFBlockView* BFBlockViewRegistry::CreateViewFor(const BFBlockEvent& snapshot, const BFBoardModel& model,
                                                bool multiRound, bool cuckooRule) {
  if (snapshot.Uid == 0) return nullptr;
  // The result is not needed: for a uid that already has a view nothing is created, and the lookup
  // below finds the existing view to refresh.
  CreateView(snapshot.Uid);
  BFBlockView* view = FindByUid(snapshot.Uid);
  if (view == nullptr) return nullptr;
  const int32_t x = snapshot.Position.X;
  const int32_t y = snapshot.Position.Y;
  const bool shown =
      snapshot.Color != BlockColor::Unusable && snapshot.Color != BlockColor::Empty && snapshot.ParentUid == 0;
  view->SetActive(false);
  view->SetActive(snapshot.Color != BlockColor::Unusable);
  view->SetActiveRootObject(BFBoardUtil::IsRowNearWindow(model, y));
  view->SetVisible(shown);
  view->ApplyBlockEvent(snapshot);
  // ApplyBlockEvent leaves the position alone and PlaceView only registers the cell, so the widget
  // has to be moved separately.
  view->SetCellPosition(static_cast<float>(x), static_cast<float>(y));
  PlaceView(view, x, y);
  view->ResetSpriteDepth();
  if (shown) view->StopAnimation();
  if (multiRound) view->SetActiveIdleParticle(model.IsInWindow(x, y));
  if (snapshot.HitCount > 0) view->HitLevel = snapshot.HitCount;
  // Under the rule a cuckoo shows its figure at 1 HP and enters no state otherwise, whatever its
  // HitCount. Without the rule it opens in the hit state like other blocks that have been hit.
  if (cuckooRule && view->Kind == BlockKind::G_Cuckoo) {
    if (snapshot.GimmickHP == 1) {
      auto* figure = view->GetStateParam<GimmickShowViewStateParam>();
      figure->Set(view->Kind, view->Prop);
      view->ChangeState(BFBlockViewStateType::GimmickShow, figure, false);
    }
  } else if (snapshot.HitCount > 0) {
    auto* hit = view->GetStateParam<GimmickHitViewStateParam>();
    hit->Set(view->HitLevel);
    view->ChangeState(BFBlockViewStateType::GimmickHit, hit, true);
  }
  return view;
}

// Without repair this only counts. With repair the counts still tell what was found before the
// changes. A view can be both misplaced and wrong in look, but a missing one is counted once, as
// missing.
BFViewCheckResult BFBlockViewRegistry::CheckAgainstModel(const BFBoardModel& model, bool repair) {
  BFViewCheckResult result;
  if (repair && (m_GridWidth != model.Width() || m_GridHeight != model.Height())) ResetCellGrid();
  // Uids the model shows, so views of other uids can be found.
  std::vector<uint32_t> shown;
  shown.reserve(static_cast<size_t>(model.Width() * model.Height()));
  for (int32_t y = 0; y < model.Height(); ++y) {
    for (int32_t x = 0; x < model.Width(); ++x) {
      const BFBoardBlock* block = model.GetBlock(x, y);
      if (!IsShownBlock(block) || !BFBoardUtil::IsRowNearWindow(model, y)) continue;
      // The rows next to the window may show their blocks (they slide in from there) but need not.
      shown.push_back(block->Uid);
      if (!model.IsInWindow(x, y)) continue;
      BFBlockView* view = FindByUid(block->Uid);
      if (view == nullptr || !view->IsDrawn()) {
        ++result.Missing;
        if (!repair) continue;
        if (view == nullptr && CreateView(block->Uid)) view = FindByUid(block->Uid);
        // Still null when no view could be created; the block then stays counted as missing.
        if (view == nullptr) continue;
        // Leaves the old state first, so that it cannot go on moving or hiding the view after the
        // repair.
        view->ForceIdle();
        view->DestroyPending = false;
        view->ApplyBlock(*block);
        // PlaceView sets X and Y, which SnapToCell then reads, so the order matters.
        PlaceView(view, x, y);
        view->SnapToCell();
        view->ResetSpriteDepth();
        view->SetActive(true);
        view->SetActiveRootObject(true);
        view->SetVisible(true);
        continue;
      }
      // Compares the registered cell and the cell the widget was last put on. A view in the middle
      // of a move therefore counts as misplaced, and a repair would cut its movement short.
      if (view->X != x || view->Y != y || !view->IsShownAt(x, y)) {
        ++result.Misplaced;
        if (repair) {
          PlaceView(view, x, y);
          view->SnapToCell();
          view->ResetSpriteDepth();
        }
      }
      if (view->Kind != block->Kind || view->Color != block->Color) {
        ++result.WrongLook;
        if (repair) view->ApplyBlock(*block);
      }
    }
  }
  // Sorted for the binary search below.
  std::sort(shown.begin(), shown.end());
  for (const Entry& entry : m_Active) {
    if (!entry.View->IsDrawn() || std::binary_search(shown.begin(), shown.end(), entry.Uid)) continue;
    // A covered part or a block outside the window is not drawn by its own view.
    ++result.Stray;
    if (repair) entry.View->SetVisible(false);
  }
  return result;
}

int32_t BFBlockViewRegistry::IndexOf(uint32_t uid) const {
  if (uid == 0) return -1;
  // A linear search; the index it gives holds only until the active list is next compacted or
  // cleared.
  for (size_t i = 0; i < m_Active.size(); ++i) {
    if (m_Active[i].Uid == uid) return static_cast<int32_t>(i);
  }
  return -1;
}

BFBlockView* BFBlockViewRegistry::FindByUid(uint32_t uid) const {
  const int32_t index = IndexOf(uid);
  return index < 0 ? nullptr : m_Active[static_cast<size_t>(index)].View;
}

BFBlockView* BFBlockViewRegistry::GetViewByIndex(int32_t index) const {
  if (index < 0 || index >= ViewCount()) return nullptr;
  return m_Active[static_cast<size_t>(index)].View;
}

void BFBlockViewRegistry::ResetCellGrid() {
  m_GridWidth = m_Layout != nullptr ? m_Layout->Width() : 0;
  m_GridHeight = m_Layout != nullptr ? m_Layout->Height() : 0;
  m_Cells.assign(static_cast<size_t>(m_GridWidth * m_GridHeight), nullptr);
}

BFBlockView* BFBlockViewRegistry::GetViewAtCell(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= m_GridWidth || y >= m_GridHeight) return nullptr;
  // Cells lie row by row: on a grid 9 wide, cell (2, 3) is at 2 + 3 * 9 = 29.
  return m_Cells[static_cast<size_t>(x + y * m_GridWidth)];
}

void BFBlockViewRegistry::ClearCell(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= m_GridWidth || y >= m_GridHeight) return;
  // Only the grid forgets the view; the view's own X and Y stay as they were.
  m_Cells[static_cast<size_t>(x + y * m_GridWidth)] = nullptr;
}

void BFBlockViewRegistry::Unplace(BFBlockView* view) {
  if (view->X < 0 || view->Y < 0 || view->X >= m_GridWidth || view->Y >= m_GridHeight) return;
  BFBlockView*& slot = m_Cells[static_cast<size_t>(view->X + view->Y * m_GridWidth)];
  // Another view may have taken the slot already. When A at (0, 0) and B at (1, 0) change places,
  // placing A first puts it in B's slot; placing B then must not wipe A out.
  if (slot == view) slot = nullptr;
}

void BFBlockViewRegistry::PlaceView(BFBlockView* view, int32_t x, int32_t y) {
  if (view == nullptr || x < 0 || y < 0 || x >= m_GridWidth || y >= m_GridHeight) return;
  // Frees the old slot while X and Y still name it. A cell outside the grid was turned away above,
  // leaving the view registered where it was.
  Unplace(view);
  view->X = x;
  view->Y = y;
  m_Cells[static_cast<size_t>(x + y * m_GridWidth)] = view;
}

bool BFBlockViewRegistry::HideByUid(uint32_t uid) {
  BFBlockView* view = FindByUid(uid);
  if (view == nullptr) return false;
  // The state is forgotten without its exit running, so nothing it would do on leaving happens
  // here.
  view->ResetInfo();
  view->SetVisible(false);
  return true;
}

bool BFBlockViewRegistry::QueueHide(uint32_t uid) {
  if (FindByUid(uid) == nullptr) return false;
  // The uid is queued rather than the pointer, so a view that has lost this uid by the flush is
  // simply not found.
  m_PendingHides.push_back(uid);
  return true;
}

void BFBlockViewRegistry::FlushPendingHides() {
  // Re-reads the length: a hide may queue further hides in the same flush.
  for (size_t i = 0; i < m_PendingHides.size(); ++i) HideByUid(m_PendingHides[i]);
  m_PendingHides.clear();
}

void BFBlockViewRegistry::UpdateFrame(float deltaTime, float smoothDeltaTime) {
  for (const Entry& entry : m_Active) {
    // Hidden views wait for the recycle; stepping them would only idle blocks nobody sees. A
    // hidden view in a busy state still plays it out, or the turn would wait for it forever.
    if (entry.View->IsVisible() || entry.View->IsBusy()) entry.View->UpdateFrame(deltaTime, smoothDeltaTime);
  }
  // Queued hides wait until the loop is done, so a hide queued by one view's step does not change
  // which views are stepped this frame.
  FlushPendingHides();
}

int32_t BFBlockViewRegistry::RecycleHiddenViews() {
  size_t kept = 0;
  int32_t recycled = 0;
  for (size_t i = 0; i < m_Active.size(); ++i) {
    BFBlockView* view = m_Active[i].View;
    if (view->IsVisible()) {
      // Kept entries move forward in their old order; kept never passes i, so no unread entry is
      // overwritten. With A, hidden B and C, the list becomes A, C and 1 is returned.
      m_Active[kept++] = m_Active[i];
      continue;
    }
    // Comes before Unbind, which drops the cell that Unplace needs to find the slot.
    Unplace(view);
    UnbindWidget(view);
    view->Unbind();
    m_Recycle.push_back(view);
    ++recycled;
  }
  m_Active.resize(kept);
  return recycled;
}

void BFBlockViewRegistry::ReleaseAllViews() {
  for (const Entry& entry : m_Active) {
    entry.View->SetVisible(false);
    UnbindWidget(entry.View);
    entry.View->Unbind();
    m_Recycle.push_back(entry.View);
  }
  m_Active.clear();
  // Clearing the whole grid makes a separate Unplace for each view needless. With the size at
  // zero, cell lookups return null until ResetCellGrid runs.
  m_Cells.clear();
  m_GridWidth = 0;
  m_GridHeight = 0;
}

bool BFBlockViewRegistry::IsAnyViewBusy() const {
  for (const Entry& entry : m_Active) {
    // Hidden views count as well, which matches UpdateFrame still stepping them while they are
    // busy.
    if (entry.View->IsBusy()) return true;
  }
  return false;
}

float BFBlockViewRegistry::GetBlockAnimationLength(uint32_t uid, BlockType type, BlockObjectAnimKind anim) const {
  // The clips live on the block widgets; a view without one, or a widget without clips, has none.
  const IBFGimmickWidget* widget = BFGimmickWidgetOf(FindByUid(uid));
  return widget != nullptr ? widget->GetBlockObjectAnimationLength(type, anim) : 0.0f;
}

engine::Vector2 BFBlockViewRegistry::CellToWorld(BoardCoord cell) const {
  // Without a layout the cell's own coordinates serve as the position, unscaled.
  if (m_Layout == nullptr) return cell.ToVector2();
  return m_Layout->CellToWorld(static_cast<float>(cell.X), static_cast<float>(cell.Y));
}
