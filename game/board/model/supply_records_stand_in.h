#pragma once
// STAND-IN: what the supply side of drop and refill reads from the stage map record and the
// stage play state, under their real names, until those records land. Delete this file then:
//  - BFSupplyInfoWithGenList -> BFSupplyInfo, which carries GenList itself;
//  - BFStageMapSupplyLists   -> the GenList, RandomChangeBlockList, SupplyQueueList and SupplyList
//                               members of BFStageMapData;
//  - BFStagePlayState        -> the real play state (IsPlayStarted, IsFinishTime, the once-per-turn
//                               kinds and GetMissionRemainFor with its mission matching rule).
#include "game/board/model/block_supply.h"
#include "game/board/model/stage_records_stand_in.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A supply cell record with its own rules, weights already converted from the stage's rates.
struct BFSupplyInfoWithGenList : BFSupplyInfo {
  std::vector<BlockSupplyRule> GenList;
};

struct BFStageMapSupplyLists {
  std::vector<BlockSupplyRule> GenList;
  std::vector<BlockSupplyRule> RandomChangeBlockList;
  std::vector<BlockSupplyRule> SupplyQueueList;
  std::vector<BFSupplyInfoWithGenList> SupplyList;
};

class BFStagePlayState {
 public:
  bool IsPlayStarted = false;
  bool IsFinishTime = false;
  std::vector<BlockKind> TurnSuppliedKinds;

  void AddTurnSuppliedKind(BlockKind kind) {
    if (!IsTurnSuppliedKind(kind)) TurnSuppliedKinds.push_back(kind);
  }
  bool IsTurnSuppliedKind(BlockKind kind) const {
    return std::find(TurnSuppliedKinds.begin(), TurnSuppliedKinds.end(), kind) != TurnSuppliedKinds.end();
  }
  void ClearTurnSuppliedKinds() { TurnSuppliedKinds.clear(); }

  // Missions reduced to their remaining counts; a query matches a mission only field by field.
  struct MissionRemain {
    BlockColor Color = BlockColor::None;
    BlockKind Kind = BlockKind::None;
    BlockPropKind Prop = BlockPropKind::None;
    BlockPropExtKind PropExt = BlockPropExtKind::None;
    CellLayerKind Layer = CellLayerKind::None;
    int32_t Remaining = 0;
  };
  std::vector<MissionRemain> Missions;

  int32_t GetMissionRemainFor(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                              CellLayerKind layer, bool special = false) const {
    if (special) return -1;
    for (const MissionRemain& m : Missions)
      if (m.Color == colour && m.Kind == kind && m.Prop == prop && m.PropExt == propExt && m.Layer == layer)
        return m.Remaining;
    return -1;
  }
};
