/*
 * Gives the boot and Intro scenes just enough behaviour for scene switches to run. The boot
 * controller's load sets the app-wide boot flag and ends at once. The Intro controller first takes
 * its parameter, then queues the table loading, and its own load turns readiness off.
 */
#include "game/scenes/stand_in_controllers.h"

#include "engine/core/log.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/data/tag_data_manager.h"

engine::Routine BFBootSceneController::BeginLoad() {
  BFAppEnvironment::IsBootFinished = true;
  co_return;
}

void BFIntroSceneController::TakeSceneData(std::shared_ptr<SceneChangeParam> param) {
  // Null unless the switch carried a restart parameter, so a plain switch into the Intro leaves
  // RestartParam empty.
  RestartParam = std::dynamic_pointer_cast<RestartSceneParam>(param);
  SetSceneNames(kIntroSceneName);
}

void BFIntroSceneController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  BFSingleton<BFTagDataManager>::Create();
  std::shared_ptr<BFTagDataManager> tables = BFSingleton<BFTagDataManager>::Shared();
  // The step count is cleared before either load path starts.
  tables->SetDoneSteps(0);
  const BFLanguageType language = BFAppEnvironment::CurrentLanguage();
  // Only the release form adds its work to `functions`; the text form is loaded by a direct call.
  if (BFAppEnvironment::TagLoadType == BFTagLoadType::Release) {
    tables->PrepareBinaryTagRoot(BFTagDataManager::BinaryRootPath, language, false, 0);
    tables->LoadTagRootAsync(BFTagDataManager::BinaryRootPath, language, 0, functions);
  } else {
    tables->LoadTextTagRoot(language, BFAppEnvironment::IsEditor(), 0, true, true);
  }
}

engine::Routine BFIntroSceneController::BeginLoad() {
  SetReady(false);
  co_return;
}
