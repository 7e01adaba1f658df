#pragma once
// The game's way into a stage: the stage-enter popup, the enter request to the game server, the
// launch record built from its answer (or from a stored play) and the switch to the InGame scene.
#include <cstdint>
#include <functional>
#include <span>

#include "game/ingame/stage_launch_source.h"
#include "game/scenes/stage_entry.h"

class BFStageEntryService final : public IBFStageEntry, public IBFStageLaunchPopups {
 public:
  void OpenEnterPopup(int32_t level) override;
  // One request at a time: a call while one is unanswered sends nothing and answers false.
  void EnterStage(const BFStageLaunchRequest& request, bool delayedLoading, std::function<void(bool)> done) override;
  bool ResumeStage(std::span<const uint8_t> snapshot) override;

  void ShowStaminaShort() override;
  void ShowRequestFailed() override;

  bool IsEntering() const { return m_Entering; }

 private:
  bool SwitchToStage(std::shared_ptr<StageStartInfo> info, bool delayedLoading);

  BFStageLaunchSource m_Source;
  bool m_Entering = false;
};

// Makes the game's entry (a fresh one each call), installs it as IBFStageEntry and registers the
// stage-enter popups' templates.
void BFInstallStageEntry();
