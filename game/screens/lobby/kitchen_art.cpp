/*
 * Adds a sprite widget to an object through the shared widget builder, then points it at the
 * kitchen's atlas.
 */
#include "game/screens/lobby/kitchen_art.h"

#include "engine/ui/sprite.h"
#include "game/toolkit/widget_builders.h"

engine::Sprite* AddKitchenSprite(engine::GameObject& object, const char* sprite, int width, int height, int depth,
                                 bool sliced) {
  engine::Sprite* s = bf_widgets::AddSprite(object, sprite, width, height, depth, sliced);
  s->SetAtlas(kKitchenAtlas);
  return s;
}
