/*
 * Drives BFIntervalTimer, BFTimeout, BFStopwatch and BFIntervalTimerGroup with a manually clocked
 * engine. Tests move the game clock forward by running engine frames and then call Tick on the
 * timers themselves, because a timer only notices passed time when it is ticked. Callbacks note
 * their name and the game time, so the expected lists show both the order and the moment of the
 * calls.
 */
#include "game/core/timers.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/time_util.h"
#include "tests/support/engine_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TimersTest : public engine::testing::EngineTest {
 protected:
  // Runs frames until the game clock shows `t` (to within float rounding).
  void AdvanceTo(float t) {
    // The gap is split into equal frames of at most 0.25 s: 1.9 s becomes 8 frames of 0.2375 s.
    // Game time has to be running, since at time scale 0 these frames would not bring it any
    // closer to t.
    const double gap = t - BFTimeUtil::GameTime();
    // The clock cannot go back, and a gap of zero would give zero frames and a division by zero
    // below.
    if (gap <= 0) return;
    const int frames = static_cast<int>(std::ceil(gap / 0.25));
    clock().SetFrameDelta(gap / frames);
    for (int i = 0; i < frames; ++i) engine().Tick();
  }

  // A callback that notes the game time of every call.
  BFTimerCallback Note(const std::string& name) {
    // The callback holds this, so a timer made with it must not fire after the fixture is gone.
    // The name is copied.
    return [this, name](BFTimerArgs&) { m_Calls.push_back(name + "@" + Rounded(BFTimeUtil::GameTime())); };
  }
  // Game time in whole tenths, so 12.3 becomes "123" and small float errors disappear.
  static std::string Rounded(float t) { return std::to_string(std::lround(t * 10)); }

  std::vector<std::string> m_Calls;
};

}  // namespace

TEST_F(TimersTest, ClampFiresOnceAtTheFirstTickAfterItsInterval) {
  AdvanceTo(10.0f);
  BFIntervalTimer timer(BFTimerWrapMode::Clamp, 2.0f, Note("t"));
  timer.Start();
  // The deadline is 10 + 2 = 12: 11.9 is too early, 12.3 fires, and the two later ticks must stay
  // silent.
  for (float t : {11.9f, 12.3f, 14.5f, 20.0f}) {
    AdvanceTo(t);
    timer.Tick();
  }
  EXPECT_THAT(m_Calls, ElementsAre("t@123"));
  EXPECT_TRUE(timer.IsFinished());
}

TEST_F(TimersTest, LoopKeepsItsPhaseWhenTicksArriveLate) {
  AdvanceTo(10.0f);
  BFIntervalTimer timer(BFTimerWrapMode::Loop, 1.0f, Note("t"));
  timer.Start();
  // A deadline counted from the late tick would be 13.4 + 1 = 14.4, and the tick at 14.1 would
  // then be silent.
  for (float t : {11.2f, 12.1f, 13.4f, 13.9f, 14.1f}) {
    AdvanceTo(t);
    timer.Tick();
  }
  // Periods began at 11, 12, 13 and 14: the late tick at 13.4 does not move the next deadline.
  EXPECT_THAT(m_Calls, ElementsAre("t@112", "t@121", "t@134", "t@141"));
}

TEST_F(TimersTest, LoopCatchesUpOneIntervalPerTick) {
  BFIntervalTimer timer(BFTimerWrapMode::Loop, 1.0f, Note("t"));
  timer.Start();
  AdvanceTo(3.5f);
  // Game time stands at 3.5 throughout, so the backlog shrinks by ticks alone: each call moves the
  // deadline by one interval, and the fourth tick finds it at 4.
  for (int i = 0; i < 4; ++i) timer.Tick();
  EXPECT_EQ(m_Calls.size(), 3u) << "deadlines 1, 2 and 3 were missed; 4 is still ahead";
}

TEST_F(TimersTest, StopHoldsTheTimerAndStartBeginsANewPeriod) {
  BFTimerArgs seen;
  BFIntervalTimer timer(BFTimerWrapMode::Loop, 1.0f,
                        [&](BFTimerArgs& args) {
                          // The list starts with the payload, so the first call appends 1 and the
                          // second appends 2. That leaves three entries only if the timer keeps
                          // its list between calls.
                          args.push_back(static_cast<int>(args.size()));  // the same list comes back every call
                          seen = args;
                        },
                        {std::string("payload")});
  timer.Tick();  // never started: nothing
  timer.Start();
  AdvanceTo(0.5f);
  timer.Stop();
  AdvanceTo(3.0f);
  timer.Tick();
  EXPECT_TRUE(seen.empty()) << "a stopped timer does not call back";

  // Restarting at 3.0 puts the deadline at 4.0. If the half second from before the stop still
  // counted, the tick at 3.75 would fire.
  timer.Start();
  AdvanceTo(3.75f);
  timer.Tick();
  EXPECT_TRUE(seen.empty()) << "the period began at the restart";
  AdvanceTo(4.0f);
  timer.Tick();
  AdvanceTo(5.0f);
  timer.Tick();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(std::any_cast<std::string>(seen[0]), "payload");
  EXPECT_EQ(std::any_cast<int>(seen[2]), 2);
}

TEST_F(TimersTest, AStoppedGameClockHoldsTimersAndTimeoutsButNotTheStopwatch) {
  BFIntervalTimer timer(BFTimerWrapMode::Clamp, 1.0f, Note("t"));
  timer.Start();
  BFTimeout timeout(7, 1.0f);
  BFStopwatch::Start("frozen");
  BFTimeUtil::SetTimeScale(0.0f);
  clock().SetFrameDelta(0.25);
  // 40 frames of 0.25 s are 10 s of unscaled time, which the stopwatch measures while game time
  // stands still.
  for (int i = 0; i < 40; ++i) {
    engine().Tick();
    timer.Tick();
    timeout.Tick();
  }
  EXPECT_THAT(m_Calls, IsEmpty());
  EXPECT_FALSE(timeout.IsExpired());
  EXPECT_NEAR(BFStopwatch::Elapsed(), 10.0f, 1e-3f);

  BFTimeUtil::SetTimeScale(1.0f);
  // Four frames of 0.25 s add up to exactly the 1 s interval, so both deadlines are met on the
  // last tick.
  for (int i = 0; i < 4; ++i) {
    engine().Tick();
    timer.Tick();
    timeout.Tick();
  }
  EXPECT_EQ(m_Calls.size(), 1u);
  EXPECT_TRUE(timeout.IsExpired());
}

TEST_F(TimersTest, TimeoutExpiresAtItsDeadlineAndStaysExpired) {
  AdvanceTo(2.0f);
  BFTimeout timeout(1, 1.5f);
  // Multiples of 0.25 are exact in binary floating point, which lets the test hit the deadline 2.0
  // + 1.5 = 3.5 precisely and show that it is inclusive.
  AdvanceTo(3.25f);
  timeout.Tick();
  EXPECT_FALSE(timeout.IsExpired());
  AdvanceTo(3.5f);
  timeout.Tick();
  EXPECT_TRUE(timeout.IsExpired()) << "at start + duration exactly";
}

TEST_F(TimersTest, GroupRefusesNonPositiveIntervalsAndStartsLateAdditionsAtOnce) {
  BFIntervalTimerGroup group;
  EXPECT_EQ(group.Add(BFTimerWrapMode::Loop, 0.0f, Note("zero")), nullptr);
  EXPECT_EQ(group.Add(BFTimerWrapMode::Loop, -1.0f, Note("negative")), nullptr);
  // Comparisons with NaN are false, so a plain test for interval <= 0 would let it through.
  EXPECT_EQ(group.Add(BFTimerWrapMode::Loop, std::nanf(""), Note("nan")), nullptr);
  EXPECT_EQ(group.Count(), 0u);

  auto early = group.Add(BFTimerWrapMode::Clamp, 1.0f, Note("early"));
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->State(), BFTimerState::Stop) << "waits for the group";
  AdvanceTo(2.0f);
  group.Tick();  // a stopped group ticks nothing
  EXPECT_THAT(m_Calls, IsEmpty());

  // Starting the group begins early's period at 2.0, not when it was added, so it is due at 3.0.
  // late is added at 2.5 and is due at 3.5.
  group.Start();
  AdvanceTo(2.5f);
  auto late = group.Add(BFTimerWrapMode::Clamp, 1.0f, Note("late"));
  EXPECT_EQ(late->State(), BFTimerState::Start);
  AdvanceTo(3.0f);
  group.Tick();
  AdvanceTo(3.5f);
  group.Tick();
  EXPECT_THAT(m_Calls, ElementsAre("early@30", "late@35"));
}

TEST_F(TimersTest, GroupLetsOneFinishedTimerGoPerTick) {
  BFIntervalTimerGroup group;
  // The returned handle is dropped, yet the timer still fires, so the group itself keeps its
  // timers alive.
  group.Add(BFTimerWrapMode::Clamp, 1.0f, Note("a"));
  auto loop = group.Add(BFTimerWrapMode::Loop, 1.0f, Note("loop"));
  group.Add(BFTimerWrapMode::Clamp, 1.0f, Note("b"));
  group.Start();
  AdvanceTo(1.0f);
  group.Tick();
  EXPECT_THAT(m_Calls, ElementsAre("a@10", "loop@10", "b@10"));
  EXPECT_EQ(group.Count(), 2u) << "a and b finished together; a goes first";
  // Game time stays at 1.0 for these ticks and the loop is next due at 2.0, so only the removal of
  // finished timers can change the count.
  group.Tick();
  EXPECT_EQ(group.Count(), 1u);
  group.Tick();
  EXPECT_EQ(group.Count(), 1u) << "the loop never finishes";
  EXPECT_EQ(m_Calls.size(), 3u) << "finished timers do not fire again while they wait to leave";
}
