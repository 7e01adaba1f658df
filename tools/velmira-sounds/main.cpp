// velmira-sounds RECIPES OUT_ROOT: makes the sounds and music of a recipe file (see
// engine/audio/sound_synth.h) as WAV files under OUT_ROOT, and says how long that took, since
// the build runs it whenever a recipe changes.
#include "engine/audio/sound_synth.h"
#include "engine/core/resources.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmira-sounds RECIPES OUT_ROOT\n");
    return 2;
  }
  engine::FileRead read = engine::ReadRegularFile(argv[1]);
  if (!read) {
    std::fprintf(stderr, "velmira-sounds: cannot read %s: it %s\n", argv[1], read.error.c_str());
    return 1;
  }
  const auto began = std::chrono::steady_clock::now();
  std::string error;
  auto recipes = engine::ParseSoundRecipes(read.bytes, &error);
  if (!recipes) {
    std::fprintf(stderr, "velmira-sounds: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!engine::WriteSounds(*recipes, argv[2], &error)) {
    std::fprintf(stderr, "velmira-sounds: %s\n", error.c_str());
    return 1;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
  std::printf("velmira-sounds: %zu sounds in %.1f s\n", recipes->size(), took.count());
  return 0;
}
