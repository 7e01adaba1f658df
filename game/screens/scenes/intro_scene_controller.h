#pragma once
// The Intro scene: while the first switch loads it shows the progress and reads the saved
// account; then it asks for the start-up agreements, tells the player of a damaged save, logs in
// on the game server (creating the account first when there is none) and moves on: a player who
// never cleared a stage straight into the first stage, an interrupted stage back into play,
// everybody else to the lobby. It never reports ready: the loading screen stays up until the
// switch out of it hides it.
#include <cstdint>
#include <memory>

#include "engine/core/routine.h"
#include "game/core/input_helper.h"
#include "game/core/scene_controller.h"

class LoginResponse;
class LocalStageInfoRecord;

class BFIntroSceneController : public BFSceneControllerBase, public IInputHandler {
 public:
  static constexpr uint32_t NoticeTitleTextId = 510722;
  static constexpr uint32_t NetworkLoginFailedTextId = 503042;
  static constexpr uint32_t LongtimeNoSeeTextId = 593154;
  static constexpr uint32_t DamagedAccountTextId = 568322;
  // The login failure kind the server may report; any other counts as a long absence.
  static constexpr int32_t NetworkLoginFailedCode = 1;

  BFIntroSceneController();

  int32_t LoadTotal = 0;
  int32_t LoadDone = 0;
  // Set when the switch into the Intro scene restarts the game.
  std::shared_ptr<RestartSceneParam> RestartParam;

  void OnLoadProgress(int total, int done) override;
  void OnPreTick() override;
  engine::Routine OnScenesLoaded() override;
  // Every back key and pause that reaches the Intro is swallowed.
  bool OnInputEvent(BFInputEvent /*inputEvent*/) override { return true; }

  // Also the game's restart when the Intro is current already.
  void StartLogin();
  // The bar's fill: the switch's own steps, the tables' and the preload's together.
  float LoadingProgress() const;
  // Whether the interrupted stage of the record is still the one to play.
  static bool CanResumeStage(const LocalStageInfoRecord& record);

 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  engine::Routine BeginLoad() override;
  void OnTick() override {}
  void OnLateTick() override {}
  void OnRelease() override;

 private:
  engine::Routine LoadAccountStep();
  engine::Routine RunStartChecks();
  engine::Routine ConsentStep();
  engine::Routine TermsStep();
  engine::Routine SaveIntegrityStep();
  void SendLogin();
  void OnLoginResult(const LoginResponse& response);
  void EnterFirstStage();
  void ResumeStage(const LocalStageInfoRecord& record);
  void GoToLobby();

  // Popup answers may come after the Intro has gone; they test this first.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
