/*
 * Turns JSON template files into trees of UiTemplateNode and builds game objects from them. Load
 * fetches the text and Parse reads it through ReadNode, which calls itself for children and
 * ReadUse for files merged in; no object is made in that phase. Build then walks the tree with
 * BuildInto, which makes the nodes and attaches components through the factories that
 * RegisterUiComponent collects. A component's own fields are therefore checked at build time, not
 * while parsing. UiFieldReader remembers which keys were asked for, which is how unknown fields
 * are refused, and BuildRoot lets components name objects by path from the template's root.
 */
#include "game/toolkit/ui_template_file.h"

#include <fmt/format.h>

#include <map>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/toolkit/auto_play_tween.h"
#include "game/toolkit/gray_scale_converter.h"
#include "game/toolkit/notch_fitting.h"
#include "game/toolkit/translated_label.h"
#include "game/toolkit/tween_components.h"
#include "game/toolkit/ui_text_ids.h"
#include "game/toolkit/uv_components.h"
#include "game/toolkit/widget_builders.h"

namespace bf_widgets {

using engine::Json;

// ---------------------------------------------------------------------------------------------
// Field reader

bool UiFieldReader::Fail(const std::string& what) {
  // The result is false without exception, so a reader can report and leave in one statement:
  // `return r.Fail(...)`.
  m_Error = m_Where + ": " + what;
  return false;
}

const Json* UiFieldReader::Field(const char* key) {
  // The key counts as known even when it is absent. NoStrayFields relies on this, so a field read
  // from the JSON by another way would be reported as unknown.
  m_Known.insert(key);
  auto it = m_Json.find(key);
  return it == m_Json.end() ? nullptr : &*it;
}

// Shared by the readers below: an absent optional field returns true and leaves `out` untouched,
// so the value the caller put there is the default. An absent required field or a wrong type
// fails.
bool UiFieldReader::String(const char* key, std::string& out, bool required) {
  const Json* j = Field(key);
  if (!j) return !required || Fail(std::string("missing \"") + key + "\"");
  if (!j->is_string()) return Fail(std::string("\"") + key + "\" must be a string");
  out = j->get<std::string>();
  return true;
}

bool UiFieldReader::Bool(const char* key, bool& out) {
  const Json* j = Field(key);
  if (!j) return true;
  if (!j->is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
  out = j->get<bool>();
  return true;
}

bool UiFieldReader::Numbers(const char* key, std::vector<float>& out, size_t least, size_t most, bool required) {
  const Json* j = Field(key);
  if (!j) return !required || Fail(std::string("missing \"") + key + "\"");
  std::vector<float> values;
  // Read into a local vector and moved to `out` once type and count are right, so a failed read
  // leaves the caller's numbers as they were.
  engine::JsonResult r = engine::FromJsonValue(*j, values);
  if (!r) return Fail(std::string("\"") + key + "\" must be an array of numbers");
  // With least 2 and most 3 the message says "2 to 3 numbers"; with both 2 it says "2 numbers".
  if (values.size() < least || values.size() > most) {
    return Fail(std::string("\"") + key + "\" must have " + std::to_string(least) +
                (least == most ? "" : " to " + std::to_string(most)) + " numbers");
  }
  out = std::move(values);
  return true;
}

bool UiFieldReader::Vector2(const char* key, engine::Vector2& out, bool required) {
  std::vector<float> v;
  if (!Has(key)) return !required || Fail(std::string("missing \"") + key + "\"");
  if (!Numbers(key, v, 2, 2, true)) return false;
  out = engine::Vector2(v[0], v[1]);
  return true;
}

bool UiFieldReader::Vector3(const char* key, engine::Vector3& out, bool required) {
  std::vector<float> v;
  if (!Has(key)) return !required || Fail(std::string("missing \"") + key + "\"");
  if (!Numbers(key, v, 2, 3, true)) return false;
  // Two numbers are enough, and z then keeps the value the caller set. A "scale" of [2, 2] read
  // over (1, 1, 1) becomes (2, 2, 1), while an "at" of [10, 20] keeps z at 0.
  out = engine::Vector3(v[0], v[1], v.size() > 2 ? v[2] : out.z);
  return true;
}

bool UiFieldReader::Colour(const char* key, std::optional<engine::Color>& out) {
  std::vector<float> c;
  if (!Has(key)) return true;
  if (!Numbers(key, c, 3, 4, true)) return false;
  // Three numbers mean full opacity. `out` stays empty when the field is absent, so a builder can
  // tell "no colour given" from white.
  out = engine::Color(c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f);
  return true;
}

// Gives the position of the word in `words`: "pingPong" in {"once", "loop", "pingPong"} gives 2.
// Callers cast that number to an engine enum, so the order of the words must follow the enum's.
bool UiFieldReader::Choice(const char* key, std::initializer_list<const char*> words, int& out, bool required) {
  std::string word;
  if (!Has(key)) return !required || Fail(std::string("missing \"") + key + "\"");
  if (!String(key, word, true)) return false;
  int index = 0;
  std::string known;
  for (const char* w : words) {
    if (word == w) {
      out = index;
      return true;
    }
    // Collects the words passed so far; when none matches, the list is complete and goes into the
    // message.
    known += (index++ ? ", " : "") + std::string(w);
  }
  return Fail(std::string("\"") + key + "\" must be one of " + known + ", not \"" + word + "\"");
}

// Accepts a caption's name, looked up at once so that an unknown one fails while the file is read,
// or else the bare number.
bool UiFieldReader::TextId(const char* key, std::optional<uint32_t>& out) {
  const Json* j = Field(key);
  if (!j) return true;
  if (j->is_string()) {
    std::optional<uint32_t> id = bf_text::IdByName(j->get<std::string>());
    if (!id) return Fail(std::string("\"") + key + "\": no caption id named \"" + j->get<std::string>() + "\"");
    out = id;
    return true;
  }
  return Optional(key, out);
}

// Must run after the last field was read: a field nobody has asked for yet would be refused as
// unknown.
bool UiFieldReader::NoStrayFields() {
  for (auto it = m_Json.begin(); it != m_Json.end(); ++it) {
    if (!m_Known.count(it.key())) return Fail("unknown field \"" + it.key() + "\"");
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Components

bool ReadUiTweenFields(UiFieldReader& r, engine::Tweener& tween) {
  // The tween's own duration is the default, while the other settings start from the values given
  // here. The tween is changed only after all fields were read and checked.
  float duration = tween.Duration(), delay = 0;
  int style = 0, method = 0, group = 0;
  bool enabled = true, ignoreTimeScale = false;
  if (!r.Number("duration", duration) || !r.Number("delay", delay) ||
      !r.Choice("style", {"once", "loop", "pingPong"}, style) ||
      !r.Choice("method", {"linear", "easeIn", "easeOut", "easeInOut", "bounceIn", "bounceOut"}, method) ||
      !r.Number("group", group) || !r.Bool("enabled", enabled) || !r.Bool("ignoreTimeScale", ignoreTimeScale)) {
    return false;
  }
  if (duration < 0 || delay < 0) return r.Fail("\"duration\" and \"delay\" cannot be negative");
  tween.SetDuration(duration);
  tween.SetDelay(delay);
  // The word's position is the enum value here, so the lists above must stay in the order of
  // TweenStyle and TweenMethod.
  tween.SetStyle(static_cast<engine::TweenStyle>(style));
  tween.SetMethod(static_cast<engine::TweenMethod>(method));
  tween.SetGroup(group);
  tween.SetIgnoreTimeScale(ignoreTimeScale);
  tween.SetEnabled(enabled);
  return true;
}

namespace {

std::map<std::string, UiComponentFactory, std::less<>>& Factories();

// The position in this list is cast to engine::Pivot, so the order must match that enum. It also
// explains the bare 4 used as a default elsewhere: it is "center".
constexpr std::initializer_list<const char*> kPivots = {"topLeft", "top",        "topRight", "left",       "center",
                                                        "right",   "bottomLeft", "bottom",   "bottomRight"};

// The object at `key`'s path under the template's root (the root itself for "").
bool ObjectField(UiFieldReader& r, const char* key, engine::GameObject& root, engine::GameObject*& out) {
  std::string path;
  if (!r.String(key, path)) return false;
  // Tells an absent field, which leaves `out` as the caller set it, from an empty path, which
  // means the root.
  if (!r.Has(key)) return true;
  // Finds only what has been built so far: the component's own subtree, its ancestors and nodes
  // that come earlier in the file.
  engine::Transform* t = path.empty() ? root.GetTransform() : root.GetTransform()->Find(path);
  if (!t) return r.Fail(std::string("\"") + key + "\": no object \"" + path + "\" in the template");
  out = t->GetGameObject();
  return true;
}

// The root of the template being built: components that name other objects name them from it.
engine::GameObject*& BuildRoot() {
  // Null except while UiTemplateFile::Build runs.
  static engine::GameObject* root = nullptr;
  return root;
}
// A factory called outside a build looks names up from its own object.
engine::GameObject* TemplateRoot(engine::GameObject& object) { return BuildRoot() ? BuildRoot() : &object; }

// Registers a tween between two values of type V. The tween is added before reading because its
// own From and To are the defaults: a file that gives just "to" keeps the tween's starting value.
template <class T, class V>
void RegisterValueTween(const char* name, bool (*read)(UiFieldReader&, const char*, V&)) {
  RegisterUiComponent(name, [read](engine::GameObject& object, UiFieldReader& r) {
    auto* tween = object.AddComponent<T>();
    V from = tween->From(), to = tween->To();
    if (!read(r, "from", from) || !read(r, "to", to) || !ReadUiTweenFields(r, *tween)) return false;
    tween->SetFrom(from);
    tween->SetTo(to);
    return true;
  });
}

bool ReadVector3(UiFieldReader& r, const char* key, engine::Vector3& v) { return r.Vector3(key, v); }
bool ReadFloat(UiFieldReader& r, const char* key, float& v) { return r.Number(key, v); }
// Bridges the optional that Colour fills and the plain value RegisterValueTween works with; an
// absent colour keeps `v`.
bool ReadColour(UiFieldReader& r, const char* key, engine::Color& v) {
  std::optional<engine::Color> c;
  if (!r.Colour(key, c)) return false;
  if (c) v = *c;
  return true;
}

// Called once from Factories. A factory returns false after the reader has reported a fault; after
// true, AddComponents checks for fields that the factory did not ask for. A factory therefore has
// to read all fields it accepts, even those it ends up not using.
void RegisterToolkitComponents() {
  BFRegisterTweenComponents();
  BFRegisterUvComponents();
  // A sprite on the node's own object, for a node of another kind (the root, a row whose
  // background is its touch area).
  RegisterUiComponent("Sprite", [](engine::GameObject& object, UiFieldReader& r) {
    std::string atlas = CommonAtlas, sprite;
    std::vector<float> size;
    int depth = 0;
    bool sliced = false;
    std::optional<engine::Color> colour;
    if (!r.String("atlas", atlas) || !r.String("sprite", sprite, true) || !r.Numbers("size", size, 2, 2, true) ||
        !r.Number("depth", depth, true) || !r.Bool("sliced", sliced) || !r.Colour("colour", colour)) {
      return false;
    }
    // An object takes one widget here, so this entry is refused on a node whose kind already made
    // a sprite, a label or a button.
    if (object.GetComponent<engine::Widget>()) return r.Fail("the object already has a widget");
    engine::Sprite* s =
        AddSprite(object, sprite.c_str(), static_cast<int>(size[0]), static_cast<int>(size[1]), depth, sliced);
    if (atlas != CommonAtlas) s->SetAtlas(atlas);
    if (colour) s->SetColor(*colour);
    return true;
  });
  // A plain touch on the node's collider, without the button kind's tint and caption.
  RegisterUiComponent("Button", [](engine::GameObject& object, UiFieldReader& r) {
    auto* button = object.AddComponent<engine::Button>();
    float duration = button->Duration();
    if (!r.Number("duration", duration)) return false;
    button->SetDuration(duration);
    return true;
  });
  RegisterUiComponent("Panel", [](engine::GameObject& object, UiFieldReader& r) {
    int depth = 0;
    std::optional<int> sorting;
    std::vector<float> clip;
    engine::Vector2 softness;
    float alpha = 1;
    if (!r.Number("depth", depth) || !r.Optional("sortingOrder", sorting) || !r.Numbers("clip", clip, 4, 4) ||
        !r.Vector2("softness", softness) || !r.Number("alpha", alpha)) {
      return false;
    }
    auto* panel = object.AddComponent<engine::Panel>();
    panel->SetDepth(depth);
    // Naming a sorting order is what switches its use on; without the field the panel is ordered
    // by depth alone as far as this entry sets it.
    if (sorting) {
      panel->SetUseSortingOrder(true);
      panel->SetSortingOrder(*sorting);
    }
    // "clip" is all four numbers or absent. "softness" has an effect only together with it.
    if (!clip.empty()) {
      panel->SetClipping(engine::Clipping::SoftClip);
      panel->SetClipRegion({clip[0], clip[1], clip[2], clip[3]});
      panel->SetClipSoftness(softness);
    }
    panel->SetAlpha(alpha);
    return true;
  });
  RegisterUiComponent("Collider", [](engine::GameObject& object, UiFieldReader& r) {
    engine::Vector2 size;
    engine::Vector3 centre;
    if (!r.Vector2("size", size) || !r.Vector3("centre", centre)) return false;
    auto* collider = object.AddComponent<engine::BoxCollider>();
    // "centre" counts only beside "size"; without a size the collider is fitted to the widget.
    if (r.Has("size")) {
      collider->SetSize(engine::Vector3(size.x, size.y, 0));
      collider->SetCenter(centre);
    } else {
      collider->FitToWidget();
    }
    return true;
  });
  RegisterUiComponent("Grid", [](engine::GameObject& object, UiFieldReader& r) {
    engine::Vector2 cell(100, 100);
    // Default pivot is "center", the fifth word of kPivots.
    int perLine = 0, arrangement = 0, pivot = 4;
    bool hideInactive = true;
    if (!r.Vector2("cell", cell, true) || !r.Number("maxPerLine", perLine) ||
        !r.Choice("arrangement", {"horizontal", "vertical"}, arrangement) || !r.Choice("pivot", kPivots, pivot) ||
        !r.Bool("hideInactive", hideInactive)) {
      return false;
    }
    auto* grid = object.AddComponent<engine::Grid>();
    grid->SetCellSize(cell.x, cell.y);
    grid->SetMaxPerLine(perLine);
    grid->SetArrangement(static_cast<engine::GridArrangement>(arrangement));
    grid->SetPivot(static_cast<engine::Pivot>(pivot));
    grid->SetHideInactive(hideInactive);
    return true;
  });
  RegisterUiComponent("ScrollView", [](engine::GameObject& object, UiFieldReader& r) {
    // Defaults by position in the lists below: "vertical" and "momentumAndSpring".
    int movement = 1, drag = 2;
    bool restrict = true, disableIfFits = false;
    if (!r.Choice("movement", {"horizontal", "vertical", "unrestricted"}, movement) ||
        !r.Choice("dragEffect", {"none", "momentum", "momentumAndSpring"}, drag) || !r.Bool("restrict", restrict) ||
        !r.Bool("disableDragIfFits", disableIfFits)) {
      return false;
    }
    auto* view = object.AddComponent<engine::ScrollView>();
    view->SetMovement(static_cast<engine::ScrollMovement>(movement));
    view->SetDragEffect(static_cast<engine::DragEffect>(drag));
    view->SetRestrictWithinPanel(restrict);
    view->SetDisableDragIfFits(disableIfFits);
    return true;
  });
  RegisterUiComponent("DragScrollView", [](engine::GameObject& object, UiFieldReader& r) {
    engine::GameObject* target = nullptr;
    if (!ObjectField(r, "view", *TemplateRoot(object), target)) return false;
    // The scroll view must already be attached. BuildInto gives a node its components after those
    // of its children, so a scroll view that an ancestor gets through its "components" is not
    // there yet, while one on an earlier sibling is.
    engine::ScrollView* view = target ? target->GetComponent<engine::ScrollView>() : nullptr;
    if (target && !view) return r.Fail("\"view\" has no scroll view");
    object.AddComponent<engine::DragScrollView>()->SetScrollView(view);
    return true;
  });
  RegisterUiComponent("ProgressBar", [](engine::GameObject& object, UiFieldReader& r) {
    engine::GameObject* fore = nullptr;
    float value = 1;
    int fill = 0;
    if (!ObjectField(r, "foreground", *TemplateRoot(object), fore) || !r.Number("value", value) ||
        !r.Choice("fill", {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"}, fill)) {
      return false;
    }
    auto* bar = object.AddComponent<engine::ProgressBar>();
    bar->SetFillDirection(static_cast<engine::ProgressFill>(fill));
    // A bar without "foreground" is allowed and gets just its direction and value; the value
    // defaults to 1.
    if (fore) bar->SetForeground(fore->GetComponent<engine::Widget>());
    bar->SetValue(value);
    return true;
  });
  RegisterValueTween<engine::TweenPosition, engine::Vector3>("TweenPosition", ReadVector3);
  RegisterValueTween<engine::TweenScale, engine::Vector3>("TweenScale", ReadVector3);
  RegisterValueTween<engine::TweenRotation, engine::Vector3>("TweenRotation", ReadVector3);
  RegisterValueTween<engine::TweenAlpha, float>("TweenAlpha", ReadFloat);
  RegisterValueTween<engine::TweenColor, engine::Color>("TweenColor", ReadColour);
  RegisterUiComponent("AutoPlayTween", [](engine::GameObject& object, UiFieldReader& r) {
    // Without "target" the component drives the tweens of its own object, as ObjectField leaves
    // this value alone.
    engine::GameObject* target = &object;
    if (!ObjectField(r, "target", *TemplateRoot(object), target)) return false;
    object.AddComponent<BFAutoPlayTween>()->m_TweenTargetObject = target;
    return true;
  });
  RegisterUiComponent("GrayScale", [](engine::GameObject& object, UiFieldReader&) {
    object.AddComponent<UIGrayScaleConverter>();
    return true;
  });
  // Fitting to the window's shape.
  RegisterUiComponent("SpriteResizer", [](engine::GameObject& object, UiFieldReader& r) {
    engine::GameObject* offset = nullptr;
    bool notch = false, banner = false, top = true;
    if (!ObjectField(r, "offset", *TemplateRoot(object), offset) || !r.Bool("notch", notch) ||
        !r.Bool("banner", banner) || !r.Bool("fromTop", top)) {
      return false;
    }
    // Components are attached in the order of the file, so a "Sprite" entry on the same node has
    // to come before this one.
    auto* sprite = object.GetComponent<engine::Sprite>();
    if (!sprite) return r.Fail("a sprite resizer needs a sprite on its object");
    BFSpriteResizer* resizer = BFSpriteResizer::Stretch(sprite);
    resizer->m_OffsetTransform = offset;
    resizer->m_AdjustIPhoneXPos = notch;
    resizer->m_AdsBannerAdjustPos = banner;
    resizer->m_IsTopPosScrollView = top;
    return true;
  });
  RegisterUiComponent("ScrollViewResizer", [](engine::GameObject& object, UiFieldReader& r) {
    engine::GameObject* offset = nullptr;
    bool notch = false, banner = false, top = true;
    if (!ObjectField(r, "offset", *TemplateRoot(object), offset) || !r.Bool("notch", notch) ||
        !r.Bool("banner", banner) || !r.Bool("fromTop", top)) {
      return false;
    }
    auto* view = object.GetComponent<engine::ScrollView>();
    // The same order holds here: "ScrollView" has to be listed before "ScrollViewResizer" on the
    // node.
    if (!view) return r.Fail("a scroll view resizer needs a scroll view on its object");
    BFScrollViewResizer* resizer = BFScrollViewResizer::Stretch(view);
    resizer->m_OffsetTransform = offset;
    resizer->m_AdjustIPhoneXPos = notch;
    resizer->m_AdsBannerAdjustPos = banner;
    resizer->m_IsTopPosScrollView = top;
    return true;
  });
  RegisterUiComponent("AnchorController", [](engine::GameObject& object, UiFieldReader& r) {
    engine::GameObject* root = TemplateRoot(object);
    engine::GameObject *target = nullptr, *banner = nullptr, *background = nullptr;
    int find = 0;
    bool notch = false, bottom = false, bannerPos = false;
    float notchFactor = 1, bannerFactor = 1;
    if (!r.Choice("findTarget", {"root", "panel", "widget"}, find) || !r.Bool("notch", notch) ||
        !r.Bool("bottom", bottom) || !ObjectField(r, "notchTarget", *root, target) ||
        !r.Number("notchFactor", notchFactor) || !r.Bool("banner", bannerPos) ||
        !ObjectField(r, "bannerTarget", *root, banner) || !r.Number("bannerFactor", bannerFactor) ||
        !ObjectField(r, "notchBackground", *root, background)) {
      return false;
    }
    // Taken from the node's own object and stored even when there is none; unlike the resizers,
    // this entry does not insist on a widget.
    auto* widget = object.GetComponent<engine::Widget>();
    auto* anchor = object.AddComponent<BFUIWidgetAnchorController>();
    anchor->m_Widget = widget;
    anchor->m_FindTargetType = static_cast<FindTargetType>(find);
    anchor->m_AdjustIPhoneXPos = notch;
    anchor->m_IsBottomAnchor = bottom;
    anchor->m_AdjustTargetObject = target;
    anchor->m_NotchMulFactor = notchFactor;
    anchor->m_BannerAdjustPos = bannerPos;
    anchor->m_AdjustBannerTransform = banner;
    anchor->m_BannerMulFactor = bannerFactor;
    anchor->m_BGSpriteForNotch = background ? background->GetComponent<engine::Sprite>() : nullptr;
    return true;
  });
  RegisterUiComponent("BannerBackground", [](engine::GameObject& object, UiFieldReader& r) {
    int notchHeight = 20;
    if (!r.Number("notchHeight", notchHeight)) return false;
    auto* bg = object.AddComponent<BFUIIngameBannerBG>();
    bg->m_BGSpriteForNotch = object.GetComponent<engine::Sprite>();
    bg->m_InitNotchHeight = notchHeight;
    return true;
  });
}

std::map<std::string, UiComponentFactory, std::less<>>& FactoryMap() {
  // Kept apart from Factories so that RegisterUiComponent can write to the map while the built-in
  // entries are still being added.
  static std::map<std::string, UiComponentFactory, std::less<>> factories;
  return factories;
}

// The toolkit's own are there before anyone looks.
std::map<std::string, UiComponentFactory, std::less<>>& Factories() {
  static bool builtIn = false;
  if (!builtIn) {
    // Set before the call, not after: RegisterToolkitComponents goes through RegisterUiComponent,
    // which calls Factories again and would otherwise recurse without end.
    builtIn = true;
    RegisterToolkitComponents();
  }
  return FactoryMap();
}

}  // namespace

void RegisterUiComponent(std::string name, UiComponentFactory factory) {
  // Puts the built-in components in first. An entry registered under one of their names then
  // replaces it, instead of being overwritten when the built-ins arrive later.
  Factories();
  FactoryMap()[std::move(name)] = std::move(factory);
}

// ---------------------------------------------------------------------------------------------
// Nodes

struct UiTemplateComponent {
  std::string type;
  Json fields;
};

// One node as read from a file, before any object exists. An empty optional means the file gave no
// value, and the builder then leaves the engine's or the widget helper's own setting alone. The
// int fields for pivot, align, overflow and the like hold positions in word lists. The tree is not
// changed by building, so one tree can serve many builds.
struct UiTemplateNode {
  enum class Kind { Child, Sprite, Label, Button, Blocker, Anchor };
  Kind kind = Kind::Child;
  std::string name;
  std::string where;  // file and node, for errors found while building
  engine::Vector3 at;
  std::optional<engine::Vector3> scale;
  std::optional<engine::Vector3> rotation;
  std::optional<int> layer;
  bool active = true;
  // 0 means the node is made once under its plain name; 1 or more adds a number to the name, even
  // for a single copy.
  int repeat = 0;
  engine::Vector3 step;
  // Widget fields; which are read depends on the kind.
  std::string atlas = CommonAtlas;
  std::string sprite;
  int width = 0;
  int height = 0;
  int depth = 0;
  bool sliced = false;
  std::optional<engine::Color> colour;
  std::optional<int> pivot;
  int flip = 0;
  std::optional<int> fillDirection;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillInvert = false;
  std::string text;
  std::optional<uint32_t> textId;
  int fontSize = 0;
  std::optional<int> align;
  std::optional<engine::Vector2> box;
  std::optional<int> overflow;
  int maxLines = 0;
  std::optional<int> spacingY;
  std::optional<engine::Color> outline;
  std::optional<engine::Color> shadow;
  std::optional<engine::Vector2> effectDistance;
  std::optional<int> captionDepth;
  std::optional<int> captionSize;
  std::optional<engine::Color> captionColour;
  std::optional<engine::Vector3> captionAt;
  std::optional<engine::Vector2> captionBox;
  float alpha = 0.6f;
  // Position in kPivots. An anchor has to name its edge, so the 4 is not relied on there.
  int edge = 4;
  std::vector<UiTemplateComponent> components;
  std::vector<UiTemplateNode> children;
};

namespace {

using Node = UiTemplateNode;
using engine::Json;

// Files a "use" chain is reading, to refuse a cycle.
constexpr int kMaxUseDepth = 8;

// Declared ahead because ReadUse and ReadNode call each other.
bool ReadNode(const Json& json, const std::string& file, const std::string& parentPath, int index, Node& node,
              std::string& error, int useDepth);

bool ReadSize(UiFieldReader& r, Node& node) {
  std::vector<float> size;
  if (!r.Numbers("size", size, 2, 2, true)) return false;
  // Fractions are cut off: 100.7 becomes 100.
  node.width = static_cast<int>(size[0]);
  node.height = static_cast<int>(size[1]);
  return true;
}

// Keeps "absent" apart from any given value, so that the builder calls the setter only when the
// file asked for it.
bool ReadOptionalVector2(UiFieldReader& r, const char* key, std::optional<engine::Vector2>& out) {
  if (!r.Has(key)) return true;
  engine::Vector2 v;
  if (!r.Vector2(key, v, true)) return false;
  out = v;
  return true;
}

bool ReadChoice(UiFieldReader& r, const char* key, std::initializer_list<const char*> words, std::optional<int>& out) {
  if (!r.Has(key)) return true;
  int v = 0;
  if (!r.Choice(key, words, v, true)) return false;
  out = v;
  return true;
}

bool ReadSpriteFields(UiFieldReader& r, Node& node) {
  if (!r.String("atlas", node.atlas) || !r.String("sprite", node.sprite, true) || !ReadSize(r, node) ||
      !r.Number("depth", node.depth, true) || !r.Colour("colour", node.colour) ||
      !ReadChoice(r, "pivot", kPivots, node.pivot) ||
      !r.Choice("flip", {"nothing", "horizontally", "vertically", "both"}, node.flip)) {
    return false;
  }
  if (const Json* fill = r.Field("fill")) {
    if (!fill->is_object()) return r.Fail("\"fill\" must be an object");
    // The nested object has its own reader, so its unknown fields are refused apart from the
    // sprite's, and its own error text, so the message can be reworded below.
    std::string fillError;
    UiFieldReader fr(*fill, r.Where() + ": \"fill\"", fillError);
    int direction = 0;
    if (!fr.Choice("direction", {"horizontal", "vertical", "radial90", "radial180", "radial360"}, direction, true) ||
        !fr.Number("amount", node.fillAmount) || !fr.Number("origin", node.fillOrigin) ||
        !fr.Bool("invert", node.fillInvert) || !fr.NoStrayFields()) {
      // The nested message already starts with the node's place and r.Fail adds that again, so the
      // place and its ": " are cut off. `<place>: "fill": <fault>` becomes `"fill": <fault>`
      // before r.Fail puts the place back.
      return r.Fail(fillError.substr(r.Where().size() + 2));
    }
    // A set direction is what makes StyleSprite turn the sprite into a filled one; the other fill
    // fields have no effect without it.
    node.fillDirection = direction;
  }
  return true;
}

bool ReadLabelFields(UiFieldReader& r, Node& node) {
  // For a label "size" is one number, the font size; for sprites and buttons it is width and
  // height.
  return r.Number("size", node.fontSize, true) && r.Number("depth", node.depth, true) && r.String("text", node.text) &&
         r.TextId("textId", node.textId) && r.Colour("colour", node.colour) &&
         ReadChoice(r, "pivot", kPivots, node.pivot) &&
         ReadChoice(r, "align", {"automatic", "left", "center", "right"}, node.align) &&
         ReadOptionalVector2(r, "box", node.box) &&
         ReadChoice(r, "overflow", {"shrink", "clamp", "resize", "resizeHeight"}, node.overflow) &&
         r.Number("maxLines", node.maxLines) && r.Optional("spacingY", node.spacingY) &&
         r.Colour("outline", node.outline) && r.Colour("shadow", node.shadow) &&
         ReadOptionalVector2(r, "effectDistance", node.effectDistance);
}

// Asks for just the fields that the node's kind understands. A field of another kind, such as
// "sliced" on a label, is then caught by NoStrayFields at the end of ReadNode.
bool ReadKindFields(UiFieldReader& r, Node& node) {
  switch (node.kind) {
    case Node::Kind::Child:
      return true;
    case Node::Kind::Sprite:
      return ReadSpriteFields(r, node) && r.Bool("sliced", node.sliced);
    case Node::Kind::Label:
      if (r.Has("text") && r.Has("textId")) return r.Fail("\"text\" and \"textId\" exclude each other");
      if (r.Has("outline") && r.Has("shadow")) return r.Fail("\"outline\" and \"shadow\" exclude each other");
      return ReadLabelFields(r, node);
    case Node::Kind::Button: {
      if (r.Has("caption") && r.Has("captionId")) return r.Fail("\"caption\" and \"captionId\" exclude each other");
      // Buttons are sliced unless the file says otherwise; sprites are the other way round.
      node.sliced = true;
      engine::Vector3 captionAt;
      if (!r.String("atlas", node.atlas) || !r.String("sprite", node.sprite, true) || !ReadSize(r, node) ||
          !r.Number("depth", node.depth, true) || !r.Bool("sliced", node.sliced) || !r.Colour("colour", node.colour) ||
          !r.String("caption", node.text) || !r.TextId("captionId", node.textId) ||
          !r.Optional("captionDepth", node.captionDepth) || !r.Optional("captionSize", node.captionSize) ||
          !r.Colour("captionColour", node.captionColour) || !r.Vector3("captionAt", captionAt) ||
          !ReadOptionalVector2(r, "captionBox", node.captionBox)) {
        return false;
      }
      // Vector3 fills a plain vector, so the presence of the field is carried over by hand;
      // otherwise a button without it would have its caption moved to 0.
      if (r.Has("captionAt")) node.captionAt = captionAt;
      return true;
    }
    case Node::Kind::Blocker:
      return r.Number("depth", node.depth, true) && r.Number("alpha", node.alpha);
    case Node::Kind::Anchor:
      return r.Choice("edge", kPivots, node.edge, true);
  }
  return false;
}

bool ReadComponents(UiFieldReader& r, Node& node) {
  const Json* list = r.Field("components");
  if (!list) return true;
  if (!list->is_array()) return r.Fail("\"components\" must be an array");
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& c = (*list)[i];
    // Only the shape is checked here. Whether the type exists is found out when the node is built,
    // so a component may be registered after the file was read.
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      return r.Fail("component " + std::to_string(i) + " must be an object with a \"type\"");
    }
    UiTemplateComponent component{c["type"].get<std::string>(), c};
    component.fields.erase("type");
    node.components.push_back(std::move(component));
  }
  return true;
}

// The root of `file` read for a "use": its children and components join `node`'s.
bool ReadUse(UiFieldReader& r, const std::string& path, Node& node, std::string& error, int useDepth) {
  std::string used;
  if (!r.String("use", used)) return false;
  if (used.empty()) return true;
  // The file first read is at depth 0 and may start a chain of 8 further files. A file that uses
  // itself is read nine times, at depths 0 to 8, and then refused.
  if (useDepth >= kMaxUseDepth)
    return r.Fail("\"use\" of \"" + used + "\" goes " + std::to_string(kMaxUseDepth) +
                  " files deep: a file uses itself?");
  std::optional<std::string> text = engine::Resources::LoadText(used);
  if (!text) return r.Fail("\"use\": no such template file \"" + used + "\"");
  Json json;
  if (engine::JsonResult parsed = engine::ParseJson(*text, json); !parsed) {
    error = used + ": " + parsed.error;
    return false;
  }
  // Read as a root, index -1, with `used` as the file name, so a fault inside it is told by that
  // file and by the path within it.
  Node usedRoot;
  if (!ReadNode(json, used, "", -1, usedRoot, error, useDepth + 1)) return false;
  // The using node's own layer wins, and its own components and children come before the merged
  // ones. Scale, rotation and active state of the used root are not taken over. Paths named by the
  // merged components are looked up from the root of the template being built, not from the used
  // file's root.
  if (usedRoot.layer && !node.layer) node.layer = usedRoot.layer;
  for (UiTemplateComponent& c : usedRoot.components) node.components.push_back(std::move(c));
  // Children keep their paths under this node.
  for (Node& child : usedRoot.children) node.children.push_back(std::move(child));
  (void)path;
  return true;
}

// `index` is the node's place among its parent's children, -1 for the root.
bool ReadNode(const Json& json, const std::string& file, const std::string& parentPath, int index, Node& node,
              std::string& error, int useDepth) {
  const bool isRoot = index < 0;
  const std::string parentName = parentPath.empty() ? std::string("(root)") : parentPath;
  // Until the node's name is known it is told by its place.
  std::string where = isRoot ? file + ": node \"(root)\""
                             : file + ": child " + std::to_string(index) + " of node \"" + parentName + "\"";
  if (!json.is_object()) {
    error = where + ": a node must be an object";
    return false;
  }
  // The reader writes into the caller's `error`, so a fault deep in the tree needs no copying on
  // the way up.
  UiFieldReader r(json, where, error);
  std::string kind = "child";
  if (!r.String("kind", kind)) return false;
  std::string path = parentPath;
  if (!isRoot) {
    if (kind == "blocker") {
      // Fixed, because BuildNode finds the blocker again under this name. A "name" in the file is
      // not asked for and so is refused as an unknown field.
      node.name = "Blocker";
    } else {
      if (!r.String("name", node.name, true)) return false;
      // Object paths are split at "/", so a name that contains one could not be found again.
      if (node.name.empty() || node.name.find('/') != std::string::npos) {
        return r.Fail("bad name \"" + node.name + "\"");
      }
    }
    path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    r.SetWhere(file + ": node \"" + path + "\"");
  }
  // Kept for the build, where a fault in a component is still told by file and node.
  node.where = r.Where();
  static const std::pair<const char*, Node::Kind> kinds[] = {
      {"child", Node::Kind::Child},   {"sprite", Node::Kind::Sprite},   {"label", Node::Kind::Label},
      {"button", Node::Kind::Button}, {"blocker", Node::Kind::Blocker}, {"anchor", Node::Kind::Anchor}};
  bool found = false;
  for (const auto& entry : kinds) {
    if (kind == entry.first) {
      node.kind = entry.second;
      found = true;
    }
  }
  if (!found) return r.Fail("unknown widget kind \"" + kind + "\"");
  if (isRoot && node.kind != Node::Kind::Child) return r.Fail("the root is the template's own object: no kind");

  // The root and a blocker take no position, so "at" on either ends as an unknown field.
  if (!isRoot && node.kind != Node::Kind::Blocker && !r.Vector3("at", node.at)) return false;
  if (r.Has("scale")) {
    // Starts at 1 so that a scale given with two numbers keeps z at 1.
    engine::Vector3 scale(1, 1, 1);
    if (!r.Vector3("scale", scale, true)) return false;
    node.scale = scale;
  }
  if (const Json* rotation = r.Field("rotation")) {
    engine::Vector3 angles;
    // A single number turns the node in its plane: 90 means (0, 0, 90).
    if (rotation->is_number()) {
      if (!r.Number("rotation", angles.z, true)) return false;
    } else if (!r.Vector3("rotation", angles, true)) {
      return false;
    }
    node.rotation = angles;
  }
  if (!r.Optional("layer", node.layer) || !r.Bool("active", node.active) || !ReadKindFields(r, node) ||
      !ReadComponents(r, node)) {
    return false;
  }
  if (const Json* repeat = r.Field("repeat")) {
    // Copies are told apart by a number after the name, which the root and a blocker do not have.
    if (isRoot || node.kind == Node::Kind::Blocker) return r.Fail("only a named node repeats");
    std::string repeatError;
    UiFieldReader rr(*repeat, node.where + ": \"repeat\"", repeatError);
    if (!repeat->is_object() || !rr.Number("count", node.repeat, true) || !rr.Vector3("step", node.step) ||
        !rr.NoStrayFields()) {
      // As with "fill", the node's place is cut from the nested message because r.Fail adds it
      // again.
      return r.Fail(repeat->is_object() ? repeatError.substr(node.where.size() + 2) : "\"repeat\" must be an object");
    }
    if (node.repeat < 1 || node.repeat > 100) return r.Fail("\"repeat\" count must be 1 to 100");
  }

  if (const Json* children = r.Field("children")) {
    if (!children->is_array()) return r.Fail("\"children\" must be an array");
    for (size_t i = 0; i < children->size(); ++i) {
      Node built;
      // Children belong to the same file, so the depth stays the same; it counts files, not levels
      // of nodes. One bad child refuses the whole file.
      if (!ReadNode((*children)[i], file, path, static_cast<int>(i), built, error, useDepth)) return false;
      node.children.push_back(std::move(built));
    }
  }
  // After the node's own children, so that the merged ones are added behind them.
  if (!ReadUse(r, path, node, error, useDepth)) return false;
  return r.NoStrayFields();
}

void Translate(engine::Label& label, const Node& node) {
  // Comes after the label was made, as the caption id takes the place of a literal text; the file
  // cannot give both.
  if (node.textId) Translated(&label, *node.textId);
}

void StyleLabel(engine::Label& l, const Node& node) {
  if (node.pivot) l.SetPivot(static_cast<engine::Pivot>(*node.pivot));
  if (node.align) l.SetAlignment(static_cast<engine::LabelAlignment>(*node.align));
  if (node.box) {
    l.SetDimensions(static_cast<int>(node.box->x), static_cast<int>(node.box->y));
    // A box shrinks its text by default. An "overflow" in the file is applied below and replaces
    // this, so the two steps must keep their order.
    l.SetOverflow(engine::LabelOverflow::ShrinkContent);
  }
  if (node.overflow) {
    // In the order of the words ReadLabelFields accepts; both lists have to change together.
    static constexpr engine::LabelOverflow kinds[] = {
        engine::LabelOverflow::ShrinkContent, engine::LabelOverflow::ClampContent, engine::LabelOverflow::ResizeFreely,
        engine::LabelOverflow::ResizeHeight};
    l.SetOverflow(kinds[*node.overflow]);
  }
  if (node.maxLines > 0) l.SetMaxLineCount(node.maxLines);
  if (node.spacingY) l.SetSpacingY(*node.spacingY);
  if (node.outline || node.shadow) {
    // A label has one effect, either outline or shadow; ReadKindFields has already refused a node
    // with both.
    l.SetEffectStyle(node.outline ? engine::TextEffect::Outline : engine::TextEffect::Shadow);
    l.SetEffectColor(node.outline ? *node.outline : *node.shadow);
  }
  if (node.effectDistance) l.SetEffectDistance(*node.effectDistance);
}

void StyleSprite(engine::Sprite& s, const Node& node) {
  if (node.atlas != CommonAtlas) s.SetAtlas(node.atlas);
  if (node.colour) s.SetColor(*node.colour);
  if (node.pivot) s.SetPivot(static_cast<engine::Pivot>(*node.pivot));
  if (node.flip) s.SetFlip(static_cast<engine::SpriteFlip>(node.flip));
  if (node.fillDirection) {
    s.SetType(engine::SpriteType::Filled);
    s.SetFillDirection(static_cast<engine::FillDirection>(*node.fillDirection));
    s.SetFillAmount(node.fillAmount);
    s.SetFillOrigin(node.fillOrigin);
    s.SetInvertFill(node.fillInvert);
  }
}

// `name` and `at` come as arguments and not from the node, because the copies of a repeated node
// differ in just these two. Children, components, scale and rotation are left to BuildInto.
engine::GameObject* BuildNode(const Node& node, const char* name, engine::Vector3 at, engine::GameObject& parent) {
  engine::GameObject* object = nullptr;
  switch (node.kind) {
    case Node::Kind::Child:
      object = Child(parent, name, at);
      break;
    case Node::Kind::Sprite: {
      engine::Sprite* s =
          SpriteChild(parent, name, node.sprite.c_str(), node.width, node.height, node.depth, at, node.sliced);
      StyleSprite(*s, node);
      object = s->GetGameObject();
      break;
    }
    case Node::Kind::Label: {
      engine::Label* l = LabelChild(parent, name, node.text, node.fontSize, node.depth, at,
                                    node.colour.value_or(engine::Color::White()));
      StyleLabel(*l, node);
      Translate(*l, node);
      object = l->GetGameObject();
      break;
    }
    case Node::Kind::Button: {
      engine::Button* b =
          ButtonChild(parent, name, node.sprite.c_str(), node.width, node.height, node.depth, at, node.text);
      object = b->GetGameObject();
      auto* s = object->GetComponent<engine::Sprite>();
      if (node.atlas != CommonAtlas) s->SetAtlas(node.atlas);
      // ButtonChild has no argument for this, so the plain type is set afterwards.
      if (!node.sliced) s->SetType(engine::SpriteType::Simple);
      if (node.colour) s->SetColor(*node.colour);
      // The caption is the child named "Label" that ButtonChild makes.
      engine::Label* caption = object->GetTransform()->Find("Label")->GetGameObject()->GetComponent<engine::Label>();
      if (node.captionDepth) caption->SetDepth(*node.captionDepth);
      if (node.captionSize) caption->SetFontSize(*node.captionSize);
      if (node.captionColour) caption->SetColor(*node.captionColour);
      if (node.captionAt) caption->GetTransform()->SetLocalPosition(*node.captionAt);
      if (node.captionBox) {
        caption->SetDimensions(static_cast<int>(node.captionBox->x), static_cast<int>(node.captionBox->y));
        caption->SetOverflow(engine::LabelOverflow::ShrinkContent);
      }
      Translate(*caption, node);
      break;
    }
    case Node::Kind::Blocker:
      Blocker(parent, node.depth, node.alpha);
      // Looked up by name because the object is needed for the node's children and components.
      // `name` and `at` are not used for this kind.
      object = parent.GetTransform()->Find("Blocker")->GetGameObject();
      break;
    case Node::Kind::Anchor:
      object = BFUIWidgetAnchorController::CreateEdgeAnchor(parent, name, static_cast<engine::Pivot>(node.edge));
      // The anchor is made first and then moved, so "at" is its local position under the parent.
      object->GetTransform()->SetLocalPosition(at);
      break;
  }
  return object;
}

// Goes on after a fault so that the remaining components are still attached, and reports the first
// one.
bool AddComponents(const Node& node, engine::GameObject& object, std::string& error) {
  bool ok = true;
  for (const UiTemplateComponent& c : node.components) {
    auto& factories = Factories();
    auto it = factories.find(c.type);
    std::string fault;
    UiFieldReader r(c.fields, node.where + ": component \"" + c.type + "\"", fault);
    if (it == factories.end()) {
      r.Fail("no such component");
    } else if (it->second(object, r)) {
      // Checked only after success; after a failure the factory may not have asked for all its
      // fields, and known ones would look unknown.
      r.NoStrayFields();
    }
    // The text decides, not the factory's result: a factory that returns false must have called
    // Fail for it to count.
    if (!fault.empty()) {
      if (ok) error = fault;
      ok = false;
    }
  }
  return ok;
}

// Makes the children of `node` under `object`, each with its whole subtree, and then adds the
// node's own components. A fault does not stop the build; the result is as complete as it can be,
// and `error` holds the first one.
bool BuildInto(const Node& node, engine::GameObject& object, std::string& error) {
  if (node.scale) object.GetTransform()->SetLocalScale(*node.scale);
  if (node.rotation) object.GetTransform()->SetLocalEulerAngles(*node.rotation);
  if (node.layer) Layer(object, *node.layer);
  bool ok = true;
  for (const Node& child : node.children) {
    const int copies = child.repeat > 0 ? child.repeat : 1;
    for (int i = 0; i < copies; ++i) {
      const std::string name = child.repeat > 0 ? child.name + std::to_string(i) : child.name;
      // With "at" [0, 0], "step" [0, -80] and a count of 3, a node "Row" becomes Row0 at y 0, Row1
      // at -80 and Row2 at -160.
      engine::GameObject* built = BuildNode(child, name.c_str(), child.at + child.step * static_cast<float>(i), object);
      std::string childError;
      // BuildInto stands before `ok` in the test so that later children are still built after a
      // fault.
      if (!BuildInto(child, *built, childError) && ok) {
        error = childError;
        ok = false;
      }
    }
  }
  // Components go on once the whole subtree stands, so that they can find what they name.
  std::string componentError;
  if (!AddComponents(node, object, componentError) && ok) {
    error = componentError;
    ok = false;
  }
  // Last, so the children and components are put on before the object is switched off.
  if (!node.active) object.SetActive(false);
  return ok;
}

}  // namespace

UiTemplateFile::UiTemplateFile(std::unique_ptr<UiTemplateNode> root) : m_Root(std::move(root)) {}
// Defined here, where UiTemplateNode is complete: the unique_ptr needs the full type to delete it.
UiTemplateFile::~UiTemplateFile() = default;

std::shared_ptr<const UiTemplateFile> UiTemplateFile::Parse(std::string_view text, std::string_view file,
                                                            std::string& error) {
  Json json;
  if (engine::JsonResult parsed = engine::ParseJson(text, json); !parsed) {
    error = std::string(file) + ": " + parsed.error;
    return nullptr;
  }
  auto root = std::make_unique<UiTemplateNode>();
  // An empty parent path and index -1 mark the root. On failure the partly read tree is dropped,
  // so a caller gets a whole tree or nullptr.
  if (!ReadNode(json, std::string(file), "", -1, *root, error, 0)) return nullptr;
  return std::make_shared<const UiTemplateFile>(std::move(root));
}

std::shared_ptr<const UiTemplateFile> UiTemplateFile::Load(std::string_view file, std::string& error) {
  std::optional<std::string> text = engine::Resources::LoadText(file);
  if (!text) {
    error = std::string(file) + ": no such template file";
    return nullptr;
  }
  // Every start (and every test's) registers the same files: read each text once. Keyed by the
  // text as well, so an edited file or another content folder is read afresh. A file that uses
  // others is read afresh each time, since they may change on their own.
  static std::map<std::pair<std::string, std::string>, std::shared_ptr<const UiTemplateFile>, std::less<>> cache;
  // Looks for the word anywhere in the text. A match that is not a field costs no more than
  // another read.
  const bool cacheable = text->find("\"use\"") == std::string::npos;
  std::pair<std::string, std::string> key{std::string(file), *text};
  if (cacheable) {
    if (auto it = cache.find(key); it != cache.end()) return it->second;
  }
  std::shared_ptr<const UiTemplateFile> tree = Parse(*text, file, error);
  if (tree && cacheable) {
    // Bounds the cache, as edited texts would add new entries. Dropping it does not harm
    // registered templates, since they hold their trees by shared_ptr. A failed read is not
    // stored.
    if (cache.size() > 512) cache.clear();
    cache.emplace(std::move(key), tree);
  }
  return tree;
}

bool UiTemplateFile::Build(engine::GameObject& root, std::string* error) const {
  std::string fault;
  // The former root is put back afterwards, so a template built while another is under way does
  // not change where the outer one looks up its names.
  engine::GameObject* outer = std::exchange(BuildRoot(), &root);
  const bool ok = BuildInto(*m_Root, root, fault);
  BuildRoot() = outer;
  // Written on success too, and then empty.
  if (error) *error = fault;
  return ok;
}

// Reads the file now and builds it later, whenever the engine calls the registered function. A
// file that does not parse leaves `path` unregistered and returns false; a fault found while
// building is logged at that point.
bool RegisterUiTemplateFile(std::string_view file, std::string_view path,
                            std::function<void(engine::GameObject& root)> behaviour) {
  std::string error;
  std::shared_ptr<const UiTemplateFile> tree = UiTemplateFile::Load(file, error);
  if (!tree) {
    engine::LogError("template \"{}\" not registered: {}", path, error);
    return false;
  }
  return engine::Resources::RegisterTemplate(
      path, [tree, path = std::string(path), behaviour = std::move(behaviour)](engine::GameObject& root) {
        std::string fault;
        if (!tree->Build(root, &fault)) engine::LogError("template \"{}\": {}", path, fault);
        // Runs even after a build fault, on whatever was built, and after all nodes and
        // components, so it can look them up by path.
        if (behaviour) behaviour(root);
      });
}

}  // namespace bf_widgets
