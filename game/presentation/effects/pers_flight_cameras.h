#pragma once
// The three perspective cameras the flights to the screen's icons are drawn through: each sees
// the UI plane exactly as the UI camera does, from a point right of, left of or at the centre,
// so a block lifted toward the viewer grows and swings away from its camera's side. They draw
// nothing themselves (disabled, empty culling mask): the flights only project through them.
namespace engine {
class Camera;
}  // namespace engine

struct BFPersFlightCameras {
  engine::Camera* Right = nullptr;
  engine::Camera* Left = nullptr;
  engine::Camera* Center = nullptr;

  // Vertical field of view of each camera, in degrees.
  static constexpr float kFieldOfView = 30.0f;
  // How far right and left of the UI camera's centre the side cameras sit, as a share of the
  // view's half width.
  static constexpr float kSideOffset = 0.5f;

  // Made once under the UI camera and shared by every owner after; null cameras without one.
  static BFPersFlightCameras ForUICamera(engine::Camera* ui);
};
