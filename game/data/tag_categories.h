#pragma once
// The categories of the table set: one file each, holding a table's common values and its
// records. Game code reads them through their lookups once the table manager has published them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/loading_type.h"
#include "game/data/content_records.h"
#include "game/data/item_records.h"
#include "game/data/record_reflection.h"
#include "game/data/reward_drop_records.h"
#include "game/data/stage_records.h"
#include "game/data/string_table.h"
#include "game/data/tag_category.h"
#include "game/data/tag_map.h"

// Option bits of BFTagCategory flags.
struct BFTagCategoryFlag {
  static constexpr uint32_t None = 0;
  // In a set writer's flag argument: the writer adds the argument's bits 8 and 16 to each
  // category's flags before writing it.
  static constexpr uint32_t ApplyWriterFlags = 4;
  // The text form writes member descriptions as numbers and string-table ids.
  static constexpr uint32_t ConvertPropString = 8;
  // The text form writes string values as string-table ids.
  static constexpr uint32_t ConvertValueString = 16;
};


// Menus whose opening the contents table conditions.
enum class BFMenuType : int32_t {
  Roulette = 0,
  Inventory = 1,
  Pvp = 2,
  Raid = 3,
  Quest = 4,
  Ranking = 5,
  MoveTheme = 6,
  ConsumeItem = 7,
  Buff = 8,
  Skill = 9,
};

// ---------------------------------------------------------------------------------------------
// Stages

// Where the stage category reads stage files from. The table manager sets it once resources can
// be loaded; until then every stage file counts as missing.
struct BFStageFileSource {
  // Binary (shipped) loads read each stage from its own file. Text loads hold every stage in the
  // category itself, so a stage it lacks is an empty record.
  bool ReadsStageFiles = true;
  // The bytes of a text asset by resource path; no value when the asset is missing.
  std::function<std::optional<std::vector<uint8_t>>(const std::string& resourcePath)> LoadBytes;
  // The string table that translated members of a stage read from (may give none).
  std::function<std::shared_ptr<BFTagStringTable>()> StringTable;
  // Editor operations: the project folder (ends with a separator) holding "Assets/".
  std::string ProjectPath;
};

class BFStageCategory : public BFTagCategory {
 public:
  static constexpr std::string_view ms_FilePath = "Exteral Resources/Tag/Binary/Stage/";
  static constexpr std::string_view ms_FileName = "Stage_";
  static constexpr std::string_view ms_Ext = ".bytes";

  // Stages by stage map UID; grows as stages are requested.
  BFTagMap<uint32_t, std::shared_ptr<BFStageData>> Datas;
  std::vector<std::shared_ptr<BFGenDataInfo>> GlobalGenList;
  int32_t CurrStageDataVersion = 1;
  std::vector<std::shared_ptr<BFStageVersionInfo>> SaveStageVersionInfoList;

  BFStageCategory() = default;
  explicit BFStageCategory(std::string name) : BFTagCategory(std::move(name)) {}

  // The cached stage, else the stage read from its file and cached. A missing or unreadable file
  // gives null and is not cached: the next request reads again.
  std::shared_ptr<BFStageData> GetStageByUID(uint32_t uid);

  // Reads one stage file. Null when the file is missing; a broken file throws BFTagReadError.
  // Text loads give a new empty stage.
  static std::shared_ptr<BFStageData> LoadStageDataRuntime(uint32_t uid);
  // "Exteral Resources/Tag/Binary/Stage/Stage_<uid>"
  static std::string StageResourcePath(uint32_t uid);

  static void SetFileSource(BFStageFileSource source);
  static const BFStageFileSource& GetFileSource();
  static void ResetFileSource();

  // Editor: writes every stage of Datas to its file in the resources stage folder, then empties
  // Datas. Write errors throw BFTagWriteError.
  void SaveBinaryStageDataAll();
  // Editor: false when the resources stage folder has no file of that stage.
  static bool DeleteBinaryStageDataByID(uint32_t uid);
  static void DeleteBinaryStageDataAll();
  // Editor: deletes the tool folder's file and then the resources folder's; false when the tool
  // folder has no file of that stage.
  static bool DeleteToolStageDataByID(uint32_t uid);
  static bool DeleteToolStageDataByIDList(const std::vector<uint32_t>& uids);
  static std::string ResourcesStageFolder();
  static std::string ToolStageFolder();

  BF_TAG_CATEGORY(BFStageCategory, BFTagCategory, "StageCategory")
  static void DeclareTagMembers(BFTagMembers<BFStageCategory>& m);
};

// ---------------------------------------------------------------------------------------------

class BFChestCategory : public BFTagCategory {
 public:
  std::vector<std::shared_ptr<BFChestData>> OldStarChestList;
  std::vector<std::shared_ptr<BFChestData>> NewStarChestList;

  BFChestCategory() = default;
  explicit BFChestCategory(std::string name) : BFTagCategory(std::move(name)) {}

  // Null outside the list.
  std::shared_ptr<BFChestData> GetNewStarChestByIndex(int32_t index) const;
  // MaxStarCount of the old chest at the index, the last one past the end; 0 for a negative index
  // or no old chests.
  int32_t GetOldUserMaxUseStarCount(int32_t index) const;
  // The new chest's maximum for the season; 0 when there is no chest at the index.
  int32_t GetStarChestMaxCount(int32_t index, int32_t season) const;
  // The new chest's maximum minus that of the chest before it (0 before the first chest).
  int32_t GetStarChestPrevStarMaxCountGap(int32_t index, int32_t season) const;
  // Null when there are no new chests.
  std::shared_ptr<BFChestData> GetLastStarChest() const;
  // 0 when there are no new chests.
  int32_t GetLastStarChestMaxStarCount(int32_t season) const;
  int32_t GetLastStarChestIndex() const { return static_cast<int32_t>(NewStarChestList.size()) - 1; }

  BF_TAG_CATEGORY(BFChestCategory, BFTagCategory, "ChestCategory")
  static void DeclareTagMembers(BFTagMembers<BFChestCategory>& m);
};

class BFItemCategory : public BFTagCategory {
 public:
  BFTagMap<uint32_t, std::shared_ptr<BFItemData>> Datas;

  BFItemCategory() = default;
  explicit BFItemCategory(std::string name) : BFTagCategory(std::move(name)) {}

  std::shared_ptr<BFItemData> GetItemByUID(uint32_t uid) const;
  // The records of that type in table order.
  std::vector<std::shared_ptr<BFItemData>> GetItemListByType(BFItemType type) const;
  void GetItemListByType(BFItemType type, std::vector<std::shared_ptr<BFItemData>>& list) const;

  BF_TAG_CATEGORY(BFItemCategory, BFTagCategory, "ItemCategory")
  static void DeclareTagMembers(BFTagMembers<BFItemCategory>& m);
};

class BFRewardDropCategory : public BFTagCategory {
 public:
  BFTagMap<uint32_t, std::shared_ptr<BFRewardDropBase>> Datas;

  BFRewardDropCategory() = default;
  explicit BFRewardDropCategory(std::string name) : BFTagCategory(std::move(name)) {}

  std::shared_ptr<BFRewardDropBase> GetByID(uint32_t uid) const;
  // Every reward UID in table order.
  std::vector<uint32_t> GetIDList() const;

  BF_TAG_CATEGORY(BFRewardDropCategory, BFTagCategory, "RewardDropCategory")
  static void DeclareTagMembers(BFTagMembers<BFRewardDropCategory>& m);
};

class BFFestivalCategory : public BFTagCategory {
 public:
  std::vector<std::shared_ptr<BFFestivalData>> Datas;
  std::vector<std::shared_ptr<BFFestivalScoreClassData>> ClassDataList;
  std::vector<std::shared_ptr<BFStartConditionData>> StartConditionDataList;
  std::vector<std::shared_ptr<BFFestivalScheduleData>> FestivalScheduleDataList;
  std::vector<int32_t> SpecialBlockScoreList;
  float SpecialBlockScoreWeight = 1.0f;

  BFFestivalCategory() : BFTagCategory("FestivalCategory") {}
  explicit BFFestivalCategory(std::string name) : BFTagCategory(std::move(name)) {}

  // The first festival with that UID, or null.
  std::shared_ptr<BFFestivalData> GetAt(uint32_t uid) const;

  BF_TAG_CATEGORY(BFFestivalCategory, BFTagCategory, "FestivalCategory")
  static void DeclareTagMembers(BFTagMembers<BFFestivalCategory>& m);
};

class BFQuestCategory : public BFTagCategory {
 public:
  int32_t QuestStartStageLevel = 0;
  uint32_t RewardID = 0;
  std::vector<std::shared_ptr<BFQuestData>> QuestList;

  BFQuestCategory() = default;
  explicit BFQuestCategory(std::string name) : BFTagCategory(std::move(name)) {}

  // The first quest with that UID, or null.
  std::shared_ptr<BFQuestData> GetQuestDataByUID(uint32_t uid) const;

  BF_TAG_CATEGORY(BFQuestCategory, BFTagCategory, "QuestCategory")
  static void DeclareTagMembers(BFTagMembers<BFQuestCategory>& m);
};

class BFDailyRewardCategory : public BFTagCategory {
 public:
  std::vector<std::shared_ptr<BFDailyRewardData>> RewardList;

  BFDailyRewardCategory() = default;
  explicit BFDailyRewardCategory(std::string name) : BFTagCategory(std::move(name)) {}

  // The record at the index, the first record for an index outside the list; null when there are
  // no records.
  std::shared_ptr<BFDailyRewardData> GetDailyRewardAt(int32_t index) const;

  BF_TAG_CATEGORY(BFDailyRewardCategory, BFTagCategory, "DailyRewardCategory")
  static void DeclareTagMembers(BFTagMembers<BFDailyRewardCategory>& m);
};

class BFLoadingCategory : public BFTagCategory {
 public:
  // Keyed by BFLoadingType value.
  BFTagMap<int32_t, std::shared_ptr<BFLoadingGroupData>> Datas;
  std::vector<std::shared_ptr<BFLoadingDescriptionData>> DefaultDescriptionList;

  BFLoadingCategory() = default;
  explicit BFLoadingCategory(std::string name) : BFTagCategory(std::move(name)) {}

  std::shared_ptr<BFLoadingGroupData> GetDataByType(BFLoadingType type) const;

  BF_TAG_CATEGORY(BFLoadingCategory, BFTagCategory, "LoadingCategory")
  static void DeclareTagMembers(BFTagMembers<BFLoadingCategory>& m);
};

// Not registered with the readers: the shipped set never loads it.
class BFActorCategory : public BFTagCategory {
 public:
  BFTagMap<uint32_t, std::shared_ptr<BFActorData>> Datas;

  BFActorCategory() : BFTagCategory("ActorCategory") {}
  explicit BFActorCategory(std::string name) : BFTagCategory(std::move(name)) {}

  std::shared_ptr<BFActorData> GetDataByUID(uint32_t uid) const;

  BF_TAG_CATEGORY(BFActorCategory, BFTagCategory, "ActorCategory")
  static void DeclareTagMembers(BFTagMembers<BFActorCategory>& m);
};

class BFSkillCategory : public BFTagCategory {
 public:
  BFTagMap<uint32_t, std::shared_ptr<BFSkillData>> Datas;

  BFSkillCategory() = default;
  explicit BFSkillCategory(std::string name) : BFTagCategory(std::move(name)) {}

  std::shared_ptr<BFSkillData> GetDataByUID(uint32_t uid) const;

  BF_TAG_CATEGORY(BFSkillCategory, BFTagCategory, "SkillCategory")
  static void DeclareTagMembers(BFTagMembers<BFSkillCategory>& m);
};

class BFAICategory : public BFTagCategory {
 public:
  int32_t GimmickMultiplyPoint = 0;
  int32_t FishMultiplyPoint = 0;
  int32_t BestYLowPosPoint = 0;
  BFTagMap<uint32_t, std::shared_ptr<BFAIData>> Datas;
  std::vector<std::shared_ptr<BFAIBlockPointData>> AIBlockPointDataList;

  BFAICategory() = default;
  explicit BFAICategory(std::string name) : BFTagCategory(std::move(name)) {}

  std::shared_ptr<BFAIData> GetDataByUID(uint32_t uid) const;

  BF_TAG_CATEGORY(BFAICategory, BFTagCategory, "AICategory")
  static void DeclareTagMembers(BFTagMembers<BFAICategory>& m);
};

class BFRouletteCategory : public BFTagCategory {
 public:
  std::vector<std::shared_ptr<BFRouletteRewardData>> SlotDataList;

  BFRouletteCategory() = default;
  explicit BFRouletteCategory(std::string name) : BFTagCategory(std::move(name)) {}

  BF_TAG_CATEGORY(BFRouletteCategory, BFTagCategory, "RouletteCategory")
  static void DeclareTagMembers(BFTagMembers<BFRouletteCategory>& m);
};

class BFIngameCommonCategory : public BFTagCategory {
 public:
  int32_t GradePointPerAttack = 0;
  int32_t GradePointPerMatchBlock = 0;
  int32_t GradePointPerMakeSpecialBlockFish = 0;
  int32_t GradePointPerMakeSpecialBlockStripe = 0;
  int32_t GradePointPerMakeSpecialBlockCandyBomb = 0;
  int32_t GradePointPerMakeSpecialBlockCandyRainbow = 0;
  int32_t GradePointPerMergeFishFish = 0;
  int32_t GradePointPerMergeFishStripe = 0;
  int32_t GradePointPerMergeFishCandyBomb = 0;
  int32_t GradePointPerMergeFishRainbow = 0;
  int32_t GradePointPerMergeStripeStripe = 0;
  int32_t GradePointPerMergeStripeCandyBomb = 0;
  int32_t GradePointPerMergeStripeCandyRainbow = 0;
  int32_t GradePointPerMergeCandyBombCandyBomb = 0;
  int32_t GradePointPerMergeCandyBombCandyRainbow = 0;
  int32_t GradePointPerMergeCandyRainbowCandyRainbow = 0;
  int32_t GradePointPerFinishTimeChangeSpecialBlock = 0;
  int32_t GimmickBalloonDecMoveTurnCount = 5;
  int32_t GradePointPerSpecialBlockMake = 0;
  int32_t SkillDestroyFrogDamage = 0;
  int32_t MaxIngameReplayCommandCount = 500;
  std::vector<int32_t> AddGradePointPerComboList;
  int32_t FishTargetMissionBonusPoint = 0;
  std::vector<std::shared_ptr<BFIngameBlockValuePoint>> IngameFishTargetBlockValuePointList;

  BFIngameCommonCategory() = default;
  explicit BFIngameCommonCategory(std::string name) : BFTagCategory(std::move(name)) {}

  BF_TAG_CATEGORY(BFIngameCommonCategory, BFTagCategory, "IngameCommonCategory")
  static void DeclareTagMembers(BFTagMembers<BFIngameCommonCategory>& m);
};

class BFContentsCommonCategory : public BFTagCategory {
 public:
  int32_t MinServerSaveClearStageCount = 0;
  int32_t MaxServerSaveClearStageCount = 0;
  int32_t MinServerSaveInterTimeSec = 0;
  int32_t MaxServerSaveInterTimeSec = 0;
  int32_t ForceServerSaveGoldGap = 0;
  float BuyWeaponSaleValue = 0.0f;
  int32_t FreePresentBonusMulFactor = 2;
  int32_t HeartFillIntervalSec = 0;
  int32_t HeartMaxCount = 0;
  int32_t HeartMaxUpCount = 0;
  int32_t PresentHeartFillIntervalSec = 0;
  int32_t PresentHeartMaxCount = 0;
  int32_t RevivalCost = 0;
  float RevivalAdsRate = 0.0f;
  int32_t MaxRevivalCount = 0;
  int32_t RemainTurnWarningTurn = 0;
  int32_t UseZoveSkillStartLevel = 0;
  int32_t UseBoostStartLevel = 0;
  int32_t UseConsumeStartLevel = 0;
  int32_t UseDailyFreeWeaponStartLevel = 0;
  int32_t RevivalMoveTurn = 0;
  int32_t RevivalTimeSec = 0;
  int32_t IngameClearRewardGoldNormal = 0;
  int32_t IngameClearRewardGoldHard = 0;
  int32_t IngameClearRewardGoldDaily = 0;
  float IngameClearRewardGoldAdsMulFactor = 0.0f;
  int32_t IngameClearRewardGoldPerNotChangeRemainMoveTurn = 0;
  int32_t IngameClearRewardGoldPerSpecialBlockFish = 0;
  int32_t IngameClearRewardGoldPerSpecialBlockStripe = 0;
  int32_t IngameClearRewardGoldPerSpecialBlockCandyBomb = 0;
  int32_t IngameClearRewardGoldPerSpecialBlockCandyRainbow = 0;
  int32_t IngameClearStartRewardCountNormal = 1;
  int32_t IngameClearStartRewardCountHard = 1;
  int32_t IngameClearStartRewardCountInfinite = 1;
  int32_t OnecoinStartRewardCount = 0;
  int32_t TimeAttackStartRewardCount = 0;
  int32_t FriendSteminaRequestCycleTimeHour = 0;
  int32_t SteminaImmediateBuyCost = 0;
  int32_t SteminaImmediateBuyReawrdCount = 0;
  int32_t LoadingCashShopShowClearLevel = 0;
  int32_t DailyPuzzleStartClearLevel = 0;
  uint32_t InitGiveMailRewardItemLinkID = 0;
  std::vector<std::shared_ptr<BFInitGiveItemData>> InitGiveItemDataList;
  uint32_t MailFreeGoldRewardID = 0;
  int32_t MailFreeGoldOpenTimeHourMin = 0;
  int32_t MailFreeGoldOpenTimeHourMax = 0;
  int32_t MailLifeTime = 0;
  // Keyed by BFMenuType value.
  BFTagMap<int32_t, std::shared_ptr<BFMenuOpenCondData>> MenuOpenCondDatas;
  uint32_t FacebookLinkReward = 0;
  int32_t DailyRewardStartStageLevel = 0;
  int32_t DailyRewardStartGoToHomeLevel = 0;
  int32_t AppEvaluateFirstShowClearStageLevel = 0;
  int32_t AppEvaluateAfterShowDelayHour = 0;
  int32_t PushPlayerReconnectInduceTimeHour = 0;
  int32_t PushContentsDisapearAlarmRemainTimeMin = 0;
  float ConsumeItemTooltipShowRate = 0.0f;
  int32_t AdsResetIntervalTimeHour = 0;
  int32_t AdsShowStartBestClearLevel = 0;
  int32_t AdsShowStartBestClearLevelPhase2 = 0;
  int32_t Ads_Continue_Interval = 0;
  int32_t Ads_Continue_Interval2 = 0;
  int32_t Ads_Continue_PlayCount = 0;
  int32_t Ads_Retry_Interval = 0;
  int32_t Ads_Retry_Interval2 = 0;
  int32_t Ads_Retry_PlayCount = 0;
  int32_t Ads_Giveup_Interval = 0;
  int32_t Ads_Giveup_Interval2 = 0;
  int32_t Ads_Giveup_PlayCount = 0;
  int32_t RewardAdsRevivalMoveTurn = 0;
  int32_t RewardAdsStaminaRewardCount = 0;
  int32_t RewardAdsRevivalFillIntervalTimeSec = 0;
  int32_t MaxRewardAdsRevivalCount = 0;
  int32_t RouletteRewardStartStageLevel = 0;
  int32_t RouletteRewardInitGiveCount = 0;
  int32_t RewardAdsHeartFillIntervalTimeSec = 0;
  int32_t MaxRewardAdsHeartCount = 0;
  int32_t RewardAdsRouletteFillIntervalTimeSec = 0;
  int32_t MaxRewardAdsRouletteCount = 0;
  int32_t AdsBuyInduceAdditiveClearLevel = 0;
  int32_t AdsBuyInduceIntervalEnterLevel = 0;
  int32_t AdsBuyInduceIntervalShowAdsCount = 0;
  std::vector<int32_t> AdsBuyInduceShowClearLevelList;
  int32_t AdsBuyInduceLevelInterval = 0;
  std::vector<uint32_t> DailyFreeWeaponIDList;

  BFContentsCommonCategory() = default;
  explicit BFContentsCommonCategory(std::string name) : BFTagCategory(std::move(name)) {}

  std::shared_ptr<BFMenuOpenCondData> GetMenuOpenCondData(BFMenuType menu) const;
  int32_t GetInitGiveItemCount() const { return static_cast<int32_t>(InitGiveItemDataList.size()); }
  // Null outside the list.
  std::shared_ptr<BFInitGiveItemData> GetInitGiveItemAt(int32_t index) const;

  BF_TAG_CATEGORY(BFContentsCommonCategory, BFTagCategory, "ContentsCommonCategory")
  static void DeclareTagMembers(BFTagMembers<BFContentsCommonCategory>& m);
};
