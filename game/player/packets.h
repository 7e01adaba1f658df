/*
 * Defines the messages exchanged between the game and its on-device server, together with the
 * smaller records they carry. BFPacket holds the success flag and the type tag, BFPacketOf fixes
 * that tag at compile time, and a request and its response derive from the same instantiation. A
 * stage handler copies the identifying fields of the request into the response, edits the account,
 * and then fills in what changed. Fields start at neutral values, so whatever a handler does not
 * set goes out as 0, false or empty unless its initialiser says otherwise.
 */
#pragma once
// Request and response records between the game and the on-device server. They never leave the
// process. Every record starts as a success; a handler that refuses sets IsSuccess false and,
// where the response has one, a ResultCode.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/board_types.h"
#include "game/data/daily_field_type.h"
#include "game/player/reward_entry.h"

// A request and its response share one value, so the value alone does not tell the direction. Each
// value except None has such a pair below.
enum class BFPacketType : int32_t {
  None = 0,
  Login = 1,
  CreateAccount = 2,
  UpdateDailyContents = 3,
  GetMailList = 4,
  RemoveMail = 5,
  UpdateQuest = 6,
  ClearQuest = 7,
  CompleteQuestAll = 8,
  GetDailyReward = 9,
  StartTutorial = 10,
  ClearTutorial = 11,
  SelectIngameSkill = 12,
  EnterNormalStage = 13,
  ClearNormalStage = 14,
  FailedNormalStage = 15,
  RevivalNormalStage = 16,
  EnterDailyStage = 17,
  ClearDailyStage = 18,
  FailedDailyStage = 19,
  RevivalDailyStage = 20,
  EnterInfiniteStage = 21,
  ClearInfiniteStage = 22,
  FailedInfiniteStage = 23,
  RevivalInfiniteStage = 24,
  GetClearBonusReward = 25,
  GetAdsReward = 26,
  GetStarChestReward = 27,
  RewardRoulette = 28,
  GetRouletteInfo = 29,
  BuyWeapon = 30,
  GetEquipment = 31,
  BuyKitchenDeco = 32,
  RewardByMail = 33,
  RewardDropItemByMail = 34,
  GetCashShopItemList = 35,
  BuyHeart = 36,
  BuyCashItem = 37,
  RestoreCashItem = 38,
  BuyShopItem = 39,
  BuyFreeGoldItem = 40,
  GetMailFreeCoinReward = 41,
  RewardAdsHeart = 42,
  UseConsumeItem = 43,
  SaveLocalData = 44,
  CheatKey = 45,
};

// The common base by which records can be handled without knowing their class. The virtual
// destructor allows deletion through a BFPacket pointer, and PacketType tells which pair of
// records the object belongs to.
class BFPacket {
 public:
  explicit BFPacket(BFPacketType type) : PacketType(type) {}
  virtual ~BFPacket() = default;
  // Read this before the other fields. A refused response can still hold details echoed from the
  // request: the revival handlers copy them before they try to charge.
  bool IsSuccess = true;
  BFPacketType PacketType;  // fixed by the record's constructor
};

// One item with its amount. The same shape serves rolled bundles, granted summaries and the item
// list sent at login.
struct PacketItemCount {
  uint32_t ItemUID = 0;
  int32_t Count = 0;
  int32_t TotalCount = 0;  // filled by player-state code, 0 from the server
  bool IsNew = false;      // the weapon is in the account's new-weapon list
};

// ID is what the requests that remove a mail or take its reward refer to. Text has to be parsed
// according to Type: with Type 0 and Text "12" it means item 12, with Type 1 it means reward drop
// 12.
struct PacketMailItem {
  int32_t ID = 0;
  int64_t SendTimeSec = 0;
  int64_t LifeTimeSec = 0;
  int32_t Type = 0;  // RewardItem 0, RewardDropItem 1
  int32_t Count = 0;
  std::string Text;  // item UID or reward-drop id, decimal
};

// Several records below have a member with the same name as its enum. They write the type as
// ::StageMode because inside such a class the plain name refers to the member.
enum class StageMode : int32_t { Normal = 0, Infinite = 1, Daily = 2 };

enum class TutorialState : int32_t { Ing = 0, ConditionComplete = 1, Complete = 2 };

// The progress of one quest. The normal and infinite clear handlers return a list of these, filled
// by the quest calls they make during the clear.
struct PacketQuestState {
  int32_t QuestGroupID = 0;
  uint32_t QuestID = 0;
  int32_t QuestValue = 0;
  bool IsComplete = false;
  bool IsReachComplete = false;
  int32_t PrevQuestValue = 0;
};

// Sent at login and again after a daily reward is taken. UpdateDailyContentsResponse carries the
// same three values as separate fields, so a change to this record needs a matching one there.
struct PacketDailyRewardState {
  int32_t TodayDailyRewardIdx = 0;
  int64_t EndDailyRewardTimeSec = 0;  // local seconds
  bool DailyRewardAccepted = false;
};

struct PacketTutorialState {
  uint32_t TutorialUID = 0;
  TutorialState State = TutorialState::Ing;
};

struct PacketKitchenDeco {
  uint32_t ID = 0;
  int32_t SelectItemOrder = 0;
};

// What a roll produced, before it is granted.
struct RewardBundle {
  int32_t Gold = 0;
  int32_t StarTicket = 0;
  int32_t ContinueTicket = 0;
  int32_t Heart = 0;
  // An absent list and an empty one are distinct states here. Code that reads either list must
  // test the optional before it looks inside.
  std::optional<std::vector<PacketItemCount>> ItemList;
  std::optional<std::vector<PacketItemCount>> MailItemList;

  // The optional is tested first because dereferencing an empty one is undefined. No list gives
  // false, a list without entries gives false, and one entry gives true.
  bool HasMailItems() const { return MailItemList && !MailItemList->empty(); }
};

// What a grant gave; the times are the account's after the grant, 0 when they did not change.
struct RewardSummary {
  int32_t Gold = 0;
  int32_t StarTicket = 0;
  int32_t ContinueTicket = 0;
  int32_t Heart = 0;
  // Since 0 stands for an unchanged time, a receiver should copy these three values only when they
  // are non-zero; otherwise it would wipe a time that is still valid.
  int64_t HeartModifyTimeSec = 0;
  int64_t EndWingFreeTimeSec = 0;
  int64_t EndMaxUpHeartTimeSec = 0;
  std::optional<std::vector<PacketItemCount>> ItemList;
  std::optional<std::vector<PacketItemCount>> MailItemList;
};

// The request record of a type and its response.
template <BFPacketType Type>
class BFPacketOf : public BFPacket {
 public:
  // Lets generic code read the type from the class without an object.
  // ClearNormalStageRequest::Kind and ClearNormalStageResponse::Kind are both ClearNormalStage,
  // 14.
  static constexpr BFPacketType Kind = Type;
  // Passes the tag to the base, so the records below need no constructors and their tag cannot
  // disagree with the class they derive from.
  BFPacketOf() : BFPacket(Type) {}
};

class LoginRequest : public BFPacketOf<BFPacketType::Login> {};
// A snapshot of the account to start from: balances, heart times, chest progress, mail,
// decorations, items, quests and tutorials. The stage responses, by contrast, carry mainly what
// one play changed.
class LoginResponse : public BFPacketOf<BFPacketType::Login> {
 public:
  int32_t ResultCode = 0;
  std::string UserID;
  int32_t Gold = 0;
  int32_t ContinueTicket = 0;
  int32_t KitchenDecoAccumUseStar = 0;
  int64_t HeartModifyTimeSec = 0;
  int64_t EndWingFreeTimeSec = 0;
  int64_t EndMaxUpHeartTimeSec = 0;
  int32_t StarChestNormalAccumUseStar = 0;
  int32_t StarChestTicketAccumUseStar = 0;
  int32_t StarChestTicket = 0;
  int32_t StarChestSeason = 0;
  // These indexes start at 0, unlike StarChestIndex in the clear responses, which starts at -1 for
  // no chest. The two conventions should not be mixed.
  int32_t NormalStarChestIndex = 0;
  int32_t TicketStarChestIndex = 0;
  bool ExistNewMailItem = false;
  std::string CreateVersion;
  int32_t CreateVersionNumber = 0;
  std::vector<PacketMailItem> MailList;
  std::vector<PacketKitchenDeco> KitchenDecoList;
  PacketDailyRewardState DailyRewardState;
  uint32_t EquipWeaponUID = 0;
  std::vector<PacketItemCount> ItemList;
  uint32_t ExtraUID = 0;
  int32_t ExtraValue = 0;
  int64_t QuestEndTimeSec = 0;
  bool IsQuestCompleteAll = false;
  std::vector<PacketQuestState> QuestList;
  std::vector<PacketTutorialState> TutorialList;
};

class CreateAccountRequest : public BFPacketOf<BFPacketType::CreateAccount> {};
class CreateAccountResponse : public BFPacketOf<BFPacketType::CreateAccount> {
 public:
  std::string ID;
};

// The caller names the level here. The daily and infinite entry requests have no level field, and
// for the daily stage the server looks the field up itself.
class EnterNormalStageRequest : public BFPacketOf<BFPacketType::EnterNormalStage> {
 public:
  int32_t FieldLevel = 0;
  uint32_t WeaponUID = 0;
  bool UseHeart = false;
  bool IsRetry = false;
  bool IgnoreOpenLevel = false;
  std::vector<uint32_t> BoostUIDList;
  uint32_t FreeBoostUID = 0;
};
// The level comes back as StageLevel, while the daily and infinite entry responses call the same
// kind of value FieldLevel.
class EnterNormalStageResponse : public BFPacketOf<BFPacketType::EnterNormalStage> {
 public:
  int32_t ResultCode = 0;
  int32_t StageLevel = 0;
  uint32_t StageMapUID = 0;
  uint32_t WeaponUID = 0;
  int64_t HeartModifyTimeSec = 0;
  std::vector<uint32_t> BoostUIDList;
  uint32_t FreeBoostUID = 0;
  bool UsedHeart = false;
  bool IsRetry = false;
  bool IgnoreOpenLevel = false;
};

// IsGiveUp and HasMoved are sent as a pair, as in the infinite failure, where together they decide
// whether a heart is returned. HasMoved has no counterpart in the response.
class FailedNormalStageRequest : public BFPacketOf<BFPacketType::FailedNormalStage> {
 public:
  bool IsGiveUp = false;
  bool HasMoved = false;
  int32_t FieldLevel = 0;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMissionCount01 = 0;
  int32_t RemainMissionCount02 = 0;
  int32_t RemainMissionCount03 = 0;
  int32_t MaxMoveCount = 0;
  int32_t UseSkillCount = 0;
  float PlayTimeSec = 0.0f;
};
class FailedNormalStageResponse : public BFPacketOf<BFPacketType::FailedNormalStage> {
 public:
  bool IsGiveUp = false;
  int32_t FieldLevel = 0;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMissionCount01 = 0;
  int32_t RemainMissionCount02 = 0;
  int32_t RemainMissionCount03 = 0;
  int32_t MaxMoveCount = 0;
  int32_t UseSkillCount = 0;
  int64_t HeartModifyTimeSec = 0;
  float PlayTimeSec = 0.0f;
};

// IsAds asks for the free continue. The request has no price, because the server reads the cost
// from its content data and chooses between ticket and gold itself.
class RevivalNormalStageRequest : public BFPacketOf<BFPacketType::RevivalNormalStage> {
 public:
  int32_t FieldLevel = 0;
  bool IsAds = false;
  uint32_t PlayWeaponUID = 0;
  int32_t MaxMoveCount = 0;
  ::StageMode StageMode = ::StageMode::Normal;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
};
class RevivalNormalStageResponse : public BFPacketOf<BFPacketType::RevivalNormalStage> {
 public:
  // The refusal for a revival that cannot be paid passes code 0, which is also the value this
  // field starts with. Only IsSuccess tells the two cases apart.
  int32_t ResultCode = 0;
  // Signed changes to add to the known balances: a ticket continue gives 0 and -1, a gold continue
  // with a cost of 900 gives -900 and 0, and an advert gives 0 and 0.
  int32_t ChangeGold = 0;
  int32_t ChangeContinueTicket = 0;
  ::StageMode StageMode = ::StageMode::Normal;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
  int32_t FieldLevel = 0;
  bool IsAdsRevival = false;
  uint32_t PlayWeaponUID = 0;
  int32_t MaxMoveCount = 0;
};

// Names the weapon and the boosts but no level; the response tells which field is to be played.
class EnterInfiniteStageRequest : public BFPacketOf<BFPacketType::EnterInfiniteStage> {
 public:
  bool IsRetry = false;
  uint32_t WeaponUID = 0;
  std::vector<uint32_t> BoostUIDList;
  uint32_t FreeBoostUID = 0;
};
class EnterInfiniteStageResponse : public BFPacketOf<BFPacketType::EnterInfiniteStage> {
 public:
  int32_t ResultCode = 0;
  int32_t FieldLevel = 0;
  uint32_t StageMapUID = 0;
  uint32_t WeaponUID = 0;
  bool IsRetry = false;
  int64_t HeartModifyTimeSec = 0;
  std::vector<uint32_t> BoostUIDList;
  uint32_t FreeBoostUID = 0;
};

class UpdateQuestRequest : public BFPacketOf<BFPacketType::UpdateQuest> {};
class UpdateQuestResponse : public BFPacketOf<BFPacketType::UpdateQuest> {
 public:
  int32_t ResultCode = 0;
  int64_t QuestEndTimeSec = 0;
  bool IsQuestCompleteAll = false;
  std::vector<PacketQuestState> QuestStateList;
};

class ClearQuestRequest : public BFPacketOf<BFPacketType::ClearQuest> {
 public:
  int32_t QuestGroupID = 0;
};
// RewardBundle is what was rolled and GrantResult is what the grant gave, including the account
// times it changed. The response for completing all quests carries the same two.
class ClearQuestResponse : public BFPacketOf<BFPacketType::ClearQuest> {
 public:
  RewardSummary GrantResult;
  ::RewardBundle RewardBundle;
  PacketQuestState QuestState;
  int32_t ResultCode = 0;
};

class CompleteQuestAllRequest : public BFPacketOf<BFPacketType::CompleteQuestAll> {};
class CompleteQuestAllResponse : public BFPacketOf<BFPacketType::CompleteQuestAll> {
 public:
  int32_t ResultCode = 0;
  RewardSummary GrantResult;
  ::RewardBundle RewardBundle;
};

class GetDailyRewardRequest : public BFPacketOf<BFPacketType::GetDailyReward> {
 public:
  bool IsDouble = false;
};
// Besides the reward, this returns the whole daily state, so the receiver can replace its copy
// instead of working out the next day.
class GetDailyRewardResponse : public BFPacketOf<BFPacketType::GetDailyReward> {
 public:
  int32_t ResultCode = 0;
  int32_t RewardIndex = 0;
  RewardSummary DailyReward;
  PacketDailyRewardState DailyRewardState;
};

class StartTutorialRequest : public BFPacketOf<BFPacketType::StartTutorial> {
 public:
  uint32_t TutorialUID = 0;
};
// The reward is reported when the tutorial starts. ClearTutorialResponse has no reward field.
class StartTutorialResponse : public BFPacketOf<BFPacketType::StartTutorial> {
 public:
  uint32_t TutorialUID = 0;
  RewardSummary Reward;
};

class ClearTutorialRequest : public BFPacketOf<BFPacketType::ClearTutorial> {
 public:
  uint32_t TutorialUID = 0;
};
class ClearTutorialResponse : public BFPacketOf<BFPacketType::ClearTutorial> {
 public:
  uint32_t TutorialUID = 0;
};

class GetMailListRequest : public BFPacketOf<BFPacketType::GetMailList> {};
class GetMailListResponse : public BFPacketOf<BFPacketType::GetMailList> {
 public:
  bool MailListFlag = false;
  std::vector<PacketMailItem> MailList;
  int32_t ResultCode = 0;
};

// Names the mails by id in a list, so one request can cover several.
class RemoveMailRequest : public BFPacketOf<BFPacketType::RemoveMail> {
 public:
  bool IsBulk = false;
  std::vector<int32_t> MailIDList;
};
class RemoveMailResponse : public BFPacketOf<BFPacketType::RemoveMail> {
 public:
  int32_t ResultCode = 0;
  std::vector<int32_t> MailIDList;
};

// Takes an item mail. The mail is named by its id: the item and the count come from the saved
// mail, not from the game, and the mail is gone once its item is granted.
class RewardByMailRequest : public BFPacketOf<BFPacketType::RewardByMail> {
 public:
  int32_t MailID = 0;
};
class RewardByMailResponse : public BFPacketOf<BFPacketType::RewardByMail> {
 public:
  int32_t MailID = 0;
  RewardSummary Reward;
};

// Takes a reward-drop link mail, named by its id like an item mail: the drop comes from the
// saved mail, and the mail is gone once the drop is granted.
class RewardDropItemByMailRequest : public BFPacketOf<BFPacketType::RewardDropItemByMail> {
 public:
  int32_t MailID = 0;
};
// The request names only the mail, so the drop it led to is reported back here.
class RewardDropItemByMailResponse : public BFPacketOf<BFPacketType::RewardDropItemByMail> {
 public:
  int32_t MailID = 0;
  uint32_t RewardDropID = 0;
  RewardSummary Reward;
};

class BuyHeartRequest : public BFPacketOf<BFPacketType::BuyHeart> {};
// The empty request carries no price or amount, so the game learns both the gold change and the
// number of hearts from this response.
class BuyHeartResponse : public BFPacketOf<BFPacketType::BuyHeart> {
 public:
  int32_t ChangeGold = 0;
  int32_t AddHeartCount = 0;
  int64_t HeartModifyTimeSec = 0;
};

// Selects one of two chest tracks. The login and star chest responses hold a pair of
// accumulated-star fields and a pair of indexes, one for each track.
enum class StarChestKind : int32_t { Normal = 0, Ticket = 1 };
enum class SaveKind : int32_t { AppEvaluation = 0 };
enum class GoldSpendKind : int32_t { Consume = 0, Booster = 1, NormalHeart = 2, InfiniteHeart = 3, Weapon = 4 };
enum class CheatCommand : int32_t {
  OpenAllStage = 0,
  GetFullHeart = 1,
  GetFullPresentHeart = 2,
  GetConsumeItemAll = 3,
  GetHeartMail = 4,
  AddGold = 5,
  GetAllWeapon = 6,
  StartFreeHeartTime = 7,
  EndFreeHeartTime = 8,
  GetReward = 9,
  ClearAchievement = 10,
};

// The fixed underlying type lets this enum be stored by value here without including its
// definition. The definition must use the same type, and the enumerators are unknown to code that
// includes only this header.
enum class BFQuestComplementType : int32_t;

// The counters of one play by quest condition; stage play fills it from its own counter.
struct PacketQuestCounter {
  // Pairs rather than a map, so nothing stops a condition from being listed twice. Whoever fills
  // it should add to an existing pair instead of appending another one.
  std::vector<std::pair<BFQuestComplementType, int32_t>> Values;
  // A linear search in which the first match wins. With the pairs (A, 3), (B, 5), (A, 7), asking
  // for A gives 3, not 10, and asking for a condition that is not listed gives 0. A condition
  // without progress can therefore be left out.
  int32_t GetValue(BFQuestComplementType type) const {
    for (const auto& [t, v] : Values)
      if (t == type) return v;
    return 0;
  }
};

// One roulette slot as shown before a spin.
struct RouletteSlotInfo {
  uint32_t RewardDropID = 0;
  uint32_t ItemUID = 0;
  int32_t Count = 0;
};

// Requests that grant a purchase or a reward name their transaction: the id of the store's
// purchase or of the advert's reward event. The account remembers the ids it granted, so a
// repeated request grants nothing and answers AlreadyGranted.
struct BFTransactionRequest {
  // HandleGetClearBonusReward shows the expected handling: an empty id is refused, a known id is
  // answered without a grant, and a new id is recorded in the same change as its reward. The
  // sender must keep the id the same when it repeats a request.
  std::string TransactionID;
};

class UpdateDailyContentsRequest : public BFPacketOf<BFPacketType::UpdateDailyContents> {};
// The optional quest list separates a period that goes on, where there is no list, from a period
// that rolled over. An empty plain vector could not show that difference.
class UpdateDailyContentsResponse : public BFPacketOf<BFPacketType::UpdateDailyContents> {
 public:
  int32_t TodayDailyRewardIdx = 0;
  bool DailyRewardAccepted = false;
  int64_t EndDailyRewardTimeSec = 0;
  int64_t QuestEndTimeSec = 0;
  bool IsQuestCompleteAll = false;
  std::optional<std::vector<PacketQuestState>> QuestStateList;  // only when the period rolled over
};

// Works by weapon: request and response hold a weapon UID and no separate skill id.
class SelectIngameSkillRequest : public BFPacketOf<BFPacketType::SelectIngameSkill> {
 public:
  uint32_t WeaponUID = 0;
};
class SelectIngameSkillResponse : public BFPacketOf<BFPacketType::SelectIngameSkill> {
 public:
  uint32_t WeaponUID = 0;
};

// RewardGold is added to the account as sent. There is no star field, because the server derives
// the stars from StageDifficulty. PlayWeaponUID and QuestCounter drive quest progress, and the
// move counts, skill count and play time are only echoed.
class ClearNormalStageRequest : public BFPacketOf<BFPacketType::ClearNormalStage> {
 public:
  int32_t FieldLevel = 0;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
  uint32_t PlayWeaponUID = 0;
  PacketQuestCounter QuestCounter;
  int32_t RemainMoveCount = 0;
  int32_t MaxMoveCount = 0;
  int32_t RewardGold = 0;
  int32_t UseSkillCount = 0;
  float PlayTimeSec = 0.0f;
};
class ClearNormalStageResponse : public BFPacketOf<BFPacketType::ClearNormalStage> {
 public:
  int32_t FieldLevel = 0;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMoveCount = 0;
  int32_t MaxMoveCount = 0;
  int32_t UseSkillCount = 0;
  float PlayTimeSec = 0.0f;
  // Stays 0 when the clear gave no heart back, as during free-heart time.
  int64_t HeartModifyTimeSec = 0;
  int32_t RewardStar = 0;
  // The account's total after the clear, to be taken over as it stands. RewardStar is the part
  // that this clear added.
  int32_t TotalStarCount = 0;
  int32_t RewardGold = 0;
  std::vector<PacketQuestState> QuestStateList;
  // Set together with StarChestIndex, and only when this clear's stars bring the season total to
  // the chest's threshold. While this is false, the index stays -1.
  bool IsStarChestReady = false;
  int32_t StarChestIndex = -1;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
};

// Has neither a level nor a weapon: the server takes both from the day's field and its stage.
class EnterDailyStageRequest : public BFPacketOf<BFPacketType::EnterDailyStage> {
 public:
  bool IsRetry = false;
  std::vector<uint32_t> BoostUIDList;
  uint32_t FreeBoostUID = 0;
};
class EnterDailyStageResponse : public BFPacketOf<BFPacketType::EnterDailyStage> {
 public:
  int32_t ResultCode = 0;
  int32_t FieldLevel = 0;
  uint32_t StageMapUID = 0;
  // Is 0 when the stage or the stage table cannot be found; the entry still succeeds then.
  uint32_t WeaponUID = 0;  // the stage's forced weapon
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
  std::vector<uint32_t> BoostUIDList;
  uint32_t FreeBoostUID = 0;
  bool IsRetry = false;
};

// Of these values only RewardGold reaches the account. The rest is copied into the response.
class ClearDailyStageRequest : public BFPacketOf<BFPacketType::ClearDailyStage> {
 public:
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
  int32_t FieldLevel = 0;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMoveCount = 0;
  int32_t MaxMoveCount = 0;
  int32_t RewardGold = 0;
  int32_t UseSkillCount = 0;
  float PlayTimeSec = 0.0f;
};
class ClearDailyStageResponse : public BFPacketOf<BFPacketType::ClearDailyStage> {
 public:
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
  int32_t FieldLevel = 0;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMoveCount = 0;
  int32_t MaxMoveCount = 0;
  int32_t RewardGold = 0;
  // The daily clear handler advances no quests, so it leaves this list empty.
  std::vector<PacketQuestState> QuestStateList;
  int32_t UseSkillCount = 0;
  float PlayTimeSec = 0.0f;
};

// There is no HasMoved here, unlike in the other two failure requests. The daily failure returns
// no heart, so its handler has no use for the distinction, and the response has no heart time
// either.
class FailedDailyStageRequest : public BFPacketOf<BFPacketType::FailedDailyStage> {
 public:
  bool IsGiveUp = false;
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
  int32_t FieldLevel = 0;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMissionCount01 = 0;
  int32_t RemainMissionCount02 = 0;
  int32_t RemainMissionCount03 = 0;
  int32_t MaxMoveCount = 0;
  int32_t UseSkillCount = 0;
  float PlayTimeSec = 0.0f;
};
class FailedDailyStageResponse : public BFPacketOf<BFPacketType::FailedDailyStage> {
 public:
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
  int32_t FieldLevel = 0;
  bool IsGiveUp = false;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMissionCount01 = 0;
  int32_t RemainMissionCount02 = 0;
  int32_t RemainMissionCount03 = 0;
  int32_t MaxMoveCount = 0;
  int32_t UseSkillCount = 0;
  float PlayTimeSec = 0.0f;
};

// Identifies the play by its daily field type instead of by mode and difficulty. The payment works
// as in the other revivals.
class RevivalDailyStageRequest : public BFPacketOf<BFPacketType::RevivalDailyStage> {
 public:
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
  int32_t FieldLevel = 0;
  bool IsAds = false;
  uint32_t PlayWeaponUID = 0;
  int32_t MaxMoveCount = 0;
};
class RevivalDailyStageResponse : public BFPacketOf<BFPacketType::RevivalDailyStage> {
 public:
  int32_t ResultCode = 0;
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
  // Same signed changes as in the normal revival; at most one of the two is non-zero.
  int32_t ChangeGold = 0;
  int32_t ChangeContinueTicket = 0;
  int32_t FieldLevel = 0;
  bool IsAdsRevival = false;
  uint32_t PlayWeaponUID = 0;
  int32_t MaxMoveCount = 0;
};

// StageDifficulty is only echoed, since an infinite clear earns one fixed star count. Skill count
// and play time are not part of this record.
class ClearInfiniteStageRequest : public BFPacketOf<BFPacketType::ClearInfiniteStage> {
 public:
  int32_t FieldLevel = 0;
  PacketQuestCounter QuestCounter;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMoveCount = 0;
  int32_t MaxMoveCount = 0;
  int32_t RewardGold = 0;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
};
// Matches the normal clear response except for the skill count and the play time, so code that
// shows stars, gold and a ready chest can treat both alike.
class ClearInfiniteStageResponse : public BFPacketOf<BFPacketType::ClearInfiniteStage> {
 public:
  int32_t FieldLevel = 0;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMoveCount = 0;
  int32_t MaxMoveCount = 0;
  int64_t HeartModifyTimeSec = 0;
  int32_t RewardStar = 0;
  int32_t TotalStarCount = 0;
  int32_t RewardGold = 0;
  std::vector<PacketQuestState> QuestStateList;
  bool IsStarChestReady = false;
  int32_t StarChestIndex = -1;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
};

// HasMoved matters only together with IsGiveUp: giving up before the first move returns the heart,
// and any other combination does not.
class FailedInfiniteStageRequest : public BFPacketOf<BFPacketType::FailedInfiniteStage> {
 public:
  bool IsGiveUp = false;
  bool HasMoved = false;
  int32_t FieldLevel = 0;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMissionCount01 = 0;
  int32_t RemainMissionCount02 = 0;
  int32_t RemainMissionCount03 = 0;
  int32_t MaxMoveCount = 0;
};
class FailedInfiniteStageResponse : public BFPacketOf<BFPacketType::FailedInfiniteStage> {
 public:
  bool IsGiveUp = false;
  int32_t FieldLevel = 0;
  uint32_t PlayWeaponUID = 0;
  int32_t RemainMissionCount01 = 0;
  int32_t RemainMissionCount02 = 0;
  int32_t RemainMissionCount03 = 0;
  int32_t MaxMoveCount = 0;
  // Stays 0 unless the failure returned a heart.
  int64_t HeartModifyTimeSec = 0;
};

// StageMode starts at Infinite rather than Normal, so a sender that leaves it alone still gets the
// fitting mode echoed.
class RevivalInfiniteStageRequest : public BFPacketOf<BFPacketType::RevivalInfiniteStage> {
 public:
  int32_t FieldLevel = 0;
  bool IsAds = false;
  uint32_t PlayWeaponUID = 0;
  int32_t MaxMoveCount = 0;
  ::StageMode StageMode = ::StageMode::Infinite;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
};
class RevivalInfiniteStageResponse : public BFPacketOf<BFPacketType::RevivalInfiniteStage> {
 public:
  int32_t ResultCode = 0;
  int32_t ChangeGold = 0;
  int32_t ChangeContinueTicket = 0;
  int32_t FieldLevel = 0;
  bool IsAdsRevival = false;
  uint32_t PlayWeaponUID = 0;
  int32_t MaxMoveCount = 0;
  ::StageMode StageMode = ::StageMode::Infinite;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
};

class GetClearBonusRewardRequest : public BFPacketOf<BFPacketType::GetClearBonusReward>, public BFTransactionRequest {
 public:
  // The base gold of the clear, not the bonus wanted. With a factor of 3 and 100 sent here, the
  // response reports (3 - 1) * 100 = 200.
  int32_t RewardGold = 0;
};
class GetClearBonusRewardResponse : public BFPacketOf<BFPacketType::GetClearBonusReward> {
 public:
  int32_t RewardGold = 0;
  // True for a repeated transaction, with RewardGold at 0 and IsSuccess still true, so a repeat is
  // not a refusal.
  bool AlreadyGranted = false;
};

// Carries the reward bundle itself, in contrast to the mail rewards, where the request holds only
// an id and the server finds the reward.
class GetAdsRewardRequest : public BFPacketOf<BFPacketType::GetAdsReward>, public BFTransactionRequest {
 public:
  ::RewardBundle RewardBundle;
};
class GetAdsRewardResponse : public BFPacketOf<BFPacketType::GetAdsReward> {
 public:
  RewardSummary Reward;
  bool AlreadyGranted = false;
};

class GetStarChestRewardRequest : public BFPacketOf<BFPacketType::GetStarChestReward> {
 public:
  ::StarChestKind StarChestKind = ::StarChestKind::Normal;
};
// Repeats all six star chest values of the login response, so the receiver can overwrite its chest
// state as a whole.
class GetStarChestRewardResponse : public BFPacketOf<BFPacketType::GetStarChestReward> {
 public:
  int32_t ResultCode = 0;
  int32_t StarChestNormalAccumUseStar = 0;
  int32_t StarChestTicketAccumUseStar = 0;
  int32_t StarChestTicket = 0;
  int32_t StarChestSeason = 0;
  int32_t NormalStarChestIndex = 0;
  int32_t TicketStarChestIndex = 0;
  bool IsSeasonEnd = false;
  RewardSummary GrantResult;
  ::RewardBundle RewardBundle;
};

class RewardRouletteRequest : public BFPacketOf<BFPacketType::RewardRoulette> {};
// A spin can also report quest progress, so a receiver has to handle the quest list as well as the
// reward.
class RewardRouletteResponse : public BFPacketOf<BFPacketType::RewardRoulette> {
 public:
  int32_t RewardIndex = 0;
  std::vector<PacketQuestState> QuestStateList;
  RewardSummary Reward;
};

class GetRouletteInfoRequest : public BFPacketOf<BFPacketType::GetRouletteInfo> {};
class GetRouletteInfoResponse : public BFPacketOf<BFPacketType::GetRouletteInfo> {
 public:
  std::vector<RouletteSlotInfo> SlotList;
};

class BuyWeaponRequest : public BFPacketOf<BFPacketType::BuyWeapon> {
 public:
  uint32_t EquipItemUID = 0;
};
class BuyWeaponResponse : public BFPacketOf<BFPacketType::BuyWeapon> {
 public:
  int32_t ResultCode = 0;
  uint32_t RewardID = 0;
  uint32_t EquipItemUID = 0;
  int32_t ChangeGold = 0;
};

// Names an equipment item as BuyWeapon does, but the response reports a count and has no gold
// change.
class GetEquipmentRequest : public BFPacketOf<BFPacketType::GetEquipment> {
 public:
  uint32_t EquipItemUID = 0;
};
class GetEquipmentResponse : public BFPacketOf<BFPacketType::GetEquipment> {
 public:
  int32_t ResultCode = 0;
  uint32_t EquipItemUID = 0;
  int32_t Count = 0;
};

class BuyKitchenDecoRequest : public BFPacketOf<BFPacketType::BuyKitchenDeco> {
 public:
  uint32_t KitchenDecoID = 0;
};
// The amount is reported in stars through UseStar; there is no gold field.
class BuyKitchenDecoResponse : public BFPacketOf<BFPacketType::BuyKitchenDeco> {
 public:
  uint32_t KitchenDecoID = 0;
  int32_t SelectItemOrder = 0;
  int32_t UseStar = 0;
  int32_t ResultCode = 0;
};

class GetCashShopItemListRequest : public BFPacketOf<BFPacketType::GetCashShopItemList> {};
class GetCashShopItemListResponse : public BFPacketOf<BFPacketType::GetCashShopItemList> {
 public:
  std::vector<uint32_t> ShopItemUIDList;
};

// The store's purchase, sent once the store reported it: the transaction id is the store's order
// id, so a purchase the store reports twice is granted once.
class BuyCashItemRequest : public BFPacketOf<BFPacketType::BuyCashItem>, public BFTransactionRequest {
 public:
  // The product is identified by number here and by text in ProductID. TransactionID, inherited
  // from the base, identifies the single purchase, so two purchases of one product differ only
  // there.
  uint32_t ProductUID = 0;
  uint32_t ShopItemUID = 0;
  std::string ProductID;
  std::string Receipt;
  int32_t ProductType = 0;
  std::string PurchaseText1;
  int32_t StoreKind = 0;
  std::string PurchaseText2;
};
class BuyCashItemResponse : public BFPacketOf<BFPacketType::BuyCashItem> {
 public:
  uint32_t ProductUID = 0;
  uint32_t ShopItemUID = 0;
  bool IsFirstOncePurchase = false;
  std::string ProductID;
  RewardSummary Reward;
  int32_t ResultCode = 0;
  int32_t PendingValue = 0;
  std::string PendingText;
  bool AlreadyGranted = false;
};

class RestoreCashItemRequest : public BFPacketOf<BFPacketType::RestoreCashItem>, public BFTransactionRequest {
 public:
  uint32_t RestoreProductUID = 0;
  std::string Receipt;
};
// Has AlreadyGranted but no reward summary, unlike the purchase response, so it does not list what
// was restored.
class RestoreCashItemResponse : public BFPacketOf<BFPacketType::RestoreCashItem> {
 public:
  int32_t ResultCode = 0;
  int32_t PendingValue = 0;
  std::string PendingText;
  bool AlreadyGranted = false;
};

// Sends the shop item and the kind of spending but no price. The response reports the gold change.
class BuyShopItemRequest : public BFPacketOf<BFPacketType::BuyShopItem> {
 public:
  ::GoldSpendKind GoldSpendKind = ::GoldSpendKind::Consume;
  uint32_t ShopItemUID = 0;
};
class BuyShopItemResponse : public BFPacketOf<BFPacketType::BuyShopItem> {
 public:
  uint32_t ShopItemUID = 0;
  int32_t ChangeGold = 0;
  uint32_t RewardID = 0;
  ::GoldSpendKind GoldSpendKind = ::GoldSpendKind::Consume;
  RewardSummary Reward;
};

// With IsAds the present is the advert's reward and needs its transaction id; without, the
// once-a-day gate alone guards it.
class BuyFreeGoldItemRequest : public BFPacketOf<BFPacketType::BuyFreeGoldItem>, public BFTransactionRequest {
 public:
  uint32_t FreeGoldShopItemUID = 0;
  bool IsBonus = false;
  bool IsAds = false;
};
class BuyFreeGoldItemResponse : public BFPacketOf<BFPacketType::BuyFreeGoldItem> {
 public:
  int32_t ResultCode = 0;
  int64_t NextFreeGoldAdsTimeSec = 0;
  RewardSummary Reward;
  std::vector<PacketQuestState> QuestStateList;
  bool AlreadyGranted = false;
};

// Has no transaction id, and accordingly its response has no AlreadyGranted.
class GetMailFreeCoinRewardRequest : public BFPacketOf<BFPacketType::GetMailFreeCoinReward> {};
class GetMailFreeCoinRewardResponse : public BFPacketOf<BFPacketType::GetMailFreeCoinReward> {
 public:
  RewardSummary Reward;
};

// The inherited transaction id is the only content. The number of hearts comes back in the
// response.
class RewardAdsHeartRequest : public BFPacketOf<BFPacketType::RewardAdsHeart>, public BFTransactionRequest {};
class RewardAdsHeartResponse : public BFPacketOf<BFPacketType::RewardAdsHeart> {
 public:
  int64_t HeartModifyTimeSec = 0;
  int32_t AddHeartCount = 0;
  bool AlreadyGranted = false;
};

// The handler acts on ConsumeItemUID alone and echoes the rest. DailyFieldType starts at MaxCount
// here, not at Normal as in the daily records, so an unset value is not mistaken for a normal
// daily field.
class UseConsumeItemRequest : public BFPacketOf<BFPacketType::UseConsumeItem> {
 public:
  uint32_t ConsumeItemUID = 0;
  ::StageMode StageMode = ::StageMode::Normal;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
  ::DailyFieldType DailyFieldType = ::DailyFieldType::MaxCount;
  int32_t StageLevel = 0;
};
class UseConsumeItemResponse : public BFPacketOf<BFPacketType::UseConsumeItem> {
 public:
  int32_t ResultCode = 0;
  uint32_t ConsumeItemUID = 0;
  ::StageMode StageMode = ::StageMode::Normal;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
  ::DailyFieldType DailyFieldType = ::DailyFieldType::MaxCount;
  int32_t StageLevel = 0;
};

// Names only what kind of data is to be saved; the data itself is not part of the request.
class SaveLocalDataRequest : public BFPacketOf<BFPacketType::SaveLocalData> {
 public:
  ::SaveKind SaveKind = ::SaveKind::AppEvaluation;
};
class SaveLocalDataResponse : public BFPacketOf<BFPacketType::SaveLocalData> {
 public:
  ::SaveKind SaveKind = ::SaveKind::AppEvaluation;
};

class CheatKeyRequest : public BFPacketOf<BFPacketType::CheatKey> {
 public:
  CheatCommand CheatKind = CheatCommand::OpenAllStage;
  uint32_t CheatValue = 0;
  uint32_t CheatValue2 = 0;
};
class CheatKeyResponse : public BFPacketOf<BFPacketType::CheatKey> {
 public:
  CheatCommand CheatKind = CheatCommand::OpenAllStage;
  // Wider than the request's unsigned 32-bit values and signed, so any of them fits without
  // changing its value.
  int64_t CheatValue = 0;
  RewardSummary CheatReward;
  ::RewardBundle RewardBundle;
};
