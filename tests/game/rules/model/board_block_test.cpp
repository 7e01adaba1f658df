/*
 * Checks the block model in two groups: predicates that decide whether a block matches, moves,
 * swaps or takes a hit, and mutators that change its hit points, colours, fall path and turn
 * state. Most predicate tests build their block with Make, which goes through Setup, and then set
 * single fields to reach states that Setup does not give. The answers depend on colour, kind,
 * covers, hit points and per-turn flags together, so a change to one rule can move several rows of
 * the truth table. The later tests separate what a turn reset clears from what a full Reset
 * clears.
 */
#include "game/rules/model/board_block.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A cover passed here gets one hit point and an absent one gets zero, so covered blocks start with
// a live cover. Value02 and Value03 stay 0; a test that needs them must call Setup itself.
BFBoardBlock Make(BlockColor colour, BlockKind kind, BlockPropKind prop = BlockPropKind::None, int32_t hp = 0,
                  int32_t value01 = 0, BlockPropExtKind propExt = BlockPropExtKind::None) {
  BFBoardBlock b;
  b.Setup(colour, kind, prop, propExt, hp, prop == BlockPropKind::None ? 0 : 1,
          propExt == BlockPropExtKind::None ? 0 : 1, value01, 0, 0);
  return b;
}

TEST(BoardBlockPredicates, TruthTable) {
  struct Row {
    std::string name;
    // A factory instead of a finished block lets a row set fields after Make, as the held and
    // overlay rows do, and gives each row a fresh block.
    std::function<BFBoardBlock()> make;
    bool canMatch, movable, fixed, swappable, immune, canBeHit, selectable;
  };
  using C = BlockColor;
  using K = BlockKind;
  using P = BlockPropKind;
  // Movable and fixed are not opposites: the 2x2 duck is neither, and so is an empty slot, which
  // may still be swapped. Immunity depends on kind and cover as well as hit points: chocolate is
  // immune at 6 but not at 5, a cookie box at 10 is not, and jelly over the chocolate makes it
  // hittable again. A web keeps a red matchable but pins it, while a bubble does the reverse.
  const Row rows[] = {
      {"red", [] { return Make(C::Red, K::Normal); }, true, true, false, true, false, true, true},
      {"joker", [] { return Make(C::Joker, K::Normal); }, true, true, false, true, false, true, false},
      {"balloon red", [] { return Make(C::Gimmick, K::G_Balloon, P::None, 1, static_cast<int32_t>(C::Red)); }, true,
       true, false, true, false, true, true},
      {"balloon colourless", [] { return Make(C::Gimmick, K::G_Balloon, P::None, 1, 0); }, false, true, false, true,
       false, true, true},
      {"red under bubble", [] { return Make(C::Red, K::Normal, P::Bubble); }, false, true, false, true, false, true,
       true},
      {"red under web", [] { return Make(C::Red, K::Normal, P::SpiderWeb); }, true, false, true, false, false, true,
       true},
      {"red under cement", [] { return Make(C::Red, K::Normal, P::None, 0, 0, BlockPropExtKind::Cement); }, false,
       false, true, false, false, true, true},
      {"duck 2x2", [] { return Make(C::Gimmick, K::G_Duck2x2, P::None, 1); }, false, false, false, false, false, true,
       true},
      {"chocolate hp 6", [] { return Make(C::Gimmick, K::G_Chocolate, P::None, 6); }, false, false, true, false, true,
       false, true},
      {"chocolate hp 6 under jelly", [] { return Make(C::Gimmick, K::G_Chocolate, P::Jelly, 6); }, false, false, true,
       false, false, true, true},
      {"chocolate hp 5", [] { return Make(C::Gimmick, K::G_Chocolate, P::None, 5); }, false, false, true, false, false,
       true, true},
      {"cookie box hp 10", [] { return Make(C::Gimmick, K::G_CookieBox2x2, P::None, 10); }, false, false, true, false,
       false, true, true},
      {"harp resting", [] { return Make(C::Gimmick, K::G_Harp, P::None, 1, 1); }, false, false, true, false, true,
       false, false},
      {"butterfly closed", [] { return Make(C::Gimmick, K::G_Butterfly, P::None, 1, 0); }, false, true, false, true,
       true, false, false},
      {"butterfly closed under web", [] { return Make(C::Gimmick, K::G_Butterfly, P::SpiderWeb, 1, 0); }, false, false,
       true, false, false, true, true},
      {"spent mushroom", [] { return Make(C::Gimmick, K::G_Mushroom, P::None, 0); }, false, false, true, false, false,
       true, false},
      {"empty slot", [] { return BFBoardBlock(); }, false, false, false, true, false, false, false},
      {"hole", [] { return Make(C::Unusable, K::Normal); }, false, false, false, false, false, false, false},
      {"candy bomb ext", [] { return Make(C::Red, K::CandyBombExt); }, false, true, false, false, false, false, false},
      {"held red",
       [] {
         BFBoardBlock b = Make(C::Red, K::Normal);
         // Holding takes the block out of matching, hits and target selection, yet it still counts
         // as movable and swappable; code that must leave held blocks in place has to test the
         // flag itself.
         b.IsHeld = true;
         return b;
       },
       false, true, false, true, false, false, false},
      {"overlay knocked off this turn",
       [] {
         BFBoardBlock b = Make(C::Red, K::Normal);
         // Losing its overlay bars the block from matching for the rest of the turn, but it can
         // still be hit and selected.
         b.IsOverlayHit = true;
         return b;
       },
       false, true, false, true, false, true, true},
      {"covered part of a cookie box",
       [] {
         BFBoardBlock b = Make(C::Gimmick, K::G_CookieBox2x2, P::None, 2);
         // A non-zero parent marks this as a part of a larger block. Compared with the whole
         // cookie box above, only the selectable answer changes.
         b.ParentUid = 7;
         return b;
       },
       false, false, true, false, false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BFBoardBlock b = r.make();
    EXPECT_EQ(b.CanMatch(), r.canMatch);
    EXPECT_EQ(b.IsMovable(), r.movable);
    EXPECT_EQ(b.IsFixed(), r.fixed);
    EXPECT_EQ(b.IsSwappable(), r.swappable);
    EXPECT_EQ(b.IsImmune(), r.immune);
    EXPECT_EQ(b.CanBeHit(), r.canBeHit);
    EXPECT_EQ(b.IsSelectableTarget(), r.selectable);
    // The static overload sees only colour, kind and covers. It can agree with the member on every
    // row because movability ignores hit points, holding and parentage.
    EXPECT_EQ(BFBoardBlock::IsMovable(b.Color, b.Kind, b.Prop, b.PropExt), r.movable);
  }
}

// IsMovable reads its kind and cover sets from bit masks; they must agree with the named sets
// for every value, those past the enumerations included.
TEST(BoardBlockPredicates, MovableAgreesWithTheKindAndCoverSets) {
  // The ranges start at -1 and run past 63 because shifting a 64-bit mask by a negative count, or
  // by 64 or more, is undefined in C++; the lookup has to reject such values before it shifts. The
  // loops cover 26 * 72 * 72 * 4 = 539136 combinations.
  for (int32_t c = -1; c <= 24; ++c)
    for (int32_t k = -1; k <= 70; ++k)
      for (int32_t p = -1; p <= 70; ++p)
        for (int32_t e = -1; e <= 2; ++e) {
          const auto colour = static_cast<BlockColor>(c);
          const auto kind = static_cast<BlockKind>(k);
          const auto prop = static_cast<BlockPropKind>(p);
          const auto propExt = static_cast<BlockPropExtKind>(e);
          // The readable form of the rule: the colour must be a falling one, and a fixed kind, a
          // multi-cell kind, a fixing cover or cement each rules movement out on its own.
          const bool want = board_rules::IsFallingColor(colour) && !board_rules::IsFixedKind(kind) &&
                            !board_rules::IsMultiCellKind(kind) && !board_rules::IsFixingProp(prop) &&
                            propExt != BlockPropExtKind::Cement;
          // ASSERT ends the test at the first mismatch, so one wrong mask bit does not print
          // thousands of failures; the streamed numbers name the combination.
          ASSERT_EQ(BFBoardBlock::IsMovable(colour, kind, prop, propExt), want)
              << c << " " << k << " " << p << " " << e;
        }
}

TEST(BoardBlockPredicates, ColourBearingGimmicksMatchByTheirStoredColour) {
  // The last argument becomes Value01, which is where a balloon keeps the colour it matches by.
  BFBoardBlock balloon =
      Make(BlockColor::Gimmick, BlockKind::G_Balloon, BlockPropKind::None, 1, static_cast<int32_t>(BlockColor::Red));
  EXPECT_EQ(balloon.GetMatchColor(), BlockColor::Red);
  balloon.Color = BlockColor::Green;  // the block's own colour does not count
  EXPECT_EQ(balloon.GetMatchColor(), BlockColor::Red);
  EXPECT_TRUE(balloon.IsColorMatchKind());
  EXPECT_FALSE(Make(BlockColor::Gimmick, BlockKind::G_Chocolate).IsColorMatchKind());
  EXPECT_TRUE(Make(BlockColor::Red, BlockKind::CandyBomb).IsColorMatchKind());
  // Having a play colour is not enough: the rainbow candy is red here and is still refused, while
  // the bomb of the same colour is accepted.
  EXPECT_FALSE(Make(BlockColor::Red, BlockKind::CandyRainbow).IsColorMatchKind());
}

TEST(BoardBlockPredicates, CanMatchColor) {
  using C = BlockColor;
  using K = BlockKind;
  BFBoardBlock red = Make(C::Red, K::Normal);
  EXPECT_TRUE(red.CanMatchColor(C::Red, true, false));
  // None acts as a wildcard and asks for no particular colour.
  EXPECT_TRUE(red.CanMatchColor(C::None, true, false));
  EXPECT_FALSE(red.CanMatchColor(C::Green, false, false));

  BFBoardBlock rainbow = Make(C::Red, K::CandyRainbow);
  // With the second argument true, the rainbow candy and the jelly-covered red below are refused
  // although their colour fits. With false the colour is enough, so callers choose between the
  // strict and the loose test here.
  EXPECT_FALSE(rainbow.CanMatchColor(C::Red, true, false));
  EXPECT_TRUE(rainbow.CanMatchColor(C::Red, false, false));

  BFBoardBlock jelly = Make(C::Red, K::Normal, BlockPropKind::Jelly);
  EXPECT_FALSE(jelly.CanMatchColor(C::Red, true, false));
  EXPECT_TRUE(jelly.CanMatchColor(C::Red, false, false));

  BFBoardBlock balloon = Make(C::Gimmick, K::G_Balloon, BlockPropKind::None, 1, static_cast<int32_t>(C::Red));
  // The third argument lets a gimmick answer with its stored colour. Without it the balloon is
  // refused even for red; with it red passes and green still fails.
  EXPECT_FALSE(balloon.CanMatchColor(C::Red, false, false));
  EXPECT_TRUE(balloon.CanMatchColor(C::Red, false, true));
  EXPECT_FALSE(balloon.CanMatchColor(C::Green, false, true));

  // Damaged this turn: refused, except a cookie box, which takes every colour hit.
  BFBoardBlock hit = Make(C::Gimmick, K::G_Chocolate, BlockPropKind::None, 2);
  hit.GimmickHpChanged = true;
  EXPECT_FALSE(hit.CanMatchColor(C::None, false, false));
  BFBoardBlock cookie = Make(C::Gimmick, K::G_CookieBox2x2, BlockPropKind::None, 2);
  cookie.GimmickHpChanged = true;
  EXPECT_TRUE(cookie.CanMatchColor(C::None, false, false));

  // An immune heart-ring box still takes colour effects.
  BFBoardBlock ring = Make(C::Gimmick, K::G_HeartRingBox, BlockPropKind::None, 10, 3);
  EXPECT_FALSE(ring.CanBeHit());
  EXPECT_TRUE(ring.CanMatchColor(C::None, false, false));
  // Being queued for execution closes the exception for the ring box, so a further colour effect
  // is refused.
  ring.IsPendingExecute = true;
  EXPECT_FALSE(ring.CanMatchColor(C::None, false, false));
}

TEST(BoardBlockPredicates, HitsFromNeighbours) {
  BFBoardBlock light = Make(BlockColor::Gimmick, BlockKind::G_Light3x3, BlockPropKind::None, 3);
  // The argument matters for the 3x3 light, which refuses 0 and accepts 1, while the brick below
  // accepts 0 as well.
  EXPECT_FALSE(light.CanReceiveHit(0));
  EXPECT_TRUE(light.CanReceiveHit(1));
  BFBoardBlock brick = Make(BlockColor::Gimmick, BlockKind::G_Brick, BlockPropKind::None, 1);
  EXPECT_TRUE(brick.CanReceiveHit(0));
  // The flag belongs to the cover layer, yet it shuts out a brick that has no cover: a change
  // recorded on that layer is enough to refuse a second hit in the same turn.
  brick.PropHpChanged = true;
  EXPECT_FALSE(brick.CanReceiveHit(0));
  // These three refuse even the argument that the light accepts.
  EXPECT_FALSE(Make(BlockColor::Gimmick, BlockKind::G_Balloon).CanReceiveHit(1));
  EXPECT_FALSE(Make(BlockColor::Red, BlockKind::Normal).CanReceiveHit(1));
  EXPECT_FALSE(Make(BlockColor::Gimmick, BlockKind::G_Gargoyle).CanReceiveHit(1));
}

TEST(BoardBlockPredicates, GimmickBombsAndJam) {
  BFBoardBlock bomb = Make(BlockColor::Gimmick, BlockKind::G_WingBomb, BlockPropKind::None, 1);
  EXPECT_TRUE(bomb.IsActiveGimmickBomb());
  EXPECT_TRUE(bomb.CanCarryJam());
  // Kind alone does not make an active bomb: a jelly cover, six hit points on the big bomb, or an
  // Empty colour each turn the answer to false.
  EXPECT_FALSE(Make(BlockColor::Gimmick, BlockKind::G_WingBomb, BlockPropKind::Jelly, 1).IsActiveGimmickBomb());
  EXPECT_FALSE(Make(BlockColor::Gimmick, BlockKind::G_BigBomb, BlockPropKind::None, 6).IsActiveGimmickBomb());
  EXPECT_FALSE(Make(BlockColor::Empty, BlockKind::G_WingBomb).IsActiveGimmickBomb());

  // An empty slot can carry jam, so callers must not take a true answer as proof that a block is
  // there.
  EXPECT_TRUE(BFBoardBlock().CanCarryJam());
  EXPECT_TRUE(Make(BlockColor::Red, BlockKind::StripeX).CanCarryJam());
  EXPECT_TRUE(Make(BlockColor::Gimmick, BlockKind::G_Balloon).CanCarryJam());
  // The cover decides here, since a plain coloured block is accepted.
  EXPECT_FALSE(Make(BlockColor::Red, BlockKind::Normal, BlockPropKind::Jelly).CanCarryJam());
  EXPECT_FALSE(Make(BlockColor::Gimmick, BlockKind::G_Chocolate, BlockPropKind::None, 1).CanCarryJam());
}

TEST(BoardBlockPredicates, KindSets) {
  EXPECT_TRUE(BFBoardBlock::IsMultiCellKind(BlockKind::G_Duck2x2));
  EXPECT_TRUE(BFBoardBlock::Is3x3Kind(BlockKind::G_Light3x3));
  // The size sets do not nest: a 3x3 kind is not also reported as 2x2, and a 2x2 kind is not
  // reported as 1x2 or 2x1. Code that handles every large block needs IsMultiCellKind.
  EXPECT_FALSE(BFBoardBlock::Is2x2Kind(BlockKind::G_Light3x3));
  EXPECT_FALSE(BFBoardBlock::Is1x2Kind(BlockKind::G_Duck2x2));
  EXPECT_FALSE(BFBoardBlock::Is2x1Kind(BlockKind::G_Duck2x2));
  // The cuckoo, sweater and gargoyle are fixed but let a moving walk through.
  for (BlockKind k : {BlockKind::G_Cuckoo, BlockKind::G_Sweater, BlockKind::G_Gargoyle}) {
    EXPECT_TRUE(BFBoardBlock::IsFixedGimmickKind(k));
    EXPECT_FALSE(BFBoardBlock::BlocksFillPath(k, BlockPropKind::None, BlockPropExtKind::None));
  }
  EXPECT_TRUE(BFBoardBlock::BlocksFillPath(BlockKind::G_Frog, BlockPropKind::None, BlockPropExtKind::None));
  // The kind is harmless here, so the cover alone decides: freeze blocks the path and a bubble
  // does not.
  EXPECT_TRUE(BFBoardBlock::BlocksFillPath(BlockKind::Normal, BlockPropKind::Freeze, BlockPropExtKind::None));
  EXPECT_FALSE(BFBoardBlock::BlocksFillPath(BlockKind::Normal, BlockPropKind::Bubble, BlockPropExtKind::None));
  EXPECT_TRUE(BFBoardBlock::IsFillPathGimmickKind(BlockKind::G_Frog, BlockPropKind::None, BlockPropExtKind::None));
  // Cement over the frog takes it out of this set, so the answer depends on the cover as well as
  // the kind.
  EXPECT_FALSE(BFBoardBlock::IsFillPathGimmickKind(BlockKind::G_Frog, BlockPropKind::None, BlockPropExtKind::Cement));
  EXPECT_TRUE(BFBoardBlock::IsFrogStopKind(BlockKind::CandyRainbow));
  EXPECT_FALSE(BFBoardBlock::IsFrogStopKind(BlockKind::CandyBomb));
  EXPECT_TRUE(BFBoardBlock::IsNonJokerPlayColor(BlockColor::SpHeart));
  EXPECT_FALSE(BFBoardBlock::IsNonJokerPlayColor(BlockColor::Joker));
  EXPECT_FALSE(BFBoardBlock::IsPlayColor(BlockColor::Gimmick));
}

TEST(BoardBlockPredicates, SweaterStates) {
  BFBoardBlock s = Make(BlockColor::Gimmick, BlockKind::G_Sweater, BlockPropKind::None, 2, 1);
  EXPECT_TRUE(s.IsActiveSweater(false));
  // The same sweater gives opposite answers for the two argument values, so callers cannot swap
  // them freely. Below, running out of hit points ends the active state for false as well.
  EXPECT_FALSE(s.IsActiveSweater(true));
  s.GimmickHP = 0;
  EXPECT_FALSE(s.IsActiveSweater(false));
}

TEST(BoardBlockMutators, InitialHitPointsAreCappedAt100) {
  BFBoardBlock b;
  // Only the initial value is capped; the current hit points keep the full 150, so GimmickHP can
  // exceed GimmickHPInit and a ratio of the two can pass 1.
  b.SetGimmickHpWithInit(150);
  EXPECT_EQ(b.GimmickHP, 150);
  EXPECT_EQ(b.GimmickHPInit, 100);
  // After the covers, Setup takes the hit points of the gimmick, the cover and the outer cover,
  // then Value01 to Value03. The cap of 100 applies to each initial hit point value separately,
  // and 101 is the smallest case that shows it.
  b.Setup(BlockColor::Gimmick, BlockKind::G_Brick, BlockPropKind::Jelly, BlockPropExtKind::Cement, 150, 120, 101, 4, 5,
          6);
  EXPECT_EQ(b.GimmickHPInit, 100);
  EXPECT_EQ(b.PropHP, 120);
  EXPECT_EQ(b.PropHPInit, 100);
  EXPECT_EQ(b.PropExtHP, 101);
  EXPECT_EQ(b.PropExtHPInit, 100);
  EXPECT_EQ(b.Value01, 4);
  EXPECT_EQ(b.Value01Init, 4);
  EXPECT_EQ(b.Value03Init, 6);
}

TEST(BoardBlockMutators, DamageNeverGoesBelowZeroAndMarksTheLayer) {
  BFBoardBlock b;
  b.GimmickHP = 3;
  // 3 - 5 would be -2; the result is held at 0 and the change is still flagged.
  b.AddGimmickHp(-5);
  EXPECT_EQ(b.GimmickHP, 0);
  EXPECT_TRUE(b.GimmickHpChanged);
  b.PropHP = 1;
  b.AddPropHp(-1);
  EXPECT_EQ(b.PropHP, 0);
  EXPECT_TRUE(b.PropHpChanged);
  // Each layer has its own flag, so damage to the gimmick and the cover leaves the outer cover
  // unmarked.
  EXPECT_FALSE(b.PropExtHpChanged);
  // The counter is stored in Value01 and has the same floor of 0 as hit points.
  b.SetCounter(-2);
  EXPECT_EQ(b.Value01, 0);
  b.SetGimmickHp(-1);
  EXPECT_EQ(b.GimmickHP, 0);
  b.GimmickHP = INT32_MAX;
  b.AddGimmickHp(10);  // saturates instead of wrapping negative
  EXPECT_EQ(b.GimmickHP, INT32_MAX);
}

TEST(BoardBlockMutators, BigCandyColourBits) {
  // Value01 sets the size of the candy and with it the accepted colours: 0 takes red, green,
  // yellow and sky, 1 adds purple, and 2 adds orange. A colour outside the set is refused and does
  // not count towards completion.
  BFBoardBlock small = Make(BlockColor::Gimmick, BlockKind::G_BigCandy2x2, BlockPropKind::None, 1, 0);
  const int32_t purple = BFBoardBlock::CandyColorBit(BlockColor::Purple);
  const int32_t orange = BFBoardBlock::CandyColorBit(BlockColor::Orange);
  // Joker has no bit, and adding 0 is refused below, so a joker cannot advance a candy.
  EXPECT_EQ(BFBoardBlock::CandyColorBit(BlockColor::Joker), 0);
  EXPECT_FALSE(small.AddCandyColor(purple));
  EXPECT_FALSE(small.AddCandyColor(orange));
  EXPECT_FALSE(small.AddCandyColor(0));
  for (BlockColor c : {BlockColor::Red, BlockColor::Green, BlockColor::Yellow}) {
    EXPECT_TRUE(small.AddCandyColor(BFBoardBlock::CandyColorBit(c)));
    EXPECT_FALSE(small.IsCandyComplete());
  }
  EXPECT_FALSE(small.AddCandyColor(BFBoardBlock::CandyColorBit(BlockColor::Red)));  // already in
  EXPECT_TRUE(small.AddCandyColor(BFBoardBlock::CandyColorBit(BlockColor::Sky)));
  EXPECT_TRUE(small.IsCandyComplete());

  BFBoardBlock medium = Make(BlockColor::Gimmick, BlockKind::G_BigCandy2x2, BlockPropKind::None, 1, 1);
  EXPECT_TRUE(medium.AddCandyColor(purple));
  EXPECT_FALSE(medium.AddCandyColor(orange));
  // SetCandyColors replaces the mask instead of adding to it. The value 15 fills four of the five
  // bits a medium candy needs; adding 16 gives 15 | 16 = 31, which completes it.
  medium.SetCandyColors(15);
  EXPECT_FALSE(medium.IsCandyComplete());
  medium.AddCandyColors(16);
  EXPECT_TRUE(medium.IsCandyComplete());

  BFBoardBlock large = Make(BlockColor::Gimmick, BlockKind::G_BigCandy2x2, BlockPropKind::None, 1, 2);
  EXPECT_TRUE(large.AddCandyColor(orange));
  // 31 would complete the medium candy, but the large one needs a sixth bit: 31 + 32 = 63.
  large.SetCandyColors(31);
  EXPECT_FALSE(large.IsCandyComplete());
  large.SetCandyColors(63);
  EXPECT_TRUE(large.IsCandyComplete());
}

TEST(BoardBlockMutators, FallPathAndPickRank) {
  BFBoardBlock b;
  EXPECT_EQ(b.LastFallStepIndex(), -1);
  b.MarkSwapped();
  // The rank is the last fall step, plus 1000 when the block was swapped. Without a fall that is
  // -1 + 1000 = 999, and after step 3 it is 1003, or 3 once the swap mark is gone. A swapped block
  // that never fell therefore still outranks an unswapped one that landed in step 3.
  EXPECT_EQ(b.SpecialPickRank(), 999);
  b.AddFallStep(3, {1, 1}, {1, 2}, BoardDirection::Top, BoardDirection::Top, false, -1, 0, false,
                FallStepPipeKind::None);
  EXPECT_EQ(b.LastFallStepIndex(), 3);
  EXPECT_EQ(b.SpecialPickRank(), 1003);
  b.ClearSwapped();
  EXPECT_EQ(b.SpecialPickRank(), 3);
  const BFBlockFallStep& s = b.GetFallStep(0);
  // A newly added step ends in the step it starts in.
  EXPECT_EQ(s.EndStep, 3);
  EXPECT_EQ(s.To, BoardCoord(1, 2));
  EXPECT_FALSE(s.IsSlideStep());

  BFBlockFallStep slide;
  slide.Step = 4;
  slide.Slide = true;
  // The Slide flag alone is not enough: the pass must equal the step, so 4 with 4 counts as a
  // slide and 3 with 4 does not.
  slide.SlidePass = 4;
  EXPECT_TRUE(slide.IsSlideStep());
  slide.SlidePass = 3;
  EXPECT_FALSE(slide.IsSlideStep());
}

TEST(BoardBlockMutators, LinksHitSourcesAndWaits) {
  BFBoardBlock b;
  b.AddLinkedUid(5);
  b.AddLinkedUid(6);
  EXPECT_EQ(b.LinkedUidCount(), 2);
  EXPECT_EQ(b.GetLinkedUid(1), 6u);
  // An index on either side of the list gives 0, the same value that ParentUid uses for no block,
  // so callers can probe without checking the count first.
  EXPECT_EQ(b.GetLinkedUid(-1), 0u);
  EXPECT_EQ(b.GetLinkedUid(2), 0u);

  // Source 0 is not recorded: it is reported neither now nor after a real source has been added.
  b.AddHitSource(0);
  EXPECT_FALSE(b.HasHitSource(9));
  b.AddHitSource(9);
  EXPECT_TRUE(b.HasHitSource(9));
  EXPECT_FALSE(b.HasHitSource(0));

  b.MarkVacated();
  // The first wait fixes the start at 7 and the second only raises the count, giving two waits
  // from step 7. Adding a wait also withdraws the vacated mark set just before.
  b.AddWait(7);
  b.AddWait(8);
  EXPECT_EQ(b.PipeWaitStart, 7);
  EXPECT_EQ(b.PipeWaitCount, 2);
  EXPECT_FALSE(b.Vacated);
  b.ClearWait();
  EXPECT_EQ(b.PipeWaitCount, 0);
}

TEST(BoardBlockMutators, ResetMakesAnEmptySlotButKeepsIdentity) {
  BFBoardBlock fresh;
  EXPECT_EQ(fresh.Color, BlockColor::Empty);
  EXPECT_EQ(fresh.Kind, BlockKind::Normal);
  // Passes use -1 for none, so a block that was never visited cannot be mistaken for one visited
  // in pass 0.
  EXPECT_EQ(fresh.MovePass, -1);
  EXPECT_EQ(fresh.VisitPass, -1);

  BFBoardBlock b = Make(BlockColor::Gimmick, BlockKind::G_Duck2x2, BlockPropKind::Jelly, 3, 2);
  // Uid, position, the new-block mark and the tick record belong to the slot and must survive
  // Reset; the fields dirtied from ParentUid onward describe its content and must not.
  b.Uid = 42;
  b.SetPosition(3, 4);
  b.IsNewBlock = true;
  b.Tick.Step = 5;
  b.ParentUid = 7;
  b.AddLinkedUid(8);
  b.IsHeld = b.IsSwapped = b.IsStagePlaced = b.IsSkillTarget = b.IsFrogReady = b.SpreadsJam = true;
  b.HitCount = 4;
  b.SupplyMode = BlockSupplyMode::Manual;
  b.AddFallStep(1, {0, 0}, {0, 1}, BoardDirection::Top, BoardDirection::Top, false, 0, 0, false,
                FallStepPipeKind::None);
  b.Reset();
  EXPECT_EQ(b.Uid, 42u);
  EXPECT_EQ(b.Position, BoardCoord(3, 4));
  EXPECT_TRUE(b.IsNewBlock);
  EXPECT_EQ(b.Tick.Step, 5);
  EXPECT_EQ(b.Color, BlockColor::Empty);
  EXPECT_EQ(b.Kind, BlockKind::Normal);
  EXPECT_EQ(b.Prop, BlockPropKind::None);
  EXPECT_EQ(b.ParentUid, 0u);
  EXPECT_TRUE(b.LinkedUids.empty());
  EXPECT_TRUE(b.FallSteps.empty());
  EXPECT_FALSE(b.IsHeld || b.IsSwapped || b.IsStagePlaced || b.IsSkillTarget || b.IsFrogReady || b.SpreadsJam);
  // One sum stands in for seven checks. It works because the values set above are not negative and
  // so cannot cancel each other out.
  EXPECT_EQ(b.GimmickHP + b.GimmickHPInit + b.PropHP + b.Value01 + b.Value01Init + b.HitCount, 0);
  EXPECT_EQ(b.SupplyMode, BlockSupplyMode::Global);
  // The coordinate (-1, -1) lies off the grid, whereas (0, 0) would name a real cell as the exit.
  EXPECT_EQ(b.PortalExit, BoardCoord(-1, -1));
  EXPECT_EQ(b.SlidePass, -1);
}

TEST(BoardBlockMutators, TurnFlagsResetLeavesTheBlock) {
  BFBoardBlock b = Make(BlockColor::Red, BlockKind::StripeX);
  // Every flag is raised first, so one that the reset misses shows up below.
  b.IsHeld = b.IsFlyerTarget = b.IsTurned = b.IsOverlayHit = true;
  b.GimmickHpChanged = b.PropHpChanged = b.PropExtHpChanged = true;
  b.IsPendingExecute = true;
  b.AddHitSource(3);
  b.ResetTurnFlags();
  EXPECT_FALSE(b.IsHeld || b.IsFlyerTarget || b.IsTurned || b.IsOverlayHit);
  EXPECT_FALSE(b.GimmickHpChanged || b.PropHpChanged || b.PropExtHpChanged);
  EXPECT_FALSE(b.HasHitSource(3));
  EXPECT_TRUE(b.IsPendingExecute);  // a queued execution outlives the turn reset
  EXPECT_EQ(b.Kind, BlockKind::StripeX);

  // The next turn's sources start afresh: the earlier turn's list does not come back.
  b.AddHitSource(4);
  EXPECT_TRUE(b.HasHitSource(4));
  EXPECT_FALSE(b.HasHitSource(3));
  // A full Reset also drops the sources gathered in the current turn, without needing a turn reset
  // first.
  b.Reset();
  EXPECT_FALSE(b.HasHitSource(4));
}

}  // namespace
