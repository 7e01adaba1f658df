#pragma once
// The toolkit's button with the program's pressed intensity: pressing it tweens the intensity
// (the alpha of a sprite renderer's or a material's colour) of its tween target towards the
// pressed intensity, and letting go tweens it back to 0, both over the button's colour duration
// (at once when that is 0). A pressed intensity of 0 leaves the target alone, as does a target
// that is a sprite widget (its colour is the button's own).
#include "engine/ui/button.h"

class BFUIButtonColor : public engine::Cloneable<BFUIButtonColor, engine::Button> {
 public:
  float m_PressedIntensity = 0.0f;

  void OnPress(bool pressed) override;
  void OnHover(bool over) override;
  void OnDragOut(engine::GameObject* dragged) override;

 private:
  void FollowState();
};
