/*
 * Sends requests through BFRequestApi to the local server and checks the reply, the live account
 * and the saved copy. Replies arrive before the call returns, so callbacks write into locals that
 * the next line reads. Account() is the state in memory, Reloaded() reads what was saved, and
 * m_Applied counts the replies that reached the applier. Tests that need reward, quest or tutorial
 * tables install them as singletons before the first request. Steps within a test build on the
 * balances left by earlier ones, so their order matters.
 */
#include <optional>
#include <stdexcept>

#include "engine/core/singleton_registry.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/account_sync.h"
#include "game/player/local_auth_backend.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/reward_grant.h"
#include "server_fixture.h"

using namespace player_test;

namespace {

TEST_F(LocalServerTest, AMailIsClaimedOnceByItsIdAndTheClaimIsSavedWithTheGrant) {
  bool ok = false;
  BFRequestApi::RewardByMail(3, [&](BFPacket& r) { ok = r.IsSuccess; });
  EXPECT_TRUE(ok);
  // The fixture starts with 1000 gold and mail 3 carries 500.
  EXPECT_EQ(Account().UserData.Gold, 1500);
  EXPECT_FALSE(Account().MailData.HasMail(3));
  // Already on disk, both together.
  EXPECT_EQ(Reloaded().UserData.Gold, 1500);
  EXPECT_FALSE(Reloaded().MailData.HasMail(3));

  // The mail is gone after the first claim, so the same id is refused and the gold stays at 1500.
  BFRequestApi::RewardByMail(3, [&](BFPacket& r) { ok = r.IsSuccess; });
  EXPECT_FALSE(ok);
  EXPECT_EQ(Account().UserData.Gold, 1500);
  BFRequestApi::RewardByMail(5, [&](BFPacket& r) { ok = r.IsSuccess; });  // a link mail is no item mail
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Account().MailData.HasMail(5));

  RewardSummary reward;
  // The reply is copied as its concrete type, so the checks below do not depend on how long the
  // server keeps it.
  BFRequestApi::RewardByMail(4, [&](BFPacket& r) { reward = static_cast<RewardByMailResponse&>(r).Reward; });
  ASSERT_TRUE(reward.ItemList.has_value());
  EXPECT_EQ((*reward.ItemList)[0].ItemUID, 216579u);
  EXPECT_EQ(Account().UserData.WeaponCount02, 1);
  // Four claims were sent: mails 3 and 4 succeeded, while the repeat of 3 and the link mail 5 were
  // refused.
  EXPECT_EQ(m_Applied, 2);  // refusals never reach the applier
}

TEST_F(LocalServerTest, ALinkMailGrantsItsDropOnce) {
  // Grants recognise gold by this UID, so it must match the gold items in the drop below;
  // otherwise they would not be credited as gold.
  GameConstants::GoldItemUID = 600002;
  // Cleared first, so that finding it set later proves the posted mail raised it.
  m_Store->Account().OnlyClientData.ExistNewMailItem = false;
  auto drops = std::make_shared<BFRewardDropCategory>();
  auto drop = std::make_shared<BFRewardDropAssign>();
  drop->UID = 8801;
  // Three groups of one item each: 250 gold at once, one weapon 216579 at once, and 40 gold by
  // mail. Equal minimum and maximum counts and a rate of 1 leave nothing to chance.
  for (auto [uid, count, mail] : {std::tuple{600002u, 250, false}, {216579u, 1, false}, {600002u, 40, true}}) {
    auto group = std::make_shared<BFRewardDropAssignItemGroup>();
    auto item = std::make_shared<BFRewardDropAssignItem>();
    item->ItemRefUID = uid;
    item->MinCount = item->MaxCount = count;
    item->Rate = 1.0f;
    item->PaymentsType = mail ? BFPaymentsType::Mail : BFPaymentsType::Immediate;
    group->Datas.push_back(item);
    drop->Datas.push_back(group);
  }
  drops->Datas.Add(8801, drop);
  BFSingleton<BFRewardDropCategory>::SetInstance(drops);

  RewardDropItemByMailResponse first;
  BFRequestApi::RewardDropItemByMail(5, [&](BFPacket& r) { first = static_cast<RewardDropItemByMailResponse&>(r); });
  ASSERT_TRUE(first.IsSuccess);
  // Only the immediate 250 counts here, giving 1000 + 250 = 1250 in the account. The mailed 40 is
  // not credited until its mail is claimed.
  EXPECT_EQ(first.Reward.Gold, 250);
  EXPECT_EQ(Account().UserData.Gold, 1250);
  EXPECT_EQ(Account().UserData.WeaponCount02, 1);
  ASSERT_TRUE(first.Reward.MailItemList.has_value());
  // The link mail is gone; the mailed part of the drop is a new item mail (ids are reused).
  ASSERT_EQ(Account().MailData.MailCount(), 3);
  // Three mails, minus the link, plus the posted one, is three again, and the new mail takes the
  // freed id 5. An id therefore does not identify a mail for good.
  const BFLocalMailItemData* posted = Account().MailData.FindMail(5);
  ASSERT_NE(posted, nullptr);
  EXPECT_EQ(posted->Type, BFMailItemType::RewardItem);
  // An item mail keeps the UID of its item as decimal text.
  EXPECT_EQ(posted->Text, "600002");
  EXPECT_EQ(posted->Count, 40);
  EXPECT_TRUE(Account().OnlyClientData.ExistNewMailItem);
  EXPECT_EQ(Reloaded().UserData.Gold, 1250);

  bool again = true;
  // Id 5 exists again, but now as an item mail, so the refusal rests on the mail's type and not on
  // a missing id.
  BFRequestApi::RewardDropItemByMail(5, [&](BFPacket& r) { again = r.IsSuccess; });
  EXPECT_FALSE(again);
  EXPECT_EQ(Account().UserData.Gold, 1250);
  BFRequestApi::RewardDropItemByMail(3, [&](BFPacket& r) { again = r.IsSuccess; });  // an item mail
  EXPECT_FALSE(again);
  EXPECT_TRUE(Account().MailData.HasMail(3));
}

TEST_F(LocalServerTest, QuestDailyAndTutorialRewardsThroughTheFacade) {
  GameConstants::GoldItemUID = 600002;
  auto drops = std::make_shared<BFRewardDropCategory>();
  // Drop 9001 pays 100 gold and drop 9002 pays 1000, so the balance shows which of them was
  // granted.
  for (auto [id, gold] : {std::pair{9001u, 100}, std::pair{9002u, 1000}}) {
    auto drop = std::make_shared<BFRewardDropAssign>();
    auto group = std::make_shared<BFRewardDropAssignItemGroup>();
    auto item = std::make_shared<BFRewardDropAssignItem>();
    item->ItemRefUID = 600002;
    item->MinCount = item->MaxCount = gold;
    group->Datas.push_back(item);
    drop->Datas.push_back(group);
    drops->Datas.Add(id, drop);
  }
  BFSingleton<BFRewardDropCategory>::SetInstance(drops);
  auto quests = std::make_shared<BFQuestCategory>();
  // The category's own reward is for completing all quests; the reward on the quest below is for
  // that quest alone.
  quests->RewardID = 9002;
  auto quest = std::make_shared<BFQuestData>();
  quest->UID = 77;
  quest->GroupID = 1;
  quest->Rate = 1.0f;
  quest->CompleteValue01 = 5;
  quest->RewardID = 9001;
  quests->QuestList.push_back(quest);
  BFSingleton<BFQuestCategory>::SetInstance(quests);
  auto tutorials = std::make_shared<BFTutorialCategory>();
  auto tutorial = std::make_shared<BFTutorialData>();
  tutorial->UID = 40;
  tutorials->Datas.push_back(tutorial);
  BFSingleton<BFTutorialCategory>::SetInstance(tutorials);

  // A reference into the live account, so changes made by the server show up here without fetching
  // it again.
  BFLocalOnlyClientData& c = Account().OnlyClientData;
  // Group 1 is working on quest 77 with a value of 3, short of the 5 the quest asks for.
  c.QuestList = {{1, 77, 3, false, true}};
  c.QuestEndTimeSec = BFTimeUtil::LocalNowSeconds() + 100;
  // The quest is named by its group, 1, and not by its UID, 77. Each call sends a new request and
  // returns a copy of the reply.
  auto clear = [&] {
    ClearQuestResponse r;
    BFRequestApi::ClearQuest(1, [&](BFPacket& p) { r = static_cast<ClearQuestResponse&>(p); });
    return r;
  };
  EXPECT_EQ(clear().ResultCode, 1);  // 3 of 5
  // Reaching the required value is enough; it need not be exceeded.
  c.QuestList[0].QuestValue = 5;
  ClearQuestResponse taken = clear();
  ASSERT_TRUE(taken.IsSuccess);
  EXPECT_EQ(taken.GrantResult.Gold, 100);
  EXPECT_EQ(Account().UserData.Gold, 1100);
  ClearQuestResponse twice = clear();
  EXPECT_FALSE(twice.IsSuccess);
  // Code 2 means the reward was already taken, as opposed to code 1 for a quest that is not
  // finished.
  EXPECT_EQ(twice.ResultCode, 2);
  EXPECT_EQ(Account().UserData.Gold, 1100);

  int code = -1;
  BFRequestApi::CompleteQuestAll(
      [&](BFPacket& p) { code = p.IsSuccess ? -1 : static_cast<CompleteQuestAllResponse&>(p).ResultCode; });
  // Success leaves -1 here. The balance shows the grant: 1100 + 1000 from drop 9002 = 2100.
  EXPECT_EQ(code, -1);
  EXPECT_EQ(Account().UserData.Gold, 2100);
  BFRequestApi::CompleteQuestAll([&](BFPacket& p) { code = static_cast<CompleteQuestAllResponse&>(p).ResultCode; });
  // The reward for the whole set is also paid once; asking again gives code 1 and no gold.
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Account().UserData.Gold, 2100);

  auto daily = std::make_shared<BFDailyRewardCategory>();
  auto day = std::make_shared<BFDailyRewardData>();
  day->RewardID = 9001;
  daily->RewardList.push_back(day);
  BFSingleton<BFDailyRewardCategory>::SetInstance(daily);
  GetDailyRewardResponse doubled;
  // The true argument doubles the reward: drop 9001 pays 2 * 100, and 2100 + 200 = 2300.
  BFRequestApi::GetDailyReward(true, [&](BFPacket& p) { doubled = static_cast<GetDailyRewardResponse&>(p); });
  EXPECT_EQ(doubled.DailyReward.Gold, 200);
  EXPECT_EQ(Account().UserData.Gold, 2300);
  // A doubled claim uses up the day as well, so a plain one cannot follow it.
  BFRequestApi::GetDailyReward(false, [&](BFPacket& p) { doubled = static_cast<GetDailyRewardResponse&>(p); });
  EXPECT_FALSE(doubled.IsSuccess);  // once a day
  EXPECT_EQ(Account().UserData.Gold, 2300);

  bool ok = true;
  BFRequestApi::UpdateQuest([&](BFPacket& p) { ok = p.IsSuccess; });
  EXPECT_FALSE(ok);  // the period is still running
  // An end time equal to the current second already counts as over.
  c.QuestEndTimeSec = BFTimeUtil::LocalNowSeconds();
  BFRequestApi::UpdateQuest([&](BFPacket& p) { ok = p.IsSuccess; });
  EXPECT_TRUE(ok);
  EXPECT_FALSE(c.IsQuestCompleteAll);
  // The new period starts from zero. Group 1 has a single quest in the table, so 77 is drawn
  // again.
  EXPECT_EQ(c.QuestList[0].QuestValue, 0);
  EXPECT_EQ(c.QuestList[0].DuringQuestID, 77u);
  EXPECT_GT(c.QuestEndTimeSec, BFTimeUtil::LocalNowSeconds());

  // 41 is not in the tutorial table, which holds only 40.
  BFRequestApi::StartTutorial(41, [&](BFPacket& p) { ok = p.IsSuccess; });
  EXPECT_FALSE(ok);
  BFRequestApi::StartTutorial(40, [&](BFPacket& p) { ok = p.IsSuccess; });
  EXPECT_TRUE(ok);
  BFRequestApi::ClearTutorial(40);
  // Clearing the same tutorial twice must list its id once.
  BFRequestApi::ClearTutorial(40);
  EXPECT_EQ(Account().TutorialData.CompleteTutorialIDList, (std::vector<uint32_t>{40}));
}

TEST_F(LocalServerTest, HeartsAreSoldOnlyWhenTheyCanBeAdded) {
  // Hearts are derived from this time: every 1800 seconds since then is one heart, up to five.
  Account().UserData.HeartModifyTimeSec = kNow - 5 * 1800;  // full
  bool ok = true;
  BFRequestApi::BuyHeart([&](BFPacket& r) { ok = r.IsSuccess; });
  EXPECT_FALSE(ok);
  EXPECT_EQ(Account().UserData.Gold, 1000);

  // Two hearts have refilled. The purchase fills them up to five for 100 gold, however many are
  // missing.
  Account().UserData.HeartModifyTimeSec = kNow - 2 * 1800;
  BuyHeartResponse bought;
  BFRequestApi::BuyHeart([&](BFPacket& r) { bought = static_cast<BuyHeartResponse&>(r); });
  EXPECT_TRUE(bought.IsSuccess);
  EXPECT_EQ(bought.ChangeGold, -100);
  EXPECT_EQ(Account().UserData.Gold, 900);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 5);
  // Compares the whole account, so the payment and the hearts must have been saved together.
  EXPECT_EQ(Reloaded(), Account());

  // No hearts and one gold less than the price: the hearts would allow the sale, so the refusal
  // comes from the gold.
  Account().UserData.HeartModifyTimeSec = kNow;
  Account().UserData.Gold = 99;
  BFRequestApi::BuyHeart([&](BFPacket& r) { ok = r.IsSuccess; });
  EXPECT_FALSE(ok);
  EXPECT_EQ(Account().UserData.Gold, 99);
}

TEST_F(LocalServerTest, MailListAndRemovalSkipTheCloudWhileOtherRepliesSync) {
  auto backend = std::make_unique<BFLocalAuthBackend>(m_Root / "online.sqlite", "auth-1");
  // The provider takes ownership on the next line. This pointer stays usable only while the
  // provider lives.
  BFLocalAuthBackend* raw = backend.get();
  BFAuthProvider auth(std::move(backend));
  auth.SignIn();
  // The backend delivers its results when drained, so each sign-in, upload or read below is
  // followed by a Drain before its outcome is checked.
  raw->Drain();
  BFAccountSync::Attach(m_Store.get(), &auth);
  Account().OnlyClientData.StageClearCount = 1000;  // an upload is due

  GetMailListResponse list;
  BFRequestApi::GetMailList([&](BFPacket& r) { list = static_cast<GetMailListResponse&>(r); });
  EXPECT_EQ(list.MailList.size(), 3u);
  // Fetching the list also clears the mark for new mail.
  EXPECT_FALSE(Account().OnlyClientData.ExistNewMailItem);
  // The unknown id 99 is passed over and does not stop the removal of mail 5.
  BFRequestApi::RemoveMail(true, {99, 5});
  EXPECT_FALSE(Account().MailData.HasMail(5));
  raw->Drain();
  BFAccountSync::Tick();
  auto none = raw->ReadRecord("auth-1");
  raw->Drain();
  // Even after a Drain and a Tick the cloud record is empty: neither mail request started the
  // upload that was due.
  EXPECT_EQ(none->Text, "");

  // The callback is optional. This reply does sync, and the uploaded text already holds the
  // granted gold, 1000 + 500.
  BFRequestApi::RewardByMail(3);
  raw->Drain();
  BFAccountSync::Tick();
  auto stored = raw->ReadRecord("auth-1");
  raw->Drain();
  EXPECT_NE(stored->Text.find(R"("Gold":1500)"), std::string::npos);
  // The upload starts the count of cleared stages over.
  EXPECT_EQ(Account().OnlyClientData.StageClearCount, 0);
  // The sync holds pointers to the local provider and to the store, so it must be detached before
  // they are destroyed.
  BFAccountSync::Attach(nullptr, nullptr);
}

TEST_F(LocalServerTest, LoginRepairsTimersAfterTheClockWasSetBack) {
  // The last login lies in the future of this clock: the store notices at load.
  Account().OnlyClientData.LastLoginGlobalUtcNowTimeSec = BFTimeUtil::UtcNowSeconds() + 3600;
  Account().UserData.HeartModifyTimeSec = kNow - 5 * 1800;
  Account().OnlyClientData.EndWingFreeTimeSec = kNow + 9999;
  Account().OnlyClientData.RewardAdsHeartModifyTimeSec = kNow + 10;
  // The check for a clock set back runs while loading, so the altered times must be saved, the
  // account in memory dropped, and the saved one loaded again.
  m_Store->SaveNow();
  m_Store->ResetAccount();
  m_Store->LoadAccount();
  ASSERT_TRUE(m_Store->IsHackingTimeData());

  // The second login must leave the same values, so repeated logins neither take more hearts nor
  // add any.
  for (int login = 0; login < 2; ++login) {
    LoginResponse response;
    BFRequestApi::Login([&](BFPacket& r) { response = static_cast<LoginResponse&>(r); });
    ASSERT_TRUE(response.IsSuccess);
    // The five saved hearts are cut to one, which as a time is exactly one interval of 1800
    // seconds before now.
    EXPECT_EQ(BFAccountLogic::HeartCount(), 1);
    EXPECT_EQ(response.HeartModifyTimeSec, kNow - 1800);
    // The two timers are repaired differently: the free wing period ends at once, while the refill
    // time for advert hearts moves back to now.
    EXPECT_EQ(Account().OnlyClientData.EndWingFreeTimeSec, 0);
    EXPECT_EQ(Account().OnlyClientData.RewardAdsHeartModifyTimeSec, kNow);
    EXPECT_EQ(Account().OnlyClientData.LastLoginGlobalUtcNowTimeSec, BFTimeUtil::UtcNowSeconds());
    EXPECT_TRUE(Account().OnlyClientData.NeedSyncFromServer);
  }
}

TEST_F(LocalServerTest, LoginClampsFutureRefillsAndGivesTheDefaultWeapon) {
  // A refill time in the future would give a negative elapsed time. Login moves it to now, which
  // means no hearts yet.
  Account().UserData.HeartModifyTimeSec = kNow + 10;
  Account().UserData.CreateVersionNumber = 100;
  LoginResponse response;
  BFRequestApi::Login([&](BFPacket& r) { response = static_cast<LoginResponse&>(r); });
  ASSERT_TRUE(response.IsSuccess);
  EXPECT_EQ(Account().UserData.HeartModifyTimeSec, kNow);
  EXPECT_EQ(Account().UserData.WeaponCount01, 1);  // 216323, the default weapon
  EXPECT_EQ(response.EquipWeaponUID, 216323u);
  ASSERT_EQ(response.ItemList.size(), 2u);
  EXPECT_EQ(response.ItemList[0].Count, 1);
  EXPECT_EQ(response.MailList.size(), 3u);

  // An account without a user id cannot log in; it has to be created first.
  Account().UserData.UserID.clear();
  BFRequestApi::Login([&](BFPacket& r) { response = static_cast<LoginResponse&>(r); });
  EXPECT_FALSE(response.IsSuccess);
  CreateAccountResponse created;
  BFRequestApi::CreateAccount([&](BFPacket& r) { created = static_cast<CreateAccountResponse&>(r); });
  // The id is the letter n followed by the time in milliseconds without its first three digits, so
  // 1234567890123 would give n4567890123.
  EXPECT_EQ(created.ID, "n" + std::to_string(kNow * 1000).substr(3));
  EXPECT_TRUE(Account().IsValidUserData());
}

// The login cuts the levels to the highest the tables know. Tables that did not load know none
// (0): there is nothing to cut to, and the player's progress stays as it was.
TEST_F(LocalServerTest, LoginCutsLevelsOnlyToTheLevelsOfLoadedTables) {
  struct Case {
    int32_t maxLevel;
    int32_t best;
    int32_t infinite;
    int32_t expectBest;
    int32_t expectInfinite;
  } cases[] = {
      {0, 5, 3, 5, 3},   // no stage levels loaded
      {10, 5, 3, 5, 3},  // within the tables
      {4, 5, 3, 4, 3},   // past the last level
      {4, 5, 6, 4, 0},   // an infinite level past it starts again
  };
  // The cases share one account, so each sets all three inputs and does not depend on the case
  // before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "levels " << c.maxLevel << ", best " << c.best);
    GameConstants::MaxStageLevel = c.maxLevel;
    Account().UserData.BestClearStageLevel = c.best;
    Account().OnlyClientData.InfiniteStageLevel = c.infinite;
    bool ok = false;
    BFRequestApi::Login([&](BFPacket& r) { ok = r.IsSuccess; });
    ASSERT_TRUE(ok);
    // Read from the saved copy, so the cut must have been stored by the login and not just shown
    // in the reply.
    EXPECT_EQ(Reloaded().UserData.BestClearStageLevel, c.expectBest);
    EXPECT_EQ(Reloaded().OnlyClientData.InfiniteStageLevel, c.expectInfinite);
  }
}

TEST_F(StageServerTest, EnterFailReviveThroughTheFacade) {
  auto enter = [&](int32_t level, std::vector<uint32_t> boosts) {
    // Sent passes in the callback and returns the reply as the given type, which lets each entry
    // be checked as a value.
    return Sent<EnterNormalStageResponse>([&](const BFResponseCallback& cb) {
      BFRequestApi::EnterNormalStage(level, 216323, true, false, false, boosts, 0, cb);
    });
  };
  // Level 6 is beyond what this account may enter and gives code 1; level 5 is still allowed.
  EnterNormalStageResponse tooFar = enter(6, {});
  EXPECT_FALSE(tooFar.IsSuccess);
  EXPECT_EQ(tooFar.ResultCode, 1);
  // Booster 300002 is not owned, which gives code 2. The booster check must come before any
  // payment, as the heart count below shows.
  EnterNormalStageResponse noBoost = enter(5, {300002});
  EXPECT_EQ(noBoost.ResultCode, 2);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 3);  // a refusal takes nothing

  EnterNormalStageResponse entered = enter(5, {300001});
  ASSERT_TRUE(entered.IsSuccess);
  EXPECT_EQ(entered.StageMapUID, 5005u);
  // Entering takes one heart, 3 to 2, and one of the two boosters owned.
  EXPECT_EQ(BFAccountLogic::HeartCount(), 2);
  EXPECT_EQ(Account().UserData.BoostCount01, 1);
  EXPECT_EQ(Account().OnlyClientData.LastTryStageLevel, 5);

  // Giving up before moving returns the heart; after a move it does not.
  FailedNormalStageRequest gaveUp;
  gaveUp.IsGiveUp = true;
  // HasMoved is still false, so the heart comes back, 2 to 3.
  BFRequestApi::FailedNormalStage(gaveUp);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 3);
  gaveUp.HasMoved = true;
  BFRequestApi::FailedNormalStage(gaveUp);
  // Unchanged: giving up after a move returns nothing, but it takes nothing either.
  EXPECT_EQ(BFAccountLogic::HeartCount(), 3);
  EXPECT_EQ(Account().OnlyClientData.LastTryStageLevel, 0);

  // Each call revives anew and changes the account, so the order of the calls below decides what
  // pays.
  auto revive = [&]() {
    return Sent<RevivalNormalStageResponse>([&](const BFResponseCallback& cb) {
      BFRequestApi::RevivalNormalStage(StageMode::Normal, StageDifficulty::Normal, 5, 216323, 20, false, cb);
    });
  };
  EXPECT_EQ(revive().ChangeContinueTicket, -1);  // the ticket first
  EXPECT_EQ(revive().ChangeGold, -300);          // then gold
  // One gold short of the price of 300, with the only ticket already spent by the first revival.
  Account().UserData.Gold = 299;
  RevivalNormalStageResponse broke = revive();
  EXPECT_FALSE(broke.IsSuccess);
  EXPECT_EQ(Account().UserData.Gold, 299);

  // A weapon the player state has no line for is refused by the sender itself.
  int applied = m_Applied;
  EnterNormalStageResponse unknown = Sent<EnterNormalStageResponse>(
      [&](const BFResponseCallback& cb) { BFRequestApi::EnterNormalStage(5, 999, true, false, false, {}, 0, cb); });
  EXPECT_FALSE(unknown.IsSuccess);
  EXPECT_EQ(unknown.ResultCode, 2) << "the weapon's reason: a heart shortage (0) would offer hearts instead";
  EXPECT_EQ(m_Applied, applied);
}

TEST_F(StageServerTest, InfiniteEntryWithoutAFieldTakesNoBoosters) {
  Account().UserData.BestClearStageLevel = 10;
  auto enter = [&]() {
    return Sent<EnterInfiniteStageResponse>(
        [&](const BFResponseCallback& cb) { BFRequestApi::EnterInfiniteStage(false, 216323, {300001}, 0, cb); });
  };
  // No infinite fields are set up yet. The field must be found before anything is paid: both
  // boosters and all three hearts remain.
  EnterInfiniteStageResponse none = enter();
  EXPECT_FALSE(none.IsSuccess);
  EXPECT_EQ(none.ResultCode, 2);
  EXPECT_EQ(Account().UserData.BoostCount01, 2);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 3);

  // With a single field in the list the choice is certain: index 7, counted from zero, is level 8.
  m_Fields->InfiniteFieldList_A = {m_Fields->Datas[0]->FieldList[7]};
  EnterInfiniteStageResponse entered = enter();
  ASSERT_TRUE(entered.IsSuccess);
  EXPECT_EQ(entered.FieldLevel, 8);
  EXPECT_EQ(Account().OnlyClientData.InfiniteStageLevel, 8);
  EXPECT_EQ(Account().UserData.BoostCount01, 1);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 2);
}

// Login keeps one quest record per group of the table, each with a quest the table knows, and
// never lets spent stars exceed the stars earned.
TEST_F(LocalServerTest, LoginRepairsQuestsAndStarBalances) {
  auto quests = std::make_shared<BFQuestCategory>();
  for (auto [uid, group] : {std::pair{701u, 1}, {702u, 2}}) {
    auto q = std::make_shared<BFQuestData>();
    q->UID = uid;
    q->GroupID = group;
    q->Rate = 1.0f;
    quests->QuestList.push_back(q);
  }
  BFSingleton<BFQuestCategory>::SetInstance(quests);
  GameConstants::MinQuestGroupID = 1;
  GameConstants::MaxQuestGroupID = 3;  // group 3 has no quest in the table
  BFLocalOnlyClientData& c = Account().OnlyClientData;
  // The quest period is still running, so its end cannot be the reason for a reset below.
  c.QuestEndTimeSec = BFTimeUtil::LocalNowSeconds() + 600;
  // Group 7 lies outside the range 1 to 3, group 1 points to a quest the table lacks, group 2 is
  // sound, and group 3 has no record.
  c.QuestList = {{7, 701, 5, false, false}, {1, 999, 4, true, true}, {2, 702, 3, false, false}};
  Account().UserData.TotalStarCount = 10;
  Account().UserData.KitchenDecoAccumUseStar = 15;
  Account().UserData.StarChestNormalAccumUseStar = 12;

  LoginResponse r;
  BFRequestApi::Login([&](BFPacket& p) { r = static_cast<LoginResponse&>(p); });
  ASSERT_TRUE(r.IsSuccess);
  // Still three, but not the same three: group 7 was dropped and group 3 added, in order of group
  // id.
  ASSERT_EQ(c.QuestList.size(), 3u);
  EXPECT_EQ(c.QuestList[0].QuestGroupID, 1);
  EXPECT_EQ(c.QuestList[0].DuringQuestID, 701u);  // the unknown quest was replaced and reset
  EXPECT_EQ(c.QuestList[0].QuestValue, 0);
  EXPECT_EQ(c.QuestList[1].QuestValue, 3);  // a sound record keeps its progress
  EXPECT_EQ(c.QuestList[2].QuestGroupID, 3);
  // Quest id 0 marks a group for which the table offers no quest; the group keeps its record all
  // the same.
  EXPECT_EQ(c.QuestList[2].DuringQuestID, 0u);
  EXPECT_EQ(r.QuestList.size(), 3u);
  // Each spent amount is cut to the 10 stars earned on its own, 15 to 10 and 12 to 10; the two are
  // not added up.
  EXPECT_EQ(Account().UserData.KitchenDecoAccumUseStar, 10);
  EXPECT_EQ(r.KitchenDecoAccumUseStar, 10);  // the lowered value, not the stored one
  EXPECT_EQ(r.StarChestNormalAccumUseStar, 10);
}

TEST_F(LocalServerTest, AnUnknownRequestIsAnsweredWithTheRefusalThroughItsCallback) {
  // A missing type stands for a null request, which must be answered like the unknown types.
  const struct {
    const char* What;
    std::optional<int32_t> Type;
  } cases[] = {{"no request", std::nullopt}, {"type None", 0}, {"a type past the last", 46}, {"a negative type", -3}};
  for (const auto& c : cases) {
    std::optional<BFPacket> request;
    if (c.Type) request.emplace(static_cast<BFPacketType>(*c.Type));
    // Counted, so that a request answered twice fails just like one left unanswered.
    int32_t answers = 0;
    bool refused = false;
    // Starts at a type that none of the cases expects, so a match must come from the reply.
    BFPacketType answered = BFPacketType::Login;
    BFLocalServer::HandleRequest(request ? &*request : nullptr, [&](BFPacket& r) {
      ++answers;
      refused = !r.IsSuccess;
      answered = r.PacketType;
    });
    EXPECT_EQ(answers, 1) << c.What;
    EXPECT_TRUE(refused) << c.What;
    // The refusal carries the type of the request, even an unknown one, and None when there was no
    // request.
    EXPECT_EQ(answered, request ? request->PacketType : BFPacketType::None) << c.What;
  }
  // Without a callback there is no one to tell.
  BFPacket unknown(static_cast<BFPacketType>(99));
  BFLocalServer::HandleRequest(&unknown, {});
}

TEST_F(LocalServerTest, DispatchRefusesTheWrongRecord) {
  GetMailListResponse notARequest;
  // A response record in place of a request throws, whereas an unknown type is answered with a
  // refusal.
  EXPECT_THROW(BFLocalServer::HandleRequest(&notARequest, {}), std::invalid_argument);
  bool refused = false;
  // Neither the flag nor an id names a mail here, so there is nothing to remove and the request is
  // refused.
  BFRequestApi::RemoveMail(false, {}, [&](BFPacket& r) { refused = !r.IsSuccess; });
  EXPECT_TRUE(refused);
}

}  // namespace
