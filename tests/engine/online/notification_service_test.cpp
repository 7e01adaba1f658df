// The desktop stand-in of the phone's notification service: it keeps what is scheduled on
// registered channels only, forgets it on cancel, and tells the local fire time in the zone
// the notification was made in.
#include "engine/online/notification_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::NotificationChannel;
using engine::RecordingNotificationService;
using engine::ScheduledNotification;

// 2026-03-10 00:00:00 UTC.
constexpr int64_t kDayMs = 1'773'100'800'000;

TEST(RecordingNotificationService, KeepsWhatIsScheduledOnKnownChannelsUntilCancelled) {
  RecordingNotificationService service;
  service.RegisterChannel({"0", "heart", "d"});
  service.RegisterChannel({"0", "hearts", "d"});  // again: replaced, not doubled
  ASSERT_EQ(service.Channels().size(), 1u);
  EXPECT_EQ(service.Channels()[0].Name, "hearts");

  ScheduledNotification n;
  n.ChannelId = "0";
  n.FireUnixMilliseconds = kDayMs;
  service.Schedule(n);
  n.ChannelId = "7";
  EXPECT_THROW(service.Schedule(n), std::invalid_argument);
  ASSERT_EQ(service.Scheduled().size(), 1u);

  service.CancelAllDisplayed();
  EXPECT_EQ(service.Scheduled().size(), 1u);  // the shown ones only
  service.CancelAllScheduled();
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_EQ(service.CancelScheduledCount(), 1);
  EXPECT_EQ(service.CancelDisplayedCount(), 1);

  service.SetFailing(true);
  EXPECT_THROW(service.RegisterChannel({"1", "x", "d"}), std::runtime_error);
  EXPECT_THROW(service.CancelAllScheduled(), std::runtime_error);
}

TEST(RecordingNotificationService, LocalFireTimeInTheNotificationsZone) {
  struct Case {
    int64_t fireMs;
    int64_t offset;
    const char* local;
  };
  const Case cases[] = {
      {kDayMs, 0, "2026-03-10 00:00:00"},
      {kDayMs, 9 * 3600, "2026-03-10 09:00:00"},
      {kDayMs, -5 * 3600, "2026-03-09 19:00:00"},           // the day before
      {kDayMs + 1999, 19800, "2026-03-10 05:30:01"},        // milliseconds dropped
      {kDayMs - 86'400'000 * 9, 0, "2026-03-01 00:00:00"},  // across the month's end
      {0, -3600, "1969-12-31 23:00:00"},
  };
  for (const Case& c : cases) {
    ScheduledNotification n;
    n.FireUnixMilliseconds = c.fireMs;
    n.UtcOffsetSeconds = c.offset;
    EXPECT_EQ(RecordingNotificationService::LocalFireTimeText(n), c.local) << c.fireMs << " " << c.offset;
  }
}

}  // namespace
