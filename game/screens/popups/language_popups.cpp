/*
 * Builds a language list, asks for confirmation of a choice and carries out the change over
 * several frames. The list creates its rows from a registered template, so RegisterTemplates has
 * to run before the list initializes. A row's click passes its language to OnSelectLanguage, which
 * requests the confirm popup; the confirming answer starts ChangeSequence on the list. Rows and
 * callbacks reach the list through Refs and do nothing once it is gone.
 */
#include "game/screens/popups/language_popups.h"

#include <fmt/format.h>

#include "engine/core/log.h"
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
#include "game/toolkit/font_switcher.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/widget_builders.h"

namespace {

// The row's tree is a file; the row itself is its touch area.
void RowBehaviour(engine::GameObject& root) {
  // The item component and its references are set on the template root, so Create only has to copy
  // the tree and look the component up.
  auto* item = root.AddComponent<BFPopup_SelectLanguageListItem>();
  engine::Transform* unselected = root.GetTransform()->Find("Unselect");
  engine::Transform* selected = root.GetTransform()->Find("Select");
  item->m_LanguageUnselectBG = unselected ? unselected->GetGameObject() : nullptr;
  item->m_LanguageSelectBG = selected ? selected->GetGameObject() : nullptr;
  item->m_LanguageName = BFComponentUtil::GetComponentInChildNamed<engine::Label>(&root, "Name");
  const engine::Sprite* back = BFComponentUtil::GetComponentInChildNamed<engine::Sprite>(&root, "Unselect");
  // "Select" may be missing, but without these two the function stops before adding a button, and
  // Awake then has nothing to bind.
  if (!back || !item->m_LanguageName) {
    engine::LogError("{}: a language row needs \"Unselect\" and \"Name\"",
                     BFPopup_SelectLanguageListItem::TemplateFile);
    return;
  }
  // The touch area draws nothing: the button tints its own widget, which would show a clear sprite white.
  bf_widgets::AddSprite(root, "", back->Width(), back->Height(), 1);
  // The collider takes its size from the widget, so it comes after the sprite that was given the
  // size of "Unselect".
  root.AddComponent<engine::BoxCollider>()->FitToWidget();
  root.AddComponent<engine::Button>()->SetDuration(0);
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

// ---- row ------------------------------------------------------------------------------------

BFPopup_SelectLanguageListItem* BFPopup_SelectLanguageListItem::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  // Null when no copy could be made or the copy carries no item component; the list treats either
  // as a failed initialization.
  return copy ? copy->GetComponent<BFPopup_SelectLanguageListItem>() : nullptr;
}

void BFPopup_SelectLanguageListItem::RegisterTemplate() {
  bf_widgets::RegisterUiTemplateFile(TemplateFile, TemplatePath, RowBehaviour);
}

void BFPopup_SelectLanguageListItem::Awake() {
  // m_Bound keeps a second Awake from adding the listener twice, which would report one click as
  // two. It is set only once a button is found, so a row without one can still bind later.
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

// Exactly one of the two backgrounds is switched on for a row, depending on whether its language
// is the current one.
void BFPopup_SelectLanguageListItem::UpdateSelectHighlight(BFLanguageType current) {
  BFObjectUtil::SetActive(m_LanguageSelectBG.Get(), m_Language == current);
  BFObjectUtil::SetActive(m_LanguageUnselectBG.Get(), m_Language != current);
}

void BFPopup_SelectLanguageListItem::OnClickEnter() {
  // Calls a copy of the handler, so the running function stays alive even if the call leads to
  // Release or Initialize, which replace m_OnSelect. An empty handler makes the click a no-op.
  if (SelectHandler handler = m_OnSelect) handler(m_Language);
}

// Clicks on a released row do nothing until Initialize gives it a handler again.
void BFPopup_SelectLanguageListItem::Release() {
  m_OnSelect = {};
  m_Language = BFLanguageType::ENG;
}

// ---- list -----------------------------------------------------------------------------------

std::function<void()>& BFPopup_SelectLanguageList::RestartToIntroAction() {
  // One function object shared by all callers and returned by reference, so assigning to it
  // replaces the restart for every later change. An empty function turns the restart off.
  static std::function<void()> action = [] {
    BFSceneFrameworkManager* scenes = BFSingleton<BFSceneFrameworkManager>::Instance();
    // Nothing to do when the intro is already the current scene.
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
  // Rows follow the enum's numeric order from 0 up to, but not including, Max_Count, so a language
  // added before Max_Count gets a row without further code.
  for (int32_t value = 0; value < static_cast<int32_t>(BFLanguageType::Max_Count); ++value) {
    const auto language = static_cast<BFLanguageType>(value);
    if (language == BFLanguageType::PHI) continue;  // valid elsewhere, never offered
    BFPopup_SelectLanguageListItem* item = BFPopup_SelectLanguageListItem::Create();
    if (!item) return false;
    engine::Transform* t = item->GetTransform();
    t->SetParent(grid, false);
    // Zero padding makes name order equal numeric order: 2 and 10 become "002" and "010", while
    // plain "10" would sort before "2".
    item->GetGameObject()->SetName(fmt::format("{:03d}", value));
    t->SetLocalPosition({});
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale({1, 1, 1});
    // The handler captures a Ref to the list, not a raw this, because the row stores it for later
    // clicks.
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
  // Refreshed on each show, since the current language can have changed after the rows were built.
  UpdateUIState();
  return true;
}

void BFPopup_SelectLanguageList::UpdateUIState() {
  // If the current language has no row, as with PHI, every row is shown unselected.
  const BFLanguageType current = BFAppEnvironment::CurrentLanguage();
  for (const auto& item : m_Items)
    if (BFPopup_SelectLanguageListItem* i = item.Get()) i->UpdateSelectHighlight(current);
  if (engine::GameObject* grid = m_Grid.Get())
    if (auto* g = grid->GetComponent<engine::Grid>()) g->Reposition();
}

void BFPopup_SelectLanguageList::OnSelectLanguage(BFLanguageType language) {
  // Choosing the language already in use ends here, without a confirmation or a restart.
  if (language == BFAppEnvironment::CurrentLanguage()) return;
  auto request = std::make_shared<SelectLanguageConfirmPopupRequest>();
  engine::Ref<BFPopup_SelectLanguageList> self(this);
  // The first callback carries out the change and the second, for a refusal, leaves everything as
  // it was. The language is captured by value because the callback runs long after this function
  // has returned.
  request->SetCallbacks(
      [self, language](BFPopupRequest&) {
        if (BFPopup_SelectLanguageList* list = self.Get()) list->StartRoutine(list->ChangeSequence(language));
      },
      [](BFPopupRequest&) {});
  BFPopupHelper::RequestPopup(std::move(request));
}

// The order matters: the language is stored first, then strings and fonts switch, then the scene
// restarts, and the last call applies the result. Input is locked from the first step until just
// before the restart.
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
  // Runs after the string table has switched, and a frame before the lock is released.
  BFFontSwitcher::ChangeLanguage(language);
  co_await engine::EndOfFrame{};
  // Fetched again because frames have passed since the first lookup and the old pointer may no
  // longer be valid. The key has to be the one given to NetLock.
  if ((locker = BFInputLocker::Instance())) locker->NetUnLock(ChangeLockKey);
  if (const std::function<void()>& restart = RestartToIntroAction()) restart();
  BFFontSwitcher::ApplyCurrentLanguage();
}

// ---- confirm --------------------------------------------------------------------------------

bool BFPopup_SelectLanguageConfirm::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<SelectLanguageConfirmPopupRequest*>(request.get()) != nullptr;
}

void BFLanguagePopups::RegisterTemplates() {
  // The row is no popup of its own, so it is registered under TemplatePath, the path Create loads,
  // and not under a popup type.
  BFPopup_SelectLanguageListItem::RegisterTemplate();
  BFPopupTemplates::RegisterFile(BFPopupType::SelectLanguageList, "ui/popups/language_list.json",
                                 BFPopupTemplates::Add<BFPopup_SelectLanguageList>);
  BFPopupTemplates::RegisterFile(BFPopupType::SelectLanguageConfirm, "ui/popups/language_confirm.json",
                                 BFPopupTemplates::Add<BFPopup_SelectLanguageConfirm>);
}
