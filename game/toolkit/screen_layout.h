#pragma once
// The real screen turned into the virtual size the 720 x 1280 layout works in, and the two heights
// the fitting components make room for: the display cut-out at the top and the advert banner.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Sprite;
}

class BFScreenLayout {
 public:
  static void Initialize();
  static bool IsInitialized();
  static bool HasNotch();
  // The platform's cut-out height in physical pixels (0 unless the platform reports one).
  static void SetNotchHeight(int32_t physicalPixels);
  static int32_t GetVirtualScreenHeight();
  static int32_t GetVirtualScreenWidth();
  // In virtual pixels.
  static int32_t GetNotchHeight();
  static int32_t GetSafeScreenHeight();
  static int32_t GetScreenHeightWithoutNotches();
  // Physical pixels; an unchanged value is ignored.
  static void SetBannerHeight(float physicalPixels);
  static int32_t BannerHeight();
  // 2 / 1280 over the UI root's scale; 1 without a root.
  static float GetUIScaleFactor();
  static void ResetForTests();
};

// The letterbox bars' object, made once at start-up. On a screen wider than the design's 9:16 the
// bars cover what lies beside the 720-wide layout, over every screen and popup; on a narrower
// screen they are hidden. It joins the program's UI root once there is one, and follows every
// change of the window's size.
class BFUILetterBox : public engine::Cloneable<BFUILetterBox> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/UI Letterbox";
  // Its panel is above the loading screen and the popups.
  static constexpr const char* TemplateFile = "ui/boot/letterbox.json";
  // nullptr when the template or its component is missing.
  static BFUILetterBox* Create();
  // The template: a panel and the two bars, from the file.
  static bool RegisterTemplate();

  engine::Ref<engine::Sprite> m_LeftBar;
  engine::Ref<engine::Sprite> m_RightBar;

  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit();
  bool BarsShown() const;

 protected:
  VELMIRA_REFS(m_LeftBar, m_RightBar);
};
