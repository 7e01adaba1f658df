/*
 * Checks when the prompt for an app review is shown and how each answer to it changes the stored
 * record. Time is passed in as ticks, so no test depends on the real clock. The first test runs a
 * table of records and rules through ShouldShow; the second feeds answers to Answer and puts the
 * postponed record back into ShouldShow, which ties the two halves together.
 */
#include "game/player/app_evaluate.h"

#include <gtest/gtest.h>

#include "game/core/time_util.h"

namespace {

constexpr int64_t kHourTicks = 3600 * BFTimeUtil::TicksPerSecond;
// Reference moment for both tests. Records store it as decimal text and Rule counts its hours from
// it.
constexpr int64_t kPostponed = 639'000'000'000'000'000LL;

// Builds a rule whose current time lies the given hours after kPostponed. The product is taken in
// double and cast last, so a half hour survives: 23.5 gives 84,600 seconds of ticks, just short of
// the 86,400 that the 24-hour delay needs.
BFAppEvaluateRule Rule(int32_t level, double hoursSincePostponed, int32_t appEvaluation = 0) {
  BFAppEvaluateRule r;
  r.AppEvaluation = appEvaluation;
  r.ClearStageLevel = level;
  r.FirstShowClearStageLevel = 20;
  r.AfterShowDelayHour = 24;
  r.NowUtcTicks = kPostponed + static_cast<int64_t>(hoursSincePostponed * static_cast<double>(kHourTicks));
  return r;
}

TEST(AppEvaluate, DecisionForEachShowType) {
  using T = AppEvaluateShowType;
  const std::string ticks = std::to_string(kPostponed);
  struct Case {
    const char* name;
    BFAppEvaluateOptionData record;
    BFAppEvaluateRule rule;
    bool show;
  };
  // Both limits are inclusive: level 20 and exactly 24 hours pass, level 19 and 23.5 hours do not.
  // The level still counts after a postponement, and an AppEvaluation of 1 blocks either show
  // type. With empty ticks the elapsed time is measured from 0, so the prompt shows even though
  // the rule adds no hours.
  const Case cases[] = {
      {"first, below the level", {T::FirstShow, "0"}, Rule(19, 0), false},
      {"first, at the level", {T::FirstShow, "0"}, Rule(20, 0), true},
      {"first, review already given", {T::FirstShow, "0"}, Rule(50, 0, 1), false},
      {"after, 23.5 h", {T::AfterShow, ticks}, Rule(50, 23.5), false},
      {"after, 24 h", {T::AfterShow, ticks}, Rule(50, 24), true},
      {"after, 24 h but below the level", {T::AfterShow, ticks}, Rule(19, 24), false},
      {"after, review already given", {T::AfterShow, ticks}, Rule(50, 48, 1), false},
      // Unreadable ticks count as 0, long ago.
      {"after, no ticks", {T::AfterShow, ""}, Rule(50, 0), true},
      {"never", {T::DontShow, ticks}, Rule(50, 1000), false},
  };
  for (const Case& c : cases) EXPECT_EQ(BFAppEvaluate::ShouldShow(c.record, c.rule), c.show) << c.name;
  // Text with a trailing non-digit is rejected as a whole; the result is 0, not the leading 12.
  EXPECT_EQ(BFAppEvaluate::PostponedTicks({T::AfterShow, "12x"}), 0);
}

TEST(AppEvaluate, Answers) {
  const BFAppEvaluateOptionData first{AppEvaluateShowType::FirstShow, "0"};
  auto confirm = BFAppEvaluate::Answer(first, BFAppEvaluateAnswer::Confirm, 5);
  EXPECT_EQ(confirm.Record.ShowType, AppEvaluateShowType::DontShow);
  EXPECT_EQ(confirm.Record.AfterShowCheckStartUtcTicks, "0");
  EXPECT_TRUE(confirm.SetAccountFlag);
  EXPECT_TRUE(confirm.RequestInAppReview);

  // Cancel result 2 ends the prompts for good: the account flag is set as with a confirmation, but
  // no in-app review is requested.
  auto never = BFAppEvaluate::Answer(first, BFAppEvaluate::FromCancelResult(2), 5);
  EXPECT_EQ(never.Record.ShowType, AppEvaluateShowType::DontShow);
  EXPECT_TRUE(never.SetAccountFlag);
  EXPECT_FALSE(never.RequestInAppReview);

  // Cancel result 1 postpones. The time passed in becomes the record's start, so the same 24-hour
  // limit applies to it below.
  auto later = BFAppEvaluate::Answer(first, BFAppEvaluate::FromCancelResult(1), kPostponed);
  EXPECT_EQ(later.Record.ShowType, AppEvaluateShowType::AfterShow);
  EXPECT_EQ(later.Record.AfterShowCheckStartUtcTicks, std::to_string(kPostponed));
  EXPECT_FALSE(later.SetAccountFlag);
  EXPECT_FALSE(BFAppEvaluate::ShouldShow(later.Record, Rule(50, 23.5)));
  EXPECT_TRUE(BFAppEvaluate::ShouldShow(later.Record, Rule(50, 24)));

  // Cancel result 0 is neither refusal nor delay: the record keeps its FirstShow state and its
  // "0", and the 5 passed as the time is not stored.
  auto other = BFAppEvaluate::Answer(first, BFAppEvaluate::FromCancelResult(0), 5);
  EXPECT_EQ(other.Record.ShowType, AppEvaluateShowType::FirstShow);
  EXPECT_EQ(other.Record.AfterShowCheckStartUtcTicks, "0");
  EXPECT_FALSE(other.SetAccountFlag);
}

}  // namespace
