#include "game/scenes/stand_in_controllers.h"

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
