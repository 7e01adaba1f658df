#pragma once
// STAND-IN: the least of the stage launch record, the command log and the resume snapshot
// that the stage play state and the board helpers read, under their real names and field
// names. The stage-play subsystem owns the full records; delete this file when they land and
// point its includes at them.
#include "game/board/model/stage_map_data.h"

#include <cstdint>
#include <string>
#include <vector>

enum class StageKind : int32_t { Normal = 0, Daily = 1 };
enum class DailyFieldType : int32_t { Normal = 0, Random = 1, MaxCount = 2 };
enum class StagePlayMode : int32_t { Normal = 0, Infinite = 1, Daily = 2 };

struct StartUidEntry {
  uint32_t UID = 0;
};
struct StartItemCount {
  uint32_t UID = 0;
  int32_t Count = 0;
};
struct StartItemId {
  uint32_t UID = 0;
};

struct StagePlayerSetup {
  std::string PlayerId;
  uint32_t AIDataUID = 20482;
  std::vector<StartUidEntry> WeaponList;
  std::vector<StartItemCount> ConsumeItemList;
  std::vector<StartItemId> BoostItemList;
};

enum class IngameCommandType : int32_t {
  SwapBlock = 0,
  SwapBlockInDirect = 1,
  SelectActiveBlock = 2,
  UseItem = 3,
  UseSkill = 4,
  BuyItemConsumeItemShop = 5,
  Revival = 6,
  BuyItemCashShop = 7,
};

struct IngameCommand {
  IngameCommandType Type = IngameCommandType::SwapBlock;
  uint32_t Value1 = 0;
  uint32_t Value2 = 0;
  uint32_t Value3 = 0;

  bool operator==(const IngameCommand&) const = default;
};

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

struct StageStartInfo {
  std::string PlayerId;
  int32_t RandomSeed = 0;
  std::vector<int32_t> SubRandomSeedList;
  ::StageKind StageKind = ::StageKind::Normal;
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
  int32_t Level = 0;
  uint32_t FieldUID = 0;
  uint32_t StageLayoutChecksum = 0;
  bool SkillEnabled = true;
  bool IsInfinite = false;
  StagePlayerSetup PlayerSetup;
  BFStageMapData StageMap;
  std::vector<IngameCommand> CommandList;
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
