#pragma once
// The stage set-up of the in-game logic, as far as the board needs it: a stage record becomes
// the stage map, the play state is reset and set up and picks the seed, the stage's generator
// is seeded, the board is built with its supply, fall paths and first fill, and shuffled when it
// offers no move. RunStepDown is the settling of the board during play.
//
// Owns every part it wires, so a board can be built without a scene: the stage tool, tests and
// benchmarks use it as it stands. All randomness comes from Random; a build with the same seed
// gives the same board and the same number of draws.
#include "game/core/random.h"
#include "game/data/board_types.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/full_step_down.h"
#include "game/rules/model/initial_placement.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/model/stage_start_info.h"
#include "game/rules/model/step_down_system.h"
#include "game/rules/resolve/shuffle.h"
#include "game/stage/board_services.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class BFStageData;

class BFStageBoardBuilder {
 public:
  // The tuning read by the refill, the first fill and the shuffle; none: the tuning's defaults.
  // The step down writes its diagnostics into it.
  explicit BFStageBoardBuilder(BFGamePropertyData* properties = nullptr);
  BFStageBoardBuilder(const BFStageBoardBuilder&) = delete;
  BFStageBoardBuilder& operator=(const BFStageBoardBuilder&) = delete;

  BFBoardModel Board;
  BFRandom Random;
  // The records, quests and analytics the board reaches through the play state.
  BFIngameBoardServices Services;
  BFStagePlayState PlayState;
  // The launch record of the stage being built: its seeds and its stage map.
  StageStartInfo StartInfo;
  BFStepDownSystem System;
  BFFullStepDown Fulldown{System};
  BFInitialPlacement Placement{System, Fulldown};
  BFMatchScanner Scanner;
  BFBoardShuffle Shuffle;
  // The match processor's report of refilled matches, run after a step down when the stage's
  // drop-matching assist is on. Unset (no processor wired): that assist is skipped.
  std::function<void()> ReportRefillMatches;
  // A block may carry a skill's target mark; the next step down clears every mark. Only an
  // executed skill sets marks (the rules' skill executor raises this), so a step down after
  // a clear with no skill since reads no block outside the window.
  bool SkillTargetsMarked = true;

  // Builds the first board of the stage a launch record names (its stage map, seeds and play
  // state set-up). A seed given here replaces the play state's pick (the pick would also mark a
  // sub-seed as played). False with a message when the stage has no board layout or its size is
  // unusable.
  bool BuildBoard(const StageStartInfo& start, const BFStageData& stage, std::optional<int32_t> seed = std::nullopt,
                  std::string* error = nullptr);
  // The same from the stage alone, through the launch record the launcher makes of it for a
  // normal stage (the stage tool, tests and benchmarks).
  bool BuildBoardFromStage(const BFStageData& stage, std::optional<int32_t> seed = std::nullopt,
                           std::string* error = nullptr);
  // Whether the last build had to shuffle its board to give it a move.
  bool WasShuffled() const { return m_Shuffled; }

  // One settling of the board during play: marks the window's empty records as new, runs the
  // full step down and, when it changed the board, the new-block assists and the counters.
  bool RunStepDown();
  // Its first part alone, for a board a step down would not move: the skill marks cleared and
  // the window's empty records noted as new.
  void NoteNewBlocks();

  // Removes the blocks of the cells (their records become empty slots), for tools and tests.
  // Nothing is removed when a cell is off the board, not a playable cell, or part of a block
  // that covers several cells: false with a message naming the cell.
  bool ClearCells(const std::vector<BoardCoord>& cells, std::string* error = nullptr);

  BFGamePropertyData& Properties() { return *m_Properties; }

 private:
  void RunNewBlockAssists();

  BFGamePropertyData m_DefaultProperties;
  BFGamePropertyData* m_Properties;
  bool m_Shuffled = false;
};
