#pragma once
// Draws a draw list into a 32-bit ARGB surface on the CPU: the offscreen target of the SDL
// backend (tests, --screenshot, the benchmark). Nearest sampling, straight-alpha "over"
// blending, integer arithmetic: the same frame on every machine. Upright rectangles (nearly
// every widget quad) take a fast path; other quads are two triangles.
#include <vector>

struct SDL_Surface;

namespace engine {

class DrawList;

class SoftRaster {
 public:
  struct Run {
    int start, length, source;
  };
  void Draw(const DrawList& list, SDL_Surface* target);

 private:
  // Kept between frames: source column per target column of the rectangle being drawn, and the
  // runs of equal ones.
  std::vector<int> m_Columns;
  std::vector<Run> m_Runs;
};

}  // namespace engine
