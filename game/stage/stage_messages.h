#pragma once
// The messages with which the phases ask the in-game scene controller to leave or restart the
// stage, and the records handed to a phase when it is entered.
#include "game/core/message_bus.h"
#include "game/rules/model/stage_start_info.h"
#include "game/stage/ingame_phase_type.h"

#include <memory>

class StageLeaveMessage : public BFUIMessage {
 public:
  static constexpr int32_t kId = 1;
  explicit StageLeaveMessage(bool waitForLoading = false) : BFUIMessage(kId), WaitForLoading(waitForLoading) {}
  // Leave only once the loading screen has gone.
  bool WaitForLoading;
};

class StageRestartMessage : public BFUIMessage {
 public:
  static constexpr int32_t kId = 3;
  StageRestartMessage(bool isRetry, bool isInPlaceRestart, std::shared_ptr<StageStartInfo> startInfo)
      : BFUIMessage(kId), IsRetry(isRetry), IsInPlaceRestart(isInPlaceRestart), StartInfo(std::move(startInfo)) {}
  // One more retry of the same stage (a restart from the result screen starts the count anew).
  bool IsRetry;
  // The block visuals' restart flag is set while the board is rebuilt.
  bool IsInPlaceRestart;
  // The stage to play next; none makes the receiver leave to the lobby.
  std::shared_ptr<StageStartInfo> StartInfo;
};

// The stage's background fades in (id 10) or out (id 11) over the given seconds.
class StageFadeMessage : public BFUIMessage {
 public:
  static constexpr int32_t kFadeInId = 10;
  static constexpr int32_t kFadeOutId = 11;
  StageFadeMessage(bool fadeIn, float seconds) : BFUIMessage(fadeIn ? kFadeInId : kFadeOutId), Seconds(seconds) {}
  float Seconds;
};

class PhaseEnterMessage {
 public:
  explicit PhaseEnterMessage(BFIngamePhaseType target) : m_Target(target) {}
  virtual ~PhaseEnterMessage() = default;
  BFIngamePhaseType Target() const { return m_Target; }

 private:
  BFIngamePhaseType m_Target;
};

class InputIdleEnterMessage : public PhaseEnterMessage {
 public:
  InputIdleEnterMessage() : PhaseEnterMessage(BFIngamePhaseType::InputIdle) {}
};

class EndGameEnterMessage : public PhaseEnterMessage {
 public:
  explicit EndGameEnterMessage(bool allMissionsComplete)
      : PhaseEnterMessage(BFIngamePhaseType::EndGame), AllMissionsComplete(allMissionsComplete) {}
  bool AllMissionsComplete;
};

// The argument of the demonstration board's phase triggers; nothing creates one.
class PhaseTriggerArgs {
 public:
  explicit PhaseTriggerArgs(BFIngamePhaseType target) : m_Target(target) {}
  BFIngamePhaseType Target() const { return m_Target; }

 private:
  BFIngamePhaseType m_Target;
};
