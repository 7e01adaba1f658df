#pragma once
// The plain rules the speed figures are read against: a 9 x 9 board of six colours and nothing
// else; a swap is a move when it lines up three or more of a colour through either of its cells.
#include <array>
#include <cstdint>
#include <utility>

class PlainBoard {
 public:
  static constexpr int32_t kSize = 9;

  uint8_t& At(int32_t x, int32_t y) { return m_Colours[static_cast<size_t>(x + y * kSize)]; }
  void Swap(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { std::swap(At(x1, y1), At(x2, y2)); }

  // A run of three or more through the cell, across or down.
  bool LinesUp(int32_t x, int32_t y) {
    const uint8_t c = At(x, y);
    int32_t run = 1;
    for (int32_t i = x - 1; i >= 0 && At(i, y) == c; --i) ++run;
    for (int32_t i = x + 1; i < kSize && At(i, y) == c; ++i) ++run;
    if (run >= 3) return true;
    run = 1;
    for (int32_t i = y - 1; i >= 0 && At(x, i) == c; --i) ++run;
    for (int32_t i = y + 1; i < kSize && At(x, i) == c; ++i) ++run;
    return run >= 3;
  }

  // Whether the swap is a move; the board is left as it was.
  bool IsMove(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Swap(x1, y1, x2, y2);
    const bool move = LinesUp(x1, y1) || LinesUp(x2, y2);
    Swap(x1, y1, x2, y2);
    return move;
  }

  std::array<uint8_t, kSize * kSize> m_Colours{};
};
