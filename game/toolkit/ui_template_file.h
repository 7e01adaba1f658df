#pragma once
// Object templates described as data: a JSON file under the content root holds a widget tree,
// built with the widget builders and registered by a template path. The code that registers it
// adds only behaviour (components, references bound by path) once the tree stands.
//
//   {"children": [
//     {"name": "Window", "kind": "sprite", "sprite": "panel_frame", "size": [600, 760], "depth": 1,
//      "sliced": true, "children": [
//        {"name": "Title", "kind": "label", "textId": 1319015, "size": 44, "depth": 3, "at": [0, 320],
//         "colour": [1, 0.88, 0.45, 1]},
//        {"name": "Close", "kind": "button", "sprite": "icon_close", "size": [64, 64], "depth": 4}]}]}
//
// Every node: "name" (not on the root, nor on a blocker, which is always "Blocker"), "kind"
// ("child" when left out), "at" ([x, y] or [x, y, z]; not on a blocker), "scale", "layer" (a
// panel of that depth on the node), "children". By kind:
//   sprite:  "sprite", "size" [w, h], "depth"; "atlas", "sliced", "colour"
//   label:   "size", "depth"; "text" or "textId", "colour"
//   button:  "sprite", "size" [w, h], "depth"; "caption" or "captionId", "captionDepth"
//   blocker: "depth"; "alpha"
// A field the kind does not know is an error, so that a misspelt one is not silently dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace bf_widgets {

struct UiTemplateNode;

struct UiTemplateHooks {
  // Gives a label the text of an id so that it follows the language; without it the label shows
  // nothing.
  std::function<void(engine::Label& label, uint32_t textId)> translate;
};

class UiTemplateFile {
 public:
  // The checked tree, or nullptr with `error` naming the file and the node.
  static std::shared_ptr<const UiTemplateFile> Parse(std::string_view text, std::string_view file, std::string& error);
  // Read through the resource store.
  static std::shared_ptr<const UiTemplateFile> Load(std::string_view file, std::string& error);

  explicit UiTemplateFile(std::unique_ptr<UiTemplateNode> root);
  ~UiTemplateFile();

  void Build(engine::GameObject& root, const UiTemplateHooks& hooks) const;

 private:
  std::unique_ptr<UiTemplateNode> m_Root;
};

// Registers `path` to build the file's tree, then `behaviour` on the root. A broken file is
// logged and registers nothing; false then.
bool RegisterUiTemplateFile(std::string_view file, std::string_view path, UiTemplateHooks hooks,
                            std::function<void(engine::GameObject& root)> behaviour = {});

}  // namespace bf_widgets
