/*
 * Adds a sprite the way the popups do, then points it at the lobby's atlas instead of the common
 * one.
 */
#include "game/lobby/lobby_art.h"

#include "engine/ui/sprite.h"
#include "game/popups/popup_widgets.h"

engine::Sprite* AddLobbySprite(engine::GameObject& object, const char* sprite, int width, int height, int depth,
                               bool sliced) {
  engine::Sprite* s = bf_widgets::AddSprite(object, sprite, width, height, depth, sliced);
  s->SetAtlas(kLobbyAtlas);
  return s;
}
