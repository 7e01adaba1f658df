#pragma once
// The kitchen's two-finger zoom, without the camera: each frame gets the touches and whether they
// all landed on the kitchen picture, and the zoom follows the change of finger distance. The first
// frame with two fingers decides for the whole gesture whether it zooms at all (a pinch that
// starts on a button or a popup never does).
#include <cstdint>
#include <vector>

enum class KitchenPinchState : int32_t { None = 0, NotUse = 1, Use = 2 };

class BFKitchenPinch {
 public:
  struct Touch {
    float X = 0.0f, Y = 0.0f;
  };
  struct Frame {
    std::vector<Touch> Touches;
    bool TouchesOnPicture = true;  // every touch hits nothing or a picture object
    bool Blocked = false;          // a tutorial plays, an input lock is held, or no stage is cleared
  };
  static constexpr float MinScale = 1.0f;
  static constexpr float MaxScale = 2.5f;

  // The zoom after this frame; `centreX` gets the fingers' midpoint when the zoom changed.
  float Update(const Frame& frame, float* centreX = nullptr);

  // The tuning's zoom factor, 0.03 without the tuning.
  static float ZoomFactor();

  float Scale() const { return m_Scale; }
  void SetScale(float scale) { m_Scale = scale; }
  KitchenPinchState State() const { return m_State; }

 private:
  KitchenPinchState m_State = KitchenPinchState::NotUse;
  float m_Previous = 0.0f;
  float m_Scale = 1.0f;
};
