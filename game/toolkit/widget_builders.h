#pragma once
// Small builders for the stand-in object templates of the screens, the popups and the in-game
// widgets: a child on the UI layer with a sprite of the common atlas, a label, or a touchable
// button.
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Sprite;
class Label;
class Button;
}  // namespace engine

namespace bf_widgets {

inline constexpr const char* CommonAtlas = "Atlas/UI/Common";

engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vector3 at = {});
engine::Sprite* AddSprite(engine::GameObject& object, const char* sprite, int width, int height, int depth,
                          bool sliced = false);
engine::Sprite* SpriteChild(engine::GameObject& parent, const char* name, const char* sprite, int width, int height,
                            int depth, engine::Vector3 at = {}, bool sliced = false);
engine::Label* LabelChild(engine::GameObject& parent, const char* name, const std::string& text, int size, int depth,
                          engine::Vector3 at = {}, engine::Color color = engine::Color::White());
// A button with a sprite and a caption label ("Label"); touched through its box collider.
engine::Button* ButtonChild(engine::GameObject& parent, const char* name, const char* sprite, int width, int height,
                            int depth, engine::Vector3 at = {}, const std::string& caption = {});
// A dim full-screen layer that also swallows touches meant for what lies below.
void Blocker(engine::GameObject& parent, int depth, float alpha = 0.6f);
// A panel on the object so that its widgets draw above lower screens.
void Layer(engine::GameObject& object, int depth);

}  // namespace bf_widgets
