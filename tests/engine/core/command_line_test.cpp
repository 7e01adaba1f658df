/*
 * Tests the command line parser as a plain function from arguments to a result holding ok, error
 * and options. Good input is checked through the options, bad input through the error text, and
 * the help text must name the flags listed at the end.
 */
#include "engine/core/command_line.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace engine;

TEST(CommandLine, ParsesTheGamesFlags) {
  auto r = ParseCommandLine({"--headless", "--frames", "12", "--data-dir", "/tmp/d", "--content-dir=/tmp/c"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 12);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.contentDir, "/tmp/c");
  EXPECT_FALSE(r.options.help);

  // No arguments is a valid command line: frames stays empty, which a given 0 does not, and
  // offline is off.
  auto none = ParseCommandLine({});
  ASSERT_TRUE(none.ok);
  EXPECT_FALSE(none.options.frames.has_value());
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
  EXPECT_EQ(ParseCommandLine({"--frames=0"}).options.frames, 0);
  EXPECT_FALSE(none.options.offline);
  EXPECT_TRUE(ParseCommandLine({"--offline"}).options.offline);
}

TEST(CommandLine, BadFlagsAndValuesAreErrorsNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // Switches such as --headless and --offline refuse a joined value, while flags that take one
  // refuse to go without it. In the last row both flags are well formed and the combination is the
  // error: --screenshot cannot be used with --headless.
  const Case cases[] = {
      {{"--frames", "-3"}, "-3"},
      {{"--frames", "x"}, "'x'"},
      {{"--frames", "12abc"}, "12abc"},
      {{"--frames", "99999999999999999999999"}, "9999"},
      {{"--frames"}, "--frames"},
      {{"--data-dir"}, "--data-dir"},
      {{"--content-dir="}, "--content-dir"},
      {{"--bogus"}, "--bogus"},
      {{"--headless=yes"}, "--headless"},
      {{"--offline=1"}, "--offline"},
      {{"stray"}, "stray"},
      {{"--screenshot"}, "--screenshot"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot"},
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.ok) << ::testing::PrintToString(c.args);
    EXPECT_THAT(r.error, ::testing::HasSubstr(c.mentions)) << ::testing::PrintToString(c.args);
  }
  std::string help = CommandLineHelp("velmira");
  for (const char* flag :
       {"--help", "--headless", "--offline", "--frames", "--screenshot", "--data-dir", "--content-dir"})
    EXPECT_THAT(help, ::testing::HasSubstr(flag));
}
