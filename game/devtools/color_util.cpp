/*
 * Converts colours between hex text, bytes and floats, and tints an object's material. The
 * functions are stateless, and unusable input gives a default or does nothing instead of failing.
 */
#include "game/devtools/color_util.h"

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/renderers/material_renderer.h"

engine::Color32 BFColorUtil::FromHex(std::string_view text) {
  engine::Color32 out{0, 0, 0, 255};
  if (text.size() < 6) return out;
  uint8_t bytes[3] = {};
  for (int i = 0; i < 3; ++i) {
    const char* first = text.data() + 2 * i;
    const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
    // from_chars stops at the first bad character and still reports success: "1G" reads as 1 with
    // one character used. The end check refuses such a pair, and one bad pair turns the whole
    // colour black.
    if (error != std::errc() || end != first + 2) return out;
  }
  return {bytes[0], bytes[1], bytes[2], 255};
}

std::string BFColorUtil::ToHex(const engine::Color& colour) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const float channel : {colour.r, colour.g, colour.b}) {
    // Truncated, not rounded: 0.5 gives 127.5, then 127, written as 7 and 15, "7F".
    const int x = static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
    out += kDigits[x / 16];
    out += kDigits[x % 16];
  }
  return out;
}

engine::Color BFColorUtil::ToColor(const engine::Color32& c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void BFColorUtil::SetMaterialColor(engine::GameObject* object, const engine::Color& colour) {
  if (object == nullptr) return;
  if (auto* renderer = object->GetComponent<engine::MaterialRenderer>())
    renderer->Materials().Instance().SetColor(colour);
}
