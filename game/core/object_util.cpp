/*
 * Guards the engine's scene-object calls: a target that is null or already destroyed is left
 * alone, and a copy of one is nullptr. No state is kept here. The layer functions recurse child by
 * child, so the same test is repeated at every level of a tree.
 */
#include "game/core/object_util.h"

namespace {

bool Usable(const engine::Object* target) { return target && !target->IsDestroyed(); }

}  // namespace

engine::GameObject* BFObjectUtil::Instantiate(const engine::GameObject* original) {
  if (!Usable(original)) return nullptr;
  return engine::Object::Instantiate(original);
}

engine::GameObject* BFObjectUtil::InstantiateAt(const engine::GameObject* original, engine::Vector3 position,
                                                engine::Quaternion rotation) {
  if (!Usable(original)) return nullptr;
  return engine::Object::Instantiate(original, position, rotation);
}

void BFObjectUtil::SetActive(engine::GameObject* object, bool active) {
  if (!Usable(object) || object->ActiveSelf() == active) return;
  object->SetActive(active);
}

void BFObjectUtil::SetActiveAll(std::span<engine::GameObject* const> objects, bool active) {
  // Entries are tested one at a time, so a null or destroyed one is skipped and the rest still
  // change.
  for (engine::GameObject* object : objects) SetActive(object, active);
}

void BFObjectUtil::DeactivateAndDestroy(engine::GameObject* object) {
  if (!Usable(object)) return;
  // Destruction waits for the end of the frame; without this the object would stay active until
  // then.
  object->SetActive(false);
  engine::Object::Destroy(object);
}

void BFObjectUtil::Destroy(engine::Object* target) {
  if (Usable(target)) engine::Object::Destroy(target);
}

void BFObjectUtil::DestroyDelayed(engine::Object* target, float seconds) {
  if (Usable(target)) engine::Object::Destroy(target, seconds);
}

void BFObjectUtil::DestroyImmediate(engine::Object* target) {
  if (Usable(target)) engine::Object::DestroyImmediate(target);
}

void BFComponentUtil::SetLayer(engine::GameObject* object, int layer, bool recursive) {
  if (!Usable(object)) return;
  object->SetLayer(layer);
  if (!recursive) return;
  for (std::size_t i = 0; i < object->ChildCount(); ++i) SetLayer(object->ChildAt(i), layer, true);
}

void BFComponentUtil::ReplaceLayer(engine::GameObject* object, int layer, bool recursive, int fromLayer) {
  if (!Usable(object)) return;
  // With fromLayer 5 and layer 8, a chain on 5, 0, 5 ends on 8, 0, 8: the middle object keeps its
  // layer but still passes the call down.
  if (object->Layer() == fromLayer) object->SetLayer(layer);
  if (!recursive) return;
  for (std::size_t i = 0; i < object->ChildCount(); ++i) ReplaceLayer(object->ChildAt(i), layer, true, fromLayer);
}

void BFComponentUtil::DestroyComponent(engine::Component* component) {
  // Spelled out because the class's own Usable takes only a GameObject and hides the file-level
  // one.
  if (component && !component->IsDestroyed()) engine::Object::Destroy(component);
}
