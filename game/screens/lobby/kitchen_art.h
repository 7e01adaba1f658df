#pragma once
// The kitchen's stand-in sprites and the depths its layers draw at inside the kitchen's panel.
namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

inline constexpr const char* kKitchenAtlas = "Atlas/Lobby/Kitchen";

struct KitchenArt {
  static constexpr int BackgroundDepth = 0;
  static constexpr int CharacterDepth = 3;
  static constexpr int DecoDepth = 10;
  // Each decoration draws above those before it in the table.
  static constexpr int DepthStep = 5;
  static constexpr int SaleInfoDepth = 400;
};

engine::Sprite* AddKitchenSprite(engine::GameObject& object, const char* sprite, int width, int height, int depth,
                                 bool sliced = false);
