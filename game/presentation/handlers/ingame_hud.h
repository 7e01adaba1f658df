#pragma once
// The in-game screen as the board's presentation sees it: beside the anchors the stage needs,
// the head-up display's counters and icons that flights land on and gimmicks change. The screen
// (BFUIIngameMain) implements it; the scene hands it to the board effects at set-up.
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "game/stage/ingame_screen.h"

class IBFIngameHud : public IIngameScreen {
 public:
  // --- the mission icons; zero positions and sizes without them ---
  virtual engine::Vector3 GetMissionIconObjectWorldPos(int32_t index) const = 0;
  virtual engine::Vector3 GetMissionIconSize(int32_t index) const = 0;
  virtual void IncMissionIconObjectCount(int32_t index) = 0;
  virtual void IncMissionIconObjectMaxCount(int32_t index) = 0;
  virtual void SetActiveMissionIconAll(bool active) = 0;

  // --- the moves; zero positions without the top bar ---
  virtual engine::Vector3 GetMoveTurnIconWorldPos() const = 0;
  virtual engine::Vector3 GetMoveTurnLabelWorldPos() const = 0;
  virtual void DecMoveTurnCount() = 0;
  virtual void IncMoveTurnCount(int32_t n) = 0;
  virtual void PlayIncMoveTurnAnim() = 0;

  // --- gold and grade points ---
  virtual engine::Vector3 GetRewardGoldIconWorldPos() const = 0;
  virtual void AddRewardGold(int32_t n) = 0;
  virtual void AddGradePoint(int32_t n) = 0;

  // --- the character panel; nothing happens without one ---
  // False without a panel or when a state was already set this frame.
  virtual bool SetCharacterUseSkill() = 0;
  virtual void ShowTalkBalloon(const std::string& text) = 0;

  virtual void SetActiveStartGameLocker(bool active) = 0;
};
