/*
 * Turns the executable's arguments into CommandLineOptions and prints the help for them.
 * ParseCommandLine walks the list once and stops at the first argument it cannot accept; the rule
 * that spans two flags waits until after the walk, so their order does not matter. A repeated flag
 * overwrites its earlier value. The parser and the help text name the flags separately, so a new
 * flag goes into both.
 */
#include "engine/core/command_line.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {
namespace {

// The whole text must be the number: "12x" stops short of the end, an overflow sets ec, and "-1"
// parses but fails the range check.
bool ParseFrameCount(std::string_view text, std::int64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  // Options gathered before the failure stay in the result, so callers must look at ok first.
  auto fail = [&](std::string message) {
    result.ok = false;
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string> inlineValue;
    // Only the first "=" splits, so "--data-dir=/a=b" keeps "/a=b" as its value.
    if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = std::string(arg.substr(eq + 1));
    }
    // Advances i past the argument it takes, so a flag may call it only once. The next argument is
    // taken even if it looks like a flag, while "--frames=" counts as an empty value and takes
    // nothing more.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (name == "--help" || name == "-h") {
      if (inlineValue) return fail(fmt::format("{} takes no value", name));
      result.options.help = true;
    } else if (name == "--headless") {
      if (inlineValue) return fail("--headless takes no value");
      result.options.headless = true;
    } else if (name == "--offline") {
      if (inlineValue) return fail("--offline takes no value");
      result.options.offline = true;
    } else if (name == "--frames") {
      auto v = value();
      if (!v) return fail("--frames needs a number of frames");
      std::int64_t n = 0;
      if (!ParseFrameCount(*v, n)) return fail(fmt::format("--frames needs a whole number of 0 or more, not '{}'", *v));
      result.options.frames = n;
    } else if (name == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) return fail("--screenshot needs a file name");
      result.options.screenshot = *v;
    } else if (name == "--input-script") {
      auto v = value();
      if (!v || v->empty()) return fail("--input-script needs a file name");
      result.options.inputScript = *v;
    } else if (name == "--data-dir" || name == "--content-dir" || name == "--screenshot-dir") {
      auto v = value();
      if (!v || v->empty()) return fail(fmt::format("{} needs a folder", name));
      (name == "--data-dir"      ? result.options.dataDir
       : name == "--content-dir" ? result.options.contentDir
                                 : result.options.screenshotDir) = *v;
    } else {
      // Arguments that are no flag at all end up here too.
      return fail(fmt::format("unknown flag '{}'", arg));
    }
  }
  if (result.options.headless && !result.options.screenshot.empty())
    return fail("--headless draws nothing, so it cannot take a --screenshot");
  result.ok = true;
  return result;
}

// The text is a format string: a literal brace added to it would have to be doubled.
std::string CommandLineHelp(std::string_view program) {
  return fmt::format(
      "Usage: {} [flags]\n"
      "\n"
      "  --help               show this text and exit\n"
      "  --headless           run without a window, with the null renderer\n"
      "  --offline            the device reports no internet connection\n"
      "  --frames N           run N frames, then quit (default: until quit is requested)\n"
      "  --screenshot FILE    draw offscreen and write the last frame as PNG (default: 1 frame, or\n"
      "                       as many as the input script takes)\n"
      "  --input-script FILE  play the input events the file lists (mouse, keys, screenshots, waits)\n"
      "  --screenshot-dir DIR folder for the input script's screenshots\n"
      "  --data-dir DIR       folder for saves and preferences\n"
      "  --content-dir DIR    folder of the game's content (default: the build's content folder)\n",
      program);
}

}  // namespace engine
