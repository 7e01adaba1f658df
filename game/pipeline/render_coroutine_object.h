#pragma once
// The scene object the board's handlers run their resumable routines on (floor clips, flights
// that land after their handler finished). It has no behaviour: the render manager makes it at
// set-up, stops its routines when a stop drops the flights, and destroys it on release.
#include "engine/core/game_object.h"

class BFIngameRenderCoroutineObject : public engine::Cloneable<BFIngameRenderCoroutineObject> {
 public:
  static constexpr const char* kObjectName = "RenderManager CoroutineObject_Single";
};
