/*
 * Keeps images as ARGB8888 SDL surfaces in main memory and writes surfaces out as PNG. A surface
 * comes in through Replace, which the constructor also uses, so each one is converted, set to
 * alpha blending and measured the same way, and from then on belongs to the texture. Saving runs
 * in two stages: EncodePng collects the whole image in a byte vector through a custom SDL stream,
 * then SavePng writes those bytes with POSIX calls.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_NextTextureId{1};

// Consumes its argument: the result is either the same surface or a new one with the old one
// freed. When the conversion fails the source is gone too and the result is null.
SDL_Surface* ToArgb(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

// An SDL stream that appends to a byte buffer: SDL has no growing memory stream of its own.
size_t AppendTo(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* buffer = static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // SDL passes an object size and a count: 4 objects of 8 bytes append 32 bytes, yet the return
  // value is 4.
  buffer->insert(buffer->end(), bytes, bytes + size * count);
  return count;
}
// Ignores the requested offset, since the stream only grows; a seek just reports the current size.
Sint64 EndOf(SDL_RWops* stream, Sint64, int) {
  return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1)->size());
}
Sint64 SizeOf(SDL_RWops* stream) { return EndOf(stream, 0, RW_SEEK_CUR); }
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees the stream alone; the vector belongs to EncodePng.
int Free(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : m_Id(g_NextTextureId++), m_Name(std::move(name)) {
  Replace(surface);
}

Texture::~Texture() {
  if (m_Surface) SDL_FreeSurface(m_Surface);
}

// The old surface is freed first, so the argument must not be the one already held. Null leaves an
// empty 0x0 texture.
void Texture::Replace(SDL_Surface* surface) {
  if (m_Surface) SDL_FreeSurface(m_Surface);
  m_Surface = ToArgb(surface);
  if (m_Surface) SDL_SetSurfaceBlendMode(m_Surface, SDL_BLENDMODE_BLEND);
  m_Width = m_Surface ? m_Surface->w : 0;
  m_Height = m_Surface ? m_Surface->h : 0;
  MarkChanged();
}

// Ownership passes to the caller, who must free the surface; the texture stays usable as an empty
// one.
SDL_Surface* Texture::ReleaseSurface() {
  SDL_Surface* s = m_Surface;
  m_Surface = nullptr;
  m_Width = m_Height = 0;
  MarkChanged();
  return s;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // If SDL cannot create the surface, the caller still gets a texture, with size 0x0.
  if (s) SDL_FillRect(s, nullptr, 0);
  return FromSurface(s, std::move(name));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& path, std::string* error) {
  SDL_Surface* s = IMG_Load(path.string().c_str());
  if (!s) {
    if (error) *error = fmt::format("cannot read the image {}: {}", path.string(), IMG_GetError());
    return nullptr;
  }
  return FromSurface(s, path.filename().string());
}

const std::shared_ptr<Texture>& Texture::Placeholder() {
  static const std::shared_ptr<Texture> placeholder = [] {
    auto t = Create(2, 2, "placeholder");
    // In ARGB order this is opaque magenta: alpha FF, red FF, green 00, blue FF.
    if (t->Surface()) SDL_FillRect(t->Surface(), nullptr, 0xFFFF00FFu);
    return t;
  }();
  return placeholder;
}

std::optional<std::vector<std::uint8_t>> EncodePng(SDL_Surface* surface, std::string* error) {
  if (!surface) {
    if (error) *error = "no image";
    return std::nullopt;
  }
  std::vector<std::uint8_t> buffer;
  SDL_RWops* sink = SDL_AllocRW();
  if (!sink) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  sink->type = SDL_RWOPS_UNKNOWN;
  sink->hidden.unknown.data1 = &buffer;
  sink->size = SizeOf;
  sink->seek = EndOf;
  sink->read = ReadNothing;
  sink->write = AppendTo;
  sink->close = Free;
  // The final 1 has SDL_image close the stream, which runs Free, so the sink must not be touched
  // afterwards.
  if (IMG_SavePNG_RW(surface, sink, 1) != 0 || buffer.empty()) {
    if (error) *error = IMG_GetError();
    return std::nullopt;
  }
  return buffer;
}

bool SavePng(SDL_Surface* surface, const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = fmt::format("cannot write the PNG {}: {}", path.string(), why);
    return false;
  };
  // Encoded in memory and written here: SDL's file stream loses the error of a write that fails
  // only when its buffer is flushed (a full disk), and the file would look written.
  std::string why;
  std::optional<std::vector<std::uint8_t>> png = EncodePng(surface, &why);
  if (!png) return fail(why);
  // Encoding has succeeded by now, so an encoding error leaves an existing file untouched; O_TRUNC
  // empties it here.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(ErrnoText(errno));
  std::size_t written = 0;
  while (written < png->size()) {
    // A write may take only part: of 10000 bytes, 4096 accepted means the next pass sends 5904
    // from offset 4096.
    const ssize_t n = ::write(fd, png->data() + written, png->size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved before close can overwrite errno; a write of 0 bytes sets none, so it is reported as
      // a full disk.
      const int saved = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return fail(ErrnoText(saved));
    }
    written += static_cast<std::size_t>(n);
  }
  // Some file systems report a delayed write error only at close.
  if (::close(fd) != 0) return fail(ErrnoText(errno));
  return true;
}

}  // namespace engine
