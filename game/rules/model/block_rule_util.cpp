/*
 * Walks the board for straight runs of one colour, merges block lists without repeats, and tells
 * which kinds count as limited in supply.
 */
#include "game/rules/model/block_rule_util.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"

#include <algorithm>

void BFBlockRuleUtil::CollectRun(const BFBoardModel* board, int32_t x, int32_t y, int32_t dx, int32_t dy,
                                 BlockColor colour, std::vector<BFBoardBlock*>& blocks) {
  if (board == nullptr) return;
  // A run can never be longer than the grid.
  for (int32_t guard = board->BlockCount(); guard > 0 && board->IsOpenCell(x, y); --guard) {
    BFBoardBlock* block = board->GetBlock(x, y);
    if (block == nullptr) return;
    if (colour != BlockColor::Joker && block->Color != BlockColor::Joker && block->GetMatchColor() != colour) return;
    // The first block that is not a Joker fixes the colour for the rest. Started as Joker over
    // Joker, Red, Joker, Red, Green, the run takes the first four, if all can match, and stops at
    // Green.
    if (colour == BlockColor::Joker) colour = block->GetMatchColor();
    if (!block->CanMatch() || !block->IsColorMatchKind()) return;
    blocks.push_back(block);
    if (dx == 0 && dy == 0) return;  // no direction: the start cell alone
    x += dx;
    y += dy;
  }
}

// Keeps the order of first appearance. The search covers what was just added, so repeats inside
// the source are dropped too.
void BFBlockRuleUtil::AppendDistinct(std::vector<BFBoardBlock*>* target, const std::vector<BFBoardBlock*>* source) {
  if (target == nullptr || source == nullptr) return;
  for (BFBoardBlock* b : *source)
    if (std::find(target->begin(), target->end(), b) == target->end()) target->push_back(b);
}

bool BFBlockRuleUtil::IsLimitedSupplyKind(BlockKind kind) {
  switch (kind) {
    case BlockKind::G_FireFly:
    case BlockKind::G_Duck1x1:
    case BlockKind::G_Butterfly:
    case BlockKind::G_RabbitCandyBox:
    case BlockKind::G_CarpetBundle:
    case BlockKind::G_Pig:
    case BlockKind::G_Flowerpot:
      return true;
    default:
      return false;
  }
}
