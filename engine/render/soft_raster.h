#pragma once
// Draws a draw list into a 32-bit ARGB surface on the CPU: the offscreen target of the SDL
// backend (tests, --screenshot, the benchmark) and a window's surface where SDL's renderer is
// software. Nearest sampling, straight-alpha "over" or additive blending, integer arithmetic:
// the same frame on every machine. Upright rectangles (nearly every widget quad) take a fast
// path, four pixels at a time; other quads are two triangles. Pixels that a later opaque
// rectangle covers are not drawn at all, which changes nothing in the frame: "over" with an
// opaque pixel keeps nothing of what was under it.
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

class DrawList;
class Texture;

class SoftRaster {
 public:
  void Draw(const DrawList& list, SDL_Surface* target);
  // Off: every pixel of every quad is drawn, covered or not (to check the skipping against).
  void SetSkipCovered(bool skip) { m_SkipCovered = skip; }

  // A rectangle of pixels, half-open.
  struct Box {
    int x0, y0, x1, y1;
  };
  // An opaque rectangle and the place in the frame's order of the quad that draws it.
  struct Cover {
    Box box;
    std::uint32_t order;
  };
  // Which pixels of a texture are wholly opaque, a bit each; made again when it changes.
  struct Opacity {
    std::uint64_t id = 0;
    std::uint32_t version = 0;
    int width = 0, height = 0, words = 0;
    std::int64_t lastUsed = 0;
    std::vector<std::uint64_t> bits;
    bool Covers(const Box& source) const;
  };

 private:
  const Opacity* OpacityOf(const Texture& texture);
  void CollectCovers(const DrawList& list, int width, int height);
  // The parts of `box` that no cover from `firstCover` on hides, as boxes in m_Visible.
  void VisibleParts(const Box& box, std::size_t firstCover);

  bool m_SkipCovered = true;
  std::int64_t m_Frame = 0;
  // Kept between frames, so a warm frame allocates nothing.
  std::vector<int> m_Columns;
  std::vector<std::uint32_t> m_Row;
  std::vector<Cover> m_Covers;
  std::vector<Box> m_Hits;
  std::vector<int> m_Edges;
  std::vector<Box> m_Spans;
  std::vector<Box> m_Visible;
  std::vector<Opacity> m_Opacity;
};

}  // namespace engine
