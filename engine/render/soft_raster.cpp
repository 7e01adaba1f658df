#include "engine/render/soft_raster.h"

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A mask stretched over the clip rectangle.
struct Mask {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0, width = 1, height = 1;
  float x0 = 0, y0 = 0, sx = 1, sy = 1;  // mask pixels per screen pixel
  std::uint32_t Alpha(int x, int y) const {
    int mx = std::clamp(static_cast<int>((x + 0.5f - x0) * sx), 0, width - 1);
    int my = std::clamp(static_cast<int>((y + 0.5f - y0) * sy), 0, height - 1);
    return pixels[my * pitch + mx] >> 24;
  }
};

struct Target {
  std::uint32_t* pixels;
  int pitch;           // in pixels
  int x0, y0, x1, y1;  // scissor, half-open
  const Mask* mask = nullptr;
};

struct Source {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0, width = 1, height = 1;
  std::uint32_t Sample(int x, int y) const {
    if (!pixels) return 0xFFFFFFFFu;
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return pixels[y * pitch + x];
  }
};

// "Over" with both channel pairs of a pixel in one multiply each (red-blue, alpha-green); the
// division by 255 is exact and nothing carries between the pairs. Most art is wholly opaque or
// wholly clear, which skips the arithmetic.
inline std::uint32_t Over(std::uint32_t d, std::uint32_t s) {
  std::uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  std::uint32_t ia = 255 - a;
  std::uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia;
  std::uint32_t ag = (((s >> 8) & 0xFFu) | 0xFF0000u) * a + ((d >> 8) & 0xFF00FFu) * ia;
  rb = ((rb + 0x10001u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  ag = ((ag + 0x10001u + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  return rb | (ag << 8);
}

inline std::uint32_t Div255(std::uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

// The source pixel times a colour (each channel 0..255).
inline std::uint32_t Modulate(std::uint32_t s, std::uint32_t cr, std::uint32_t cg, std::uint32_t cb, std::uint32_t ca) {
  auto m = [](std::uint32_t v, std::uint32_t k) { return (v * k + 1 + ((v * k) >> 8)) >> 8; };
  return (m(s >> 24, ca) << 24) | (m((s >> 16) & 0xFF, cr) << 16) | (m((s >> 8) & 0xFF, cg) << 8) | m(s & 0xFF, cb);
}

// Added light, as SDL's additive mode: the colour times its alpha added, saturating, and the
// destination's alpha kept.
inline std::uint32_t Add(std::uint32_t d, std::uint32_t s) {
  std::uint32_t a = s >> 24;
  if (a == 0) return d;
  auto ch = [&](int shift) {
    std::uint32_t v = ((d >> shift) & 0xFFu) + Div255(((s >> shift) & 0xFFu) * a);
    return std::min(v, 255u) << shift;
  };
  return (d & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

// A pixel put down in the item's blend mode; only "over" lets an opaque pixel replace what
// is under it.
template <bool kAdd>
inline std::uint32_t Put(std::uint32_t d, std::uint32_t s) {
  if constexpr (kAdd)
    return Add(d, s);
  else
    return Over(d, s);
}

template <bool kAdd>
inline void PutRun(std::uint32_t* dp, int length, std::uint32_t s) {
  if (!kAdd && (s >> 24) == 255)
    std::fill(dp, dp + length, s);
  else if (s >> 24)
    for (int i = 0; i < length; ++i) dp[i] = Put<kAdd>(dp[i], s);
}

template <bool kAdd>
inline void Blend(std::uint32_t& d, std::uint32_t s, std::uint32_t cr, std::uint32_t cg, std::uint32_t cb,
                  std::uint32_t ca) {
  // White art (plain shapes, gradients) is the colour itself.
  d = Put<kAdd>(d, s == 0xFFFFFFFFu ? (ca << 24) | (cr << 16) | (cg << 8) | cb : Modulate(s, cr, cg, cb, ca));
}

struct Rgba {
  float r, g, b, a;
};
Rgba ToRgba(Color32 c) { return {float(c.r), float(c.g), float(c.b), float(c.a)}; }
Rgba Mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline std::uint32_t Q(float v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool IsUpright(const DrawQuad& q) {
  const DrawVertex* v = q.v;
  return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x && v[0].u == v[3].u &&
         v[1].u == v[2].u && v[0].v == v[1].v && v[2].v == v[3].v && v[0].x < v[1].x && v[0].y < v[3].y;
}

using Run = SoftRaster::Run;

template <bool kAdd>
void DrawUpright(const DrawQuad& q, const Source& src, const Target& t, std::vector<int>& columns,
                 std::vector<Run>& runs) {
  const DrawVertex* v = q.v;
  float X0 = v[0].x, X1 = v[1].x, Y0 = v[0].y, Y1 = v[3].y;
  // Pixels whose centres fall inside.
  int px0 = std::max(t.x0, static_cast<int>(std::ceil(X0 - 0.5f)));
  int px1 = std::min(t.x1, static_cast<int>(std::ceil(X1 - 0.5f)));
  int py0 = std::max(t.y0, static_cast<int>(std::ceil(Y0 - 0.5f)));
  int py1 = std::min(t.y1, static_cast<int>(std::ceil(Y1 - 0.5f)));
  if (px0 >= px1 || py0 >= py1) return;
  float du = (v[1].u - v[0].u) / (X1 - X0), dv = (v[3].v - v[0].v) / (Y1 - Y0);
  columns.resize(static_cast<std::size_t>(px1 - px0));
  for (int x = px0; x < px1; ++x) {
    int sx = static_cast<int>(std::floor(v[0].u + (x + 0.5f - X0) * du));
    columns[static_cast<std::size_t>(x - px0)] = src.pixels ? std::clamp(sx, 0, src.width - 1) : 0;
  }
  bool flat = Same(v[0].color, v[1].color) && Same(v[0].color, v[2].color) && Same(v[0].color, v[3].color);
  Color32 c = v[0].color;
  bool plain = flat && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && src.pixels;
  bool rowFlat = Same(v[0].color, v[1].color) && Same(v[3].color, v[2].color);
  // One source pixel per target pixel, left to right or mirrored.
  int step = du > 0 ? 1 : -1;
  bool unit = std::fabs(std::fabs(du) - 1.0f) < 1e-4f && src.pixels && px1 - px0 > 1 &&
              columns.back() - columns.front() == step * (px1 - px0 - 1);
  runs.clear();
  for (int x = px0; x < px1; ++x) {
    int sx = columns[static_cast<std::size_t>(x - px0)];
    if (!runs.empty() && runs.back().source == sx)
      ++runs.back().length;
    else
      runs.push_back({x, 1, sx});
  }
  Rgba c0 = ToRgba(v[0].color), c1 = ToRgba(v[1].color), c2 = ToRgba(v[2].color), c3 = ToRgba(v[3].color);
  for (int y = py0; y < py1; ++y) {
    int sy = std::clamp(static_cast<int>(std::floor(v[0].v + (y + 0.5f - Y0) * dv)), 0, src.height - 1);
    const std::uint32_t* srow = src.pixels ? src.pixels + sy * src.pitch : nullptr;
    std::uint32_t* drow = t.pixels + y * t.pitch;
    const int* col = columns.data() - px0;
    if (t.mask) {  // rare (a masked panel): every pixel the slow way
      float tym = (y + 0.5f - Y0) / (Y1 - Y0);
      Rgba l = Mix(c0, c3, tym), rr = Mix(c1, c2, tym);
      for (int x = px0; x < px1; ++x) {
        Rgba k = Mix(l, rr, (x + 0.5f - X0) / (X1 - X0));
        std::uint32_t sp = Modulate(srow ? srow[col[x]] : 0xFFFFFFFFu, Q(k.r), Q(k.g), Q(k.b), Q(k.a));
        std::uint32_t a = Div255((sp >> 24) * t.mask->Alpha(x, y));
        drow[x] = Put<kAdd>(drow[x], (sp & 0xFFFFFFu) | (a << 24));
      }
      continue;
    }
    if (plain) {
      if (unit) {  // drawn at its own size: a straight run of source pixels
        const std::uint32_t* sp = srow + col[px0];
        std::uint32_t* dp = drow + px0;
        int n = px1 - px0;
        if (step > 0)
          for (int i = 0; i < n; i += 4) {
            // Runs of four clear or four opaque pixels (most of most art) skip the arithmetic.
            if (i + 4 <= n) {
              std::uint32_t a0 = sp[i] >> 24, a1 = sp[i + 1] >> 24, a2 = sp[i + 2] >> 24, a3 = sp[i + 3] >> 24;
              if ((a0 | a1 | a2 | a3) == 0) continue;
              if (!kAdd && (a0 & a1 & a2 & a3) == 255) {
                dp[i] = sp[i], dp[i + 1] = sp[i + 1], dp[i + 2] = sp[i + 2], dp[i + 3] = sp[i + 3];
                continue;
              }
            }
            for (int k = i; k < std::min(n, i + 4); ++k) dp[k] = Put<kAdd>(dp[k], sp[k]);
          }
        else
          for (int i = 0; i < n; ++i) dp[i] = Put<kAdd>(dp[i], sp[-i]);
      } else {
        // Stretched: each source pixel covers a run of target pixels.
        for (const Run& run : runs) PutRun<kAdd>(drow + run.start, run.length, srow[run.source]);
      }
      continue;
    }
    float ty = (y + 0.5f - Y0) / (Y1 - Y0);
    Rgba left = Mix(c0, c3, ty), right = Mix(c1, c2, ty);
    if (flat || rowFlat) {
      std::uint32_t r = Q(left.r), g = Q(left.g), b = Q(left.b), a = Q(left.a);
      if (a == 0) continue;
      for (const Run& run : runs) {
        std::uint32_t sp = srow ? srow[run.source] : 0xFFFFFFFFu;
        sp = sp == 0xFFFFFFFFu ? (a << 24) | (r << 16) | (g << 8) | b : Modulate(sp, r, g, b, a);
        PutRun<kAdd>(drow + run.start, run.length, sp);
      }
      continue;
    }
    for (int x = px0; x < px1; ++x) {
      Rgba k = Mix(left, right, (x + 0.5f - X0) / (X1 - X0));
      Blend<kAdd>(drow[x], srow ? srow[col[x]] : 0xFFFFFFFFu, Q(k.r), Q(k.g), Q(k.b), Q(k.a));
    }
  }
}

// `excludeAB`: the edge a-b is shared with a triangle drawn before, which already drew it.
template <bool kAdd>
void DrawTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const Source& src, const Target& t,
                  bool excludeAB) {
  float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (std::fabs(area) < 1e-6f) return;
  int x0 = std::max(t.x0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int x1 = std::min(t.x1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int y0 = std::max(t.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int y1 = std::min(t.y1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  Rgba ca = ToRgba(a.color), cb = ToRgba(b.color), cc = ToRgba(c.color);
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* drow = t.pixels + y * t.pitch;
    float py = y + 0.5f;
    for (int x = x0; x < x1; ++x) {
      float px = x + 0.5f;
      float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
      float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
      float w2 = 1.0f - w0 - w1;
      if (w0 < 0 || w1 < 0 || w2 < 0 || (excludeAB && w2 == 0)) continue;
      float u = a.u * w0 + b.u * w1 + c.u * w2, v = a.v * w0 + b.v * w1 + c.v * w2;
      std::uint32_t s = src.Sample(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
      std::uint32_t alpha = Q(ca.a * w0 + cb.a * w1 + cc.a * w2);
      if (t.mask) alpha = Div255(alpha * t.mask->Alpha(x, y));
      Blend<kAdd>(drow[x], s, Q(ca.r * w0 + cb.r * w1 + cc.r * w2), Q(ca.g * w0 + cb.g * w1 + cc.g * w2),
                  Q(ca.b * w0 + cb.b * w1 + cc.b * w2), alpha);
    }
  }
}

}  // namespace

void SoftRaster::Draw(const DrawList& list, SDL_Surface* surface) {
  // The second is the same layout with an alpha byte no one reads (a window's surface).
  if (!surface ||
      (surface->format->format != SDL_PIXELFORMAT_ARGB8888 && surface->format->format != SDL_PIXELFORMAT_RGB888))
    return;
  Color32 clear = Color32::From(list.ClearColor());
  SDL_FillRect(
      surface, nullptr,
      (std::uint32_t(clear.a) << 24) | (std::uint32_t(clear.r) << 16) | (std::uint32_t(clear.g) << 8) | clear.b);
  Target full{static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, 0, 0, surface->w, surface->h};
  const auto& quads = list.Quads();
  Mask mask;
  for (const DrawItem& item : list.Items()) {
    Target t = full;
    if (item.clip >= 0) {
      const DrawClip& c = list.Clips()[static_cast<std::size_t>(item.clip)];
      t.x0 = std::max(0, static_cast<int>(std::floor(c.x0)));
      t.y0 = std::max(0, static_cast<int>(std::floor(c.y0)));
      t.x1 = std::min(surface->w, static_cast<int>(std::ceil(c.x1)));
      t.y1 = std::min(surface->h, static_cast<int>(std::ceil(c.y1)));
      if (c.mask && c.mask->Surface() && c.mask->Width() > 0 && c.x1 > c.x0 && c.y1 > c.y0) {
        mask.pixels = static_cast<const std::uint32_t*>(c.mask->Surface()->pixels);
        mask.pitch = c.mask->Surface()->pitch / 4;
        mask.width = c.mask->Width();
        mask.height = c.mask->Height();
        mask.x0 = c.x0;
        mask.y0 = c.y0;
        mask.sx = mask.width / (c.x1 - c.x0);
        mask.sy = mask.height / (c.y1 - c.y0);
        t.mask = &mask;
      }
    }
    Source src;
    if (const Texture* tex = item.texture; tex && tex->Surface() && tex->Width() > 0 && tex->Height() > 0) {
      src.pixels = static_cast<const std::uint32_t*>(tex->Surface()->pixels);
      src.pitch = tex->Surface()->pitch / 4;
      src.width = tex->Width();
      src.height = tex->Height();
    } else if (tex) {
      continue;  // an empty texture draws nothing
    }
    auto drawAll = [&]<bool kAdd>() {
      for (std::uint32_t i = 0; i < item.quadCount; ++i) {
        const DrawQuad& q = quads[item.firstQuad + i];
        if (IsUpright(q)) {
          DrawUpright<kAdd>(q, src, t, m_Columns, m_Runs);
        } else {
          DrawTriangle<kAdd>(q.v[0], q.v[1], q.v[2], src, t, false);
          DrawTriangle<kAdd>(q.v[0], q.v[2], q.v[3], src, t, true);
        }
      }
    };
    if (item.blend == BlendMode::Additive)
      drawAll.template operator()<true>();
    else
      drawAll.template operator()<false>();
  }
}

}  // namespace engine
