#pragma once
// The first fill of a stage and the re-rolls of blocks. A stage starts with the blocks its data
// places; every other slot is filled so that the board shows no ready-made match and, where
// the stage asks for it, no ready-made special move. During play, new blocks may likewise be
// changed right after they arrive, with a per-stage chance, so that they hand the player no free
// match or special move. A re-roll replaces a block's content by the other candidate rules of
// its supply cell, in a seeded shuffled order, until the unwanted pattern is gone.
#include "game/data/board_types.h"
#include "game/rules/model/board_builder.h"
#include "game/rules/model/stage_map_data.h"
#include "game/rules/model/stage_play_state.h"

#include <cstdint>
#include <functional>
#include <vector>

class BFBoardBlock;
class BFBoardModel;
class BFFullStepDown;
class BFMatchScanner;
class BFStepDownSystem;
class BlockSupplyRule;
class MatchShapeCells;

class BFInitialPlacement {
 public:
  BFInitialPlacement(BFStepDownSystem& system, BFFullStepDown& fulldown);
  BFInitialPlacement(const BFInitialPlacement&) = delete;
  BFInitialPlacement& operator=(const BFInitialPlacement&) = delete;

  BFStepDownSystem& System;
  BFFullStepDown& Fulldown;
  // The assist rate of the matching re-roll of new blocks; none means rate 0.
  const BFStagePlayState* PlayState = nullptr;
  // Scratch of the special-move re-roll; empty between calls.
  std::vector<BoardCoord> GroupNewCells;

  // The first fill by the stage's placement mode, with its re-rolls.
  void PlaceInitialBlocks(const BFStageMapData& map, BFMatchScanner& scanner);
  // What the stage builder runs after PlaceInitialBlocks: the line-of-five re-roll, unless the
  // stage is seeded (its record has a seed or sub-seeds) or opts out; without the force flag it
  // runs by chance (one draw).
  void CheckInitialRainbowMoves(const BFStageMapData& map, bool stageSeeded, BFMatchScanner& scanner);
  // Re-rolls every block that forms a match or opens a line-of-five move.
  void RunWithScanner(BFMatchScanner& scanner);
  // True when the block at (x, y) forms a line of three or a 2 by 2 square with its neighbours.
  bool WouldMatchAt(int32_t x, int32_t y) const;
  // New blocks that lie in a found match are re-rolled, each shape with the stage's chance.
  void RerollMatchedNewBlocks(const std::vector<MatchShapeCells>& shapes, BFMatchScanner& scanner) {
    RerollMatchedNewBlocks(System, PlayState, shapes, scanner);
  }
  // The same over any drop-and-refill system: the match processor runs it after a step down.
  // The chance is the play state's drop-matching assist rate (none: 0, and nothing is drawn).
  static void RerollMatchedNewBlocks(BFStepDownSystem& system, const BFStagePlayState* playState,
                                     const std::vector<MatchShapeCells>& shapes, BFMatchScanner& scanner);
  // New blocks that open a special-making move are re-rolled; right and bottom are exclusive.
  void RerollSpecialMoveNewBlocks(BFMatchScanner& scanner, int32_t left, int32_t right, int32_t top, int32_t bottom);

  // A placeable slot: not NotFill, and an empty record or a second overlay without a block.
  bool IsPlaceableSlot(int32_t x, int32_t y) const;
  // Can take part in a line: no covering overlay but the web, no Cement, can match, colour kind.
  static bool IsMatchCandidate(const BFBoardBlock* block);

 private:
  BFBoardModel& Board() const;
  template <typename Visit>
  void ForEachSlot(Visit&& visit);
  void FillSlots(bool useQueue, bool onlyUnmarked);
  void RerollMatches();
  // RerollMatches' in-place test: WouldMatchAt with the neighbours read from m_MatchKeys.
  bool WouldMatchByKeys(int32_t x, int32_t y) const;
  // A cell's part in a line, as the in-place test sees it: 0 none, else twice its match colour
  // plus one, and one more when it is webbed. Off the window every cell is 0.
  static uint8_t MatchKey(const BFBoardBlock* block);
  void RerollSpecialMoves(BFMatchScanner& scanner, bool rainbow);
  // Tries the candidates of the supply cell at origin on the block until goal holds; the last
  // candidate stays when none does.
  template <typename Goal>
  static bool RerollLoop(BFStepDownSystem& system, BFBoardBlock* block, BoardCoord origin, bool plainSetup,
                         Goal&& goal);

  // The match keys of the grid with a margin of kKeyMargin cells of 0 on every side, so that
  // the in-place test reads every neighbour without a bounds test. Only a re-roll changes a
  // block while RerollMatches runs, and it puts the block's key back.
  static constexpr int32_t kKeyMargin = 2;
  std::vector<uint8_t> m_MatchKeys;
  int32_t m_KeyStride = 0;
};

// The drop-and-refill steps of building a stage board (BFBoardBuilder::Build): the supply, pipe
// mode, fall paths and the first fill with its line-of-five check.
BFBoardBuildHooks MakeStageBuildHooks(BFStepDownSystem& system, BFFullStepDown& fulldown, BFInitialPlacement& placement,
                                      const BFStageMapData& map, bool stageSeeded, BFMatchScanner& scanner);
