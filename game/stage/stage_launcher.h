#pragma once
// Builds the launch record of a stage: from what a stage-enter request names (the common
// builder of the normal, daily and infinite responses) or from a stored play snapshot. It looks
// the field row and the stage up, fills the board parameters from the stage data, fills the
// local player's start lists and decides the seeds.
#include "game/rules/model/stage_start_info.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class BFFieldData;
class BFStageData;
class EnterNormalStageResponse;
class EnterDailyStageResponse;
class EnterInfiniteStageResponse;

// What the launcher reads of the tables, the account and the device's records. The player data
// implements it; tests fake it.
class IBFStageLaunchSource {
 public:
  virtual ~IBFStageLaunchSource() = default;
  // Null when the table has no such row or stage.
  virtual std::shared_ptr<const BFFieldData> GetLevelField(int32_t level) = 0;
  virtual std::shared_ptr<const BFFieldData> GetDailyFieldByLevel(::DailyFieldType type, int32_t level) = 0;
  virtual std::shared_ptr<const BFStageData> GetStage(uint32_t stageMapUid) = 0;
  virtual uint32_t StageLayoutChecksum(const BFStageData& stage) = 0;
  // The first level whose stages enable the weapon skill.
  virtual int32_t SkillStartLevel() = 0;
  // The player's consumables, as (item uid, count), in the item module's order.
  virtual std::vector<StartItemCount> CollectConsumeItems() = 0;
  // The local player record: the level last entered and the losses in a row on it; SetStageEnter
  // stores and saves both.
  virtual int32_t LastStageEnterLevel() = 0;
  virtual int32_t StageContinueLoseCount() = 0;
  virtual void SetStageEnter(int32_t level, int32_t loseCount) = 0;
  // The app's build number, which a snapshot must carry.
  virtual int32_t BuildNumber() = 0;
};

// The popups a refused stage-enter answer opens. The screens implement it, since the popups sit
// above stage play.
class IBFStageLaunchPopups {
 public:
  virtual ~IBFStageLaunchPopups() = default;
  // The heart shortage offer (a refusal for want of hearts).
  virtual void ShowStaminaShort() = 0;
  virtual void ShowRequestFailed() = 0;
};

struct BFStageLaunchRequest {
  StageVariant Variant = StageVariant::Normal;
  bool IsInfinite = false;
  // What an enter request names: the field level of a normal stage (0: the level whose row
  // plays StageMapUID), the free booster (also in BoostItemUIDs) and whether it is a retry.
  // The launcher itself builds from the stage and the field row it is given.
  int32_t Level = 0;
  uint32_t FreeBoostUID = 0;
  bool IsRetry = false;
  uint32_t StageMapUID = 0;
  uint32_t WeaponUID = 0;
  std::vector<uint32_t> BoostItemUIDs;
  // 0: the stage's own limit for the mode.
  int32_t MoveLimit = 0;
  ::StageKind StageKind = ::StageKind::Normal;
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
};

class BFStageLauncher {
 public:
  // The failure reason of a normal or infinite entry refused for want of hearts.
  static constexpr int32_t NoHeartResultCode = 0;

  // The record of an answered stage-enter request. A refusal, or an answer whose field row or
  // stage is missing, gives null after opening its popup (when there is a popup host): the heart
  // shortage for reason 0 of a normal or infinite entry, the request-failed popup otherwise.
  static std::shared_ptr<StageStartInfo> FromNormalStageResponse(IBFStageLaunchSource& source,
                                                                 IBFStageLaunchPopups* popups,
                                                                 const EnterNormalStageResponse& response);
  static std::shared_ptr<StageStartInfo> FromDailyStageResponse(IBFStageLaunchSource& source,
                                                                IBFStageLaunchPopups* popups,
                                                                const EnterDailyStageResponse& response);
  static std::shared_ptr<StageStartInfo> FromInfiniteStageResponse(IBFStageLaunchSource& source,
                                                                   IBFStageLaunchPopups* popups,
                                                                   const EnterInfiniteStageResponse& response);
  // Null, with a message, when the field row or the stage is missing.
  static std::shared_ptr<StageStartInfo> Build(IBFStageLaunchSource& source, const BFFieldData* field,
                                               const BFStageLaunchRequest& request, std::string* error = nullptr);
  // The record of an interrupted stage. Null, with a message, when the bytes do not decode, were
  // written by another build, name a missing field row or stage, or the stage's layout changed.
  static std::shared_ptr<StageStartInfo> FromPlaySnapshot(IBFStageLaunchSource& source, StageStartMode mode,
                                                          std::span<const uint8_t> bytes, std::string* error = nullptr);
  // The parts of a record that come from the stage alone (seeds, board parameters); what the
  // stage tool and tests build a board from.
  static void FillFromStage(StageStartInfo& info, const BFStageData& stage, bool isInfinite, int32_t moveLimit);
  static void FillStageMap(BFStageMapData* map, const BFStageData* stage, int32_t moveLimit);
  // The stage of the published stage table; null without the table or the stage.
  static std::shared_ptr<const BFStageData> FindStage(uint32_t stageMapUid);

 private:
  static std::shared_ptr<StageStartInfo> Launched(IBFStageLaunchPopups* popups, std::shared_ptr<StageStartInfo> info);
  static void ApplyContinueLoseCount(IBFStageLaunchSource& source, StageStartInfo& info);
};
