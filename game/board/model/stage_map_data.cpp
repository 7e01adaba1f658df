/*
 * Turns a loaded stage record into the flat map data a board is built from. FillFromStage copies
 * the stage-wide values first, then converts the stage's supply lists into weighted rules, and
 * finally unpacks the layer record into blocks, supply cells and the other per-cell lists. Without
 * a layer it stops after the stage-wide part. ConvertGenList serves both the stage lists and the
 * cells that bring their own rules, so their weights are worked out the same way.
 */
#include "game/board/model/stage_map_data.h"

#include "engine/log.h"

// Stores the values as given, with no range check. The last six parameters are all int32_t, so the
// compiler will not notice two of them swapped.
void StageBlockData::Set(int32_t x, int32_t y, BlockColor colour, BlockKind kind, BlockPropKind prop,
                         BlockPropExtKind propExt, int32_t gimmickHP, int32_t value01, int32_t value02,
                         int32_t value03, int32_t propHP, int32_t propExtHP) {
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
  // BlockType of the record becomes the colour and BlockTypeExt the kind; the prop pair follows
  // the same pattern.
  data.Set(info.X, info.Y, info.BlockType, info.BlockTypeExt, info.BlockPropType, info.BlockPropTypeExt,
           info.GimmickHP, info.Value01, info.Value02, info.Value03, info.PropHP, info.PropExtHP);
  return data;
}

// Replaces the whole content of target. A null source therefore leaves an empty list, not the
// previous rules.
void BFStageMapData::ConvertGenList(std::vector<BlockSupplyRule>& target, const BFGenDataList* source) {
  target.clear();
  if (source == nullptr) return;
  // The sum only decides whether the rates can be used. Null entries add nothing to it, so a list
  // holding only null entries also counts as 0.
  float sum = 0.0f;
  for (const auto& gen : *source)
    if (gen) sum += static_cast<float>(gen->Rate);
  const bool usable = sum > 0.0f;
  // An empty list is a normal case and stays silent; only a list with entries and no positive sum
  // is reported.
  if (!usable && !source->empty())
    engine::LogWarning("BFStageMapData: 공급 목록의 비율 합이 0 이하입니다 (rates of a supply list add up to {}; weights kept at 0)",
                       sum);
  for (const BFWeightedGen& w : BFGenWeights(*source)) {
    const BFGenDataInfo& g = *w.Gen;
    // Rules are kept even when the rates are unusable: two entries with rates 0 and 0 sum to 0, so
    // their rules get weight 0. The weight sits between the two HP groups and the Value fields
    // come last, unlike the order in StageBlockData::Set.
    target.emplace_back(BlockSupplyMode::Global, g.BlockType, g.BlockTypeExt, g.BlockPropType, g.BlockPropTypeExt,
                        g.GenUseType, g.GimmickHP, usable ? w.Weight : 0.0f, g.PropHP, g.PropExtHP, g.Value01,
                        g.Value02, g.Value03);
  }
}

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

  // GenInfo may be null and then yields an empty GenList. The two lists below are members of the
  // stage itself, so their addresses are never null.
  ConvertGenList(GenList, stage.GenInfo ? &stage.GenInfo->GenList : nullptr);
  ConvertGenList(RandomChangeBlockList, &stage.RandomChangeBlockList);
  ConvertGenList(SupplyQueueList, &stage.SupplyGenQueueList);

  // Emptied ahead of the layer check, so that the early return leaves no entries of another stage
  // in these lists.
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
  // On this path the sizes, counts and flags below keep the values they had before the call.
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
  const BFLayerPlayFlags flags = layer->GetPlayFlags();
  IsGenOverMissionBlockCount = flags.IsGenOverMissionBlockCount;
  DontCheckCandyRainbow = flags.DontCheckCandyRainbow;
  ForceCheckCandyRainbow = flags.ForceCheckCandyRainbow;
  IsBubbleNotInitGen = flags.IsBubbleNotInitGen;
  IsButterFlyNotInitGen = flags.IsButterFlyNotInitGen;
  ReplacementOnemoreSwapMatch = flags.ReplacementOnemoreSwapMatch;
  ReplacementEmptyExcludeSupplyQueue = flags.ReplacementEmptyExcludeSupplyQueue;

  for (const auto& block : layer->GetPlacedBlocks()) BlockList.push_back(StageBlockData::From(*block));
  for (const auto& info : layer->SupplyList) {
    if (!info) continue;
    StageSupplyData cell;
    cell.X = info->X;
    cell.Y = info->Y;
    cell.SupplyType = info->SupplyType;
    cell.StageSupplyGenType = info->StageSupplyGenType;
    cell.StageSupplyImageType = info->StageSupplyImageType;
    // A Global cell keeps an empty GenList of its own, even if its record lists rules.
    if (info->StageSupplyGenType != BlockSupplyMode::Global) ConvertGenList(cell.GenList, &info->GenList);
    SupplyList.push_back(std::move(cell));
  }
  FulldownDirInfoList = layer->FulldownDirInfoList;
  WallList = layer->WallList;
  BalloonGenInfoList = layer->BalloonGenInfoList;
  PortalList = layer->PortalList;
  CellList = layer->CellList;
  AnimalList = layer->AnimalList;
  RandomAnimalList = layer->RandomAnimalList;
  // Null coordinates are dropped, so a path can be shorter than its record. The path itself is
  // added even when empty, which keeps one entry per road returned by GetPlayedFrogRoads, in the
  // same order.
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
