// What the player's hand sees in the in-game scene as the game registers it: a drag against a wall
// warns and spends nothing, a tapped block is marked until it is tapped again, and a booster
// that takes a target puts the screen in its select mode, where a block it does not take warns,
// until the cancel button ends it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/sprite.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/presentation/effects/effect_kind.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_block_select.h"
#include "game/presentation/view/ui_board_blocks.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/skill_buttons.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/ingame_player.h"
#include "game/stage/stage_launcher.h"
#include "tests/support/devtools/game_screens_engine.h"
#include "tests/support/finger_drag.h"
#include "tests/support/stage/content_stage.h"

namespace {

// Plays the stage through synthetic taps and drags, then checks both the widgets on screen and the
// stage model behind them. The fixture puts a scene factory in the catalog, Enter asks the scene
// manager for that scene and runs frames until the flow idles for input, and the helpers turn
// board cells into screen points or widgets to touch. Enter has to come before any helper that
// reads the board or the layout, because the fixture holds the scene only weakly and has nothing
// to point at until the factory has run.
constexpr uint32_t kStageUid = 1013;

// The content's booster that waits for one target block (the hammer), with the item and skill
// tables published for the length of a test when nothing published them yet.
class TargetedBooster {
 public:
  // Publishes a table only where its singleton is empty and remembers having done so, then walks
  // the consumables in table order and keeps the first whose skill applies as SelectOnce. With no
  // such item the uid stays 0, which the caller must take as nothing found.
  TargetedBooster() {
    if (BFSingleton<BFItemCategory>::Instance() == nullptr) {
      BFSingleton<BFItemCategory>::SetInstance(ContentItemTable());
      m_PublishedItems = true;
    }
    if (BFSingleton<BFSkillCategory>::Instance() == nullptr) {
      BFSingleton<BFSkillCategory>::SetInstance(ContentSkillTable());
      m_PublishedSkills = true;
    }
    const auto skills = ContentSkillTable();
    for (const auto& item : ContentItemTable()->GetItemListByType(BFItemType::Consume)) {
      const auto* consume = dynamic_cast<const BFItemData_Consume*>(item.get());
      // An item that fails the cast gets a null skill, so the one null check below covers it as
      // well as a failed lookup.
      const auto skill = consume != nullptr ? skills->GetDataByUID(consume->SkillRefUID) : nullptr;
      if (skill != nullptr && skill->ApplyType == BFSkillApplyType::SelectOnce) {
        m_Uid = consume->UID;
        return;
      }
    }
  }
  // Withdraws only what this object published; tables that were in place before it stay for
  // whoever set them.
  ~TargetedBooster() {
    if (m_PublishedItems) BFSingleton<BFItemCategory>::SetInstance(nullptr);
    if (m_PublishedSkills) BFSingleton<BFSkillCategory>::SetInstance(nullptr);
  }
  TargetedBooster(const TargetedBooster&) = delete;
  TargetedBooster& operator=(const TargetedBooster&) = delete;
  uint32_t Uid() const { return m_Uid; }

 private:
  uint32_t m_Uid = 0;
  bool m_PublishedItems = false;
  bool m_PublishedSkills = false;
};

class HandFeedbackSceneTest : public ::testing::Test {
 protected:
  void RegisterScenes() {
    // The factory gives the scene away and keeps a weak pointer, so the fixture never prolongs the
    // scene's life. It captures this, so it may only run while the fixture exists.
    BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [this] {
      auto scene = std::make_shared<BFIngameStageScene>();
      // Only the test's own stage resolves; any other uid yields null.
      scene->SetStageLookup([](uint32_t uid) { return uid == kStageUid ? CompiledContentStage(uid) : nullptr; });
      m_Scene = scene;
      return std::static_pointer_cast<BFSceneControllerBase>(scene);
    };
  }
  // Builds the start info from the compiled stage, requests the scene and waits until a move can
  // be made. A uid of 0 adds no booster; any other gives the player two of it, the count the
  // select mode test looks for again after cancelling.
  void Enter(uint32_t boosterUid = 0) {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, *CompiledContentStage(kStageUid), false, 10);
    if (boosterUid != 0) info->PlayerSetup.ConsumeItemList = {{boosterUid, 2}};
    m_Screens.Manager()->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                                   LoadingShowType::OnlyHide);
    ASSERT_TRUE(m_Screens.FramesUntil([&] { return WaitsForInput(); }, 1200)) << "the stage never waited for a move";
  }
  std::shared_ptr<BFIngameStageScene> Scene() const { return m_Scene.lock(); }
  BFIngameLogicManager& Logic() const { return *Scene()->Logic(); }
  BFUIIngameMain& Screen() const { return *BFUIIngameMain::Get(); }
  // Each link is tested before it is followed, since this is polled while the scene change is
  // still running and the scene, its logic or its flow may not be there yet.
  bool WaitsForInput() const {
    auto scene = Scene();
    return scene && scene->IsReady() && scene->Logic() && scene->Logic()->Flow &&
           scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle;
  }
  // Goes from cell to world through the scene's layout, then to the screen through the UI camera,
  // so the point follows the layout in use instead of fixed pixels.
  engine::Vector2 CellOnScreen(BoardCoord cell) const {
    const engine::Vector2 w = Scene()->Layout().CellToWorld(static_cast<float>(cell.X), static_cast<float>(cell.Y));
    const engine::Vector3 p = velmira_testing::GameScreensEngine::UiCamera()->WorldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y};
  }
  // Two plain neighbours in a row of play, both shown.
  std::optional<std::pair<BoardCoord, BoardCoord>> PlainNeighbours() const {
    // MaxX and PlayableMaxY are exclusive, and x stops one column early to leave room for the
    // right neighbour: with columns 0 to 3 and MaxX 4, x runs 0, 1, 2 and the last pair is 2 and
    // 3. Whether the swap would match is not checked, as the callers either wall the pair off or
    // only tap it.
    const BFBoardModel& board = Logic().Stage.Board;
    for (int32_t y = board.MinY(); y < board.PlayableMaxY(); ++y)
      for (int32_t x = board.MinX(); x + 1 < board.MaxX(); ++x) {
        const BFBoardBlock* p = board.GetBlock(x, y);
        const BFBoardBlock* q = board.GetBlock(x + 1, y);
        if (p == nullptr || q == nullptr || !p->IsPlainNormal() || !q->IsPlainNormal() || !board.IsPlayableCell(x, y) ||
            !board.IsPlayableCell(x + 1, y) || Scene()->Blocks().FindByUid(p->Uid) == nullptr ||
            Scene()->Blocks().FindByUid(q->Uid) == nullptr)
          continue;
        return std::make_pair(BoardCoord{x, y}, BoardCoord{x + 1, y});
      }
    return std::nullopt;
  }
  // Finds the widget through the uid of the block now in the cell and taps its drag collider's
  // object. The two frames afterwards let the tap take effect before the caller looks.
  void TapBlockAt(BoardCoord cell) {
    const BFBoardBlock* block = Logic().Stage.Board.GetBlock(cell.X, cell.Y);
    ASSERT_NE(block, nullptr);
    const BFUIBlock* widget = Scene()->Blocks().FindByUid(block->Uid);
    ASSERT_NE(widget, nullptr);
    m_Screens.Tap(widget->DragColliderWidget()->GetGameObject());
    m_Engine->RunFrames(2);
  }

  // Declared ahead of the screens engine, so it already exists when the registration callback or
  // the factory runs, and the engine pointer comes last because it is read from that engine.
  // Reordering these members would break the initialisation.
  std::weak_ptr<BFIngameStageScene> m_Scene;
  velmira_testing::GameScreensEngine m_Screens{[this] { RegisterScenes(); }};
  engine::Engine* m_Engine = &m_Screens.Engine();
};

TEST_F(HandFeedbackSceneTest, ADragAgainstAWallShowsTheWallWarningAndSpendsNoMove) {
  Enter();
  const auto pair = PlainNeighbours();
  ASSERT_TRUE(pair.has_value());
  BFBoardModel& board = Logic().Stage.Board;
  // A wall on the right side of the left cell stands between the two.
  board.GetCell(pair->first.X, pair->first.Y)->Walls = CellWallKind::LeftRight;
  // Asks the model whether it sees the wall between the two cells, so that a missing warning later
  // cannot be put down to a wall set on the wrong side.
  ASSERT_TRUE(board.HasWallBetween(pair->first, pair->second));
  const uint32_t left = board.GetBlock(pair->first.X, pair->first.Y)->Uid;
  const int32_t moves = Logic().Stage.PlayState.MovesLeft;
  // With no such effect active beforehand, the one found after the drag must come from the drag.
  ASSERT_EQ(BFUIEffect::OldestActive(EffectKind::ImpossibleSwapBlockWarningWall), nullptr);

  velmira_testing::FingerDrag(*m_Engine, CellOnScreen(pair->first), CellOnScreen(pair->second));
  m_Engine->RunFrames(2);
  const BFUIEffect* warning = BFUIEffect::OldestActive(EffectKind::ImpossibleSwapBlockWarningWall);
  ASSERT_NE(warning, nullptr) << "the wall swap showed no warning";
  // At the cell the block was dragged into.
  const engine::Vector2 at =
      Scene()->Layout().CellToWorld(static_cast<float>(pair->second.X), static_cast<float>(pair->second.Y));
  EXPECT_NEAR(warning->GetTransform()->Position().x, at.x, 1.0f);
  EXPECT_NEAR(warning->GetTransform()->Position().y, at.y, 1.0f);

  // Gives the feedback time to play out, so the checks below see the settled stage and not one
  // halfway through a refusal.
  m_Engine->RunFrames(60);
  EXPECT_TRUE(WaitsForInput());
  EXPECT_EQ(Logic().Stage.PlayState.MovesLeft, moves);
  EXPECT_EQ(board.GetBlock(pair->first.X, pair->first.Y)->Uid, left) << "nothing swapped";
}

TEST_F(HandFeedbackSceneTest, ATappedBlockIsMarkedUntilItIsTappedAgain) {
  Enter();
  const auto pair = PlainNeighbours();
  ASSERT_TRUE(pair.has_value());
  TapBlockAt(pair->first);
  const BFUIIngameFocusBlock* focus = Screen().FocusBlock();
  ASSERT_NE(focus, nullptr) << "the tap made no mark";
  ASSERT_TRUE(focus->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(focus->IsPulsing());
  const engine::Vector2 at =
      Scene()->Layout().CellToWorld(static_cast<float>(pair->first.X), static_cast<float>(pair->first.Y));
  // The place is read from the child named Position, not from the focus object's own root.
  const engine::Vector3 marker = focus->GetTransform()->Find("Position")->Position();
  EXPECT_NEAR(marker.x, at.x, 0.5f);
  EXPECT_NEAR(marker.y, at.y, 0.5f);

  TapBlockAt(pair->first);
  // The same focus object is looked at again, and ActiveSelf shows that its own switch went off,
  // not merely that a parent was hidden.
  EXPECT_FALSE(focus->GetGameObject()->ActiveSelf()) << "the second tap keeps the mark";
  EXPECT_TRUE(WaitsForInput());
}

TEST_F(HandFeedbackSceneTest, ATargetedBoosterEntersSelectModeAndItsCancelButtonLeavesItUnspent) {
  // Has to be built before Enter, so that the item and skill tables are published by the time the
  // scene loads.
  const TargetedBooster targeted;
  const uint32_t booster = targeted.Uid();
  ASSERT_NE(booster, 0u) << "the content has no booster that takes a target";
  Enter(booster);
  BFUIActorObject* panel = Screen().ActorPanel();
  ASSERT_NE(panel, nullptr);
  BFUIItemObject* button = nullptr;
  // A panel position may hold no button, hence the null test before its item is compared.
  for (int32_t i = 0; i < BFUIActorObject::MaxItemButtons; ++i)
    if (BFUIItemObject* b = panel->GetItemButton(i); b != nullptr && b->ItemID() == booster) button = b;
  ASSERT_NE(button, nullptr) << "no button for the booster";
  // A new account has not reached the boosters' level yet.
  button->SetLock(false);
  // The slot pointer is kept across the whole test, so the count read at the end is the live one.
  const IngameItemSlot* slot = Logic().Players.GetLocal()->Items.FindItem(booster);
  ASSERT_NE(slot, nullptr);
  const int32_t moves = Logic().Stage.PlayState.MovesLeft;

  m_Screens.Tap(button->GetGameObject());
  m_Engine->RunFrames(2);
  ASSERT_TRUE(Logic().Stage.PlayState.IsSelectMode) << "the booster did not enter select mode";
  EXPECT_TRUE(Screen().IsBlockSelectMode());
  BFUIBlockSelectInfo* info = Screen().BlockSelectInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(info->BlockSelectPanel()->ActiveInHierarchy());
  // The panel has two cancel buttons; a booster must bring up the item one and leave the skill one
  // off.
  EXPECT_FALSE(info->SkillCancelBtn()->ActiveSelf());
  ASSERT_TRUE(info->ItemCancelBtn()->ActiveInHierarchy());
  const engine::Vector3 on = button->GetTransform()->Position();
  EXPECT_NEAR(info->ItemCancelBtn()->GetTransform()->Position().x, on.x, 0.5f) << "the cancel button is on the booster";
  EXPECT_NEAR(info->ItemCancelBtn()->GetTransform()->Position().y, on.y, 0.5f);
  m_Engine->RunFrames(10);
  EXPECT_TRUE(m_Screens.Shot(__FILE__, "booster_select_mode"));

  // A block out of play, as rows a line decreaser holds are, is no target: a tap on it warns.
  BFBoardModel& board = Logic().Stage.Board;
  // Asks for one row more than already lies beyond the playable limit: with Height 12 and
  // PlayableMaxY 9 that is 12 - 9 + 1 = 4 rows.
  board.SetLineDecreaserRows(board.Height() - board.PlayableMaxY() + 1);
  // PlayableMaxY is read after the rows are set, so this is the first row past the new limit.
  const BoardCoord outside{board.MinX(), board.PlayableMaxY()};
  ASSERT_EQ(BFUIEffect::OldestActive(EffectKind::ImpossibleSelectBlockWarning), nullptr);
  TapBlockAt(outside);
  EXPECT_NE(BFUIEffect::OldestActive(EffectKind::ImpossibleSelectBlockWarning), nullptr)
      << "the refused target showed no warning";
  EXPECT_TRUE(Logic().Stage.PlayState.IsSelectMode);
  // Puts every row back in play, so the cancel below is judged on the board as it was on entry.
  board.SetLineDecreaserRows(0);

  m_Screens.Tap(info->ItemCancelBtn());
  m_Engine->RunFrames(2);
  EXPECT_FALSE(Logic().Stage.PlayState.IsSelectMode) << "the cancel button did not leave select mode";
  EXPECT_FALSE(Screen().IsBlockSelectMode());
  EXPECT_FALSE(info->GetGameObject()->ActiveSelf());
  EXPECT_EQ(slot->TotalCount(), 2) << "a cancelled booster is not spent";
  EXPECT_EQ(Logic().Stage.PlayState.MovesLeft, moves);
  EXPECT_TRUE(WaitsForInput());
}

}  // namespace
