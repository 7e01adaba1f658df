/*
 * Tests the player's in-memory state against small hand-made tables and a pinned clock. The
 * fixture publishes the heart, item and quest tables as singletons, and the modules of one player
 * state are then driven directly and read back. Item lines, quest goals and heart counts are
 * derived from those tables, so the expected numbers follow from the rows set here. Tests that
 * read item lines reset the player first, which builds the lines from the item table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/singleton_registry.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/tag_categories.h"
#include "game/player/player_modules.h"
#include "game/player/quest_progress.h"

namespace {

// Unix seconds. The fixture pins the wall clock here, so time sums such as kNow - 1900 give exact
// results.
constexpr int64_t kNow = 1'800'000'000;

class PlayerStateTest : public ::testing::Test {
 protected:
  // The `player` member is constructed before this body runs, so the tables do not exist yet at
  // that point. That is why the item tests call player.Reset() before they look at lines.
  PlayerStateTest() {
    BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + kNow * BFTimeUtil::TicksPerSecond, 0);
    auto contents = std::make_shared<BFContentsCommonCategory>();
    contents->HeartFillIntervalSec = 600;
    contents->HeartMaxCount = 5;
    contents->HeartMaxUpCount = 3;
    BFSingleton<BFContentsCommonCategory>::SetInstance(contents);

    auto items = std::make_shared<BFItemCategory>();
    auto weapon = std::make_shared<BFItemData_Weapon>();
    weapon->UID = 216323;
    weapon->Grade = 2;
    weapon->UIOrderPoint = 40;
    auto boost = std::make_shared<BFItemData_Boost>();
    boost->UID = 300001;
    auto consume = std::make_shared<BFItemData_Consume>();
    consume->UID = 400001;
    auto event = std::make_shared<BFItemData_Event>();
    event->UID = 500001;
    auto gold = std::make_shared<BFItemData_Money>();
    gold->UID = 600001;
    // The rows go in as money, consumable, weapon, booster, event. The item lines are expected in
    // another order, which shows that they do not simply follow the table.
    for (std::shared_ptr<BFItemData> row :
         {std::shared_ptr<BFItemData>(gold), std::shared_ptr<BFItemData>(consume), std::shared_ptr<BFItemData>(weapon),
          std::shared_ptr<BFItemData>(boost), std::shared_ptr<BFItemData>(event)})
      items->Datas.Add(row->UID, row);
    BFSingleton<BFItemCategory>::SetInstance(items);

    auto quests = std::make_shared<BFQuestCategory>();
    auto quest = std::make_shared<BFQuestData>();
    quest->UID = 77;
    quest->GroupID = 1;
    quest->ComplementType = BFQuestComplementType::StripeMakeCount;
    quest->CompleteValue01 = 5;
    quests->QuestList.push_back(quest);
    BFSingleton<BFQuestCategory>::SetInstance(quests);
  }
  ~PlayerStateTest() override {
    // The clock and the singletons are process-wide, so both are put back or the next test would
    // inherit them.
    BFTimeUtil::ResetWallClock();
    engine::SingletonRegistry::Get().Clear();
  }

  BFPlayerState player;
};

TEST_F(PlayerStateTest, ModulesAreRegisteredOnceAndResetRebuildsItemLines) {
  // The item module is already registered by the player's constructor, and adding a second one is
  // refused.
  EXPECT_FALSE(player.AddModule<BFItemModule>());
  ASSERT_NE(player.GetModule<BFKitchenDecoModule>(), nullptr);
  auto* session = player.GetModule<BFSessionModule>();
  session->SetUserID("n1");
  session->SetLastEnter(PlayPlace::DailyStage, 4);
  player.GetModule<BFHeartWalletModule>()->SetGold(50);

  // The session pointer was taken before this call and is read after it, so Reset has to clear
  // modules in place and not replace them. It drops the user id and the gold but keeps the last
  // entered place and level.
  player.Reset();
  EXPECT_FALSE(session->HasUserID());
  EXPECT_EQ(session->LastEnterPlace, PlayPlace::DailyStage);
  EXPECT_EQ(session->LastEnterFieldLevel, 4);
  EXPECT_EQ(player.GetModule<BFHeartWalletModule>()->Gold, 0);
  const auto& items = player.GetModule<BFItemModule>()->Items;
  ASSERT_EQ(items.size(), 3u);  // weapon, booster, consumable; no money or event lines
  EXPECT_EQ(items[0].Uid(), 216323u);
  EXPECT_EQ(items[0].Grade, 2);
  EXPECT_EQ(items[0].UIOrderPoint, 40);
  EXPECT_EQ(items[1].Uid(), 300001u);
  EXPECT_EQ(items[2].Uid(), 400001u);
  EXPECT_EQ(items[2].Count, 0);
}

TEST_F(PlayerStateTest, HeartsFollowTheRefillTime) {
  auto* wallet = player.GetModule<BFHeartWalletModule>();
  // 1900 s at 600 s a heart is 3 hearts with 100 s left over. Full is 5, so what remains is 500 s
  // for the fourth heart and 600 s for the fifth.
  wallet->SetHeartModifyTime(kNow - 1900);
  EXPECT_EQ(wallet->HeartCount(), 3);
  EXPECT_FLOAT_EQ(wallet->HeartElapsedSec, 100.0f);
  EXPECT_FLOAT_EQ(wallet->MillisecondsUntilFull(), (500.0f + 600.0f) * 1000.0f);
  // 3 + 2 reaches the maximum of 5 and is allowed; 3 + 3 = 6 goes past it.
  EXPECT_FALSE(wallet->WouldExceedMax(2));
  EXPECT_TRUE(wallet->WouldExceedMax(3));

  // A refill time in the future counts as no hearts, not as a negative number.
  wallet->SetHeartModifyTime(kNow + 50);
  EXPECT_EQ(wallet->HeartCount(), 0);
  // 100000 / 600 would be 166 hearts; the count stops at 5, and a full wallet shows no elapsed
  // time.
  wallet->SetHeartModifyTime(kNow - 100000);
  wallet->Tick();
  EXPECT_EQ(wallet->HeartCount(), 5);
  EXPECT_FLOAT_EQ(wallet->HeartElapsedSec, 0.0f);
  // While the raised maximum lasts, the cap is 5 + 3 = 8, and the long elapsed time already fills
  // it.
  wallet->SetEndMaxUpHeartTime(kNow + 10);
  EXPECT_EQ(wallet->HeartCount(), 8);
  EXPECT_EQ(wallet->MaxUpHeartRemainTicks(), 10 * BFTimeUtil::TicksPerSecond);

  // By the refill time alone the count would now be 0. The free period overrides it, reports the
  // maximum and leaves nothing to wait for.
  wallet->SetHeartModifyTime(kNow);
  wallet->SetEndWingFreeTime(kNow + 60);
  EXPECT_TRUE(wallet->IsInfiniteHeart());
  EXPECT_EQ(wallet->HeartCount(), wallet->MaxHeartCount());
  EXPECT_EQ(wallet->MillisecondsUntilFull(), 0.0f);
}

TEST_F(PlayerStateTest, ItemsMailsAndPresentations) {
  player.Reset();
  auto* items = player.GetModule<BFItemModule>();
  EXPECT_TRUE(items->AddItem(216323, 1, true));
  // A repeated weapon is accepted but adds nothing, and the false flag does not clear the new mark
  // set by the first call.
  EXPECT_TRUE(items->AddItem(216323, 1, false));
  EXPECT_EQ(items->GetItem(216323)->Count, 1);  // a weapon is owned once
  EXPECT_TRUE(items->GetItem(216323)->IsNew);
  EXPECT_TRUE(items->GetItem(216323)->IsOwnedWeapon());
  EXPECT_FALSE(items->AddItem(500001, 1, false));  // event items are not lines
  EXPECT_FALSE(items->AddItem(999, 1, false));
  // SetItem returns no result to check, so the lookup shows that an id outside the table creates
  // no line.
  items->SetItem(999, 3, false);
  EXPECT_EQ(items->GetItem(999), nullptr);
  EXPECT_TRUE(items->UseItem(300001, 2));
  EXPECT_EQ(items->GetItem(300001)->Count, -2);  // subtracting is never limited
  EXPECT_EQ(items->GetItemsByType(BFItemType::Boost).size(), 1u);

  auto* mail = player.GetModule<BFMailboxModule>();
  // Sent 10 s ago with a life of 5 s, this mail would be expired. The next call uses the same id 4
  // and replaces it: count 3, and a life of 20 s leaves 10 s.
  mail->SetMail(4, 0, 2, kNow - 10, 5, "216323");
  mail->SetMail(4, 1, 3, kNow - 10, 20, "x1");
  ASSERT_EQ(mail->GetMailCount(), 1);
  EXPECT_EQ(mail->GetMailAt(0)->Count, 3);
  // The text "x1" is not a number, so its id reads as 0.
  EXPECT_EQ(mail->GetMailAt(0)->TextId(), 0u);
  EXPECT_FALSE(mail->GetMailAt(0)->IsExpired());
  EXPECT_EQ(mail->GetMailAt(1), nullptr);
  mail->RemoveMail(4);
  EXPECT_EQ(mail->GetMailCount(), 0);

  auto* direct = player.GetModule<BFLobbyDirectModule>()->GetDirect<StageClearRewardDirect>(0);
  ASSERT_NE(direct, nullptr);
  direct->AddClearReward(100, 3);
  // Pending gold adds up, 100 + 50 = 150, while LastGold holds just the latest amount. A gold
  // bonus leaves both star values alone.
  direct->AddClearBonusGold(50);
  EXPECT_EQ(direct->PendingGold, 150);
  EXPECT_EQ(direct->PendingStars, 3);
  EXPECT_EQ(direct->LastGold, 50);
  EXPECT_EQ(direct->LastStars, 3);
  player.Reset();
  EXPECT_FALSE(direct->HasPending());
}

TEST_F(PlayerStateTest, QuestsTakeTheirConditionAndGoalFromTheTable) {
  auto* quests = player.GetModule<BFQuestModule>();
  quests->SetQuestState(1, 77, 2, false);
  // The record is added although its id is not in the table, but it gets no group and no quest
  // data.
  quests->SetQuestState(2, 12345, 9, true);  // unknown quest: an empty record
  ASSERT_EQ(quests->GetQuestCount(), 2);
  const QuestProgress* q = quests->FindByType(BFQuestComplementType::StripeMakeCount);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->QuestGroupID, 1);
  EXPECT_EQ(q->DisplayValue, 77u);
  EXPECT_EQ(q->CompleteValue, 5);
  EXPECT_EQ(q->StartValue, 2);
  EXPECT_EQ(quests->GetQuestAt(1)->QuestGroupID, 0);
  EXPECT_EQ(quests->GetQuestAt(1)->QuestData, nullptr);
  EXPECT_EQ(quests->FindCurrentBoardQuest(), q);
  // The second record is already marked complete, so it offers no reward, and the first stands at
  // 2 of 5.
  EXPECT_FALSE(quests->HasRewardToTake());
  // Reaching the goal of 5 without the complete flag means a reward is waiting. The quest then no
  // longer counts as the current one on the board.
  quests->SetQuestState(1, 77, 5, false);
  EXPECT_TRUE(quests->HasRewardToTake());
  EXPECT_EQ(quests->FindCurrentBoardQuest(), nullptr);
  // A quest is active when it is unlocked by level and its period is not over, so either flag can
  // switch it off.
  quests->IsUnlockedByLevel = true;
  EXPECT_TRUE(BFProgressQuery::IsQuestActive(player));
  quests->IsPeriodOver = true;
  EXPECT_FALSE(BFProgressQuery::IsQuestActive(player));
}

TEST_F(PlayerStateTest, StarChestProgressNeverDividesByZero) {
  auto chests = std::make_shared<BFChestCategory>();
  for (int32_t max : {10, 30}) {
    auto chest = std::make_shared<BFChestData>();
    chest->MaxStarCount = max;
    chest->MaxStarCount02 = max * 2;
    chests->NewStarChestList.push_back(chest);
  }
  BFSingleton<BFChestCategory>::SetInstance(chests);
  // Chest numbers start at 1: chest 2 is the second row with 30 stars, or 60 in the second column.
  // Chest 3 is past the end and gives 0.
  EXPECT_EQ(BFProgressQuery::GetStarChestMaxStars(2, 0), 30);
  EXPECT_EQ(BFProgressQuery::GetStarChestMaxStars(2, 1), 60);
  EXPECT_EQ(BFProgressQuery::GetStarChestMaxStars(3, 0), 0);
  // Progress starts at chest 1's maximum of 10: (20 - 10) / (30 - 10) = 0.5. With a goal of 10 the
  // range is empty, so the result is 0 below the goal and 1 at it.
  EXPECT_FLOAT_EQ(BFProgressQuery::StarChestProgress(player, 20, 30, 1), 0.5f);
  EXPECT_FLOAT_EQ(BFProgressQuery::StarChestProgress(player, 9, 10, 1), 0.0f);
  EXPECT_FLOAT_EQ(BFProgressQuery::StarChestProgress(player, 10, 10, 1), 1.0f);
}

}  // namespace
