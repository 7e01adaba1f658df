/*
 * Takes fish and bees through their whole flight: a flyer is queued, a flush gives it a target and
 * puts it in flight, and ProcessFlyerArrivals lands it. Tests of the choice of target therefore
 * stop after the flush, while tests of the damage go on to the arrival. A landing can launch
 * another flyer, so the flight list need not be empty afterwards.
 */
#include "tests/game/stage/specials_fixture.h"

#include <set>

TEST_F(SpecialsTest, FishFlightLastsAtLeastThePendingPresentation) {
  Board(
      "R G B Y\n"
      "G Bf Y P\n"
      "B Y P R\n");
  // Something already queued plays until 2.5 s.
  if (auto* e = director.CreateEvent<GradePointPlusEvent>()) {
    e->SetDelay(2.5f);
    director.SubmitEvent(e);
  }
  Fire(1, 1, 0.5f);
  processor.FlushQueues();
  ASSERT_EQ(processor.Flyers().FlyersInFlight().size(), 1u);
  const BFBlockEvent* fish = processor.Flyers().FlyersInFlight()[0];
  ASSERT_NE(fish->FlightTargetUid, 0u);
  // Waits 2.5 - 0.5 after its own start.
  EXPECT_GE(fish->HoldTime, 2.5f - 1e-5f);
  ASSERT_EQ(Records<ProcessFishEvent>().size(), 1u);
  // MoveTime leaves out the 0.5 start that HoldTime includes: 0.5 + 2.0 reaches the 2.5 of the
  // queued event.
  EXPECT_GE(Records<ProcessFishEvent>()[0]->MoveTime, 2.0f - 1e-5f);
  EXPECT_FLOAT_EQ(Records<ProcessFishEvent>()[0]->Delay, 0.5f);
}

TEST_F(SpecialsTest, FishHitsItsTargetOnArrival) {
  Board("Rf G");
  Fire(0, 0);
  processor.FlushAndReset();
  ASSERT_EQ(processor.Flyers().FlyersInFlight().size(), 1u);
  EXPECT_EQ(processor.Flyers().FlyersInFlight()[0]->FlightTargetPosition.X, 1);
  EXPECT_TRUE(processor.ProcessFlyerArrivals());
  EXPECT_TRUE(Empty(1, 0));
  EXPECT_TRUE(processor.Flyers().FlyersInFlight().empty());
  // Nothing is in flight any more, so a second call reports no work.
  EXPECT_FALSE(processor.ProcessFlyerArrivals());
}

TEST_F(SpecialsTest, FishWhoseTargetWentAwayStillSweepsItsStripe) {
  Board(
      "R G B Y\n"
      "G B Y P\n");
  BFBlockEvent* s = BFBlockEvent::Create(At(0, 0), 0.0f);
  s->SetKind(BlockKind::Fish);
  processor.Flyers().QueueFishAs(s, BlockColor::Red, BlockKind::StripeY, 0.0f);
  BFBlockEvent::Release(s);
  processor.FlushAndReset();
  ASSERT_EQ(processor.Flyers().FlyersInFlight().size(), 1u);
  const BoardCoord t = processor.Flyers().FlyersInFlight()[0]->FlightTargetPosition;
  // The target is taken before the fish lands.
  At(t.X, t.Y)->Setup(BlockColor::Empty, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0, 0,
                      0);
  processor.ProcessFlyerArrivals();
  ASSERT_EQ(Records<ProcessStripeEvent>().size(), 1u);
  EXPECT_EQ(Records<ProcessStripeEvent>()[0]->Color, BlockColor::Red);
  // With two rows, 1 - t.Y is the other row: a target at (2, 0) checks (2, 1). The target cell was
  // emptied by hand above and would prove nothing about the sweep.
  EXPECT_TRUE(Empty(t.X, 1 - t.Y));
}

TEST_F(SpecialsTest, FishLandingOnAFishSendsANewFish) {
  Board("Rf Gf");
  processor.Flyers().QueueFish(BFBlockEvent::Create(At(0, 0), 0.0f));
  processor.FlushAndReset();
  // Only block but itself it can pick: (0, 0) is a selectable target too, so force the other one.
  BFBlockEvent* fish = const_cast<BFBlockEvent*>(processor.Flyers().FlyersInFlight()[0]);
  // The flush has already chosen a target, so the override must come after it and before the
  // arrival.
  fish->SetFlightTarget(At(1, 0)->Uid, {1, 0}, BlockColor::Green, BlockKind::Fish);
  processor.ProcessFlyerArrivals();
  EXPECT_TRUE(Empty(1, 0));
  ASSERT_EQ(processor.Flyers().FlyersInFlight().size(), 1u);
  // Green is the colour of the fish that was hit, which tells the new flyer from the red one that
  // landed.
  EXPECT_EQ(processor.Flyers().FlyersInFlight()[0]->Color, BlockColor::Green);
}

TEST_F(SpecialsTest, UpgradedFishSendsTwo) {
  Board("Rf G B Y");
  play.SetFishUpgraded();
  Fire(0, 0);
  // Counted in the queue, since nothing has been flushed into flight yet.
  EXPECT_EQ(processor.Flyers().FlyerQueue().size(), 2u);
}

TEST_F(SpecialsTest, BeesLaunchedTogetherPickDistinctTargets) {
  // Only R and G stand beside the bee, so two independent even picks would coincide about half the
  // time; twenty seeds make such a clash show.
  for (int32_t seed = 1; seed <= 20; ++seed) {
    random.SetSeed(seed);
    Board("$Bee R G");
    processor.Flyers().QueueFlyerBlock(At(0, 0), 0.0f);
    processor.Flyers().QueueFlyerBlock(At(0, 0), 0.1f);
    processor.FlushQueues();
    ASSERT_EQ(processor.Flyers().FlyersInFlight().size(), 2u);
    const uint32_t a = processor.Flyers().FlyersInFlight()[0]->FlightTargetUid;
    const uint32_t b = processor.Flyers().FlyersInFlight()[1]->FlightTargetUid;
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b) << seed;
    // The next seed again expects exactly two flyers in flight, so this round's must not carry
    // over.
    processor.ResetForTurn();
    queue.Stop(false);
  }
}

TEST_F(SpecialsTest, BeesPreferLadyBugsThenBubblesAndFlyNowhereWithoutATarget) {
  Board("$Bee R G+b $LadyBug");
  processor.Flyers().QueueFlyerBlock(At(0, 0), 0.0f);
  processor.FlushQueues();
  // The ladybug at x = 3 wins over the bubble at 2 and the plain block at 1.
  EXPECT_EQ(processor.Flyers().FlyersInFlight()[0]->FlightTargetPosition.X, 3);

  Board("$Bee R G+b");
  processor.Flyers().QueueFlyerBlock(At(0, 0), 0.0f);
  processor.FlushQueues();
  EXPECT_EQ(processor.Flyers().FlyersInFlight()[0]->FlightTargetPosition.X, 2);

  // The bee records of the two cases above must go, because this case expects none.
  queue.Stop(false);
  Board("$Bee+b #");
  // The bee's own cell carries a bubble, so it is held to keep it from being picked as the target.
  At(0, 0)->IsHeld = true;
  processor.Flyers().QueueFlyerBlock(At(0, 0), 0.0f);
  processor.FlushQueues();
  EXPECT_EQ(processor.Flyers().FlyersInFlight()[0]->FlightTargetUid, 0u);
  EXPECT_TRUE(Records<GimmickBeeEvent>().empty());
  // A bee with target uid 0 still counts as an arrival, although no record shows it.
  EXPECT_TRUE(processor.ProcessFlyerArrivals());
}

TEST_F(SpecialsTest, ArrivingBeeBlastsAroundItsTarget) {
  Board(
      "$Bee R G B Y\n"
      "G B Y P R\n"
      "B Y P R G\n");
  processor.Flyers().QueueFlyerBlock(At(0, 0), 0.0f);
  processor.FlushAndReset();
  // Copied before the landing, which takes the flyer out of flight.
  const BoardCoord t = processor.Flyers().FlyersInFlight()[0]->FlightTargetPosition;
  processor.ProcessFlyerArrivals();
  EXPECT_TRUE(Empty(t.X, t.Y));
  ASSERT_EQ(Records<GimmickBeeEvent>().size(), 1u);
}
