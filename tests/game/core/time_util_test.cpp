/*
 * Checks BFTimeUtil by replacing its sources of time and comparing exact results. Most tests pin
 * the wall clock to a tick count and a zone offset, then read it back as Unix time, calendar
 * values, waits until a local time, the night window or text. Others replace the engine clock
 * hooks, use the system clock, or run a real engine. The clock, hooks and text lookup are shared
 * static state, so the fixture puts them back after each of its tests. Unix and realtime seconds
 * round halves to even, while calendar values and unit conversions truncate.
 */
#include "game/core/time_util.h"

#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

// One tick is 100 ns, so an extra of 9'000'000 ticks in the tests below means 0.9 s.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Ticks since year 1 of a UTC calendar moment, plus extra ticks.
std::int64_t Ticks(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, std::int64_t extra = 0) {
  using namespace std::chrono;
  // The day count is relative to 1970-01-01 and negative before it, so EpochTicks has to be added
  // to count from year 1. For 2000-01-01 it is 10957 days, or 946684800 s.
  auto days = sys_days{year{y} / month{mo} / day{d}}.time_since_epoch().count();
  std::int64_t unixSeconds = static_cast<std::int64_t>(days) * 86400 + h * 3600 + mi * 60 + s;
  return BFTimeUtil::EpochTicks + unixSeconds * kTicksPerSecond + extra;
}

class TimeUtilTest : public ::testing::Test {
 protected:
  // Pins, hooks and the lookup outlive a test object. Without these resets a pinned clock would
  // leak into SystemClockIsTheDefault, and a left-over lookup would change the date text expected
  // in NegativeHalfHourZone.
  void TearDown() override {
    BFTimeUtil::ResetWallClock();
    BFTimeUtil::ResetEngineClockHooks();
    BFTimeUtil::SetTextLookup(nullptr);
  }
};

}  // namespace

TEST_F(TimeUtilTest, UnixTimeRoundsHalvesToEven) {
  struct Case {
    std::int64_t ticksAfterEpoch;
    std::int64_t seconds;
    std::int64_t milliseconds;
  };
  // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. One tick to either side
  // of the half decides normally. Seconds and milliseconds are each rounded from the ticks, so
  // -0.5 s is 0 seconds but -500 ms.
  const Case cases[] = {
      {25'000'000, 2, 2500},  // 2.5 s
      {35'000'000, 4, 3500},  // 3.5 s
      {24'999'999, 2, 2500},  // just under a half
      {25'000'001, 3, 2500},  // just over a half
      {25'000, 0, 2},         // 2.5 ms
      {35'000, 0, 4},         // 3.5 ms
      {15'001, 0, 2},         // 1.5001 ms
      {0, 0, 0},
      {-5'000'000, 0, -500},                                // -0.5 s, before the epoch
      {-15'000'000, -2, -1500},                             // -1.5 s
      {-15'000, 0, -2},                                     // -1.5 ms
      {17'986'182'585'000'000, 1798618258, 1798618258500},  // a 2026 moment, .5 s after an even second
  };
  for (const auto& c : cases) {
    // Offset 0 is enough here, since Unix time does not depend on the zone.
    BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + c.ticksAfterEpoch, 0);
    EXPECT_EQ(BFTimeUtil::UnixTimeSeconds(), c.seconds) << c.ticksAfterEpoch;
    EXPECT_EQ(BFTimeUtil::UnixTimeMilliseconds(), c.milliseconds) << c.ticksAfterEpoch;
  }
}

TEST_F(TimeUtilTest, CalendarValuesCountFromYearOneOnTheirOwnClock) {
  // 2000-01-01 00:00 UTC is 630822816000000000 ticks after year 1.
  EXPECT_EQ(Ticks(2000, 1, 1), 630822816000000000LL);
  // Ticks adds EpochTicks to zero seconds here, so this line fixes the value of the constant
  // itself: 62135596800 s from year 1 to 1970.
  EXPECT_EQ(Ticks(1970, 1, 1), 621355968000000000LL);

  // 12:34:56.9 UTC in a zone at +09:00: truncation, never rounding, for calendar values.
  const std::int64_t utc = Ticks(2000, 1, 1, 12, 34, 56, 9'000'000);
  // The second argument is the offset east of UTC in seconds, here 32400.
  BFTimeUtil::PinWallClock(utc, 9 * 3600);
  // 2000-01-01 is second 63082281600 and 12:34:56 adds 45296, which makes 63082326896. The
  // remaining 0.9 s is dropped.
  EXPECT_EQ(BFTimeUtil::UtcNowSeconds(), 63082326896LL);
  EXPECT_EQ(BFTimeUtil::UtcNowMinutes(), 63082326896LL / 60);
  EXPECT_EQ(BFTimeUtil::LocalNowSeconds(), 63082326896LL + 9 * 3600);
  EXPECT_EQ(BFTimeUtil::UnixTimeSeconds(), 946730097);  // 946730096.9 rounds up
  EXPECT_EQ(BFTimeUtil::UtcOffsetSeconds(), 9 * 3600);
  EXPECT_EQ(BFTimeUtil::UtcOffsetHours(), 9);
}

TEST_F(TimeUtilTest, NegativeHalfHourZone) {
  // 03:00 UTC on New Year's Day is 23:30 of the day before at -03:30.
  BFTimeUtil::PinWallClock(Ticks(2026, 1, 1, 3, 0, 0), -(3 * 3600 + 30 * 60));
  // -12600 s is -3.5 h, and truncation toward zero gives -3 where flooring would give -4. Code
  // that needs the exact zone must use UtcOffsetSeconds.
  EXPECT_EQ(BFTimeUtil::UtcOffsetHours(), -3);
  EXPECT_EQ(BFTimeUtil::UtcOffsetSeconds(), -12600);
  EXPECT_EQ(BFTimeUtil::LocalNowSeconds(), Ticks(2025, 12, 31, 23, 30, 0) / kTicksPerSecond);
  // No text lookup is set, so the words for year, month and day are empty and only the numbers and
  // the spaces between them remain.
  EXPECT_EQ(BFTimeUtil::LocalDateText(), "2025 12 31");
  EXPECT_EQ(BFTimeUtil::MillisecondsUntilLocalTime(0, 0, 0), 30 * 60 * 1000);
  // The window runs from 00:00:00 to 07:00:00 local time. 23:30 lies outside it, and an offset of
  // 30 minutes lands exactly on its first second.
  EXPECT_TRUE(BFTimeUtil::IsOutsideNightWindow(0));
  EXPECT_FALSE(BFTimeUtil::IsOutsideNightWindow(30 * 60 * 1000));  // local midnight

  BFTimeUtil::PinWallClock(Ticks(2026, 1, 1), 5 * 3600 + 30 * 60);
  EXPECT_EQ(BFTimeUtil::UtcOffsetHours(), 5);
}

// The negative inputs tell truncation from flooring: -1 s is 0 days, and only a full -86400 s
// makes -1.
TEST_F(TimeUtilTest, ConversionsTruncateTowardZero) {
  EXPECT_EQ(BFTimeUtil::SecondsToDays(86399), 0);
  EXPECT_EQ(BFTimeUtil::SecondsToDays(86400), 1);
  EXPECT_EQ(BFTimeUtil::SecondsToDays(-1), 0);
  EXPECT_EQ(BFTimeUtil::SecondsToDays(-86400), -1);
  EXPECT_EQ(BFTimeUtil::MillisecondsToSeconds(1999), 1);
  EXPECT_EQ(BFTimeUtil::MillisecondsToSeconds(-1999), -1);
  EXPECT_EQ(BFTimeUtil::SecondsToMilliseconds(-3), -3000);
  EXPECT_EQ(BFTimeUtil::SecondsToTicks(3), 30'000'000);
}

TEST_F(TimeUtilTest, MillisecondsUntilLocalTime) {
  // Local 10:20:30.7 (UTC 06:50:30.7 at +03:30).
  BFTimeUtil::PinWallClock(Ticks(2026, 6, 1, 6, 50, 30, 7'000'000), 3 * 3600 + 30 * 60);
  struct Case {
    int h, m, s;
    std::int64_t ms;
  };
  // The wait is the target second of the day minus the current one (37230 here), wrapped into one
  // day. Hours 33 is 118800 s, and 118800 - 37230 = 81570 s, which is 22:39:30. A difference of 0
  // becomes a full day, so the result is not 0 when the target is the current second. Fields
  // outside their usual range are simply summed.
  const Case cases[] = {
      {10, 20, 30, 86'400'000},                        // the current second: a full day
      {10, 20, 31, 1'000},                             // one second later
      {10, 20, 29, 86'399'000},                        // one second ago: tomorrow
      {0, 0, 0, (13 * 3600 + 39 * 60 + 30) * 1000LL},  // next midnight
      {23, 59, 59, (13 * 3600 + 39 * 60 + 29) * 1000LL},
      {33, 0, 0, (22 * 3600 + 39 * 60 + 30) * 1000LL},  // 09:00 of the next day
      {10, 21, -30, 86'400'000},                        // 10:21 minus 30 s is now again
      {10, 20, 90, 60'000},                             // 10:21:30
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BFTimeUtil::MillisecondsUntilLocalTime(c.h, c.m, c.s), c.ms) << c.h << ":" << c.m << ":" << c.s;
    // The seconds version must agree with the milliseconds one, so it takes the same rule for a
    // target equal to now.
    EXPECT_EQ(BFTimeUtil::SecondsUntilLocalTime(c.h, c.m, c.s), c.ms / 1000);
  }
}

TEST_F(TimeUtilTest, NightWindowIncludesBothEnds) {
  struct Case {
    int h, m, s;
    std::int64_t extraTicks;
    std::int64_t offsetMs;
    bool outside;
  };
  // Rows near 07:00:00 probe the inclusive end: a fraction of a second, from the clock or from the
  // offset, does not leave the window, but one whole second does. Offsets that cross midnight in
  // either direction must wrap to a time of day before the comparison.
  const Case cases[] = {
      {0, 0, 0, 0, 0, false},
      {7, 0, 0, 0, 0, false},
      {7, 0, 0, 9'999'999, 0, false},  // now is taken in whole seconds
      {7, 0, 0, 0, 999, false},        // only the whole seconds of the day decide
      {7, 0, 1, 0, 0, true},
      {23, 59, 59, 0, 0, true},
      {12, 0, 0, 0, 0, true},
      {6, 59, 0, 0, 2 * 60 * 1000, true},     // the offset moves the moment to 07:01
      {23, 0, 0, 0, 2 * 3600 * 1000, false},  // to 01:00 of the next day
      {1, 0, 0, 0, -2 * 3600 * 1000, true},   // back to 23:00 of the day before
  };
  for (const auto& c : cases) {
    // The local clock at +01:00, so the local time is what the table shows.
    BFTimeUtil::PinWallClock(Ticks(2026, 3, 10, c.h, c.m, c.s, c.extraTicks) - 3600 * kTicksPerSecond, 3600);
    EXPECT_EQ(BFTimeUtil::IsOutsideNightWindow(c.offsetMs), c.outside)
        << c.h << ":" << c.m << ":" << c.s << " + " << c.offsetMs << " ms";
  }
}

TEST_F(TimeUtilTest, LocalDateTextUsesTheTextLookup) {
  // The default branch answers "?", so a request for a wrong id shows up in the compared text.
  BFTimeUtil::SetTextLookup([](std::uint32_t id) -> std::string {
    switch (id) {
      case 634882:
        return "년";
      case 635138:
        return "월";
      case 635394:
        return "일";
      default:
        return "?";
    }
  });
  // 2026-03-04 23:30 UTC is already the 5th at +01:00; no leading zeros.
  BFTimeUtil::PinWallClock(Ticks(2026, 3, 4, 23, 30, 0), 3600);
  // One hour of offset turns 23:30 into 00:30 of the next day, so the date must come from local
  // time. The spaces belong to the format and not to the words.
  EXPECT_EQ(BFTimeUtil::LocalDateText(), "2026년 3월 5일");
}

TEST_F(TimeUtilTest, FormatUnixTimeShowsTheLocalMoment) {
  BFTimeUtil::PinWallClock(Ticks(2026, 1, 1), 9 * 3600);
  EXPECT_EQ(BFTimeUtil::FormatUnixTime(0), "1970-01-01  09:00:00  TotalSec : 0");
  // 1798618258 s is 08:10:58 UTC on that day and nine hours are added for display. TotalSec keeps
  // the value as passed in, without the offset.
  EXPECT_EQ(BFTimeUtil::FormatUnixTime(1798618258), "2026-12-30  17:10:58  TotalSec : 1798618258");

  // The zone's offset at that moment counts, not today's.
  BFTimeUtil::SetWallClock(
      {[] { return Ticks(2026, 1, 1); },
       [](std::int64_t utcTicks) -> std::int64_t { return utcTicks < Ticks(2000, 1, 1) ? 0 : 3600; }});
  // Moment 0 lies before 2000, so the offset function answers 0. Using the 3600 that applies to
  // the pinned now would give 01:00:00.
  EXPECT_EQ(BFTimeUtil::FormatUnixTime(0), "1970-01-01  00:00:00  TotalSec : 0");

  // Moments the calendar cannot show give a marker, not a crash.
  for (std::int64_t bad : std::initializer_list<std::int64_t>{INT64_MAX, INT64_MIN, -62135596801LL, 253402300800LL}) {
    EXPECT_EQ(BFTimeUtil::FormatUnixTime(bad), "(out of calendar range)  TotalSec : " + std::to_string(bad));
  }
}

TEST_F(TimeUtilTest, EngineClockGoesThroughTheHooks) {
  // With neither an engine nor hooks, times and the frame count read as zero and the scale as 1.
  EXPECT_EQ(BFTimeUtil::DeltaTime(), 0.0f);
  EXPECT_EQ(BFTimeUtil::GameTime(), 0.0f);
  EXPECT_EQ(BFTimeUtil::FrameCount(), 0);
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 1.0f);
  // Without an engine the scale is still remembered, and resetting the hooks brings it back to 1.
  BFTimeUtil::SetTimeScale(0.0f);
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 0.0f);
  BFTimeUtil::ResetEngineClockHooks();
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 1.0f);

  // Static variables can be used in the lambdas below without a capture, and they live on for as
  // long as the hooks might be called.
  static float scale = 1.0f;
  static float realtime = 0.0f;
  BFTimeUtil::SetEngineClockHooks({.deltaTime = [] { return 0.016f * scale; },
                                   .smoothDeltaTime = [] { return 0.017f; },
                                   .gameTime = [] { return 12.5f; },
                                   .getTimeScale = [] { return scale; },
                                   .setTimeScale = [](float s) { scale = s; },
                                   .frameCount = [] { return 321; },
                                   .realtimeSinceStartup = [] { return realtime; }});
  BFTimeUtil::SetTimeScale(2.0f);
  EXPECT_EQ(scale, 2.0f);
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 2.0f);
  // The hook multiplies by the scale just written through SetTimeScale: 0.016 * 2 = 0.032.
  EXPECT_FLOAT_EQ(BFTimeUtil::DeltaTime(), 0.032f);
  EXPECT_EQ(BFTimeUtil::SmoothDeltaTime(), 0.017f);
  EXPECT_EQ(BFTimeUtil::GameTime(), 12.5f);
  EXPECT_EQ(BFTimeUtil::FrameCount(), 321);

  struct Case {
    float realtime;
    std::int64_t seconds, minutes;
  };
  // Minutes come from the already rounded seconds and are then truncated. 59.5 rounds to 60 and
  // gives minute 1, while 118.5 rounds to 118 and also stays at minute 1.
  const Case cases[] = {{2.5f, 2, 0}, {3.5f, 4, 0},   {2.49f, 2, 0},    {2.51f, 3, 0},
                        {0.5f, 0, 0}, {59.5f, 60, 1}, {119.5f, 120, 2}, {118.5f, 118, 1}};
  for (const auto& c : cases) {
    realtime = c.realtime;
    EXPECT_EQ(BFTimeUtil::RealtimeSinceStartup(), c.realtime);
    EXPECT_EQ(BFTimeUtil::RealtimeSeconds(), c.seconds) << c.realtime;
    EXPECT_EQ(BFTimeUtil::RealtimeMinutes(), c.minutes) << c.realtime;
  }
}

TEST_F(TimeUtilTest, SystemClockIsTheDefault) {
  std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  std::int64_t unix = BFTimeUtil::UnixTimeSeconds();
  std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_GE(unix, before);
  // std::time drops the fraction but UnixTimeSeconds rounds, so in the second half of a second it
  // can be one ahead.
  EXPECT_LE(unix, after + 1);
  // 62135596800 is the number of seconds from year 1 to 1970. The tolerance covers the different
  // rounding and the time that passes between the two reads.
  EXPECT_NEAR(static_cast<double>(BFTimeUtil::UtcNowSeconds()), static_cast<double>(unix + 62135596800LL), 2.0);

  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving time, the same sign and unit
  // as UtcOffsetSeconds.
  EXPECT_EQ(BFTimeUtil::UtcOffsetSeconds(), local.tm_gmtoff);
}

TEST(TimeUtilFrameClock, ReadsTheRunningEnginesClockAndScale) {
  {
    // The inner block ends the engine's life before the last check, which needs to run with no
    // engine.
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(0.1);
    engine::Engine engine(std::move(settings));
    engine.Tick();
    engine.Tick();
    EXPECT_FLOAT_EQ(BFTimeUtil::DeltaTime(), 0.1f);
    EXPECT_EQ(BFTimeUtil::FrameCount(), static_cast<std::int32_t>(engine.FrameCount()));
    BFTimeUtil::SetTimeScale(0.0f);
    EXPECT_EQ(engine.TimeScale(), 0.0f) << "the game's time scale is the engine's";
    engine.Tick();
    EXPECT_FLOAT_EQ(BFTimeUtil::DeltaTime(), 0.0f);
  }
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 1.0f) << "without an engine the stand-in scale is used";
}
