#pragma once
// The usual UI tree: a root that scales to the screen, its panel, and the orthographic UI
// camera that draws (and, with a UICamera, is touched through) the layer.
#include <string>

namespace engine {

class GameObject;
class Transform;

// The layer UI objects are on by default.
inline constexpr int kUiLayer = 5;

// "UI Root" with UIRoot and Panel, and a child "Camera" with an orthographic Camera of size 1
// that sees only `layer` and a UICamera for touches. Objects made under the root should be
// put on the same layer (SetLayerRecursive).
GameObject* CreateUiRoot(const std::string& name = "UI Root", int layer = kUiLayer, Transform* parent = nullptr);

// Puts the object and its whole tree on a layer.
void SetLayerRecursive(GameObject* object, int layer);

}  // namespace engine
