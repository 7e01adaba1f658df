/*
 * Converts physical screen measures to virtual pixels and keeps the letterbox bars in step with
 * them. One static state holds the notch and the banner. The notch is stored in physical pixels
 * and converted on each read, so it follows the window's size; the banner is converted when it is
 * set. The virtual size grows in one direction only: height on screens narrower than the design,
 * width on wider ones. BFUILetterBox reads both sizes every frame to place its bars.
 */
#include "game/toolkit/screen_layout.h"

#include <cmath>

#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/core/app_environment.h"
#include "game/core/ui_root.h"
#include "game/toolkit/ui_template_file.h"

namespace {
struct State {
  bool initialized = false;
  // Physical pixels, as is bannerRaw; banner is the converted value that readers get.
  int32_t notch = 0;
  int32_t banner = 0;
  float bannerRaw = 0;
};
State& S() {
  static State s;
  return s;
}
// Halves go to the even integer (the default rounding mode).
int32_t RoundHalfEven(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
// A zero height gives 0, which makes both virtual sizes fall back to the design's.
float Aspect(float w, float h) { return h != 0 ? w / h : 0.0f; }
}  // namespace

void BFScreenLayout::Initialize() {
  if (S().initialized) return;
  // The first call clears the notch, so SetNotchHeight has to come after it. Later calls change
  // nothing.
  S().notch = 0;
  S().initialized = true;
}

bool BFScreenLayout::IsInitialized() { return S().initialized; }
bool BFScreenLayout::HasNotch() { return S().notch != 0; }
void BFScreenLayout::SetNotchHeight(int32_t physicalPixels) { S().notch = physicalPixels; }

int32_t BFScreenLayout::GetVirtualScreenHeight() {
  const float dw = static_cast<float>(BFAppEnvironment::DesignWidth());
  const float dh = static_cast<float>(BFAppEnvironment::DesignHeight());
  const float screen =
      Aspect(static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight()));
  // With a 720 x 1280 design, a 1080 x 2400 screen has an aspect of 0.45 against 0.5625, giving
  // 720 / 0.45 = 1600. Wider screens keep 1280.
  if (dw / dh > screen && screen > 0) return RoundHalfEven(dw / screen);
  return static_cast<int32_t>(dh);
}

int32_t BFScreenLayout::GetVirtualScreenWidth() {
  const float dw = static_cast<float>(BFAppEnvironment::DesignWidth());
  const float dh = static_cast<float>(BFAppEnvironment::DesignHeight());
  const float screen =
      Aspect(static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight()));
  // A 1200 x 1600 screen has an aspect of 0.75, giving 0.75 * 1280 = 960. Narrower screens keep
  // 720.
  if (dw / dh < screen) return RoundHalfEven(screen * dh);
  return static_cast<int32_t>(dw);
}

int32_t BFScreenLayout::GetNotchHeight() {
  const int32_t screenHeight = engine::Device::ScreenHeight();
  const int32_t virtualHeight = GetVirtualScreenHeight();
  if (!HasNotch() || screenHeight <= 0 || virtualHeight == 0) return 0;
  // A cut-out of 120 pixels on a 2400-pixel screen 1600 virtual pixels high gives 80; fractions
  // are dropped.
  return static_cast<int32_t>(static_cast<float>(S().notch) / static_cast<float>(screenHeight) *
                              static_cast<float>(virtualHeight));
}

int32_t BFScreenLayout::GetSafeScreenHeight() { return GetVirtualScreenHeight() - GetNotchHeight(); }
// Takes the notch off both ends, so the remaining area stays centred: 1600 with a notch of 80
// leaves 1440.
int32_t BFScreenLayout::GetScreenHeightWithoutNotches() { return GetVirtualScreenHeight() - 2 * GetNotchHeight(); }

void BFScreenLayout::SetBannerHeight(float physicalPixels) {
  if (physicalPixels == S().bannerRaw) return;
  S().bannerRaw = physicalPixels;
  const int32_t screenHeight = engine::Device::ScreenHeight();
  if (physicalPixels <= 0 || screenHeight <= 0) {
    S().banner = 0;
    return;
  }
  // Without a UI root the banner stays in physical pixels. With one, 150 pixels on a 2400-pixel
  // screen 1600 virtual pixels high become 100.
  const float h = static_cast<float>(BFUIRoot::Get() ? GetVirtualScreenHeight() : screenHeight);
  S().banner = static_cast<int32_t>(physicalPixels * h / static_cast<float>(screenHeight));
}

int32_t BFScreenLayout::BannerHeight() { return S().banner; }

float BFScreenLayout::GetUIScaleFactor() {
  BFUIRoot* root = BFUIRoot::Get();
  if (!root) return 1.0f;
  const float scaleY = root->GetTransform()->LocalScale().y;
  // A root scaled for 1600 virtual pixels, 2 / 1600 = 0.00125, gives 1.25. A zero scale gives 1
  // instead of dividing by it.
  return scaleY != 0 ? 0.0015625f / scaleY : 1.0f;
}

void BFScreenLayout::ResetForTests() { S() = State{}; }

BFUILetterBox* BFUILetterBox::Create() {
  engine::GameObject* original = engine::Resources::Load(TemplatePath);
  if (!original) return nullptr;
  engine::GameObject* object = engine::Object::Instantiate(original);
  BFUILetterBox* box = object ? object->GetComponent<BFUILetterBox>() : nullptr;
  // A copy without the component would have no owner to remove it, so it is destroyed before null
  // is returned.
  if (!box && object) engine::Object::Destroy(object);
  return box;
}

bool BFUILetterBox::RegisterTemplate() {
  return bf_widgets::RegisterUiTemplateFile(TemplateFile, TemplatePath, [](engine::GameObject& root) {
    auto* box = root.AddComponent<BFUILetterBox>();
    auto bar = [&](const char* name) {
      engine::Transform* t = root.GetTransform()->Find(name);
      // A bar missing from the file leaves an empty reference, which Fit skips.
      return engine::Ref<engine::Sprite>(t ? t->GetGameObject()->GetComponent<engine::Sprite>() : nullptr);
    };
    box->m_LeftBar = bar("LeftBar");
    box->m_RightBar = bar("RightBar");
  });
}

void BFUILetterBox::Fit() {
  BFUIRoot* root = BFUIRoot::Get();
  engine::Transform* self = GetTransform();
  // Checked every frame because the box can exist before the root does. Position and scale are
  // reset after joining so the bars' coordinates are the root's virtual pixels, and the layer is
  // set on the children too.
  if (root && self->Parent() != root->GetTransform()) {
    self->SetParent(root->GetTransform(), false);
    self->SetLocalPosition({0, 0, 0});
    self->SetLocalScale({1, 1, 1});
    engine::SetLayerRecursive(GetGameObject(), engine::kUiLayer);
  }
  const int32_t designW = BFAppEnvironment::DesignWidth();
  const int32_t width = BFScreenLayout::GetVirtualScreenWidth(), height = BFScreenLayout::GetVirtualScreenHeight();
  // Without a root nothing is drawn in virtual pixels, so there is nothing to cover.
  const bool show = root != nullptr && width > designW;
  // A pixel more on each side, so no seam of the layout shows at the bars' inner edges.
  const int barW = (width - designW) / 2 + 2;
  // For a width of 960 the bars are 240 / 2 + 2 = 122 wide and centred at 360 - 1 + 61 = 420. Each
  // covers 359 to 481, one pixel past both the layout's edge at 360 and the screen's at 480.
  const float centre = designW * 0.5f - 1 + barW * 0.5f;
  const float side[2] = {-1, 1};
  engine::Sprite* bars[2] = {m_LeftBar.Get(), m_RightBar.Get()};
  for (int i = 0; i < 2; ++i) {
    engine::Sprite* bar = bars[i];
    if (!bar) continue;
    if (bar->GetGameObject()->ActiveSelf() != show) bar->GetGameObject()->SetActive(show);
    if (!show) continue;
    // Four extra pixels of height put two beyond the top and two beyond the bottom; unchanged
    // sizes are not set again.
    if (bar->Width() != barW || bar->Height() != height + 4) bar->SetDimensions(barW, height + 4);
    bar->GetTransform()->SetLocalPosition({side[i] * centre, 0, 0});
  }
}

// The left bar answers for both, since Fit switches them together.
bool BFUILetterBox::BarsShown() const {
  const engine::Sprite* bar = m_LeftBar.Get();
  return bar && bar->GetGameObject()->ActiveSelf();
}
