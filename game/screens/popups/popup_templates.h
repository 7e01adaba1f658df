#pragma once
// The object templates of the popups: their trees are files under "ui/popups/", drawn from the
// common atlas until the art exists; the code adds each popup's behaviour. Registering twice
// replaces the earlier builders.
#include <functional>
#include <string_view>

#include "engine/core/game_object.h"
#include "game/screens/popups/popup_type.h"

class BFPopupTemplates {
 public:
  // Common, error and the two toasts.
  static void RegisterCommon();
  // Everything this layer has a popup class for.
  static void RegisterAll();
  // The panel depth of popups: above every screen.
  static constexpr int PopupDepth = 100;

  // Registers `file` as the template of the popup type; `behaviour` adds what is code once the
  // tree stands. False (logged) for a broken file.
  static bool RegisterFile(BFPopupType type, std::string_view file,
                           std::function<void(engine::GameObject& root)> behaviour);
  // The behaviour of a popup whose class binds everything itself.
  template <class Popup>
  static void Add(engine::GameObject& root);
};

template <class Popup>
void BFPopupTemplates::Add(engine::GameObject& root) {
  root.AddComponent<Popup>();
}
