#include "game/screens/scenes/game_start.h"

#include <ostream>

#include "engine/core/scene.h"
#include "game/core/main.h"
#include "game/core/scene_catalog.h"
#include "game/data/property/property_templates.h"
#include "game/player/local_server.h"
#include "game/player/response_applier.h"
#include "game/screens/common/scene_names.h"
#include "game/screens/lobby/field_scene.h"
#include "game/screens/popups/terms_popups.h"
#include "game/screens/scenes/boot_scene_controller.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/intro_scene_controller.h"
#include "game/screens/scenes/screens_boot.h"
#include "game/screens/scenes/splash_scenes.h"
#include "game/screens/scenes/stage_entry_service.h"
#include "game/services/ads_manager.h"
#include "game/toolkit/ui_loading.h"

void BFRegisterGame(engine::Engine& engine) {
  // The tuning assets are object templates that start-up copies into its singletons.
  BFRegisterPropertyTemplates();
  BFUILoading::InstallMaker();
  BFRegisterScreenTemplates();
  BFBootSceneController::RegisterTemplates();
  // Every answer of the game server brings the player state up to date before its caller hears it.
  BFLocalServer::SetApplier(&BFResponseApplier::Apply);
  // The Intro, the lobby and the stage-enter popup enter stages through it.
  BFInstallStageEntry();
  // The advert networks get the consent answer the player gave at start.
  BFAdsManager::SetConsentAnswer(&BFTermsAgreementFlag::HasAgreed);
  BFSceneCatalog& catalog = BFSceneCatalog::Get();
  catalog.BootController = BFSceneCatalog::ClassOf<BFBootSceneController>();
  catalog.SceneControllers[BFSceneType::Intro] = BFSceneCatalog::ClassOf<BFIntroSceneController>();
  catalog.SceneControllers[BFSceneType::InField] = BFSceneCatalog::ClassOf<BFFieldScene>();
  catalog.SceneControllers[BFSceneType::InGame] = BFSceneCatalog::ClassOf<BFIngameStageScene>();
  // A run opens them before the main scene.
  BFRegisterStartupScenes(engine);
  // The boot controller that process start adds makes the program-wide managers.
  engine.RegisterScene(kMainSceneName, [](engine::Scene&) {
    engine::GameObject* object = engine::GameObject::Create("BFMain");
    object->AddComponent<BFMain>();
  });
  // The scenes' own content comes with their screens; until then they load empty.
  for (const char* name : {kIntroSceneName, kFieldSceneName, kIngameSceneName})
    if (!engine.IsSceneRegistered(name)) engine.RegisterScene(name, [](engine::Scene&) {});
}

int BFGameExitCode(int runExitCode, std::ostream& err) {
  if (BFGameRun::StartUpFailure.empty()) return runExitCode;
  err << "velmira: the game cannot start: " << BFGameRun::StartUpFailure << "\n";
  return runExitCode != 0 ? runExitCode : 1;
}
