// Texture coordinates past a repeat rectangle show the rectangle again, on the pixel: a
// scrolled texture must not smear its edge column across the rest of the quad, nor read the
// atlas pixels beside its picture.
#include "engine/render/draw_list.h"
#include "engine/render/golden.h"
#include "engine/render/soft_raster.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Side of the test texture in texels. The quads below are also 8 pixels high, so vertically one
// texel falls on one pixel.
constexpr int kTex = 8;

// The colour spells out the texel's place: red is the column times 30, green the row times 30,
// blue stays 0 and alpha is full. Texel (3, 5) is 0xFF5A9600. The largest value is 7 * 30 = 210,
// which still fits a byte, so no two of the 64 texels share a colour.
std::uint32_t Texel(int x, int y) {
  return 0xFF000000u | (static_cast<std::uint32_t>(x * 30) << 16) | (static_cast<std::uint32_t>(y * 30) << 8);
}

std::shared_ptr<Texture> Checker() {
  auto t = Texture::Create(kTex, kTex, "cells");
  auto* px = static_cast<std::uint32_t*>(t->Surface()->pixels);
  // SDL gives the pitch in bytes and rows may be padded, so the step between rows is taken from it
  // rather than from kTex.
  const int pitch = t->Surface()->pitch / 4;
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x) px[y * pitch + x] = Texel(x, y);
  // The pixels were written straight through the surface, so the texture has to be told of the
  // change.
  t->MarkChanged();
  return t;
}

TEST(UvWrap, AScrolledSourceRepeatsOverItsRectangle) {
  auto tex = Checker();
  struct Case {
    const char* name;
    DrawWrap wrap;
    float width;  // screen pixels of the quad; its height is 8
    // These are in texels, not 0 to 1. A uSpan of 16 over a width of 8 steps two texels per pixel.
    float u0, v0, uSpan;
  } cases[] = {
      {"whole texture, scrolled 3 by 5", {0, 0, 8, 8}, 8, 3, 5, 8},
      {"scrolled backwards", {0, 0, 8, 8}, 8, -2.25f, -7, 8},
      {"two repeats drawn at half size", {0, 0, 8, 8}, 8, 3.5f, 0, 16},
      {"an atlas picture of columns 2..5 only", {2, 0, 6, 8}, 8, 4, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.SetSize(16, 8);
    list.SetClearColor(Color::Black());
    list.BeginItem(tex.get(), DrawOrder{}, -1);
    // The rectangle is set after BeginItem, since a new item starts without one.
    list.SetWrap(c.wrap);
    const Color32 white;
    const float u1 = c.u0 + c.uSpan, v1 = c.v0 + 8;
    list.AddQuad({{{0, 0, white, c.u0, c.v0},
                   {c.width, 0, white, u1, c.v0},
                   {c.width, 8, white, u1, v1},
                   {0, 8, white, c.u0, v1}}});
    list.Sort();
    SDL_Surface* f = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SoftRaster().Draw(list, f);
    const float w = c.wrap.u1 - c.wrap.u0, h = c.wrap.v1 - c.wrap.v0;
    // fmod keeps the sign of its first argument, so a negative remainder gets one span added.
    // Scrolled to -2.25, the first pixel samples u = -1.75, which wraps to 6.25, column 6. In the
    // atlas case u = 6.5 leaves 0.5 past the low edge 2, so column 2.
    auto wrapped = [](float p, float lo, float span) {
      float r = std::fmod(p - lo, span);
      return static_cast<int>(std::floor(lo + (r < 0 ? r + span : r)));
    };
    int wrong = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < static_cast<int>(c.width); ++x) {
        // Sampled at the pixel's centre, hence the half. At half size, pixel 2 reads 3.5 + 2.5 * 2
        // = 8.5, which is column 0 of the next repeat.
        const float u = c.u0 + (static_cast<float>(x) + 0.5f) * c.uSpan / c.width,
                    v = c.v0 + static_cast<float>(y) + 0.5f;
        const std::uint32_t want = Texel(wrapped(u, c.wrap.u0, w), wrapped(v, c.wrap.v0, h));
        const std::uint32_t got = testing::PixelAt(f, x, y);
        // The count goes up on each mismatch, but only the first three are printed.
        if (got != want && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " " << got << " want " << want;
      }
    EXPECT_EQ(wrong, 0);
    // Outside the quad nothing was drawn.
    EXPECT_EQ(testing::PixelAt(f, 15, 4), 0xFF000000u);
    SDL_FreeSurface(f);
  }
}

TEST(UvWrap, WithoutARectangleTheEdgeIsKeptAndANewItemStartsUnwrapped) {
  auto tex = Checker();
  DrawList list;
  list.SetSize(8, 8);
  list.BeginItem(tex.get(), DrawOrder{}, -1);
  list.SetWrap({0, 0, 8, 8});
  const Color32 white;
  // u runs from 4 to 12 over 8 pixels, so the quad crosses the seam at u = 8 halfway, while v ends
  // on the seam without passing it.
  const DrawQuad q{{{0, 0, white, 4, 0}, {8, 0, white, 12, 0}, {8, 8, white, 12, 8}, {0, 8, white, 4, 8}}};
  list.AddQuad(q);
  const std::size_t cut = list.Quads().size();
  EXPECT_GT(cut, 1u);
  for (const DrawQuad& p : list.Quads())
    for (const DrawVertex& v : p.v) {
      EXPECT_GE(v.u, 0.0f);
      // Strictly less: the right edge of a piece that ends on the seam must stay inside the
      // rectangle too.
      EXPECT_LT(v.u, 8.0f);
    }
  list.BeginItem(tex.get(), DrawOrder{}, -1);
  list.AddQuad(q);
  EXPECT_EQ(list.Quads().size(), cut + 1) << "the next item is not wrapped";
  list.SetWrap({0, 0, 0, 8});  // empty: off
  list.AddQuad(q);
  EXPECT_EQ(list.Quads().size(), cut + 2);
  // A quad over absurdly many repeats is drawn whole rather than cut into millions of pieces.
  list.SetWrap({0, 0, 1, 1});
  // The list held cut + 2 quads, so this one may add two at most. One piece per repeat would be
  // 1e7 by 1e7.
  list.AddQuad({{{0, 0, white, 0, 0}, {8, 0, white, 1e7f, 0}, {8, 8, white, 1e7f, 1e7f}, {0, 8, white, 0, 1e7f}}});
  EXPECT_LE(list.Quads().size(), cut + 4);
}

}  // namespace
}  // namespace engine
