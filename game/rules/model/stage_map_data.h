#pragma once
// One stage's board as the board code consumes it: size, first-fill mode and flags, supply
// limits, refill assist rates and the element lists of the layout. Filled once from the
// stage's table record when the stage starts, then only read.
#include "game/rules/model/block_supply.h"
#include "game/data/board_types.h"
#include "game/data/stage_records.h"

#include <cstdint>
#include <memory>
#include <vector>

// One block placed by the stage.
class StageBlockData {
 public:
  int32_t X() const { return m_X; }
  int32_t Y() const { return m_Y; }
  BlockColor Color() const { return m_Color; }
  BlockKind Kind() const { return m_Kind; }
  BlockPropKind Prop() const { return m_Prop; }
  BlockPropExtKind PropExt() const { return m_PropExt; }
  int32_t GimmickHP() const { return m_GimmickHP; }
  int32_t Value01() const { return m_Value01; }
  int32_t Value02() const { return m_Value02; }
  int32_t Value03() const { return m_Value03; }
  int32_t PropHP() const { return m_PropHP; }
  int32_t PropExtHP() const { return m_PropExtHP; }

  void SetX(int32_t v) { m_X = v; }
  void SetY(int32_t v) { m_Y = v; }
  void SetColor(BlockColor v) { m_Color = v; }
  void SetKind(BlockKind v) { m_Kind = v; }
  void SetProp(BlockPropKind v) { m_Prop = v; }
  void SetPropExt(BlockPropExtKind v) { m_PropExt = v; }
  void SetGimmickHP(int32_t v) { m_GimmickHP = v; }
  void SetValue01(int32_t v) { m_Value01 = v; }
  void SetValue02(int32_t v) { m_Value02 = v; }
  void SetValue03(int32_t v) { m_Value03 = v; }
  void SetPropHP(int32_t v) { m_PropHP = v; }
  void SetPropExtHP(int32_t v) { m_PropExtHP = v; }

  void Set(int32_t x, int32_t y, BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
           int32_t gimmickHP, int32_t value01, int32_t value02, int32_t value03, int32_t propHP, int32_t propExtHP);
  // The placement of a table block record.
  static StageBlockData From(const BFBlockInfo& info);

 private:
  int32_t m_X = 0;
  int32_t m_Y = 0;
  BlockColor m_Color = BlockColor::None;
  BlockKind m_Kind = BlockKind::None;
  BlockPropKind m_Prop = BlockPropKind::None;
  BlockPropExtKind m_PropExt = BlockPropExtKind::None;
  int32_t m_GimmickHP = 0;
  int32_t m_Value01 = 0;
  int32_t m_Value02 = 0;
  int32_t m_Value03 = 0;
  int32_t m_PropHP = 0;
  int32_t m_PropExtHP = 0;
};

// A supply cell of the stage. Only a Manual cell has rules of its own, with weights already
// converted from the table's rates.
struct StageSupplyData {
  int32_t X = 0;
  int32_t Y = 0;
  CellSupplyType SupplyType = CellSupplyType::None;
  BlockSupplyMode StageSupplyGenType = BlockSupplyMode::Global;
  SupplyImageType StageSupplyImageType = SupplyImageType::None;
  std::vector<BlockSupplyRule> GenList;
};

class BFStageMapData {
 public:
  uint32_t StageUid = 0;
  int32_t SizeX = 8;
  int32_t SizeY = 8;
  int32_t MaxBoardSizeYPerRound = 0;
  int32_t MissileEndLineOffset = 0;
  int32_t CheckDuck1x1InBoardCount = 0;
  int32_t CheckBalloonInBoardCount = 0;
  int32_t CheckRabbitCandyBoxInBoardCount = 0;
  int32_t CheckCarpetBundleInBoardCount = 0;
  int32_t CheckFlowerpotInBoardCount = 0;
  bool IsGenOverMissionBlockCount = false;
  BFPlacementMode BlockFillType = BFPlacementMode::PlacementNotMatch;
  bool DontCheckCandyRainbow = false;
  bool ForceCheckCandyRainbow = false;
  bool IsBubbleNotInitGen = false;
  bool IsButterFlyNotInitGen = false;
  bool ReplacementOnemoreSwapMatch = false;
  bool ReplacementEmptyExcludeSupplyQueue = false;
  // The stage's own mission records (shared with the table, never changed here).
  std::vector<std::shared_ptr<BFStageMissionData>> MissionDataList;
  StageLimitType StageMode = StageLimitType::MoveTurn;
  int32_t MaxMoveTurnCount = 0;
  float PlayerReFulldownRate = 0.0f;
  float PlayerReFulldownRateFactor = 0.0f;
  float PlayerDropMatchingCheckRate = 0.0f;
  float PlayerDropMatchingCheckRateFactor = 0.0f;
  float FinishTimeDropMatchingCheckRate = 0.0f;
  float FinishTimeDropMatchingCheckRateFactor = 0.0f;
  std::vector<StageBlockData> BlockList;
  std::vector<BlockSupplyRule> GenList;
  std::vector<BlockSupplyRule> RandomChangeBlockList;
  std::vector<BlockSupplyRule> SupplyQueueList;
  std::vector<StageSupplyData> SupplyList;
  // The layout's element records, shared with the table. Consumers skip null entries.
  std::vector<std::shared_ptr<BFLayerFulldownDirInfo>> FulldownDirInfoList;
  std::vector<std::shared_ptr<BFLayerWallInfo>> WallList;
  std::vector<std::shared_ptr<BFLayerBalloonGenInfo>> BalloonGenInfoList;
  std::vector<std::shared_ptr<BFLayerPortalInfo>> PortalList;
  std::vector<std::shared_ptr<BFLayerCellInfo>> CellList;
  std::vector<std::shared_ptr<BFLayerAnimalInfo>> AnimalList;
  std::vector<std::shared_ptr<BFLayerRandomAnimalInfo>> RandomAnimalList;
  // Each road as its cells in order; roads of two cells or fewer are left out.
  std::vector<std::vector<BoardCoord>> FrogRoadInfoList;
  // Walks of two cells or fewer are left out.
  std::vector<std::shared_ptr<BFLayerMovingwalkInfo>> MovingWalkInfoList;
  std::vector<std::shared_ptr<BFLayerRulerInfo>> RulerInfoList;
  std::vector<std::shared_ptr<BFLayerCarpetInfo>> LayerCarpetInfoList;

  // Fills this record from the stage's table record with the given move limit: the values,
  // the flags the fill mode forces, the placed blocks, the rules with their weights and the
  // layout lists. Block and supply lists are appended to; every other list is replaced.
  void FillFromStage(const BFStageData& stage, int32_t maxMoveTurnCount);

  // Replaces target with one rule per entry of source, weighted Rate / (sum of Rate). A
  // missing source leaves target empty. A list whose rates do not add up to more than 0 gives
  // every rule weight 0 (such rules are never drawn) and answers false.
  static bool ConvertGenList(std::vector<BlockSupplyRule>& target, const BFGenDataList* source);
};
