#pragma once
// The phases after a decided stage: the finish-time bonus of a cleared stage and the result
// (the clear request and popup, or the failure with its revival).
#include "game/stage/ingame_phase.h"

#include <memory>

struct StageStartInfo;

enum class FinishTimeStep : int32_t {
  None = 0,
  DestroyOtherBlocks = 1,
  ProcessOtherBlocks = 2,
  Setting = 3,
  FullStepDown = 4,
  Match = 5,
};

class BFFinishTimePhase final : public BFIngamePhase {
 public:
  // The skip button's action; only the first press acts. The model work goes on, nothing more
  // is shown and the phases stop waiting for the presentation.
  void Skip();
  bool IsSkipped() const { return m_Skipped; }
  bool IsSkipButtonShown() const { return m_SkipShown; }
  FinishTimeStep CurrentStep() const { return m_Step; }

 protected:
  bool OnEnter(const PhaseEnterMessage* message) override;
  void OnExit() override;
  void Step() override;
  void OnFrame() override;

 private:
  FinishTimeStep m_Step = FinishTimeStep::None;
  bool m_Skipped = false;
  bool m_SkipTimerArmed = true;
  bool m_SkipShown = false;
  // The elapsed time at which the skip timer started.
  float m_SkipTimerStart = 0.0f;
  bool m_MovesConverted = false;
  // Expires with the phase, so the skip button of a stage that went does nothing.
  std::shared_ptr<const char> m_Alive = std::make_shared<const char>('\0');
};

enum class ResultGameStep : int32_t { None = 0, ProcessSingle = 1, SingleDeadProcess = 2 };

class BFResultGamePhase final : public BFIngamePhase {
 public:
  // A next stage exists below the highest level, for Normal stages of the Normal variant.
  static bool HasNextStage(const BFStagePlayState& play, const StageStartInfo* start);

 protected:
  bool OnEnter(const PhaseEnterMessage* message) override;
  void OnExit() override {}
  void Step() override;

 private:
  void RequestClear();
  void ProcessFailure();
  void ShowFailedPopup();
  void Revive(bool isAds);
  // Replays the result's recorded command (a purchase or a revival); false when it cannot.
  bool ReplayResultCommand();
  void LeaveAfterFailure();
  // The failure as analytics count it: not after a revival, nor for infinite or test stages.
  void ReportFailureAnalytics();

  ResultGameStep m_Step = ResultGameStep::ProcessSingle;
  // Expires with the phase, so a late popup answer finds nothing to call.
  std::shared_ptr<const char> m_Alive = std::make_shared<const char>('\0');
};
