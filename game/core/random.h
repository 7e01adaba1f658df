#pragma once
// Seeded generator of all stage randomness. The algorithm and the number of draws of
// every call are part of a stage replay: change nothing here without new golden values.
#include <array>
#include <cstdint>
#include <memory>

class BFRandom {
 public:
  bool Initialize() { return true; }

  // 0 is replaced by the low 20 bits of the local clock in 100 ns ticks since year 1.
  void SetSeed(int32_t seed);

  // One draw in 0 ... 2147483646.
  int32_t Next();

  // min + draw mod (max - min); returns min without drawing when max <= min or a bound is negative.
  int32_t Range(int32_t min, int32_t max);

  // One draw scaled to 0 ... x (x itself for the draws that round up to 2^31).
  float NextFloat(float x);

  void Release() { m_State.reset(); }

  int32_t Seed() const { return m_Seed; }
  bool HasGenerator() const { return m_State != nullptr; }

  // Draws made since the last SetSeed; tests and replay checks use it.
  uint64_t DrawCount() const { return m_Draws; }

 private:
  struct State {
    std::array<int32_t, 56> seedArray{};
    uint32_t inext = 0;
    uint32_t inextp = 21;
  };

  int32_t Sample();
  static int32_t Draw(State& s);
  // Out of line and cold, so a draw saves no registers for the logging call.
  [[gnu::cold, gnu::noinline]] void SeedStrayDraw();
  [[gnu::cold, gnu::noinline]] int32_t RangeUnseeded(int32_t min, int32_t max);

  int32_t m_Seed = 0;
  uint64_t m_Draws = 0;
  std::unique_ptr<State> m_State;
};
