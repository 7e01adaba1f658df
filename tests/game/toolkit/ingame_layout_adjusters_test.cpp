/*
 * Checks two components that follow the layout: one scales an object by safe height and board line
 * count, the other copies a target's height into a panel's clip offset. Both are driven by direct
 * update calls, not by frames. The scale needs a UI root, while the clip remembers its last
 * applied target and skips equal ones.
 */
#include "game/toolkit/ingame_layout_adjusters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/device.h"
#include "engine/ui/panel.h"
#include "game/core/ui_root.h"
#include "game/toolkit/screen_layout.h"
#include "tests/support/engine_fixture.h"

namespace {

class AdjustersTest : public engine::testing::EngineTest {
 protected:
  // The engine goes first, so its objects are gone before the static layout and device state is
  // reset.
  ~AdjustersTest() override {
    m_Engine.reset();
    BFScreenLayout::ResetForTests();
    engine::Device::ResetForTests();
  }
};

}  // namespace

TEST_F(AdjustersTest, ScaleFollowsTheSafeHeightAndTheBoardSize) {
  auto* adjust = engine::GameObject::Create("character")->AddComponent<BFUIScaleAdjustInResolution>();
  engine::Device::SetResolution(720, 1330, false);
  adjust->UpdateScale();
  EXPECT_EQ(adjust->GetTransform()->LocalScale().x, 1.0f) << "no root: unchanged";

  BFUIRoot::Create();
  struct Case {
    int height, lines;
    float scale;
  };
  // The values fit a clamped line over heights 1280 to 1380, rising to 0.75 from 0.65 for 10 lines
  // and from 0.57 for 9. At 1330, halfway, 9 lines give 0.57 + 0.5 * 0.18 = 0.66.
  for (const Case& c : {Case{1330, 10, 0.70f}, Case{1330, 9, 0.66f}, Case{1280, 10, 0.65f}, Case{1200, 9, 0.57f},
                        Case{1380, 10, 0.75f}, Case{1600, 9, 0.75f}}) {
    SCOPED_TRACE(std::to_string(c.height) + " high, " + std::to_string(c.lines) + " lines");
    engine::Device::SetResolution(720, c.height, false);
    adjust->SetBoardLineCount(c.lines);
    adjust->UpdateScale();
    EXPECT_NEAR(adjust->GetTransform()->LocalScale().y, c.scale, 1e-5);
  }
  // Equal heights: no range to divide by.
  adjust->m_MaxScaleHeight = adjust->m_MinScaleHeight;
  // The last case left the scale at 0.75, so the 1.0 below is written by this call.
  adjust->UpdateScale();
  EXPECT_EQ(adjust->GetTransform()->LocalScale().x, 1.0f);
  EXPECT_FALSE(std::isnan(adjust->ScaleFor(1280)));
}

TEST_F(AdjustersTest, TheBackgroundClipMovesOnlyWhenItsTargetDoes) {
  engine::Device::SetResolution(720, 1280, false);
  engine::GameObject* board = engine::GameObject::Create("board");
  auto* panel = engine::GameObject::Create("bg")->AddComponent<engine::Panel>();
  auto* adjust = engine::GameObject::Create("adjust")->AddComponent<BFUIIngameMultiBGPosAdjust>();
  adjust->m_BoardOffsetTransform = board;
  adjust->m_Panel = panel;
  panel->SetClipOffset({5, 9});
  adjust->UpdatePosition();
  EXPECT_EQ(panel->ClipOffset().y, 9) << "a target of 0 equals the applied 0";
  board->GetTransform()->SetLocalPosition({0, 30, 0});
  adjust->UpdatePosition();
  EXPECT_EQ(panel->ClipOffset().x, 5);
  EXPECT_EQ(panel->ClipOffset().y, 30);
  panel->SetClipOffset({5, 12});
  adjust->UpdatePosition();
  EXPECT_EQ(panel->ClipOffset().y, 12) << "another writer's change survives an unchanged target";
  // The target is still 30, so only the forced update can replace the 12.
  adjust->SetAdjustY(0);
  adjust->UpdatePosition();
  EXPECT_EQ(panel->ClipOffset().y, 30) << "SetAdjustY forces the next update";
}
