#pragma once
// The board view's corner overlays as the board director paints them: the director reads the
// block views for each vertex's corner mask, this names the family's tile and shows it.
#include "engine/core/ref.h"
#include "game/pipeline/board_event_sink.h"

class BFUIBoard;

class BFUIBoardOverlays final : public IBFCellOverlayGrid {
 public:
  // Null detaches: the grid is then empty.
  void Attach(BFUIBoard* board);

  int32_t OverlayWidth() const override;
  int32_t OverlayHeight() const override;
  bool HasOverlay(int32_t x, int32_t y) const override;
  void ShowOverlay(int32_t x, int32_t y, BFOverlayFamily family, CornerMask mask) override;
  void HideOverlay(int32_t x, int32_t y, BFOverlayFamily family) override;
  bool IsOverlayShown(int32_t x, int32_t y, BFOverlayFamily family) const override;
  void SetOverlayGray(int32_t x, int32_t y, BFOverlayFamily family, bool gray) override;

 private:
  engine::Ref<BFUIBoard> m_Board;
};
