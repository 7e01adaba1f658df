/*
 * Checks the text notation for boards in both directions: Parse fills a board from rows of cell
 * codes, and Print or CellCode turns a board back into text. A code starts with the block, and
 * suffixes add overlays, hit points, walls, layers or supply, so one code can set fields on both
 * the block record and the cell record. The tests read single fields, compare a board with its
 * reprinted twin, and check that loose spacing settles into one printed form. Text that cannot be
 * read must fail with a message that points at the problem.
 */
#include "game/rules/model/board_text.h"
#include "board_fixture.h"

#include <gtest/gtest.h>

namespace {

// Rows may be indented and unevenly spaced, since blanks only separate codes. GetBlock takes
// column, then row, so GetBlock(0, 1) is the "Bx" that opens the second row.
TEST(BoardTextTest, ReadsEveryPartOfACode) {
  auto board = MakeBoard(R"(
    R             G+j   $Duck2x2  &
    Bx            Y|    &         &
    $Chocolate:2  .@j   #         O^
    Jr+m2         $Balloon=P_  [OnlyProp]+w  K$WingBomb@i3
  )");
  ASSERT_EQ(board->Width(), 4);
  ASSERT_EQ(board->Height(), 4);
  EXPECT_EQ(board->RowsPerRound(), 4);
  const BFBoardBlock* b = board->GetBlock(1, 0);
  EXPECT_EQ(b->Color, BlockColor::Green);
  EXPECT_EQ(b->Prop, BlockPropKind::Jelly);
  EXPECT_EQ(b->PropHP, 1);
  EXPECT_EQ(board->GetBlock(0, 1)->Kind, BlockKind::StripeX);
  EXPECT_EQ(board->GetBlock(0, 1)->Color, BlockColor::Sky);
  EXPECT_EQ(board->GetCell(1, 1)->Walls, CellWallKind::LeftRight);
  const BFBoardBlock* duck = board->GetBlock(2, 0);
  EXPECT_EQ(duck->Kind, BlockKind::G_Duck2x2);
  EXPECT_EQ(duck->Color, BlockColor::Gimmick);
  // A 2x2 gimmick covers four cells: the owner and three '&' cells. The owner lists those three,
  // and each of them should lead back through ParentUid.
  EXPECT_EQ(duck->LinkedUidCount(), 3);
  EXPECT_EQ(board->GetBlock(3, 1)->ParentUid, duck->Uid);
  EXPECT_EQ(board->GetBlock(0, 2)->GimmickHP, 2);
  EXPECT_EQ(board->GetBlock(0, 2)->GimmickHPInit, 2);
  EXPECT_EQ(board->GetBlock(1, 2)->Color, BlockColor::Empty);
  EXPECT_EQ(board->GetCell(1, 2)->Layer, CellLayerKind::Jam);
  // A '#' is recorded twice, as an unusable cell and as a block with the Unusable colour.
  EXPECT_EQ(board->GetCell(2, 2)->Usable, CellUsableKind::Unusable);
  EXPECT_EQ(board->GetBlock(2, 2)->Color, BlockColor::Unusable);
  EXPECT_EQ(board->GetCell(3, 2)->SupplyType, CellSupplyType::Normal);
  EXPECT_EQ(board->GetCell(3, 2)->Usable, CellUsableKind::Usable);
  const BFBoardBlock* rainbow = board->GetBlock(0, 3);
  EXPECT_EQ(rainbow->Kind, BlockKind::CandyRainbow);
  EXPECT_EQ(rainbow->PropExt, BlockPropExtKind::Cement);
  EXPECT_EQ(rainbow->PropExtHP, 2);
  const BFBoardBlock* balloon = board->GetBlock(1, 3);
  // The colour after '=' is read through GetMatchColor.
  EXPECT_EQ(balloon->GetMatchColor(), BlockColor::Purple);
  EXPECT_EQ(board->GetCell(1, 3)->Walls, CellWallKind::TopBottom);
  EXPECT_EQ(board->GetBlock(2, 3)->Color, BlockColor::OnlyProp);
  EXPECT_EQ(board->GetBlock(2, 3)->Prop, BlockPropKind::SpiderWeb);
  const BFBoardBlock* bomb = board->GetBlock(3, 3);
  EXPECT_EQ(bomb->Color, BlockColor::Black);
  EXPECT_EQ(bomb->Kind, BlockKind::G_WingBomb);
  EXPECT_EQ(board->GetCell(3, 3)->Layer, CellLayerKind::Ice);
  EXPECT_EQ(board->GetCell(3, 3)->LayerHP, 3);
}

TEST(BoardTextTest, PrintParseRoundTrip) {
  // Already in printed form: each column is as wide as its longest code, here "$Chocolate:2" in
  // the first, and rows carry no trailing blanks. Any other spacing would fail the exact
  // comparison below.
  const char* text =
      "R            G+j $Duck2x2 &\n"
      "Bx           Y|  &        &\n"
      "$Chocolate:2 .@j #@p      O^\n"
      "Jr+m2        H|_ .        [Temp02]d+b3\n"
      "$Light3x3    &   &        $Balloon=R+c\n"
      "&            &   &        Sf@g2\n"
      "&            &   &        $Frog:0\n";
  auto board = MakeBoard(text);
  EXPECT_EQ(BFBoardText::Print(*board), text);
  // The printed text rebuilds an identical board.
  auto again = MakeBoard(BFBoardText::Print(*board));
  for (int32_t i = 0; i < board->BlockCount(); ++i) {
    const BFBoardBlock* a = board->GetBlockAt(i);
    const BFBoardBlock* b = again->GetBlockAt(i);
    SCOPED_TRACE(a->Position.ToString());
    EXPECT_EQ(a->Color, b->Color);
    EXPECT_EQ(a->Kind, b->Kind);
    EXPECT_EQ(a->Prop, b->Prop);
    EXPECT_EQ(a->PropExt, b->PropExt);
    EXPECT_EQ(a->GimmickHP, b->GimmickHP);
    EXPECT_EQ(a->PropHP, b->PropHP);
    EXPECT_EQ(a->Value01Init, b->Value01Init);
    // Comparable across two boards because both number their blocks in the same grid order.
    EXPECT_EQ(a->ParentUid, b->ParentUid);
    EXPECT_EQ(board->GetCellAt(i)->Walls, again->GetCellAt(i)->Walls);
    EXPECT_EQ(board->GetCellAt(i)->Layer, again->GetCellAt(i)->Layer);
    EXPECT_EQ(board->GetCellAt(i)->LayerHP, again->GetCellAt(i)->LayerHP);
    EXPECT_EQ(board->GetCellAt(i)->Usable, again->GetCellAt(i)->Usable);
  }
}

TEST(BoardTextTest, CanonicalFormOfLooseText) {
  // Any spacing; a pipe makes its block a hole; modifiers in any order.
  auto board = MakeBoard("\n\n  R   G@p\n R_|+j2   .\n\n");
  // The pipe layer changes G to '#'. Overlays are printed before walls and '|' before '_', so
  // "R_|+j2" becomes "R+j2|_", whose six characters set the width of the first column.
  EXPECT_EQ(BFBoardText::Print(*board), "R      #@p\nR+j2|_ .\n");
}

// Each message is matched by a fragment only. Lines and columns count from 1, and columns count
// codes rather than characters: Q in "R Q" is the third character but column 2. G_End is a range
// marker, so "$End" is refused like an unknown name.
TEST(BoardTextTest, MalformedTextIsRefusedWithItsPosition) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "no rows"},
      {"R G\nR\n", "line 2"},
      {"R Q", "column 2"},
      {"R $Dragon", "unknown gimmick 'Dragon'"},
      {"R $End", "unknown gimmick 'End'"},
      {"R+z", "overlay"},
      {"R@z", "layer"},
      {"R:x", "hit points"},
      {"R=G", "colour-bearing"},
      {"[Purple", "']'"},
      {"[Mauve]", "colour name"},
      {"R R&", "unexpected '&'"},
      {"R &", "not covered"},
      {"$Duck2x2 R\nR R", "write '&'"},
      {"R:99999999", "too large"},
  };
  for (const Case& c : cases) {
    // A new board for each case keeps a failed parse from affecting the next one.
    BFBoardModel board;
    std::string error;
    EXPECT_FALSE(BFBoardText::Parse(c.text, board, &error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
  }
  BFBoardModel board;
  EXPECT_FALSE(BFBoardText::Parse("Q", board));  // no message wanted
}

TEST(BoardTextTest, CodesOfSingleCells) {
  auto board = MakeBoard("Rc Gy\n");
  EXPECT_EQ(BFBoardText::CellCode(*board, 0, 0), "Rc");
  EXPECT_EQ(BFBoardText::CellCode(*board, 1, 0), "Gy");
  // The board has two columns, so column 2 lies outside it and yields "?" instead of a cell code.
  EXPECT_EQ(BFBoardText::CellCode(*board, 2, 0), "?");
  board->MarkBlock(board->GetBlock(0, 0));
  // A marked block prints like an empty cell, so printed text does not show that a mark was set.
  EXPECT_EQ(BFBoardText::CellCode(*board, 0, 0), ".");
}

}  // namespace
