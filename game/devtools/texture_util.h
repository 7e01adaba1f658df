#pragma once
// Texture helpers of the developer layer: a texture as Base64 PNG text and back, and a copy.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

class BFTextureUtil {
 public:
  // Null for empty text, text that is no Base64, or bytes that are no PNG or JPEG image.
  static std::shared_ptr<engine::Texture> FromBase64Png(std::string_view text);
  // "" for no texture or one that cannot be encoded.
  static std::string ToBase64Png(const engine::Texture* texture);
  static std::shared_ptr<engine::Texture> Copy(const engine::Texture* texture);
};
