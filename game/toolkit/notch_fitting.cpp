/*
 * Fits sprites, scroll areas and anchored widgets to the current screen by working from stored
 * base values plus the height gap, notch and banner of the moment. Since each pass starts from the
 * base and not from the last result, running every frame doesn't add up, and a banner that goes
 * away undoes its own effect. The sizes come from BFScreenLayout and BFUIRoot in virtual pixels.
 * Missing references end a pass early or skip their part.
 */
#include "game/toolkit/notch_fitting.h"

#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "engine/ui/widget.h"
#include "game/core/ui_root.h"
#include "game/toolkit/screen_layout.h"

namespace {
float Notch() { return static_cast<float>(BFScreenLayout::GetNotchHeight()); }
float Banner() { return static_cast<float>(BFScreenLayout::BannerHeight()); }
}  // namespace

// The new resizer has no offset object and both adjust flags off, so Fit only adds the full height
// gap and moves nothing. Returns null for a null sprite.
BFSpriteResizer* BFSpriteResizer::Stretch(engine::Sprite* sprite) {
  if (!sprite) return nullptr;
  auto* resizer = sprite->GetGameObject()->AddComponent<BFSpriteResizer>();
  resizer->m_Sprite = sprite;
  return resizer;
}

BFScrollViewResizer* BFScrollViewResizer::Stretch(engine::ScrollView* view) {
  if (!view) return nullptr;
  auto* resizer = view->GetGameObject()->AddComponent<BFScrollViewResizer>();
  resizer->m_ScrollView = view;
  return resizer;
}

void BFSpriteResizer::Awake() {
  // Fit adds its shift to this position, so m_OffsetTransform has to be set before Awake runs for
  // the object's own place to be remembered.
  if (engine::GameObject* o = m_OffsetTransform.Get()) m_BasePosition = o->GetTransform()->LocalPosition();
}

void BFSpriteResizer::Fit() {
  engine::Sprite* sprite = m_Sprite.Get();
  if (!sprite) return;
  // Zero means not taken yet. The height is read before the first stretch; reading it again later
  // would add the gap to an already stretched height.
  if (m_BaseHeight == 0) m_BaseHeight = static_cast<float>(sprite->Height());
  // The banner is subtracted only when the notch flag is on too. With a gap of 320, a notch of 80,
  // a banner of 100 and both flags set, 180 is reserved and the sprite grows by 140.
  const float reserved = m_AdjustIPhoneXPos ? Notch() + (m_AdsBannerAdjustPos ? Banner() : 0.0f) : 0.0f;
  const float extra = BFUIRoot::GetResolutionHeightGap() - reserved;
  sprite->SetHeight(static_cast<int>(m_BaseHeight + extra));
  engine::GameObject* offset = m_OffsetTransform.Get();
  if (!offset) return;
  // Notch and banner pull in opposite directions, and here each flag counts by itself. A notch of
  // 80 and a banner of 100 give d = -20, which moves a top-positioned object by +10 and any other
  // by -10.
  const float d = (m_AdjustIPhoneXPos ? Notch() : 0.0f) - (m_AdsBannerAdjustPos ? Banner() : 0.0f);
  engine::Vector3 p = m_BasePosition;
  if (d != 0) p.y += m_IsTopPosScrollView ? -d * 0.5f : d * 0.5f;
  offset->GetTransform()->SetLocalPosition(p);
}

void BFScrollViewResizer::Awake() {
  if (engine::GameObject* o = m_OffsetTransform.Get()) m_BasePosition = o->GetTransform()->LocalPosition();
}

void BFScrollViewResizer::UpdateScrollviewRegion() {
  engine::ScrollView* view = m_ScrollView.Get();
  engine::Panel* panel = view ? view->GetPanel() : nullptr;
  if (!panel) return;
  engine::Panel::Region region = panel->ClipRegion();
  // region.w is the clip's height; it is taken once, before this component changes it.
  if (m_BaseClipHeight == 0) m_BaseClipHeight = region.w;
  const float reserved = m_AdjustIPhoneXPos
                             ? m_AdjustIphoneXRegionHeightMulFactor * Notch() + (m_AdsBannerAdjustPos ? Banner() : 0.0f)
                             : 0.0f;
  region.w = m_BaseClipHeight + BFUIRoot::GetResolutionHeightGap() - reserved;
  panel->SetClipRegion(region);
  engine::GameObject* offset = m_OffsetTransform.Get();
  if (!offset) return;
  const float n = m_AdjustIPhoneXPos ? Notch() : 0.0f;
  engine::Vector3 p = m_BasePosition;
  if (n != 0) {
    // Half the notch, scaled by a factor separate from the one used for the clip height, so the
    // shift and the shrink can be tuned apart. A notch of 80 with factor 1 gives 40, subtracted
    // for a top-positioned view and added otherwise.
    const float s = n * 0.5f * m_AdjustIphoneXPosMulFactor;
    p.y += m_IsTopPosScrollView ? -s : s;
  }
  // Unlike the notch shift, this one is upward for both kinds of view, and it applies even with
  // the notch flag off.
  if (m_AdsBannerAdjustPos) p.y += Banner() * 0.5f;
  offset->GetTransform()->SetLocalPosition(p);
}

void BFUIIngameBannerBG::Fit() {
  engine::Sprite* sprite = m_BGSpriteForNotch.Get();
  if (!sprite) return;
  const int32_t s = BFScreenLayout::BannerHeight() + BFScreenLayout::GetNotchHeight();
  // With neither notch nor banner the strip is switched off, so its m_InitNotchHeight margin
  // doesn't show alone. A banner of 100 and a notch of 80 give a height of 200 with the default
  // margin of 20.
  if (s <= 0) {
    if (sprite->Enabled()) sprite->SetEnabled(false);
    return;
  }
  if (!sprite->Enabled()) sprite->SetEnabled(true);
  sprite->SetHeight(s + m_InitNotchHeight);
}

// ---- the anchor controller --------------------------------------------------------------

engine::GameObject* BFUIWidgetAnchorController::CreateEdgeAnchor(engine::GameObject& parent, const char* name,
                                                                 engine::Pivot edge) {
  engine::GameObject* o = parent.CreateChild(name);
  o->SetLayer(engine::kUiLayer);
  // No sprite name: it draws nothing, and without a collider it is never touched.
  auto* area = o->AddComponent<engine::Sprite>();
  area->SetDimensions(720, 1280);
  area->SetPivot(edge);
  // The controller holds the widget to the root's edges from its first Fit on; the size set above
  // is only the starting one.
  auto* anchor = o->AddComponent<BFUIWidgetAnchorController>();
  anchor->m_Widget = area;
  anchor->m_FindTargetType = FindTargetType::Root;
  return o;
}

int32_t BFUIWidgetAnchorController::GetAdsBannerHeight() const {
  return m_BannerAdjustPos ? BFScreenLayout::BannerHeight() : 0;
}

void BFUIWidgetAnchorController::UpdateWidgetAnchor() {
  engine::Widget* widget = m_Widget.Get();
  if (!widget) return;
  // The target is looked up once and kept, so moving the object under another parent doesn't
  // change it. While nothing is found, the search runs again on each Fit.
  if (!m_Target) {
    engine::GameObject* found = nullptr;
    switch (m_FindTargetType) {
      case FindTargetType::Widget:
        // A parent's widget, not the anchored one's own.
        if (engine::Transform* parent = GetTransform()->Parent())
          if (auto* w = parent->GetGameObject()->GetComponentInParent<engine::Widget>(true)) found = w->GetGameObject();
        break;
      case FindTargetType::Panel:
        if (auto* p = GetComponentInParent<engine::Panel>(true)) found = p->GetGameObject();
        break;
      case FindTargetType::Root:
        // A root above the object wins; the program's root serves objects that are not under one.
        if (auto* r = GetComponentInParent<engine::UIRoot>(true))
          found = r->GetGameObject();
        else if (BFUIRoot* program = BFUIRoot::Get())
          found = program->GetGameObject();
        break;
    }
    m_Target = found;
  }
  widget->SetAnchor(m_Target.Get(), 0, 0, 0, 0);
}

void BFUIWidgetAnchorController::Fit() {
  UpdateWidgetAnchor();
  const float n = static_cast<float>(BFScreenLayout::GetNotchHeight());
  if (engine::GameObject* o = m_AdjustTargetObject.Get()) {
    const float d = m_AdjustIPhoneXPos ? n : 0.0f;
    // Bottom-anchored content moves up and other content down: a notch of 80 with factor 1 gives
    // +80 or -80.
    const float m = m_IsBottomAnchor ? m_NotchMulFactor : -m_NotchMulFactor;
    o->GetTransform()->SetLocalPosition({m_NotchBasePosition.x, m_NotchBasePosition.y + m * d, m_NotchBasePosition.z});
  }
  if (engine::GameObject* o = m_AdjustBannerTransform.Get())
    o->GetTransform()->SetLocalPosition(
        {m_BannerBasePosition.x, m_BannerBasePosition.y + m_BannerMulFactor * static_cast<float>(GetAdsBannerHeight()),
         m_BannerBasePosition.z});
  if (engine::Sprite* bg = m_BGSpriteForNotch.Get()) {
    // Taken once: a height set from outside later is overwritten.
    if (m_BGBaseHeight == 0) m_BGBaseHeight = bg->Height();
    // The notch counts here whatever m_AdjustIPhoneXPos says, while the banner counts only with
    // m_BannerAdjustPos.
    bg->SetHeight(m_BGBaseHeight + BFScreenLayout::GetNotchHeight() + GetAdsBannerHeight());
  }
}
