#pragma once
// Widgets: the drawn parts of the UI (sprites, textures, labels), components on scene objects
// under a panel. A widget is a rectangle of Width x Height around its pivot in its object's
// local space, with a colour, an alpha, and a depth that orders it inside its panel.
#include "engine/core/game_object.h"
#include "engine/input/hit_target.h"
#include "engine/motion/tween_target.h"
#include "engine/render/blend_mode.h"

#include <array>
#include <cstdint>

namespace engine {

class Panel;
class WidgetGeometry;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// (0, 0) is the bottom-left corner, (1, 1) the top-right one.
Vector2 PivotOffset(Pivot pivot);

struct Bounds {
  Vector3 min, max;
  bool empty = true;
  Vector3 Center() const { return (min + max) * 0.5f; }
  Vector3 Size() const { return max - min; }
  void Encapsulate(Vector3 p);
};

// Tweens of alpha, colour, width and height drive any widget; a collider on its object is hit in
// its place in the draw order and fits itself to its rectangle.
class Widget : public Component, public TweenTarget, public HitTarget {
 public:
  Widget();
  Widget(const Widget& other);

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  void SetWidth(int w);
  void SetHeight(int h);
  void SetDimensions(int w, int h) {
    SetWidth(w);
    SetHeight(h);
  }
  Pivot GetPivot() const { return m_Pivot; }
  // Keeps the rectangle where it is on screen, as the toolkit the content was made for does.
  void SetPivot(Pivot pivot);
  Vector2 PivotOffsetValue() const { return PivotOffset(m_Pivot); }

  Color GetColor() const { return m_Color; }
  void SetColor(Color c) { m_Color = c; }
  float Alpha() const { return m_Color.a; }
  void SetAlpha(float a) { m_Color.a = Mathf::Clamp01(a); }
  // Own alpha times every panel's alpha above.
  float FinalAlpha();

  int Depth() const { return m_Depth; }
  void SetDepth(int depth) { m_Depth = depth; }
  // How the widget's quads meet what is drawn under them; a material renderer takes its
  // material's.
  virtual BlendMode Blend() const { return m_Blend; }
  virtual void SetBlend(BlendMode mode) { m_Blend = mode; }
  std::uint64_t CreationOrder() const { return m_CreationOrder; }

  // Left, bottom, width, height in local space.
  Rect LocalRect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> LocalCorners() const;
  std::array<Vector3, 4> WorldCorners() const;

  // The widget's sides follow the target's rectangle (its widget, a clipping panel's clip, the
  // screen of a UI root or of a plain panel, else its position) with pixel offsets, updated
  // every frame in LateUpdate. A null target clears it.
  void SetAnchor(GameObject* target, float left, float bottom, float right, float top);
  bool IsAnchored() const { return static_cast<bool>(m_AnchorTarget); }
  void UpdateAnchors();

  // The nearest panel on this object or above; cached until ParentHasChanged.
  Panel* GetPanel();
  // Tells the widget its parent (or an ancestor's) changed: it finds its panel again.
  virtual void ParentHasChanged();
  // ParentHasChanged for every widget in the tree under `root`, inactive ones included.
  static void NotifyParentChanged(GameObject* root);

  // Size from the content (a sprite's pixels, a label's printed text); nothing by default.
  virtual void MakePixelPerfect() {}
  // Adds the widget's quads for this frame.
  virtual void OnFill(WidgetGeometry& geometry) = 0;

  bool HasTweenProperty(TweenProperty property) const override;
  float GetTweenFloat(TweenProperty property) const override;
  void SetTweenFloat(TweenProperty property, float value) override;
  Color GetTweenColor() const override { return m_Color; }
  void SetTweenColor(Color color) override { m_Color = color; }

  HitRank TargetRank() const override { return {0, m_Depth, m_CreationOrder}; }
  Rect TargetRect() const override { return LocalRect(); }

 protected:
  void LateUpdate() override { UpdateAnchors(); }
  VELMIRA_REFS_AFTER(Component, m_AnchorTarget);
  virtual void OnResized() {}

 private:
  int m_Width = 100;
  int m_Height = 100;
  Pivot m_Pivot = Pivot::Center;
  Color m_Color = Color::White();
  int m_Depth = 0;
  BlendMode m_Blend = BlendMode::Alpha;
  std::uint64_t m_CreationOrder;
  Ref<Panel> m_Panel;
  bool m_PanelKnown = false;
  Ref<GameObject> m_AnchorTarget;
  float m_Anchor[4] = {0, 0, 0, 0};
};

// The bounds of every active widget under `content`, in the local space of `relativeTo`.
Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const GameObject* content);

}  // namespace engine
