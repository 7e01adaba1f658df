#include "game/presentation/effects/effect_art.h"

std::string EffectBlockSpriteName(BlockColor color, std::string_view shape) {
  const char* key = nullptr;
  switch (color) {
    case BlockColor::Red:
      key = "red";
      break;
    case BlockColor::Yellow:
      key = "yellow";
      break;
    case BlockColor::Green:
      key = "green";
      break;
    case BlockColor::Sky:
      key = "blue";
      break;
    case BlockColor::Purple:
      key = "purple";
      break;
    case BlockColor::Orange:
      key = "orange";
      break;
    default:
      return {};
  }
  // The board atlas has one line picture; vertical sweeps turn it.
  if (shape == "line_v") shape = "line";
  return std::string("block_") + key + "_" + std::string(shape);
}

engine::GameObject* EffectPart(const engine::GameObject* root, std::string_view path) {
  if (!root) return nullptr;
  engine::Transform* t = const_cast<engine::GameObject*>(root)->GetTransform()->Find(path);
  return t ? t->GetGameObject() : nullptr;
}
