/*
 * Checks how a player's setup lists turn into a loadout and how the slots of that loadout count
 * uses and charges. The fixture first fills the skill and item tables, because slots find their
 * data by uid; entries of the wrong kind or with an unknown uid are left out. A built player goes
 * into the player list, and its Actor works on the same slots as its Items. The later tests use
 * the list and the slots directly to check limits, duplicates and the order of use.
 */
#include "game/stage/ingame_player.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/stage_play_state.h"
#include "ingame_tables_fixture.h"

#include <gtest/gtest.h>

namespace {

class IngamePlayerTest : public IngameTablesTest {
 protected:
  IngamePlayerTest() {
    for (uint32_t skill : {101u, 102u, 103u, 201u, 301u}) AddSkill(skill);
    // This effect is what makes boost 20 set IsFishUpgraded in the play state.
    AddSkill(202, BFSkillEffectType::FishUpgrade);
    AddWeapon(10, {101, 0, 102, 999});  // 0 is skipped, 999 names no skill
    AddBoost(20, {201, 0, 202});
    AddConsume(30, 301);
    AddConsume(31, 103);
  }
};

// Weapon 10 lists 101, 0, 102 and 999 and gives two skills, boost 20 lists 201, 0 and 202 and
// gives two, and the four consumable entries give two slots, 30 at index 0 and 31 at index 1. Item
// 31 keeps its slot although none is owned.
TEST_F(IngamePlayerTest, TheLocalPlayerGetsItsSkillsAndItemsInListOrder) {
  StagePlayerSetup setup;
  setup.PlayerId = "1";
  setup.WeaponList = {{10}, {30}};                               // a consumable is no weapon
  setup.BoostItemList = {{20}, {10}};                            // a weapon is no boost
  setup.ConsumeItemList = {{30, 2}, {77, 1}, {31, 0}, {30, 9}};  // 77 is unknown; 30 twice
  BFStagePlayState state;
  IngamePlayerList players;
  IngamePlayer* me = players.BuildLocalPlayer(setup, &state);
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(players.Count(), 1);
  EXPECT_EQ(players.FindById("1"), me);

  const IngamePlayerItems& items = me->Items;
  ASSERT_EQ(items.WeaponSkillCount(), 2);
  EXPECT_EQ(items.WeaponSkillAt(0)->SkillUid(), 101u);
  EXPECT_EQ(items.WeaponSkillAt(1)->SkillUid(), 102u);
  EXPECT_EQ(items.WeaponSkillAt(2), nullptr);
  EXPECT_EQ(players.LocalWeaponUid(), 10u);
  ASSERT_EQ(items.BoostSkillCount(), 2);
  EXPECT_EQ(items.FindBoostSkillBySource(20), items.BoostSkillAt(0));
  EXPECT_TRUE(state.IsFishUpgraded);
  ASSERT_EQ(items.ItemCount(), 2);
  EXPECT_EQ(items.ItemAt(0)->OwnedCount(), 2);  // the second listing of 30 is refused
  EXPECT_EQ(items.ItemIndex(31), 1);
  EXPECT_EQ(items.ItemIndex(77), -1);
  ASSERT_NE(items.FindItemSkill(301), nullptr);
  EXPECT_EQ(items.FindItemSkill(301)->ItemUid(), 0u);  // a consumable's skill names no item

  // The actor shares the loadout's slots.
  ASSERT_EQ(me->Actor.SkillCount(), 2);
  EXPECT_EQ(me->Actor.SkillAt(0), items.WeaponSkillAt(0));
  EXPECT_EQ(me->Actor.ItemAt(1), items.ItemAt(1));
  // Written through the loadout and read back through the actor, which would show the old 0 if the
  // actor held a copy.
  items.ItemAt(1)->SetOwnedCount(5);
  EXPECT_EQ(me->Actor.ItemAt(1)->OwnedCount(), 5);

  // A rebuild starts from an empty list.
  players.BuildLocalPlayer(setup, nullptr);
  // The play state may be null. The earlier player is gone after the rebuild, so me and items must
  // not be used from here on.
  EXPECT_EQ(players.Count(), 1);
}

TEST_F(IngamePlayerTest, ListBoundsAndDuplicates) {
  IngamePlayerList players;
  EXPECT_EQ(players.GetLocal(), nullptr);
  EXPECT_EQ(players.LocalWeaponUid(), 0u);
  auto a = std::make_unique<IngamePlayer>();
  a->Init(IngamePlayerKind::Me, "1");
  auto b = std::make_unique<IngamePlayer>();
  b->Init(IngamePlayerKind::Me, "1");
  EXPECT_TRUE(players.Add(std::move(a)));
  // The id decides: b is another object but also has the id 1, so the list refuses it.
  EXPECT_FALSE(players.Add(std::move(b)));
  EXPECT_EQ(players.GetAt(-1), nullptr);
  // Count() is one past the last valid index.
  EXPECT_EQ(players.GetAt(players.Count()), nullptr);
  EXPECT_EQ(players.LocalWeaponUid(), 0u);  // no weapon skill
  EXPECT_FALSE(players.GetLocal()->AddWeaponSkill(nullptr));
}

// Two owned and one free make 3. The first use takes the free one and leaves 2 owned, the second
// leaves 1 owned.
TEST_F(IngamePlayerTest, FreeUsesGoFirst) {
  IngameItemSlot slot;
  EXPECT_FALSE(slot.Init(10, 1));  // a weapon is no consumable
  ASSERT_TRUE(slot.Init(30, 2));
  slot.SetFreeCount(1);
  EXPECT_EQ(slot.TotalCount(), 3);
  slot.ConsumeOne();
  EXPECT_EQ(slot.OwnedCount(), 2);
  EXPECT_EQ(slot.FreeCount(), 0);
  slot.ConsumeOne();
  EXPECT_EQ(slot.OwnedCount(), 1);
  slot.SetOwnedCount(0);
  // Using an owned item at 0 leaves the count at 0 and does not go negative.
  slot.ConsumeOwned();
  EXPECT_EQ(slot.OwnedCount(), 0);
}

TEST_F(IngamePlayerTest, SkillSlotsLoadTheirItemAndCharge) {
  BFSkillSlot missing;
  // A failed Setup leaves the slot without a skill, so its uid reads 0.
  EXPECT_FALSE(missing.Setup(999, 10));
  EXPECT_EQ(missing.SkillUid(), 0u);

  BFSkillSlot boost;
  ASSERT_TRUE(boost.Setup(201, 20));
  EXPECT_EQ(boost.ItemUid(), 20u);
  EXPECT_EQ(boost.ItemType(), BFItemType::Boost);
  EXPECT_FALSE(boost.HasCharge());

  IngamePlayerItems items;
  items.Init(IngamePlayerKind::Me, "1");
  auto first = std::make_shared<BFSkillSlot>();
  auto second = std::make_shared<BFSkillSlot>();
  ASSERT_TRUE(first->Setup(101, 10));
  ASSERT_TRUE(second->Setup(102, 10));
  EXPECT_EQ(first->CollectColor(), BlockColor::Red);
  EXPECT_EQ(first->CollectTarget(), 3);
  EXPECT_TRUE(items.AddWeaponSkill(first));
  EXPECT_FALSE(items.AddWeaponSkill(first));  // same skill uid
  EXPECT_TRUE(items.AddWeaponSkill(second));

  BFBoardBlock red;
  red.Color = BlockColor::Red;
  BFBoardBlock green;
  green.Color = BlockColor::Green;
  BFBoardBlock rainbow;
  rainbow.Color = BlockColor::Red;
  rainbow.Kind = BlockKind::CandyRainbow;
  EXPECT_FALSE(items.ChargeWeaponSkills(&green));
  // The rainbow block is Red like the skill's colour and is still refused, so the block's kind
  // counts as well as its colour.
  EXPECT_FALSE(items.ChargeWeaponSkills(&rainbow));
  EXPECT_FALSE(items.ChargeWeaponSkills(nullptr));
  // A block is not used up by the first slot that takes it: three red blocks bring both slots to
  // their target of 3.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(items.ChargeWeaponSkills(&red));  // both slots count each block
  EXPECT_EQ(second->Collected(), 3);
  EXPECT_TRUE(items.AnyWeaponSkillCharged());
  EXPECT_FALSE(first->CollectBlock(&red));  // full
  EXPECT_EQ(first->Collected(), 3);
  items.ResetWeaponSkillCharges();
  EXPECT_FALSE(items.AnyWeaponSkillCharged());
  // Fills the slot without any blocks, right after the reset emptied it.
  first->FillCharge();
  EXPECT_TRUE(first->IsCharged());
}

}  // namespace
