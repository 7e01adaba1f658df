/*
 * Keeps channels and scheduled notifications in memory and counts the cancel calls. Each service
 * call passes ThrowIfFailing first, so a simulated outage throws before any state changes. A
 * channel must be registered before Schedule names it, and LocalFireTimeText turns the fire
 * instant into clock text for the log.
 */
#include "engine/online/notification_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {

void RecordingNotificationService::ThrowIfFailing(const char* call) const {
  if (m_Failing) throw std::runtime_error(fmt::format("notification service unavailable ({})", call));
}

void RecordingNotificationService::RegisterChannel(const NotificationChannel& channel) {
  ThrowIfFailing("RegisterChannel");
  auto same = [&](const NotificationChannel& c) { return c.Id == channel.Id; };
  auto it = std::find_if(m_Channels.begin(), m_Channels.end(), same);
  // Registering an Id again replaces the entry in place, so Ids stay unique and keep the order of
  // first registration.
  if (it != m_Channels.end()) {
    *it = channel;
  } else {
    m_Channels.push_back(channel);
  }
}

void RecordingNotificationService::Schedule(const ScheduledNotification& notification) {
  ThrowIfFailing("Schedule");
  auto same = [&](const NotificationChannel& c) { return c.Id == notification.ChannelId; };
  // Checked before the push, so a refused notification leaves the list unchanged.
  if (std::none_of(m_Channels.begin(), m_Channels.end(), same))
    throw std::invalid_argument(fmt::format("no notification channel \"{}\"", notification.ChannelId));
  m_Scheduled.push_back(notification);
  LogInfo("notification scheduled for {} on channel \"{}\": {}: {}", LocalFireTimeText(notification),
          notification.ChannelId, notification.Title, notification.Text);
}

void RecordingNotificationService::CancelAllScheduled() {
  ThrowIfFailing("CancelAllScheduled");
  m_Scheduled.clear();
  ++m_CancelScheduled;
}

void RecordingNotificationService::CancelAllDisplayed() {
  ThrowIfFailing("CancelAllDisplayed");
  // Only counted, since nothing is ever shown; m_Scheduled is left alone.
  ++m_CancelDisplayed;
}

std::string RecordingNotificationService::LocalFireTimeText(const ScheduledNotification& notification) {
  using namespace std::chrono;
  // Adding the offset makes the calendar fields read as local time, with no time zone lookup. For
  // 1999 ms and an offset of 3600, floor gives 1 s and the sum 3601 s, shown as 1970-01-01
  // 01:00:01.
  const sys_seconds local{floor<seconds>(milliseconds(notification.FireUnixMilliseconds)) +
                          seconds(notification.UtcOffsetSeconds)};
  // floor rounds down before 1970 as well, so `local - day` is never negative: -1 s falls on
  // 1969-12-31 at 23:59:59.
  const sys_days day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{local - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count());
}

}  // namespace engine
