/*
 * Checks the components that fit sprites, scroll views and anchored widgets around the notch and
 * the ad banner. Each test sets up a screen first, then fills in a component's fields and calls
 * its fit method directly. Expected sizes are in layout units, where a 1080x2340 screen is
 * 720x1560, 280 higher than the 1280 design. Repeated fits must start from the original size, not
 * from the last result.
 */
#include "game/toolkit/notch_fitting.h"

#include <gtest/gtest.h>

#include "engine/core/device.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/toolkit/screen_layout.h"
#include "tests/support/engine_fixture.h"

namespace {

class NotchFittingTest : public engine::testing::EngineTest {
 protected:
  // The root has to exist before a banner height is set: the height is converted to layout units
  // when it is stored, and without a root it stays in screen pixels.
  NotchFittingTest() {
    BFScreenLayout::ResetForTests();
    BFUIRoot::Create();
  }
  ~NotchFittingTest() override {
    m_Engine.reset();
    BFScreenLayout::ResetForTests();
    engine::Device::ResetForTests();
  }
  // Takes the notch in device pixels but the banner in layout units. The resolution must be set
  // first, because the virtual height is derived from it.
  void Screen(int w, int h, int notch, float bannerVirtual) {
    engine::Device::SetResolution(w, h, false);
    BFScreenLayout::SetNotchHeight(notch);
    const float virtualH = static_cast<float>(BFScreenLayout::GetVirtualScreenHeight());
    // Turns the banner back into the device pixels the setter expects: 2340 / 1560 * 87 = 130.5,
    // which reads back as 87.
    BFScreenLayout::SetBannerHeight(bannerVirtual > 0 ? static_cast<float>(h) / virtualH * bannerVirtual : 0.0f);
  }
  engine::Sprite* Sprite(int height) {
    auto* s = engine::GameObject::Create("bg")->AddComponent<engine::Sprite>();
    s->SetDimensions(720, height);
    return s;
  }
};

}  // namespace

// The background stretches into the extra height, less the notch and the banner where asked.
TEST_F(NotchFittingTest, SpriteResizerForATallPhoneATabletAndADesktopWindow) {
  struct Case {
    const char* shape;
    int w, h, notch;
    float banner;
    bool notchFit, bannerFit, top;
    int height;
    float offsetY;
  };
  // On the tall phone 2340 * 720 / 1080 gives 1560, and the 88 pixel notch becomes 58.67, cut to
  // 58. With the banner flag alone the height stays 1560 and the offset moves by half the banner,
  // up or down by the top flag. With both flags the height is 1560 - 58 - 87 = 1415 and the offset
  // is 14.5. The tablet and the desktop window have a virtual height of 1280, so nothing
  // stretches.
  const Case cases[] = {
      {"tall phone", 1080, 2340, 0, 0, false, false, true, 1560, 0},
      {"tall phone, banner only moves", 1080, 2340, 0, 87, false, true, true, 1560, 43.5f},
      {"tall phone, banner at the bottom", 1080, 2340, 0, 87, false, true, false, 1560, -43.5f},
      {"tall phone with a notch", 1080, 2340, 88, 87, true, true, true, 1560 - 58 - 87, -(58 - 87) * 0.5f},
      {"tablet", 1536, 2048, 0, 0, true, true, true, 1280, 0},
      {"desktop window", 1280, 720, 0, 0, true, false, true, 1280, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    Screen(c.w, c.h, c.notch, c.banner);
    engine::GameObject* object = engine::GameObject::Create("resizer");
    engine::GameObject* offset = engine::GameObject::Create("offset");
    // Inactive while its fields are filled in, so that nothing run on activation meets a
    // half-configured component.
    object->SetActive(false);
    auto* resizer = object->AddComponent<BFSpriteResizer>();
    resizer->m_Sprite = Sprite(1280);
    resizer->m_OffsetTransform = offset;
    resizer->m_AdjustIPhoneXPos = c.notchFit;
    resizer->m_AdsBannerAdjustPos = c.bannerFit;
    resizer->m_IsTopPosScrollView = c.top;
    object->SetActive(true);
    resizer->Fit();
    EXPECT_EQ(resizer->m_Sprite->Height(), c.height);
    EXPECT_FLOAT_EQ(offset->GetTransform()->LocalPosition().y, c.offsetY);
  }
}

TEST_F(NotchFittingTest, ScrollViewRegionAndTheBannerStrip) {
  Screen(1080, 2340, 0, 87);
  engine::GameObject* viewObject = engine::GameObject::Create("view");
  // The clip region's fourth component, read below as w, is the height, here 1000; the width is
  // the third.
  viewObject->AddComponent<engine::Panel>()->SetClipRegion({0, 0, 720, 1000});
  auto* view = viewObject->AddComponent<engine::ScrollView>();
  engine::GameObject* offset = engine::GameObject::Create("offset");
  engine::GameObject* object = engine::GameObject::Create("resizer");
  object->SetActive(false);
  auto* resizer = object->AddComponent<BFScrollViewResizer>();
  resizer->m_ScrollView = view;
  resizer->m_OffsetTransform = offset;
  resizer->m_AdjustIPhoneXPos = true;
  resizer->m_AdsBannerAdjustPos = true;
  resizer->m_IsTopPosScrollView = false;
  object->SetActive(true);
  resizer->UpdateScrollviewRegion();
  // The base 1000 grows by the 280 of extra screen height and loses the 87 of the banner, which
  // makes 1193.
  EXPECT_FLOAT_EQ(view->GetPanel()->ClipRegion().w, 1000 + 280 - 87);
  EXPECT_FLOAT_EQ(offset->GetTransform()->LocalPosition().y, 43.5f) << "up by half the banner, top or not";
  resizer->UpdateScrollviewRegion();
  EXPECT_FLOAT_EQ(view->GetPanel()->ClipRegion().w, 1000 + 280 - 87) << "from the base height, not compounding";

  engine::GameObject* stripObject = engine::GameObject::Create("strip");
  auto* strip = stripObject->AddComponent<BFUIIngameBannerBG>();
  strip->m_BGSpriteForNotch = Sprite(10);
  strip->Fit();
  EXPECT_TRUE(strip->m_BGSpriteForNotch->Enabled());
  // 20 more than the banner's 87; the sprite's own height of 10 is replaced.
  EXPECT_EQ(strip->m_BGSpriteForNotch->Height(), 107);
  BFScreenLayout::SetBannerHeight(0);
  strip->Fit();
  EXPECT_FALSE(strip->m_BGSpriteForNotch->Enabled());
}

// Anchored to the screen of the root or the clip of the panel above; objects moved out of the
// notch and the banner; the background stretched over both, from the height it had first.
TEST_F(NotchFittingTest, AnchorControllerForTheRootAPanelAndTheNotchAndBanner) {
  Screen(1080, 2340, 88, 87);
  BFUIRoot* root = BFUIRoot::Get();
  ASSERT_TRUE(root);
  // No frame runs in this test, so the root's scale is brought up to date by hand before anything
  // is anchored to it.
  root->GetComponent<engine::UIRoot>()->UpdateScale();
  engine::GameObject* screen = engine::GameObject::Create("screen", root->GetTransform());
  auto* full = screen->AddComponent<engine::Sprite>();
  auto* anchor = screen->AddComponent<BFUIWidgetAnchorController>();
  anchor->m_Widget = full;
  anchor->m_AdjustIPhoneXPos = true;
  anchor->m_AdjustTargetObject = engine::GameObject::Create("top bar", root->GetTransform());
  anchor->m_BannerAdjustPos = true;
  anchor->m_AdjustBannerTransform = engine::GameObject::Create("above banner", root->GetTransform());
  engine::Sprite* bg = Sprite(100);
  anchor->m_BGSpriteForNotch = bg;
  anchor->Fit();
  // The second fit must change nothing. If offsets piled up, the bar would end at -116, the banner
  // object at 174 and the background at 390.
  anchor->Fit();
  EXPECT_EQ(anchor->AnchorTarget(), root->GetGameObject());
  // The anchored widget itself still covers the notch and banner areas; only the objects assigned
  // to the adjust fields make room for them.
  EXPECT_EQ(full->Height(), 1560) << "the root's whole screen";
  EXPECT_EQ(full->Width(), 720);
  EXPECT_EQ(anchor->m_AdjustTargetObject->GetTransform()->LocalPosition().y, -58) << "down out of the notch";
  EXPECT_EQ(anchor->m_AdjustBannerTransform->GetTransform()->LocalPosition().y, 87) << "up above the banner";
  EXPECT_EQ(bg->Height(), 100 + 58 + 87);

  engine::GameObject* area = engine::GameObject::Create("area", root->GetTransform());
  auto* panel = area->AddComponent<engine::Panel>();
  panel->SetClipping(engine::Clipping::SoftClip);
  panel->SetClipRegion({0, 0, 400, 300});
  engine::GameObject* inner = engine::GameObject::Create("inner", area->GetTransform());
  auto* clipped = inner->AddComponent<engine::Sprite>();
  auto* toPanel = inner->AddComponent<BFUIWidgetAnchorController>();
  toPanel->m_Widget = clipped;
  toPanel->m_FindTargetType = FindTargetType::Panel;
  // Anchored to the root this sprite would become 720x1560, so 400x300 can only come from the clip
  // region of the panel above it.
  toPanel->Fit();
  EXPECT_EQ(toPanel->AnchorTarget(), area);
  EXPECT_EQ(clipped->Width(), 400);
  EXPECT_EQ(clipped->Height(), 300);
}
