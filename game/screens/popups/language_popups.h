#pragma once
// The language choice: a list with one row per offered language, the current one highlighted,
// and a confirmation before the change. A confirmed change stores the language, reads the
// strings again for it, restarts at the intro and gives every live label the new texts and fonts.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/language_type.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
}  // namespace engine

class SelectLanguageListPopupRequest : public BFPopupRequest {
 public:
  SelectLanguageListPopupRequest() : BFPopupRequest(BFPopupType::SelectLanguageList) {}
};

class SelectLanguageConfirmPopupRequest : public BFPopupRequest {
 public:
  SelectLanguageConfirmPopupRequest() : BFPopupRequest(BFPopupType::SelectLanguageConfirm) {}
};

class BFPopup_SelectLanguageListItem : public engine::Cloneable<BFPopup_SelectLanguageListItem> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Popup/SelectLanguageList/UIPopup_SelectLanguageListItem";
  static constexpr const char* TemplateFile = "ui/popups/language_list_item.json";
  using SelectHandler = std::function<void(BFLanguageType)>;

  static BFPopup_SelectLanguageListItem* Create();
  static void RegisterTemplate();

  void Initialize(BFLanguageType language, SelectHandler onSelect);
  void UpdateSelectHighlight(BFLanguageType current);
  void OnClickEnter();
  void Release();
  BFLanguageType Language() const { return m_Language; }

  engine::Ref<engine::Label> m_LanguageName;
  engine::Ref<engine::GameObject> m_LanguageSelectBG;
  engine::Ref<engine::GameObject> m_LanguageUnselectBG;

 protected:
  void Awake() override;
  VELMIRA_REFS(m_LanguageName, m_LanguageSelectBG, m_LanguageUnselectBG);

 private:
  BFLanguageType m_Language = BFLanguageType::ENG;
  SelectHandler m_OnSelect;
  bool m_Bound = false;
};

class BFPopup_SelectLanguageList : public BFPopupClass<BFPopup_SelectLanguageList> {
 public:
  static constexpr const char* ChangeLockKey = "_ChangeLanguage";
  static constexpr uint32_t TitleTextId = 652034;

  // Back to the intro scene after a change; the default asks the scene framework.
  static std::function<void()>& RestartToIntroAction();

  const std::vector<engine::Ref<BFPopup_SelectLanguageListItem>>& Items() const { return m_Items; }
  void UpdateUIState();
  void OnClickClose() { Close(false); }
  // A row's choice: another language than the current one asks for confirmation.
  void OnSelectLanguage(BFLanguageType language);

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;

 private:
  engine::Routine ChangeSequence(BFLanguageType language);

  engine::Ref<engine::GameObject> m_Grid;
  std::vector<engine::Ref<BFPopup_SelectLanguageListItem>> m_Items;
};

class BFPopup_SelectLanguageConfirm : public BFPopupClass<BFPopup_SelectLanguageConfirm> {
 public:
  static constexpr uint32_t TitleTextId = 652035;
  static constexpr uint32_t MessageTextId = 652036;
  static constexpr uint32_t OkTextId = 652037;
  static constexpr uint32_t CancelTextId = 652038;

  void OnClick_OK() { Confirm(); }
  void OnClick_Cancel() { Close(false); }

 protected:
  bool OnInitialize() override { return true; }
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& /*request*/) override { return true; }
};

namespace BFLanguagePopups {
void RegisterTemplates();
}  // namespace BFLanguagePopups
