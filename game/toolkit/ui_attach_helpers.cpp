/*
 * Copies placement from a referenced target onto this object or onto a source widget, once per
 * frame. Nothing moves while a reference is unset.
 */
#include "game/toolkit/ui_attach_helpers.h"

#include "engine/ui/widget.h"

void BFUIFollowObject::AssignTransform() {
  engine::GameObject* targetObject = m_TargetObject.Get();
  if (!targetObject) return;
  engine::Transform* target = targetObject->GetTransform();
  engine::Transform* own = GetTransform();
  const engine::Vector3 position = target->Position();
  // World z is flattened to 0, so a target at (3, 4, 7) puts this object at (3, 4, 0).
  own->SetPosition({position.x, position.y, 0.0f});
  own->SetRotation(target->Rotation());
}

void BFUIAssignTransform::Update() {
  engine::GameObject* targetObject = m_AssignTarget.Get();
  if (!targetObject) return;
  engine::Transform* target = targetObject->GetTransform();
  GetTransform()->SetPosition(target->Position());
  GetTransform()->SetRotation(target->Rotation());
}

void BFTargetWidgetAssigner::Update() {
  engine::Widget* target = m_TargetWidget.Get();
  engine::Widget* source = m_SrcWidget.Get();
  if (!target || !source) return;
  source->GetTransform()->SetPosition(target->GetTransform()->Position());
  // Height alone is matched; the source keeps its own width.
  source->SetHeight(target->Height());
}
