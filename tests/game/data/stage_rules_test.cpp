// How a stage record turns into what the board plays: forced flags, placed blocks, spawn
// weights, played roads, random-animal candidates and the bytes of the layout checksum.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "record_fixtures.h"

namespace records_test {
namespace {

// The play flags combine the stored flags with those the fill mode forces on. The first half of
// the loop uses a new layer with its flags unset, so what comes out true is due to the mode alone.
TEST(StageRulesTest, FillModeForcesFlagsOnAndNeverOff) {
  struct Case {
    BFPlacementMode Mode;
    bool DontCheckCandyRainbow;
    bool ReplacementOnemoreSwapMatch;
    bool ReplacementEmptyExcludeSupplyQueue;
  };
  // Three of the seven modes force something: PlacementNotOnemoreSwapMatch forces two flags, and
  // the ExcludeSupplyQueue and DontCheckCandyRainbow modes force one each.
  const Case cases[] = {
      {BFPlacementMode::FullStepDown, false, false, false},
      {BFPlacementMode::FullStepDownWithEmpty, false, false, false},
      {BFPlacementMode::PlacementNotMatch, false, false, false},
      {BFPlacementMode::PlacementNotOnemoreSwapMatch, true, true, false},
      {BFPlacementMode::PlacementWithEmpty, false, false, false},
      {BFPlacementMode::PlacementNotMatchExcludeSupplyQueue, false, false, true},
      {BFPlacementMode::FullStepDownDontCheckCandyRainbow, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    BFLayerData layer;
    layer.BlockFillType = c.Mode;
    BFLayerPlayFlags flags = layer.GetPlayFlags();
    EXPECT_EQ(flags.DontCheckCandyRainbow, c.DontCheckCandyRainbow);
    EXPECT_EQ(flags.ReplacementOnemoreSwapMatch, c.ReplacementOnemoreSwapMatch);
    EXPECT_EQ(flags.ReplacementEmptyExcludeSupplyQueue, c.ReplacementEmptyExcludeSupplyQueue);
    // None of the listed modes forces this flag, so it can come only from the stored value.
    EXPECT_FALSE(flags.ForceCheckCandyRainbow);

    // Stored flags that are set stay set whatever the mode.
    layer.IsGenOverMissionBlockCount = layer.IsDuckSupplyNotSameLine = layer.DontCheckCandyRainbow = true;
    layer.ForceCheckCandyRainbow = layer.IsBubbleNotInitGen = layer.IsButterFlyNotInitGen = true;
    layer.ReplacementOnemoreSwapMatch = layer.ReplacementEmptyExcludeSupplyQueue = true;
    // The eight values are positional and stand for the eight flags set above. A mode that
    // assigned its flags instead of adding them would clear some of these.
    EXPECT_EQ(layer.GetPlayFlags(), (BFLayerPlayFlags{true, true, true, true, true, true, true, true}));
  }
}

TEST(StageRulesTest, EmptyBlocksArePlacedOnlyByTheModesThatKeepThem) {
  auto block = [](BlockColor color) {
    auto b = std::make_shared<BFBlockInfo>();
    b->BlockType = color;
    return b;
  };
  struct Case {
    BFPlacementMode Mode;
    bool ExcludeSupplyFlag;
    size_t Placed;
  };
  // Of the four blocks below, two are placed by default and four when empties are kept. Keeping
  // them can come from the mode or from the stored flag: FullStepDown gives 2 without the flag and
  // 4 with it. The last case has the flag off and still gives 4, as its mode forces the flag on.
  const Case cases[] = {
      {BFPlacementMode::FullStepDown, false, 2},       {BFPlacementMode::PlacementNotMatch, false, 2},
      {BFPlacementMode::FullStepDown, true, 4},        {BFPlacementMode::FullStepDownWithEmpty, false, 4},
      {BFPlacementMode::PlacementWithEmpty, false, 4}, {BFPlacementMode::PlacementNotMatchExcludeSupplyQueue, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    BFLayerData layer;
    layer.BlockFillType = c.Mode;
    layer.ReplacementEmptyExcludeSupplyQueue = c.ExcludeSupplyFlag;
    layer.BlockList = {block(BlockColor::Red), block(BlockColor::None), block(BlockColor::Empty),
                       block(BlockColor::Unusable)};
    auto placed = layer.GetPlacedBlocks();
    // Must stop on a wrong count, since front() and back() on an empty vector are undefined.
    ASSERT_EQ(placed.size(), c.Placed);
    // These compare pointers, so the placed blocks are the layer's own objects. When two are
    // placed they are the first and last, Red and Unusable, which means None and Empty were the
    // ones dropped.
    EXPECT_EQ(placed.front(), layer.BlockList.front());
    EXPECT_EQ(placed.back(), layer.BlockList.back());
  }
}

TEST(StageRulesTest, SpawnWeightsAreRatesOverTheirSum) {
  auto list = [](std::vector<int32_t> rates) {
    BFGenDataList gens;
    for (int32_t rate : rates) {
      auto gen = std::make_shared<BFGenDataInfo>();
      gen->Rate = rate;
      gens.push_back(gen);
    }
    return gens;
  };
  auto weights = [](const BFGenDataList& gens) {
    std::vector<float> out;
    for (const auto& w : BFGenWeights(gens)) out.push_back(w.Weight);
    return out;
  };
  // The rates 1 and 3 add up to 4, giving 1/4 and 3/4. Both are exact in binary floating point, so
  // comparing the floats with == works here; rates such as 1 and 2 would need a tolerance.
  EXPECT_EQ(weights(list({1, 3})), (std::vector<float>{0.25f, 0.75f}));
  EXPECT_EQ(weights(list({5})), (std::vector<float>{1.0f}));
  // Nothing to divide by: every entry weighs 0, none is NaN.
  EXPECT_EQ(weights(list({0, 0, 0})), (std::vector<float>{0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(weights(list({})).empty());

  BFGenDataList gens = list({2, 2});
  auto weighted = BFGenWeights(gens);
  // Each weight carries the entry it was computed from, at the same index as in the input list.
  EXPECT_EQ(weighted[1].Gen, gens[1]);
}

TEST(StageRulesTest, RoadsAndWalksOfTwoCellsOrFewerAreNotPlayed) {
  BFLayerData layer;
  // Two is the longest length that is skipped and three the shortest that is played. The layer
  // gathers one road, walk and ruler per pass, so index 2 is the one with three cells.
  for (size_t cells : {0u, 2u, 3u}) {
    auto road = std::make_shared<BFLayerTrainRoadInfo>();
    auto walk = std::make_shared<BFLayerMovingwalkInfo>();
    auto ruler = std::make_shared<BFLayerRulerInfo>();
    for (size_t i = 0; i < cells; ++i) {
      road->CoordInfoList.push_back(std::make_shared<BFLayerTrainRoadCoordInfo>());
      walk->CoordInfoList.push_back(std::make_shared<BFLayerMovingwalkCoordInfo>());
      ruler->CoordInfoList.push_back(std::make_shared<BFLayerRulerCoordInfo>());
    }
    layer.FrogRoadInfoList.push_back(road);
    layer.MovingWalkInfoList.push_back(walk);
    layer.RulerInfoList.push_back(ruler);
  }
  auto roads = layer.GetPlayedFrogRoads();
  ASSERT_EQ(roads.size(), 1u);
  EXPECT_EQ(roads[0], layer.FrogRoadInfoList[2]);
  auto walks = layer.GetPlayedMovingWalks();
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks[0], layer.MovingWalkInfoList[2]);
  EXPECT_EQ(layer.RulerInfoList.size(), 3u);  // rulers keep any length
}

TEST(StageRulesTest, RandomAnimalCandidatesPairOnlyWhatBothListsHold) {
  BFLayerRandomAnimalInfo info;
  EXPECT_TRUE(info.GetCandidates().empty());
  info.CoordXList = {1, 2, 3};
  info.CoordYList = {7, 8, 9, 10};
  // Pairs are formed by index up to the shorter list: three X and four Y values give three pairs,
  // and the Y value 10 has no partner. The next case has the shorter list on the other side.
  EXPECT_EQ(info.GetCandidates(), (std::vector<BoardCoord>{{1, 7}, {2, 8}, {3, 9}}));
  info.CoordYList = {7};
  EXPECT_EQ(info.GetCandidates(), (std::vector<BoardCoord>{{1, 7}}));
}

TEST(StageRulesTest, LayoutChecksumBytesAreTwelveLowBytesPerBlockInOrder) {
  BFLayerData layer;
  EXPECT_TRUE(layer.GetLayoutChecksumBytes().empty());

  auto first = std::make_shared<BFBlockInfo>();
  first->X = 3;
  first->Y = 4;
  first->BlockType = BlockColor::Red;
  first->BlockTypeExt = BlockKind::G_Brick;
  first->BlockPropType = BlockPropKind::Jelly;
  first->BlockPropTypeExt = BlockPropExtKind::Cement;
  first->Value01 = 7;
  first->Value02 = 8;
  first->Value03 = 9;
  first->GimmickHP = 2;
  first->PropHP = 1;
  first->PropExtHP = 6;
  auto second = std::make_shared<BFBlockInfo>();
  // 258 is 0x102, so the byte written is 2. The -1 below becomes 0xFF in the same way.
  second->X = 258;  // only the low byte counts
  second->Value01 = -1;
  layer.BlockList = {first, second};

  // Two blocks give 24 bytes. The second block shows the positions: Value01 is the byte at offset
  // 7 and X the one at offset 10 of its twelve. A changed field order would change the checksum of
  // existing layouts.
  EXPECT_EQ(layer.GetLayoutChecksumBytes(), (std::vector<uint8_t>{5, 9, 2, 1, 2, 1, 6, 7,    8, 9, 3, 4,  //
                                                                  0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 2, 0}));
}

TEST(StageRulesTest, NewRecordsCarryTheirDefaults) {
  BFStageData stage;
  EXPECT_EQ(stage.Author, "없다");
  // The sub-records start as null pointers, not as empty records, so code that takes a new stage
  // has to check them before use.
  EXPECT_EQ(stage.GenInfo, nullptr);
  EXPECT_EQ(stage.LayerData, nullptr);
  EXPECT_TRUE(stage.MissionDataList.empty());
  EXPECT_EQ(stage.StageMode, StageLimitType::MoveTurn);
  EXPECT_EQ(stage.StageType, StageDifficulty::Normal);

  BFLayerData layer;
  EXPECT_EQ(layer.MaxBoardSizeYPerRound, 10);
  EXPECT_EQ(layer.BlockFillType, BFPlacementMode::FullStepDown);
  EXPECT_EQ(layer.BoardDivideType, BFBoardDivideType::TopBottom);

  BFFindRandomSeedData seeds;
  EXPECT_EQ(seeds.TestCount, 100);
  EXPECT_EQ(seeds.FindCount, 10);
  EXPECT_EQ(seeds.MinimumRandomSeed, 1);
  // This is the largest int32_t, so adding 1 to it in 32 bits, for example to get a range size,
  // would overflow.
  EXPECT_EQ(seeds.MaximumRandomSeed, 2147483647);
  EXPECT_EQ(seeds.ClearRateMax, 1.0f);

  EXPECT_EQ(BFLayerWallInfo().WallType, BFWallType::LeftRight);
  EXPECT_EQ(BFLayerBalloonGenInfo().BalloonGenType, BFBalloonGenType::Global);
}

TEST(StageRulesTest, MoveLimitAndMissionTarget) {
  BFStageData stage;
  stage.MaxMoveTurnCountNormal = 20;
  stage.MaxMoveTurnCountInfinite = 35;
  // The argument selects between the two stored limits: false gives the normal one, true the
  // infinite one.
  EXPECT_EQ(stage.GetMaxMoveTurnCount(false), 20);
  EXPECT_EQ(stage.GetMaxMoveTurnCount(true), 35);

  BFStageMissionData mission;
  mission.Count = 12;
  mission.AddCount = 3;
  // The target is the sum of both counts, 12 + 3.
  EXPECT_EQ(mission.GetTargetCount(), 15);
}

}  // namespace
}  // namespace records_test
