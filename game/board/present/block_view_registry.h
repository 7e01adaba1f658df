#pragma once
// Owns every block view of one board: made in advance, handed out per block uid, found by
// uid, list position and cell, stepped once per frame and taken back at the end. Views are
// never destroyed during a stage; they go back to a recycle queue.
//
// A hidden view keeps its uid and its place until a safe point: RecycleHiddenViews, called
// at turn start while the director is idle (no handler can still hold a view), gives hidden
// views back, so a long stage holds about as many views as blocks are shown at once.
#include "game/board/present/block_view.h"
#include "game/board/present/presentation_sinks.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class BFBoardLayout;

class BFBlockViewRegistry final : public IBFBoardViewQuery {
 public:
  static constexpr int32_t kPrewarmViews = 100;

  // Makes the prewarmed views. The idle start delay is handed to every view.
  bool Setup(const BFBoardLayout* layout, float idleStartDelay);
  void Release();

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

  const BFBoardLayout* m_Layout = nullptr;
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
