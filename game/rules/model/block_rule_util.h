#pragma once
// Small shared rules about block kinds and straight runs of matching blocks.
#include "game/data/board_types.h"

#include <vector>

class BFBoardBlock;
class BFBoardModel;

class BFBlockRuleUtil {
 public:
  // {a, b} and {c, d} are the same unordered pair.
  static bool IsKindPair(BlockKind a, BlockKind b, BlockKind c, BlockKind d) {
    return (a == c && b == d) || (a == d && b == c);
  }
  // Appends the straight run of matching blocks from (x, y) (included) in direction (dx, dy).
  // Jokers line up with any colour; a run that starts with Jokers takes the colour of its
  // first other block. Stops at a closed cell.
  static void CollectRun(const BFBoardModel* board, int32_t x, int32_t y, int32_t dx, int32_t dy, BlockColor colour,
                         std::vector<BFBoardBlock*>& blocks);
  static void AppendDistinct(std::vector<BFBoardBlock*>* target, const std::vector<BFBoardBlock*>* source);
  // Kinds whose supply is limited by the missions.
  static bool IsLimitedSupplyKind(BlockKind kind);
  // Kinds counted once per turn when supplied or destroyed.
  // Inline: every draw of a supply asks it.
  static bool IsTurnCountedKind(BlockKind kind) {
    return kind == BlockKind::G_Duck1x1 || kind == BlockKind::G_RabbitCandyBox || kind == BlockKind::G_CarpetBundle ||
           kind == BlockKind::G_Flowerpot;
  }
  static bool IsDuckKind(BlockKind kind) { return kind == BlockKind::G_Duck1x1 || kind == BlockKind::G_Duck2x2; }
  static bool IsBubbleProp(BlockPropKind prop) { return prop == BlockPropKind::Bubble; }
  // A gimmick that starts with more than 5 hit points is immune to plain hits.
  static bool IsImmuneHP(int32_t hp) { return hp > 5; }
};
