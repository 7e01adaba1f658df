#pragma once
// Stage and board-layout records: one stage map per file, read on first use through the stage
// category. Member order is the byte layout of a stage file; serialised names are kept exactly
// as the shipped files spell them ("SupplyGenList", "BoardDivideTypepe", a trailing blank, ...).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/board_types.h"
#include "game/data/record_reflection.h"

// How the board is first filled (the layout's fill mode).
enum class BFPlacementMode : int32_t {
  FullStepDown = 0,
  FullStepDownWithEmpty = 1,
  PlacementNotMatch = 2,
  PlacementNotOnemoreSwapMatch = 3,
  PlacementWithEmpty = 4,
  PlacementNotMatchExcludeSupplyQueue = 5,
  FullStepDownDontCheckCandyRainbow = 6,
};

enum class BFBoardDivideType : int32_t { TopBottom = 0, LeftRight = 1, TopBottomNoMatch = 2, Mission = 3 };
enum class BFStageMissionType : int32_t { Collect = 0 };
enum class BFMatchMakeType : int32_t {
  Match_2x2 = 0,
  Match_Line4_H = 1,
  Match_Line4_V = 2,
  Match_BombCandy = 3,
  Match_RainbowCandy = 4,
};

// The board model's own enumerations under the names the stage records use; the values are the
// stored ones.
using BFWallType = StageWallType;         // LeftRight 1, TopBottom 2, Both 3 (no 0)
using BFBalloonGenType = BalloonGenType;  // None 0, Global 1, Red 2 ... Orange 7
using BFAnimalType = AnimalType;          // None 0, Animal_1x1 1 ... Animal_4x2 6

// ---------------------------------------------------------------------------------------------
// Enumeration names for the text form.

namespace bfrecords_detail {
// The names the board model gives to the values first..last; values without a name are left out.
template <class E>
std::vector<std::pair<E, std::string_view>> BoardEnumNames(int32_t first, int32_t last) {
  std::vector<std::pair<E, std::string_view>> names;
  for (int32_t v = first; v <= last; ++v) {
    std::string_view name = EnumName(static_cast<E>(v));
    if (!name.empty()) names.emplace_back(static_cast<E>(v), name);
  }
  return names;
}
}  // namespace bfrecords_detail

#define BF_TAG_BOARD_ENUM_(Enum, Name, First, Last) \
  template <> \
  struct BFTagEnumInfo<Enum> { \
    static constexpr std::string_view FullName = Name; \
    static std::vector<std::pair<Enum, std::string_view>> Names() { \
      return bfrecords_detail::BoardEnumNames<Enum>(First, Last); \
    } \
  };
BF_TAG_BOARD_ENUM_(BlockColor, "BlockColor", 0, 23)
BF_TAG_BOARD_ENUM_(BlockKind, "BlockKind", 0, 51)
BF_TAG_BOARD_ENUM_(BlockPropKind, "BlockPropKind", 0, 6)
BF_TAG_BOARD_ENUM_(BlockPropExtKind, "BlockPropExtKind", 0, 1)
BF_TAG_BOARD_ENUM_(CellLayerKind, "CellLayerKind", 0, 6)
BF_TAG_BOARD_ENUM_(CellSpawnKind, "CellSpawnKind", 0, 1)
BF_TAG_BOARD_ENUM_(BoardDirection, "BoardDirection", 0, 3)
BF_TAG_BOARD_ENUM_(CellFillKind, "CellFillKind", 0, 2)
BF_TAG_BOARD_ENUM_(CellSupplyType, "CellSupplyType", 0, 1)
BF_TAG_BOARD_ENUM_(BlockSupplyMode, "BlockSupplyMode", 0, 1)
BF_TAG_BOARD_ENUM_(SupplyImageType, "SupplyImageType", 0, 7)
BF_TAG_BOARD_ENUM_(MissionSpecialKind, "MissionSpecialKind", 0, 5)
BF_TAG_BOARD_ENUM_(StageLimitType, "StageLimitType", 0, 1)
BF_TAG_BOARD_ENUM_(StageDifficulty, "StageDifficulty", 0, 2)
BF_TAG_BOARD_ENUM_(StageWallType, "BFWallType", 1, 3)
BF_TAG_BOARD_ENUM_(BalloonGenType, "BFBalloonGenType", 0, 7)
BF_TAG_BOARD_ENUM_(AnimalType, "BFAnimalType", 0, 6)
#undef BF_TAG_BOARD_ENUM_

BF_TAG_ENUM(BFPlacementMode, {BFPlacementMode::FullStepDown, "FullStepDown"},
            {BFPlacementMode::FullStepDownWithEmpty, "FullStepDownWithEmpty"},
            {BFPlacementMode::PlacementNotMatch, "PlacementNotMatch"},
            {BFPlacementMode::PlacementNotOnemoreSwapMatch, "PlacementNotOnemoreSwapMatch"},
            {BFPlacementMode::PlacementWithEmpty, "PlacementWithEmpty"},
            {BFPlacementMode::PlacementNotMatchExcludeSupplyQueue, "PlacementNotMatchExcludeSupplyQueue"},
            {BFPlacementMode::FullStepDownDontCheckCandyRainbow, "FullStepDownDontCheckCandyRainbow"})
BF_TAG_ENUM(BlockSupplyPhase, {BlockSupplyPhase::All, "All"}, {BlockSupplyPhase::Setting, "Setting"},
            {BlockSupplyPhase::Playing, "Playing"})
BF_TAG_ENUM(BFBoardDivideType, {BFBoardDivideType::TopBottom, "TopBottom"}, {BFBoardDivideType::LeftRight, "LeftRight"},
            {BFBoardDivideType::TopBottomNoMatch, "TopBottomNoMatch"}, {BFBoardDivideType::Mission, "Mission"})
BF_TAG_ENUM(BFStageMissionType, {BFStageMissionType::Collect, "Collect"})

// ---------------------------------------------------------------------------------------------
// Spawn lists

// One weighted block of a spawn list.
class BFGenDataInfo : public BFTagRecord {
 public:
  BlockColor BlockType = BlockColor::None;
  BlockKind BlockTypeExt = BlockKind::None;
  BlockPropKind BlockPropType = BlockPropKind::None;
  BlockPropExtKind BlockPropTypeExt = BlockPropExtKind::None;
  int32_t GimmickHP = 0;
  int32_t PropHP = 0;
  int32_t PropExtHP = 0;
  int32_t Value01 = 0;
  int32_t Value02 = 0;
  int32_t Value03 = 0;
  int32_t Rate = 0;
  BlockSupplyPhase GenUseType = BlockSupplyPhase::All;

  BF_TAG_CLASS(BFGenDataInfo, BFTagRecord, "BFGenDataInfo")
  static void DeclareTagMembers(BFTagMembers<BFGenDataInfo>& m);
};
using BFGenDataList = std::vector<std::shared_ptr<BFGenDataInfo>>;

// An entry of a spawn list with its share of the list's total rate.
struct BFWeightedGen {
  std::shared_ptr<BFGenDataInfo> Gen;
  float Weight = 0.0f;
};
// Rate / sum of the list's rates, per entry in list order (empty entries are left out). A list
// whose rates add up to 0 gives every entry weight 0 rather than a division by zero.
std::vector<BFWeightedGen> BFGenWeights(const BFGenDataList& list);

// The global spawn set of a stage.
class BFBlockGenInfo : public BFTagRecord {
 public:
  int32_t BlockVariety = 0;
  BFGenDataList GenList;

  BF_TAG_CLASS(BFBlockGenInfo, BFTagRecord, "BFBlockGenInfo")
  static void DeclareTagMembers(BFTagMembers<BFBlockGenInfo>& m);
};

// ---------------------------------------------------------------------------------------------
// Board layout parts

// A block placed at the start.
class BFBlockInfo : public BFTagRecord {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  BlockColor BlockType = BlockColor::None;
  BlockKind BlockTypeExt = BlockKind::None;
  BlockPropKind BlockPropType = BlockPropKind::None;
  BlockPropExtKind BlockPropTypeExt = BlockPropExtKind::None;
  int32_t Value01 = 0;
  int32_t Value02 = 0;
  int32_t Value03 = 0;
  int32_t GimmickHP = 0;
  int32_t PropHP = 0;
  int32_t PropExtHP = 0;

  BF_TAG_CLASS(BFBlockInfo, BFTagRecord, "BFBlockInfo")
  static void DeclareTagMembers(BFTagMembers<BFBlockInfo>& m);
};

// A supplying cell; it spawns from the stage's global set or, when Manual, from its own list.
class BFSupplyInfo : public BFTagRecord {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  CellSupplyType SupplyType = CellSupplyType::None;
  BlockSupplyMode StageSupplyGenType = BlockSupplyMode::Global;
  SupplyImageType StageSupplyImageType = SupplyImageType::None;
  BFGenDataList GenList;

  BF_TAG_CLASS(BFSupplyInfo, BFTagRecord, "BFSupplyInfo")
  static void DeclareTagMembers(BFTagMembers<BFSupplyInfo>& m);
};

class BFLayerWallInfo : public BFTagRecord {
 public:
  int32_t CoordX = 0;
  int32_t CoordY = 0;
  BFWallType WallType = BFWallType::LeftRight;

  BF_TAG_CLASS(BFLayerWallInfo, BFTagRecord, "BFLayerWallInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerWallInfo>& m);
};

class BFLayerBalloonGenInfo : public BFTagRecord {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  BFBalloonGenType BalloonGenType = BFBalloonGenType::Global;

  BF_TAG_CLASS(BFLayerBalloonGenInfo, BFTagRecord, "BFLayerBalloonGenInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerBalloonGenInfo>& m);
};

class BFLayerFulldownDirInfo : public BFTagRecord {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  CellSpawnKind FullstepDownNodeType = CellSpawnKind::None;
  BoardDirection FullstepDownDirType = BoardDirection::Top;

  BF_TAG_CLASS(BFLayerFulldownDirInfo, BFTagRecord, "BFLayerFulldownDirInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerFulldownDirInfo>& m);
};

class BFLayerPortalInfo : public BFTagRecord {
 public:
  int32_t SrcCoordX = 0;
  int32_t SrcCoordY = 0;
  int32_t DestCoordX = 0;
  int32_t DestCoordY = 0;

  BF_TAG_CLASS(BFLayerPortalInfo, BFTagRecord, "BFLayerPortalInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerPortalInfo>& m);
};

class BFLayerCellInfo : public BFTagRecord {
 public:
  int32_t CoordX = 0;
  int32_t CoordY = 0;
  CellLayerKind CellType = CellLayerKind::None;
  int32_t HP = 0;

  BF_TAG_CLASS(BFLayerCellInfo, BFTagRecord, "BFLayerCellInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerCellInfo>& m);
};

class BFLayerAnimalInfo : public BFTagRecord {
 public:
  int32_t CoordX = 0;
  int32_t CoordY = 0;
  BFAnimalType AnimalType = BFAnimalType::None;

  BF_TAG_CLASS(BFLayerAnimalInfo, BFTagRecord, "LayerAnimalInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerAnimalInfo>& m);
};

// Animals placed at random among candidate cells.
class BFLayerRandomAnimalInfo : public BFTagRecord {
 public:
  std::vector<int32_t> CoordXList;
  std::vector<int32_t> CoordYList;
  BFAnimalType AnimalType = BFAnimalType::None;
  int32_t MakeCount = 0;

  // The i-th column with the i-th row. A row list shorter than the column list pairs only the
  // positions both lists have.
  std::vector<BoardCoord> GetCandidates() const;

  BF_TAG_CLASS(BFLayerRandomAnimalInfo, BFTagRecord, "LayerRandomAnimalInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerRandomAnimalInfo>& m);
};

class BFLayerTrainRoadCoordInfo : public BFTagRecord {
 public:
  int32_t X = 0;
  int32_t Y = 0;

  BF_TAG_CLASS(BFLayerTrainRoadCoordInfo, BFTagRecord, "TrainRoadCoordInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerTrainRoadCoordInfo>& m);
};

// The cells of one frog road, in order.
class BFLayerTrainRoadInfo : public BFTagRecord {
 public:
  std::vector<std::shared_ptr<BFLayerTrainRoadCoordInfo>> CoordInfoList;

  BF_TAG_CLASS(BFLayerTrainRoadInfo, BFTagRecord, "LayerTrainRoadInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerTrainRoadInfo>& m);
};

class BFLayerMovingwalkCoordInfo : public BFTagRecord {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  CellFillKind MovingwalkType = CellFillKind::None;

  BF_TAG_CLASS(BFLayerMovingwalkCoordInfo, BFTagRecord, "LayerMovingwalkCoordInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerMovingwalkCoordInfo>& m);
};

// The cells of one moving walk, in order.
class BFLayerMovingwalkInfo : public BFTagRecord {
 public:
  std::vector<std::shared_ptr<BFLayerMovingwalkCoordInfo>> CoordInfoList;

  BF_TAG_CLASS(BFLayerMovingwalkInfo, BFTagRecord, "LayerMovingwalkInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerMovingwalkInfo>& m);
};

class BFLayerRulerCoordInfo : public BFTagRecord {
 public:
  int32_t X = 0;
  int32_t Y = 0;

  BF_TAG_CLASS(BFLayerRulerCoordInfo, BFTagRecord, "LayerRulerCoordInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerRulerCoordInfo>& m);
};

// The cells of one ruler.
class BFLayerRulerInfo : public BFTagRecord {
 public:
  std::vector<std::shared_ptr<BFLayerRulerCoordInfo>> CoordInfoList;

  BF_TAG_CLASS(BFLayerRulerInfo, BFTagRecord, "LayerRulerInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerRulerInfo>& m);
};

class BFLayerCarpetMissionData : public BFTagRecord {
 public:
  int32_t Count = 0;
  BlockColor BlockType = BlockColor::None;

  BF_TAG_CLASS(BFLayerCarpetMissionData, BFTagRecord, "LayerCarpetMissionData")
  static void DeclareTagMembers(BFTagMembers<BFLayerCarpetMissionData>& m);
};

// A carpet area and its missions.
class BFLayerCarpetInfo : public BFTagRecord {
 public:
  int32_t CoordX = 0;
  int32_t CoordY = 0;
  int32_t SizeX = 0;
  int32_t SizeY = 0;
  std::vector<std::shared_ptr<BFLayerCarpetMissionData>> MissionDataList;

  BF_TAG_CLASS(BFLayerCarpetInfo, BFTagRecord, "BFLayerCarpetInfo")
  static void DeclareTagMembers(BFTagMembers<BFLayerCarpetInfo>& m);
};

// The eight layout flags as a stage plays them: some fill modes force flags on.
struct BFLayerPlayFlags {
  bool IsGenOverMissionBlockCount = false;
  bool IsDuckSupplyNotSameLine = false;
  bool DontCheckCandyRainbow = false;
  bool ForceCheckCandyRainbow = false;
  bool IsBubbleNotInitGen = false;
  bool IsButterFlyNotInitGen = false;
  bool ReplacementOnemoreSwapMatch = false;
  bool ReplacementEmptyExcludeSupplyQueue = false;

  bool operator==(const BFLayerPlayFlags&) const = default;
};

// The board layout.
class BFLayerData : public BFTagRecord {
 public:
  int32_t SizeX = 0;
  int32_t SizeY = 0;
  int32_t MaxBoardSizeYPerRound = 10;
  BFPlacementMode BlockFillType = BFPlacementMode::FullStepDown;
  BFBoardDivideType BoardDivideType = BFBoardDivideType::TopBottom;
  int32_t MissileEndLineOffset = 0;
  int32_t CheckDuck1x1InBoardCount = 0;
  int32_t CheckRabbitCandyBoxInBoardCount = 0;
  int32_t CheckBalloonInBoardCount = 0;
  int32_t CheckCarpetBundleInBoardCount = 0;
  int32_t CheckFlowerpotInBoardCount = 0;
  bool IsGenOverMissionBlockCount = false;
  bool IsDuckSupplyNotSameLine = false;
  bool DontCheckCandyRainbow = false;
  bool ForceCheckCandyRainbow = false;
  bool IsBubbleNotInitGen = false;
  bool IsButterFlyNotInitGen = false;
  bool ReplacementOnemoreSwapMatch = false;
  bool ReplacementEmptyExcludeSupplyQueue = false;
  std::vector<std::shared_ptr<BFBlockInfo>> BlockList;
  std::vector<std::shared_ptr<BFSupplyInfo>> SupplyList;
  std::vector<std::shared_ptr<BFLayerWallInfo>> WallList;
  std::vector<std::shared_ptr<BFLayerBalloonGenInfo>> BalloonGenInfoList;
  std::vector<std::shared_ptr<BFLayerFulldownDirInfo>> FulldownDirInfoList;
  std::vector<std::shared_ptr<BFLayerPortalInfo>> PortalList;
  std::vector<std::shared_ptr<BFLayerCellInfo>> CellList;
  std::vector<std::shared_ptr<BFLayerAnimalInfo>> AnimalList;
  std::vector<std::shared_ptr<BFLayerRandomAnimalInfo>> RandomAnimalList;
  std::vector<std::shared_ptr<BFLayerTrainRoadInfo>> FrogRoadInfoList;
  std::vector<std::shared_ptr<BFLayerMovingwalkInfo>> MovingWalkInfoList;
  std::vector<std::shared_ptr<BFLayerRulerInfo>> RulerInfoList;
  std::vector<std::shared_ptr<BFLayerCarpetInfo>> LayerCarpetInfoList;

  // The stored flags with those the fill mode forces: modes 3 and 6 never check rainbow candy,
  // mode 3 re-places a swap-match, mode 5 keeps empty blocks out of the supply queue.
  BFLayerPlayFlags GetPlayFlags() const;
  // Whether None and Empty entries of BlockList are placed as they are.
  bool PlacesEmptyBlocks() const;
  // The BlockList entries that are placed at the start, in list order.
  std::vector<std::shared_ptr<BFBlockInfo>> GetPlacedBlocks() const;
  // Frog roads and moving walks of two cells or fewer do nothing: only longer ones are played.
  std::vector<std::shared_ptr<BFLayerTrainRoadInfo>> GetPlayedFrogRoads() const;
  std::vector<std::shared_ptr<BFLayerMovingwalkInfo>> GetPlayedMovingWalks() const;
  // The cycles of the fall paths FulldownDirInfoList sets (each cell takes its blocks from the
  // neighbour on its fall side; a later record of a cell wins), each in path order from its
  // smallest (x, y). Blocks on a cycle have no way in: the walks over the chains stop, so nothing
  // hangs, but the stage is wrong.
  std::vector<std::vector<BoardCoord>> GetFallPathCycles() const;
  // What the layout checksum digests: per BlockList entry, in order, the low byte of BlockType,
  // BlockTypeExt, BlockPropType, BlockPropTypeExt, GimmickHP, PropHP, PropExtHP, Value01,
  // Value02, Value03, X and Y.
  std::vector<uint8_t> GetLayoutChecksumBytes() const;

  BF_TAG_CLASS(BFLayerData, BFTagRecord, "BFLayerData")
  static void DeclareTagMembers(BFTagMembers<BFLayerData>& m);
};

// ---------------------------------------------------------------------------------------------
// Missions and seed search

class BFStageMissionData : public BFTagRecord {
 public:
  int32_t Count = 0;
  int32_t AddCount = 0;
  BFStageMissionType MissionType = BFStageMissionType::Collect;
  BlockColor BlockType = BlockColor::None;
  BlockKind BlockTypeExt = BlockKind::None;
  BlockPropKind BlockPropType = BlockPropKind::None;
  BlockPropExtKind BlockPropTypeExt = BlockPropExtKind::None;
  CellLayerKind CellType = CellLayerKind::None;
  bool IsAnimal = false;

  // What the play state counts to.
  int32_t GetTargetCount() const { return Count + AddCount; }

  BF_TAG_CLASS(BFStageMissionData, BFTagRecord, "StageMissionData")
  static void DeclareTagMembers(BFTagMembers<BFStageMissionData>& m);
};

class BFFindRandomSeedRateData : public BFTagRecord {
 public:
  int32_t Value = 0;
  float MinRate = 0.0f;
  float MaxRate = 0.0f;

  BF_TAG_CLASS(BFFindRandomSeedRateData, BFTagRecord, "FindRandomSeedRateData")
  static void DeclareTagMembers(BFTagMembers<BFFindRandomSeedRateData>& m);
};

class BFFindRandomSeedRateGroupData : public BFTagRecord {
 public:
  std::vector<std::shared_ptr<BFFindRandomSeedRateData>> RateList;

  BF_TAG_CLASS(BFFindRandomSeedRateGroupData, BFTagRecord, "FindRandomSeedRateGroupData")
  static void DeclareTagMembers(BFTagMembers<BFFindRandomSeedRateGroupData>& m);
};

class BFFindRandomSeedData : public BFTagRecord {
 public:
  int32_t TestCount = 100;
  int32_t FindCount = 10;
  int32_t MinimumRandomSeed = 1;
  int32_t MaximumRandomSeed = 2147483647;
  float ClearRateMin = 0.0f;
  float ClearRateMax = 1.0f;
  float WinComboPerTurnCountMin = 0.0f;
  float WinComboPerTurnCountMax = 0.0f;
  float ShuffleAverageCountMin = 0.0f;
  float ShuffleAverageCountMax = 0.0f;
  std::vector<std::shared_ptr<BFFindRandomSeedRateData>> WinRemainMoveTurnRateList;
  std::vector<std::shared_ptr<BFFindRandomSeedRateGroupData>> LoseRemainMissionCountRateGroupList;

  BF_TAG_CLASS(BFFindRandomSeedData, BFTagRecord, "FindRandomSeedData")
  static void DeclareTagMembers(BFTagMembers<BFFindRandomSeedData>& m);
};

// ---------------------------------------------------------------------------------------------
// The stage

class BFStageData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  int32_t DataVersion = 0;
  std::string Author = "없다";
  std::string NameTool;
  int32_t RandomSeed = 0;
  uint32_t ForceWeaponUID = 0;
  std::vector<int32_t> SubRandomSeedList;
  bool UseOnlySubRandomSeedList = false;
  std::shared_ptr<BFBlockGenInfo> GenInfo;
  std::shared_ptr<BFLayerData> LayerData;
  BFGenDataList RandomChangeBlockList;
  float PlayerReFulldownRate = 0.0f;
  float PlayerReFulldownRateFactor = 0.0f;
  float PlayerDropMatchingCheckRate = 0.0f;
  float PlayerDropMatchingCheckRateFactor = 0.0f;
  float FinishTimeDropMatchingCheckRate = 0.0f;
  float FinishTimeDropMatchingCheckRateFactor = 0.0f;
  std::string DataPath;
  StageLimitType StageMode = StageLimitType::MoveTurn;
  StageDifficulty StageType = StageDifficulty::Normal;
  int32_t MaxMoveTurnCountNormal = 0;
  int32_t MaxMoveTurnCountInfinite = 0;
  BFGenDataList SupplyGenQueueList;
  std::vector<std::shared_ptr<BFStageMissionData>> MissionDataList;
  std::shared_ptr<BFFindRandomSeedData> FindRandomSeedData;
  uint32_t PlayerAIRefUID = 0;

  // The stage's own move limit: the infinite one when played as the infinite stage.
  int32_t GetMaxMoveTurnCount(bool infinite) const {
    return infinite ? MaxMoveTurnCountInfinite : MaxMoveTurnCountNormal;
  }

  BF_TAG_CLASS(BFStageData, BFTagRecord, "StageData")
  static void DeclareTagMembers(BFTagMembers<BFStageData>& m);
};

// One saved version of the stage data.
class BFStageVersionInfo : public BFTagRecord {
 public:
  int32_t Version = 0;
  int64_t SaveDateTimeSec = 0;
  std::string AppVersionText;

  BF_TAG_CLASS(BFStageVersionInfo, BFTagRecord, "StageVersionInfo")
  static void DeclareTagMembers(BFTagMembers<BFStageVersionInfo>& m);
};

// The value of a block or cell as a fish block's target.
class BFIngameBlockValuePoint : public BFTagRecord {
 public:
  bool IncludeUnbeatable = false;
  BlockColor BlockType = BlockColor::None;
  BlockKind BlockTypeExt = BlockKind::None;
  BlockPropKind BlockPropType = BlockPropKind::None;
  BlockPropExtKind BlockPropTypeExt = BlockPropExtKind::None;
  CellLayerKind CellType = CellLayerKind::None;
  MissionSpecialKind FishTargetType = MissionSpecialKind::None;
  int32_t Value01 = 0;
  int32_t Point = 0;

  BF_TAG_CLASS(BFIngameBlockValuePoint, BFTagRecord, "IngameBlockValuePoint")
  static void DeclareTagMembers(BFTagMembers<BFIngameBlockValuePoint>& m);
};

// The block that a match of a given shape makes. A plain record: no table holds it.
struct BFMatchedBlockMakeInfo {
  BFMatchMakeType MatchType = BFMatchMakeType::Match_2x2;
  BlockColor MakeInfoBlockType = BlockColor::None;
  BlockKind MakeInfoBlockExtType = BlockKind::None;
  BlockPropKind MakeInfoBlockPropType = BlockPropKind::None;
  int32_t MakeInfoValue01 = 0;
  int32_t MakeInfoValue02 = 0;
  int32_t MakeInfoValue03 = 0;
  int32_t MakeInfoGimmickHP = 0;
  int32_t MakeInfoPropHP = 0;
};
