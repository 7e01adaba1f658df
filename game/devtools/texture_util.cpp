#include "game/devtools/texture_util.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "engine/core/base64.h"
#include "engine/render/texture.h"

std::shared_ptr<engine::Texture> BFTextureUtil::FromBase64Png(std::string_view text) {
  if (text.empty()) return nullptr;
  const std::optional<std::vector<std::uint8_t>> bytes = engine::Base64Decode(text);
  if (!bytes || bytes->empty()) return nullptr;
  SDL_RWops* in = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (in == nullptr) return nullptr;
  SDL_Surface* surface = IMG_Load_RW(in, 1);
  if (surface == nullptr) return nullptr;
  return engine::Texture::FromSurface(surface, "Base64");
}

namespace {

// An SDL stream that appends to a byte buffer: SDL has no growing memory stream of its own.
size_t AppendTo(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* buffer = static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  buffer->insert(buffer->end(), bytes, bytes + size * count);
  return count;
}
Sint64 EndOf(SDL_RWops* stream, Sint64, int) {
  return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1)->size());
}
Sint64 SizeOf(SDL_RWops* stream) { return EndOf(stream, 0, RW_SEEK_CUR); }
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
int Free(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

std::string BFTextureUtil::ToBase64Png(const engine::Texture* texture) {
  if (texture == nullptr || texture->Surface() == nullptr) return "";
  std::vector<std::uint8_t> buffer;
  SDL_RWops* sink = SDL_AllocRW();
  if (sink == nullptr) return "";
  sink->type = SDL_RWOPS_UNKNOWN;
  sink->hidden.unknown.data1 = &buffer;
  sink->size = SizeOf;
  sink->seek = EndOf;
  sink->read = ReadNothing;
  sink->write = AppendTo;
  sink->close = Free;
  if (IMG_SavePNG_RW(texture->Surface(), sink, 1) != 0 || buffer.empty()) return "";
  return engine::Base64Encode(std::span<const std::uint8_t>(buffer));
}

std::shared_ptr<engine::Texture> BFTextureUtil::Copy(const engine::Texture* texture) {
  if (texture == nullptr) return nullptr;
  if (texture->Surface() == nullptr) return engine::Texture::FromSurface(nullptr, texture->Name());
  SDL_Surface* copy = SDL_DuplicateSurface(texture->Surface());
  return copy ? engine::Texture::FromSurface(copy, texture->Name()) : nullptr;
}
