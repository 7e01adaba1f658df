/*
 * Checks the conversion from device pixels to the virtual screen built on a 720x1280 design, and
 * the letterbox bars drawn beside the layout. Taller screens keep the width of 720 and gain
 * height; wider ones keep the height of 1280 and gain width. Layout state is static, so the
 * fixture resets it before and after each test.
 */
#include "game/toolkit/screen_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "tests/support/engine_fixture.h"

namespace {

class ScreenLayoutTest : public engine::testing::EngineTest {
 protected:
  ScreenLayoutTest() { BFScreenLayout::ResetForTests(); }
  ~ScreenLayoutTest() override {
    // Destroys the engine's objects before the static state is reset.
    m_Engine.reset();
    BFScreenLayout::ResetForTests();
    engine::Device::ResetForTests();
  }
};

}  // namespace

TEST_F(ScreenLayoutTest, VirtualSizeAndNotchForATallPhoneATabletAndADesktopWindow) {
  struct Case {
    const char* shape;
    int w, h, notch;
    int virtualW, virtualH, virtualNotch, safe, withoutNotches;
  };
  // The tall phone's notch is 88 * 1560 / 2340 = 58.67, cut to 58; the safe height takes it off
  // once (1502) and the last column twice (1444). The desktop width, 1280 * 1280 / 720 = 2275.56,
  // is rounded to 2276 instead, while its notch of 53.33 becomes 53.
  const Case cases[] = {
      {"tall phone", 1080, 2340, 88, 720, 1560, 58, 1502, 1444},
      {"design shape", 1080, 1920, 0, 720, 1280, 0, 1280, 1280},
      {"tablet", 1536, 2048, 0, 960, 1280, 0, 1280, 1280},
      {"desktop window", 1280, 720, 0, 2276, 1280, 0, 1280, 1280},
      {"desktop window with a notch value", 1280, 720, 30, 2276, 1280, 53, 1227, 1174},
  };
  BFScreenLayout::Initialize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    engine::Device::SetResolution(c.w, c.h, false);
    BFScreenLayout::SetNotchHeight(c.notch);
    EXPECT_EQ(BFScreenLayout::HasNotch(), c.notch != 0);
    EXPECT_EQ(BFScreenLayout::GetVirtualScreenWidth(), c.virtualW);
    EXPECT_EQ(BFScreenLayout::GetVirtualScreenHeight(), c.virtualH);
    EXPECT_EQ(BFScreenLayout::GetNotchHeight(), c.virtualNotch);
    EXPECT_EQ(BFScreenLayout::GetSafeScreenHeight(), c.safe);
    EXPECT_EQ(BFScreenLayout::GetScreenHeightWithoutNotches(), c.withoutNotches);
  }
}

TEST_F(ScreenLayoutTest, BannerHeightIsVirtualWithARootAndIgnoresAnUnchangedValue) {
  engine::Device::SetResolution(1080, 2340, false);
  // 87 layout units in device pixels, which is 130.5.
  const float banner = 2340.0f / 1560.0f * 87.0f;
  BFScreenLayout::SetBannerHeight(banner);
  EXPECT_EQ(BFScreenLayout::BannerHeight(), 130) << "no root: in screen pixels";
  EXPECT_EQ(BFScreenLayout::GetUIScaleFactor(), 1.0f);

  BFUIRoot::Create();
  BFScreenLayout::SetBannerHeight(banner);
  EXPECT_EQ(BFScreenLayout::BannerHeight(), 130) << "the same value changes nothing";
  // Passing through 0 makes the next call a real change, so the banner is converted with the root
  // now present.
  BFScreenLayout::SetBannerHeight(0);
  EXPECT_EQ(BFScreenLayout::BannerHeight(), 0);
  BFScreenLayout::SetBannerHeight(banner);
  EXPECT_EQ(BFScreenLayout::BannerHeight(), 87);
  // 0.0015625 is 2 / 1280, the root scale at which the factor is 1.
  BFUIRoot::Get()->GetTransform()->SetLocalScale({0.0015625f, 0.0015625f, 0.0015625f});
  EXPECT_FLOAT_EQ(BFScreenLayout::GetUIScaleFactor(), 1.0f);
  EXPECT_EQ(BFUILetterBox::Create(), nullptr) << "no template: no letterbox, no crash";
}

TEST_F(ScreenLayoutTest, TheLetterboxCoversWhatLiesBesideTheLayoutOnlyOnAWiderWindow) {
  // Has to come before the create call, which returns null when no template is registered.
  BFUILetterBox::RegisterTemplate();
  BFUILetterBox* box = BFUILetterBox::Create();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetGameObject()->GetComponent<engine::Panel>(), nullptr);
  EXPECT_EQ(box->GetGameObject()->GetComponent<engine::Panel>()->Depth(), 5000) << "above the loading screen";
  ASSERT_NE(box->m_LeftBar.Get(), nullptr);
  ASSERT_NE(box->m_RightBar.Get(), nullptr);
  EXPECT_EQ(box->m_LeftBar->GetColor(), engine::Color(0, 0, 0, 1));
  engine().Tick();
  EXPECT_FALSE(box->BarsShown()) << "nothing to draw in before there is a UI root";
  BFUIRoot::Create();
  struct Case {
    int w, h;
    bool shown;
    int barWidth;  // layout pixels, one more on each side
  };
  // A bar fills half the width beyond 720 plus 2 pixels. The tablet is 960 wide: 240 / 2 + 2 =
  // 122. At 2560x1080 the width is 3034: 2314 / 2 + 2 = 1159.
  const Case cases[] = {
      {1536, 2048, true, 122}, {720, 1280, false, 0}, {1080, 2340, false, 0}, {2560, 1080, true, 1159}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Device::SetResolution(c.w, c.h, false);
    // The bars follow a new resolution on the next tick, not when it is set.
    engine().Tick();
    EXPECT_EQ(box->GetTransform()->Parent(), BFUIRoot::Get()->GetTransform()) << "it joins the root";
    EXPECT_EQ(box->BarsShown(), c.shown);
    if (!c.shown) continue;
    const engine::Sprite* left = box->m_LeftBar.Get();
    const engine::Sprite* right = box->m_RightBar.Get();
    EXPECT_EQ(left->Width(), c.barWidth);
    EXPECT_GE(left->Height(), BFScreenLayout::GetVirtualScreenHeight());
    // The inner edges overlap the 720-wide layout's by a pixel; the outer ones reach the screen's.
    const float centre = right->GetTransform()->LocalPosition().x;
    // The layout's edge lies at 360, so 359 is the one pixel overlap. On the tablet the centre is
    // 359 + 61 = 420 and the outer edge 481, just past the screen's 480.
    EXPECT_FLOAT_EQ(centre - c.barWidth * 0.5f, 359.0f);
    EXPECT_GE(centre + c.barWidth * 0.5f, BFScreenLayout::GetVirtualScreenWidth() * 0.5f);
    EXPECT_FLOAT_EQ(left->GetTransform()->LocalPosition().x, -centre);
  }
}
