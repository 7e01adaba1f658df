#include "game/screens/popups/language_popups.h"

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/app_environment.h"
#include "game/core/input_locker.h"
#include "game/core/object_util.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/data/tag_data_manager.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/font_switcher.h"
#include "game/toolkit/translated_label.h"

using namespace bf_widgets;

namespace {

constexpr float RowWidth = 270.0f;
constexpr float RowHeight = 76.0f;

engine::GameObject* Window(engine::GameObject& root, int width, int height) {
  Layer(root, BFPopupTemplates::PopupDepth);
  Blocker(root, 0);
  engine::GameObject* window = Child(root, "Window");
  AddSprite(*window, "panel_frame", width, height, 1, true);
  return window;
}

template <typename Builder>
void RegisterPopup(BFPopupType type, Builder build) {
  engine::Resources::RegisterTemplate(BFPopupPrefabRegistry().PathOf(type), [build](engine::GameObject& root) {
    build(root);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

void BuildRow(engine::GameObject& root) {
  auto* item = root.AddComponent<BFPopup_SelectLanguageListItem>();
  engine::Sprite* unselected = SpriteChild(root, "Unselect", "button_grey", static_cast<int>(RowWidth) - 10,
                                           static_cast<int>(RowHeight) - 10, 2, {}, true);
  engine::Sprite* selected = SpriteChild(root, "Select", "button_green", static_cast<int>(RowWidth) - 10,
                                         static_cast<int>(RowHeight) - 10, 2, {}, true);
  item->m_LanguageUnselectBG = engine::Ref<engine::GameObject>(unselected->GetGameObject());
  item->m_LanguageSelectBG = engine::Ref<engine::GameObject>(selected->GetGameObject());
  engine::Label* name = LabelChild(root, "Name", "", 26, 3);
  name->SetOverflow(engine::LabelOverflow::ShrinkContent);  // a long name shrinks to its row
  name->SetDimensions(static_cast<int>(RowWidth) - 30, static_cast<int>(RowHeight) - 20);
  name->SetMaxLineCount(1);
  item->m_LanguageName = engine::Ref<engine::Label>(name);
  // The touch area draws nothing: the button tints its own widget, which would show a clear sprite white.
  AddSprite(root, "", static_cast<int>(RowWidth) - 10, static_cast<int>(RowHeight) - 10, 1);
  root.AddComponent<engine::BoxCollider>()->FitToWidget();
  root.AddComponent<engine::Button>()->SetDuration(0);
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

void BuildList(engine::GameObject& root) {
  root.AddComponent<BFPopup_SelectLanguageList>();
  engine::GameObject* window = Window(root, 600, 780);
  Translated(LabelChild(*window, "Title", "", 36, 3, {0, 335, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1)),
             BFPopup_SelectLanguageList::TitleTextId);
  engine::GameObject* grid = Child(*Child(*window, "ScrollView"), "Grid", {-RowWidth / 2, 255, 0});
  auto* g = grid->AddComponent<engine::Grid>();
  g->SetCellSize(RowWidth, RowHeight);
  g->SetMaxPerLine(2);
  g->SetArrangement(engine::GridArrangement::Horizontal);
  PopupButton(*window, "Close", "icon_close", BFPopupEvAction::Close, 4, {275, 365, 0});
}

void BuildConfirm(engine::GameObject& root) {
  root.AddComponent<BFPopup_SelectLanguageConfirm>();
  engine::GameObject* window = Window(root, 560, 400);
  Translated(LabelChild(*window, "Title", "", 34, 3, {0, 140, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1)),
             BFPopup_SelectLanguageConfirm::TitleTextId);
  engine::Label* context = LabelChild(*window, "Context", "", 26, 3, {0, 30, 0});
  context->SetOverflow(engine::LabelOverflow::ShrinkContent);  // wraps between the title and the buttons
  context->SetDimensions(500, 150);
  Translated(context, BFPopup_SelectLanguageConfirm::MessageTextId);
  TranslatedCaption(PopupButton(*window, "OK", "button_green", BFPopupEvAction::Confirm, 4, {-110, -120, 0}),
                    BFPopup_SelectLanguageConfirm::OkTextId);
  TranslatedCaption(PopupButton(*window, "Cancel", "button_grey", BFPopupEvAction::Close, 4, {110, -120, 0}),
                    BFPopup_SelectLanguageConfirm::CancelTextId);
}

}  // namespace

// ---- row ------------------------------------------------------------------------------------

BFPopup_SelectLanguageListItem* BFPopup_SelectLanguageListItem::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFPopup_SelectLanguageListItem>() : nullptr;
}

void BFPopup_SelectLanguageListItem::RegisterTemplate() { engine::Resources::RegisterTemplate(TemplatePath, BuildRow); }

void BFPopup_SelectLanguageListItem::Awake() {
  if (m_Bound) return;
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  m_Bound = true;
  engine::Ref<BFPopup_SelectLanguageListItem> self(this);
  button->onClick.Add([self] {
    if (BFPopup_SelectLanguageListItem* item = self.Get()) item->OnClickEnter();
  });
}

void BFPopup_SelectLanguageListItem::Initialize(BFLanguageType language, SelectHandler onSelect) {
  m_Language = language;
  m_OnSelect = std::move(onSelect);
  if (engine::Label* label = m_LanguageName.Get()) {
    // Each row names its language in that language's own face, whatever the current one is.
    label->SetFont(BFFontSwitcher::FaceOf(BFFontSwitcher::GetLanguageFont(language)));
    label->SetText(std::string(BFAppEnvironment::LanguageDisplayName(language)));
  }
}

void BFPopup_SelectLanguageListItem::UpdateSelectHighlight(BFLanguageType current) {
  BFObjectUtil::SetActive(m_LanguageSelectBG.Get(), m_Language == current);
  BFObjectUtil::SetActive(m_LanguageUnselectBG.Get(), m_Language != current);
}

void BFPopup_SelectLanguageListItem::OnClickEnter() {
  if (SelectHandler handler = m_OnSelect) handler(m_Language);
}

void BFPopup_SelectLanguageListItem::Release() {
  m_OnSelect = {};
  m_Language = BFLanguageType::ENG;
}

// ---- list -----------------------------------------------------------------------------------

std::function<void()>& BFPopup_SelectLanguageList::RestartToIntroAction() {
  static std::function<void()> action = [] {
    BFSceneFrameworkManager* scenes = BFSingleton<BFSceneFrameworkManager>::Instance();
    if (!scenes || scenes->CurrentSceneType() == BFSceneType::Intro) return;
    scenes->NextScene(BFSceneType::Intro, std::make_shared<RestartSceneParam>(), false, LoadingShowType::All);
  };
  return action;
}

bool BFPopup_SelectLanguageList::OnInitialize() {
  engine::Transform* grid = GetTransform()->Find("Window/ScrollView/Grid");
  if (!grid) return false;
  m_Grid = engine::Ref<engine::GameObject>(grid->GetGameObject());
  engine::Ref<BFPopup_SelectLanguageList> self(this);
  for (int32_t value = 0; value < static_cast<int32_t>(BFLanguageType::Max_Count); ++value) {
    const auto language = static_cast<BFLanguageType>(value);
    if (language == BFLanguageType::PHI) continue;  // valid elsewhere, never offered
    BFPopup_SelectLanguageListItem* item = BFPopup_SelectLanguageListItem::Create();
    if (!item) return false;
    engine::Transform* t = item->GetTransform();
    t->SetParent(grid, false);
    item->GetGameObject()->SetName(fmt::format("{:03d}", value));
    t->SetLocalPosition({});
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale({1, 1, 1});
    item->Initialize(language, [self](BFLanguageType chosen) {
      if (BFPopup_SelectLanguageList* list = self.Get()) list->OnSelectLanguage(chosen);
    });
    m_Items.emplace_back(item);
  }
  return true;
}

bool BFPopup_SelectLanguageList::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<SelectLanguageListPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_SelectLanguageList::OnShow(const std::shared_ptr<BFPopupRequest>& /*request*/) {
  UpdateUIState();
  return true;
}

void BFPopup_SelectLanguageList::UpdateUIState() {
  const BFLanguageType current = BFAppEnvironment::CurrentLanguage();
  for (const auto& item : m_Items)
    if (BFPopup_SelectLanguageListItem* i = item.Get()) i->UpdateSelectHighlight(current);
  if (engine::GameObject* grid = m_Grid.Get())
    if (auto* g = grid->GetComponent<engine::Grid>()) g->Reposition();
}

void BFPopup_SelectLanguageList::OnSelectLanguage(BFLanguageType language) {
  if (language == BFAppEnvironment::CurrentLanguage()) return;
  auto request = std::make_shared<SelectLanguageConfirmPopupRequest>();
  engine::Ref<BFPopup_SelectLanguageList> self(this);
  request->SetCallbacks(
      [self, language](BFPopupRequest&) {
        if (BFPopup_SelectLanguageList* list = self.Get()) list->StartRoutine(list->ChangeSequence(language));
      },
      [](BFPopupRequest&) {});
  BFPopupHelper::RequestPopup(std::move(request));
}

engine::Routine BFPopup_SelectLanguageList::ChangeSequence(BFLanguageType language) {
  BFInputLocker* locker = BFInputLocker::Instance();
  if (locker) locker->NetLock(ChangeLockKey, {}, 0.0f);
  co_await engine::EndOfFrame{};
  BFAppEnvironment::SetLanguage(language);
  co_await engine::EndOfFrame{};
  // A table set read from files is read again; one built in memory (the editing form) holds
  // every language and only switches.
  if (BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance(); tables && tables->RootPath.empty())
    if (std::shared_ptr<BFTagStringTable> strings = tables->StringTable(); strings && strings->EditorMode())
      strings->SetLanguage(language);
  BFFontSwitcher::ChangeLanguage(language);
  co_await engine::EndOfFrame{};
  if ((locker = BFInputLocker::Instance())) locker->NetUnLock(ChangeLockKey);
  if (const std::function<void()>& restart = RestartToIntroAction()) restart();
  BFFontSwitcher::ApplyCurrentLanguage();
}

// ---- confirm --------------------------------------------------------------------------------

bool BFPopup_SelectLanguageConfirm::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<SelectLanguageConfirmPopupRequest*>(request.get()) != nullptr;
}

void BFLanguagePopups::RegisterTemplates() {
  BFPopup_SelectLanguageListItem::RegisterTemplate();
  RegisterPopup(BFPopupType::SelectLanguageList, BuildList);
  RegisterPopup(BFPopupType::SelectLanguageConfirm, BuildConfirm);
}
