#pragma once
// Atlas recipes: which vector drawings make an atlas's sprites. A recipe is JSON:
//   { "sprites":  [ SPRITE, ... ],
//     "families": [ { "name": "item_{colour}{kind}", "base": SPRITE,
//                     "vary": { "colour": [ {"key": "Red", "params": {"body": "#e04040"}}, ... ],
//                               "kind":   [ {"key": "_bomb", "svg": [...]}, ... ] } } ] }
// A family makes one sprite for every combination of its "vary" lists: each entry's fields
// override the base (later lists win; "params" are merged name by name), and "{list}" in any
// text becomes the entry's key.
// SPRITE fields: "name"; "size" [w, h]; "svg", one source path under content/art/ or a list of
// them drawn one over the other; "params", the template parameters of those sources (see
// vector_art.h; "w" and "h" are the sprite's size); "border" [left, bottom, right, top] for
// nine-slicing. Sizes and borders are design units, whatever the texel scale.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Atlas;

// The text of an art source by its path under content/art/, or nothing when there is none.
using ArtSourceLoader = std::function<std::optional<std::string>(std::string_view path)>;

// nullptr with the reason in `error` when the recipe is not valid or a source does not draw.
// Sprites are rasterised at `scale` texels per design unit (in (0, 4]); the atlas can draw
// itself again at another scale (Atlas::Rasterise).
std::shared_ptr<Atlas> BuildAtlasFromRecipe(std::string_view name, std::string_view recipeJson, std::string* error,
                                            const ArtSourceLoader& load = {}, float scale = 1.0f);

}  // namespace engine
