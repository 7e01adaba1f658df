#pragma once
// STAND-IN: the least of the command log and the resume snapshot that the board helpers read.
// The stage-play subsystem owns the full records; delete this file when they land and point
// its includes at them.
#include "game/board/model/stage_start_info.h"

#include <cstdint>
#include <vector>

class IngameCommandLog {
 public:
  void Record(IngameCommandType type, uint32_t value1, uint32_t value2, uint32_t value3) {
    m_Recorded.push_back({type, value1, value2, value3});
  }
  int32_t RecordedCount() const { return static_cast<int32_t>(m_Recorded.size()); }
  // Null outside the list.
  const IngameCommand* RecordedAt(int32_t index) const {
    if (index < 0 || index >= RecordedCount()) return nullptr;
    return &m_Recorded[static_cast<size_t>(index)];
  }

 private:
  std::vector<IngameCommand> m_Recorded;
};


struct SnapshotItemCount {
  uint32_t UID = 0;
  uint16_t Count = 0;
};
struct SnapshotItemId {
  uint32_t UID = 0;
};

struct PlaySnapshot {
  int32_t Version = 0;
  uint32_t FieldUID = 0;
  int32_t Level = 0;
  int32_t StageKind = 0;
  int32_t DailyFieldType = 0;
  uint32_t StageMapUID = 0;
  uint32_t StageLayoutChecksum = 0;
  int32_t RandomSeed = 0;
  uint32_t WeaponUID = 0;
  int32_t PlayTimeSeconds = 0;
  bool IsInfinite = false;
  int32_t MoveLimit = 0;
  bool SkillEnabled = false;
  std::vector<SnapshotItemCount> ConsumeItems;
  std::vector<SnapshotItemId> BoostItems;
  std::vector<IngameCommand> Commands;
};
