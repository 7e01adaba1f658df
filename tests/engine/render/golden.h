#pragma once
// Golden-image checks: a frame compared with a PNG under tests/ by mean squared error. On a
// mismatch the actual frame and a diff image are written next to the test's output (the
// working folder), and VELMIRA_UPDATE_GOLDEN=1 writes the frame as the new golden instead.
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::testing {

// A build tree inside the source tree compiles with relative paths ("../../tests/..."), which
// tests run from another folder cannot follow: those are taken from the source root.
inline std::filesystem::path GoldenDir(const char* sourceFile) {
  std::filesystem::path source(sourceFile);
#ifdef VELMIRA_TEST_CONTENT_DIR
  if (source.is_relative()) {
    std::filesystem::path rest;
    bool leading = true;
    for (const auto& part : source) {
      if (leading && (part == ".." || part == ".")) continue;
      leading = false;
      rest /= part;
    }
    source = std::filesystem::path(VELMIRA_TEST_CONTENT_DIR).parent_path() / rest;
  }
#endif
  return source.parent_path() / "golden";
}

// Passes when the frame matches golden/<name>.png within `maxMse` (on 0..255 channels).
::testing::AssertionResult MatchesGolden(SDL_Surface* frame, const std::filesystem::path& goldenDir,
                                         const std::string& name, double maxMse = 4.0);

// The ARGB pixel at (x, y) of a surface.
std::uint32_t PixelAt(SDL_Surface* s, int x, int y);

}  // namespace engine::testing
