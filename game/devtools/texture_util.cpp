#include "game/devtools/texture_util.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "engine/core/base64.h"
#include "engine/render/texture.h"

// Decodes Base64 text into an image and wraps it as a texture, encodes a texture back to such
// text, and duplicates textures. A failure shows only as null or an empty string.
std::shared_ptr<engine::Texture> BFTextureUtil::FromBase64Png(std::string_view text) {
  if (text.empty()) return nullptr;
  const std::optional<std::vector<std::uint8_t>> bytes = engine::Base64Decode(text);
  if (!bytes || bytes->empty()) return nullptr;
  // The stream reads the decoded bytes in place, so they must stay alive until the image is
  // loaded.
  SDL_RWops* in = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (in == nullptr) return nullptr;
  // The 1 makes SDL_image close the stream, on failure too, so no path here frees it.
  SDL_Surface* surface = IMG_Load_RW(in, 1);
  if (surface == nullptr) return nullptr;
  return engine::Texture::FromSurface(surface, "Base64");
}

std::string BFTextureUtil::ToBase64Png(const engine::Texture* texture) {
  if (texture == nullptr || texture->Surface() == nullptr) return "";
  const std::optional<std::vector<std::uint8_t>> png = engine::EncodePng(texture->Surface(), nullptr);
  if (!png) return "";
  return engine::Base64Encode(std::span<const std::uint8_t>(*png));
}

std::shared_ptr<engine::Texture> BFTextureUtil::Copy(const engine::Texture* texture) {
  if (texture == nullptr) return nullptr;
  // A texture without a surface still gives a new one with the same name, not null.
  if (texture->Surface() == nullptr) return engine::Texture::FromSurface(nullptr, texture->Name());
  SDL_Surface* copy = SDL_DuplicateSurface(texture->Surface());
  return copy ? engine::Texture::FromSurface(copy, texture->Name()) : nullptr;
}
