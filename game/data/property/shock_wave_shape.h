#pragma once
// Shape of the shock wave that pushes and pulses the block views round a cell.
#include <cstdint>

enum class ShockWaveShape : std::int32_t {
  None = 0,
  Circle = 1,
  Around = 2,
  StripeX = 3,
  StripeY = 4,
  CandyRainbowHit = 5,
};
