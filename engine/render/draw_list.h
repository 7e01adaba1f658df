#pragma once
// One frame's drawing: quads in screen pixels (origin top-left, y down) grouped in items, each
// item one widget's quads with one texture and blend mode, its sort key and its clip. The buffers are kept
// from frame to frame, so a warm frame allocates nothing.
#include "engine/core/math.h"
#include "engine/render/blend_mode.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 From(const Color& c) {
    auto q = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
};

struct DrawVertex {
  float x = 0, y = 0;
  Color32 color;
  float u = 0, v = 0;
};

// Corners in order top-left, top-right, bottom-right, bottom-left.
struct DrawQuad {
  DrawVertex v[4];
};

// A clip in screen pixels; the soft band fades to nothing at the outer edge. With a mask, the
// mask's alpha stretched over the clip is the alpha of what is drawn.
struct DrawClip {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float softX = 0, softY = 0;
  const Texture* mask = nullptr;
};

// Lexicographic: camera, panel (sorting order if it uses one, else depth), panel depth, panel
// creation, widget depth, widget creation.
struct DrawOrder {
  int camera = 0;
  int panelKey = 0;
  int panelDepth = 0;
  std::uint64_t panelCreation = 0;
  int widgetDepth = 0;
  std::uint64_t widgetCreation = 0;
  bool operator<(const DrawOrder& o) const;
};

struct DrawItem {
  const Texture* texture = nullptr;
  DrawOrder order;
  int clip = -1;  // index into Clips(); -1: none
  BlendMode blend = BlendMode::Alpha;
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
};

// A texture rectangle (texture pixels, half-open) that an item's texture coordinates repeat
// over, so a scrolled or tiled source shows the rectangle again instead of its edge.
struct DrawWrap {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class DrawList {
 public:
  void Clear();
  void SetClearColor(Color c) { m_ClearColor = c; }
  Color ClearColor() const { return m_ClearColor; }
  void SetSize(int width, int height) {
    m_Width = width;
    m_Height = height;
  }
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }

  int AddClip(const DrawClip& clip);
  // Quads added after BeginItem belong to it; an item left with no quads is dropped at Sort.
  void BeginItem(const Texture* texture, const DrawOrder& order, int clip, BlendMode blend = BlendMode::Alpha);
  // Quads added from now on to the current item repeat over `wrap`: each is cut where its
  // coordinates cross a repeat, and every piece is moved back into the rectangle. Both
  // backends then sample as usual, so the repeat looks the same on each. An empty rectangle
  // turns it off.
  void SetWrap(const DrawWrap& wrap);
  // Clips the quad to the current item's clip (exactly for axis-aligned quads, with the soft
  // band as vertex alpha) and adds what is left.
  void AddQuad(const DrawQuad& quad);
  void Sort();

  const std::vector<DrawItem>& Items() const { return m_Items; }
  const std::vector<DrawQuad>& Quads() const { return m_Quads; }
  const std::vector<DrawClip>& Clips() const { return m_Clips; }

 private:
  void AddClipped(const DrawQuad& quad, const DrawClip& clip);
  void AddUnwrapped(const DrawQuad& quad);
  void AddWrapped(const DrawQuad& quad);
  bool m_Wrapping = false;
  DrawWrap m_Wrap;
  std::vector<DrawItem> m_Items;
  std::vector<DrawQuad> m_Quads;
  std::vector<DrawClip> m_Clips;
  Color m_ClearColor = Color::Black();
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace engine
