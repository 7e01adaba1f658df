#include "game/core/util.h"

#include <gmock/gmock.h>

#include <climits>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/time_util.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Unit words and tab titles by id, as the string table would give them.
std::string Words(std::uint32_t id) {
  // An id without a word comes back as "#" and its number, so the tab title test can see which id
  // was asked for.
  switch (id) {
    case BFUtil::HourTextId:
      return "시간";
    case BFUtil::MinuteTextId:
      return "분";
    case BFUtil::SecondTextId:
      return "초";
    default:
      return "#" + std::to_string(id);
  }
}

class BFUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { BFUtil::SetTextLookup(Words); }
  // The lookup is shared static state, and leaving it set would affect later tests that expect
  // empty words.
  void TearDown() override { BFUtil::SetTextLookup(nullptr); }
};

}  // namespace

TEST_F(BFUtilTest, DurationTextsShowHoursMinutesSecondsAndDropWholeDays) {
  struct Case {
    std::int64_t seconds;
    const char* shortText;
    const char* countdown;
    const char* clock;
    const char* hoursOrMinutes;
  };
  // Whole days are removed first: 90000 - 86400 = 3600 shows as one hour. Below an hour the
  // countdown switches to minutes and seconds. Division and remainder keep the sign, so -65 splits
  // into -1 minute and -5 seconds, each printed with its own minus. The short form then skips the
  // negative minutes and shows the seconds.
  const Case cases[] = {
      {3600, "1h", "1h", "01:00:00", "1 시간"},
      {59, "59s", "00:59", "00:00:59", "0 분"},
      {61, "1m", "01:01", "00:01:01", "1 분"},
      {90000, "1h", "1h", "01:00:00", "1 시간"},  // one day and one hour
      {65, "1m", "01:05", "00:01:05", "1 분"},
      {3599, "59m", "59:59", "00:59:59", "59 분"},
      {0, "0s", "00:00", "00:00:00", "0 분"},
      {86400, "0s", "00:00", "00:00:00", "0 분"},  // a whole day shows as nothing
      {-65, "-5s", "-01:-05", "00:-01:-05", "-1 분"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(BFUtil::FormatShortDuration(c.seconds), c.shortText);
    EXPECT_EQ(BFUtil::FormatCountdown(c.seconds), c.countdown);
    EXPECT_EQ(BFUtil::FormatClock(c.seconds), c.clock);
    EXPECT_EQ(BFUtil::FormatClockPadded(c.seconds), c.clock);
    EXPECT_EQ(BFUtil::FormatHoursOrMinutes(c.seconds), c.hoursOrMinutes);
  }
}

// With hours present, the minutes come second unless they are zero, and then the seconds take
// their place: 3601 shows 1 hour and 1 second. Below an hour it is minutes and seconds, even when
// the minutes are 0.
TEST_F(BFUtilTest, TwoUnitsPickTheSecondUnitByWhatIsThere) {
  EXPECT_EQ(BFUtil::FormatTwoUnits(3600), "01시간 00초") << "no minutes: the seconds come second";
  EXPECT_EQ(BFUtil::FormatTwoUnits(3660), "01시간 01분");
  EXPECT_EQ(BFUtil::FormatTwoUnits(3601), "01시간 01초");
  EXPECT_EQ(BFUtil::FormatTwoUnits(125), "02분 05초");
  EXPECT_EQ(BFUtil::FormatTwoUnits(7), "00분 07초");
}

TEST_F(BFUtilTest, TheTimeHelpersAndThePresentationHelpersShareOneTextHook) {
  // The lookup is set through BFTimeUtil and read through BFUtil, which works only while both use
  // the same hook.
  BFTimeUtil::SetTextLookup([](std::uint32_t id) { return "<" + std::to_string(id) + ">"; });
  EXPECT_EQ(BFUtil::Text(772), "<772>");
  BFTimeUtil::SetTextLookup(nullptr);
  EXPECT_EQ(BFUtil::Text(772), "");
  // The space before the unit is part of the format, so it stays when the word is empty.
  EXPECT_EQ(BFUtil::FormatHoursOrMinutes(60), "1 ") << "no lookup: the word is empty";
}

TEST(BFUtil, ThousandsAreGroupedWithCommasAndNothingBelowOneIsShown) {
  // Zero and negative numbers all show as "0". INT_MIN is listed because it has no positive
  // counterpart in 32 bits, so negating it would overflow.
  const std::pair<std::int32_t, const char*> cases[] = {
      {999, "999"},   {1000, "1,000"},        {-5, "0"},           {0, "0"},
      {1, "1"},       {1234567, "1,234,567"}, {100000, "100,000"}, {INT_MAX, "2,147,483,647"},
      {INT_MIN, "0"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(BFUtil::FormatThousands(n), text) << n;
}

TEST(BFUtil, SplitIntoPartsGivesTheCountUpSteps) {
  struct Case {
    int total;
    int parts;
    std::vector<int> expected;
  };
  // The step is the whole part of total / parts but at least 1, and steps are taken until the
  // total is used up. 10 in 3 gives steps of 3 and a last 1, so there can be more entries than
  // parts. A total of 0 or less gives none, and parts of 0 or less count as one.
  const Case cases[] = {
      {10, 3, {3, 3, 3, 1}}, {2, 5, {1, 1}}, {0, 3, {}},   {7, 0, {7}},       {7, 1, {7}},
      {9, 3, {3, 3, 3}},     {-4, 2, {}},    {5, -1, {5}}, {3, 2, {1, 1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_THAT(BFUtil::SplitIntoParts(c.total, c.parts), ElementsAreArray(c.expected)) << c.total << " in " << c.parts;
}

TEST(BFUtil, SplitIntoPartsStillAddsUpWhereFloatsRoundAboveTheTotal) {
  // Both totals round up to a larger float: the one step would take more than there is.
  for (int total : {33554431, INT_MAX}) {
    std::vector<int> steps = BFUtil::SplitIntoParts(total, 1);
    // The sum is taken in 64 bits so that a result above INT_MAX would show as a wrong value
    // instead of overflowing.
    EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), std::int64_t{0}), total);
    EXPECT_THAT(steps, ElementsAre(total));
  }
  std::vector<int> many = BFUtil::SplitIntoParts(INT_MAX, 7);
  EXPECT_EQ(std::accumulate(many.begin(), many.end(), std::int64_t{0}), INT_MAX);
}

TEST_F(BFUtilTest, TabTitlesAndRewardBoxNamesByTable) {
  EXPECT_EQ(BFUtil::FieldContentsTitle(FieldContentsType::Home), "#625666");
  EXPECT_EQ(BFUtil::FieldContentsTitle(FieldContentsType::Star), "#626690");
  EXPECT_EQ(BFUtil::FieldContentsTitle(FieldContentsType::Shop), "#539138");
  EXPECT_EQ(BFUtil::FieldContentsTitle(FieldContentsType::Mail), "#772");
  EXPECT_EQ(BFUtil::FieldContentsTitle(FieldContentsType::Setting), "#553474");
  // MaxCount and -1 are not tabs. The empty result, without even a "#", shows that no text is
  // looked up for them.
  EXPECT_EQ(BFUtil::FieldContentsTitle(FieldContentsType::MaxCount), "");
  EXPECT_EQ(BFUtil::FieldContentsTitle(static_cast<FieldContentsType>(-1)), "");

  struct Case {
    RewardBoxKind kind;
    int grade;
    const char* name;
  };
  // Grades count from 0 and the names from 01, so grade 2 ends in _03. A grade outside 0 to 2 or
  // an unknown kind gives an empty name.
  const Case cases[] = {
      {RewardBoxKind::Quest, 0, "rboxm_01"},
      {RewardBoxKind::Quest, 2, "rboxm_03"},
      {RewardBoxKind::StarChest, 0, "rboxp_01"},
      {RewardBoxKind::StarChest, 1, "rboxp_02"},
      {RewardBoxKind::StarChest, 2, "rboxp_03"},
      {RewardBoxKind::Quest, 3, ""},
      {RewardBoxKind::Quest, -1, ""},
      {RewardBoxKind::None, 0, ""},
      {static_cast<RewardBoxKind>(9), 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BFUtil::RewardBoxSpriteName(c.kind, c.grade), c.name) << static_cast<int>(c.kind) << "/" << c.grade;
}

TEST(BFUtil, KitchenSalePathsAndTheFallbackForAnUnknownType) {
  EXPECT_EQ(BFUtil::KitchenSaleTemplatePath(KitchenSaleTemplateType::TypeA_1),
            "Prefab/UI/Field/Kitchen/Sale/KitchenItemSalePrefabTypeA_1");
  EXPECT_EQ(BFUtil::KitchenSaleTemplatePath(KitchenSaleTemplateType::TypeA_4),
            "Prefab/UI/Field/Kitchen/Sale/KitchenItemSalePrefabTypeA_4");
  EXPECT_EQ(BFUtil::KitchenSaleTemplatePath(KitchenSaleTemplateType::TypeB_1),
            "Prefab/UI/Field/Kitchen/Sale/KitchenItemSalePrefabTypeB_1");
  EXPECT_EQ(BFUtil::KitchenSaleTemplatePath(KitchenSaleTemplateType::TypeB_4),
            "Prefab/UI/Field/Kitchen/Sale/KitchenItemSalePrefabTypeB_4");

  // The capture starts after the valid paths were requested, so the single error counted below
  // comes from the unknown type 8, which falls back to the TypeA_1 path.
  engine::ScopedLogCapture log;
  EXPECT_EQ(BFUtil::KitchenSaleTemplatePath(static_cast<KitchenSaleTemplateType>(8)),
            "Prefab/UI/Field/Kitchen/Sale/KitchenItemSalePrefabTypeA_1");
  EXPECT_TRUE(log.Contains("잘못된 Type [ 8 ]"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

  EXPECT_EQ(BFUtil::KitchenSaleIndicatorLeftPath(),
            "Prefab/UI/Field/Kitchen/SaleIndicator/KitchenItemSalePrefabType_Left");
  EXPECT_EQ(BFUtil::KitchenSaleIndicatorRightPath(),
            "Prefab/UI/Field/Kitchen/SaleIndicator/KitchenItemSalePrefabType_Right");
}
