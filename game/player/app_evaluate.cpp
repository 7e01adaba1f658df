/*
 * Decides from the stored record and the caller's rule whether the review request is shown, and
 * turns an answer into a new record plus flags. Nothing is saved or opened here; the caller
 * carries out the outcome.
 */
#include "game/player/app_evaluate.h"

#include <charconv>

#include "game/core/time_util.h"

// The whole text has to be a number: "123x" gives 0, like an empty text.
int64_t BFAppEvaluate::PostponedTicks(const BFAppEvaluateOptionData& record) {
  const std::string& text = record.AfterShowCheckStartUtcTicks;
  int64_t ticks = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  return ec == std::errc() && end == text.data() + text.size() ? ticks : 0;
}

bool BFAppEvaluate::ShouldShow(const BFAppEvaluateOptionData& record, const BFAppEvaluateRule& rule) {
  if (rule.AppEvaluation == 1) return false;
  const bool levelReached = rule.ClearStageLevel >= rule.FirstShowClearStageLevel;
  switch (record.ShowType) {
    case AppEvaluateShowType::FirstShow:
      return levelReached;
    case AppEvaluateShowType::AfterShow: {
      // Divided as doubles, so part hours count: 23.5 hours do not meet a delay of 24. An
      // unreadable moment of 0 makes the wait look long over.
      const double hours = static_cast<double>(rule.NowUtcTicks - PostponedTicks(record)) /
                           static_cast<double>(BFTimeUtil::TicksPerSecond * 3600);
      return levelReached && hours >= rule.AfterShowDelayHour;
    }
    case AppEvaluateShowType::DontShow:
      return false;
  }
  // Reached when ShowType holds a value outside the enum; the request then stays hidden.
  return false;
}

BFAppEvaluateAnswer BFAppEvaluate::FromCancelResult(int32_t result) {
  if (result == 1) return BFAppEvaluateAnswer::CancelLater;
  if (result == 2) return BFAppEvaluateAnswer::CancelNever;
  return BFAppEvaluateAnswer::Other;
}

BFAppEvaluateOutcome BFAppEvaluate::Answer(const BFAppEvaluateOptionData& record, BFAppEvaluateAnswer answer,
                                           int64_t nowUtcTicks) {
  BFAppEvaluateOutcome out{record};
  switch (answer) {
    case BFAppEvaluateAnswer::Confirm:
      // Either this or the account flag alone keeps ShouldShow false from now on.
      out.Record.ShowType = AppEvaluateShowType::DontShow;
      out.SetAccountFlag = true;
      out.RequestInAppReview = true;
      break;
    case BFAppEvaluateAnswer::CancelNever:
      out.Record.ShowType = AppEvaluateShowType::DontShow;
      out.SetAccountFlag = true;
      break;
    case BFAppEvaluateAnswer::CancelLater:
      out.Record.ShowType = AppEvaluateShowType::AfterShow;
      out.Record.AfterShowCheckStartUtcTicks = std::to_string(nowUtcTicks);
      break;
    case BFAppEvaluateAnswer::Other:
      break;
  }
  return out;
}
