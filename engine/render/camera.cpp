/*
 * Converts points between world space, the 0..1 viewport and screen pixels. The conversions pass
 * through the camera's own axes, where z is the distance ahead, and scale x and y by the view's
 * half extents. The screen size is asked for anew on each call, while a CameraProjection keeps the
 * values it was taken with.
 */
#include "engine/render/camera.h"

#include "engine/core/device.h"

#include <cmath>

namespace engine {
Rect Camera::PixelRect() const {
  float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
  return {m_Viewport.x * w, m_Viewport.y * h, m_Viewport.width * w, m_Viewport.height * h};
}

float Camera::Aspect() const {
  Rect r = PixelRect();
  // A view of zero height counts as square instead of dividing by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = GetTransform();
  Vector3 view = t->Rotation().Inverse() * (world - t->Position());
  float halfH = m_Orthographic ? m_OrthographicSize : std::tan(m_FieldOfView * 0.5f * Mathf::Deg2Rad);
  float halfW = halfH * Aspect();
  // A depth near zero is replaced by a tiny one; a point behind keeps its negative z, which the
  // caller can test.
  float depth = m_Orthographic ? 1.0f : (std::fabs(view.z) > 1e-6f ? view.z : 1e-6f);
  return {(view.x / (halfW * depth) + 1.0f) * 0.5f, (view.y / (halfH * depth) + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  const Transform* t = GetTransform();
  float halfH = m_Orthographic ? m_OrthographicSize : std::tan(m_FieldOfView * 0.5f * Mathf::Deg2Rad);
  float halfW = halfH * Aspect();
  // With a 60 degree field of view and z = 10, the top edge (vp.y = 1) lies 10 * tan(30) = 5.77
  // units above the axis.
  float depth = m_Orthographic ? 1.0f : vp.z;
  Vector3 view{(vp.x * 2.0f - 1.0f) * halfW * depth, (vp.y * 2.0f - 1.0f) * halfH * depth, vp.z};
  return t->Position() + t->Rotation() * view;
}

CameraProjection Camera::Projection() const {
  CameraProjection p;
  const Transform* t = GetTransform();
  p.position = t->Position();
  p.inverseRotation = t->Rotation().Inverse();
  p.orthographic = m_Orthographic;
  p.halfHeight = m_Orthographic ? m_OrthographicSize : std::tan(m_FieldOfView * 0.5f * Mathf::Deg2Rad);
  p.halfWidth = p.halfHeight * Aspect();
  p.pixels = PixelRect();
  return p;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return Projection().ToScreen(world); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect r = PixelRect();
  Vector3 vp{r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
             screen.z};
  return ViewportToWorldPoint(vp);
}

void Camera::ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
  origin = ScreenToWorldPoint({screen.x, screen.y, m_Near});
  if (m_Orthographic) {
    direction = GetTransform()->Rotation() * Vector3::Forward();
  } else {
    // Perspective rays fan out, so the direction runs between the pixel's points on the near and
    // far planes, which must differ.
    direction = (ScreenToWorldPoint({screen.x, screen.y, m_Far}) - origin).Normalized();
  }
}

}  // namespace engine
