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

  // One draw in 0 ... 2147483646. Inline: a finish-time shuffle draws once per candidate.
  int32_t Next() { return Sample(); }

  // min + draw mod (max - min); returns min without drawing when max <= min or a bound is negative.
  // Inline: refills and the computer player draw often, mostly with constant bounds.
  int32_t Range(int32_t min, int32_t max) {
    if (max <= min || min < 0 || max < 0) return min;
    if (!m_State) [[unlikely]]
      return RangeUnseeded(min, max);
    ++m_Draws;
    return min + Draw(*m_State) % (max - min);
  }

  // One draw scaled to 0 ... x (x itself for the draws that round up to 2^31).
  // Out of line: inlined, it made the refill's weighted pick too large to inline.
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

  int32_t Sample() {
    if (!m_State) [[unlikely]]
      SeedStrayDraw();
    ++m_Draws;
    return Draw(*m_State);
  }
  static int32_t Draw(State& s) {
    constexpr int32_t kMBig = 2147483647;
    if (++s.inext >= 56) s.inext = 1;
    if (++s.inextp >= 56) s.inextp = 1;
    // The subtraction wraps in 32 bits as the generator was designed for.
    auto r = static_cast<int32_t>(static_cast<uint32_t>(s.seedArray[s.inext]) -
                                  static_cast<uint32_t>(s.seedArray[s.inextp]));
    if (r == kMBig) --r;
    if (r < 0) r = static_cast<int32_t>(static_cast<uint32_t>(r) + static_cast<uint32_t>(kMBig));
    s.seedArray[s.inext] = r;
    return r;
  }
  // Out of line and cold, so a draw saves no registers for the logging call.
  [[gnu::cold, gnu::noinline]] void SeedStrayDraw();
  [[gnu::cold, gnu::noinline]] int32_t RangeUnseeded(int32_t min, int32_t max);

  int32_t m_Seed = 0;
  uint64_t m_Draws = 0;
  std::unique_ptr<State> m_State;
};
