// The reminders' schedule from the running game: the facts come from the player state, the
// saved account and the tables, and nothing is scheduled or cancelled before the player logged in.
#include "game/services/notification_facts.h"

#include <gtest/gtest.h>

#include "engine/core/singleton_registry.h"
#include "engine/online/notification_service.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/data/tag_categories.h"
#include "game/data/tag_data_manager.h"
#include "game/player/local_save_manager.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/quest_progress.h"
#include "game/services/device_notification_sender.h"

namespace {

// 2026-03-10 12:00:00 UTC.
constexpr int64_t kNoonUnix = 1'773'100'800 + 12 * 3600;

// Runs the real path from the game's singletons through BFDeviceNotificationSender to a recording
// service. The registry is cleared before and after each test, so a test sees only the singletons
// it made itself.
class NotificationFactsTest : public ::testing::Test {
 protected:
  NotificationFactsTest() {
    engine::SingletonRegistry::Get().Clear();
    // The weapon list is a global that can be changed, so the old value is kept here and put back
    // by the destructor. Three IDs make the count of unowned weapons easy to follow.
    m_Weapons = GameConstants::WeaponItemUIDList;
    GameConstants::WeaponItemUIDList = {501, 502, 503};
    BFUtil::SetTextLookup([](uint32_t id) { return "t" + std::to_string(id); });
    BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + kNoonUnix * BFTimeUtil::TicksPerSecond, 0);
    BFNotificationCenter::Init(std::make_unique<BFDeviceNotificationSender>(m_Service));
  }
  ~NotificationFactsTest() override {
    BFNotificationCenter::Release();
    BFTimeUtil::ResetWallClock();
    BFUtil::SetTextLookup({});
    GameConstants::WeaponItemUIDList = m_Weapons;
    engine::SingletonRegistry::Get().Clear();
  }

  // A legacy account at level 40 owning one weapon of three, with every table the schedule reads.
  void MakeGame() {
    BFSingleton<BFTagDataManager>::Create();
    auto common = std::make_shared<BFContentsCommonCategory>();
    common->DailyRewardStartStageLevel = 10;
    common->RouletteRewardStartStageLevel = 20;
    common->UseDailyFreeWeaponStartLevel = 30;
    common->PushPlayerReconnectInduceTimeHour = 48;
    BFSingleton<BFContentsCommonCategory>::SetInstance(common);
    auto quests = std::make_shared<BFQuestCategory>();
    quests->QuestStartStageLevel = 15;
    BFSingleton<BFQuestCategory>::SetInstance(quests);
    auto save = std::make_shared<BFLocalSaveManager>();
    save->Init();
    // Version 50 is what makes the account count as a legacy one. The weapon count of 1 below
    // leaves 3 - 1 = 2 weapons unowned.
    save->Account().UserData.CreateVersionNumber = 50;
    save->Account().UserData.BestClearStageLevel = 40;
    save->Account().UserData.WeaponCount02 = 1;
    BFSingleton<BFLocalSaveManager>::SetInstance(save);
    BFSingleton<BFPlayerState>::Create();
    m_Player = BFSingleton<BFPlayerState>::Instance();
    m_Player->GetModule<BFQuestModule>()->IsQuestCompleteAll = true;
  }
  // Needs MakeGame first: m_Player is null until then. Setting the user ID is all it takes to
  // count as logged in.
  void LogIn() { m_Player->GetModule<BFSessionModule>()->SetUserID("n1234"); }

  // Created before the constructor body runs, which already passes it to the sender.
  std::shared_ptr<engine::RecordingNotificationService> m_Service =
      std::make_shared<engine::RecordingNotificationService>();
  BFPlayerState* m_Player = nullptr;
  std::vector<uint32_t> m_Weapons;
};

TEST_F(NotificationFactsTest, FactsFromTheGameOnlyOnceThePlayerLoggedIn) {
  // The conditions are added one at a time, so each empty answer has a single new cause: first
  // nothing exists, then only the login is missing. At the end the tables are taken away while the
  // player is still logged in.
  EXPECT_FALSE(BFReadNotificationFacts());  // no tables, no player
  MakeGame();
  EXPECT_FALSE(BFReadNotificationFacts());  // not logged in
  LogIn();
  const std::optional<BFNotificationFacts> f = BFReadNotificationFacts();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->LoggedIn);
  EXPECT_EQ(f->BestClearStageLevel, 40);
  EXPECT_TRUE(f->LegacyAccount);
  EXPECT_EQ(f->UnownedWeaponCount, 2);
  EXPECT_TRUE(f->QuestCompleteAll);
  // Compared with the wallet module's own answer, since this value is worked out and not set by
  // MakeGame.
  EXPECT_EQ(f->HeartsFullInMilliseconds, m_Player->GetModule<BFHeartWalletModule>()->MillisecondsUntilFull());
  EXPECT_EQ(f->DailyRewardStartStageLevel, 10);
  EXPECT_EQ(f->RouletteRewardStartStageLevel, 20);
  EXPECT_EQ(f->UseDailyFreeWeaponStartLevel, 30);
  EXPECT_EQ(f->PushPlayerReconnectInduceTimeHour, 48);
  EXPECT_EQ(f->QuestStartStageLevel, 15);
  BFSingleton<BFTagDataManager>::SetInstance(nullptr);
  EXPECT_FALSE(BFReadNotificationFacts());  // tables gone
}

TEST_F(NotificationFactsTest, BackgroundSchedulesAndReturnCancels) {
  MakeGame();
  // Before login a reschedule must leave the cancel count at 0, or it would wipe reminders set by
  // an earlier session. Clearing the displayed ones doesn't depend on the login.
  BFRescheduleNotificationsFromGame();  // before login: nothing scheduled or cancelled
  BFCancelNotificationsOnReturn();      // the shown ones go all the same
  EXPECT_EQ(m_Service->CancelScheduledCount(), 0);
  EXPECT_EQ(m_Service->CancelDisplayedCount(), 1);
  EXPECT_TRUE(m_Service->Scheduled().empty());

  LogIn();
  BFRescheduleNotificationsFromGame();
  std::vector<std::string> channels;
  // The order is that of the scheduling calls, not of delivery: from noon the evening reminder is
  // 7 hours away and comes last, the morning one is 21 hours away and the come-back 48 + 9 - 12 =
  // 45.
  for (const auto& n : m_Service->Scheduled()) channels.push_back(n.ChannelId);
  // Morning, come-back two days on, evening with every quest done.
  EXPECT_EQ(channels, (std::vector<std::string>{"2", "1", "3"}));
  ASSERT_EQ(m_Service->Scheduled().size(), 3u);
  EXPECT_EQ(m_Service->Scheduled()[2].Text, "t1097731");

  // The schedule above went out without an option manager, so push counts as on when there is
  // none. From here its first flag, false, turns push off.
  BFSingleton<BFOptionManager>::Create();
  BFSingleton<BFOptionManager>::Instance()->SetPushOption({false, true});
  BFRescheduleNotificationsFromGame();
  EXPECT_TRUE(m_Service->Scheduled().empty());  // the earlier schedule went
  // One cancel came from the reschedule after login and one from this reschedule with push off.
  // The return to the game adds the third, and clears the displayed ones a second time.
  EXPECT_EQ(m_Service->CancelScheduledCount(), 2);
  BFCancelNotificationsOnReturn();
  EXPECT_EQ(m_Service->CancelScheduledCount(), 3);
  EXPECT_EQ(m_Service->CancelDisplayedCount(), 2);
}

}  // namespace
