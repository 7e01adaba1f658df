#pragma once
// Sprite atlases: one texture holding named sprites, each with its rectangle and the borders
// that nine-slicing keeps unscaled. Atlases are rasterised on first load from the SVG drawings
// their recipes under content/art/ name (see atlas_recipe.h).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

struct AtlasSprite {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // in the texture, from its top-left corner
  int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  bool HasBorder() const { return borderLeft || borderBottom || borderRight || borderTop; }
};

class Atlas {
 public:
  Atlas(std::string name, std::shared_ptr<Texture> texture, std::vector<AtlasSprite> sprites);

  const std::string& Name() const { return m_Name; }
  // nullptr when the atlas has no sprite of that name.
  const AtlasSprite* GetSprite(std::string_view name) const;
  // In the order the recipe lists them.
  const std::vector<AtlasSprite>& Sprites() const { return m_Sprites; }
  std::vector<std::string> SpriteNames() const;
  const Texture* GetTexture() const { return m_Texture.get(); }
  // The same sprites in grey scale (luminance), made on first use. A strength below 1 mixes the
  // colours toward the grey in sixteen steps (one texture per step used); 0 or less is the
  // colour texture itself.
  const Texture* GreyTexture(float strength = 1.0f) const;
  static constexpr int kGreySteps = 16;

 private:
  std::string m_Name;
  std::shared_ptr<Texture> m_Texture;
  mutable std::array<std::shared_ptr<Texture>, kGreySteps> m_Grey;
  std::vector<AtlasSprite> m_Sprites;
  // Looked up by a view of the name: a lookup in a frame makes no string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> m_Index;
};

// Atlases by resource path ("Atlas/UI/Common" is drawn from content/art/Atlas/UI/Common.json),
// kept while the engine lives.
class Atlases {
 public:
  // nullptr (logged once per path) when there is no recipe or it is broken.
  static std::shared_ptr<Atlas> Load(std::string_view path);
  // Puts an atlas under a path (tests, atlases built in code).
  static void Register(std::string_view path, std::shared_ptr<Atlas> atlas);
};

}  // namespace engine
