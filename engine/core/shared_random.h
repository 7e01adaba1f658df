#pragma once
// The engine's one shared random source, for choices that need not replay from a stage seed
// (which loading picture to show, weighted picks outside stage play). Stage randomness never
// comes from here: it goes through the seeded stage generator.
#include <cstdint>

namespace engine {

class SharedRandom {
 public:
  // Restarts the sequence from a seed; the same seed gives the same draws on every build.
  static void InitState(std::uint32_t seed);
  // Back to a fresh, unpredictable seed (the state at process start).
  static void Reset();

  // Uniform in [min, maxExclusive); min when maxExclusive <= min.
  static int Range(int min, int maxExclusive);
  // Uniform in [min, maxInclusive], both ends reachable; a reversed pair gives the same
  // interval between the two.
  static float Range(float min, float maxInclusive);
  // Uniform in [0, 1], both ends reachable.
  static float Value();
};

}  // namespace engine
