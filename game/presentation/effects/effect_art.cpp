/*
 * Turns a block's colour and shape into its sprite name, using a table built on first use, and
 * finds an effect's child objects by path. Colour and shape are each mapped to an index, and a -1
 * from either one yields the shared empty name.
 */
#include "game/presentation/effects/effect_art.h"

#include <array>
#include <iterator>

namespace {

// Order is tied to ColourIndex: Green is 2 there and "green" is entry 2 here.
constexpr const char* kColourKeys[] = {"red", "yellow", "green", "blue", "purple", "orange"};
constexpr const char* kShapes[] = {"normal", "line", "bomb"};

int32_t ColourIndex(BlockColor color) {
  switch (color) {
    case BlockColor::Red:
      return 0;
    case BlockColor::Yellow:
      return 1;
    case BlockColor::Green:
      return 2;
    case BlockColor::Sky:
      return 3;
    case BlockColor::Purple:
      return 4;
    case BlockColor::Orange:
      return 5;
    default:
      return -1;
  }
}

int32_t ShapeIndex(std::string_view shape) {
  // The board atlas has one line picture; vertical sweeps turn it.
  if (shape == "line_v") return 1;
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kShapes)); ++i)
    if (shape == kShapes[i]) return i;
  return -1;
}

// Every name made once: effects ask for one each time they start, many a frame.
struct NameTable {
  std::array<std::array<std::string, std::size(kShapes)>, std::size(kColourKeys)> Names;
  NameTable() {
    for (size_t c = 0; c < std::size(kColourKeys); ++c)
      for (size_t s = 0; s < std::size(kShapes); ++s)
        Names[c][s] = std::string("block_") + kColourKeys[c] + "_" + kShapes[s];
  }
};

}  // namespace

// The returned reference stays valid, as both the table and the empty name are static. Sky with
// "line_v" gives the indexes 3 and 1, so "block_blue_line".
const std::string& EffectBlockSpriteName(BlockColor color, std::string_view shape) {
  static const NameTable table;
  static const std::string none;
  const int32_t c = ColourIndex(color);
  const int32_t s = ShapeIndex(shape);
  if (c < 0 || s < 0) return none;
  return table.Names[static_cast<size_t>(c)][static_cast<size_t>(s)];
}

engine::GameObject* EffectPart(const engine::GameObject* root, std::string_view path) {
  if (!root) return nullptr;
  // The const is cast away just to reach the transform.
  engine::Transform* t = const_cast<engine::GameObject*>(root)->GetTransform()->Find(path);
  return t ? t->GetGameObject() : nullptr;
}
