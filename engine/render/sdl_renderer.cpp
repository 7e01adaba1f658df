/*
 * Turns a sorted draw list into pixels along one of three paths: the rasterizer into an offscreen
 * surface, the rasterizer into the window's surface, or SDL render calls with cached textures.
 * Create settles the path by what it leaves set: m_Surface means offscreen, m_WindowRaster means
 * the window's surface, and otherwise the renderer in Impl is used. Render first reconciles the
 * frame size with Device, then has the frame source fill the list, sorts it and passes it to Draw.
 * Code that reads pixels back tests the same members, so they must change together with the path.
 * Textures and the mask layer belong to the current SDL renderer and have to be dropped before it
 * is destroyed.
 */
#include "engine/render/sdl_renderer.h"

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace engine {

// Owns the SDL renderer and everything created from it. The window belongs to SdlRenderer and has
// to outlive this struct.
struct SdlRenderer::Impl {
  SDL_Renderer* renderer = nullptr;
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    // The Texture's version at upload time; a different one later means its pixels changed and the
    // copy must be made again.
    std::uint32_t version = 0;
    // The m_FrameCount value of the last frame that asked for this texture, which decides when
    // Draw lets it go.
    std::int64_t lastFrame = 0;
  };
  // Keyed by Texture::Id rather than by pointer, so an entry does not depend on the Texture still
  // being at the same address.
  std::unordered_map<std::uint64_t, Uploaded> textures;
  // The batch being gathered by Draw. Both lists are cleared rather than remade, so their memory
  // is reused from one batch and frame to the next.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // A masked panel draws into `layer`, which the mask then cuts; -1: not tried, 0: the renderer
  // cannot (masked panels clip to their rectangle), 1: works.
  SDL_Texture* layer = nullptr;
  int layerW = 0, layerH = 0;
  int maskSupport = -1;

  ~Impl() {
    // Textures go first: destroying an SDL renderer also frees its textures, and the stored
    // pointers would then dangle.
    DropTextures();
    if (renderer) SDL_DestroyRenderer(renderer);
  }
  void DropTextures() {
    for (auto& [id, t] : textures)
      if (t.texture) SDL_DestroyTexture(t.texture);
    textures.clear();
    // The layer is reset along with its size, so the next BeginLayer sees a missing layer and
    // makes one for whichever renderer exists by then.
    if (layer) SDL_DestroyTexture(layer);
    layer = nullptr;
    layerW = layerH = 0;
  }
  // The layer at the output's size, cleared; nullptr when the renderer has no target textures
  // or custom blending.
  SDL_Texture* BeginLayer(int w, int h);
};

namespace {
// Layer contents are premultiplied (drawn with ordinary blending onto clear pixels); the mask
// scales colour and alpha alike, and the layer then goes over the frame premultiplied.
SDL_BlendMode MaskBlend() {
  // Result = layer * mask alpha, for colour and alpha alike; the mask's own colour is multiplied
  // by zero. A layer pixel with red 200 and alpha 255 under mask alpha 128 becomes about red 100,
  // alpha 128.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
SDL_BlendMode PremultipliedBlend() {
  // Result = layer + frame * (1 - layer alpha). The layer's colour already carries its alpha, so
  // ordinary blending here would multiply by it twice and darken soft edges.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
}  // namespace

// On success the layer is left as the render target, and the caller must set the target back to
// null before anything can reach the frame. It has the full output size so that items keep their
// frame coordinates and need no offset.
SDL_Texture* SdlRenderer::Impl::BeginLayer(int w, int h) {
  // A failure is remembered, so the warnings below are logged once instead of on every masked
  // panel.
  if (maskSupport == 0) return nullptr;
  if (!layer || layerW != w || layerH != h) {
    if (layer) SDL_DestroyTexture(layer);
    layer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    layerW = w;
    layerH = h;
    // Custom blend modes are not supported by every SDL renderer, so refusing this one counts as
    // having no mask support, just like a failed creation.
    if (!layer || SDL_SetTextureBlendMode(layer, PremultipliedBlend()) != 0) {
      LogWarning("masked panels clip to their rectangle: this renderer cannot draw masks ({})", SDL_GetError());
      if (layer) SDL_DestroyTexture(layer);
      layer = nullptr;
      maskSupport = 0;
      return nullptr;
    }
  }
  if (SDL_SetRenderTarget(renderer, layer) != 0) {
    maskSupport = 0;
    LogWarning("masked panels clip to their rectangle: no drawing into textures ({})", SDL_GetError());
    return nullptr;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  // Transparent black is the neutral start: pixels no item touches add nothing when the layer is
  // put over the frame.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  return layer;
}

namespace {
bool SameColor(const DrawVertex& a, const DrawVertex& b) {
  return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

SDL_BlendMode SdlBlend(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Draws a quad that the caller has found to be upright and of one colour. Corners run 0-1 along
// one horizontal edge, with 3 across from 0, so v[0], v[1] and v[3] give the whole rectangle.
// Texture coordinates are in pixels here, not 0..1.
void CopyRect(SDL_Renderer* r, SDL_Texture* texture, const DrawQuad& q, BlendMode blend) {
  const DrawVertex* v = q.v;
  const Color32 c = v[0].color;
  // Both blend modes scale the source by its alpha, so a fully transparent quad would change
  // nothing.
  if (c.a == 0) return;
  SDL_FRect dst{std::min(v[0].x, v[1].x), std::min(v[0].y, v[3].y), std::fabs(v[1].x - v[0].x),
                std::fabs(v[3].y - v[0].y)};
  if (dst.w <= 0 || dst.h <= 0) return;
  if (!texture) {
    SDL_SetRenderDrawBlendMode(r, SdlBlend(blend));
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &dst);
    return;
  }
  float u0 = std::min(v[0].u, v[1].u), u1 = std::max(v[0].u, v[1].u);
  float t0 = std::min(v[0].v, v[3].v), t1 = std::max(v[0].v, v[3].v);
  // Both edges are rounded and then subtracted, rather than rounding the width, so neighbouring
  // pieces of a picture meet on the same pixel. For u from 10.4 to 20.6 the edges are 10 and 21,
  // and the width is 11.
  SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(t0)),
               static_cast<int>(std::lround(u1) - std::lround(u0)),
               static_cast<int>(std::lround(t1) - std::lround(t0))};
  if (src.w <= 0 || src.h <= 0) return;
  int flip = SDL_FLIP_NONE;
  // The rectangles above lost their direction through min and max, so it is recovered here. A flip
  // is needed only when screen and texture run opposite ways: x from 10 to 50 with u from 32 to 0
  // flips, while x from 50 to 10 with u from 32 to 0 does not.
  if ((v[1].x < v[0].x) != (v[1].u < v[0].u)) flip |= SDL_FLIP_HORIZONTAL;
  if ((v[3].y < v[0].y) != (v[3].v < v[0].v)) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, SdlBlend(blend));
  if (flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(r, texture, &src, &dst);
  else
    SDL_RenderCopyExF(r, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// What names a GL driver that draws on the CPU.
constexpr const char* kSoftwareGl[] = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"};

// SDL's renderer for a line of the log, and whether it draws on the CPU.
struct RendererKind {
  std::string name;
  bool software = false;
};

// Reports software either from SDL's own flag or name, or, for a GL renderer, from the driver's
// renderer string: GL can count as accelerated for SDL while the driver works on the CPU.
RendererKind KindOf(SDL_Renderer* renderer) {
  RendererKind kind;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return {"unknown", false};
  kind.name = info.name ? info.name : "unknown";
  if ((info.flags & SDL_RENDERER_SOFTWARE) || kind.name == "software") {
    kind.software = true;
    return kind;
  }
  // The prefix test also takes in SDL's GL ES renderers, such as "opengles2". A current context is
  // required because glGetString has no answer without one.
  if (kind.name.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const auto* text = get(kGlRenderer)) {
        std::string gl = reinterpret_cast<const char*>(text);
        kind.name += " on " + gl;
        for (const char* soft : kSoftwareGl)
          if (gl.find(soft) != std::string::npos) kind.software = true;
      }
  }
  return kind;
}

// Tries hardware first and then SDL's software renderer; the result is null when both fail, with
// the reason left in SDL_GetError.
SDL_Renderer* MakeRenderer(SDL_Window* window) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool RasterFormat(const SDL_Surface* s) {
  // The rasterizer's layout; the window ignores the alpha byte of the second.
  return s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888;
}
}  // namespace

SdlRenderer::SdlRenderer() : m_Impl(std::make_unique<Impl>()) {}

SdlRenderer::~SdlRenderer() {
  // Order matters: the renderer and its textures were made for the window, so they go before it.
  // The window's own surface is not freed here, since SDL owns it; m_Surface and m_Scratch are
  // ours.
  m_Impl.reset();
  if (m_Surface) SDL_FreeSurface(m_Surface);
  if (m_Scratch) SDL_FreeSurface(m_Scratch);
  // The video subsystem stays up until exit: quitting it unloads the GL driver, whose leftovers
  // LeakSanitizer could then no longer name for a suppression.
  if (m_Window) SDL_DestroyWindow(m_Window);
}

// A message does not by itself mean failure: when the window cannot open, the same object goes on
// to become an offscreen renderer and is returned with the reason filled in. Callers must test the
// pointer.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(const SdlRendererOptions& options, std::string* message) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  int w = Device::ScreenWidth(), h = Device::ScreenHeight();
  if (options.target == SdlTarget::Window) {
    std::string why;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool display = (driver && *driver) || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!display) {
      // Without one SDL would probe every video driver (and keep what their libraries leak).
      why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      why = SDL_GetError();
    } else {
      // SDL reads this hint when a texture is created, so it is set before any upload; "1" asks
      // for linear filtering.
      SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
      r->m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (!r->m_Window) {
        why = SDL_GetError();
      } else {
        r->m_Impl->renderer = MakeRenderer(r->m_Window);
        if (!r->m_Impl->renderer) {
          why = SDL_GetError();
          SDL_DestroyWindow(r->m_Window);
          r->m_Window = nullptr;
        }
      }
      // Balances the successful SDL_InitSubSystem above, as the object carries on offscreen
      // without video.
      if (!r->m_Window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (r->m_Window) {
      // Taken before UseWindowSurface, which destroys this renderer; the log lines below still
      // need its name.
      RendererKind kind = KindOf(r->m_Impl->renderer);
      bool raster =
          options.drawing == WindowDrawing::Rasterizer || (options.drawing == WindowDrawing::Auto && kind.software);
      std::string noSurface;
      if (raster && r->UseWindowSurface(&noSurface))
        LogInfo("the window draws with the engine's rasterizer into its surface ({}; SDL's renderer is {}{})",
                options.drawing == WindowDrawing::Auto ? "no GPU" : "asked for", kind.name,
                kind.software ? ", software" : "");
      else if (raster && r->m_Impl->renderer)
        LogWarning("the window draws with SDL's {} renderer: its surface is not available ({})", kind.name, noSurface);
      else if (!raster)
        LogInfo("the window draws with SDL's {} renderer{}", kind.name, kind.software ? " (software)" : "");
      if (!r->m_WindowRaster && !r->m_Impl->renderer) {
        // Neither the surface nor, made again, a renderer: nothing could show a frame.
        why = fmt::format("neither its surface ({}) nor a renderer ({})", noSurface, SDL_GetError());
        SDL_DestroyWindow(r->m_Window);
        r->m_Window = nullptr;
      }
    }
    if (r->m_Window) {
      // UseWindowSurface has already stored the size on the rasterizer path. Either way Device is
      // told the real pixel size, which may differ from the requested one on a high-DPI screen.
      if (!r->m_WindowRaster) SDL_GetRendererOutputSize(r->m_Impl->renderer, &r->m_Width, &r->m_Height);
      Device::SetResolution(r->m_Width, r->m_Height, false);
      return r;
    }
    if (message) *message = fmt::format("cannot open a window ({}); drawing offscreen", why);
  }
  if (!r->EnsureOffscreen(w, h)) {
    if (message) *message = fmt::format("cannot make an offscreen frame of {}x{}: {}", w, h, SDL_GetError());
    return nullptr;
  }
  return r;
}

// Makes m_Surface match the size asked for, with each side at least 1: a request for 0x600 gives
// 1x600. An unchanged size keeps the surface and its pixels. After a failure m_Surface is null and
// the old frame is gone.
bool SdlRenderer::EnsureOffscreen(int width, int height) {
  if (m_Surface && m_Width == width && m_Height == height) return true;
  m_Impl->DropTextures();
  if (m_Impl->renderer) SDL_DestroyRenderer(m_Impl->renderer);
  m_Impl->renderer = nullptr;
  if (m_Surface) SDL_FreeSurface(m_Surface);
  m_Surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!m_Surface) return false;
  m_Width = m_Surface->w;
  m_Height = m_Surface->h;
  return true;
}

// Needs an open window and a non-null `why`. On failure a new renderer is made, so the caller must
// check whether Impl has one.
bool SdlRenderer::UseWindowSurface(std::string* why) {
  m_Impl->DropTextures();
  // A window's surface and an SDL renderer are not meant to be used on the same window, so the
  // renderer goes before the surface is asked for.
  if (m_Impl->renderer) SDL_DestroyRenderer(m_Impl->renderer);
  m_Impl->renderer = nullptr;
  // Else SDL may back the surface with a texture of that same software GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
  if (!surface) {
    *why = SDL_GetError();
    // The reason is already copied out, because the calls made here may replace SDL's error text.
    m_Impl->renderer = MakeRenderer(m_Window);
    return false;
  }
  m_WindowRaster = true;
  m_Width = surface->w;
  m_Height = surface->h;
  return true;
}

// The passed size is ignored because it may be in window units: with a display scale of 2, an
// 800x600 window has 1600x1200 pixels, and frames are laid out in pixels.
void SdlRenderer::OnWindowResized(int width, int height) {
  if (!m_Window) return;
  (void)width;
  (void)height;
  if (m_WindowRaster) {
    // A resize drops the old surface; the next one has the new size.
    if (SDL_Surface* surface = SDL_GetWindowSurface(m_Window)) {
      m_Width = surface->w;
      m_Height = surface->h;
    }
  } else if (m_Impl->renderer) {
    SDL_GetRendererOutputSize(m_Impl->renderer, &m_Width, &m_Height);
  } else {
    return;
  }
  // Device must learn the new size, or FitToScreen would see a mismatch on the next frame and set
  // the window back to the old one.
  Device::SetResolution(m_Width, m_Height, Device::IsFullScreen());
}

// Handles the opposite direction from OnWindowResized: here Device changed and the target follows.
// The size is read back afterwards, since the window may not get exactly what was asked for.
void SdlRenderer::FitToScreen() {
  int w = Device::ScreenWidth(), h = Device::ScreenHeight();
  if (w == m_Width && h == m_Height) return;
  if (m_Window) {
    // A size asked for through the device: the window follows it.
    SDL_SetWindowSize(m_Window, w, h);
    if (!m_WindowRaster) {
      SDL_GetRendererOutputSize(m_Impl->renderer, &m_Width, &m_Height);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(m_Window)) {
      m_Width = surface->w;
      m_Height = surface->h;
    }
  } else if (!EnsureOffscreen(w, h)) {
    LogError("cannot resize the offscreen frame to {}x{}: {}", w, h, SDL_GetError());
  }
}

void SdlRenderer::Render(Engine& engine) {
  FitToScreen();
  if (m_Window && m_Impl->renderer && m_AppliedVSync != Device::VSyncCount()) {
    // Stored before the call, so a renderer that refuses vsync is warned about once per requested
    // value rather than every frame. Counts above 1 are passed on as plain on.
    m_AppliedVSync = Device::VSyncCount();
    if (SDL_RenderSetVSync(m_Impl->renderer, m_AppliedVSync > 0 ? 1 : 0) != 0)
      LogWarning("cannot set the window's vsync to {}: {}", m_AppliedVSync, SDL_GetError());
  }
  m_List.Clear();
  m_List.SetSize(m_Width, m_Height);
  // Without a source the list stays empty, and the frame is just its clear colour.
  if (m_Source) m_Source(engine, m_List);
  m_List.Sort();
  Draw(m_List);
}

SDL_Surface* SdlRenderer::LastWindowFrame() const {
  if (!m_Window || !m_WindowRaster || m_FrameCount == 0) return nullptr;
  SDL_Surface* frame = m_Scratch ? m_Scratch : SDL_GetWindowSurface(m_Window);
  // The comparison is with the size of the list last drawn: after a resize the surface may be new
  // and no longer hold that frame.
  if (!frame || frame->w != m_List.Width() || frame->h != m_List.Height()) return nullptr;
  return frame;
}

void SdlRenderer::DrawToWindowSurface(const DrawList& list) {
  SDL_Surface* window = SDL_GetWindowSurface(m_Window);
  if (!window) {
    // The count was raised just before this call, so 1 is the first frame; later frames fail
    // quietly instead of filling the log.
    if (m_FrameCount == 1) LogError("the window has no surface to draw into: {}", SDL_GetError());
    return;
  }
  SDL_Surface* target = window;
  // The rasterizer writes its own 32-bit layout, so any other window format is drawn into
  // m_Scratch and converted by the blit below.
  if (!RasterFormat(window)) {
    if (!m_Scratch || m_Scratch->w != window->w || m_Scratch->h != window->h) {
      if (m_Scratch) SDL_FreeSurface(m_Scratch);
      m_Scratch = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!m_Scratch) return;
      // Surfaces with alpha blend by default; a plain copy is wanted, so that the window's
      // previous contents do not show through.
      SDL_SetSurfaceBlendMode(m_Scratch, SDL_BLENDMODE_NONE);
    }
    target = m_Scratch;
  }
  bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  m_Raster.Draw(list, target);
  if (locked) SDL_UnlockSurface(target);
  if (target != window) SDL_BlitSurface(target, nullptr, window, nullptr);
  SDL_UpdateWindowSurface(m_Window);
}

// Exactly one of the three paths runs, and the frame count goes up before drawing, because the
// texture ages and the first-frame check rely on the current number.
void SdlRenderer::Draw(const DrawList& list) {
  if (m_Surface) {
    ++m_FrameCount;
    m_Raster.Draw(list, m_Surface);
    return;
  }
  if (m_WindowRaster) {
    ++m_FrameCount;
    DrawToWindowSurface(list);
    return;
  }
  SDL_Renderer* r = m_Impl->renderer;
  if (!r) return;
  ++m_FrameCount;
  Color32 clear = Color32::From(list.ClearColor());
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(r);

  // Gives the uploaded copy of a texture, making or renewing it when it is missing or its version
  // has moved on, and marks it as used this frame. Null means nothing to sample, and both callers
  // that draw quads then fill with the vertex colours instead.
  auto textureOf = [&](const Texture* t) -> SDL_Texture* {
    if (!t || !t->Surface() || t->Width() == 0 || t->Height() == 0) return nullptr;
    Impl::Uploaded& up = m_Impl->textures[t->Id()];
    if (!up.texture || up.version != t->Version()) {
      if (up.texture) SDL_DestroyTexture(up.texture);
      up.texture = SDL_CreateTextureFromSurface(r, t->Surface());
      if (up.texture) SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
      up.version = t->Version();
      ++m_Uploads;
    }
    up.lastFrame = m_FrameCount;
    return up.texture;
  };

  const auto& items = list.Items();
  const auto& quads = list.Quads();
  auto& verts = m_Impl->vertices;
  auto& idx = m_Impl->indices;
  const Texture* batchTexture = nullptr;
  BlendMode batchBlend = BlendMode::Alpha;
  float tw = 1, th = 1;
  // Quads of one texture, blend mode (and clip) go out in one geometry call.
  auto flush = [&] {
    if (!idx.empty()) {
      SDL_Texture* texture = textureOf(batchTexture);
      // Untextured geometry takes the renderer's draw mode, textured the texture's.
      if (texture)
        SDL_SetTextureBlendMode(texture, SdlBlend(batchBlend));
      else
        SDL_SetRenderDrawBlendMode(r, SdlBlend(batchBlend));
      SDL_RenderGeometry(r, texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                         static_cast<int>(idx.size()));
    }
    verts.clear();
    idx.clear();
  };
  // Negative clips mean no clipping, and -2 stands for "none set yet", so an opening item with
  // clip -1 still differs and sets up the clip state.
  int currentClip = -2;
  // While a masked clip's items draw into the layer: the clip and its rectangle.
  const DrawClip* masked = nullptr;
  SDL_Rect maskedRect{};
  // Finishes a masked clip and does nothing when none is open. The pending batch is flushed first,
  // while the layer is still the target; later it would land on the frame uncut.
  auto endMask = [&] {
    if (!masked) return;
    flush();
    // The mask's alpha cuts the layer, which then goes over the frame.
    if (SDL_Texture* mask = textureOf(masked->mask)) {
      SDL_SetTextureBlendMode(mask, MaskBlend());
      SDL_SetTextureColorMod(mask, 255, 255, 255);
      SDL_SetTextureAlphaMod(mask, 255);
      SDL_FRect dst{masked->x0, masked->y0, masked->x1 - masked->x0, masked->y1 - masked->y0};
      SDL_RenderSetClipRect(r, nullptr);
      SDL_RenderCopyF(r, mask, nullptr, &dst);
      // The same texture may also be drawn as an ordinary picture, so the cutting blend mode is
      // not left on it.
      SDL_SetTextureBlendMode(mask, SDL_BLENDMODE_BLEND);
    }
    // The target must return to the frame before the layer is copied, since a texture cannot be
    // drawn into itself. Source and destination rectangles are equal because both share the
    // frame's coordinates.
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderCopy(r, m_Impl->layer, &maskedRect, &maskedRect);
    masked = nullptr;
  };
  for (const DrawItem& item : items) {
    if (item.clip != currentClip) {
      // What is gathered so far belongs to the old clip, so it is drawn before the clip or the
      // target changes.
      flush();
      endMask();
      if (item.clip >= 0) {
        const DrawClip& c = list.Clips()[static_cast<std::size_t>(item.clip)];
        // Rounds outward so partly covered pixels are kept: x from 10.3 to 20.2 starts at 10 and
        // is 11 wide, ending at 21.
        SDL_Rect rect{static_cast<int>(std::floor(c.x0)), static_cast<int>(std::floor(c.y0)),
                      static_cast<int>(std::ceil(c.x1) - std::floor(c.x0)),
                      static_cast<int>(std::ceil(c.y1) - std::floor(c.y0))};
        // The mask is uploaded before BeginLayer switches the target, so a failed upload leaves
        // the frame as target. When any step fails, only the rectangle below clips the items.
        if (c.mask && c.mask->Surface() && textureOf(c.mask) && m_Impl->BeginLayer(m_Width, m_Height)) {
          masked = &c;
          maskedRect = rect;
        }
        SDL_RenderSetClipRect(r, &rect);
      } else {
        SDL_RenderSetClipRect(r, nullptr);
      }
      currentClip = item.clip;
    }
    if (item.texture != batchTexture || item.blend != batchBlend) {
      flush();
      batchTexture = item.texture;
      batchBlend = item.blend;
      // Geometry calls take coordinates in 0..1, so pixel coordinates are divided by these: u = 32
      // on a 64 pixel wide texture gives 0.5. Untextured batches use 1, which also avoids dividing
      // by zero.
      tw = batchTexture && batchTexture->Width() ? static_cast<float>(batchTexture->Width()) : 1.0f;
      th = batchTexture && batchTexture->Height() ? static_cast<float>(batchTexture->Height()) : 1.0f;
    }
    for (std::uint32_t q = 0; q < item.quadCount; ++q) {
      const DrawQuad& quad = quads[item.firstQuad + q];
      const DrawVertex* v = quad.v;
      // An upright rectangle of one colour is a plain copy, which a software fallback blits
      // far faster than it fills triangles.
      bool rect = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x && v[0].u == v[3].u &&
                  v[1].u == v[2].u && v[0].v == v[1].v && v[2].v == v[3].v && SameColor(v[0], v[1]) &&
                  SameColor(v[0], v[2]) && SameColor(v[0], v[3]);
      if (rect) {
        // Earlier gathered quads must reach the target before this copy, or they would be painted
        // over it out of list order.
        flush();
        CopyRect(r, textureOf(batchTexture), quad, batchBlend);
        continue;
      }
      int base = static_cast<int>(verts.size());
      for (const DrawVertex& dv : quad.v)
        verts.push_back(
            SDL_Vertex{{dv.x, dv.y}, {dv.color.r, dv.color.g, dv.color.b, dv.color.a}, {dv.u / tw, dv.v / th}});
      // Two triangles share the diagonal from corner 0 to 2. With four vertices already gathered,
      // base is 4 and the indices are 4, 5, 6, 4, 6, 7.
      for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
  }
  flush();
  // The last item may have been masked, and no later clip change would close its layer.
  endMask();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderFlush(r);
  if (m_Window) SDL_RenderPresent(r);

  // Textures no frame has used for a while are let go.
  if (m_FrameCount % 120 == 0)
    std::erase_if(m_Impl->textures, [&](auto& e) {
      // Checked once every 120 frames: at frame 240 a texture last used in frame 120 goes, while
      // one used in frame 121 stays for at least another 120.
      if (m_FrameCount - e.second.lastFrame < 120) return false;
      if (e.second.texture) SDL_DestroyTexture(e.second.texture);
      return true;
    });
}

// Answers yes until an attempt has failed, as support in a window is unknown before the first
// masked panel is drawn.
bool SdlRenderer::DrawsMasks() const { return m_Surface || m_WindowRaster || m_Impl->maskSupport != 0; }

bool SdlRenderer::SaveFrame(const std::filesystem::path& path, std::string* error) {
  // The offscreen surface is already ARGB8888 and can be saved directly; the two window paths
  // below make a temporary copy, freed after saving.
  if (m_Surface) return SavePng(m_Surface, path, error);
  if (m_WindowRaster) {
    SDL_Surface* window = SDL_GetWindowSurface(m_Window);
    SDL_Surface* shot = window ? SDL_ConvertSurfaceFormat(window, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!shot) {
      if (error) *error = fmt::format("cannot read the window's pixels for {}: {}", path.string(), SDL_GetError());
      return false;
    }
    bool ok = SavePng(shot, path, error);
    SDL_FreeSurface(shot);
    return ok;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_Width, m_Height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot ||
      SDL_RenderReadPixels(m_Impl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    if (error) *error = fmt::format("cannot read the window's pixels for {}: {}", path.string(), SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return false;
  }
  bool ok = SavePng(shot, path, error);
  SDL_FreeSurface(shot);
  return ok;
}

// Returns -1 also for a null image or a failed conversion. When `diff` is given, the caller owns
// the surface put there and frees it; it is null if the sizes differ or it could not be made.
double MeanSquaredError(SDL_Surface* a, SDL_Surface* b, SDL_Surface** diff) {
  if (diff) *diff = nullptr;
  if (!a || !b || a->w != b->w || a->h != b->h) return -1;
  // Both images are converted to one layout, so the same shift picks the same channel in each and
  // their original formats do not matter.
  SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* d = diff ? SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  double sum = 0;
  if (ca && cb) {
    for (int y = 0; y < ca->h; ++y) {
      auto* ra = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(ca->pixels) + y * ca->pitch);
      auto* rb = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(cb->pixels) + y * cb->pitch);
      auto* rd = d ? reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(d->pixels) + y * d->pitch) : nullptr;
      for (int x = 0; x < ca->w; ++x) {
        std::uint32_t worst = 0;
        // Steps through the four bytes of a pixel, alpha included. Two 2x1 images that differ by
        // 10 in a single channel sum to 100, and 100 / (4 * 2) gives 12.5.
        for (int s = 0; s < 32; s += 8) {
          int da = static_cast<int>((ra[x] >> s) & 0xFF) - static_cast<int>((rb[x] >> s) & 0xFF);
          sum += static_cast<double>(da) * da;
          worst = std::max(worst, static_cast<std::uint32_t>(std::abs(da)));
        }
        // Draws the largest channel difference as opaque red, four times stronger so that small
        // ones are visible: 10 becomes 40, and from 64 upwards it is capped at 255.
        if (rd) rd[x] = 0xFF000000u | (std::min(255u, worst * 4) << 16);
      }
    }
  }
  double mse = ca && cb ? sum / (4.0 * ca->w * ca->h) : -1;
  if (ca) SDL_FreeSurface(ca);
  if (cb) SDL_FreeSurface(cb);
  if (diff) *diff = d;
  return mse;
}

}  // namespace engine
