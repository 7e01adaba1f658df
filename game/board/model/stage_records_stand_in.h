/*
 * Plain value records that describe a stage's starting layout, with defaults for every scalar
 * field and no checks of their own. Small records each describe one wall, portal, supply cell,
 * animal or similar item, and BFStageMapData gathers them in one list per sort. Other headers
 * extend these types by inheritance: BFSupplyInfoWithGenList adds rules to a supply cell, and
 * BFStepDownStageMap adds fill settings to the map.
 */
#pragma once
// STAND-IN: the least subset of the stage records that building a board reads, under their
// real record and member names. The table records (BFLayer*Info, BFSupplyInfo) and the stage
// map record (BFStageMapData, StageBlockData) get their full definitions elsewhere; delete
// this file then and point its includes at the real headers.
#include "game/board/model/board_types.h"

#include <cstdint>
#include <vector>

// There is no zero value, so a zeroed wall type matches none of the names; records start as
// LeftRight instead.
enum class BFWallType : int32_t { LeftRight = 1, TopBottom = 2, Both = 3 };
// None is 0, yet a new BFLayerBalloonGenInfo starts as Global, so None has to be set explicitly.
enum class BFBalloonGenType : int32_t { None = 0, Global = 1, Red = 2, Green = 3, Purple = 4, Yellow = 5, Sky = 6, Orange = 7 };
// 1x2 and 2x1 are separate values, as are 2x4 and 4x2, so a shape and its turned form are not
// interchangeable.
enum class BFAnimalType : int32_t {
  None = 0,
  Animal_1x1 = 1,
  Animal_1x2 = 2,
  Animal_2x1 = 3,
  Animal_2x2 = 4,
  Animal_2x4 = 5,
  Animal_4x2 = 6,
};

struct BFSupplyInfo {
  int32_t X = 0;
  int32_t Y = 0;
  CellSupplyType SupplyType = CellSupplyType::None;
  BlockSupplyMode StageSupplyGenType = BlockSupplyMode::Global;
  SupplyImageType StageSupplyImageType = SupplyImageType::None;
};

struct BFLayerWallInfo {
  int32_t CoordX = 0;
  int32_t CoordY = 0;
  BFWallType WallType = BFWallType::LeftRight;
};

struct BFLayerBalloonGenInfo {
  int32_t X = 0;
  int32_t Y = 0;
  BFBalloonGenType BalloonGenType = BFBalloonGenType::Global;
};

// The direction defaults to Top even while the node type is None, so the direction alone does not
// show that a cell was configured.
struct BFLayerFulldownDirInfo {
  int32_t X = 0;
  int32_t Y = 0;
  CellSpawnKind FullstepDownNodeType = CellSpawnKind::None;
  BoardDirection FullstepDownDirType = BoardDirection::Top;
};

struct BFLayerPortalInfo {
  int32_t SrcCoordX = 0;
  int32_t SrcCoordY = 0;
  int32_t DestCoordX = 0;
  int32_t DestCoordY = 0;
};

struct BFLayerCellInfo {
  int32_t CoordX = 0;
  int32_t CoordY = 0;
  CellLayerKind CellType = CellLayerKind::None;
  int32_t HP = 0;
};

struct BFLayerAnimalInfo {
  int32_t CoordX = 0;
  int32_t CoordY = 0;
  BFAnimalType AnimalType = BFAnimalType::None;
};

// Coordinates are held as two separate lists, and nothing here keeps their lengths equal. Whoever
// fills the record must add to both together.
struct BFLayerRandomAnimalInfo {
  std::vector<int32_t> CoordXList;
  std::vector<int32_t> CoordYList;
  BFAnimalType AnimalType = BFAnimalType::None;
  int32_t MakeCount = 0;
};

struct BFLayerMovingwalkCoordInfo {
  int32_t X = 0;
  int32_t Y = 0;
  CellFillKind MovingwalkType = CellFillKind::None;
};

struct BFLayerMovingwalkInfo {
  std::vector<BFLayerMovingwalkCoordInfo> CoordInfoList;
};

struct BFLayerRulerCoordInfo {
  int32_t X = 0;
  int32_t Y = 0;
};

struct BFLayerRulerInfo {
  std::vector<BFLayerRulerCoordInfo> CoordInfoList;
};

// Pairs a count with one colour; a carpet holds a list of these, so it can ask for several
// colours.
struct BFLayerCarpetMissionData {
  int32_t Count = 0;
  BlockColor BlockType = BlockColor::None;
};

struct BFLayerCarpetInfo {
  int32_t CoordX = 0;
  int32_t CoordY = 0;
  // A default carpet has size 0 by 0, so position alone does not give it an area.
  int32_t SizeX = 0;
  int32_t SizeY = 0;
  std::vector<BFLayerCarpetMissionData> MissionDataList;
};

struct StageBlockData {
  int32_t X = 0;
  int32_t Y = 0;
  BlockColor Color = BlockColor::None;
  BlockKind Kind = BlockKind::None;
  BlockPropKind Prop = BlockPropKind::None;
  BlockPropExtKind PropExt = BlockPropExtKind::None;
  int32_t GimmickHP = 0;
  int32_t Value01 = 0;
  int32_t Value02 = 0;
  int32_t Value03 = 0;
  int32_t PropHP = 0;
  int32_t PropExtHP = 0;
};

// The record owns its lists by value, so copying a map copies all its entries, and changing the
// copy leaves the source alone.
struct BFStageMapData {
  // A map that was never filled still reports an 8 by 8 board, so the size cannot tell whether
  // stage data has been loaded.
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
  bool IsBubbleNotInitGen = false;
  bool IsButterFlyNotInitGen = false;
  std::vector<StageBlockData> BlockList;
  // Elements are plain BFSupplyInfo. Adding a BFSupplyInfoWithGenList here would keep only the
  // base part and lose its GenList.
  std::vector<BFSupplyInfo> SupplyList;
  std::vector<BFLayerFulldownDirInfo> FulldownDirInfoList;
  std::vector<BFLayerWallInfo> WallList;
  std::vector<BFLayerBalloonGenInfo> BalloonGenInfoList;
  std::vector<BFLayerPortalInfo> PortalList;
  std::vector<BFLayerCellInfo> CellList;
  std::vector<BFLayerAnimalInfo> AnimalList;
  std::vector<BFLayerRandomAnimalInfo> RandomAnimalList;
  // The outer list has one entry per road and the inner one holds that road's cells. Roads can
  // differ in length.
  std::vector<std::vector<BoardCoord>> FrogRoadInfoList;
  std::vector<BFLayerMovingwalkInfo> MovingWalkInfoList;
  std::vector<BFLayerRulerInfo> RulerInfoList;
  std::vector<BFLayerCarpetInfo> LayerCarpetInfoList;
};
