/*
 * Builds a still title picture from UI objects: a gradient backdrop, a framed window with two
 * labels, and a row of three icons. Everything hangs from one root, and the sprites share a single
 * atlas that is loaded once. The root is not handed back to the caller.
 */
#include "app/startup_screen.h"

#include "engine/core/engine.h"
#include "engine/render/atlas.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"

using namespace engine;

void ShowStartupScreen(Engine&) {
  GameObject* root = CreateUiRoot("Startup UI Root");
  // Keeps the whole tree through scene loads; otherwise loading the next scene would take the
  // title away with the old one.
  Object::DontDestroyOnLoad(root);
  auto atlas = Atlases::Load("Atlas/UI/Common");

  GameObject* back = root->CreateChild("Background");
  auto* backSprite = back->AddComponent<Sprite>();
  backSprite->SetAtlas(atlas);
  backSprite->SetSpriteName("white");
  backSprite->SetDimensions(720, 1280);
  backSprite->SetGradient(true, Color(0.25f, 0.45f, 0.75f, 1), Color(0.08f, 0.12f, 0.3f, 1));
  // The lowest depth in the tree, so the backdrop stays behind the icons, which hang from the same
  // root at depth 3.
  backSprite->SetDepth(-10);

  GameObject* window = root->CreateChild("Title Panel");
  window->AddComponent<Panel>()->SetDepth(1);
  auto* frame = window->AddComponent<Sprite>();
  frame->SetAtlas(atlas);
  frame->SetSpriteName("panel_frame");
  frame->SetType(SpriteType::Sliced);
  frame->SetDimensions(560, 300);
  window->GetTransform()->SetLocalPosition({0, 120, 0});

  GameObject* title = window->CreateChild("Title");
  auto* label = title->AddComponent<Label>();
  label->SetText("Velmira");
  label->SetFontSize(88);
  label->SetOverflow(LabelOverflow::ResizeFreely);
  label->SetGradient(true, Color(1, 0.95f, 0.7f, 1), Color(1, 0.7f, 0.25f, 1));
  label->SetEffectStyle(TextEffect::Outline8);
  label->SetEffectColor(Color(0.25f, 0.12f, 0.05f, 1));
  label->SetEffectDistance({3, 3});
  label->SetDepth(2);
  title->GetTransform()->SetLocalPosition({0, 30, 0});

  GameObject* sub = window->CreateChild("Subtitle");
  auto* subLabel = sub->AddComponent<Label>();
  subLabel->SetText("A tile-matching puzzle");
  subLabel->SetFontSize(30);
  subLabel->SetOverflow(LabelOverflow::ResizeFreely);
  subLabel->SetEffectStyle(TextEffect::Shadow);
  subLabel->SetEffectDistance({2, 2});
  subLabel->SetDepth(2);
  sub->GetTransform()->SetLocalPosition({0, -70, 0});

  GameObject* icons = root->CreateChild("Icons");
  icons->GetTransform()->SetLocalPosition({0, -200, 0});
  const char* names[] = {"icon_heart", "icon_gold", "icon_star"};
  for (int i = 0; i < 3; ++i) {
    GameObject* icon = icons->CreateChild(names[i]);
    auto* s = icon->AddComponent<Sprite>();
    s->SetAtlas(atlas);
    s->SetSpriteName(names[i]);
    // Comes after the atlas and the sprite name, because the size is taken from the chosen
    // picture.
    s->MakePixelPerfect();
    s->SetDepth(3);
    // Centres the row on its parent: i = 0, 1, 2 gives x = -120, 0, 120.
    icon->GetTransform()->SetLocalPosition({(i - 1) * 120.0f, 0, 0});
    icon->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});
  }
  // Runs last because it walks the tree as it stands; a child added after this call would not get
  // the UI layer.
  SetLayerRecursive(root, kUiLayer);
}
