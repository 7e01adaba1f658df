/*
 * Builds supply rules and fall-direction records for tests, and a rig that binds a
 * BFStepDownSystem to a board parsed from text. The rig's constructor calls Init and optionally
 * sets default fall paths; Load then passes in the supply lists and finishes the set-up.
 */
#pragma once
// A board with its drop-and-refill system, seeded generator, play state and tuning.
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/step_down_system.h"
#include "tests/game/rules/model/board_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

// The mode is fixed to Global, so a test varies just colour, kind, weight, phase and overlays.
inline BlockSupplyRule Rule(BlockColor colour, BlockKind kind = BlockKind::Normal, float weight = 1.0f,
                            BlockSupplyPhase phase = BlockSupplyPhase::All, BlockPropKind prop = BlockPropKind::None,
                            BlockPropExtKind propExt = BlockPropExtKind::None) {
  return BlockSupplyRule(BlockSupplyMode::Global, colour, kind, prop, propExt, phase, 1, weight, 0, 0, 0, 0, 0);
}

// Fall-direction records as the stage table holds them.
struct FallDirSpec {
  int32_t X = 0;
  int32_t Y = 0;
  CellSpawnKind Node = CellSpawnKind::None;
  BoardDirection Direction = BoardDirection::Top;
};
inline std::vector<std::shared_ptr<BFLayerFulldownDirInfo>> FallDirs(std::initializer_list<FallDirSpec> specs) {
  std::vector<std::shared_ptr<BFLayerFulldownDirInfo>> records;
  for (const FallDirSpec& s : specs) {
    auto r = std::make_shared<BFLayerFulldownDirInfo>();
    r->X = s.X;
    r->Y = s.Y;
    r->FullstepDownNodeType = s.Node;
    r->FullstepDownDirType = s.Direction;
    records.push_back(std::move(r));
  }
  return records;
}

struct RefillRig {
  std::unique_ptr<BFBoardModel> board;
  BFRandom random;
  BFStagePlayState play;
  BFGamePropertyData props;
  // Declared last and so destroyed first, while the objects whose addresses Init received still
  // exist.
  BFStepDownSystem system;

  explicit RefillRig(std::string_view text, bool defaultPaths = true) : board(MakeBoard(text)) {
    // The fixed seed gives each rig the same random sequence, so results can be repeated.
    random.SetSeed(20240611);
    EXPECT_TRUE(system.Init(board.get(), &random, &play, &props));
    if (defaultPaths) system.SetDefaultFallPaths();
  }

  // Loads the stage's supply lists and finishes the set-up, as the stage builder does.
  void Load(const BFStageMapData& lists, bool hasFallDirections = false) {
    system.LoadStageSupply(lists, hasFallDirections);
    system.FinishSupplySetup();
  }

  // Comparing this before and after a step shows whether the step used the generator.
  uint64_t Draws() const { return random.DrawCount(); }
};
