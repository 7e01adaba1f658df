#pragma once
// The reminders' sender over the device's notification service: the four reminder channels,
// and each reminder as a notification with the game's icons that fires at local now + delay.
// A service call that fails is dropped (logged): a reminder that cannot be sent is not sent.
#include <memory>

#include "game/services/local_notification.h"

namespace engine {
class NotificationService;
class RecordingNotificationService;
}  // namespace engine

class BFDeviceNotificationSender final : public BFNotificationSender {
 public:
  static constexpr const char* ChannelDescription = "Brevantix Match3 Notifications";
  static constexpr const char* SmallIcon = "icon_0";
  static constexpr const char* LargeIcon = "app_icon";

  explicit BFDeviceNotificationSender(std::shared_ptr<engine::NotificationService> service);
  // On a desktop: the recording service, which logs what is scheduled and shows nothing.
  static std::unique_ptr<BFDeviceNotificationSender> ForDesktop();

  // Registers the channels "0" to "3"; false when the service refused.
  bool Init() override;
  void Release() override {}
  // The badge is not shown.
  void Schedule(int32_t channel, const std::string& title, const std::string& text, int32_t badge,
                int64_t delayMilliseconds) override;
  void CancelAllScheduled() override;
  void CancelAllDisplayed() override;

  engine::NotificationService& Service() const { return *m_Service; }

 private:
  std::shared_ptr<engine::NotificationService> m_Service;
};
