#pragma once
// Whether to ask the player for a store review, and what each answer of the review request
// does to the stored prompt record.
#include <cstdint>

#include "game/player/option_store.h"

struct BFAppEvaluateRule {
  // The account's flag that the review was handled (1: never ask again).
  int32_t AppEvaluation = 0;
  int32_t ClearStageLevel = 0;
  int32_t FirstShowClearStageLevel = 0;
  int32_t AfterShowDelayHour = 0;
  // UTC ticks (100 ns since year 1) now.
  int64_t NowUtcTicks = 0;
};

enum class BFAppEvaluateAnswer : int32_t { Confirm = 0, CancelLater = 1, CancelNever = 2, Other = 3 };

struct BFAppEvaluateOutcome {
  BFAppEvaluateOptionData Record;
  // Set the account's review flag (the local-data request with the flag kind AppEvaluation).
  bool SetAccountFlag = false;
  bool RequestInAppReview = false;
};

class BFAppEvaluate {
 public:
  // The postponement moment as ticks; 0 for an empty or unreadable text.
  static int64_t PostponedTicks(const BFAppEvaluateOptionData& record);
  static bool ShouldShow(const BFAppEvaluateOptionData& record, const BFAppEvaluateRule& rule);
  // Cancel results of the popup: 1 asks later, 2 never; anything else keeps the record.
  static BFAppEvaluateAnswer FromCancelResult(int32_t result);
  static BFAppEvaluateOutcome Answer(const BFAppEvaluateOptionData& record, BFAppEvaluateAnswer answer,
                                     int64_t nowUtcTicks);
};
