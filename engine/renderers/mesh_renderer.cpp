/*
 * Turns an indexed mesh into widget quads, one per triangle. OnFill looks up the sprite if needed,
 * works out the mapping from mesh uv to atlas pixels, applies the material's main texture
 * transform, then walks the index list. Replacing or editing the mesh re-arms the warning about
 * bad indices.
 */
#include "engine/renderers/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui_draw.h"

namespace engine {

// Corners go bottom left, top left, top right, bottom right with y up; the two triangles share the
// diagonal from corner 0 to corner 2.
Mesh Mesh::Quad(float width, float height) {
  float x = 0.5f * width, y = 0.5f * height;
  Mesh m;
  m.vertices = {{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}};
  m.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

void MeshRenderer::SetMesh(Mesh mesh) {
  m_Mesh = std::move(mesh);
  m_Reported = false;
}

void MeshRenderer::SetAtlas(std::shared_ptr<Atlas> atlas) {
  m_Atlas = std::move(atlas);
  m_Resolved = false;
}

void MeshRenderer::SetAtlas(std::string_view path) { SetAtlas(Atlases::Load(path)); }

void MeshRenderer::SetSpriteName(std::string name) {
  m_SpriteName = std::move(name);
  m_Resolved = false;
}

void MeshRenderer::OnFill(WidgetGeometry& g) {
  m_DrawnTriangles = 0;
  const std::size_t count = m_Mesh.vertices.size();
  if (!m_Resolved) {
    m_Sprite = m_Atlas && !m_SpriteName.empty() ? m_Atlas->GetSprite(m_SpriteName) : nullptr;
    m_Resolved = true;
  }
  // Texture pixels of uv (0, 0) and the extent of uv (1, 1) from there.
  float px = 0, py = 2, sx = 0, sy = 0;
  // Mesh v points up while atlas rows count down, so v starts at the sprite's lower edge and sy is
  // negative: for y = 16 and height 32, v = 0 gives 48 and v = 1 gives 16. Without a sprite the
  // extent stays zero, and each vertex gets the same texture point whatever its uv.
  if (m_Sprite) {
    g.Begin(m_Atlas->GetTexture());
    px = static_cast<float>(m_Sprite->x);
    py = static_cast<float>(m_Sprite->y + m_Sprite->height);
    sx = static_cast<float>(m_Sprite->width);
    sy = -static_cast<float>(m_Sprite->height);
  } else {
    g.Begin(nullptr);
  }
  // A scrolled or tiled main texture repeats over the sprite, not into its atlas neighbours.
  const Material& material = Materials().Current();
  Vector2 uvScale{1, 1}, uvOffset{0, 0};
  if (m_Sprite && material.HasTextureTransform(Material::kMainTexture)) {
    uvScale = material.GetTextureScale(Material::kMainTexture);
    uvOffset = material.GetTextureOffset(Material::kMainTexture);
    const auto x = static_cast<float>(m_Sprite->x), y = static_cast<float>(m_Sprite->y);
    g.Wrap({x, y, x + static_cast<float>(m_Sprite->width), y + static_cast<float>(m_Sprite->height)});
  }
  const Color tint = Tint();
  bool bad = false;
  const auto& t = m_Mesh.triangles;
  // Comparing i + 3 with the size drops a part triangle and cannot wrap below zero on an empty
  // list: 7 indices give 2 triangles.
  for (std::size_t i = 0; i + 3 <= t.size(); i += 3) {
    int idx[3] = {t[i], t[i + 1], t[i + 2]};
    if (idx[0] < 0 || idx[1] < 0 || idx[2] < 0 || static_cast<std::size_t>(idx[0]) >= count ||
        static_cast<std::size_t>(idx[1]) >= count || static_cast<std::size_t>(idx[2]) >= count) {
      // Only noted here, so that one warning covers the whole mesh however many triangles are bad.
      bad = true;
      continue;
    }
    Vector2 pos[4], uv[4];
    Color colors[4];
    for (int k = 0; k < 3; ++k) {
      auto v = static_cast<std::size_t>(idx[k]);
      pos[k] = {m_Mesh.vertices[v].x, m_Mesh.vertices[v].y};
      Vector2 u = v < m_Mesh.uvs.size() ? m_Mesh.uvs[v] : Vector2{0, 0};
      // Scale comes before offset, both in uv units: u = 0.5 with scale 2 and offset 0.25 gives
      // 1.25, past the sprite's edge, which is why the wrap rectangle is set above.
      u = {u.x * uvScale.x + uvOffset.x, u.y * uvScale.y + uvOffset.y};
      uv[k] = {px + sx * u.x, py + sy * u.y};
      colors[k] = (v < m_Mesh.colors.size() ? m_Mesh.colors[v] : Color::White()) * tint;
    }
    // A triangle is a quad whose last corner repeats the third: one of its halves is empty.
    pos[3] = pos[2];
    uv[3] = uv[2];
    colors[3] = colors[2];
    g.AddQuad(pos, uv, colors);
    ++m_DrawnTriangles;
  }
  // The flag outlives the frame; otherwise a bad mesh would log on each fill.
  if (bad && !m_Reported) {
    LogWarning("Mesh on '{}' has triangles past its {} vertices; they are skipped", GetName(), count);
    m_Reported = true;
  }
}

}  // namespace engine
