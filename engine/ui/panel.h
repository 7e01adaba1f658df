#pragma once
// Panels group the widgets below them (up to the next panel) into one layer of the draw order
// and may clip them. Panels draw in order of their sorting order when they use one, else their
// depth; inside a panel widgets draw by depth, then creation order.
#include "engine/core/game_object.h"
#include "engine/input/hit_target.h"
#include "engine/motion/tween_target.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

class Texture;

enum class Clipping { None, SoftClip, TextureMask };

// An alpha tween on a panel fades everything it draws. Touches go through its order and clip too.
class Panel : public Cloneable<Panel>, public TweenTarget, public HitLayer {
 public:
  Panel();
  Panel(const Panel& other);

  int Depth() const { return m_Depth; }
  void SetDepth(int depth) { m_Depth = depth; }
  int SortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  bool UseSortingOrder() const { return m_UseSortingOrder; }
  void SetUseSortingOrder(bool use) { m_UseSortingOrder = use; }
  // The key panels are ordered by.
  int OrderKey() const { return m_UseSortingOrder ? m_SortingOrder : m_Depth; }
  std::uint64_t CreationOrder() const { return m_CreationOrder; }
  // Static panels promise their widgets do not move; kept for callers, drawing is the same.
  bool IsStatic() const { return m_Static; }
  void SetStatic(bool s) { m_Static = s; }
  float Alpha() const { return m_Alpha; }
  void SetAlpha(float a) { m_Alpha = Mathf::Clamp01(a); }

  Clipping GetClipping() const { return m_Clipping; }
  void SetClipping(Clipping c) { m_Clipping = c; }
  bool HasClipping() const { return m_Clipping != Clipping::None; }
  // Centre (x, y) and size (z = width, w = height) in the panel's local space.
  struct Region {
    float x = 0, y = 0, z = 300, w = 300;
  };
  Region ClipRegion() const { return m_ClipRegion; }
  void SetClipRegion(Region r) { m_ClipRegion = r; }
  // Moved with the content of a scroll view so the clip stays in place.
  Vector2 ClipOffset() const { return m_ClipOffset; }
  void SetClipOffset(Vector2 o) { m_ClipOffset = o; }
  Vector2 ClipSoftness() const { return m_ClipSoftness; }
  void SetClipSoftness(Vector2 s) { m_ClipSoftness = s; }
  // The mask for TextureMask clipping: its alpha over the clip region is the widgets' alpha.
  const std::shared_ptr<Texture>& ClipTexture() const { return m_ClipTexture; }
  void SetClipTexture(std::shared_ptr<Texture> t) { m_ClipTexture = std::move(t); }

  // The clip rectangle (final, with the offset) in local space: left, bottom, width, height.
  Rect FinalClipRect() const;
  // Corners of the clip (or, without clipping, nothing to clip: the panel's position four times)
  // in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> WorldCorners() const;
  // Whether a world point lies inside this panel's clip and every clipping panel above.
  bool IsVisible(Vector3 world) const override;
  HitRank LayerRank() const override { return {OrderKey(), m_Depth, m_CreationOrder}; }

  bool HasTweenProperty(TweenProperty property) const override { return property == TweenProperty::Alpha; }
  float GetTweenFloat(TweenProperty property) const override {
    return property == TweenProperty::Alpha ? m_Alpha : 0.0f;
  }
  void SetTweenFloat(TweenProperty property, float value) override {
    if (property == TweenProperty::Alpha) SetAlpha(value);
  }

  Panel* ParentPanel() const;

 private:
  int m_Depth = 0;
  int m_SortingOrder = 0;
  bool m_UseSortingOrder = false;
  bool m_Static = false;
  float m_Alpha = 1.0f;
  Clipping m_Clipping = Clipping::None;
  Region m_ClipRegion;
  Vector2 m_ClipOffset{0, 0};
  Vector2 m_ClipSoftness{4, 4};
  std::shared_ptr<Texture> m_ClipTexture;
  std::uint64_t m_CreationOrder;
};

}  // namespace engine
