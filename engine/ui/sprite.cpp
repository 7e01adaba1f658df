#include "engine/ui/sprite.h"

#include "engine/core/log.h"
#include "engine/core/singleton_registry.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_draw.h"

#include <set>

namespace engine {
namespace {
// (atlas, name) pairs already reported missing.
struct MissingSprites {
  std::set<std::string> seen;
};
}  // namespace

void Sprite::SetAtlas(std::shared_ptr<Atlas> atlas) {
  m_Atlas = std::move(atlas);
  m_Resolved = false;
}

void Sprite::SetAtlas(std::string_view path) { SetAtlas(Atlases::Load(path)); }

void Sprite::SetSpriteName(std::string name) {
  if (name == m_SpriteName) return;
  m_SpriteName = std::move(name);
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

void Sprite::MakePixelPerfect() {
  if (const AtlasSprite* s = GetAtlasSprite()) {
    if (m_Type == SpriteType::Sliced) return;  // a sliced sprite keeps the size it was given
    SetDimensions(s->width, s->height);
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
  g.Begin(m_Grey ? m_Atlas->GreyTexture() : m_Atlas->GetTexture());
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
      // Columns and rows as seen; `part` mirrors the texture pixels of a flipped sprite.
      float us[4] = {u0, u0 + bl, u1 - br, u1};
      float vs[4] = {v1, v1 - bb, v0 + bt, v0};
      for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi)
          part(xs[xi], xs[xi + 1], ys[yi], ys[yi + 1], us[xi], us[xi + 1], vs[yi + 1], vs[yi]);
      break;
    }
  }
}

}  // namespace engine
