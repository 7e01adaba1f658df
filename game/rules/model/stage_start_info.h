#pragma once
// The stage launch record as the board reads it: how the stage was entered, its seeds, its map
// and the player's set-up, with the command list of a resumed stage. Stage play builds it from a
// stage-enter response or a play snapshot; it sits here because the play state is set up from
// it.
#include "game/rules/model/stage_map_data.h"
#include "game/data/daily_field_type.h"

#include <cstdint>
#include <string>
#include <vector>

enum class StageKind : int32_t { Normal = 0, Daily = 1 };
enum class StagePlayMode : int32_t { Normal = 0, Infinite = 1, Daily = 2 };
// Every launcher writes Normal; only Normal stages keep a resume snapshot.
enum class StageVariant : int32_t { Normal = 0 };
// A fresh start, or the resume of an interrupted stage by replaying its command list.
enum class StageStartMode : int32_t { None = 0, LoadLastStage = 1 };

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

struct StageStartInfo {
  // Set only by the developer menu's direct start of a daily stage.
  bool IsDebugStart = false;
  std::string PlayerId;
  // 1 when entered through a stage-enter response, 0 when resumed.
  int32_t IsNewStart = 0;
  int32_t RandomSeed = 0;
  // The stage's alternative seeds; empty for a resumed stage, whose seed is used unchanged.
  std::vector<int32_t> SubRandomSeedList;
  // The play time stored with a resumed stage; 0 for a fresh start.
  int32_t PlayTimeSeconds = 0;
  ::StageKind StageKind = ::StageKind::Normal;
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
  int32_t Level = 0;
  uint32_t FieldUID = 0;
  uint32_t StageLayoutChecksum = 0;
  bool SkillEnabled = true;
  // Losses in a row on this level.
  int32_t ContinueLoseCount = 0;
  StageVariant Variant = StageVariant::Normal;
  bool IsInfinite = false;
  StagePlayerSetup PlayerSetup;
  BFStageMapData StageMap;
  StageStartMode StartMode = StageStartMode::None;
  // The commands to replay when StartMode is LoadLastStage.
  std::vector<IngameCommand> CommandList;
};
