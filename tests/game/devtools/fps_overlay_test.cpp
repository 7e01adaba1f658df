// The development build's frame-rate overlay: what it shows after ten frames, and where, as the
// window's size changes.
#include "game/devtools/fps_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/device.h"
#include "engine/ui/label.h"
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
    EXPECT_FLOAT_EQ(at.y, BFScreenLayout::GetVirtualScreenHeight() * 0.5f - 5 * perPixel);
    EXPECT_FLOAT_EQ(overlay->GetTransform()->LocalScale().x, perPixel) << "150 x 50 screen pixels on any window";
  }
}

}  // namespace
