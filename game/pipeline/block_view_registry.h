#pragma once
// Owns every block view of one board: made in advance, handed out per block uid, found by
// uid, list position and cell, stepped once per frame and taken back at the end. Views are
// never destroyed during a stage; they go back to a recycle queue.
//
// A hidden view keeps its uid and its place until a safe point: RecycleHiddenViews, called
// at turn start while the director is idle (no handler can still hold a view), gives hidden
// views back, so a long stage holds about as many views as blocks are shown at once.
#include "game/pipeline/block_view.h"
#include "game/pipeline/presentation_sinks.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class BFBlockEvent;
class BFBoardLayout;
class BFBoardModel;
class IBFBlockWidgetSource;

// What the consistency check found: views that did not show their model block.
struct BFViewCheckResult {
  // Shown blocks without a shown view, and shown views whose block is gone.
  int32_t Missing = 0;
  int32_t Stray = 0;
  // Views on another cell than their block, or showing another kind or colour.
  int32_t Misplaced = 0;
  int32_t WrongLook = 0;
  int32_t Total() const { return Missing + Stray + Misplaced + WrongLook; }
};

class BFBlockViewRegistry final : public IBFBoardViewQuery {
 public:
  static constexpr int32_t kPrewarmViews = 100;

  // Makes the prewarmed views. The idle start delay is handed to every view.
  bool Setup(const BFBoardLayout* layout, float idleStartDelay);
  void Release();
  // Where bound views get their widgets; without one views have none. Views bound already
  // keep what they have.
  void SetWidgetSource(IBFBlockWidgetSource* source) { m_WidgetSource = source; }

  // Every view back, then one per block of the model's grid (columns outer), each made by
  // CreateViewFor; the director's CreateViewsForBoard does the same and draws the overlays.
  void CreateViewsForBoard(const BFBoardModel& model);
  // The view of one block snapshot: bound, placed on its cell and drawn. A covered part or an
  // empty cell gets an invisible view, an unusable cell an inactive one; rows away from the
  // window (IsRowNearWindow) hide their visuals, and on multi-round boards only views inside
  // the window keep their idle particle. A gimmick with hits opens in its hit state, except
  // that with cuckooRule a cuckoo opens showing its figure when its hp is 1. Null for uid 0.
  BFBlockView* CreateViewFor(const BFBlockEvent& snapshot, const BFBoardModel& model, bool multiRound, bool cuckooRule);
  // Compares every shown block of the model with its view (shown, cell, kind, colour). With
  // repair, a view is made, moved, redrawn or hidden to match. Only safe while nothing plays.
  BFViewCheckResult CheckAgainstModel(const BFBoardModel& model, bool repair);

  bool CreateView(uint32_t uid);
  BFBlockView* FindByUid(uint32_t uid) const;
  BFBlockView* GetViewByIndex(int32_t index) const;
  int32_t ViewCount() const { return static_cast<int32_t>(m_Active.size()); }
  // Views made so far, handed out or pooled.
  int32_t CreatedCount() const { return static_cast<int32_t>(m_Views.size()); }
  int32_t PooledCount() const { return static_cast<int32_t>(m_Recycle.size()); }

  void ResetCellGrid();
  BFBlockView* GetViewAtCell(int32_t x, int32_t y) const;
  void ClearCell(int32_t x, int32_t y);
  // Whatever the slot held is overwritten; the view's old slot is emptied only if it still
  // holds this view.
  void PlaceView(BFBlockView* view, int32_t x, int32_t y);

  // Forgets the view's state and hides it; it stays registered until the next recycle.
  bool HideByUid(uint32_t uid);
  // Hides after every view has been stepped this frame.
  bool QueueHide(uint32_t uid);
  void FlushPendingHides();
  void UpdateFrame(float deltaTime, float smoothDeltaTime);
  // Gives every hidden view back to the recycle queue; returns how many.
  int32_t RecycleHiddenViews();
  void ReleaseAllViews();

  // --- what the director asks ---
  bool HasView(uint32_t uid) const override { return FindByUid(uid) != nullptr; }
  bool IsAnyViewBusy() const override;
  float GetBlockAnimationLength(uint32_t uid, BlockType type, BlockObjectAnimKind anim) const override;
  engine::Vector2 CellToWorld(BoardCoord cell) const override;

 private:
  struct Entry {
    uint32_t Uid = 0;
    BFBlockView* View = nullptr;
  };
  BFBlockView* CreatePooledView();
  BFBlockView* TakeFromPool();
  int32_t IndexOf(uint32_t uid) const;
  void Unplace(BFBlockView* view);

  void BindWidget(BFBlockView* view);
  void UnbindWidget(BFBlockView* view);

  const BFBoardLayout* m_Layout = nullptr;
  IBFBlockWidgetSource* m_WidgetSource = nullptr;
  float m_IdleStartDelay = 0.0f;
  int32_t m_GridWidth = 0;
  int32_t m_GridHeight = 0;
  std::vector<std::unique_ptr<BFBlockView>> m_Views;
  // Handed-out views by uid, in creation order.
  std::vector<Entry> m_Active;
  std::vector<BFBlockView*> m_Cells;
  std::deque<BFBlockView*> m_Recycle;
  std::vector<uint32_t> m_PendingHides;
};
