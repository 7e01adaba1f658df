#pragma once
// The SDL backend: a window, or an offscreen surface drawn by the engine's own rasterizer
// (tests, --screenshot; see soft_raster.h) that can be saved as PNG. A window draws with SDL's
// renderer where that is hardware; where it is software (llvmpipe, SDL's own) the rasterizer
// draws the frame into the window's surface, shown as one update, which is several times
// cheaper. Either draws the frame's draw list, which a frame source (the UI) fills.
#include "engine/core/renderer.h"
#include "engine/render/draw_list.h"
#include "engine/render/soft_raster.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Window;

namespace engine {

enum class SdlTarget { Window, Offscreen };

// How a window's frames are drawn: chosen from the renderer SDL gives, or one way regardless
// (to compare them).
enum class WindowDrawing { Auto, SdlRenderer, Rasterizer };

struct SdlRendererOptions {
  SdlTarget target = SdlTarget::Offscreen;
  std::string title = "Velmira";
  WindowDrawing drawing = WindowDrawing::Auto;
};

// Fills the frame's draw list; the list comes cleared and sized to the screen.
using FrameSource = std::function<void(Engine&, DrawList&)>;

class SdlRenderer final : public Renderer {
 public:
  // A window that cannot open falls back to offscreen, with the reason in `message`. nullptr
  // (reason in `message`) only when not even an offscreen surface can be made.
  static std::unique_ptr<SdlRenderer> Create(const SdlRendererOptions& options, std::string* message);
  ~SdlRenderer() override;

  std::string_view Name() const override { return "sdl"; }
  void Render(Engine& engine) override;

  void SetFrameSource(FrameSource source) { m_Source = std::move(source); }
  bool IsOffscreen() const { return m_Window == nullptr; }
  // A window whose frames the engine's rasterizer draws into the window's surface.
  bool DrawsWindowWithRasterizer() const { return m_Window && m_WindowRaster; }
  // Draws a list as it stands (sorted by the caller) to the target, and shows it in a window.
  void Draw(const DrawList& list);
  // The last frame drawn, as PNG; false with the path and the reason in `error`.
  bool SaveFrame(const std::filesystem::path& path, std::string* error);
  // The offscreen frame's pixels (ARGB8888); nullptr for a window.
  SDL_Surface* FrameSurface() const { return m_Surface; }
  const DrawList& LastDrawList() const { return m_List; }
  // The last frame's pixels where the rasterizer drew them for a window (its surface, or the
  // scratch frame blitted to it); nullptr otherwise or once the window's size has changed.
  SDL_Surface* LastWindowFrame() const;
  SoftRaster& Raster() { return m_Raster; }
  std::int64_t FramesRendered() const { return m_FrameCount; }
  // Textures uploaded since start: a warm frame uploads none.
  std::int64_t TextureUploads() const { return m_Uploads; }
  // Whether masked panels are cut by their mask in a window (false once the renderer turned
  // out unable to; they then clip to their rectangle). Offscreen frames always are.
  bool DrawsMasks() const;
  // The window was resized by the user: the next frame draws at the new size.
  void OnWindowResized(int width, int height);

  struct Impl;

 private:
  SdlRenderer();
  void FitToScreen();
  bool EnsureOffscreen(int width, int height);
  // Switches a window to drawing with the rasterizer; false (the renderer kept) when the
  // window has no surface to draw into.
  bool UseWindowSurface(std::string* why);
  void DrawToWindowSurface(const DrawList& list);

  std::unique_ptr<Impl> m_Impl;
  SDL_Window* m_Window = nullptr;
  SDL_Surface* m_Surface = nullptr;
  bool m_WindowRaster = false;
  // The frame in the rasterizer's format, for a window surface of another format.
  SDL_Surface* m_Scratch = nullptr;
  FrameSource m_Source;
  DrawList m_List;
  SoftRaster m_Raster;
  std::int64_t m_FrameCount = 0;
  // The vsync the window was last given; -1 before the first frame.
  int m_AppliedVSync = -1;
  std::int64_t m_Uploads = 0;
  int m_Width = 0;
  int m_Height = 0;
};

// Pixels of two images of one size compared: mean squared error over the four channels
// (0..65025); -1 when the sizes differ. `diff` (may be null) gets an image of the differences.
double MeanSquaredError(SDL_Surface* a, SDL_Surface* b, SDL_Surface** diff);

}  // namespace engine
