#pragma once
// The one place that reads clocks: the engine's frame clock, the wall clock (Unix time and
// calendar ticks since year 1) and the local zone's offset. Both sources are replaceable so
// tests can pin the time and the zone; everything else in the game asks here.
//
// Two wall-clock bases, never to be mixed:
// - Unix time: seconds or milliseconds since 1970-01-01 00:00 UTC (server timers, stamps).
// - Calendar seconds: 100 ns ticks since 0001-01-01 00:00 on the local or the UTC clock,
//   divided down to seconds or minutes.
#include <cstdint>
#include <functional>
#include <string>

class BFTimeUtil {
 public:
  static constexpr std::int64_t EpochTicks = 621355968000000000LL;  // 1970-01-01 in ticks since year 1
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;

  // Text ids of the year, month and day suffixes of LocalDateText.
  static constexpr std::uint32_t YearTextId = 634882;
  static constexpr std::uint32_t MonthTextId = 635138;
  static constexpr std::uint32_t DayTextId = 635394;

  // The engine's frame clock. An empty member falls back to a stand-in: no time passes,
  // no frames are counted, and the time scale is kept here (starting at 1).
  struct EngineClockHooks {
    std::function<float()> deltaTime;
    std::function<float()> smoothDeltaTime;
    std::function<float()> gameTime;
    std::function<float()> getTimeScale;
    std::function<void(float)> setTimeScale;
    std::function<std::int32_t()> frameCount;
    std::function<float()> realtimeSinceStartup;
  };
  static void SetEngineClockHooks(EngineClockHooks hooks);
  static void ResetEngineClockHooks();

  // The wall clock. An empty member falls back to the system clock and the system zone.
  struct WallClock {
    // 100 ns ticks since 0001-01-01 00:00 UTC.
    std::function<std::int64_t()> utcTicks;
    // The local zone's offset from UTC in seconds at the given moment (UTC ticks since year 1).
    std::function<std::int64_t(std::int64_t utcTicks)> utcOffsetSeconds;
  };
  static void SetWallClock(WallClock clock);
  // Stops the wall clock at a moment, in a zone with a fixed offset.
  static void PinWallClock(std::int64_t utcTicks, std::int64_t utcOffsetSeconds);
  static void ResetWallClock();

  // Texts of LocalDateText come from the UI text lookup, which the game attaches once its
  // string table exists; without one the suffixes are empty. This attaches the game's one text
  // hook, the same as BFUtil::SetTextLookup.
  using TextLookup = std::function<std::string(std::uint32_t textId)>;
  static void SetTextLookup(TextLookup lookup);

  // Engine frame clock, in seconds.
  static float DeltaTime();
  static float SmoothDeltaTime();
  static float GameTime();  // scaled; stands still while the time scale is 0
  static float GetTimeScale();
  static void SetTimeScale(float scale);
  static std::int32_t FrameCount();
  static float RealtimeSinceStartup();
  // RealtimeSinceStartup rounded to the nearest second, halves to even.
  static std::int64_t RealtimeSeconds();
  static std::int64_t RealtimeMinutes();

  // Wall clock. Unix values round to the nearest unit (halves to even); calendar values truncate.
  static std::int64_t UnixTimeSeconds();
  static std::int64_t UnixTimeMilliseconds();
  static std::int64_t UtcNowSeconds();
  static std::int64_t UtcNowMinutes();
  static std::int64_t LocalNowSeconds();
  static std::int32_t UtcOffsetHours();  // whole hours of the offset, toward zero (-03:30 gives -3)
  static std::int64_t UtcOffsetSeconds();

  static constexpr std::int64_t SecondsToMilliseconds(std::int64_t s) { return s * 1000; }
  static constexpr std::int64_t MillisecondsToSeconds(std::int64_t ms) { return ms / 1000; }
  static constexpr std::int64_t SecondsToDays(std::int64_t s) { return s / 86400; }
  static constexpr std::int64_t SecondsToTicks(std::int64_t s) { return s * TicksPerSecond; }

  // Time from now to the next moment the local clock shows h:m:s, in 1000 ... 86,400,000 ms
  // for arguments within the clock ranges (the current second gives a full day). Arguments
  // outside the ranges add as offsets. Daylight-saving changes in between are not counted.
  static std::int64_t MillisecondsUntilLocalTime(int hour, int minute, int second);
  static std::int64_t SecondsUntilLocalTime(int hour, int minute, int second);

  // False when the local moment now + offset lies within 00:00:00 ... 07:00:00 of its day
  // (both ends included): local notifications are not scheduled into the night.
  static bool IsOutsideNightWindow(std::int64_t offsetMilliseconds);

  // Today's local date as year, year suffix, month, month suffix, day, day suffix.
  static std::string LocalDateText();
  // "yyyy-MM-dd  HH:mm:ss  TotalSec : n" for the local moment n seconds after the Unix epoch.
  static std::string FormatUnixTime(std::int64_t seconds);
};
