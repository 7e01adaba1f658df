#pragma once
// Debug records: plain values nothing in the game fills or reads, for developers' inspectors.
#include <cstdint>

struct BFGradePointDataDebug {
  int32_t GradePointType = 0;
  int32_t GradePoint = 0;
};

// A stage mission as it stands during play: the table's mission with a current and a maximum
// count in place of the table's counts.
struct BFStageMissionDataDebug {
  int32_t MaxCount = 0;
  int32_t CurrCount = 0;
  int32_t BlockType = 0;
  int32_t BlockTypeExt = 0;
  int32_t BlockPropType = 0;
  int32_t BlockPropTypeExt = 0;
  bool IsAnimal = false;
};
