#pragma once
// The lobby's own sprites (tab icons, the Play button, the left bar's buttons) live in one atlas
// beside the common one of the popups.
namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

inline constexpr const char* kLobbyAtlas = "Atlas/Lobby/Field";

engine::Sprite* AddLobbySprite(engine::GameObject& object, const char* sprite, int width, int height, int depth,
                               bool sliced = false);
