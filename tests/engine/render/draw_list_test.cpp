/*
 * Tests the path of a frame from draw list to pixels. Quads are added under items that carry an
 * order, a clip and a blend mode; Sort puts the items in drawing order, and a renderer then draws
 * the list. The first tests inspect the sorted list itself, the next ones read pixels from an
 * offscreen renderer, and the window tests save the frame as a PNG and load it again, once for
 * each way a window can draw. The window tests skip themselves without a display.
 */
#include "engine/render/draw_list.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/golden.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// A quad of one colour whose texture coordinates run from 0 to 2 on both axes, which spans a 2x2
// texture exactly once.
DrawQuad Rect(float x0, float y0, float x1, float y1, Color32 c) {
  DrawQuad q;
  q.v[0] = {x0, y0, c, 0, 0};
  q.v[1] = {x1, y0, c, 2, 0};
  q.v[2] = {x1, y1, c, 2, 2};
  q.v[3] = {x0, y1, c, 0, 2};
  return q;
}

// The cases are added out of order on purpose. The two at depth 5 arrive with creation 3 before
// creation 1, so keeping the order of adding would not pass.
TEST(DrawList, SortsByPanelThenWidgetDepthThenCreation) {
  DrawList list;
  struct Case {
    int panelKey, widgetDepth;
    std::uint64_t creation;
  } cases[] = {{1, 0, 1}, {0, 20, 2}, {0, 5, 3}, {0, 5, 1}, {-1, 1000, 9}};
  for (auto& c : cases) {
    DrawOrder o;
    o.panelKey = c.panelKey;
    o.widgetDepth = c.widgetDepth;
    o.widgetCreation = c.creation;
    list.BeginItem(nullptr, o, -1);
    list.AddQuad(Rect(0, 0, 1, 1, {}));
  }
  list.BeginItem(nullptr, DrawOrder{}, -1);  // no quads: dropped
  list.Sort();
  ASSERT_EQ(list.Items().size(), 5u);
  std::vector<std::pair<int, int>> got;
  for (auto& i : list.Items()) got.emplace_back(i.order.panelKey, i.order.widgetDepth);
  std::vector<std::pair<int, int>> want{{-1, 1000}, {0, 5}, {0, 5}, {0, 20}, {1, 0}};
  EXPECT_EQ(got, want);
  // The pairs compared above are both {0, 5} here and cannot tell the two items apart, so the
  // creation number is checked separately.
  EXPECT_EQ(list.Items()[1].order.widgetCreation, 1u);  // equal depths keep creation order
}

TEST(DrawList, ClipsAxisAlignedQuadsAndFadesTheSoftBand) {
  DrawList list;
  // The clip covers 10..50 on both axes with a soft band 10 wide on x and none on y. Alpha
  // therefore rises over x 10..20 and falls over 40..50, while the top and bottom are cut hard.
  int clip = list.AddClip(DrawClip{10, 10, 50, 50, 10, 0});
  list.BeginItem(nullptr, DrawOrder{}, clip);
  list.AddQuad(Rect(0, 0, 100, 20, {255, 255, 255, 255}));
  list.BeginItem(nullptr, DrawOrder{}, clip);
  // Clipping leaves this item without quads, and Sort drops it as it does an item that never had
  // one.
  list.AddQuad(Rect(60, 60, 70, 70, {}));  // wholly outside: nothing left
  list.Sort();
  ASSERT_EQ(list.Items().size(), 1u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  // Looks at whatever vertices the clipping produced, so the test does not depend on how many
  // pieces the quad is split into.
  for (auto& q : list.Quads())
    for (auto& v : q.v) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
      if (v.x == 10 || v.x == 50) {
        EXPECT_EQ(v.color.a, 0) << v.x;  // the outer edge of the band
      }
      if (v.x >= 20 && v.x <= 40) {
        EXPECT_EQ(v.color.a, 255) << v.x;
      }
    }
  EXPECT_EQ(minX, 10);
  EXPECT_EQ(maxX, 50);
  EXPECT_EQ(minY, 10);
  EXPECT_EQ(maxY, 20);
  // Texture coordinates follow the cut: x 10 of 0..100 maps to u 0.2 of 0..2.
  EXPECT_NEAR(list.Quads()[0].v[0].u, 0.2f, 1e-4f);
}

class Offscreen : public ::testing::Test {
 protected:
  // A failed Create ends the test here with its message, so the test bodies can use m_Renderer
  // without checking it.
  void SetUp() override {
    std::string message;
    m_Renderer = SdlRenderer::Create({SdlTarget::Offscreen}, &message);
    ASSERT_TRUE(m_Renderer) << message;
  }
  std::unique_ptr<SdlRenderer> m_Renderer;
};

TEST_F(Offscreen, DrawsQuadsInOrderWithTexturesAndSavesPng) {
  auto tex = Texture::Create(2, 2, "blue");
  SDL_FillRect(tex->Surface(), nullptr, 0xFF0000FFu);
  // Pixels written straight to the surface have to be announced, since the renderer may keep what
  // it knew of the texture from an earlier draw.
  tex->MarkChanged();
  DrawList list;
  list.SetClearColor(Color::Black());
  DrawOrder top;
  top.widgetDepth = 1;
  // The blue item is added first but has the greater widget depth. It can cover red in the shared
  // square 20..30 only if drawing follows the sorted order.
  list.BeginItem(tex.get(), top, -1);  // blue on top, added first
  list.AddQuad(Rect(20, 20, 40, 40, {255, 255, 255, 255}));
  list.BeginItem(nullptr, DrawOrder{}, -1);
  list.AddQuad(Rect(10, 10, 30, 30, {255, 0, 0, 255}));
  list.Sort();
  m_Renderer->Draw(list);
  SDL_Surface* f = m_Renderer->FrameSurface();
  ASSERT_TRUE(f);
  EXPECT_EQ(testing::PixelAt(f, 15, 15), 0xFFFF0000u);  // red
  EXPECT_EQ(testing::PixelAt(f, 25, 25), 0xFF0000FFu);  // blue over red
  EXPECT_EQ(testing::PixelAt(f, 35, 35), 0xFF0000FFu);
  EXPECT_EQ(testing::PixelAt(f, 5, 5), 0xFF000000u);
  // Drawing the same list again uploads nothing.
  auto uploads = m_Renderer->TextureUploads();
  m_Renderer->Draw(list);
  EXPECT_EQ(m_Renderer->TextureUploads(), uploads);

  auto path = std::filesystem::temp_directory_path() / "velmira_draw_list_test.png";
  std::string error;
  ASSERT_TRUE(m_Renderer->SaveFrame(path, &error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  std::filesystem::remove(path);
}

TEST_F(Offscreen, AnUnwritablePngIsAnErrorWithThePath) {
  std::string error;
  EXPECT_FALSE(m_Renderer->SaveFrame("/nonexistent-folder/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

// The value -1 can never be a real mean of squares, so a caller can tell differing sizes from a
// bad match. White against a new texture gives 255 * 255 = 65025, which holds only if new textures
// start with all channels at zero.
TEST(MeanSquaredError, IsZeroForEqualImagesAndMinusOneForOtherSizes) {
  auto a = Texture::Create(4, 4, "a"), b = Texture::Create(4, 4, "b"), c = Texture::Create(5, 4, "c");
  EXPECT_EQ(MeanSquaredError(a->Surface(), b->Surface(), nullptr), 0.0);
  EXPECT_EQ(MeanSquaredError(a->Surface(), c->Surface(), nullptr), -1.0);
  SDL_FillRect(b->Surface(), nullptr, 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(MeanSquaredError(a->Surface(), b->Surface(), nullptr), 255.0 * 255.0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Runs where a display exists (xvfb-run); elsewhere the window falls back to offscreen, which
// the tests above cover. Each way a window can draw: as chosen, with SDL's renderer, with the
// rasterizer into the window's surface.
class Window : public ::testing::TestWithParam<WindowDrawing> {
 protected:
  // Opens a window in the way the test parameter names and checks that the log agrees. It returns
  // a value, so it can only use EXPECT, and callers must still assert that the result is not null.
  std::unique_ptr<SdlRenderer> Open() {
    std::string logged;
    // The sink has to be in place before Create, which is when the chosen way is logged. It writes
    // to a local string, so it is removed again before this function returns.
    int sink = AddLogSink([&](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    std::string message;
    SdlRendererOptions options;
    options.target = SdlTarget::Window;
    options.drawing = GetParam();
    auto r = SdlRenderer::Create(options, &message);
    EXPECT_TRUE(r) << message;
    EXPECT_TRUE(!r || !r->IsOffscreen()) << message;
    RemoveLogSink(sink);
    // Auto may settle on either way, so there is no fixed answer to compare with.
    if (r && GetParam() != WindowDrawing::Auto) {
      EXPECT_EQ(r->DrawsWindowWithRasterizer(), GetParam() == WindowDrawing::Rasterizer);
    }
    // The log names the way taken.
    if (r && !r->IsOffscreen()) {
      EXPECT_NE(logged.find(r->DrawsWindowWithRasterizer() ? "the window draws with the engine's rasterizer"
                                                           : "the window draws with SDL's"),
                std::string::npos)
          << logged;
    }
    return r;
  }
};

INSTANTIATE_TEST_SUITE_P(EachWay, Window,
                         ::testing::Values(WindowDrawing::Auto, WindowDrawing::SdlRenderer, WindowDrawing::Rasterizer));

TEST_P(Window, DrawsAFrameAndReadsItBackWhereADisplayExists) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  auto r = Open();
  ASSERT_TRUE(r && !r->IsOffscreen());
  DrawList list;
  list.SetClearColor(Color::Black());
  list.BeginItem(nullptr, DrawOrder{}, -1);
  DrawQuad q;
  Color32 green{0, 255, 0, 255};
  q.v[0] = {10, 10, green, 0, 0};
  q.v[1] = {60, 10, green, 0, 0};
  q.v[2] = {60, 60, green, 0, 0};
  q.v[3] = {10, 60, green, 0, 0};
  list.AddQuad(q);
  // Red light added over the green's lower half makes yellow.
  DrawOrder above;
  above.widgetDepth = 1;
  list.BeginItem(nullptr, above, -1, BlendMode::Additive);
  Color32 red{255, 0, 0, 255};
  // Red covers y 40..60 of the green square at 10..60. Pixel (30, 30) stays green, and (30, 50)
  // gets red 0 + 255 with green still at 255, which is yellow.
  q.v[0] = {10, 40, red, 0, 0};
  q.v[1] = {60, 40, red, 0, 0};
  q.v[2] = {60, 60, red, 0, 0};
  q.v[3] = {10, 60, red, 0, 0};
  list.AddQuad(q);
  list.Sort();
  r->Draw(list);
  auto path = std::filesystem::temp_directory_path() / "velmira_window_test.png";
  std::string error;
  ASSERT_TRUE(r->SaveFrame(path, &error)) << error;
  SDL_Surface* shot = IMG_Load(path.string().c_str());
  ASSERT_TRUE(shot);
  // A loaded PNG comes in a pixel format of the loader's choosing, so it is converted to the ARGB
  // layout that PixelAt reads. The checks mask off the alpha byte.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(testing::PixelAt(argb, 30, 30) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(testing::PixelAt(argb, 30, 50) & 0xFFFFFF, 0xFFFF00u);
  EXPECT_EQ(testing::PixelAt(argb, 5, 5) & 0xFFFFFF, 0u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
}

// Whichever way the window draws, a scrolled texture repeats instead of smearing its edge.
TEST_P(Window, AWrappedTextureRepeatsWhereADisplayExists) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  auto r = Open();
  ASSERT_TRUE(r && !r->IsOffscreen());
  auto tex = Texture::Create(8, 1, "stripes");
  auto* px = static_cast<std::uint32_t*>(tex->Surface()->pixels);
  // Each texel has its own colour: red rises and blue falls by 30 a step, from blue 255 at texel 0
  // to red 210 and blue 45 at texel 7. There is a single row, so the pitch plays no part.
  for (std::uint32_t x = 0; x < 8; ++x) px[x] = 0xFF000000u | ((x * 30) << 16) | (255 - x * 30);
  tex->MarkChanged();
  DrawList list;
  list.SetClearColor(Color::Black());
  list.BeginItem(tex.get(), DrawOrder{}, -1);
  // The region that repeats, here the whole 8x1 texture. The quad's u runs from 3 to 11, so its
  // last three columns lie past the right edge.
  list.SetWrap({0, 0, 8, 1});
  const Color32 white;
  // Eight pixels a texel, scrolled by three texels.
  list.AddQuad({{{0, 0, white, 3, 0}, {64, 0, white, 11, 0}, {64, 16, white, 11, 1}, {0, 16, white, 3, 1}}});
  list.Sort();
  r->Draw(list);
  auto path = std::filesystem::temp_directory_path() / "velmira_window_wrap_test.png";
  std::string error;
  ASSERT_TRUE(r->SaveFrame(path, &error)) << error;
  SDL_Surface* shot = IMG_Load(path.string().c_str());
  ASSERT_TRUE(shot);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  // SDL's renderer may filter: near the texel's middle only a little of a neighbour shows.
  auto near = [](std::uint32_t got, std::uint32_t want) {
    for (int shift : {16, 8, 0})
      if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 12)
        return false;
    return true;
  };
  for (int column = 0; column < 8; ++column) {
    // Column 5 shows texel (5 + 3) % 8 = 0, which is pure blue. A smeared edge would show texel 7
    // there, with red 210.
    const std::uint32_t texel = static_cast<std::uint32_t>((column + 3) % 8);
    const std::uint32_t got = testing::PixelAt(argb, column * 8 + 4, 8);
    EXPECT_TRUE(near(got, ((texel * 30) << 16) | (255 - texel * 30))) << "column " << column << std::hex << " " << got;
  }
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
}

TEST_P(Window, AMaskedClipIsCutByItsMaskWhereADisplayExists) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  auto r = Open();
  ASSERT_TRUE(r && !r->IsOffscreen());
  // Clear in its left half, opaque in its right half.
  auto mask = Texture::Create(4, 4, "mask");
  // Rows are stepped by the pitch in bytes, and only then is the pointer indexed as 32-bit pixels,
  // because a row may be padded.
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x)
      reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(mask->Surface()->pixels) +
                                       y * mask->Surface()->pitch)[x] = 0xFFFFFFFFu;
  DrawList list;
  list.SetClearColor(Color::Black());
  // The mask is stretched over the clip's 20..120, so each of its 4 texels covers 25 pixels and
  // its clear half ends at x 70. The samples at 45 and 95 stay 25 pixels from that edge.
  DrawClip clip;
  clip.x0 = 20;
  clip.y0 = 20;
  clip.x1 = 120;
  clip.y1 = 120;
  clip.mask = mask.get();
  int c = list.AddClip(clip);
  list.BeginItem(nullptr, DrawOrder{}, c);
  DrawQuad q;
  Color32 red{255, 0, 0, 255};
  // The quad reaches beyond the clip on every side, so pixel (130, 70) is inside the quad and
  // stays black only because of the clip.
  q.v[0] = {0, 0, red, 0, 0};
  q.v[1] = {140, 0, red, 0, 0};
  q.v[2] = {140, 140, red, 0, 0};
  q.v[3] = {0, 140, red, 0, 0};
  list.AddQuad(q);
  list.Sort();
  r->Draw(list);
  // The skip comes after Draw, so a renderer without masks still has to get through a list that
  // contains one.
  if (!r->DrawsMasks()) GTEST_SKIP() << "this renderer cannot draw masks";
  auto path = std::filesystem::temp_directory_path() / "velmira_window_mask_test.png";
  std::string error;
  ASSERT_TRUE(r->SaveFrame(path, &error)) << error;
  SDL_Surface* shot = IMG_Load(path.string().c_str());
  ASSERT_TRUE(shot);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(testing::PixelAt(argb, 45, 70) & 0xFFFFFF, 0u) << "the mask's clear half";
  EXPECT_EQ(testing::PixelAt(argb, 95, 70) & 0xFFFFFF, 0xFF0000u) << "the mask's opaque half";
  EXPECT_EQ(testing::PixelAt(argb, 130, 70) & 0xFFFFFF, 0u) << "outside the clip";
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);
}

// A size asked for through the device reaches the window and the frames drawn after it, and the
// frame the window shows reads back at that size.
TEST_P(Window, FollowsASizeAskedForThroughTheDevice) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  auto r = Open();
  ASSERT_TRUE(r && !r->IsOffscreen());
  // The engine takes over the renderer below and leaves r empty. This plain pointer stays usable
  // for as long as the engine lives.
  SdlRenderer* window = r.get();
  EngineSettings settings;
  settings.renderer = std::move(r);
  Engine engine(std::move(settings));
  Device::SetResolution(240, 200, false);
  // The source is called during Render, so its size checks show that the list was already set to
  // 240x200 before it was filled.
  window->SetFrameSource([](Engine&, DrawList& list) {
    list.SetClearColor(Color(0, 0, 1, 1));
    EXPECT_EQ(list.Width(), 240);
    EXPECT_EQ(list.Height(), 200);
  });
  window->Render(engine);
  auto path = std::filesystem::temp_directory_path() / "velmira_window_size_test.png";
  std::string error;
  ASSERT_TRUE(window->SaveFrame(path, &error)) << error;
  SDL_Surface* shot = IMG_Load(path.string().c_str());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 240);
  EXPECT_EQ(shot->h, 200);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  // SDL's renderer takes the new size once the window system has answered; the surface at once.
  if (window->DrawsWindowWithRasterizer()) {
    EXPECT_EQ(testing::PixelAt(argb, 230, 190) & 0xFFFFFF, 0x0000FFu);
  }
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);
  // The resolution is shared device state, so it is reset to keep it from reaching later tests.
  Device::ResetForTests();
}

}  // namespace
}  // namespace engine
