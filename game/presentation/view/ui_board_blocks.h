#pragma once
// One block widget per shown block of a board, placed at its anchor cell and drawn as the model
// has it; the widgets report touches to one receiver. Blocks that are parts of a multi-cell
// block are drawn by their parent.
#include "game/data/board_types.h"

#include <cstdint>
#include <vector>

class BFBoardLayout;
class BFBoardModel;
class BFUIBlock;
class BFUIBoard;
class IBFBlockTouchReceiver;

class BFUIBoardBlocks {
 public:
  void Show(BFUIBoard& board, const BFBoardLayout& layout, const BFBoardModel& model, IBFBlockTouchReceiver* input);
  // Every widget back to the pool.
  void Release();
  BFUIBlock* FindByUid(uint32_t uid) const;
  int32_t Count() const { return static_cast<int32_t>(m_Blocks.size()); }

 private:
  std::vector<BFUIBlock*> m_Blocks;
};
