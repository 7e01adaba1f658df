// Gimmick stages of the game's content in the real in-game scene: the board effects the scene
// hands its handlers reach the effect manager, the board view and the screen, and the block
// widgets play the clips of their gimmick visuals, so a gimmick's turn shows its effect and its
// clip on the board, and the turn still settles with every view on its block.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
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
#include "game/pipeline/block_view.h"
#include "game/presentation/effects/effect_kind.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_cell_object.h"
#include "game/presentation/view/ui_cell_type_object.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_text.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/screens_boot.h"
#include "game/stage/stage_launcher.h"
#include "tests/engine/render/golden.h"
#include "tests/support/devtools/game_screens_engine.h"
#include "tests/support/finger_drag.h"
#include "tests/support/stage/content_stage.h"

namespace {

class IngameGimmickSceneTest : public ::testing::Test {
 protected:
  IngameGimmickSceneTest()
      : m_Screens([this] {
          BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [this] {
            auto scene = std::make_shared<BFIngameStageScene>();
            scene->SetStageLookup([](uint32_t uid) { return CompiledContentStage(uid); });
            m_Scene = scene;
            return std::static_pointer_cast<BFSceneControllerBase>(scene);
          };
        }),
        m_Engine(&m_Screens.Engine()),
        m_Renderer(m_Screens.Renderer()),
        m_Manager(m_Screens.Manager()) {}

  void Enter(uint32_t stage, int32_t moveLimit) {
    auto info = std::make_shared<StageStartInfo>();
    BFStageLauncher::FillFromStage(*info, *CompiledContentStage(stage), false, moveLimit);
    m_Manager->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                         LoadingShowType::OnlyHide);
  }
  std::shared_ptr<BFIngameStageScene> Scene() const { return m_Scene.lock(); }
  template <class P>
  bool FramesUntil(P predicate, int limit = 1800) {
    for (int i = 0; i < limit; ++i) {
      if (predicate()) return true;
      m_Engine->Tick();
    }
    return predicate();
  }
  bool WaitsForInput() const {
    auto scene = Scene();
    return scene && scene->IsReady() && scene->Logic() && scene->Logic()->Flow &&
           scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle;
  }
  static bool ResultShown() {
    return BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew) ||
           BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed);
  }
  engine::Vector2 CellOnScreen(BoardCoord c) const {
    const engine::Vector2 w = Scene()->Layout().CellToWorld(static_cast<float>(c.X), static_cast<float>(c.Y));
    auto* camera = BFUIRoot::Get()->GetGameObject()->GetComponentInChildren<engine::Camera>(true);
    const engine::Vector3 p = camera->WorldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y};
  }
  // A drag over a few frames, as a finger makes it.
  void Drag(BoardCoord a, BoardCoord b) {
    const engine::Vector2 from = CellOnScreen(a);
    const engine::Vector2 to = CellOnScreen(b);
    velmira_testing::FingerDrag(*m_Engine, from, to);
    m_Engine->RunFrames(1);
  }
  // The legal swaps of two shown neighbours; the ones next to a block of `near` come first.
  std::vector<std::pair<BoardCoord, BoardCoord>> Swaps(BlockKind near) const {
    const BFBoardModel& board = Scene()->Logic()->Stage.Board;
    return Swaps([&](BoardCoord c) {
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const BFBoardBlock* b = board.GetBlock(c.X + dx, c.Y + dy);
          if (b != nullptr && b->Kind == near) return true;
        }
      return false;
    });
  }
  // The same, the swaps touching a cell that `first` picks first.
  template <class Pick>
  std::vector<std::pair<BoardCoord, BoardCoord>> Swaps(Pick first) const {
    auto scene = Scene();
    BFBoardModel& board = scene->Logic()->Stage.Board;
    BFMatchScanner& scanner = scene->Logic()->Stage.Scanner;
    auto shown = [&](BoardCoord c) {
      const BFBoardBlock* b = board.GetBlock(c.X, c.Y);
      return b != nullptr && b->Uid != 0 && board.IsPlayableCell(c.X, c.Y) && board.IsInWindow(c.X, c.Y) &&
             scene->Blocks().FindByUid(b->Uid) != nullptr;
    };
    std::vector<std::pair<BoardCoord, BoardCoord>> picked, rest;
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x)
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
          const BoardCoord a{x, y};
          const BoardCoord b{x + dx, y + dy};
          if (b.X >= board.Width() || b.Y >= board.Height() || !shown(a) || !shown(b) || board.HasWallBetween(a, b))
            continue;
          if (!scanner.AnyPatternAllowsSwap(a, b) && !scanner.IsValidSwap(a, b)) continue;
          (first(a) || first(b) ? picked : rest).emplace_back(a, b);
        }
    picked.insert(picked.end(), rest.begin(), rest.end());
    return picked;
  }

  // Plays turns by drags until `seen` holds on a frame, and stops on that frame (mid-turn);
  // false when it never did.
  template <class Seen, class Pick>
  bool PlayTurnsUntil(Seen seen, Pick pick, int32_t turns = 25) {
    for (int32_t turn = 0; turn < turns; ++turn) {
      if (!FramesUntil([&] { return WaitsForInput() || ResultShown(); }) || ResultShown()) return false;
      const auto swaps = Swaps(pick);
      if (swaps.empty()) return false;
      const auto& [a, b] = swaps[static_cast<size_t>(turn) % std::min<size_t>(swaps.size(), 3)];
      Drag(a, b);
      if (seen()) return true;
      bool left = false;
      for (int32_t i = 0; i < 1800; ++i) {
        m_Engine->Tick();
        if (seen()) return true;
        left = left || !WaitsForInput();
        if ((left && WaitsForInput()) || ResultShown()) break;
      }
      EXPECT_EQ(Scene()->LastCheck().Total(), 0) << "the views kept up with turn " << turn;
    }
    return false;
  }
  ::testing::AssertionResult Shot(const char* name, int frames = 2) {
    m_Engine->RunFrames(frames);
    return engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__), name);
  }

  std::weak_ptr<BFIngameStageScene> m_Scene;
  velmira_testing::GameScreensEngine m_Screens;
  engine::Engine* m_Engine;
  engine::SdlRenderer* m_Renderer;
  BFSceneFrameworkManager* m_Manager;
};

struct GimmickCase {
  const char* Name;
  uint32_t Stage;
  BlockKind Kind;
  // The visual whose clip the gimmick's turn plays, and the clip.
  BlockType Visual;
  BlockAnimState Clip;
  // The effect its handler asks of the effect manager.
  EffectKind Effect;
};

TEST_F(IngameGimmickSceneTest, AGimmicksTurnShowsItsEffectAndItsClipOnTheBoardAndSettles) {
  const GimmickCase cases[] = {
      {"heart-ring box", 1032, BlockKind::G_HeartRingBox, BlockType::HeartRingBox, BlockAnimState::Execute,
       EffectKind::GimmickHeartRingBoxTargetChange},
  };
  for (const GimmickCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Enter(c.Stage, 30);
    ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); })) << "the stage never waited for a move";
    auto scene = Scene();
    const BFBoardModel& board = scene->Logic()->Stage.Board;
    bool clipSeen = false;
    bool effectSeen = false;
    float clipLength = 0.0f;
    // Every frame of a turn: is a gimmick visual playing the clip, is the effect up?
    auto watch = [&](const std::vector<uint32_t>& gimmicks) {
      if (BFUIEffect::OldestActive(c.Effect) != nullptr) effectSeen = true;
      for (uint32_t uid : gimmicks) {
        const BFUIBlock* widget = scene->Blocks().FindByUid(uid);
        const auto* visual =
            widget != nullptr ? widget->GetBlockObject<BFUIBlockObject>(static_cast<int32_t>(c.Visual)) : nullptr;
        if (visual == nullptr) continue;
        clipLength = visual->GetAnimationLength(BlockAnimStateClipName(c.Clip));
        if (visual->IsPlayingAnimation()) clipSeen = true;
      }
    };
    for (int32_t turn = 0; turn < 25 && !(clipSeen && effectSeen) && !ResultShown(); ++turn) {
      ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() || ResultShown(); })) << "turn " << turn;
      if (ResultShown()) break;
      std::vector<uint32_t> gimmicks;
      for (int32_t y = 0; y < board.Height(); ++y)
        for (int32_t x = 0; x < board.Width(); ++x)
          if (const BFBoardBlock* b = board.GetBlock(x, y); b != nullptr && b->Kind == c.Kind)
            gimmicks.push_back(b->Uid);
      const auto swaps = Swaps(c.Kind);
      ASSERT_FALSE(swaps.empty()) << "no legal swap on turn " << turn << "\n" << BFBoardText::Print(board);
      const auto& [a, b] = swaps[static_cast<size_t>(turn) % std::min<size_t>(swaps.size(), 3)];
      Drag(a, b);
      FramesUntil(
          [&] {
            watch(gimmicks);
            return !WaitsForInput() || ResultShown();
          },
          120);
      ASSERT_TRUE(FramesUntil([&] {
        watch(gimmicks);
        return WaitsForInput() || ResultShown();
      })) << "turn "
          << turn << " never settled";
      EXPECT_EQ(scene->LastCheck().Total(), 0) << "the views kept up with turn " << turn;
    }
    EXPECT_GT(clipLength, 0.0f) << "the visual has no clip";
    EXPECT_TRUE(clipSeen) << "no gimmick visual played its clip";
    EXPECT_TRUE(effectSeen) << "the gimmick's effect never showed";
  }
}

// The frog road's cells that show their lit rail piece, with the piece's name.
std::vector<std::pair<BoardCoord, std::string>> LitRails(const BFUIBoard& board, const BFBoardModel& model) {
  std::vector<std::pair<BoardCoord, std::string>> lit;
  for (int32_t y = 0; y < model.Height(); ++y)
    for (int32_t x = 0; x < model.Width(); ++x) {
      BFUICellObject* cell = board.GetCellObject(x, y);
      const auto* road = cell != nullptr
                             ? cell->GetCellTypeObject<BFUICellTypeObject_FrogRoad>(CellTypeObjectType::FrogRoad)
                             : nullptr;
      if (road != nullptr && road->IsRailOn()) lit.emplace_back(BoardCoord{x, y}, road->RailOnSprite()->SpriteName());
    }
  return lit;
}

TEST_F(IngameGimmickSceneTest, MatchesOnTheFrogRoadLightItsRailPieceByPiece) {
  constexpr uint32_t kRailroadStage = 1022;
  Enter(kRailroadStage, 30);
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  auto scene = Scene();
  const BFBoardModel& model = scene->Logic()->Stage.Board;
  ASSERT_TRUE(LitRails(*scene->Board(), model).empty()) << "no rail is lit before a match on it";
  // A match beside the frog sends it along the road: the cells it will take are lit first.
  auto nextToFrog = [&](BoardCoord c) {
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
      if (const BFBoardBlock* b = model.GetBlock(c.X + dx, c.Y + dy); b != nullptr && b->Kind == BlockKind::G_Frog)
        return true;
    return false;
  };
  ASSERT_TRUE(PlayTurnsUntil([&] { return !LitRails(*scene->Board(), model).empty(); }, nextToFrog))
      << "no match lit the rail";
  // Only used cells of the road are lit, each with a lit piece of the rules' names.
  for (const auto& [at, name] : LitRails(*scene->Board(), model)) {
    SCOPED_TRACE(testing::Message() << at.X << "," << at.Y);
    EXPECT_TRUE(model.GetCell(at.X, at.Y)->IsRailroadUsed);
    EXPECT_NE(name.find("_On"), std::string::npos) << name;
  }
  EXPECT_TRUE(Shot("railroad_lit_rail", 0));
  // The frog then jumps along the lit cells: the floor grows in under it and shrinks behind.
  auto floorPlaying = [&] {
    for (int32_t y = 0; y < model.Height(); ++y)
      for (int32_t x = 0; x < model.Width(); ++x) {
        BFUICellObject* cell = scene->Board()->GetCellObject(x, y);
        const auto* road = cell != nullptr
                               ? cell->GetCellTypeObject<BFUICellTypeObject_FrogRoad>(CellTypeObjectType::FrogRoad)
                               : nullptr;
        if (road != nullptr && road->IsFloorClipPlaying()) return true;
      }
    return false;
  };
  EXPECT_TRUE(FramesUntil(floorPlaying, 600)) << "no floor clip played";
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() || ResultShown(); }));
  EXPECT_TRUE(LitRails(*scene->Board(), model).empty()) << "the frog took the lit cells";
  EXPECT_EQ(scene->LastCheck().Total(), 0);
}

// The grid corners that show a chocolate join.
int32_t ChocolateJoins(const BFUIBoard& board, const BFBoardModel& model) {
  int32_t shown = 0;
  for (int32_t y = 0; y <= model.Height(); ++y)
    for (int32_t x = 0; x <= model.Width(); ++x)
      if (const BFUICellObjectEx* corner = board.GetCellObjectEx(x, y);
          corner != nullptr && corner->IsShowCellTypeObjectType(CellTypeObjectExType::Chocolate))
        ++shown;
  return shown;
}

// The grid corners that touch a chocolate block.
int32_t CornersByChocolate(const BFBoardModel& model) {
  int32_t corners = 0;
  for (int32_t y = 0; y <= model.Height(); ++y)
    for (int32_t x = 0; x <= model.Width(); ++x) {
      bool touches = false;
      for (const auto& [dx, dy] : {std::pair{-1, -1}, std::pair{0, -1}, std::pair{-1, 0}, std::pair{0, 0}})
        if (const BFBoardBlock* b = model.GetBlock(x + dx, y + dy); b != nullptr && b->Kind == BlockKind::G_Chocolate)
          touches = true;
      corners += touches ? 1 : 0;
    }
  return corners;
}

TEST_F(IngameGimmickSceneTest, ChocolateShowsItsJoinsAndTheirSpreadMidTurn) {
  constexpr uint32_t kChocolateStage = 1039;
  Enter(kChocolateStage, 30);
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  auto scene = Scene();
  const BFBoardModel& model = scene->Logic()->Stage.Board;
  ASSERT_GT(CornersByChocolate(model), 0) << "the stage has no chocolate";
  EXPECT_EQ(ChocolateJoins(*scene->Board(), model), CornersByChocolate(model)) << "at the start";
  // A turn that leaves the chocolate alone lets it spread: the red brick's flight shows.
  auto spreading = [] { return BFUIEffect::OldestActive(EffectKind::GimmickRedbrickMoveToTarget) != nullptr; };
  auto awayFromChocolate = [&](BoardCoord c) {
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx)
        if (const BFBoardBlock* b = model.GetBlock(c.X + dx, c.Y + dy);
            b != nullptr && b->Kind == BlockKind::G_Chocolate)
          return false;
    return true;
  };
  ASSERT_TRUE(PlayTurnsUntil(spreading, awayFromChocolate)) << "the chocolate never spread";
  EXPECT_TRUE(Shot("chocolate_spread_mid_turn", 12));
  // The red brick lands and the joins follow the board's chocolate.
  FramesUntil([&] { return ChocolateJoins(*scene->Board(), model) == CornersByChocolate(model); }, 240);
  EXPECT_EQ(ChocolateJoins(*scene->Board(), model), CornersByChocolate(model)) << "after the spread";
}

// Line decreasers on the board lock the rows below them at the first turn: their arrival raises
// the area bar over as many rows.
TEST_F(IngameGimmickSceneTest, ArrivingLineDecreasersRaiseTheAreaBarOverTheirRows) {
  constexpr uint32_t kLineDecreaserStage = 1020;
  Enter(kLineDecreaserStage, 20);
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  const BFBoardModel& model = Scene()->Logic()->Stage.Board;
  ASSERT_GT(model.LineDecreaserRows(), 0) << "the stage has no line decreaser";
  BFUIBoard* board = Scene()->Board();
  EXPECT_EQ(board->CantSwapHeight(), model.LineDecreaserRows());
  ASSERT_NE(board->AreaLineBar(), nullptr);
  EXPECT_TRUE(board->AreaLineBar()->ActiveSelf()) << "the area bar did not rise";
}

// A hit as the player meets it on a content stage: each kind shows its own effect on the board,
// played through the real scene's effects. (The hits that only sound, and the mirror, whose
// content mirrors break at their first hit, are told by the handlers' table; this scene plays no
// sound.)
struct HitCase {
  const char* Name;
  uint32_t Stage;
  BlockKind Kind = BlockKind::None;
  BlockPropKind Prop = BlockPropKind::None;
  BlockPropExtKind Cement = BlockPropExtKind::None;
  EffectKind Effect;
};

// Each case on a fresh engine: a stage left mid-turn or at its result holds nothing up.
class IngameHitSceneTest : public IngameGimmickSceneTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(IngameHitSceneTest, AHitShowsItsOwnEffectOnTheBoard) {
  const HitCase& c = GetParam();
  Enter(c.Stage, 40);
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); })) << "the stage never waited for a move";
  const BFBoardModel& board = Scene()->Logic()->Stage.Board;
  auto near = [&](BoardCoord cell) {
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx) {
        const BFBoardBlock* b = board.GetBlock(cell.X + dx, cell.Y + dy);
        if (b == nullptr) continue;
        if ((c.Kind != BlockKind::None && b->Kind == c.Kind) || (c.Prop != BlockPropKind::None && b->Prop == c.Prop) ||
            (c.Cement != BlockPropExtKind::None && b->PropExt == c.Cement))
          return true;
      }
    return false;
  };
  EXPECT_TRUE(PlayTurnsUntil([&] { return BFUIEffect::OldestActive(c.Effect) != nullptr; }, near, 30))
      << "no hit showed its effect";
}

INSTANTIATE_TEST_SUITE_P(
    HitKinds, IngameHitSceneTest,
    ::testing::Values(HitCase{"Brick", 1041, BlockKind::G_Brick, {}, {}, EffectKind::GimmickBrickHit},
                      HitCase{"Sweater", 1028, BlockKind::G_Sweater, {}, {}, EffectKind::GimmickSweaterHit},
                      HitCase{"Gargoyle", 1065, BlockKind::G_Gargoyle, {}, {}, EffectKind::GimmickGargoyleHit},
                      HitCase{"Pig", 1066, BlockKind::G_Pig, {}, {}, EffectKind::GimmickPigHit},
                      HitCase{"FlowerPot", 1051, BlockKind::G_Flowerpot, {}, {}, EffectKind::GimmickFlowerPotHit},
                      HitCase{"Jelly", 1043, {}, BlockPropKind::Jelly, {}, EffectKind::PropJellyDecreaseHP},
                      HitCase{"Freeze", 1044, {}, BlockPropKind::Freeze, {}, EffectKind::PropFreezeDecreaseHP},
                      HitCase{"Bubble", 1045, {}, BlockPropKind::Bubble, {}, EffectKind::BubbleDecreaserHP},
                      HitCase{"SpiderWeb", 1042, {}, BlockPropKind::SpiderWeb, {}, EffectKind::SpiderWebDecreaseHP},
                      HitCase{"IceBrick", 1047, {}, BlockPropKind::IceBrick, {}, EffectKind::IceBrickDecreaseHP},
                      HitCase{"Cement", 1026, {}, {}, BlockPropExtKind::Cement, EffectKind::PropExCementDestroy}),
    [](const ::testing::TestParamInfo<HitCase>& p) { return std::string(p.param.Name); });

}  // namespace