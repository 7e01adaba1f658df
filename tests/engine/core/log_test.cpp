/*
 * Checks that log lines below the set level are dropped before their arguments are formatted, and
 * that sinks may be removed while a line is being delivered.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts how often it is formatted.
struct Costly {
  // A pointer, so copies made on the way to the formatter share one count.
  int* formatted;
};

}  // namespace

template <>
struct fmt::formatter<Costly> : fmt::formatter<int> {
  auto format(const Costly& c, fmt::format_context& ctx) const {
    // Prints the count after raising it, hence "w1" and "e2" below.
    ++*c.formatted;
    return fmt::formatter<int>::format(*c.formatted, ctx);
  }
};

TEST(Log, LinesBelowTheLevelAreNeverFormatted) {
  const LogLevel before = GetLogLevel();
  SetLogToStderr(false);
  int formatted = 0;
  std::vector<std::string> seen;
  int sink = AddLogSink([&](LogLevel, std::string_view text) { seen.emplace_back(text); });
  SetLogLevel(LogLevel::Warning);
  LogDebug("{}", Costly{&formatted});
  LogInfo("{}", Costly{&formatted});
  EXPECT_EQ(formatted, 0);
  LogWarning("w{}", Costly{&formatted});
  LogError("e{}", Costly{&formatted});
  EXPECT_EQ(formatted, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"w1", "e2"}));
  // The sink refers to local variables, so it has to go before they do.
  RemoveLogSink(sink);
  SetLogLevel(before);
  SetLogToStderr(true);
}

TEST(Log, ASinkMayRemoveItselfOrAnotherWhileALineIsDelivered) {
  SetLogToStderr(false);
  int firstCalls = 0, secondCalls = 0;
  // Declared ahead of the sinks, because the first callback needs both ids, and the second is not
  // known yet.
  int second = -1;
  int first = -1;
  first = AddLogSink([&](LogLevel, std::string_view) {
    ++firstCalls;
    RemoveLogSink(first);
    RemoveLogSink(second);
  });
  second = AddLogSink([&](LogLevel, std::string_view) { ++secondCalls; });
  LogError("one");
  LogError("two");
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 1) << "the line under way still reaches every sink it started with";
  SetLogToStderr(true);
}
