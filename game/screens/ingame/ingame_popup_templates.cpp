// Object templates of the pause, failed and clear popups, drawn from the common atlas.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/screens/ingame/character_model_object.h"
#include "game/screens/ingame/ingame_popups.h"
#include "game/screens/ingame/ingame_ui_components.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/ui_template_file.h"

namespace {

// These paths name the popup tree files for registration and also go into PartAt's error text, so
// a log line points at the data file that lacks the part.
constexpr const char* kPauseFile = "ui/popups/ingame_pause.json";
constexpr const char* kFailedFile = "ui/popups/ingame_failed.json";
constexpr const char* kClearFile = "ui/popups/ingame_clear.json";

// Looks up a part by its path below root. A missing part is logged with its file and path and
// comes back as null, so each caller has to allow for null.
engine::GameObject* PartAt(engine::GameObject& root, const char* file, const char* path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  if (!t) engine::LogError("{}: the popup needs \"{}\"", file, path);
  return t ? t->GetGameObject() : nullptr;
}

// Adds a component lookup to PartAt. Only a missing object is logged; an object that exists
// without a T gives null and no message.
template <class T>
T* PartOf(engine::GameObject& root, const char* file, const char* path) {
  engine::GameObject* o = PartAt(root, file, path);
  return o ? o->GetComponent<T>() : nullptr;
}

// The popups' trees are data files; these add their behaviour.
void PauseBehaviour(engine::GameObject& root) {
  root.AddComponent<BFPopup_IngamePause>();
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

void FailedBehaviour(engine::GameObject& root) {
  root.AddComponent<BFPopup_IngameFailed>();
  // The button's own caption gives way to its moves and price.
  if (engine::GameObject* caption = PartAt(root, kFailedFile, "Window/Continue/Label")) caption->SetActive(false);
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

// The quest the clear advanced: its icon and its bar.
void BindClearQuestItem(engine::GameObject& root) {
  engine::GameObject* object = PartAt(root, kClearFile, "Window/QuestItem");
  // Without the panel no quest component is added, so the clear popup's own lookup at
  // "Window/QuestItem" finds none and it leaves out its quest steps.
  if (!object) return;
  auto* item = object->AddComponent<BFPopup_IngameClearQuestItem>();
  const char* f = kClearFile;
  // From here on paths start at the quest panel, not at the popup's root: "IconScale" means
  // "Window/QuestItem/IconScale", and an error logs the short form.
  item->m_QuestIconScaleTrransform = PartAt(*object, f, "IconScale");
  item->m_QuestIconShadowSprite = PartOf<engine::Sprite>(*object, f, "IconScale/Shadow");
  item->m_QuestIconSprite = PartOf<engine::Sprite>(*object, f, "IconScale/Icon");
  auto* fill = PartOf<engine::Sprite>(*object, f, "Bar/Fill");
  auto* label = PartOf<engine::Label>(*object, f, "Bar/Label");
  item->m_Slider = fill;
  item->m_SliderLabel = label;
  // The animation sits on the bar and draws through the same fill and label that the item holds.
  // Without a "Bar" object it is not created, and the item skips its animation steps.
  if (engine::GameObject* bar = PartAt(*object, f, "Bar")) {
    auto* animation = bar->AddComponent<BFSliderValueAnimation>();
    animation->m_Slider = fill;
    animation->m_Label = label;
    item->m_SliderAnimation = animation;
  }
  item->m_CompleteGroup = PartAt(*object, f, "Complete");
  item->m_CompleteGroup2 = PartAt(*object, f, "CompleteMark");
}

void ClearBehaviour(engine::GameObject& root) {
  root.AddComponent<BFPopup_IngameClearNew>();
  // The popup's OnInitialize fetches the quest component by type, so it must already be on the
  // tree by then.
  BindClearQuestItem(root);
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

// Registers the shared components and the nested templates first, then the three popup files. Each
// file supplies a tree and its function adds the behaviour. The template path is taken from
// BFPopupPrefabRegistry, so it follows any change made there.
void BFIngamePopupTemplates::Register() {
  bf_widgets::RegisterPopupComponents();
  BFIngameUiComponents::Register();
  BFMissionIconFactory::RegisterTemplate();
  // The clear popup's own character.
  BFCharacterModelObjectNew::RegisterTemplate();
  bf_widgets::RegisterUiTemplateFile(kPauseFile, BFPopupPrefabRegistry().PathOf(BFPopupType::IngamePause),
                                     PauseBehaviour);
  bf_widgets::RegisterUiTemplateFile(kFailedFile, BFPopupPrefabRegistry().PathOf(BFPopupType::IngameFailed),
                                     FailedBehaviour);
  bf_widgets::RegisterUiTemplateFile(kClearFile, BFPopupPrefabRegistry().PathOf(BFPopupType::IngameClearNew),
                                     ClearBehaviour);
}
