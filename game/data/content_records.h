#pragma once
// Content records: star chests, daily rewards, quests, the roulette, festivals, loading
// pictures, the computer player, skills and menu opening conditions.
#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/board_types.h"
#include "game/data/record_reflection.h"
#include "game/data/stage_records.h"

enum class BFQuestType : int32_t { Normal = 0 };
enum class BFQuestComplementType : int32_t {
  None = 0,
  CollectRed = 1,
  CollectGreen = 2,
  CollectPurple = 3,
  CollectYellow = 4,
  CollectSky = 5,
  CollectOrange = 6,
  FishMakeCount = 7,
  StripeMakeCount = 8,
  CandyBombMakeCount = 9,
  CandyRainbowMakeCount = 10,
  SpecialBlockMerge = 11,
  UseRoulette = 12,
  UseDailyWeapon = 13,
  GetRewardStar = 14,
  FreeGift = 15,
};
enum class BFRouletteSlotGradeType : int32_t { B = 0, A = 1, S = 2 };
enum class BFAIBlockControlType : int32_t { HighPoint = 0 };
enum class BFAIBlockPointType : int32_t {
  Merge = 0,
  SpecialBlockMatch = 1,
  SpecialBlockMake = 2,
  Gimmick = 3,
  Animal = 4,
  HeartRing = 5,
  NormalBlock = 6,
};
enum class BFSkillActivateType : int32_t { Immediate = 0, Select = 1, Passive = 2 };
enum class BFSkillApplyType : int32_t { SelectRandom = 0, SelectOnce = 1, SelectTwice = 2 };
enum class BFSkillDirectType : int32_t {
  None = 0,
  BlockDestroyYLine = 1,
  BlockDestroyDiagonal = 2,
  BlockDestroyCross = 3,
  BlockDestroyDiamond13 = 4,
  BlockDestroyPowerUp = 5,
  BlockDestroyTargetColor = 6,
  BlockDestroyCollectColor = 7,
  BlockDestroyOnce = 8,
  BlockDestroyXYLine = 9,
  BlockDestroy5x5 = 10,
  BlockChangeCommon = 100,
};
enum class BFSkillEffectType : int32_t {
  BlockDestroyOnce = 0,
  BlockDestroyXLine = 1,
  BlockDestroyYLine = 2,
  BlockDestroyXYLine = 3,
  BlockDestroyDiagonal = 4,
  BlockDestroyCross = 5,
  BlockDestroyPowerUp = 6,
  BlockDestroy5x5 = 7,
  BlockDestroyDiamond13 = 8,
  BlockDestroyTargetColor = 9,
  BlockDestroyCollectColor = 10,
  BlockChangeBomb = 1000,
  BlockChangeFish = 1001,
  BlockChangeDiagonal = 1002,
  BlockChangeStripeXY = 1003,
  BlockChangeRainbow = 1004,
  BlockChangeStripeAndCandyBomb = 1005,
  BlockChangeRandomSpecialBlock = 1006,
  FillSkillCollectCount = 1007,
  FishUpgrade = 1008,
};
enum class BFStartConditionType : int32_t { None = 0, StageClear = 1 };
enum class BFMenuOpenConditionType : int32_t { ClearStageIndex = 0, EnterStageIndex = 1 };
enum class BFFestivalType : int32_t { SpecialStageClearScore = 0 };

#define BF_N_(E, V) \
  { E::V, #V }
BF_TAG_ENUM(BFQuestType, BF_N_(BFQuestType, Normal))
BF_TAG_ENUM(BFQuestComplementType, BF_N_(BFQuestComplementType, None), BF_N_(BFQuestComplementType, CollectRed),
            BF_N_(BFQuestComplementType, CollectGreen), BF_N_(BFQuestComplementType, CollectPurple),
            BF_N_(BFQuestComplementType, CollectYellow), BF_N_(BFQuestComplementType, CollectSky),
            BF_N_(BFQuestComplementType, CollectOrange), BF_N_(BFQuestComplementType, FishMakeCount),
            BF_N_(BFQuestComplementType, StripeMakeCount), BF_N_(BFQuestComplementType, CandyBombMakeCount),
            BF_N_(BFQuestComplementType, CandyRainbowMakeCount), BF_N_(BFQuestComplementType, SpecialBlockMerge),
            BF_N_(BFQuestComplementType, UseRoulette), BF_N_(BFQuestComplementType, UseDailyWeapon),
            BF_N_(BFQuestComplementType, GetRewardStar), BF_N_(BFQuestComplementType, FreeGift))
BF_TAG_ENUM(BFRouletteSlotGradeType, BF_N_(BFRouletteSlotGradeType, B), BF_N_(BFRouletteSlotGradeType, A),
            BF_N_(BFRouletteSlotGradeType, S))
BF_TAG_ENUM(BFAIBlockControlType, BF_N_(BFAIBlockControlType, HighPoint))
BF_TAG_ENUM(BFAIBlockPointType, BF_N_(BFAIBlockPointType, Merge), BF_N_(BFAIBlockPointType, SpecialBlockMatch),
            BF_N_(BFAIBlockPointType, SpecialBlockMake), BF_N_(BFAIBlockPointType, Gimmick),
            BF_N_(BFAIBlockPointType, Animal), BF_N_(BFAIBlockPointType, HeartRing),
            BF_N_(BFAIBlockPointType, NormalBlock))
BF_TAG_ENUM(BFSkillActivateType, BF_N_(BFSkillActivateType, Immediate), BF_N_(BFSkillActivateType, Select),
            BF_N_(BFSkillActivateType, Passive))
BF_TAG_ENUM(BFSkillApplyType, BF_N_(BFSkillApplyType, SelectRandom), BF_N_(BFSkillApplyType, SelectOnce),
            BF_N_(BFSkillApplyType, SelectTwice))
BF_TAG_ENUM(BFSkillDirectType, BF_N_(BFSkillDirectType, None), BF_N_(BFSkillDirectType, BlockDestroyYLine),
            BF_N_(BFSkillDirectType, BlockDestroyDiagonal), BF_N_(BFSkillDirectType, BlockDestroyCross),
            BF_N_(BFSkillDirectType, BlockDestroyDiamond13), BF_N_(BFSkillDirectType, BlockDestroyPowerUp),
            BF_N_(BFSkillDirectType, BlockDestroyTargetColor), BF_N_(BFSkillDirectType, BlockDestroyCollectColor),
            BF_N_(BFSkillDirectType, BlockDestroyOnce), BF_N_(BFSkillDirectType, BlockDestroyXYLine),
            BF_N_(BFSkillDirectType, BlockDestroy5x5), BF_N_(BFSkillDirectType, BlockChangeCommon))
BF_TAG_ENUM(BFSkillEffectType, BF_N_(BFSkillEffectType, BlockDestroyOnce), BF_N_(BFSkillEffectType, BlockDestroyXLine),
            BF_N_(BFSkillEffectType, BlockDestroyYLine), BF_N_(BFSkillEffectType, BlockDestroyXYLine),
            BF_N_(BFSkillEffectType, BlockDestroyDiagonal), BF_N_(BFSkillEffectType, BlockDestroyCross),
            BF_N_(BFSkillEffectType, BlockDestroyPowerUp), BF_N_(BFSkillEffectType, BlockDestroy5x5),
            BF_N_(BFSkillEffectType, BlockDestroyDiamond13), BF_N_(BFSkillEffectType, BlockDestroyTargetColor),
            BF_N_(BFSkillEffectType, BlockDestroyCollectColor), BF_N_(BFSkillEffectType, BlockChangeBomb),
            BF_N_(BFSkillEffectType, BlockChangeFish), BF_N_(BFSkillEffectType, BlockChangeDiagonal),
            BF_N_(BFSkillEffectType, BlockChangeStripeXY), BF_N_(BFSkillEffectType, BlockChangeRainbow),
            BF_N_(BFSkillEffectType, BlockChangeStripeAndCandyBomb),
            BF_N_(BFSkillEffectType, BlockChangeRandomSpecialBlock), BF_N_(BFSkillEffectType, FillSkillCollectCount),
            BF_N_(BFSkillEffectType, FishUpgrade))
BF_TAG_ENUM(BFStartConditionType, BF_N_(BFStartConditionType, None), BF_N_(BFStartConditionType, StageClear))
BF_TAG_ENUM(BFMenuOpenConditionType, BF_N_(BFMenuOpenConditionType, ClearStageIndex),
            BF_N_(BFMenuOpenConditionType, EnterStageIndex))
BF_TAG_ENUM(BFFestivalType, BF_N_(BFFestivalType, SpecialStageClearScore))
#undef BF_N_

// One star chest.
class BFChestData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  std::string NameForTool;
  uint32_t NormalRewardID = 0;
  uint32_t ReplaceRewardID = 0;
  uint32_t TicketRewardID = 0;
  int32_t MaxStarCount = 0;
  int32_t MaxStarCount02 = 0;

  // MaxStarCount before season 1, MaxStarCount02 from season 1 on.
  int32_t GetMaxStarCount(int32_t season) const { return season < 1 ? MaxStarCount : MaxStarCount02; }

  BF_TAG_CLASS(BFChestData, BFTagRecord, "ChestData")
  static void DeclareTagMembers(BFTagMembers<BFChestData>& m);
};

// One day of the daily rewards.
class BFDailyRewardData : public BFTagRecord {
 public:
  float Rate = 0.0f;
  uint32_t RewardID = 0;

  BF_TAG_CLASS(BFDailyRewardData, BFTagRecord, "DailyRewardData")
  static void DeclareTagMembers(BFTagMembers<BFDailyRewardData>& m);
};

class BFQuestData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  int32_t GroupID = 0;
  float Rate = 0.0f;
  std::string NameTool;
  std::string Description;  // text of DescriptionUID
  uint32_t DescriptionUID = 0;
  std::string IconAtlas;
  std::string IconSprite;
  BFQuestType QuestType = BFQuestType::Normal;
  BFQuestComplementType ComplementType = BFQuestComplementType::CollectRed;
  int32_t CompleteValue01 = 0;
  uint32_t RewardID = 0;

  BF_TAG_CLASS(BFQuestData, BFTagRecord, "QuestData")
  static void DeclareTagMembers(BFTagMembers<BFQuestData>& m);
};

// One roulette slot.
class BFRouletteRewardData : public BFTagRecord {
 public:
  float Rate = 0.0f;
  uint32_t RewardID = 0;
  uint32_t ChangeRewardID = 0;
  BFRouletteSlotGradeType RouletteSlotGradeType = BFRouletteSlotGradeType::B;

  BF_TAG_CLASS(BFRouletteRewardData, BFTagRecord, "RouletteRewardData")
  static void DeclareTagMembers(BFTagMembers<BFRouletteRewardData>& m);
};

// One loading picture.
class BFLoadingData : public BFTagRecord {
 public:
  uint32_t TargetStageID = 0;  // 0: any stage
  std::vector<int32_t> RangeStartStageLevelList;
  std::vector<int32_t> RangeEndStageLevelList;  // paired with the start levels, both ends included
  std::string LoadingDescription;               // text of LoadingDescriptionUID
  uint32_t LoadingDescriptionUID = 0;
  std::string LoadingPrefab;
  bool IsCashShopLoading = false;

  BF_TAG_CLASS(BFLoadingData, BFTagRecord, "LoadingData")
  static void DeclareTagMembers(BFTagMembers<BFLoadingData>& m);
};

// The loading pictures of one loading type.
class BFLoadingGroupData : public BFTagRecord {
 public:
  std::string Name;
  std::vector<std::shared_ptr<BFLoadingData>> LoadingDataList;

  BF_TAG_CLASS(BFLoadingGroupData, BFTagRecord, "LoadingGroupData")
  static void DeclareTagMembers(BFTagMembers<BFLoadingGroupData>& m);
};

class BFLoadingDescriptionData : public BFTagRecord {
 public:
  std::string LoadingDescription;  // text of LoadingDescriptionUID
  uint32_t LoadingDescriptionUID = 0;

  BF_TAG_CLASS(BFLoadingDescriptionData, BFTagRecord, "LoadingDescriptionData")
  static void DeclareTagMembers(BFTagMembers<BFLoadingDescriptionData>& m);
};

class BFAIBlockControlData : public BFTagRecord {
 public:
  BFAIBlockControlType AIBlockControlType = BFAIBlockControlType::HighPoint;
  float Rate = 0.0f;

  BF_TAG_CLASS(BFAIBlockControlData, BFTagRecord, "AIBlockControlData")
  static void DeclareTagMembers(BFTagMembers<BFAIBlockControlData>& m);
};

// One computer player profile.
class BFAIData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  std::string Name;
  float MissRate = 0.0f;
  std::vector<std::shared_ptr<BFAIBlockControlData>> AIBlockControlDataList;

  BF_TAG_CLASS(BFAIData, BFTagRecord, "AIData")
  static void DeclareTagMembers(BFTagMembers<BFAIData>& m);
};

// Points the computer player's swap evaluator gives to one event of a simulated swap.
class BFAIBlockPointData : public BFTagRecord {
 public:
  int32_t Point = 0;
  BFAIBlockPointType PointType = BFAIBlockPointType::Merge;
  BlockKind BlockTypeExt = BlockKind::None;
  BlockKind BlockTypeExt2 = BlockKind::None;
  BlockPropKind BlockPropType = BlockPropKind::None;
  BlockPropExtKind BlockPropTypeExt = BlockPropExtKind::None;
  CellLayerKind CellType = CellLayerKind::None;
  int32_t Value01 = 0;

  BF_TAG_CLASS(BFAIBlockPointData, BFTagRecord, "AIBlockPointData")
  static void DeclareTagMembers(BFTagMembers<BFAIBlockPointData>& m);
};

class BFActorData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  std::string Name;

  BF_TAG_CLASS(BFActorData, BFTagRecord, "ActorData")
  static void DeclareTagMembers(BFTagMembers<BFActorData>& m);
};

// One skill of a weapon, booster or consumable item.
class BFSkillData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  std::string NameTool;
  std::string DescriptionTool;
  BFSkillActivateType ActivateType = BFSkillActivateType::Immediate;
  BFSkillApplyType ApplyType = BFSkillApplyType::SelectRandom;
  BFSkillDirectType SkillDirectType = BFSkillDirectType::None;
  BFSkillEffectType BehaviourType = BFSkillEffectType::BlockDestroyOnce;
  float Value01 = 0.0f;
  float Value02 = 0.0f;
  int32_t Value03 = 0;
  int32_t Value04 = 0;
  int32_t Value05 = 0;
  int32_t Value06 = 0;
  uint32_t ExplainStageMapUID = 0;

  BF_TAG_CLASS(BFSkillData, BFTagRecord, "SkillData")
  static void DeclareTagMembers(BFTagMembers<BFSkillData>& m);
};

class BFStartConditionData : public BFTagRecord {
 public:
  BFStartConditionType StartConditionType = BFStartConditionType::None;
  uint32_t StartConditionValue1 = 0;
  uint32_t StartConditionValue2 = 0;

  BF_TAG_CLASS(BFStartConditionData, BFTagRecord, "StartConditionData")
  static void DeclareTagMembers(BFTagMembers<BFStartConditionData>& m);
};

// The opening condition of one menu.
class BFMenuOpenCondData : public BFTagRecord {
 public:
  BFMenuOpenConditionType MenuOpenConditionType = BFMenuOpenConditionType::ClearStageIndex;
  uint32_t ThemeLinkID = 0;
  uint32_t FieldStageLinkID = 0;
  int32_t FieldStageLevel = 0;

  BF_TAG_CLASS(BFMenuOpenCondData, BFTagRecord, "MenuOpenCondData")
  static void DeclareTagMembers(BFTagMembers<BFMenuOpenCondData>& m);
};

class BFFestivalData : public BFTagRecord {
 public:
  uint32_t UID = 0;
  std::string DisplayName;  // text of DisplayNameUID
  uint32_t DisplayNameUID = 0;
  std::string Description;  // text of DescriptionUID
  uint32_t DescriptionUID = 0;
  std::string GuideDescription;  // text of GuideDescriptionUID
  uint32_t GuideDescriptionUID = 0;
  std::string IconAtlas;
  std::string IconSprite;
  std::string MissionIconAtlas;
  std::string MissionIconSprite;
  std::string ImageAtlas;
  std::string ImageSprite;
  BFFestivalType FestivalType = BFFestivalType::SpecialStageClearScore;
  std::string MissionName;  // text of MissionNameUID
  uint32_t MissionNameUID = 0;
  std::string MissionDescription;  // text of MissionDescriptionUID
  uint32_t MissionDescriptionUID = 0;
  int32_t MissionClearScore = 0;
  uint32_t MissionClearRewardUID = 0;

  BF_TAG_CLASS(BFFestivalData, BFTagRecord, "FestivalData")
  static void DeclareTagMembers(BFTagMembers<BFFestivalData>& m);
};

class BFFestivalScheduleData : public BFTagRecord {
 public:
  int32_t TotalDurationDay = 3;
  int32_t EnableJoinTime = 12;
  int32_t FestivalDurationDay = 2;
  int32_t ResultRemainTime = 12;
  std::vector<uint32_t> FestivalRefUIDList;

  BF_TAG_CLASS(BFFestivalScheduleData, BFTagRecord, "FestivalScheduleData")
  static void DeclareTagMembers(BFTagMembers<BFFestivalScheduleData>& m);
};

class BFFestivalScoreClassData : public BFTagRecord {
 public:
  int32_t Class = 0;
  int32_t Min = 0;
  int32_t Max = 0;
  uint32_t RewardUID = 0;

  BF_TAG_CLASS(BFFestivalScoreClassData, BFTagRecord, "FestivalScoreClassData")
  static void DeclareTagMembers(BFTagMembers<BFFestivalScoreClassData>& m);
};

class BFOnecoinThemeGroup : public BFTagRecord {
 public:
  int32_t ClearStageLevel = 0;
  std::vector<uint32_t> OnecoinThemeUIDList;

  BF_TAG_CLASS(BFOnecoinThemeGroup, BFTagRecord, "OnecoinThemeGroup")
  static void DeclareTagMembers(BFTagMembers<BFOnecoinThemeGroup>& m);
};

class BFBossEventThemeGroup : public BFTagRecord {
 public:
  int32_t ClearStageLevel = 0;
  std::vector<uint32_t> BossEventThemeUIDList;

  BF_TAG_CLASS(BFBossEventThemeGroup, BFTagRecord, "BossEventThemeGroup")
  static void DeclareTagMembers(BFTagMembers<BFBossEventThemeGroup>& m);
};

// ---------------------------------------------------------------------------------------------
// Editor logins. The stored layout is kept as it is, but the password is a secret: it is never
// part of a copy, a log line or a dump. Copying an entry copies the login without it.

struct BFTagEditorAuthData {
  std::string ID;
  std::string PassWord;
  int32_t Index = 0;

  BFTagEditorAuthData() = default;
  BFTagEditorAuthData(const BFTagEditorAuthData& other) : ID(other.ID), Index(other.Index) {}
  BFTagEditorAuthData& operator=(const BFTagEditorAuthData& other) {
    if (this != &other) {
      ID = other.ID;
      PassWord.clear();
      Index = other.Index;
    }
    return *this;
  }
  BFTagEditorAuthData(BFTagEditorAuthData&&) noexcept = default;
  BFTagEditorAuthData& operator=(BFTagEditorAuthData&&) noexcept = default;
  ~BFTagEditorAuthData() = default;

  // "ID <id>, Index <n>": what may appear in logs.
  std::string Describe() const;
};

struct BFTagEditorAuthListData {
  std::vector<BFTagEditorAuthData> List;

  std::string Describe() const;
};

template <>
struct fmt::formatter<BFTagEditorAuthData> : fmt::formatter<std::string> {
  template <class Context>
  auto format(const BFTagEditorAuthData& auth, Context& ctx) const {
    return fmt::formatter<std::string>::format(auth.Describe(), ctx);
  }
};
template <>
struct fmt::formatter<BFTagEditorAuthListData> : fmt::formatter<std::string> {
  template <class Context>
  auto format(const BFTagEditorAuthListData& list, Context& ctx) const {
    return fmt::formatter<std::string>::format(list.Describe(), ctx);
  }
};
