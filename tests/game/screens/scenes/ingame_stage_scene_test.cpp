// The in-game scene as the game registers it: a content stage entered through the scene
// framework, shown on the real screen with one block widget per model block, played by drags
// on the widgets through the UI camera and the colliders until its result popup shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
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
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_board_blocks.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/ingame_top_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/screens_boot.h"
#include "game/stage/stage_launcher.h"
#include "tests/engine/render/golden.h"
#include "tests/support/devtools/game_screens_engine.h"
#include "tests/support/finger_drag.h"
#include "tests/support/screens/matching_swap.h"
#include "tests/support/stage/content_stage.h"

namespace {

// The one stage these tests play. Enter fills the start info from its compiled form and the
// scene's lookup answers for this uid alone, so both must name the same stage or the scene gets a
// null stage.
constexpr uint32_t kStageUid = 1013;

// Each test goes the same way: Enter asks the framework for the in-game scene, FramesUntil runs
// the engine until WaitsForInput holds, and drags or taps at screen positions do the rest. The
// model is read through Scene() to tell what the widgets should show. Two tests also write to the
// board directly and then have to rebuild its views.
class IngameStageSceneTest : public ::testing::Test {
 protected:
  // Replaces the catalog's maker for the in-game scene. The maker runs when the framework wants a
  // controller, and it is the fixture's only chance to set the stage lookup and remember the
  // scene.
  void RegisterScenes() {
    BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [this] {
      auto scene = std::make_shared<BFIngameStageScene>();
      scene->SetStageLookup([](uint32_t uid) { return uid == kStageUid ? CompiledContentStage(uid) : nullptr; });
      // Kept as a weak reference, so the fixture doesn't hold the scene alive once the framework
      // drops it; Scene() then gives null.
      m_Scene = scene;
      return std::static_pointer_cast<BFSceneControllerBase>(scene);
    };
  }

  // Only asks for the switch. The scene is not usable when this returns, so callers run frames
  // until WaitsForInput. The move limit given here is what PlayUntilResult later reads as
  // MovesLeft, which it requires to be 3.
  void Enter(int32_t moveLimit) {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, *CompiledContentStage(kStageUid), false, moveLimit);
    m_Manager->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                         LoadingShowType::OnlyHide);
  }
  std::shared_ptr<BFIngameStageScene> Scene() const { return m_Scene.lock(); }
  template <class P>
  bool FramesUntil(P predicate, int limit = 1200) {
    return m_Screens.FramesUntil(predicate, limit);
  }
  bool WaitsForInput() const {
    // Polled from the first frame after Enter, when there may be no scene, logic or flow yet. Each
    // link is tested before the next is used, so an early poll answers false instead of reading
    // through null.
    auto scene = Scene();
    return scene && scene->IsReady() && scene->Logic() && scene->Logic()->Flow &&
           scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle;
  }
  engine::Vector2 CellOnScreen(int32_t x, int32_t y) const {
    // Goes from cell to world through the board's layout, then to screen through the UI camera, so
    // a drag lands where the cell is drawn. Scene() is used unchecked: call this only once the
    // stage waits for input.
    const engine::Vector2 w = Scene()->Layout().CellToWorld(static_cast<float>(x), static_cast<float>(y));
    const engine::Vector3 p = velmira_testing::GameScreensEngine::UiCamera()->WorldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y};
  }
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    velmira_testing::FingerDrag(*m_Engine, from, to);
    // One frame more after the gesture. PlayUntilResult reads MovesLeft right after Drag, so the
    // move has to be taken by the end of this frame.
    m_Engine->RunFrames(1);
  }
  void Tap(const engine::GameObject* object) { m_Screens.Tap(object); }
  // A swap of two plain neighbours that lines up three of a colour (of `want`, unless None); none
  // when the board has none.
  std::optional<std::pair<BoardCoord, BoardCoord>> FindMatchingSwap(BlockColor want = BlockColor::None) const {
    return velmira_testing::FindMatchingSwap(*Scene(), want);
  }
  // One widget per shown block of the model, each at its block's cell.
  ::testing::AssertionResult ViewMatchesModel() const {
    // Checks both directions. The loop finds a widget for each shown block and compares places;
    // the count at the end catches widgets left over from blocks that are gone, which the loop
    // alone would never meet.
    auto scene = Scene();
    const BFBoardModel& board = scene->Logic()->Stage.Board;
    // A tenth of the distance between two neighbouring columns: with cells 100 units apart, a
    // widget may be 10 off on either axis. Taken from the layout, so it scales with the board.
    const float tolerance = 0.1f * std::abs(scene->Layout().CellToLocal(1, 0).x - scene->Layout().CellToLocal(0, 0).x);
    int32_t shown = 0;
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x) {
        // Cells without a block of their own are passed over: no block, uid 0, a block that
        // belongs to a parent, or the Empty and Unusable colours. They must stay out of the count
        // too, or the comparison below would expect widgets for them.
        const BFBoardBlock* b = board.GetBlock(x, y);
        if (!b || b->Uid == 0 || b->ParentUid != 0 || b->Color == BlockColor::Empty || b->Color == BlockColor::Unusable)
          continue;
        ++shown;
        const BFUIBlock* widget = scene->Blocks().FindByUid(b->Uid);
        if (widget == nullptr) return ::testing::AssertionFailure() << "no widget at " << x << "," << y;
        // The touch target sits on the block's picture.
        const engine::Vector3 at = widget->DragColliderWidget()->GetTransform()->Position();
        const engine::Vector2 cell = scene->Layout().CellToLocal(static_cast<float>(x), static_cast<float>(y));
        if (std::abs(at.x - cell.x) > tolerance || std::abs(at.y - cell.y) > tolerance)
          return ::testing::AssertionFailure() << "the widget of " << x << "," << y << " is elsewhere";
      }
    // For example, 60 shown blocks with 61 widgets fails here even though each block found its
    // own.
    if (scene->Blocks().Count() != shown)
      return ::testing::AssertionFailure() << scene->Blocks().Count() << " widgets for " << shown << " blocks";
    return ::testing::AssertionSuccess();
  }
  static bool ResultShown() {
    return BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew) ||
           BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed);
  }
  // Every move by a drag on the widgets until the result popup shows.
  void PlayUntilResult() {
    // Held for the whole call because m_Scene is weak and the board reference below points into
    // this scene.
    auto scene = Scene();
    const BFBoardModel& board = scene->Logic()->Stage.Board;
    // A copy taken before the first drag. The live MovesLeft falls with each move and is compared
    // with moves - played, so after the second of three it must be 1.
    const int32_t moves = scene->Logic()->Stage.PlayState.MovesLeft;
    // A fatal assertion in a helper ends the helper, not the test, which is why callers ask
    // HasFatalFailure after this method.
    ASSERT_EQ(moves, 3);
    int32_t played = 0;
    auto result = [] { return ResultShown(); };
    while (!result() && played < moves) {
      // The result is accepted as well as the input phase, since a stage that has ended need not
      // wait for a move again.
      ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() || result(); })) << "stuck after " << played << " moves";
      if (result()) break;
      const auto swap = FindMatchingSwap();
      ASSERT_TRUE(swap.has_value()) << "no matching swap on the board";
      // The board as text, taken before the drag, so that a move which spends a turn but leaves
      // the blocks as they were is noticed.
      const std::string before = BFBoardText::Print(board);
      Drag(CellOnScreen(swap->first.X, swap->first.Y), CellOnScreen(swap->second.X, swap->second.Y));
      ++played;
      // The move was taken: a move is spent and the board changed.
      EXPECT_EQ(scene->Logic()->Stage.PlayState.MovesLeft, moves - played) << "move " << played;
      // The swap plays in the input phase, then the move resolves and the stage waits again.
      FramesUntil([&] { return !WaitsForInput() || result(); }, 120);
      // Works only after the wait above. Right after a drag the stage can still be in its input
      // phase, and this condition would hold at once, before anything had resolved.
      ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() || result(); })) << "move " << played << " never settled";
      // Once a result popup shows, the board and its views are no longer compared.
      if (!result()) {
        EXPECT_NE(BFBoardText::Print(board), before) << "move " << played;
        EXPECT_EQ(scene->LastCheck().Total(), 0) << "the views kept up with move " << played;
        EXPECT_TRUE(ViewMatchesModel()) << "move " << played;
      }
    }
    // The loop also ends when the last move is spent, before the popup is up, so the ending gets a
    // longer limit of its own.
    ASSERT_TRUE(FramesUntil(result, 1800)) << "no result popup after " << played << " moves";
    EXPECT_EQ(played, moves);
  }
  const engine::GameObject* FailedPopupButton(const char* path) const {
    // The path starts at the popup's root. The popup itself is used unchecked, so it must be
    // showing; a path that leads nowhere gives null for the caller to assert on.
    const engine::Transform* t =
        BFPopupManager::Instance()->GetPopup(BFPopupType::IngameFailed)->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
  }
  ::testing::AssertionResult Shot(const char* name) { return m_Screens.Shot(__FILE__, name); }

  std::weak_ptr<BFIngameStageScene> m_Scene;
  // Has to stand before m_Engine and m_Manager, which are initialised from it in declaration
  // order, and after m_Scene, which the registered maker writes to.
  velmira_testing::GameScreensEngine m_Screens{[this] { RegisterScenes(); }};
  engine::Engine* m_Engine = &m_Screens.Engine();
  BFSceneFrameworkManager* m_Manager = m_Screens.Manager();
};

TEST_F(IngameStageSceneTest, AStageShowsItsBoardAndPlaysByDragsUntilItsResult) {
  Enter(3);
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); })) << "the stage never waited for a move";
  auto scene = Scene();
  ASSERT_NE(scene->Screen(), nullptr);
  ASSERT_NE(scene->Board(), nullptr);
  // One widget per shown block, under the screen's board area.
  EXPECT_TRUE(ViewMatchesModel());
  // The board hangs directly under the screen's board area, so it goes when the screen goes; the
  // last check of this test relies on that.
  EXPECT_EQ(scene->Board()->GetTransform()->Parent(), scene->Screen()->m_BoardParent->GetTransform());
  EXPECT_TRUE(Shot("stage_start"));

  PlayUntilResult();
  ASSERT_FALSE(HasFatalFailure());
  // Three moves do not clear this stage: its failed popup gives up back to the lobby.
  ASSERT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed));
  m_Engine->RunFrames(60);
  const engine::GameObject* giveUp = FailedPopupButton("Window/GiveUp");
  ASSERT_NE(giveUp, nullptr);
  Tap(giveUp);
  // The scene type alone is not enough: a scene is already current while its switch is still
  // loading, so the wait also asks that loading has ended.
  EXPECT_TRUE(FramesUntil([&] {
    return m_Manager->CurrentSceneType() == BFSceneType::InField && !m_Manager->IsLoading();
  })) << "the stage was not left";
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed));
  EXPECT_EQ(BFUIRoot::Get()->IngameParent()->ChildCount(), 0) << "the screen went with the stage";
}

// The top bar's moves and mission icons count down with the play state as the moves are played:
// after each settled move the bar shows the moves left and every icon what its mission still needs, and the colour
// missions have come down from their targets by the end.
TEST_F(IngameStageSceneTest, TheTopBarsMissionCountsCountDownAsMovesAreMade) {
  Enter(3);
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  auto scene = Scene();
  // A reference, so every later read of the moves and missions sees the state after the latest
  // move.
  const BFStagePlayState& play = scene->Logic()->Stage.PlayState;
  BFUIMissionIconGroup* icons = scene->Screen()->TopInfo()->MissionIcons();
  ASSERT_NE(icons, nullptr);
  ASSERT_FALSE(play.Missions.empty());
  // One icon per mission, which lets a single index address both lists below.
  ASSERT_EQ(icons->GetActiveMissionIconObjectCount(), static_cast<int32_t>(play.Missions.size()));
  auto shown = [&](std::size_t i) {
    return icons->GetMissionIconObject(static_cast<int32_t>(i))->m_CurrCountLabel->Text();
  };
  for (std::size_t i = 0; i < play.Missions.size(); ++i)
    ASSERT_EQ(shown(i), std::to_string(play.Missions[i].Target)) << "mission " << i << " before a move";
  // This stage's blocks fall in four colours without its mission's: three of them lined up by
  // the first move.
  const BlockColor wanted = play.Missions[0].Color;
  BFBoardModel& board = scene->Logic()->Stage.Board;
  // With these three recoloured, swapping (4,4) and (4,5) brings the third one up into row 4 and
  // lines up x 2, 3 and 4.
  for (const BoardCoord cell : {BoardCoord{2, 4}, BoardCoord{3, 4}, BoardCoord{4, 5}}) {
    BFBoardBlock* block = board.GetBlock(cell.X, cell.Y);
    // Only plain blocks are recoloured. A special block here would make a different move of the
    // swap, so a changed board layout stops the test at this point.
    ASSERT_TRUE(block != nullptr && (block->Kind == BlockKind::Normal || block->Kind == BlockKind::None));
    block->Color = wanted;
  }
  // The colours were written straight into the model, past the steps that keep the views in line,
  // so the widgets are made anew before anything is dragged.
  scene->Views().CreateViewsForBoard(board);
  m_Engine->RunFrames(1);
  int32_t collected = 0;
  // Two of the three moves, so one is left and the stage does not end for want of moves while the
  // bar is being read.
  for (int32_t move = 1; move <= 2; ++move) {
    // A match of a mission's colour where the board has one.
    std::optional<std::pair<BoardCoord, BoardCoord>> swap;
    // The first mission with a match wins. Missions without a colour are skipped, because None
    // would ask FindMatchingSwap for any colour at all.
    for (const BFMissionTarget& mission : play.Missions)
      if (!swap && mission.Color != BlockColor::None) swap = FindMatchingSwap(mission.Color);
    if (!swap) swap = FindMatchingSwap();
    ASSERT_TRUE(swap.has_value());
    Drag(CellOnScreen(swap->first.X, swap->first.Y), CellOnScreen(swap->second.X, swap->second.Y));
    FramesUntil([&] { return !WaitsForInput() || ResultShown(); }, 120);
    ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() || ResultShown(); })) << "move " << move;
    EXPECT_EQ(scene->Screen()->TopInfo()->m_RemainMoveTurnLabel->Text(), std::to_string(play.MovesLeft))
        << "the moves shown after move " << move;
    for (std::size_t i = 0; i < play.Missions.size(); ++i) {
      const BFMissionTarget& mission = play.Missions[i];
      const BFUIIngameMissionIconObject* icon = icons->GetMissionIconObject(static_cast<int32_t>(i));
      EXPECT_EQ(icon->CollectedCount(), mission.Collected) << "mission " << i << " after move " << move;
      EXPECT_EQ(icon->TargetCount(), mission.Target) << "mission " << i << " after move " << move;
      // The label is compared only while something is still needed; what it reads for a finished
      // mission is left open, though the icon's counts are checked either way.
      if (mission.Remaining() > 0) {
        EXPECT_EQ(shown(i), std::to_string(mission.Remaining())) << "mission " << i;
      }
    }
  }
  // Summed over all missions, since a move may have been made for any of them.
  for (const BFMissionTarget& mission : play.Missions) collected += mission.Collected;
  EXPECT_GT(collected, 0) << "two matching moves collected nothing for the missions";
}

TEST_F(IngameStageSceneTest, TwoStripesSwappedIntoEachOtherShowTheirEffectsOverTheBoardMidWay) {
  Enter(3);
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  auto scene = Scene();
  BFBoardModel& board = scene->Logic()->Stage.Board;
  // Two neighbours in row 4, one stripe of each direction. Their colours differ, so the pair
  // itself shares no colour and it is the kinds that are put to use.
  for (const auto& [cell, colour, kind] : {std::tuple{BoardCoord{2, 4}, BlockColor::Red, BlockKind::StripeX},
                                           std::tuple{BoardCoord{3, 4}, BlockColor::Green, BlockKind::StripeY}}) {
    BFBoardBlock* block = board.GetBlock(cell.X, cell.Y);
    block->Color = colour;
    block->Kind = kind;
  }
  scene->Views().CreateViewsForBoard(board);
  m_Engine->RunFrames(1);
  Drag(CellOnScreen(2, 4), CellOnScreen(3, 4));
  // The swap and the merge have played; the two lines are crossing the board.
  m_Engine->RunFrames(30);
  // The picture depends on the exact frame count above; a change in the length of the swap or
  // merge moves the lines and with them this shot.
  EXPECT_TRUE(Shot("stripes_crossing"));
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() || ResultShown(); })) << "the turn never settled";
  EXPECT_FALSE(scene->Logic()->Director.IsBusy());
  EXPECT_EQ(scene->LastCheck().Total(), 0) << "the views kept up with the board";
  EXPECT_TRUE(ViewMatchesModel());
}

TEST_F(IngameStageSceneTest, ThePauseButtonPausesTheStageUntilThePopupCloses) {
  Enter(3);
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  const engine::Transform* pause = Scene()->Screen()->GetTransform()->Find("NotBGGroup/TopAnchor/PauseBtn");
  ASSERT_NE(pause, nullptr);
  Tap(pause->GetGameObject());
  // Checked with no frames run in between, so the popup has to open within the tap itself.
  ASSERT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::IngamePause));
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 0.0f);
  // These frames run with the time scale at 0; the popup must still take the tap on its close
  // button afterwards.
  m_Engine->RunFrames(30);
  const engine::Transform* close =
      BFPopupManager::Instance()->GetPopup(BFPopupType::IngamePause)->GetTransform()->Find("Window/Close");
  ASSERT_NE(close, nullptr);
  Tap(close->GetGameObject());
  m_Engine->RunFrames(30);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::IngamePause));
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 1.0f);
  EXPECT_TRUE(WaitsForInput());
  // Pausing and closing costs no move.
  EXPECT_EQ(Scene()->Logic()->Stage.PlayState.MovesLeft, 3);
}

// A retry is a new entry through the stage-enter popup of the same stage; closed, it leaves the
// stage rather than leaving the player on a finished one.
TEST_F(IngameStageSceneTest, ARetryOffersTheStageEnterPopupWhoseCloseLeavesTheStage) {
  Enter(3);
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  PlayUntilResult();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed));
  m_Engine->RunFrames(60);
  const engine::GameObject* retry = FailedPopupButton("Window/Retry");
  ASSERT_NE(retry, nullptr);
  Tap(retry);
  // The enter popup comes in two forms and either will do; which one is showing is settled below,
  // before its close button is looked up.
  const auto enterPopup = [] {
    return BFPopupHelper::IsPopupShowing(BFPopupType::IngameEnter) ||
           BFPopupHelper::IsPopupShowing(BFPopupType::IngameEnter_noweapon);
  };
  ASSERT_TRUE(FramesUntil(enterPopup, 600)) << "no stage-enter popup for the retry";
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed));
  EXPECT_TRUE(Scene() != nullptr && Scene()->IsReady()) << "the stage waits for the player's choice";
  m_Engine->RunFrames(60);
  const BFPopupType shown = BFPopupHelper::IsPopupShowing(BFPopupType::IngameEnter) ? BFPopupType::IngameEnter
                                                                                    : BFPopupType::IngameEnter_noweapon;
  const engine::Transform* close =
      BFPopupManager::Instance()->GetPopup(shown)->GetTransform()->Find("Window/CloseGroup/Close");
  ASSERT_NE(close, nullptr);
  Tap(close->GetGameObject());
  EXPECT_TRUE(FramesUntil([&] {
    return m_Manager->CurrentSceneType() == BFSceneType::InField && !m_Manager->IsLoading();
  })) << "the player was left on the finished stage";
}

}  // namespace
