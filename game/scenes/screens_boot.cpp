/*
 * Prepares what the screens share: their templates, the message bus, the UI root, the popup
 * manager and the effect pool. BFBootScreens checks for each piece before making it, so it can run
 * again and fill in only what is gone. The root comes before the manager and the pool, which hang
 * from its nodes.
 */
#include "game/scenes/screens_boot.h"

#include <memory>

#include "engine/core/game_object.h"
#include "game/core/message_bus.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/effects/ui_effect.h"
#include "game/ingame/ui/ingame_main.h"
#include "game/ingame/ui/ingame_popups.h"
#include "game/popups/goods_info.h"
#include "game/popups/popup_manager.h"
#include "game/popups/popup_templates.h"

namespace {
// Delivers the program's due messages once a frame, after the frame's updates that post them.
class BFMessagePump : public engine::Cloneable<BFMessagePump> {
 public:
  void LateUpdate() override {
    if (BFMessageDispatcher* bus = BFSingleton<BFMessageDispatcher>::Instance()) bus->DispatchDue();
  }
};
}  // namespace

void BFRegisterScreenTemplates() {
  BFPopupTemplates::RegisterAll();
  BFIngamePopupTemplates::Register();
  BFUIIngameMain::RegisterTemplates();
  BFUIGoodsInfo::RegisterTemplate();
}

void BFBootScreens() {
  if (BFSingleton<BFMessageDispatcher>::Instance() == nullptr) {
    BFSingleton<BFMessageDispatcher>::Create();
    BFSingleton<BFMessageDispatcher>::Instance()->Initialize();
  }
  BFUIRoot* root = BFUIRoot::Get();
  if (root == nullptr) {
    root = BFUIRoot::Create();
    engine::Object::DontDestroyOnLoad(root->GetGameObject());
    // Added only along with a new root, so repeated boots do not deliver messages twice a frame.
    root->GetGameObject()->AddComponent<BFMessagePump>();
  }
  if (BFPopupManager::Instance() == nullptr) {
    auto manager = std::make_shared<BFPopupManager>();
    manager->Register();
    manager->SetRoot(root->PopupParent());
  }
  // The pool is process-wide; a pool whose root went with an earlier engine starts again.
  if (!BFEffectPool::IsInitialized() || BFEffectPool::PoolRoot() == nullptr) {
    // Clears what a pool without its root still holds before the new one is set up; on a first
    // boot it runs as well.
    BFEffectPool::ReleaseEffectPool();
    engine::GameObject* pool = engine::GameObject::Create("EffectPool", root->CacheParent());
    BFEffectPool::InitEffectPool(pool);
  }
}
