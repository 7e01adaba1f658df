/*
 * Supplies frame time, wall-clock time and calendar texts from replaceable sources. Frame readings
 * try a hook first, then the running engine, then a fixed fallback, while wall-clock readings take
 * a hook or the system clock. Moments are ticks of 100 ns since 0001-01-01, and local time is UTC
 * plus an offset looked up for that moment. The hooks and the fallback time scale sit in one state
 * object without locking, so changing them while another thread reads is a data race.
 */
#include "game/core/time_util.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/core/util.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kEpochSeconds = BFTimeUtil::EpochTicks / BFTimeUtil::TicksPerSecond;
constexpr std::int64_t kEpochDays = kEpochSeconds / kSecondsPerDay;  // 1970-01-01 in days since year 1
constexpr std::int64_t kNightEndSeconds = 7 * 3600;
// The last second of 9999-12-31, the end of the calendar the texts can show.
constexpr std::int64_t kLastCalendarSecond = 315537897599LL;

// Rounds toward negative infinity where plain division truncates toward zero: -1 / 86400 gives 0
// with remainder -1, so the result becomes -1. Moments before an epoch thus fall in the preceding
// day. d must not be 0.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  std::int64_t q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}

// For positive d the result lies in 0 to d - 1: -1 with 86400 gives 86399, the last second of the
// previous day.
std::int64_t FloorMod(std::int64_t n, std::int64_t d) { return n - FloorDiv(n, d) * d; }

// n / d rounded to the nearest integer, halves to the even neighbour; d > 0.
std::int64_t RoundDivHalfEven(std::int64_t n, std::int64_t d) {
  std::int64_t q = FloorDiv(n, d);
  // Doubling the rest compares it with half of d without fractions. With d = 10, 25 gives q = 2
  // and a tie, and stays 2; 35 gives q = 3, which is odd, and becomes 4.
  std::int64_t twiceRest = 2 * FloorMod(n, d);
  if (twiceRest > d || (twiceRest == d && (q & 1) != 0)) ++q;
  return q;
}

std::int64_t SystemUtcTicks() {
  using namespace std::chrono;
  auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // One tick is 100 ns, so the nanosecond count is divided by 100 before the epoch shift.
  return BFTimeUtil::EpochTicks + sinceEpoch / 100;
}

std::int64_t SystemUtcOffsetSeconds(std::int64_t utcTicks) {
  std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - BFTimeUtil::EpochTicks, BFTimeUtil::TicksPerSecond));
  std::tm local{};
  // When the conversion fails, the offset is 0 and local time equals UTC.
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

struct ClockState {
  BFTimeUtil::EngineClockHooks engine;
  BFTimeUtil::WallClock wall;
  float standInTimeScale = 1.0f;
};

// The frame clock is the engine's while one runs; hooks (tests) take precedence.
bool EngineRunning() { return engine::Engine::TryCurrent() != nullptr; }

ClockState& State() {
  // Built on first use, so static initialisers elsewhere can call the clock functions in any
  // order.
  static ClockState state;
  return state;
}

std::int64_t UtcTicksNow() {
  const auto& wall = State().wall;
  return wall.utcTicks ? wall.utcTicks() : SystemUtcTicks();
}

std::int64_t OffsetSecondsAt(std::int64_t utcTicks) {
  const auto& wall = State().wall;
  return wall.utcOffsetSeconds ? wall.utcOffsetSeconds(utcTicks) : SystemUtcOffsetSeconds(utcTicks);
}

std::int64_t LocalTicksNow() {
  // Read once, so the offset belongs to the same moment it is added to.
  std::int64_t utc = UtcTicksNow();
  return utc + OffsetSecondsAt(utc) * BFTimeUtil::TicksPerSecond;
}

std::string Text(std::uint32_t id) { return BFUtil::Text(id); }

struct CalendarMoment {
  int year;
  unsigned month;
  unsigned day;
  std::int64_t hour;
  std::int64_t minute;
  std::int64_t second;
};

// From seconds since 0001-01-01 00:00 on some clock.
CalendarMoment ToCalendar(std::int64_t secondsSinceYear1) {
  using namespace std::chrono;
  std::int64_t days = FloorDiv(secondsSinceYear1, kSecondsPerDay);
  std::int64_t ofDay = FloorMod(secondsSinceYear1, kSecondsPerDay);
  // sys_days counts from 1970-01-01, so the day number since year 1 is shifted by kEpochDays
  // first.
  year_month_day date{sys_days{std::chrono::days{days - kEpochDays}}};
  return {static_cast<int>(date.year()),
          static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day()),
          ofDay / 3600,
          ofDay / 60 % 60,
          ofDay % 60};
}

}  // namespace

void BFTimeUtil::SetEngineClockHooks(EngineClockHooks hooks) { State().engine = std::move(hooks); }

void BFTimeUtil::ResetEngineClockHooks() {
  State().engine = {};
  // Part of the reset, since a scale set with neither hook nor engine would otherwise carry over.
  State().standInTimeScale = 1.0f;
}

void BFTimeUtil::SetWallClock(WallClock clock) { State().wall = std::move(clock); }

void BFTimeUtil::PinWallClock(std::int64_t utcTicks, std::int64_t utcOffsetSeconds) {
  // Both hooks are replaced together: time stands still and the offset is the same for every
  // moment asked about.
  State().wall = {[utcTicks] { return utcTicks; }, [utcOffsetSeconds](std::int64_t) { return utcOffsetSeconds; }};
}

void BFTimeUtil::ResetWallClock() { State().wall = {}; }

void BFTimeUtil::SetTextLookup(TextLookup lookup) { BFUtil::SetTextLookup(std::move(lookup)); }

float BFTimeUtil::DeltaTime() {
  const auto& h = State().engine;
  if (h.deltaTime) return h.deltaTime();
  return EngineRunning() ? engine::Time::DeltaTime() : 0.0f;
}

float BFTimeUtil::SmoothDeltaTime() {
  const auto& h = State().engine;
  if (h.smoothDeltaTime) return h.smoothDeltaTime();
  return EngineRunning() ? engine::Time::SmoothDeltaTime() : 0.0f;
}

float BFTimeUtil::GameTime() {
  const auto& h = State().engine;
  if (h.gameTime) return h.gameTime();
  return EngineRunning() ? static_cast<float>(engine::Time::ScaledTime()) : 0.0f;
}

float BFTimeUtil::GetTimeScale() {
  const auto& h = State().engine;
  // Getter and setter hooks are tested separately. With only one of them set, a scale written
  // through one path is not necessarily what the other reads back.
  if (h.getTimeScale) return h.getTimeScale();
  return EngineRunning() ? engine::Time::TimeScale() : State().standInTimeScale;
}

void BFTimeUtil::SetTimeScale(float scale) {
  const auto& h = State().engine;
  if (h.setTimeScale) {
    h.setTimeScale(scale);
  } else if (EngineRunning()) {
    engine::Time::SetTimeScale(scale);
  } else {
    State().standInTimeScale = scale;
  }
}

std::int32_t BFTimeUtil::FrameCount() {
  const auto& h = State().engine;
  if (h.frameCount) return h.frameCount();
  return EngineRunning() ? static_cast<std::int32_t>(engine::Time::FrameCount()) : 0;
}

float BFTimeUtil::RealtimeSinceStartup() {
  const auto& h = State().engine;
  if (h.realtimeSinceStartup) return h.realtimeSinceStartup();
  return EngineRunning() ? static_cast<float>(engine::Time::RealtimeSinceStartup()) : 0.0f;
}

std::int64_t BFTimeUtil::RealtimeSeconds() {
  double t = RealtimeSinceStartup();
  // Converting NaN or infinity to an integer is undefined, so those readings become 0.
  if (!std::isfinite(t)) return 0;
  double whole = std::floor(t);
  double rest = t - whole;
  // Halves go to the even neighbour, as in RoundDivHalfEven: 2.5 gives 2 and 3.5 gives 4.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<std::int64_t>(whole);
}

std::int64_t BFTimeUtil::RealtimeMinutes() { return RealtimeSeconds() / 60; }

// Rounds where UtcNowSeconds truncates, so in the later half of a second this is one ahead of that
// count less the epoch.
std::int64_t BFTimeUtil::UnixTimeSeconds() { return RoundDivHalfEven(UtcTicksNow() - EpochTicks, TicksPerSecond); }

std::int64_t BFTimeUtil::UnixTimeMilliseconds() {
  return RoundDivHalfEven(UtcTicksNow() - EpochTicks, TicksPerMillisecond);
}

std::int64_t BFTimeUtil::UtcNowSeconds() { return UtcTicksNow() / TicksPerSecond; }

std::int64_t BFTimeUtil::UtcNowMinutes() { return UtcNowSeconds() / 60; }

std::int64_t BFTimeUtil::LocalNowSeconds() { return LocalTicksNow() / TicksPerSecond; }

// Whole hours, cut toward zero: an offset of 19800 seconds gives 5 and -12600 gives -3. Use
// UtcOffsetSeconds where the minutes matter.
std::int32_t BFTimeUtil::UtcOffsetHours() { return static_cast<std::int32_t>(UtcOffsetSeconds() / 3600); }

std::int64_t BFTimeUtil::UtcOffsetSeconds() { return OffsetSecondsAt(UtcTicksNow()); }

std::int64_t BFTimeUtil::MillisecondsUntilLocalTime(int hour, int minute, int second) {
  const std::int64_t now = LocalNowSeconds();
  const std::int64_t ofDay = FloorMod(now, kSecondsPerDay);
  // Swaps the hour, minute and second of today for the requested ones by adding the differences.
  // At 22:00:00 with 07:00:00 asked, the hour term is -15 * 3600, so the target is first 15 hours
  // in the past.
  std::int64_t target = now + (static_cast<std::int64_t>(hour) - ofDay / 3600) * 3600 +
                        (static_cast<std::int64_t>(minute) - ofDay / 60 % 60) * 60 +
                        (static_cast<std::int64_t>(second) - ofDay % 60);
  // A time already reached moves to tomorrow: those -54000 seconds become 32400, nine hours ahead.
  // Asking for the current second gives a full day, so for valid clock times the result is never
  // 0.
  if (target <= now) target += kSecondsPerDay;
  return SecondsToMilliseconds(target) - SecondsToMilliseconds(now);
}

std::int64_t BFTimeUtil::SecondsUntilLocalTime(int hour, int minute, int second) {
  return MillisecondsUntilLocalTime(hour, minute, second) / 1000;
}

bool BFTimeUtil::IsOutsideNightWindow(std::int64_t offsetMilliseconds) {
  // Midnight of the moment's day keeps the moment's milliseconds, so only whole seconds of
  // the day decide: 07:00:00.999 still counts as night.
  const std::int64_t t = SecondsToMilliseconds(LocalNowSeconds()) + offsetMilliseconds;
  // FloorDiv and FloorMod keep the second of the day in range even if a negative offset takes t
  // below zero.
  const std::int64_t secondOfDay = FloorMod(FloorDiv(t, 1000), kSecondsPerDay);
  // Strictly greater, so 07:00:00 itself is night: 06:30:00 plus 1800000 ms gives 25200 and
  // returns false, and one second more returns true.
  return secondOfDay > kNightEndSeconds;
}

std::string BFTimeUtil::LocalDateText() {
  CalendarMoment now = ToCalendar(LocalNowSeconds());
  return fmt::format("{}{} {}{} {}{}", now.year, Text(YearTextId), now.month, Text(MonthTextId), now.day,
                     Text(DayTextId));
}

std::string BFTimeUtil::FormatUnixTime(std::int64_t seconds) {
  std::string when = "(out of calendar range)";
  std::int64_t utcSeconds = 0;
  // The sum is checked for overflow and range before use, which also keeps the multiplication by
  // TicksPerSecond below within 64 bits.
  if (!__builtin_add_overflow(seconds, kEpochSeconds, &utcSeconds) && utcSeconds >= 0 &&
      utcSeconds <= kLastCalendarSecond) {
    std::int64_t localSeconds = utcSeconds + OffsetSecondsAt(utcSeconds * TicksPerSecond);
    // Tested again because the offset can push a moment near either end of the calendar out of
    // range.
    if (localSeconds >= 0 && localSeconds <= kLastCalendarSecond) {
      CalendarMoment m = ToCalendar(localSeconds);
      when = fmt::format("{:04}-{:02}-{:02}  {:02}:{:02}:{:02}", m.year, m.month, m.day, m.hour, m.minute, m.second);
    }
  }
  // The raw count is printed even when the date could not be shown. With a zero offset, 0 gives
  // "1970-01-01  00:00:00  TotalSec : 0".
  return fmt::format("{}  TotalSec : {}", when, seconds);
}
