#pragma once
// Cameras: an orthographic camera (the UI's) or a perspective one, looking down its +z axis
// with +y up. Screen points are pixels from the bottom-left corner of the screen; their z is the
// distance in front of the camera.
#include "engine/core/game_object.h"

#include <cstdint>

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A camera's projection taken once, for many points (a frame's vertices).
struct CameraProjection {
  Vector3 position;
  Quaternion inverseRotation;
  float halfWidth = 1, halfHeight = 1;  // of the view at distance 1 (perspective) or in world units
  bool orthographic = true;
  Rect pixels;
  Vector3 ToScreen(Vector3 world) const {
    Vector3 view = inverseRotation * (world - position);
    float d = orthographic ? 1.0f : (view.z > 1e-6f ? view.z : 1e-6f);
    return {pixels.x + (view.x / (halfWidth * d) + 1.0f) * 0.5f * pixels.width,
            pixels.y + (view.y / (halfHeight * d) + 1.0f) * 0.5f * pixels.height, view.z};
  }
};

class Camera : public Cloneable<Camera> {
 public:
  bool Orthographic() const { return m_Orthographic; }
  void SetOrthographic(bool ortho) { m_Orthographic = ortho; }
  // Half the view's height in world units.
  float OrthographicSize() const { return m_OrthographicSize; }
  void SetOrthographicSize(float size) { m_OrthographicSize = size; }
  // Vertical, in degrees.
  float FieldOfView() const { return m_FieldOfView; }
  void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
  float NearClipPlane() const { return m_Near; }
  float FarClipPlane() const { return m_Far; }
  void SetClipPlanes(float nearPlane, float farPlane) {
    m_Near = nearPlane;
    m_Far = farPlane;
  }
  // Cameras draw in rising depth.
  float Depth() const { return m_Depth; }
  void SetDepth(float depth) { m_Depth = depth; }
  // Bit n set: objects on layer n are drawn and hit.
  std::uint32_t CullingMask() const { return m_CullingMask; }
  void SetCullingMask(std::uint32_t mask) { m_CullingMask = mask; }
  CameraClearFlags ClearFlags() const { return m_ClearFlags; }
  void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
  Color BackgroundColor() const { return m_Background; }
  void SetBackgroundColor(Color c) { m_Background = c; }
  // Normalised viewport (0..1 of the screen, from the bottom-left).
  Rect ViewportRect() const { return m_Viewport; }
  void SetViewportRect(Rect r) { m_Viewport = r; }

  // The viewport in screen pixels for the current screen size.
  Rect PixelRect() const;
  float Aspect() const;

  CameraProjection Projection() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // A ray from the near plane through the screen point, in world space.
  void ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;
  bool IsLayerVisible(int layer) const { return layer >= 0 && layer < 32 && (m_CullingMask >> layer) & 1u; }

 private:
  bool m_Orthographic = false;
  float m_OrthographicSize = 5.0f;
  float m_FieldOfView = 60.0f;
  float m_Near = 0.3f;
  float m_Far = 1000.0f;
  float m_Depth = 0.0f;
  std::uint32_t m_CullingMask = 0xFFFFFFFFu;
  CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
  Color m_Background{0.19f, 0.3f, 0.47f, 1.0f};
  Rect m_Viewport{0, 0, 1, 1};
};

}  // namespace engine
