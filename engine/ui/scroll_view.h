#pragma once
// Scroll views: a clipping panel whose content is dragged (by DragScrollView handlers on the
// items), keeps its momentum after release and springs back inside the clip. Moving the
// content moves the panel's object and shifts its clip offset back, so the clip stays put.
#include "engine/input/input_system.h"
#include "engine/input/touch_handler.h"
#include "engine/ui/widget.h"

namespace engine {

class Panel;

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
  // The content's bounds in the panel's space (every widget under the scroll view).
  Bounds ContentBounds() const;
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
  bool RestrictWithinBounds(bool instant);
  // How far the content would move to be inside the clip.
  Vector3 ConstrainOffset() const;

  // From the handlers: a touch went down or up on the content, and moved by screen pixels.
  void Press(bool pressed);
  void Drag(Vector2 screenDelta);

  InputEvent<> onDragStarted;
  InputEvent<> onDragFinished;

 protected:
  void LateUpdate() override;

 private:
  Vector3 LocalDelta(Vector2 screenDelta) const;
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

 private:
  Ref<ScrollView> m_View;
};

// A camera that draws the object's layer and takes touches: screen deltas become world ones.
class Camera;
const Camera* FindEventCamera(const GameObject* object);

}  // namespace engine
