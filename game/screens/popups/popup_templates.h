#pragma once
// The stand-in object templates of the popups (drawn from the common atlas until the art
// exists). Registering twice replaces the earlier builders.
class BFPopupTemplates {
 public:
  // Common, error and the two toasts.
  static void RegisterCommon();
  // Everything this layer has a popup class for.
  static void RegisterAll();
  // The panel depth of popups: above every screen.
  static constexpr int PopupDepth = 100;
};
