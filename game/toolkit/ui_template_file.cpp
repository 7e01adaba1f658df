#include "game/toolkit/ui_template_file.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/toolkit/widget_builders.h"

namespace bf_widgets {

struct UiTemplateNode {
  enum class Kind { Child, Sprite, Label, Button, Blocker };
  Kind kind = Kind::Child;
  std::string name;
  engine::Vector3 at;
  std::optional<engine::Vector3> scale;
  std::optional<int> layer;
  // Widget fields; which are read depends on the kind.
  std::string atlas = CommonAtlas;
  std::string sprite;
  int width = 0;
  int height = 0;
  int depth = 0;
  bool sliced = false;
  std::optional<engine::Color> colour;
  std::string text;
  std::optional<uint32_t> textId;
  int fontSize = 0;
  std::optional<int> captionDepth;
  float alpha = 0.6f;
  std::vector<UiTemplateNode> children;
};

namespace {

using Node = UiTemplateNode;
using engine::Json;

// Reads one node's fields, failing with the first fault found.
class NodeReader {
 public:
  NodeReader(const Json& json, std::string where, std::string& error)
      : m_Json(json), m_Where(std::move(where)), m_Error(error) {}

  bool Fail(const std::string& what) {
    m_Error = m_Where + ": " + what;
    return false;
  }
  const Json* Field(const char* key) {
    m_Known.insert(key);
    auto it = m_Json.find(key);
    return it == m_Json.end() ? nullptr : &*it;
  }
  bool Has(const char* key) { return Field(key) != nullptr; }
  void SetWhere(std::string where) { m_Where = std::move(where); }

  bool String(const char* key, std::string& out, bool required) {
    const Json* j = Field(key);
    if (!j) return !required || Fail(std::string("missing \"") + key + "\"");
    if (!j->is_string()) return Fail(std::string("\"") + key + "\" must be a string");
    out = j->get<std::string>();
    return true;
  }
  template <class T>
  bool Number(const char* key, T& out, bool required) {
    const Json* j = Field(key);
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
  bool Bool(const char* key, bool& out) {
    const Json* j = Field(key);
    if (!j) return true;
    if (!j->is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
    out = j->get<bool>();
    return true;
  }
  // [a, b] or, when `most` allows, up to `most` numbers.
  bool Numbers(const char* key, std::vector<float>& out, size_t least, size_t most, bool required) {
    const Json* j = Field(key);
    if (!j) return !required || Fail(std::string("missing \"") + key + "\"");
    std::vector<float> values;
    engine::JsonResult r = engine::FromJsonValue(*j, values);
    if (!r) return Fail(std::string("\"") + key + "\" must be an array of numbers");
    if (values.size() < least || values.size() > most) {
      return Fail(std::string("\"") + key + "\" must have " + std::to_string(least) +
                  (least == most ? "" : " to " + std::to_string(most)) + " numbers");
    }
    out = std::move(values);
    return true;
  }
  // Every field must have been asked for by the node's kind.
  bool NoStrayFields() {
    for (auto it = m_Json.begin(); it != m_Json.end(); ++it) {
      if (!m_Known.count(it.key())) return Fail("unknown field \"" + it.key() + "\" for this kind");
    }
    return true;
  }

 private:
  const Json& m_Json;
  std::string m_Where;
  std::string& m_Error;
  std::set<std::string, std::less<>> m_Known;
};

bool ReadNode(const Json& json, const std::string& file, const std::string& parentPath, int index, Node& node,
              std::string& error);

bool ReadSize(NodeReader& r, Node& node) {
  std::vector<float> size;
  if (!r.Numbers("size", size, 2, 2, true)) return false;
  node.width = static_cast<int>(size[0]);
  node.height = static_cast<int>(size[1]);
  return true;
}

bool ReadColour(NodeReader& r, Node& node) {
  std::vector<float> c;
  if (!r.Has("colour")) return true;
  if (!r.Numbers("colour", c, 3, 4, true)) return false;
  node.colour = engine::Color(c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f);
  return true;
}

bool ReadKindFields(NodeReader& r, Node& node) {
  switch (node.kind) {
    case Node::Kind::Child:
      return true;
    case Node::Kind::Sprite:
      return r.String("atlas", node.atlas, false) && r.String("sprite", node.sprite, true) && ReadSize(r, node) &&
             r.Number("depth", node.depth, true) && r.Bool("sliced", node.sliced) && ReadColour(r, node);
    case Node::Kind::Label:
      if (r.Has("text") && r.Has("textId")) return r.Fail("\"text\" and \"textId\" exclude each other");
      return r.Number("size", node.fontSize, true) && r.Number("depth", node.depth, true) &&
             r.String("text", node.text, false) && r.Optional("textId", node.textId) && ReadColour(r, node);
    case Node::Kind::Button:
      if (r.Has("caption") && r.Has("captionId")) return r.Fail("\"caption\" and \"captionId\" exclude each other");
      return r.String("sprite", node.sprite, true) && ReadSize(r, node) && r.Number("depth", node.depth, true) &&
             r.String("caption", node.text, false) && r.Optional("captionId", node.textId) &&
             r.Optional("captionDepth", node.captionDepth);
    case Node::Kind::Blocker:
      return r.Number("depth", node.depth, true) && r.Number("alpha", node.alpha, false);
  }
  return false;
}

// `index` is the node's place among its parent's children, -1 for the root.
bool ReadNode(const Json& json, const std::string& file, const std::string& parentPath, int index, Node& node,
              std::string& error) {
  const bool isRoot = index < 0;
  const std::string parentName = parentPath.empty() ? std::string("(root)") : parentPath;
  // Until the node's name is known it is told by its place.
  std::string where = isRoot ? file + ": node \"(root)\""
                             : file + ": child " + std::to_string(index) + " of node \"" + parentName + "\"";
  if (!json.is_object()) {
    error = where + ": a node must be an object";
    return false;
  }
  NodeReader r(json, where, error);
  std::string kind = "child";
  if (!r.String("kind", kind, false)) return false;
  std::string path = parentPath;
  if (!isRoot) {
    if (kind == "blocker") {
      node.name = "Blocker";
    } else {
      if (!r.String("name", node.name, true)) return false;
      if (node.name.empty() || node.name.find('/') != std::string::npos) {
        return r.Fail("bad name \"" + node.name + "\"");
      }
    }
    path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    r.SetWhere(file + ": node \"" + path + "\"");
  }
  static const std::pair<const char*, Node::Kind> kinds[] = {{"child", Node::Kind::Child},
                                                             {"sprite", Node::Kind::Sprite},
                                                             {"label", Node::Kind::Label},
                                                             {"button", Node::Kind::Button},
                                                             {"blocker", Node::Kind::Blocker}};
  bool found = false;
  for (auto [word, value] : kinds) {
    if (kind == word) {
      node.kind = value;
      found = true;
    }
  }
  if (!found) return r.Fail("unknown widget kind \"" + kind + "\"");
  if (isRoot && node.kind != Node::Kind::Child) return r.Fail("the root is the template's own object: no kind");

  std::vector<float> v;
  if (!isRoot && node.kind != Node::Kind::Blocker && r.Has("at")) {
    if (!r.Numbers("at", v, 2, 3, true)) return false;
    node.at = engine::Vector3(v[0], v[1], v.size() > 2 ? v[2] : 0.0f);
  }
  if (r.Has("scale")) {
    if (!r.Numbers("scale", v, 2, 3, true)) return false;
    node.scale = engine::Vector3(v[0], v[1], v.size() > 2 ? v[2] : 1.0f);
  }
  if (!r.Optional("layer", node.layer) || !ReadKindFields(r, node)) return false;

  if (const Json* children = r.Field("children")) {
    if (!children->is_array()) return r.Fail("\"children\" must be an array");
    for (size_t i = 0; i < children->size(); ++i) {
      Node built;
      if (!ReadNode((*children)[i], file, path, static_cast<int>(i), built, error)) return false;
      node.children.push_back(std::move(built));
    }
  }
  return r.NoStrayFields();
}

engine::GameObject* BuildNode(const Node& node, engine::GameObject& parent, const UiTemplateHooks& hooks) {
  const char* name = node.name.c_str();
  engine::GameObject* object = nullptr;
  switch (node.kind) {
    case Node::Kind::Child:
      object = Child(parent, name, node.at);
      break;
    case Node::Kind::Sprite: {
      engine::Sprite* s =
          SpriteChild(parent, name, node.sprite.c_str(), node.width, node.height, node.depth, node.at, node.sliced);
      if (node.atlas != CommonAtlas) s->SetAtlas(node.atlas);
      if (node.colour) s->SetColor(*node.colour);
      object = s->GetGameObject();
      break;
    }
    case Node::Kind::Label: {
      engine::Label* l = LabelChild(parent, name, node.text, node.fontSize, node.depth, node.at,
                                    node.colour.value_or(engine::Color::White()));
      if (node.textId && hooks.translate) hooks.translate(*l, *node.textId);
      object = l->GetGameObject();
      break;
    }
    case Node::Kind::Button: {
      engine::Button* b =
          ButtonChild(parent, name, node.sprite.c_str(), node.width, node.height, node.depth, node.at, node.text);
      object = b->GetGameObject();
      engine::Label* caption = object->GetTransform()->Find("Label")->GetGameObject()->GetComponent<engine::Label>();
      if (node.textId && hooks.translate) hooks.translate(*caption, *node.textId);
      if (node.captionDepth) caption->SetDepth(*node.captionDepth);
      break;
    }
    case Node::Kind::Blocker:
      Blocker(parent, node.depth, node.alpha);
      object = parent.GetTransform()->Find("Blocker")->GetGameObject();
      break;
  }
  return object;
}

void BuildInto(const Node& node, engine::GameObject& object, const UiTemplateHooks& hooks) {
  if (node.scale) object.GetTransform()->SetLocalScale(*node.scale);
  if (node.layer) Layer(object, *node.layer);
  for (const Node& child : node.children) BuildInto(child, *BuildNode(child, object, hooks), hooks);
}

}  // namespace

UiTemplateFile::UiTemplateFile(std::unique_ptr<UiTemplateNode> root) : m_Root(std::move(root)) {}
UiTemplateFile::~UiTemplateFile() = default;

std::shared_ptr<const UiTemplateFile> UiTemplateFile::Parse(std::string_view text, std::string_view file,
                                                            std::string& error) {
  Json json;
  if (engine::JsonResult parsed = engine::ParseJson(text, json); !parsed) {
    error = std::string(file) + ": " + parsed.error;
    return nullptr;
  }
  auto root = std::make_unique<UiTemplateNode>();
  if (!ReadNode(json, std::string(file), "", -1, *root, error)) return nullptr;
  return std::make_shared<const UiTemplateFile>(std::move(root));
}

std::shared_ptr<const UiTemplateFile> UiTemplateFile::Load(std::string_view file, std::string& error) {
  std::optional<std::string> text = engine::Resources::LoadText(file);
  if (!text) {
    error = std::string(file) + ": no such template file";
    return nullptr;
  }
  return Parse(*text, file, error);
}

void UiTemplateFile::Build(engine::GameObject& root, const UiTemplateHooks& hooks) const {
  BuildInto(*m_Root, root, hooks);
}

bool RegisterUiTemplateFile(std::string_view file, std::string_view path, UiTemplateHooks hooks,
                            std::function<void(engine::GameObject& root)> behaviour) {
  std::string error;
  std::shared_ptr<const UiTemplateFile> tree = UiTemplateFile::Load(file, error);
  if (!tree) {
    engine::LogError("template \"{}\" not registered: {}", path, error);
    return false;
  }
  return engine::Resources::RegisterTemplate(
      path, [tree, hooks = std::move(hooks), behaviour = std::move(behaviour)](engine::GameObject& root) {
        tree->Build(root, hooks);
        if (behaviour) behaviour(root);
      });
}

}  // namespace bf_widgets
