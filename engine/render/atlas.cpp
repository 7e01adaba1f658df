#include "engine/render/atlas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/singleton_registry.h"
#include "engine/render/atlas_recipe.h"
#include "engine/render/texture.h"

#include <SDL.h>

#include <map>
#include <set>

namespace engine {

Atlas::Atlas(std::string name, std::shared_ptr<Texture> texture, std::vector<AtlasSprite> sprites)
    : m_Name(std::move(name)), m_Texture(std::move(texture)), m_Sprites(std::move(sprites)) {
  for (std::size_t i = 0; i < m_Sprites.size(); ++i) m_Index.emplace(m_Sprites[i].name, i);
}

const AtlasSprite* Atlas::GetSprite(std::string_view name) const {
  auto it = m_Index.find(name);
  return it == m_Index.end() ? nullptr : &m_Sprites[it->second];
}

std::vector<std::string> Atlas::SpriteNames() const {
  std::vector<std::string> names;
  names.reserve(m_Sprites.size());
  for (auto& s : m_Sprites) names.push_back(s.name);
  return names;
}

const Texture* Atlas::GreyTexture(float strength) const {
  if (!(strength > 0.0f)) return m_Texture.get();
  const int step = std::clamp(static_cast<int>(std::lround(strength * kGreySteps)), 1, kGreySteps);
  std::shared_ptr<Texture>& slot = m_Grey[static_cast<size_t>(step - 1)];
  if (slot) return slot.get();
  SDL_Surface* src = m_Texture ? m_Texture->Surface() : nullptr;
  SDL_Surface* grey = src ? SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (grey) {
    SDL_LockSurface(grey);
    const std::uint32_t keep = static_cast<std::uint32_t>(kGreySteps - step);
    auto mix = [&](std::uint32_t c, std::uint32_t l) {
      return (c * keep + l * static_cast<std::uint32_t>(step)) / kGreySteps;
    };
    for (int y = 0; y < grey->h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(grey->pixels) + y * grey->pitch);
      for (int x = 0; x < grey->w; ++x) {
        std::uint32_t p = row[x];
        const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        std::uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
        row[x] = (p & 0xFF000000u) | (mix(r, l) << 16) | (mix(g, l) << 8) | mix(b, l);
      }
    }
    SDL_UnlockSurface(grey);
  }
  slot = Texture::FromSurface(grey, m_Name + (step == kGreySteps ? ":grey" : ":grey" + std::to_string(step)));
  return slot.get();
}

namespace {
struct AtlasCache {
  std::map<std::string, std::shared_ptr<Atlas>, std::less<>> atlases;
  std::set<std::string, std::less<>> failed;
};
AtlasCache& Cache() { return SingletonRegistry::Get().Slot<AtlasCache>(); }
}  // namespace

std::shared_ptr<Atlas> Atlases::Load(std::string_view path) {
  AtlasCache& cache = Cache();
  // A path already in its normal form is found without making one (flights look atlases up as
  // they start).
  if (auto it = cache.atlases.find(path); it != cache.atlases.end()) return it->second;
  auto normal = NormalizeResourcePath(path);
  if (!normal) return nullptr;
  if (auto it = cache.atlases.find(*normal); it != cache.atlases.end()) return it->second;
  if (cache.failed.contains(*normal)) return nullptr;
  Engine* engine = Engine::TryCurrent();
  std::optional<std::string> recipe = engine ? engine->GetResources().LoadText("art/" + *normal) : std::nullopt;
  std::string error;
  std::shared_ptr<Atlas> atlas;
  if (!recipe) {
    error = "no recipe art/" + *normal + ".json under the content folder";
  } else {
    auto slash = normal->rfind('/');
    // Drawings are read from content/art/ like the recipe itself.
    ArtSourceLoader load = [engine](std::string_view source) {
      return engine->GetResources().LoadText("art/" + std::string(source));
    };
    atlas =
        BuildAtlasFromRecipe(slash == std::string::npos ? *normal : normal->substr(slash + 1), *recipe, &error, load);
  }
  if (!atlas) {
    LogError("atlas '{}' cannot be made: {}", *normal, error);
    cache.failed.insert(*normal);
    return nullptr;
  }
  cache.atlases.emplace(*normal, atlas);
  return atlas;
}

void Atlases::Register(std::string_view path, std::shared_ptr<Atlas> atlas) {
  auto normal = NormalizeResourcePath(path);
  if (!normal) return;
  Cache().failed.erase(*normal);
  Cache().atlases[*normal] = std::move(atlas);
}

}  // namespace engine
