#pragma once
// Flies an icon along a curve to a goal position: the stage-start banner sends its mission and
// booster icons to their places in the screen with it. Idle (disabled) until started; it
// disables itself when it lands and leaves the icon where the last frame put it.
#include "engine/core/curve.h"
#include "engine/core/game_object.h"

namespace engine {
class Widget;
}

class BFStageStartDirectMissionMover : public engine::Cloneable<BFStageStartDirectMissionMover> {
 public:
  // The icon's widget whose alpha follows the flight; optional.
  engine::Ref<engine::Widget> m_Widget;

  void StartDirect(float duration, engine::Vector3 target);
  void ResetDirectInfo();
  void ResetPosition();
  void SetActive(bool active);
  bool IsFlying() const { return Enabled(); }
  engine::Vector3 ControlPos1() const { return m_Control1; }

 protected:
  void Awake() override;
  void Update() override;
  VELMIRA_REFS(m_Widget);

 private:
  engine::Vector3 m_Start, m_End, m_Control1, m_Control2;
  engine::AnimationCurve m_MoveCurve, m_ScaleCurve, m_AlphaCurve;
  float m_Duration = 1.0f;
  float m_CurveFactor = 1.0f;
  float m_Elapsed = 0.0f;
};
