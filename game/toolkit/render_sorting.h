#pragma once
// Sorting for what draws outside the toolkit's own batches: at start, the mesh-like renderer (a
// line, a mesh, a rig part) or the particle renderer of the object's particle system takes the
// order within its panel. There is one sorting layer, so only the order is set.
#include <cstdint>

#include "engine/core/game_object.h"

class MeshSorting : public engine::Cloneable<MeshSorting> {
 public:
  int32_t sortingOrder = 3;

 protected:
  void Start() override;
};

class ParticleSorting : public engine::Cloneable<ParticleSorting> {
 public:
  int32_t sortingOrder = 3;

 protected:
  void Start() override;
};
