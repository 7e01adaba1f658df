#pragma once
// Records of cell layers (ice, oil, carpet, grass, jam, the frog's rails) and of everything
// that flies to the mission icons, the quest counter, the gold counter and the grade points.
// A mission index is the position in the play state's mission list, or -1 for none.
#include "game/rules/records/render_event_of.h"

// The footprint of an animal.
using AnimalSize = AnimalType;

template <BFRenderEventType K>
class BFCellLayerDestroyEvent : public BFRenderEventOf<K> {
 public:
  // The block on the hit cell, carrying the cell's layer kind.
  BFBlockEvent* CellBlock = nullptr;
  // Set only by the hit that removed the layer's last point.
  int32_t MissionIndex = -1;

  void Set(BFBlockEvent* cellBlock, int32_t missionIndex) {
    CellBlock = cellBlock;
    MissionIndex = missionIndex;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(CellBlock); }
};

class CellIceDestroyEvent final : public BFCellLayerDestroyEvent<BFRenderEventType::CellIceDestroy> {};
class CellOilDestroyEvent final : public BFCellLayerDestroyEvent<BFRenderEventType::CellOilDestroy> {};
class CellCarpetDestroyEvent final : public BFCellLayerDestroyEvent<BFRenderEventType::CellCarpetDestroy> {};
class CellGrassDestroyEvent final : public BFCellLayerDestroyEvent<BFRenderEventType::CellGrassDestroy> {};

class MakeCellJamEvent final : public BFRenderEventOf<BFRenderEventType::MakeCellJam> {
 public:
  BoardCoord Cell;
  int32_t MissionIndex = -1;

  void Set(BoardCoord cell, int32_t missionIndex) {
    Cell = cell;
    MissionIndex = missionIndex;
  }
};

class ChangeCellOilEvent final : public BFRenderEventOf<BFRenderEventType::ChangeCellOil> {
 public:
  BoardCoord From;
  BoardCoord To;
  int32_t MissionIndex = -1;
  // Layer points of the new oil layer.
  int32_t Hp = 0;

  // Hp comes before the mission index here, after it in the fields.
  void Set(BoardCoord from, BoardCoord to, int32_t hp, int32_t missionIndex) {
    From = from;
    To = to;
    Hp = hp;
    MissionIndex = missionIndex;
  }
};

class DestroyRailroadCellEvent final : public BFRenderEventOf<BFRenderEventType::DestroyRailroadCell> {
 public:
  int32_t X = 0;
  int32_t Y = 0;

  void Set(int32_t x, int32_t y) {
    X = x;
    Y = y;
  }
};

class MoveTargetMissionBlockEvent final : public BFRenderEventOf<BFRenderEventType::MoveTargetMissionBlock> {
 public:
  BFBlockEvent* Block = nullptr;
  int32_t MissionIndex = -1;
  // The mission was complete before this block, so it was not counted down.
  bool IsAlreadyComplete = false;

  void Set(BFBlockEvent* block, int32_t missionIndex, bool isAlreadyComplete) {
    Block = block;
    MissionIndex = missionIndex;
    IsAlreadyComplete = isAlreadyComplete;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

class MoveTargetMissionAnimalEvent final : public BFRenderEventOf<BFRenderEventType::MoveTargetMissionAnimal> {
 public:
  AnimalSize Size = AnimalSize::None;
  BoardCoord Position;
  int32_t MissionIndex = -1;

  void Set(AnimalSize size, BoardCoord position, int32_t missionIndex) {
    Size = size;
    Position = position;
    MissionIndex = missionIndex;
  }
};

class MoveTargetMissionTrainEvent final : public BFRenderEventOf<BFRenderEventType::MoveTargetMissionTrain> {
 public:
  BFBlockEvent* Block = nullptr;
  int32_t MissionIndex = -1;

  void Set(BFBlockEvent* block, int32_t missionIndex) {
    Block = block;
    MissionIndex = missionIndex;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

template <BFRenderEventType K>
class BFGimmickMissionHitEvent : public BFRenderEventOf<K> {
 public:
  uint32_t Uid = 0;
  // The gimmick's points before the hit.
  int32_t Hp = 0;
  int32_t MissionIndex = -1;

  void Set(uint32_t uid, int32_t hp, int32_t missionIndex) {
    Uid = uid;
    Hp = hp;
    MissionIndex = missionIndex;
  }
};

class MoveTargetMissionCookieBox2x2Event final
    : public BFGimmickMissionHitEvent<BFRenderEventType::MoveTragetMissionCookieBox2x2> {};
class MoveTargetMissionLight3x3Event final
    : public BFGimmickMissionHitEvent<BFRenderEventType::MoveTargetMissionLight3x3> {};

class MoveTargetSkillCollectBlockEvent final : public BFRenderEventOf<BFRenderEventType::MoveTargetSkillCollectBlock> {
 public:
  BFBlockEvent* Block = nullptr;

  void Set(BFBlockEvent* block) { Block = block; }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

class MoveToCarpetMissionEvent final : public BFRenderEventOf<BFRenderEventType::MoveToCarpetMission> {
 public:
  BlockColor Color = BlockColor::None;
  BoardCoord Position;
  int32_t CarpetIndex = 0;
  // The region's goal icon for that colour.
  int32_t MissionIndex = -1;

  void Set(BlockColor color, BoardCoord position, int32_t carpetIndex, int32_t missionIndex) {
    Color = color;
    Position = position;
    CarpetIndex = carpetIndex;
    MissionIndex = missionIndex;
  }
};

class CompleteCarpetMissionEvent final : public BFRenderEventOf<BFRenderEventType::CompleteCarpetMission> {
 public:
  int32_t CarpetIndex = 0;

  void Set(int32_t carpetIndex) { CarpetIndex = carpetIndex; }
};

class AddQuestValueEvent final : public BFRenderEventOf<BFRenderEventType::AddQuestValue> {
 public:
  uint32_t QuestId = 0;
  BoardCoord Cell;

  void Set(uint32_t questId, BoardCoord cell) {
    QuestId = questId;
    Cell = cell;
  }
};

class MakeRewardGoldEvent final : public BFRenderEventOf<BFRenderEventType::MakeRewardGold> {
 public:
  // The coins fly from the move counter; false: from the cell (X, Y).
  bool FromMoveCounter = false;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Gold = 0;

  void Set(bool fromMoveCounter, int32_t x, int32_t y, int32_t gold) {
    FromMoveCounter = fromMoveCounter;
    X = x;
    Y = y;
    Gold = gold;
  }
};

template <BFRenderEventType K>
class BFGradePointEvent : public BFRenderEventOf<K> {
 public:
  int32_t Points = 0;

  void Set(int32_t points) { Points = points; }
};

class GradePointPlusEvent final : public BFGradePointEvent<BFRenderEventType::GradePointPlus> {};
class GradePointAddDirectEvent final : public BFGradePointEvent<BFRenderEventType::GradePointAddDirect> {};

class IncMaxMissionCountEvent final : public BFRenderEventOf<BFRenderEventType::IncMaxMissionCount> {
 public:
  int32_t MissionIndex = -1;

  void Set(int32_t missionIndex) { MissionIndex = missionIndex; }
};
