#pragma once
// The one way into a stage from outside the InGame scene: the Intro (a new player's first
// stage, a resumed stage), the lobby's Play and the stage-enter popup go through it. The game
// installs its implementation at start-up; tests install fakes.
#include <cstdint>
#include <functional>
#include <span>

#include "game/stage/stage_launcher.h"

class IBFStageEntry {
 public:
  virtual ~IBFStageEntry() = default;

  // Opens the stage-enter popup of a normal stage; its Play enters the stage through EnterStage.
  virtual void OpenEnterPopup(int32_t level) = 0;
  // Once every stage is cleared: the infinite stage's enter popup at its saved level.
  virtual void OpenInfiniteEnterPopup() = 0;
  // Sends the stage's enter request; on its answer builds the launch record and switches to the
  // InGame scene. A refusal shows its popup. `done` runs once, with whether the switch began.
  virtual void EnterStage(const BFStageLaunchRequest& request, bool delayedLoading, std::function<void(bool)> done) = 0;
  // Switches to the InGame scene with an interrupted stage's record. False, with the snapshot
  // cleared, when the bytes are refused.
  virtual bool ResumeStage(std::span<const uint8_t> snapshot) = 0;

  // Null until the game installs one.
  static IBFStageEntry* Get();
  static void Set(IBFStageEntry* entry);
};
