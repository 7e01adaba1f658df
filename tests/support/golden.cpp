// Kept out of golden.h so the many drawing tests that include it do not parse SDL's headers.
#include "tests/engine/render/golden.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace engine::testing {

::testing::AssertionResult MatchesGolden(SDL_Surface* frame, const std::filesystem::path& goldenDir,
                                         const std::string& name, double maxMse) {
  std::filesystem::path golden = goldenDir / (name + ".png");
  std::string error;
  const char* update = std::getenv("VELMIRA_UPDATE_GOLDEN");
  // Only the exact value 1 switches to writing; unset or any other value, such as 0 or true, goes
  // on to the comparison. In this mode the frame replaces the golden without being compared, so
  // the result is a success whatever was drawn.
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(goldenDir);
    if (!SavePng(frame, golden, &error)) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "golden written";
  }
  SDL_Surface* expected = IMG_Load(golden.string().c_str());
  if (!expected) {
    // The name has no folder in front, so the picture lands in the working directory and the
    // golden folder stays untouched.
    SavePng(frame, name + ".actual.png", nullptr);
    return ::testing::AssertionFailure() << "no golden image " << golden << " (actual written to " << name
                                         << ".actual.png; VELMIRA_UPDATE_GOLDEN=1 makes it)";
  }
  SDL_Surface* diff = nullptr;
  double mse = MeanSquaredError(frame, expected, &diff);
  SDL_FreeSurface(expected);
  // The lower bound matters: -1 stands for differing sizes and would otherwise pass as being under
  // the limit.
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

std::uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  // The pitch counts bytes, so the row offset is added to a byte pointer before the cast; x then
  // steps in whole 32-bit pixels. The surface must hold four bytes a pixel, and x and y must lie
  // inside it.
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace engine::testing
