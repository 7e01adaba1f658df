#pragma once
// Components the in-game screen's and the tutorial's template files name.
#include <functional>

#include "engine/core/game_object.h"
#include "engine/input/touch_handler.h"

class BFIngameUiComponents {
 public:
  // "Sprite" (a sprite on the node's own object, as a template's root has no kind), "Button"
  // (a press on the node's own object), "ClickRelay", "MissionIconGroup",
  // "ScaleAdjustInResolution", "Particles", "SpriteDelayAnimation" and "SpriteSnap".
  // Registering again is harmless.
  static void Register();
};

// Hands a touch on its object's collider to one action, which the live screen sets.
class BFUIClickRelay final : public engine::Cloneable<BFUIClickRelay, engine::TouchHandler> {
 public:
  std::function<void()> OnClicked;
  void OnClick() override {
    if (OnClicked) OnClicked();
  }
};
