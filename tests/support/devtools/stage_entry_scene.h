#pragma once
// A stage entered the way the game enters one, for scene tests that play it by touches: a data
// folder and preferences of the test's own, the wall clock pinned, the offscreen screens with
// the game's stage entry installed (each answer of the local server passes the test's observer,
// then the applier) and the InGame scene's controller at hand. The tear-down undoes all of it.
// A fixture keeps one as its first member and publishes its own tables and account.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "game/core/game_constants.h"
#include "game/core/scene_catalog.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/player/local_record_store.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/response_applier.h"
#include "game/screens/common/stage_entry.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/stage_entry_service.h"
#include "tests/support/devtools/game_screens_engine.h"

namespace velmira_testing {

class StageEntryScene {
 public:
  explicit StageEntryScene(int64_t nowSeconds, std::function<void(BFPacket&)> onAnswer = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-stage-XXXXXX").string();
    m_Dir = mkdtemp(pattern.data());
    engine::DataFolder::SetSetting(m_Dir);
    engine::Prefs::ResetCurrent();
    BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + nowSeconds * BFTimeUtil::TicksPerSecond, 0);
    m_Screens = std::make_unique<GameScreensEngine>([this, onAnswer = std::move(onAnswer)] {
      BFInstallStageEntry();
      BFLocalServer::SetApplier([onAnswer](BFPacket& response) {
        if (onAnswer) onAnswer(response);
        BFResponseApplier::Apply(response);
      });
      BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [this] {
        auto scene = std::make_shared<BFIngameStageScene>();
        m_Scene = scene;
        return std::static_pointer_cast<BFSceneControllerBase>(scene);
      };
    });
  }
  ~StageEntryScene() {
    if (BFPopupManager* popups = BFPopupManager::Instance()) popups->ReleaseAll();
    IBFStageEntry::Set(nullptr);
    BFLocalServer::SetApplier({});
    BFTimeUtil::SetTimeScale(1.0f);
    m_Screens.reset();
    BFLocalRecordStore::Release();
    GameConstants::ResetDerivedIds();
    BFTimeUtil::ResetWallClock();
    BFSingleton<BFLocalSaveManager>::SetInstance(nullptr);
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Dir, ec);
  }
  StageEntryScene(const StageEntryScene&) = delete;
  StageEntryScene& operator=(const StageEntryScene&) = delete;

  GameScreensEngine& Screens() { return *m_Screens; }
  engine::Engine& Engine() { return m_Screens->Engine(); }
  BFSceneFrameworkManager* Manager() const { return m_Screens->Manager(); }
  std::shared_ptr<BFIngameStageScene> Scene() const { return m_Scene.lock(); }
  bool InStage() const {
    auto scene = Scene();
    return Manager()->CurrentSceneType() == BFSceneType::InGame && scene && scene->IsReady();
  }
  bool InLobby() const { return Manager()->CurrentSceneType() == BFSceneType::InField && !Manager()->IsLoading(); }

  // A fresh save in the folder, made the program's store: user "n1", an account of version 100.
  std::shared_ptr<BFLocalSaveManager> NewAccount() {
    m_Store = std::make_shared<BFLocalSaveManager>();
    m_Store->Init();
    BFSingleton<BFLocalSaveManager>::SetInstance(m_Store);
    m_Store->Account().UserData.UserID = "n1";
    m_Store->Account().UserData.CreateVersionNumber = 100;
    return m_Store;
  }
  // The account as the folder's save file holds it once the store has written.
  BFLocalData_Account Saved() const {
    m_Store->SaveIfDirty();
    BFLocalSaveManager other;
    other.LoadAccount();
    return other.Account();
  }

 private:
  std::filesystem::path m_Dir;
  std::unique_ptr<GameScreensEngine> m_Screens;
  std::weak_ptr<BFIngameStageScene> m_Scene;
  std::shared_ptr<BFLocalSaveManager> m_Store;
};

}  // namespace velmira_testing
