/*
 * Registers view templates, copies them and fills gaps in their trees. Register ties a path to a
 * file and a behaviour; the behaviour binds its parts through Part, PartWith or SpritePart, which
 * create what the file lacks and log it. CopyOf then makes the views from the loaded template.
 */
#include "game/presentation/view/view_templates.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/toolkit/ui_template_file.h"

#include <string>

namespace BFViewTemplates {

void Register(const char* file, const char* path, std::function<void(engine::GameObject& root)> behaviour) {
  // The behaviour is passed on as a copy, so it is still whole for the fallback below, which may
  // move it.
  if (bf_widgets::RegisterUiTemplateFile(file, path, behaviour)) return;
  engine::Resources::RegisterTemplate(path, std::move(behaviour));
}

engine::GameObject* CopyOf(const engine::GameObject* original, engine::Transform* parent, const char* name) {
  if (original == nullptr) return nullptr;
  engine::GameObject* copy = engine::Object::Instantiate(original, parent);
  if (copy == nullptr) return nullptr;
  copy->SetName(name);
  // Only the root's layer is compared, which spares walking the tree for each copy. It relies on a
  // template having one layer throughout.
  if (parent != nullptr && copy->Layer() != parent->GetGameObject()->Layer())
    engine::SetLayerRecursive(copy, parent->GetGameObject()->Layer());
  return copy;
}

// For "Body/Icon" with "Body" present, the walk finds "Body", creates "Icon" beneath it and
// returns "Icon".
engine::GameObject* Part(engine::GameObject& root, const char* path) {
  if (engine::Transform* t = root.GetTransform()->Find(path)) return t->GetGameObject();
  engine::LogError("view template \"{}\": no part \"{}\"; a bare one stands in", root.GetName(), path);
  engine::GameObject* at = &root;
  std::string_view rest = path;
  // Each missing step of the path is made, so the part sits where the file should have put it.
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string step(rest.substr(0, slash));
    engine::Transform* found = at->GetTransform()->Find(step);
    at = found != nullptr ? found->GetGameObject() : at->CreateChild(step);
    // The last step has no slash. Without this test slash + 1 would wrap to 0 and the same step
    // would repeat forever.
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  return at;
}

// PartWith calls this for parts the file does have; a missing part was already logged by Part.
void LogPartWithout(const engine::GameObject& root, const char* path, const char* component) {
  engine::LogError("view template \"{}\": part \"{}\" has no {}; a bare one stands in", root.GetName(), path,
                   component);
}

engine::Sprite* SpritePart(engine::GameObject& root, const char* path) {
  return PartWith<engine::Sprite>(root, path, "sprite");
}

}  // namespace BFViewTemplates
