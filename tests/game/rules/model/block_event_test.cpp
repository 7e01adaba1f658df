// Block snapshots, their pool and the processor's list pool.
#include "game/rules/model/block_event.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_list_pool.h"
#include "tests/game/rules/model/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Checks how block snapshots are filled, cloned, sorted and recycled, and how the list pool hands
// out and rewinds its lists. The snapshot pool is shared by the whole program, so the fixture
// empties it before and after each test; that is what makes pool counts and the reuse of a given
// object predictable. Snapshots pass from Create, Clone or Take to a test and back through
// Release. The last test joins both pools to show which copies outlive a rewind.
class BlockEventTest : public ::testing::Test {
 protected:
  void SetUp() override { BFBlockEvent::ClearPool(); }
  // Snapshots go back first and the pool is cleared after that, so the ones just released are
  // cleared with it.
  void TearDown() override {
    for (BFBlockEvent* e : taken) BFBlockEvent::Release(e);
    BFBlockEvent::ClearPool();
  }
  // Registers a snapshot for release in TearDown and returns it, so it can wrap a Create call in
  // place. A snapshot that a test releases itself should not be registered while it is still to be
  // released by hand.
  BFBlockEvent* Keep(BFBlockEvent* e) {
    taken.push_back(e);
    return e;
  }
  std::vector<BFBlockEvent*> taken;
};

TEST_F(BlockEventTest, CreateCopiesTheBlockAndResetsAReusedSnapshot) {
  auto board = MakeBoard("$Balloon=R Gx+j2");
  // A pooled snapshot left with effect values from its last use.
  BFBlockEvent* old = BFBlockEvent::Take();
  old->SetMerged(true);
  old->SetDescriptor(BlockDescriptor{});
  old->SetFlightTarget(7, {3, 3}, BlockColor::Red, BlockKind::Fish);
  old->SetJamSource(true);
  old->SetComboCount(4);
  old->SetHitterUid(9);
  old->SetLaunchPoint(BlockColor::Green, {5, 6});
  // After this the pool holds just this one snapshot, so the next Create must hand out the same
  // object. That is how the test knows the old values were really reset.
  ASSERT_TRUE(BFBlockEvent::Release(old));

  const BFBoardBlock* balloon = board->GetBlock(0, 0);
  BFBlockEvent* e = Keep(BFBlockEvent::Create(balloon, 0.25f));
  ASSERT_EQ(e, old);
  EXPECT_EQ(e->Uid, balloon->Uid);
  EXPECT_EQ(e->Position, (BoardCoord{0, 0}));
  EXPECT_EQ(e->Color, BlockColor::Gimmick);
  EXPECT_EQ(e->Kind, BlockKind::G_Balloon);
  // The balloon's own colour is Gimmick, and the red from the board text is found only through the
  // match colour.
  EXPECT_EQ(e->GetMatchColor(), BlockColor::Red);
  EXPECT_FLOAT_EQ(e->Delay, 0.25f);
  EXPECT_FALSE(e->Merged);
  EXPECT_FALSE(e->Descriptor.has_value());
  EXPECT_FALSE(e->JamSource);
  EXPECT_EQ(e->ComboCount, 0);
  EXPECT_EQ(e->HitterUid, 0u);
  EXPECT_EQ(e->FlightTargetPosition, BoardCoord::None());
  EXPECT_EQ(e->FlightTargetUid, 0u);
  EXPECT_FLOAT_EQ(e->FlightStartX, -1.0f);
  // The launch cell belongs to the producer of a flight and is left alone.
  EXPECT_EQ(e->LaunchPosition, (BoardCoord{5, 6}));
  EXPECT_EQ(e->LaunchColor, BlockColor::None);

  // The second block is a green stripe with a two-hit jelly. For an ordinary coloured block the
  // match colour is simply its colour.
  BFBlockEvent* striped = Keep(BFBlockEvent::Create(board->GetBlock(1, 0), 0.0f));
  EXPECT_EQ(striped->GetMatchColor(), BlockColor::Green);
  EXPECT_EQ(striped->Prop, BlockPropKind::Jelly);
  EXPECT_EQ(striped->PropHP, 2);

  EXPECT_EQ(BFBlockEvent::Create(nullptr, 0.0f), nullptr);
}

TEST_F(BlockEventTest, CloneKeepsIdentityAndJamButNotEffects) {
  auto board = MakeBoard("$Chocolate:3");
  BFBlockEvent* src = Keep(BFBlockEvent::Create(board->GetBlock(0, 0), 0.5f));
  src->SetMerged(true);
  src->SetDescriptor(BlockDescriptor{});
  src->SetFlightTarget(3, {1, 1}, BlockColor::Red, BlockKind::Normal);
  src->SetJamSource(true);
  src->SetBecomesSpecial(true);
  // Lowers the current hit points but not the initial value. The chocolate starts at 3, so the
  // clone must show 2 of 3 and not fall back to the block's state.
  src->SetHps(2, 1, 1);
  src->SetComboCenter(true);

  BFBlockEvent* copy = Keep(BFBlockEvent::Clone(src));
  ASSERT_NE(copy, src);
  EXPECT_EQ(copy->Uid, src->Uid);
  EXPECT_EQ(copy->Kind, BlockKind::G_Chocolate);
  EXPECT_EQ(copy->GimmickHP, 2);
  EXPECT_EQ(copy->GimmickHPInit, 3);
  EXPECT_EQ(copy->PropHP, 1);
  EXPECT_TRUE(copy->IsComboCenter);
  EXPECT_TRUE(copy->JamSource);
  EXPECT_FLOAT_EQ(copy->Delay, 0.5f);
  EXPECT_FALSE(copy->Merged);
  EXPECT_FALSE(copy->BecomesSpecial);
  EXPECT_FALSE(copy->Descriptor.has_value());
  EXPECT_EQ(copy->FlightTargetPosition, BoardCoord::None());
  EXPECT_EQ(copy->FlightTargetUid, 0u);
  EXPECT_EQ(BFBlockEvent::Clone(nullptr), nullptr);
}

TEST_F(BlockEventTest, ReleaseRules) {
  BFBlockEvent* e = BFBlockEvent::Take();
  EXPECT_FALSE(BFBlockEvent::Release(nullptr));
  EXPECT_TRUE(BFBlockEvent::Release(e));
  EXPECT_FALSE(BFBlockEvent::Release(e));  // released twice it would have two takers
  // A snapshot on the stack was never taken from the pool. Accepting it would leave the pool
  // holding an address that dies with this function. Of the four release calls only one succeeds,
  // hence a count of 1.
  BFBlockEvent value;
  EXPECT_FALSE(BFBlockEvent::Release(&value));
  EXPECT_EQ(BFBlockEvent::PoolCount(), 1);
}

TEST_F(BlockEventTest, SettersWithRules) {
  BFBlockEvent e;
  // A negative hold time is raised to zero, while a positive one is kept as given.
  e.SetHoldTime(-0.5f);
  EXPECT_FLOAT_EQ(e.HoldTime, 0.0f);
  e.SetHoldTime(1.5f);
  EXPECT_FLOAT_EQ(e.HoldTime, 1.5f);
  e.Value03 = e.Value03Init = 4;
  e.ClearValue03();
  EXPECT_EQ(e.Value03 + e.Value03Init, 0);
}

TEST_F(BlockEventTest, SortByKindAndDistance) {
  BFBlockEvent fish, rainbow, stripe;
  fish.Kind = BlockKind::Fish;
  rainbow.Kind = BlockKind::CandyRainbow;
  stripe.Kind = BlockKind::StripeX;
  // The null entry is deliberate: both comparators must accept null and place it last, with a
  // consistent order, as std::sort requires. In the second list it stands first, so it has to
  // travel the whole way.
  std::vector<BFBlockEvent*> list{&fish, &rainbow, nullptr, &stripe};
  std::sort(list.begin(), list.end(), BFBlockEvent::CompareByKind);
  EXPECT_EQ(list, (std::vector<BFBlockEvent*>{&rainbow, &stripe, &fish, nullptr}));

  fish.Distance = 2.0f;
  rainbow.Distance = 0.5f;
  stripe.Distance = 1.0f;
  list = {nullptr, &fish, &rainbow, &stripe};
  std::sort(list.begin(), list.end(), BFBlockEvent::CompareByDistance);
  EXPECT_EQ(list, (std::vector<BFBlockEvent*>{&rainbow, &stripe, &fish, nullptr}));
}

TEST(BoardListPool, GrowsWhenTakenPastItsListsAndRewinds) {
  BFBoardListPool pool;
  ASSERT_TRUE(pool.Init());
  EXPECT_EQ(pool.EventListCount(), 256);
  BFBlockEventList* first = nullptr;
  BFBlockEvent marker;
  // The pool starts with 256 lists, so the last 44 takes make it grow. The address of the first
  // list is kept to check that growth does not move lists already handed out.
  for (int i = 0; i < 300; ++i) {
    BFBlockEventList& list = pool.TakeEventList();
    if (i == 0) first = &list;
    list.push_back(&marker);
  }
  EXPECT_EQ(pool.EventListCount(), 300);  // 44 appended
  EXPECT_EQ(pool.BlockListCount(), 256);
  // The reset only rewinds the position. Clearing happens when a list is taken again, so a list
  // from the turn before stays readable until then.
  pool.ResetAll();
  EXPECT_EQ(first->size(), 1u);  // lists keep their content until taken again
  BFBlockEventList& again = pool.TakeEventList();
  EXPECT_EQ(&again, first);
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(pool.EventListIndex(), 1);

  BFBoardBlockList& blocks = pool.TakeBlockList();
  EXPECT_TRUE(blocks.empty());
  EXPECT_GE(blocks.capacity(), 256u);
  // After the release the lists are gone, so the earlier references to them must not be used any
  // more.
  pool.Release();
  EXPECT_EQ(pool.EventListCount(), 0);
  // Taking after a release still works.
  EXPECT_TRUE(pool.TakeEventList().empty());
}

// A record queued for the presentation copies the pooled list and owns the snapshots in it;
// where it keeps values, it holds a value copy. Neither changes when the pool is rewound and
// its lists and snapshots are reused by the next turn.
TEST_F(BlockEventTest, RecordCopiesSurviveAPoolRewind) {
  auto board = MakeBoard("R Gx B");
  BFBoardListPool pool;
  pool.Init();

  BFBlockEventList& list = pool.TakeEventList();
  list.push_back(Keep(BFBlockEvent::Create(board->GetBlock(0, 0), 0.1f)));
  list.push_back(Keep(BFBlockEvent::Create(board->GetBlock(1, 0), 0.2f)));
  // Not passed to Keep, because the test releases this one by hand to let the pool reuse it.
  BFBlockEvent* reused = BFBlockEvent::Create(board->GetBlock(2, 0), 0.3f);
  list.push_back(reused);

  // Copies the pointers, not the snapshots. It therefore survives the rewind of the list, but its
  // entries stay valid only while their snapshots are not released, as is the case for the first
  // two.
  const BFBlockEventList recordList = list;  // what a record keeps
  // The value copy must be made before the release. The later Create writes the first block and a
  // delay of 9 into the same object, yet the copy still has to show the third block and 0.3.
  const BFBlockEvent recordValue = *reused;  // a value snapshot
  BFBlockEvent::Release(reused);             // the producer is done with its own snapshot

  pool.ResetAll();
  BFBlockEventList& next = pool.TakeEventList();
  ASSERT_EQ(&next, &list);
  BFBlockEvent* other = Keep(BFBlockEvent::Create(board->GetBlock(0, 0), 9.0f));
  ASSERT_EQ(other, reused);  // the snapshot object was reused too
  next.push_back(other);

  // The third entry now points to the reused object, so only the first two are read through the
  // list, and the third block is checked through its value copy.
  ASSERT_EQ(recordList.size(), 3u);
  EXPECT_EQ(recordList[0]->Color, BlockColor::Red);
  EXPECT_EQ(recordList[1]->Kind, BlockKind::StripeX);
  EXPECT_FLOAT_EQ(recordList[1]->Delay, 0.2f);
  EXPECT_EQ(recordValue.Color, BlockColor::Sky);
  EXPECT_EQ(recordValue.Position, (BoardCoord{2, 0}));
  EXPECT_FLOAT_EQ(recordValue.Delay, 0.3f);
  // A value copy is no pool member.
  BFBlockEvent value = recordValue;
  // Copying a snapshot must not copy its place in the pool, even though the source of the copy
  // came from there.
  EXPECT_FALSE(BFBlockEvent::Release(&value));
}

}  // namespace
