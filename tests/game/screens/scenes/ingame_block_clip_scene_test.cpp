// The clips and gimmick parts of the block widgets in the real in-game scene: a gimmick hit
// handed to the board's handlers plays its hit clip on the widget's visual for the clip's
// length, the view registry answers the rules' questions about clip lengths from the same
// widgets, and the first boards of content stages show mushroom joins and sweater mice.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/sprite.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_director.h"
#include "game/pipeline/gimmick_view_states.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/rules/model/board_block.h"
#include "game/rules/records/gimmick_events.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/stage_launcher.h"
#include "tests/engine/render/golden.h"
#include "tests/support/devtools/game_screens_engine.h"
#include "tests/support/stage/content_stage.h"

namespace {

// Drives the in-game scene by installing its own scene factory in the catalogue, entering a
// compiled content stage and ticking the engine until the flow waits for input. From there a test
// picks a block from the board model and follows its Uid to the view, to the widget and then to
// the visual of one block type. The model, the views and the widgets are thus compared through the
// same Uid. The helpers dereference the scene without a check, so EnterAndWait has to succeed
// before Scene or First is used.
class IngameBlockClipSceneTest : public ::testing::Test {
 protected:
  IngameBlockClipSceneTest()
      : m_Screens([this] {
          BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [this] {
            auto scene = std::make_shared<BFIngameStageScene>();
            scene->SetStageLookup([](uint32_t uid) { return CompiledContentStage(uid); });
            // The fixture keeps a weak pointer, so it can reach the scene without prolonging its
            // life.
            m_Scene = scene;
            return std::static_pointer_cast<BFSceneControllerBase>(scene);
          };
        }),
        m_Engine(&m_Screens.Engine()) {}

  // Enters the content stage and waits for its first move; false when it never came.
  bool EnterAndWait(uint32_t stage) {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, *CompiledContentStage(stage), false, 30);
    m_Screens.Manager()->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                                   LoadingShowType::OnlyHide);
    // The limit of 1800 ticks turns a stage that never gets ready into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 1800; ++i) {
      auto scene = m_Scene.lock();
      // The order matters: Logic and Flow may still be null while the scene loads, and each test
      // guards the dereference after it.
      if (scene && scene->IsReady() && scene->Logic() && scene->Logic()->Flow &&
          scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle)
        return true;
      m_Engine->Tick();
    }
    return false;
  }
  std::shared_ptr<BFIngameStageScene> Scene() const { return m_Scene.lock(); }
  // The first block of the kind on the board.
  const BFBoardBlock* First(BlockKind kind) const {
    // The reference outlives the temporary shared pointer that Scene returns, so it relies on
    // another owner keeping the scene alive. Rows are scanned from y = 0 and each from x = 0, so a
    // block at (5, 0) is found before one at (0, 1).
    const BFBoardModel& board = Scene()->Logic()->Stage.Board;
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x)
        if (const BFBoardBlock* b = board.GetBlock(x, y); b != nullptr && b->Kind == kind) return b;
    return nullptr;
  }

  ::testing::AssertionResult Shot(const char* name) {
    // Compares the frame already drawn and runs none itself, so callers tick first to let the
    // widgets' latest state reach the surface.
    return engine::testing::MatchesGolden(m_Screens.Renderer()->FrameSurface(), engine::testing::GoldenDir(__FILE__),
                                          name);
  }

  // Declared before m_Screens, so it is constructed before the factory can assign it and destroyed
  // after the engine. m_Engine comes after m_Screens because it is initialised from it.
  std::weak_ptr<BFIngameStageScene> m_Scene;
  velmira_testing::GameScreensEngine m_Screens;
  engine::Engine* m_Engine;
};

TEST_F(IngameBlockClipSceneTest, AGimmickHitPlaysItsHitClipOnTheBoardForTheClipsLength) {
  constexpr uint32_t kBrickStage = 1027;
  ASSERT_TRUE(EnterAndWait(kBrickStage));
  auto scene = Scene();
  const BFBoardBlock* brick = First(BlockKind::G_Brick);
  ASSERT_NE(brick, nullptr) << "the stage has no brick";
  BFBlockView* view = scene->Views().FindByUid(brick->Uid);
  ASSERT_NE(view, nullptr);
  const BFUIBlock* widget = scene->Blocks().FindByUid(brick->Uid);
  ASSERT_NE(widget, nullptr);
  const auto* visual = widget->GetBlockObject<BFUIBlockObject>(static_cast<int32_t>(BlockType::Brick));
  ASSERT_NE(visual, nullptr) << "the brick shows no brick visual";
  // The length is read from the visual itself, so the timing check below follows the clip if its
  // length changes.
  const float clip = visual->GetAnimationLength(BlockAnimStateClipName(BlockAnimState::Hit02));
  ASSERT_GT(clip, 0.0f) << "the brick visual has no hit clip";

  // A second hit of the brick, as the rules hand it to the board's handlers.
  auto* hit = scene->Logic()->Director.CreateEvent<GimmickHitEvent>(BFRenderEventType::GimmickHit);
  ASSERT_NE(hit, nullptr);
  BFBlockEvent* shown = BFBlockEvent::Create(brick, 0.0f);
  shown->SetPosition({view->X, view->Y});
  hit->Set(shown);
  // The hit is counted on the view before the event is submitted; the level of 2 expected below
  // depends on this call. The cast is unchecked and relies on the GimmickHit slot holding a
  // GimmickHitViewState.
  static_cast<GimmickHitViewState*>(view->GetState(BFBlockViewStateType::GimmickHit))->CountHit(true);
  ASSERT_TRUE(scene->Logic()->Director.SubmitEvent(hit));
  // Stops on the tick that enters the state, so the time measured below starts close to the clip's
  // start.
  for (int32_t i = 0; i < 10 && view->CurrentStateType() != BFBlockViewStateType::GimmickHit; ++i) m_Engine->Tick();
  ASSERT_EQ(view->CurrentStateType(), BFBlockViewStateType::GimmickHit);
  EXPECT_EQ(view->GetStateParam<GimmickHitViewStateParam>()->Level, 2);
  EXPECT_TRUE(visual->IsPlayingAnimation()) << "the hit played no clip";
  float played = 0.0f;
  float frame = 0.0f;
  // The tick that leaves the state is added too, because the state is tested again only after its
  // time is counted.
  for (int32_t i = 0; i < 600 && view->CurrentStateType() == BFBlockViewStateType::GimmickHit; ++i) {
    m_Engine->Tick();
    frame = m_Engine->DeltaTime();
    played += frame;
  }
  // Entry and exit fall on frame boundaries, hence a tolerance of three frames. With frames of
  // 0.02 s, a clip of 0.5 s passes from 0.44 to 0.56 s.
  EXPECT_NEAR(played, clip, 3.0f * frame) << "the state lasts as long as its clip";
  EXPECT_FALSE(visual->IsPlayingAnimation());
  EXPECT_EQ(scene->LastCheck().Total(), 0);
}

TEST_F(IngameBlockClipSceneTest, TheRegistryMeasuresAClipOnTheWidgetOfTheBlock) {
  constexpr uint32_t kRailroadStage = 1022;
  ASSERT_TRUE(EnterAndWait(kRailroadStage));
  auto scene = Scene();
  const BFBoardBlock* frog = First(BlockKind::G_Frog);
  ASSERT_NE(frog, nullptr);
  const BFUIBlock* widget = scene->Blocks().FindByUid(frog->Uid);
  ASSERT_NE(widget, nullptr);
  const auto* visual = widget->GetBlockObject<BFUIBlockObject>(static_cast<int32_t>(BlockType::Frog));
  ASSERT_NE(visual, nullptr);
  const float jump = visual->GetAnimationLength(BlockAnimStateClipName(BlockAnimState::MoveShort));
  // A missing clip also measures 0, so without this check the comparison with the registry could
  // pass as 0 against 0.
  ASSERT_GT(jump, 0.0f);

  const BFBlockViewRegistry& views = scene->Views();
  // The registry takes a BlockObjectAnimKind while the visual was asked by a BlockAnimState clip
  // name; equal lengths show that both lead to the same clip. The calls that follow change one
  // argument each, so a zero there is down to that argument.
  EXPECT_FLOAT_EQ(views.GetBlockAnimationLength(frog->Uid, BlockType::Frog, BlockObjectAnimKind::MoveShort), jump);
  // No clip of that kind, no visual of that type, no view of that uid: no length.
  EXPECT_EQ(views.GetBlockAnimationLength(frog->Uid, BlockType::Frog, BlockObjectAnimKind::Emotion), 0.0f);
  EXPECT_EQ(views.GetBlockAnimationLength(frog->Uid, BlockType::Sweater, BlockObjectAnimKind::MoveShort), 0.0f);
  EXPECT_EQ(views.GetBlockAnimationLength(0xFFFFFFF0u, BlockType::Frog, BlockObjectAnimKind::MoveShort), 0.0f);
}

TEST_F(IngameBlockClipSceneTest, TheFirstBoardJoinsTheMushroomsOfEachGroup) {
  constexpr uint32_t kMushroomStage = 1018;
  ASSERT_TRUE(EnterAndWait(kMushroomStage));
  auto scene = Scene();
  const BFBoardModel& board = scene->Logic()->Stage.Board;
  // Gives null for an empty cell and for a block of another kind. The neighbour search also asks
  // for cells past the edge, such as x = -1 from column 0, and relies on GetBlock accepting them.
  auto mushroomAt = [&](int32_t x, int32_t y) -> const BFBoardBlock* {
    const BFBoardBlock* b = board.GetBlock(x, y);
    return b != nullptr && b->Kind == BlockKind::G_Mushroom ? b : nullptr;
  };
  int32_t mushrooms = 0;
  int32_t joined = 0;
  for (int32_t y = 0; y < board.Height(); ++y)
    for (int32_t x = 0; x < board.Width(); ++x) {
      const BFBoardBlock* m = mushroomAt(x, y);
      if (m == nullptr) continue;
      SCOPED_TRACE(testing::Message() << x << "," << y);
      ++mushrooms;
      bool joins = false;
      // Only the four side neighbours count, and only with an equal Value01Init: mushrooms at (2,
      // 3) and (3, 3) join when both hold 1, but not when they hold 1 and 2, nor across a
      // diagonal.
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        if (const BFBoardBlock* n = mushroomAt(x + dx, y + dy); n != nullptr && n->Value01Init == m->Value01Init)
          joins = true;
      const BFUIBlock* widget = scene->Blocks().FindByUid(m->Uid);
      ASSERT_NE(widget, nullptr);
      const auto* visual = widget->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::Mushroom));
      ASSERT_NE(visual, nullptr);
      ASSERT_NE(visual->BGSprite(), nullptr);
      // Checked both ways: a joined mushroom must show its background sprite and a lone one must
      // not.
      EXPECT_EQ(visual->BGSprite()->Enabled(), joins);
      joined += joins ? 1 : 0;
    }
  // Without these two counts the loop would pass on a board with no mushrooms, or with none that
  // join.
  EXPECT_GT(mushrooms, 0);
  EXPECT_GT(joined, 0) << "the stage has no mushroom patch";
  m_Engine->RunFrames(2);
  EXPECT_TRUE(Shot("mushroom_joins_first_board"));
}

TEST_F(IngameBlockClipSceneTest, SweatersShowTheirMouse) {
  constexpr uint32_t kSweaterStage = 1028;
  ASSERT_TRUE(EnterAndWait(kSweaterStage));
  auto scene = Scene();
  // One sweater is checked by its objects; the golden image covers the rest of the frame.
  const BFBoardBlock* sweater = First(BlockKind::G_Sweater);
  ASSERT_NE(sweater, nullptr);
  const BFUIBlock* widget = scene->Blocks().FindByUid(sweater->Uid);
  ASSERT_NE(widget, nullptr);
  const auto* visual = widget->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::Sweater));
  ASSERT_NE(visual, nullptr);
  ASSERT_NE(visual->Mouse(), nullptr);
  EXPECT_TRUE(visual->Mouse()->ActiveInHierarchy());
  m_Engine->RunFrames(2);
  EXPECT_TRUE(Shot("sweater_mouse_first_board"));
}

}  // namespace
