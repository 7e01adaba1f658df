/*
 * Holds sprite atlases and a cache of them by normalised path. Atlases::Load builds a missing one
 * from its recipe at the cached scale; RasteriseForScale changes that scale and has the loaded
 * ones draw themselves again. Atlas::Rasterise overwrites sprites and textures in place, because
 * callers hold raw pointers from GetSprite, GetTexture and GreyTexture. Grey copies are derived
 * from the colour texture, so they are refreshed after it.
 */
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
  // emplace keeps the first entry, so with a repeated name GetSprite finds the earliest sprite.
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

namespace {
// The colours of `src` mixed `step` sixteenths of the way to their luminance.
SDL_Surface* GreySurface(SDL_Surface* src, int step) {
  // The conversion makes a new surface, so the colour pixels stay untouched, and fixes the ARGB
  // layout the shifts below rely on.
  SDL_Surface* grey = src ? SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (!grey) return nullptr;
  SDL_LockSurface(grey);
  const std::uint32_t keep = static_cast<std::uint32_t>(Atlas::kGreySteps - step);
  auto mix = [&](std::uint32_t c, std::uint32_t l) {
    return (c * keep + l * static_cast<std::uint32_t>(step)) / Atlas::kGreySteps;
  };
  for (int y = 0; y < grey->h; ++y) {
    // pitch counts bytes and may exceed the row's pixels, so the offset is added before the cast
    // to 32-bit pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(grey->pixels) + y * grey->pitch);
    for (int x = 0; x < grey->w; ++x) {
      std::uint32_t p = row[x];
      const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // The weights add up to 256, so the shift keeps the result within 0..255. Pure red gives 255
      // * 77 >> 8 = 76; at step 8 its red channel becomes (255 * 8 + 76 * 8) / 16 = 165.
      std::uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
      row[x] = (p & 0xFF000000u) | (mix(r, l) << 16) | (mix(g, l) << 8) | mix(b, l);
    }
  }
  SDL_UnlockSurface(grey);
  return grey;
}
}  // namespace

const Texture* Atlas::GreyTexture(float strength) const {
  // Written as a negation so that NaN also takes the colour texture.
  if (!(strength > 0.0f)) return m_Texture.get();
  // 0.5 gives step 8, kept in slot 7. A tiny strength such as 0.01 rounds to 0 and is raised to 1;
  // anything above 1 ends at 16.
  const int step = std::clamp(static_cast<int>(std::lround(strength * kGreySteps)), 1, kGreySteps);
  std::shared_ptr<Texture>& slot = m_Grey[static_cast<size_t>(step - 1)];
  if (slot) return slot.get();
  slot = Texture::FromSurface(GreySurface(m_Texture ? m_Texture->Surface() : nullptr, step),
                              m_Name + (step == kGreySteps ? ":grey" : ":grey" + std::to_string(step)));
  return slot.get();
}

bool Atlas::Rasterise(float scale, std::string* error) {
  if (!m_Redraw) {
    if (error) *error = "the atlas was not drawn from a recipe";
    return false;
  }
  if (scale == m_TexelScale) return true;
  std::optional<AtlasRaster> raster = m_Redraw(scale, error);
  // Checked before anything is changed: m_Index stores positions, so the new list must be as long
  // as the old one.
  if (!raster || !raster->texture || raster->sprites.size() != m_Sprites.size()) {
    if (error && raster) *error = "the sprites drawn again differ from the first ones";
    return false;
  }
  // Records are assigned one by one so pointers into them stay good; the names do not change.
  for (std::size_t i = 0; i < m_Sprites.size(); ++i) m_Sprites[i] = std::move(raster->sprites[i]);
  if (m_Texture)
    m_Texture->Replace(raster->texture->ReleaseSurface());
  else
    m_Texture = raster->texture;
  // Steps never asked for have an empty slot and cost nothing here.
  for (int step = 1; step <= kGreySteps; ++step)
    if (auto& slot = m_Grey[static_cast<size_t>(step - 1)]) slot->Replace(GreySurface(m_Texture->Surface(), step));
  m_TexelScale = scale;
  return true;
}

namespace {
struct AtlasCache {
  std::map<std::string, std::shared_ptr<Atlas>, std::less<>> atlases;
  // Paths that could not be built, so that repeated lookups neither read the recipe nor log again.
  std::set<std::string, std::less<>> failed;
  float scale = 1.0f;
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
    // Found again at each call: the atlas may be drawn again later, under another engine.
    ArtSourceLoader load = [](std::string_view source) -> std::optional<std::string> {
      Engine* current = Engine::TryCurrent();
      if (!current) return std::nullopt;
      return current->GetResources().LoadText("art/" + std::string(source));
    };
    // The atlas is named after the last part of the path: "Atlas/UI/Common" becomes "Common".
    atlas = BuildAtlasFromRecipe(slash == std::string::npos ? *normal : normal->substr(slash + 1), *recipe, &error,
                                 load, cache.scale);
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
  // Keeps a path from being both failed and registered.
  Cache().failed.erase(*normal);
  Cache().atlases[*normal] = std::move(atlas);
}

float Atlases::ScaleStep(float pixelsPerDesignUnit) {
  // A little over a step still reads sharp; the next step up would cost its texels for nothing.
  for (float step : {0.5f, 1.0f, 1.5f, 2.0f})
    if (pixelsPerDesignUnit <= step * 1.05f) return step;
  return 3.0f;
}

void Atlases::RasteriseForScale(float scale) {
  AtlasCache& cache = Cache();
  if (!(scale > 0.0f) || scale == cache.scale) return;
  // Stored before the redraws, so atlases loaded later start at this scale even if one of these
  // fails.
  cache.scale = scale;
  // One atlas can be registered under several paths; the set has it drawn once.
  std::set<Atlas*> done;
  for (auto& [path, atlas] : cache.atlases) {
    // Atlases built in code keep the pixels they were given.
    if (!atlas || !atlas->CanRedraw() || !done.insert(atlas.get()).second) continue;
    std::string error;
    if (!atlas->Rasterise(scale, &error)) LogError("atlas '{}' cannot be drawn at scale {}: {}", path, scale, error);
  }
}

float Atlases::CurrentScale() { return Cache().scale; }

}  // namespace engine
