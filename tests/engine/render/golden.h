#pragma once
// Golden-image checks: a frame compared with a PNG under tests/ by mean squared error. On a
// mismatch the actual frame and a diff image are written next to the test's output (the
// working folder), and VELMIRA_UPDATE_GOLDEN=1 writes the frame as the new golden instead.
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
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
inline ::testing::AssertionResult MatchesGolden(SDL_Surface* frame, const std::filesystem::path& goldenDir,
                                                const std::string& name, double maxMse = 4.0) {
  std::filesystem::path golden = goldenDir / (name + ".png");
  std::string error;
  const char* update = std::getenv("VELMIRA_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(goldenDir);
    if (!SavePng(frame, golden, &error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "golden written";
  }
  SDL_Surface* expected = IMG_Load(golden.string().c_str());
  if (!expected) {
    SavePng(frame, name + ".actual.png", nullptr);
    return ::testing::AssertionFailure() << "no golden image " << golden << " (actual written to " << name
                                         << ".actual.png; VELMIRA_UPDATE_GOLDEN=1 makes it)";
  }
  SDL_Surface* diff = nullptr;
  double mse = MeanSquaredError(frame, expected, &diff);
  SDL_FreeSurface(expected);
  if (mse >= 0 && mse <= maxMse) {
    if (diff) SDL_FreeSurface(diff);
    return ::testing::AssertionSuccess();
  }
  SavePng(frame, name + ".actual.png", nullptr);
  if (diff) {
    SavePng(diff, name + ".diff.png", nullptr);
    SDL_FreeSurface(diff);
  }
  return ::testing::AssertionFailure() << name << ": mean squared error " << mse << " over " << maxMse
                                       << " (-1: sizes differ); wrote " << name << ".actual.png and " << name
                                       << ".diff.png in " << std::filesystem::current_path();
}

// The ARGB pixel at (x, y) of a surface.
inline std::uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace engine::testing
