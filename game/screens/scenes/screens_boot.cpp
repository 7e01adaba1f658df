/*
 * Builds the base the screens stand on, in order of need: the message bus, the UI root, then the
 * popup manager and the effect pool, which both hang under the root. The boot functions test for
 * what exists before making anything, so they can be called again, and the two that need the root
 * return quietly without one. Template registration stands apart and has no such test.
 */
#include "game/screens/scenes/screens_boot.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/ui_setup.h"
#include "game/core/message_bus.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/ingame_popups.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/terms_popups.h"
#include "game/screens/tutorial/tutorial_main_ui.h"
#include "game/toolkit/ui_loading.h"

namespace {
// Delivers the program's due messages once a frame, after the frame's updates that post them.
class BFMessagePump : public engine::Cloneable<BFMessagePump> {
 public:
  // Without a bus the frame passes and nothing is delivered.
  void LateUpdate() override {
    if (BFMessageDispatcher* bus = BFSingleton<BFMessageDispatcher>::Instance()) bus->DispatchDue();
  }
};
}  // namespace

void BFRegisterScreenTemplates() {
  BFPopupTemplates::RegisterAll();
  BFTermsPopupTemplates::Register();
  BFIngamePopupTemplates::Register();
  BFUIIngameMain::RegisterTemplates();
  BFTutorialMainUI::RegisterTemplate();
  BFUIGoodsInfo::RegisterTemplate();
}

void BFBootMessageBus() {
  if (BFSingleton<BFMessageDispatcher>::Instance() != nullptr) return;
  BFSingleton<BFMessageDispatcher>::Create();
  BFSingleton<BFMessageDispatcher>::Instance()->Initialize();
}

void BFBootUIRoot() {
  BFUIRoot* root = BFUIRoot::Get();
  if (root == nullptr) {
    root = BFUIRoot::Create();
    if (root != nullptr) engine::Object::DontDestroyOnLoad(root->GetGameObject());
  }
  // The loading screen is drawn by the root's camera: outside it, it never shows, and a switch
  // between scenes shows their half-built screens instead.
  BFUILoading* loading = BFUILoading::Get();
  // A loading screen already under the root is left alone. One that appears after the root was
  // made is attached by a later call, since this test runs even when the root exists.
  if (root != nullptr && loading != nullptr && loading->GetTransform()->Parent() != root->GetTransform()) {
    loading->SetParent(root->GetTransform());
    engine::SetLayerRecursive(loading->GetGameObject(), engine::kUiLayer);
  }
}

void BFBootPopupManager() {
  BFUIRoot* root = BFUIRoot::Get();
  // Without a root nothing is registered, so a later call can still make the manager.
  if (BFPopupManager::Instance() != nullptr || root == nullptr) return;
  auto manager = std::make_shared<BFPopupManager>();
  // The local pointer ends with this function, so the manager lives on only through what the
  // registration keeps.
  manager->Register();
  manager->SetRoot(root->PopupParent());
}

void BFBootEffectPool() {
  BFUIRoot* root = BFUIRoot::Get();
  if (root == nullptr) return;
  // The pool can count as initialized while its root object is gone; it is then released before a
  // new root is handed to it.
  if (!BFEffectPool::IsInitialized() || BFEffectPool::PoolRoot() == nullptr) {
    BFEffectPool::ReleaseEffectPool();
    engine::GameObject* pool = engine::GameObject::Create("EffectPool", root->CacheParent());
    BFEffectPool::InitEffectPool(pool);
  }
}

void BFBootScreens() {
  BFBootMessageBus();
  // Read before the root is made. Testing afterwards could not tell a new root from an old one,
  // and repeated calls would add more pumps, while a root made elsewhere gets none here.
  const bool hadRoot = BFUIRoot::Get() != nullptr;
  BFBootUIRoot();
  BFUIRoot* root = BFUIRoot::Get();
  if (!hadRoot && root != nullptr) root->GetGameObject()->AddComponent<BFMessagePump>();
  BFBootPopupManager();
  BFBootEffectPool();
}
