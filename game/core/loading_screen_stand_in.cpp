/*
 * Builds the pictureless screen and switches its object on and off.
 */
#include "game/core/loading_screen_stand_in.h"

BFUILoadingStandIn* BFUILoadingStandIn::Create() {
  engine::GameObject* object = engine::GameObject::Create(ObjectName);
  return object->AddComponent<BFUILoadingStandIn>();
}

void BFUILoadingStandIn::SetActive(bool active) {
  // Noted before the check, so m_Calls also shows requests that change nothing.
  Note(active ? "Show" : "Hide");
  engine::GameObject* object = GetGameObject();
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}
