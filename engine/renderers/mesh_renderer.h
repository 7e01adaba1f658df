#pragma once
// A triangle mesh in the object's local space, drawn in the widget order of its panel. Its
// texture is an atlas sprite: uvs from 0 to 1 span the sprite (v up), so a mesh can use any
// part of an atlas. Vertices without a uv or a colour take (0, 0) and white; a triangle that
// names a vertex the mesh lacks is skipped and reported once, never read past the end.
#include "engine/renderers/material_renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Atlas;
struct AtlasSprite;

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<int> triangles;  // three vertex indices each; a trailing part triangle is ignored

  // A quad of the given size about the origin, uvs over the whole sprite.
  static Mesh Quad(float width, float height);
};

class MeshRenderer : public Cloneable<MeshRenderer, MaterialRenderer> {
 public:
  const Mesh& GetMesh() const { return m_Mesh; }
  // Edit in place; the next frame draws what is there.
  Mesh& EditMesh() {
    m_Reported = false;
    return m_Mesh;
  }
  void SetMesh(Mesh mesh);

  void SetAtlas(std::shared_ptr<Atlas> atlas);
  void SetAtlas(std::string_view path);
  void SetSpriteName(std::string name);

  // Triangles drawn last frame (after skipping bad ones).
  int DrawnTriangles() const { return m_DrawnTriangles; }

  void OnFill(WidgetGeometry& geometry) override;

 private:
  Mesh m_Mesh;
  std::shared_ptr<Atlas> m_Atlas;
  std::string m_SpriteName;
  const AtlasSprite* m_Sprite = nullptr;
  bool m_Resolved = false;
  bool m_Reported = false;
  int m_DrawnTriangles = 0;
};

}  // namespace engine
