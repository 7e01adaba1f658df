#pragma once
// STAND-IN: members of the stage map record and of the stage play state that the full step
// down and the first fill read and the earlier stand-ins lack, under their real member names.
// Delete this file when the real records land:
//  - BFStepDownStageMap  -> BFStageMapData, which carries StageUid, BlockFillType and the four
//                           first-fill flags itself; RandomSeed and SubRandomSeedList come from
//                           the stage record (a stage with either counts as seeded);
//  - BFStepDownPlayState -> BFStagePlayState (FieldUid, StageUid, MovesUsed, ComboCount, the six
//                           assist rates and GetAssistRate).
#include "game/board/model/stage_records_stand_in.h"
#include "game/board/model/supply_records_stand_in.h"

#include <cstdint>
#include <vector>

// How a stage fills its board before the first move. Stored in stage files.
enum class BFPlacementMode : int32_t {
  FullStepDown = 0,
  FullStepDownWithEmpty = 1,
  PlacementNotMatch = 2,
  PlacementNotOnemoreSwapMatch = 3,
  PlacementWithEmpty = 4,
  PlacementNotMatchExcludeSupplyQueue = 5,
  FullStepDownDontCheckCandyRainbow = 6,
};

enum class NewBlockAssistKind : int32_t {
  None = 0,
  ExistMatchingBlockInNewBlock = 1,
  ExistPossibleMakeSpecialBlockInNewBlock = 2,
};

struct BFStepDownStageMap : BFStageMapData {
  uint32_t StageUid = 0;
  BFPlacementMode BlockFillType = BFPlacementMode::PlacementNotMatch;
  bool DontCheckCandyRainbow = false;
  bool ForceCheckCandyRainbow = false;
  bool ReplacementOnemoreSwapMatch = false;
  bool ReplacementEmptyExcludeSupplyQueue = false;
  // Of the stage record.
  int32_t RandomSeed = 0;
  std::vector<int32_t> SubRandomSeedList;

  bool IsSeeded() const { return RandomSeed != 0 || !SubRandomSeedList.empty(); }
};

class BFStepDownPlayState : public BFStagePlayState {
 public:
  uint32_t FieldUid = 0;
  uint32_t StageUid = 0;
  int32_t MovesUsed = 0;
  int32_t ComboCount = 0;
  float PlayerReFulldownRate = 0.0f;
  float PlayerReFulldownRateFactor = 0.0f;
  float PlayerDropMatchingCheckRate = 0.0f;
  float PlayerDropMatchingCheckRateFactor = 0.0f;
  float FinishTimeDropMatchingCheckRate = 0.0f;
  float FinishTimeDropMatchingCheckRateFactor = 0.0f;

  float GetAssistRate(NewBlockAssistKind kind) const {
    const auto c = static_cast<float>(ComboCount);
    switch (kind) {
      case NewBlockAssistKind::ExistMatchingBlockInNewBlock:
        return IsFinishTime ? FinishTimeDropMatchingCheckRate + FinishTimeDropMatchingCheckRateFactor * c
                            : PlayerDropMatchingCheckRate + PlayerDropMatchingCheckRateFactor * c;
      case NewBlockAssistKind::ExistPossibleMakeSpecialBlockInNewBlock:
        return PlayerReFulldownRate + PlayerReFulldownRateFactor * c;
      default:
        return 0.0f;
    }
  }
};
