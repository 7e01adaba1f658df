/*
 * Runs three small scenes that need little or no loading. Each BeginLoad marks its scene ready and
 * then yields one frame. The empty scene makes its UI root there, while the shop scene makes root
 * and popup manager through load functions. The loading editor builds nothing of its own: it waits
 * for preview messages and swaps the picture under the shared loading screen.
 */
#include "game/screens/scenes/tool_scene_controllers.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/object_util.h"
#include "game/core/ui_root.h"
#include "game/data/resource_manager.h"
#include "game/screens/popups/popup_manager.h"
#include "game/toolkit/transform_util.h"
#include "game/toolkit/ui_loading.h"

BFUIRoot* BFEmptyToolScene::UIRoot() const { return m_UIRoot.Get(); }

void BFEmptyToolScene::TakeSceneData(std::shared_ptr<SceneChangeParam> /*param*/) {}

void BFEmptyToolScene::AddLoadFunctions(BFSceneLoadFunctionList& /*functions*/) {}

engine::Routine BFEmptyToolScene::BeginLoad() {
  m_UIRoot = BFUIRoot::Create();
  // The scene needs nothing from the root: the switch ends either way rather than hang.
  if (!m_UIRoot.Get()) engine::LogWarning("the empty tool scene could not create its UI root");
  SetReady(true);
  co_await engine::NextFrame{};
}

void BFLoadingEditorScene::TakeSceneData(std::shared_ptr<SceneChangeParam> /*param*/) {
  SetSceneNames(SceneName);
  // Paired with the unregistering in OnRelease; both must name the same message id.
  RegistReceiver(LoadingPreviewMessage::Id);
}

void BFLoadingEditorScene::AddLoadFunctions(BFSceneLoadFunctionList& /*functions*/) {}

engine::Routine BFLoadingEditorScene::BeginLoad() {
  SetReady(true);
  co_await engine::NextFrame{};
}

void BFLoadingEditorScene::OnRelease() { UnregistReceiver(LoadingPreviewMessage::Id); }

void BFLoadingEditorScene::OnMessageProc(const BFUIMessagePtr& message) {
  // Filters by id first; the cast below then also drops a message that carries this id but is of
  // another class.
  if (!message || message->MessageId() != LoadingPreviewMessage::Id) return;
  if (auto* preview = dynamic_cast<const LoadingPreviewMessage*>(message.get())) ShowPreview(preview->Path);
}

void BFLoadingEditorScene::ShowPreview(const std::string& path) {
  BFUILoading* screen = BFUILoading::Get();
  engine::GameObject* parent = screen ? screen->m_LoadingObjectParent.Get() : nullptr;
  if (!parent) {
    engine::LogWarning("loading preview of '{}': there is no loading screen to show it in", path);
    return;
  }
  screen->SetActive(true);
  // The old picture goes before the new one is loaded, so a path that loads nothing leaves the
  // screen without it. Just the first child is removed, which matches the single copy attached per
  // preview.
  if (engine::Transform* shown = parent->GetTransform()->GetChild(0)) engine::Object::Destroy(shown->GetGameObject());
  auto asset = BFResourceManager::LoadAs<BFTemplateAsset>(path);
  engine::GameObject* copy = asset ? BFObjectUtil::Instantiate(asset->Get()) : nullptr;
  if (!copy) {
    engine::LogWarning("loading preview: no loading picture template at '{}'", path);
    return;
  }
  BFTransformUtil::AttachChild(parent->GetTransform(), copy->GetTransform());
}

BFUIRoot* BFShopEditorScene::UIRoot() const { return m_UIRoot.Get(); }

void BFShopEditorScene::TakeSceneData(std::shared_ptr<SceneChangeParam> /*param*/) { SetSceneNames(SceneName); }

void BFShopEditorScene::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  // The root is added before the popup manager because CreatePopupManager takes the popups' parent
  // from it.
  functions.Add(SceneLoadHandler("CreateUIRoot", [this](SceneLoadArgs) { return CreateUIRoot(); }));
  functions.Add(SceneLoadHandler("CreatePopupManager", [this](SceneLoadArgs) { return CreatePopupManager(); }));
}

engine::Routine BFShopEditorScene::CreateUIRoot() {
  m_UIRoot = BFUIRoot::Create();
  // Without a root the routine ends here, with no frame waited.
  if (m_UIRoot.Get()) co_await engine::NextFrame{};
}

engine::Routine BFShopEditorScene::CreatePopupManager() {
  m_PopupManager = std::make_shared<BFPopupManager>();
  m_PopupManager->Register();
  // If the root is missing, the manager is still created and registered, but gets no parent for
  // its popups.
  if (BFUIRoot* root = m_UIRoot.Get()) m_PopupManager->SetRoot(root->UIParent());
  co_await engine::NextFrame{};
}

engine::Routine BFShopEditorScene::BeginLoad() {
  SetReady(true);
  co_await engine::NextFrame{};
}

void BFShopEditorScene::OnRelease() {
  // Popups are released while the manager and the root they hang under still exist. The manager is
  // null when the scene is released before CreatePopupManager has run.
  if (m_PopupManager) m_PopupManager->ReleaseAll();
  m_PopupManager.reset();
  m_UIRoot = nullptr;
}
