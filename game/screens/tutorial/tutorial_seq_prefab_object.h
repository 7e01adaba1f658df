#pragma once
// The handle of an extra object a tutorial step shows beside its overlay (an arrow, a picture):
// a step's object template carries one, and only templates with it are shown.
#include "engine/core/game_object.h"

class BFTutorialSeqPrefabObject : public engine::Cloneable<BFTutorialSeqPrefabObject> {
 public:
  // Under the parent with a reset local transform.
  void SetParent(engine::Transform* parent);
  void SetLocalPosition(float x, float y);
  void SetWorldPosition(float x, float y);
  void SetLocalRotationZ(float degrees);
  void SetActive(bool active);
};
