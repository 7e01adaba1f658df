#pragma once
// The popups' own builder beside the shared widget builders: a button that runs an action on
// the popup it belongs to; and the picture that stands for a reward drop.
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "game/toolkit/widget_builders.h"

namespace engine {
class GameObject;
class Button;
}  // namespace engine
enum class BFPopupEvAction : int32_t;

namespace bf_widgets {

// A popup button: clicking it runs the action on the popup it belongs to.
engine::Button* PopupButton(engine::GameObject& parent, const char* name, const char* sprite, BFPopupEvAction action,
                            int depth, engine::Vector3 at = {}, const std::string& caption = {});

// The components popup template files place: "PopupAction" {"action": "close" | "closeImmediate" |
// "confirm"} on a button runs that action on its popup; "PopupSound" {"sound": id, "trigger":
// "click" | "custom"}; "PopupButtonColour" {"normal": colour} on a button; "PopupFade" {"widget":
// path below, "from", "to"} an alpha tween driving that widget. Every registration of a popup
// template calls it first (it may run any number of times).
void RegisterPopupComponents();

// The atlas and sprite of a reward drop: its own, or for a drop without a picture of its own
// the first item's. Both empty for a drop the table lacks.
struct BFDropIcon {
  std::string Atlas;
  std::string Sprite;
};
BFDropIcon RewardDropIcon(uint32_t rewardDropId);

}  // namespace bf_widgets
