#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

bool DrawOrder::operator<(const DrawOrder& o) const {
  return std::tie(camera, panelKey, panelDepth, panelCreation, widgetDepth, widgetCreation) <
         std::tie(o.camera, o.panelKey, o.panelDepth, o.panelCreation, o.widgetDepth, o.widgetCreation);
}

void DrawList::Clear() {
  m_Items.clear();
  m_Quads.clear();
  m_Clips.clear();
}

int DrawList::AddClip(const DrawClip& clip) {
  m_Clips.push_back(clip);
  return static_cast<int>(m_Clips.size()) - 1;
}

void DrawList::BeginItem(const Texture* texture, const DrawOrder& order, int clip, BlendMode blend) {
  DrawItem item;
  item.blend = blend;
  item.texture = texture;
  item.order = order;
  item.clip = clip;
  item.firstQuad = static_cast<std::uint32_t>(m_Quads.size());
  m_Items.push_back(item);
}

namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

DrawVertex Mix(const DrawVertex& a, const DrawVertex& b, float t) {
  DrawVertex r;
  r.x = a.x + (b.x - a.x) * t;
  r.y = a.y + (b.y - a.y) * t;
  r.u = a.u + (b.u - a.u) * t;
  r.v = a.v + (b.v - a.v) * t;
  auto m = [t](std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>(std::lround(p + (static_cast<float>(q) - p) * t));
  };
  r.color = {m(a.color.r, b.color.r), m(a.color.g, b.color.g), m(a.color.b, b.color.b), m(a.color.a, b.color.a)};
  return r;
}

// Fade of the soft band at a coordinate: 0 at the clip edge, 1 inside the band.
float Fade(float p, float lo, float hi, float soft) {
  if (soft <= 0) return 1.0f;
  return Mathf::Clamp01(std::min(p - lo, hi - p) / soft);
}
}  // namespace

void DrawList::AddQuad(const DrawQuad& quad) {
  if (m_Items.empty()) return;
  DrawItem& item = m_Items.back();
  if (item.clip < 0) {
    m_Quads.push_back(quad);
    ++item.quadCount;
    return;
  }
  AddClipped(quad, m_Clips[static_cast<std::size_t>(item.clip)]);
}

void DrawList::AddClipped(const DrawQuad& q, const DrawClip& clip) {
  const DrawVertex* v = q.v;
  bool axisAligned = Near(v[0].y, v[1].y) && Near(v[1].x, v[2].x) && Near(v[2].y, v[3].y) && Near(v[3].x, v[0].x) &&
                     v[0].x <= v[1].x && v[0].y <= v[3].y;
  DrawItem& item = m_Items.back();
  if (!axisAligned) {  // rotated or mirrored: the backend's scissor does the hard edge
    m_Quads.push_back(q);
    ++item.quadCount;
    return;
  }
  float x0 = v[0].x, x1 = v[1].x, y0 = v[0].y, y1 = v[3].y;
  if (x1 <= clip.x0 || x0 >= clip.x1 || y1 <= clip.y0 || y0 >= clip.y1 || x1 <= x0 || y1 <= y0) return;
  // Cut lines: the clip edges and, where soft, the inner edges of the band.
  float xs[6], ys[6];
  int nx = 0, ny = 0;
  auto cuts = [](float lo, float hi, float c0, float c1, float soft, float* out, int& n) {
    float cand[4] = {c0, c0 + soft, c1 - soft, c1};
    out[n++] = std::max(lo, c0);
    for (float c : cand)
      if (c > lo && c < hi && c > out[n - 1]) out[n++] = c;
    float end = std::min(hi, c1);
    if (end > out[n - 1]) out[n++] = end;
  };
  cuts(x0, x1, clip.x0, clip.x1, clip.softX, xs, nx);
  cuts(y0, y1, clip.y0, clip.y1, clip.softY, ys, ny);
  bool soft = clip.softX > 0 || clip.softY > 0;
  // Bilinear colour across the original quad, so gradients survive the cut.
  auto at = [&](float x, float y) {
    float tx = (x - x0) / (x1 - x0), ty = (y - y0) / (y1 - y0);
    DrawVertex top = Mix(v[0], v[1], tx), bottom = Mix(v[3], v[2], tx);
    DrawVertex r = Mix(top, bottom, ty);
    r.x = x;
    r.y = y;
    if (soft) {
      float f = Fade(x, clip.x0, clip.x1, clip.softX) * Fade(y, clip.y0, clip.y1, clip.softY);
      r.color.a = static_cast<std::uint8_t>(std::lround(r.color.a * f));
    }
    return r;
  };
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      DrawQuad c;
      c.v[0] = at(xs[i], ys[j]);
      c.v[1] = at(xs[i + 1], ys[j]);
      c.v[2] = at(xs[i + 1], ys[j + 1]);
      c.v[3] = at(xs[i], ys[j + 1]);
      if (c.v[0].color.a == 0 && c.v[1].color.a == 0 && c.v[2].color.a == 0 && c.v[3].color.a == 0) continue;
      m_Quads.push_back(c);
      ++item.quadCount;
    }
}

void DrawList::Sort() {
  std::erase_if(m_Items, [](const DrawItem& i) { return i.quadCount == 0; });
  // Creation order is part of the key, so equal depths keep a fixed order without a stable sort.
  std::sort(m_Items.begin(), m_Items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.order < b.order) return true;
    if (b.order < a.order) return false;
    return a.firstQuad < b.firstQuad;
  });
}

}  // namespace engine
