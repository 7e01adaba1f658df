#pragma once
// The narrow face of the board director that code outside the phase machine holds (handlers,
// skill executors, the spread rules): follow-up records, the fish's flight time, rows of views
// shown on multi-round boards, a snapshot pushed into its view, and the redraw of the cell
// overlays whose corner shape depends on the neighbouring blocks.
//
// Also the face of the board view's overlay grid that the redraw paints: the director finds
// out which corner tile each overlay needs, the board view knows the sprites.
#include "game/pipeline/corner_masks.h"
#include "game/rules/records/render_event.h"
#include "game/data/board_types.h"

#include <cstdint>

class BFBlockEvent;
class BFBlockView;

// The overlay families the director redraws from the block views.
enum class BFOverlayFamily : int32_t { Jelly = 0, Brick = 1, LinkBrick = 2, Chocolate = 3, Cement = 4 };

// The board view's grid of corner overlays: one column and one row more than the board.
class IBFCellOverlayGrid {
 public:
  virtual ~IBFCellOverlayGrid() = default;
  virtual int32_t OverlayWidth() const = 0;
  virtual int32_t OverlayHeight() const = 0;
  // False where the grid has no overlay (every position outside it included).
  virtual bool HasOverlay(int32_t x, int32_t y) const = 0;
  // Shows the family's tile for the mask (never 15); cement is hung under the high panel.
  virtual void ShowOverlay(int32_t x, int32_t y, BFOverlayFamily family, CornerMask mask) = 0;
  virtual void HideOverlay(int32_t x, int32_t y, BFOverlayFamily family) = 0;
  virtual bool IsOverlayShown(int32_t x, int32_t y, BFOverlayFamily family) const = 0;
  virtual void SetOverlayGray(int32_t x, int32_t y, BFOverlayFamily family, bool gray) = 0;
};

// The operations in slot order; BFBoardDirector implements them.
class IBoardEventSink {
 public:
  virtual ~IBoardEventSink() = default;
  virtual BFRenderEvent* CreateEvent(BFRenderEventType type) = 0;
  virtual bool SubmitEvent(BFRenderEvent* record) = 0;
  virtual void EmitSwapSuccess(uint32_t uidA, uint32_t uidB) = 0;
  virtual void UpdateFrame() = 0;
  virtual CornerMask PropCornerMask(int32_t x, int32_t y, bool windowCheck, BlockPropKind prop) const = 0;
  virtual CornerMask KindCornerMask(int32_t x, int32_t y, bool windowCheck, BlockKind kind) const = 0;
  virtual SideMask MushroomSideMask(int32_t x, int32_t y, const BFBlockView* view, BlockKind kind) const = 0;
  virtual float GetFishTravelTime(BoardCoord from, BoardCoord to) const = 0;
  virtual void ShowViewsInRows(int32_t top, int32_t bottom) = 0;
  // Rectangles are x0 <= x < x1, y0 <= y < y1 over the overlay grid (the mushroom refresh:
  // over board cells); positions without an overlay or view are skipped, so a window may
  // reach past the board's edge.
  virtual void RefreshJellyOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) = 0;
  virtual void RefreshBrickOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) = 0;
  virtual void RefreshLinkBrickOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) = 0;
  virtual void RefreshCementOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) = 0;
  virtual void RefreshChocolateOverlays(int32_t x0, int32_t x1, int32_t y0, int32_t y1) = 0;
  virtual void RefreshMushroomSprites(int32_t x0, int32_t x1, int32_t y0, int32_t y1) = 0;
  // Nothing for null or a uid without a view; the snapshot stays with the caller.
  virtual void ApplyBlockEvent(const BFBlockEvent* snapshot) = 0;
};
