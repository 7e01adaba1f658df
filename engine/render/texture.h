#pragma once
// Textures: pixels in memory (an SDL surface, 32-bit ARGB) that backends upload on first use and
// again whenever the version moves on. SDL stays out of this header.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Texture {
 public:
  // Takes the surface (converted to ARGB8888 when it is another format). nullptr: an empty texture.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
  // A transparent texture.
  static std::shared_ptr<Texture> Create(int width, int height, std::string name);
  // nullptr with the reason in `error` when the file is missing or no image.
  static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path, std::string* error);
  // The 2x2 magenta texture drawn for missing sprites and textures.
  static const std::shared_ptr<Texture>& Placeholder();

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::uint64_t Id() const { return m_Id; }
  const std::string& Name() const { return m_Name; }
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  SDL_Surface* Surface() const { return m_Surface; }
  // Bumped after the pixels change, so backends upload them again.
  std::uint32_t Version() const { return m_Version; }
  void MarkChanged() { ++m_Version; }

  // Replaces the pixels (and size) with `surface`, taken as by FromSurface.
  void Replace(SDL_Surface* surface);
  // Hands the pixels to the caller, leaving the texture empty.
  SDL_Surface* ReleaseSurface();

 private:
  Texture(SDL_Surface* surface, std::string name);
  std::uint64_t m_Id;
  std::string m_Name;
  SDL_Surface* m_Surface = nullptr;
  int m_Width = 0;
  int m_Height = 0;
  std::uint32_t m_Version = 1;
};

// The surface as PNG bytes; nothing, with the reason in `error`, when it cannot be encoded.
std::optional<std::vector<std::uint8_t>> EncodePng(SDL_Surface* surface, std::string* error);
// Writes the surface as PNG; false with the path and the reason in `error` when any step fails,
// a short write or a failing close (a full disk) included. A failed write may leave part of it.
bool SavePng(SDL_Surface* surface, const std::filesystem::path& path, std::string* error);

}  // namespace engine
