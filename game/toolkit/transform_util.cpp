/*
 * Resets, attaches, layers, clears and searches transform hierarchies through static helpers that
 * keep no state. The attach calls build on the reset and layer helpers, and the recursive ones
 * walk the tree through child indexes.
 */
#include "game/toolkit/transform_util.h"

#include "engine/core/object.h"

void BFTransformUtil::ResetLocal(engine::Transform* t) {
  ResetLocalScale(t);
  ResetLocalRotation(t);
  ResetLocalPosition(t);
}

void BFTransformUtil::ResetLocalScale(engine::Transform* t) {
  if (t) t->SetLocalScale({1, 1, 1});
}

void BFTransformUtil::ResetLocalPosition(engine::Transform* t) {
  if (t) t->SetLocalPosition({0, 0, 0});
}

void BFTransformUtil::ResetLocalRotation(engine::Transform* t) {
  if (t) t->SetLocalRotation(engine::Quaternion{});
}

void BFTransformUtil::AttachChild(engine::Transform* parent, engine::Transform* child) {
  if (!parent || !child) return;
  child->SetParent(parent);
  // The reset comes after the parenting because local values are relative to the new parent; the
  // child ends up at the parent's origin with scale 1.
  ResetLocal(child);
}

void BFTransformUtil::AttachChildWithLayer(engine::Transform* parent, engine::Transform* child) {
  if (!parent || !child) return;
  AttachChild(parent, child);
  SetLayerRecursive(child->GetGameObject(), parent->GetGameObject()->Layer());
}

void BFTransformUtil::SetLayerRecursive(engine::GameObject* object, int layer) {
  if (!object) return;
  // The object itself is set before its descendants, so a leaf needs no special case.
  object->SetLayer(layer);
  engine::Transform* t = object->GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursive(t->GetChild(i)->GetGameObject(), layer);
}

void BFTransformUtil::DestroyChildren(engine::Transform* t) {
  if (!t) return;
  // Counting down keeps the remaining indexes right even if a child were to leave the list at
  // once.
  for (int i = t->ChildCount() - 1; i >= 0; --i) engine::Object::Destroy(t->GetChild(i)->GetGameObject());
}

engine::Transform* BFTransformUtil::FindChild(engine::Transform* t, std::string_view name) {
  return t ? t->Find(name) : nullptr;
}

engine::Transform* BFTransformUtil::FindChildOf(engine::Transform* t, const engine::GameObject* object) {
  if (!t || !object) return nullptr;
  for (int i = 0; i < t->ChildCount(); ++i)
    if (t->GetChild(i)->GetGameObject() == object) return t->GetChild(i);
  // This second pass runs after the direct children have failed to match, then searches depth
  // first. The start transform itself is not tested, so passing its own object gives null.
  for (int i = 0; i < t->ChildCount(); ++i)
    if (engine::Transform* found = FindChildOf(t->GetChild(i), object)) return found;
  return nullptr;
}
