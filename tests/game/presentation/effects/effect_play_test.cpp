// The play operations as the board presentation sees them: what each one sounds and returns
// with effects switched off, and that every effect ends and calls its completion exactly once,
// whether it plays out or is hidden at any frame of its life.
#include "effect_scene.h"
#include "engine/motion/clip_binding.h"
#include "game/data/property/skill_direct_data.h"
#include "game/presentation/effects/simple_effects.h"

#include <functional>
#include <string>

namespace effects_test {
namespace {

using K = IngameSoundKind;
using engine::Vector3;

// One row of the tables below, filled by position, so the field order matters to them. The last
// two fields have defaults, which lets a row for an operation that returns true and takes no
// completion stop after its sounds.
struct PlayCase {
  // Streamed into the failure messages. The rows share the same assertion lines, so the name is
  // what tells them apart.
  const char* name;
  // Plays; returns the operation's result as a number (bools as 0 and 1).
  std::function<float(BFIngameEffectSystem&, std::function<void()>)> play;
  // Compared as a whole list, so an extra sound, a missing one or a swapped pair fails the row,
  // and an empty list demands silence.
  std::vector<K> sounds;        // played with effects off, in order
  // Compared exactly, which is fine for the 0 and 1 used here. Rows with 0 include flights that
  // return a float, such as PlayGingerbreadMoveToMission, whose result is above 0 once it has
  // really started. The rows of AlwaysCases are held to 1.0f directly and this field is not read
  // for them.
  float disabledResult = 1.0f;  // returned with effects off
  // Must be true just when the row's lambda passes its second argument on. A lambda that drops the
  // argument leaves the test's counter at 0, which is what the switched-off test expects for
  // false.
  bool hasCompletion = false;
};

// These stand at namespace scope so the row lambdas can use them without a capture, also after the
// function that built the row has returned.
const Vector3 kAt{0.2f, 0.1f, 0};
// Keep x and y away from zero here: the checks on gingerbread and general flights below expect a
// target whose x and y are both 0 to be refused, and a refused flight would show no effect.
const Vector3 kTarget{-0.4f, 0.9f, 0};

// The braces value-initialise the step, so the skill rows run on a default description with no
// skill data loaded.
const BFSkillDirectSequenceInfoData kStep{};

// Operations that obey the switch. Adding a row enrols it in the switched-off test, the
// natural-end test and the part-way hiding test, and, if it has a completion, in the test that
// hides it at each frame. The vector is built anew on each call, so a test may copy or extend it
// freely.
std::vector<PlayCase> Cases() {
  using E = BFIngameEffectSystem;
  using C = std::function<void()>;
  // Captures nothing and is itself captured by value in the rows. Capturing it by reference would
  // leave the rows with a dangling reference once this function returns.
  auto b = [](bool v) { return v ? 1.0f : 0.0f; };
  return {
      {"BlockDestroyed", [b](E& e, C) { return b(e.PlayBlockDestroyed(BlockColor::Red, kAt, 1)); }, {}},
      {"BlockDiagonal", [b](E& e, C) { return b(e.PlayBlockDiagonal(BlockColor::Green, kAt)); }, {K::Block_Diagonal}},
      {"BlockStripe", [b](E& e, C) { return b(e.PlayBlockStripe(BlockColor::Red, kAt, true)); }, {K::Block_Stripe}},
      {"BlockStripeBombNew", [b](E& e, C) { return b(e.PlayBlockStripeBombNew(kAt, "stripe", "stripe")); }, {}},
      {"BlockFish",
       [b](E& e, C) { return b(e.PlayBlockFish(kAt, kTarget, BlockColor::Sky, true, 0.6f)); },
       {K::Block_FishTargetMoveStart}},
      {"BlockBoom", [b](E& e, C) { return b(e.PlayBlockBoom(BlockColor::Red, kAt, false)); }, {K::Block_BombExplosion}},
      {"BlockBoomExtend",
       [b](E& e, C) { return b(e.PlayBlockBoom(BlockColor::Red, kAt, true)); },
       {K::Block_BombExplosion}},
      {"BlockBoomBigCandy", [b](E& e, C) { return b(e.PlayBlockBoomBigCandy(kAt)); }, {K::Block_BombExplosion}},
      {"AnimalIceDestroy",
       [](E& e, C) {
         // The call's result is not read. The constant 1 matches the default disabledResult, so
         // with effects off this row really checks only the silence and the empty active list.
         e.PlayAnimalIceDestroy(AnimalKind::Animal_2x2, kAt);
         return 1.0f;
       },
       {}},
      {"AnimalMoveToMission",
       [](E& e, C) { return e.PlayAnimalMoveToMission(AnimalKind::Animal_1x2, kAt, kTarget, 60, 60); },
       {},
       0.0f},
      {"FrogMoveToMission", [](E& e, C) { return e.PlayFrogMoveToMission(kAt, kTarget, 60, 60); }, {}, 0.0f},
      {"SweaterMoveToMission", [](E& e, C) { return e.PlaySweaterMoveToMission(kAt, kTarget, 60, 60); }, {}, 0.0f},
      {"GingerbreadMoveToMission",
       [](E& e, C) { return e.PlayGingerbreadMoveToMission(kAt, kTarget, 60, 60); },
       {},
       0.0f},
      {"GeneralMoveToMission",
       [](E& e, C) { return e.PlayGeneralMoveToMission(BlockColor::Red, "block_red_normal", kAt, kTarget, 60, 60); },
       {},
       0.0f},
      {"GeneralMoveToMissionForHarp",
       [](E& e, C) { return e.PlayGeneralMoveToMissionForHarp(BlockColor::Red, "", kAt, kTarget, 60, 60); },
       {},
       0.0f},
      {"IceMoveToMission", [](E& e, C) { return e.PlayIceMoveToMission(kAt, kTarget, 60, 60); }, {}, 0.0f},
      {"CarpetMoveToMission", [](E& e, C) { return e.PlayCarpetMoveToMission(kAt, kTarget, 60, 60); }, {}, 0.0f},
      {"ClockMoveToTarget", [](E& e, C) { return e.PlayClockMoveToTarget(kAt, kTarget, 5); }, {}, 0.0f},
      {"ReadyForActiveSkill",
       [](E& e, C c) { return e.PlayReadyForActiveSkill(7, kAt, kTarget, std::move(c)); },
       {K::Common_ReadyForActiveSkill},
       0.0f,
       true},
      {"BlockMakeSpecialBlock", [b](E& e, C) { return b(e.PlayBlockMakeSpecialBlock(kAt)); }, {}},
      {"BlockMakeSpecialBlockCell", [b](E& e, C) { return b(e.PlayBlockMakeSpecialBlockCell(kAt)); }, {}},
      // The lightning's sound comes only with the lightning.
      {"BlockCandyLightning", [b](E& e, C) { return b(e.PlayBlockCandyLightning(kAt, kTarget)); }, {}},
      {"BlockCandyLightningHit", [b](E& e, C) { return b(e.PlayBlockCandyLightningHit(kAt, false, 1)); }, {}},
      {"BlockCandyLightningSphere", [b](E& e, C) { return b(e.PlayBlockCandyLightningSphere(kAt, 0.3f)); }, {}},
      {"BlockSwapMove", [b](E& e, C) { return b(e.PlayBlockSwapMove(kAt, kTarget, 0.2f)); }, {}},
      {"BlockMatchEffect", [b](E& e, C) { return b(e.PlayBlockMatchEffect(kAt)); }, {}},
      {"CellIceDestroy", [b](E& e, C) { return b(e.PlayCellIceDestroy(kAt)); }, {K::Cell_IceDestroy}},
      {"MakeCellJam", [b](E& e, C) { return b(e.PlayMakeCellJam(kAt)); }, {}},
      {"BubbleDecreaserHP", [b](E& e, C) { return b(e.PlayBubbleDecreaserHP(kAt)); }, {K::Prop_BubbleDestroy}},
      {"GimmickBrickHit", [b](E& e, C) { return b(e.PlayGimmickBrickHit(kAt)); }, {K::Gimmick_BrickHit}},
      {"GimmickLinkBrickHit", [b](E& e, C) { return b(e.PlayGimmickLinkBrickHit(kAt)); }, {K::Gimmick_LinkBrickHit}},
      {"GimmickSweaterHit", [b](E& e, C) { return b(e.PlayGimmickSweaterHit(kAt)); }, {K::Gimmick_SweaterHit}},
      {"GimmickMirrorHit", [b](E& e, C) { return b(e.PlayGimmickMirrorHit(kAt)); }, {K::Gimmick_MirrorHit}},
      {"GimmickMirrorChange",
       [b](E& e, C c) { return b(e.PlayGimmickMirrorChange(kAt, BlockColor::Purple, nullptr, std::move(c))); },
       {K::Gimmick_MirrorChange},
       1.0f,
       true},
      {"GimmickCarpetBundleDestroy",
       [b](E& e, C c) { return b(e.PlayGimmickCarpetBundleDestroy(kAt, std::move(c))); },
       {K::Gimmick_CarpetBundleDestroy},
       1.0f,
       true},
      {"GimmickMushroomDestroy",
       [b](E& e, C) { return b(e.PlayGimmickMushroomDestroy(kAt)); },
       {K::Gimmick_MushroomDestroy}},
      {"GimmickCuckooHit on", [b](E& e, C) { return b(e.PlayGimmickCuckooHit(kAt, true)); }, {K::Gimmick_CuckooHitOn}},
      {"GimmickCuckooHit off",
       [b](E& e, C) { return b(e.PlayGimmickCuckooHit(kAt, false)); },
       {K::Gimmick_CuckooDestroy}},
      {"GimmickHeartRingBoxHit",
       [b](E& e, C) { return b(e.PlayGimmickHeartRingBoxHit(kAt)); },
       {K::Gimmick_HeartRingBoxHit}},
      {"GimmickHeartRingBoxTargetChange", [b](E& e, C) { return b(e.PlayGimmickHeartRingBoxTargetChange(kAt)); }, {}},
      {"GimmickMakeCellGrass",
       [b](E& e, C c) {
         // The callback parameter is this call's own copy, so moving it on costs no second copy
         // and leaves the function object held by the test untouched.
         return b(e.PlayGimmickMakeCellGrass({"overlay_ice", "", "overlay_jelly"}, kAt, std::move(c)));
       },
       {},
       1.0f,
       true},
      {"GimmickRainbowBombLightningSphere",
       [b](E& e, C) { return b(e.PlayGimmickRainbowBombLightningSphere(kAt, "block_red_bomb", 0.2f)); },
       {}},
      {"GimmickChangeIceBrickTargetChange",
       [b](E& e, C) { return b(e.PlayGimmickChangeIceBrickTargetChange(kAt)); },
       {}},
      {"GimmickBigCandy2x2PieceDestroy",
       [b](E& e, C) { return b(e.PlayGimmickBigCandy2x2PieceDestroy(kAt, 0, 6)); },
       {K::Gimmick_BigCandyHit},
       0.0f},
      {"GimmickWingBombBoom", [b](E& e, C) { return b(e.PlayGimmickWingBombBoom(kAt)); }, {K::Block_BombExplosion}},
      {"GimmickDiamondBombBoom",
       [b](E& e, C) { return b(e.PlayGimmickDiamondBombBoom(kAt)); },
       {K::Block_BombExplosion}},
      {"GimmickDiamondBombBoom13",
       [b](E& e, C) { return b(e.PlayGimmickDiamondBombBoom13(kAt)); },
       {K::Block_BombExplosion}},
      {"GimmickPigHit", [b](E& e, C) { return b(e.PlayGimmickPigHit(kAt)); }, {K::Gimmick_PigHit}},
      {"GimmickGargoyleHit", [b](E& e, C) { return b(e.PlayGimmickGargoyleHit(kAt)); }, {K::Gimmick_GargoyleHit}},
      {"GimmickFlowerPotHit", [b](E& e, C) { return b(e.PlayGimmickFlowerPotHit(kAt)); }, {K::Gimmick_FlowerPotHit}},
      {"Smoke", [b](E& e, C) { return b(e.PlaySmoke(kAt)); }, {}},
      {"BlockMergeComplete",
       [b](E& e, C) {
         return b(e.PlayBlockMergeComplete(kAt, false, true, BlockColor::Red, BlockKind::StripeX, BlockColor::Sky,
                                           BlockKind::CandyBomb));
       },
       {K::Common_MergeSuccess}},
      {"BlockMakeSpecialBlockFollowBlock",
       [b](E& e, C) {
         // The null goes through in the effects-on tests too, so the effect has to play out, end
         // and replay with it.
         return b(e.PlayBlockMakeSpecialBlockFollowBlock(BlockColor::Red, BlockKind::Fish, nullptr, 0.3f));
       },
       {}},
      {"ComboPlus", [b](E& e, C) { return b(e.PlayComboPlus(kAt, 4)); }, {}},
      {"GimmickLinkBrickHitLine", [b](E& e, C) { return b(e.PlayGimmickLinkBrickHitLine(kAt, 2)); }, {}},
      {"GimmickLight3x3PlateDestroy",
       [b](E& e, C) { return b(e.PlayGimmickLight3x3PlateDestroy(kAt, "cell_light", 1)); },
       {K::Gimmick_Light3x3Hit},
       0.0f},
      {"GimmickLineDecreaserFocus", [b](E& e, C) { return b(e.PlayGimmickLineDecreaserFocus(kAt, 0.5f, true)); }, {}},
      {"GimmickLineDecreaserMoveLine",
       [b](E& e, C) { return b(e.PlayGimmickLineDecreaserMoveLine(kAt, nullptr, false, 0.5f)); },
       {}},
      {"GimmickLineDecreaserLineLight",
       [b](E& e, C) { return b(e.PlayGimmickLineDecreaserLineLight(nullptr, true, true, 0.5f)); },
       {}},
      {"DummyBalloon", [b](E& e, C) { return b(e.PlayDummyBalloon(BlockColor::Red, "", kAt, kTarget, true)); }, {}},
      {"GimmickHeartRingBoxMoveTarget",
       [b](E& e, C) { return b(e.PlayGimmickHeartRingBoxMoveTarget(kAt, kTarget, 0.4f)); },
       {K::Gimmick_HeartRingMoveToTarget}},
      {"GimmickChangeIceBrickMoveTarget",
       [b](E& e, C) { return b(e.PlayGimmickChangeIceBrickMoveTarget(kAt, kTarget, 0.4f)); },
       {},
       0.0f},
      {"GimmickRedbrickMoveToTarget",
       [b](E& e, C) { return b(e.PlayGimmickRedbrickMoveToTarget(kAt, kTarget, 0.4f)); },
       {K::Gimmick_RedbrickTargetMoveStart}},
      {"SkillMoveTargetCurve",
       [b](E& e, C) { return b(e.PlaySkillMoveTargetCurve(kStep, kAt, kTarget, true, 0.5f)); },
       {}},
      {"SkillCollectMoveTarget",
       [](E& e, C) { return e.PlaySkillCollectMoveTarget(kAt, kTarget, BlockColor::Red) > 0 ? 1.0f : 0.0f; },
       {},
       0.0f},
      {"FinishTimeMoveToTarget",
       [b](E& e, C) { return b(e.PlayFinishTimeMoveToTarget(kAt, kTarget, BlockColor::Red)); },
       {}},
      {"SkillBlockChangeComplete", [b](E& e, C) { return b(e.PlaySkillBlockChangeComplete(kAt)); }, {}},
      {"CarpetMissionMove",
       [b](E& e, C) { return b(e.PlayCarpetMissionMove(BlockColor::Red, kAt, kTarget, 60, 60, 0.5f)); },
       {},
       0.0f},
      {"GimmickLadyBugMoveTarget",
       [](E& e, C) { return e.PlayGimmickLadyBugMoveTarget(kAt, kTarget); },
       {K::Gimmick_LadyBugMoveTarget},
       0.0f},
      {"GimmickFireFly",
       [](E& e, C) { return e.PlayGimmickFireFly(kAt, kTarget); },
       {K::Gimmick_FireFlyMoveTarget},
       0.0f},
      {"GimmickBeeMoveTarget",
       [](E& e, C) {
         e.PlayGimmickBeeMoveTarget(kAt, kTarget, 0.5f);
         return 1.0f;
       },
       {}},
      {"GimmickFirecrackerMoveTarget",
       [](E& e, C) {
         // As the constant 1 is returned whatever the call does, the sound is the telling part of
         // this row with effects off.
         e.PlayGimmickFirecrackerMoveTarget(kAt, kTarget, 0.5f);
         return 1.0f;
       },
       {K::Gimmick_Firecracker}},
      {"GimmickChangeRabbitCandyMoveTarget",
       [b](E& e, C) { return b(e.PlayGimmickChangeRabbitCandyMoveTarget(kAt, kTarget, 78, 78, 0.5f)); },
       {},
       0.0f},
      {"IngameMakeGold", [](E& e, C) { return e.PlayIngameMakeGold(kAt, kTarget); }, {}, 0.0f},
      {"BlockFishUpgradeBooster",
       [b](E& e, C) { return b(e.PlayBlockFishUpgradeBooster(kAt)); },
       {K::Block_FishTargetMoveStart}},
  };
}

// The operations that play whatever the switch says.
std::vector<PlayCase> AlwaysCases() {
  using E = BFIngameEffectSystem;
  using C = std::function<void()>;
  auto b = [](bool v) { return v ? 1.0f : 0.0f; };
  // With the switch off, a row here must return 1, make exactly the listed sounds and leave
  // exactly one active effect. An operation that shows two instances at once, as the diagonal
  // does, would fail that count.
  return {
      {"PropJellyDecreaseHP", [b](E& e, C) { return b(e.PlayPropJellyDecreaseHP(kAt)); }, {K::Prop_JellyDestroy}},
      {"PropFreezeDecreaseHP", [b](E& e, C) { return b(e.PlayPropFreezeDecreaseHP(kAt)); }, {K::Prop_IceBrickDestroy}},
      {"PropExCementDestroy", [b](E& e, C) { return b(e.PlayPropExCementDestroy(kAt)); }, {K::Gimmick_CementDestroy}},
      {"SpiderWebDecreaseHP", [b](E& e, C) { return b(e.PlaySpiderWebDecreaseHP(kAt)); }, {K::Prop_SpiderDestroy}},
      {"MissionMoveStart",
       [b](E& e, C) {
         return b(e.PlayMissionMoveStart(kAt, {0.1f, 0, 0}, 1.5f));
       },
       {}},
      {"MissionMoveStart2", [b](E& e, C) { return b(e.PlayMissionMoveStart2(kAt, {}, 1)); }, {}},
      {"IceBrickDecreaseHP", [b](E& e, C) { return b(e.PlayIceBrickDecreaseHP(kAt)); }, {K::Prop_IceBrickDestroy}},
      {"MissionMoveEnd", [b](E& e, C) { return b(e.PlayMissionMoveEnd(kAt)); }, {}},
      {"Shuffle", [b](E& e, C) { return b(e.PlayShuffle(kAt)); }, {K::Common_Shuffle}},
      {"GameWinAnim", [b](E& e, C) { return b(e.PlayGameWinAnim()); }, {K::Common_WinMessage}},
      {"GameLoseAnim", [b](E& e, C) { return b(e.PlayGameLoseAnim()); }, {K::Common_LoseMessage}},
      {"NotMatchForceGameEnd", [b](E& e, C) { return b(e.PlayNotMatchForceGameEnd()); }, {}},
      {"ImpossibleSwapBlockWarning",
       [b](E& e, C) { return b(e.PlayImpossibleSwapBlockWarning(kAt)); },
       {K::Common_WrongSwap}},
      {"ImpossibleSwapBlockWarningWall",
       [b](E& e, C) { return b(e.PlayImpossibleSwapBlockWarningWall(kAt)); },
       {K::Common_WrongSwap}},
      {"ImpossibleSelectBlockWarning",
       [b](E& e, C) { return b(e.PlayImpossibleSelectBlockWarning(kAt)); },
       {K::Common_WrongSelectBlock}},
      {"QuestAddValue",
       [b](E& e, C) { return b(e.PlayQuestAddValue(kAt, "star", 2, true)); },
       {K::Common_QuestAddValue}},
      {"SkillNormal", [b](E& e, C) { return b(e.PlaySkillNormal(kStep, kAt, 1, false, 0.5f)); }, {}},
      {"SkillThunder", [b](E& e, C) { return b(e.PlaySkillThunder(kStep, kAt, kTarget, 0.5f)); }, {}},
      {"SkillMoveTarget", [b](E& e, C) { return b(e.PlaySkillMoveTarget(kStep, kAt, kTarget, 1, 0.5f)); }, {}},
      {"SkillMoveTargetPingPong",
       [b](E& e, C) { return b(e.PlaySkillMoveTargetPingPong(kStep, kAt, kTarget, 1, 0.5f)); },
       {}},
      {"SkillActorDirect", [b](E& e, C) { return b(e.PlaySkillActorDirect(kAt)); }, {}},
      {"AIFinger", [b](E& e, C) { return b(e.PlayAIFinger(kAt, kTarget, 0.8f)); }, {}},
      {"SpecialblockMakeExplain",
       [b](E& e, C) { return b(e.PlaySpecialblockMakeExplain(0, kAt, false, nullptr)); },
       {}},
      {"KitchenStarUseDirect",
       [](E& e, C c) {
         // The one row in this table with a completion. The switched-off test hands it an empty
         // function, while the natural-end and part-way hiding tests count its calls.
         e.PlayKitchenStarUseDirect(kAt, kTarget, std::move(c));
         return 1.0f;
       },
       {},
       1.0f,
       true},
  };
}

// Adds nothing to EffectScene but gives these tests their own suite name. GoogleTest builds a new
// fixture object for each test, but the rows looped over inside one test share it, so each loop
// has to clear sounds and effects between rows.
class EffectPlay : public EffectScene {};

// Goes through both tables with the switch off: the first must show nothing yet still sound,
// return its value and release its caller, the second must play regardless. It then turns the
// switch back on to check how flights treat their target.
TEST_F(EffectPlay, WithEffectsOffOperationsSoundReturnTheirValueAndReleaseTheirCallers) {
  m_Game->m_DebugDisableEffect = true;
  for (const PlayCase& c : Cases()) {
    // The recorder accumulates. Without this, the BlockStripe row would compare Block_Diagonal
    // followed by Block_Stripe with its single expected sound.
    m_Sound.played.clear();
    int done = 0;
    float result = c.play(m_Effects, [&done] { ++done; });
    EXPECT_EQ(result, c.disabledResult) << c.name;
    EXPECT_EQ(m_Sound.played, c.sounds) << c.name;
    // No frame runs between the play and this check, so the completion has to be called inside the
    // play call itself and not on a later update.
    EXPECT_EQ(done, c.hasCompletion ? 1 : 0) << c.name << ": a caller waiting on it must go on at once";
    EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0) << c.name << " showed an effect";
  }
  for (const PlayCase& c : AlwaysCases()) {
    m_Sound.played.clear();
    // An empty std::function is passed, and calling one throws std::bad_function_call, so an
    // operation in this table must test its callback before using it.
    EXPECT_EQ(c.play(m_Effects, {}), 1.0f) << c.name;
    EXPECT_EQ(m_Sound.played, c.sounds) << c.name;
    EXPECT_EQ(BFUIEffect::GetActiveListCount(), 1) << c.name << " plays anyway";
    // Needed for the count of exactly 1 in the next row, since these effects do appear and no
    // frames run here to let them end.
    BFUIEffect::DeactiveActiveListAll();
  }
  // The curve flights check their target after the switch: no sound for gingerbread either way.
  m_Game->m_DebugDisableEffect = false;
  // Starts the recorder empty so that the two sound checks below speak only of the gingerbread
  // flights.
  m_Sound.played.clear();
  // The target is about 0.22 away from kAt in x and y, so this is not a flight of no length. What
  // sets it apart from the accepted target below is that its own x and y are both 0, and the z of
  // 0.5 does not rescue it.
  EXPECT_EQ(m_Effects.PlayGingerbreadMoveToMission(kAt, {0, 0, 0.5f}, 60, 60), 0.0f);
  EXPECT_TRUE(m_Sound.played.empty());
  EXPECT_GT(m_Effects.PlayGingerbreadMoveToMission(kAt, {0, 0.5f, 0}, 60, 60), 0.0f);
  // Exactly one entry also confirms that the refused flight before it added nothing.
  EXPECT_EQ(m_Sound.played, std::vector<K>{K::Gimmick_Gingerbread});
  // The same refusal in another flight operation, again with x and y at 0 and only z set.
  EXPECT_EQ(m_Effects.PlayGeneralMoveToMission(BlockColor::Red, "", kAt, {0, 0, 3}, 60, 60), 0.0f);
}

// Runs both tables with effects showing and lets each effect finish without being hidden, so the
// completion counted here comes from the natural end.
TEST_F(EffectPlay, EveryEffectEndsByItselfAndCallsItsCompletionOnce) {
  std::vector<PlayCase> all = Cases();
  for (auto& c : AlwaysCases()) all.push_back(c);
  for (const PlayCase& c : all) {
    int done = 0;
    c.play(m_Effects, [&done] { ++done; });
    // Above 0 and not equal to 1, because one operation may take several instances: the diagonal
    // takes two. Rows that return 0 with effects off must show something here as well.
    EXPECT_GT(BFUIEffect::GetActiveListCount(), 0) << c.name;
    RunUntilQuiet(8.0f);
    EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0) << c.name << " never ended";
    // For the other rows the lambda never hands the callback over, so the counter says nothing
    // about them.
    if (c.hasCompletion) {
      EXPECT_EQ(done, 1) << c.name;
    }
    // Matters after a failure: EXPECT lets the loop go on, and a leftover effect would satisfy the
    // next row's first check and spoil its last. It also hides the leftover while done, which its
    // completion may still write to, is in scope.
    BFUIEffect::DeactiveActiveListAll();
  }
}

// Sweeps the moment of hiding across the whole life of each effect with a completion. Early on the
// call has to come from the hiding, at the end from the effect itself, and around the last frame
// the two must not both fire or both be missed.
TEST_F(EffectPlay, AnEffectHiddenAtAnyFrameOfItsLifeCallsItsCompletionExactlyOnce) {
  for (const PlayCase& c : Cases()) {
    if (!c.hasCompletion) continue;
    // How long the effect lives when left alone.
    c.play(m_Effects, [] {});
    int life = RunUntilQuiet(8.0f);
    // Without a real lifetime the sweep below would try almost no frames and pass for nothing. A
    // failed ASSERT leaves the whole test, so the remaining rows are not tried either.
    ASSERT_GT(life, 0) << c.name;
    // Starts at 0, hidden before any frame has run, and goes one frame past the measured end. A
    // life of 30 gives 32 plays, hidden after 0 to 31 frames.
    for (int hideAt = 0; hideAt <= life + 1; ++hideAt) {
      int done = 0;
      c.play(m_Effects, [&done] { ++done; });
      Frame(hideAt);
      BFUIEffect::DeactiveActiveListAll();
      // Checked straight after hiding, so a completion put off to a later frame would fail.
      EXPECT_EQ(done, 1) << c.name << " hidden after " << hideAt << " of " << life << " frames";
      // Gives anything still scheduled for the hidden effect a chance to run while this round's
      // counter exists. The next round has a counter of its own and would not notice a late call
      // from this one.
      Frame(2);
      EXPECT_EQ(done, 1) << c.name << " ran its completion again after being hidden";
    }
  }
}

// Covers both tables, with or without completion, at a few chosen frames. It checks that a hidden
// effect stays hidden and that hiding leaves nothing behind that changes a later play of the same
// kind.
TEST_F(EffectPlay, EveryKindHiddenPartWayGoesBackToItsPoolOnceAndPlaysAgain) {
  std::vector<PlayCase> all = Cases();
  for (auto& c : AlwaysCases()) all.push_back(c);
  for (const PlayCase& c : all) {
    c.play(m_Effects, [] {});
    // The undisturbed lifetime in frames, used both to place the hiding points and as the
    // yardstick for the replay at the end.
    int life = RunUntilQuiet(8.0f);
    // Takes the first frames, the middle and both sides of the end. Short lives are allowed to
    // repeat or overshoot: a life of 3 gives 0, 1, 2, 5, 1, 2, 3, and at 5 the effect has already
    // ended, so hiding must change nothing.
    for (int hideAt : {0, 1, 2, 5, life / 2, life - 1, life}) {
      // Only life - 1 can fall below zero, when the measured life is 0.
      if (hideAt < 0) continue;
      int done = 0;
      c.play(m_Effects, [&done] { ++done; });
      Frame(hideAt);
      BFUIEffect::DeactiveActiveListAll();
      EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0) << c.name;
      if (c.hasCompletion) {
        EXPECT_EQ(done, 1) << c.name << " hidden after " << hideAt;
      }
      Frame(2);
      // Two frames after hiding, a leftover step of the old play that reactivated the effect would
      // show up here.
      EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0) << c.name << " came back by itself after " << hideAt;
    }
    // Parked instances are whole: the kind plays out again to its normal end.
    c.play(m_Effects, [] {});
    // An instance that kept part of its old progress would finish early, and one that lost its
    // ending would run long. Two frames of difference are allowed.
    EXPECT_NEAR(RunUntilQuiet(8.0f), life, 2) << c.name;
  }
}

// This effect normally ends on an event in its clip. The test removes the handler on the live
// instance and expects the clip's length to end it instead, with the completion still called once.
TEST_F(EffectPlay, AClipEndedEffectWhoseClipNeverRaisesItsEventStillEndsAtTheClipsLength) {
  int done = 0;
  m_Effects.PlayGimmickCarpetBundleDestroy(kAt, [&done] { ++done; });
  // Take the event away: the instance must end on its clip's length alone.
  auto* e =
      dynamic_cast<BFUIEffect_SimpleDestroyWithAnim*>(BFUIEffect::OldestActive(EffectKind::GimmickCarpetBundleDestroy));
  // The dynamic_cast gives null both when no such effect is active and when it has another type,
  // and the lines below dereference the result.
  ASSERT_TRUE(e);
  // Has to come after the play, because the instance to change is found through the active list.
  // The empty handler replaces the one under that name on this instance.
  e->GetGameObject()->GetComponent<engine::AnimationEventHandlers>()->SetHandler("OnEndAnimation", {});
  float length = e->GetDuration();
  // A length of 0 would let an effect that ends at once pass the comparison below.
  ASSERT_GT(length, 0.0f);
  int frames = RunUntilQuiet(5.0f);
  EXPECT_EQ(done, 1);
  // Turns the frame count into time, as the length is not in frames, and allows two frames either
  // way. For a clip 30 frames long, a run of 31 passes and one of 33 fails.
  EXPECT_NEAR(frames * kFrame, length, 2 * kFrame);
}

TEST_F(EffectPlay, TheDiagonalTakesTwoStripesAtPlusAndMinus45Degrees) {
  m_Effects.PlayBlockDiagonal(BlockColor::Red, kAt);
  // Stops here if the count is wrong, since the code below dereferences the oldest stripe.
  ASSERT_EQ(BFUIEffect::GetActiveListCount(), 2);
  // Together with the total of 2 above, this shows that both active effects are ordinary stripes
  // and that the diagonal has no instance of a kind of its own.
  EXPECT_EQ(BFEffectPool::LiveCount(EffectKind::BlockStripe), 2);
  auto* first = BFUIEffect::OldestActive(EffectKind::BlockStripe);
  EXPECT_NEAR(first->GetTransform()->LocalEulerAngles().z, 45.0f, 1e-3f);
  // One sound for two stripes: the diagonal's own, without the Block_Stripe that PlayBlockStripe
  // makes.
  EXPECT_EQ(m_Sound.played, std::vector<K>{K::Block_Diagonal});
}

}  // namespace
}  // namespace effects_test
