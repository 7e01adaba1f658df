/*
 * Show fills one list with pooled widgets from a pass over the whole model, and Release empties
 * it, so a pointer from FindByUid holds only until the next Show or Release.
 */
#include "game/presentation/view/ui_board_blocks.h"

#include "game/pipeline/board_layout.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_board.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"

void BFUIBoardBlocks::Show(BFUIBoard& board, const BFBoardLayout& layout, const BFBoardModel& model,
                           IBFBlockTouchReceiver* input) {
  // Without this a second Show would append to the earlier board's widgets.
  Release();
  for (int32_t y = 0; y < model.Height(); ++y)
    for (int32_t x = 0; x < model.Width(); ++x) {
      const BFBoardBlock* block = model.GetBlock(x, y);
      if (block == nullptr || block->Uid == 0 || block->ParentUid != 0) continue;
      if (block->Color == BlockColor::Empty || block->Color == BlockColor::Unusable) continue;
      BFUIBlock* widget = BFUIBlock::CreateAndActive(board.BlockParent());
      if (widget == nullptr) continue;
      widget->SetInfo(block->Uid, input);
      widget->SetParent(board.BlockParent());
      widget->ApplyBlock(*block);
      widget->SetWorldPosition(layout.CellToLocal(static_cast<float>(x), static_cast<float>(y)));
      // The shift grows with the row: y = 3 adds 15, y = 4 adds 20.
      widget->AddSpriteDepth(5 * y);
      // Blocks outside the window still get a widget, only hidden, so Count and FindByUid include
      // them.
      widget->SetVisible(model.IsInWindow(x, y));
      m_Blocks.push_back(widget);
    }
}

void BFUIBoardBlocks::Release() {
  for (BFUIBlock* b : m_Blocks) {
    b->SetVisible(false);
    b->Clear();
    b->DestroyBlockObjectAll();
    b->SetActive(false);
    // Queued last, after the widget is cleared and inactive.
    b->EnqueueCache();
  }
  m_Blocks.clear();
}

BFUIBlock* BFUIBoardBlocks::FindByUid(uint32_t uid) const {
  for (BFUIBlock* b : m_Blocks)
    if (b->BlockUid() == uid) return b;
  // Also reached for a block Show skipped, such as a child part.
  return nullptr;
}
