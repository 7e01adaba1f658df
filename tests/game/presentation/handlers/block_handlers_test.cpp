// The handlers of a turn's commonest records, on a small board with recording widgets: which
// views go, move and change, which effects and sounds are asked for, and when each ends.
#include "tests/game/presentation/handlers/handler_fixture.h"

#include "game/pipeline/block_view_move_states.h"
#include "game/pipeline/gimmick_view_states.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/rules/model/board_block.h"
#include "game/rules/records/render_events.h"
#include "game/rules/records/special_events.h"

#include <cmath>

namespace handlers_test {
namespace {

using S = IngameSoundKind;

// Allows 0.01 on each axis, because moved widgets reach their places through float arithmetic and
// need not match a cell position bit for bit.
bool Near(engine::Vector2 a, engine::Vector2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

// Puts one varied block at (0, 0) and a plain green one at (1, 0) in the same list, so each case
// shows that dropping the first entry leaves the second one's destroy and sound intact.
TEST_F(HandlerTest, ADestroyListDropsBareRainbowsAndGiftBoxesAndSoundsOnceForAPlainBlock) {
  struct Case {
    const char* code;
    bool keepRainbow;
    bool destroyed;
    bool sound;
  };
  // The rainbow "Rr" appears twice because the list's flag decides its fate: it stays with
  // keepRainbow false and goes with true. "R+j" loses only its cover, so the block under it stays.
  const Case cases[] = {
      {"R", false, true, true},          {"Rr", false, false, false}, {"Rr", true, true, false},
      {"$GiftBox", false, false, false}, {"Rx", false, true, true},   {"R+j", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    present.reset();
    // Each line of the text is a row and each word a column, so the block under test is at (0, 0),
    // G at (1, 0), Y at (0, 1) and B at (1, 1).
    UseBoard(fmt::format("{} G\nY B", c.code).c_str());
    auto* record = Make<BlockDestroyListEvent>();
    BFBlockEvent* hit = Snap(0, 0);
    // The hit took the cover's last point.
    hit->PropHP = 0;
    record->Set({hit, Snap(1, 0)}, c.keepRainbow);
    // Read while both snapshots are out of the pool. Afterwards a leaked one would leave the count
    // below pooled + 2, and one returned twice would push it above.
    const int32_t pooled = BFBlockEvent::PoolCount();
    Submit(record);
    // Cleared after the submit, so the count below covers only the sounds played while the frames
    // run.
    present->Sound.Played.clear();
    ASSERT_GE(FramesUntilIdle(), 0);
    EXPECT_EQ(!ViewAt(0, 0)->IsVisible(), c.destroyed);
    EXPECT_FALSE(ViewAt(1, 0)->IsVisible());
    // G is plain in each case, so one sound is due even when the first entry is dropped. With "R"
    // two plain blocks are destroyed and there is still one sound.
    EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), S::Block_Destroy), 1) << "one sound for the list";
    // Every snapshot went back once, dropped entries included.
    EXPECT_EQ(present->Render.OwnedSnapshotCount(), 0);
    EXPECT_EQ(BFBlockEvent::PoolCount(), pooled + 2);
  }
}

// Runs the same bomb through a destroy list twice, with only the snapshot's merged flag changed.
// The explosion is asked for both times, but the view is hidden only when the flag is set.
TEST_F(HandlerTest, ACandyBombStaysForItsSecondBlastUnlessItsDestroyIsForced) {
  for (const bool merged : {false, true}) {
    SCOPED_TRACE(merged);
    present.reset();
    UseBoard("Rc G\nY B");
    auto* record = Make<BlockDestroyListEvent>();
    BFBlockEvent* bomb = Snap(0, 0);
    bomb->SetMerged(merged);
    record->Set({bomb}, false);
    Submit(record);
    ASSERT_GE(FramesUntilIdle(), 0);
    EXPECT_EQ(present->Effects.Count("Destroyed"), 1) << "its explosion plays either way";
    EXPECT_EQ(ViewAt(0, 0)->IsVisible(), !merged);
    // Applies only to the bomb that stays: a pending destroy left on its view would mark it as
    // going although it is still in play.
    if (!merged) {
      EXPECT_FALSE(ViewAt(0, 0)->DestroyPending) << "a bomb that stays is pushed by the next blast";
    }
  }
}

// Hits two covered blocks and no bare one, so nothing in the list gives a reason for the destroy
// sound.
TEST_F(HandlerTest, ACoveredOnlyDestroyListPlaysNoDestroySoundAndKeepsTheBlockUncovered) {
  UseBoard("R+j G+m\nY B");
  auto* record = Make<BlockDestroyListEvent>();
  BFBlockEvent* jelly = Snap(0, 0);
  // The two covers keep their points in different fields, PropHP for the jelly and PropExtHP for
  // the cement. At 0 the handler clears the matching field of the view, Prop or PropExt, and
  // leaves the block.
  jelly->PropHP = 0;
  BFBlockEvent* cement = Snap(1, 0);
  cement->PropExtHP = 0;
  record->Set({jelly, cement}, false);
  Submit(record);
  ASSERT_GE(FramesUntilIdle(), 0);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(ViewAt(0, 0)->IsVisible());
  EXPECT_EQ(ViewAt(0, 0)->Prop, BlockPropKind::None);
  EXPECT_EQ(ViewAt(1, 0)->PropExt, BlockPropExtKind::None);
}

TEST_F(HandlerTest, MatchedDestroysPlayAtTheirDelayAndTheComboPicksTheSound) {
  // Combo 0 gives the plain destroy sound, 1 and 5 the sound of their own number, and 9 the same
  // sound as 6, because the series stops there.
  const std::pair<int32_t, S> combos[] = {{0, S::Block_Destroy},
                                          {1, S::Block_Combo01},
                                          {5, S::Block_Combo05},
                                          {6, S::Block_Combo06},
                                          {9, S::Block_Combo06}};
  for (const auto& [combo, sound] : combos) {
    SCOPED_TRACE(combo);
    present.reset();
    UseBoard("R R R\nG Y B");
    // The handler picks its sound from the play state, so the combo has to be in place before the
    // record runs.
    playState.ComboCount = combo;
    auto* record = Make<MatchedBlockDestroyListEvent>();
    // Only the third snapshot carries a delay. The first two are due at once, which lets one
    // record show both timings.
    record->Set({Snap(0, 0), Snap(1, 0), Snap(2, 0, 0.3f)});
    Submit(record);
    Frames(2);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Sounds()[0], sound);
    // All three match effects are asked for within the first two frames, although the third view
    // is still visible then.
    EXPECT_EQ(present->Effects.Count("Match "), 3);
    EXPECT_FALSE(ViewAt(0, 0)->IsVisible());
    EXPECT_TRUE(ViewAt(2, 0)->IsVisible()) << "its destroy waits 0.3 s";
    const int32_t frames = FramesUntilIdle();
    EXPECT_FALSE(ViewAt(2, 0)->IsVisible());
    // It ends right after the last destroy: 0.3 s of destroy clock, give or take a frame.
    EXPECT_NEAR((frames + 2) * kFrame, 0.3f, 3 * kFrame);
  }
}

// Checks the order of a merge into a special block: the maker changes its kind on the first frame,
// the side blocks fly in and vanish, and only then comes the flash.
TEST_F(HandlerTest, AMatchMakingASpecialFliesTheOthersIntoTheMakerWhichShowsTheNewKind) {
  UseBoard("R R R\nG Y B");
  // All three snapshots get this descriptor. Its Uid is the maker's, so the side blocks carry the
  // identity of the block they fly into.
  BlockDescriptor made;
  made.Uid = UidAt(1, 0);
  made.Color = BlockColor::Red;
  made.Kind = BlockKind::StripeX;
  auto* record = Make<MatchedBlockDestroyListEvent>();
  BFBlockEvent* maker = Snap(1, 0);
  maker->SetBecomesSpecial(true);
  maker->SetDescriptor(made);
  BFBlockEvent* left = Snap(0, 0);
  BFBlockEvent* right = Snap(2, 0);
  // Marking the side blocks as match origins sends them into the flying state in place of an
  // ordinary explosion.
  for (BFBlockEvent* e : {left, right}) {
    e->SetDescriptor(made);
    e->SetMatchOrigin(true);
  }
  record->Set({left, maker, right});
  Submit(record);
  Frames(1);
  EXPECT_EQ(ViewAt(1, 0)->Kind, BlockKind::StripeX);
  EXPECT_EQ(ViewAt(0, 0)->CurrentStateType(), BFBlockViewStateType::MakeSpecialBlock);
  // Match origins show no explosion of their own.
  EXPECT_EQ(present->Effects.Count("Destroyed"), 0);
  // The flight lasts the start delay plus the move time. Three more frames cover the rounding down
  // in the cast and the frame on which the views are hidden.
  const float wait = properties.m_MakeSpecialBlockStartDelayTime + properties.m_MakeSpecialBlockMoveTime;
  Frames(static_cast<int32_t>(wait / kFrame) + 3);
  EXPECT_FALSE(ViewAt(0, 0)->IsVisible());
  EXPECT_FALSE(ViewAt(2, 0)->IsVisible());
  EXPECT_TRUE(ViewAt(1, 0)->IsVisible());
  EXPECT_TRUE(Near(WidgetAt(0, 0)->Position, present->CellPosition(1, 0))) << "it flew into the maker";
  // Once they are in, the maker flashes once with its sound.
  EXPECT_EQ(present->Effects.Count("MadeSpecial"), 1);
  EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), S::Block_MakeSpecialBlock), 1);
}

TEST_F(HandlerTest, ACandyBombSwellsBeforeItsBlastUnlessItGoesOffAtOnce) {
  for (const bool instant : {false, true}) {
    SCOPED_TRACE(instant);
    present.reset();
    UseBoard("R G B\nY B R");
    // The kind is changed on the board before Snap is called, so that the snapshot is taken from a
    // candy bomb and not from the plain G of the text.
    board.GetBlock(1, 0)->Kind = BlockKind::CandyBomb;
    auto* param = ViewAt(1, 0)->GetStateParam<BombExtViewStateParam>();
    // Set before the submit, so that BombTween one frame later shows what the handler did: true
    // for the swelling bomb, false for the instant one.
    param->Set(false, false);
    auto* record = Make<ProcessCandyBombEvent>();
    record->Set(Snap(1, 0), instant);
    Submit(record);
    Frames(1);
    EXPECT_EQ(param->BombTween, !instant) << "the bomb's view took its swell";
    EXPECT_EQ(present->Effects.Count("Boom"), 1);
  }
}

// Separates the two halves of a swap: the registry changes cells on the first frame, while the
// widgets take the whole move time to follow.
TEST_F(HandlerTest, ASwapMovesBothWidgetsAndTheRegistryAndHoldsTheTurnUntilTheyArrive) {
  UseBoard("R G\nY B");
  // The blocks are followed by Uid, because once the swap starts a lookup by cell gives the other
  // block.
  const uint32_t a = UidAt(0, 0), b = UidAt(1, 0);
  auto* record = Make<SwapSuccessEvent>();
  record->Set(a, b);
  Submit(record);
  Frames(1);
  EXPECT_EQ(present->Views.GetViewAtCell(1, 0)->Uid, a);
  EXPECT_EQ(present->Views.GetViewAtCell(0, 0)->Uid, b);
  // With the frame above this makes four, so the widget must be strictly between the two cells.
  // The same four are added back when the total time is checked.
  Frames(3);
  const engine::Vector2 mid = present->Widget(a)->Position;
  EXPECT_GT(mid.x, present->CellPosition(0, 0).x);
  EXPECT_LT(mid.x, present->CellPosition(1, 0).x);
  const int32_t frames = FramesUntilIdle();
  EXPECT_NEAR((frames + 4) * kFrame, properties.m_BlockSwapMoveTime, 2 * kFrame);
  EXPECT_TRUE(Near(present->Widget(a)->Position, present->CellPosition(1, 0)));
  EXPECT_TRUE(Near(present->Widget(b)->Position, present->CellPosition(0, 0)));
  // Only the leading block swells, and both end at full size.
  EXPECT_GT(present->Widget(a)->MaxScale, 1.0f);
  EXPECT_EQ(present->Widget(b)->MaxScale, 1.0f);
  EXPECT_EQ(present->Widget(a)->ScaleNow, 1.0f);
  EXPECT_EQ(Sounds(), std::vector<S>{S::Common_SwapSuccess});
  EXPECT_EQ(Effects(), std::vector<std::string>{fmt::format("SwapMove {:.2f}", properties.m_BlockSwapMoveTime)});
}

// Submits three records that each name a Uid without a view, as the second block of the swap, the
// first of the failed swap and the second of the merge. None may wait, make a sound or move the
// block that does exist.
TEST_F(HandlerTest, SwapsAndMergesWithAMissingViewEndAtOnceAndShowNothing) {
  UseBoard("Rx Gy\nY B");
  const uint32_t a = UidAt(0, 0);
  auto* swap = Make<SwapSuccessEvent>();
  swap->Set(a, 4242);
  Submit(swap);
  auto* failed = Make<SwapFailedEvent>();
  failed->Set(4242, a);
  Submit(failed);
  auto* merge = Make<MergeSuccessEvent>();
  BFBlockEvent* ghost = Snap(1, 0);
  // The snapshot comes from a real block and only its Uid is replaced, so the missing view is the
  // one thing wrong with the merge.
  ghost->SetUid(4242);
  merge->Set(Snap(0, 0), ghost, 0.0f);
  Submit(merge);
  EXPECT_LE(FramesUntilIdle(), 2);
  EXPECT_TRUE(Effects().empty());
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(ViewAt(0, 0)->IsVisible());
  // The registry still gives a for its old cell, so the swap did not move one block when its
  // partner was missing.
  EXPECT_EQ(present->Views.GetViewAtCell(0, 0)->Uid, a);
}

// A failed swap works through Lean, an offset kept apart from Position, so the widgets can tilt
// and return without leaving their cells in the registry.
TEST_F(HandlerTest, AFailedSwapLeansTowardThePartnerAndLeavesTheCells) {
  UseBoard("R G\nY B");
  const uint32_t a = UidAt(0, 0), b = UidAt(0, 1);
  auto* record = Make<SwapFailedEvent>();
  record->Set(a, b);
  Submit(record);
  Frames(2);
  // The partner is one row down; the widget's y grows upwards.
  EXPECT_FLOAT_EQ(present->Widget(a)->Lean.y, -properties.m_BlockSwapFailedMoveFactor);
  EXPECT_FLOAT_EQ(present->Widget(b)->Lean.y, properties.m_BlockSwapFailedMoveFactor);
  const int32_t frames = FramesUntilIdle();
  EXPECT_NEAR((frames + 2) * kFrame, properties.m_BlockSwapFailedMoveTime, 2 * kFrame);
  EXPECT_EQ(present->Views.GetViewAtCell(0, 0)->Uid, a);
  EXPECT_TRUE(Near(present->Widget(a)->Lean, {0, 0}));
  EXPECT_EQ(Sounds(), std::vector<S>{S::Common_WrongSwap});
  // The effect is given half of the failed move time, whereas the handler holds the turn for the
  // full time.
  EXPECT_EQ(Effects(),
            std::vector<std::string>{fmt::format("SwapMove {:.2f}", properties.m_BlockSwapFailedMoveTime * 0.5f)});
}

TEST_F(HandlerTest, AReservedSwapNudgesOnlyWhenAskedAndItsLaterSuccessJumpsTheWidgets) {
  UseBoard("R G\nY B");
  const uint32_t a = UidAt(0, 0), b = UidAt(1, 0);
  // The quiet form comes first, while nothing has leaned or sounded yet, so the empty results
  // below can only be its own.
  auto* quiet = Make<ReserveSwapEvent>();
  quiet->Set(a, b, false);
  Submit(quiet);
  ASSERT_GE(FramesUntilIdle(), 0);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(Near(present->Widget(a)->Lean, {0, 0}));

  auto* nudge = Make<ReserveSwapEvent>();
  nudge->Set(a, b, true);
  Submit(nudge);
  ASSERT_GE(FramesUntilIdle(), 0);
  // The lean is still there once the board is idle: a nudged pair stays tilted until a later
  // record settles it.
  EXPECT_FLOAT_EQ(present->Widget(a)->Lean.x, properties.m_BlockSwapReserveMoveFactor);
  EXPECT_EQ(Sounds(), std::vector<S>{S::Common_WrongSwap});

  // The success has to clear the lean left by the nudge as well as change cells, or the widget
  // would rest beside its new cell. Both happen within one frame.
  auto* done = Make<ReserveSwapSuccessEvent>();
  done->Set(a, b);
  Submit(done);
  Frames(1);
  EXPECT_TRUE(Near(present->Widget(a)->Position, present->CellPosition(1, 0)));
  EXPECT_TRUE(Near(present->Widget(a)->Lean, {0, 0}));
  EXPECT_EQ(present->Views.GetViewAtCell(0, 0)->Uid, b);
}

// Both pairs move in the same way and get the same completion effect. Only what is left at the end
// differs: two line decreasers stay on exchanged cells, the stripes are hidden.
TEST_F(HandlerTest, AMergeKeepsTwoLineDecreasersOnSwappedCellsAndHidesAnyOtherPair) {
  struct Case {
    const char* board;
    bool kept;
    BlockKind first, second;
  };
  const Case cases[] = {
      {"$LineDecreaserMatch $LineDecreaserMatch\nY B", true, BlockKind::G_LineDecreaserMatch,
       BlockKind::G_LineDecreaserMatch},
      {"Rx Gy\nY B", false, BlockKind::StripeX, BlockKind::StripeY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    present.reset();
    UseBoard(c.board);
    const uint32_t a = UidAt(0, 0), b = UidAt(1, 0);
    auto* record = Make<MergeSuccessEvent>();
    record->Set(Snap(0, 0), Snap(1, 0), 0.0f);
    Submit(record);
    Frames(2);
    EXPECT_TRUE(present->Views.FindByUid(a)->IsVisible()) << "still moving";
    ASSERT_GE(FramesUntilIdle(), 0);
    // Looked up by Uid and not by cell, since a kept pair has changed places by now.
    EXPECT_EQ(present->Views.FindByUid(a)->IsVisible(), c.kept);
    EXPECT_EQ(present->Views.FindByUid(b)->IsVisible(), c.kept);
    if (c.kept) {
      EXPECT_EQ(present->Views.GetViewAtCell(1, 0)->Uid, a);
      EXPECT_EQ(present->Views.GetViewAtCell(0, 0)->Uid, b);
    }
    EXPECT_EQ(present->Effects.Count("MergeComplete h=true first=true"), 1);
  }
}

TEST_F(HandlerTest, AFallMovesEachWidgetAlongItsPathAndGivesARefilledBlockItsView) {
  UseBoard("R G\nY B\n. O");
  // The red block falls from row 0 to row 2 over two steps; a new block enters above it.
  auto* record = Make<FullStepDownDirectEvent>();
  BlockMovePath* fall = record->NextPath();
  BFBlockEvent* red = Snap(0, 0);
  // The snapshot holds the cell where the block ends, while the step below holds both ends of the
  // movement. The registry takes the end cell at the start, as the check on (0, 2) after one frame
  // shows.
  red->SetPosition({0, 2});
  fall->SetBlock(red);
  // The first two numbers are the first and last step, so 0 to 1 spreads the two rows over two
  // turns. The refill below has 1 to 1 and waits through step 0 at (0, -1), one row above the
  // board.
  fall->CopySteps({BFBlockFallStep{0, 1, {0, 0}, {0, 2}}});
  BlockMovePath* refill = record->NextPath();
  BFBoardBlock fresh;
  fresh.Uid = 99;
  fresh.Color = BlockColor::Purple;
  fresh.Kind = BlockKind::Normal;
  // This block is not on the board and Uid 99 has no view yet, so the handler has to provide one
  // when the fall starts.
  BFBlockEvent* born = BFBlockEvent::Create(&fresh, 0.0f);
  born->SetPosition({0, 0});
  refill->SetBlock(born);
  refill->CopySteps({BFBlockFallStep{1, 1, {0, -1}, {0, 0}}});
  // Read before the submit, because after it cell (0, 0) belongs to the refill and the lookup
  // would give another block.
  const uint32_t uid = UidAt(0, 0);
  Submit(record);
  Frames(1);
  ASSERT_NE(present->Widget(99), nullptr) << "the refilled block got a view";
  EXPECT_EQ(present->Views.GetViewAtCell(0, 2)->Uid, uid);
  // The freeze, then most of the first step.
  Frames(static_cast<int32_t>(
      (properties.m_BlockFulldownstepFreezeTime + 0.7f * properties.m_BlockFulldownstepMoveSecondPerTurn) / kFrame));
  // Widget y grows upwards, so a block on its way down has a y below that of row 0 and above that
  // of row 2.
  const float y = present->Widget(uid)->Position.y;
  EXPECT_LT(y, present->CellPosition(0, 0).y);
  EXPECT_GT(y, present->CellPosition(0, 2).y);
  EXPECT_TRUE(Near(present->Widget(99)->Position, present->CellPosition(0, -1))) << "waits for its step";
  ASSERT_GE(FramesUntilIdle(), 0);
  EXPECT_TRUE(Near(present->Widget(uid)->Position, present->CellPosition(0, 2)));
  EXPECT_TRUE(Near(present->Widget(99)->Position, present->CellPosition(0, 0)));
  EXPECT_TRUE(present->Widget(99)->Visible);
  EXPECT_EQ(present->Widget(99)->Color, BlockColor::Purple);
}

TEST_F(HandlerTest, AFallOutsideTheWindowPlaysOutUnseenAndTheTurnDoesNotWaitForever) {
  UseBoard("R G\nY B\nP O");
  // Only the top two rows are in play; the third waits for the next round.
  board.SetWindow(board.MinX(), board.MaxX(), board.MinY(), 2);
  auto* record = Make<FullStepDownDirectEvent>();
  BFBlockEvent* below = Snap(0, 2);
  below->SetPosition({1, 2});
  record->NextPath()->SetBlock(below);
  // Both ends of the move are on row 2, so the block is out of the window for the whole fall.
  record->GetPath(0)->CopySteps({BFBlockFallStep{0, 0, {0, 2}, {1, 2}}});
  Submit(record);
  EXPECT_GE(FramesUntilIdle(), 0) << "a hidden falling view held the board";
  EXPECT_FALSE(ViewAt(0, 2)->IsVisible());
  // The view must also have left its falling state, since a hidden view still in it would keep the
  // turn waiting.
  EXPECT_EQ(ViewAt(0, 2)->CurrentStateType(), BFBlockViewStateType::None);
}

// With the animation off there is no freeze or step to wait for, so one frame is enough to put the
// red block on its new cell.
TEST_F(HandlerTest, WithoutBlockAnimationAFallPlacesAtOnceAndAnUnusableBlockIsHidden) {
  properties.m_UseBlockAnimation = false;
  UseBoard("R G\nY B");
  auto* record = Make<FullStepDownDirectEvent>();
  BFBlockEvent* red = Snap(0, 0);
  red->SetPosition({0, 1});
  record->NextPath()->SetBlock(red);
  record->GetPath(0)->CopySteps({BFBlockFallStep{0, 0, {0, 0}, {0, 1}}});
  BFBlockEvent* gone = Snap(1, 0);
  // Only the snapshot becomes unusable and the board's block keeps its colour, so the view is
  // hidden on the record's word. Its path starts and ends on the same cell, which rules out
  // movement as the cause.
  gone->SetColor(BlockColor::Unusable);
  record->NextPath()->SetBlock(gone);
  record->GetPath(1)->CopySteps({BFBlockFallStep{0, 0, {1, 0}, {1, 0}}});
  Submit(record);
  Frames(1);
  EXPECT_TRUE(Near(WidgetAt(0, 0)->Position, present->CellPosition(0, 1)));
  EXPECT_FALSE(ViewAt(1, 0)->IsVisible());
  EXPECT_GE(FramesUntilIdle(), 0);
}

TEST_F(HandlerTest, AChangedBlockShowsItsNewKindAndTheMadeCellsFlash) {
  UseBoard("R R R\nG Y B");
  auto* change = Make<ChangeBlockTypeEvent>();
  // The new kind is written to the snapshot alone. The handler has to carry it to both the view
  // and the widget, which are checked separately.
  BFBlockEvent* e = Snap(1, 0);
  e->SetKind(BlockKind::Diagonal);
  change->Set(e);
  Submit(change);
  auto* flash = Make<MakeSpecialBlockEvent>();
  MatchResult result;
  // The made block and the two other cells each flash, which gives the three MakeSpecialCell
  // effects. The single sound belongs to the flash, as the kind change is silent.
  result.Set(Snap(1, 0), {}, {{0, 0}, {2, 0}});
  flash->Results.push_back(result);
  Submit(flash);
  ASSERT_GE(FramesUntilIdle(), 0);
  EXPECT_EQ(ViewAt(1, 0)->Kind, BlockKind::Diagonal);
  EXPECT_EQ(WidgetAt(1, 0)->Kind, BlockKind::Diagonal);
  EXPECT_EQ(Sounds(), std::vector<S>{S::Block_MakeSpecialBlock});
  EXPECT_EQ(present->Effects.Count("MakeSpecialCell"), 3);
}

}  // namespace
}  // namespace handlers_test
