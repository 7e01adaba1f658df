// The rasterizer skips pixels that a later opaque rectangle covers: frames of many overlapping
// quads of every kind (opaque and partly clear art, plain colours, gradients, stretched and
// mirrored art, rotated quads, additive items, clipped, soft-clipped and masked items) come out
// the same, pixel for pixel, with the skipping on and off.
#include "engine/render/draw_list.h"
#include "engine/render/golden.h"
#include "engine/render/soft_raster.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace engine {
namespace {

constexpr int kW = 160, kH = 120;

std::shared_ptr<Texture> Art(const char* name, bool withClearCorner) {
  auto t = Texture::Create(32, 32, name);
  auto* px = static_cast<std::uint32_t*>(t->Surface()->pixels);
  int pitch = t->Surface()->pitch / 4;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      std::uint32_t a = withClearCorner && x + y < 10 ? (x + y < 5 ? 0 : 120) : 255;
      px[y * pitch + x] =
          (a << 24) | (static_cast<std::uint32_t>(x * 8) << 16) | (static_cast<std::uint32_t>(y * 8) << 8) | 0x40;
    }
  return t;
}

struct Scene {
  std::mt19937 rng;
  explicit Scene(unsigned seed) : rng(seed) {}
  float F(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int I(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  Color32 C(bool opaque) {
    auto b = [&] { return static_cast<std::uint8_t>(I(0, 255)); };
    return {b(), b(), b(), opaque ? std::uint8_t(255) : b()};
  }
};

TEST(CoveredPixels, SkippingThemChangesNoPixelOfTheFrame) {
  auto opaque = Art("opaque", false), cornered = Art("cornered", true);
  auto mask = Texture::Create(4, 4, "mask");
  SDL_FillRect(mask->Surface(), nullptr, 0x80FFFFFFu);
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Scene s(seed);
    DrawList list;
    list.SetClearColor(Color(0.2f, 0.3f, 0.4f, 1));
    int hard = list.AddClip({10, 12, 130, 100, 0, 0, nullptr});
    int soft = list.AddClip({20, 8, 150, 90, 6, 4, nullptr});
    int masked = list.AddClip({30, 30, 90, 90, 0, 0, mask.get()});
    for (int item = 0; item < 24; ++item) {
      int kind = s.I(0, 5);
      const Texture* tex = kind == 0 ? nullptr : kind <= 3 ? opaque.get() : cornered.get();
      int clips[] = {-1, -1, -1, hard, soft, masked};
      DrawOrder order;
      order.widgetDepth = item;
      list.BeginItem(tex, order, clips[s.I(0, 5)], s.I(0, 5) == 0 ? BlendMode::Additive : BlendMode::Alpha);
      for (int k = s.I(1, 3); k > 0; --k) {
        float x0 = s.F(-20, kW), y0 = s.F(-20, kH);
        float x1 = x0 + s.F(4, 90), y1 = y0 + s.F(4, 70);
        // Whole pixels mostly, as the UI snaps them; now and then a fraction.
        if (s.I(0, 3)) x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
        bool solid = s.I(0, 2) > 0;
        Color32 top = solid ? Color32{255, 255, 255, 255} : s.C(s.I(0, 1)), bottom = s.I(0, 1) ? top : s.C(true);
        float u0 = 0, v0 = 0, u1 = 32, v1 = 32;
        switch (s.I(0, 3)) {
          case 0:
            u1 = x1 - x0, v1 = y1 - y0;
            break;  // its own size where it fits
          case 1:
            std::swap(u0, u1);
            break;  // mirrored
          default:
            break;  // stretched
        }
        DrawQuad q;
        q.v[0] = {x0, y0, top, u0, v0};
        q.v[1] = {x1, y0, top, u1, v0};
        q.v[2] = {x1, y1, bottom, u1, v1};
        q.v[3] = {x0, y1, bottom, u0, v1};
        if (s.I(0, 7) == 0) {  // turned a little
          float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, a = s.F(0.1f, 1.2f);
          for (DrawVertex& v : q.v) {
            float dx = v.x - cx, dy = v.y - cy;
            v.x = cx + dx * std::cos(a) - dy * std::sin(a);
            v.y = cy + dx * std::sin(a) + dy * std::cos(a);
          }
        }
        list.AddQuad(q);
      }
    }
    list.Sort();
    SDL_Surface* frames[2];
    for (int skip = 0; skip < 2; ++skip) {
      frames[skip] = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
      SoftRaster raster;
      raster.SetSkipCovered(skip == 1);
      raster.Draw(list, frames[skip]);
    }
    int differing = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (testing::PixelAt(frames[0], x, y) != testing::PixelAt(frames[1], x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(frames[0]);
    SDL_FreeSurface(frames[1]);
  }
}

// A texture's pixels change between frames: what the rasterizer knew of its opacity goes with
// them, so art that turned partly clear no longer hides what is under it.
TEST(CoveredPixels, ArtThatTurnsClearStopsHidingWhatIsUnderIt) {
  auto art = Texture::Create(8, 8, "art");
  SDL_FillRect(art->Surface(), nullptr, 0xFF00FF00u);
  DrawList list;
  list.SetClearColor(Color::Black());
  list.BeginItem(nullptr, DrawOrder{}, -1);
  DrawQuad red;
  Color32 c{255, 0, 0, 255};
  red.v[0] = {0, 0, c, 0, 0}, red.v[1] = {16, 0, c, 2, 0}, red.v[2] = {16, 16, c, 2, 2}, red.v[3] = {0, 16, c, 0, 2};
  list.AddQuad(red);
  DrawOrder above;
  above.widgetDepth = 1;
  list.BeginItem(art.get(), above, -1);
  DrawQuad green = red;
  for (DrawVertex& v : green.v) v.color = {255, 255, 255, 255}, v.u = v.u * 4, v.v = v.v * 4;
  list.AddQuad(green);
  list.Sort();
  SDL_Surface* f = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SoftRaster raster;
  raster.Draw(list, f);
  EXPECT_EQ(testing::PixelAt(f, 8, 8), 0xFF00FF00u);
  SDL_FillRect(art->Surface(), nullptr, 0x00000000u);
  art->MarkChanged();
  raster.Draw(list, f);
  EXPECT_EQ(testing::PixelAt(f, 8, 8), 0xFFFF0000u) << "the red under clear art";
  SDL_FreeSurface(f);
}

}  // namespace
}  // namespace engine
