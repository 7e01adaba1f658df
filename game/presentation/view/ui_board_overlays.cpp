/*
 * Forwards overlay calls made through IBFCellOverlayGrid to the overlay views of an attached
 * board. Each call takes the board from m_Board, looks up the view at (x, y) and acts on that
 * view's visual for the given family. With no board attached or no view at the position, queries
 * answer 0 or false and changes do nothing. Showing is the one path that can make a visual;
 * hiding, greying and testing work on one that is already there.
 */
#include "game/presentation/view/ui_board_overlays.h"

#include "engine/ui/panel.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_cell_object.h"
#include "game/presentation/view/ui_cell_type_object.h"

namespace {
// Pairs with PrefixOf: a family needs a case in both, one to pick the visual and one to name its
// tile. Neither switch has a default label, so a compiler that checks enum switches can point out
// a missing case.
CellTypeObjectExType TypeOf(BFOverlayFamily family) {
  switch (family) {
    case BFOverlayFamily::Jelly:
      return CellTypeObjectExType::Jelly;
    case BFOverlayFamily::Brick:
      return CellTypeObjectExType::Brick;
    case BFOverlayFamily::LinkBrick:
      return CellTypeObjectExType::LinkBrick;
    case BFOverlayFamily::Chocolate:
      return CellTypeObjectExType::Chocolate;
    case BFOverlayFamily::Cement:
      return CellTypeObjectExType::Cement;
  }
  return CellTypeObjectExType::None;
}

std::string_view PrefixOf(BFOverlayFamily family) {
  switch (family) {
    case BFOverlayFamily::Jelly:
      return "Jelly";
    case BFOverlayFamily::Brick:
      return "Brick";
    case BFOverlayFamily::LinkBrick:
      return "LinkBrick";
    case BFOverlayFamily::Chocolate:
      return "Chocolate";
    case BFOverlayFamily::Cement:
      return "Cement";
  }
  return {};
}
}  // namespace

void BFUIBoardOverlays::Attach(BFUIBoard* board) { m_Board = board; }

// Zero without a board, so a loop bounded by the two sizes runs no steps on a detached grid.
int32_t BFUIBoardOverlays::OverlayWidth() const {
  const BFUIBoard* board = m_Board.Get();
  return board != nullptr ? board->CellExSizeX() : 0;
}

int32_t BFUIBoardOverlays::OverlayHeight() const {
  const BFUIBoard* board = m_Board.Get();
  return board != nullptr ? board->CellExSizeY() : 0;
}

bool BFUIBoardOverlays::HasOverlay(int32_t x, int32_t y) const {
  const BFUIBoard* board = m_Board.Get();
  return board != nullptr && board->GetCellObjectEx(x, y) != nullptr;
}

void BFUIBoardOverlays::ShowOverlay(int32_t x, int32_t y, BFOverlayFamily family, CornerMask mask) {
  BFUIBoard* board = m_Board.Get();
  BFUICellObjectEx* overlay = board != nullptr ? board->GetCellObjectEx(x, y) : nullptr;
  if (overlay == nullptr) return;
  const CellTypeObjectExType type = TypeOf(family);
  // Must come before the lookup below, because the visual may not exist until its first show. It
  // also runs ResetInfo on each show, so the tile name is set afterwards.
  overlay->ShowCellTypeObjectType(type);
  BFUICellTypeObjectEx* visual = overlay->FindCellTypeObject(type);
  if (visual == nullptr) return;
  // The corner mask goes into the tile name as a plain number beside the family's prefix, so a
  // changed mask needs another ShowOverlay call to change the picture.
  visual->SetSpriteName(BFBoardSpriteNames::OverlayName(PrefixOf(family), static_cast<int32_t>(mask)));
  // Cement covers the blocks it sits on, so it hangs above the block panel.
  if (family == BFOverlayFamily::Cement)
    if (engine::Panel* high = board->CellObjectExHighPanel()) visual->SetHighDepthParent(high->GetTransform());
}

void BFUIBoardOverlays::HideOverlay(int32_t x, int32_t y, BFOverlayFamily family) {
  BFUIBoard* board = m_Board.Get();
  if (BFUICellObjectEx* overlay = board != nullptr ? board->GetCellObjectEx(x, y) : nullptr)
    overlay->HideCellTypeObjectType(TypeOf(family));
}

bool BFUIBoardOverlays::IsOverlayShown(int32_t x, int32_t y, BFOverlayFamily family) const {
  const BFUIBoard* board = m_Board.Get();
  const BFUICellObjectEx* overlay = board != nullptr ? board->GetCellObjectEx(x, y) : nullptr;
  return overlay != nullptr && overlay->IsShowCellTypeObjectType(TypeOf(family));
}

// Looks the visual up without making one, so greying a family that was never shown at this corner
// has no effect. The visual need not be visible: a hidden one is still found and changed.
void BFUIBoardOverlays::SetOverlayGray(int32_t x, int32_t y, BFOverlayFamily family, bool gray) {
  BFUIBoard* board = m_Board.Get();
  BFUICellObjectEx* overlay = board != nullptr ? board->GetCellObjectEx(x, y) : nullptr;
  if (overlay == nullptr) return;
  if (BFUICellTypeObjectEx* visual = overlay->FindCellTypeObject(TypeOf(family))) visual->SetGrayScale(gray);
}
