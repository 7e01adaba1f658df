#pragma once
// The Setting tab: music, sound-effect and push switches, the language list, the platform
// account (its id, copying it, sign in, sign out), the privacy consent where the region asks for
// one, restoring purchases where the store has it, and quitting.
// The view keeps nothing of its own: every switch reads and writes the option records, and each
// show rebuilds the rows from the options and the account.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/scene_load_function.h"
#include "game/player/auth_provider.h"
#include "game/screens/lobby/field_contents_switcher.h"
#include "game/screens/lobby/ui_field_contents_home.h"

namespace engine {
class Label;
}  // namespace engine

class BFUIFieldContents_Setting : public engine::Cloneable<BFUIFieldContents_Setting, BFUIFieldContents> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Field/New/UIFieldContents_Setting";
  static constexpr uint32_t PushOnTextId = 635906;
  static constexpr uint32_t PushOffTextId = 636162;
  static constexpr uint32_t CopyHintTextId = 654594;
  static constexpr uint32_t SignInFailedTextId = 1094403;
  static constexpr uint32_t SignOutTitleTextId = 1094915;
  static constexpr uint32_t GameServiceSignOutTitleTextId = 1095427;
  static constexpr uint32_t SignOutTextId = 1093635;

  // The sign-out question's title names the kind of account being left.
  static uint32_t SignOutTitleId(AuthType kind);

  static BFUIFieldContents_Setting* Create();
  static void RegisterTemplate();

  bool Initialize();
  void Show() override;
  void Hide() override;
  void Destroy();
  void UpdateUIState();

  void OnClickBGM();
  void OnClickSFX();
  void OnClickPush();
  void OnClickChangeLanguage();
  void OnClickAuthSignin();
  void OnClickAuthSignout();
  void OnClickCopyUID();
  void OnClickGDPR();
  void OnClickRestore();
  void OnClickApplicationQuit();

  engine::Ref<engine::GameObject> m_btnCheatGroup;
  engine::Ref<engine::GameObject> m_BGMSP_ButtonActive;
  engine::Ref<engine::GameObject> m_BGMSP_ButtonDeactive;
  engine::Ref<engine::GameObject> m_SFXSP_ButtonActive;
  engine::Ref<engine::GameObject> m_SFXSP_ButtonDeactive;
  engine::Ref<engine::GameObject> m_Push_ButtonActive;
  engine::Ref<engine::GameObject> m_Push_ButtonDeactive;
  engine::Ref<engine::GameObject> m_PlatformPush_ButtonActive;
  engine::Ref<engine::GameObject> m_PlatformPush_ButtonDeactive;
  engine::Ref<engine::GameObject> m_RestoreGroup;
  engine::Ref<engine::GameObject> m_NoneRestoreGroup;
  engine::Ref<engine::GameObject> m_GDPRObject;
  engine::Ref<engine::Label> m_CopyExplainLabel;
  engine::Ref<engine::Label> m_AuthIDLabel;
  engine::Ref<engine::GameObject> m_AuthSignButton;
  engine::Ref<engine::GameObject> m_AuthSignoutButton;
  // Shown while signed in, beside the id it copies.
  engine::Ref<engine::GameObject> m_AuthCopyButton;

 protected:
  void Awake() override;
  void Update() override;
  VELMIRA_REFS(m_btnCheatGroup, m_BGMSP_ButtonActive, m_BGMSP_ButtonDeactive, m_SFXSP_ButtonActive,
               m_SFXSP_ButtonDeactive, m_Push_ButtonActive, m_Push_ButtonDeactive, m_PlatformPush_ButtonActive,
               m_PlatformPush_ButtonDeactive, m_RestoreGroup, m_NoneRestoreGroup, m_GDPRObject, m_AuthSignButton,
               m_AuthSignoutButton, m_AuthCopyButton, m_CopyExplainLabel, m_AuthIDLabel);

 private:
  void UpdateAuthIdLabel();
  void UpdateConsentButton();
  void UpdateSignButtons();
  bool m_Bound = false;
  bool m_ShownSignedIn = false;
};

class BFFieldSettingController : public BFFieldContentsController {
 public:
  BFFieldSettingController() : BFFieldContentsController(FieldContentsType::Setting) {}

  void OnEnter(FieldContentsType previous) override;
  void OnRelease() override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  BFUIFieldContents_Setting* View() const { return m_View.Get(); }

 private:
  engine::Routine LoadView(SceneLoadArgs args);
  engine::Ref<BFUIFieldContents_Setting> m_View;
};
