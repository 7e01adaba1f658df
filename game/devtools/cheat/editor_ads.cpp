/*
 * Plays a half-second panel in place of a rewarded advert and queues its result as a real one
 * would. Install registers the panel's template and the factory's maker; after that an advert runs
 * through RequestLoad, ShowLoadedAd and ShowRoutine. The routine runs on the manager but uses this
 * object's panel, handle and loaded flag, so StopShow has to end it before the panel or the advert
 * goes.
 */
#include "game/devtools/cheat/editor_ads.h"

#include "engine/core/resources.h"
#include "engine/ui/ui_setup.h"
#include "game/core/input_locker.h"
#include "game/core/object_util.h"
#include "game/core/ui_root.h"
#include "game/toolkit/ui_template_file.h"

void BFAds_Editor::Install() {
  RegisterTemplate();
  BFAdsObjectFactory::SetMaker([](AdsKind kind) -> std::unique_ptr<BFAdsObject> {
    if (kind == AdsKind::RewardedVideo) return std::make_unique<BFAds_Editor>();
    return nullptr;
  });
}

void BFAds_Editor::RegisterTemplate() {
  // Above every popup: an advert covers the whole game.
  bf_widgets::RegisterUiTemplateFile(TemplateFile, TemplatePath, [](engine::GameObject& root) {
    root.AddComponent<BFUIEditorAds>();
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

bool BFAds_Editor::IsPanelShown() const {
  const engine::GameObject* panel = m_Panel.Get();
  return panel != nullptr && panel->ActiveInHierarchy();
}

void BFAds_Editor::ShowLoadedAd() {
  if (m_Manager == nullptr) {
    QueueResult(AdsResult::Failed);
    return;
  }
  // The panel is built on the first show and kept for later ones, inactive until the routine turns
  // it on.
  if (m_Panel.Get() == nullptr) {
    BFUIRoot* ui = BFUIRoot::Get();
    engine::Transform* parent = ui ? ui->PopupParent() : nullptr;
    engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
    if (copy == nullptr) {
      QueueResult(AdsResult::Failed);
      return;
    }
    if (parent) copy->GetTransform()->SetParent(parent, false);
    BFObjectUtil::SetActive(copy, false);
    m_Panel = copy;
  }
  // Ends a show still running; otherwise its routine would hide the panel and release the lock in
  // the middle of the new one.
  StopShow();
  m_Show = m_Manager->StartRoutine(ShowRoutine());
}

void BFAds_Editor::ReleaseAd() {
  StopShow();
  m_Panel = nullptr;
}

void BFAds_Editor::StopShow() {
  if (!m_Show) return;
  if (m_Manager) m_Manager->StopRoutine(m_Show);
  m_Show = {};
  // A stopped routine never reaches its own unlock, so the lock is released and the panel hidden
  // here.
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(ShowLockKey);
  BFObjectUtil::SetActive(m_Panel.Get(), false);
}

engine::Routine BFAds_Editor::ShowRoutine() {
  BFObjectUtil::SetActive(m_Panel.Get(), true);
  BFInputLocker* locker = BFInputLocker::Instance();
  if (locker) locker->DirectLock(ShowLockKey);
  co_await engine::WaitForSecondsRealtime{ShowSeconds};
  if (locker) locker->DirectUnLock(ShowLockKey);
  BFObjectUtil::SetActive(m_Panel.Get(), false);
  // Clearing the handle makes a later StopShow return at once. The loaded flag falls too, so the
  // next show needs a new RequestLoad.
  m_Show = {};
  m_Loaded = false;
  QueueResult(AdsResult::Finished);
}
