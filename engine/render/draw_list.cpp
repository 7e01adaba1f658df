/*
 * Gathers a frame's quads into items and puts the items in drawing order. A frame runs Clear,
 * AddClip and BeginItem, an optional SetWrap, AddQuad for the item's quads, and Sort last. AddQuad
 * sends a quad through the wrap step before the clip step, and either may turn it into several or
 * none. Only the last item grows, so its quads lie side by side in m_Quads from firstQuad on; Sort
 * moves items, not quads, so adding a quad after it needs a new BeginItem.
 */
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
  // Wrapping ends with the item, so SetWrap has to come after BeginItem.
  m_Wrapping = false;
}

void DrawList::SetWrap(const DrawWrap& wrap) {
  m_Wrap = wrap;
  // Requiring a positive width and height keeps AddWrapped from dividing by zero.
  m_Wrapping = wrap.u1 > wrap.u0 && wrap.v1 > wrap.v0;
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
    // t must lie in 0..1, or a channel could leave the range of a byte; halfway from 0 to 255
    // rounds to 128.
    return static_cast<std::uint8_t>(std::lround(p + (static_cast<float>(q) - p) * t));
  };
  r.color = {m(a.color.r, b.color.r), m(a.color.g, b.color.g), m(a.color.b, b.color.b), m(a.color.a, b.color.a)};
  return r;
}

// Fade of the soft band at a coordinate: 0 at the clip edge, 1 inside the band.
float Fade(float p, float lo, float hi, float soft) {
  if (soft <= 0) return 1.0f;
  // The nearer edge decides: with lo 0, hi 100 and soft 10, p = 95 gives 5 / 10 = 0.5.
  return Mathf::Clamp01(std::min(p - lo, hi - p) / soft);
}
}  // namespace

void DrawList::AddQuad(const DrawQuad& quad) {
  if (m_Items.empty()) return;
  if (m_Wrapping)
    AddWrapped(quad);
  else
    AddUnwrapped(quad);
}

void DrawList::AddWrapped(const DrawQuad& q) {
  const float w = m_Wrap.u1 - m_Wrap.u0, h = m_Wrap.v1 - m_Wrap.v0;
  // Far more repeats than pixels would only burn time: such a quad is drawn uncut.
  constexpr float kMaxCells = 4096.0f;
  // Keeps a piece's far edge inside the rectangle, so rounding never samples the next pixel over.
  constexpr float kInset = 1e-3f;
  const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (const auto& t : tris) {
    const DrawVertex* c[3] = {&q.v[t[0]], &q.v[t[1]], &q.v[t[2]]};
    if (c[1]->x == c[2]->x && c[1]->y == c[2]->y) continue;  // the empty half of a triangle
    float umin = std::min({c[0]->u, c[1]->u, c[2]->u}), umax = std::max({c[0]->u, c[1]->u, c[2]->u});
    float vmin = std::min({c[0]->v, c[1]->v, c[2]->v}), vmax = std::max({c[0]->v, c[1]->v, c[2]->v});
    // Cells count from the wrap rectangle: with u0 = 0 and w = 64, u from -10 to 130 gives i0 = -1
    // and i1 = 3, so cells -1 to 2 are visited.
    const float i0 = std::floor((umin - m_Wrap.u0) / w), i1 = std::ceil((umax - m_Wrap.u0) / w);
    const float j0 = std::floor((vmin - m_Wrap.v0) / h), j1 = std::ceil((vmax - m_Wrap.v0) / h);
    // Non-finite coordinates give no usable loop bounds, so they take the uncut path too.
    if (!std::isfinite(i0 + i1 + j0 + j1) || (i1 - i0) * (j1 - j0) > kMaxCells) {
      DrawQuad whole{{*c[0], *c[1], *c[2], *c[2]}};
      AddUnwrapped(whole);
      continue;
    }
    for (float j = j0; j < j1; ++j)
      for (float i = i0; i < i1; ++i) {
        const float cu0 = m_Wrap.u0 + i * w, cv0 = m_Wrap.v0 + j * h;
        // The triangle cut to this repeat's cell (Sutherland-Hodgman, one cell edge at a time).
        DrawVertex poly[10], next[10];
        int n = 3;
        for (int k = 0; k < 3; ++k) poly[k] = *c[k];
        // Keeps the corners inside one edge and adds a point where a side crosses it. `cross` runs
        // only when a side's ends lie on different sides of the edge, so `along` never divides by
        // zero.
        auto cut = [&](auto inside, auto cross) {
          int m = 0;
          for (int k = 0; k < n && n > 0; ++k) {
            const DrawVertex& a = poly[k];
            const DrawVertex& b = poly[(k + 1) % n];
            const bool ia = inside(a), ib = inside(b);
            if (ia) next[m++] = a;
            if (ia != ib) next[m++] = Mix(a, b, cross(a, b));
          }
          n = m;
          std::copy(next, next + m, poly);
        };
        auto along = [](float a, float b, float at) { return (at - a) / (b - a); };
        cut([&](const DrawVertex& p) { return p.u >= cu0; }, [&](auto& a, auto& b) { return along(a.u, b.u, cu0); });
        cut([&](const DrawVertex& p) { return p.u <= cu0 + w; },
            [&](auto& a, auto& b) { return along(a.u, b.u, cu0 + w); });
        cut([&](const DrawVertex& p) { return p.v >= cv0; }, [&](auto& a, auto& b) { return along(a.v, b.v, cv0); });
        cut([&](const DrawVertex& p) { return p.v <= cv0 + h; },
            [&](auto& a, auto& b) { return along(a.v, b.v, cv0 + h); });
        if (n < 3) continue;
        for (int k = 0; k < n; ++k) {
          // Shifts the piece back by whole repeats: with u0 = 0 and w = 64, u = 70 in cell 1
          // becomes 6.
          poly[k].u = std::clamp(poly[k].u - i * w, m_Wrap.u0, m_Wrap.u1 - kInset);
          poly[k].v = std::clamp(poly[k].v - j * h, m_Wrap.v0, m_Wrap.v1 - kInset);
        }
        // A fan of triangles, each a quad whose last corner repeats its third.
        for (int k = 1; k + 1 < n; ++k) {
          DrawQuad piece{{poly[0], poly[k], poly[k + 1], poly[k + 1]}};
          AddUnwrapped(piece);
        }
      }
  }
}

void DrawList::AddUnwrapped(const DrawQuad& quad) {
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
  // Corners must follow DrawQuad's order to within a hundredth of a pixel; the last two tests turn
  // away mirrored quads, whose x0..x1 or y0..y1 would run backwards.
  bool axisAligned = Near(v[0].y, v[1].y) && Near(v[1].x, v[2].x) && Near(v[2].y, v[3].y) && Near(v[3].x, v[0].x) &&
                     v[0].x <= v[1].x && v[0].y <= v[3].y;
  DrawItem& item = m_Items.back();
  if (!axisAligned) {  // rotated or mirrored: the backend's scissor does the hard edge
    m_Quads.push_back(q);
    ++item.quadCount;
    return;
  }
  float x0 = v[0].x, x1 = v[1].x, y0 = v[0].y, y1 = v[3].y;
  // Also rejects quads of no width or height, by which `at` would divide.
  if (x1 <= clip.x0 || x0 >= clip.x1 || y1 <= clip.y0 || y0 >= clip.y1 || x1 <= x0 || y1 <= y0) return;
  // Cut lines: the clip edges and, where soft, the inner edges of the band.
  float xs[6], ys[6];
  int nx = 0, ny = 0;
  // Writes rising cut positions to `out`: a span 0..100 in a clip 10..90 with soft 5 gives 10, 15,
  // 85, 90, a full strip between two fading ones. Candidates not above the last cut are skipped,
  // so soft 0 makes no empty strips.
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
    // The exact cut position replaces the mixed one, so neighbouring pieces share their edge.
    r.x = x;
    r.y = y;
    if (soft) {
      // The two fades multiply: halfway into the band on both axes leaves a quarter, so alpha 200
      // becomes 50.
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
  // Dropping empty items also makes firstQuad unique among the rest, so the last tie-break below
  // follows the order of the BeginItem calls.
  std::erase_if(m_Items, [](const DrawItem& i) { return i.quadCount == 0; });
  // Creation order is part of the key, so equal depths keep a fixed order without a stable sort.
  std::sort(m_Items.begin(), m_Items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.order < b.order) return true;
    if (b.order < a.order) return false;
    return a.firstQuad < b.firstQuad;
  });
}

}  // namespace engine
