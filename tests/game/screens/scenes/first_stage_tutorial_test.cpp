// A new player's first stage runs its tutorial in the in-game scene, driven by touches only:
// the operator's steps take a tap anywhere, the swap step opens a hole over its two cells and
// only a drag inside it reaches the board, the finished tutorial is saved and a later visit of
// the stage (or a restart of the game) does not show it again.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/singleton_registry.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/core/app_environment.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/loading_screen.h"
#include "game/core/main.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/data/other_categories.h"
#include "game/data/table_tool.h"
#include "game/data/tag_root.h"
#include "game/data/tutorial_records.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/response_applier.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/view/ui_block.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/screens_boot.h"
#include "game/screens/tutorial/ingame_tutorial.h"
#include "game/screens/tutorial/tutorial_dialog_string_animation.h"
#include "game/screens/tutorial/tutorial_file.h"
#include "game/screens/tutorial/tutorial_focus_object.h"
#include "game/screens/tutorial/tutorial_main_ui.h"
#include "game/screens/tutorial/tutorial_manager.h"
#include "game/screens/tutorial/tutorial_step_player.h"
#include "game/stage/stage_launcher.h"
#include "tests/engine/render/golden.h"
#include "tests/game/player/save_fixture.h"
#include "tests/support/devtools/game_screens_engine.h"
#include "tests/support/finger_drag.h"
#include "tests/support/stage/content_stage.h"

namespace {

// Drives one real in-game scene through the engine and reads the result back from the scene's live
// objects. The fixture publishes the save store, tutorial table and player state, then Enter asks
// the scene manager for the stage and FramesUntil ticks the engine until a condition holds. The
// scene is built by a factory registered in RegisterScenes, which leaves a weak reference that the
// query helpers start from. Touches go through the input system at screen points computed from
// board cells, so overlay and board compete for them by raycast. The single test is one long
// sequence: later checks rely on the board, move count and saved progress left by earlier ones.
constexpr uint32_t kFirstStage = 1001;
// The UID the running tutorial has to report, and the key its completion is looked up by in both
// the progress module and the reloaded account.
constexpr uint32_t kFirstMoves = 899075;
const std::string kTextRoot = std::string(VELMIRA_TEST_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot.txt";

class FirstStageTutorialTest : public player_test::SaveTest {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  FirstStageTutorialTest() {
    // The registries are static state shared by the whole process, so they are cleared here and
    // again in the destructor to keep one test's focus objects out of the next.
    BFTutorialFocusObject::ResetRegistriesForTests();

    // A new player: an empty account, the shipped tutorial table with its texts.
    m_Store = std::make_shared<BFLocalSaveManager>();
    m_Store->Init();
    BFSingleton<BFLocalSaveManager>::SetInstance(m_Store);
    m_Store->Account().UserData.UserID = "n1";
    BFLocalServer::SetApplier(&BFResponseApplier::Apply);
    BFTagTypeRegistry::Init();
    m_Tables = BFTableTool::LoadTextSet(kTextRoot);
    EXPECT_NE(m_Tables, nullptr);
    // The progress module rebuilds itself from the table, so the category has to be published
    // before NewPlayerState runs at the end of this constructor.
    BFSingleton<BFTutorialCategory>::SetInstance(
        std::dynamic_pointer_cast<BFTutorialCategory>(m_Tables->GetCategory("TutorialCategory")));
    BFTutorialFile::Reset();
    NewPlayerState();
  }
  void RegisterScenes() {
    // The factory runs for each in-game scene the manager builds, so a second visit to the stage
    // replaces m_Scene and the helpers follow the newest scene.
    BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [this] {
      auto scene = std::make_shared<BFIngameStageScene>();
      scene->SetStageLookup([](uint32_t uid) { return CompiledContentStage(uid); });
      m_Scene = scene;
      return std::static_pointer_cast<BFSceneControllerBase>(scene);
    };
  }
  ~FirstStageTutorialTest() override {
    // The engine goes first (the screens member is the last one), then what the stage used.
    m_Screens.reset();
    BFTutorialFile::Reset();
    BFTutorialFocusObject::ResetRegistriesForTests();
    // The applier is set through a static call and would outlive the fixture, so it is emptied
    // here.
    BFLocalServer::SetApplier({});
  }

  // What a start of the game does to the player state: rebuilt from the table, then the login.
  void NewPlayerState() {
    BFSingleton<BFPlayerState>::SetInstance(std::make_shared<BFPlayerState>());
    Progress().RebuildFromTable();
    // Passed by reference and checked straight after the call: the local server has to answer
    // before Login returns, with no frames run in between.
    bool loggedIn = false;
    BFRequestApi::Login([&](BFPacket& r) { loggedIn = r.IsSuccess; });
    EXPECT_TRUE(loggedIn);
  }
  // Looked up through the singleton on every call, because NewPlayerState swaps the whole player
  // state and a kept reference would point into the old one.
  static BFTutorialProgressModule& Progress() {
    return *BFSingleton<BFPlayerState>::Instance()->GetModule<BFTutorialProgressModule>();
  }

  // Only asks for the scene change. Callers must run frames until the state they need is reached,
  // as the scene, its logic and its tutorial appear later.
  void Enter() {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, *CompiledContentStage(kFirstStage), false, 20);
    m_Manager->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                         LoadingShowType::OnlyHide);
  }
  std::shared_ptr<BFIngameStageScene> Scene() const { return m_Scene.lock(); }
  // The limit counts frames, not seconds; on running out the result is false, so callers wrap it
  // in an assertion.
  template <class P>
  bool FramesUntil(P predicate, int limit = 1200) {
    return m_Screens->FramesUntil(predicate, limit);
  }
  // True only when the scene is ready and its flow sits in the idle input phase. The null checks
  // let it be polled while a scene is still loading or already gone.
  bool WaitsForInput() const {
    auto scene = Scene();
    return scene && scene->IsReady() && scene->Logic() && scene->Logic()->Flow &&
           scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle;
  }
  // Goes from the scene's screen to the tutorial driver component on the same game object. Null
  // means that some link does not exist yet, which is normal during loading.
  BFTutorialManager* Tutorials() const {
    auto scene = Scene();
    if (!scene || scene->Screen() == nullptr) return nullptr;
    auto* driver = scene->Screen()->GetGameObject()->GetComponent<BFIngameTutorial>();
    return driver != nullptr ? driver->Manager() : nullptr;
  }
  BFTutorialMainUI* Overlay() const {
    BFTutorialManager* tutorials = Tutorials();
    auto* overlay = tutorials != nullptr ? dynamic_cast<BFTutorialMainUIOverlay*>(tutorials->Overlay()) : nullptr;
    return overlay != nullptr ? overlay->UI() : nullptr;
  }
  // Gives an empty string when no step is running, so comparing with a step name is simply false
  // and needs no null check.
  std::string StepName() const {
    BFTutorialManager* tutorials = Tutorials();
    const BFTutorialStepPlayer* step = tutorials != nullptr ? tutorials->CurrentStep() : nullptr;
    return step != nullptr && step->Data() != nullptr ? step->Data()->Name : "";
  }
  // A step can be current before it is on screen; this also requires that it is shown and its
  // delay is over, which is when touches are worth sending.
  bool StepShown() const {
    BFTutorialManager* tutorials = Tutorials();
    return tutorials != nullptr && tutorials->CurrentStep() != nullptr && tutorials->CurrentStep()->IsShown() &&
           !tutorials->CurrentStep()->IsDelaying();
  }
  static engine::Camera* UiCamera() { return velmira_testing::GameScreensEngine::UiCamera(); }
  // Goes from cell to world position by the scene's layout, then to screen by the UI camera, so
  // touches land on the cell wherever the layout puts the board. Needs a live scene.
  engine::Vector2 CellOnScreen(BoardCoord c) const {
    const engine::Vector2 w = Scene()->Layout().CellToWorld(static_cast<float>(c.X), static_cast<float>(c.Y));
    const engine::Vector3 p = UiCamera()->WorldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y};
  }
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    velmira_testing::FingerDrag(*m_Engine, from, to);
    m_Engine->RunFrames(1);
  }
  // Press and release are pushed in separate frames, so the engine processes the pointer as down
  // before it sees it go up.
  void TapAt(engine::Vector2 at) {
    engine::InputSystem::Get().PushPointerDown(engine::InputSystem::kMouseId, at);
    m_Engine->RunFrames(1);
    engine::InputSystem::Get().PushPointerUp(engine::InputSystem::kMouseId, at);
    m_Engine->RunFrames(1);
  }
  // What a touch at the point would hit first.
  engine::GameObject* HitAt(engine::Vector2 at) const {
    // Asks for one hit at most, on the UI layer only; an empty list becomes null.
    std::vector<engine::RaycastHit> hits;
    engine::InputSystem::Get().Raycast(*UiCamera(), at, (1u << engine::kUiLayer), true, hits, 1);
    return hits.empty() ? nullptr : hits.front().object;
  }
  std::string Board() const { return BFBoardText::Print(Scene()->Logic()->Stage.Board); }
  ::testing::AssertionResult Shot(const char* name) { return m_Screens->Shot(__FILE__, name); }

  // Weak, so the fixture does not keep a scene alive after the manager drops it; Scene() then
  // returns null.
  std::weak_ptr<BFIngameStageScene> m_Scene;
  std::shared_ptr<BFLocalSaveManager> m_Store;
  std::unique_ptr<BFTagRoot> m_Tables;
  // This initializer runs before the constructor body, so the engine already exists when the body
  // publishes the store and tables. The two pointers below are read from it and must stay declared
  // after it.
  std::unique_ptr<velmira_testing::GameScreensEngine> m_Screens =
      std::make_unique<velmira_testing::GameScreensEngine>([this] { RegisterScenes(); });
  engine::Engine* m_Engine = &m_Screens->Engine();
  BFSceneFrameworkManager* m_Manager = m_Screens->Manager();
};

// Walks up the parents starting with the object itself, so the root counts as under itself. A null
// object gives false: a touch that hits nothing is not under the overlay.
bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
  for (const engine::Transform* t = object != nullptr ? object->GetTransform() : nullptr; t != nullptr; t = t->Parent())
    if (t->GetGameObject() == root) return true;
  return false;
}

TEST_F(FirstStageTutorialTest, ANewPlayersFirstStageRunsFirstMovesByTouchesAndNeverAgain) {
  // The two focus cells share X 4 and differ by one in Y, so a drag from one to the other is a
  // single swap of neighbours.
  const BoardCoord focusA{4, 2};
  const BoardCoord focusB{4, 3};
  // A swap that would line up three, away from the focused cells.
  const BoardCoord elsewhereA{2, 4};
  const BoardCoord elsewhereB{2, 5};

  Enter();
  ASSERT_TRUE(FramesUntil([&] { return StepShown(); })) << "no tutorial step on the first stage";
  EXPECT_EQ(Tutorials()->CurrentTutorial()->UID, kFirstMoves);
  EXPECT_EQ(StepName(), "Lines clear");
  BFTutorialMainUI* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->GetActive());
  EXPECT_TRUE(overlay->DialogString()->IsPlayingAnimation());
  EXPECT_FALSE(overlay->DialogString()->WrappedText().empty());
  // The operator's step holds the whole board: a drag reaches nothing of it.
  EXPECT_TRUE(IsUnder(HitAt(CellOnScreen(focusA)), overlay->GetGameObject()));
  // The board as text before any move; later comparisons with it show whether a drag changed a
  // block.
  const std::string start = Board();
  Drag(CellOnScreen(focusB), CellOnScreen(focusA));
  EXPECT_EQ(Board(), start);
  EXPECT_EQ(StepName(), "Lines clear");

  // The first tap finishes the typing, the second moves on.
  TapAt(CellOnScreen({0, 0}));
  EXPECT_TRUE(overlay->DialogEndAlarm()->ActiveSelf());
  EXPECT_EQ(StepName(), "Lines clear");
  TapAt(CellOnScreen({0, 0}));
  EXPECT_EQ(StepName(), "Swap");
  // The step's name changes at the tap, but the mask and indicator can be checked only once the
  // step is shown.
  ASSERT_TRUE(FramesUntil([&] { return StepShown(); }));

  // The hole opens on the two cells; everything around it is blocked by the mask's sides.
  EXPECT_TRUE(overlay->Indicator()->ActiveSelf());
  EXPECT_FALSE(IsUnder(HitAt(CellOnScreen(focusA)), overlay->GetGameObject()));
  EXPECT_FALSE(IsUnder(HitAt(CellOnScreen(focusB)), overlay->GetGameObject()));
  // One cell beside each focus cell, one beyond each end of the pair, and the start of the other
  // swap. Each must hit a tutorial control, so the hole is no larger than its two cells.
  for (BoardCoord c : {BoardCoord{3, 2}, BoardCoord{5, 3}, BoardCoord{4, 1}, BoardCoord{4, 4}, elsewhereA}) {
    const engine::GameObject* hit = HitAt(CellOnScreen(c));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(BFTutorialResourceNames::IsTutorialControlName(hit->Name()))
        << c.X << "," << c.Y << ": " << hit->Name();
  }
  EXPECT_TRUE(Shot("first_moves_swap"));
  Drag(CellOnScreen(elsewhereA), CellOnScreen(elsewhereB));
  // Leaves time for a swap that had slipped through to play out; checking at once could miss it.
  m_Engine->RunFrames(30);
  EXPECT_EQ(Board(), start);
  EXPECT_EQ(Scene()->Logic()->Stage.PlayState.MovesUsed, 0);
  EXPECT_EQ(StepName(), "Swap");

  // The focused swap is the move that passes, and it completes the step.
  Drag(CellOnScreen(focusB), CellOnScreen(focusA));
  EXPECT_EQ(Scene()->Logic()->Stage.PlayState.MovesUsed, 1);
  // Waits for three things together: the next step is current, it is visible, and the board has
  // settled back to idle after the clear. The step name alone could match while blocks are still
  // falling.
  ASSERT_TRUE(FramesUntil([&] { return StepName() == "Goals" && StepShown() && WaitsForInput(); }));
  EXPECT_NE(Board(), start);
  EXPECT_FALSE(overlay->Indicator()->ActiveSelf());
  EXPECT_TRUE(overlay->TextBox()->ActiveSelf());
  {
    // The step's talk balloon stands once and types its line.
    engine::Transform* objects = overlay->PrefabListParent();
    ASSERT_EQ(objects->ChildCount(), 1);
    auto* balloon =
        objects->GetChild(0)->GetGameObject()->GetComponentInChildren<BFTutorialSeqTalkBalloonStringAnimation>();
    ASSERT_NE(balloon, nullptr);
    // A balloon that has not started is also not playing, so the shown count must be above zero to
    // prove that text was typed.
    EXPECT_TRUE(FramesUntil([&] { return !balloon->IsPlayingAnimation() && balloon->ShownCount() > 0; }, 60));
  }
  // The balloon has finished typing, so this one tap is enough to end the step, unlike the first
  // step, where a tap was spent on finishing the text.
  TapAt(CellOnScreen({0, 0}));

  // Done: saved in the account, the overlay gone and the board free again.
  EXPECT_TRUE(FramesUntil([&] { return Tutorials()->CurrentTutorial() == nullptr && !overlay->GetActive(); }, 120));
  EXPECT_EQ(Progress().Find(kFirstMoves)->GetState(), TutorialState::Complete);
  // A second store loads the account afresh, which shows that the completion was written out and
  // is not just held in m_Store's memory.
  BFLocalSaveManager reloaded;
  reloaded.LoadAccount();
  EXPECT_TRUE(reloaded.Account().TutorialData.IsTutorialComplete(kFirstMoves));
  EXPECT_FALSE(IsUnder(HitAt(CellOnScreen(elsewhereA)), overlay->GetGameObject()));
  // The same drag that was refused during the swap step must now cost a move. It is compared with
  // the count just before it, so the test does not depend on the total so far.
  const int32_t used = Scene()->Logic()->Stage.PlayState.MovesUsed;
  Drag(CellOnScreen(elsewhereA), CellOnScreen(elsewhereB));
  EXPECT_TRUE(FramesUntil([&] { return Scene()->Logic()->Stage.PlayState.MovesUsed > used; }, 60));

  // A restart of the game, then the first stage again: no tutorial.
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  Scene()->GoToLobby();
  ASSERT_TRUE(
      FramesUntil([&] { return m_Manager->CurrentSceneType() == BFSceneType::InField && !m_Manager->IsLoading(); }));
  // Replaces the player state while m_Store stays, so the fresh progress module can know of the
  // completion only from the account, by way of the login.
  NewPlayerState();
  Enter();
  // The first visit ended with at least two moves used, so a count of zero tells the new stage
  // from the old one.
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() && Scene()->Logic()->Stage.PlayState.MovesUsed == 0; }));
  // Gives a tutorial that would wrongly start a second of frames in which to appear before its
  // absence is checked.
  m_Engine->RunFrames(60);
  // The manager must exist, or the null tutorial checked next would prove nothing.
  ASSERT_NE(Tutorials(), nullptr);
  EXPECT_EQ(Tutorials()->CurrentTutorial(), nullptr);
  EXPECT_TRUE(Overlay() == nullptr || !Overlay()->GetActive());
}

}  // namespace
