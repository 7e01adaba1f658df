#include "engine/ui/sprite.h"

#include "engine/core/log.h"
#include "engine/core/singleton_registry.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

namespace engine {
namespace {
// (atlas, name) pairs already reported missing.
struct MissingSprites {
  std::set<std::string> seen;
};

// The part of rectangle r inside the sweep from angle `start` (radians, counter-clockwise from
// +x) by `sweep` (negative: clockwise) about `c`, as triangles (c, a, b) handed to `emit`. The
// rectangle's edge is found along each angle; the corners inside the sweep split it so that every
// triangle's far side lies on one edge.
template <typename Emit>
void RadialTriangles(const Rect& r, Vector2 c, float start, float sweep, Emit&& emit) {
  auto edge = [&](float a) {
    float dx = std::cos(a), dy = std::sin(a);
    float t = std::numeric_limits<float>::max();
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t == std::numeric_limits<float>::max()) t = 0;
    t = std::max(0.0f, t);
    return Vector2{c.x + dx * t, c.y + dy * t};
  };
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  float dir = sweep < 0 ? -1.0f : 1.0f, length = std::fabs(sweep);
  // Sweep distances of the corners, then the ends.
  float stops[6];
  int n = 0;
  stops[n++] = 0;
  const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (const Vector2& k : corners) {
    if (std::fabs(k.x - c.x) < 1e-4f && std::fabs(k.y - c.y) < 1e-4f) continue;  // the centre itself
    float a = std::atan2(k.y - c.y, k.x - c.x);
    float d = std::fmod(dir * (a - start), kTwoPi);
    if (d < 0) d += kTwoPi;
    if (d > 1e-5f && d < length - 1e-5f) stops[n++] = d;
  }
  std::sort(stops + 1, stops + n);
  stops[n++] = length;
  for (int i = 0; i + 1 < n; ++i) {
    if (stops[i + 1] - stops[i] < 1e-6f) continue;
    emit(c, edge(start + dir * stops[i]), edge(start + dir * stops[i + 1]));
  }
}
}  // namespace

void Sprite::SetAtlas(std::shared_ptr<Atlas> atlas) {
  m_Atlas = std::move(atlas);
  m_Resolved = false;
}

void Sprite::SetAtlas(std::string_view path) { SetAtlas(Atlases::Load(path)); }

void Sprite::SetSpriteName(std::string_view name) {
  // Effects set their sprite every frame: the same name costs nothing, a new one no temporary.
  if (name == m_SpriteName) return;
  m_SpriteName.assign(name);
  m_Resolved = false;
}

void Sprite::SetGradient(bool on, Color top, Color bottom) {
  m_Gradient = on;
  m_GradientTop = top;
  m_GradientBottom = bottom;
}

const AtlasSprite* Sprite::GetAtlasSprite() const {
  if (!m_Resolved) {
    m_Cached = m_Atlas && !m_SpriteName.empty() ? m_Atlas->GetSprite(m_SpriteName) : nullptr;
    m_Resolved = true;
    if (!m_Cached && !m_SpriteName.empty()) NoteMissing();
  }
  return m_Cached;
}

void Sprite::NoteMissing() const {
  std::string key = (m_Atlas ? m_Atlas->Name() : std::string("<no atlas>")) + "/" + m_SpriteName;
  if (SingletonRegistry::Get().Slot<MissingSprites>().seen.insert(key).second)
    LogWarning("sprite '{}' is not in atlas '{}'; a placeholder is drawn", m_SpriteName,
               m_Atlas ? m_Atlas->Name() : std::string("<none>"));
}

float Sprite::GetTweenFloat(TweenProperty property) const {
  return property == TweenProperty::Fill ? m_FillAmount : Widget::GetTweenFloat(property);
}

void Sprite::SetTweenFloat(TweenProperty property, float value) {
  if (property == TweenProperty::Fill)
    SetFillAmount(value);
  else
    Widget::SetTweenFloat(property, value);
}

std::vector<std::string> Sprite::SpriteFrameNames() const {
  return m_Atlas ? m_Atlas->SpriteNames() : std::vector<std::string>{};
}

void Sprite::MakePixelPerfect() {
  if (const AtlasSprite* s = GetAtlasSprite()) {
    if (m_Type == SpriteType::Sliced) return;  // a sliced sprite keeps the size it was given
    SetDimensions(s->DesignWidth(), s->DesignHeight());
  }
}

void Sprite::OnFill(WidgetGeometry& g) {
  if (m_SpriteName.empty()) return;
  Rect r = LocalRect();
  Color c = GetColor();
  Color top = m_Gradient ? c * m_GradientTop : c, bottom = m_Gradient ? c * m_GradientBottom : c;
  const AtlasSprite* s = GetAtlasSprite();
  if (!s) {
    const auto& ph = Texture::Placeholder();
    g.Begin(ph.get());
    g.AddRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 2, 2, Color(1, 1, 1, c.a), Color(1, 1, 1, c.a));
    return;
  }
  g.Begin(m_Atlas->GreyTexture(m_GreyStrength));
  // Texture pixels of the sprite; a flip swaps them.
  float u0 = static_cast<float>(s->x), u1 = static_cast<float>(s->x + s->width);
  float v0 = static_cast<float>(s->y), v1 = static_cast<float>(s->y + s->height);
  bool flipX = m_Flip == SpriteFlip::Horizontally || m_Flip == SpriteFlip::Both;
  bool flipY = m_Flip == SpriteFlip::Vertically || m_Flip == SpriteFlip::Both;
  auto colorAt = [&](float y) {
    float t = r.height > 0 ? (y - r.yMin()) / r.height : 0;
    return Color::Lerp(bottom, top, t);
  };
  // Emits a part: local x range [x0, x1], y range [y0, y1] showing texture [a0, a1] x [b0, b1]
  // (b0 the top row), mirrored as asked.
  auto part = [&](float x0, float x1, float y0, float y1, float a0, float a1, float b0, float b1) {
    if (flipX) {
      float m0 = u0 + u1 - a0, m1 = u0 + u1 - a1;
      a0 = m0;
      a1 = m1;
    }
    if (flipY) {
      float m0 = v0 + v1 - b0, m1 = v0 + v1 - b1;
      b0 = m0;
      b1 = m1;
    }
    g.AddRect(x0, y0, x1, y1, a0, b0, a1, b1, colorAt(y0), colorAt(y1));
  };
  switch (m_Type) {
    case SpriteType::Simple:
      part(r.xMin(), r.xMax(), r.yMin(), r.yMax(), u0, u1, v0, v1);
      break;
    case SpriteType::Filled: {
      float f = m_FillAmount;
      if (f <= 0) return;
      if (IsRadial(m_FillDirection)) {
        constexpr float kPi = std::numbers::pi_v<float>;
        // The sweep's centre, first direction and full angle.
        Vector2 pivot{r.xMin() + r.width * 0.5f, r.yMin() + r.height * 0.5f};
        float start = 0, range = 2 * kPi;
        if (m_FillDirection == FillDirection::Radial90) {
          static constexpr float kCornerX[4] = {0, 0, 1, 1}, kCornerY[4] = {0, 1, 1, 0};
          pivot = {r.xMin() + r.width * kCornerX[m_FillOrigin], r.yMin() + r.height * kCornerY[m_FillOrigin]};
          // Clockwise from the corner's first edge: up, right, down, left.
          static constexpr float kStart[4] = {0.5f, 0.0f, -0.5f, 1.0f};
          start = kStart[m_FillOrigin] * kPi;
          range = 0.5f * kPi;
        } else if (m_FillDirection == FillDirection::Radial180) {
          static constexpr float kSideX[4] = {0.5f, 0, 0.5f, 1}, kSideY[4] = {0, 0.5f, 1, 0.5f};
          pivot = {r.xMin() + r.width * kSideX[m_FillOrigin], r.yMin() + r.height * kSideY[m_FillOrigin]};
          static constexpr float kStart[4] = {1.0f, 0.5f, 0.0f, -0.5f};
          start = kStart[m_FillOrigin] * kPi;
          range = kPi;
        } else {
          static constexpr float kStart[4] = {-0.5f, 0.0f, 0.5f, 1.0f};
          start = kStart[m_FillOrigin] * kPi;
        }
        float sweep = f * range;
        if (m_InvertFill) {
          // Counter-clockwise from the other end of the same range, so origins stay where they are.
          start -= range;
          if (m_FillDirection == FillDirection::Radial360) start += range;
        } else {
          sweep = -sweep;
        }
        float su = u1 - u0, sv = v1 - v0;
        auto uvAt = [&](Vector2 p) {
          float tx = r.width > 0 ? (p.x - r.xMin()) / r.width : 0, ty = r.height > 0 ? (r.yMax() - p.y) / r.height : 0;
          if (flipX) tx = 1 - tx;
          if (flipY) ty = 1 - ty;
          return Vector2{u0 + tx * su, v0 + ty * sv};
        };
        RadialTriangles(r, pivot, start, sweep, [&](Vector2 a, Vector2 b, Vector2 d) {
          // A triangle as a quad with a repeated corner; in the draw list's corner order the
          // whole triangle is the quad's first half.
          Vector2 pos[4] = {d, a, b, d};
          Vector2 uv[4] = {uvAt(d), uvAt(a), uvAt(b), uvAt(d)};
          Color col[4] = {colorAt(d.y), colorAt(a.y), colorAt(b.y), colorAt(d.y)};
          g.AddQuad(pos, uv, col);
        });
        break;
      }
      if (m_FillDirection == FillDirection::Horizontal) {
        float w = r.width * f, tw = (u1 - u0) * f;
        if (!m_InvertFill)
          part(r.xMin(), r.xMin() + w, r.yMin(), r.yMax(), u0, u0 + tw, v0, v1);
        else
          part(r.xMax() - w, r.xMax(), r.yMin(), r.yMax(), u1 - tw, u1, v0, v1);
      } else {
        float h = r.height * f, th = (v1 - v0) * f;
        if (!m_InvertFill)
          part(r.xMin(), r.xMax(), r.yMin(), r.yMin() + h, u0, u1, v1 - th, v1);
        else
          part(r.xMin(), r.xMax(), r.yMax() - h, r.yMax(), u0, u1, v0, v0 + th);
      }
      break;
    }
    case SpriteType::Sliced: {
      float bl = static_cast<float>(s->borderLeft), br = static_cast<float>(s->borderRight);
      float bb = static_cast<float>(s->borderBottom), bt = static_cast<float>(s->borderTop);
      // A widget smaller than its borders shrinks them evenly.
      float kx = bl + br > r.width && bl + br > 0 ? r.width / (bl + br) : 1.0f;
      float ky = bb + bt > r.height && bb + bt > 0 ? r.height / (bb + bt) : 1.0f;
      if (flipX) std::swap(bl, br);
      if (flipY) std::swap(bb, bt);
      float xs[4] = {r.xMin(), r.xMin() + bl * kx, r.xMax() - br * kx, r.xMax()};
      float ys[4] = {r.yMin(), r.yMin() + bb * ky, r.yMax() - bt * ky, r.yMax()};
      // Columns and rows as seen; `part` mirrors the texture pixels of a flipped sprite. Borders
      // are design units on screen and texelScale texels each in the texture.
      const float k = s->texelScale;
      float us[4] = {u0, u0 + bl * k, u1 - br * k, u1};
      float vs[4] = {v1, v1 - bb * k, v0 + bt * k, v0};
      for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi)
          part(xs[xi], xs[xi + 1], ys[yi], ys[yi + 1], us[xi], us[xi + 1], vs[yi + 1], vs[yi]);
      break;
    }
  }
}

}  // namespace engine
