// The development build's frame-rate overlay: what it shows after ten frames, and where, as the
// window's size changes.
#include "game/devtools/fps_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/device.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "game/core/ui_root.h"
#include "game/toolkit/screen_layout.h"
#include "tests/support/engine_fixture.h"

namespace {

class FpsOverlayTest : public engine::testing::EngineTest {
 protected:
  FpsOverlayTest() {
    BFScreenLayout::ResetForTests();
    engine::Device::ResetForTests();
    clock().SetFrameDelta(0.02);
  }
  ~FpsOverlayTest() override {
    m_Engine.reset();
    BFScreenLayout::ResetForTests();
    engine::Device::ResetForTests();
  }
};

TEST_F(FpsOverlayTest, ItShowsTheRateOfTenFramesAtTheTopLeftOfAnyWindow) {
  BFFpsOverlay* overlay = BFFpsOverlay::Install();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(BFFpsOverlay::Install(), overlay) << "one per process";
  engine().RunFrames(9);
  EXPECT_EQ(overlay->TextLabel()->Text(), "") << "nothing before ten frames";
  engine().RunFrames(1);
  EXPECT_EQ(overlay->TextLabel()->Text(), "50.00, V : 0");
  BFUIRoot::Create();
  for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Device::SetResolution(w, h, false);
    engine().RunFrames(1);
    EXPECT_EQ(overlay->GetTransform()->Parent(), BFUIRoot::Get()->GetTransform());
    const float perPixel = BFUIRoot::Get()->UIRoot()->PixelSizeAdjustment();
    const engine::Vector3 at = overlay->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, -BFScreenLayout::GetVirtualScreenWidth() * 0.5f);
    EXPECT_FLOAT_EQ(at.y, BFScreenLayout::GetVirtualScreenHeight() * 0.5f) << "no banner";
    EXPECT_FLOAT_EQ(overlay->GetTransform()->LocalScale().x, perPixel) << "150 x 50 screen pixels on any window";
  }
}

// The box hangs from the object's origin with the rate just inside its left edge, whatever the
// pivots do to the positions the layout gives.
TEST_F(FpsOverlayTest, TheBoxHangsFromTheOriginWithTheRateInsideItsLeftEdge) {
  BFFpsOverlay* overlay = BFFpsOverlay::Install();
  engine::Panel* panel = overlay->GetGameObject()->GetComponent<engine::Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Depth(), 5001) << "over the letterbox bars";
  engine::Transform* boxObject = overlay->GetTransform()->Find("Box");
  ASSERT_NE(boxObject, nullptr);
  auto* box = boxObject->GetGameObject()->GetComponent<engine::Sprite>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetPivot(), engine::Pivot::TopLeft);
  EXPECT_EQ(boxObject->LocalPosition(), engine::Vector3(0, -5, 0)) << "5 below the top";
  EXPECT_EQ(box->Width(), 150);
  EXPECT_EQ(box->Height(), 50);
  engine::Label* text = overlay->TextLabel();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetTransform()->Parent(), boxObject);
  EXPECT_EQ(text->GetPivot(), engine::Pivot::Left);
  EXPECT_EQ(text->GetTransform()->LocalPosition(), engine::Vector3(8, -25, 0)) << "mid-height, 8 inside the edge";
  ASSERT_NE(overlay->CheckerLabel(), nullptr);
  EXPECT_EQ(overlay->CheckerLabel()->GetPivot(), engine::Pivot::Center);
}

// The per-second count shows beside the averaged rate: the frames of each whole second, in the
// screen's top centre whatever the window and the banner.
TEST_F(FpsOverlayTest, ItShowsTheFramesOfEachSecondAtTheTopCentre) {
  // Frames of 1/64 s add up to exactly one second.
  clock().SetFrameDelta(1.0 / 64);
  BFFpsOverlay* overlay = BFFpsOverlay::Install();
  ASSERT_NE(overlay->CheckerLabel(), nullptr);
  engine().RunFrames(63);
  EXPECT_EQ(overlay->CheckerLabel()->Text(), "FPS : 0") << "nothing before a whole second";
  engine().RunFrames(1);
  EXPECT_EQ(overlay->CheckerLabel()->Text(), "FPS : 64");
  BFUIRoot::Create();
  BFScreenLayout::SetBannerHeight(100);
  for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Device::SetResolution(w, h, false);
    engine().RunFrames(1);
    const float perPixel = BFUIRoot::Get()->UIRoot()->PixelSizeAdjustment();
    // In the UI root's units: the overlay's position plus the field's, scaled to screen pixels.
    const engine::Vector3 self = overlay->GetTransform()->LocalPosition();
    const engine::Vector3 at = overlay->CheckerLabel()->GetTransform()->LocalPosition();
    EXPECT_NEAR(self.x + at.x * perPixel, 0.0f, 1e-3f) << "centred";
    EXPECT_NEAR(self.y + at.y * perPixel, BFScreenLayout::GetVirtualScreenHeight() * 0.5f - (2 + 10) * perPixel, 1e-3f)
        << "2 pixels below the screen's top, above the banner's offset";
  }
}

}  // namespace
