#pragma once
// Rectangle and packed-key helpers of the developer layer.
#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"

namespace BFRectUtil {

// The smallest rectangle that holds both.
constexpr engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  const float left = std::min(a.xMin(), b.xMin()), bottom = std::min(a.yMin(), b.yMin());
  const float right = std::max(a.xMax(), b.xMax()), top = std::max(a.yMax(), b.yMax());
  return {left, bottom, right - left, top - bottom};
}

}  // namespace BFRectUtil

namespace BFPackedKey {

// a in bits 0-7, b in bits 8-15, c in bits 16-31, each cut to its field's width.
constexpr uint32_t Pack(uint32_t a, uint32_t b, uint32_t c) {
  return (a & 0xFFu) | ((b & 0xFFu) << 8) | ((c & 0xFFFFu) << 16);
}

}  // namespace BFPackedKey
