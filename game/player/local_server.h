#pragma once
// The game server that runs on the device. Requests are handled at once, on the caller's
// thread: the handler changes the saved account, writes it and delivers the response through
// the cloud sync step and the response applier to the caller's callback, all before
// HandleRequest returns. A refused request goes straight to the callback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/player/packets.h"

using BFResponseCallback = std::function<void(BFPacket& response)>;

class BFLocalServer {
 public:
  // Null requests and types outside 1 to 45 are ignored; a record that is not the request
  // record of its type throws std::invalid_argument.
  //
  // A handler that changes the account writes it before it answers. When that write fails the
  // account is put back as it was before the request and the request is refused, so an answer
  // of success always means the change is on disk.
  static void HandleRequest(const BFPacket* request, const BFResponseCallback& callback);

  // Refusal reasons beside each response's own. Never 0: the callers read 0 as their response's
  // first reason (a heart shortage for a stage entry, too few stars for the kitchen).
  // No account to change, or its write failed (the account is as it was before the request).
  static constexpr int32_t AccountUnavailableResultCode = 90;
  // The request names what no table holds, or lacks its transaction id.
  static constexpr int32_t RequestUnknownResultCode = 91;

  // The applier of successful responses to the player state; the default applies nothing.
  using Applier = std::function<void(BFPacket& response)>;
  static void SetApplier(Applier applier);

  // Cloud sync (unless skipped), then the applier, then the callback.
  static void DeliverResponse(BFPacket& response, const BFResponseCallback& callback, bool withSync = true);

  static std::vector<PacketMailItem> BuildMailList();

  static void HandleLogin(const LoginRequest& request, const BFResponseCallback& callback);
  static void HandleCreateAccount(const CreateAccountRequest& request, const BFResponseCallback& callback);
  static void HandleUpdateQuest(const UpdateQuestRequest& request, const BFResponseCallback& callback);
  static void HandleClearQuest(const ClearQuestRequest& request, const BFResponseCallback& callback);
  static void HandleCompleteQuestAll(const CompleteQuestAllRequest& request, const BFResponseCallback& callback);
  static void HandleGetDailyReward(const GetDailyRewardRequest& request, const BFResponseCallback& callback);
  static void HandleStartTutorial(const StartTutorialRequest& request, const BFResponseCallback& callback);
  static void HandleClearTutorial(const ClearTutorialRequest& request, const BFResponseCallback& callback);
  static void HandleEnterNormalStage(const EnterNormalStageRequest& request, const BFResponseCallback& callback);
  static void HandleFailedNormalStage(const FailedNormalStageRequest& request, const BFResponseCallback& callback);
  static void HandleRevivalNormalStage(const RevivalNormalStageRequest& request, const BFResponseCallback& callback);
  static void HandleEnterInfiniteStage(const EnterInfiniteStageRequest& request, const BFResponseCallback& callback);
  static void HandleGetMailList(const GetMailListRequest& request, const BFResponseCallback& callback);
  static void HandleRemoveMail(const RemoveMailRequest& request, const BFResponseCallback& callback);
  static void HandleRewardByMail(const RewardByMailRequest& request, const BFResponseCallback& callback);
  static void HandleRewardDropItemByMail(const RewardDropItemByMailRequest& request,
                                         const BFResponseCallback& callback);
  static void HandleBuyHeart(const BuyHeartRequest& request, const BFResponseCallback& callback);
  static void HandleUpdateDailyContents(const UpdateDailyContentsRequest& request, const BFResponseCallback& callback);
  static void HandleSelectIngameSkill(const SelectIngameSkillRequest& request, const BFResponseCallback& callback);
  static void HandleClearNormalStage(const ClearNormalStageRequest& request, const BFResponseCallback& callback);
  static void HandleEnterDailyStage(const EnterDailyStageRequest& request, const BFResponseCallback& callback);
  static void HandleClearDailyStage(const ClearDailyStageRequest& request, const BFResponseCallback& callback);
  static void HandleFailedDailyStage(const FailedDailyStageRequest& request, const BFResponseCallback& callback);
  static void HandleRevivalDailyStage(const RevivalDailyStageRequest& request, const BFResponseCallback& callback);
  static void HandleClearInfiniteStage(const ClearInfiniteStageRequest& request, const BFResponseCallback& callback);
  static void HandleFailedInfiniteStage(const FailedInfiniteStageRequest& request, const BFResponseCallback& callback);
  static void HandleRevivalInfiniteStage(const RevivalInfiniteStageRequest& request,
                                         const BFResponseCallback& callback);
  static void HandleGetClearBonusReward(const GetClearBonusRewardRequest& request, const BFResponseCallback& callback);
  static void HandleGetAdsReward(const GetAdsRewardRequest& request, const BFResponseCallback& callback);
  static void HandleGetStarChestReward(const GetStarChestRewardRequest& request, const BFResponseCallback& callback);
  static void HandleRewardRoulette(const RewardRouletteRequest& request, const BFResponseCallback& callback);
  static void HandleGetRouletteInfo(const GetRouletteInfoRequest& request, const BFResponseCallback& callback);
  static void HandleBuyWeapon(const BuyWeaponRequest& request, const BFResponseCallback& callback);
  static void HandleGetEquipment(const GetEquipmentRequest& request, const BFResponseCallback& callback);
  static void HandleBuyKitchenDeco(const BuyKitchenDecoRequest& request, const BFResponseCallback& callback);
  static void HandleGetCashShopItemList(const GetCashShopItemListRequest& request, const BFResponseCallback& callback);
  static void HandleBuyCashItem(const BuyCashItemRequest& request, const BFResponseCallback& callback);
  static void HandleRestoreCashItem(const RestoreCashItemRequest& request, const BFResponseCallback& callback);
  static void HandleBuyShopItem(const BuyShopItemRequest& request, const BFResponseCallback& callback);
  static void HandleBuyFreeGoldItem(const BuyFreeGoldItemRequest& request, const BFResponseCallback& callback);
  static void HandleGetMailFreeCoinReward(const GetMailFreeCoinRewardRequest& request,
                                          const BFResponseCallback& callback);
  static void HandleRewardAdsHeart(const RewardAdsHeartRequest& request, const BFResponseCallback& callback);
  static void HandleUseConsumeItem(const UseConsumeItemRequest& request, const BFResponseCallback& callback);
  static void HandleSaveLocalData(const SaveLocalDataRequest& request, const BFResponseCallback& callback);
  static void HandleCheatKey(const CheatKeyRequest& request, const BFResponseCallback& callback);
  // The grant of an in-app purchase (BuyCashItem's handler).
  static void ProcessCashItem(const BuyCashItemRequest& request, const BFResponseCallback& callback);
};

// The game's senders: one per request kind.
class BFRequestApi {
 public:
  static void Login(const BFResponseCallback& callback = {});
  static void CreateAccount(const BFResponseCallback& callback = {});
  static void UpdateQuest(const BFResponseCallback& callback = {});
  static void ClearQuest(int32_t questGroupId, const BFResponseCallback& callback = {});
  static void CompleteQuestAll(const BFResponseCallback& callback = {});
  static void GetDailyReward(bool isDouble, const BFResponseCallback& callback = {});
  static void StartTutorial(uint32_t tutorialUid, const BFResponseCallback& callback = {});
  static void ClearTutorial(uint32_t tutorialUid, const BFResponseCallback& callback = {});
  // Both enter senders answer a refusal at once, without the server, when the player state has
  // no line for the weapon.
  static void EnterNormalStage(int32_t fieldLevel, uint32_t weaponUid, bool useHeart, bool isRetry,
                               bool ignoreOpenLevel, std::vector<uint32_t> boosts, uint32_t freeBoost,
                               const BFResponseCallback& callback = {});
  static void FailedNormalStage(const FailedNormalStageRequest& request, const BFResponseCallback& callback = {});
  static void RevivalNormalStage(::StageMode mode, ::StageDifficulty difficulty, int32_t fieldLevel, uint32_t weaponUid,
                                 int32_t maxMoveCount, bool isAds, const BFResponseCallback& callback = {});
  static void EnterInfiniteStage(bool isRetry, uint32_t weaponUid, std::vector<uint32_t> boosts, uint32_t freeBoost,
                                 const BFResponseCallback& callback = {});
  static void GetMailList(const BFResponseCallback& callback = {});
  static void RemoveMail(bool isBulk, std::vector<int32_t> mailIds, const BFResponseCallback& callback = {});
  static void RewardByMail(int32_t mailId, const BFResponseCallback& callback = {});
  static void RewardDropItemByMail(int32_t mailId, const BFResponseCallback& callback = {});
  static void BuyHeart(const BFResponseCallback& callback = {});
  static void UpdateDailyContents(const BFResponseCallback& callback = {});
  // Stage results and the daily entry carry many fields: their senders take the filled record.
  static void ClearNormalStage(const ClearNormalStageRequest& request, const BFResponseCallback& callback = {});
  static void EnterDailyStage(bool isRetry, std::vector<uint32_t> boosts, uint32_t freeBoost,
                              const BFResponseCallback& callback = {});
  static void ClearDailyStage(const ClearDailyStageRequest& request, const BFResponseCallback& callback = {});
  static void FailedDailyStage(const FailedDailyStageRequest& request, const BFResponseCallback& callback = {});
  static void RevivalDailyStage(::DailyFieldType type, int32_t fieldLevel, uint32_t weaponUid, int32_t maxMoveCount,
                                bool isAds, const BFResponseCallback& callback = {});
  static void ClearInfiniteStage(const ClearInfiniteStageRequest& request, const BFResponseCallback& callback = {});
  static void FailedInfiniteStage(const FailedInfiniteStageRequest& request, const BFResponseCallback& callback = {});
  static void RevivalInfiniteStage(::StageMode mode, ::StageDifficulty difficulty, int32_t fieldLevel,
                                   uint32_t weaponUid, int32_t maxMoveCount, bool isAds,
                                   const BFResponseCallback& callback = {});
  // The grants of adverts and purchases name their transaction (see BFTransactionRequest).
  static void GetClearBonusReward(int32_t rewardGold, std::string transactionId,
                                  const BFResponseCallback& callback = {});
  static void GetAdsReward(RewardBundle bundle, std::string transactionId, const BFResponseCallback& callback = {});
  static void GetStarChestReward(::StarChestKind kind, const BFResponseCallback& callback = {});
  static void RewardRoulette(const BFResponseCallback& callback = {});
  static void GetRouletteInfo(const BFResponseCallback& callback = {});
  static void BuyWeapon(uint32_t weaponUid, const BFResponseCallback& callback = {});
  static void BuyKitchenDeco(uint32_t decoId, const BFResponseCallback& callback = {});
  static void GetCashShopItemList(const BFResponseCallback& callback = {});
  // StoreKind is the app environment's (always 0).
  static void BuyCashItem(const BuyCashItemRequest& request, const BFResponseCallback& callback = {});
  static void RestoreCashItem(uint32_t productUid, std::string receipt, std::string transactionId,
                              const BFResponseCallback& callback = {});
  static void BuyShopItem(::GoldSpendKind kind, uint32_t shopItemUid, const BFResponseCallback& callback = {});
  // The transaction id is needed with isAds only.
  static void BuyFreeGoldItem(bool isAds, uint32_t shopItemUid, bool isBonus, std::string transactionId,
                              const BFResponseCallback& callback = {});
  static void RewardAdsHeart(std::string transactionId, const BFResponseCallback& callback = {});
  static void UseConsumeItem(::StageMode mode, ::StageDifficulty difficulty, ::DailyFieldType dailyType,
                             int32_t stageLevel, uint32_t consumeUid, const BFResponseCallback& callback = {});
  static void SaveLocalData(::SaveKind kind, const BFResponseCallback& callback = {});
  static void CheatKey(CheatCommand kind, uint32_t value, uint32_t value2, const BFResponseCallback& callback = {});
};
