// Corner masks of the cell overlays and the mushroom joins, read from the block views.
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "overlay_fixture.h"

#include <gmock/gmock.h>

#include <utility>

namespace {

using Masks = std::map<std::pair<int32_t, int32_t>, int32_t>;

TEST_F(OverlayTest, ASingleJellyShowsItsFourCornersAndHidesEveryOtherVertex) {
  UseBoard(
      "R G R G R\n"
      "G R G R G\n"
      "R G R G R\n"
      "G R G R G\n"
      "R G R G+j R\n"
      "G R G R G");
  // A mask has a bit for each of the four cells around the vertex that lacks the jelly: left-top
  // 1, right-top 2, left-bottom 4, right-bottom 8. Vertex (3, 4) has the jelly at its
  // right-bottom, so 15 - 8 = 7 remains.
  EXPECT_EQ(grid.MasksOf(BFOverlayFamily::Jelly), (Masks{{{3, 4}, 7}, {{4, 4}, 11}, {{3, 5}, 13}, {{4, 5}, 14}}));
  EXPECT_TRUE(grid.MasksOf(BFOverlayFamily::Brick).empty());
  EXPECT_EQ(grid.OffGridCalls, 0);

  // The jelly is cleared: the next refresh of its window hides all four corners.
  ViewAt(3, 4)->Prop = BlockPropKind::None;
  // Only the view was changed, not the board's block, so the result shows that the refresh reads
  // the views. The window is larger than the board.
  director.RefreshJellyOverlays(0, 7, 1, 8);
  EXPECT_TRUE(grid.MasksOf(BFOverlayFamily::Jelly).empty());
}

struct SquareCase {
  const char* Name;
  const char* Board;
  BFOverlayFamily Family;
};

TEST_F(OverlayTest, ASquareOfAFeatureShowsTheFullPieceAtItsCentreVertex) {
  // The cases cover the three places a feature can sit: the block's kind, its overlay and its
  // second overlay.
  const SquareCase cases[] = {
      {"brick (block kind)", "$Brick $Brick R\n$Brick $Brick G\nR G R", BFOverlayFamily::Brick},
      {"link brick", "$LinkBrick $LinkBrick R\n$LinkBrick $LinkBrick G\nR G R", BFOverlayFamily::LinkBrick},
      {"chocolate", "$Chocolate $Chocolate R\n$Chocolate $Chocolate G\nR G R", BFOverlayFamily::Chocolate},
      {"cement (second overlay)", "R+m G+m R\nG+m R+m G\nR G R", BFOverlayFamily::Cement},
      {"jelly (overlay)", "R+j G+j R\nG+j R+j G\nR G R", BFOverlayFamily::Jelly},
  };
  for (const SquareCase& c : cases) {
    SCOPED_TRACE(c.Name);
    UseBoard(c.Board);
    const Masks masks = grid.MasksOf(c.Family);
    // Nine vertices touch the square; the centre one has all four cells.
    EXPECT_EQ(masks.size(), 9u);
    // All four cells around the centre have the feature, so no lacking bit is left. The outer
    // corners touch one cell each and match the single-jelly values.
    EXPECT_EQ(masks.at({1, 1}), 0);
    EXPECT_EQ(masks.at({0, 0}), 7);
    EXPECT_EQ(masks.at({2, 2}), 14);
  }
}

TEST_F(OverlayTest, WindowsPastTheBoardEdgeAreSkippedAndTheWindowCheckCountsOutsideCellsAsLacking) {
  UseBoard("$Brick R\nG B");
  // Forget what UseBoard has shown, so the masks below come from this refresh alone.
  grid.Shown.clear();
  director.RefreshBrickOverlays(-3, 4, -3, 4);
  EXPECT_EQ(grid.OffGridCalls, 0);
  EXPECT_EQ(grid.MasksOf(BFOverlayFamily::Brick), (Masks{{{0, 0}, 7}, {{1, 0}, 11}, {{0, 1}, 13}, {{1, 1}, 14}}));

  // The brick at (0, 0) is the left-top cell of vertex (1, 1), so the mask names the other three.
  // Once the window starts at column 1, the checked call counts the brick as lacking too and all
  // four are named.
  EXPECT_EQ(director.KindCornerMask(1, 1, false, BlockKind::G_Brick), CornerMask::RTRBLB);
  board.SetWindow(1, board.MaxX(), board.MinY(), board.MaxY());
  EXPECT_EQ(director.KindCornerMask(1, 1, true, BlockKind::G_Brick), CornerMask::LTRTLBRB);
}

TEST_F(OverlayTest, MushroomsJoinOnlyNeighboursOfTheSameFirstValue) {
  ParseBoard("R $Mushroom R\n$Mushroom $Mushroom $Mushroom\nR $Mushroom G");
  // The values are set between parsing and presenting, because the views are filled from the
  // blocks by Present.
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}, {2, 1}}) board.GetBlock(x, y)->Value01Init = 1;
  board.GetBlock(1, 2)->Value01Init = 2;
  Present();
  // Joined up, left and right, not down (another value): named after its open side.
  EXPECT_EQ(director.MushroomSideMask(1, 1, ViewAt(1, 1), BlockKind::G_Mushroom), SideMask::TLR);
  EXPECT_EQ(ViewAt(1, 1)->BackgroundSides(), 7);
  // The left arm has a mushroom to its right and plain blocks above and below, so a single side
  // joins.
  EXPECT_EQ(ViewAt(0, 1)->BackgroundSides(), static_cast<int32_t>(SideMask::R));
  EXPECT_EQ(ViewAt(1, 0)->BackgroundSides(), static_cast<int32_t>(SideMask::B));
  // The mushroom above it has value 1 against its own 2, so nothing joins although the two touch.
  EXPECT_EQ(ViewAt(1, 2)->BackgroundSides(), 0);
}

TEST_F(OverlayTest, ApplyingASnapshotPushesEveryValueIntoItsViewAndIgnoresUnknownUids) {
  UseBoard("R G\nY B");
  BFBlockView* view = ViewAt(1, 0);
  BFBlockEvent* snapshot = BFBlockEvent::Create(board.GetBlock(1, 0), 0.0f);
  // The numbers differ from one another within each group, so two fields copied crosswise would be
  // noticed.
  snapshot->Color = BlockColor::Gimmick;
  snapshot->Kind = BlockKind::G_Mushroom;
  snapshot->Prop = BlockPropKind::Jelly;
  snapshot->PropExt = BlockPropExtKind::Cement;
  snapshot->ParentUid = 9;
  snapshot->SetHps(3, 2, 1);
  snapshot->Value01Init = 4;
  snapshot->Value02Init = 5;
  snapshot->Value03Init = 6;
  snapshot->Value01 = 7;
  snapshot->Value02 = 8;
  snapshot->Value03 = 9;
  director.ApplyBlockEvent(snapshot);
  EXPECT_EQ(view->Color, BlockColor::Gimmick);
  EXPECT_EQ(view->Kind, BlockKind::G_Mushroom);
  EXPECT_EQ(view->Prop, BlockPropKind::Jelly);
  EXPECT_EQ(view->PropExt, BlockPropExtKind::Cement);
  EXPECT_EQ(view->ParentUid, 9u);
  EXPECT_EQ(std::tuple(view->Hp, view->PropHp, view->PropExtHp), std::tuple(3, 2, 1));
  EXPECT_EQ(std::tuple(view->Value01Init, view->Value02Init, view->Value03Init), std::tuple(4, 5, 6));
  EXPECT_EQ(std::tuple(view->Value01, view->Value02, view->Value03), std::tuple(7, 8, 9));

  // The colour is changed along with the uid, so a snapshot applied to the wrong view would show
  // as red. A null snapshot must be ignored just the same.
  snapshot->Uid = 999;
  snapshot->Color = BlockColor::Red;
  director.ApplyBlockEvent(snapshot);
  director.ApplyBlockEvent(nullptr);
  EXPECT_EQ(view->Color, BlockColor::Gimmick);
  // The snapshot was never handed to a record, so the test returns it to the pool.
  BFBlockEvent::Release(snapshot);
}

}  // namespace
