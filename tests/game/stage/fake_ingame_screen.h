/*
 * Answers position queries with constants whose x differs per getter, so a test can tell which one
 * supplied a recorded position. The two lookups by uid also put the uid in y: uid 5 gives (9, 5,
 * 0) from the panel and (8, 5, 0) from the screen.
 */
#pragma once
// An in-game screen and board layout that answer fixed, recognisable positions.
#include "game/pipeline/board_layout.h"
#include "game/stage/ingame_screen.h"

#include <memory>

class FakeActorPanel : public IIngameActorPanel {
 public:
  engine::Vector3 GetCenterSkillIconObjectWorldPos() const override { return {6, 0, 0}; }
  engine::Vector3 GetRandomItemIconObjectWorldPosBySKillRefUID(uint32_t uid) const override {
    return {9, static_cast<float>(uid), 0};
  }
  engine::Vector3 GetRandomSkillIconWorldPosition() const override { return {7, 0, 0}; }
};

class FakeIngameScreen : public IIngameScreen {
 public:
  std::unique_ptr<FakeActorPanel> Panel = std::make_unique<FakeActorPanel>();

  // Index 0 alone has a panel, and other indexes give null. The screen keeps ownership.
  IIngameActorPanel* GetUIActorObject(int32_t index) const override { return index == 0 ? Panel.get() : nullptr; }
  engine::Vector3 GetCenterTargetWorldPosition() const override { return {1, 2, 3}; }
  engine::Vector3 GetCenterItemIconObjectWorldPosBySKillRefUID(uint32_t uid) const override {
    return {8, static_cast<float>(uid), 0};
  }
  engine::Vector3 GetSkillStartWorldPos() const override { return {11, 0, 0}; }
};

// Cells 100 units wide, rows growing downward, cell (0, 0) at the origin.
class FakeBoardLayout : public BFBoardLayout {
 public:
  FakeBoardLayout() { SetGrid(1, 1, 100, 100); }
};
