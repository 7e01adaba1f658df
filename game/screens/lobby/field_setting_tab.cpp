/*
 * Runs the lobby's settings screen: the controller's load step creates the view, hangs it in the
 * lobby frame and keeps it, and entering the tab shows it. Showing rebuilds the rows from the
 * sound manager, the option records, the store kind and the account. Taps go from the handlers
 * bound in Awake to those same services or to a popup, and the switch pictures are flipped on the
 * spot. The account row is also checked every frame, because signing in and out finish later than
 * the tap. RegisterTemplate has to run before the load step, since the view is copied from that
 * template.
 */
#include "game/screens/lobby/field_setting_tab.h"

#include <memory>

#include "engine/core/clipboard.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/app_environment.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/player/account_sync.h"
#include "game/player/option_store.h"
#include "game/presentation/sound/sound_manager.h"
#include "game/presentation/sound/sound_options.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/language_popups.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/terms_popups.h"
#include "game/services/iap_manager.h"
#include "game/services/purchase_helper.h"
#include "game/toolkit/ui_template_file.h"

namespace {

BFOptionManager* Options() { return BFSingleton<BFOptionManager>::Instance(); }

// Keeps the two pictures of a switch opposite, so that one of them shows at a time.
void ShowPair(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn) {
  BFObjectUtil::SetActive(on.Get(), isOn);
  BFObjectUtil::SetActive(off.Get(), !isOn);
}

// A missing object counts as not shown, so a switch without its On picture reads as off.
bool IsShown(const engine::Ref<engine::GameObject>& o) { return o.Get() != nullptr && o.Get()->ActiveSelf(); }

constexpr const char* kSettingFile = "ui/lobby/setting.json";

}  // namespace

// ---- view -----------------------------------------------------------------------------------

BFUIFieldContents_Setting* BFUIFieldContents_Setting::Create() {
  // The result is null when the template gives no copy or the copy lacks the view component;
  // LoadView logs that case.
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIFieldContents_Setting>() : nullptr;
}

void BFUIFieldContents_Setting::Awake() {
  // Handlers are added to the buttons, not replaced, so binding twice would make one tap flip a
  // switch on and straight back off.
  if (m_Bound) return;
  m_Bound = true;
  engine::Ref<BFUIFieldContents_Setting> self(this);
  auto bind = [&](const char* path, void (BFUIFieldContents_Setting::*handler)()) {
    const engine::Transform* t = GetTransform()->Find(path);
    auto* button = t ? t->GetGameObject()->GetComponent<engine::Button>() : nullptr;
    // A row that the layout leaves out is skipped, and the other buttons still get their handlers.
    if (button == nullptr) return;
    // The handler checks the Ref at the moment of the tap instead of relying on a bare this
    // pointer.
    button->onClick.Add([self, handler] {
      if (BFUIFieldContents_Setting* view = self.Get()) (view->*handler)();
    });
  };
  bind("Rows/Music/Switch", &BFUIFieldContents_Setting::OnClickBGM);
  bind("Rows/Effects/Switch", &BFUIFieldContents_Setting::OnClickSFX);
  bind("Rows/Push/Switch", &BFUIFieldContents_Setting::OnClickPush);
  bind("Rows/Language/Button", &BFUIFieldContents_Setting::OnClickChangeLanguage);
  bind("Rows/Account/SignIn", &BFUIFieldContents_Setting::OnClickAuthSignin);
  bind("Rows/Account/SignOut", &BFUIFieldContents_Setting::OnClickAuthSignout);
  bind("Rows/Account/Copy", &BFUIFieldContents_Setting::OnClickCopyUID);
  bind("Rows/Consent/Button", &BFUIFieldContents_Setting::OnClickGDPR);
  bind("Rows/Restore/Button", &BFUIFieldContents_Setting::OnClickRestore);
  bind("Rows/Quit/Button", &BFUIFieldContents_Setting::OnClickApplicationQuit);
}

bool BFUIFieldContents_Setting::Initialize() { return true; }

void BFUIFieldContents_Setting::Show() {
  BFObjectUtil::SetActive(GetGameObject(), true);
  // The object is switched on first and then refreshed, so changes made while another tab was open
  // are picked up on each visit.
  UpdateUIState();
}

void BFUIFieldContents_Setting::Hide() { BFObjectUtil::SetActive(GetGameObject(), false); }

void BFUIFieldContents_Setting::Destroy() {
  // Hiding first takes the screen away at once, even if the engine puts off the actual
  // destruction.
  Hide();
  engine::Object::Destroy(GetGameObject());
}

void BFUIFieldContents_Setting::UpdateUIState() {
  // This comes before UpdateSignButtons at the end: it records the sign-in state the label was
  // written for, so that the later call finds no difference and does not write the label again.
  UpdateAuthIdLabel();
  // The language button names the current language in that language.
  if (const engine::Transform* t = GetTransform()->Find("Rows/Language/Button/Label"))
    if (auto* label = t->GetGameObject()->GetComponent<engine::Label>())
      label->SetText(std::string(BFAppEnvironment::LanguageDisplayName()));
  // The sound manager's live state wins over the stored options. The pictures show "on", so the
  // mute flags are inverted. With neither source the switches keep the look they had.
  if (BFSoundManager* sound = BFSoundManager::Instance()) {
    ShowPair(m_BGMSP_ButtonActive, m_BGMSP_ButtonDeactive, !sound->BGMMute());
    ShowPair(m_SFXSP_ButtonActive, m_SFXSP_ButtonDeactive, !sound->UIMute());
  } else if (BFOptionManager* options = Options()) {
    // Without a sound manager the stored switches are what will apply.
    ShowPair(m_BGMSP_ButtonActive, m_BGMSP_ButtonDeactive, !options->GetSoundOption().MasterBGMMute);
    ShowPair(m_SFXSP_ButtonActive, m_SFXSP_ButtonDeactive, !options->GetSoundOption().SFXMute);
  }
  // Two separate flags of one record: the first pair is the switch OnClickPush flips, the second
  // only displays UseGlobalPush, which no handler here changes.
  if (BFOptionManager* options = Options()) {
    const BFPushOptionData push = options->GetPushOption();
    ShowPair(m_Push_ButtonActive, m_Push_ButtonDeactive, push.UsePush);
    ShowPair(m_PlatformPush_ButtonActive, m_PlatformPush_ButtonDeactive, push.UseGlobalPush);
  }
  // The two groups are alternatives: on the iOS store the restore row shows, on any other store
  // kind the group that stands in its place.
  const bool restore = BFStoreUtil::GetStoreKind() == StoreKind::IosStore;
  BFObjectUtil::SetActive(m_RestoreGroup.Get(), restore);
  BFObjectUtil::SetActive(m_NoneRestoreGroup.Get(), !restore);
  UpdateConsentButton();
  // Switched off on every refresh, whatever state the template left it in.
  BFObjectUtil::SetActive(m_btnCheatGroup.Get(), false);
  UpdateSignButtons();
}

void BFUIFieldContents_Setting::UpdateAuthIdLabel() {
  const bool signedIn = BFAccountSync::IsSignedIn();
  // Remembers which state the labels were written for. UpdateSignButtons compares against it every
  // frame, so the texts are built again only when the state changes.
  m_ShownSignedIn = signedIn;
  // Signed out, both labels get an empty text and not an inactive object, so signing in needs only
  // a new text.
  if (engine::Label* id = m_AuthIDLabel.Get())
    id->SetText(signedIn ? BFPopupHelper::Format("ID : {0}", {BFAccountSync::AuthUserId()}) : std::string());
  if (engine::Label* hint = m_CopyExplainLabel.Get())
    hint->SetText(signedIn ? BFPopupHelper::Format("({0})", {BFUtil::Text(CopyHintTextId)}) : std::string());
}

void BFUIFieldContents_Setting::UpdateConsentButton() {
  // Both conditions are needed: a player in the region who has not agreed yet sees no button. They
  // are read only in UpdateUIState, so a change shows the next time the tab is refreshed.
  BFObjectUtil::SetActive(m_GDPRObject.Get(), BFAppEnvironment::IsGdprRegion() && BFTermsAgreementFlag::HasAgreed());
}

void BFUIFieldContents_Setting::UpdateSignButtons() {
  // Sign in is the opposite of sign out and copy. For example, signed in gives hidden, shown,
  // shown.
  const bool signedIn = BFAccountSync::IsSignedIn();
  BFObjectUtil::SetActive(m_AuthSignButton.Get(), !signedIn);
  BFObjectUtil::SetActive(m_AuthSignoutButton.Get(), signedIn);
  BFObjectUtil::SetActive(m_AuthCopyButton.Get(), signedIn);
  // A delayed sign-out ends while the tab is open; the id goes with it.
  if (signedIn != m_ShownSignedIn) UpdateAuthIdLabel();
}

// Polling each frame is what brings the buttons up to date after a sign-in or a delayed sign-out;
// the callbacks below touch only the label.
void BFUIFieldContents_Setting::Update() { UpdateSignButtons(); }

void BFUIFieldContents_Setting::OnClickBGM() {
  // The new state is the opposite of the picture on screen, not of a stored value. With On
  // showing, on becomes false, the pair turns to Off and the music is muted with true.
  const bool on = !IsShown(m_BGMSP_ButtonActive);
  ShowPair(m_BGMSP_ButtonActive, m_BGMSP_ButtonDeactive, on);
  // The options are the preferred way in; the sound manager is set directly only when there is no
  // option manager.
  if (BFOptionManager* options = Options())
    BFSoundOptions::SetMusicMuted(*options, !on);
  else if (BFSoundManager* sound = BFSoundManager::Instance())
    sound->SetBGMMute(!on);
}

void BFUIFieldContents_Setting::OnClickSFX() {
  // Same steps as the music switch, for the effects: the fallback sets the UI mute, the flag
  // UpdateUIState reads back.
  const bool on = !IsShown(m_SFXSP_ButtonActive);
  ShowPair(m_SFXSP_ButtonActive, m_SFXSP_ButtonDeactive, on);
  if (BFOptionManager* options = Options())
    BFSoundOptions::SetEffectsMuted(*options, !on);
  else if (BFSoundManager* sound = BFSoundManager::Instance())
    sound->SetUIMute(!on);
}

void BFUIFieldContents_Setting::OnClickPush() {
  BFOptionManager* options = Options();
  // Without the option manager there is nowhere to keep the choice, so the tap changes nothing and
  // shows no toast.
  if (options == nullptr) return;
  // The whole record is read, one flag flipped and the record written back, so UseGlobalPush keeps
  // its value.
  BFPushOptionData push = options->GetPushOption();
  push.UsePush = !push.UsePush;
  options->SetPushOption(push);
  BFPopupHelper::ShowDatedToast(BFUtil::Text(push.UsePush ? PushOnTextId : PushOffTextId), {});
  ShowPair(m_Push_ButtonActive, m_Push_ButtonDeactive, push.UsePush);
}

void BFUIFieldContents_Setting::OnClickChangeLanguage() {
  auto request = std::make_shared<SelectLanguageListPopupRequest>();
  // Both callbacks are empty: this view does nothing with the popup's answer.
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  BFPopupHelper::RequestPopup(request);
}

void BFUIFieldContents_Setting::OnClickAuthSignin() {
  // The button can still be tapped in the frame before Update hides it, so the state is checked
  // again here.
  if (BFAccountSync::IsSignedIn()) return;
  engine::Ref<BFUIFieldContents_Setting> self(this);
  BFAccountSync::SignIn([self](bool ok, const std::string& message) {
    if (ok) {
      // The toast does not need the view and is shown even if the lobby was left meanwhile; only
      // the label update does.
      BFPopupHelper::ShowToast1096195();
      if (BFUIFieldContents_Setting* view = self.Get()) view->UpdateAuthIdLabel();
    } else {
      BFPopupHelper::ShowToastEx(BFUtil::Text(SignInFailedTextId), message);
    }
  });
}

uint32_t BFUIFieldContents_Setting::SignOutTitleId(AuthType kind) {
  // Every kind except GameService gets the general title, including the Editor kind used when
  // there is no provider.
  return kind == AuthType::GameService ? GameServiceSignOutTitleTextId : SignOutTitleTextId;
}

void BFUIFieldContents_Setting::OnClickAuthSignout() {
  if (!BFAccountSync::IsSignedIn()) return;
  engine::Ref<BFUIFieldContents_Setting> self(this);
  const BFAuthProvider* provider = BFAccountSync::Provider();
  // The kind is read before the popup opens, because it picks the title; a null provider falls
  // back to Editor.
  const AuthType kind = provider ? provider->GetAuthType() : AuthType::Editor;
  BFPopupHelper::ShowCommonPopup(
      BFUtil::Text(SignOutTitleId(kind)), BFUtil::Text(SignOutTextId), BFPopupButtonType::YesNo,
      [self](BFPopupRequest&) {
        // The sign-out may still be running when the label is updated on the next line. The id
        // then stays until UpdateSignButtons sees the state change.
        BFAccountSync::SignOutDelayed();
        if (BFUIFieldContents_Setting* view = self.Get()) view->UpdateAuthIdLabel();
      },
      [](BFPopupRequest&) {});
}

void BFUIFieldContents_Setting::OnClickCopyUID() {
  // Signed out there is no id to copy, so the clipboard keeps what it held.
  if (!BFAccountSync::IsSignedIn()) return;
  engine::Clipboard::SetText(BFAccountSync::AuthUserId());
  BFPopupHelper::ShowUidCopiedToast();
}

void BFUIFieldContents_Setting::OnClickGDPR() {
  auto request = std::make_shared<GdprPopupRequest>();
  request->ButtonType = BFConsentButtonType::Agree_Disagree;
  request->ShowCloseButton = false;
  // This popup is only the first question: its first callback opens the consent popup itself, the
  // second leaves things as they are.
  request->SetCallbacks([](BFPopupRequest&) { BFPopupHelper::ShowGdprPopup(); }, [](BFPopupRequest&) {});
  BFPopupHelper::RequestPopup(request);
}

void BFUIFieldContents_Setting::OnClickRestore() { BFPurchaseHelper::RestorePurchases(); }

void BFUIFieldContents_Setting::OnClickApplicationQuit() { BFPopupHelper::ShowQuitConfirmPopup(); }

// ---- template -------------------------------------------------------------------------------

void BFUIFieldContents_Setting::RegisterTemplate() {
  bf_widgets::RegisterUiTemplateFile(kSettingFile, TemplatePath, [](engine::GameObject& root) {
    auto* view = root.AddComponent<BFUIFieldContents_Setting>();
    // These paths must match the node names in the layout file. Awake looks up the buttons by
    // paths of its own, so renaming a row means changing both places.
    auto part = [&root](const char* path) { return BFLobbyTemplates::Part(root, path, kSettingFile); };
    view->m_BGMSP_ButtonActive = part("Rows/Music/Switch/On");
    view->m_BGMSP_ButtonDeactive = part("Rows/Music/Switch/Off");
    view->m_SFXSP_ButtonActive = part("Rows/Effects/Switch/On");
    view->m_SFXSP_ButtonDeactive = part("Rows/Effects/Switch/Off");
    view->m_Push_ButtonActive = part("Rows/Push/Switch/On");
    view->m_Push_ButtonDeactive = part("Rows/Push/Switch/Off");
    view->m_PlatformPush_ButtonActive = part("Rows/Push/GlobalOn");
    view->m_PlatformPush_ButtonDeactive = part("Rows/Push/GlobalOff");
    view->m_AuthSignButton = part("Rows/Account/SignIn");
    view->m_AuthSignoutButton = part("Rows/Account/SignOut");
    view->m_AuthCopyButton = part("Rows/Account/Copy");
    view->m_AuthIDLabel = BFLobbyTemplates::PartComponent<engine::Label>(root, "Rows/Account/ID", kSettingFile);
    view->m_CopyExplainLabel =
        BFLobbyTemplates::PartComponent<engine::Label>(root, "Rows/Account/CopyHint", kSettingFile);
    view->m_RestoreGroup = part("Rows/Restore");
    view->m_NoneRestoreGroup = part("Rows/NoneRestore");
    view->m_GDPRObject = part("Rows/Consent");
    view->m_btnCheatGroup = part("Cheat");
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

// ---- controller -----------------------------------------------------------------------------

void BFFieldSettingController::OnEnter(FieldContentsType /*previous*/) {
  if (BFUIFieldContents_Setting* view = m_View.Get()) view->Show();
}

void BFFieldSettingController::OnRelease() {
  // The view is destroyed before the Ref is cleared; after that OnEnter and View() find nothing.
  if (BFUIFieldContents_Setting* view = m_View.Get()) view->Destroy();
  m_View = nullptr;
}

void BFFieldSettingController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  functions.Add(SceneLoadHandler("BFFieldSettingController.LoadView",
                                 [this](SceneLoadArgs args) { return LoadView(std::move(args)); }));
}

engine::Routine BFFieldSettingController::LoadView(SceneLoadArgs /*args*/) {
  // The step never waits, so the view is made, placed and stored in one go. On failure m_View
  // stays empty and entering the tab shows nothing.
  BFUIFieldContents_Setting* view = BFUIFieldContents_Setting::Create();
  if (view != nullptr) {
    BFUIFieldMain* frame = GetFieldMain();
    // Without a frame, or without a place for this tab in it, the view is still kept but gets no
    // parent.
    if (engine::Transform* parent = frame ? frame->GetFieldContentsParent(FieldContentsType::Setting) : nullptr)
      view->SetParent(parent);
    view->Initialize();
    m_View = view;
  } else {
    engine::LogError("lobby: the Setting tab's screen could not be made");
  }
  co_return;
}
