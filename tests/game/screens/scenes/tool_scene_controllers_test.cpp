// The tool scenes' controllers driven through a scene switch of the framework: what each names,
// builds and leaves behind, and the loading editor's picture preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "game/core/message_bus.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/data/resource_manager.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/tool_scene_controllers.h"
#include "game/toolkit/ui_loading.h"
#include "tests/game/core/scene_fixture.h"

namespace {

// Fixture that pairs each tool scene type with its controller class and owns the dispatcher that
// carries preview messages. Tests move between controllers with SwitchTo and send pictures with
// Preview.
class ToolScenesTest : public SceneTest {
 protected:
  ToolScenesTest() {
    // The build callbacks are empty, so the scenes add no objects of their own to what the tests
    // look up.
    for (const char* name : {BFLoadingEditorScene::SceneName, BFShopEditorScene::SceneName})
      engine().RegisterScene(name, [](engine::Scene&) {});
    MakeManager();
    m_Manager->RegisterSceneType<BFEmptyToolScene>(BFSceneType::Tool);
    m_Manager->RegisterSceneType<BFLoadingEditorScene>(BFSceneType::LoadingEditor);
    m_Manager->RegisterSceneType<BFShopEditorScene>(BFSceneType::ShopEditor);
    m_Manager->RegisterSceneType<BFEmptyToolScene>(BFSceneType::TestSandbox);
    m_Dispatcher.Initialize();
  }
  // This body runs before m_Dispatcher is destroyed, so the default dispatcher pointer is cleared
  // while its target still exists. Popups are released only if a manager exists, as not every test
  // opens the shop editor.
  ~ToolScenesTest() override {
    if (BFPopupManager* popups = BFPopupManager::Instance()) popups->ReleaseAll();
    BFMessageReceiver::SetDefaultDispatcher(nullptr);
  }

  // Runs frames until loading has ended and the wanted type is current. A failed ASSERT_TRUE
  // returns from this helper only, so the calling test carries on.
  void SwitchTo(BFSceneType type) {
    ASSERT_TRUE(m_Manager->NextScene(type, nullptr, false, LoadingShowType::All));
    FramesUntil([&] { return !m_Manager->IsLoading() && m_Manager->CurrentSceneType() == type; });
  }
  // Posts and dispatches in one call, so a test can check the result straight after. It runs no
  // frame itself.
  void Preview(const std::string& path) {
    m_Dispatcher.PostMessage(std::make_shared<LoadingPreviewMessage>("unused", path), 0);
    m_Dispatcher.DispatchDue();
  }

  BFMessageDispatcher m_Dispatcher;
};

TEST_F(ToolScenesTest, EachToolControllerLoadsItsSceneAndMakesWhatItKeeps) {
  SwitchTo(BFSceneType::Tool);
  auto* empty = dynamic_cast<BFEmptyToolScene*>(m_Manager->CurrentFramework());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->MainSceneName(), "");
  ASSERT_NE(empty->UIRoot(), nullptr);
  // The static accessor must give the current controller's own root.
  EXPECT_EQ(BFUIRoot::Get(), empty->UIRoot());

  SwitchTo(BFSceneType::ShopEditor);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), BFShopEditorScene::SceneName);
  auto* shop = dynamic_cast<BFShopEditorScene*>(m_Manager->CurrentFramework());
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->UIRoot(), nullptr);
  ASSERT_NE(shop->PopupManager(), nullptr);
  EXPECT_EQ(BFPopupManager::Instance(), shop->PopupManager());
  // Popups open in the root's general layer.
  EXPECT_EQ(shop->PopupManager()->Root(), shop->UIRoot()->UIParent());

  SwitchTo(BFSceneType::LoadingEditor);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), BFLoadingEditorScene::SceneName);
}

TEST_F(ToolScenesTest, TheLoadingEditorShowsOnePreviewAtATimeUntilItIsReleased) {
  BFResourceManager::Init();
  BFUILoading::RegisterTemplates();
  BFUILoading* screen = BFUILoading::Create();
  ASSERT_NE(screen, nullptr);
  // The screen has to outlive the scene switches below, because screen and parent are used after
  // each of them.
  engine::Object::DontDestroyOnLoad(screen->GetGameObject());
  // Hidden first, so that finding it active later shows the preview turned it on.
  screen->SetActive(false);
  for (const char* name : {"Prefab/Test/PictureA", "Prefab/Test/PictureB"})
    engine::Resources::RegisterTemplate(name, [name](engine::GameObject& root) {
      root.SetName(name);
      // Placed off the attach point in the template: the preview puts it on the point.
      root.GetTransform()->SetLocalPosition({40, -25, 0});
      root.GetTransform()->SetLocalScale({2, 2, 1});
    });
  engine::Transform* parent = screen->m_LoadingObjectParent.Get()->GetTransform();
  ASSERT_EQ(parent->ChildCount(), 0);

  // Nothing listens before the editor is open.
  Preview("Prefab/Test/PictureA");
  // The same path adds one child once the editor is open, so zero here comes from the missing
  // listener and not from a bad template.
  EXPECT_EQ(parent->ChildCount(), 0);

  SwitchTo(BFSceneType::LoadingEditor);
  Preview("Prefab/Test/PictureA");
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
  ASSERT_EQ(parent->ChildCount(), 1);
  engine::Transform* shown = parent->GetChild(0);
  EXPECT_EQ(shown->GetGameObject()->Name(), "Prefab/Test/PictureA(Clone)");
  EXPECT_EQ(shown->LocalPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(shown->LocalScale(), engine::Vector3(1, 1, 1));

  // The next preview takes the first picture's place.
  Preview("Prefab/Test/PictureB");
  // A frame runs before counting because an old picture has to go as well; the first preview
  // replaced nothing and is checked at once.
  engine().Tick();
  ASSERT_EQ(parent->ChildCount(), 1);
  EXPECT_EQ(parent->GetChild(0)->GetGameObject()->Name(), "Prefab/Test/PictureB(Clone)");

  // A path with no template leaves the picture area empty, and the editor keeps running.
  Preview("Prefab/Test/Missing");
  engine().Tick();
  EXPECT_EQ(parent->ChildCount(), 0);

  // PictureA's template is still registered and the screen still exists, so a count of zero shows
  // that leaving the editor ended its handling of previews.
  SwitchTo(BFSceneType::Tool);
  Preview("Prefab/Test/PictureA");
  EXPECT_EQ(parent->ChildCount(), 0);
}

}  // namespace
