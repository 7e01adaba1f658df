/*
 * Routes reminder calls to one process-wide sender and decides which reminders to schedule from
 * the player's facts. Reschedule clears the earlier set first, then passes its candidates through
 * ScheduleOne, which drops delays that are too short or end in the night window. Init has to run
 * before scheduling or cancelling has an effect, since without a sender those calls do nothing.
 * While the lock count is above zero, Reschedule and CancelScheduled do nothing either.
 */
#include "game/services/local_notification.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/shared_random.h"
#include "game/core/time_util.h"
#include "game/core/util.h"

namespace {

// Returned by reference so that Init and Release can replace or clear the shared pointer itself.
// It is null until Init and again after Release.
std::unique_ptr<BFNotificationSender>& CurrentSender() {
  static std::unique_ptr<BFNotificationSender> sender;
  return sender;
}

}  // namespace

bool BFNotificationCenter::Init(std::unique_ptr<BFNotificationSender> sender) {
  if (!sender) sender = std::make_unique<BFNullNotificationSender>();
  CurrentSender() = std::move(sender);
  return CurrentSender()->Init();
}

void BFNotificationCenter::Schedule(int32_t channel, const std::string& title, const std::string& text, int32_t badge,
                                    int64_t delayMilliseconds) {
  if (auto& s = CurrentSender()) s->Schedule(channel, title, text, badge, delayMilliseconds);
}

void BFNotificationCenter::CancelAllScheduled() {
  if (auto& s = CurrentSender()) s->CancelAllScheduled();
}

void BFNotificationCenter::CancelAllDisplayed() {
  if (auto& s = CurrentSender()) s->CancelAllDisplayed();
}

void BFNotificationCenter::Release() {
  if (auto& s = CurrentSender()) {
    // Release runs while the sender still exists; after the reset, later calls find null and do
    // nothing.
    s->Release();
    s.reset();
  }
}

BFNotificationSender* BFNotificationCenter::Sender() { return CurrentSender().get(); }

int32_t BFLocalNotification::ChannelOf(NotificationKind kind) {
  // MaxCount falls back to channel 0, the one FullStamina uses. The other kinds use their enum
  // value, so EveryDay gives 3.
  return kind == NotificationKind::MaxCount ? 0 : static_cast<int32_t>(kind);
}

std::string BFLocalNotification::ChannelName(NotificationKind kind) {
  switch (kind) {
    case NotificationKind::FullStamina:
      return "heart";
    case NotificationKind::ReconnectingInduce:
      return "longtimenosee";
    case NotificationKind::DailyReward:
      return "morning";
    case NotificationKind::EveryDay:
      return "evening";
    default:
      return "game";
  }
}

void BFLocalNotification::CancelScheduled(bool loggedIn) {
  if (s_LockCount == 0 && loggedIn) BFNotificationCenter::CancelAllScheduled();
}

bool BFLocalNotification::ScheduleOne(NotificationKind kind, uint32_t textId, int64_t delayMilliseconds) {
  // The limit itself is refused: 300000 ms returns false, 300001 ms goes on to the night check.
  if (delayMilliseconds <= ShortestDelayMilliseconds || !BFTimeUtil::IsOutsideNightWindow(delayMilliseconds))
    return false;
  BFNotificationCenter::Schedule(ChannelOf(kind), BFUtil::Text(TitleTextId), BFUtil::Text(textId), 0,
                                 delayMilliseconds);
  return true;
}

void BFLocalNotification::Reschedule(const BFNotificationFacts& facts, const BFPushOptionData& push,
                                     const PickIndex& pick) {
  if (s_LockCount != 0 || !facts.LoggedIn) return;
  // Cancelling comes before the push check, so that turning push off also removes what was
  // scheduled earlier.
  CancelScheduled(facts.LoggedIn);
  if (!push.UsePush) return;

  if (facts.HeartsFullInMilliseconds > 0)
    ScheduleOne(NotificationKind::FullStamina, HeartsFullTextId, static_cast<int64_t>(facts.HeartsFullInMilliseconds));

  std::vector<uint32_t> morning;
  const int32_t best = facts.BestClearStageLevel;
  if (best >= facts.DailyRewardStartStageLevel) morning.push_back(MorningDailyRewardTextId);
  if (best >= facts.RouletteRewardStartStageLevel) morning.push_back(MorningRouletteTextId);
  if (facts.LegacyAccount && best >= facts.UseDailyFreeWeaponStartLevel && facts.UnownedWeaponCount >= 2)
    morning.push_back(MorningFreeWeaponTextId);
  // Added without a condition, so the list holds at least one text and count is never 0.
  morning.push_back(MorningAlwaysTextId);
  const auto count = static_cast<int32_t>(morning.size());
  int32_t index = pick ? pick(count) : engine::SharedRandom::Range(0, count);
  // A pick outside the list falls to the last entry, the unconditional text: with count 3, both -1
  // and 3 become 2.
  if (index < 0 || index >= count) index = count - 1;
  const uint32_t text = morning[static_cast<size_t>(index)];
  // Both reminders share the one drawn text and differ in the hour: with
  // PushPlayerReconnectInduceTimeHour at 48, the second passes hour 57.
  ScheduleOne(NotificationKind::DailyReward, text, BFTimeUtil::MillisecondsUntilLocalTime(9, 0, 0));
  ScheduleOne(NotificationKind::ReconnectingInduce, text,
              BFTimeUtil::MillisecondsUntilLocalTime(facts.PushPlayerReconnectInduceTimeHour + 9, 0, 0));

  uint32_t evening = EveningQuestsLeftTextId;
  // Below the quest start level the completion flag is not looked at: with a start of 10, a best
  // level of 9 gives the before-quests text either way.
  if (best < facts.QuestStartStageLevel) {
    evening = EveningBeforeQuestsTextId;
  } else if (facts.QuestCompleteAll) {
    evening = EveningQuestsDoneTextId;
  }
  ScheduleOne(NotificationKind::EveryDay, evening, BFTimeUtil::MillisecondsUntilLocalTime(19, 0, 0));
}
