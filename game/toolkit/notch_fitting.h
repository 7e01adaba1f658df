#pragma once
// Components that stretch backgrounds and scroll areas into the height a taller screen adds, and
// move content out of the notch and the advert banner. They recompute every frame, so they follow
// a banner that is shown or hidden.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"

namespace engine {
class ScrollView;
class Sprite;
class Widget;
}  // namespace engine

enum class FindTargetType : int32_t { Root = 0, Panel = 1, Widget = 2 };

// Anchors a widget to the nearest UI root, panel or widget above it, moves objects out of the
// notch and the banner, and stretches a background over both.
class BFUIWidgetAnchorController : public engine::Cloneable<BFUIWidgetAnchorController> {
 public:
  // A child of `parent` (on the UI layer) holding an invisible widget anchored to the whole
  // screen, with `edge` as its pivot: the child's origin sits on that edge (or corner) of the
  // screen, so what is placed under it keeps its distance to that edge on any screen.
  static engine::GameObject* CreateEdgeAnchor(engine::GameObject& parent, const char* name, engine::Pivot edge);

  engine::Ref<engine::Widget> m_Widget;
  FindTargetType m_FindTargetType = FindTargetType::Root;
  bool m_AdjustIPhoneXPos = false;
  bool m_IsBottomAnchor = false;
  engine::Ref<engine::GameObject> m_AdjustTargetObject;
  float m_NotchMulFactor = 1;
  bool m_BannerAdjustPos = false;
  engine::Ref<engine::GameObject> m_AdjustBannerTransform;
  float m_BannerMulFactor = 1;
  engine::Ref<engine::Sprite> m_BGSpriteForNotch;

  void Start() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();
  void UpdateWidgetAnchor();
  int32_t GetAdsBannerHeight() const;
  engine::GameObject* AnchorTarget() const { return m_Target.Get(); }

 protected:
  VELMIRA_REFS(m_Widget, m_AdjustTargetObject, m_AdjustBannerTransform, m_BGSpriteForNotch, m_Target);

 private:
  engine::Vector3 m_NotchBasePosition{0, 0, 0};
  engine::Vector3 m_BannerBasePosition{0, 0, 0};
  engine::Ref<engine::GameObject> m_Target;
  int32_t m_BGBaseHeight = 0;
};

class BFSpriteResizer : public engine::Cloneable<BFSpriteResizer> {
 public:
  // A resizer on the sprite's own object: the sprite (a background) grows by the extra height.
  static BFSpriteResizer* Stretch(engine::Sprite* sprite);

  engine::Ref<engine::GameObject> m_OffsetTransform;
  engine::Ref<engine::Sprite> m_Sprite;
  bool m_AdjustIPhoneXPos = false;
  bool m_AdsBannerAdjustPos = false;
  bool m_IsTopPosScrollView = true;

  void Awake() override;
  void Start() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();

 protected:
  VELMIRA_REFS(m_OffsetTransform, m_Sprite);

 private:
  float m_BaseHeight = 0;
  engine::Vector3 m_BasePosition;
};

class BFScrollViewResizer : public engine::Cloneable<BFScrollViewResizer> {
 public:
  // A resizer on the scroll view's own object: its clip grows by the extra height.
  static BFScrollViewResizer* Stretch(engine::ScrollView* view);

  float m_AdjustIphoneXPosMulFactor = 1;
  float m_AdjustIphoneXRegionHeightMulFactor = 1;
  engine::Ref<engine::GameObject> m_OffsetTransform;
  engine::Ref<engine::ScrollView> m_ScrollView;
  bool m_AdjustIPhoneXPos = false;
  bool m_AdsBannerAdjustPos = false;
  bool m_IsTopPosScrollView = true;

  void Awake() override;
  void Start() override { UpdateScrollviewRegion(); }
  void Update() override { UpdateScrollviewRegion(); }
  void UpdateScrollviewRegion();

 protected:
  VELMIRA_REFS(m_OffsetTransform, m_ScrollView);

 private:
  float m_BaseClipHeight = 0;
  engine::Vector3 m_BasePosition;
};

// The in-game strip behind the notch and the banner.
class BFUIIngameBannerBG : public engine::Cloneable<BFUIIngameBannerBG> {
 public:
  engine::Ref<engine::Sprite> m_BGSpriteForNotch;
  int32_t m_InitNotchHeight = 20;

  void Awake() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();

 protected:
  VELMIRA_REFS(m_BGSpriteForNotch);
};
