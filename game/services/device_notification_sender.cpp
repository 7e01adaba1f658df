/*
 * Turns reminder requests into notifications for the platform service, and keeps a failure there
 * from reaching the game. Init registers one channel per reminder kind, and Schedule later refers
 * to those channels by the same decimal text id. Each service call runs inside one guard that
 * catches exceptions and logs them.
 */
#include "game/services/device_notification_sender.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/online/notification_service.h"
#include "game/core/time_util.h"

namespace {

// Platform services throw; a reminder is never worth more than a log line.
template <class F>
bool Guarded(const char* what, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    engine::LogWarning("notifications: {} failed: {}", what, e.what());
  } catch (...) {
    engine::LogWarning("notifications: {} failed", what);
  }
  // Reached only after a catch. Init uses this result, while scheduling and cancelling ignore it.
  return false;
}

}  // namespace

// The service must not be null: the methods dereference it unchecked, and the guard catches
// exceptions, not a null dereference.
BFDeviceNotificationSender::BFDeviceNotificationSender(std::shared_ptr<engine::NotificationService> service)
    : m_Service(std::move(service)) {}

std::unique_ptr<BFDeviceNotificationSender> BFDeviceNotificationSender::ForDesktop() {
  return std::make_unique<BFDeviceNotificationSender>(std::make_shared<engine::RecordingNotificationService>());
}

bool BFDeviceNotificationSender::Init() {
  bool ok = true;
  for (NotificationKind kind : {NotificationKind::FullStamina, NotificationKind::ReconnectingInduce,
                                NotificationKind::DailyReward, NotificationKind::EveryDay}) {
    const engine::NotificationChannel channel{std::to_string(BFLocalNotification::ChannelOf(kind)),
                                              BFLocalNotification::ChannelName(kind), ChannelDescription};
    // The call stands before "&& ok" so that one refused channel does not short-circuit the rest:
    // if the first fails, the other three are still registered and the result is false.
    ok = Guarded("registering a channel", [&] { m_Service->RegisterChannel(channel); }) && ok;
  }
  return ok;
}

void BFDeviceNotificationSender::Schedule(int32_t channel, const std::string& title, const std::string& text,
                                          int32_t /*badge*/, int64_t delayMilliseconds) {
  engine::ScheduledNotification n;
  // Must be formed the same way as the ids in Init, or the notification would name an unregistered
  // channel.
  n.ChannelId = std::to_string(channel);
  n.Title = title;
  n.Text = text;
  n.SmallIcon = SmallIcon;
  n.LargeIcon = LargeIcon;
  n.BigText = true;
  // The delay becomes an absolute time: at 1,000,000 ms a delay of 60,000 gives 1,060,000. The UTC
  // offset travels separately and is not added here.
  n.FireUnixMilliseconds = BFTimeUtil::UnixTimeMilliseconds() + delayMilliseconds;
  n.UtcOffsetSeconds = BFTimeUtil::UtcOffsetSeconds();
  Guarded("scheduling", [&] { m_Service->Schedule(n); });
}

void BFDeviceNotificationSender::CancelAllScheduled() {
  Guarded("cancelling the scheduled", [&] { m_Service->CancelAllScheduled(); });
}

void BFDeviceNotificationSender::CancelAllDisplayed() {
  Guarded("cancelling the shown", [&] { m_Service->CancelAllDisplayed(); });
}
