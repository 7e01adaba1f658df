// The reminders through the device's notification service: its channels, and each reminder's
// local fire time for players in several zones, the night window included; a service that
// fails costs the reminder, never the game.
#include "game/services/device_notification_sender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/online/notification_service.h"
#include "game/core/time_util.h"
#include "game/core/util.h"

namespace {

// 2026-03-10 00:00:00 UTC.
constexpr int64_t kDayUnix = 1'773'100'800;
constexpr double kHourMs = 3'600'000.0;

class DeviceNotificationTest : public ::testing::Test {
 protected:
  DeviceNotificationTest() {
    BFUtil::SetTextLookup([](uint32_t id) { return "t" + std::to_string(id); });
    auto sender = std::make_unique<BFDeviceNotificationSender>(m_Service);
    m_Init = BFNotificationCenter::Init(std::move(sender));
  }
  ~DeviceNotificationTest() override {
    BFNotificationCenter::Release();
    BFTimeUtil::ResetWallClock();
    BFUtil::SetTextLookup({});
  }
  // Pins the clock at a local time of 2026-03-10 in a zone `offset` seconds east of UTC.
  static void At(int hour, int minute, int64_t offset) {
    const int64_t local = kDayUnix + hour * 3600 + minute * 60;
    BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + (local - offset) * BFTimeUtil::TicksPerSecond, offset);
  }
  static BFNotificationFacts Player(double heartsMs, int32_t reconnectHour) {
    BFNotificationFacts f;
    f.LoggedIn = true;
    f.HeartsFullInMilliseconds = heartsMs;
    f.DailyRewardStartStageLevel = 10;
    f.RouletteRewardStartStageLevel = 20;
    f.UseDailyFreeWeaponStartLevel = 30;
    f.QuestStartStageLevel = 15;
    f.PushPlayerReconnectInduceTimeHour = reconnectHour;
    return f;
  }
  // "channel local-time text" of each scheduled notification.
  std::vector<std::string> Scheduled() const {
    std::vector<std::string> out;
    for (const auto& n : m_Service->Scheduled())
      out.push_back(n.ChannelId + " " + engine::RecordingNotificationService::LocalFireTimeText(n) + " " + n.Text);
    return out;
  }

  std::shared_ptr<engine::RecordingNotificationService> m_Service =
      std::make_shared<engine::RecordingNotificationService>();
  bool m_Init = false;
};

TEST_F(DeviceNotificationTest, ChannelsAndTheContentOfAReminder) {
  ASSERT_TRUE(m_Init);
  std::vector<std::string> channels;
  for (const auto& c : m_Service->Channels()) {
    EXPECT_EQ(c.Description, BFDeviceNotificationSender::ChannelDescription);
    channels.push_back(c.Id + ":" + c.Name);
  }
  EXPECT_EQ(channels, (std::vector<std::string>{"0:heart", "1:longtimenosee", "2:morning", "3:evening"}));

  At(12, 0, 0);
  BFNotificationCenter::Schedule(2, "title", "text", 5, 3 * 3'600'000);
  ASSERT_EQ(m_Service->Scheduled().size(), 1u);
  const engine::ScheduledNotification& n = m_Service->Scheduled()[0];
  EXPECT_EQ(n.Title, "title");
  EXPECT_EQ(n.Text, "text");
  EXPECT_EQ(n.SmallIcon, "icon_0");
  EXPECT_EQ(n.LargeIcon, "app_icon");
  EXPECT_TRUE(n.BigText);
  EXPECT_EQ(n.FireUnixMilliseconds, (kDayUnix + 15 * 3600) * 1000);
}

TEST_F(DeviceNotificationTest, ScheduleByLocalTimeAndZoneWithTheNightWindow) {
  struct Case {
    const char* name;
    int hour, minute;
    int64_t offset;
    double heartsMs;
    int32_t reconnectHour;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Seoul, 08:00",
       8,
       0,
       9 * 3600,
       2 * kHourMs,
       24,
       {"0 2026-03-10 10:00:00 t497666", "2 2026-03-10 09:00:00 t1097219", "1 2026-03-11 09:00:00 t1097219",
        "3 2026-03-10 19:00:00 t497922"}},
      // Hearts full at 03:00 and a come-back at 05:00 fall in the night.
      {"New York, 23:00",
       23,
       0,
       -5 * 3600,
       4 * kHourMs,
       20,
       {"2 2026-03-11 09:00:00 t1097219", "3 2026-03-11 19:00:00 t497922"}},
      // Hearts full at 07:00 sharp are still night; a come-back two days on is not.
      {"Delhi, 06:30",
       6,
       30,
       19800,
       0.5 * kHourMs,
       48,
       {"2 2026-03-10 09:00:00 t1097219", "1 2026-03-12 09:00:00 t1097219", "3 2026-03-10 19:00:00 t497922"}},
      // Half past six in the evening: the evening reminder is half an hour away.
      {"UTC, 18:30",
       18,
       30,
       0,
       0,
       24,
       {"2 2026-03-11 09:00:00 t1097219", "1 2026-03-11 09:00:00 t1097219", "3 2026-03-10 19:00:00 t497922"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    At(c.hour, c.minute, c.offset);
    BFLocalNotification::Reschedule(Player(c.heartsMs, c.reconnectHour), BFPushOptionData::Defaults(),
                                    [](int32_t count) { return count - 1; });
    EXPECT_EQ(Scheduled(), c.expected);
  }
  // Coming back to the game: nothing stays scheduled.
  const int before = m_Service->CancelScheduledCount();
  BFLocalNotification::CancelScheduled(true);
  BFNotificationCenter::CancelAllDisplayed();
  EXPECT_TRUE(m_Service->Scheduled().empty());
  EXPECT_EQ(m_Service->CancelScheduledCount(), before + 1);
  EXPECT_EQ(m_Service->CancelDisplayedCount(), 1);
}

TEST_F(DeviceNotificationTest, AFailingServiceDropsTheCallsQuietly) {
  m_Service->SetFailing(true);
  At(12, 0, 0);
  EXPECT_FALSE(BFDeviceNotificationSender(m_Service).Init());
  BFLocalNotification::Reschedule(Player(2 * kHourMs, 24), BFPushOptionData::Defaults());
  BFNotificationCenter::CancelAllDisplayed();
  m_Service->SetFailing(false);
  EXPECT_TRUE(m_Service->Scheduled().empty());
  // A channel the service never registered refuses only that reminder.
  BFNotificationCenter::Schedule(9, "title", "text", 0, 3 * 3'600'000);
  BFNotificationCenter::Schedule(0, "title", "text", 0, 3 * 3'600'000);
  EXPECT_EQ(m_Service->Scheduled().size(), 1u);

  auto desktop = BFDeviceNotificationSender::ForDesktop();
  EXPECT_TRUE(desktop->Init());
  EXPECT_NE(dynamic_cast<engine::RecordingNotificationService*>(&desktop->Service()), nullptr);
}

}  // namespace
