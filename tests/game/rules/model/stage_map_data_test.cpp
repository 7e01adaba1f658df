#include "game/rules/model/stage_map_data.h"
#include "engine/core/log.h"
#include "game/core/random.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_builder.h"
#include "game/rules/model/step_down_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::shared_ptr<BFGenDataInfo> Gen(BlockColor colour, int32_t rate, BlockKind kind = BlockKind::Normal) {
  auto g = std::make_shared<BFGenDataInfo>();
  g->BlockType = colour;
  g->BlockTypeExt = kind;
  g->Rate = rate;
  g->GimmickHP = 2;
  g->Value01 = 7;
  g->GenUseType = BlockSupplyPhase::Playing;
  return g;
}

std::shared_ptr<BFBlockInfo> Placed(int32_t x, BlockColor colour) {
  auto b = std::make_shared<BFBlockInfo>();
  b->X = x;
  b->Y = 1;
  b->BlockType = colour;
  b->BlockTypeExt = BlockKind::G_HeartRingBox;
  b->Value01 = 3;
  b->Value02 = 5;
  b->GimmickHP = 4;
  b->PropHP = 6;
  return b;
}

std::shared_ptr<BFLayerTrainRoadInfo> Road(int32_t cells) {
  auto road = std::make_shared<BFLayerTrainRoadInfo>();
  for (int32_t i = 0; i < cells; ++i) {
    auto c = std::make_shared<BFLayerTrainRoadCoordInfo>();
    c->X = i;
    c->Y = 2;
    road->CoordInfoList.push_back(c);
  }
  return road;
}

BFStageData MakeStage(BFPlacementMode mode) {
  BFStageData stage;
  stage.UID = 4711;
  stage.StageMode = StageLimitType::Time;
  stage.PlayerReFulldownRate = 0.1f;
  stage.FinishTimeDropMatchingCheckRateFactor = 0.6f;
  stage.GenInfo = std::make_shared<BFBlockGenInfo>();
  stage.GenInfo->GenList = {Gen(BlockColor::Red, 1), Gen(BlockColor::Green, 1), Gen(BlockColor::Sky, 2)};
  stage.RandomChangeBlockList = {Gen(BlockColor::Orange, 3)};
  stage.SupplyGenQueueList = {Gen(BlockColor::Yellow, 0), Gen(BlockColor::Purple, 0)};
  stage.MissionDataList = {std::make_shared<BFStageMissionData>()};
  auto& layer = stage.LayerData = std::make_shared<BFLayerData>();
  layer->SizeX = 7;
  layer->SizeY = 9;
  layer->MaxBoardSizeYPerRound = 9;
  layer->CheckFlowerpotInBoardCount = 2;
  layer->BlockFillType = mode;
  layer->BlockList = {Placed(0, BlockColor::Gimmick), Placed(1, BlockColor::Empty), nullptr};
  auto manual = std::make_shared<BFSupplyInfo>();
  manual->X = 3;
  manual->StageSupplyGenType = BlockSupplyMode::Manual;
  manual->GenList = {Gen(BlockColor::Red, 1), Gen(BlockColor::Sky, 3)};
  auto global = std::make_shared<BFSupplyInfo>(*manual);
  global->X = 4;
  global->StageSupplyGenType = BlockSupplyMode::Global;
  layer->SupplyList = {manual, global};
  layer->FrogRoadInfoList = {Road(2), Road(3)};
  layer->WallList = {std::make_shared<BFLayerWallInfo>()};
  return stage;
}

TEST(StageMapData, AFreshRecordIsAnEightByEightBoardWithNothingOnIt) {
  const BFStageMapData map;
  EXPECT_EQ(map.SizeX, 8);
  EXPECT_EQ(map.SizeY, 8);
  EXPECT_EQ(map.BlockFillType, BFPlacementMode::PlacementNotMatch);
  EXPECT_EQ(map.StageMode, StageLimitType::MoveTurn);
  EXPECT_EQ(map.StageUid, 0u);
  EXPECT_FALSE(map.DontCheckCandyRainbow || map.ReplacementOnemoreSwapMatch || map.ReplacementEmptyExcludeSupplyQueue);
  EXPECT_TRUE(map.BlockList.empty() && map.GenList.empty() && map.SupplyList.empty() && map.SupplyQueueList.empty());
  EXPECT_TRUE(map.FulldownDirInfoList.empty() && map.FrogRoadInfoList.empty() && map.MovingWalkInfoList.empty());
  EXPECT_TRUE(map.MissionDataList.empty());
}

TEST(StageMapData, TheFillModeForcesItsFlagsWhateverTheLayerSays) {
  struct Case {
    BFPlacementMode mode;
    bool dontCheckRainbow, onemoreSwap, excludeQueue;
  };
  const Case cases[] = {
      {BFPlacementMode::PlacementNotMatch, false, false, false},
      {BFPlacementMode::PlacementNotOnemoreSwapMatch, true, true, false},
      {BFPlacementMode::PlacementNotMatchExcludeSupplyQueue, false, false, true},
      {BFPlacementMode::FullStepDownDontCheckCandyRainbow, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    BFStageData stage = MakeStage(c.mode);
    BFStageMapData map;
    map.FillFromStage(stage, 25);
    EXPECT_EQ(map.BlockFillType, c.mode);
    EXPECT_EQ(map.DontCheckCandyRainbow, c.dontCheckRainbow);
    EXPECT_EQ(map.ReplacementOnemoreSwapMatch, c.onemoreSwap);
    EXPECT_EQ(map.ReplacementEmptyExcludeSupplyQueue, c.excludeQueue);
  }
}

TEST(StageMapData, FillCopiesTheStageAndConvertsRatesToWeights) {
  BFStageData stage = MakeStage(BFPlacementMode::PlacementNotMatch);
  BFStageMapData map;
  map.FillFromStage(stage, 25);
  EXPECT_EQ(map.StageUid, 4711u);
  EXPECT_EQ(map.StageMode, StageLimitType::Time);
  EXPECT_EQ(map.MaxMoveTurnCount, 25);
  EXPECT_EQ(map.SizeX, 7);
  EXPECT_EQ(map.SizeY, 9);
  EXPECT_EQ(map.CheckFlowerpotInBoardCount, 2);
  EXPECT_FLOAT_EQ(map.PlayerReFulldownRate, 0.1f);
  EXPECT_FLOAT_EQ(map.FinishTimeDropMatchingCheckRateFactor, 0.6f);
  ASSERT_EQ(map.MissionDataList.size(), 1u);
  EXPECT_EQ(map.MissionDataList[0], stage.MissionDataList[0]);  // the record itself, not a copy

  ASSERT_EQ(map.GenList.size(), 3u);
  EXPECT_FLOAT_EQ(map.GenList[0].Weight(), 0.25f);
  EXPECT_FLOAT_EQ(map.GenList[1].Weight(), 0.25f);
  EXPECT_FLOAT_EQ(map.GenList[2].Weight(), 0.5f);
  EXPECT_EQ(map.GenList[2].Color(), BlockColor::Sky);
  EXPECT_EQ(map.GenList[2].GimmickHP(), 2);
  EXPECT_EQ(map.GenList[2].Value01(), 7);
  EXPECT_EQ(map.GenList[2].Phase(), BlockSupplyPhase::Playing);
  ASSERT_EQ(map.RandomChangeBlockList.size(), 1u);
  EXPECT_FLOAT_EQ(map.RandomChangeBlockList[0].Weight(), 1.0f);

  // Only a Manual supply cell gets rules of its own.
  ASSERT_EQ(map.SupplyList.size(), 2u);
  ASSERT_EQ(map.SupplyList[0].GenList.size(), 2u);
  EXPECT_FLOAT_EQ(map.SupplyList[0].GenList[1].Weight(), 0.75f);
  EXPECT_EQ(map.SupplyList[1].X, 4);
  EXPECT_TRUE(map.SupplyList[1].GenList.empty());

  // Empty placements are dropped in this mode; the kept one carries every value.
  ASSERT_EQ(map.BlockList.size(), 1u);
  const StageBlockData& b = map.BlockList[0];
  EXPECT_EQ(b.Kind(), BlockKind::G_HeartRingBox);
  EXPECT_EQ(b.Value01(), 3);
  EXPECT_EQ(b.Value02(), 5);
  EXPECT_EQ(b.GimmickHP(), 4);
  EXPECT_EQ(b.PropHP(), 6);
  EXPECT_EQ(b.Y(), 1);

  // A road of two cells does nothing and is left out.
  ASSERT_EQ(map.FrogRoadInfoList.size(), 1u);
  EXPECT_EQ(map.FrogRoadInfoList[0], (std::vector<BoardCoord>{{0, 2}, {1, 2}, {2, 2}}));
  EXPECT_EQ(map.WallList, stage.LayerData->WallList);
}

TEST(StageMapData, ListsAreReplacedOnARefillButPlacementsAndSupplyCellsAdd) {
  BFStageData stage = MakeStage(BFPlacementMode::PlacementWithEmpty);
  BFStageMapData map;
  map.FillFromStage(stage, 10);
  EXPECT_EQ(map.BlockList.size(), 2u);  // this mode keeps the empty placement
  map.FillFromStage(stage, 10);
  EXPECT_EQ(map.BlockList.size(), 4u);
  EXPECT_EQ(map.SupplyList.size(), 4u);
  EXPECT_EQ(map.GenList.size(), 3u);
  EXPECT_EQ(map.FrogRoadInfoList.size(), 1u);
}

TEST(StageMapData, RatesThatDoNotAddUpGiveWeightZeroAndAreLogged) {
  std::vector<BlockSupplyRule> rules = {BlockSupplyRule()};
  EXPECT_TRUE(BFStageMapData::ConvertGenList(rules, nullptr));
  EXPECT_TRUE(rules.empty());

  const BFGenDataList zero = {Gen(BlockColor::Red, 0), nullptr, Gen(BlockColor::Green, 0)};
  const BFGenDataList negative = {Gen(BlockColor::Red, 2), Gen(BlockColor::Green, -5)};
  for (const BFGenDataList* list : {&zero, &negative}) {
    EXPECT_FALSE(BFStageMapData::ConvertGenList(rules, list));
    ASSERT_EQ(rules.size(), 2u);  // the missing entry is skipped
    for (const BlockSupplyRule& r : rules) EXPECT_EQ(r.Weight(), 0.0f);
  }

  // A stage's drawn lists are logged; the queue, whose rates nobody reads, is not.
  BFStageData stage = MakeStage(BFPlacementMode::PlacementNotMatch);
  BFStageMapData quiet;
  {
    engine::ScopedLogCapture log;
    quiet.FillFromStage(stage, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  }
  EXPECT_EQ(quiet.SupplyQueueList.size(), 2u);
  stage.GenInfo->GenList = zero;
  stage.LayerData->SupplyList[0]->GenList = negative;
  BFStageMapData loud;
  engine::ScopedLogCapture log;
  loud.FillFromStage(stage, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("GenList"));
  EXPECT_TRUE(log.Contains("SupplyList"));
}

TEST(StageMapData, AStageWithoutLayerDataKeepsTheDefaultBoard) {
  BFStageData stage = MakeStage(BFPlacementMode::PlacementNotMatch);
  stage.LayerData.reset();
  BFStageMapData map;
  engine::ScopedLogCapture log;
  map.FillFromStage(stage, 12);
  EXPECT_EQ(map.SizeX, 8);
  EXPECT_EQ(map.MaxMoveTurnCount, 12);
  EXPECT_EQ(map.GenList.size(), 3u);
  EXPECT_TRUE(map.BlockList.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(StageMapData, AFilledRecordBuildsTheBoardAndItsSupply) {
  BFStageData stage = MakeStage(BFPlacementMode::PlacementNotMatch);
  stage.LayerData->WallList[0]->CoordX = 2;
  stage.LayerData->WallList[0]->WallType = BFWallType::TopBottom;
  stage.LayerData->WallList.push_back(nullptr);  // a damaged entry is skipped
  BFStageMapData map;
  map.FillFromStage(stage, 25);

  BFBoardModel board;
  BFRandom random;
  random.SetSeed(5);
  BFStepDownSystem system;
  ASSERT_TRUE(system.Init(&board, &random, nullptr));
  BFBoardBuildHooks hooks;
  hooks.ResetSupply = [&] { system.LoadStageSupply(map, !map.FulldownDirInfoList.empty()); };
  hooks.FinishSupplySetup = [&] { system.FinishSupplySetup(); };
  ASSERT_TRUE(BFBoardBuilder::Build(board, map, random, hooks));

  EXPECT_EQ(board.Width(), 7);
  EXPECT_EQ(board.GetCell(2, 0)->Walls, CellWallKind::TopBottom);
  EXPECT_EQ(board.GetBlock(0, 1)->Kind, BlockKind::G_HeartRingBox);
  EXPECT_EQ(board.GetBlock(0, 1)->Value01, 0);
  EXPECT_NE(board.GetBlock(1, 1)->Kind, BlockKind::G_HeartRingBox);  // the dropped empty placement
  const BFBlockSupplyTable* global = system.FindSupplyTable(BlockSupplyMode::Global, 0, 0);
  ASSERT_NE(global, nullptr);
  EXPECT_FLOAT_EQ(global->TotalWeight(), 1.0f);
  const BFBlockSupplyTable* manual = system.FindSupplyTable(BlockSupplyMode::Manual, 3, 0);
  ASSERT_NE(manual, nullptr);
  ASSERT_EQ(manual->Rules().size(), 2u);
  EXPECT_FLOAT_EQ(manual->Rules()[0]->Weight(), 0.25f);
  EXPECT_EQ(system.FindSupplyTable(BlockSupplyMode::Manual, 4, 0), nullptr);
  EXPECT_EQ(system.RandomChangeRules.size(), 1u);
  EXPECT_EQ(system.SupplyQueueCount(), 2);
  EXPECT_EQ(board.RailroadPathCount(), 1);
}

}  // namespace
