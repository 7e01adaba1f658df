/*
 * Checks which reminders are scheduled, with what text, on which channel and after what delay.
 * Each test pins the wall clock, fills in a set of facts and calls Reschedule; what reaches the
 * notification center's sender lands in the fixture's list, in call order, to be compared there.
 * Clock, text lookup and sender are process-wide, so the fixture installs them before a test and
 * takes them down after it.
 */
#include "game/services/local_notification.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/time_util.h"
#include "game/core/util.h"

namespace {

struct Sent {
  int32_t channel;
  std::string text;
  int64_t delay;
  // Comparing whole vectors of Sent checks the order of the calls as well as their content.
  // PrintTo gives gtest a readable form for a mismatch.
  bool operator==(const Sent&) const = default;
  friend void PrintTo(const Sent& s, std::ostream* os) {
    *os << "{" << s.channel << ", " << s.text << ", " << s.delay << " ms}";
  }
};

class RecordingSender final : public BFNotificationSender {
 public:
  // The sender is handed over to the notification center, so it writes through pointers into the
  // fixture, where the tests can still read the results. It owns neither target.
  explicit RecordingSender(std::vector<Sent>* sent, int* cancels) : m_Sent(sent), m_Cancels(cancels) {}
  bool Init() override { return true; }
  void Release() override {}
  void Schedule(int32_t channel, const std::string& title, const std::string& text, int32_t badge,
                int64_t delay) override {
    EXPECT_EQ(title, "t628738");
    EXPECT_EQ(badge, 0);
    m_Sent->push_back({channel, text, delay});
  }
  void CancelAllScheduled() override { ++*m_Cancels; }
  void CancelAllDisplayed() override {}

 private:
  std::vector<Sent>* m_Sent;
  int* m_Cancels;
};

constexpr int64_t kHour = 3'600'000;
// 2026-03-10 00:00:00 UTC.
constexpr int64_t kDayUnix = 1'773'100'800;

class NotificationTest : public ::testing::Test {
 protected:
  NotificationTest() {
    // Each text shows its own ID, "t497922" for 497922, so the tests can tell which text was
    // chosen without a text table.
    BFUtil::SetTextLookup([](uint32_t id) { return "t" + std::to_string(id); });
    BFNotificationCenter::Init(std::make_unique<RecordingSender>(&m_Sent, &m_Cancels));
  }
  ~NotificationTest() override {
    BFNotificationCenter::Release();
    BFTimeUtil::ResetWallClock();
    BFUtil::SetTextLookup({});
  }
  // Pins the clock at a local time of day in a zone `offset` seconds east of UTC.
  static void At(int hour, int minute, int second, int64_t offset) {
    // The local time is first counted as if it were UTC, then the offset is taken off. 08:00 at
    // +09:00 is kDayUnix + 28800 - 32400, which is 23:00 UTC of the day before.
    const int64_t local = kDayUnix + hour * 3600 + minute * 60 + second;
    BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + (local - offset) * BFTimeUtil::TicksPerSecond, offset);
  }
  // BestClearStageLevel stays at its default here. Tests that want the daily rewards, roulette,
  // free weapon and quests unlocked raise it to 40, above all four start levels.
  static BFNotificationFacts NewPlayer() {
    BFNotificationFacts f;
    f.LoggedIn = true;
    f.DailyRewardStartStageLevel = 10;
    f.RouletteRewardStartStageLevel = 20;
    f.UseDailyFreeWeaponStartLevel = 30;
    f.QuestStartStageLevel = 15;
    f.PushPlayerReconnectInduceTimeHour = 24;
    return f;
  }

  std::vector<Sent> m_Sent;
  int m_Cancels = 0;
};

TEST_F(NotificationTest, ScheduleByLocalTimeAndZone) {
  struct Case {
    const char* name;
    int hour, minute, second;
    int64_t offset;
    double heartsMs;
    int32_t reconnectHour;
    std::vector<Sent> expected;
  };
  // Delays count from the pinned local time: the morning reminder goes to the next 09:00, the
  // evening one to the next 19:00, and the come-back to hour reconnectHour + 9 of today. At 08:00
  // with 24 that is 33 - 8 = 25 hours. Hearts come first in the list when they are scheduled at
  // all; a time of 0 schedules none.
  const Case cases[] = {
      {"08:00 at +09:00",
       8,
       0,
       0,
       9 * 3600,
       2.0 * kHour,
       24,
       {{0, "t497666", 2 * kHour},
        {2, "t1097219", 1 * kHour},
        {1, "t1097219", 25 * kHour},
        {3, "t497922", 11 * kHour}}},
      // Hearts in under 5 minutes and a come-back at 05:00 (hour 29) are both dropped.
      {"20:00 at -05:00",
       20,
       0,
       0,
       -5 * 3600,
       4.0 * 60000,
       20,
       {{2, "t1097219", 13 * kHour}, {3, "t497922", 23 * kHour}}},
      // Hearts full at 07:00 sharp fall in the night window; at 07:00:01 they do not.
      {"23:00 at +05:30, hearts at 07:00",
       23,
       0,
       0,
       19800,
       8.0 * kHour,
       24,
       {{2, "t1097219", 10 * kHour}, {1, "t1097219", 10 * kHour}, {3, "t497922", 20 * kHour}}},
      {"23:00 at +05:30, hearts at 07:00:01",
       23,
       0,
       0,
       19800,
       8.0 * kHour + 1000,
       24,
       {{0, "t497666", 8 * kHour + 1000},
        {2, "t1097219", 10 * kHour},
        {1, "t1097219", 10 * kHour},
        {3, "t497922", 20 * kHour}}},
      // Hour 48 + 9 from the start of today: 09:00 two days on.
      {"08:00 UTC, come-back hour 48",
       8,
       0,
       0,
       0,
       0,
       48,
       {{2, "t1097219", 1 * kHour}, {1, "t1097219", 49 * kHour}, {3, "t497922", 11 * kHour}}},
      // Exactly 09:00:00 is not before 09:00, so the morning is tomorrow's.
      {"09:00:00 at -03:30",
       9,
       0,
       0,
       -12600,
       0,
       24,
       {{2, "t1097219", 24 * kHour}, {1, "t1097219", 24 * kHour}, {3, "t497922", 10 * kHour}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Sent.clear();
    At(c.hour, c.minute, c.second, c.offset);
    BFNotificationFacts facts = NewPlayer();
    facts.HeartsFullInMilliseconds = c.heartsMs;
    facts.PushPlayerReconnectInduceTimeHour = c.reconnectHour;
    BFLocalNotification::Reschedule(facts, BFPushOptionData::Defaults());
    EXPECT_EQ(m_Sent, c.expected);
  }
}

TEST_F(NotificationTest, MorningAndEveningTextsFollowTheAccount) {
  At(12, 0, 0, 0);
  BFNotificationFacts facts = NewPlayer();
  facts.BestClearStageLevel = 40;
  facts.LegacyAccount = true;
  facts.UnownedWeaponCount = 2;
  std::vector<int32_t> counts;
  const uint32_t picks[] = {1096451, 1096707, 1096963, 1097219};
  for (int32_t i = 0; i < 4; ++i) {
    m_Sent.clear();
    // The picker is handed the number of candidate texts and returns an index. Returning i walks
    // through all four, and the recorded counts show that it is asked once per Reschedule.
    BFLocalNotification::Reschedule(facts, BFPushOptionData::Defaults(), [&](int32_t count) {
      counts.push_back(count);
      return i;
    });
    ASSERT_EQ(m_Sent.size(), 3u);
    EXPECT_EQ(m_Sent[0].text, "t" + std::to_string(picks[i]));
    EXPECT_EQ(m_Sent[1].text, m_Sent[0].text);  // the come-back reminder reuses the pick
    EXPECT_EQ(m_Sent[2].text, "t1097475");      // quests open, some left
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{4, 4, 4, 4}));

  m_Sent.clear();
  facts.UnownedWeaponCount = 1;  // no free weapon to offer
  facts.QuestCompleteAll = true;
  // With one candidate fewer the count is 3, so count - 2 picks index 1, t1096707. Had the count
  // stayed at 4, index 2 would give t1096963 and the check would fail.
  BFLocalNotification::Reschedule(facts, BFPushOptionData::Defaults(), [&](int32_t count) { return count - 2; });
  ASSERT_EQ(m_Sent.size(), 3u);
  EXPECT_EQ(m_Sent[0].text, "t1096707");
  EXPECT_EQ(m_Sent[2].text, "t1097731");
}

TEST_F(NotificationTest, PushOffLockedOrLoggedOut) {
  At(12, 0, 0, 0);
  BFNotificationFacts facts = NewPlayer();
  facts.HeartsFullInMilliseconds = 2.0 * kHour;
  BFLocalNotification::Reschedule(facts, {false, true});
  EXPECT_EQ(m_Cancels, 1);  // the earlier schedule goes
  EXPECT_TRUE(m_Sent.empty());

  // Under the lock both calls do nothing, even for a logged-in player. After Unlock it is the
  // logged-out state alone that stops them, so the cancel count stays at the 1 from switching push
  // off.
  BFLocalNotification::Lock();
  BFLocalNotification::Reschedule(facts, BFPushOptionData::Defaults());
  BFLocalNotification::CancelScheduled(true);
  BFLocalNotification::Unlock();
  facts.LoggedIn = false;
  BFLocalNotification::Reschedule(facts, BFPushOptionData::Defaults());
  BFLocalNotification::CancelScheduled(false);
  EXPECT_EQ(m_Cancels, 1);
  EXPECT_TRUE(m_Sent.empty());

  // MaxCount is no real kind; it falls back to channel 0 and the name "game".
  EXPECT_EQ(BFLocalNotification::ChannelOf(NotificationKind::MaxCount), 0);
  EXPECT_EQ(BFLocalNotification::ChannelName(NotificationKind::ReconnectingInduce), "longtimenosee");
  EXPECT_EQ(BFLocalNotification::ChannelName(NotificationKind::MaxCount), "game");
}

}  // namespace
