#include "engine/core/shared_random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

// mt19937's output is fixed by the standard; the reductions below are our own, so a seeded
// sequence does not depend on the standard library's distributions.
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

// Uniform in [0, span) without modulo bias; span >= 1.
std::uint32_t Below(std::uint64_t span) {
  if (span > 0xFFFFFFFFull) return Generator()();  // only for the full 2^32 span
  const auto s = static_cast<std::uint32_t>(span);
  const std::uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % s + 1) % s;  // draws above it are biased
  std::uint32_t x;
  do {
    x = Generator()();
  } while (x > limit);
  return x % s;
}

constexpr std::uint32_t kValueSteps = 1u << 24;  // float has 24 bits of precision

}  // namespace

void SharedRandom::InitState(std::uint32_t seed) { Generator().seed(seed); }

void SharedRandom::Reset() { Generator().seed(std::random_device{}()); }

int SharedRandom::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

float SharedRandom::Value() { return static_cast<float>(Below(kValueSteps + 1)) / static_cast<float>(kValueSteps); }

float SharedRandom::Range(float min, float maxInclusive) {
  const double lo = std::min(min, maxInclusive);
  const double hi = std::max(min, maxInclusive);
  const double t = static_cast<double>(Below(kValueSteps + 1)) / kValueSteps;
  // In double so that a span wider than the float range does not overflow; clamped because
  // rounding back to float may step just outside.
  const double v = lo + (hi - lo) * t;
  return std::clamp(static_cast<float>(v), static_cast<float>(lo), static_cast<float>(hi));
}

}  // namespace engine
