#pragma once
// What the launcher reads in the running game: the published tables, the saved account's map
// type and progress, the player state's items and the device's player record.
#include <cstdint>
#include <span>

#include "game/stage/stage_launcher.h"

class BFStageLaunchSource final : public IBFStageLaunchSource {
 public:
  std::shared_ptr<const BFFieldData> GetLevelField(int32_t level) override;
  std::shared_ptr<const BFFieldData> GetDailyFieldByLevel(::DailyFieldType type, int32_t level) override;
  std::shared_ptr<const BFStageData> GetStage(uint32_t stageMapUid) override;
  uint32_t StageLayoutChecksum(const BFStageData& stage) override { return LayoutChecksum(&stage); }
  int32_t SkillStartLevel() override;
  // Every consumable line of the item module, none owned included: a stage offers those too.
  std::vector<StartItemCount> CollectConsumeItems() override;
  int32_t LastStageEnterLevel() override;
  int32_t StageContinueLoseCount() override;
  void SetStageEnter(int32_t level, int32_t loseCount) override;
  int32_t BuildNumber() override;

  // CRC-32 over twelve bytes per block of the stage's layer (kinds, overlays, hit points,
  // values, cell), in list order; 0 for no stage. A stored play keeps it to tell whether the
  // layout it was played on is still the stage's.
  static uint32_t LayoutChecksum(const BFStageData* stage);
  static uint32_t Crc32(std::span<const uint8_t> bytes);
};
