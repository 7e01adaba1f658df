#pragma once
// The game's way into a stage: the stage-enter popup, the enter request to the game server, the
// launch record built from its answer (or from a stored play) and the switch to the InGame scene.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "game/screens/common/stage_entry.h"
#include "game/stage/stage_launch_source.h"

class BFStageEntryService final : public IBFStageEntry, public IBFStageLaunchPopups {
 public:
  void OpenEnterPopup(int32_t level) override;
  void OpenInfiniteEnterPopup() override;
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

// Opens the stage-enter popup of the account's kind for the level (with its close button, over a
// locked background); its Play hands the player's choice to play. False, logged, when it does
// not open.
bool BFOpenStageEnterPopup(int32_t level,
                           std::function<void(uint32_t weapon, std::vector<uint32_t> boosts, uint32_t freeBoost)> play);
// The end of an entry begun at that popup: it closes once the stage switch began; otherwise its
// Play takes a touch again.
void BFEndStageEnterPopup(bool switched);

// Entry from inside a running stage (the clear popup's next stage, the failed popup's retry): the
// stage-enter popup of the request's mode and level; its Play sends the enter request and a launch
// record restarts the InGame scene in place (`isRetry`: one more try of the same stage). A
// refused answer (after its popup) or the popup's close leaves the stage. False, with the stage
// left, when the popup does not open.
bool BFOpenInPlaceEnterPopup(const BFStageLaunchRequest& request, bool isRetry, bool isGiveUp = false);

// The lobby's Play once every stage is cleared: the stage-enter popup of the infinite stage at
// its saved level, its Play entering it.
bool BFOpenInfiniteEnterPopup();

// Makes the game's entry (a fresh one each call), installs it as IBFStageEntry and registers the
// stage-enter popups' templates.
void BFInstallStageEntry();
