/*
 * Builds the line's quads afresh on each fill. A first pass filters the points and measures the
 * distance along them, a second computes one sideways offset per point, and a last one emits a
 * quad per segment. Distance over total length drives width, colour and texture position alike, so
 * they stay in step.
 */
#include "engine/renderers/line_renderer.h"

#include "engine/render/atlas.h"
#include "engine/ui/ui_draw.h"

#include <cmath>

namespace engine {

void LineRenderer::SetPositionCount(int count) { m_Points.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < PositionCount()) m_Points[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < PositionCount() ? m_Points[static_cast<std::size_t>(index)] : Vector3{0, 0, 0};
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { m_Points = positions; }

void LineRenderer::SetAtlas(std::shared_ptr<Atlas> atlas) {
  m_Atlas = std::move(atlas);
  m_Resolved = false;
}

void LineRenderer::SetAtlas(std::string_view path) { SetAtlas(Atlases::Load(path)); }

void LineRenderer::SetSpriteName(std::string name) {
  m_SpriteName = std::move(name);
  m_Resolved = false;
}

void LineRenderer::OnFill(WidgetGeometry& g) {
  m_Drawn.clear();
  m_Along.clear();
  float total = 0.0f;
  for (const Vector3& p : m_Points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    Vector2 q{p.x, p.y};
    // Measured from the last point kept, not the last one given, so a run of tiny steps still adds
    // a point once it has moved far enough. Dropping shorter steps also keeps normal() from
    // dividing by zero.
    if (!m_Drawn.empty()) {
      Vector2 d = q - m_Drawn.back();
      float length = std::sqrt(d.x * d.x + d.y * d.y);
      if (length < 1e-4f) continue;
      total += length;
    }
    m_Drawn.push_back(q);
    m_Along.push_back(total);
  }
  const std::size_t n = m_Drawn.size();
  // Past this point total is above zero, so the divisions by it hold.
  if (n < 2) return;

  auto normal = [&](std::size_t i) {  // of the segment from point i to i + 1
    Vector2 d = m_Drawn[i + 1] - m_Drawn[i];
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    return Vector2{-d.y / length, d.x / length};
  };
  m_Offsets.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    float t = m_Along[i] / total;
    // With widths 2 to 6, the middle of the line gets 0.5 * (2 + 4 * 0.5) = 2 to each side.
    float half = 0.5f * (m_StartWidth + (m_EndWidth - m_StartWidth) * t);
    Vector2 offset;
    if (i == 0) {
      offset = normal(0);
    } else if (i == n - 1) {
      offset = normal(n - 2);
    } else {
      // The join points along the bisector of both normals. The sum vanishes when they are
      // opposite, hence the length test before normalising.
      Vector2 a = normal(i - 1), b = normal(i);
      Vector2 m{a.x + b.x, a.y + b.y};
      float length = std::sqrt(m.x * m.x + m.y * m.y);
      if (length < 1e-4f) {
        offset = a;  // the line turns straight back
      } else {
        m = {m.x / length, m.y / length};
        // Dividing by this cosine keeps the width constant through the bend: a right-angle turn
        // has 0.707 and an offset of 1.414 half widths. The floor of 0.5 limits it to 2, reached
        // at a turn of 120 degrees.
        float cosine = m.x * a.x + m.y * a.y;
        offset = m * (1.0f / std::max(cosine, 0.5f));
      }
    }
    m_Offsets[i] = offset * half;
  }

  // Both setters clear m_Resolved, so a sprite found here always belongs to the current m_Atlas,
  // which is therefore not null below.
  if (!m_Resolved) {
    m_Sprite = m_Atlas && !m_SpriteName.empty() ? m_Atlas->GetSprite(m_SpriteName) : nullptr;
    m_Resolved = true;
  }
  float u0 = 0, v0 = 0, u1 = 2, v1 = 2;
  if (m_Sprite) {
    g.Begin(m_Atlas->GetTexture());
    u0 = static_cast<float>(m_Sprite->x);
    v0 = static_cast<float>(m_Sprite->y);
    u1 = static_cast<float>(m_Sprite->x + m_Sprite->width);
    v1 = static_cast<float>(m_Sprite->y + m_Sprite->height);
  } else {
    g.Begin(nullptr);
  }
  const Color tint = Tint();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    float ta = m_Along[i] / total, tb = m_Along[i + 1] / total;
    Color ca = Color::Lerp(m_StartColor, m_EndColor, ta) * tint;
    Color cb = Color::Lerp(m_StartColor, m_EndColor, tb) * tint;
    // The sprite runs once along the whole line: at x = 32 and 64 wide, a quarter of the way is
    // 48.
    float ua = u0 + (u1 - u0) * ta, ub = u0 + (u1 - u0) * tb;
    Vector2 a = m_Drawn[i], b = m_Drawn[i + 1];
    // Neighbouring segments share the offset at their common point, so their edges meet without a
    // gap.
    Vector2 pos[4] = {a - m_Offsets[i], a + m_Offsets[i], b + m_Offsets[i + 1], b - m_Offsets[i + 1]};
    Vector2 uv[4] = {{ua, v1}, {ua, v0}, {ub, v0}, {ub, v1}};
    Color colors[4] = {ca, ca, cb, cb};
    g.AddQuad(pos, uv, colors);
  }
}

}  // namespace engine
