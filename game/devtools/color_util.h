#pragma once
// Colour helpers of the developer layer: hex texts of the "RRGGBB" form and the standard
// conversions between float and 32-bit colours.
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {
class GameObject;
}

class BFColorUtil {
 public:
  // Characters 0-1, 2-3 and 4-5 as red, green and blue bytes; alpha 255. A text shorter than
  // six characters, or with a character that is no hex digit, gives black.
  static engine::Color32 FromHex(std::string_view text);
  // Six upper-case hex digits; each channel is taken to 0..1, scaled by 255 and truncated.
  // Alpha is left out.
  static std::string ToHex(const engine::Color& colour);
  static engine::Color32 ToColor32(const engine::Color& colour) { return engine::Color32::From(colour); }
  static engine::Color ToColor(const engine::Color32& colour);
  // Sets the colour of the object's material, when it draws with one.
  static void SetMaterialColor(engine::GameObject* object, const engine::Color& colour);
};
