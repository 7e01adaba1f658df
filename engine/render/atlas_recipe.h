#pragma once
// Atlas recipes: stand-in art described as data. A recipe is JSON:
//   { "sprites":  [ SPRITE, ... ],
//     "families": [ { "name": "block_{colour}_{kind}", "base": SPRITE,
//                     "vary": { "colour": [ {"key": "red", "fill": "#e04040", "text": "R"}, ... ],
//                               "kind":   [ {"key": "normal", "shape": "circle"}, ... ] } } ] }
// A family makes one sprite for every combination of its "vary" lists: each entry's fields
// override the base (later lists win), and "{list}" in any text field becomes the entry's key.
// SPRITE fields: "name"; "size" [w, h]; "shape" rect | rounded | circle | diamond | frame;
// "fill" and "outline" colours ("#rrggbb" or "#rrggbbaa"); "gradient" [top, bottom] in place
// of "fill"; "outlineWidth"; "radius" (rounded corners); "border" [left, bottom, right, top]
// for nine-slicing; "text" drawn in the middle with "textColor" and "textSize".
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Atlas;

// nullptr with the reason in `error` when the recipe is not valid.
std::shared_ptr<Atlas> BuildAtlasFromRecipe(std::string_view name, std::string_view recipeJson, std::string* error);

}  // namespace engine
