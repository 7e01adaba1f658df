#pragma once
// Object templates described as data: a JSON file under the content root holds a widget tree,
// built with the widget builders and registered by a template path. The code that registers it
// adds only behaviour (components whose state is code, references bound by path) once the tree
// stands; the look lives in the file.
//
//   {"children": [
//     {"name": "Window", "kind": "sprite", "sprite": "panel_frame", "size": [600, 760], "depth": 1,
//      "sliced": true, "children": [
//        {"name": "Title", "kind": "label", "textId": "Paused", "size": 44, "depth": 3, "at": [0, 320],
//         "colour": [1, 0.88, 0.45, 1]},
//        {"name": "Close", "kind": "button", "sprite": "icon_close", "size": [64, 64], "depth": 4}]}]}
//
// Every node: "name" (not on the root, nor on a blocker, which is always "Blocker"), "kind"
// ("child" when left out), "at" ([x, y] or [x, y, z]; not on a blocker), "scale", "rotation"
// (degrees about z, or [x, y, z]), "layer" (a panel of that depth on the node), "active" (false
// builds it switched off), "components" (see below), "repeat" ({"count": n, "step": [x, y]}: n
// copies named "<name>0".."<name>n-1", each `step` further on), "use" (a file whose root's
// children and components are built into this node, after its own), "children".
// By kind:
//   sprite:  "sprite", "size" [w, h], "depth"; "atlas", "sliced", "colour", "pivot", "flip",
//            "fill" {"direction", "amount", "origin", "invert"} (a filled sprite)
//   label:   "size", "depth"; "text" or "textId", "colour", "pivot", "align", "box" [w, h] (the
//            label keeps to it, shrinking its text unless "overflow" says otherwise),
//            "overflow" ("shrink", "clamp", "resize", "resizeHeight"), "maxLines", "spacingY",
//            "outline" / "shadow" (a colour), "effectDistance" [x, y]
//   button:  "sprite", "size" [w, h], "depth"; "atlas", "sliced" (default true), "colour",
//            "caption" or "captionId", "captionDepth", "captionSize", "captionColour",
//            "captionAt", "captionBox" [w, h]
//   blocker: "depth"; "alpha"
//   anchor:  "edge" (a screen edge or corner: "top", "bottomLeft", ...): its origin sits on that
//            edge of the screen whatever the window's shape
// A text id is a number or the name of a caption id ("Ok", "Paused"; see ui_text_ids.h); the
// label shows its text in the player's language and follows a change of language.
// A component is {"type": name, ...fields}; the names are those registered with
// RegisterUiComponent (the toolkit's own are listed in ui_template_file.cpp). A field a kind or a
// component does not know is an error, so that a misspelt one is not silently dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/motion/tweener.h"

namespace bf_widgets {

struct UiTemplateNode;

// Reads one object's fields, failing with the first fault found and naming where it is.
class UiFieldReader {
 public:
  UiFieldReader(const engine::Json& json, std::string where, std::string& error)
      : m_Json(json), m_Where(std::move(where)), m_Error(error) {}

  bool Fail(const std::string& what);
  const engine::Json* Field(const char* key);
  bool Has(const char* key) { return Field(key) != nullptr; }
  void SetWhere(std::string where) { m_Where = std::move(where); }
  const std::string& Where() const { return m_Where; }

  bool String(const char* key, std::string& out, bool required = false);
  bool Bool(const char* key, bool& out);
  template <class T>
  bool Number(const char* key, T& out, bool required = false) {
    const engine::Json* j = Field(key);
    if (!j) return !required || Fail(std::string("missing \"") + key + "\"");
    engine::JsonResult r = engine::FromJsonValue(*j, out);
    return r || Fail(std::string("\"") + key + "\": " + r.error);
  }
  template <class T>
  bool Optional(const char* key, std::optional<T>& out) {
    if (!Has(key)) return true;
    T value{};
    if (!Number(key, value, true)) return false;
    out = value;
    return true;
  }
  // An array of `least` to `most` numbers.
  bool Numbers(const char* key, std::vector<float>& out, size_t least, size_t most, bool required = false);
  bool Vector2(const char* key, engine::Vector2& out, bool required = false);
  // [x, y] or [x, y, z]; z keeps `out`'s when left out.
  bool Vector3(const char* key, engine::Vector3& out, bool required = false);
  bool Colour(const char* key, std::optional<engine::Color>& out);
  // One of `words`; `out` is its index.
  bool Choice(const char* key, std::initializer_list<const char*> words, int& out, bool required = false);
  // A text id: a number or a caption id's name.
  bool TextId(const char* key, std::optional<uint32_t>& out);
  // Every field must have been asked for.
  bool NoStrayFields();

 private:
  const engine::Json& m_Json;
  std::string m_Where;
  std::string& m_Error;
  std::set<std::string, std::less<>> m_Known;
};

// The fields every tween of the format takes: "duration", "delay" (neither negative), "style"
// (once, loop, pingPong), "method", "group", "enabled", "ignoreTimeScale".
bool ReadUiTweenFields(UiFieldReader& r, engine::Tweener& tween);

// Adds a component described by a template to `object`; false (with the reader's error) on a bad
// field.
using UiComponentFactory = std::function<bool(engine::GameObject& object, UiFieldReader& fields)>;
// A name used twice replaces the first (a test may register its own).
void RegisterUiComponent(std::string name, UiComponentFactory factory);
// A component with no fields: its state is set by the code that uses it.
template <class T>
void RegisterUiComponentType(std::string name) {
  RegisterUiComponent(std::move(name), [](engine::GameObject& object, UiFieldReader&) {
    object.template AddComponent<T>();
    return true;
  });
}

class UiTemplateFile {
 public:
  // The checked tree, or nullptr with `error` naming the file and the node. Component names are
  // checked when the tree is built (screens register theirs after the files can be read).
  static std::shared_ptr<const UiTemplateFile> Parse(std::string_view text, std::string_view file, std::string& error);
  // Read through the resource store.
  static std::shared_ptr<const UiTemplateFile> Load(std::string_view file, std::string& error);

  explicit UiTemplateFile(std::unique_ptr<UiTemplateNode> root);
  ~UiTemplateFile();

  // Builds the tree under `root`; false with `error` when a component cannot be made (the rest
  // is still built).
  bool Build(engine::GameObject& root, std::string* error = nullptr) const;

 private:
  std::unique_ptr<UiTemplateNode> m_Root;
};

// Registers `path` to build the file's tree, then `behaviour` on the root. A broken file is
// logged and registers nothing; false then.
bool RegisterUiTemplateFile(std::string_view file, std::string_view path,
                            std::function<void(engine::GameObject& root)> behaviour = {});

}  // namespace bf_widgets
