/*
 * Turns a draw list into pixels in two passes over the same item order. The first pass lists the
 * opaque rectangles with their place in that order. The second fills the background and then draws
 * each quad only where no later entry of that list hides it. Both passes number quads and compute
 * pixel and source positions with the same formulas, so a change to one must be made in the other.
 * A quad goes through measuring, splitting into visible parts, preparing, and then row or triangle
 * drawing. The member vectors are scratch space that the next quad overwrites.
 */
#include "engine/render/soft_raster.h"

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

using Box = SoftRaster::Box;

// A mask stretched over the clip rectangle.
struct Mask {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0, width = 1, height = 1;
  float x0 = 0, y0 = 0, sx = 1, sy = 1;  // mask pixels per screen pixel
  // Samples at the pixel's centre, then clamps so that pixels at the clip's rounded-out border
  // still read the mask's edge. With x0 = 100 and a 64-wide mask over 128 pixels (sx = 0.5), x =
  // 103 gives 3.5 * 0.5 = 1.75, so mask column 1.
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

// Without pixels a sample is opaque white, so an untextured quad comes out in its vertex colours
// alone and the drawing code needs no separate blend for it.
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

// Division by 255 without a divide, rounded down, for products of two bytes. 255 * 255 = 65025
// gives (65025 + 1 + 254) >> 8 = 255, and 254 gives 0.
inline std::uint32_t Div255(std::uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

// "Over" with both channel pairs of a pixel in one multiply each (red-blue, alpha-green); the
// division by 255 is exact and nothing carries between the pairs. The result's alpha is the
// source's over the destination's. At alpha 255 and 0 the arithmetic gives the source and the
// destination exactly, so the four-pixel form below needs no such cases.
inline std::uint32_t Over(std::uint32_t d, std::uint32_t s) {
  std::uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  // Each 16-bit half holds at most 255 * 255 = 65025, and the rounding terms raise that to 65280,
  // still below 65536. The source's alpha is replaced by 255 in the alpha half, so alpha becomes
  // (255 * a + da * ia) / 255: an opaque destination stays at 255.
  std::uint32_t ia = 255 - a;
  std::uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia;
  std::uint32_t ag = (((s >> 8) & 0xFFu) | 0xFF0000u) * a + ((d >> 8) & 0xFF00FFu) * ia;
  rb = ((rb + 0x10001u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  ag = ((ag + 0x10001u + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  return rb | (ag << 8);
}

// Added light, as SDL's additive mode: the colour times its alpha added, saturating, and the
// destination's alpha kept.
inline std::uint32_t Add(std::uint32_t d, std::uint32_t s) {
  std::uint32_t a = s >> 24;
  if (a == 0) return d;
  auto ch = [&](int shift) {
    // For example 255 at alpha 128 adds 128, and onto a channel of 200 the sum 328 is held at 255
    // instead of spilling into the next channel.
    std::uint32_t v = ((d >> shift) & 0xFFu) + Div255(((s >> shift) & 0xFFu) * a);
    return std::min(v, 255u) << shift;
  };
  return (d & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

template <bool kAdd>
inline std::uint32_t Put(std::uint32_t d, std::uint32_t s) {
  if constexpr (kAdd)
    return Add(d, s);
  else
    return Over(d, s);
}

// The source pixel times a colour (each channel 0..255).
inline std::uint32_t Modulate(std::uint32_t s, std::uint32_t cr, std::uint32_t cg, std::uint32_t cb, std::uint32_t ca) {
  // The same exact division as Div255, so 255 is neutral on either side: m(255, k) = k and m(v,
  // 255) = v. The shortcuts for white pixels and white colours rely on this to give the same
  // result as the multiplication.
  auto m = [](std::uint32_t v, std::uint32_t k) { return (v * k + 1 + ((v * k) >> 8)) >> 8; };
  return (m(s >> 24, ca) << 24) | (m((s >> 16) & 0xFF, cr) << 16) | (m((s >> 8) & 0xFF, cg) << 8) | m(s & 0xFF, cb);
}

template <bool kAdd>
inline void Blend(std::uint32_t& d, std::uint32_t s, std::uint32_t cr, std::uint32_t cg, std::uint32_t cb,
                  std::uint32_t ca) {
  // White art (plain shapes, gradients) is the colour itself.
  d = Put<kAdd>(d, s == 0xFFFFFFFFu ? (ca << 24) | (cr << 16) | (cg << 8) | cb : Modulate(s, cr, cg, cb, ca));
}

#if defined(__SSE2__)
// Four pixels at a time: each pixel's channels widened to 16-bit lanes, with the same exact
// division by 255 as the forms above, so either gives the same frame.
inline __m128i Div255x8(__m128i x) {
  // A lane reaches at most 65025 + 1 + 254 = 65280, which fits 16 unsigned bits. The shifts must
  // be logical, because lanes above 32767 would count as negative in an arithmetic one.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Lanes 3 and 7 hold alpha, since an ARGB pixel lies in memory as b, g, r, a on this little-endian
// target.
inline __m128i AlphaLanes() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
// The selector 0xFF picks lane 3 four times within each half, so each pixel's alpha multiplies its
// own four channels.
inline __m128i SpreadAlpha(__m128i s) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF); }

// Two pixels in 16-bit lanes.
inline __m128i Over2(__m128i d, __m128i s) {
  const __m128i k255 = _mm_set1_epi16(255);
  __m128i a = SpreadAlpha(s);
  __m128i lanes = AlphaLanes();
  // The source's alpha lane becomes 255 while its colour lanes stay, matching the 0xFF0000 put
  // into the scalar form.
  __m128i src = _mm_or_si128(_mm_andnot_si128(lanes, s), _mm_and_si128(lanes, k255));
  __m128i x = _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(d, _mm_sub_epi16(k255, a)));
  return Div255x8(x);
}
inline __m128i Light2(__m128i s) {
  // The alpha lane is zeroed before multiplying, so the light adds nothing to the destination's
  // alpha, as in the scalar Add.
  return Div255x8(_mm_mullo_epi16(_mm_andnot_si128(AlphaLanes(), s), SpreadAlpha(s)));
}

template <bool kAdd>
inline __m128i Put4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
  // The saturating byte add does the work of the scalar min with 255. The lanes packed here are
  // already at most 255, so packing alters none of them.
  if constexpr (kAdd) return _mm_adds_epu8(d, _mm_packus_epi16(Light2(slo), Light2(shi)));
  __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
  return _mm_packus_epi16(Over2(dlo, slo), Over2(dhi, shi));
}

// Four pixels times one colour, given as 16-bit lanes (b, g, r, a twice).
inline __m128i Modulate4(__m128i s, __m128i colour) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), colour));
  __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), colour));
  return _mm_packus_epi16(lo, hi);
}
#endif

// Source pixels for a row: in a line, or picked by column from a texture row.
struct Straight {
  const std::uint32_t* s;
  std::uint32_t operator[](int i) const { return s[i]; }
#if defined(__SSE2__)
  __m128i Four(int i) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)); }
#endif
};
// The column table is already clamped to the texture's width, so the indices are used without a
// check.
struct Picked {
  const std::uint32_t* row;
  const int* columns;
  std::uint32_t operator[](int i) const { return row[columns[i]]; }
#if defined(__SSE2__)
  __m128i Four(int i) const {
    // _mm_set_epi32 takes the highest lane first, hence i + 3 down to i, which leaves the pixels
    // in left-to-right order when stored.
    return _mm_set_epi32(static_cast<int>(row[columns[i + 3]]), static_cast<int>(row[columns[i + 2]]),
                         static_cast<int>(row[columns[i + 1]]), static_cast<int>(row[columns[i]]));
  }
#endif
};

// A row of source pixels, each times `colour` unless it is white (255, 255, 255, 255), put
// down over `n` destination pixels. Clear groups are skipped, opaque ones copied.
template <bool kAdd, bool kModulate, class Pixels>
void PutRow(std::uint32_t* d, const Pixels& s, int n, std::uint32_t colour) {
  // The index carries over from the four-pixel loop to the scalar one, which finishes the
  // remainder: with n = 10, two groups and then two single pixels. Without SSE2 the scalar loop
  // does the whole row.
  int i = 0;
#if defined(__SSE2__)
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  // Widening the repeated colour gives b, g, r, a twice, the lane order Modulate4 expects.
  const __m128i k = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  for (; i + 4 <= n; i += 4) {
    __m128i sv = s.Four(i);
    if constexpr (kModulate) sv = Modulate4(sv, k);
    __m128i a = _mm_and_si128(sv, alpha);
    // Tested after the colour is applied, so a group faded to alpha 0 is skipped as well. In
    // either blend mode alpha 0 leaves the destination as it was.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    __m128i* dp = reinterpret_cast<__m128i*>(d + i);
    // Only "over" may copy an opaque group; additive drawing still has to sum it with what is
    // there.
    if (!kAdd && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
      _mm_storeu_si128(dp, sv);
      continue;
    }
    _mm_storeu_si128(dp, Put4<kAdd>(_mm_loadu_si128(dp), sv));
  }
#endif
  for (; i < n; ++i) {
    std::uint32_t p = s[i];
    if constexpr (kModulate) p = Modulate(p, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, colour >> 24);
    d[i] = Put<kAdd>(d[i], p);
  }
}

template <bool kAdd, class Pixels>
void PutRowIn(std::uint32_t* d, const Pixels& s, int n, std::uint32_t colour) {
  // Multiplying by white changes no pixel, so that case picks the loop without the multiplication.
  // The test is made once per row, not per pixel.
  if (colour == 0xFFFFFFFFu)
    PutRow<kAdd, false>(d, s, n, colour);
  else
    PutRow<kAdd, true>(d, s, n, colour);
}

// One pixel value over `n` destination pixels.
template <bool kAdd>
void PutSame(std::uint32_t* d, int n, std::uint32_t s) {
  if ((s >> 24) == 0) return;
  if (!kAdd && (s >> 24) == 255) {
    std::fill(d, d + n, s);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i sv = _mm_set1_epi32(static_cast<int>(s));
  for (; i + 4 <= n; i += 4) {
    __m128i* dp = reinterpret_cast<__m128i*>(d + i);
    _mm_storeu_si128(dp, Put4<kAdd>(_mm_loadu_si128(dp), sv));
  }
#endif
  for (; i < n; ++i) d[i] = Put<kAdd>(d[i], s);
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

// Corners run top left, top right, bottom right, bottom left. The strict comparisons guarantee a
// width and height above zero, which the later divisions by X1 - X0 and Y1 - Y0 need. Texture
// coordinates may run backwards, so a mirrored image still qualifies.
bool IsUpright(const DrawQuad& q) {
  const DrawVertex* v = q.v;
  return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x && v[0].u == v[3].u &&
         v[1].u == v[2].u && v[0].v == v[1].v && v[2].v == v[3].v && v[0].x < v[1].x && v[0].y < v[3].y;
}

// An upright rectangle made ready to draw: its pixels (those whose centres fall inside, within
// the scissor) and the source column of each. What is decided here holds for the whole quad,
// so drawing it in parts draws the same pixels as drawing it whole.
struct Upright {
  const DrawQuad* q = nullptr;
  int px0 = 0, px1 = 0, py0 = 0, py1 = 0;
  // The exact edges are kept beside the rounded pixel range because colours and source positions
  // are measured from them; dv is source rows per target row.
  float X0 = 0, X1 = 0, Y0 = 0, Y1 = 0, dv = 0;
  // From the four corner colours: flat means one colour for the quad, rowFlat one colour along
  // each row, and plain an opaque white textured quad whose pixels need no multiplication. The
  // flag unit marks source columns that advance by exactly one per pixel.
  bool flat = false, rowFlat = false, plain = false, unit = false;
  int step = 1;
  Rgba c0{}, c1{}, c2{}, c3{};

  bool Empty() const { return px0 >= px1 || py0 >= py1; }
  int SourceRow(int y, const Source& src) const {
    // Taken at the row's centre: with Y0 = 10, a first v of 0 and dv = 0.5, row 13 gives 3.5 * 0.5
    // = 1.75, so source row 1.
    return std::clamp(static_cast<int>(std::floor(q->v[0].v + (y + 0.5f - Y0) * dv)), 0, src.height - 1);
  }
};

Upright Measure(const DrawQuad& q, const Box& scissor) {
  Upright r;
  r.q = &q;
  const DrawVertex* v = q.v;
  r.X0 = v[0].x, r.X1 = v[1].x, r.Y0 = v[0].y, r.Y1 = v[3].y;
  // The first pixel whose centre is at or past the edge: 10.4 gives 10 and 10.6 gives 11. The
  // right and bottom edges use the same formula as exclusive ends, so two rectangles sharing an
  // edge neither overlap nor leave a gap.
  r.px0 = std::max(scissor.x0, static_cast<int>(std::ceil(r.X0 - 0.5f)));
  r.px1 = std::min(scissor.x1, static_cast<int>(std::ceil(r.X1 - 0.5f)));
  r.py0 = std::max(scissor.y0, static_cast<int>(std::ceil(r.Y0 - 0.5f)));
  r.py1 = std::min(scissor.y1, static_cast<int>(std::ceil(r.Y1 - 0.5f)));
  return r;
}

// Needs a rectangle that is not Empty, or the column count would be zero or negative. The table is
// shared by the parts of this quad and stays valid until the next quad is prepared.
void Prepare(Upright& r, const Source& src, std::vector<int>& columns) {
  const DrawVertex* v = r.q->v;
  float du = (v[1].u - v[0].u) / (r.X1 - r.X0);
  r.dv = (v[3].v - v[0].v) / (r.Y1 - r.Y0);
  columns.resize(static_cast<std::size_t>(r.px1 - r.px0));
  for (int x = r.px0; x < r.px1; ++x) {
    int sx = static_cast<int>(std::floor(v[0].u + (x + 0.5f - r.X0) * du));
    columns[static_cast<std::size_t>(x - r.px0)] = src.pixels ? std::clamp(sx, 0, src.width - 1) : 0;
  }
  r.flat = Same(v[0].color, v[1].color) && Same(v[0].color, v[2].color) && Same(v[0].color, v[3].color);
  Color32 c = v[0].color;
  r.plain = r.flat && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && src.pixels;
  r.rowFlat = Same(v[0].color, v[1].color) && Same(v[3].color, v[2].color);
  // One source pixel per target pixel, left to right or mirrored.
  r.step = du > 0 ? 1 : -1;
  // Checking the slope alone is not enough: columns clamped at the texture's edge, such as 0, 1,
  // 2, 2, span 2 where four pixels need 3, so such a quad keeps using the table. The width test
  // comes before front and back are compared.
  r.unit = std::fabs(std::fabs(du) - 1.0f) < 1e-4f && src.pixels && r.px1 - r.px0 > 1 &&
           columns.back() - columns.front() == r.step * (r.px1 - r.px0 - 1);
  r.c0 = ToRgba(v[0].color), r.c1 = ToRgba(v[1].color), r.c2 = ToRgba(v[2].color), r.c3 = ToRgba(v[3].color);
}

// The part `part` (within the quad's pixels) of a prepared rectangle.
template <bool kAdd>
void DrawUpright(const Upright& r, const Box& part, const Source& src, const Target& t, const std::vector<int>& columns,
                 std::vector<std::uint32_t>& rowBuffer) {
  // The part must lie within the quad's measured pixels, since nothing is clipped again here.
  // Gradients are computed from the quad's own edges, not the part's, so neighbouring parts meet
  // without a seam.
  const int xa = part.x0, xb = part.x1, n = xb - xa;
  if (n <= 0) return;
  // Shifted by px0 so that the table is indexed by surface column.
  const int* col = columns.data() - r.px0;
  if (rowBuffer.size() < static_cast<std::size_t>(n)) rowBuffer.resize(static_cast<std::size_t>(n));
  int gathered = -1;  // the source row in the buffer: a stretched quad reads each several times
  for (int y = part.y0; y < part.y1; ++y) {
    const int sy = src.pixels ? r.SourceRow(y, src) : 0;
    const std::uint32_t* srow = src.pixels ? src.pixels + sy * src.pitch : nullptr;
    std::uint32_t* drow = t.pixels + y * t.pitch;
    if (t.mask) {  // rare (a masked panel): every pixel the slow way
      float tym = (y + 0.5f - r.Y0) / (r.Y1 - r.Y0);
      Rgba l = Mix(r.c0, r.c3, tym), rr = Mix(r.c1, r.c2, tym);
      for (int x = xa; x < xb; ++x) {
        Rgba k = Mix(l, rr, (x + 0.5f - r.X0) / (r.X1 - r.X0));
        std::uint32_t sp = Modulate(srow ? srow[col[x]] : 0xFFFFFFFFu, Q(k.r), Q(k.g), Q(k.b), Q(k.a));
        // The mask scales only alpha and the colour stays as it is, which straight-alpha blending
        // expects.
        std::uint32_t a = Div255((sp >> 24) * t.mask->Alpha(x, y));
        drow[x] = Put<kAdd>(drow[x], (sp & 0xFFFFFFu) | (a << 24));
      }
      continue;
    }
    float ty = (y + 0.5f - r.Y0) / (r.Y1 - r.Y0);
    Rgba left = Mix(r.c0, r.c3, ty), right = Mix(r.c1, r.c2, ty);
    if (!r.plain && !r.flat && !r.rowFlat) {  // a gradient across: each pixel its own colour
      for (int x = xa; x < xb; ++x) {
        Rgba k = Mix(left, right, (x + 0.5f - r.X0) / (r.X1 - r.X0));
        Blend<kAdd>(drow[x], srow ? srow[col[x]] : 0xFFFFFFFFu, Q(k.r), Q(k.g), Q(k.b), Q(k.a));
      }
      continue;
    }
    std::uint32_t colour = 0xFFFFFFFFu;
    if (!r.plain) {
      // Here the left and right colours are equal, so the left one stands for the row. A plain
      // quad skips this and keeps white, which selects the loop without multiplication.
      colour = (Q(left.a) << 24) | (Q(left.r) << 16) | (Q(left.g) << 8) | Q(left.b);
      if ((colour >> 24) == 0) continue;
    }
    if (!srow) {  // plain colour
      PutSame<kAdd>(drow + xa, n, colour);
      continue;
    }
    // The row's source pixels: art drawn as it is at its own size reads a straight run from
    // its first column; anything else is picked by column, once for the rows of a quad
    // stretched upwards that read the same source row.
    const bool run = r.plain && r.unit;
    if (run && r.step > 0) {
      // Starts at the quad's first source column plus the part's offset: if px0 = 100 reads column
      // 8, a part beginning at 110 reads from column 18.
      PutRowIn<kAdd>(drow + xa, Straight{srow + col[r.px0] + (xa - r.px0)}, n, colour);
    } else if (run || std::fabs(r.dv) < 1.0f) {
      std::uint32_t* b = rowBuffer.data();
      // The buffer is refilled only when the source row changes. Reuse holds within one call,
      // where the part's columns are fixed; the next call starts again from -1. A mirrored run is
      // written in reverse, so the row can then be read forwards four at a time.
      if (sy != gathered) {
        if (run)
          for (int i = 0; i < n; ++i) b[i] = srow[col[r.px0] - (xa - r.px0) - i];
        else
          for (int i = 0; i < n; ++i) b[i] = srow[col[xa + i]];
        gathered = sy;
      }
      PutRowIn<kAdd>(drow + xa, Straight{b}, n, colour);
    } else {
      // With a vertical step of one or more, neighbouring rows seldom share a source row, so
      // gathering first would save little and the pixels are picked directly.
      PutRowIn<kAdd>(drow + xa, Picked{srow, col + xa}, n, colour);
    }
  }
}

// `excludeAB`: the edge a-b is shared with a triangle drawn before, which already drew it.
template <bool kAdd>
void DrawTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const Source& src, const Target& t,
                  const Box& part, bool excludeAB) {
  // Twice the signed area. Dividing the weights by it makes them positive inside for either
  // winding, and near-zero triangles are dropped before that division.
  float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (std::fabs(area) < 1e-6f) return;
  int x0 = std::max(part.x0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int x1 = std::min(part.x1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int y0 = std::max(part.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int y1 = std::min(part.y1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  Rgba ca = ToRgba(a.color), cb = ToRgba(b.color), cc = ToRgba(c.color);
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* drow = t.pixels + y * t.pitch;
    float py = y + 0.5f;
    for (int x = x0; x < x1; ++x) {
      float px = x + 0.5f;
      // The weights w0, w1 and w2 belong to a, b and c, and each falls to zero on the edge
      // opposite its corner.
      float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
      float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
      float w2 = 1.0f - w0 - w1;
      // A centre lying on an edge counts as inside, so both halves of a quad would claim the
      // diagonal. Here w2 = 0 means the edge a-b, and dropping it in the second triangle keeps
      // translucent pixels there from being blended twice.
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

Box TriangleBounds(const DrawQuad& q, const Box& scissor) {
  float minX = q.v[0].x, maxX = q.v[0].x, minY = q.v[0].y, maxY = q.v[0].y;
  for (const DrawVertex& v : q.v) {
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  // Rounded outwards, since the weights decide the exact pixels later. The box comes out empty or
  // inverted when the quad misses the scissor, which the caller must test.
  return {std::max(scissor.x0, static_cast<int>(std::floor(minX))),
          std::max(scissor.y0, static_cast<int>(std::floor(minY))),
          std::min(scissor.x1, static_cast<int>(std::ceil(maxX))),
          std::min(scissor.y1, static_cast<int>(std::ceil(maxY)))};
}

bool Opaque(Color32 c) { return c.a == 255; }

// The item's scissor on a surface of `w` x `h`.
Box ScissorOf(const DrawList& list, const DrawItem& item, int w, int h) {
  if (item.clip < 0) return {0, 0, w, h};
  const DrawClip& c = list.Clips()[static_cast<std::size_t>(item.clip)];
  // Rounded outwards, so a clip from 10.3 to 20.2 keeps columns 10 to 20. Clamping to the surface
  // is what bounds the writes, as the drawing loops check no coordinates; a clip outside the
  // surface gives an inverted box.
  return {std::max(0, static_cast<int>(std::floor(c.x0))), std::max(0, static_cast<int>(std::floor(c.y0))),
          std::min(w, static_cast<int>(std::ceil(c.x1))), std::min(h, static_cast<int>(std::ceil(c.y1)))};
}

// True even for a mask that Draw cannot use and ignores. That errs on the safe side: such a quad
// is just not counted as hiding anything.
bool HasMask(const DrawList& list, const DrawItem& item) {
  return item.clip >= 0 && list.Clips()[static_cast<std::size_t>(item.clip)].mask;
}

}  // namespace

bool SoftRaster::Opacity::Covers(const Box& s) const {
  // An empty box or one reaching outside the texture is answered with false, meaning not known to
  // be opaque, so the quad is drawn over what lies beneath and nothing is skipped for it.
  if (s.x0 < 0 || s.y0 < 0 || s.x1 > width || s.y1 > height || s.x0 >= s.x1 || s.y0 >= s.y1) return false;
  int w0 = s.x0 >> 6, w1 = (s.x1 - 1) >> 6;
  // Bit masks for the partial words at both ends. Columns 70 to 129 touch words 1 and 2: first
  // keeps bits 6 and up, last keeps bits 0 and 1. When both ends fall in one word the two masks
  // are combined.
  std::uint64_t first = ~0ull << (s.x0 & 63), last = ~0ull >> (63 - ((s.x1 - 1) & 63));
  for (int y = s.y0; y < s.y1; ++y) {
    const std::uint64_t* row = bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(words);
    if (w0 == w1) {
      if ((row[w0] & first & last) != (first & last)) return false;
      continue;
    }
    if ((row[w0] & first) != first || (row[w1] & last) != last) return false;
    for (int w = w0 + 1; w < w1; ++w)
      if (row[w] != ~0ull) return false;
  }
  return true;
}

// The pointer returned is good until the next call, which may grow the vector or hand the slot to
// another texture.
const SoftRaster::Opacity* SoftRaster::OpacityOf(const Texture& texture) {
  SDL_Surface* surface = texture.Surface();
  if (!surface) return nullptr;
  Opacity* slot = nullptr;
  for (Opacity& o : m_Opacity)
    if (o.id == texture.Id()) slot = &o;
  if (!slot) {
    // A texture unused for a while gives its place to a new one.
    for (Opacity& o : m_Opacity)
      if (m_Frame - o.lastUsed > 120) slot = &o;
    if (!slot) slot = &m_Opacity.emplace_back();
    slot->id = texture.Id();
    slot->version = 0;
  }
  // Stamped on each lookup, so a slot used in this frame cannot be reclaimed during it.
  slot->lastUsed = m_Frame;
  if (slot->version != texture.Version() || slot->width != texture.Width() || slot->height != texture.Height()) {
    slot->version = texture.Version();
    slot->width = texture.Width();
    slot->height = texture.Height();
    // Rounded up to whole words: a width of 65 takes two. Bits past the width stay 0, and Covers
    // rejects boxes that reach them.
    slot->words = (slot->width + 63) / 64;
    slot->bits.assign(static_cast<std::size_t>(slot->words) * static_cast<std::size_t>(slot->height), 0);
    const int pitch = surface->pitch / 4;
    const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
    for (int y = 0; y < slot->height; ++y) {
      std::uint64_t* row = slot->bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(slot->words);
      for (int x = 0; x < slot->width; ++x)
        if ((pixels[y * pitch + x] >> 24) == 255) row[x >> 6] |= 1ull << (x & 63);
    }
  }
  return slot;
}

void SoftRaster::CollectCovers(const DrawList& list, int width, int height) {
  m_Covers.clear();
  const auto& quads = list.Quads();
  std::uint32_t order = 0;
  for (const DrawItem& item : list.Items()) {
    std::uint32_t first = order;
    // Counted before any item is skipped, so the numbers match those Draw gives the same quads.
    order += item.quadCount;
    // Only "over" with no mask puts down exactly what an opaque quad holds.
    if (item.blend != BlendMode::Alpha || HasMask(list, item)) continue;
    const Texture* tex = item.texture;
    if (tex && (!tex->Surface() || tex->Width() <= 0 || tex->Height() <= 0)) continue;
    const Opacity* opacity = nullptr;
    Box scissor = ScissorOf(list, item, width, height);
    for (std::uint32_t i = 0; i < item.quadCount; ++i) {
      const DrawQuad& q = quads[item.firstQuad + i];
      // With four corners at alpha 255 the interpolated alpha is 255 throughout, so only the
      // texture can still let something show through.
      if (!IsUpright(q) || !Opaque(q.v[0].color) || !Opaque(q.v[1].color) || !Opaque(q.v[2].color) ||
          !Opaque(q.v[3].color))
        continue;
      Upright r = Measure(q, scissor);
      if (r.Empty()) continue;
      if (tex) {
        // The source pixels it samples, as its drawing picks them.
        const DrawVertex* v = q.v;
        // These repeat the formulas of Prepare and SourceRow. If they drifted apart, a quad could
        // be taken for opaque while its drawing reads a translucent pixel.
        float du = (v[1].u - v[0].u) / (r.X1 - r.X0), dv = (v[3].v - v[0].v) / (r.Y1 - r.Y0);
        auto column = [&](int x) {
          return std::clamp(static_cast<int>(std::floor(v[0].u + (x + 0.5f - r.X0) * du)), 0, tex->Width() - 1);
        };
        auto row = [&](int y) {
          return std::clamp(static_cast<int>(std::floor(v[0].v + (y + 0.5f - r.Y0) * dv)), 0, tex->Height() - 1);
        };
        // Columns and rows change in one direction across the quad, so the first and last bound
        // all those between.
        int sx0 = column(r.px0), sx1 = column(r.px1 - 1), sy0 = row(r.py0), sy1 = row(r.py1 - 1);
        Box source{std::min(sx0, sx1), std::min(sy0, sy1), std::max(sx0, sx1) + 1, std::max(sy0, sy1) + 1};
        // Drawn at its own size, a rectangle reads a straight run from its first column.
        if (std::fabs(std::fabs(du) - 1.0f) < 1e-4f) {
          // Widens the box to the full run in case rounding made the last computed column fall
          // short: from column 5 across 10 pixels, the end is at least 15. A larger box can only
          // make the opacity test stricter.
          int span = r.px1 - r.px0 - 1;
          source.x0 = std::min(source.x0, du > 0 ? sx0 : sx0 - span);
          source.x1 = std::max(source.x1, (du > 0 ? sx0 + span : sx0) + 1);
        }
        // Looked up once per item, and only when a quad has passed the cheaper tests, so a texture
        // with no candidate quads is not scanned.
        if (!opacity) opacity = OpacityOf(*tex);
        if (!opacity || !opacity->Covers(source)) continue;
      }
      // Entries are added in rising order, which lets Draw step through them with an index that
      // only moves forward.
      m_Covers.push_back({{r.px0, r.py0, r.px1, r.py1}, first + i});
    }
  }
}

// The result replaces the previous m_Visible, and an empty one means wholly hidden. The parts
// never overlap, which matters because a pixel in two parts would be blended twice.
void SoftRaster::VisibleParts(const Box& box, std::size_t firstCover) {
  m_Visible.clear();
  m_Hits.clear();
  for (std::size_t i = firstCover; i < m_Covers.size(); ++i) {
    const Box& c = m_Covers[i].box;
    if (c.x1 <= box.x0 || c.x0 >= box.x1 || c.y1 <= box.y0 || c.y0 >= box.y1) continue;
    if (c.x0 <= box.x0 && c.y0 <= box.y0 && c.x1 >= box.x1 && c.y1 >= box.y1) return;  // wholly hidden
    // Clipped to the box, so the band edges taken from these lie within it.
    m_Hits.push_back({std::max(c.x0, box.x0), std::max(c.y0, box.y0), std::min(c.x1, box.x1), std::min(c.y1, box.y1)});
  }
  if (m_Hits.empty()) {
    m_Visible.push_back(box);
    return;
  }
  // Bands of rows between the covers' top and bottom edges; in each, what the covers across it
  // leave.
  m_Edges.clear();
  m_Edges.push_back(box.y0);
  m_Edges.push_back(box.y1);
  for (const Box& h : m_Hits) {
    m_Edges.push_back(h.y0);
    m_Edges.push_back(h.y1);
  }
  std::sort(m_Edges.begin(), m_Edges.end());
  // Repeated edges would produce bands of zero height.
  m_Edges.erase(std::unique(m_Edges.begin(), m_Edges.end()), m_Edges.end());
  // For a box of 100 by 50 and one cover from (20, 10) to (60, 30), the edges are 0, 10, 30 and
  // 50. The outer bands stay whole and the middle one leaves columns 0 to 20 and 60 to 100, four
  // parts in all.
  for (std::size_t e = 0; e + 1 < m_Edges.size(); ++e) {
    int ya = m_Edges[e], yb = m_Edges[e + 1];
    m_Spans.clear();
    // Since each cover's top and bottom are band edges, a cover either spans the whole band or
    // misses it.
    for (const Box& h : m_Hits)
      if (h.y0 <= ya && h.y1 >= yb) m_Spans.push_back(h);
    std::sort(m_Spans.begin(), m_Spans.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    int x = box.x0;
    for (const Box& s : m_Spans) {
      if (s.x0 > x) m_Visible.push_back({x, ya, s.x0, yb});
      // The maximum is needed because a cover may end inside an earlier, wider one; the sweep must
      // not move back.
      x = std::max(x, s.x1);
    }
    if (x < box.x1) m_Visible.push_back({x, ya, box.x1, yb});
  }
}

void SoftRaster::Draw(const DrawList& list, SDL_Surface* surface) {
  // The second is the same layout with an alpha byte no one reads (a window's surface).
  if (!surface ||
      (surface->format->format != SDL_PIXELFORMAT_ARGB8888 && surface->format->format != SDL_PIXELFORMAT_RGB888))
    return;
  ++m_Frame;
  const int width = surface->w, height = surface->h;
  // Emptied even when skipping is off, so that VisibleParts then returns each box whole.
  m_Covers.clear();
  if (m_SkipCovered) CollectCovers(list, width, height);
  std::size_t nextCover = 0;
  Target full{static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, 0, 0, width, height};

  Color32 clear = Color32::From(list.ClearColor());
  std::uint32_t clearPixel =
      (std::uint32_t(clear.a) << 24) | (std::uint32_t(clear.r) << 16) | (std::uint32_t(clear.g) << 8) | clear.b;
  // The background lies beneath all quads, so the search starts at cover 0.
  VisibleParts({0, 0, width, height}, 0);
  for (const Box& part : m_Visible)
    for (int y = part.y0; y < part.y1; ++y)
      std::fill(full.pixels + y * full.pitch + part.x0, full.pixels + y * full.pitch + part.x1, clearPixel);

  const auto& quads = list.Quads();
  // Declared outside the loop because each item's target points at it; it is refilled for every
  // item with a usable mask.
  Mask mask;
  std::uint32_t order = 0;
  for (const DrawItem& item : list.Items()) {
    std::uint32_t first = order;
    order += item.quadCount;
    Target t = full;
    Box scissor = ScissorOf(list, item, width, height);
    t.x0 = scissor.x0, t.y0 = scissor.y0, t.x1 = scissor.x1, t.y1 = scissor.y1;
    if (item.clip >= 0) {
      const DrawClip& c = list.Clips()[static_cast<std::size_t>(item.clip)];
      // The clip must have a width and height above zero because the scale factors divide by them.
      // A 64-wide mask on a 128-wide clip gives sx = 0.5.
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
    // The blend mode is a template argument chosen once per item, which keeps the test out of the
    // pixel loops.
    auto drawAll = [&]<bool kAdd>() {
      // Covers up to and including this quad's own number are passed over, since only what is
      // drawn later can hide it. Without the inclusive test an opaque rectangle would hide itself.
      for (std::uint32_t i = 0; i < item.quadCount; ++i) {
        const DrawQuad& q = quads[item.firstQuad + i];
        while (nextCover < m_Covers.size() && m_Covers[nextCover].order <= first + i) ++nextCover;
        bool upright = IsUpright(q);
        Upright r;
        Box bounds;
        if (upright) {
          r = Measure(q, scissor);
          if (r.Empty()) continue;
          bounds = {r.px0, r.py0, r.px1, r.py1};
        } else {
          bounds = TriangleBounds(q, scissor);
          if (bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) continue;
        }
        VisibleParts(bounds, nextCover);
        if (m_Visible.empty()) continue;
        if (upright) {
          // Done once for the whole quad and only after some part proved visible, so hidden quads
          // cost no column table.
          Prepare(r, src, m_Columns);
          for (const Box& part : m_Visible) DrawUpright<kAdd>(r, part, src, t, m_Columns, m_Row);
        } else {
          // Both triangles are drawn within each part. They share the diagonal from corner 0 to
          // corner 2, passed as a-b, so the second call leaves out that edge.
          for (const Box& part : m_Visible) {
            DrawTriangle<kAdd>(q.v[0], q.v[1], q.v[2], src, t, part, false);
            DrawTriangle<kAdd>(q.v[0], q.v[2], q.v[3], src, t, part, true);
          }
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
