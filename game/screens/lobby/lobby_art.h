#pragma once
// The lobby's own sprites (tab icons, the Play button, the left bar's buttons) live in one atlas
// beside the common one of the popups.
#include "game/toolkit/ui_reuse_grid.h"

namespace engine {
class GameObject;
class Sprite;
struct Color;
}  // namespace engine

inline constexpr const char* kLobbyAtlas = "Atlas/Lobby/Field";

engine::Sprite* AddLobbySprite(engine::GameObject& object, const char* sprite, int width, int height, int depth,
                               bool sliced = false);

// A list tab's backdrop and its vertical list: a clipping panel over the area between the title
// and the tab buttons, dragged with momentum and kept within the clip; a recycling grid may sit in
// it.
UIReuseScrollView* AddTabScrollList(engine::GameObject& root, const engine::Color& background);
