#include "engine/render/atlas_recipe.h"

#include "engine/render/atlas.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

using nlohmann::json;

// Far past the content's largest atlas (182 sprites on 1024x2048): a few lines of "vary" lists
// can ask for millions of sprites, and one sheet for them would take the start-up's time and
// memory. A sheet is at most kMaxSheetSide high; its width is set by the widest sprite.
constexpr std::size_t kMaxSprites = 4096;
constexpr int kMaxSheetSide = 4096;

struct Recipe {
  std::string name;
  int width = 64, height = 64;
  std::string shape = "rounded";
  Color fillTop = Color::White(), fillBottom = Color::White();
  std::optional<Color> outline;
  float outlineWidth = 2;
  float radius = 10;
  int border[4] = {0, 0, 0, 0};
  std::string text;
  Color textColor = Color::White();
  int textSize = 0;  // 0: from the sprite's height
};

std::optional<Color> ParseColor(const json& v) {
  if (!v.is_string()) return std::nullopt;
  std::string s = v.get<std::string>();
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  if (s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
  std::uint32_t x = static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
  if (s.size() == 6) x = (x << 8) | 0xFF;
  return Color::FromRgba(x);
}

// Fields of `o` over `base`; "{key}" in strings replaced from `keys`.
void Merge(json& base, const json& o) {
  for (auto it = o.begin(); it != o.end(); ++it)
    if (it.key() != "key") base[it.key()] = it.value();
}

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
  if (j.contains("shape")) {
    r.shape = j["shape"].is_string() ? j["shape"].get<std::string>() : "";
    if (r.shape != "rect" && r.shape != "rounded" && r.shape != "circle" && r.shape != "diamond" && r.shape != "frame")
      return fail("unknown shape");
  }
  if (j.contains("fill")) {
    auto c = ParseColor(j["fill"]);
    if (!c) return fail("fill is not a colour");
    r.fillTop = r.fillBottom = *c;
  }
  if (j.contains("gradient")) {
    const json& g = j["gradient"];
    auto a = g.is_array() && g.size() == 2 ? ParseColor(g[0]) : std::nullopt;
    auto b = g.is_array() && g.size() == 2 ? ParseColor(g[1]) : std::nullopt;
    if (!a || !b) return fail("gradient must be [top, bottom] colours");
    r.fillTop = *a;
    r.fillBottom = *b;
  }
  if (j.contains("outline")) {
    r.outline = ParseColor(j["outline"]);
    if (!r.outline) return fail("outline is not a colour");
  }
  if (j.contains("textColor")) {
    auto c = ParseColor(j["textColor"]);
    if (!c) return fail("textColor is not a colour");
    r.textColor = *c;
  }
  auto number = [&](const char* key, float& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return false;
    out = j[key].get<float>();
    return out >= 0;
  };
  if (!number("outlineWidth", r.outlineWidth) || !number("radius", r.radius)) return fail("bad outlineWidth or radius");
  if (j.contains("textSize")) {
    if (!j["textSize"].is_number_integer() || j["textSize"].get<int>() < 1) return fail("bad textSize");
    r.textSize = j["textSize"].get<int>();
  }
  if (j.contains("border")) {
    const json& b = j["border"];
    if (!b.is_array() || b.size() != 4) return fail("border must be [left, bottom, right, top]");
    for (int i = 0; i < 4; ++i) {
      if (!b[i].is_number_integer() || b[i].get<std::int64_t>() < 0) return fail("border must be whole pixels");
      // No wider than the sprite on its own, so the sums below stay small.
      if (b[i].get<std::int64_t>() > (i % 2 == 0 ? r.width : r.height)) return fail("border wider than the sprite");
      r.border[i] = static_cast<int>(b[i].get<std::int64_t>());
    }
    if (r.border[0] + r.border[2] > r.width || r.border[1] + r.border[3] > r.height)
      return fail("border wider than the sprite");
  }
  if (j.contains("text")) {
    if (!j["text"].is_string()) return fail("text is not a string");
    r.text = j["text"].get<std::string>();
  }
  return true;
}

// Signed distance to the shape's edge (negative inside), in pixels, at the pixel centre.
float Distance(const Recipe& r, float px, float py) {
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  float x = px - hw, y = py - hh;
  if (r.shape == "circle") {
    // An ellipse, scaled to its smaller half-axis so the distance stays near pixels.
    float k = std::min(hw, hh);
    float d = std::sqrt((x / hw) * (x / hw) + (y / hh) * (y / hh));
    return (d - 1.0f) * k;
  }
  if (r.shape == "diamond") {
    float d = std::fabs(x) / hw + std::fabs(y) / hh;
    return (d - 1.0f) * std::min(hw, hh) * 0.7071f;
  }
  float rad = r.shape == "rect" ? 0.0f : std::min({r.radius, hw, hh});
  float qx = std::fabs(x) - (hw - rad), qy = std::fabs(y) - (hh - rad);
  float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - rad;
}

std::uint32_t Over(std::uint32_t d, Color c, float a) {
  float sa = c.a * a;
  if (sa <= 0) return d;
  float da = (d >> 24) / 255.0f;
  float oa = sa + da * (1 - sa);
  auto ch = [&](float sc, int shift) {
    float dc = ((d >> shift) & 0xFF) / 255.0f;
    return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01((sc * sa + dc * da * (1 - sa)) / oa) * 255)) << shift;
  };
  return (static_cast<std::uint32_t>(std::lround(oa * 255)) << 24) | ch(c.r, 16) | ch(c.g, 8) | ch(c.b, 0);
}

void DrawSprite(const Recipe& r, SDL_Surface* sheet, int ox, int oy) {
  bool frame = r.shape == "frame";
  float ow = r.outline || frame ? std::max(r.outlineWidth, frame ? 2.0f : 0.0f) : 0.0f;
  Color outline = r.outline.value_or(r.fillTop);
  for (int y = 0; y < r.height; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(sheet->pixels) + (oy + y) * sheet->pitch) + ox;
    float t = r.height > 1 ? static_cast<float>(y) / (r.height - 1) : 0.0f;
    Color fill = Color::Lerp(r.fillTop, r.fillBottom, t);
    for (int x = 0; x < r.width; ++x) {
      float d = Distance(r, x + 0.5f, y + 0.5f);
      float cover = Mathf::Clamp01(0.5f - d);
      if (cover <= 0) continue;
      std::uint32_t p = 0;
      if (!frame) p = Over(p, fill, cover);
      if (ow > 0) p = Over(p, outline, cover * Mathf::Clamp01(d + ow + 0.5f));
      row[x] = p;
    }
  }
}

// The text goes through a blit, which needs the sheet unlocked.
void DrawSpriteText(const Recipe& r, SDL_Surface* sheet, int ox, int oy) {
  if (r.text.empty()) return;
  TextStyle style;
  style.size = r.textSize > 0 ? r.textSize : std::max(8, std::min(r.height, r.width) * 45 / 100);
  style.top = style.bottom = r.textColor;
  style.effect = TextEffect::Shadow;
  style.effectColor = Color(0, 0, 0, 0.5f);
  style.maxWidth = std::max(1, r.width - 4);
  style.alignment = TextAlignment::Center;
  auto text = TextRenderer::Get().Render(r.text, style);
  if (!text->Surface() || text->Width() == 0) return;
  SDL_Rect dst{ox + (r.width - text->Width()) / 2, oy + (r.height - text->Height()) / 2, text->Width(), text->Height()};
  SDL_Rect clip{ox, oy, r.width, r.height};
  SDL_SetClipRect(sheet, &clip);
  SDL_BlitSurface(text->Surface(), nullptr, sheet, &dst);
  SDL_SetClipRect(sheet, nullptr);
}

}  // namespace

std::shared_ptr<Atlas> BuildAtlasFromRecipe(std::string_view name, std::string_view recipeJson, std::string* error) {
  std::string err;
  auto failed = [&](std::string why) -> std::shared_ptr<Atlas> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  json doc = json::parse(recipeJson, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return failed("the recipe is not a JSON object");
  std::vector<Recipe> recipes;
  auto add = [&](const json& j) {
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
      std::vector<std::pair<std::string, const json*>> dims;
      for (auto it = vary.begin(); it != vary.end(); ++it) {
        if (!it.value().is_array() || it.value().empty())
          return failed(fmt::format("vary list '{}' is empty", it.key()));
        for (auto& e : it.value())
          if (!e.is_object() || !e.contains("key") || !e["key"].is_string())
            return failed(fmt::format("an entry of '{}' has no key", it.key()));
        dims.emplace_back(it.key(), &it.value());
      }
      std::vector<std::size_t> at(dims.size(), 0);
      while (true) {
        json sprite = fam.value("base", json::object());
        std::vector<std::pair<std::string, std::string>> keys;
        for (std::size_t d = 0; d < dims.size(); ++d) {
          const json& entry = (*dims[d].second)[at[d]];
          Merge(sprite, entry);
          keys.emplace_back(dims[d].first, entry["key"].get<std::string>());
        }
        sprite["name"] = fam["name"];
        Substitute(sprite, keys);
        if (!add(sprite)) return failed(err);
        std::size_t d = 0;
        for (; d < dims.size(); ++d) {
          if (++at[d] < dims[d].second->size()) break;
          at[d] = 0;
        }
        if (d == dims.size()) break;
      }
    }
  }
  for (std::size_t i = 0; i < recipes.size(); ++i)
    for (std::size_t k = i + 1; k < recipes.size(); ++k)
      if (recipes[i].name == recipes[k].name) return failed(fmt::format("sprite '{}' is made twice", recipes[i].name));

  // Shelf packing, tallest first, two transparent pixels apart so sampling never bleeds.
  constexpr int kGap = 2;
  int sheetW = 256;
  for (auto& r : recipes) sheetW = std::max(sheetW, r.width + 2 * kGap);
  while (sheetW < 1024 && recipes.size() > 16) sheetW *= 2;
  std::vector<std::size_t> order(recipes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return recipes[a].height > recipes[b].height; });
  std::vector<AtlasSprite> sprites(recipes.size());
  int x = kGap, y = kGap, shelf = 0;
  for (std::size_t i : order) {
    const Recipe& r = recipes[i];
    if (x + r.width + kGap > sheetW) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    AtlasSprite& s = sprites[i];
    s.name = r.name;
    s.x = x;
    s.y = y;
    s.width = r.width;
    s.height = r.height;
    s.borderLeft = r.border[0];
    s.borderBottom = r.border[1];
    s.borderRight = r.border[2];
    s.borderTop = r.border[3];
    x += r.width + kGap;
    shelf = std::max(shelf, r.height);
  }
  if (y + shelf + kGap > kMaxSheetSide)
    return failed(fmt::format("the sprites take more than a {}-pixel high sheet", kMaxSheetSide));
  int sheetH = 1;
  while (sheetH < y + shelf + kGap) sheetH *= 2;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) return failed(fmt::format("no memory for a {}x{} sheet", sheetW, sheetH));
  SDL_FillRect(sheet, nullptr, 0);
  SDL_LockSurface(sheet);
  for (std::size_t i = 0; i < recipes.size(); ++i) DrawSprite(recipes[i], sheet, sprites[i].x, sprites[i].y);
  SDL_UnlockSurface(sheet);
  for (std::size_t i = 0; i < recipes.size(); ++i) DrawSpriteText(recipes[i], sheet, sprites[i].x, sprites[i].y);
  return std::make_shared<Atlas>(std::string(name), Texture::FromSurface(sheet, std::string(name)), std::move(sprites));
}

}  // namespace engine
