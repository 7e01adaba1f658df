#pragma once
// The development build's frame-rate overlay: the frames per second averaged over ten frames and
// the vertical-sync count, in a dark box at the screen's top-left, clear of the advert banner and
// above every screen; and, in red at the top centre, the frames counted in the last whole second.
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
  // The box and the labels, in screen pixels from the screen's top-left below the banner; its
  // panel is over the letterbox bars. The per-second count's "at" is from the screen's top centre.
  static constexpr const char* TemplateFile = "ui/devtools/fps_overlay.json";

  // Once per process: a kept object that joins the program's UI root once there is one.
  static BFFpsOverlay* Install();

  const BFFPS& Counter() const { return m_Counter; }
  engine::Label* TextLabel() const { return m_Label.Get(); }
  const BFFpsChecker& Checker() const { return m_Checker; }
  engine::Label* CheckerLabel() const { return m_CheckerLabel.Get(); }

  void Awake() override;
  void Update() override;
  void LateUpdate() override { Place(); }

 protected:
  VELMIRA_REFS(m_Box, m_Label, m_CheckerLabel);

 private:
  void Place();

  BFFPS m_Counter;
  BFFpsChecker m_Checker;
  engine::Ref<engine::Sprite> m_Box;
  engine::Ref<engine::Label> m_Label;
  engine::Ref<engine::Label> m_CheckerLabel;
  engine::Vector3 m_CheckerAt;
};
