#pragma once
// The computer player's evaluator on a small stage: a play state with missions, a seeded
// generator, an AI point table installed as the program's table, and a scripted simulator
// that scores each candidate by a test's own rule.
#include "game/core/random.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/resolve/ai_swap_evaluator.h"

#include "engine/core/singleton_registry.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Plays nothing: hands each candidate to the test's rule and remembers what it saw.
class ScriptedSimulator final : public IBFSwapSimulator {
 public:
  using Rule = std::function<void(BFAISwapEvaluator&, SwapSimulationTally&, size_t index)>;

  void SimulateCandidate(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate, BFAIStrategyType mode) override {
    Modes.push_back(mode);
    Seen.push_back(&candidate);
    if (rule) rule(evaluator, candidate, Seen.size() - 1);
  }

  Rule rule;
  std::vector<BFAIStrategyType> Modes;
  // Every candidate simulated, in call order; the tallies stay readable after the choice.
  std::vector<SwapSimulationTally*> Seen;
};

class AIEvaluatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table = std::make_shared<BFAICategory>();
    table->GimmickMultiplyPoint = 3;
    table->FishMultiplyPoint = 5;
    table->BestYLowPosPoint = 40;
    BFSingleton<BFAICategory>::SetInstance(table);
    profile = std::make_shared<BFAIData>();
    random.SetSeed(77);
    board.InitBoard(9, 9, 0, 0, 0, 0, 0, 0, false, false, false, 9, false, false);
    play.MovesLeft = 20;
    Init();
  }
  void TearDown() override { engine::SingletonRegistry::Get().Clear(); }

  void Init() {
    ASSERT_TRUE(evaluator.Init(&play, nullptr, nullptr, &board, &random, nullptr, nullptr, nullptr, profile, nullptr));
    evaluator.SetSimulator(&simulator);
  }

  void AddRow(BFAIPointType type, int32_t point, BlockKind kind = BlockKind::None, BlockKind kind2 = BlockKind::None,
              BlockPropKind prop = BlockPropKind::None, BlockPropExtKind propExt = BlockPropExtKind::None,
              CellLayerKind layer = CellLayerKind::None, int32_t value01 = 0) {
    auto row = std::make_shared<BFAIBlockPointData>();
    row->PointType = type;
    row->Point = point;
    row->BlockTypeExt = kind;
    row->BlockTypeExt2 = kind2;
    row->BlockPropType = prop;
    row->BlockPropTypeExt = propExt;
    row->CellType = layer;
    row->Value01 = value01;
    table->AIBlockPointDataList.push_back(row);
  }

  BFMissionTarget& AddMission(int32_t count, BlockColor colour, BlockKind kind,
                              BlockPropKind prop = BlockPropKind::None, CellLayerKind layer = CellLayerKind::None,
                              bool animal = false) {
    BFMissionTarget target;
    target.Setup(count, colour, kind, prop, BlockPropExtKind::None, layer, animal);
    play.Missions.push_back(target);
    return play.Missions.back();
  }

  MatchGroup* Group(MatchShape shape, BoardCoord source, BoardCoord target) {
    MatchGroup& g = groups.emplace_back();
    g.Set(shape, std::nullopt, 0, source, target, nullptr);
    return &g;
  }

  // Line3 candidates on separate swaps, candidate i scored points[i]; the simulator's record
  // starts over, so its indices are build positions.
  void ScoredMoves(const std::vector<int32_t>& points) {
    simulator.Seen.clear();
    simulator.Modes.clear();
    std::vector<MatchGroup*> moves;
    for (size_t i = 0; i < points.size(); ++i) {
      const int32_t y = static_cast<int32_t>(i % 8);
      const int32_t x = static_cast<int32_t>(i / 8) * 2;
      moves.push_back(Group(MatchShape::Line3, {x, y}, {x + 1, y}));
    }
    evaluator.BuildFromMoves(moves);
    // Row bonus off, so the scores are exactly the given points.
    board.SetHasFallDirections(true);
    simulator.rule = [points](BFAISwapEvaluator&, SwapSimulationTally& c, size_t i) { c.AddRowBonus(points[i]); };
  }

  // Index (in build order) of a simulated candidate.
  size_t IndexOf(const SwapSimulationTally* c) const {
    for (size_t i = 0; i < simulator.Seen.size(); ++i)
      if (simulator.Seen[i] == c) return i;
    return SIZE_MAX;
  }

  std::shared_ptr<BFAICategory> table;
  std::shared_ptr<BFAIData> profile;
  BFRandom random;
  BFBoardModel board;
  BFStagePlayState play;
  ScriptedSimulator simulator;
  std::deque<MatchGroup> groups;
  BFAISwapEvaluator evaluator;
};
