#pragma once
// A line through n points in the object's local space, drawn as one strip of quads in the
// widget order of its panel: mitred joins (capped at twice the width, so sharp turns stay
// bounded), the width and colour blended from start to end along its length, and optionally an
// atlas sprite stretched along it. Points that repeat or are not finite are skipped.
#include "engine/renderers/material_renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Atlas;
struct AtlasSprite;

class LineRenderer : public Cloneable<LineRenderer, MaterialRenderer> {
 public:
  int PositionCount() const { return static_cast<int>(m_Points.size()); }
  // New points start at the origin; a negative count is none.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (and read as the origin).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& positions);

  float StartWidth() const { return m_StartWidth; }
  float EndWidth() const { return m_EndWidth; }
  void SetWidth(float start, float end) {
    m_StartWidth = start;
    m_EndWidth = end;
  }
  Color StartColor() const { return m_StartColor; }
  Color EndColor() const { return m_EndColor; }
  void SetColors(Color start, Color end) {
    m_StartColor = start;
    m_EndColor = end;
  }

  void SetAtlas(std::shared_ptr<Atlas> atlas);
  void SetAtlas(std::string_view path);
  void SetSpriteName(std::string name);

  void OnFill(WidgetGeometry& geometry) override;

 private:
  std::vector<Vector3> m_Points;
  float m_StartWidth = 1.0f, m_EndWidth = 1.0f;
  Color m_StartColor = Color::White(), m_EndColor = Color::White();
  std::shared_ptr<Atlas> m_Atlas;
  std::string m_SpriteName;
  const AtlasSprite* m_Sprite = nullptr;
  bool m_Resolved = false;
  // Kept between frames: the points drawn, their distance along the line and their offsets.
  std::vector<Vector2> m_Drawn;
  std::vector<float> m_Along;
  std::vector<Vector2> m_Offsets;
};

}  // namespace engine
