/*
 * Copies a stage's table record into the flat form the board code reads. FillFromStage takes the
 * stage's own values and rule lists first, then the layout from its layer data. Placed blocks
 * become StageBlockData values and rates become weights through ConvertGenList, while most layout
 * lists just share the table's records. A list with unusable rates is logged and loading goes on.
 */
#include "game/rules/model/stage_map_data.h"

#include "engine/core/log.h"

// Many neighbouring arguments are int32_t, so a swapped pair still compiles. From relies on
// exactly this order.
void StageBlockData::Set(int32_t x, int32_t y, BlockColor colour, BlockKind kind, BlockPropKind prop,
                         BlockPropExtKind propExt, int32_t gimmickHP, int32_t value01, int32_t value02, int32_t value03,
                         int32_t propHP, int32_t propExtHP) {
  m_X = x;
  m_Y = y;
  m_Color = colour;
  m_Kind = kind;
  m_Prop = prop;
  m_PropExt = propExt;
  m_GimmickHP = gimmickHP;
  m_Value01 = value01;
  m_Value02 = value02;
  m_Value03 = value03;
  m_PropHP = propHP;
  m_PropExtHP = propExtHP;
}

StageBlockData StageBlockData::From(const BFBlockInfo& info) {
  StageBlockData data;
  data.Set(info.X, info.Y, info.BlockType, info.BlockTypeExt, info.BlockPropType, info.BlockPropTypeExt, info.GimmickHP,
           info.Value01, info.Value02, info.Value03, info.PropHP, info.PropExtHP);
  return data;
}

bool BFStageMapData::ConvertGenList(std::vector<BlockSupplyRule>& target, const BFGenDataList* source) {
  target.clear();
  if (source == nullptr) return true;
  float sum = 0.0f;
  // The sum is needed before the rules are built, because it decides whether their weights count
  // at all. Null entries add nothing.
  for (const auto& gen : *source)
    if (gen) sum += static_cast<float>(gen->Rate);
  // Rates 1 and 3 add up to 4 and give weights 0.25 and 0.75. Rates 0 and 0 are not usable: both
  // rules are still added, but with weight 0.
  const bool usable = sum > 0.0f;
  for (const BFWeightedGen& w : BFGenWeights(*source)) {
    const BFGenDataInfo& g = *w.Gen;
    // Rules are built with mode Global whichever list they go to. For a supply cell, the mode that
    // applies is kept beside the list in StageSupplyGenType.
    target.emplace_back(BlockSupplyMode::Global, g.BlockType, g.BlockTypeExt, g.BlockPropType, g.BlockPropTypeExt,
                        g.GenUseType, g.GimmickHP, usable ? w.Weight : 0.0f, g.PropHP, g.PropExtHP, g.Value01,
                        g.Value02, g.Value03);
  }
  // An empty list counts as fine, so a stage that simply has no rules logs no warning. Only a list
  // with rules whose rates are unusable answers false.
  return usable || target.empty();
}

namespace {
// The queue hands its rules out in order, so only the drawn lists need usable weights.
void WarnUnlessUsable(bool usable, uint32_t stage, const char* list) {
  if (!usable)
    engine::LogWarning(
        "BFStageMapData: 스테이지 {}의 {} 비율 합이 0 이하입니다 (rates add up to 0 or less; never drawn)", stage,
        list);
}
}  // namespace

void BFStageMapData::FillFromStage(const BFStageData& stage, int32_t maxMoveTurnCount) {
  StageUid = stage.UID;
  StageMode = stage.StageMode;
  MaxMoveTurnCount = maxMoveTurnCount;
  PlayerReFulldownRate = stage.PlayerReFulldownRate;
  PlayerReFulldownRateFactor = stage.PlayerReFulldownRateFactor;
  PlayerDropMatchingCheckRate = stage.PlayerDropMatchingCheckRate;
  PlayerDropMatchingCheckRateFactor = stage.PlayerDropMatchingCheckRateFactor;
  FinishTimeDropMatchingCheckRate = stage.FinishTimeDropMatchingCheckRate;
  FinishTimeDropMatchingCheckRateFactor = stage.FinishTimeDropMatchingCheckRateFactor;
  MissionDataList = stage.MissionDataList;

  // A stage without GenInfo passes null, which empties GenList and is not reported.
  WarnUnlessUsable(ConvertGenList(GenList, stage.GenInfo ? &stage.GenInfo->GenList : nullptr), stage.UID, "GenList");
  WarnUnlessUsable(ConvertGenList(RandomChangeBlockList, &stage.RandomChangeBlockList), stage.UID,
                   "RandomChangeBlockList");
  ConvertGenList(SupplyQueueList, &stage.SupplyGenQueueList);

  // Cleared before the layer check, so that a stage without layer data does not keep the layout of
  // an earlier fill.
  FulldownDirInfoList.clear();
  WallList.clear();
  BalloonGenInfoList.clear();
  PortalList.clear();
  CellList.clear();
  AnimalList.clear();
  RandomAnimalList.clear();
  FrogRoadInfoList.clear();
  MovingWalkInfoList.clear();
  RulerInfoList.clear();
  LayerCarpetInfoList.clear();

  const BFLayerData* layer = stage.LayerData.get();
  // The stage values and rule lists above are already filled at this point. The board size and the
  // layer's flags keep the values they had, which is 8 by 8 on a fresh object.
  if (layer == nullptr) {
    engine::LogWarning("BFStageMapData: 스테이지 {}에 레이어 데이터가 없습니다 (stage without layer data)", stage.UID);
    return;
  }
  SizeX = layer->SizeX;
  SizeY = layer->SizeY;
  MaxBoardSizeYPerRound = layer->MaxBoardSizeYPerRound;
  MissileEndLineOffset = layer->MissileEndLineOffset;
  CheckDuck1x1InBoardCount = layer->CheckDuck1x1InBoardCount;
  CheckBalloonInBoardCount = layer->CheckBalloonInBoardCount;
  CheckRabbitCandyBoxInBoardCount = layer->CheckRabbitCandyBoxInBoardCount;
  CheckCarpetBundleInBoardCount = layer->CheckCarpetBundleInBoardCount;
  CheckFlowerpotInBoardCount = layer->CheckFlowerpotInBoardCount;
  BlockFillType = layer->BlockFillType;
  // Read through GetPlayFlags so that the flags forced by the fill mode are already included.
  const BFLayerPlayFlags flags = layer->GetPlayFlags();
  IsGenOverMissionBlockCount = flags.IsGenOverMissionBlockCount;
  DontCheckCandyRainbow = flags.DontCheckCandyRainbow;
  ForceCheckCandyRainbow = flags.ForceCheckCandyRainbow;
  IsBubbleNotInitGen = flags.IsBubbleNotInitGen;
  IsButterFlyNotInitGen = flags.IsButterFlyNotInitGen;
  ReplacementOnemoreSwapMatch = flags.ReplacementOnemoreSwapMatch;
  ReplacementEmptyExcludeSupplyQueue = flags.ReplacementEmptyExcludeSupplyQueue;

  // Entries are dereferenced without a check, so GetPlacedBlocks must hand out no null entries.
  // The played frog roads below rely on the same.
  for (const auto& block : layer->GetPlacedBlocks()) BlockList.push_back(StageBlockData::From(*block));
  for (const auto& info : layer->SupplyList) {
    if (!info) continue;
    StageSupplyData cell;
    cell.X = info->X;
    cell.Y = info->Y;
    cell.SupplyType = info->SupplyType;
    cell.StageSupplyGenType = info->StageSupplyGenType;
    cell.StageSupplyImageType = info->StageSupplyImageType;
    // A Global cell keeps an empty GenList and raises no warning, even if its record lists rates.
    if (info->StageSupplyGenType != BlockSupplyMode::Global)
      WarnUnlessUsable(ConvertGenList(cell.GenList, &info->GenList), stage.UID, "SupplyList");
    SupplyList.push_back(std::move(cell));
  }
  // Copies the shared pointers, not the records, so a change made through one of these lists would
  // also change the table. Null entries are carried over as they are.
  FulldownDirInfoList = layer->FulldownDirInfoList;
  WallList = layer->WallList;
  BalloonGenInfoList = layer->BalloonGenInfoList;
  PortalList = layer->PortalList;
  CellList = layer->CellList;
  AnimalList = layer->AnimalList;
  RandomAnimalList = layer->RandomAnimalList;
  // Roads are flattened to plain coordinates in their stored order, which BFRailroadPath needs
  // because it treats the last cell as the goal. Null entries are dropped, so a record with five
  // entries, one of them null, gives a road of four cells.
  for (const auto& road : layer->GetPlayedFrogRoads()) {
    std::vector<BoardCoord> cells;
    cells.reserve(road->CoordInfoList.size());
    for (const auto& c : road->CoordInfoList)
      if (c) cells.emplace_back(c->X, c->Y);
    FrogRoadInfoList.push_back(std::move(cells));
  }
  MovingWalkInfoList = layer->GetPlayedMovingWalks();
  RulerInfoList = layer->RulerInfoList;
  LayerCarpetInfoList = layer->LayerCarpetInfoList;
}
