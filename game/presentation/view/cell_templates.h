#pragma once
// The board's cell, overlay and decoration views and their visuals come from template files
// under content/ui/board: the files hold the widgets, the registering code adds the view's
// component and binds its parts by path. Each template is built once per engine; a view is a
// copy of it.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

#include <functional>
#include <string_view>

namespace engine {
class Engine;
class Sprite;
}  // namespace engine

namespace BFCellTemplates {

// Registers `path` to build `file` and then `behaviour`; a file that cannot be read is logged
// and the path still builds the behaviour alone, so the view exists (with bare parts).
void Register(const char* file, const char* path, std::function<void(engine::GameObject& root)> behaviour);
// A template path and its built template, kept at hand for the engine that built it: a board
// copies the same few templates hundreds of times.
class CachedTemplate {
 public:
  explicit CachedTemplate(const char* path) : m_Path(path) {}
  const char* Path() const { return m_Path; }
  // The built template; on a miss `ensure` runs first (it registers the paths), then the store
  // builds it. nullptr (logged) when the path has no template.
  const engine::GameObject* Get(void (*ensure)());

 private:
  const char* m_Path;
  const engine::Engine* m_Engine = nullptr;
  engine::Ref<engine::GameObject> m_Template;
};

// A copy of the template under `parent` (a root object without one), named `name` and on the
// parent's layer; nullptr when there is no template.
engine::GameObject* Instantiate(const engine::GameObject* original, engine::Transform* parent, const char* name);
// The object at `path` under `root`. A file without it gets a bare one there (logged), so that
// the view's code never meets a missing part.
engine::GameObject* Part(engine::GameObject& root, const char* path);
// The sprite of the part at `path`, added bare when the part has none.
engine::Sprite* SpritePart(engine::GameObject& root, const char* path);

}  // namespace BFCellTemplates
