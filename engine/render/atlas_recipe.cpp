/*
 * Turns a JSON recipe into an atlas. BuildAtlasFromRecipe collects the listed sprites and expands
 * each family into one sprite per combination of its "vary" entries, with ParseSprite checking
 * every one. DrawSheet then packs them at a texel scale, and DrawSprite composes their SVG sources
 * into the places found. Recipes and source texts are shared with the atlas's redraw function, so
 * another scale repeats the packing and drawing but not the parsing. Errors travel as text through
 * the reference parameters up to the caller.
 */
#include "engine/render/atlas_recipe.h"

#include "engine/core/math.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "engine/render/vector_art.h"

#include <SDL.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

namespace engine {
namespace {

using nlohmann::json;

// Far past the content's largest atlas (182 sprites on 1024x2048): a few lines of "vary" lists
// can ask for millions of sprites, and one sheet for them would take the start-up's time and
// memory. A sheet is at most kMaxSheetSide high; its width is set by the widest sprite.
constexpr std::size_t kMaxSprites = 4096;
constexpr int kMaxSheetSide = 4096;
// The rasteriser's largest side.
constexpr int kMaxSpriteTexels = 4096;

// One checked sprite, in design units; texels first appear in DrawSheet. border runs left, bottom,
// right, top.
struct Recipe {
  std::string name;
  int width = 64, height = 64;
  std::vector<std::string> sources;
  SvgParams params;
  int border[4] = {0, 0, 0, 0};
};

// Fields of `o` over `base`, "params" merged name by name.
void Merge(json& base, const json& o) {
  for (auto it = o.begin(); it != o.end(); ++it) {
    // "key" names the entry for Substitute and is no field of the sprite.
    if (it.key() == "key") continue;
    if (it.key() == "params" && it.value().is_object() && base.contains("params") && base["params"].is_object()) {
      // Base params {a: 1, b: 2} with an entry's {b: 3} give {a: 1, b: 3}. Other fields, lists
      // such as "size" included, are replaced whole.
      for (auto p = it.value().begin(); p != it.value().end(); ++p) base["params"][p.key()] = p.value();
      continue;
    }
    base[it.key()] = it.value();
  }
}

// Works through string values at any depth, but not through the names of object fields. With the
// pair (color, red), "button_{color}" becomes "button_red".
void Substitute(json& j, const std::vector<std::pair<std::string, std::string>>& keys) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (auto& [k, v] : keys) {
      std::string token = "{" + k + "}";
      for (std::size_t p; (p = s.find(token)) != std::string::npos;) s.replace(p, token.size(), v);
    }
    j = s;
  } else if (j.is_array() || j.is_object()) {
    for (auto& e : j) Substitute(e, keys);
  }
}

bool ParseSprite(const json& j, Recipe& r, std::string& error) {
  // The comma form assigns the error and then returns false. These first checks cannot use fail,
  // which needs the sprite's name.
  if (!j.is_object()) return error = "a sprite is not an object", false;
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    return error = "a sprite has no name", false;
  r.name = j["name"].get<std::string>();
  auto fail = [&](const char* what) {
    error = fmt::format("sprite '{}': {}", r.name, what);
    return false;
  };
  if (j.contains("size")) {
    const json& s = j["size"];
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer())
      return fail("size must be [width, height]");
    r.width = s[0].get<int>();
    r.height = s[1].get<int>();
    if (r.width < 1 || r.height < 1 || r.width > 2048 || r.height > 2048) return fail("size out of 1..2048");
  }
  if (!j.contains("svg")) return fail("no \"svg\" source to draw it from");
  const json& svg = j["svg"];
  if (svg.is_string()) {
    r.sources.push_back(svg.get<std::string>());
  } else if (svg.is_array() && !svg.empty()) {
    for (const json& e : svg) {
      if (!e.is_string()) return fail("\"svg\" must be a path or a list of paths");
      r.sources.push_back(e.get<std::string>());
    }
  } else {
    return fail("\"svg\" must be a path or a list of paths");
  }
  if (j.contains("params")) {
    if (!j["params"].is_object()) return fail("\"params\" is not an object");
    for (auto it = j["params"].begin(); it != j["params"].end(); ++it) {
      if (it.value().is_string())
        r.params[it.key()] = it.value().get<std::string>();
      else if (it.value().is_number())
        r.params[it.key()] = it.value().dump();
      else
        return fail("a parameter is neither text nor a number");
    }
  }
  // Set after the recipe's own params, so "w" and "h" always match the size. They are design
  // units, so the expanded drawing is the same at every scale.
  r.params["w"] = std::to_string(r.width);
  r.params["h"] = std::to_string(r.height);
  if (j.contains("border")) {
    const json& b = j["border"];
    if (!b.is_array() || b.size() != 4) return fail("border must be [left, bottom, right, top]");
    for (int i = 0; i < 4; ++i) {
      if (!b[i].is_number_integer() || b[i].get<std::int64_t>() < 0) return fail("border must be whole pixels");
      // No wider than the sprite on its own, so the sums below stay small.
      if (b[i].get<std::int64_t>() > (i % 2 == 0 ? r.width : r.height)) return fail("border wider than the sprite");
      r.border[i] = static_cast<int>(b[i].get<std::int64_t>());
    }
    // Opposite borders may each fit and still overlap: on a width of 64, left 40 and right 30 pass
    // one by one but add up to 70.
    if (r.border[0] + r.border[2] > r.width || r.border[1] + r.border[3] > r.height)
      return fail("border wider than the sprite");
  }
  return true;
}

// `src` (straight alpha) over the sheet's pixel.
std::uint32_t Over(std::uint32_t d, std::uint32_t src) {
  const std::uint32_t sa = src >> 24;
  if (sa == 0) return d;
  // An opaque source hides the pixel, and a fully transparent pixel adds nothing, so the source is
  // taken unchanged without rounding.
  if (sa == 255 || (d >> 24) == 0) return src;
  const float a = sa / 255.0f, da = (d >> 24) / 255.0f;
  // Colours are weighted by alpha and divided by oa to get straight alpha back; oa is above 0
  // because sa is. White at alpha 128 over opaque black gives oa = 1 and channels of 128.
  const float oa = a + da * (1 - a);
  auto ch = [&](int shift) {
    const float s = ((src >> shift) & 0xFF) / 255.0f, c = ((d >> shift) & 0xFF) / 255.0f;
    return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01((s * a + c * da * (1 - a)) / oa) * 255)) << shift;
  };
  return (static_cast<std::uint32_t>(std::lround(oa * 255)) << 24) | ch(16) | ch(8) | ch(0);
}

using SourceTexts = std::map<std::string, std::optional<std::string>>;

// Each source expanded with the sprite's parameters and drawn over the ones before it, into the
// texel rectangle `at`.
bool DrawSprite(const Recipe& r, const ArtSourceLoader& load, SourceTexts& sourceTexts, SDL_Surface* sheet,
                const AtlasSprite& at, std::string& error) {
  const int ox = at.x, oy = at.y, tw = at.width, th = at.height;
  for (const std::string& path : r.sources) {
    auto it = sourceTexts.find(path);
    // Sprites of a family often share a drawing, so its text is loaded once. A failed load is
    // remembered as well, and later uses of the path fail without asking again.
    if (it == sourceTexts.end()) it = sourceTexts.emplace(path, load ? load(path) : std::nullopt).first;
    if (!it->second) return error = fmt::format("sprite '{}': no art source '{}'", r.name, path), false;
    std::string why;
    auto svg = ExpandSvgTemplate(*it->second, r.params, &why);
    if (!svg) return error = fmt::format("sprite '{}': {}: {}", r.name, path, why), false;
    if (std::string problem = SvgDrawingProblem(*svg); !problem.empty())
      return error = fmt::format("sprite '{}': {} is no picture: {}", r.name, path, problem), false;
    // Rasterised straight at the target size, so image rows are tw pixels long and line up with
    // the rectangle without resampling.
    auto image = RasterizeSvg(*svg, tw, th, &why);
    if (!image) return error = fmt::format("sprite '{}': {}: {}", r.name, path, why), false;
    for (int y = 0; y < th; ++y) {
      // The row offset is in bytes because of pitch; ox is added after the cast and counts pixels.
      // No bounds are tested here: the rectangle must lie inside the sheet, as DrawSheet's packing
      // ensures.
      auto* row =
          reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(sheet->pixels) + (oy + y) * sheet->pitch) + ox;
      const std::uint32_t* src = image->argb.data() + static_cast<std::size_t>(y) * tw;
      for (int x = 0; x < tw; ++x) row[x] = Over(row[x], src[x]);
    }
  }
  return true;
}

// Texels for `design` units at `scale`, at least one.
int Texels(int design, float scale) { return std::max(1, static_cast<int>(std::lround(design * scale))); }

// The sprites packed and drawn on one sheet at texel scale `scale`.
std::optional<AtlasRaster> DrawSheet(const std::string& name, const std::vector<Recipe>& recipes,
                                     const ArtSourceLoader& load, SourceTexts& sourceTexts, float scale,
                                     std::string& err) {
  // Shelf packing, tallest first, two transparent texels apart so sampling never bleeds.
  constexpr int kGap = 2;
  // The height limit grows with the scale, so a recipe that fits at 1 is not refused at 2, where
  // 8192 is allowed. Below 1 it stays 4096.
  const int maxSide = static_cast<int>(kMaxSheetSide * std::max(1.0f, scale));
  std::vector<AtlasSprite> sprites(recipes.size());
  int widest = 0;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    AtlasSprite& s = sprites[i];
    const Recipe& r = recipes[i];
    s.name = r.name;
    // A picture too big to rasterise whole at this scale keeps the largest scale that fits.
    const float own =
        std::min(scale, static_cast<float>(kMaxSpriteTexels) / static_cast<float>(std::max(r.width, r.height)));
    // A 2048-wide picture asked for at scale 3 gets own = 4096 / 2048 = 2 and is 4096 texels wide,
    // not 6144.
    s.width = std::min(Texels(r.width, own), kMaxSpriteTexels);
    s.height = std::min(Texels(r.height, own), kMaxSpriteTexels);
    s.designWidth = r.width;
    s.designHeight = r.height;
    // The sprite's own scale, not the sheet's, since the two differ for a picture that was held
    // back.
    s.texelScale = own;
    s.borderLeft = r.border[0];
    s.borderBottom = r.border[1];
    s.borderRight = r.border[2];
    s.borderTop = r.border[3];
    widest = std::max(widest, s.width);
  }
  // Wide enough for the widest sprite with a gap on both sides, so any sprite fits on an empty
  // shelf. With more than 16 sprites it doubles further: at scale 1, 256 grows to 1024.
  int sheetW = std::max(256, widest + 2 * kGap);
  while (sheetW < 1024 * scale && recipes.size() > 16) sheetW *= 2;
  // Positions are sorted instead of the sprites, because sprites[i] must go on matching
  // recipes[i]. The stable sort keeps equal heights in recipe order, so the layout is repeatable.
  std::vector<std::size_t> order(recipes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sprites[a].height > sprites[b].height; });
  int x = kGap, y = kGap, shelf = 0;
  for (std::size_t i : order) {
    AtlasSprite& s = sprites[i];
    // On a 256-wide sheet, sprites 100 wide land at x = 2 and 104; a third would need 206 + 100 +
    // 2 = 308, so it opens a new shelf. Under a first shelf 60 high that one starts at y = 64.
    if (x + s.width + kGap > sheetW) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    s.x = x;
    s.y = y;
    x += s.width + kGap;
    shelf = std::max(shelf, s.height);
  }
  // Checked before the surface is created, so an oversized sheet costs no memory.
  if (y + shelf + kGap > maxSide) {
    err = fmt::format("the sprites take more than a {}-texel high sheet", maxSide);
    return std::nullopt;
  }
  // Only as high as the shelves: at the larger scales a power of two could nearly double it.
  const int sheetH = y + shelf + kGap;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) {
    err = fmt::format("no memory for a {}x{} sheet", sheetW, sheetH);
    return std::nullopt;
  }
  // Starts fully transparent, which keeps the gaps empty and lets Over copy the first source as it
  // is.
  SDL_FillRect(sheet, nullptr, 0);
  SDL_LockSurface(sheet);
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    if (!DrawSprite(recipes[i], load, sourceTexts, sheet, sprites[i], err)) {
      // The sheet belongs to this function until FromSurface receives it, so a failed sprite has
      // to free it here.
      SDL_UnlockSurface(sheet);
      SDL_FreeSurface(sheet);
      return std::nullopt;
    }
  }
  SDL_UnlockSurface(sheet);
  return AtlasRaster{Texture::FromSurface(sheet, name), std::move(sprites)};
}

}  // namespace

std::shared_ptr<Atlas> BuildAtlasFromRecipe(std::string_view name, std::string_view recipeJson, std::string* error,
                                            const ArtSourceLoader& load, float scale) {
  std::string err;
  auto failed = [&](std::string why) -> std::shared_ptr<Atlas> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // With exceptions switched off, broken JSON comes back as a discarded value, tested next.
  json doc = json::parse(recipeJson, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return failed("the recipe is not a JSON object");
  std::vector<Recipe> recipes;
  auto add = [&](const json& j) {
    // Tested before each sprite is parsed, so an oversized family stops at the limit instead of
    // being expanded in full.
    if (recipes.size() == kMaxSprites) {
      err = fmt::format("more than {} sprites", kMaxSprites);
      return false;
    }
    Recipe r;
    if (!ParseSprite(j, r, err)) return false;
    recipes.push_back(std::move(r));
    return true;
  };
  if (doc.contains("sprites")) {
    if (!doc["sprites"].is_array()) return failed("\"sprites\" is not a list");
    for (auto& s : doc["sprites"])
      if (!add(s)) return failed(err);
  }
  if (doc.contains("families")) {
    if (!doc["families"].is_array()) return failed("\"families\" is not a list");
    for (auto& fam : doc["families"]) {
      if (!fam.is_object() || !fam.contains("name") || !fam["name"].is_string()) return failed("a family has no name");
      const json vary = fam.value("vary", json::object());
      if (!vary.is_object()) return failed("\"vary\" is not an object");
      if (!fam.value("base", json::object()).is_object()) return failed("\"base\" is not an object");
      // Pointers into vary, which therefore has to outlive the loop below. JSON objects iterate by
      // sorted name, so where two dimensions set the same field the alphabetically later one wins.
      std::vector<std::pair<std::string, const json*>> dims;
      for (auto it = vary.begin(); it != vary.end(); ++it) {
        if (!it.value().is_array() || it.value().empty())
          return failed(fmt::format("vary list '{}' is empty", it.key()));
        for (auto& e : it.value())
          if (!e.is_object() || !e.contains("key") || !e["key"].is_string())
            return failed(fmt::format("an entry of '{}' has no key", it.key()));
        dims.emplace_back(it.key(), &it.value());
      }
      // One counter per dimension, the first turning fastest: lists of 2 and 3 entries give (0,0),
      // (1,0), (0,1), (1,1), (0,2), (1,2). A family without "vary" has no counters and yields one
      // sprite.
      std::vector<std::size_t> at(dims.size(), 0);
      while (true) {
        json sprite = fam.value("base", json::object());
        std::vector<std::pair<std::string, std::string>> keys;
        for (std::size_t d = 0; d < dims.size(); ++d) {
          const json& entry = (*dims[d].second)[at[d]];
          Merge(sprite, entry);
          keys.emplace_back(dims[d].first, entry["key"].get<std::string>());
        }
        // Set after the merges, so an entry cannot replace the family's name, and before
        // Substitute, so that tokens in it give each combination its own name.
        sprite["name"] = fam["name"];
        Substitute(sprite, keys);
        if (!add(sprite)) return failed(err);
        std::size_t d = 0;
        for (; d < dims.size(); ++d) {
          if (++at[d] < dims[d].second->size()) break;
          at[d] = 0;
        }
        // Every counter wrapped back to 0, so all combinations have been made.
        if (d == dims.size()) break;
      }
    }
  }
  // Atlas finds sprites by name and would hide the second of two equal ones. Comparing all pairs
  // stays bounded by kMaxSprites, at about 8.4 million comparisons.
  for (std::size_t i = 0; i < recipes.size(); ++i)
    for (std::size_t k = i + 1; k < recipes.size(); ++k)
      if (recipes[i].name == recipes[k].name) return failed(fmt::format("sprite '{}' is made twice", recipes[i].name));

  // The negated test also refuses NaN.
  if (!(scale > 0.0f) || scale > 4.0f) return failed(fmt::format("texel scale {} is out of (0, 4]", scale));
  // The recipe and its sources are kept for drawing again at another scale.
  auto kept = std::make_shared<std::vector<Recipe>>(std::move(recipes));
  auto sources = std::make_shared<SourceTexts>();
  std::string atlasName(name);
  auto raster = DrawSheet(atlasName, *kept, load, *sources, scale, err);
  if (!raster) return failed(err);
  auto atlas = std::make_shared<Atlas>(atlasName, std::move(raster->texture), std::move(raster->sprites));
  // The function holds the recipes, sources and loader but not the atlas itself, which would
  // otherwise keep itself alive.
  atlas->SetRedraw(
      [kept, sources, load, atlasName](float s, std::string* why) {
        std::string e;
        auto r = s > 0.0f && s <= 4.0f ? DrawSheet(atlasName, *kept, load, *sources, s, e) : std::nullopt;
        // An empty e means DrawSheet was not called because the scale was out of range.
        if (!r && why) *why = e.empty() ? fmt::format("texel scale {} is out of (0, 4]", s) : e;
        return r;
      },
      scale);
  return atlas;
}

}  // namespace engine
