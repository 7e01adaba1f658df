// The loading screen's templates: each picture is a tinted backdrop with the drawn loading
// picture, its title, a progress bar and the version line.
#include <string>
#include <string_view>

#include <SDL.h>

#include "engine/core/resources.h"

#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture_widget.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/toolkit/ui_loading.h"
#include "game/toolkit/ui_text_ids.h"
#include "game/toolkit/ui_text_translation.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// A plain white texture to tint: the pictures need no atlas.
const std::shared_ptr<engine::Texture>& White() {
  static const std::shared_ptr<engine::Texture> white = [] {
    auto t = engine::Texture::Create(2, 2, "loading_white");
    if (t && t->Surface()) SDL_FillRect(t->Surface(), nullptr, 0xFFFFFFFFu);
    if (t) t->MarkChanged();
    return t;
  }();
  return white;
}

engine::TextureWidget* Rect(engine::GameObject& parent, const char* name, int w, int h, engine::Color color, int depth,
                            engine::Vector3 at = {0, 0, 0}) {
  engine::GameObject* o = parent.CreateChild(name);
  o->SetLayer(engine::kUiLayer);
  o->GetTransform()->SetLocalPosition(at);
  auto* widget = o->AddComponent<engine::TextureWidget>();
  widget->SetTexture(White());
  widget->SetDimensions(w, h);
  widget->SetColor(color);
  widget->SetDepth(depth);
  return widget;
}

engine::Label* Text(engine::GameObject& parent, const char* name, const std::string& text, int size, engine::Vector3 at,
                    int depth) {
  engine::GameObject* o = parent.CreateChild(name);
  o->SetLayer(engine::kUiLayer);
  o->GetTransform()->SetLocalPosition(at);
  auto* label = o->AddComponent<engine::Label>();
  label->SetFontSize(size);
  label->SetOverflow(engine::LabelOverflow::ResizeFreely);
  label->SetText(text);
  label->SetDepth(depth);
  return label;
}

engine::Sprite* Picture(engine::GameObject& parent, const char* name, std::string_view atlas, const char* sprite, int w,
                        int h, int depth, engine::Vector3 at = {0, 0, 0}) {
  engine::GameObject* o = parent.CreateChild(name);
  o->SetLayer(engine::kUiLayer);
  o->GetTransform()->SetLocalPosition(at);
  auto* widget = o->AddComponent<engine::Sprite>();
  widget->SetAtlas(atlas);
  widget->SetSpriteName(sprite);
  widget->SetDimensions(w, h);
  widget->SetDepth(depth);
  return widget;
}

constexpr std::string_view kSplashAtlas = "Atlas/Splash/Splash";
constexpr std::string_view kCommonAtlas = "Atlas/UI/Common";

void BuildPicture(engine::GameObject& root, const std::string& title, uint32_t titleId, engine::Color backdrop) {
  root.SetLayer(engine::kUiLayer);
  auto* picture = root.AddComponent<BFUILoadingObject>();
  Rect(root, "Backdrop", kWidth, kHeight, backdrop, 10);
  Picture(root, "Picture", kSplashAtlas, "loading_picture", 512, 320, 11, {0, 160, 0});
  engine::Label* titleLabel = Text(root, "Title", title, 48, {0, -120, 0}, 12);
  if (titleId != 0) {
    // In the player's language once the texts are loaded; the English title stands before that.
    auto* translation = titleLabel->GetGameObject()->AddComponent<BFUITextTranslation>();
    translation->m_UpdateAtEnable = true;
    translation->SetTranslationUID(titleId);
  }
  engine::GameObject* barObject = root.CreateChild("LoadProgressBar");
  barObject->SetLayer(engine::kUiLayer);
  barObject->GetTransform()->SetLocalPosition({0, -400, 0});
  engine::Sprite* back = Picture(*barObject, "Back", kCommonAtlas, "bar_back", 560, 28, 13);
  back->SetType(engine::SpriteType::Sliced);
  engine::Sprite* fill = Picture(*barObject, "Fill", kCommonAtlas, "bar_fill", 560, 28, 14);
  // Sliced and pinned at its left end, the fill grows rightward with both rounded ends whole (a
  // filled sprite would stretch its left cap into a long taper).
  fill->SetType(engine::SpriteType::Sliced);
  fill->SetPivot(engine::Pivot::Left);
  auto* bar = barObject->AddComponent<engine::ProgressBar>();
  bar->SetForeground(fill);
  bar->SetBackground(back);
  picture->m_LoadProgressBar = bar;
  picture->m_VersionLabel = Text(root, "Version", "version", 24, {0, -600, 0}, 12);
}

}  // namespace

void BFUILoading::RegisterTemplates() {
  engine::Resources::RegisterTemplate(TemplatePath, [](engine::GameObject& root) {
    root.SetLayer(engine::kUiLayer);
    auto* screen = root.AddComponent<BFUILoading>();
    auto* panel = root.AddComponent<engine::Panel>();
    panel->SetDepth(1000);
    engine::GameObject* pre = root.CreateChild("PreLoading");
    pre->SetLayer(engine::kUiLayer);
    // Beneath the pictures: it covers the switch until the runtime layer shows its picture, and
    // never hides that picture while the next scene loads.
    Rect(*pre, "Cover", kWidth, kHeight, engine::Color(0, 0, 0, 1), 5);
    engine::GameObject* runtime = root.CreateChild("RuntimeLoading");
    runtime->SetLayer(engine::kUiLayer);
    engine::GameObject* pictureParent = runtime->CreateChild("LoadingObject");
    pictureParent->SetLayer(engine::kUiLayer);
    screen->m_PreLoadingGroup = pre;
    screen->m_RuntimeLoadingGruop = runtime;
    screen->m_LoadingObjectParent = pictureParent;
  });
  const struct {
    const char* path;
    const char* title;
    uint32_t titleId;
    engine::Color color;
  } pictures[] = {
      {LogoLoadingPath, "VELMIRA", 0, engine::Color(0.1f, 0.1f, 0.2f, 1)},
      {"Prefab/UI/Loading/Loading_Intro", "Welcome", bf_text::LoadingWelcome, engine::Color(0.35f, 0.2f, 0.55f, 1)},
      {"Prefab/UI/Loading/Loading_FieldToSingle", "To the stage", bf_text::LoadingToStage,
       engine::Color(0.2f, 0.5f, 0.3f, 1)},
      {"Prefab/UI/Loading/Loading_SingleToField", "Back to the town", bf_text::LoadingToLobby,
       engine::Color(0.2f, 0.35f, 0.6f, 1)},
  };
  for (const auto& p : pictures) {
    const std::string title = p.title;
    const uint32_t titleId = p.titleId;
    const engine::Color color = p.color;
    engine::Resources::RegisterTemplate(
        p.path, [title, titleId, color](engine::GameObject& root) { BuildPicture(root, title, titleId, color); });
  }
}
