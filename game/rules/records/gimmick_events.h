/*
 * Turns the outcome of a gimmick's action into plain data records, one type for each
 * BFRenderEventType value named here. A record is filled through Set, or field by field where it
 * has none, and the block snapshots it points to are then reported through VisitSnapshots. Records
 * built on the block list keep their main block in that base and add only what their own effect
 * needs; the others derive from BFRenderEventOf directly. Lists are copied into the record, but
 * their entries are pointers, so the snapshots themselves are shared. A snapshot field added to a
 * record must also be added to its VisitSnapshots, or the visitor will not learn of it.
 */
#pragma once
// Records of what the board's gimmicks do when they are hit, go off, spread or move. The
// records on BFRenderEventBlockList are played by the gimmick-execute handlers; every filler
// passes an execute delay of 0.
#include "game/rules/records/render_event_of.h"

// Named only: the records store a pointer to the path and never look inside it, so the full type
// is not needed here.
class BFRailroadPath;

template <BFRenderEventType K>
using BFBlockListEventOf = BFRenderEventOf<K, BFRenderEventBlockList>;

class GimmickProcessBigCandyEvent final : public BFBlockListEventOf<BFRenderEventType::GimmickProcessBigCandy> {
 public:
  // Has no playExecute parameter: the base always receives false. There is no snapshot beyond the
  // base's block, so the inherited VisitSnapshots is enough.
  void Set(BFBlockEvent* block) { BFRenderEventBlockList::Set(block, false, 0.0f); }
};

class GimmickRedBrickBlockEvent final : public BFBlockListEventOf<BFRenderEventType::GimmickRedBrickBlock> {
 public:
  // The block the chocolate spread to.
  BFBlockEvent* TriggerBlock = nullptr;
  // Stays -1 until Set, which stores the index it is given without a range check.
  int32_t MissionIndex = -1;

  void Set(BFBlockEvent* block, bool playExecute, BFBlockEvent* triggerBlock, int32_t missionIndex) {
    // Qualified because this class's own Set hides the base's; the main block and the execute flag
    // live in the base, not here.
    BFRenderEventBlockList::Set(block, playExecute, 0.0f);
    TriggerBlock = triggerBlock;
    MissionIndex = missionIndex;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    // The override replaces the base's version, so it must call it first; without this line the
    // main block would go unreported and only the trigger block would be visited.
    BFRenderEventBlockList::VisitSnapshots(refs);
    refs.Snapshot(TriggerBlock);
  }
};

// Shared body for two record types that differ only in their event type. Its sole addition is a
// number, so the block list's own VisitSnapshots already covers the record.
template <BFRenderEventType K>
class BFRainbowBombEvent : public BFBlockListEventOf<K> {
 public:
  // Total time of the colour spread the bomb starts.
  float SpreadTime = 0.0f;

  void Set(BFBlockEvent* block, bool playExecute, float spreadTime) {
    BFRenderEventBlockList::Set(block, playExecute, 0.0f);
    SpreadTime = spreadTime;
  }
};

class GimmickRainbowBombEvent final : public BFRainbowBombEvent<BFRenderEventType::GimmickRainbowBomb> {};
class GimmickRainbowBombMatchEvent final : public BFRainbowBombEvent<BFRenderEventType::GimmickRainbowBombMatch> {};

class GimmickMirrorEvent final : public BFBlockListEventOf<BFRenderEventType::GimmickMirror> {
 public:
  // The block the mirror turned into.
  BFBlockEvent* ChangedBlock = nullptr;

  // The flag comes last here, whereas the red brick record takes it second; check the order when
  // copying a call from one to the other.
  void Set(BFBlockEvent* block, BFBlockEvent* changedBlock, bool playExecute) {
    BFRenderEventBlockList::Set(block, playExecute, 0.0f);
    ChangedBlock = changedBlock;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    BFRenderEventBlockList::VisitSnapshots(refs);
    refs.Snapshot(ChangedBlock);
  }
};

class GimmickSweaterEvent final : public BFBlockListEventOf<BFRenderEventType::GimmickSweater> {
 public:
  // Where the wool moves from and to; both none when it does not move.
  BFBlockEvent* FromBlock = nullptr;
  BFBlockEvent* ToBlock = nullptr;

  // The three snapshots have the same pointer type, so the compiler cannot catch a swapped from
  // and to. Set does not check that both are given or both are null; the caller keeps that rule.
  void Set(BFBlockEvent* block, BFBlockEvent* fromBlock, BFBlockEvent* toBlock, bool playExecute) {
    BFRenderEventBlockList::Set(block, playExecute, 0.0f);
    FromBlock = fromBlock;
    ToBlock = toBlock;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    BFRenderEventBlockList::VisitSnapshots(refs);
    // Both are passed on unconditionally, so the visitor is handed nulls when the wool stays where
    // it is.
    refs.Snapshot(FromBlock);
    refs.Snapshot(ToBlock);
  }
};

class GimmickChangeHeartRingBoxEvent final : public BFBlockListEventOf<BFRenderEventType::GimmickChangeHeartRingBox> {
 public:
  // The step left cells to resolve: the handler waits a little longer before it finishes.
  bool HoldAfter = false;
  BFBlockEventList Hearts;

  // Does not touch HoldAfter: whoever fills the record writes that flag separately.
  void Set(BFBlockEvent* block, const BFBlockEventList& hearts, bool playExecute) {
    BFRenderEventBlockList::Set(block, playExecute, 0.0f);
    Hearts.assign(hearts.begin(), hearts.end());
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    BFRenderEventBlockList::VisitSnapshots(refs);
    refs.Snapshots(Hearts);
  }
};

class GimmickChangeIceBrickBoxEvent final : public BFBlockListEventOf<BFRenderEventType::GimmickChangeIceBrickBox> {
 public:
  // Not a parameter of Set, so it must be assigned directly on the record.
  bool HoldAfter = false;
  // The box when it is now open.
  BFBlockEvent* OpenBlock = nullptr;
  // Null entries for pieces that found no block.
  BFBlockEventList Pieces;
  int32_t MissionIndex = -1;
  // Given by the caller and not derived from Pieces, whose size also counts the null entries: a
  // list of three with one null has size 3 but only two blocks.
  int32_t PieceCount = 0;

  // pieceCount and missionIndex are neighbours of the same type, so exchanging them compiles
  // without complaint.
  void Set(BFBlockEvent* block, BFBlockEvent* openBlock, const BFBlockEventList& pieces, int32_t pieceCount,
           int32_t missionIndex, bool playExecute) {
    BFRenderEventBlockList::Set(block, playExecute, 0.0f);
    OpenBlock = openBlock;
    Pieces.assign(pieces.begin(), pieces.end());
    PieceCount = pieceCount;
    MissionIndex = missionIndex;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    BFRenderEventBlockList::VisitSnapshots(refs);
    refs.Snapshot(OpenBlock);
    refs.Snapshots(Pieces);
  }
};

class GimmickChangeRabbitCandyEvent final : public BFBlockListEventOf<BFRenderEventType::GimmickChangeRabbitCandy> {
 public:
  // Null entries for candies that found no block.
  BFBlockEventList Candies;
  int32_t MissionIndex = -1;

  void Set(BFBlockEvent* block, const BFBlockEventList& candies, int32_t missionIndex, bool playExecute) {
    BFRenderEventBlockList::Set(block, playExecute, 0.0f);
    // Copies null entries too, so positions in the list match the caller's; a reader must test
    // each entry before using it.
    Candies.assign(candies.begin(), candies.end());
    MissionIndex = missionIndex;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    BFRenderEventBlockList::VisitSnapshots(refs);
    refs.Snapshots(Candies);
  }
};

// One snapshot and nothing else.
template <BFRenderEventType K>
class BFGimmickBlockEvent : public BFRenderEventOf<K> {
 public:
  BFBlockEvent* Block = nullptr;

  void Set(BFBlockEvent* block) { Block = block; }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

class GimmickHitEvent final : public BFGimmickBlockEvent<BFRenderEventType::GimmickHit> {};
class GimmickDestroyMushRoomEvent final : public BFGimmickBlockEvent<BFRenderEventType::GimmickDestroyMushRoom> {};
class GimmickDestroyOvenEvent final : public BFGimmickBlockEvent<BFRenderEventType::GimmickDestroyOven> {};
class GimmickFlipButterFlyEvent final : public BFGimmickBlockEvent<BFRenderEventType::GimmickFlipButterFly> {};
class GimmickFlipCuckooEvent final : public BFGimmickBlockEvent<BFRenderEventType::GimmickFlipCuckoo> {};
class GimmickChangeTypeLight3x3Event final : public BFGimmickBlockEvent<BFRenderEventType::GimmickChangeTypeLight3x3> {
};

// For gimmicks that fly to a target. Despite its name, TriggerBlock is where the flight ends; the
// start is read from the source held in that same snapshot.
template <BFRenderEventType K>
class BFGimmickFlightEvent : public BFRenderEventOf<K> {
 public:
  float MoveTime = 0.0f;
  // The target, with the flying gimmick's cell as source.
  BFBlockEvent* TriggerBlock = nullptr;

  void Set(BFBlockEvent* triggerBlock, float moveTime) {
    TriggerBlock = triggerBlock;
    MoveTime = moveTime;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(TriggerBlock); }
};

class GimmickBeeEvent final : public BFGimmickFlightEvent<BFRenderEventType::GimmickBee> {};
class GimmickFirecrackerEvent final : public BFGimmickFlightEvent<BFRenderEventType::GimmickFirecracker> {};

// The centre is stored by value as a coordinate and is not a snapshot, so only the list is
// visited.
template <BFRenderEventType K>
class BFGimmickMakeCellLayerEvent : public BFRenderEventOf<K> {
 public:
  BoardCoord Center;
  // The blocks whose cells took the layer.
  BFBlockEventList CellBlocks;

  void Set(BoardCoord center, const BFBlockEventList& cellBlocks) {
    Center = center;
    CellBlocks.assign(cellBlocks.begin(), cellBlocks.end());
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshots(CellBlocks); }
};

class GimmickMakeCellCarpetEvent final : public BFGimmickMakeCellLayerEvent<BFRenderEventType::GimmickMakeCellCarpet> {
};
class GimmickMakeCellGrassEvent final : public BFGimmickMakeCellLayerEvent<BFRenderEventType::GimmickMakeCellGrass> {};

class GimmickMovingRulerEvent final : public BFRenderEventOf<BFRenderEventType::GimmickMovingRuler> {
 public:
  // There is no Set; the filler assigns this field directly.
  BFBlockEvent* RulerBlock = nullptr;

  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(RulerBlock); }
};

class GimmickAddLineDecreaserEvent final : public BFRenderEventOf<BFRenderEventType::GimmickAddLineDecreaser> {
 public:
  // The counts before and after are both kept, so a reader has the change as well as the new
  // total: 3 and 5 give a change of 2.
  int32_t PrevCount = 0;
  int32_t NewCount = 0;
  BFBlockEventList Decreasers;
  bool ShowAdd = false;

  void Set(const BFBlockEventList& decreasers, int32_t prevCount, int32_t newCount, bool showAdd) {
    Decreasers.assign(decreasers.begin(), decreasers.end());
    PrevCount = prevCount;
    NewCount = newCount;
    ShowAdd = showAdd;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshots(Decreasers); }
};

class GimmickDelLineDecreaserEvent final : public BFRenderEventOf<BFRenderEventType::GimmickDelLineDecreaser> {
 public:
  // Every line decreaser of the board is gone.
  bool AllRemoved = false;
  BFBlockEventList Decreasers;

  void Set(const BFBlockEventList& decreasers, bool allRemoved) {
    Decreasers.assign(decreasers.begin(), decreasers.end());
    AllRemoved = allRemoved;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshots(Decreasers); }
};

class GimmickHeartRingBoxDecValueEvent final : public BFRenderEventOf<BFRenderEventType::GimmickHeartRingBoxDecValue> {
 public:
  BFBlockEvent* Block = nullptr;

  // A missing snapshot leaves the field as it is.
  void Set(BFBlockEvent* block) {
    // Set(a) followed by Set(null) therefore still holds a; clearing the field takes a direct
    // assignment.
    if (block != nullptr) Block = block;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

class GimmickMoveTrainEvent final : public BFRenderEventOf<BFRenderEventType::GimmickMoveTrain> {
 public:
  // The board's own path; it lives as long as the board.
  BFRailroadPath* Path = nullptr;
  BFBlockEvent* TrainBlock = nullptr;
  // The block at the path's end.
  BFBlockEvent* EndBlock = nullptr;
  // The blocks on the passed rail cells, in order.
  BFBlockEventList PassedBlocks;
  int32_t MissionIndex = -1;
  bool ReachedGoal = false;
  // The train placed on the goal cell.
  BFBlockEvent* GoalBlock = nullptr;

  // Three snapshots share one pointer type: the order is train, end, goal, with the passed blocks
  // between end and goal.
  void Set(BFRailroadPath* path, BFBlockEvent* trainBlock, BFBlockEvent* endBlock, const BFBlockEventList& passedBlocks,
           int32_t missionIndex, bool reachedGoal, BFBlockEvent* goalBlock) {
    Path = path;
    TrainBlock = trainBlock;
    EndBlock = endBlock;
    PassedBlocks.assign(passedBlocks.begin(), passedBlocks.end());
    MissionIndex = missionIndex;
    ReachedGoal = reachedGoal;
    GoalBlock = goalBlock;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    // Path is left out because it is the board's object, not a snapshot. The goal block is passed
    // on whether or not ReachedGoal is set.
    refs.Snapshot(TrainBlock);
    refs.Snapshot(EndBlock);
    refs.Snapshots(PassedBlocks);
    refs.Snapshot(GoalBlock);
  }
};

// Carries only a cell position, no snapshot, and so needs no VisitSnapshots of its own.
class GimmickWarningTrainEvent final : public BFRenderEventOf<BFRenderEventType::GimmickWarningTrain> {
 public:
  int32_t X = 0;
  int32_t Y = 0;

  void Set(int32_t x, int32_t y) {
    X = x;
    Y = y;
  }
};

class GimmickMoveRailroadEvent final : public BFRenderEventOf<BFRenderEventType::GimmickMoveRailroad> {
 public:
  BFRailroadPath* Path = nullptr;
  // A copy: the path rebuilds its list at every fill.
  std::vector<BoardCoord> PathPoints;

  void Set(BFRailroadPath* path, const std::vector<BoardCoord>& pathPoints) {
    Path = path;
    PathPoints.assign(pathPoints.begin(), pathPoints.end());
  }
  void Reset() override {
    BFRenderEvent::Reset();
    // Clearing a vector keeps its capacity, so a later Set with no more points than before needs
    // no new allocation. Path keeps its pointer until Set replaces it.
    PathPoints.clear();
  }
};

class GimmickClockEvent final : public BFRenderEventOf<BFRenderEventType::GimmickClock> {
 public:
  int32_t AddedMoves = 0;
  BFBlockEvent* Block = nullptr;

  void Set(BFBlockEvent* block, int32_t addedMoves) {
    Block = block;
    AddedMoves = addedMoves;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

// Pairs one snapshot with a mission index; the derived types add nothing but their event type.
template <BFRenderEventType K>
class BFGimmickMissionEvent : public BFRenderEventOf<K> {
 public:
  BFBlockEvent* Block = nullptr;
  int32_t MissionIndex = -1;

  void Set(BFBlockEvent* block, int32_t missionIndex) {
    Block = block;
    MissionIndex = missionIndex;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

class GimmickMissionOvenEvent final : public BFGimmickMissionEvent<BFRenderEventType::GimmickMissionOven> {};
class GimmickMissionCuckooEvent final : public BFGimmickMissionEvent<BFRenderEventType::GimmickMissionCuckoo> {};
