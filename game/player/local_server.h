#pragma once
// The game server that runs on the device. Requests are handled at once, on the caller's
// thread: the handler changes the saved account, marks the store dirty and delivers the
// response through the cloud sync step and the response applier to the caller's callback, all
// before HandleRequest returns. A refused request goes straight to the callback.
#include <functional>
#include <memory>

#include "game/player/packets.h"

using BFResponseCallback = std::function<void(BFPacket& response)>;

class BFLocalServer {
 public:
  // Null requests and types outside 1 to 45 are ignored; a record that is not the request
  // record of its type throws std::invalid_argument. Types without a handler in this build are
  // ignored too.
  static void HandleRequest(const BFPacket* request, const BFResponseCallback& callback);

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
};
