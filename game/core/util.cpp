/*
 * Turns durations, counts and enum values into display texts, sprite names and prefab paths. The
 * duration formatters share one split into hours, minutes and seconds and differ in which parts
 * they print. Unit words and tab titles go through a single replaceable lookup, so the hook has to
 * be set before texts are built.
 */
#include "game/core/util.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace {

BFUtil::TextLookup& LookupHook() {
  // A function-local static is constructed on first use, so the hook can be set even during static
  // initialization elsewhere.
  static BFUtil::TextLookup lookup;
  return lookup;
}

// The hour (0 ... 23), minute and second components of a duration; whole days are dropped.
// Like a time span's, each takes the sign of the duration.
struct Clock {
  std::int64_t hours;
  std::int64_t minutes;
  std::int64_t seconds;
};

Clock ClockOf(std::int64_t totalSeconds) {
  // 93784 s is 1 day, 2 h, 3 min and 4 s: 26 % 24 gives 2, 1563 % 60 gives 3, and the last
  // remainder is 4.
  return {totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60};
}

// At least two digits, a minus sign in front of them ("-05").
std::string TwoDigits(std::int64_t n) {
  // The sign is written separately because a width of 2 would count it, turning -5 into "-5".
  if (n < 0) return fmt::format("-{:02}", -n);
  return fmt::format("{:02}", n);
}

constexpr std::string_view kKitchenSaleFolder = "Prefab/UI/Field/Kitchen/Sale/KitchenItemSalePrefab";

}  // namespace

void BFUtil::SetTextLookup(TextLookup lookup) { LookupHook() = std::move(lookup); }

std::string BFUtil::Text(std::uint32_t textId) {
  const TextLookup& lookup = LookupHook();
  // Without a lookup the unit words vanish but the numbers and spaces around them remain.
  return lookup ? lookup(textId) : std::string();
}

std::string BFUtil::FormatShortDuration(std::int64_t seconds) {
  const Clock c = ClockOf(seconds);
  if (c.hours > 0) return fmt::format("{}h", c.hours);
  if (c.minutes > 0) return fmt::format("{}m", c.minutes);
  return fmt::format("{}s", c.seconds);
}

std::string BFUtil::FormatCountdown(std::int64_t seconds) {
  const Clock c = ClockOf(seconds);
  if (c.hours > 0) return fmt::format("{}h", c.hours);
  // 125 s gives "02:05"; from one hour on only the hours are shown, so 3900 s gives "1h".
  return TwoDigits(c.minutes) + ":" + TwoDigits(c.seconds);
}

std::string BFUtil::FormatClock(std::int64_t seconds) {
  const Clock c = ClockOf(seconds);
  return TwoDigits(c.hours) + ":" + TwoDigits(c.minutes) + ":" + TwoDigits(c.seconds);
}

std::string BFUtil::FormatClockPadded(std::int64_t seconds) { return FormatClock(seconds); }

std::string BFUtil::FormatHoursOrMinutes(std::int64_t seconds) {
  const Clock c = ClockOf(seconds);
  if (c.hours > 0) return fmt::format("{} {}", c.hours, Text(HourTextId));
  return fmt::format("{} {}", c.minutes, Text(MinuteTextId));
}

std::string BFUtil::FormatTwoUnits(std::int64_t seconds) {
  const Clock c = ClockOf(seconds);
  if (c.hours > 0) {
    if (c.minutes > 0) return TwoDigits(c.hours) + Text(HourTextId) + " " + TwoDigits(c.minutes) + Text(MinuteTextId);
    // A zero minute part is skipped in favour of the seconds: 3605 s shows 01 and 05 with the hour
    // and second words, while 3725 s shows 01 and 02 with hour and minute.
    return TwoDigits(c.hours) + Text(HourTextId) + " " + TwoDigits(c.seconds) + Text(SecondTextId);
  }
  return TwoDigits(c.minutes) + Text(MinuteTextId) + " " + TwoDigits(c.seconds) + Text(SecondTextId);
}

std::string BFUtil::FormatThousands(std::int32_t n) {
  if (n <= 0) return "0";
  std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come form whole groups of three. For 1234567
    // that is at i = 1 with 6 left and at i = 4 with 3 left, giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string BFUtil::FieldContentsTitle(FieldContentsType tab) {
  switch (tab) {
    case FieldContentsType::Home:
      return Text(625666);
    case FieldContentsType::Star:
      return Text(626690);
    case FieldContentsType::Shop:
      return Text(539138);
    case FieldContentsType::Mail:
      return Text(772);
    case FieldContentsType::Setting:
      return Text(553474);
    case FieldContentsType::MaxCount:
      break;
  }
  // MaxCount and values outside the enum end up here with an empty title.
  return {};
}

std::string BFUtil::RewardBoxSpriteName(RewardBoxKind kind, int grade) {
  // Grades 0 to 2 map to the sprite numbers 01 to 03; other grades give an empty name.
  if (grade < 0 || grade > 2) return {};
  switch (kind) {
    case RewardBoxKind::Quest:
      return fmt::format("rboxm_{:02}", grade + 1);
    case RewardBoxKind::StarChest:
      return fmt::format("rboxp_{:02}", grade + 1);
    case RewardBoxKind::None:
      break;
  }
  return {};
}

std::vector<int> BFUtil::SplitIntoParts(int total, int parts) {
  std::vector<int> result;
  // The list can differ in length from parts. For 10 in 4 parts the step is 2.5, each round takes
  // 2 and drops the fraction, and the 2 left over become a fifth entry. For 3 in 5 parts the step
  // is 0.6, so an amount is taken only every second round, giving 1, 1 and a final 1.
  const float step = static_cast<float>(total) / static_cast<float>(parts);
  float acc = 0.0f;
  std::int64_t remaining = total;
  for (int i = 0; i < parts; ++i) {
    acc = step + acc;
    // Widened before truncating: near the top of the int range the float sum can exceed it.
    // A step that rounded up never takes more than is left, so the amounts keep adding up.
    const std::int64_t k = std::min(static_cast<std::int64_t>(acc), remaining);
    if (k >= 1) {
      result.push_back(static_cast<int>(k));
      remaining -= k;
      acc = 0.0f;
    }
  }
  if (remaining >= 1) result.push_back(static_cast<int>(remaining));
  return result;
}

std::string BFUtil::KitchenSaleTemplatePath(KitchenSaleTemplateType type) {
  const auto value = static_cast<std::int32_t>(type);
  if (value < 0 || value > static_cast<std::int32_t>(KitchenSaleTemplateType::TypeB_4)) {
    engine::LogError("잘못된 Type [ {} ]", value);
    // The fallback keeps the index below inside kSuffix, whose order has to follow the enum
    // values.
    type = KitchenSaleTemplateType::TypeA_1;
  }
  static constexpr const char* kSuffix[] = {"TypeA_1", "TypeA_2", "TypeA_3", "TypeA_4",
                                            "TypeB_1", "TypeB_2", "TypeB_3", "TypeB_4"};
  // The suffix joins without a slash because the constant already ends in the start of the
  // prefab's name: TypeB_2 gives a name ending in "KitchenItemSalePrefabTypeB_2".
  return std::string(kKitchenSaleFolder) + kSuffix[static_cast<std::int32_t>(type)];
}

std::string BFUtil::KitchenSaleIndicatorLeftPath() {
  return "Prefab/UI/Field/Kitchen/SaleIndicator/KitchenItemSalePrefabType_Left";
}

std::string BFUtil::KitchenSaleIndicatorRightPath() {
  return "Prefab/UI/Field/Kitchen/SaleIndicator/KitchenItemSalePrefabType_Right";
}
