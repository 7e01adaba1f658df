/*
 * Runs the real lobby scene inside a test engine and gives tests short helpers to touch it and
 * look at it. The engine member is built with a callback that registers a factory for the lobby
 * scene; the factory also leaves a weak pointer in the fixture, from which the flow, the tab
 * switcher and the tab controllers are reached. A test first prepares the account, then calls
 * Login and EnterLobby, and only then uses the helpers that follow those pointers without a null
 * check. A stage entry that merely records requests is there for tests that press Play without
 * wanting a stage.
 */
#pragma once
// The lobby scene as the game registers it, for tests that use it by touches: entered through
// the scene framework on the local server's account and drawn offscreen.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "game/core/app_environment.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/loading_screen.h"
#include "game/core/main.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/core/util.h"
#include "game/data/content_records.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/screens/common/stage_entry.h"
#include "game/screens/lobby/field_home_controller.h"
#include "game/screens/lobby/field_scene.h"
#include "game/screens/lobby/ui_field_contents_home.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/screens_boot.h"
#include "lobby_fixture.h"
#include "tests/engine/render/golden.h"
#include "tests/support/devtools/game_screens_engine.h"

namespace lobby_test {

// Ids outside this small table give an empty string, so a label with another id shows no text
// instead of failing the test.
inline std::string EnglishText(uint32_t id) {
  static const std::map<uint32_t, std::string> texts = {
      {539906, "Level"}, {597506, "Endless"},  {625666, "Home"},   {626690, "Stars"},         {539138, "Shop"},
      {772, "Mail"},     {553474, "Settings"}, {510722, "Notice"}, {518914, "Quit the game?"}};
  auto it = texts.find(id);
  return it != texts.end() ? it->second : std::string();
}

// Records the levels whose enter popup Play asked for.
class RecordingStageEntry : public IBFStageEntry {
 public:
  void OpenEnterPopup(int32_t level) override { Levels.push_back(level); }
  void OpenInfiniteEnterPopup() override { ++InfiniteOpened; }
  // Nothing is loaded, but the callback is still answered, with false, so a caller that waits for
  // it is not left hanging.
  void EnterStage(const BFStageLaunchRequest& /*request*/, bool /*delayedLoading*/,
                  std::function<void(bool)> done) override {
    if (done) done(false);
  }
  bool ResumeStage(std::span<const uint8_t> /*snapshot*/) override { return false; }
  std::vector<int32_t> Levels;
  int32_t InfiniteOpened = 0;
};

class LobbySceneTest : public LobbyTest {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  LobbySceneTest() {
    BFUtil::SetTextLookup(EnglishText);
    GameConstants::MaxStageLevel = 100;
    // The daily reward waits for a level no test reaches, except where a test lowers it.
    BFSingleton<BFContentsCommonCategory>::Instance()->DailyRewardStartStageLevel = 1000;
  }
  void RegisterScenes() {
    // Each test installs the stage entry it needs.
    IBFStageEntry::Set(nullptr);
    // The scene is handed to the framework, which owns it. The fixture keeps only a weak pointer,
    // and each new call of the factory replaces it, so Scene() follows the latest lobby.
    BFSceneCatalog::Get().SceneControllers[BFSceneType::InField] = [this] {
      auto scene = std::make_shared<BFFieldScene>();
      m_Scene = scene;
      return std::static_pointer_cast<BFSceneControllerBase>(scene);
    };
  }
  // The engine is torn down by hand while the text lookup is still set, and before the base
  // fixture's player state goes. After the reset m_Engine and m_Manager point to nothing and must
  // not be used.
  ~LobbySceneTest() override {
    IBFStageEntry::Set(nullptr);
    m_Screens.reset();
    BFUtil::SetTextLookup({});
  }

  // NextScene only starts the change, so frames are run until the lobby is usable. The conditions
  // are ordered from the outside in: the flow and the switcher may still be null while loading,
  // and the tab is read last. Failure ends this helper only, so callers check HasFatalFailure
  // afterwards.
  void EnterLobby() {
    m_Manager->NextScene(BFSceneType::InField, std::make_shared<DefaultSceneParam>(), false, LoadingShowType::OnlyHide);
    ASSERT_TRUE(FramesUntil([&] {
      auto scene = Scene();
      return scene && scene->IsReady() && !m_Manager->IsLoading() && Flow() && Flow()->Switcher() &&
             Flow()->Switcher()->GetCurrentType() == FieldContentsType::Home;
    })) << "the lobby never opened";
  }
  std::shared_ptr<BFFieldScene> Scene() const { return m_Scene.lock(); }
  // Null when no lobby scene is alive. Home and CurrentTab do not check for that, so they are for
  // use after EnterLobby has succeeded.
  BFFieldFlow* Flow() const {
    auto scene = Scene();
    return scene ? scene->Flow() : nullptr;
  }
  BFFieldHomeController* Home() const {
    return Flow()->Switcher()->Find<BFFieldHomeController>(FieldContentsType::Home);
  }
  FieldContentsType CurrentTab() const { return Flow()->Switcher()->GetCurrentType(); }
  template <class P>
  bool FramesUntil(P predicate, int limit = 600) {
    return m_Screens->FramesUntil(predicate, limit);
  }
  void Tap(const engine::GameObject* object) { m_Screens->Tap(object); }
  // The tab's enum value is the index into the button list, so the two must keep the same order.
  const engine::GameObject* TabButton(FieldContentsType tab) const {
    return BFUIFieldMain::Get()->m_FieldMainButtonList[static_cast<size_t>(tab)]->GetGameObject();
  }
  // Play is one of three buttons, depending on what Home shows at the moment. Ask again after the
  // progress changes instead of keeping the pointer.
  const engine::GameObject* PlayButton() const {
    BFUIFieldContents_Home* home = BFUIFieldContents_Home::Get();
    switch (home->ShownStartButton()) {
      case BFUIFieldContents_Home::StartButton::Hard:
        return home->m_HardStageStartButton.Get();
      case BFUIFieldContents_Home::StartButton::Infinite:
        return home->m_InfiniteStageStartButton.Get();
      default:
        return home->m_NormalStageStartButton.Get();
    }
  }
  bool NoPopup() const { return BFPopupHelper::GetOpenPopupCount() == 0; }
  std::string TitleText() const { return BFUIFieldMain::Get()->m_TitleLabels[1]->Text(); }
  bool TitleShown() const { return BFUIFieldMain::Get()->m_TitleGroup->ActiveInHierarchy(); }
  ::testing::AssertionResult Shot(const char* name) { return m_Screens->Shot(__FILE__, name); }

  std::weak_ptr<BFFieldScene> m_Scene;
  std::unique_ptr<velmira_testing::GameScreensEngine> m_Screens =
      std::make_unique<velmira_testing::GameScreensEngine>([this] { RegisterScenes(); });
  // Both pointers are read from m_Screens, so they have to stay declared after it: members are
  // initialised in the order of declaration.
  engine::Engine* m_Engine = &m_Screens->Engine();
  BFSceneFrameworkManager* m_Manager = m_Screens->Manager();
};

}  // namespace lobby_test
