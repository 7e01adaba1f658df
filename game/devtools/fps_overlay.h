#pragma once
// The development build's frame-rate overlay: the frames per second averaged over ten frames and
// the vertical-sync count, in a dark box at the screen's top-left, clear of the advert banner and
// above every screen.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/resolution_changer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BFFpsOverlay : public engine::Cloneable<BFFpsOverlay> {
 public:
  static constexpr const char* ObjectName = "FPS";
  // Over the letterbox bars.
  static constexpr int PanelDepth = 5001;
  // The box's size in screen pixels.
  static constexpr int BoxWidth = 150;
  static constexpr int BoxHeight = 50;

  // Once per process: a kept object that joins the program's UI root once there is one.
  static BFFpsOverlay* Install();

  const BFFPS& Counter() const { return m_Counter; }
  engine::Label* TextLabel() const { return m_Label.Get(); }

  void Awake() override;
  void Update() override;
  void LateUpdate() override { Place(); }

 protected:
  VELMIRA_REFS(m_Box, m_Label);

 private:
  void Place();

  BFFPS m_Counter;
  engine::Ref<engine::Sprite> m_Box;
  engine::Ref<engine::Label> m_Label;
};
