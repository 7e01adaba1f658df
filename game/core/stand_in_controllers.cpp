/*
 * Small scene controllers that name their scene and decide when the load process may finish.
 * TakeSceneData stores the switch's parameter or registers message ids, and BeginLoad sets a flag
 * and ends without waiting.
 */
#include "game/core/stand_in_controllers.h"

#include "engine/log.h"
#include "game/core/app_environment.h"

engine::Routine BFBootSceneController::BeginLoad() {
  BFAppEnvironment::IsBootFinished = true;
  co_return;
}

void BFIntroSceneController::TakeSceneData(std::shared_ptr<SceneChangeParam> param) {
  // Null when the parameter is missing or of another type, so a restart record from an earlier
  // entry does not linger.
  RestartParam = std::dynamic_pointer_cast<RestartSceneParam>(param);
  SetSceneNames(kIntroSceneName);
}

engine::Routine BFIntroSceneController::BeginLoad() {
  // The load routine's ready wait keeps going until something sets this flag to true.
  SetReady(false);
  co_return;
}

void BFFieldScene::TakeSceneData(std::shared_ptr<SceneChangeParam> /*param*/) {
  SetSceneNames(kFieldSceneName);
  RegistReceiver(kOpenFieldContentsMessageId);
  RegistReceiver(kTutorialTriggerMessageId);
}

engine::Routine BFFieldScene::BeginLoad() {
  SetReady(true);
  co_return;
}

void BFFieldScene::OnRelease() {
  UnregistReceiver(kOpenFieldContentsMessageId);
  UnregistReceiver(kTutorialTriggerMessageId);
}

void BFIngameSceneController::TakeSceneData(std::shared_ptr<SceneChangeParam> param) {
  // Set before the parameter check, so the scene is named even when the launch record is missing.
  SetSceneNames(kIngameSceneName);
  auto ingame = std::dynamic_pointer_cast<InGameSceneParam>(param);
  if (!ingame) {
    engine::LogError("the in-game scene was entered without its stage launch record");
    return;
  }
  m_StageStartInfo = ingame->StageStartInfo;
}

engine::Routine BFIngameSceneController::BeginLoad() {
  SetReady(true);
  co_return;
}
