#pragma once
// Fills a board model from a stage map record in the order the model relies on. The refill
// steps (supply rules, fall paths, first fill) belong to drop and refill and are handed in as
// hooks; an empty hook is skipped.
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_map_data.h"

#include <functional>

class BFRandom;

struct BFBoardBuildHooks {
  std::function<void()> ResetSupply;         // reset drop and refill and give it the supply rules
  std::function<void()> EnableEmptyFill;     // a Pipe layer makes the refill fill empty cells
  std::function<void()> FinishSupplySetup;   // after walls, portals, layers and animals
  std::function<void()> SetFallPaths;        // default or stage fall paths
  std::function<void()> PlaceInitialBlocks;  // first fill and its re-rolls
};

class BFBoardBuilder {
 public:
  // False when the stage's board size is unusable (the board is then empty).
  static bool Build(BFBoardModel& board, const BFStageMapData& map, BFRandom& random,
                    const BFBoardBuildHooks& hooks = {});

  // Colour, kind, overlays, HPs and values of one stage block; a heart-ring box counts down
  // from Value01 - Value02 while Value01Init keeps the stage value.
  static void ApplyStageBlock(BFBoardBlock& block, const StageBlockData& data);
  // Pipe cells and unusable blocks make their cells unusable; every other cell is usable.
  static void ApplyUsability(BFBoardModel& board);
  // Gives every multi-cell anchor its part records on the covered cells.
  static void LinkMultiCellBlocks(BFBoardModel& board);
};
