// The gimmick hit, state and removal handlers and the bomb blasts: what each does to its
// gimmick's view (hit counter, value, state) and which effects and shakes it asks for.
#include "tests/game/presentation/handlers/gimmick_fixture.h"
#include "tests/game/presentation/handlers/screen_fixture.h"

#include "game/presentation/handlers/gimmick_hit_handlers.h"
#include "game/pipeline/gimmick_view_states.h"
#include "game/rules/records/render_events.h"

#include <functional>
#include <tuple>

namespace handlers_test {
namespace {

using V = BFBlockViewStateType;
using Calls = std::vector<std::string>;

// Fixture with one board for most of the tests. The tests reach the gimmicks by their place in the
// board text.
class GimmickHitHandlerTest : public ScreenHandlerTest {
 protected:
  void SetUp() override {
    // Rows run from the top and columns from the left, both counted from 0, so the rulers stand at
    // 3,0 and 4,0 and at 0,1. Moving an entry means changing the coordinates in the tests that use
    // it.
    UseScreenBoard(
        "$Harp   $Sweater      $Chocolate:3 $Ruler  $Ruler\n"
        "$Ruler  $HeartRingBox $Butterfly   $Cuckoo $Mushroom\n"
        "$Oven    R             G            Y        B\n"
        "G        Y             B            O        R\n"
        "Y        B             O            R        G");
  }
  template <class R>
  void Play(BFBlockEvent* gimmick) {
    auto* r = Make<R>();
    r->Set(gimmick);
    Submit(r);
    // A failed ASSERT leaves this helper only, and the calling test goes on with its own checks.
    ASSERT_GE(FramesUntilIdle(), 0);
  }
  int32_t HitCount(int32_t x, int32_t y) const {
    // The hit state can be asked for its counter even when the view is not in that state, which is
    // how hits on a sweater are read.
    return static_cast<GimmickHitViewState*>(ViewAt(x, y)->GetState(V::GimmickHit))->HitCount();
  }
  std::string At(int32_t x, int32_t y) const { return RecordingScreen::At(present->CellPosition(x, y)); }
  // The views are made again with widgets that have the gimmick parts.
  void UseGimmickWidgets() {
    // Widgets are made together with their views, so the old views go first and the new source is
    // set before any view is created. Values that a test wrote into the old views are lost, so it
    // must set them after this call.
    present->Views.ReleaseAllViews();
    present->Views.SetWidgetSource(&widgets);
    present->Views.CreateViewsForBoard(board);
  }
  GimmickWidget* GimmickWidgetAt(int32_t x, int32_t y) const {
    // The cast gives null for any other kind of widget, so UseGimmickWidgets has to come first.
    return dynamic_cast<GimmickWidget*>(ViewAt(x, y)->Widget());
  }

  // The views are given its address, so it must last as long as they make widgets from it.
  GimmickWidgetSource widgets;
};

TEST_F(GimmickHitHandlerTest, AHarpAlwaysShowsOneHitWhileOtherGimmicksCountEveryHit) {
  // The board is not rebuilt between rounds, so the butterfly's count goes 1, 2, 3 while the
  // harp's stays at 1.
  for (int32_t hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE(hit);
    Play<GimmickHitEvent>(Snap(0, 0));
    Play<GimmickHitEvent>(Snap(2, 0));
    EXPECT_EQ(HitCount(0, 0), 1);
    EXPECT_EQ(HitCount(2, 0), hit);
    EXPECT_EQ(ViewAt(2, 0)->GetStateParam<GimmickHitViewStateParam>()->Level, hit);
    // A hit leaves the gimmick in its hit state, or already through it.
    const V state = ViewAt(2, 0)->CurrentStateType();
    EXPECT_TRUE(state == V::GimmickHit || state == V::None || state == V::Idle);
  }
}

TEST_F(GimmickHitHandlerTest, ARulerHitFlashesItsWholeGroupAndASweaterHitOnlyCounts) {
  // The rulers' widgets flash on their own.
  UseGimmickWidgets();
  auto flashes = [&](int32_t x, int32_t y) { return GimmickWidgetAt(x, y)->RulerFlashes; };
  // Two rulers of group 1 on the top row, one of group 2 below.
  ViewAt(3, 0)->Value01 = 1;
  // For rulers the group is Value01 on the view, and it is written after the widgets were replaced
  // because that makes new views.
  ViewAt(4, 0)->Value01 = 1;
  ViewAt(0, 1)->Value01 = 2;
  Play<GimmickHitEvent>(Snap(3, 0));
  EXPECT_EQ(flashes(3, 0), 1);
  EXPECT_EQ(flashes(4, 0), 1);
  EXPECT_EQ(flashes(0, 1), 0) << "another group";
  EXPECT_EQ(Effects(), Calls{});
  EXPECT_NE(ViewAt(3, 0)->CurrentStateType(), V::GimmickHit);
  Play<GimmickHitEvent>(Snap(1, 0));
  Play<GimmickHitEvent>(Snap(1, 0));
  // The two hits are counted although the sweater's view never enters the hit state.
  EXPECT_EQ(HitCount(1, 0), 2);
  EXPECT_NE(ViewAt(1, 0)->CurrentStateType(), V::GimmickHit);
}

TEST_F(GimmickHitHandlerTest, MushroomsOfOneGroupJoinAndAGoneMushroomLeavesItsNeighboursOpen) {
  UseGimmickWidgets();
  // Group 1 as an L at the left of rows 2 and 3, a group-2 mushroom touching it on the right.
  for (auto [x, y, kind, group] : {std::tuple{0, 2, BlockKind::G_Mushroom, 1},
                                   {1, 2, BlockKind::G_Mushroom, 1},
                                   {0, 3, BlockKind::G_Mushroom, 1},
                                   {2, 2, BlockKind::G_Mushroom, 2}}) {
    ViewAt(x, y)->Kind = kind;
    // Mushrooms take their group from Value01Init, not from Value01 as the rulers do.
    ViewAt(x, y)->Value01Init = group;
  }
  // The range reaches past the five by five board on each side, so the refresh has to cope with
  // cells that do not exist.
  director.RefreshMushroomSprites(-1, 6, -1, 6);
  constexpr int32_t L = 1, R = 2, T = 4, B = 8;
  // The corner of the L has partners to its right and below, which gives 2 + 8 = 10.
  EXPECT_EQ(GimmickWidgetAt(0, 2)->MushroomSides, R | B);
  EXPECT_EQ(GimmickWidgetAt(1, 2)->MushroomSides, L) << "the other group's neighbour does not join";
  EXPECT_EQ(GimmickWidgetAt(0, 3)->MushroomSides, T);
  EXPECT_EQ(GimmickWidgetAt(2, 2)->MushroomSides, 0);
  EXPECT_EQ(GimmickWidgetAt(3, 2)->MushroomSides, -1) << "a plain block gets no background";

  BFBlockEvent* gone = Snap(0, 2);
  // Only the view was turned into a mushroom above, and the board text has an oven on this cell,
  // so the record's kind is set by hand.
  gone->Kind = BlockKind::G_Mushroom;
  Play<GimmickDestroyMushRoomEvent>(gone);
  // The two that remain touch only at a corner, so with the mushroom between them gone neither has
  // a side left to join.
  EXPECT_EQ(GimmickWidgetAt(1, 2)->MushroomSides, 0);
  EXPECT_EQ(GimmickWidgetAt(0, 3)->MushroomSides, 0);
}

TEST_F(GimmickHitHandlerTest, EachStateRecordChangesItsGimmickAsAsked) {
  struct Case {
    const char* name;
    std::function<void()> play;
    // Compared for equality, so an empty list means that no effect may be asked for.
    Calls calls;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"a heart-ring box never shows a higher value than it had",
       [&] {
         ViewAt(1, 1)->Value01 = 2;
         BFBlockEvent* e = Snap(1, 1);
         // The lower value wins: 5 against a shown 2 leaves 2, while 1 in the next case brings it
         // down to 1.
         e->Value01 = 5;
         Play<GimmickHeartRingBoxDecValueEvent>(e);
       },
       {"HeartRingHit " + At(1, 1)},
       [&] { EXPECT_EQ(ViewAt(1, 1)->Value01, 2); }},
      {"a heart-ring box going down",
       [&] {
         ViewAt(1, 1)->Value01 = 2;
         BFBlockEvent* e = Snap(1, 1);
         e->Value01 = 1;
         Play<GimmickHeartRingBoxDecValueEvent>(e);
       },
       {"HeartRingHit " + At(1, 1)},
       [&] { EXPECT_EQ(ViewAt(1, 1)->Value01, 1); }},
      {"a butterfly turning to its shown side",
       [&] {
         BFBlockEvent* e = Snap(2, 1);
         e->Value01 = 1;
         Play<GimmickFlipButterFlyEvent>(e);
       },
       {},
       [&] {
         EXPECT_EQ(ViewAt(2, 1)->Value01, 1);
         EXPECT_EQ(ViewAt(2, 1)->GetStateParam<GimmickShowViewStateParam>()->Kind, BlockKind::G_Butterfly);
       }},
      {"a cuckoo with any hit points but one hides",
       [&] {
         BFBlockEvent* e = Snap(3, 1);
         // One hit point would show the cuckoo and any other number hides it; the view takes over
         // the number either way.
         e->GimmickHP = 2;
         Play<GimmickFlipCuckooEvent>(e);
       },
       {},
       [&] {
         EXPECT_EQ(ViewAt(3, 1)->Hp, 2);
         EXPECT_EQ(ViewAt(3, 1)->GetStateParam<GimmickHideViewStateParam>()->Kind, BlockKind::G_Cuckoo);
       }},
      {"a mushroom going redraws the joins around it",
       [&] { Play<GimmickDestroyMushRoomEvent>(Snap(4, 1)); },
       {"MushroomDestroy " + At(4, 1)},
       [&] { EXPECT_FALSE(ViewAt(4, 1)->IsVisible()); }},
      {"an oven going",
       [&] { Play<GimmickDestroyOvenEvent>(Snap(0, 2)); },
       {fmt::format("Destroyed {}", static_cast<int>(BlockColor::Gimmick))},
       [&] { EXPECT_FALSE(ViewAt(0, 2)->IsVisible()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one board and one recording, so the calls of the row before are dropped
    // first.
    present->Effects.Calls.clear();
    c.play();
    EXPECT_EQ(Effects(), c.calls);
    c.check();
  }
}

TEST_F(GimmickHitHandlerTest, AFlipEntersShowOnlyForOneAndHideOtherwise) {
  struct Case {
    int32_t value;
    V state;
  };
  for (const Case c : {Case{1, V::GimmickShow}, Case{0, V::GimmickHide}, Case{2, V::GimmickHide}}) {
    SCOPED_TRACE(c.value);
    // Clears the state left by the previous value, so that the state found below comes from this
    // flip.
    ViewAt(2, 1)->ResetInfo();
    BFBlockEvent* e = Snap(2, 1);
    e->Value01 = c.value;
    // Built by hand instead of with Play, which would run on until idle and miss the state just
    // after the flip.
    auto* r = Make<GimmickFlipButterFlyEvent>();
    r->Set(e);
    Submit(r);
    // Started, then the first update flips.
    Frames(2);
    EXPECT_EQ(ViewAt(2, 1)->CurrentStateType(), c.state);
    ASSERT_GE(FramesUntilIdle(), 0);
  }
}

TEST_F(GimmickHitHandlerTest, AThreeByThreeLightCrossFadesFromItsOldPlate) {
  // The fixture has already built its usual board, so that presentation is dropped before another
  // one is made.
  present.reset();
  UseScreenBoard("$Light3x3 & &\n& & &\n& & &");
  // The view holds 1 and the record 3, and the effect must name both as "1->3". The old value
  // therefore has to be read before the view takes the new one.
  ViewAt(0, 0)->Value01 = 1;
  BFBlockEvent* e = Snap(0, 0);
  e->Value01 = 3;
  Play<GimmickChangeTypeLight3x3Event>(e);
  EXPECT_EQ(Effects(), Calls{fmt::format("LightTween {} 1->3", UidAt(0, 0))});
  EXPECT_EQ(ViewAt(0, 0)->Value01, 3);
}

TEST_F(GimmickHitHandlerTest, ABombBlastsOnceOnItsFirstUpdateShakesTheBoardAndEndsTheFrameAfter) {
  struct Case {
    const char* name;
    std::function<BFRenderEvent*()> make;
    std::string blast;
  };
  const Case cases[] = {
      {"wing bomb",
       [&] {
         auto* r = Make<ProcessGimmickWingBombEvent>();
         r->Set(Snap(2, 3));
         return r;
       },
       fmt::format("Blast {}", static_cast<int>(BFGimmickBlast::WingBomb))},
      {"stripe bomb",
       [&] {
         auto* r = Make<ProcessGimmickStripeBombEvent>();
         r->Set(Snap(2, 3));
         return r;
       },
       "Boom"},
      {"big bomb",
       [&] {
         auto* r = Make<ProcessGimmickBigBombEvent>();
         r->Set(Snap(2, 3));
         return r;
       },
       "Boom ext"},
      {"diamond bomb",
       [&] {
         auto* r = Make<ProcessGimmickDiamondBombEvent>();
         r->Set(Snap(2, 3), false);
         return r;
       },
       fmt::format("Blast {}", static_cast<int>(BFGimmickBlast::DiamondBomb))},
      {"large diamond bomb",
       [&] {
         auto* r = Make<ProcessGimmickDiamondBombEvent>();
         r->Set(Snap(2, 3), true);
         return r;
       },
       fmt::format("Blast {}", static_cast<int>(BFGimmickBlast::DiamondBombLarge))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    present->Effects.Calls.clear();
    // Clears the pushes left by the previous bomb, so the check below counts those of this blast
    // alone.
    for (const auto& w : present->Widgets.Made) w->Pushes = 0;
    Submit(c.make());
    // One frame at a time: the first starts the handler, the second blasts and the third releases
    // it.
    Frames(1);
    EXPECT_TRUE(Effects().empty()) << "nothing at the start";
    Frames(1);
    EXPECT_EQ(Effects(), (Calls{c.blast, "Quake"}));
    EXPECT_GT(WidgetAt(2, 2)->Pushes, 0) << "the wave pushes the neighbours";
    Frames(1);
    EXPECT_TRUE(present->Render.Running().empty()) << "released the frame after the blast";
    ASSERT_GE(FramesUntilIdle(), 0) << "the pushed blocks settle";
    // Plays on after everything has settled, to show that the blast and the shake are not
    // repeated.
    Frames(10);
    EXPECT_EQ(Effects().size(), 2u);
  }
}

}  // namespace
}  // namespace handlers_test
