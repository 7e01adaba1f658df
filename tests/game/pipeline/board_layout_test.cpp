// Cell to screen mapping of the board grid.
#include "game/pipeline/board_layout.h"
#include "engine/core/game_object.h"

#include <gtest/gtest.h>

namespace {

// Compares with a tolerance because scaling and halving in floats need not land exactly on the
// whole numbers.
void ExpectNear(engine::Vector2 actual, engine::Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

BFBoardLayout Grid(int32_t w, int32_t h, int32_t cw, int32_t ch) {
  BFBoardLayout layout;
  // Without a node there is no transform, so grid-local and world positions agree and one expected
  // value serves both.
  layout.Initialize(nullptr);
  layout.SetGrid(w, h, cw, ch);
  return layout;
}

TEST(BoardLayout, CentresAndCornersOfANineByNineGrid) {
  const BFBoardLayout layout = Grid(9, 9, 78, 78);
  // The centre cell is 4, so x = 0 gives (0 - 4) * 78 = -312, and y has the opposite sign because
  // rows count downwards. Fractions and cells outside the grid follow the same line: -1 gives
  // -390.
  const struct {
    float x, y;
    engine::Vector2 centre;
  } cases[] = {
      {0, 0, {-312, 312}}, {4, 4, {0, 0}}, {8, 8, {312, -312}}, {0.5f, 0, {-273, 312}}, {-1, 9, {-390, -390}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    ExpectNear(layout.CellToGridLocal(c.x, c.y), c.centre);
    ExpectNear(layout.CellToWorld(c.x, c.y), c.centre);
  }
  // Half a cell left of and above the centre: -312 - 39 = -351.
  ExpectNear(layout.CellToGridCorner(0, 0), {-351, 351});
}

TEST(BoardLayout, AnEvenWidthPutsTheOriginOnACellBorder) {
  // The middle of 8 columns is 3.5, so column 0 lies at -3.5 * 78 = -273. The 9 rows still centre
  // on row 4.
  ExpectNear(Grid(8, 9, 78, 78).CellToGridLocal(0, 3), {-273, 78});
}

TEST(BoardLayout, MultiCellCentres) {
  const BFBoardLayout layout = Grid(9, 9, 78, 78);
  const engine::Vector2 a = layout.CellToWorld(2, 3);
  const engine::Vector2 b = layout.CellToWorld(3, 4);
  ExpectNear(layout.CellToLocal2x2(2, 3), (a + b) * 0.5f);
  ExpectNear(layout.CellToLocal3x3(2, 3), layout.CellToWorld(3, 4));
  ExpectNear(layout.CellToLocalWide(2, 3), (a + layout.CellToWorld(3, 3)) * 0.5f);
  ExpectNear(layout.CellToLocalTall(2, 3), (a + layout.CellToWorld(2, 4)) * 0.5f);
  ExpectNear(layout.CellToLocalForKind(BlockKind::G_Light3x3, 2, 3), layout.CellToLocal3x3(2, 3));
  ExpectNear(layout.CellToLocalForKind(BlockKind::G_Duck2x2, 2, 3), layout.CellToLocal2x2(2, 3));
  ExpectNear(layout.CellToLocalForKind(BlockKind::G_CookieBox2x2, 2, 3), layout.CellToLocal2x2(2, 3));
  ExpectNear(layout.CellToLocalForKind(BlockKind::G_Frog, 2, 3), a);
}

TEST(BoardLayout, DirectionVectorsAreOneCellLongWithYUp) {
  // Width and height differ so that swapped axes would show.
  const BFBoardLayout layout = Grid(9, 9, 78, 60);
  ExpectNear(layout.DirectionVector(3, 2, 3, 3), {0, 60});
  ExpectNear(layout.DirectionVector(4, 3, 3, 3), {78, 0});
  ExpectNear(layout.DirectionVector(3, 3, 3, 3), {0, 0});
  // Target minus origin is (3, 4) with length 5, giving 0.6 and 0.8, each scaled by its own cell
  // size. The same cell twice has no direction and yields zero.
  ExpectNear(layout.DirectionVector(6, 7, 3, 3), {78 * 0.6f, -60 * 0.8f});
}

TEST(BoardLayout, WorldGoesThroughTheBoardNode) {
  engine::GameObject node("Board");
  node.GetTransform()->SetLocalPosition({100, -50, 0});
  node.GetTransform()->SetLocalScale({2, 2, 1});
  BFBoardLayout layout;
  layout.Initialize(node.GetTransform());
  layout.SetGrid(9, 9, 78, 78);
  // Local (-312, 312) is doubled by the scale and then moved by the node's position.
  ExpectNear(layout.CellToWorld(0, 0), {100 - 624, -50 + 624});
  ExpectNear(layout.WorldToGrid(layout.CellToWorld(5, 2)), layout.CellToGridLocal(5, 2));
  // The multi-cell offsets are added in local space, so they scale with the node.
  ExpectNear(layout.CellToLocal3x3(0, 0), layout.CellToWorld(1, 1));
}

}  // namespace
