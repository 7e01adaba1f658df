#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_NextTextureId{1};

SDL_Surface* ToArgb(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : m_Id(g_NextTextureId++), m_Name(std::move(name)) {
  Replace(surface);
}

Texture::~Texture() {
  if (m_Surface) SDL_FreeSurface(m_Surface);
}

void Texture::Replace(SDL_Surface* surface) {
  if (m_Surface) SDL_FreeSurface(m_Surface);
  m_Surface = ToArgb(surface);
  if (m_Surface) SDL_SetSurfaceBlendMode(m_Surface, SDL_BLENDMODE_BLEND);
  m_Width = m_Surface ? m_Surface->w : 0;
  m_Height = m_Surface ? m_Surface->h : 0;
  MarkChanged();
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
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
    if (t->Surface()) SDL_FillRect(t->Surface(), nullptr, 0xFFFF00FFu);
    return t;
  }();
  return placeholder;
}

bool SavePng(SDL_Surface* surface, const std::filesystem::path& path, std::string* error) {
  if (!surface) {
    if (error) *error = fmt::format("cannot write {}: no image", path.string());
    return false;
  }
  if (IMG_SavePNG(surface, path.string().c_str()) != 0) {
    if (error) *error = fmt::format("cannot write the PNG {}: {}", path.string(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
