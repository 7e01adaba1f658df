// Offscreen frames of effects over a board, compared with the golden images under golden/.
#include "effect_scene.h"
#include "engine/core/shared_random.h"
#include "game/data/property/skill_direct_data.h"
#include "game/presentation/effects/flight_effects.h"
#include "game/presentation/effects/pers_flight_effects.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/rules/model/stage_play_state.h"
#include "tests/engine/render/golden.h"
#include "tests/support/screens/content_texts.h"

namespace effects_test {
namespace {

// From the source tree, wherever the test runs (ctest runs it in the build's tests folder).
inline std::filesystem::path GoldenDirectory() {
  // Goes one folder up from the content folder, which must therefore lie directly in the source
  // tree. The macro must not end in a slash: parent_path() would then strip only the slash and
  // stay in the content folder.
  return std::filesystem::path(VELMIRA_TEST_CONTENT_DIR).parent_path() / "tests/game/presentation/effects/golden";
}

using engine::testing::MatchesGolden;

// Each test sets the tuning it needs, draws the board, starts effects through the manager, runs a
// fixed number of frames and compares the surface with a named image. The frame counts, the tuning
// values and the random seeds are therefore part of the expected picture, and changing one calls
// for a new image.
class EffectsGolden : public EffectScene {
 protected:
  // A 5 x 7 board of coloured blocks on a dark backdrop, with a mission icon at the top.
  void Board() {
    // Block colours as the tuning gives them (the lists run from colour 4, HpHeart).
    std::vector<engine::Color> tints = {{1, 0.4f, 0.6f, 1},    {0.95f, 0.3f, 0.25f, 1}, {0.3f, 0.8f, 0.35f, 1},
                                        {0.7f, 0.4f, 0.9f, 1}, {1, 0.85f, 0.25f, 1},    {0.35f, 0.6f, 1, 1},
                                        {1, 0.6f, 0.2f, 1}};
    // The one list serves blocks, bombs and stripes, so a colour looks the same in all three.
    m_Game->m_BlockTypeColorList = tints;
    m_Game->m_BombEffectBlockTypeColorList = tints;
    m_Game->m_StripeEffectBlockTypeColorList = tints;
    AddSprite(Child("Backdrop"), "white", kWidth, kHeight, engine::SpriteType::Simple, -20)
        ->SetGradient(true, engine::Color(0.16f, 0.2f, 0.32f, 1), engine::Color(0.08f, 0.1f, 0.18f, 1));
    auto board = engine::Atlases::Load("Atlas/Ingame/Board");
    const char* colours[] = {"red", "yellow", "green", "blue", "purple", "orange"};
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 5; ++x) {
        // Cells are 64 apart and centred on column 2 and row 3, with the board moved down by 40:
        // cell (0, 0) is at (-128, -232) and cell (4, 6) at (128, 152). Cell() repeats this
        // formula, so the two must change together.
        engine::GameObject* cell = Child("Cell", nullptr, {(x - 2) * 64.0f, (y - 3) * 64.0f - 40, 0});
        auto* s = cell->AddComponent<engine::Sprite>();
        s->SetAtlas(board);
        s->SetSpriteName((x + y) % 2 ? "cell_dark" : "cell_light");
        s->SetDimensions(64, 64);
        // Depths keep the layers in order: backdrop at -20, cells at -10, blocks at -5, and the
        // mission icon above them at the sprite's default.
        s->SetDepth(-10);
        engine::GameObject* block = Child("Block", cell);
        auto* b = block->AddComponent<engine::Sprite>();
        b->SetAtlas(board);
        // A fixed pattern in place of random colours, so the picture repeats. Cell (1, 1) gives (3
        // + 2) % 6 = 5, orange; row 0 alternates red and blue.
        b->SetSpriteName(std::string("block_") + colours[(x * 3 + y * 2) % 6] + "_normal");
        b->SetDimensions(54, 54);
        b->SetDepth(-5);
      }
    engine::GameObject* icon = Child("MissionIcon", nullptr, {110, 270, 0});
    auto* s = icon->AddComponent<engine::Sprite>();
    s->SetAtlas(board);
    s->SetSpriteName("block_red_normal");
    s->SetDimensions(44, 44);
  }
  engine::Vector3 Cell(int x, int y) { return World((x - 2) * 64.0f, (y - 3) * 64.0f - 40); }
};

TEST_F(EffectsGolden, ABombBurstsAmongDestroyedBlocks) {
  Board();
  m_Effects.PlayBlockBoom(BlockColor::Red, Cell(2, 3), false);
  for (int x : {1, 3}) m_Effects.PlayBlockDestroyed(BlockColor::Green, Cell(x, 3), 1.0f);
  m_Effects.PlayBlockStripe(BlockColor::Sky, Cell(2, 1), false);
  Frame(9);
  EXPECT_TRUE(MatchesGolden(m_Renderer->FrameSurface(), GoldenDirectory(), "block_burst"));
}

TEST_F(EffectsGolden, AFishHalfWayThroughItsHop) {
  // Rises from 0 to 1 at half time and falls back to 0, one hop over the flight. The three curves
  // after it stay at 1, so scale and alpha do not change on the way.
  m_Game->m_DesroytBlockMoveGravityAnim = engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
  m_Game->m_FishMoveTargetBlockScaleAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
  m_Game->m_FishMoveTargetBlockScaleAnimY = engine::AnimationCurve::Linear(0, 1, 1, 1);
  m_Game->m_DesroytBlockAlphaAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
  Board();
  m_Effects.PlayBlockFish(Cell(0, 0), Cell(4, 6), BlockColor::Orange, false, 0.5f);
  // 15 frames of 1/60 s are 0.25 s, half of the 0.5 s flight, where the hop is at its top.
  Frame(15);
  EXPECT_TRUE(MatchesGolden(m_Renderer->FrameSurface(), GoldenDirectory(), "fish_flight_midway"));
}

TEST_F(EffectsGolden, AMissionFlightLandingOnItsIcon) {
  m_Block->m_AnimalMoveToMissionScaleTimeAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
  Board();
  // The same point as the icon drawn by Board(), so the piece lands on it.
  engine::Vector3 target = World(110, 270);
  m_Effects.PlayGeneralMoveToMission(BlockColor::Red, "block_red_normal", Cell(1, 2), target, 44, 44);
  // The flight is fetched from the active list, where it is the only one of its kind. If there is
  // none the cast of null gives null, and the assertion below stops the test.
  auto* flight =
      dynamic_cast<BFUIEffect_MissionMoveTargetCurve*>(BFUIEffect::OldestActive(EffectKind::GeneralMoveToMission));
  ASSERT_TRUE(flight);
  int frames = 0;
  // Waits for the phase and not for a counted time, so the picture starts from the landing however
  // long the flight takes. The cap of 200 frames ends the loop if the flight never lands.
  while (flight->Phase() != BFUIEffect_MissionMoveTargetCurve::CurvePhase::End && frames < 200) {
    Frame();
    ++frames;
  }
  Frame(6);
  EXPECT_TRUE(MatchesGolden(m_Renderer->FrameSurface(), GoldenDirectory(), "mission_flight_landing"));
}

TEST_F(EffectsGolden, TheStageStartBannerShowsTheMissionsOverTheBoard) {
  velmira_testing::ContentTexts texts;
  texts.Load(BFLanguageType::ENG);
  BFMissionIconFactory::RegisterTemplate();
  Board();
  BFStagePlayState play;
  BFMissionTarget red, green;
  red.Setup(20, BlockColor::Red, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None,
            false);
  green.Setup(12, BlockColor::Green, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None,
              CellLayerKind::None, false);
  // Two missions go with the two target points passed below, in the same order: red at 110, green
  // at 150.
  play.Missions = {red, green};
  m_Effects.PlayStageStartDirectMatch(play, {World(110, 270), World(150, 270)}, false, {0, 7, 9}, World(0, -280));
  Frame(30);
  EXPECT_TRUE(MatchesGolden(m_Renderer->FrameSurface(), GoldenDirectory(), "stage_start_banner"));
}

TEST_F(EffectsGolden, ASkillShotAndAFinishTimeSparkInFlight) {
  // The finish-time spark takes its time from the tuning, while the other two flights are given
  // 0.6 s in the call. With all three equal, the 18 frames (0.3 s) catch each at half its time.
  m_Game->m_FinishDirectChangeRandomSpecialBlockMoveTime = 0.6f;
  // The bends are drawn at random.
  engine::SharedRandom::InitState(7);
  Board();
  BFSkillDirectSequenceInfoData step;
  step.m_LookAtForward = true;
  m_Effects.PlaySkillMoveTargetCurve(step, Cell(0, 0), Cell(4, 6), false, 0.6f);
  m_Effects.PlaySkillThunder(step, Cell(4, 0), Cell(1, 5), 0.6f);
  m_Effects.PlayFinishTimeMoveToTarget(World(-110, 270), Cell(3, 2), BlockColor::Red);
  Frame(18);
  EXPECT_TRUE(MatchesGolden(m_Renderer->FrameSurface(), GoldenDirectory(), "skill_and_finish_time_flights"));
}

TEST_F(EffectsGolden, CreaturesAFirecrackerAndACoinHopAcrossTheBoard) {
  // One hump from 0 to 1 and back, shared by the bee, the firecracker and the carpet piece, so
  // their arcs have the same shape.
  const engine::AnimationCurve hump({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
  m_Game->m_GimmickBeeMoveGravityAnim = hump;
  m_Game->m_GimmickFirecrackerMoveGravityAnim = hump;
  m_Game->m_CarpetMissionMoveMoveGravityAnim = hump;
  m_Game->m_GimmickBeeScaleAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
  m_Game->m_GimmickFirecrackerScaleAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
  m_Game->m_CarpetMissionMoveScaleAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
  m_Game->m_GimmickFirecrackerSpriteScaleAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
  m_Game->m_GimmickFirecrackerHeight = 40.0f;
  // With no delay the bee is shown from the start and so is in the picture.
  m_Game->m_GimmickBeeDelayShowTime = 0.0f;
  // A low arc and a slight bow, in the world units of this scene.
  m_Game->m_DestroyBlockMoveMinGravityHeight = 0.12f;
  m_Game->m_DestroyBlockMoveMaxGravityHeight = 0.08f;
  m_Game->m_IngameMakeGoldRewardCurveFactor = 0.12f;
  m_Game->m_IngameMakeGoldRewardMoveTimeAnim = engine::AnimationCurve::Linear();
  m_Game->m_IngameMakeGoldRewardMoveAlphaTimeAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
  m_Game->m_IngameMakeGoldRewardMoveScaleTimeAnim = engine::AnimationCurve::Linear(0, 1, 1, 1);
  // The firecracker's side and the coin's bow are drawn at random.
  engine::SharedRandom::InitState(11);
  Board();
  m_Effects.PlayGimmickBeeMoveTarget(Cell(0, 0), Cell(3, 4), 0.6f);
  m_Effects.PlayGimmickFirecrackerMoveTarget(Cell(4, 0), Cell(1, 3), 0.6f);
  m_Effects.PlayGimmickLadyBugMoveTarget(Cell(2, 1), World(110, 270));
  m_Effects.PlayCarpetMissionMove(BlockColor::Green, Cell(0, 5), World(-150, 270), 44, 44, 0.6f);
  m_Effects.PlayIngameMakeGold(Cell(4, 5), World(150, 300));
  // 20 frames are a third of a second, a little over half of the 0.6 s flights.
  Frame(20);
  EXPECT_TRUE(MatchesGolden(m_Renderer->FrameSurface(), GoldenDirectory(), "perspective_flights"));
}

// The same glow twice over the blocks: on the left drawn over them as a picture, on the right as
// the template draws it, adding its light, so the blocks under it brighten and show through.
TEST_F(EffectsGolden, AnAdditiveGlowBrightensWhatIsUnderItWhereAnOpaqueOneCoversIt) {
  Board();
  m_Effects.PlayBlockMatchEffect(Cell(1, 3));
  // Fetched before the second glow starts, so it can only be the left one.
  BFUIEffect* covered = BFUIEffect::OldestActive(EffectKind::BlockMatchEffect);
  ASSERT_NE(covered, nullptr);
  for (engine::Widget* w : covered->GetGameObject()->GetComponentsInChildren<engine::Widget>(true)) {
    EXPECT_EQ(w->Blend(), engine::BlendMode::Additive) << "the template's glow adds its light";
    // Changes this instance and not the template. It is still active when the second glow is asked
    // for, so that one is a different instance with the template's additive blend.
    w->SetBlend(engine::BlendMode::Alpha);
  }
  m_Effects.PlayBlockMatchEffect(Cell(3, 3));
  Frame(3);
  EXPECT_TRUE(MatchesGolden(m_Renderer->FrameSurface(), GoldenDirectory(), "additive_glow"));
}

}  // namespace
}  // namespace effects_test
