/*
 * Builds UI objects step by step: Child makes the bare object on the UI layer, AddSprite gives it
 * an image, and the larger helpers combine these two with a label, a collider or a colour. The
 * helpers that return something hand back the object or component just made, so the caller can go
 * on configuring it. No state is kept between calls.
 */
#include "game/toolkit/widget_builders.h"

#include "engine/core/game_object.h"
#include "engine/input/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/toolkit/button_color.h"

namespace bf_widgets {

engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vector3 at) {
  engine::GameObject* o = parent.CreateChild(name);
  o->SetLayer(engine::kUiLayer);
  o->GetTransform()->SetLocalPosition(at);
  return o;
}

engine::Sprite* AddSprite(engine::GameObject& object, const char* sprite, int width, int height, int depth,
                          bool sliced) {
  auto* s = object.AddComponent<engine::Sprite>();
  s->SetAtlas(CommonAtlas);
  s->SetSpriteName(sprite);
  s->SetType(sliced ? engine::SpriteType::Sliced : engine::SpriteType::Simple);
  s->SetDimensions(width, height);
  s->SetDepth(depth);
  return s;
}

engine::Sprite* SpriteChild(engine::GameObject& parent, const char* name, const char* sprite, int width, int height,
                            int depth, engine::Vector3 at, bool sliced) {
  return AddSprite(*Child(parent, name, at), sprite, width, height, depth, sliced);
}

engine::Label* LabelChild(engine::GameObject& parent, const char* name, const std::string& text, int size, int depth,
                          engine::Vector3 at, engine::Color color) {
  auto* l = Child(parent, name, at)->AddComponent<engine::Label>();
  l->SetFontSize(size);
  l->SetOverflow(engine::LabelOverflow::ResizeFreely);
  l->SetText(text);
  l->SetDepth(depth);
  l->SetColor(color);
  return l;
}

engine::Button* ButtonChild(engine::GameObject& parent, const char* name, const char* sprite, int width, int height,
                            int depth, engine::Vector3 at, const std::string& caption) {
  engine::GameObject* o = Child(parent, name, at);
  AddSprite(*o, sprite, width, height, depth, true);
  // Added after the sprite, because the collider is fitted to the widget on the same object.
  o->AddComponent<engine::BoxCollider>()->FitToWidget();
  auto* b = o->AddComponent<BFUIButtonColor>();
  b->SetDuration(0);
  // One depth above the sprite so that the text is drawn over it: a button at depth 5 has its
  // caption at 6. An empty caption still creates the "Label" child.
  LabelChild(*o, "Label", caption, 26, depth + 1);
  return b;
}

void Blocker(engine::GameObject& parent, int depth, float alpha) {
  engine::GameObject* o = Child(parent, "Blocker");
  engine::Sprite* s = AddSprite(*o, "white", 1440, 2560, depth);
  s->SetColor(engine::Color(0, 0, 0, alpha));
  // Touches are stopped by this collider, so alpha changes only how dark the layer looks.
  o->AddComponent<engine::BoxCollider>()->FitToWidget();
}

void Layer(engine::GameObject& object, int depth) { object.AddComponent<engine::Panel>()->SetDepth(depth); }

}  // namespace bf_widgets
