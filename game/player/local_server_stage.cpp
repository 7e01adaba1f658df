// The stage handlers of the on-device server that finish a play: clears, failures, revivals of
// the daily and infinite stages, the clear bonus and consumables used during play, and the daily
// stage's entry.
#include <cmath>

#include "game/core/game_constants.h"
#include "game/data/content_records.h"
#include "game/data/stage_records.h"
#include "game/player/local_server_internal.h"
#include "game/player/reward_grant.h"

using namespace bf_server;

namespace {

// A continue: nothing for an advert, else a ticket, else the revival cost in gold. False when
// neither can be paid.
bool PayRevival(bool isAds, int32_t& changeGold, int32_t& changeTicket) {
  // An advert revival returns before the account is read, so both change values keep the caller's
  // 0 and no balance moves.
  if (isAds) return true;
  // The store pointer is used here without a test, so a caller must have ruled out null first. The
  // three revival handlers do that before they call.
  BFLocalUserData& u = BFAccountLogic::Store()->Account().UserData;
  const int32_t cost = Contents().RevivalCost;
  // The ticket goes first even when there is gold enough: with 1 ticket and plenty of gold, the
  // ticket count drops to 0 and the gold stays. The out values are signed changes, not remaining
  // balances.
  if (u.ContinueTicket > 0) {
    --u.ContinueTicket;
    changeTicket = -1;
  } else if (u.Gold >= cost) {
    // Gold equal to the cost is enough: with a cost of 900 and 900 gold, the balance ends at 0 and
    // changeGold is -900.
    u.Gold -= cost;
    changeGold = -cost;
  } else {
    // Neither balance has been touched on this path, so a refused revival costs nothing.
    return false;
  }
  return true;
}

// The first ready chest of this clear, decided on the stars before it; then the stars are added.
void AddStarsAndCheckChest(int32_t stars, bool& isReady, int32_t& chestIndex) {
  BFLocalUserData& u = BFAccountLogic::Store()->Account().UserData;
  const int32_t index = BFItemHelper::NextReadyStarChestIndex(BFAccountLogic::StarChestNormalSeasonStars(),
                                                              BFAccountLogic::TotalStarsInSeason(), u.StarChestSeason);
  // This has to run between the two reads of the season total. The index above is chosen on the
  // old total, while the threshold test below must count this clear's stars: with 8 stars before,
  // 3 added and a threshold of 10, the test sees 11 and reports the chest.
  BFAccountLogic::AddTotalStars(stars);
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  // A missing chest table and an index of -1 both end in a null chest. The out values then keep
  // what the caller put in them, which is false and -1 in the clear responses.
  std::shared_ptr<BFChestData> chest =
      chests != nullptr && index != -1 ? chests->GetNewStarChestByIndex(index) : nullptr;
  // Reaching the threshold exactly counts as ready. The threshold depends on the season stored in
  // the account as well as on the chest.
  if (chest != nullptr && BFAccountLogic::TotalStarsInSeason() >= chest->GetMaxStarCount(u.StarChestSeason)) {
    chestIndex = index;
    isReady = true;
  }
}

}  // namespace

// Copies the request's details into the response, charges for the continue and delivers. Only the
// ticket or gold balance can change here: hearts, quests, stars and stage progress are left alone.
// At most one of the two change values in the response is non-zero.
void BFLocalServer::HandleRevivalNormalStage(const RevivalNormalStageRequest& request,
                                             const BFResponseCallback& callback) {
  RevivalNormalStageResponse response;
  response.StageMode = request.StageMode;
  response.StageDifficulty = request.StageDifficulty;
  response.FieldLevel = request.FieldLevel;
  response.PlayWeaponUID = request.PlayWeaponUID;
  response.MaxMoveCount = request.MaxMoveCount;
  response.IsAdsRevival = request.IsAds;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  // This test comes before AccountChange, which is built on the dereferenced store, and before
  // PayRevival, which reads the account without a test of its own.
  if (store == nullptr) return Refuse(response, callback);
  // Opened before the first edit to the account. The same object goes to CommitAndDeliver at the
  // end, so an edit made ahead of this line would fall outside the change.
  AccountChange change(*store);
  if (!PayRevival(request.IsAds, response.ChangeGold, response.ChangeContinueTicket))
    return Refuse(response, callback, 0);
  CommitAndDeliver(change, response, callback);
}

// Follows the same path as the normal revival, with the daily field type echoed in place of mode
// and difficulty. The price and the ticket-before-gold order live in PayRevival, so a change there
// reaches all three revivals.
void BFLocalServer::HandleRevivalDailyStage(const RevivalDailyStageRequest& request,
                                            const BFResponseCallback& callback) {
  RevivalDailyStageResponse response;
  response.DailyFieldType = request.DailyFieldType;
  response.FieldLevel = request.FieldLevel;
  response.PlayWeaponUID = request.PlayWeaponUID;
  response.MaxMoveCount = request.MaxMoveCount;
  response.IsAdsRevival = request.IsAds;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  if (!PayRevival(request.IsAds, response.ChangeGold, response.ChangeContinueTicket))
    return Refuse(response, callback, 0);
  CommitAndDeliver(change, response, callback);
}

// Charges like the other revivals and leaves InfiniteStageLevel as it is. The normal and infinite
// clear handlers are the ones that reset that level to 0.
void BFLocalServer::HandleRevivalInfiniteStage(const RevivalInfiniteStageRequest& request,
                                               const BFResponseCallback& callback) {
  RevivalInfiniteStageResponse response;
  response.StageMode = request.StageMode;
  response.StageDifficulty = request.StageDifficulty;
  response.FieldLevel = request.FieldLevel;
  response.PlayWeaponUID = request.PlayWeaponUID;
  response.MaxMoveCount = request.MaxMoveCount;
  response.IsAdsRevival = request.IsAds;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  if (!PayRevival(request.IsAds, response.ChangeGold, response.ChangeContinueTicket))
    return Refuse(response, callback, 0);
  CommitAndDeliver(change, response, callback);
}

// Applies one clear in a fixed order: heart, quests, best level, gold, then stars and the chest
// check. The gold comes from the request, while the star count comes from the content constants.
// Move counts, skill count and play time are only echoed.
void BFLocalServer::HandleClearNormalStage(const ClearNormalStageRequest& request, const BFResponseCallback& callback) {
  ClearNormalStageResponse response;
  response.PlayWeaponUID = request.PlayWeaponUID;
  response.RemainMoveCount = request.RemainMoveCount;
  response.MaxMoveCount = request.MaxMoveCount;
  response.UseSkillCount = request.UseSkillCount;
  response.PlayTimeSec = request.PlayTimeSec;
  response.FieldLevel = request.FieldLevel;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  BFLocalData_Account& a = store->Account();
  // A clear gives one heart back, except during free-heart time. The modify time is read after
  // ChangeHearts so that it reflects the new heart state; when no heart is given, the response
  // keeps 0.
  if (!BFAccountLogic::IsFreeHeartTime()) {
    BFAccountLogic::ChangeHearts(1);
    response.HeartModifyTimeSec = a.UserData.HeartModifyTimeSec;
  }
  // Only Normal is tested, so any other difficulty earns the hard count.
  const int32_t stars = request.StageDifficulty == StageDifficulty::Normal
                            ? Contents().IngameClearStartRewardCountNormal
                            : Contents().IngameClearStartRewardCountHard;
  // Quests advance before the best level and the stars change.
  BFRewardGrant::AdvanceStageQuests(response.QuestStateList, request.QuestCounter);
  BFRewardGrant::AdvanceDailyWeaponQuest(response.QuestStateList, request.PlayWeaponUID);
  // The star quest advances by the number of stars earned, not by one per clear. The same list is
  // handed to all three quest calls, so the response can report their progress together.
  BFRewardGrant::AdvanceQuests(response.QuestStateList, BFQuestComplementType::GetRewardStar, stars);

  std::shared_ptr<BFFieldData> field = BFAccountLogic::GetLevelField(request.FieldLevel);
  std::shared_ptr<BFFieldData> best = BFAccountLogic::GetLevelField(a.UserData.BestClearStageLevel);
  // While the stored best level resolves to a field, it can only rise: with a best of 12, clearing
  // 5 leaves 12 and clearing 13 makes it 13. A stored 0, or a best level with no field, accepts
  // whichever field was cleared. A cleared level that has no field changes nothing.
  if (field != nullptr && (a.UserData.BestClearStageLevel == 0 || best == nullptr || best->Level < field->Level))
    a.UserData.BestClearStageLevel = field->Level;

  // Undoes the mark that a stage entry leaves, as HandleEnterDailyStage does with its field's
  // level. Every clear and failure handler here resets it.
  a.OnlyClientData.LastTryStageLevel = 0;
  // A normal clear also drops the kept infinite field, so the next infinite entry does not replay
  // it.
  a.OnlyClientData.InfiniteStageLevel = 0;
  ++a.OnlyClientData.StageClearCount;
  a.UserData.Gold += request.RewardGold;
  response.RewardGold = request.RewardGold;
  response.StageDifficulty = request.StageDifficulty;
  AddStarsAndCheckChest(stars, response.IsStarChestReady, response.StarChestIndex);
  response.RewardStar = stars;
  // Read after the stars were added, so the response carries the new total rather than the one
  // before this clear.
  response.TotalStarCount = a.UserData.TotalStarCount;
  CommitAndDeliver(change, response, callback);
}

// Differs from the normal clear in three ways: the star count is one constant whatever the
// difficulty, the best clear level is not touched, and the quests advance after the stars and the
// chest check instead of before them.
void BFLocalServer::HandleClearInfiniteStage(const ClearInfiniteStageRequest& request,
                                             const BFResponseCallback& callback) {
  ClearInfiniteStageResponse response;
  response.FieldLevel = request.FieldLevel;
  response.PlayWeaponUID = request.PlayWeaponUID;
  response.RemainMoveCount = request.RemainMoveCount;
  response.MaxMoveCount = request.MaxMoveCount;
  response.StageDifficulty = request.StageDifficulty;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  BFLocalData_Account& a = store->Account();
  if (!BFAccountLogic::IsFreeHeartTime()) {
    BFAccountLogic::ChangeHearts(1);
    response.HeartModifyTimeSec = a.UserData.HeartModifyTimeSec;
  }
  a.OnlyClientData.LastTryStageLevel = 0;
  ++a.OnlyClientData.StageClearCount;
  a.UserData.Gold += request.RewardGold;
  response.RewardGold = request.RewardGold;
  const int32_t stars = Contents().IngameClearStartRewardCountInfinite;
  AddStarsAndCheckChest(stars, response.IsStarChestReady, response.StarChestIndex);
  response.RewardStar = stars;
  response.TotalStarCount = a.UserData.TotalStarCount;
  BFRewardGrant::AdvanceStageQuests(response.QuestStateList, request.QuestCounter);
  BFRewardGrant::AdvanceDailyWeaponQuest(response.QuestStateList, request.PlayWeaponUID);
  BFRewardGrant::AdvanceQuests(response.QuestStateList, BFQuestComplementType::GetRewardStar, stars);
  // Releases the field that was just cleared. A failure keeps this value, so leaving it set here
  // would make the next entry replay a finished field.
  a.OnlyClientData.InfiniteStageLevel = 0;
  CommitAndDeliver(change, response, callback);
}

void BFLocalServer::HandleFailedInfiniteStage(const FailedInfiniteStageRequest& request,
                                              const BFResponseCallback& callback) {
  FailedInfiniteStageResponse response;
  response.IsGiveUp = request.IsGiveUp;
  response.FieldLevel = request.FieldLevel;
  response.PlayWeaponUID = request.PlayWeaponUID;
  response.RemainMissionCount01 = request.RemainMissionCount01;
  response.RemainMissionCount02 = request.RemainMissionCount02;
  response.RemainMissionCount03 = request.RemainMissionCount03;
  response.MaxMoveCount = request.MaxMoveCount;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  // The field stays, so the next infinite entry replays it.
  store->Account().OnlyClientData.LastTryStageLevel = 0;
  // The heart comes back only when the player gives up before the first move. Running out of
  // moves, or giving up after one, leaves the heart spent and HeartModifyTimeSec at 0. During
  // free-heart time nothing is returned either.
  if (request.IsGiveUp && !request.HasMoved && !BFAccountLogic::IsFreeHeartTime()) {
    BFAccountLogic::ChangeHearts(1);
    response.HeartModifyTimeSec = store->Account().UserData.HeartModifyTimeSec;
  }
  CommitAndDeliver(change, response, callback);
}

// Finds the day's field, uses the chosen boosts, then records the entry. No heart is charged here,
// and IsRetry is only echoed; it does not alter the path.
void BFLocalServer::HandleEnterDailyStage(const EnterDailyStageRequest& request, const BFResponseCallback& callback) {
  EnterDailyStageResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  bool isRandom = false;
  std::shared_ptr<BFFieldData> field = BFAccountLogic::GetDailyPuzzleField(isRandom);
  // The field is checked before UseBoosts, so a day without a field is refused, with code 0,
  // before any boost is used. Boosts that cannot be used give code 1.
  if (field == nullptr) return Refuse(response, callback, 0);
  if (!BFRewardGrant::UseBoosts(request.BoostUIDList, request.FreeBoostUID)) return Refuse(response, callback, 1);
  BFLocalOnlyClientData& c = store->Account().OnlyClientData;
  c.DailyPuzzleEnter = true;
  // isRandom is filled by GetDailyPuzzleField above, so it holds its answer only after that call.
  response.DailyFieldType = isRandom ? DailyFieldType::Random : DailyFieldType::Normal;
  response.BoostUIDList = request.BoostUIDList;
  response.FreeBoostUID = request.FreeBoostUID;
  response.IsRetry = request.IsRetry;
  c.LastTryStageLevel = field->Level;
  response.FieldLevel = field->Level;
  response.StageMapUID = field->StageMapUID;
  BFStageCategory* stages = BFSingleton<BFStageCategory>::Instance();
  // A missing stage table or stage does not refuse the entry: the response still succeeds, with
  // WeaponUID 0.
  std::shared_ptr<BFStageData> stage = stages != nullptr ? stages->GetStageByUID(field->StageMapUID) : nullptr;
  response.WeaponUID = stage != nullptr ? stage->ForceWeaponUID : 0;
  CommitAndDeliver(change, response, callback);
}

// Pays the gold and marks the daily puzzle as cleared. Unlike the normal and infinite clears it
// returns no heart, adds no stars, advances no quests and does not raise StageClearCount, so the
// response's quest list stays empty.
void BFLocalServer::HandleClearDailyStage(const ClearDailyStageRequest& request, const BFResponseCallback& callback) {
  ClearDailyStageResponse response;
  response.DailyFieldType = request.DailyFieldType;
  response.FieldLevel = request.FieldLevel;
  response.PlayWeaponUID = request.PlayWeaponUID;
  response.RemainMoveCount = request.RemainMoveCount;
  response.MaxMoveCount = request.MaxMoveCount;
  response.RewardGold = request.RewardGold;
  response.UseSkillCount = request.UseSkillCount;
  response.PlayTimeSec = request.PlayTimeSec;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  BFLocalData_Account& a = store->Account();
  a.OnlyClientData.LastTryStageLevel = 0;
  a.UserData.Gold += request.RewardGold;
  a.OnlyClientData.DailyPuzzleClear = true;
  CommitAndDeliver(change, response, callback);
}

// Ends the play and changes nothing else in the account. DailyPuzzleEnter and DailyPuzzleClear
// keep their values, and no heart comes back even on a give-up.
void BFLocalServer::HandleFailedDailyStage(const FailedDailyStageRequest& request, const BFResponseCallback& callback) {
  FailedDailyStageResponse response;
  response.DailyFieldType = request.DailyFieldType;
  response.FieldLevel = request.FieldLevel;
  response.IsGiveUp = request.IsGiveUp;
  response.PlayWeaponUID = request.PlayWeaponUID;
  response.RemainMissionCount01 = request.RemainMissionCount01;
  response.RemainMissionCount02 = request.RemainMissionCount02;
  response.RemainMissionCount03 = request.RemainMissionCount03;
  response.MaxMoveCount = request.MaxMoveCount;
  response.UseSkillCount = request.UseSkillCount;
  response.PlayTimeSec = request.PlayTimeSec;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  store->Account().OnlyClientData.LastTryStageLevel = 0;
  CommitAndDeliver(change, response, callback);
}

void BFLocalServer::HandleGetClearBonusReward(const GetClearBonusRewardRequest& request,
                                              const BFResponseCallback& callback) {
  GetClearBonusRewardResponse response;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  // The transaction id is the key of the repeat check below, so a request without one is refused:
  // two different rewards with an empty id could not be told apart.
  if (store == nullptr || request.TransactionID.empty()) return Refuse(response, callback);
  BFLocalData_Account& a = store->Account();
  // A repeat is answered as a success with RewardGold still 0. It returns before an AccountChange
  // is opened, because nothing in the account is to change.
  if (a.OnlyClientData.IsTransactionGranted(request.TransactionID)) {
    response.AlreadyGranted = true;
    return DeliverResponse(response, callback);
  }
  AccountChange change(*store);
  // Only the part above the base is paid here, as the clear itself pays the base. With a factor of
  // 1.5 and 25 gold, 0.5 * 25 gives 12.5, which rounds to 12. A factor below 1 would give a
  // negative amount, and the floor of 0 turns that into no bonus.
  const float bonus = (Contents().IngameClearRewardGoldAdsMulFactor - 1.0f) * static_cast<float>(request.RewardGold);
  // Halves go to the even neighbour (the default rounding mode).
  response.RewardGold = std::max(0, static_cast<int32_t>(std::nearbyint(bonus)));
  a.UserData.Gold += response.RewardGold;
  // The id is recorded within the same change as the gold. If the gold were kept without the id, a
  // repeated request would pay again.
  a.OnlyClientData.AddGrantedTransaction(request.TransactionID);
  CommitAndDeliver(change, response, callback);
}

// Takes one item out of the account's stock. Mode, difficulty, field type and level are only
// echoed; they do not affect whether the item may be used.
void BFLocalServer::HandleUseConsumeItem(const UseConsumeItemRequest& request, const BFResponseCallback& callback) {
  UseConsumeItemResponse response;
  response.ConsumeItemUID = request.ConsumeItemUID;
  response.StageMode = request.StageMode;
  response.StageDifficulty = request.StageDifficulty;
  response.DailyFieldType = request.DailyFieldType;
  response.StageLevel = request.StageLevel;
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return Refuse(response, callback);
  AccountChange change(*store);
  // This points at the counter inside the account itself, so the decrement below edits the saved
  // data directly.
  int32_t* count = store->Account().UserData.RuneCount(BFItemHelper::GetConsumeSlotIndex(request.ConsumeItemUID));
  // An item without a counter and an empty stock get the same answer, code 0. The test also keeps
  // the count from going below 0.
  if (count == nullptr || *count <= 0) return Refuse(response, callback, 0);
  --*count;
  CommitAndDeliver(change, response, callback);
}
