// What the burst and flight effects compute: colours, sprite names, bolt angles, pieces, the
// swap trail, the mission flight's path and timeline, and the fish's hop.
#include "effect_scene.h"
#include "engine/renderers/explosion.h"
#include "engine/ui/sprite.h"
#include "game/presentation/effects/burst_effects.h"
#include "game/presentation/effects/decreaser_effects.h"
#include "game/presentation/effects/flight_effects.h"
#include "game/presentation/effects/forming_effects.h"
#include "game/presentation/effects/gimmick_move_effects.h"
#include "game/presentation/effects/simple_effects.h"
#include "game/presentation/effects/stage_effects.h"

namespace effects_test {
namespace {

using engine::Vector3;

class EffectClasses : public EffectScene {};

TEST_F(EffectClasses, BombAndDestroyColoursPickTheirMaterialAndColourByBlockColour) {
  m_Game->m_BombEffectBlockTypeColorList = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
  m_Game->m_BombEffectGimmickColor = engine::Color(0, 0, 1, 1);
  struct Case {
    BlockColor color;
    int materials;
    bool setMaterial;
    int material;
    engine::Color color32;
  };
  const engine::Color white = engine::Color::White();
  for (Case c :
       {Case{BlockColor::HpHeart, 4, true, 0, engine::Color(1, 0, 0, 1)},
        Case{BlockColor::Red, 4, true, 1, engine::Color(0, 1, 0, 1)},
        // Inside the colours but past a short list: material kept, colour white.
        Case{BlockColor::Yellow, 2, false, -1, white}, Case{BlockColor::Gimmick, 4, true, 3, engine::Color(0, 0, 1, 1)},
        Case{BlockColor::None, 4, true, 3, engine::Color(0, 0, 1, 1)}}) {
    BFEffectColorChoice got = BombColorChoice(c.color, c.materials, *m_Game);
    EXPECT_EQ(got.setMaterial, c.setMaterial) << static_cast<int>(c.color);
    EXPECT_EQ(got.materialIndex, c.material) << static_cast<int>(c.color);
    EXPECT_EQ(got.color, c.color32) << static_cast<int>(c.color);
  }
  EXPECT_EQ(DestroyColorChoice(BlockColor::Gimmick, 3).materialIndex, 2);
  EXPECT_EQ(DestroyColorChoice(BlockColor::Red, 3).materialIndex, 1);
  EXPECT_FALSE(DestroyColorChoice(BlockColor::Joker, 3).setMaterial);
}

TEST_F(EffectClasses, TheBombsExplosionTakesTheColourAndPlaysFromNow) {
  m_Game->m_BombEffectBlockTypeColorList = {engine::Color::White(), engine::Color(1, 0.5f, 0, 1)};
  m_Effects.PlayBlockBoom(BlockColor::Red, World(0, 0), false);
  auto* boom = dynamic_cast<BFUIEffect_BlockBoom*>(BFUIEffect::OldestActive(EffectKind::BlockBoom));
  ASSERT_TRUE(boom && boom->ExplosionFX());
  EXPECT_EQ(boom->ExplosionFX()->BubbleMaterial().color, engine::Color(1, 0.5f, 0, 1));
  EXPECT_TRUE(boom->ExplosionFX()->IsPlaying());
}

TEST_F(EffectClasses, StripesShowTheRowPictureOnlyAtZeroDegrees) {
  EXPECT_EQ(BFUIEffect_BlockStripe::StripeSpriteName(BlockColor::Red, 0), "block_red_line");
  EXPECT_EQ(BFUIEffect_BlockStripe::StripeSpriteName(BlockColor::Red, 90), "block_red_line");
  EXPECT_EQ(BFUIEffect_BlockStripe::StripeSpriteName(BlockColor::Joker, 0), "");
  EXPECT_EQ(BFUIEffect_BlockStripe::StripeSpriteName(BlockColor::None, 45), "");
}

TEST_F(EffectClasses, TheBoltTurnsBackTowardsTheRainbowCandy) {
  EXPECT_NEAR(BFUIEffect_BlockCandyLightning::BoltAngle({0, 0, 0}, {1, 0, 0}), 270.0f, 1e-3f);
  EXPECT_NEAR(BFUIEffect_BlockCandyLightning::BoltAngle({1, 0, 0}, {0, 0, 0}), 90.0f, 1e-3f);
  EXPECT_NEAR(BFUIEffect_BlockCandyLightning::BoltAngle({0, 0, 0}, {0, 0, 0}), 0.0f, 1e-3f);
  m_Effects.PlayBlockCandyLightning(World(0, 0), World(100, 0));
  auto* bolt = BFUIEffect::OldestActive(EffectKind::BlockCandyLightning);
  ASSERT_TRUE(bolt);
  EXPECT_NEAR(bolt->WorldPosition().x, World(100, 0).x, 1e-5f);
}

TEST_F(EffectClasses, BigCandyShowsTheMaskedPiecesAndExplodesTheLowestOne) {
  m_Effects.PlayGimmickBigCandy2x2PieceDestroy(World(0, 0), 0, 6);
  auto* e = dynamic_cast<BFUIEffect_BigCandy2x2PieceDestroy*>(
      BFUIEffect::OldestActive(EffectKind::GimmickBigCandy2x2PieceDestroy));
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->PieceShown(0, 0));
  EXPECT_TRUE(e->PieceShown(0, 1));
  EXPECT_TRUE(e->PieceShown(0, 2));
  EXPECT_FALSE(e->PieceShown(0, 3));
  EXPECT_EQ(e->PlayedExplosion(), 1);
  // A variant without pieces plays no explosion.
  e->Play(2, 6);
  EXPECT_EQ(e->PlayedExplosion(), -1);
}

TEST_F(EffectClasses, TheSwapTrailIsHalfwayAtHalfTimeAndAZeroDurationLandsAtOnce) {
  Vector3 from = World(-40, 0), to = World(40, 0);
  m_Effects.PlayBlockSwapMove(from, to, 0.2f);
  auto* trail = BFUIEffect::OldestActive(EffectKind::BlockSwapMove);
  ASSERT_TRUE(trail);
  Frame(6);
  EXPECT_NEAR(trail->WorldPosition().x, World(0, 0).x, 1e-4f);
  Frame(6);
  EXPECT_NEAR(trail->WorldPosition().x, to.x, 1e-4f);
  Frame(2);
  EXPECT_FALSE(trail->IsEffectActive());

  m_Effects.PlayBlockSwapMove(from, to, 0.0f);
  trail = BFUIEffect::OldestActive(EffectKind::BlockSwapMove);
  ASSERT_TRUE(trail);
  EXPECT_TRUE(std::isfinite(trail->WorldPosition().x));
  EXPECT_NEAR(trail->WorldPosition().x, to.x, 1e-4f);
  Frame();
  EXPECT_FALSE(trail->IsEffectActive());
}

TEST_F(EffectClasses, TheLightningSphereGlowsForItsHoldThenFadesForTheEndDelay) {
  m_Game->m_CandyDirectEndDelayTimeForEffect = 0.5f;
  m_Effects.PlayBlockCandyLightningSphere(World(0, 0), 0.0f);
  auto* sphere = dynamic_cast<BFUIEffect_BlockCandyLightningSphere*>(
      BFUIEffect::OldestActive(EffectKind::BlockCandyLightningSphere));
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->Phase(), BFUIEffect_BlockCandyLightningSphere::SpherePhase::End);
  EXPECT_NEAR(RunUntilQuiet(2.0f) * kFrame, 0.5f, 2 * kFrame);
}

TEST_F(EffectClasses, MissionFlightsBowUpwardsAndPutTheirControlPointsAtAHalfAndAThird) {
  struct Case {
    Vector3 target;
    float bowX, bowY;  // sign of the bulge
  };
  for (Case c : {Case{{0, 1, 0}, -1, 0}, Case{{-0.1f, 1, 0}, 1, 1}, Case{{0.1f, 1, 0}, -1, 1}, Case{{1, 0, 0}, 0, 1},
                 Case{{-1, 0, 0}, 0, 1}}) {
    Vector3 c1, c2;
    BFUIEffect_MissionMoveTargetCurve::CalcControlPoints({0, 0, 0}, c.target, 0.5f, c1, c2);
    Vector3 bulge = c1 - c.target * 0.5f;
    EXPECT_GE(bulge.y, -1e-6f);
    if (c.bowX != 0) {
      EXPECT_EQ(bulge.x > 0, c.bowX > 0) << c.target.x;
    }
    EXPECT_NEAR((c2 - c.target / 3.0f - bulge).Magnitude(), 0.0f, 1e-5f);
  }
  Vector3 c1, c2;
  BFUIEffect_MissionMoveTargetCurve::CalcControlPoints({1, 1, 0}, {1, 1, 0}, 0.5f, c1, c2);
  EXPECT_EQ(c1, (Vector3{1, 1, 0}));
  EXPECT_EQ(c2, (Vector3{1, 1, 0}));
}

TEST_F(EffectClasses, AMissionFlightLandsAtItsDurationAndThenPlaysItsEndClip) {
  m_Block->m_AnimalShowDelayTime = 0.25f;
  m_Block->m_AnimalMoveMinSec = 0.5f;
  m_Block->m_AnimalMoveDirectionTime = 0.0f;
  Vector3 start = World(0, -200), target = World(100, 250);
  float duration = m_Effects.PlayIceMoveToMission(start, target, 40, 40);
  auto* flight =
      dynamic_cast<BFUIEffect_MissionMoveTargetCurve*>(BFUIEffect::OldestActive(EffectKind::IceMoveToMission));
  ASSERT_TRUE(flight);
  // Delay + start clip + move; the end clip comes after the landing.
  EXPECT_NEAR(duration, 0.25f + 0.15f + 0.5f, 1e-5f);
  engine::GameObject* root = flight->GetGameObject()->GetTransform()->Find("Root")->GetGameObject();
  EXPECT_FALSE(root->ActiveSelf()) << "hidden while it waits for its delay";
  int frames = 0;
  while (flight->Phase() != BFUIEffect_MissionMoveTargetCurve::CurvePhase::End && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_TRUE(root->ActiveSelf());
  // Each phase ends on the first frame that reaches it: a frame or two late per phase.
  EXPECT_GE(frames * kFrame, duration - 1e-4f);
  EXPECT_LE(frames * kFrame, duration + 3 * kFrame);
  EXPECT_NEAR(flight->WorldPosition().x, target.x, 1e-5f);
  EXPECT_NEAR(flight->WorldPosition().y, target.y, 1e-5f);
  EXPECT_EQ(BFEffectPool::LiveCount(EffectKind::MissionMoveEnd), 1) << "the landing burst";
  EXPECT_TRUE(flight->IsEffectActive()) << "the end clip still plays";
}

TEST_F(EffectClasses, AFishWithoutAPerspectiveCameraStillFliesFlatAndEnds) {
  BFIngameEffectSystem flat;
  flat.SetupEffectSystem(&m_Sound, m_UICamera, nullptr, nullptr, nullptr, m_Low, m_Medium, m_High, m_Floor, nullptr);
  const Vector3 start = World(-100, -150), target = World(80, 120);
  flat.PlayBlockFish(start, target, BlockColor::Red, false, 0.5f);
  auto* fish = dynamic_cast<BFUIEffect_BlockFish*>(BFUIEffect::OldestActive(EffectKind::BlockFish));
  ASSERT_TRUE(fish);
  Frame();
  Frame();
  EXPECT_GT(fish->WorldPosition().x, start.x) << "it moves off its start cell";
  int frames = 2;
  while (fish->IsEffectActive() && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_FALSE(fish->IsEffectActive()) << "and its flight ends";
  ASSERT_TRUE(BFUIEffect::OldestActive(EffectKind::Smoke));
  EXPECT_NEAR(BFUIEffect::OldestActive(EffectKind::Smoke)->WorldPosition().x, target.x, 1e-4f);
}

TEST_F(EffectClasses, TheFishArcFlattensForWideFlights) {
  BFGamePropertyData& t = *m_Game;
  t.m_DestroyBlockMoveMinGravityHeight = 0.5f;
  t.m_DestroyBlockMoveMaxGravityHeight = 0.0f;
  t.m_DestroyBlockMoveMaxGravityHeightMinDistanceX = 0.5f;
  t.m_DestroyBlockMoveMaxGravityHeightMaxDistanceX = 1.0f;
  t.m_DestroyBlockMoveMaxGravityHeightMinFactor = 0.4f;
  EXPECT_NEAR(BFUIEffect_BlockJump::ArcHeight(t, {0, 0, 0}, {0.5f, 0, 0}, 1), 0.5f, 1e-5f);
  EXPECT_NEAR(BFUIEffect_BlockJump::ArcHeight(t, {0, 0, 0}, {0.75f, 0, 0}, 1), 0.5f * 0.7f, 1e-5f);
  EXPECT_NEAR(BFUIEffect_BlockJump::ArcHeight(t, {0, 0, 0}, {3, 0, 0}, 1), 0.5f * 0.4f, 1e-5f);
  // The UI height factor widens the flight before the comparison.
  EXPECT_NEAR(BFUIEffect_BlockJump::ArcHeight(t, {0, 0, 0}, {0.5f, 0, 0}, 2), 0.5f * 0.4f, 1e-5f);
}

TEST_F(EffectClasses, TheFishStartsAndLandsOnItsPointsShowsItsTrailFromThe11thUpdateAndEndsInSmoke) {
  // The rise of a hop: up and back down onto the board.
  m_Game->m_DesroytBlockMoveGravityAnim = engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
  Vector3 start = World(-100, -150), target = World(80, 120);
  m_Effects.PlayBlockFish(start, target, BlockColor::Red, false, 0.5f);
  auto* fish = dynamic_cast<BFUIEffect_BlockFish*>(BFUIEffect::OldestActive(EffectKind::BlockFish));
  ASSERT_TRUE(fish);
  EXPECT_NEAR(fish->WorldPosition().x, start.x, 1e-4f);
  EXPECT_NEAR(fish->WorldPosition().y, start.y, 1e-4f);
  for (int i = 0; i < 10; ++i) {
    Frame();
    EXPECT_FALSE(fish->TrailShown()) << "update " << i + 1;
  }
  Frame();
  EXPECT_TRUE(fish->TrailShown());
  m_Sound.played.clear();
  int frames = 11;
  while (fish->IsEffectActive() && frames < 100) {
    Frame();
    ++frames;
  }
  // Half a second at 60 frames a second: the landing comes on the 30th update.
  EXPECT_EQ(frames, 30);
  // The smoke rises where the fish landed.
  BFUIEffect* smoke = BFUIEffect::OldestActive(EffectKind::Smoke);
  ASSERT_TRUE(smoke);
  EXPECT_NEAR(smoke->WorldPosition().x, target.x, 1e-4f);
  EXPECT_NEAR(smoke->WorldPosition().y, target.y, 1e-4f);
  EXPECT_EQ(m_Sound.played, std::vector<IngameSoundKind>{IngameSoundKind::Block_FishTargetMoveEnd});
  EXPECT_EQ(BFEffectPool::LiveCount(EffectKind::Smoke), 1);
}

}  // namespace
}  // namespace effects_test

namespace effects_test {
namespace {

class GimmickMoves : public EffectScene {};

TEST_F(GimmickMoves, AStraightMoveArrivesTheAdjustTimeEarlyButNeverInUnderATenth) {
  struct Case {
    float duration, seconds;
  };
  for (Case c : {Case{0.15f, 0.1f}, Case{0.6f, 0.5f}, Case{0.0f, 0.1f}}) {
    m_Effects.PlayGimmickHeartRingBoxMoveTarget(World(0, 0), World(78, 0), c.duration);
    EXPECT_NEAR(RunUntilQuiet(2.0f) * kFrame, c.seconds, 1.5f * kFrame) << c.duration;
  }
}

TEST_F(GimmickMoves, AHopOfNoDurationLandsAtOnceInsteadOfGoingNowhere) {
  m_Effects.PlayGimmickRedbrickMoveToTarget(World(0, 0), World(78, 78), 0.0f);
  BFUIEffect* smoke = BFUIEffect::OldestActive(EffectKind::Smoke);
  ASSERT_TRUE(smoke) << "landed in the same call";
  EXPECT_NEAR(smoke->WorldPosition().x, World(78, 78).x, 1e-5f);
  EXPECT_TRUE(std::isfinite(smoke->WorldPosition().y));
  EXPECT_EQ(m_Sound.played, (std::vector<IngameSoundKind>{IngameSoundKind::Gimmick_RedbrickTargetMoveStart,
                                                          IngameSoundKind::Gimmick_CommonLanding}));
  EXPECT_EQ(BFUIEffect::OldestActive(EffectKind::GimmickRedbrickMoveToTarget), nullptr);
}

TEST_F(GimmickMoves, TheQuestValueStaysOnScreenWithItsSideOffsetAtBothEdges) {
  // Half the design width less half a 40-wide icon: 340.
  struct Case {
    float x, expected;
  };
  for (Case c : {Case{0, -50}, Case{100, 50}, Case{-100, -150}, Case{-340, -340}, Case{-500, -340}, Case{500, 340},
                 Case{360, 310}})
    EXPECT_FLOAT_EQ(BFUIEffect_QuestAddValue::ClampedX(c.x, 40, 720, -50, -50), c.expected) << c.x;
  m_Effects.PlayQuestAddValue(World(-355, 0), "star", 3, false);
  BFUIEffect* e = BFUIEffect::OldestActive(EffectKind::QuestAddValue);
  ASSERT_TRUE(e);
  EXPECT_FLOAT_EQ(e->GetTransform()->LocalPosition().x, -340.0f);
}

}  // namespace
}  // namespace effects_test

namespace effects_test {
namespace {

TEST(DecreaserCycles, OnePerDivideFactorRoundedHalfToEvenAtLeastOne) {
  struct Case {
    float duration, factor, cycles;
  };
  for (Case c : {Case{0.05f, 0.2f, 1}, Case{1.0f, 0.2f, 5}, Case{0.5f, 0.2f, 2}, Case{0.7f, 0.2f, 4},
                 Case{1.4f, 0.2f, 7}, Case{0.3f, 0.2f, 2}, Case{1.0f, 0.0f, 1}})
    EXPECT_EQ(DecreaserSheetCycles(c.duration, c.factor), c.cycles) << c.duration << " / " << c.factor;
}

class Decreasers : public EffectScene {};

TEST_F(Decreasers, TheBoltToTheLineBarIsVerticalWhateverTheSidewaysOffset) {
  engine::GameObject* bar = Child("LineBar", nullptr, {0, 200, 0});
  m_Effects.PlayGimmickLineDecreaserMoveLine(World(0, 0), bar, true, 0.4f);
  auto* straight = dynamic_cast<BFUIEffect_GimmickDecreaserMoveToLine*>(
      BFUIEffect::OldestActive(EffectKind::GimmickLineDecreaserMoveLine));
  ASSERT_TRUE(straight);
  float length = straight->LengthScale();
  EXPECT_GT(length, 0.0f);
  BFUIEffect::DeactiveActiveListAll();
  m_Effects.PlayGimmickLineDecreaserMoveLine(World(250, 0), bar, true, 0.4f);
  auto* aside = dynamic_cast<BFUIEffect_GimmickDecreaserMoveToLine*>(
      BFUIEffect::OldestActive(EffectKind::GimmickLineDecreaserMoveLine));
  ASSERT_TRUE(aside);
  EXPECT_FLOAT_EQ(aside->LengthScale(), length);
}

}  // namespace
}  // namespace effects_test

namespace effects_test {
namespace {

class Forming : public EffectScene {};

TEST_F(Forming, TheFormingCopyScalesByKindAndTracksAMovingBlock) {
  struct Case {
    BlockKind kind;
    float scale;
  };
  for (Case c : {Case{BlockKind::StripeX, 1.1f}, Case{BlockKind::Diagonal, 1.1f}, Case{BlockKind::CandyBomb, 1.15f},
                 Case{BlockKind::CandyBombExt, 1.0f}, Case{BlockKind::CandyRainbow, 1.12f}, Case{BlockKind::Fish, 1.0f},
                 Case{BlockKind::G_Brick, 1.0f}})
    EXPECT_FLOAT_EQ(BFUIEffect_BlockMakeSpecialBlockFollowBlock::KindScale(c.kind), c.scale);
  engine::GameObject* block = Child("BlockView", nullptr, {0, 0, 0});
  m_Effects.PlayBlockMakeSpecialBlockFollowBlock(BlockColor::Red, BlockKind::CandyBomb, block, 0.5f);
  BFUIEffect* copy = BFUIEffect::OldestActive(EffectKind::BlockMakeSpecialBlockFollowBlock);
  ASSERT_TRUE(copy);
  block->GetTransform()->SetLocalPosition({0, -78, 0});
  Frame();
  EXPECT_NEAR(copy->WorldPosition().y, World(0, -78).y, 1e-5f) << "followed at the end of the frame";
  int frames = RunUntilQuiet(2.0f);
  EXPECT_NEAR(frames * kFrame, 0.5f, 2 * kFrame);
}

TEST_F(Forming, AVerticalMergeTurnsThePairAndRaisesTheBlockInFront) {
  m_Effects.PlayBlockMergeComplete(World(0, 0), false, false, BlockColor::Red, BlockKind::StripeX, BlockColor::Green,
                                   BlockKind::CandyBomb);
  auto* merge = dynamic_cast<BFUIEffect_BlockMergeComplete*>(BFUIEffect::OldestActive(EffectKind::BlockMergeComplete));
  ASSERT_TRUE(merge);
  EXPECT_NEAR(std::fmod(merge->MergeAngle() + 360.0f, 360.0f), 270.0f, 1e-3f);
  EXPECT_EQ(merge->Depth(1) - merge->Depth(0), 5);
  EXPECT_FLOAT_EQ(merge->GetDuration(), 0.6f) << "the clips' lengths added";
  merge->StartAnimation(true, true, BlockColor::Red, BlockKind::StripeX, BlockColor::Green, BlockKind::CandyBomb);
  EXPECT_NEAR(merge->MergeAngle(), 0.0f, 1e-3f);
  EXPECT_EQ(merge->Depth(0) - merge->Depth(1), 5);
}

}  // namespace
}  // namespace effects_test

namespace effects_test {
namespace {

class StageNotices : public EffectScene {};

TEST_F(StageNotices, TheComboAndTheWarningsStayOnScreen) {
  struct Case {
    float x, expected;
  };
  for (Case c : {Case{400, 270}, Case{-500, -270}, Case{100, 100}}) {
    m_Effects.PlayComboPlus(World(c.x, 0), 3);
    BFUIEffect* e = BFUIEffect::OldestActive(EffectKind::ComboPlus);
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->GetTransform()->LocalPosition().x, c.expected) << c.x;
    BFUIEffect::DeactiveActiveListAll();
  }
  // The warning's mark is 60 wide: half of 720 less 30 is 330.
  m_Effects.PlayImpossibleSwapBlockWarning(World(350, 100));
  BFUIEffect* w = BFUIEffect::OldestActive(EffectKind::ImpossibleSwapBlockWarning);
  ASSERT_TRUE(w);
  EXPECT_FLOAT_EQ(w->GetTransform()->LocalPosition().x, 330.0f);
  EXPECT_FLOAT_EQ(w->GetTransform()->LocalPosition().y, 136.0f);
  m_Game->m_DebugDisableCommon2DEffect = true;
  m_Effects.PlayComboPlus(World(0, 0), 5);
  EXPECT_EQ(BFUIEffect::OldestActive(EffectKind::ComboPlus), nullptr);
}

}  // namespace
}  // namespace effects_test

namespace effects_test {
namespace {

class CellHits : public EffectScene {};

TEST_F(CellHits, TheLinkBrickLineShowsOnlyItsIndex) {
  m_Effects.PlayGimmickLinkBrickHitLine(World(0, 0), 2);
  auto* e = dynamic_cast<BFUIEffect_LinkBrickHitLine*>(BFUIEffect::OldestActive(EffectKind::GimmickLinkBrickHitLine));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->ShownLine(), 2);
  e->Play(9);
  EXPECT_EQ(e->ShownLine(), -1);
}

}  // namespace
}  // namespace effects_test
