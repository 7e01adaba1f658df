#pragma once
// Presentation helpers many screens share: duration, count and tab-title texts, the amounts of
// a count-up animation, reward-box sprite names and the kitchen sale template paths.
//
// Localised words come from the UI text lookup by text id. The game attaches it once its string
// table exists (SetTextLookup); until then every looked-up text is empty. It is the one text
// hook of the game: BFTimeUtil::SetTextLookup attaches the same hook.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The lobby tab.
enum class FieldContentsType : std::int32_t { Home = 0, Star = 1, Shop = 2, Mail = 3, Setting = 4, MaxCount = 5 };

enum class RewardBoxKind : std::int32_t { None = 0, StarChest = 1, Quest = 2 };

enum class KitchenSaleTemplateType : std::int32_t {
  TypeA_1 = 0,
  TypeA_2 = 1,
  TypeA_3 = 2,
  TypeA_4 = 3,
  TypeB_1 = 4,
  TypeB_2 = 5,
  TypeB_3 = 6,
  TypeB_4 = 7,
};

namespace engine {
class Label;
}
struct BFLabelStyle;

class BFUtil {
 public:
  // The label's look (font size, colours, gradient, effect); set back in that order.
  static BFLabelStyle CaptureLabelStyle(const engine::Label& label);
  static void ApplyLabelStyle(engine::Label& label, const BFLabelStyle& style);

  // Text ids of the unit words.
  static constexpr std::uint32_t HourTextId = 640258;
  static constexpr std::uint32_t MinuteTextId = 640002;
  static constexpr std::uint32_t SecondTextId = 647426;

  using TextLookup = std::function<std::string(std::uint32_t textId)>;
  // nullptr detaches the lookup.
  static void SetTextLookup(TextLookup lookup);
  // The lookup's text of the id; empty while no lookup is attached.
  static std::string Text(std::uint32_t textId);

  // Durations in whole seconds. Only the hour (0 ... 23), minute and second components are
  // shown: whole days are dropped (90000 s reads as 1 h). Negative durations give negative
  // components.
  static std::string FormatShortDuration(std::int64_t seconds);   // "1h", else "5m", else "59s"
  static std::string FormatCountdown(std::int64_t seconds);       // "1h", else "01:05"
  static std::string FormatClock(std::int64_t seconds);           // "01:02:03"
  static std::string FormatClockPadded(std::int64_t seconds);     // "01:02:03"
  static std::string FormatHoursOrMinutes(std::int64_t seconds);  // "1 <hour word>", else "5 <minute word>"
  // "01<hour> 05<minute>"; with no minutes "01<hour> 00<second>"; under an hour "05<minute> 09<second>".
  static std::string FormatTwoUnits(std::int64_t seconds);

  // "0" for n <= 0; otherwise digits grouped by three with commas ("1,234,567").
  static std::string FormatThousands(std::int32_t n);

  // The tab's title text; empty for a value that is not a tab.
  static std::string FieldContentsTitle(FieldContentsType tab);

  // "rboxm_01" ... "rboxm_03" (Quest) and "rboxp_01" ... "rboxp_03" (StarChest) for grades
  // 0 ... 2; empty otherwise.
  static std::string RewardBoxSpriteName(RewardBoxKind kind, int grade);

  // The amounts a count-up animation adds one after another; they add up to total when it is
  // positive. 10 in 3 parts gives 3, 3, 3, 1; 2 in 5 parts gives 1, 1; 0 parts gives total.
  static std::vector<int> SplitIntoParts(int total, int parts);

  // Sliders call this when their value changes; there is nothing to refresh.
  template <typename Slider>
  static void RefreshSlider(Slider* /*slider*/) {}

  // The object-template path of the sale item type; an unknown type is logged and gets TypeA_1's.
  static std::string KitchenSaleTemplatePath(KitchenSaleTemplateType type);
  static std::string KitchenSaleIndicatorLeftPath();
  static std::string KitchenSaleIndicatorRightPath();
};
