// The computer player's strategy tree: which behaviours a profile and a loadout give it.
#include "game/stage/ai_player.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/board_model.h"
#include "game/stage/ai_strategy.h"
#include "game/stage/ingame_player.h"

#include <gtest/gtest.h>

namespace {

// Builds a red slot around a fresh skill record, so a test chooses just the three values that
// matter to the strategy tree. The collect target of 5 gives the slot a charge to wait for; the
// readiness checks rely on it starting uncharged.
BFSkillSlotPtr Slot(BFSkillActivateType activate, BFSkillEffectType type, uint32_t uid) {
  auto data = std::make_shared<BFSkillData>();
  data->UID = uid;
  data->ActivateType = activate;
  data->BehaviourType = type;
  auto slot = std::make_shared<BFSkillSlot>(data, BlockColor::Red);
  slot->SetCollectTarget(5);
  return slot;
}

// The row's UID and its key in Datas are the same number, so a lookup of 7 finds this profile and
// a lookup of 8 finds nothing.
std::shared_ptr<BFAICategory> TableWithProfile(uint32_t uid) {
  auto table = std::make_shared<BFAICategory>();
  auto profile = std::make_shared<BFAIData>();
  profile->UID = uid;
  profile->AIBlockControlDataList.push_back(std::make_shared<BFAIBlockControlData>());
  table->Datas[uid] = profile;
  return table;
}

// A null result is how the factory says that an effect gets no use. Both answers are pinned, so an
// effect that gains or loses its use has to change its row here as well.
TEST(AISkillUseFactory, OnlyTheAimedAreaEffectsGetAUse) {
  const struct {
    BFSkillEffectType Type;
    bool Use;
  } cases[] = {
      {BFSkillEffectType::BlockDestroyOnce, false},         {BFSkillEffectType::BlockDestroyXLine, true},
      {BFSkillEffectType::BlockDestroyYLine, true},         {BFSkillEffectType::BlockDestroyXYLine, false},
      {BFSkillEffectType::BlockDestroyDiagonal, true},      {BFSkillEffectType::BlockDestroyCross, true},
      {BFSkillEffectType::BlockDestroyPowerUp, true},       {BFSkillEffectType::BlockDestroy5x5, false},
      {BFSkillEffectType::BlockDestroyDiamond13, true},     {BFSkillEffectType::BlockDestroyTargetColor, true},
      {BFSkillEffectType::BlockDestroyCollectColor, false}, {BFSkillEffectType::BlockChangeBomb, false},
      {BFSkillEffectType::BlockChangeFish, false},
  };
  // The streamed number names the failing row, since the comparison itself shows no more than two
  // booleans.
  for (const auto& c : cases)
    EXPECT_EQ(BFAISkillUseFactory::Create(c.Type) != nullptr, c.Use) << static_cast<int32_t>(c.Type);
  EXPECT_NE(BFAIBlockControlFactory::Create(std::make_shared<BFAIBlockControlData>()), nullptr);
  EXPECT_EQ(BFAIBlockControlFactory::Create(nullptr), nullptr);
}

// The board is declared before the player and so outlives it, which matters because Parts hands
// out a raw pointer to the board.
class AIPlayerTree : public ::testing::Test {
 protected:
  void SetUp() override { player.Init(IngamePlayerKind::Me, "1"); }
  // Runs after tests that have already released the player too, so Release has to bear a second
  // call.
  void TearDown() override { player.Release(); }

  // Player stays unset here: AttachToPlayer gets the player as its own argument, while a direct
  // Setup needs it filled in.
  BFAIStageParts Parts() {
    BFAIStageParts parts;
    parts.Board = &board;
    return parts;
  }
  // The kinds of the attached computer player's strategies, in order, and its skill uses.
  std::pair<std::vector<BFAIStrategyType>, int32_t> Tree() const {
    std::vector<BFAIStrategyType> kinds;
    // Stays -1 when there is no skill strategy, which keeps that case apart from a skill strategy
    // with 0 uses.
    int32_t uses = -1;
    // Reads Computer without a null check, so call Tree after an attach has succeeded.
    for (const auto& s : player.Computer->Strategies()) {
      kinds.push_back(s->Kind());
      if (const auto* skill = dynamic_cast<const BFAISkillStrategy*>(s.get())) uses = skill->UseCount();
    }
    return {kinds, uses};
  }

  BFBoardModel board;
  IngamePlayer player;
};

// Of the four slots, 1 and 4 count. Slot 2 has an aimed effect but is passive, and slot 3 is
// selectable but its effect gets no use from the factory, which leaves 2.
TEST_F(AIPlayerTree, ASelectedWeaponSkillGetsASkillStrategyFirstAndItsUsesSkipPassiveAndUnaimedSkills) {
  player.AddWeaponSkill(Slot(BFSkillActivateType::Select, BFSkillEffectType::BlockDestroyXLine, 1));
  player.AddWeaponSkill(Slot(BFSkillActivateType::Passive, BFSkillEffectType::BlockDestroyYLine, 2));
  player.AddWeaponSkill(Slot(BFSkillActivateType::Select, BFSkillEffectType::BlockDestroyOnce, 3));
  player.AddWeaponSkill(Slot(BFSkillActivateType::Immediate, BFSkillEffectType::BlockDestroyCross, 4));
  auto table = TableWithProfile(7);
  ASSERT_TRUE(BFAIPlayer::AttachToPlayer(player, 7, Parts(), table.get()));
  ASSERT_NE(player.Computer, nullptr);
  // Attaching does not switch the computer player on. Being ready is a separate question and is
  // answered with yes below while it is still inactive.
  EXPECT_FALSE(player.IsComputerActive());
  const auto [kinds, uses] = Tree();
  EXPECT_EQ(kinds, (std::vector{BFAIStrategyType::Skill, BFAIStrategyType::Block}));
  EXPECT_EQ(uses, 2);
  // Ready through its block strategy; the skill strategy waits for a charge.
  EXPECT_TRUE(player.IsComputerReady());
  EXPECT_FALSE(player.Computer->Strategies()[0]->IsReady());
  player.Items.WeaponSkillAt(0)->FillCharge();
  EXPECT_TRUE(player.Computer->Strategies()[0]->IsReady());
}

// The first weapon slot decides. In the second half slot 2 is selectable and aimed, yet the
// immediate skill in front of it keeps the skill strategy out.
TEST_F(AIPlayerTree, AnImmediateFirstSkillOrNoWeaponGivesTheBlockStrategyAlone) {
  auto table = TableWithProfile(7);
  ASSERT_TRUE(BFAIPlayer::AttachToPlayer(player, 7, Parts(), table.get()));
  EXPECT_EQ(Tree().first, (std::vector{BFAIStrategyType::Block}));
  // An attached computer player is kept by later attach calls, so without this release the second
  // half would look at the old tree.
  player.Release();

  player.Init(IngamePlayerKind::Me, "1");
  player.AddWeaponSkill(Slot(BFSkillActivateType::Immediate, BFSkillEffectType::BlockDestroyXLine, 1));
  player.AddWeaponSkill(Slot(BFSkillActivateType::Select, BFSkillEffectType::BlockDestroyXLine, 2));
  ASSERT_TRUE(BFAIPlayer::AttachToPlayer(player, 7, Parts(), table.get()));
  EXPECT_EQ(Tree().first, (std::vector{BFAIStrategyType::Block}));
}

TEST_F(AIPlayerTree, AProfileUidWithoutARowAttachesNothingAndAnAttachedPlayerIsKept) {
  auto table = TableWithProfile(7);
  // No row has UID 8. The player's queries below must then cope with a null Computer and answer
  // false.
  EXPECT_FALSE(BFAIPlayer::AttachToPlayer(player, 8, Parts(), table.get()));
  EXPECT_EQ(player.Computer, nullptr);
  EXPECT_FALSE(player.IsComputerActive());
  EXPECT_FALSE(player.IsComputerReady());
  EXPECT_FALSE(player.ComputerAct());

  ASSERT_TRUE(BFAIPlayer::AttachToPlayer(player, 7, Parts(), table.get()));
  // The address is kept to show that the second attach reports success without building a new
  // computer player.
  BFAIPlayer* first = player.Computer.get();
  EXPECT_TRUE(BFAIPlayer::AttachToPlayer(player, 7, Parts(), table.get()));
  EXPECT_EQ(player.Computer.get(), first);
  // Released with its player.
  player.Release();
  EXPECT_EQ(player.Computer, nullptr);
}

TEST(AIPlayer, SetupNeedsAProfileABoardAndAPlayer) {
  BFBoardModel board;
  IngamePlayer player;
  player.Init(IngamePlayerKind::Me, "1");
  BFAIStageParts parts;
  parts.Board = &board;
  parts.Player = &player;
  auto profile = std::make_shared<BFAIData>();
  BFAIPlayer computer;
  EXPECT_FALSE(computer.Setup(nullptr, parts, false, true));
  // A copy with one pointer cleared, so the missing board is the sole difference from the call
  // that succeeds.
  BFAIStageParts noBoard = parts;
  noBoard.Board = nullptr;
  EXPECT_FALSE(computer.Setup(profile, noBoard, false, true));
  // The profile has no block control rows and the player no weapon; setup succeeds all the same
  // and the result is ready.
  EXPECT_TRUE(computer.Setup(profile, parts, false, true));
  // Made active; the stage build switches it off.
  EXPECT_TRUE(computer.IsActive());
  EXPECT_TRUE(computer.IsReady());
  // Goes before the player's release, because the computer player was set up with a pointer to
  // that player.
  computer.Release();
  EXPECT_TRUE(computer.Strategies().empty());
  player.Release();
}

}  // namespace
