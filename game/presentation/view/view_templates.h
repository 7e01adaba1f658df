#pragma once
// The board's views (cells, overlays, decorations, blocks, their visuals, wings) come from
// template files under content/ui/board: the files hold the widgets, the registering code adds
// the view's component and binds its parts by path. Each template is built once per engine; a
// view is a copy of it.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

#include <functional>
#include <string_view>

namespace engine {
class Engine;
class Sprite;
}  // namespace engine

namespace BFViewTemplates {

// Registers `path` to build `file` and then `behaviour`; a file that cannot be read is logged
// and the path still builds the behaviour alone, so the view exists (with bare parts).
void Register(const char* file, const char* path, std::function<void(engine::GameObject& root)> behaviour);
// A copy of the template under `parent` (a root object without one), named `name` and on the
// parent's layer; nullptr when there is no template.
engine::GameObject* CopyOf(const engine::GameObject* original, engine::Transform* parent, const char* name);

// A registered template kept between copies, so that a board's hundreds of views cost no
// look-up each; it is taken again once the engine changes or its store frees it.
class CachedTemplate {
 public:
  // `load` gives the template (registering it first when the engine lacks it); null (logged by
  // the store) without one.
  template <class Load>
  const engine::GameObject* Get(Load&& load) {
    const engine::Engine* current = engine::Engine::TryCurrent();
    if (m_Engine != current || !m_Template) {
      m_Template = engine::Ref<engine::GameObject>(load());
      m_Engine = current;
    }
    return m_Template.Get();
  }
  template <class Load>
  engine::GameObject* Copy(engine::Transform* parent, const char* name, Load&& load) {
    return CopyOf(Get(load), parent, name);
  }

 private:
  const engine::Engine* m_Engine = nullptr;
  engine::Ref<engine::GameObject> m_Template;
};

// The object at `path` under `root`. A file without it gets a bare one there (logged), so that
// the view's code never meets a missing part.
engine::GameObject* Part(engine::GameObject& root, const char* path);
// Logs a part the file has without the component its view drives.
void LogPartWithout(const engine::GameObject& root, const char* path, const char* component);
// The component T of the part at `path`, added bare when the part has none.
template <class T>
T* PartWith(engine::GameObject& root, const char* path, const char* component = "the component its view drives") {
  const bool inFile = root.GetTransform()->Find(path) != nullptr;
  engine::GameObject* part = Part(root, path);
  if (T* found = part->template GetComponent<T>()) return found;
  if (inFile) LogPartWithout(root, path, component);
  return part->template AddComponent<T>();
}
// The sprite of the part at `path`, added bare when the part has none.
engine::Sprite* SpritePart(engine::GameObject& root, const char* path);

}  // namespace BFViewTemplates
