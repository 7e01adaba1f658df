#pragma once
// The UI's part of a frame: walks the scenes, and for every enabled camera (in depth order)
// adds the quads of every widget on a layer it sees, ordered by panel and depth and clipped
// by their panels, to the frame's draw list.
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

class Engine;
class Texture;

// A widget's world transform as an affine map (origin and axes), built during the walk.
struct Affine {
  Vector3 origin{0, 0, 0};
  Vector3 ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1};
  Vector3 Apply(Vector3 p) const { return origin + ax * p.x + ay * p.y + az * p.z; }
  Vector3 ApplyDirection(Vector3 d) const { return ax * d.x + ay * d.y + az * d.z; }
};

// Where a widget's OnFill puts its quads.
class WidgetGeometry {
 public:
  WidgetGeometry(DrawList& list, const CameraProjection& projection, const Affine& transform, float alpha,
                 const DrawOrder& order, int clip, BlendMode blend = BlendMode::Alpha)
      : m_List(list),
        m_Projection(projection),
        m_Transform(transform),
        m_Alpha(alpha),
        m_Order(order),
        m_Clip(clip),
        m_Blend(blend) {}

  // Starts the widget's quads in one texture (nullptr: plain colour), in the widget's blend mode.
  void Begin(const Texture* texture);
  // The quads added after it repeat over a rectangle of texture pixels (see DrawList::SetWrap).
  void Wrap(const DrawWrap& wrap) { m_List.SetWrap(wrap); }
  // Local points and texture pixels (from the texture's top-left) of the corners bottom-left,
  // top-left, top-right, bottom-right, with their colours (times the widget's final alpha).
  void AddQuad(const Vector2 (&pos)[4], const Vector2 (&uv)[4], const Color (&color)[4]);
  // An upright rectangle: x0 < x1 left to right, y0 < y1 bottom to top; texture pixels
  // (u0, v0) at its top-left and (u1, v1) at its bottom-right; a colour for the bottom and top.
  void AddRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color bottom, Color top);
  float Alpha() const { return m_Alpha; }

 private:
  DrawList& m_List;
  const CameraProjection& m_Projection;
  const Affine& m_Transform;
  float m_Alpha;
  DrawOrder m_Order;
  int m_Clip;
  BlendMode m_Blend;
};

// A FrameSource for the SDL backend.
void CollectUiDrawList(Engine& engine, DrawList& list);

}  // namespace engine
