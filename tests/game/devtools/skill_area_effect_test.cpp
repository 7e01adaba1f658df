// The area skills on content stages through the stage's own executor: the weapon skill the
// computer player brings (a single-block blast with no target) and the clock of a timed stage.
#include "tests/support/devtools/headless_play_fixture.h"

#include "game/devtools/stage_tool.h"
#include "game/stage/ingame_player.h"
#include "game/stage/skill_area_effect.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace golden_test {
namespace {

// The cast gives null when the category is not a BFItemCategory.
std::shared_ptr<BFItemCategory> ItemTable() {
  return std::dynamic_pointer_cast<BFItemCategory>(Tables()->GetCategory("ItemCategory"));
}

// Shared setup for the area skill tests. Each test builds its own stage with Stage(), picks the
// weapon slot with Weapon(), and compares the board before and after a skill by block uid or by
// colour count. Nothing is carried from one stage to the next, so a test may repaint blocks or
// rewrite the play state freely.
class SkillAreaEffectTest : public ::testing::Test {
 protected:
  SkillAreaEffectTest()
      : m_Published(ItemTable(), std::dynamic_pointer_cast<BFSkillCategory>(Tables()->GetCategory("SkillCategory"))) {}

  // Returns null when the content has no such stage or when setup fails; the setup error is
  // recorded as a test failure here. Callers assert on the result before using it. The skill
  // loadout goes in before SetupStage, and it is where the weapon skill comes from.
  std::unique_ptr<BFHeadlessStage> Stage(uint32_t uid, int32_t seed) {
    std::shared_ptr<BFStageData> data = ContentStage(uid);
    if (data == nullptr) return nullptr;
    auto stage = std::make_unique<BFHeadlessStage>(nullptr, CommonTable().get());
    stage->SetPlayerSetup(BFStageTool::SkillLoadout(*data, ItemTable().get()));
    std::string error;
    if (!stage->SetupStage(*data, seed, &error)) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    return stage;
  }

  // The slot is borrowed from the stage's local player and must not be used after the stage is
  // gone. Null means there is no local player.
  static BFSkillSlot* Weapon(BFHeadlessStage& stage) {
    IngamePlayer* local = stage.Logic.Players.GetLocal();
    return local != nullptr ? local->Items.WeaponSkillAt(0) : nullptr;
  }

  // Collects the uids of all blocks that are not Empty, so that two moments can be compared by
  // identity and not by position. The Max bounds are exclusive.
  static std::set<uint32_t> BlockUids(BFHeadlessStage& stage) {
    std::set<uint32_t> uids;
    BFBoardModel& board = stage.Board();
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
      for (int32_t y = board.MinY(); y < board.MaxY(); ++y)
        if (const BFBoardBlock* b = board.GetBlock(x, y); b != nullptr && b->Color != BlockColor::Empty)
          uids.insert(b->Uid);
    return uids;
  }

  // Blocks a no-target blast may pick, counted by colour.
  static std::map<BlockColor, int32_t> FreeColourCounts(BFHeadlessStage& stage) {
    // A colour gets an entry only through the increment below, so a colour with no free block is
    // absent from the map and is not stored as 0.
    std::map<BlockColor, int32_t> counts;
    BFBoardModel& board = stage.Board();
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
      for (int32_t y = board.MinY(); y < board.MaxY(); ++y) {
        const BFBoardBlock* b = board.IsOpenCell(x, y) ? board.GetBlock(x, y) : nullptr;
        if (b != nullptr && b->IsPlainNormal() && b->HasBasicColor() && !b->HasOverlay()) ++counts[b->Color];
      }
    return counts;
  }

  // The uid the weapon skill took off the board, 0 when none or several went.
  static uint32_t BlastOnce(BFHeadlessStage& stage) {
    // Compares the uids from before the skill with the board straight after Execute, with no stage
    // step in between. Only the old uids are walked, so a block that is new on the board would not
    // count.
    BFSkillSlot* slot = Weapon(stage);
    if (slot == nullptr) return 0;
    const std::set<uint32_t> before = BlockUids(stage);
    if (!stage.Logic.Rules.Skills.Execute(slot, 0, 0, BFSkillUseSource::UseSkill)) return 0;
    uint32_t gone = 0;
    for (uint32_t uid : before) {
      const BFBoardBlock* now = stage.Board().FindBlockByUid(uid);
      // A block still counts as present only if its uid is found and its colour is not Empty; a
      // block left in place but emptied is gone too.
      if (now != nullptr && now->Color != BlockColor::Empty) continue;
      // A second missing block makes the answer 0, the same as none, so a caller that asserts
      // non-zero has proved that exactly one went.
      if (gone != 0) return 0;
      gone = uid;
    }
    return gone;
  }

 private:
  BFStageTool::PublishedTables m_Published;
};

TEST_F(SkillAreaEffectTest, TheWeaponBlastTakesOneBlockOfTheLargestColourAndTheSeedRepeatsIt) {
  auto stage = Stage(1001, 7);
  ASSERT_TRUE(stage);
  BFSkillSlot* slot = Weapon(*stage);
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->BehaviourType(), BFSkillEffectType::BlockDestroyOnce);
  ASSERT_TRUE(slot->IsSelectRandom());
  ASSERT_NE(stage->Logic.Rules.Skills.EffectOf(BFSkillEffectType::BlockDestroyOnce), nullptr);

  const std::map<BlockColor, int32_t> counts = FreeColourCounts(*stage);
  int32_t most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  // The colours are noted before the blast, because afterwards the block may be missing or Empty
  // and its colour can no longer be read.
  std::map<uint32_t, BlockColor> colourOf;
  for (uint32_t uid : BlockUids(*stage)) colourOf[uid] = stage->Board().FindBlockByUid(uid)->Color;

  const uint32_t gone = BlastOnce(*stage);
  ASSERT_NE(gone, 0u) << "exactly one block should go";
  // The sizes are compared and not the colours, since two colours may tie. With red 9, sky 9 and
  // one other at 7, losing a red or a sky block passes and losing the third colour fails.
  EXPECT_EQ(counts.at(colourOf.at(gone)), most);

  // A fresh stage is needed here: the first one has already lost a block and may have drawn from
  // its generator.
  auto again = Stage(1001, 7);
  ASSERT_TRUE(again);
  EXPECT_EQ(BlastOnce(*again), gone);
}

TEST_F(SkillAreaEffectTest, WithNoFreeColourBlockTheBlastHasNoTargetAndChangesNothing) {
  auto stage = Stage(1001, 7);
  ASSERT_TRUE(stage);
  BFBoardModel& board = stage->Board();
  // Blocks a skill has already turned are never picked.
  for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
    for (int32_t y = board.MinY(); y < board.MaxY(); ++y)
      if (BFBoardBlock* b = board.GetBlock(x, y)) b->IsSkillTarget = true;
  const std::string before = BFBoardText::Print(board);
  // Read after setup, so that the difference checked below covers only the draws made by Execute.
  const uint32_t draws = stage->Builder.Random.DrawCount();
  EXPECT_FALSE(stage->Logic.Rules.Skills.Execute(Weapon(*stage), 0, 0, BFSkillUseSource::UseSkill));
  EXPECT_EQ(BFBoardText::Print(board), before);
  // The colour groups are still shuffled: 60 draws.
  EXPECT_EQ(stage->Builder.Random.DrawCount(), draws + 2 * BFSkillAreaEffect::kGroupShuffles);
}

TEST_F(SkillAreaEffectTest, TheLargestGroupHoldsOnlyFreePlainBlocksOfOneColourInColumnOrder) {
  auto stage = Stage(1001, 7);
  ASSERT_TRUE(stage);
  auto* effect =
      dynamic_cast<BFSkillAreaEffect*>(stage->Logic.Rules.Skills.EffectOf(BFSkillEffectType::BlockDestroyOnce));
  ASSERT_NE(effect, nullptr);
  BFBoardModel& board = stage->Board();
  // Red well ahead of sky; of red, one block each turned special, covered and already a
  // skill's target: none of them may be picked.
  std::vector<BFBoardBlock*> plain;
  for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
    for (int32_t y = board.MinY(); y < board.MaxY(); ++y)
      if (BFBoardBlock* b = board.GetBlock(x, y); b != nullptr && b->IsPlainNormal() && b->HasBasicColor())
        plain.push_back(b);
  // With 20 blocks, every fourth turns sky: 15 red and 5 sky. The three red ones spoiled below
  // leave at most 12, still ahead of sky, so the expected winner is clear.
  ASSERT_GE(plain.size(), 20u);
  for (size_t i = 0; i < plain.size(); ++i) plain[i]->Color = i % 4 == 3 ? BlockColor::Sky : BlockColor::Red;
  // Indexes 0, 1 and 2 are all red, because only an index with remainder 3 is painted sky.
  plain[0]->Kind = BlockKind::StripeX;
  plain[1]->Prop = BlockPropKind::Bubble;
  plain[2]->IsSkillTarget = true;

  // Works out the groups independently of the effect, walking x on the outside and y on the
  // inside. Blocks in closed cells or under an overlay may be in the plain list above, so they are
  // filtered out here.
  auto expected = [&](BlockColor excluded) {
    std::map<BlockColor, std::vector<BFBoardBlock*>> byColour;
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x)
      for (int32_t y = board.MinY(); y < board.MaxY(); ++y) {
        BFBoardBlock* b = board.IsOpenCell(x, y) ? board.GetBlock(x, y) : nullptr;
        if (b != nullptr && b->IsPlainNormal() && b->HasBasicColor() && !b->HasOverlay() && !b->IsSkillTarget &&
            b->Color != excluded)
          byColour[b->Color].push_back(b);
      }
    return byColour;
  };
  // Excluding None removes neither colour, so red wins; excluding red leaves sky as the largest.
  for (const auto& [excluded, wanted] :
       {std::pair{BlockColor::None, BlockColor::Red}, std::pair{BlockColor::Red, BlockColor::Sky}}) {
    SCOPED_TRACE(static_cast<int32_t>(excluded));
    const auto byColour = expected(excluded);
    // Checked first because at() throws for a missing key.
    ASSERT_TRUE(byColour.count(wanted));
    // The same effect object serves both passes, so the second call must replace the red
    // candidates and not add to them.
    effect->CollectLargestColourGroup(excluded);
    EXPECT_EQ(effect->Candidates, byColour.at(wanted)) << "every free block of the colour, column by column";
  }
}

TEST_F(SkillAreaEffectTest, AChargedWeaponFiresInPlayAndTheMoveIsKept) {
  auto stage = Stage(1001, 7);
  ASSERT_TRUE(stage);
  BFSkillSlot* slot = Weapon(*stage);
  ASSERT_NE(slot, nullptr);
  slot->FillCharge();
  const int32_t moves = stage->PlayState().MovesLeft;
  // The skill goes in as a player command, not through Execute, so the stage plays it out and
  // settles before the result is read.
  const auto result = stage->PlayCommand(BFInputCommandType::ExecuteSkillForAI, slot->SkillUid());
  EXPECT_EQ(result.Outcome, BFHeadlessStage::SwapOutcome::Played);
  EXPECT_FALSE(result.Unsettled);
  EXPECT_EQ(stage->PlayState().GetSkillUseCount(), 1);
  EXPECT_EQ(stage->PlayState().MovesLeft, moves);
  EXPECT_FALSE(slot->IsCharged());
  EXPECT_TRUE(stage->IsWaitingForInput());
}

TEST_F(SkillAreaEffectTest, ChosenTargetsSuitTheBlastShape) {
  auto stage = Stage(1001, 7);
  ASSERT_TRUE(stage);
  const BFBoardBlock* plain = nullptr;
  BFBoardModel& board = stage->Board();
  // The extra condition in both loops ends the search at the first match. The rows stop at
  // PlayableMaxY, so the target lies in the playable part of the board.
  for (int32_t x = board.MinX(); x < board.MaxX() && plain == nullptr; ++x)
    for (int32_t y = board.MinY(); y < board.PlayableMaxY() && plain == nullptr; ++y)
      if (const BFBoardBlock* b = board.GetBlock(x, y); b != nullptr && b->IsPlainNormal() && b->HasBasicColor())
        plain = b;
  ASSERT_NE(plain, nullptr);
  // OnPlain is the answer expected from CanExecute when the chosen target is a plain coloured
  // block.
  struct Case {
    BFSkillEffectType Type;
    bool OnPlain;
  };
  for (const Case c :
       {Case{BFSkillEffectType::BlockDestroyOnce, true}, Case{BFSkillEffectType::BlockDestroyXLine, true},
        Case{BFSkillEffectType::BlockDestroyCross, true}, Case{BFSkillEffectType::BlockDestroyPowerUp, false}}) {
    auto data = std::make_shared<BFSkillData>();
    data->UID = 9;
    data->BehaviourType = c.Type;
    data->ApplyType = BFSkillApplyType::SelectOnce;
    // The slot is built by hand from its own data and never joins the player's items; the executor
    // works from the pointer it is handed.
    BFSkillSlot slot(data, BlockColor::None);
    BFSkillExecutor& skills = stage->Logic.Rules.Skills;
    EXPECT_EQ(skills.CanExecute(&slot, plain->Uid, 0), c.OnPlain) << static_cast<int32_t>(c.Type);
    EXPECT_FALSE(skills.CanExecute(&slot, 0xFFFFFFF0u, 0)) << "no such block";
  }
}

TEST_F(SkillAreaEffectTest, ATimedStageRunsOutOfTimeWhileThePlayerWaits) {
  auto stage = Stage(1001, 7);
  ASSERT_TRUE(stage);
  BFStagePlayState& play = stage->PlayState();
  ASSERT_TRUE(stage->IsWaitingForInput());
  play.LimitType = StageLimitType::Time;
  play.TimeLeft = 1.0f;
  play.StartTimer();
  // 30 steps of 1/60 s take 0.5 s off the 1.0 s clock. The tolerance covers float rounding over
  // the steps.
  for (int32_t frame = 0; frame < 30; ++frame) stage->Logic.Step(1.0f / 60.0f);
  EXPECT_NEAR(play.TimeLeft, 0.5f, 1e-3f);
  EXPECT_TRUE(stage->IsWaitingForInput());
  // Up to 10 s more, leaving at the first frame that ends the stage. The exact comparison with 0
  // below requires the clock to stop at zero and not run below it.
  for (int32_t frame = 0; frame < 600 && !stage->IsEnded(); ++frame) stage->Logic.Step(1.0f / 60.0f);
  EXPECT_EQ(play.TimeLeft, 0.0f);
  EXPECT_TRUE(stage->IsEnded());
  EXPECT_FALSE(play.IsCleared);
}

}  // namespace
}  // namespace golden_test

namespace golden_test {
namespace {

TEST_F(SkillAreaEffectTest, AColourSkillTakesEveryFreeBlockOfItsColourAndNeedsOne) {
  auto stage = Stage(1001, 7);
  ASSERT_TRUE(stage);
  std::map<BlockColor, int32_t> counts = FreeColourCounts(*stage);
  ASSERT_FALSE(counts.empty());
  // The first key in the map has at least one free block, so the skill has something to take.
  const BlockColor colour = counts.begin()->first;
  auto data = std::make_shared<BFSkillData>();
  data->UID = 9;
  data->BehaviourType = BFSkillEffectType::BlockDestroyCollectColor;
  BFSkillSlot slot(data, colour);
  BFSkillExecutor& skills = stage->Logic.Rules.Skills;
  ASSERT_TRUE(skills.CanExecute(&slot, 0, 0));
  ASSERT_TRUE(skills.Execute(&slot, 0, 0, BFSkillUseSource::UseItem));
  EXPECT_EQ(FreeColourCounts(*stage).count(colour), 0u);
  for (const auto& [other, n] : counts) {
    if (other == colour) continue;
    // A colour that had vanished would read as 0 through the index operator and fail. The check
    // asks only that some blocks remain, not that the count is unchanged.
    EXPECT_GT(FreeColourCounts(*stage)[other], 0) << "other colours stay";
  }

  // With none of its colour left, the skill cannot be used.
  EXPECT_FALSE(skills.CanExecute(&slot, 0, 0));
}

TEST_F(SkillAreaEffectTest, TheFillSkillChargesTheWeapon) {
  auto stage = Stage(1001, 7);
  ASSERT_TRUE(stage);
  BFSkillSlot* weapon = Weapon(*stage);
  ASSERT_NE(weapon, nullptr);
  // Without this the last check would also pass for a weapon that was charged from the start.
  ASSERT_FALSE(weapon->IsCharged());
  auto data = std::make_shared<BFSkillData>();
  data->UID = 9;
  data->BehaviourType = BFSkillEffectType::FillSkillCollectCount;
  BFSkillSlot fill(data, BlockColor::None);
  EXPECT_TRUE(stage->Logic.Rules.Skills.Execute(&fill, 0, 0, BFSkillUseSource::UseItem));
  EXPECT_TRUE(weapon->IsCharged());
}

}  // namespace
}  // namespace golden_test
