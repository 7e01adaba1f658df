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
#include "game/screens/lobby/lobby_art.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/language_popups.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/terms_popups.h"
#include "game/services/iap_manager.h"
#include "game/services/purchase_helper.h"
#include "game/toolkit/notch_fitting.h"
#include "game/toolkit/translated_label.h"
#include "game/toolkit/ui_text_ids.h"
#include "game/toolkit/widget_builders.h"

namespace {

BFOptionManager* Options() { return BFSingleton<BFOptionManager>::Instance(); }

void ShowPair(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn) {
  BFObjectUtil::SetActive(on.Get(), isOn);
  BFObjectUtil::SetActive(off.Get(), !isOn);
}

bool IsShown(const engine::Ref<engine::GameObject>& o) { return o.Get() != nullptr && o.Get()->ActiveSelf(); }

// One face of a switch: a sprite with its caption, shown while the switch is in that state.
engine::GameObject* ButtonFace(engine::GameObject& button, const char* name, const char* sprite, uint32_t caption) {
  engine::GameObject* face = bf_widgets::Child(button, name);
  bf_widgets::AddSprite(*face, sprite, 160, 64, 3, true);
  engine::Label* label = bf_widgets::Translated(bf_widgets::LabelChild(*face, "Label", "", 26, 4), caption);
  label->SetOverflow(engine::LabelOverflow::ShrinkContent);  // a caption stays on its face
  label->SetDimensions(140, 50);
  return face;
}

}  // namespace

// ---- view -----------------------------------------------------------------------------------

BFUIFieldContents_Setting* BFUIFieldContents_Setting::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIFieldContents_Setting>() : nullptr;
}

void BFUIFieldContents_Setting::Awake() {
  if (m_Bound) return;
  m_Bound = true;
  engine::Ref<BFUIFieldContents_Setting> self(this);
  auto bind = [&](const char* path, void (BFUIFieldContents_Setting::*handler)()) {
    const engine::Transform* t = GetTransform()->Find(path);
    auto* button = t ? t->GetGameObject()->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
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
  UpdateUIState();
}

void BFUIFieldContents_Setting::Hide() { BFObjectUtil::SetActive(GetGameObject(), false); }

void BFUIFieldContents_Setting::Destroy() {
  Hide();
  engine::Object::Destroy(GetGameObject());
}

void BFUIFieldContents_Setting::UpdateUIState() {
  UpdateAuthIdLabel();
  // The language button names the current language in that language.
  if (const engine::Transform* t = GetTransform()->Find("Rows/Language/Button/Label"))
    if (auto* label = t->GetGameObject()->GetComponent<engine::Label>())
      label->SetText(std::string(BFAppEnvironment::LanguageDisplayName()));
  if (BFSoundManager* sound = BFSoundManager::Instance()) {
    ShowPair(m_BGMSP_ButtonActive, m_BGMSP_ButtonDeactive, !sound->BGMMute());
    ShowPair(m_SFXSP_ButtonActive, m_SFXSP_ButtonDeactive, !sound->UIMute());
  } else if (BFOptionManager* options = Options()) {
    // Without a sound manager the stored switches are what will apply.
    ShowPair(m_BGMSP_ButtonActive, m_BGMSP_ButtonDeactive, !options->GetSoundOption().MasterBGMMute);
    ShowPair(m_SFXSP_ButtonActive, m_SFXSP_ButtonDeactive, !options->GetSoundOption().SFXMute);
  }
  if (BFOptionManager* options = Options()) {
    const BFPushOptionData push = options->GetPushOption();
    ShowPair(m_Push_ButtonActive, m_Push_ButtonDeactive, push.UsePush);
    ShowPair(m_PlatformPush_ButtonActive, m_PlatformPush_ButtonDeactive, push.UseGlobalPush);
  }
  const bool restore = BFStoreUtil::GetStoreKind() == StoreKind::IosStore;
  BFObjectUtil::SetActive(m_RestoreGroup.Get(), restore);
  BFObjectUtil::SetActive(m_NoneRestoreGroup.Get(), !restore);
  UpdateConsentButton();
  BFObjectUtil::SetActive(m_btnCheatGroup.Get(), false);
  UpdateSignButtons();
}

void BFUIFieldContents_Setting::UpdateAuthIdLabel() {
  const bool signedIn = BFAccountSync::IsSignedIn();
  m_ShownSignedIn = signedIn;
  if (engine::Label* id = m_AuthIDLabel.Get())
    id->SetText(signedIn ? BFPopupHelper::Format("ID : {0}", {BFAccountSync::AuthUserId()}) : std::string());
  if (engine::Label* hint = m_CopyExplainLabel.Get())
    hint->SetText(signedIn ? BFPopupHelper::Format("({0})", {BFUtil::Text(CopyHintTextId)}) : std::string());
}

void BFUIFieldContents_Setting::UpdateConsentButton() {
  BFObjectUtil::SetActive(m_GDPRObject.Get(), BFAppEnvironment::IsGdprRegion() && BFTermsAgreementFlag::HasAgreed());
}

void BFUIFieldContents_Setting::UpdateSignButtons() {
  const bool signedIn = BFAccountSync::IsSignedIn();
  BFObjectUtil::SetActive(m_AuthSignButton.Get(), !signedIn);
  BFObjectUtil::SetActive(m_AuthSignoutButton.Get(), signedIn);
  BFObjectUtil::SetActive(m_AuthCopyButton.Get(), signedIn);
  // A delayed sign-out ends while the tab is open; the id goes with it.
  if (signedIn != m_ShownSignedIn) UpdateAuthIdLabel();
}

void BFUIFieldContents_Setting::Update() { UpdateSignButtons(); }

void BFUIFieldContents_Setting::OnClickBGM() {
  const bool on = !IsShown(m_BGMSP_ButtonActive);
  ShowPair(m_BGMSP_ButtonActive, m_BGMSP_ButtonDeactive, on);
  if (BFOptionManager* options = Options())
    BFSoundOptions::SetMusicMuted(*options, !on);
  else if (BFSoundManager* sound = BFSoundManager::Instance())
    sound->SetBGMMute(!on);
}

void BFUIFieldContents_Setting::OnClickSFX() {
  const bool on = !IsShown(m_SFXSP_ButtonActive);
  ShowPair(m_SFXSP_ButtonActive, m_SFXSP_ButtonDeactive, on);
  if (BFOptionManager* options = Options())
    BFSoundOptions::SetEffectsMuted(*options, !on);
  else if (BFSoundManager* sound = BFSoundManager::Instance())
    sound->SetUIMute(!on);
}

void BFUIFieldContents_Setting::OnClickPush() {
  BFOptionManager* options = Options();
  if (options == nullptr) return;
  BFPushOptionData push = options->GetPushOption();
  push.UsePush = !push.UsePush;
  options->SetPushOption(push);
  BFPopupHelper::ShowDatedToast(BFUtil::Text(push.UsePush ? PushOnTextId : PushOffTextId), {});
  ShowPair(m_Push_ButtonActive, m_Push_ButtonDeactive, push.UsePush);
}

void BFUIFieldContents_Setting::OnClickChangeLanguage() {
  auto request = std::make_shared<SelectLanguageListPopupRequest>();
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  BFPopupHelper::RequestPopup(request);
}

void BFUIFieldContents_Setting::OnClickAuthSignin() {
  if (BFAccountSync::IsSignedIn()) return;
  engine::Ref<BFUIFieldContents_Setting> self(this);
  BFAccountSync::SignIn([self](bool ok, const std::string& message) {
    if (ok) {
      BFPopupHelper::ShowToast1096195();
      if (BFUIFieldContents_Setting* view = self.Get()) view->UpdateAuthIdLabel();
    } else {
      BFPopupHelper::ShowToastEx(BFUtil::Text(SignInFailedTextId), message);
    }
  });
}

uint32_t BFUIFieldContents_Setting::SignOutTitleId(AuthType kind) {
  return kind == AuthType::GameService ? GameServiceSignOutTitleTextId : SignOutTitleTextId;
}

void BFUIFieldContents_Setting::OnClickAuthSignout() {
  if (!BFAccountSync::IsSignedIn()) return;
  engine::Ref<BFUIFieldContents_Setting> self(this);
  const BFAuthProvider* provider = BFAccountSync::Provider();
  const AuthType kind = provider ? provider->GetAuthType() : AuthType::Editor;
  BFPopupHelper::ShowCommonPopup(
      BFUtil::Text(SignOutTitleId(kind)), BFUtil::Text(SignOutTextId), BFPopupButtonType::YesNo,
      [self](BFPopupRequest&) {
        BFAccountSync::SignOutDelayed();
        if (BFUIFieldContents_Setting* view = self.Get()) view->UpdateAuthIdLabel();
      },
      [](BFPopupRequest&) {});
}

void BFUIFieldContents_Setting::OnClickCopyUID() {
  if (!BFAccountSync::IsSignedIn()) return;
  engine::Clipboard::SetText(BFAccountSync::AuthUserId());
  BFPopupHelper::ShowUidCopiedToast();
}

void BFUIFieldContents_Setting::OnClickGDPR() {
  auto request = std::make_shared<GdprPopupRequest>();
  request->ButtonType = BFConsentButtonType::Agree_Disagree;
  request->ShowCloseButton = false;
  request->SetCallbacks([](BFPopupRequest&) { BFPopupHelper::ShowGdprPopup(); }, [](BFPopupRequest&) {});
  BFPopupHelper::RequestPopup(request);
}

void BFUIFieldContents_Setting::OnClickRestore() { BFPurchaseHelper::RestorePurchases(); }

void BFUIFieldContents_Setting::OnClickApplicationQuit() { BFPopupHelper::ShowQuitConfirmPopup(); }

// ---- template -------------------------------------------------------------------------------

void BFUIFieldContents_Setting::RegisterTemplate() {
  engine::Resources::RegisterTemplate(TemplatePath, [](engine::GameObject& root) {
    using namespace bf_widgets;
    auto* view = root.AddComponent<BFUIFieldContents_Setting>();
    engine::Sprite* back = SpriteChild(root, "Background", "white", 720, 1280, 0);
    back->SetColor(engine::Color(0.86f, 0.9f, 0.96f, 1));
    BFSpriteResizer::Stretch(back);
    SpriteChild(root, "Board", "panel_plain", 640, 820, 1, {0, -10, 0}, true);
    engine::GameObject* rows = Child(root, "Rows", {0, 350, 0});
    const engine::Color ink(0.25f, 0.18f, 0.1f, 1);
    auto row = [&](const char* name, uint32_t caption, float y) {
      engine::GameObject* r = Child(*rows, name, {0, y, 0});
      engine::Label* label = LabelChild(*r, "Caption", "", 32, 3, {-170, 0, 0}, ink);
      if (caption != 0) Translated(label, caption);
      return r;
    };
    // A switch: one button showing either its "on" or its "off" face.
    auto toggle = [&](engine::GameObject& r, engine::Ref<engine::GameObject>& on,
                      engine::Ref<engine::GameObject>& off) {
      engine::Button* b = ButtonChild(r, "Switch", "white", 160, 64, 2, {160, 0, 0});
      b->SetDefaultColor(engine::Color(1, 1, 1, 0));
      b->SetPressedColor(engine::Color(1, 1, 1, 0));
      b->SetHoverColor(engine::Color(1, 1, 1, 0));
      on = ButtonFace(*b->GetGameObject(), "On", "button_green", bf_text::On);
      off = ButtonFace(*b->GetGameObject(), "Off", "button_grey", bf_text::Off);
    };
    toggle(*row("Music", bf_text::Music, 0), view->m_BGMSP_ButtonActive, view->m_BGMSP_ButtonDeactive);
    toggle(*row("Effects", bf_text::Sound, -100), view->m_SFXSP_ButtonActive, view->m_SFXSP_ButtonDeactive);
    engine::GameObject* push = row("Push", bf_text::Notifications, -200);
    toggle(*push, view->m_Push_ButtonActive, view->m_Push_ButtonDeactive);
    view->m_PlatformPush_ButtonActive = SpriteChild(*push, "GlobalOn", "icon_heart", 1, 1, 0)->GetGameObject();
    view->m_PlatformPush_ButtonDeactive = SpriteChild(*push, "GlobalOff", "icon_heart", 1, 1, 0)->GetGameObject();
    ButtonChild(*row("Language", bf_text::Language, -300), "Button", "button_green", 200, 64, 2, {160, 0, 0});
    engine::GameObject* account = row("Account", bf_text::Account, -400);
    view->m_AuthSignButton =
        TranslatedCaption(ButtonChild(*account, "SignIn", "button_green", 200, 64, 2, {160, 0, 0}), bf_text::SignIn)
            ->GetGameObject();
    view->m_AuthSignoutButton =
        TranslatedCaption(ButtonChild(*account, "SignOut", "button_grey", 200, 64, 2, {160, 0, 0}), bf_text::SignOut)
            ->GetGameObject();
    view->m_AuthCopyButton =
        TranslatedCaption(ButtonChild(*account, "Copy", "button_green", 120, 56, 2, {-10, 0, 0}), bf_text::Copy)
            ->GetGameObject();
    // Account ids are long: the line shrinks to the board's width rather than run past it.
    engine::Label* id = LabelChild(*account, "ID", "", 24, 3, {0, -55, 0}, ink);
    id->SetOverflow(engine::LabelOverflow::ShrinkContent);
    id->SetDimensions(560, 30);
    view->m_AuthIDLabel = id;
    view->m_CopyExplainLabel = LabelChild(*account, "CopyHint", "", 20, 3, {0, -85, 0}, ink);
    engine::GameObject* restore = row("Restore", bf_text::Purchases, -540);
    TranslatedCaption(ButtonChild(*restore, "Button", "button_green", 200, 64, 2, {160, 0, 0}), bf_text::Restore);
    view->m_RestoreGroup = restore;
    view->m_NoneRestoreGroup = Child(*rows, "NoneRestore", {0, -540, 0});
    engine::GameObject* consent = row("Consent", bf_text::Privacy, -630);
    TranslatedCaption(ButtonChild(*consent, "Button", "button_green", 200, 64, 2, {160, 0, 0}), bf_text::Consent);
    view->m_GDPRObject = consent;
    TranslatedCaption(ButtonChild(*row("Quit", 0, -720), "Button", "button_grey", 260, 72, 2, {0, 0, 0}),
                      bf_text::Quit);
    engine::GameObject* cheat = Child(root, "Cheat");
    view->m_btnCheatGroup = cheat;
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

// ---- controller -----------------------------------------------------------------------------

void BFFieldSettingController::OnEnter(FieldContentsType /*previous*/) {
  if (BFUIFieldContents_Setting* view = m_View.Get()) view->Show();
}

void BFFieldSettingController::OnRelease() {
  if (BFUIFieldContents_Setting* view = m_View.Get()) view->Destroy();
  m_View = nullptr;
}

void BFFieldSettingController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  functions.Add(SceneLoadHandler("BFFieldSettingController.LoadView",
                                 [this](SceneLoadArgs args) { return LoadView(std::move(args)); }));
}

engine::Routine BFFieldSettingController::LoadView(SceneLoadArgs /*args*/) {
  BFUIFieldContents_Setting* view = BFUIFieldContents_Setting::Create();
  if (view != nullptr) {
    BFUIFieldMain* frame = GetFieldMain();
    if (engine::Transform* parent = frame ? frame->GetFieldContentsParent(FieldContentsType::Setting) : nullptr)
      view->SetParent(parent);
    view->Initialize();
    m_View = view;
  } else {
    engine::LogError("lobby: the Setting tab's screen could not be made");
  }
  co_return;
}
