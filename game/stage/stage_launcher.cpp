/*
 * Turns an answered stage-enter request or a stored play snapshot into the start record of a
 * stage. The response methods look up the field row, put the answer into a launch request and pass
 * it to Build; Launched then opens the failure popup when Build gave null. FromPlaySnapshot takes
 * its own path: it decodes the bytes, checks them against the tables and fills the record from the
 * snapshot. Both paths read through the source interface and settle the loss count with
 * ApplyContinueLoseCount once their checks have passed.
 */
#include "game/stage/stage_launcher.h"

#include "engine/core/log.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/stage/play_snapshot.h"
#include "game/player/packets.h"

#include <fmt/format.h>

namespace {

// Logs before the message is moved into the caller's string. The null result lets a failing check
// log, report and return in one statement.
std::shared_ptr<StageStartInfo> Fail(std::string* error, std::string message) {
  engine::LogWarning("BFStageLauncher: {}", message);
  if (error != nullptr) *error = std::move(message);
  return nullptr;
}

}  // namespace

std::shared_ptr<const BFStageData> BFStageLauncher::FindStage(uint32_t stageMapUid) {
  BFStageCategory* stages = BFSingleton<BFStageCategory>::Instance();
  return stages != nullptr ? stages->GetStageByUID(stageMapUid) : nullptr;
}

void BFStageLauncher::FillStageMap(BFStageMapData* map, const BFStageData* stage, int32_t moveLimit) {
  // Rates of a table that add up to 0 or less stay 0 and are logged by the fill.
  if (map != nullptr && stage != nullptr) map->FillFromStage(*stage, moveLimit);
}

void BFStageLauncher::FillFromStage(StageStartInfo& info, const BFStageData& stage, bool isInfinite,
                                    int32_t moveLimit) {
  info.RandomSeed = stage.RandomSeed;
  info.SubRandomSeedList = stage.SubRandomSeedList;
  info.IsInfinite = isInfinite;
  // A limit of 0 is replaced by the stage's own limit for the mode before the board parameters are
  // filled; a limit of 12 stays 12.
  if (moveLimit == 0) moveLimit = stage.GetMaxMoveTurnCount(isInfinite);
  FillStageMap(&info.StageMap, &stage, moveLimit);
  info.PlayerId = "1";
  info.PlayerSetup.PlayerId = "1";
}

void BFStageLauncher::ApplyContinueLoseCount(IBFStageLaunchSource& source, StageStartInfo& info) {
  if (source.LastStageEnterLevel() == info.Level) {
    info.ContinueLoseCount = source.StageContinueLoseCount();
    return;
  }
  source.SetStageEnter(info.Level, 0);
  info.ContinueLoseCount = 0;
}

std::shared_ptr<StageStartInfo> BFStageLauncher::Build(IBFStageLaunchSource& source, const BFFieldData* field,
                                                       const BFStageLaunchRequest& request, std::string* error) {
  // The field row and the stage are both checked before anything is written, so a failed launch
  // leaves the stored level and loss count as they were.
  if (field == nullptr) return Fail(error, "no field row for the stage");
  const std::shared_ptr<const BFStageData> stage = source.GetStage(request.StageMapUID);
  if (stage == nullptr) return Fail(error, fmt::format("stage {} is not in the stage table", request.StageMapUID));

  auto info = std::make_shared<StageStartInfo>();
  FillFromStage(*info, *stage, request.IsInfinite, request.MoveLimit);
  // A daily stage enables the skill at any level. Elsewhere the field level must reach the start
  // level: with a start level of 10, level 9 leaves it off and level 10 turns it on.
  info->SkillEnabled = field->Level >= source.SkillStartLevel() || request.StageKind == StageKind::Daily;
  info->Variant = request.Variant;
  info->IsNewStart = 1;
  info->FieldUID = field->UID;
  info->StageKind = request.StageKind;
  info->DailyFieldType = request.DailyFieldType;
  info->Level = field->Level;
  // Taken from the same stage the board was filled from; FromPlaySnapshot compares a snapshot's
  // checksum with a fresh one from the same call.
  info->StageLayoutChecksum = source.StageLayoutChecksum(*stage);
  ApplyContinueLoseCount(source, *info);
  info->PlayerSetup.WeaponList = {StartUidEntry{request.WeaponUID}};
  // Item counts are read at launch here, whereas a resumed stage takes them from its snapshot.
  info->PlayerSetup.ConsumeItemList = source.CollectConsumeItems();
  for (const uint32_t uid : request.BoostItemUIDs) info->PlayerSetup.BoostItemList.push_back({uid});
  return info;
}

std::shared_ptr<StageStartInfo> BFStageLauncher::FromPlaySnapshot(IBFStageLaunchSource& source, StageStartMode mode,
                                                                  std::span<const uint8_t> bytes, std::string* error) {
  const PlaySnapshotCodec::DecodeResult decoded = PlaySnapshotCodec::Decode(bytes, source.BuildNumber());
  if (!decoded.Snapshot) return Fail(error, "stored stage not resumed: " + decoded.Message);
  const PlaySnapshot& s = *decoded.Snapshot;

  const auto kind = static_cast<::StageKind>(s.StageKind);
  const auto dailyType = static_cast<::DailyFieldType>(s.DailyFieldType);
  // A daily row is found by type and level together, the others by level alone, so the kind has to
  // be known before the lookup.
  const std::shared_ptr<const BFFieldData> field =
      kind == StageKind::Daily ? source.GetDailyFieldByLevel(dailyType, s.Level) : source.GetLevelField(s.Level);
  if (field == nullptr) return Fail(error, fmt::format("stored stage not resumed: no field row of level {}", s.Level));
  const std::shared_ptr<const BFStageData> stage = source.GetStage(s.StageMapUID);
  if (stage == nullptr)
    return Fail(error, fmt::format("stored stage not resumed: stage {} is not in the stage table", s.StageMapUID));
  // The stored commands were made on the old layout. Replayed on a changed one they would not lead
  // back to the interrupted board, so a mismatch ends the resume.
  if (source.StageLayoutChecksum(*stage) != s.StageLayoutChecksum)
    return Fail(error, fmt::format("stored stage not resumed: the layout of stage {} has changed", s.StageMapUID));

  auto info = std::make_shared<StageStartInfo>();
  // Only the board parameters come from the stage. Seed, commands and mode come from the snapshot,
  // because replaying the same commands on the same seed is what rebuilds the board.
  FillStageMap(&info->StageMap, stage.get(), s.MoveLimit);
  info->PlayerId = "1";
  info->IsNewStart = 0;
  info->StartMode = mode;
  info->RandomSeed = s.RandomSeed;
  info->CommandList = s.Commands;
  info->FieldUID = s.FieldUID;
  info->Level = s.Level;
  info->StageKind = kind;
  info->DailyFieldType = dailyType;
  info->StageLayoutChecksum = s.StageLayoutChecksum;
  info->IsInfinite = s.IsInfinite;
  // Taken as stored and not worked out from the level again, so a start level that has changed
  // since does not alter the resumed play.
  info->SkillEnabled = s.SkillEnabled;
  ApplyContinueLoseCount(source, *info);
  info->PlayerSetup.PlayerId = "1";
  info->PlayerSetup.WeaponList = {StartUidEntry{s.WeaponUID}};
  info->PlayTimeSeconds = s.PlayTimeSeconds;
  for (const SnapshotItemCount& item : s.ConsumeItems)
    info->PlayerSetup.ConsumeItemList.push_back({item.UID, item.Count});
  for (const SnapshotItemId& item : s.BoostItems) info->PlayerSetup.BoostItemList.push_back({item.UID});
  return info;
}

// Build has logged why a record is missing.
std::shared_ptr<StageStartInfo> BFStageLauncher::Launched(IBFStageLaunchPopups* popups,
                                                          std::shared_ptr<StageStartInfo> info) {
  if (info != nullptr) return info;
  if (popups != nullptr) popups->ShowRequestFailed();
  return nullptr;
}

namespace {

// A refusal: the heart shortage offer when the reason is the hearts and the entry kind has one.
std::shared_ptr<StageStartInfo> Refused(IBFStageLaunchPopups* popups, int32_t resultCode, bool heartsCanRunOut) {
  engine::LogInfo("BFStageLauncher: stage entry refused (reason {})", resultCode);
  if (popups == nullptr) return nullptr;
  // Code 0 means missing hearts only where the caller says hearts can run out; a daily refusal
  // with code 0 opens the general popup.
  if (heartsCanRunOut && resultCode == BFStageLauncher::NoHeartResultCode)
    popups->ShowStaminaShort();
  else
    popups->ShowRequestFailed();
  return nullptr;
}

// Holds what the three answers share. The defaults left in place describe a normal stage with the
// stage's own move limit, and the daily and infinite callers change the kind or the mode
// afterwards.
BFStageLaunchRequest RequestOf(uint32_t stageMapUid, uint32_t weaponUid, const std::vector<uint32_t>& boosts) {
  BFStageLaunchRequest request;
  request.StageMapUID = stageMapUid;
  request.WeaponUID = weaponUid;
  request.BoostItemUIDs = boosts;
  return request;
}

}  // namespace

std::shared_ptr<StageStartInfo> BFStageLauncher::FromNormalStageResponse(IBFStageLaunchSource& source,
                                                                         IBFStageLaunchPopups* popups,
                                                                         const EnterNormalStageResponse& response) {
  if (!response.IsSuccess) return Refused(popups, response.ResultCode, true);
  // A level without a row gives null here. Build refuses it, so a missing row and a missing stage
  // end in the same popup.
  const std::shared_ptr<const BFFieldData> field = source.GetLevelField(response.StageLevel);
  return Launched(
      popups, Build(source, field.get(), RequestOf(response.StageMapUID, response.WeaponUID, response.BoostUIDList)));
}

std::shared_ptr<StageStartInfo> BFStageLauncher::FromDailyStageResponse(IBFStageLaunchSource& source,
                                                                        IBFStageLaunchPopups* popups,
                                                                        const EnterDailyStageResponse& response) {
  if (!response.IsSuccess) return Refused(popups, response.ResultCode, false);
  const std::shared_ptr<const BFFieldData> field =
      source.GetDailyFieldByLevel(response.DailyFieldType, response.FieldLevel);
  BFStageLaunchRequest request = RequestOf(response.StageMapUID, response.WeaponUID, response.BoostUIDList);
  request.StageKind = StageKind::Daily;
  request.DailyFieldType = response.DailyFieldType;
  return Launched(popups, Build(source, field.get(), request));
}

std::shared_ptr<StageStartInfo> BFStageLauncher::FromInfiniteStageResponse(IBFStageLaunchSource& source,
                                                                           IBFStageLaunchPopups* popups,
                                                                           const EnterInfiniteStageResponse& response) {
  if (!response.IsSuccess) return Refused(popups, response.ResultCode, true);
  const std::shared_ptr<const BFFieldData> field = source.GetLevelField(response.FieldLevel);
  BFStageLaunchRequest request = RequestOf(response.StageMapUID, response.WeaponUID, response.BoostUIDList);
  // Picks the infinite move limit in FillFromStage. The kind stays Normal, so the skill still
  // depends on the field level.
  request.IsInfinite = true;
  return Launched(popups, Build(source, field.get(), request));
}
