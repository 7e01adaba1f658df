#pragma once
// The stand-in art the effects draw with: the effect atlas and the block pictures, and the
// lookups of an effect's parts by child name.
#include "engine/core/game_object.h"
#include "game/data/board_types.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kEffectAtlasPath = "Atlas/Effect/Effect";
inline constexpr std::string_view kBlockAtlasPath = "Atlas/Ingame/Board";

// "block_<colour>_<shape>" of the board atlas; "" for colours without a picture and for other
// shapes. shape: "normal", "line" (or "line_v", the same picture turned) or "bomb".
const std::string& EffectBlockSpriteName(BlockColor color, std::string_view shape = "normal");

// The descendant at a "/" path; nullptr when missing.
engine::GameObject* EffectPart(const engine::GameObject* root, std::string_view path);
// Components T on the direct children whose names start with `prefix`, in child order.
template <typename T>
std::vector<engine::Ref<T>> EffectParts(const engine::GameObject* root, std::string_view prefix) {
  std::vector<engine::Ref<T>> out;
  if (!root) return out;
  for (std::size_t i = 0; i < root->ChildCount(); ++i) {
    engine::GameObject* c = root->ChildAt(i);
    if (c && c->Name().starts_with(prefix))
      if (T* t = c->GetComponent<T>()) out.emplace_back(t);
  }
  return out;
}
template <typename T>
T* EffectPartComponent(const engine::GameObject* root, std::string_view path) {
  engine::GameObject* o = EffectPart(root, path);
  return o ? o->GetComponent<T>() : nullptr;
}
