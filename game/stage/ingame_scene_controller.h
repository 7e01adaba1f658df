#pragma once
// The controller of the InGame scene: takes the stage's launch record, sets up the logic
// manager and prepares the stage during the load, becomes ready at once for a fresh stage and
// only after the replay for a resumed one, steps the logic once per frame and is the stage's
// receiver of the leave and restart messages.
#include "game/core/input_helper.h"
#include "game/core/scene_controller.h"
#include "game/stage/ingame_logic_manager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class BFStageData;

class BFIngameSceneController : public BFSceneControllerBase, public IInputHandler {
 public:
  static constexpr const char* kSceneName = "40.Scene_InGame";
  // Fade in, fade out, leave, restart, tutorial focus, purchase done, free present, tutorial
  // skipped.
  static constexpr std::array<int32_t, 8> kMessageIds = {10, 11, 1, 3, 18, 21, 22, 25};
  // Every fifth restart in a row frees what the resource cache no longer needs.
  static constexpr int32_t kRestartsPerCleanUp = 5;

  using StageLookup = std::function<std::shared_ptr<const BFStageData>(uint32_t stageMapUid)>;

  BFIngameSceneController();
  ~BFIngameSceneController() override;

  // The phases of the stage; without them the stage cannot start and the player goes back to
  // the lobby. Not owned.
  void SetPhaseFactory(IBFIngamePhaseFactory* factory) { m_PhaseFactory = factory; }
  void SetFlowServices(IBFIngameFlowServices* services) { m_FlowServices = services; }
  // Where stages are looked up; the stage table by default.
  void SetStageLookup(StageLookup lookup) { m_StageLookup = std::move(lookup); }

  std::shared_ptr<const StageStartInfo> StartInfo() const { return m_StartInfo; }
  BFIngameLogicManager* Logic() const { return m_Logic.get(); }
  int32_t RestartCount() const { return m_RestartCount; }
  // A fresh stage makes its block views over frames after it is ready.
  bool IsDrawnWhole() const override { return m_Logic == nullptr || !m_Logic->IsCreatingViews(); }

  void OnMessageProc(const BFUIMessagePtr& message) override;
  void GoToLobby();
  // The back key: Escape opens the pause menu when it may open; every event is consumed.
  bool OnInputEvent(BFInputEvent inputEvent) override;
  // The pause menu, unless a tutorial plays or the stage may not be paused now (its start, its
  // end, a replay). Also the screen's pause button.
  void OpenPauseMenu();

 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  engine::Routine BeginLoad() override;
  void OnTick() override;
  void OnLateTick() override {}
  void OnRelease() override;
  // The scene's tutorial plays a tutorial now.
  virtual bool IsTutorialPlaying() const { return false; }
  // The pause popup is up: the stage stands still.
  virtual bool IsPauseShowing() const { return false; }

 private:
  engine::Routine SetupLogic(SceneLoadArgs args);
  engine::Routine StartStage(SceneLoadArgs args);
  engine::Routine LeaveAfterLoading();
  bool PrepareStage();
  void Restart(const class StageRestartMessage& message);
  void StartPlay();

  std::shared_ptr<const StageStartInfo> m_StartInfo;
  std::unique_ptr<BFIngameLogicManager> m_Logic;
  IBFIngamePhaseFactory* m_PhaseFactory = nullptr;
  IBFIngameFlowServices* m_FlowServices = nullptr;
  StageLookup m_StageLookup;
  bool m_StageReady = false;
  // A resumed stage is stepped (its replay) before the scene reports ready.
  bool m_Replaying = false;
  bool m_Leaving = false;
  int32_t m_RestartCount = 0;
};
