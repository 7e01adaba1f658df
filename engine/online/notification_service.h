#pragma once
// The phone's local notification service: channels, notifications scheduled for a moment, and
// cancelling what is scheduled or shown. On a desktop the recording stand-in serves: it keeps
// what was asked and logs each scheduled notification; it never shows one.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
};

struct ScheduledNotification {
  std::string ChannelId;
  std::string Title;
  std::string Text;
  std::string SmallIcon;
  std::string LargeIcon;
  // The whole text shown when the notification is opened out.
  bool BigText = false;
  // When it fires: the instant, and the player's offset from UTC then (for the local clock time).
  std::int64_t FireUnixMilliseconds = 0;
  std::int64_t UtcOffsetSeconds = 0;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Platform calls may throw; callers drop what fails.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Schedule(const ScheduledNotification& notification) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAllDisplayed() = 0;
};

class RecordingNotificationService final : public NotificationService {
 public:
  void RegisterChannel(const NotificationChannel& channel) override;
  // A notification on a channel never registered is refused (thrown), as the platform does.
  void Schedule(const ScheduledNotification& notification) override;
  void CancelAllScheduled() override;
  void CancelAllDisplayed() override;

  const std::vector<NotificationChannel>& Channels() const { return m_Channels; }
  // What is scheduled now, in the order asked.
  const std::vector<ScheduledNotification>& Scheduled() const { return m_Scheduled; }
  int CancelScheduledCount() const { return m_CancelScheduled; }
  int CancelDisplayedCount() const { return m_CancelDisplayed; }
  // Every later call throws, as a platform service that has gone away does.
  void SetFailing(bool failing) { m_Failing = failing; }

  // "2026-03-10 09:00:00" at the notification's own offset.
  static std::string LocalFireTimeText(const ScheduledNotification& notification);

 private:
  void ThrowIfFailing(const char* call) const;

  std::vector<NotificationChannel> m_Channels;
  std::vector<ScheduledNotification> m_Scheduled;
  int m_CancelScheduled = 0;
  int m_CancelDisplayed = 0;
  bool m_Failing = false;
};

}  // namespace engine
