#pragma once
// A board written in board text with everything a settle needs: the drop-and-refill system
// with default fall paths, a seeded generator, play state, tuning and the step down itself.
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/full_step_down.h"
#include "game/rules/model/initial_placement.h"
#include "game/rules/model/match_records.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/model/step_down_system.h"
#include "game/stage/board_services.h"
#include "tests/game/rules/model/board_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline BlockSupplyRule Rule(BlockColor colour, float weight = 1.0f, BlockSupplyPhase phase = BlockSupplyPhase::All,
                            BlockKind kind = BlockKind::Normal) {
  return BlockSupplyRule(BlockSupplyMode::Global, colour, kind, BlockPropKind::None, BlockPropExtKind::None, phase,
                         kind == BlockKind::Normal ? 0 : 1, weight, 0, 0, 0, 0, 0);
}

struct StepDownRig {
  std::unique_ptr<BFBoardModel> board;
  BFRandom random;
  BFIngameBoardServices services;
  BFStagePlayState play;
  BFGamePropertyData props;
  BFStepDownSystem system;
  BFFullStepDown fulldown{system};

  // Supply: Purple only, so every new block is known in advance.
  explicit StepDownRig(std::string_view text, std::vector<BlockSupplyRule> supply = {Rule(BlockColor::Purple)})
      : board(MakeBoard(text)) {
    play.SetServices(&services);
    random.SetSeed(777);
    EXPECT_TRUE(system.Init(board.get(), &random, &play, &props));
    fulldown.PlayState = &play;
    fulldown.Properties = &props;
    // In the stage builder's order: loading the supply resets the fall topology.
    BFStageMapData lists;
    lists.GenList = std::move(supply);
    system.LoadStageSupply(lists, false);
    system.FinishSupplySetup();
    system.SetDefaultFallPaths();
  }

  BFBoardBlock* At(int32_t x, int32_t y) const { return board->GetBlock(x, y); }
  std::string Text() const { return BFBoardText::Print(*board); }
  void Portal(BoardCoord src, BoardCoord dest) {
    board->GetCell(src.X, src.Y)->SetPortal(PortalRole::Src, dest);
    board->GetCell(dest.X, dest.Y)->SetPortal(PortalRole::Dest, src);
    board->SetHasPortals(true);
  }
};

// Canonical board text, for comparing with a golden board written with any padding.
inline std::string Canonical(std::string_view text) {
  BFBoardModel board;
  std::string error;
  EXPECT_TRUE(BFBoardText::Parse(text, board, &error)) << error;
  return BFBoardText::Print(board);
}

// A block's fall path, one step per entry: "step:(x,y)>(x,y)" with s for a slide, p through a
// portal and the pipe kind as a digit when set.
inline std::string Path(const BFBoardBlock* block) {
  std::string out;
  for (const BFBlockFallStep& s : block->FallSteps) {
    if (!out.empty()) out += ' ';
    out += fmt::format("{}:({},{})>({},{})", s.Step, s.From.X, s.From.Y, s.To.X, s.To.Y);
    if (s.Slide) out += 's';
    if (s.ThroughPortal) out += 'p';
    if (s.PipeKind != FallStepPipeKind::None) out += std::to_string(static_cast<int32_t>(s.PipeKind));
  }
  return out;
}

// The rig with the move scanner and the placement on top.
struct PlacementRig : StepDownRig {
  BFMatchScanner scanner;
  BFInitialPlacement placement{system, fulldown};

  explicit PlacementRig(std::string_view text,
                        std::vector<BlockSupplyRule> supply = {Rule(BlockColor::Red), Rule(BlockColor::Green),
                                                               Rule(BlockColor::Sky), Rule(BlockColor::Yellow)})
      : StepDownRig(text, std::move(supply)) {
    scanner.Init(board.get());
    placement.PlayState = &play;
  }

  bool AnyMatch() const {
    for (int32_t y = 0; y < board->Height(); ++y)
      for (int32_t x = 0; x < board->Width(); ++x)
        if (placement.WouldMatchAt(x, y)) return true;
    return false;
  }
};
