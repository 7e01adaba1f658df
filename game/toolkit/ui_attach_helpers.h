#pragma once
// Components that keep one object on another: a view following a world object on the screen's
// plane, an exact copy of another transform, a widget matching another's place and height.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Widget;
}

// After every update, and on AssignTransform: the target's world x and y with z 0, and its
// world rotation.
class BFUIFollowObject : public engine::Cloneable<BFUIFollowObject> {
 public:
  engine::Ref<engine::GameObject> m_TargetObject;  // its transform is followed
  void AssignTransform();

 protected:
  void LateUpdate() override { AssignTransform(); }
  VELMIRA_REFS(m_TargetObject);
};

// Each frame: the target's world position (all three coordinates) and rotation.
class BFUIAssignTransform : public engine::Cloneable<BFUIAssignTransform> {
 public:
  engine::Ref<engine::GameObject> m_AssignTarget;

 protected:
  void Update() override;
  VELMIRA_REFS(m_AssignTarget);
};

// Each frame, with both widgets set: the source widget takes the target widget's world
// position and height.
class BFTargetWidgetAssigner : public engine::Cloneable<BFTargetWidgetAssigner> {
 public:
  engine::Ref<engine::Widget> m_TargetWidget;
  engine::Ref<engine::Widget> m_SrcWidget;

 protected:
  void Update() override;
  VELMIRA_REFS(m_TargetWidget, m_SrcWidget);
};
