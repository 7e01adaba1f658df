/*
 * Binds stage and board-layer records to their tag names, and derives from a loaded layer the
 * views that play needs. The derived getters are const and compute their result anew on each call,
 * so they follow later edits to the layer. They also tolerate imperfect lists: null records are
 * skipped, and roads or walks that are too short are left out. BlockFillType and the stored flags
 * overlap, so GetPlayFlags and PlacesEmptyBlocks combine them, and GetPlacedBlocks relies on the
 * latter. A tag string and its member are tied only by the Field call, and their spellings differ
 * in several places, so search for both when tracing a value.
 */
#include "game/data/stage_records.h"

#include <algorithm>
#include <map>
#include <utility>

using FT = BFTagFieldType;

void BFGenDataInfo::DeclareTagMembers(BFTagMembers<BFGenDataInfo>& m) {
  m.Field("BlockType", &BFGenDataInfo::BlockType);
  m.Field("BlockTypeExt", &BFGenDataInfo::BlockTypeExt);
  m.Field("BlockPropType", &BFGenDataInfo::BlockPropType);
  m.Field("BlockPropTypeExt", &BFGenDataInfo::BlockPropTypeExt);
  // Tagged plain "HP" but kept in GimmickHP; PropHP and PropExtHP are separate values. BFBlockInfo
  // uses the same pairing.
  m.Field("HP", &BFGenDataInfo::GimmickHP);
  m.Field("PropHP", &BFGenDataInfo::PropHP);
  m.Field("PropExtHP", &BFGenDataInfo::PropExtHP);
  m.Field("Value01", &BFGenDataInfo::Value01);
  m.Field("Value02", &BFGenDataInfo::Value02);
  m.Field("Value03", &BFGenDataInfo::Value03);
  m.Field("Rate", &BFGenDataInfo::Rate);
  m.Field("GenUseType", &BFGenDataInfo::GenUseType);
}

// Turns the Rates into shares of their sum. Rates 2, null and 6 add up to 8 and give two results,
// 0.25 and 0.75. Null entries are dropped, so an index into the result need not match an index
// into the list; use the gen pointer stored beside each weight instead.
std::vector<BFWeightedGen> BFGenWeights(const BFGenDataList& list) {
  float sum = 0.0f;
  for (const auto& gen : list) {
    if (gen) sum += static_cast<float>(gen->Rate);
  }
  std::vector<BFWeightedGen> weights;
  weights.reserve(list.size());
  for (const auto& gen : list) {
    if (!gen) continue;
    // With a zero sum every weight becomes 0, because 0 / 0 would yield NaN. The weights then add
    // up to 0 rather than 1, which a caller drawing from them has to expect.
    float weight = sum == 0.0f ? 0.0f : static_cast<float>(gen->Rate) / sum;
    weights.push_back({gen, weight});
  }
  return weights;
}

void BFBlockGenInfo::DeclareTagMembers(BFTagMembers<BFBlockGenInfo>& m) {
  m.Field("BlockVariety", &BFBlockGenInfo::BlockVariety);
  m.Field("GenList", &BFBlockGenInfo::GenList);
}

void BFBlockInfo::DeclareTagMembers(BFTagMembers<BFBlockInfo>& m) {
  m.Field("X", &BFBlockInfo::X);
  m.Field("Y", &BFBlockInfo::Y);
  m.Field("BlockType", &BFBlockInfo::BlockType);
  m.Field("BlockTypeExt", &BFBlockInfo::BlockTypeExt);
  m.Field("BlockPropType", &BFBlockInfo::BlockPropType);
  m.Field("BlockPropTypeExt", &BFBlockInfo::BlockPropTypeExt);
  m.Field("Value01", &BFBlockInfo::Value01);
  m.Field("Value02", &BFBlockInfo::Value02);
  m.Field("Value03", &BFBlockInfo::Value03);
  m.Field("HP", &BFBlockInfo::GimmickHP);
  m.Field("PropHP", &BFBlockInfo::PropHP);
  m.Field("PropExtHP", &BFBlockInfo::PropExtHP);
}

void BFSupplyInfo::DeclareTagMembers(BFTagMembers<BFSupplyInfo>& m) {
  m.Field("X", &BFSupplyInfo::X);
  m.Field("Y", &BFSupplyInfo::Y);
  m.Field("SupplyType", &BFSupplyInfo::SupplyType);
  m.Field("StageSupplyGenType", &BFSupplyInfo::StageSupplyGenType);
  m.Field("StageSupplyImageTypepe", &BFSupplyInfo::StageSupplyImageType);
  m.Field("GenList", &BFSupplyInfo::GenList);
}

void BFLayerWallInfo::DeclareTagMembers(BFTagMembers<BFLayerWallInfo>& m) {
  m.Field("CoordX", &BFLayerWallInfo::CoordX);
  m.Field("CoordY", &BFLayerWallInfo::CoordY);
  m.Field("WallType", &BFLayerWallInfo::WallType);
}

void BFLayerBalloonGenInfo::DeclareTagMembers(BFTagMembers<BFLayerBalloonGenInfo>& m) {
  m.Field("X", &BFLayerBalloonGenInfo::X);
  m.Field("Y", &BFLayerBalloonGenInfo::Y);
  m.Field("BalloonGenType", &BFLayerBalloonGenInfo::BalloonGenType);
}

void BFLayerFulldownDirInfo::DeclareTagMembers(BFTagMembers<BFLayerFulldownDirInfo>& m) {
  m.Field("X", &BFLayerFulldownDirInfo::X);
  m.Field("Y", &BFLayerFulldownDirInfo::Y);
  m.Field("FullstepDownNodeType", &BFLayerFulldownDirInfo::FullstepDownNodeType);
  m.Field("FullstepDownDirType", &BFLayerFulldownDirInfo::FullstepDownDirType);
}

void BFLayerPortalInfo::DeclareTagMembers(BFTagMembers<BFLayerPortalInfo>& m) {
  m.Field("SrcCoordX", &BFLayerPortalInfo::SrcCoordX);
  m.Field("SrcCoordY", &BFLayerPortalInfo::SrcCoordY);
  m.Field("DestCoordX", &BFLayerPortalInfo::DestCoordX);
  m.Field("DestCoordY", &BFLayerPortalInfo::DestCoordY);
}

void BFLayerCellInfo::DeclareTagMembers(BFTagMembers<BFLayerCellInfo>& m) {
  m.Field("CoordX", &BFLayerCellInfo::CoordX);
  m.Field("CoordY", &BFLayerCellInfo::CoordY);
  m.Field("CellType", &BFLayerCellInfo::CellType);
  m.Field("HP", &BFLayerCellInfo::HP);
}

void BFLayerAnimalInfo::DeclareTagMembers(BFTagMembers<BFLayerAnimalInfo>& m) {
  m.Field("CoordX", &BFLayerAnimalInfo::CoordX);
  m.Field("CoordY", &BFLayerAnimalInfo::CoordY);
  m.Field("AnimalType", &BFLayerAnimalInfo::AnimalType);
}

void BFLayerRandomAnimalInfo::DeclareTagMembers(BFTagMembers<BFLayerRandomAnimalInfo>& m) {
  m.Field("CoordXList", &BFLayerRandomAnimalInfo::CoordXList);
  m.Field("CoordYList", &BFLayerRandomAnimalInfo::CoordYList);
  m.Field("AnimalType", &BFLayerRandomAnimalInfo::AnimalType);
  m.Field("MakeCount", &BFLayerRandomAnimalInfo::MakeCount);
}

// Pairs the two coordinate lists by index. X {3, 4, 5} with Y {1, 2} gives (3,1) and (4,2); the
// unpaired 5 is ignored, and stopping at the shorter length keeps both reads in range. Duplicate
// cells are kept, and MakeCount is not applied here.
std::vector<BoardCoord> BFLayerRandomAnimalInfo::GetCandidates() const {
  size_t count = std::min(CoordXList.size(), CoordYList.size());
  std::vector<BoardCoord> cells;
  cells.reserve(count);
  for (size_t i = 0; i < count; ++i) cells.emplace_back(CoordXList[i], CoordYList[i]);
  return cells;
}

void BFLayerTrainRoadCoordInfo::DeclareTagMembers(BFTagMembers<BFLayerTrainRoadCoordInfo>& m) {
  m.Field("X", &BFLayerTrainRoadCoordInfo::X);
  m.Field("Y", &BFLayerTrainRoadCoordInfo::Y);
}

// The length of this list decides whether the road is played at all; see GetPlayedFrogRoads.
// Moving walks follow the same rule.
void BFLayerTrainRoadInfo::DeclareTagMembers(BFTagMembers<BFLayerTrainRoadInfo>& m) {
  m.Field("CoordInfoList", &BFLayerTrainRoadInfo::CoordInfoList);
}

void BFLayerMovingwalkCoordInfo::DeclareTagMembers(BFTagMembers<BFLayerMovingwalkCoordInfo>& m) {
  m.Field("X", &BFLayerMovingwalkCoordInfo::X);
  m.Field("Y", &BFLayerMovingwalkCoordInfo::Y);
  m.Field("MovingwalkType", &BFLayerMovingwalkCoordInfo::MovingwalkType);
}

void BFLayerMovingwalkInfo::DeclareTagMembers(BFTagMembers<BFLayerMovingwalkInfo>& m) {
  m.Field("CoordInfoList", &BFLayerMovingwalkInfo::CoordInfoList);
}

void BFLayerRulerCoordInfo::DeclareTagMembers(BFTagMembers<BFLayerRulerCoordInfo>& m) {
  m.Field("X", &BFLayerRulerCoordInfo::X);
  m.Field("Y", &BFLayerRulerCoordInfo::Y);
}

void BFLayerRulerInfo::DeclareTagMembers(BFTagMembers<BFLayerRulerInfo>& m) {
  // The tag is singular, "CoordInfo", although the member is a list.
  m.Field("CoordInfo", &BFLayerRulerInfo::CoordInfoList);
}

void BFLayerCarpetMissionData::DeclareTagMembers(BFTagMembers<BFLayerCarpetMissionData>& m) {
  m.Field("Count", &BFLayerCarpetMissionData::Count);
  m.Field("BlockType", &BFLayerCarpetMissionData::BlockType);
}

void BFLayerCarpetInfo::DeclareTagMembers(BFTagMembers<BFLayerCarpetInfo>& m) {
  m.Field("CoordX", &BFLayerCarpetInfo::CoordX);
  m.Field("CoordY", &BFLayerCarpetInfo::CoordY);
  m.Field("SizeX", &BFLayerCarpetInfo::SizeX);
  m.Field("SizeY", &BFLayerCarpetInfo::SizeY);
  m.Field("MissionDataList", &BFLayerCarpetInfo::MissionDataList);
}

void BFLayerData::DeclareTagMembers(BFTagMembers<BFLayerData>& m) {
  m.Field("SizeX", &BFLayerData::SizeX);
  m.Field("SizeY", &BFLayerData::SizeY);
  m.Field("MaxBoardSizeYPerRound", &BFLayerData::MaxBoardSizeYPerRound);
  m.Field("BFBlockFillType", &BFLayerData::BlockFillType);
  m.Field("BoardDivideTypepe", &BFLayerData::BoardDivideType);
  m.Field("MissileEndLineOffset", &BFLayerData::MissileEndLineOffset);
  // The tag says Empty while the member says Duck1x1; both mean this one value.
  m.Field("CheckEmptyInBoardCount", &BFLayerData::CheckDuck1x1InBoardCount);
  m.Field("CheckRabbitCandyBoxInBoardCount", &BFLayerData::CheckRabbitCandyBoxInBoardCount);
  m.Field("CheckBalloonInBoardCount", &BFLayerData::CheckBalloonInBoardCount);
  m.Field("CheckCarpetBundleInBoardCount", &BFLayerData::CheckCarpetBundleInBoardCount);
  m.Field("CheckFlowerpotInBoardCount", &BFLayerData::CheckFlowerpotInBoardCount);
  m.Field("IsGenOverMissionBlockCount", &BFLayerData::IsGenOverMissionBlockCount);
  m.Field("IsDuckSupplyNotSameLine", &BFLayerData::IsDuckSupplyNotSameLine);
  m.Field("DontCheckCandyRainbow", &BFLayerData::DontCheckCandyRainbow);
  m.Field("ForceCheckCandyRainbow", &BFLayerData::ForceCheckCandyRainbow);
  m.Field("IsBubbleNotInitGen", &BFLayerData::IsBubbleNotInitGen);
  m.Field("IsButterFlyNotInitGen", &BFLayerData::IsButterFlyNotInitGen);
  m.Field("ReplacementOnemoreSwapMatch", &BFLayerData::ReplacementOnemoreSwapMatch);
  // The tag ends in a space that is part of the string, so trimming it would make a different tag.
  m.Field("ReplacementEmptyExcludeSupplyQueue ", &BFLayerData::ReplacementEmptyExcludeSupplyQueue);
  m.Field("BlockList", &BFLayerData::BlockList);
  m.Field("SupplyList", &BFLayerData::SupplyList);
  m.Field("WallList", &BFLayerData::WallList);
  m.Field("BalloonGenInfoList", &BFLayerData::BalloonGenInfoList);
  m.Field("FulldownDirInfoList", &BFLayerData::FulldownDirInfoList);
  m.Field("PortalList", &BFLayerData::PortalList);
  m.Field("CellList", &BFLayerData::CellList);
  m.Field("AnimalList", &BFLayerData::AnimalList);
  m.Field("RandomAnimalList", &BFLayerData::RandomAnimalList);
  // Stored as train roads, but called frog roads in the member and in GetPlayedFrogRoads.
  m.Field("TrainRoadInfoList", &BFLayerData::FrogRoadInfoList);
  m.Field("MovingWalkInfoList", &BFLayerData::MovingWalkInfoList);
  m.Field("RulerInfoList", &BFLayerData::RulerInfoList);
  m.Field("LayerCarpetInfoList", &BFLayerData::LayerCarpetInfoList);
}

// Starts from the stored flags and lets the fill mode add to them. A mode can only switch a flag
// on, never off, and the layer's own fields stay unchanged. Code that needs the effective rules
// should read this result, because a stored flag may be false while the mode implies it.
BFLayerPlayFlags BFLayerData::GetPlayFlags() const {
  BFLayerPlayFlags flags;
  flags.IsGenOverMissionBlockCount = IsGenOverMissionBlockCount;
  flags.IsDuckSupplyNotSameLine = IsDuckSupplyNotSameLine;
  flags.DontCheckCandyRainbow = DontCheckCandyRainbow;
  flags.ForceCheckCandyRainbow = ForceCheckCandyRainbow;
  flags.IsBubbleNotInitGen = IsBubbleNotInitGen;
  flags.IsButterFlyNotInitGen = IsButterFlyNotInitGen;
  flags.ReplacementOnemoreSwapMatch = ReplacementOnemoreSwapMatch;
  flags.ReplacementEmptyExcludeSupplyQueue = ReplacementEmptyExcludeSupplyQueue;
  switch (BlockFillType) {
    // The only mode here that sets two flags. ForceCheckCandyRainbow is not touched, so it can be
    // true together with DontCheckCandyRainbow; this function does not choose between them.
    case BFPlacementMode::PlacementNotOnemoreSwapMatch:
      flags.DontCheckCandyRainbow = true;
      flags.ReplacementOnemoreSwapMatch = true;
      break;
    case BFPlacementMode::FullStepDownDontCheckCandyRainbow:
      flags.DontCheckCandyRainbow = true;
      break;
    // PlacesEmptyBlocks treats this mode as placing empties too, so keep the two switches in step
    // when modes change.
    case BFPlacementMode::PlacementNotMatchExcludeSupplyQueue:
      flags.ReplacementEmptyExcludeSupplyQueue = true;
      break;
    default:
      break;
  }
  return flags;
}

// Three modes place empties whatever the flag says; any other mode leaves it to the stored flag.
// This is wider than the flag in GetPlayFlags: FullStepDownWithEmpty with the flag off returns
// true here, while that flag stays false there.
bool BFLayerData::PlacesEmptyBlocks() const {
  switch (BlockFillType) {
    case BFPlacementMode::FullStepDownWithEmpty:
    case BFPlacementMode::PlacementWithEmpty:
    case BFPlacementMode::PlacementNotMatchExcludeSupplyQueue:
      return true;
    default:
      return ReplacementEmptyExcludeSupplyQueue;
  }
}

// Keeps the order of BlockList and returns the same shared records, not copies, so changing one
// changes the layer's block.
std::vector<std::shared_ptr<BFBlockInfo>> BFLayerData::GetPlacedBlocks() const {
  const bool keepEmpty = PlacesEmptyBlocks();
  std::vector<std::shared_ptr<BFBlockInfo>> placed;
  for (const auto& block : BlockList) {
    if (!block) continue;
    // None and Empty both count as empty; a block of either type survives only when the layer
    // places empties.
    const bool empty = block->BlockType == BlockColor::None || block->BlockType == BlockColor::Empty;
    if (empty && !keepEmpty) continue;
    placed.push_back(block);
  }
  return placed;
}

std::vector<std::shared_ptr<BFLayerTrainRoadInfo>> BFLayerData::GetPlayedFrogRoads() const {
  std::vector<std::shared_ptr<BFLayerTrainRoadInfo>> roads;
  for (const auto& road : FrogRoadInfoList) {
    // Three coordinates is the shortest road kept; one with two is dropped. The null test must
    // come first, as the size is read through the pointer.
    if (road && road->CoordInfoList.size() > 2) roads.push_back(road);
  }
  return roads;
}

// Finds closed loops in the fall directions, where cells would feed one another without a source
// outside the loop. Each cycle lists its cells by following the sources and begins with its
// smallest cell, so the result does not depend on the order of the records as long as no cell has
// two.
std::vector<std::vector<BoardCoord>> BFLayerData::GetFallPathCycles() const {
  // Cell -> the cell it takes its blocks from; a cell without a record has no source.
  std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> source;
  for (const auto& record : FulldownDirInfoList) {
    if (!record) continue;
    std::pair<int32_t, int32_t> from{record->X, record->Y};
    // The direction names the side the blocks come from, and Y grows downward: Top at (1,2) gives
    // the source (1,1). Any other value would leave the cell as its own source, which is reported
    // as a cycle of one.
    switch (record->FullstepDownDirType) {
      case BoardDirection::Top:
        --from.second;
        break;
      case BoardDirection::Bottom:
        ++from.second;
        break;
      case BoardDirection::Left:
        --from.first;
        break;
      case BoardDirection::Right:
        ++from.first;
        break;
    }
    // A second record for the same cell overwrites the first, which keeps the one-source rule that
    // the walk below depends on.
    source[{record->X, record->Y}] = from;
  }
  // Each cell has one source, so every walk ends off the records or enters exactly one cycle.
  std::vector<std::vector<BoardCoord>> cycles;
  // A cell not yet seen reads as 0, because operator[] creates missing entries with that value.
  std::map<std::pair<int32_t, int32_t>, int> state;  // 1 on the current walk, 2 done
  for (const auto& [start, unused] : source) {
    std::vector<std::pair<int32_t, int32_t>> walk;
    std::pair<int32_t, int32_t> at = start;
    // The count test comes first so that source[at] is read only for cells that have a record;
    // otherwise the lookup would insert a made-up source of (0,0).
    while (source.count(at) != 0 && state[at] == 0) {
      state[at] = 1;
      walk.push_back(at);
      at = source[at];
    }
    // State 1 means the walk has met itself and closed a loop. State 2 means it ran into an
    // earlier walk, whose cycle, if it had one, is already in the result.
    if (source.count(at) != 0 && state[at] == 1) {
      // The walk may begin outside the loop. Take (0,2) Right, (1,2) Top, (1,1) Right, (2,1)
      // Bottom and (2,2) Left: the walk visits them in that order and returns to (1,2), so the
      // copy starts there and leaves out (0,2).
      auto first = std::find(walk.begin(), walk.end(), at);
      std::vector<std::pair<int32_t, int32_t>> cycle(first, walk.end());
      // Moves the smallest cell, by X and then Y, to the front without changing the cyclic order.
      // The example (1,2), (1,1), (2,1), (2,2) becomes (1,1), (2,1), (2,2), (1,2), whichever cell
      // the walk entered by.
      std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
      std::vector<BoardCoord>& out = cycles.emplace_back();
      for (const auto& [x, y] : cycle) out.emplace_back(x, y);
    }
    // Must run after the cycle test. Cells left at 1 would make a later walk that reaches them
    // look closed, although they are not in its own list.
    for (const auto& cell : walk) state[cell] = 2;
  }
  return cycles;
}

// Same rule as for the frog roads: null walks and those with fewer than three coordinates are left
// out.
std::vector<std::shared_ptr<BFLayerMovingwalkInfo>> BFLayerData::GetPlayedMovingWalks() const {
  std::vector<std::shared_ptr<BFLayerMovingwalkInfo>> walks;
  for (const auto& walk : MovingWalkInfoList) {
    if (walk && walk->CoordInfoList.size() > 2) walks.push_back(walk);
  }
  return walks;
}

// Writes twelve bytes per block, in a fixed field order with X and Y last. The order of the fields
// and of BlockList is part of the result, so changing either changes any checksum taken over it.
// Empty blocks are included whatever the fill mode, as this reads BlockList directly and not
// GetPlacedBlocks; only null entries are skipped.
std::vector<uint8_t> BFLayerData::GetLayoutChecksumBytes() const {
  // Goes through int32_t so that enums and numbers convert alike, then keeps the low eight bits:
  // 300 becomes 44 and -1 becomes 255. Values 256 apart therefore yield the same byte.
  auto byte = [](auto v) { return static_cast<uint8_t>(static_cast<int32_t>(v)); };
  std::vector<uint8_t> bytes;
  // Twelve matches the number of values listed in the loop. It only sets capacity, so null blocks
  // leave some of it unused.
  bytes.reserve(BlockList.size() * 12);
  for (const auto& b : BlockList) {
    if (!b) continue;
    for (uint8_t v : {byte(b->BlockType), byte(b->BlockTypeExt), byte(b->BlockPropType), byte(b->BlockPropTypeExt),
                      byte(b->GimmickHP), byte(b->PropHP), byte(b->PropExtHP), byte(b->Value01), byte(b->Value02),
                      byte(b->Value03), byte(b->X), byte(b->Y)}) {
      bytes.push_back(v);
    }
  }
  return bytes;
}

void BFStageMissionData::DeclareTagMembers(BFTagMembers<BFStageMissionData>& m) {
  m.Field("Count", &BFStageMissionData::Count);
  m.Field("AddCount", &BFStageMissionData::AddCount);
  m.Field("MissionType", &BFStageMissionData::MissionType);
  m.Field("BlockType", &BFStageMissionData::BlockType);
  m.Field("BlockTypeExt", &BFStageMissionData::BlockTypeExt);
  m.Field("BlockPropType", &BFStageMissionData::BlockPropType);
  m.Field("BlockPropTypeExt", &BFStageMissionData::BlockPropTypeExt);
  m.Field("CellType", &BFStageMissionData::CellType);
  m.Field("IsAnimal", &BFStageMissionData::IsAnimal);
}

void BFFindRandomSeedRateData::DeclareTagMembers(BFTagMembers<BFFindRandomSeedRateData>& m) {
  m.Field("Value", &BFFindRandomSeedRateData::Value);
  m.Field("MinRate", &BFFindRandomSeedRateData::MinRate);
  m.Field("MaxRate", &BFFindRandomSeedRateData::MaxRate);
}

void BFFindRandomSeedRateGroupData::DeclareTagMembers(BFTagMembers<BFFindRandomSeedRateGroupData>& m) {
  m.Field("RateList", &BFFindRandomSeedRateGroupData::RateList);
}

void BFFindRandomSeedData::DeclareTagMembers(BFTagMembers<BFFindRandomSeedData>& m) {
  m.Field("TestCount", &BFFindRandomSeedData::TestCount);
  m.Field("FindCount", &BFFindRandomSeedData::FindCount);
  m.Field("MinimumRandomSeed", &BFFindRandomSeedData::MinimumRandomSeed);
  m.Field("MaximumRandomSeed", &BFFindRandomSeedData::MaximumRandomSeed);
  m.Field("ClearRateMin", &BFFindRandomSeedData::ClearRateMin);
  m.Field("ClearRateMax", &BFFindRandomSeedData::ClearRateMax);
  m.Field("WinComboCountMin", &BFFindRandomSeedData::WinComboPerTurnCountMin);
  m.Field("WinComboCountMax", &BFFindRandomSeedData::WinComboPerTurnCountMax);
  // The tags say ShuffleRate while the members say average count, and the combo tags above
  // likewise omit the members' PerTurn.
  m.Field("ShuffleRateMin", &BFFindRandomSeedData::ShuffleAverageCountMin);
  m.Field("ShuffleRateMax", &BFFindRandomSeedData::ShuffleAverageCountMax);
  m.Field("WinRemainMoveTurnRateList", &BFFindRandomSeedData::WinRemainMoveTurnRateList);
  m.Field("LoseRemainMissionCountRateGroupList", &BFFindRandomSeedData::LoseRemainMissionCountRateGroupList);
}

void BFStageData::DeclareTagMembers(BFTagMembers<BFStageData>& m) {
  // The only member here marked UniqueID; ForceWeaponUID and PlayerAIRefUID are declared as plain
  // fields.
  m.Field("UID", &BFStageData::UID, FT::UniqueID);
  m.Field("DataVersion", &BFStageData::DataVersion);
  m.Field("Author", &BFStageData::Author);
  m.Field("NameTool", &BFStageData::NameTool);
  m.Field("RandomSeed", &BFStageData::RandomSeed);
  m.Field("ForceWeaponUID", &BFStageData::ForceWeaponUID);
  m.Field("SubRandomSeedList", &BFStageData::SubRandomSeedList);
  m.Field("UseOnlySubRandomSeedList", &BFStageData::UseOnlySubRandomSeedList);
  m.Field("GenInfo", &BFStageData::GenInfo);
  m.Field("LayerData", &BFStageData::LayerData);
  m.Field("RandomChangeBlockList", &BFStageData::RandomChangeBlockList);
  m.Field("PlayerReFulldownRate", &BFStageData::PlayerReFulldownRate);
  m.Field("PlayerReFulldownRateFactor", &BFStageData::PlayerReFulldownRateFactor);
  m.Field("PlayerDropMatchingCheckRate", &BFStageData::PlayerDropMatchingCheckRate);
  m.Field("PlayerDropMatchingCheckRateFactor", &BFStageData::PlayerDropMatchingCheckRateFactor);
  m.Field("FinishTimeDropMatchingCheckRate", &BFStageData::FinishTimeDropMatchingCheckRate);
  m.Field("FinishTimeDropMatchingCheckRateFactor", &BFStageData::FinishTimeDropMatchingCheckRateFactor);
  m.Field("DataPath", &BFStageData::DataPath);
  m.Field("StageMode", &BFStageData::StageMode);
  m.Field("StageType", &BFStageData::StageType);
  m.Field("MaxMoveTurnCountNormal", &BFStageData::MaxMoveTurnCountNormal);
  m.Field("MaxMoveTurnCountInfinite", &BFStageData::MaxMoveTurnCountInfinite);
  // The tag lacks the word Queue that the member has.
  m.Field("SupplyGenList", &BFStageData::SupplyGenQueueList);
  m.Field("MissionDataList", &BFStageData::MissionDataList);
  m.Field("FindRandomSeedData", &BFStageData::FindRandomSeedData);
  m.Field("PlayerAIRefUID", &BFStageData::PlayerAIRefUID);
}

void BFStageVersionInfo::DeclareTagMembers(BFTagMembers<BFStageVersionInfo>& m) {
  m.Field("Version", &BFStageVersionInfo::Version);
  m.Field("SaveDateTimeSec", &BFStageVersionInfo::SaveDateTimeSec);
  m.Field("AppVersionText", &BFStageVersionInfo::AppVersionText);
}

void BFIngameBlockValuePoint::DeclareTagMembers(BFTagMembers<BFIngameBlockValuePoint>& m) {
  m.Field("IncludeUnbeatable", &BFIngameBlockValuePoint::IncludeUnbeatable);
  m.Field("BlockType", &BFIngameBlockValuePoint::BlockType);
  m.Field("BlockTypeExt", &BFIngameBlockValuePoint::BlockTypeExt);
  m.Field("BlockPropType", &BFIngameBlockValuePoint::BlockPropType);
  m.Field("BlockPropTypeExt", &BFIngameBlockValuePoint::BlockPropTypeExt);
  // Tag and member spellings differ here, and the compiler checks only the member pointer, so a
  // change to the string goes unnoticed at build time.
  m.Field("CellTypeype", &BFIngameBlockValuePoint::CellType);
  m.Field("FishTargetType", &BFIngameBlockValuePoint::FishTargetType);
  m.Field("Value01", &BFIngameBlockValuePoint::Value01);
  m.Field("Point", &BFIngameBlockValuePoint::Point);
}
