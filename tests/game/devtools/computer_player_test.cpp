// The stage's own computer player on content stages: built at the stage build and inactive,
// playing through the input phase once automatic play switches it on, ending the turn when it
// does nothing, and firing a charged weapon skill on the simulator's best target.
#include "tests/support/devtools/headless_play_fixture.h"

#include "game/devtools/stage_tool.h"
#include "game/rules/model/board_text.h"
#include "game/rules/resolve/swap_simulator.h"
#include "game/stage/ai_strategy.h"
#include "game/stage/ingame_player.h"
#include "game/stage/skill_executor.h"

namespace golden_test {
namespace {

// The cast gives null if the category is absent or has another type. Nothing here checks for that,
// so the tests rely on the content set having a proper item table.
std::shared_ptr<BFItemCategory> ItemTable() {
  return std::dynamic_pointer_cast<BFItemCategory>(Tables()->GetCategory("ItemCategory"));
}

// The content's skill table with the default weapon's skill turned into one of the given type,
// chosen by selection of one block.
std::shared_ptr<BFSkillCategory> SkillTableWithWeaponSkill(BFSkillEffectType type) {
  // The new table shares the content's row pointers, and only row 5001 is copied before it is
  // edited. Changing the content's row in place would leak the altered weapon skill into every
  // other test that reads the same tables. Row 5001 has to exist, because the lookup is
  // dereferenced without a check.
  auto content = std::dynamic_pointer_cast<BFSkillCategory>(Tables()->GetCategory("SkillCategory"));
  auto table = std::make_shared<BFSkillCategory>();
  for (const auto& [uid, skill] : content->Datas) table->Datas[uid] = skill;
  auto weapon = std::make_shared<BFSkillData>(*content->GetDataByUID(5001));
  weapon->ActivateType = BFSkillActivateType::Select;
  weapon->ApplyType = BFSkillApplyType::SelectOnce;
  weapon->BehaviourType = type;
  // This must come after the loop, which has already put the content's own row under the same uid.
  // The other way round, the loop would put the unaltered skill back.
  table->Datas[5001] = weapon;
  return table;
}

// A stage of the content whose player brings the default weapon.
std::unique_ptr<BFHeadlessStage> ArmedStage(uint32_t uid, int32_t seed) {
  // The computer player is made during SetupStage, so its profile table and the player's weapon
  // both have to be in place before that call. The weapon decides whether a skill strategy is
  // built next to the block strategy.
  PublishComputerTable();
  std::shared_ptr<BFStageData> data = ContentStage(uid);
  auto stage = std::make_unique<BFHeadlessStage>(nullptr, CommonTable().get());
  StagePlayerSetup player;
  player.WeaponList.push_back({GameConstants::DefaultWeaponUID});
  stage->SetPlayerSetup(player);
  std::string error;
  // The null test comes first because SetupStage is given the dereferenced data. For a missing
  // stage the failure text therefore ends after the uid, with an empty reason. ADD_FAILURE is used
  // since the ASSERT macros can't leave a function that returns a value, so callers must check for
  // null themselves.
  if (data == nullptr || !stage->SetupStage(*data, seed, &error)) {
    ADD_FAILURE() << "stage " << uid << ": " << error;
    return nullptr;
  }
  return stage;
}

TEST(ComputerPlayerTest, ItIsBuiltInactiveAndTheStageWaitsForThePerson) {
  auto driver = DriveStage(1001, 1);
  ASSERT_NE(driver, nullptr);
  BFAIPlayer* computer = driver->Computer();
  ASSERT_NE(computer, nullptr);
  EXPECT_FALSE(computer->IsActive());
  // No weapon: the block strategy alone.
  ASSERT_EQ(computer->Strategies().size(), 1u);
  EXPECT_EQ(computer->Strategies()[0]->Kind(), BFAIStrategyType::Block);
  // Two hundred frames give an active player time to act. No move used and a stage still waiting
  // show that building the computer player does not start it.
  for (int32_t frame = 0; frame < 200; ++frame) driver->Logic.FrameStep(0.0f);
  EXPECT_EQ(driver->PlayState().MovesUsed, 0);
  EXPECT_TRUE(driver->IsWaitingForInput());
}

TEST(ComputerPlayerTest, WithoutAProfileRowThereIsNoComputerPlayer) {
  auto table = std::make_shared<BFAICategory>();
  // The empty table is published before the stage is built, and the scoped object keeps it in
  // place until the test ends. The stage itself still builds, and only the request for automatic
  // play reports a fault.
  const ScopedComputerTable published(table);
  auto driver = DriveStage(1001, 1);
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(driver->Computer(), nullptr);
  EXPECT_EQ(driver->PlayComputerGame().End, BFHeadlessStage::GameEnd::Fault);
}

// Automatic play through the input phase plays exactly the moves the computer player chooses,
// each as a touch would play it: one chooser, one path.
TEST(ComputerPlayerTest, AutomaticPlayThroughTheInputPhaseIsTheGameOfItsChoices) {
  for (const auto& [uid, seed] : {std::pair{1001u, 1}, std::pair{1017u, 5}, std::pair{1041u, 2}}) {
    SCOPED_TRACE(fmt::format("stage {} seed {}", uid, seed));
    // Two stages are built from the same uid and seed, one driven move by move here and the other
    // by the input phase. Equal seeds are what make the boards and scores comparable at the end.
    auto chosen = DriveStage(uid, seed);
    ASSERT_NE(chosen, nullptr);
    BFStagePlayState& play = chosen->PlayState();
    while (!play.AllMissionsComplete() && play.MovesLeft > 0 && !chosen->IsEnded()) {
      const std::optional<BFHeadlessStage::Move> move = chosen->ComputerMove();
      ASSERT_TRUE(move);
      const auto result = move->Tap ? chosen->PlayTap(move->A) : chosen->PlayMove(move->A, move->B);
      // Stopping at the first move that isn't played keeps the loop from running on with a choice
      // the stage refused.
      ASSERT_EQ(result.Outcome, Outcome::Played);
    }
    // The finish time belongs to a won game only. It has to be played by hand here, or the score
    // and board would be compared at a different point from the automatic game's end.
    if (play.AllMissionsComplete()) chosen->PlayFinishTime();

    auto automatic = DriveStage(uid, seed);
    ASSERT_NE(automatic, nullptr);
    const BFHeadlessStage::GameResult game = automatic->PlayComputerGame();
    ASSERT_NE(game.End, BFHeadlessStage::GameEnd::Fault) << game.FaultText;
    EXPECT_EQ(game.MovesUsed, play.MovesUsed);
    EXPECT_EQ(game.Score, play.GradePoint);
    EXPECT_EQ(BFBoardText::Print(automatic->Board()), BFBoardText::Print(chosen->Board()));
    EXPECT_EQ(automatic->Logic.CommandLog.RecordedCount(), chosen->Logic.CommandLog.RecordedCount());
  }
}

TEST(ComputerPlayerTest, AComputerPlayerThatDoesNothingSpendsEveryTurn) {
  // A profile without block controls never finds a move.
  auto table = std::make_shared<BFAICategory>();
  auto idle = PlainProfile();
  idle->AIBlockControlDataList.clear();
  // The profile is filed under the default uid so that the stage finds a row and still builds a
  // computer player. This differs from the empty table above, where there is none.
  table->Datas[GameConstants::DefaultAIUID] = idle;
  const ScopedComputerTable published(table);
  auto driver = DriveStage(1001, 1);
  ASSERT_NE(driver, nullptr);
  const int32_t limit = driver->PlayState().MovesLeft;
  const std::string before = BFBoardText::Print(driver->Board());
  const BFHeadlessStage::GameResult game = driver->PlayComputerGame();
  EXPECT_EQ(game.End, BFHeadlessStage::GameEnd::OutOfMoves) << game.FaultText;
  EXPECT_EQ(driver->PlayState().MovesLeft, 0);
  EXPECT_EQ(game.MovesUsed, limit);
  // The moves are spent without a single recorded command, so the turns end by themselves and not
  // through swaps that happen to score nothing.
  EXPECT_EQ(driver->Logic.CommandLog.RecordedCount(), 0);
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(BFBoardText::Print(driver->Board()), before);
}

TEST(ComputerPlayerTest, ALimitStopsTheGameBeforeTheNextMoveAndSwitchesThePlayerOff) {
  auto driver = DriveStage(1003, 2);
  ASSERT_NE(driver, nullptr);
  const BFHeadlessStage::GameResult first = driver->PlayComputerGame(3);
  ASSERT_EQ(first.End, BFHeadlessStage::GameEnd::Stopped) << first.FaultText;
  EXPECT_EQ(first.MovesUsed, 3);
  EXPECT_FALSE(driver->Computer()->IsActive());
  for (int32_t frame = 0; frame < 100; ++frame) driver->Logic.FrameStep(0.0f);
  EXPECT_EQ(driver->PlayState().MovesUsed, 3);
  // A stopped game can be taken up again: the second call has no limit, and any end but a fault
  // will do.
  EXPECT_NE(driver->PlayComputerGame().End, BFHeadlessStage::GameEnd::Fault);
}

// The score the swap simulator gives a skill aimed at one block.
int32_t SkillScoreAt(BFHeadlessStage& stage, BFSkillEffectType type, BFBoardBlock* block) {
  // The evaluator is given one target only, so the best choice is that target and its tally is the
  // block's own score. Without a tally the result is -1, below any score the test accepts. The
  // total is read before Release, while the tally the evaluator handed out is still good to use.
  BFSwapSimulator simulator;
  BFAISwapEvaluator evaluator;
  evaluator.SetSimulator(&simulator);
  BFRandom random;
  BFStageBoardBuilder& parts = stage.Logic.Stage;
  evaluator.Init(&parts.PlayState, nullptr, nullptr, &parts.Board, &random, &parts.Scanner, nullptr, &parts.System,
                 nullptr, nullptr);
  evaluator.BuildFromTargets(type, {block});
  const SwapSimulationTally* tally = evaluator.ChooseBest(BFAIStrategyType::Skill);
  const int32_t total = tally != nullptr ? tally->Total() : -1;
  evaluator.Release();
  return total;
}

TEST(ComputerPlayerTest, AChargedSkillIsFiredOnTheSimulatorsBestTarget) {
  // Declared outside the loop, the published tables outlive each stage built inside it.
  const BFStageTool::PublishedTables published(ItemTable(),
                                               SkillTableWithWeaponSkill(BFSkillEffectType::BlockDestroyXLine));
  for (int32_t seed : {1, 4}) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    auto driver = ArmedStage(1003, seed);
    ASSERT_NE(driver, nullptr);
    BFAIPlayer* computer = driver->Computer();
    ASSERT_NE(computer, nullptr);
    // The skill strategy first, with one use for the line clear.
    ASSERT_EQ(computer->Strategies().size(), 2u);
    ASSERT_EQ(computer->Strategies()[0]->Kind(), BFAIStrategyType::Skill);
    IngamePlayer* local = driver->Logic.Players.GetLocal();
    BFSkillSlot* weapon = local->Items.WeaponSkillAt(0);
    ASSERT_NE(weapon, nullptr);
    // Not charged: the computer player swaps.
    const std::optional<IngameInputCommand> swap = computer->Decide();
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->Type, BFInputCommandType::SwapBlock);

    weapon->FillCharge();
    const std::optional<IngameInputCommand> skill = computer->Decide();
    ASSERT_TRUE(skill);
    ASSERT_EQ(skill->Type, BFInputCommandType::ExecuteSkillForAI);
    EXPECT_EQ(skill->Value1, weapon->SkillUid());
    std::vector<BFBoardBlock*> valid;
    driver->Logic.Rules.Skills.CollectTargets(driver->Board(), weapon, valid, nullptr);
    ASSERT_FALSE(valid.empty());
    // Both start at -1. If the chosen block were not among the valid targets, chosen would stay -1
    // while best has to be above 0, so the comparison fails instead of passing by accident. Scores
    // are compared and not uids, because two blocks can share the top score: with 30, 50 and 50,
    // either of the last two is a right choice.
    int32_t best = -1;
    int32_t chosen = -1;
    for (BFBoardBlock* block : valid) {
      const int32_t score = SkillScoreAt(*driver, BFSkillEffectType::BlockDestroyXLine, block);
      best = std::max(best, score);
      if (block->Uid == skill->Value2) chosen = score;
    }
    EXPECT_GT(best, 0);
    EXPECT_EQ(chosen, best);

    // Played through the input phase: the skill goes off once and the charge starts over.
    const int32_t usesBefore = driver->PlayState().GetSkillUseCount();
    // The limit is set one above the moves already used, which leaves room for the skill and keeps
    // the rest of the game from charging the weapon again before the checks.
    const BFHeadlessStage::GameResult game = driver->PlayComputerGame(driver->PlayState().MovesUsed + 1);
    ASSERT_NE(game.End, BFHeadlessStage::GameEnd::Fault) << game.FaultText;
    EXPECT_EQ(driver->PlayState().GetSkillUseCount(), usesBefore + 1);
    EXPECT_FALSE(weapon->IsCharged());
  }
}

TEST(ComputerPlayerTest, ASingleBlockSkillIsNeverFiredAndTheComputerPlayerSwaps) {
  const BFStageTool::PublishedTables published(ItemTable(),
                                               SkillTableWithWeaponSkill(BFSkillEffectType::BlockDestroyOnce));
  auto driver = ArmedStage(1003, 1);
  ASSERT_NE(driver, nullptr);
  BFAIPlayer* computer = driver->Computer();
  ASSERT_NE(computer, nullptr);
  ASSERT_EQ(computer->Strategies().size(), 2u);
  // UseCount belongs to the skill strategy, hence the cast, which also fails the test if another
  // kind comes first. The strategy is still built for this skill but holds no use for it, so even
  // a full charge leaves the decision to the block strategy.
  const auto* skills = dynamic_cast<const BFAISkillStrategy*>(computer->Strategies()[0].get());
  ASSERT_NE(skills, nullptr);
  EXPECT_EQ(skills->UseCount(), 0);
  BFSkillSlot* weapon = driver->Logic.Players.GetLocal()->Items.WeaponSkillAt(0);
  weapon->FillCharge();
  const std::optional<IngameInputCommand> command = computer->Decide();
  ASSERT_TRUE(command);
  EXPECT_EQ(command->Type, BFInputCommandType::SwapBlock);
  const BFHeadlessStage::GameResult game = driver->PlayComputerGame(driver->PlayState().MovesUsed + 2);
  ASSERT_NE(game.End, BFHeadlessStage::GameEnd::Fault) << game.FaultText;
  EXPECT_EQ(game.SkillsUsed, 0);
}

}  // namespace
}  // namespace golden_test
