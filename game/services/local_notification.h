#pragma once
// Local reminders scheduled while the game is in the background: hearts full, a morning
// reminder, a come-back reminder and an evening reminder. The schedule is rebuilt on every
// move to the background and cancelled on return, so reminders only fire while the game is out.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/player/option_store.h"

enum class NotificationKind : int32_t {
  FullStamina = 0,
  ReconnectingInduce = 1,
  DailyReward = 2,
  EveryDay = 3,
  MaxCount = 4
};

class BFNotificationSender {
 public:
  virtual ~BFNotificationSender() = default;
  virtual bool Init() = 0;
  virtual void Release() = 0;
  virtual void Schedule(int32_t channel, const std::string& title, const std::string& text, int32_t badge,
                        int64_t delayMilliseconds) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAllDisplayed() = 0;
};

// For platforms without a notification service.
class BFNullNotificationSender final : public BFNotificationSender {
 public:
  bool Init() override { return true; }
  void Release() override {}
  void Schedule(int32_t, const std::string&, const std::string&, int32_t, int64_t) override {}
  void CancelAllScheduled() override {}
  void CancelAllDisplayed() override {}
};

class BFNotificationCenter {
 public:
  // Takes the sender (the null sender when none is given) and answers its Init.
  static bool Init(std::unique_ptr<BFNotificationSender> sender = nullptr);
  static void Schedule(int32_t channel, const std::string& title, const std::string& text, int32_t badge,
                       int64_t delayMilliseconds);
  static void CancelAllScheduled();
  static void CancelAllDisplayed();
  static void Release();
  static BFNotificationSender* Sender();
};

// What the schedule depends on, read from the account and the tables by the caller.
struct BFNotificationFacts {
  // The account has logged in to the device server (a user id is held).
  bool LoggedIn = false;
  // Until the hearts are full; 0 when full or infinite.
  double HeartsFullInMilliseconds = 0;
  int32_t BestClearStageLevel = 0;
  bool LegacyAccount = false;
  int32_t UnownedWeaponCount = 0;
  bool QuestCompleteAll = false;
  int32_t DailyRewardStartStageLevel = 0;
  int32_t RouletteRewardStartStageLevel = 0;
  int32_t UseDailyFreeWeaponStartLevel = 0;
  int32_t QuestStartStageLevel = 0;
  int32_t PushPlayerReconnectInduceTimeHour = 0;
};

class BFLocalNotification {
 public:
  static constexpr uint32_t TitleTextId = 628738;
  static constexpr uint32_t HeartsFullTextId = 497666;
  static constexpr uint32_t MorningDailyRewardTextId = 1096451;
  static constexpr uint32_t MorningRouletteTextId = 1096707;
  static constexpr uint32_t MorningFreeWeaponTextId = 1096963;
  static constexpr uint32_t MorningAlwaysTextId = 1097219;
  static constexpr uint32_t EveningBeforeQuestsTextId = 497922;
  static constexpr uint32_t EveningQuestsLeftTextId = 1097475;
  static constexpr uint32_t EveningQuestsDoneTextId = 1097731;
  // Delays of this length or less are not worth a reminder.
  static constexpr int64_t ShortestDelayMilliseconds = 300000;

  // Draws an index in [0, count); the engine's integer range by default.
  using PickIndex = std::function<int32_t(int32_t count)>;

  static int32_t ChannelOf(NotificationKind kind);
  static std::string ChannelName(NotificationKind kind);

  // Cancels what is scheduled and, with push on, schedules again from the facts. Nothing while
  // locked or before login.
  static void Reschedule(const BFNotificationFacts& facts, const BFPushOptionData& push, const PickIndex& pick = {});
  static void CancelScheduled(bool loggedIn);
  // False (and nothing scheduled) for a delay of 5 minutes or less or a fire time in the night.
  static bool ScheduleOne(NotificationKind kind, uint32_t textId, int64_t delayMilliseconds);

  static void Lock() { ++s_LockCount; }
  static void Unlock() {
    if (s_LockCount > 0) --s_LockCount;
  }

 private:
  static inline int32_t s_LockCount = 0;
};
