// Additive blending in the software rasterizer: every drawing path (flat and gradient
// rectangles, textured ones at their own size, stretched and mirrored, rotated quads and masked
// panels) adds light the way SDL's additive mode does, where "over" would cover.
#include "engine/render/draw_list.h"
#include "engine/render/golden.h"
#include "engine/render/soft_raster.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

using testing::PixelAt;

// The same colour the test passes to SetClearColor as floats, such as 0x40 / 255, so an untouched
// pixel reads back as exactly this value.
constexpr std::uint32_t kBackground = 0xFF405060u;

// Owns the target of one draw and frees it at the end of the scope, so the pixels have to be read
// while the Frame is alive.
struct Frame {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ~Frame() { SDL_FreeSurface(surface); }
};

// The expected additive result of colour `c` (straight alpha) over the background.
std::uint32_t Added(std::uint32_t bg, Color32 c) {
  // Scales the channel by alpha, rounding to the nearest step, and stops at 255. Red 200 at alpha
  // 128 gives (25600 + 127) / 255 = 100, and over the background's 64 that makes 164.
  auto ch = [&](int shift, std::uint8_t v) {
    std::uint32_t add = (static_cast<std::uint32_t>(v) * c.a + 127) / 255;
    return std::min(255u, ((bg >> shift) & 0xFF) + add) << shift;
  };
  return (bg & 0xFF000000u) | ch(16, c.r) | ch(8, c.g) | ch(0, c.b);
}

// Corners run from the top left through top right and bottom right to bottom left. Texture
// coordinates are in texels, so 0..8 spans the whole 8x8 texture, and passing u0 greater than u1
// mirrors it.
DrawQuad Upright(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color32 top,
                 Color32 bottom) {
  DrawQuad q;
  q.v[0] = {x0, y0, top, u0, v0};
  q.v[1] = {x1, y0, top, u1, v0};
  q.v[2] = {x1, y1, bottom, u1, v1};
  q.v[3] = {x0, y1, bottom, u0, v1};
  return q;
}

TEST(AdditiveRaster, EveryPathAddsLightWhereOverWouldCover) {
  // A texture of one colour, so any sampling gives the same pixel.
  auto texture = Texture::Create(8, 8, "tint");
  SDL_FillRect(texture->Surface(), nullptr, 0xFFFFFFFFu);
  auto mask = Texture::Create(4, 4, "mask");
  SDL_FillRect(mask->Surface(), nullptr, 0xFFFFFFFFu);
  const Color32 colour{200, 40, 120, 128};
  struct Case {
    const char* name;
    bool textured;
    bool masked;
    DrawQuad quad;
  };
  DrawQuad rotated;  // a diamond around the centre
  rotated.v[0] = {32, 8, colour, 0, 0};
  rotated.v[1] = {56, 32, colour, 8, 0};
  rotated.v[2] = {32, 56, colour, 8, 8};
  rotated.v[3] = {8, 32, colour, 0, 8};
  // Left to right a red two steps apart: every pixel its own colour.
  DrawQuad across = Upright(8, 8, 56, 56, 0, 0, 2, 2, colour, colour);
  // The centre is then drawn with about 201, which adds 101 where the expected value, taken from
  // corner 0, adds 100. The tolerance of 1 below absorbs that.
  across.v[1].color.r = across.v[2].color.r = 202;
  Color32 opaque = colour;
  opaque.a = 255;
  const Case cases[] = {
      {"flat colour", false, false, Upright(8, 8, 56, 56, 0, 0, 2, 2, colour, colour)},
      {"gradient across", false, false, across},
      {"textured at its own size", true, false, Upright(28, 28, 36, 36, 0, 0, 8, 8, colour, colour)},
      {"textured, stretched", true, false, Upright(8, 8, 56, 56, 0, 0, 8, 8, colour, colour)},
      {"textured, mirrored", true, false, Upright(28, 28, 36, 36, 8, 0, 0, 8, colour, colour)},
      {"textured, plain white", true, false,
       Upright(28, 28, 36, 36, 0, 0, 8, 8, {255, 255, 255, 128}, {255, 255, 255, 128})},
      {"opaque adds, never replaces", false, false, Upright(8, 8, 56, 56, 0, 0, 2, 2, opaque, opaque)},
      {"rotated", true, false, rotated},
      {"masked panel", false, true, Upright(8, 8, 56, 56, 0, 0, 2, 2, colour, colour)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Color32 drawn = c.quad.v[0].color;
    for (BlendMode mode : {BlendMode::Alpha, BlendMode::Additive}) {
      DrawList list;
      list.SetClearColor(Color(0x40 / 255.0f, 0x50 / 255.0f, 0x60 / 255.0f, 1));
      int clip = -1;
      // The clip spans the whole frame and its mask is opaque white, so it should cut nothing
      // away. The case differs from the flat one in the path taken, not in the expected colour.
      if (c.masked) clip = list.AddClip({0, 0, 64, 64, 0, 0, mask.get()});
      list.BeginItem(c.textured ? texture.get() : nullptr, DrawOrder{}, clip, mode);
      list.AddQuad(c.quad);
      list.Sort();
      ASSERT_EQ(list.Items().size(), 1u);
      EXPECT_EQ(list.Items()[0].blend, mode) << "the item keeps its blend mode";
      Frame f;
      SoftRaster raster;
      raster.Draw(list, f.surface);
      // Pixel (32, 32) lies inside every quad of the table, the small 28..36 ones and the diamond
      // included.
      std::uint32_t centre = PixelAt(f.surface, 32, 32);
      if (mode == BlendMode::Additive) {
        std::uint32_t want = Added(kBackground, drawn);
        for (int s = 0; s < 24; s += 8)
          EXPECT_NEAR(static_cast<int>((centre >> s) & 0xFF), static_cast<int>((want >> s) & 0xFF), 1)
              << std::hex << centre << " against " << want;
        EXPECT_EQ(centre >> 24, 0xFFu) << "the destination keeps its alpha";
      } else if (drawn.a == 255) {
        // An opaque colour drawn with Alpha replaces the background exactly. With Additive the
        // same quad gives red min(255, 64 + 200) = 255, green 120 and blue 216, so the two modes
        // cannot be confused.
        EXPECT_EQ(centre & 0xFFFFFFu, (std::uint32_t(drawn.r) << 16) | (std::uint32_t(drawn.g) << 8) | drawn.b);
      }
      EXPECT_EQ(PixelAt(f.surface, 1, 1), kBackground) << "outside the quad";
    }
  }
}

// One additive item holds two white quads side by side, the left at alpha 255 and the right at
// alpha 0. The left must stop at white instead of wrapping round, and the right must leave the
// clear colour as it was.
TEST(AdditiveRaster, AddingSaturatesAndClearPixelsAddNothing) {
  DrawList list;
  list.SetClearColor(Color(0.9f, 0.9f, 0.1f, 1));
  list.BeginItem(nullptr, DrawOrder{}, -1, BlendMode::Additive);
  list.AddQuad(Upright(0, 0, 32, 64, 0, 0, 2, 2, {255, 255, 255, 255}, {255, 255, 255, 255}));
  list.AddQuad(Upright(32, 0, 64, 64, 0, 0, 2, 2, {255, 255, 255, 0}, {255, 255, 255, 0}));
  list.Sort();
  Frame f;
  SoftRaster raster;
  raster.Draw(list, f.surface);
  EXPECT_EQ(PixelAt(f.surface, 10, 10), 0xFFFFFFFFu);
  // The clear colour in bytes: 0.9 * 255 = 229.5 becomes 0xE6 and 0.1 * 255 = 25.5 becomes 0x1A,
  // both rounded up.
  EXPECT_EQ(PixelAt(f.surface, 50, 10), 0xFFE6E61Au);
}

}  // namespace
}  // namespace engine
