/*
 * Defines the offset tables of the match shapes, the block each shape makes, and the combinations
 * that need no line. A table holds one list of offsets for each place the anchor cell can take in
 * the shape; the base class tries the lists in the order they are added here. Line2 goes its own
 * way: its lists name only the four neighbours, and AllowsSwap and FindCombinations judge the pair
 * of blocks instead of a run of one colour. A detector from the factory finds nothing until Init
 * has given it a board.
 */
#include "game/rules/model/match_detectors.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"

namespace {

// Black matches make gimmick bombs instead of specials.
std::optional<BlockDescriptor> Descriptor(BlockColor color, BlockKind kind, BlockKind blackKind) {
  BlockDescriptor d;
  // For Black the kind argument is ignored and the result takes the Gimmick colour, so Line4 and
  // Line3 can pass None as kind when they ask for a black result.
  if (color == BlockColor::Black)
    d.Set(BlockColor::Gimmick, blackKind, BlockPropKind::None, BlockPropExtKind::None, 1, 0, 0, 0, 0, 0);
  else
    d.Set(color, kind, BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0, 0, 0);
  return d;
}

}  // namespace

// --- Line2 ---

void BFMatchPatternLine2::BuildOffsets() {
  AddList({{1, 0}});
  AddList({{-1, 0}});
  AddList({{0, -1}});
  AddList({{0, 1}});
}

// Symmetric in a and b. It looks at neither the distance between the cells nor a wall between
// them. One rainbow is enough whatever the other block's kind is; without a rainbow both blocks
// must be special.
bool BFMatchPatternLine2::AllowsSwap(BoardCoord a, BoardCoord b) const {
  if (!IsOpen(a) || !IsOpen(b)) return false;
  const BFBoardBlock* A = Board->GetBlock(a.X, a.Y);
  const BFBoardBlock* B = Board->GetBlock(b.X, b.Y);
  if (A == nullptr || B == nullptr || !A->CanMatch() || !B->CanMatch()) return false;
  if (A->Color == BlockColor::Joker || B->Color == BlockColor::Joker) return false;
  if (A->HasOverlay() || B->HasOverlay()) return false;
  if (A->Kind == BlockKind::CandyRainbow || B->Kind == BlockKind::CandyRainbow) return true;
  return BFBoardBlock::IsSpecialKind(A->Kind) && BFBoardBlock::IsSpecialKind(B->Kind);
}

// Judges the block at cell by the colour and kind passed in, and only the neighbour by what the
// board holds. Each Line2 list has a single offset, so the front is the whole list.
bool BFMatchPatternLine2::TestCombinationWith(BoardCoord cell, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                              const MatchOffsetList& list, BlockColor color, BlockKind kind) const {
  if (!IsOpen(cell) || list.empty()) return false;
  const BoardCoord n = BoardCoord::Add(cell, list.front());
  // The upper bounds are exclusive: with minX 0 and maxX 9, a cell at X 8 has its neighbour at X 9
  // outside the window, and that pair counts only while UseExtendSwap is on.
  const bool inWindow = minX <= n.X && n.X < maxX && minY <= n.Y && n.Y < maxY;
  if (!inWindow && !UseExtendSwap) return false;
  if (Board->HasWallBetween(cell, n) || !IsOpen(n)) return false;
  const BFBoardBlock* N = Board->GetBlock(n.X, n.Y);
  if (N == nullptr || !N->IsSwappable() || !N->CanMatch()) return false;
  if (color == BlockColor::Joker || N->Color == BlockColor::Joker) return false;
  if (N->HasOverlay()) return false;
  // A rainbow on either side completes the pair; otherwise both must be special, and the neighbour
  // must also be uncovered.
  return kind == BlockKind::CandyRainbow || N->Kind == BlockKind::CandyRainbow ||
         (N->IsUncoveredSpecial() && BFBoardBlock::IsSpecialKind(kind));
}

// Up to four groups can come from one cell, one for each neighbour that passes. They carry no
// result descriptor, because a combination makes no new block through this table.
bool BFMatchPatternLine2::FindCombinations(BoardCoord cell, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                           BlockColor color, BlockKind kind, std::vector<MatchGroup*>& groups) const {
  if (Board == nullptr) return false;
  bool appended = false;
  for (const MatchOffsetList& list : Offsets) {
    if (!TestCombinationWith(cell, minX, maxX, minY, maxY, list, color, kind)) continue;
    MatchGroup* group = MatchGroup::Take();
    group->Set(MatchShape::Line2, std::nullopt, 0, cell, BoardCoord::Add(cell, list.front()), &list);
    groups.push_back(group);
    appended = true;
  }
  return appended;
}

// --- Line5 ---

void BFMatchPatternLine5::BuildOffsets() {
  AddList({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
  AddList({{-1, 0}, {1, 0}, {2, 0}, {3, 0}});
  AddQuarterTurns();
  // The middle of the line is added after the turns, because a half turn maps it onto itself and
  // would list it twice. The table then has 10 lists: five anchor places in a row and five in a
  // column.
  AddList({{-1, 0}, {-2, 0}, {1, 0}, {2, 0}});
  AddList({{0, -1}, {0, -2}, {0, 1}, {0, 2}});
}

std::optional<BlockDescriptor> BFMatchPatternLine5::GetResultDescriptor(BoardCoord, BlockColor color) const {
  return Descriptor(color, BlockKind::CandyRainbow, BlockKind::G_DiamondBomb);
}

// --- Cross5 ---

void BFMatchPatternCross5::BuildOffsets() {
  // The seed puts the anchor at the tip of one arm, with the centre at (1, 0). Its turns give the
  // other three tips, and the last list is the centre itself, which looks the same after any turn:
  // 5 lists.
  AddList({{1, 0}, {2, 0}, {1, -1}, {1, 1}});
  AddQuarterTurns();
  AddList({{1, 0}, {-1, 0}, {0, -1}, {0, 1}});
}

std::optional<BlockDescriptor> BFMatchPatternCross5::GetResultDescriptor(BoardCoord, BlockColor color) const {
  return Descriptor(color, BlockKind::CandyBomb, BlockKind::G_BigBomb);
}

// --- Tree5 ---

void BFMatchPatternTree5::BuildOffsets() {
  // The five seeds are the five places in one T: left end, middle and right end of the bar, then
  // middle and foot of the stem. No seed is a turn of another, so the turns give 20 distinct
  // lists.
  AddList({{1, 0}, {2, 0}, {1, 1}, {1, 2}});
  AddList({{1, 0}, {-1, 0}, {0, 1}, {0, 2}});
  AddList({{-1, 0}, {-2, 0}, {-1, 1}, {-1, 2}});
  AddList({{-1, -1}, {1, -1}, {0, -1}, {0, 1}});
  AddList({{-1, -2}, {1, -2}, {0, -1}, {0, -2}});
  AddQuarterTurns();
}

std::optional<BlockDescriptor> BFMatchPatternTree5::GetResultDescriptor(BoardCoord, BlockColor color) const {
  return Descriptor(color, BlockKind::CandyBomb, BlockKind::G_BigBomb);
}

// --- RightAngle5 ---

void BFMatchPatternRightAngle5::BuildOffsets() {
  // The seeds walk the anchor along one L, from the end of one arm over the corner, which is the
  // third list, to the end of the other arm. With the turns this makes 20 lists.
  AddList({{0, -1}, {0, -2}, {1, -2}, {2, -2}});
  AddList({{0, 1}, {0, -1}, {1, -1}, {2, -1}});
  AddList({{0, 1}, {0, 2}, {1, 0}, {2, 0}});
  AddList({{-1, 0}, {1, 0}, {-1, 1}, {-1, 2}});
  AddList({{-1, 0}, {-2, 0}, {-2, 1}, {-2, 2}});
  AddQuarterTurns();
}

std::optional<BlockDescriptor> BFMatchPatternRightAngle5::GetResultDescriptor(BoardCoord, BlockColor color) const {
  return Descriptor(color, BlockKind::CandyBomb, BlockKind::G_BigBomb);
}

// --- Line4 ---

void BFMatchPatternLine4::BuildOffsets() {
  // The anchor is at an end or next to an end. A line of four has no middle cell, so the half
  // turns supply the two remaining places and 8 lists cover rows and columns.
  AddList({{1, 0}, {2, 0}, {3, 0}});
  AddList({{-1, 0}, {1, 0}, {2, 0}});
  AddQuarterTurns();
}

std::optional<BlockDescriptor> BFMatchPatternLine4::GetResultDescriptor(BoardCoord cell, BlockColor color) const {
  // Black makes the same bomb for a row and a column, so the direction is not worked out.
  if (color == BlockColor::Black) return Descriptor(color, BlockKind::None, BlockKind::G_StripeBomb);
  // Counts same-coloured blocks of the row around the cell, matched or not; exact colours, so a
  // Joker stops the walk.
  int32_t count = 0;
  if (Board != nullptr) {
    auto sameColor = [&](int32_t x) {
      const BFBoardBlock* b = Board->GetBlock(x, cell.Y);
      return b != nullptr && b->GetMatchColor() == color;
    };
    // The walk starts beside the cell and never reads the cell itself, since during a swap test
    // the board still holds the other block there.
    for (int32_t x = cell.X - 1; x >= 0 && sameColor(x); --x) ++count;
    for (int32_t x = cell.X + 1; x < Board->MaxX() && sameColor(x); ++x) ++count;
  }
  // The count leaves out the cell, so a row of four gives 3. With the cell at X 2 in a row from X
  // 1 to 4, the walk finds one block on the left and two on the right, which makes StripeY. A
  // column with one such block beside it counts 1 and makes StripeX.
  return Descriptor(color, count >= 3 ? BlockKind::StripeY : BlockKind::StripeX, BlockKind::G_StripeBomb);
}

// --- Line2x2 ---

void BFMatchPatternLine2x2::BuildOffsets() {
  // The cell can be any of the four corners of a square, so each list is one of the four squares
  // that contain it.
  AddList({{1, 0}, {0, 1}, {1, 1}});
  AddList({{-1, 0}, {-1, -1}, {0, -1}});
  AddList({{1, 0}, {1, -1}, {0, -1}});
  AddList({{-1, 0}, {-1, 1}, {0, 1}});
}

std::optional<BlockDescriptor> BFMatchPatternLine2x2::GetResultDescriptor(BoardCoord, BlockColor color) const {
  return Descriptor(color, BlockKind::Fish, BlockKind::G_StripeBomb);
}

// --- Line3 ---

void BFMatchPatternLine3::BuildOffsets() {
  AddList({{1, 0}, {2, 0}});
  AddQuarterTurns();
  // As in Line5, the middle places come after the turns so that they are not listed twice: 6 lists
  // in all.
  AddList({{1, 0}, {-1, 0}});
  AddList({{0, 1}, {0, -1}});
}

std::optional<BlockDescriptor> BFMatchPatternLine3::GetResultDescriptor(BoardCoord, BlockColor color) const {
  // Only a black line of three makes a block; for other colours the empty result means that
  // nothing is made.
  if (color != BlockColor::Black) return std::nullopt;
  return Descriptor(color, BlockKind::None, BlockKind::G_WingBomb);
}

// --- factory ---

std::unique_ptr<BFMatchPattern> BFMatchPatternFactory::Create(MatchShape shape) const {
  switch (shape) {
    case MatchShape::Line2:
      return std::make_unique<BFMatchPatternLine2>();
    case MatchShape::Line5:
      return std::make_unique<BFMatchPatternLine5>();
    case MatchShape::Cross5:
      return std::make_unique<BFMatchPatternCross5>();
    case MatchShape::Tree5:
      return std::make_unique<BFMatchPatternTree5>();
    case MatchShape::RightAngle5:
      return std::make_unique<BFMatchPatternRightAngle5>();
    case MatchShape::Line4:
      return std::make_unique<BFMatchPatternLine4>();
    case MatchShape::Line2x2:
      return std::make_unique<BFMatchPatternLine2x2>();
    case MatchShape::Line3:
      return std::make_unique<BFMatchPatternLine3>();
    default:
      return nullptr;
  }
}
