#include "game/screens/popups/popup_widgets.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/screens/popups/popup_object.h"

namespace bf_widgets {

engine::Button* PopupButton(engine::GameObject& parent, const char* name, const char* sprite, BFPopupEvAction action,
                            int depth, engine::Vector3 at, const std::string& caption) {
  const bool round = std::string(sprite) == "icon_close";
  engine::Button* b = ButtonChild(parent, name, sprite, round ? 56 : 180, round ? 56 : 72, depth, at, caption);
  b->GetGameObject()->AddComponent<BFPopupEvHandler>()->m_Action = action;
  return b;
}

}  // namespace bf_widgets
