/*
 * Runs the consent popup and the terms popup on one pattern: OnInitialize finds the window's parts
 * by path and binds the buttons, CanShow accepts a request by its dynamic type, and OnShow keeps
 * the request and fills the window. The answers live in the preferences under two separate keys,
 * which the popups themselves do not write. In the terms popup both tick handlers end in Refresh,
 * which draws the state and, once both boxes are ticked, starts ConfirmLater.
 */
#include "game/screens/popups/terms_popups.h"

#include <string>

#include "engine/online/network.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/object_util.h"
#include "game/core/prefs.h"
#include "game/core/ui_global_error.h"
#include "game/data/resource_manager.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_templates.h"
#include "game/services/iap_manager.h"

// A key that was never stored counts as not agreed, whatever GetInt would return for it; any
// stored value but 0 counts as agreed.
bool BFTermsAgreementFlag::HasAgreed() { return BFPrefs::HasKey(Key) && BFPrefs::GetInt(Key) != 0; }

void BFTermsAgreementFlag::SetAgreed(bool agreed) {
  BFPrefs::SetInt(Key, agreed ? 1 : 0);
  BFPrefs::Save();
}

// Gives TermsData_0.0.0.1. Version is part of the key, so after a change of it Load looks under a
// new key and no longer reads the earlier answer.
std::string TermsDataRecord::Key() { return std::string(Name) + "_" + Version; }

// Stricter than the consent flag: only 1, the value Save writes for an agreement, reads as agreed.
void TermsDataRecord::Load() { Agreed = BFPrefs::GetInt(Key()) == 1; }

void TermsDataRecord::Save() const {
  BFPrefs::SetInt(Key(), Agreed ? 1 : 0);
  BFPrefs::Save();
}

namespace {

using bf_ref::At;
using bf_ref::ObjectAt;

// The text asset's text; "empty" when it is missing.
std::string TermsText(const char* name) {
  const std::string path = std::string("Terms/KOR/") + name;
  auto asset = BFResourceManager::LoadAs<BFTextAsset>(path);
  return asset ? asset->Text() : std::string("empty");
}

}  // namespace

void BFTermsPopupTemplates::Register() {
  BFPopupTemplates::RegisterFile(BFPopupType::GDPR, "ui/popups/gdpr.json", BFPopupTemplates::Add<BFPopup_EUGDPR>);
  BFPopupTemplates::RegisterFile(BFPopupType::Terms, "ui/popups/terms.json", BFPopupTemplates::Add<BFPopup_Terms>);
}

bool BFPopup_EUGDPR::OnInitialize() {
  engine::GameObject& root = *GetGameObject();
  m_ButtonGroupContainer[0] = ObjectAt(root, "Window/Buttons/AppStart");
  m_ButtonGroupContainer[1] = ObjectAt(root, "Window/Buttons/Agree_Disagree");
  m_ButtonGroupContainer[2] = ObjectAt(root, "Window/Buttons/YesNo");
  m_CloseButton = ObjectAt(root, "Window/Close");
  if (auto* learnMore = BFComponentUtil::GetComponentInChildNamed<engine::Button>(&root, "Window/LearnMore")) {
    // The handler resolves its Ref at the click, so a popup that is gone by then is skipped.
    engine::Ref<BFPopup_EUGDPR> self(this);
    learnMore->onClick.Add([self] {
      if (BFPopup_EUGDPR* popup = self.Get()) popup->OnClickLearnMore();
    });
  }
  return true;
}

std::string BFPopup_EUGDPR::PrivacyPolicyUrl() {
  return std::string(BFStoreUtil::GetStoreKind() == StoreKind::IosStore ? GameConstants::PrivacyPolicyUrlIos
                                                                        : GameConstants::PrivacyPolicyUrlAndroid);
}

void BFPopup_EUGDPR::OnClickLearnMore() { engine::Network::OpenUrl(PrivacyPolicyUrl()); }

bool BFPopup_EUGDPR::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<GdprPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_EUGDPR::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Current = std::dynamic_pointer_cast<GdprPopupRequest>(request);
  // The enum value is the index into the groups filled by OnInitialize, so both orders must match:
  // Agree_Disagree is 1, which shows group 1 and hides 0 and 2. m_Current is used unchecked, as
  // CanShow must have accepted the request first.
  for (int i = 0; i < GroupCount; ++i)
    BFObjectUtil::SetActive(m_ButtonGroupContainer[i].Get(), i == static_cast<int>(m_Current->ButtonType));
  BFObjectUtil::SetActive(m_CloseButton.Get(), m_Current->ShowCloseButton);
  return true;
}

bool BFPopup_EUGDPR::OnBackKey() {
  if (!m_Current) return false;
  return BFPopupObject::OnBackKey();
}

bool BFPopup_Terms::OnInitialize() {
  engine::GameObject& root = *GetGameObject();
  m_TermsLabel = At<engine::Label>(root, "Window/Terms/Text");
  m_InfoCollectLabel = At<engine::Label>(root, "Window/InfoCollect/Text");
  m_TermsCheckSprite = ObjectAt(root, "Window/Terms/Tick");
  m_InfoCollectCheckSprite = ObjectAt(root, "Window/InfoCollect/Tick");
  m_LockerGroup = ObjectAt(root, "Locker");
  m_OffsetTransform = ObjectAt(root, "Window/Offset");
  engine::Ref<BFPopup_Terms> self(this);
  auto bind = [&](std::string_view path, void (BFPopup_Terms::*click)()) {
    if (engine::Button* button = BFComponentUtil::GetComponentInChildNamed<engine::Button>(&root, path))
      button->onClick.Add([self, click] {
        if (BFPopup_Terms* popup = self.Get()) (popup->*click)();
      });
  };
  bind("Window/Terms/Check", &BFPopup_Terms::OnClickTerms);
  bind("Window/InfoCollect/Check", &BFPopup_Terms::OnClickPersonalInfoCollect);
  return true;
}

bool BFPopup_Terms::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<TermsPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_Terms::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Current = std::dynamic_pointer_cast<TermsPopupRequest>(request);
  BFObjectUtil::SetActive(m_LockerGroup.Get(), false);
  if (engine::Label* label = m_TermsLabel.Get()) label->SetText(TermsText(TermsTextName));
  if (engine::Label* label = m_InfoCollectLabel.Get()) label->SetText(TermsText(InfoGatherTextName));
  Refresh();
  return true;
}

void BFPopup_Terms::OnHide() {
  // Stops a confirmation still waiting in ConfirmLater, which would otherwise answer for a popup
  // already hidden.
  StopRoutine(m_ConfirmRoutine);
  m_Current.reset();
}

void BFPopup_Terms::OnClickTerms() {
  m_TermsChecked = !m_TermsChecked;
  Refresh();
}

void BFPopup_Terms::OnClickPersonalInfoCollect() {
  m_InfoCollectChecked = !m_InfoCollectChecked;
  Refresh();
}

void BFPopup_Terms::Refresh() {
  BFObjectUtil::SetActive(m_TermsCheckSprite.Get(), m_TermsChecked);
  BFObjectUtil::SetActive(m_InfoCollectCheckSprite.Get(), m_InfoCollectChecked);
  // Goes on only with both boxes ticked and no confirmation pending, so a further Refresh during
  // the wait cannot start a second routine.
  if (!m_TermsChecked || !m_InfoCollectChecked || m_ConfirmRoutine) return;
  // Both ticked: input is held while the notice shows, then the popup answers.
  BFObjectUtil::SetActive(m_LockerGroup.Get(), true);
  if (engine::GameObject* offset = m_OffsetTransform.Get())
    BFPopupHelper::ShowDatedToast(BFPopupHelper::Text(AgreedToastTextId), offset->GetTransform()->LocalPosition());
  m_ConfirmRoutine = StartRoutine(ConfirmLater());
}

engine::Routine BFPopup_Terms::ConfirmLater() {
  co_await engine::WaitForSeconds{ConfirmDelaySeconds};
  co_await engine::NextFrame{};
  // Emptied before Confirm: should that lead to OnHide, StopRoutine gets an empty handle and not
  // the routine still running here.
  m_ConfirmRoutine = {};
  Confirm();
}

bool BFPopup_Terms::OnBackKey() {
  // With both boxes ticked the confirmation is already on its way, so the key is swallowed without
  // offering to quit.
  if (m_TermsChecked && m_InfoCollectChecked) return true;
  BFUIGlobalError::Show(true, BFPopupHelper::Text(BFPopupHelper::ErrorTitleTextId), BFPopupHelper::Text(QuitTextId),
                        GlobalErrorButtons::YesNo, [](bool yes) {
                          if (yes) BFAppEnvironment::QuitApplication();
                        });
  return true;
}
