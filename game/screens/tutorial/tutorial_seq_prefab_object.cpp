/*
 * Passes the placing and showing of a step's extra object on to its own transform and game object;
 * either position setter puts z back to 0, so an earlier depth is lost.
 */
#include "game/screens/tutorial/tutorial_seq_prefab_object.h"

#include "game/core/object_util.h"
#include "game/toolkit/transform_util.h"

void BFTutorialSeqPrefabObject::SetParent(engine::Transform* parent) {
  BFTransformUtil::AttachChild(parent, GetTransform());
}

void BFTutorialSeqPrefabObject::SetLocalPosition(float x, float y) { GetTransform()->SetLocalPosition({x, y, 0}); }

void BFTutorialSeqPrefabObject::SetWorldPosition(float x, float y) { GetTransform()->SetPosition({x, y, 0}); }

// Tilt about x and y is reset to 0 as well.
void BFTutorialSeqPrefabObject::SetLocalRotationZ(float degrees) {
  GetTransform()->SetLocalEulerAngles({0, 0, degrees});
}

void BFTutorialSeqPrefabObject::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }
