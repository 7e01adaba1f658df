#pragma once
// Scroll views: a clipping panel whose content is dragged (by DragScrollView handlers on the
// items), keeps its momentum after release and springs back inside the clip. Moving the
// content moves the panel's object and shifts its clip offset back, so the clip stays put.
#include "engine/input/input_system.h"
#include "engine/input/touch_handler.h"
#include "engine/ui/widget.h"

namespace engine {

class Panel;
class ScrollBar;

enum class ScrollMovement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
enum class DragEffect { None, Momentum, MomentumAndSpring };

class ScrollView : public Cloneable<ScrollView> {
 public:
  ScrollMovement Movement() const { return m_Movement; }
  void SetMovement(ScrollMovement m) { m_Movement = m; }
  // Axes moved when the movement is Custom.
  void SetCustomMovement(Vector2 axes) { m_Custom = axes; }
  DragEffect GetDragEffect() const { return m_DragEffect; }
  void SetDragEffect(DragEffect e) { m_DragEffect = e; }
  float MomentumAmount() const { return m_MomentumAmount; }
  void SetMomentumAmount(float a) { m_MomentumAmount = a; }
  bool RestrictWithinPanel() const { return m_Restrict; }
  void SetRestrictWithinPanel(bool r) { m_Restrict = r; }
  // No dragging while the content fits inside the clip.
  bool DisableDragIfFits() const { return m_DisableIfFits; }
  void SetDisableDragIfFits(bool d) { m_DisableIfFits = d; }

  Panel* GetPanel() const;
  // The content's bounds in the panel's space: those set with SetContentBounds, else every
  // widget under the scroll view.
  Bounds ContentBounds() const;
  // Bounds for content that is not all there as widgets (a list that reuses a few cells);
  // they move with the content. Empty bounds go back to measuring the widgets.
  void SetContentBounds(const Bounds& bounds) { m_ContentBounds = bounds; }
  bool HasContentBounds() const { return !m_ContentBounds.empty; }
  bool ShouldMove() const;
  bool IsDragging() const { return m_Dragging; }
  Vector3 CurrentMomentum() const { return m_Momentum; }

  // Moves the content by a local offset.
  void MoveRelative(Vector3 relative);
  // Moves the content so its (0..1, 0..1) point lines up with the clip: (0, 0) left and top.
  void SetDragAmount(float x, float y);
  // Back to the start: the content's top-left at the clip's top-left.
  void ResetPosition();
  // The content back inside the clip, at once or by the spring; true when it had to move.
  // The first form moves on the axes the movement allows, the second on those asked.
  bool RestrictWithinBounds(bool instant);
  bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
  // How far the content would move to be inside the clip (on the axes the movement allows).
  Vector3 ConstrainOffset() const;
  // Stops the momentum and the spring (another component moves the content).
  void CancelMotion();

  // Scroll bars show the share of the content in view and where the view is; dragging them
  // scrolls. A bar's value 0 is the content's left (or top) edge at the clip's.
  void SetHorizontalScrollBar(ScrollBar* bar);
  void SetVerticalScrollBar(ScrollBar* bar);
  ScrollBar* HorizontalScrollBar() const { return m_HorizontalBar.Get(); }
  ScrollBar* VerticalScrollBar() const { return m_VerticalBar.Get(); }
  // Sets the bars from where the content is now; also done every frame it moves.
  void UpdateScrollbars();
  // From a bar the player moved.
  void OnScrollBarMoved(const ScrollBar* bar);
  // Where the content is as drag amounts (see SetDragAmount); 0 on an axis where it fits.
  Vector2 DragAmount() const;

  // From the handlers: a touch went down or up on the content, and moved by screen pixels.
  void Press(bool pressed);
  void Drag(Vector2 screenDelta);

  InputEvent<> onDragStarted;
  InputEvent<> onDragFinished;

 protected:
  void LateUpdate() override;
  VELMIRA_REFS(m_HorizontalBar, m_VerticalBar);

 private:
  Vector3 LocalDelta(Vector2 screenDelta) const;
  Vector3 ConstrainOffset(bool horizontal, bool vertical) const;
  Ref<ScrollBar> m_HorizontalBar;
  Ref<ScrollBar> m_VerticalBar;
  Bounds m_ContentBounds;
  bool m_UpdatingBars = false;
  ScrollMovement m_Movement = ScrollMovement::Vertical;
  Vector2 m_Custom{1, 0};
  DragEffect m_DragEffect = DragEffect::MomentumAndSpring;
  float m_MomentumAmount = 35.0f;
  bool m_Restrict = true;
  bool m_DisableIfFits = false;
  bool m_Pressed = false;
  bool m_Dragging = false;
  bool m_Springing = false;
  Vector3 m_Momentum{0, 0, 0};
};

// On an item of a scroll view: its touches drag the scroll view above it.
class DragScrollView : public Cloneable<DragScrollView, TouchHandler> {
 public:
  void SetScrollView(ScrollView* view) { m_View = view; }
  ScrollView* GetScrollView() const;
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;

 protected:
  VELMIRA_REFS(m_View);

 private:
  Ref<ScrollView> m_View;
};

// A camera that draws the object's layer and takes touches: screen deltas become world ones.
class Camera;
const Camera* FindEventCamera(const GameObject* object);

}  // namespace engine
