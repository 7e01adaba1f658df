#include "game/core/random.h"

#include "engine/core/log.h"

#include <chrono>
#include <ctime>

namespace {

constexpr int32_t kMBig = 2147483647;
constexpr int32_t kMSeed = 161803398;
constexpr int64_t kEpochTicks = 621355968000000000LL;  // 1970-01-01 in ticks since year 1

int64_t LocalClockTicks() {
  using namespace std::chrono;
  auto now = system_clock::now();
  int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  return kEpochTicks + micros * 10 + static_cast<int64_t>(local.tm_gmtoff) * 10'000'000LL;
}

// Subtractions wrap in 32 bits as the generator was designed for; done in unsigned
// arithmetic because signed overflow is undefined here.
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

void BFRandom::SetSeed(int32_t seed) {
  if (seed == 0) seed = static_cast<int32_t>(LocalClockTicks() & 0xFFFFF);
  m_Seed = seed;
  m_Draws = 0;
  m_State = std::make_unique<State>();
  auto& a = m_State->seedArray;

  int32_t subtraction = (seed == INT32_MIN) ? INT32_MAX : (seed < 0 ? -seed : seed);
  int32_t mj = WrapSub(kMSeed, subtraction);
  a[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    int ii = (21 * i) % 55;
    a[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = static_cast<int32_t>(static_cast<uint32_t>(mk) + static_cast<uint32_t>(kMBig));
    mj = a[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      a[i] = WrapSub(a[i], a[1 + (i + 30) % 55]);
      if (a[i] < 0) a[i] = static_cast<int32_t>(static_cast<uint32_t>(a[i]) + static_cast<uint32_t>(kMBig));
    }
  }
  m_State->inext = 0;
  m_State->inextp = 21;
}

void BFRandom::SeedStrayDraw() {
  // Callers seed before drawing; a draw without a generator is a bug, so make it loud
  // but keep the game running on a fixed seed.
  engine::LogError("BFRandom: 시드 없이 난수를 뽑았습니다 (draw before SetSeed); seeding with 1");
  SetSeed(1);
}

int32_t BFRandom::RangeUnseeded(int32_t min, int32_t max) {
  SeedStrayDraw();
  return Range(min, max);
}

float BFRandom::NextFloat(float x) {
  float f = static_cast<float>(Sample());
  f *= 1.0f / 4096.0f;    // 2^-12
  f *= 1.0f / 524288.0f;  // 2^-19
  return f * x;
}
