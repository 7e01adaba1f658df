#pragma once
// The lobby scene (InField). Its controller is thin: the flow builds the lobby one step a frame
// behind the loading screen (music, frame, tutorial manager, tab screens, goods bar), runs the
// current tab every frame, answers the back key and switches the five tabs.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "game/core/input_helper.h"
#include "game/core/scene_controller.h"
#include "game/screens/lobby/field_contents_switcher.h"

class BFPlayerState;
class BFTutorialManager;
class BFUIFieldMain;
class StageClearRewardDirect;
enum class TutorialStartConditionType : int32_t;

class BFFieldContentsFactory {
 public:
  // Shop has no screen of its own yet: its controller only holds the tab. The Mail tab needs the
  // player state; without one it is a plain tab too.
  static std::unique_ptr<BFFieldContentsController> Create(FieldContentsType tab, BFPlayerState* player);
};

class BFFieldFlow : public IInputHandler, public std::enable_shared_from_this<BFFieldFlow> {
 public:
  BFFieldFlow() = default;
  ~BFFieldFlow() override;
  BFFieldFlow(const BFFieldFlow&) = delete;
  BFFieldFlow& operator=(const BFFieldFlow&) = delete;

  // Makes the five tab controllers (Home, Star, Shop, Mail, Setting).
  bool Initialize();
  void AddLoadFunctions(BFSceneLoadFunctionList& functions);
  void StartLobby();
  // The last load step: StartLobby, then a frame.
  engine::Routine StartLobbyStep(SceneLoadArgs args);
  void UpdateFrame();
  void Release();
  void SwitchContents(FieldContentsType tab);
  void RaiseTutorialTrigger(TutorialStartConditionType kind, uint32_t v1, uint32_t v2, uint32_t v3, uint32_t v4);
  // Every event is consumed; only the back key does something.
  bool OnInputEvent(BFInputEvent inputEvent) override;
  void OnBackKey();

  // The gold the goods bar starts with: the wallet less a pending reward flight's gold, which is
  // first cut to what the wallet holds, so the flight adds it back as the coins land.
  static int32_t ShownGoldBeforeFlight(int32_t walletGold, StageClearRewardDirect* reward);

  BFFieldContentsSwitcher* Switcher() const { return m_Switcher.get(); }
  BFTutorialManager* Tutorial() const { return m_Tutorial.get(); }
  BFUIFieldMain* FieldMain() const { return m_FieldMain.Get(); }

 private:
  engine::Routine LoadMusic(SceneLoadArgs args);
  engine::Routine LoadFieldMain(SceneLoadArgs args);
  engine::Routine LoadTutorial(SceneLoadArgs args);
  engine::Routine BindTabs(SceneLoadArgs args);
  engine::Routine LoadGoodsInfo(SceneLoadArgs args);

  // Load steps still queued when the lobby is left find the flow gone and do nothing.
  std::unique_ptr<BFFieldContentsSwitcher> m_Switcher;
  std::unique_ptr<BFTutorialManager> m_Tutorial;
  engine::Ref<BFUIFieldMain> m_FieldMain;
};

class BFFieldScene : public BFSceneControllerBase {
 public:
  BFFieldScene();
  ~BFFieldScene() override;

  void OnMessageProc(const BFUIMessagePtr& message) override;
  BFFieldFlow* Flow() const { return m_Flow.get(); }

 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  engine::Routine OnScenesLoaded() override;
  engine::Routine BeginLoad() override;
  void OnTick() override;
  void OnLateTick() override {}
  void OnRelease() override;

 private:
  std::shared_ptr<BFFieldFlow> m_Flow;
};
