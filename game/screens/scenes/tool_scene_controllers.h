#pragma once
// Controllers of the developers' tool scenes. The game's framework maps no scene type to them; a
// tool build does, to open an empty UI, preview loading pictures or lay out the shop.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "game/core/message_bus.h"
#include "game/core/scene_controller.h"

class BFUIRoot;
class BFPopupManager;

// Asks the loading editor to show the loading picture template at `Path`.
class LoadingPreviewMessage : public BFUIMessage {
 public:
  static constexpr int32_t Id = 50003;
  LoadingPreviewMessage(std::string name, std::string path)
      : BFUIMessage(Id), Name(std::move(name)), Path(std::move(path)) {}
  std::string Name;
  std::string Path;
};

class BFEmptyToolScene : public BFSceneControllerBase {
 public:
  BFUIRoot* UIRoot() const;

 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  engine::Routine BeginLoad() override;
  void OnTick() override {}
  void OnLateTick() override {}
  void OnRelease() override {}

 private:
  engine::Ref<BFUIRoot> m_UIRoot;
};

class BFLoadingEditorScene : public BFSceneControllerBase {
 public:
  static constexpr const char* SceneName = "LoadingEditor";

  void OnMessageProc(const BFUIMessagePtr& message) override;

 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  engine::Routine BeginLoad() override;
  void OnTick() override {}
  void OnLateTick() override {}
  void OnRelease() override;

 private:
  static void ShowPreview(const std::string& path);
};

class BFShopEditorScene : public BFSceneControllerBase {
 public:
  static constexpr const char* SceneName = "ShopEditor";

  BFUIRoot* UIRoot() const;
  BFPopupManager* PopupManager() const { return m_PopupManager.get(); }

 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  engine::Routine BeginLoad() override;
  void OnTick() override {}
  void OnLateTick() override {}
  void OnRelease() override;

 private:
  engine::Routine CreateUIRoot();
  engine::Routine CreatePopupManager();

  engine::Ref<BFUIRoot> m_UIRoot;
  std::shared_ptr<BFPopupManager> m_PopupManager;
};
