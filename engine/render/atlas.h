#pragma once
// Sprite atlases: one texture holding named sprites, each with its rectangle and the borders
// that nine-slicing keeps unscaled. Atlases are rasterised on first load from the SVG drawings
// their recipes under content/art/ name (see atlas_recipe.h), at the texel scale the screen
// needs, and drawn again when that scale changes.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

struct AtlasSprite {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // texels in the texture, from its top-left corner
  // Design units, as the recipe gives them; nine-slicing keeps them unscaled on screen.
  int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  // Texels per design unit: a sprite rasterised for a 2x screen has twice the texels for the
  // same size on screen.
  float texelScale = 1.0f;
  // The size in design units; 0 takes the texel size (sprites made at scale 1).
  int designWidth = 0, designHeight = 0;
  bool HasBorder() const { return borderLeft || borderBottom || borderRight || borderTop; }
  int DesignWidth() const { return designWidth > 0 ? designWidth : width; }
  int DesignHeight() const { return designHeight > 0 ? designHeight : height; }
};

// The pixels and sprite records of an atlas drawn at one texel scale.
struct AtlasRaster {
  std::shared_ptr<Texture> texture;
  std::vector<AtlasSprite> sprites;
};
// Draws an atlas again at a texel scale: nothing, with the reason in `error`, when it cannot.
using AtlasRedraw = std::function<std::optional<AtlasRaster>(float scale, std::string* error)>;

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

  // Texels per design unit of the sprites drawn from the recipe.
  float TexelScale() const { return m_TexelScale; }
  // How the atlas is drawn again at another scale (atlases from recipes have one).
  void SetRedraw(AtlasRedraw redraw, float scale) {
    m_Redraw = std::move(redraw);
    m_TexelScale = scale;
  }
  bool CanRedraw() const { return static_cast<bool>(m_Redraw); }
  // Draws the sprites again at `scale`, in place: the texture, its grey copies and the sprite
  // records keep their addresses, so widgets holding them see the new pixels next frame. False
  // (the old pixels kept) when the atlas has no redraw or it fails.
  bool Rasterise(float scale, std::string* error = nullptr);

 private:
  AtlasRedraw m_Redraw;
  float m_TexelScale = 1.0f;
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

  // The texel scale step for a screen showing `pixelsPerDesignUnit` screen pixels per design
  // unit: the smallest of 0.5, 1, 1.5, 2, 3 that is not blurry there (3 past it).
  static float ScaleStep(float pixelsPerDesignUnit);
  // Rasterises every loaded atlas, and those loaded later, for texel scale `scale` (a step);
  // the same step again costs nothing. Called where the screen's size reaches the UI.
  static void RasteriseForScale(float scale);
  static float CurrentScale();
};

}  // namespace engine
