// Object templates of the pause, failed and clear popups, drawn from the common atlas.
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/screens/ingame/character_model_object.h"
#include "game/screens/ingame/ingame_popups.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_templates.h"
#include "game/toolkit/translated_label.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/ui_text_ids.h"
#include "game/toolkit/widget_builders.h"

using namespace bf_widgets;

namespace {

const engine::Color Gold(1.0f, 0.88f, 0.45f, 1);

template <typename Builder>
void Register(BFPopupType type, Builder build) {
  engine::Resources::RegisterTemplate(BFPopupPrefabRegistry().PathOf(type), [build](engine::GameObject& root) {
    build(root);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

constexpr const char* kPauseFile = "ui/popups/ingame_pause.json";

// The window grows in as the popup opens (the popup plays it).
void ScaleIn(engine::GameObject& window, bool realTime) {
  auto* scale = window.AddComponent<engine::TweenScale>();
  scale->SetFrom({0.85f, 0.85f, 1});
  scale->SetTo({1, 1, 1});
  scale->SetDuration(0.15f);
  scale->SetIgnoreTimeScale(realTime);
  scale->SetEnabled(false);
}

engine::GameObject* Window(engine::GameObject& root, int width, int height, bool realTime) {
  Layer(root, BFPopupTemplates::PopupDepth);
  Blocker(root, 0);
  engine::GameObject* window = Child(root, "Window");
  AddSprite(*window, "panel_frame", width, height, 1, true);
  ScaleIn(*window, realTime);
  return window;
}

engine::GameObject* Missions(engine::GameObject& parent, float y) {
  engine::GameObject* row = Child(parent, "Missions", {0, y, 0});
  SpriteChild(*row, "Back", "panel_plain", 460, 120, 2, {}, true)->SetColor(engine::Color(0.85f, 0.8f, 0.7f, 1));
  row->AddComponent<BFUIMissionIconGroup>();
  return row;
}

// The pause popup's tree is a data file; this adds its behaviour.
void PauseBehaviour(engine::GameObject& root) {
  root.AddComponent<BFPopup_IngamePause>();
  engine::Transform* window = root.GetTransform()->Find("Window");
  engine::Transform* missions = root.GetTransform()->Find("Window/Missions");
  if (!window || !missions) {
    engine::LogError("{}: the pause popup needs \"Window\" and \"Window/Missions\"", kPauseFile);
  } else {
    ScaleIn(*window->GetGameObject(), true);
    missions->GetGameObject()->AddComponent<BFUIMissionIconGroup>();
  }
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

void BuildFailed(engine::GameObject& root) {
  root.AddComponent<BFPopup_IngameFailed>();
  engine::GameObject* window = Window(root, 600, 800, false);
  Translated(LabelChild(*window, "Title", "", 44, 3, {0, 340, 0}, Gold), bf_text::OutOfMoves);
  const std::tuple<const char*, engine::Color> levels[] = {{"Normal", engine::Color::White()},
                                                           {"Hard", engine::Color(1, 0.5f, 0.45f, 1)},
                                                           {"Daily", engine::Color(0.55f, 0.85f, 1, 1)}};
  for (auto [name, colour] : levels) LabelChild(*Child(*window, name), "Level", "", 30, 3, {0, 280, 0}, colour);
  Missions(*window, 160);
  engine::Button* cont = ButtonChild(*window, "Continue", "button_green", 360, 110, 4, {0, -20, 0});
  cont->GetGameObject()->GetTransform()->Find("Label")->GetGameObject()->SetActive(false);
  LabelChild(*cont->GetGameObject(), "Moves", "+5", 40, 6, {-110, 0, 0});
  engine::GameObject* gold = Child(*cont->GetGameObject(), "Gold", {60, 0, 0});
  SpriteChild(*gold, "Icon", "icon_gold", 48, 48, 6, {-40, 0, 0});
  LabelChild(*gold, "Cost", "0", 34, 6, {30, 0, 0});
  LabelChild(*gold, "Cost2", "", 1, 6)->GetGameObject()->SetActive(false);
  engine::GameObject* ticket = Child(*cont->GetGameObject(), "Ticket", {60, 0, 0});
  SpriteChild(*ticket, "Icon", "icon_star", 48, 48, 6, {-40, 0, 0});
  LabelChild(*ticket, "Count", "0", 34, 6, {30, 0, 0});
  TranslatedCaption(ButtonChild(*window, "Retry", "button_grey", 260, 90, 4, {0, -180, 0}), bf_text::Retry);
  TranslatedCaption(ButtonChild(*window, "GiveUp", "button_grey", 200, 70, 4, {0, -300, 0}), bf_text::GiveUp);
}

// The quest the clear advanced: its icon and its bar.
void BuildClearQuestItem(engine::GameObject& root) {
  auto* item = root.AddComponent<BFPopup_IngameClearQuestItem>();
  engine::GameObject* scale = Child(root, "IconScale", {-200, 0, 0});
  item->m_QuestIconScaleTrransform = scale;
  item->m_QuestIconShadowSprite = SpriteChild(*scale, "Shadow", "icon_star", 56, 56, 4);
  item->m_QuestIconSprite = SpriteChild(*scale, "Icon", "icon_star", 56, 56, 5);
  engine::GameObject* bar = Child(root, "Bar", {40, 0, 0});
  AddSprite(*bar, "bar_back", 360, 26, 4, true);
  engine::Sprite* fill = SpriteChild(*bar, "Fill", "bar_fill", 354, 20, 5);
  fill->SetType(engine::SpriteType::Filled);
  fill->SetFillDirection(engine::FillDirection::Horizontal);
  engine::Label* label = LabelChild(*bar, "Label", "", 20, 6);
  item->m_Slider = fill;
  item->m_SliderLabel = label;
  auto* animation = bar->AddComponent<BFSliderValueAnimation>();
  animation->m_Slider = fill;
  animation->m_Label = label;
  item->m_SliderAnimation = animation;
  item->m_CompleteGroup =
      Translated(LabelChild(root, "Complete", "", 24, 6, {250, 0, 0}, Gold), bf_text::Done)->GetGameObject();
  engine::Sprite* mark = SpriteChild(root, "CompleteMark", "check", 36, 36, 6, {-170, -20, 0});
  mark->SetAtlas("Atlas/UI/IngameEnter");
  item->m_CompleteGroup2 = mark->GetGameObject();
  root.SetActive(false);
}

void BuildClear(engine::GameObject& root) {
  root.AddComponent<BFPopup_IngameClearNew>();
  engine::GameObject* window = Window(root, 600, 800, false);
  Translated(LabelChild(*window, "Title", "", 48, 3, {0, 330, 0}, Gold), bf_text::StageClear);
  // The popup's own character cheers at the left, clear of the screen's top bar (the popup puts
  // her there); what the clear brought stands at the right.
  Child(*window, "Character", {-150, 160, 0})->GetTransform()->SetLocalScale({1.6f, 1.6f, 1});
  engine::GameObject* stars = Child(*window, "Stars", {140, 215, 0});
  SpriteChild(*stars, "Icon", "icon_star", 84, 84, 4, {-55, 0, 0});
  SpriteChild(*stars, "Icon2", "icon_star", 84, 84, 4, {55, 0, 0});
  LabelChild(*stars, "Count", "0", 36, 5, {0, -66, 0});
  engine::GameObject* gold = Child(*window, "Gold", {140, 75, 0});
  SpriteChild(*gold, "Icon", "icon_gold", 56, 56, 4, {-60, 0, 0});
  LabelChild(*gold, "Count", "0", 40, 5, {20, 0, 0});
  engine::GameObject* rewards = Child(*window, "Rewards", {0, -60, 0});
  for (auto [name, caption] :
       {std::pair{"StarChest", bf_text::StarChestReady}, std::pair{"Daily", bf_text::DailyRewardReady},
        std::pair{"Quest", bf_text::QuestComplete}})
    Translated(LabelChild(*Child(*rewards, name), "Label", "", 28, 4, {}, engine::Color(0.7f, 1, 0.7f, 1)), caption);
  BuildClearQuestItem(*Child(*window, "QuestItem", {0, -110, 0}));
  engine::GameObject* ads = Child(*window, "Ads", {0, -150, 0});
  TranslatedCaption(ButtonChild(*ads, "Button", "button_green", 300, 80, 4, {}), bf_text::WatchAdGoldTwice);
  Child(*window, "NoAds");
  Translated(LabelChild(*window, "GoldAdsEffect", "", 30, 6, {140, 30, 0}, Gold), bf_text::Bonus);
  ButtonChild(*window, "Continue", "button_green", 320, 100, 4, {0, -290, 0}, "");
  engine::GameObject* close = Child(*window, "CloseGroup");
  ButtonChild(*close, "Close", "icon_close", 64, 64, 4, {270, 370, 0});
}

}  // namespace

void BFIngamePopupTemplates::Register() {
  bf_widgets::RegisterPopupComponents();
  BFMissionIconFactory::RegisterTemplate();
  // The clear popup's own character.
  BFCharacterModelObjectNew::RegisterTemplate();
  bf_widgets::RegisterUiTemplateFile(kPauseFile, BFPopupPrefabRegistry().PathOf(BFPopupType::IngamePause),
                                     PauseBehaviour);
  ::Register(BFPopupType::IngameFailed, BuildFailed);
  ::Register(BFPopupType::IngameClearNew, BuildClear);
}
