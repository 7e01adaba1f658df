#pragma once
// The saved account: one tree of plain records under BFLocalData_Account, stored as compact JSON
// whose keys are the field names in declaration order. Absent keys keep the defaults below and
// undeclared keys are skipped. The *_Old records are the layout of the earlier game file, read
// once by the migration.
//
// Clocks: "Unix s" = seconds since 1970 UTC, "local s" = local wall clock seconds since
// 0001-01-01 (a "next reset" is the next local 09:00), "UTC s" = UTC seconds since 0001-01-01.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/json.h"

// The common base of the saved root records; it stores nothing.
struct BFLocalSaveData {
  bool operator==(const BFLocalSaveData&) const = default;
};

// How many of one kind of piece the player holds.
struct BFLocalPieceItemData {
  uint32_t ItemUID = 0;
  int32_t Count = 0;
  bool operator==(const BFLocalPieceItemData&) const = default;
  VELMIRA_JSON_FIELDS(BFLocalPieceItemData, ItemUID, Count)
};

struct BFLocalUserData : BFLocalSaveData {
  int64_t ServerTimeStamp = 0;  // last cloud upload, Unix ms
  std::string UserID;           // empty: there is no account
  std::string CreateVersion = "0.0.0";
  int32_t CreateVersionNumber = 0;
  int32_t Gold = 0;
  int32_t BestClearStageLevel = 0;
  int32_t TotalStarCount = 0;
  int32_t TotalPurchaseCount = 0;
  int32_t ContinueTicket = 0;
  int64_t HeartModifyTimeSec = 0;    // Unix s
  int64_t EndMaxUpHeartTimeSec = 0;  // Unix s
  int32_t RuneCount01 = 0;
  int32_t RuneCount02 = 0;
  int32_t RuneCount03 = 0;
  int32_t BoostCount01 = 0;
  int32_t BoostCount02 = 0;
  int32_t BoostCount03 = 0;
  int32_t WeaponCount01 = 0;
  int32_t WeaponCount02 = 0;
  int32_t WeaponCount03 = 0;
  int32_t WeaponCount04 = 0;
  int32_t WeaponCount05 = 0;
  int32_t WeaponCount06 = 0;
  int32_t WeaponCount07 = 0;
  int32_t WeaponCount08 = 0;
  int32_t WeaponCount09 = 0;
  int32_t WeaponCount10 = 0;
  int32_t WeaponCount11 = 0;
  int32_t WeaponCount12 = 0;
  int32_t StarChestSeason = 0;
  int32_t StarChestTicket = 0;
  int32_t StarChestNormalAccumUseStar = 0;
  int32_t StarChestTicketAccumUseStar = 0;
  int32_t AppEvaluation = 0;
  int32_t OnlyonePurchase01 = 0;
  int32_t KitchenDecoAccumUseStar = 0;
  std::vector<BFLocalPieceItemData> PieceItemList;

  void Reset() { *this = BFLocalUserData{}; }
  // The three rune, three booster and twelve weapon counters by position; null outside.
  int32_t* RuneCount(int32_t index);
  int32_t* BoostCount(int32_t index);
  int32_t* WeaponCount(int32_t index);
  bool operator==(const BFLocalUserData&) const = default;

  VELMIRA_JSON_FIELDS(BFLocalUserData, ServerTimeStamp, UserID, CreateVersion, CreateVersionNumber, Gold,
                      BestClearStageLevel, TotalStarCount, TotalPurchaseCount, ContinueTicket, HeartModifyTimeSec,
                      EndMaxUpHeartTimeSec, RuneCount01, RuneCount02, RuneCount03, BoostCount01, BoostCount02,
                      BoostCount03, WeaponCount01, WeaponCount02, WeaponCount03, WeaponCount04, WeaponCount05,
                      WeaponCount06, WeaponCount07, WeaponCount08, WeaponCount09, WeaponCount10, WeaponCount11,
                      WeaponCount12, StarChestSeason, StarChestTicket, StarChestNormalAccumUseStar,
                      StarChestTicketAccumUseStar, AppEvaluation, OnlyonePurchase01, KitchenDecoAccumUseStar,
                      PieceItemList)
};

enum class BFMailItemType : int32_t {
  RewardItem = 0,
  RewardDropItem = 1,
  MaxCount = 2,
};

struct BFLocalMailItemData {
  int32_t ID = 0;
  std::string SenderUserID;
  BFMailItemType Type = BFMailItemType::RewardItem;
  int64_t SendTimeSec = 0;
  int64_t LifeTimeSec = 0;
  int32_t Count = 0;
  std::string Text;  // decimal item UID, or the reward drop id
  bool operator==(const BFLocalMailItemData&) const = default;
  VELMIRA_JSON_FIELDS(BFLocalMailItemData, ID, SenderUserID, Type, SendTimeSec, LifeTimeSec, Count, Text)
};

struct BFLocalMailData {
  std::vector<BFLocalMailItemData> MailItemList;

  int32_t MailCount() const { return static_cast<int32_t>(MailItemList.size()); }
  // Null outside the list.
  BFLocalMailItemData* GetMailAt(int32_t index);
  BFLocalMailItemData* FindMail(int32_t id);
  const BFLocalMailItemData* FindMail(int32_t id) const;
  bool HasMail(int32_t id) const { return FindMail(id) != nullptr; }
  // False, and no change, when a mail of that id is present.
  bool AddMail(const BFLocalMailItemData& item);
  bool RemoveMail(int32_t id);
  // One past the largest id present, at least 1.
  int32_t NextMailID() const;
  void Reset() { MailItemList.clear(); }
  bool operator==(const BFLocalMailData&) const = default;
  VELMIRA_JSON_FIELDS(BFLocalMailData, MailItemList)
};

struct BFLocalKitchenDecoData {
  uint32_t ID = 0;
  int32_t SelectItemOrder = 0;
  bool operator==(const BFLocalKitchenDecoData&) const = default;
  VELMIRA_JSON_FIELDS(BFLocalKitchenDecoData, ID, SelectItemOrder)
};

struct BFLocalKitchenData {
  std::vector<BFLocalKitchenDecoData> KitchenDecoList;

  int32_t KitchenDecoCount() const { return static_cast<int32_t>(KitchenDecoList.size()); }
  BFLocalKitchenDecoData* GetKitchenDecoAt(int32_t index);
  BFLocalKitchenDecoData* FindKitchenDeco(uint32_t id);
  bool HasKitchenDeco(uint32_t id) { return FindKitchenDeco(id) != nullptr; }
  bool AddKitchenDeco(const BFLocalKitchenDecoData& deco);
  bool RemoveKitchenDeco(uint32_t id);
  void Reset() { KitchenDecoList.clear(); }
  bool operator==(const BFLocalKitchenData&) const = default;
  VELMIRA_JSON_FIELDS(BFLocalKitchenData, KitchenDecoList)
};

struct BFLocalQuestData {
  int32_t QuestGroupID = 0;
  uint32_t DuringQuestID = 0;  // the group's running quest
  int32_t QuestValue = 0;
  bool IsComplete = false;
  bool IsNewCanGetReward = false;  // a reward became claimable and was not yet seen

  void ResetQuestProgress() {
    QuestValue = 0;
    IsComplete = false;
    IsNewCanGetReward = false;
  }
  bool operator==(const BFLocalQuestData&) const = default;
  VELMIRA_JSON_FIELDS(BFLocalQuestData, QuestGroupID, DuringQuestID, QuestValue, IsComplete, IsNewCanGetReward)
};

// Device-only counters and timers; never sent to the cloud.
struct BFLocalOnlyClientData {
  uint32_t EquipWeaponUID = 0;
  int64_t EndWingFreeTimeSec = 0;            // Unix s
  int64_t LastLoginGlobalUtcNowTimeSec = 0;  // UTC s
  uint32_t DailyFreeWeaponUID = 0;
  uint32_t PrevDailyFreeWeaponUID = 0;
  int64_t EndDailyFreeWeaponTimeSec = 0;  // next reset
  int32_t TodayDailyRewardIdx = 0;
  bool DailyRewardAccepted = false;
  int64_t EndDailyRewardTimeSec = 0;   // next reset
  int64_t NextFreeGoldAdsTimeSec = 0;  // next reset
  int32_t CurrDailyPuzzleLevel = 1;
  bool DailyPuzzleEnter = false;
  bool DailyPuzzleClear = false;
  int64_t NextDailyPuzzleTimeSec = 0;         // next reset
  int64_t RewardAdsRevivalModifyTimeSec = 0;  // Unix s
  int64_t RewardAdsHeartModifyTimeSec = 0;    // Unix s
  int32_t RewardAdsRouletteCount = 0;
  int64_t NextRewardAdsRoulettePlayTimeSec = 0;
  int64_t NextRewardAdsRouletteCountResetTimeSec = 0;  // next reset
  int64_t QuestEndTimeSec = 0;                         // next reset
  bool IsQuestCompleteAll = false;
  std::vector<BFLocalQuestData> QuestList;  // one entry per quest group
  int32_t LastTryStageLevel = 0;
  bool ExistNewMailItem = false;
  int32_t InfiniteStageLevel = 0;
  std::vector<uint32_t> NewWeaponIDList;  // weapons the player has not seen yet
  bool NeedSyncFromServer = false;        // fetch the cloud record before the next upload
  int32_t StageClearCount = 0;            // clears since the last upload
  int32_t LastSaveGold = 0;               // gold at the last upload
  // Transaction ids of the purchases and advert rewards already granted, oldest first. They are
  // saved with the grant in one write, so a crash between the two cannot grant a replay. The
  // list keeps the last MaxGrantedTransactionIDs; files written before it existed read as empty.
  std::vector<std::string> GrantedTransactionIDList;
  static constexpr size_t MaxGrantedTransactionIDs = 512;

  void Reset() { *this = BFLocalOnlyClientData{}; }
  bool IsTransactionGranted(const std::string& id) const;
  // Records the id, dropping the oldest past the limit.
  void AddGrantedTransaction(const std::string& id);
  // Clears the timers and progress that a cloud record replacing this device's account makes
  // stale; the equipped weapon, daily reward, quests and mail badge stay.
  void ResetClientProgress();
  void MarkSynced(int32_t gold);
  BFLocalQuestData* FindQuest(int32_t group);
  bool IsNewWeapon(uint32_t uid) const;
  void AddNewWeapon(uint32_t uid);
  bool RemoveNewWeapon(uint32_t uid);
  bool operator==(const BFLocalOnlyClientData&) const = default;

  VELMIRA_JSON_FIELDS(BFLocalOnlyClientData, EquipWeaponUID, EndWingFreeTimeSec, LastLoginGlobalUtcNowTimeSec,
                      DailyFreeWeaponUID, PrevDailyFreeWeaponUID, EndDailyFreeWeaponTimeSec, TodayDailyRewardIdx,
                      DailyRewardAccepted, EndDailyRewardTimeSec, NextFreeGoldAdsTimeSec, CurrDailyPuzzleLevel,
                      DailyPuzzleEnter, DailyPuzzleClear, NextDailyPuzzleTimeSec, RewardAdsRevivalModifyTimeSec,
                      RewardAdsHeartModifyTimeSec, RewardAdsRouletteCount, NextRewardAdsRoulettePlayTimeSec,
                      NextRewardAdsRouletteCountResetTimeSec, QuestEndTimeSec, IsQuestCompleteAll, QuestList,
                      LastTryStageLevel, ExistNewMailItem, InfiniteStageLevel, NewWeaponIDList, NeedSyncFromServer,
                      StageClearCount, LastSaveGold, GrantedTransactionIDList)
};

struct BFLocalTutorialData {
  std::vector<uint32_t> CompleteTutorialIDList;

  int32_t CompleteTutorialIDCount() const { return static_cast<int32_t>(CompleteTutorialIDList.size()); }
  // 0 outside the list.
  uint32_t GetCompleteTutorialAt(int32_t index) const;
  bool IsTutorialComplete(uint32_t id) const;
  bool AddCompleteTutorial(uint32_t id);
  bool RemoveCompleteTutorial(uint32_t id);
  void Reset() { CompleteTutorialIDList.clear(); }
  bool operator==(const BFLocalTutorialData&) const = default;
  VELMIRA_JSON_FIELDS(BFLocalTutorialData, CompleteTutorialIDList)
};

struct BFLocalData_Account : BFLocalSaveData {
  BFLocalUserData UserData;
  BFLocalMailData MailData;
  BFLocalKitchenData KitchenData;
  BFLocalOnlyClientData OnlyClientData;
  BFLocalTutorialData TutorialData;

  void Reset();
  void InitNewAccount() { TutorialData.Reset(); }
  void ResetClientProgress();
  bool IsValidUserData() const { return !UserData.UserID.empty(); }
  bool operator==(const BFLocalData_Account&) const = default;
  VELMIRA_JSON_FIELDS(BFLocalData_Account, UserData, MailData, KitchenData, OnlyClientData, TutorialData)
};

// --- the earlier game's layout, read only ---
// Only what the migration reads is declared; the rest of the old file (its password among it)
// is skipped on reading and never held in memory.

struct BFLocalShareNormalData_Old {
  int32_t BestClearStageLevel = 0;
  int32_t TotalStarCount = 0;
  std::string UserID;
  VELMIRA_JSON_FIELDS(BFLocalShareNormalData_Old, BestClearStageLevel, TotalStarCount, UserID)
};

struct BFLocalShareUserData_Old {
  BFLocalShareNormalData_Old NormalData;
  VELMIRA_JSON_FIELDS(BFLocalShareUserData_Old, NormalData)
};

struct BFLocalBaseNormalData_Old {
  int32_t Gold = 0;
  int32_t ContinueTicket = 0;
  int64_t HeartModifyTimeSec = 0;
  int32_t RuneCount1 = 0;
  int32_t RuneCount2 = 0;
  int32_t RuneCount3 = 0;
  int32_t BoostCount1 = 0;
  int32_t BoostCount2 = 0;
  int32_t BoostCount3 = 0;
  int32_t WeaponCount1 = 0;
  int32_t WeaponCount2 = 0;
  int32_t WeaponCount3 = 0;
  int32_t WeaponCount4 = 0;
  int32_t WeaponCount5 = 0;
  int32_t WeaponCount6 = 0;
  int32_t WeaponCount7 = 0;
  int32_t WeaponCount8 = 0;
  int32_t WeaponCount9 = 0;
  int32_t WeaponCount10 = 0;
  int32_t WeaponCount11 = 0;
  int32_t WeaponCount12 = 0;
  int64_t QuestEndTimeSec = 0;
  bool IsQuestCompleteAll = false;
  std::vector<BFLocalQuestData> QuestList;
  int32_t AppEvaluation = 0;
  int32_t CurrStarChestIndex = 0;
  int32_t StarChestSeason = 0;
  int32_t StarChestTicket = 0;
  int32_t StarChestNormalAccumUseStar = 0;
  int32_t StarChestTicketAccumUseStar = 0;
  int32_t InfiniteStageLevel = 0;
  VELMIRA_JSON_FIELDS(BFLocalBaseNormalData_Old, Gold, ContinueTicket, HeartModifyTimeSec, RuneCount1, RuneCount2,
                      RuneCount3, BoostCount1, BoostCount2, BoostCount3, WeaponCount1, WeaponCount2, WeaponCount3,
                      WeaponCount4, WeaponCount5, WeaponCount6, WeaponCount7, WeaponCount8, WeaponCount9, WeaponCount10,
                      WeaponCount11, WeaponCount12, QuestEndTimeSec, IsQuestCompleteAll, QuestList, AppEvaluation,
                      CurrStarChestIndex, StarChestSeason, StarChestTicket, StarChestNormalAccumUseStar,
                      StarChestTicketAccumUseStar, InfiniteStageLevel)
};

struct BFLocalBaseServerData_Old {
  int32_t OnlyonePurchase1 = 0;
  VELMIRA_JSON_FIELDS(BFLocalBaseServerData_Old, OnlyonePurchase1)
};

// Old mail kinds; only RewardItem and RewardDropItem survive the migration.
enum class BFMailType : int32_t {
  RewardItem = 0,
  FriendRequestAddFriend = 1,
  FriendResponseHeart = 2,
  FriendRequestHeart = 3,
  FriendSendPresentHeart = 4,
  RewardDropItem = 20,
  Sys_FriendJoinAccept = 10000,
  Sys_FriendJoinRefuse = 10001,
  Sys_FriendRemove = 10002,
  Sys_PlatformFriendAdded = 10003,
};

struct BFLocalMailItemData_Old {
  int32_t ID = 0;
  std::string SenderUserID;
  int32_t Type = 0;  // a BFMailType; kept raw so unknown kinds read and are dropped
  int64_t SendTimeSec = 0;
  int64_t LifeTimeSec = 0;
  int32_t Count = 0;
  std::string Text;
  VELMIRA_JSON_FIELDS(BFLocalMailItemData_Old, ID, SenderUserID, Type, SendTimeSec, LifeTimeSec, Count, Text)
};

struct BFLocalMailData_Old {
  std::vector<BFLocalMailItemData_Old> MailItemList;
  int32_t MailCount() const { return static_cast<int32_t>(MailItemList.size()); }
  const BFLocalMailItemData_Old* GetMailAt(int32_t index) const;
  VELMIRA_JSON_FIELDS(BFLocalMailData_Old, MailItemList)
};

struct BFLocalOnlyClientData_Old {
  uint32_t EquipWeaponUID = 0;
  int64_t EndWingFreeTimeSec = 0;
  int64_t EndMaxUpHeartTimeSec = 0;
  int64_t LastLoginGlobalUtcNowTimeSec = 0;
  uint32_t DailyFreeWeaponUID = 0;
  uint32_t PrevDailyFreeWeaponUID = 0;
  int64_t EndDailyFreeWeaponTimeSec = 0;
  int32_t TodayDailyRewardIdx = 0;
  bool DailyRewardAccepted = false;
  int64_t EndDailyRewardTimeSec = 0;
  int64_t NextFreeGoldAdsTimeSec = 0;
  int32_t CurrDailyPuzzleLevel = 1;
  bool DailyPuzzleEnter = false;
  bool DailyPuzzleClear = false;
  int64_t NextDailyPuzzleTimeSec = 0;
  int64_t RewardAdsRevivalModifyTimeSec = 0;
  int64_t RewardAdsHeartModifyTimeSec = 0;
  int32_t RewardAdsRouletteCount = 0;
  int64_t NextRewardAdsRoulettePlayTimeSec = 0;
  int64_t NextRewardAdsRouletteCountResetTimeSec = 0;
  int32_t LastTryStageLevel = 0;
  bool ExistNewMailItem = false;
  std::vector<uint32_t> NewWeaponIDList;
  VELMIRA_JSON_FIELDS(BFLocalOnlyClientData_Old, EquipWeaponUID, EndWingFreeTimeSec, EndMaxUpHeartTimeSec,
                      LastLoginGlobalUtcNowTimeSec, DailyFreeWeaponUID, PrevDailyFreeWeaponUID,
                      EndDailyFreeWeaponTimeSec, TodayDailyRewardIdx, DailyRewardAccepted, EndDailyRewardTimeSec,
                      NextFreeGoldAdsTimeSec, CurrDailyPuzzleLevel, DailyPuzzleEnter, DailyPuzzleClear,
                      NextDailyPuzzleTimeSec, RewardAdsRevivalModifyTimeSec, RewardAdsHeartModifyTimeSec,
                      RewardAdsRouletteCount, NextRewardAdsRoulettePlayTimeSec, NextRewardAdsRouletteCountResetTimeSec,
                      LastTryStageLevel, ExistNewMailItem, NewWeaponIDList)
};

struct BFLocalTutorialData_Old {
  std::vector<uint32_t> CompleteTutorialIDList;
  VELMIRA_JSON_FIELDS(BFLocalTutorialData_Old, CompleteTutorialIDList)
};

struct BFLocalData_Account_Old : BFLocalSaveData {
  std::string CreateVersion = "1.0.0";
  BFLocalShareUserData_Old ShareUserData;
  BFLocalBaseNormalData_Old BaseNormalData;
  BFLocalBaseServerData_Old BaseServerData;
  BFLocalMailData_Old MailData;
  BFLocalOnlyClientData_Old OnlyClientData;
  BFLocalTutorialData_Old TutorialData;
  VELMIRA_JSON_FIELDS(BFLocalData_Account_Old, CreateVersion, ShareUserData, BaseNormalData, BaseServerData, MailData,
                      OnlyClientData, TutorialData)
};
