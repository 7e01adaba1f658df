#include "game/rules/model/block_rule_util.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/model/match_scanner_snapshot.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

using namespace match_scan;

namespace {

// The kinds (below 64) matched by their own colour, and the play colours other than Joker, by
// their offset from the first: a block of both serves that one colour in place unless a flag or
// a prop refuses it. The rest (Jokers, gimmick colours, other kinds) take InPlaceColours.
constexpr uint64_t MakePlainKinds() {
  uint64_t bits = 0;
  for (int32_t k = 0; k < 64; ++k)
    if (kKindClasses.Of[k] == 1) bits |= uint64_t{1} << k;
  return bits;
}
constexpr uint64_t kPlainKinds = MakePlainKinds();
// The plain kinds are the first few: one compare tells them.
constexpr uint32_t kPlainKindCount = static_cast<uint32_t>(std::countr_one(kPlainKinds));
static_assert(kPlainKinds == (uint64_t{1} << kPlainKindCount) - 1);
constexpr uint32_t kFirstPlay = static_cast<uint32_t>(BlockColor::HpHeart);
constexpr uint32_t kPlainColours = static_cast<uint32_t>(BlockColor::Joker) - kFirstPlay;

}  // namespace

// --- matches in place ---

bool BFMatchScanner::HasMatchInWindow(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) const {
  if (m_Board == nullptr) return false;
  for (const auto& p : m_Patterns) {
    if (!p->UsedInCandidatePass()) continue;
    for (int32_t y = minY; y < maxY; ++y)
      for (int32_t x = minX; x < maxX; ++x) {
        const BFBoardBlock* b = m_Board->GetBlock(x, y);
        if (b != nullptr && p->MatchAt(b->HasSpiderWeb(), {x, y}, b->GetMatchColor()) != nullptr) return true;
      }
  }
  return false;
}

bool BFMatchScanner::HasMatchAt(const BFBoardBlock* block, BoardCoord cell) const {
  if (block == nullptr || !block->CanMatch()) return false;
  for (const auto& p : m_Patterns) {
    if (p->GetShape() == MatchShape::Line2) continue;
    if (p->MatchAt(block->HasSpiderWeb(), cell, block->GetMatchColor()) != nullptr) return true;
  }
  return false;
}

bool BFMatchScanner::HasRefilledMatch() const {
  if (m_Board == nullptr) return false;
  for (int32_t y = m_Board->MinY(); y < m_Board->MaxY(); ++y)
    for (int32_t x = m_Board->MinX(); x < m_Board->MaxX(); ++x) {
      const BFBoardBlock* b = m_Board->GetBlock(x, y);
      if (b != nullptr && b->CanMatch() && b->IsNewBlock && HasMatchAt(b, {x, y})) return true;
    }
  return false;
}

template <bool kReset, bool kMarks>
void BFMatchScanner::MarkInPlaceRuns() {
  Snapshot& s = *m_Snapshot;
  const BFBoardModel& board = *m_Board;
  s.Marked.clear();
  const int32_t height = std::max(board.Height(), 0);
  const size_t n = static_cast<size_t>(board.Width()) * static_cast<size_t>(height);
  // Only open cells take part in a match, and only the board's window is open.
  const int32_t y0 = std::max(board.MinY(), 0), y1 = std::min(board.MaxY(), board.Height());
  const int32_t x0 = std::max(board.MinX(), 0), x1 = std::min(board.MaxX(), board.Width());
  // Inside the clipped window a cell is open unless a carpet covers it.
  const bool carpets = board.HasCarpetRegions();
  // Grid cells by index: only the record count is left to check.
  const size_t blockCount = std::min(board.Blocks().size(), n);
  auto coloursAt = [&](int32_t x, int32_t y) -> ColourBits {
    const size_t i = static_cast<size_t>(x + y * board.Width());
    const BFBoardBlock* b = i < blockCount ? board.Blocks()[i] : nullptr;
    if (b == nullptr || (carpets && board.IsInCarpetRegion(x, y))) return 0u;
    return InPlaceColours(*b);
  };
  constexpr int32_t pad = Snapshot::kInPlacePad;
  s.RowsMarked = false;
  s.InPlaceRowsMade = board.Width() + 2 * pad <= 64;
  if (!s.InPlaceRowsMade) {
    if (kReset) m_Board->ResetTurnFlags();
    if (kMarks) MarkInPlaceRunsByCell(x0, x1, y0, y1, coloursAt);
    return;
  }
  // The blocks the walk below does not visit are reset on their own.
  auto resetRange = [&](size_t from, size_t to) {
    for (to = std::min(to, board.Blocks().size()); from < to; ++from) board.Blocks()[from]->ResetTurnFlags();
  };
  const int32_t rowCount = height + 2 * pad;
  s.InPlaceRowCount = rowCount;
  ZeroWords(s.InPlaceRows, static_cast<size_t>(Snapshot::kColourCount) * static_cast<size_t>(rowCount));
  // The walk stores every row of the window whole in these two, and nothing else writes them:
  // the rest stays blank from the last walk over the same rows.
  if (s.WebRows.size() != static_cast<size_t>(rowCount) || s.OddJokerRows.size() != s.WebRows.size() ||
      s.WalkedRows != std::pair{y0, y1}) {
    ZeroWords(s.WebRows, static_cast<size_t>(rowCount));
    ZeroWords(s.OddJokerRows, static_cast<size_t>(rowCount));
    s.WalkedRows = {y0, y1};
  }
  ZeroWords(s.HeldRows, static_cast<size_t>(rowCount));
  // By colour: the offset of the colour's rows.
  size_t rowOf[Snapshot::kColourCount] = {};
  for (int32_t k = 0; k < Snapshot::kColourCount; ++k)
    rowOf[k] = static_cast<size_t>(k) * static_cast<size_t>(rowCount);
  constexpr uint32_t kFirstCovering = static_cast<uint32_t>(BlockPropKind::Jelly);
  constexpr uint32_t kCoveringCount = static_cast<uint32_t>(BlockPropKind::ColorBox) - kFirstCovering + 1;
  ColourBits present = 0;
  uint64_t anyWeb = 0, anyOdd = 0;
  bool anyEvery = false;
  const size_t width = static_cast<size_t>(board.Width());
  if (kReset) {
    resetRange(0, static_cast<size_t>(y0) * width);
    resetRange(static_cast<size_t>(std::max(y1, y0)) * width, board.Blocks().size());
  }
  // Every row has all its records and the window spans it: no row needs bounds of its own, and
  // no block of it is left for a reset on its own.
  const bool wholeRows = blockCount == n && x0 == 0 && x1 == board.Width();
  BFBoardBlock* const* blocks = board.Blocks().data();
  // Without carpets every cell of the clipped window is open: the walk asks nothing of them.
  // Inlined, so that the stores of the walk cannot reach what it reads through the closure.
  auto walkRows = [&]<bool kCarpets, bool kWholeRows>() __attribute__((always_inline)) {
    uint64_t* const colourRows = s.InPlaceRows.data();
    uint64_t* const webRows = s.WebRows.data();
    uint64_t* const oddRows = s.OddJokerRows.data();
    size_t rowOfCode[Snapshot::kColourCount];
    std::copy(std::begin(rowOf), std::end(rowOf), rowOfCode);
    // By colour, whether a plain cell of it was seen: a byte store a cell, where the colour bits
    // would take a shift and an or.
    uint8_t seenCode[Snapshot::kColourCount] = {};
    ColourBits presentHere = 0;
    bool everyHere = false;
    uint64_t anyWebHere = 0, anyOddHere = 0;
    const int32_t yBegin = y0, yEnd = y1, xBegin = x0, xStop = x1;
    for (int32_t y = yBegin; y < yEnd; ++y) {
      // The colour rows of this row, one colour rowCount words after the other.
      uint64_t* colourRow = colourRows + static_cast<size_t>(y + pad);
      uint64_t webRow = 0, oddRow = 0;
      const size_t base = static_cast<size_t>(y) * width;
      int32_t xEnd = xStop;
      if (!kWholeRows) {
        // Grid cells by index: only the record count is left to check.
        xEnd = base >= blockCount
                   ? xBegin
                   : static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(xStop), blockCount - base));
        if (kReset) {
          resetRange(base, base + static_cast<size_t>(xBegin));
          resetRange(base + static_cast<size_t>(std::max(xEnd, xBegin)), base + width);
        }
      }
      BFBoardBlock* const* rowBlocks = blocks + base;
      uint64_t bit = uint64_t{1} << (xBegin + pad);
      // Every record of the board is a block (the board never stores a null one, and its own
      // walks read them all unchecked).
      for (int32_t x = xBegin; x < xEnd; ++x, bit <<= 1) {
        BFBoardBlock* b = rowBlocks[x];
        if (kReset) b->ResetTurnFlags();
        const uint32_t kind = static_cast<uint32_t>(b->Kind);
        const uint32_t code = static_cast<uint32_t>(b->Color) - kFirstPlay;
        if (kind < kPlainKindCount && code < kPlainColours) [[likely]] {
          // InPlaceColours of a plain colour-match kind of a single play colour: its kind and
          // colour tests settled above, and most blocks have neither prop, so one test answers
          // for both.
          if (b->IsHeld || b->IsOverlayHit || b->IsPendingExecute) continue;
          const uint32_t prop = static_cast<uint32_t>(b->Prop);
          const bool props = (prop | static_cast<uint32_t>(b->PropExt)) != 0;
          if (props && (b->PropExt == BlockPropExtKind::Cement || prop - kFirstCovering < kCoveringCount)) continue;
          if (kCarpets && board.IsInCarpetRegion(x, y)) continue;
          seenCode[code] = 1;
          colourRow[rowOfCode[code]] |= bit;
          if (props && b->HasSpiderWeb()) webRow |= bit;
          continue;
        }
        const ColourBits own = InPlaceColours(*b);
        if (own == 0 || (kCarpets && board.IsInCarpetRegion(x, y))) continue;
        presentHere |= own;
        if (own == kEveryColour) {
          everyHere = true;
          if (b->Color != BlockColor::Joker) oddRow |= bit;
          for (int32_t k = 0; k < Snapshot::kColourCount; ++k) colourRow[static_cast<size_t>(k * rowCount)] |= bit;
        } else {
          colourRow[static_cast<size_t>(std::countr_zero(own) * rowCount)] |= bit;
        }
        if (b->HasSpiderWeb()) webRow |= bit;
      }
      webRows[static_cast<size_t>(y + pad)] = webRow;
      oddRows[static_cast<size_t>(y + pad)] = oddRow;
      anyWebHere |= webRow;
      anyOddHere |= oddRow;
    }
    for (int32_t k = 0; k < Snapshot::kColourCount; ++k)
      if (seenCode[k] != 0) presentHere |= 1u << k;
    present = presentHere;
    anyEvery = everyHere;
    anyWeb = anyWebHere;
    anyOdd = anyOddHere;
  };
  // The usual board, without carpets and with whole rows, has a walk of its own.
  if (carpets)
    walkRows.template operator()<true, false>();
  else if (!wholeRows)
    walkRows.template operator()<false, false>();
  else
    walkRows.template operator()<false, true>();
  s.AnyWeb = anyWeb != 0;
  s.AnyOddJoker = anyOdd != 0;
  s.AnyHeld = false;
  if (!kMarks || present == 0 || y0 >= y1) return;
  // Every cell of a run of three or a square of one colour, a row of bits at a time: cells
  // off the window are blank, so no run reaches past it, and the rows above and below it read
  // as empty.
  if (s.LineRows.size() != static_cast<size_t>(rowCount)) s.LineRows.resize(static_cast<size_t>(rowCount));
  if (s.SquareRows.size() != static_cast<size_t>(rowCount)) s.SquareRows.resize(static_cast<size_t>(rowCount));
  uint64_t* line = s.LineRows.data();
  uint64_t* square = s.SquareRows.data();
  // A cell that serves every colour breaks the chains of the pairs: then crossings are not told.
  bool anyCrossing = true;
  if (!anyEvery) {
    // Each cell serves one colour at most, so "same colour as the next cell" chains: per row
    // the cells that share their colour with the cell to the right and with the cell below, over
    // every colour present, and the runs and squares from those, a row behind. The row below the
    // window is blank.
    const uint64_t* colourRows[Snapshot::kColourCount];
    int32_t colours = 0;
    for (; present != 0; present &= present - 1)
      colourRows[colours++] = &s.InPlaceRows[static_cast<size_t>(std::countr_zero(present) * rowCount)];
    auto pairsAt = [&](int32_t py, uint64_t& right, uint64_t& down) {
      uint64_t r = 0, d = 0;
      for (int32_t c = 0; c < colours; ++c) {
        const uint64_t here = colourRows[c][py], below = colourRows[c][py + 1];
        r |= here & (here >> 1);
        d |= here & below;
      }
      right = r;
      down = d;
    };
    // Rolled: the right pairs of the row above, the down pairs of the two rows above and of the
    // row below.
    // Cells on a line across and on one down are noted on the way: most boards have none.
    uint64_t rightAbove = 0, downAbove2 = 0, downAbove = 0, right = 0, down = 0, crossings = 0;
    pairsAt(y0 + pad, right, down);
    for (int32_t py = y0 + pad; py < y1 + pad; ++py) {
      uint64_t rightBelow = 0, downBelow = 0;
      if (py + 1 < y1 + pad) pairsAt(py + 1, rightBelow, downBelow);
      const uint64_t across = right & (right >> 1);
      const uint64_t onAcross = across | (across << 1) | (across << 2);
      const uint64_t onDown = (downAbove2 & downAbove) | (downAbove & down) | (down & downBelow);
      line[py] = onAcross | onDown;
      crossings |= onAcross & onDown;
      const uint64_t blockAbove = rightAbove & downAbove & (downAbove >> 1), blockHere = right & down & (down >> 1);
      square[py] = blockAbove | (blockAbove << 1) | blockHere | (blockHere << 1);
      rightAbove = right;
      downAbove2 = downAbove;
      downAbove = down;
      right = rightBelow;
      down = downBelow;
    }
    anyCrossing = crossings != 0;
  } else {
    ZeroWords(s.LineRows, static_cast<size_t>(rowCount));
    ZeroWords(s.SquareRows, static_cast<size_t>(rowCount));
    for (; present != 0; present &= present - 1) {
      const uint64_t* r = &s.InPlaceRows[static_cast<size_t>(std::countr_zero(present) * rowCount)];
      // Two rows above, one above, this one and the one below, rolled down a row at a time.
      uint64_t up2 = 0, up1 = 0, here = r[y0 + pad], down1 = r[y0 + pad + 1];
      for (int32_t py = y0 + pad; py < y1 + pad; ++py) {
        const uint64_t down2 = r[py + 2];
        const uint64_t across = here & (here >> 1) & (here >> 2);
        const uint64_t aboveHere = up1 & here, hereBelow = here & down1;
        const uint64_t down = (aboveHere & (up2 | down1)) | (hereBelow & down2);
        line[py] |= across | (across << 1) | (across << 2) | down;
        const uint64_t blockAbove = aboveHere & (aboveHere >> 1), blockHere = hereBelow & (hereBelow >> 1);
        square[py] |= blockAbove | (blockAbove << 1) | blockHere | (blockHere << 1);
        up2 = up1;
        up1 = here;
        here = down1;
        down1 = down2;
      }
    }
  }
  // The marks are read off the rows; Marked is left to the walk by cell.
  uint64_t anyLine = 0, anySquare = 0;
  for (int32_t py = y0 + pad; py < y1 + pad; ++py) {
    anyLine |= line[py];
    anySquare |= square[py];
  }
  s.RowsMarked = true;
  s.AnyCrossing = anyCrossing;
  s.MarkedRows = {y0 + pad, y1 + pad};
  s.AnyMarks = static_cast<uint8_t>((anyLine != 0 ? kInLine : 0) | (anySquare != 0 ? kInSquare : 0));
}

template <typename ColoursAt>
void BFMatchScanner::MarkInPlaceRunsByCell(int32_t x0, int32_t x1, int32_t y0, int32_t y1, ColoursAt&& coloursAt) {
  Snapshot& s = *m_Snapshot;
  const size_t w = static_cast<size_t>(m_Board->Width());
  const size_t n = w * static_cast<size_t>(std::max(m_Board->Height(), 0));
  s.InPlace.assign(n, 0u);
  s.Marks.assign(n, 0);
  auto at = [&](int32_t x, int32_t y) { return static_cast<size_t>(x) + static_cast<size_t>(y) * w; };
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) s.InPlace[at(x, y)] = coloursAt(x, y);
  const ColourBits* in = s.InPlace.data();
  uint8_t* marks = s.Marks.data();
  for (int32_t y = y0; y < y1; ++y) {
    const size_t row = static_cast<size_t>(y) * w;
    const ColourBits* r0 = in + row;
    // Rows past the window read as empty.
    const bool down1 = y + 1 < y1, down2 = y + 2 < y1;
    const ColourBits* r1 = down1 ? r0 + w : nullptr;
    const ColourBits* r2 = down2 ? r0 + 2 * w : nullptr;
    uint8_t* m0 = marks + row;
    for (size_t x = static_cast<size_t>(x0), end = static_cast<size_t>(x1); x < end; ++x) {
      const ColourBits here = r0[x];
      if (here == 0) continue;
      if (x + 2 < end && (here & r0[x + 1] & r0[x + 2]) != 0) {
        m0[x] |= kInLine;
        m0[x + 1] |= kInLine;
        m0[x + 2] |= kInLine;
      }
      if (down2 && (here & r1[x] & r2[x]) != 0) {
        m0[x] |= kInLine;
        m0[x + w] |= kInLine;
        m0[x + 2 * w] |= kInLine;
      }
      if (down1 && x + 1 < end && (here & r0[x + 1] & r1[x] & r1[x + 1]) != 0) {
        m0[x] |= kInSquare;
        m0[x + 1] |= kInSquare;
        m0[x + w] |= kInSquare;
        m0[x + w + 1] |= kInSquare;
      }
    }
  }
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x)
      if (const uint8_t m = marks[at(x, y)]; m != 0) s.Marked.push_back({{x, y}, m});
}

void BFMatchScanner::Snapshot::MakeShapePlan(const std::vector<std::unique_ptr<BFMatchPattern>>& patterns) {
  ShapePlan& plan = InPlaceShapePlan;
  plan = {};
  plan.Made = true;
  plan.TooMany =
      InPlaceBoxes.size() > 32 || ShapeTestOf.size() < InPlaceBoxes.size() || patterns.size() < InPlaceBoxes.size();
  if (plan.TooMany) return;
  for (size_t i = 0; i < InPlaceBoxes.size(); ++i) {
    const ShapeTests& tests = ShapeTestOf[i];
    const uint32_t bit = 1u << i;
    const MatchShape shape = patterns[i]->GetShape();
    if (tests.Test == ShapeTest::Axes) {
      // Line2 never matches in place.
      if (shape == MatchShape::Line2) continue;
      if (tests.MinRun <= kLongestRun) plan.ByRun[tests.MinRun] |= bit;
    } else if (tests.Test == ShapeTest::Box5) {
      plan.Box5 |= bit;
      if (shape == MatchShape::Line2x2) plan.Squares |= bit;
      if (tests.NeedsCrossingLines) plan.Crossing |= bit;
    } else {
      plan.Box9 |= bit;
    }
  }
  size_t lineCount = 0;
  for (size_t i = 0; i < InPlaceBoxes.size(); ++i) {
    const std::vector<PlacementBox>& boxes = InPlaceBoxes[i];
    if (ShapeTestOf[i].Test != ShapeTest::Axes || boxes.empty() || lineCount + boxes.size() > ShapePlan::kRunLineRoom)
      continue;
    // A placement's cells with the anchor, along the box's middle row or column.
    constexpr uint64_t kRow = uint64_t{0x1FF} << (9 * kInPlacePad);
    constexpr uint32_t kAnchor = 1u << kInPlacePad;
    int32_t length = 0;
    bool lines = true;
    for (size_t k = 0; k < boxes.size() && lines; ++k) {
      const PlacementBox& b = boxes[k];
      const uint32_t across = static_cast<uint32_t>((b.Lo & kRow) >> (9 * kInPlacePad));
      uint32_t down = 0;
      for (int32_t r = 0; r <= 2 * kInPlacePad; ++r)
        if (((r < 6 ? b.Lo >> (kInPlacePad + 9 * r) : b.Hi >> (kInPlacePad + 9 * (r - 6))) & 1u) != 0) down |= 1u << r;
      // Every cell on the middle row, or every cell on the middle column.
      const int32_t cellCount = std::popcount(b.Lo) + std::popcount(b.Hi);
      const bool isAcross = across != 0 && std::popcount(across) == cellCount;
      const bool isDown = down != 0 && std::popcount(down) == cellCount;
      const bool anchorListed = ((b.Lo >> (kInPlacePad + 9 * kInPlacePad)) & 1u) != 0;
      if (b.Wide || anchorListed || isAcross == isDown) {
        lines = false;
        break;
      }
      const uint32_t cells = (isAcross ? across : down) | kAnchor;
      const int32_t first = std::countr_zero(cells), run = std::countr_one(cells >> first);
      lines = (cells >> first) == (1u << run) - 1 && (length == 0 || run == length);
      length = run;
      ShapePlan::RunLine& line = plan.RunLines[lineCount + k];
      line.Down = isDown;
      line.Start = static_cast<int8_t>(first - kInPlacePad);
    }
    if (!lines) continue;
    plan.Runs |= 1u << i;
    plan.RunLength[i] = static_cast<uint8_t>(length);
    plan.RunLinesAt[i] = static_cast<uint8_t>(lineCount);
    // A line's start lies from length - 1 cells before the anchor to the anchor itself.
    uint32_t seen = 0;
    for (size_t k = 0; k < boxes.size(); ++k) {
      const ShapePlan::RunLine& line = plan.RunLines[lineCount + k];
      seen |= 1u << ((line.Down ? 16 : 0) - line.Start);
    }
    if (length >= 2 && length <= kInPlacePad + 1 && boxes.size() == 2 * static_cast<size_t>(length) &&
        std::popcount(seen) == 2 * length)
      plan.WholeRuns |= 1u << i;
    lineCount += boxes.size();
  }
  // A longer run allows what a shorter one does.
  for (int32_t run = 1; run <= kLongestRun; ++run) plan.ByRun[run] |= plan.ByRun[run - 1];
}

uint32_t BFMatchScanner::InPlaceShapesAt(BoardCoord cell, BlockColor colour) const {
  const Snapshot& s = *m_Snapshot;
  // A Joker colour changes along a placement: MatchAt alone can tell.
  if (!s.InPlaceRowsMade || colour == BlockColor::Joker || !BFBoardBlock::IsPlayColor(colour) || m_Board == nullptr ||
      !m_Board->IsOnGrid(cell.X, cell.Y))
    return ~0u;
  if (!s.InPlaceShapePlan.Made) m_Snapshot->MakeShapePlan(m_Patterns);
  const Snapshot::ShapePlan& plan = s.InPlaceShapePlan;
  // Patterns past the bits are never ruled out.
  if (plan.TooMany) return ~0u;
  const uint64_t* rows = &s.InPlaceRows[static_cast<size_t>(std::countr_zero(BitOf(colour)) * s.InPlaceRowCount)];
  // The box's padded rows are rows[y] to rows[y + 8], its columns bits x to x + 8 of them.
  constexpr int32_t reach = Snapshot::kInPlacePad;
  const size_t y = static_cast<size_t>(cell.Y);
  // The anchor's runs across and down, the anchor counted whether it fits or not. A run across
  // may pass the box; the blank pad columns end it.
  const int32_t px = cell.X + reach;
  const uint64_t bit = uint64_t{1} << px;
  const uint64_t here = rows[y + reach] | bit;
  const int32_t acrossRun = std::countr_one(here >> px) + std::countl_one(here << (63 - px)) - 1;
  int32_t downRun = 1;
  for (size_t r = y + reach; r > y && (rows[r - 1] & bit) != 0; --r) ++downRun;
  for (size_t r = y + reach + 1; r <= y + 2 * reach && (rows[r] & bit) != 0; ++r) ++downRun;
  uint32_t shapes = plan.ByRun[std::min(std::max(acrossRun, downRun), Snapshot::kLongestRun)];
  uint32_t box5Tests = plan.Box5;
  // A square placement with its anchor is a square of the colour: an anchor that serves the
  // colour and is marked in no square has none.
  if ((box5Tests & plan.Squares) != 0 && s.RowsMarked && (rows[y + reach] & bit) != 0 &&
      (s.SquareRows[y + reach] & bit) == 0)
    box5Tests &= ~plan.Squares;
  // Likewise a placement of lines across and down through a cell needs such a cell of the
  // colour, and most boards have none.
  if ((box5Tests & plan.Crossing) != 0 && s.RowsMarked && !s.AnyCrossing && (rows[y + reach] & bit) != 0)
    box5Tests &= ~plan.Crossing;
  if (box5Tests != 0) {
    uint32_t box5 = 0;
    for (size_t r = 0; r < 5; ++r)
      box5 |= static_cast<uint32_t>((rows[y + reach - 2 + r] >> (cell.X + reach - 2)) & 31u) << (5 * r);
    // The anchor is in every placement, fitting or not.
    const bool crossing = Snapshot::HasCrossingLines(box5 | 1u << 12);
    for (; box5Tests != 0; box5Tests &= box5Tests - 1) {
      const size_t i = static_cast<size_t>(std::countr_zero(box5Tests));
      const Snapshot::ShapeTests& tests = s.ShapeTestOf[i];
      if (tests.NeedsCrossingLines && !crossing) continue;
      for (uint32_t k = tests.Begin; k < tests.End; ++k)
        if ((box5 & s.Box5Masks[k]) == s.Box5Masks[k]) {
          shapes |= 1u << i;
          break;
        }
    }
  }
  if (plan.Box9 != 0) {
    uint64_t lo = 0, hi = 0;
    s.BoxAround(rows, cell, {0, 2 * reach}, lo, hi);
    for (uint32_t box9Tests = plan.Box9; box9Tests != 0; box9Tests &= box9Tests - 1) {
      const size_t i = static_cast<size_t>(std::countr_zero(box9Tests));
      for (const Snapshot::PlacementBox& b : s.InPlaceBoxes[i])
        if (b.Wide || Snapshot::Covers(lo, hi, b)) {
          shapes |= 1u << i;
          break;
        }
    }
  }
  return shapes;
}

// Inlined: its callers pass constants for what it tests last.
__attribute__((always_inline)) inline int32_t BFMatchScanner::InPlacePlacement(size_t pattern, BoardCoord cell,
                                                                               BlockColor colour, bool webbed,
                                                                               bool runsFirst, int32_t runsTell) const {
  const Snapshot& s = *m_Snapshot;
  if (!s.InPlaceRowsMade || colour == BlockColor::Joker || !BFBoardBlock::IsPlayColor(colour) ||
      !m_Board->IsOnGrid(cell.X, cell.Y) || pattern >= s.AnyWide.size() || s.AnyWide[pattern] != 0)
    return -2;
  // A cell fits the colour when it served that colour at the scan's start (TestColor asks what
  // those colours were made from) and is not held since.
  const size_t rowsAt = static_cast<size_t>(std::countr_zero(BitOf(colour)) * s.InPlaceRowCount);
  if (runsTell > 0 && (!webbed || !s.AnyWeb)) return s.FitRunReaches(&s.InPlaceRows[rowsAt], cell, runsTell) ? 0 : -1;
  // For a pattern of lines through the anchor the runs of fitting cells through it may already
  // tell: every placement needs one at least MinRun long.
  if (const Snapshot::ShapeTests& tests = s.ShapeTestOf[pattern];
      runsFirst && tests.Test == Snapshot::ShapeTest::Axes &&
      !s.FitRunReaches(&s.InPlaceRows[rowsAt], cell, tests.MinRun))
    return -1;
  // A pattern of lines across and down through a cell needs such lines among the fitting cells
  // of the 5 x 5 box, the anchor counted: one test before its many placements.
  if (const Snapshot::ShapeTests& tests = s.ShapeTestOf[pattern];
      tests.Test == Snapshot::ShapeTest::Box5 && tests.NeedsCrossingLines) {
    constexpr int32_t pad = Snapshot::kInPlacePad;
    const uint64_t* here = &s.InPlaceRows[rowsAt] + cell.Y;
    const uint64_t* held = s.HeldRows.data() + cell.Y;
    const uint64_t* odd = s.OddJokerRows.data() + cell.Y;
    uint32_t box5 = 1u << 12;
    for (int32_t r = 0; r < 5; ++r) {
      const size_t row = static_cast<size_t>(pad - 2 + r);
      box5 |= static_cast<uint32_t>(((here[row] & ~(held[row] | odd[row])) >> (cell.X + pad - 2)) & 31u) << (5 * r);
    }
    if (!Snapshot::HasCrossingLines(box5)) return -1;
  }
  const std::pair<int32_t, int32_t> used = s.BoxRowsUsed[pattern];
  uint64_t lo = 0, hi = 0, webLo = 0, webHi = 0;
  s.FitBoxAround(&s.InPlaceRows[rowsAt], cell, used, lo, hi);
  const std::vector<Snapshot::PlacementBox>& boxes = s.InPlaceBoxes[pattern];
  if (!webbed || !s.AnyWeb) {
    for (size_t i = 0; i < boxes.size(); ++i)
      if (Snapshot::Covers(lo, hi, boxes[i])) return static_cast<int32_t>(i);
    return -1;
  }
  s.BoxAround(s.WebRows.data(), cell, used, webLo, webHi);
  for (size_t i = 0; i < boxes.size(); ++i)
    if (Snapshot::Covers(lo, hi, boxes[i]) && !Snapshot::Covers(webLo, webHi, boxes[i])) return static_cast<int32_t>(i);
  return -1;
}

bool BFMatchScanner::MayMatchInPlaceAt(BoardCoord cell, BlockColor colour) const {
  if (m_Board == nullptr || colour == BlockColor::Joker || !BFBoardBlock::IsPlayColor(colour)) return true;
  // BFMatchPattern::TestColor of a placement's cell for the fixed colour; the anchor counts.
  auto fits = [&](int32_t dx, int32_t dy) -> bool {
    if (dx == 0 && dy == 0) return true;
    const int32_t x = cell.X + dx, y = cell.Y + dy;
    const BFBoardBlock* b = m_Board->IsOpenCell(x, y) ? m_Board->GetBlock(x, y) : nullptr;
    BlockColor running = colour;
    return b != nullptr && BFMatchPattern::TestColor(b, running, true);
  };
  // Every pattern's placements are lines of three, squares, or shapes whose every cell lies on
  // a line of three of them: a match in place needs one through the anchor.
  const bool l1 = fits(-1, 0), r1 = fits(1, 0), u1 = fits(0, -1), d1 = fits(0, 1);
  if ((l1 && r1) || (u1 && d1)) return true;
  if ((l1 && fits(-2, 0)) || (r1 && fits(2, 0)) || (u1 && fits(0, -2)) || (d1 && fits(0, 2))) return true;
  return (l1 && u1 && fits(-1, -1)) || (r1 && u1 && fits(1, -1)) || (l1 && d1 && fits(-1, 1)) ||
         (r1 && d1 && fits(1, 1));
}

void BFMatchScanner::BeginInPlaceMatches() {
  Snapshot& s = *m_Snapshot;
  // The caller has freed the scan's finds: the board is again what the rows were made from.
  s.RowsCurrent = s.InPlaceRowsMade && m_Board != nullptr;
  if (!s.RowsCurrent) return;
  std::fill(s.HeldRows.begin(), s.HeldRows.end(), 0);
  s.AnyHeld = false;
}

void BFMatchScanner::BeginInPlaceMatchesOnBoard() {
  Snapshot& s = *m_Snapshot;
  s.RowsCurrent = false;
  if (m_Board == nullptr) return;
  // The walk leaves no cell held.
  MarkInPlaceRuns<false, false>();
  s.RowsCurrent = s.InPlaceRowsMade;
}

void BFMatchScanner::EndInPlaceMatches() { m_Snapshot->RowsCurrent = false; }

void BFMatchScanner::NoteHeld(BoardCoord cell) {
  Snapshot& s = *m_Snapshot;
  if (!s.RowsCurrent || !m_Board->IsOnGrid(cell.X, cell.Y)) return;
  s.HeldRows[static_cast<size_t>(cell.Y + Snapshot::kInPlacePad)] |= uint64_t{1} << (cell.X + Snapshot::kInPlacePad);
  s.AnyHeld = true;
}

const MatchOffsetList* BFMatchScanner::InPlaceMatchAt(int32_t pattern, BoardCoord cell,
                                                      const BFBoardBlock& block) const {
  if (pattern < 0 || pattern >= PatternCount()) return nullptr;
  const BFMatchPattern* p = m_Patterns[static_cast<size_t>(pattern)].get();
  if (p == nullptr) return nullptr;
  const BlockColor colour = block.GetMatchColor();
  // Line2 never matches in place; what MatchAt asks of the anchor the caller has asked (it can
  // match) or the scan did (open, a colour-match kind).
  if (m_Snapshot->RowsCurrent && p->GetShape() != MatchShape::Line2) {
    if (!m_Snapshot->InPlaceShapePlan.Made) m_Snapshot->MakeShapePlan(m_Patterns);
    const Snapshot& s = *m_Snapshot;
    const Snapshot::ShapePlan& plan = s.InPlaceShapePlan;
    // A pattern of lines through the anchor: the first line within the fitting runs around the
    // anchor (InPlacePlacement's answer, its box tests read off the runs).
    if (!plan.TooMany && pattern < 32 && ((plan.Runs >> pattern) & 1u) != 0 && s.InPlaceRowsMade &&
        colour != BlockColor::Joker && BFBoardBlock::IsPlayColor(colour) && (!block.HasSpiderWeb() || !s.AnyWeb) &&
        m_Board->IsOnGrid(cell.X, cell.Y) && static_cast<size_t>(pattern) < s.InPlaceBoxes.size()) {
      constexpr int32_t pad = Snapshot::kInPlacePad;
      const size_t rowsAt = static_cast<size_t>(std::countr_zero(BitOf(colour)) * s.InPlaceRowCount);
      const uint64_t* here = &s.InPlaceRows[rowsAt] + cell.Y;
      const uint64_t* held = s.HeldRows.data() + cell.Y;
      const uint64_t* odd = s.OddJokerRows.data() + cell.Y;
      auto fit = [&](int32_t r) { return here[r] & ~(held[r] | odd[r]); };
      // The fitting cells next to the anchor on each side, the anchor counted whether it fits
      // or not.
      const int32_t px = cell.X + pad;
      const uint64_t bit = uint64_t{1} << px;
      const uint64_t row = fit(pad) | bit;
      const int32_t right = std::countr_one(row >> px) - 1, left = std::countl_one(row << (63 - px)) - 1;
      int32_t up = 0, down = 0;
      for (int32_t r = pad - 1; r >= 0 && (fit(r) & bit) != 0; --r) ++up;
      for (int32_t r = pad + 1; r <= 2 * pad && (fit(r) & bit) != 0; ++r) ++down;
      const size_t index = static_cast<size_t>(pattern);
      const int32_t last = plan.RunLength[index] - 1;
      const Snapshot::ShapePlan::RunLine* lines = &plan.RunLines[plan.RunLinesAt[index]];
      for (size_t k = 0, count = s.InPlaceBoxes[index].size(); k < count; ++k)
        if (lines[k].Down ? -up <= lines[k].Start && lines[k].Start + last <= down
                          : -left <= lines[k].Start && lines[k].Start + last <= right)
          return &p->GetOffsets()[k];
      return nullptr;
    }
    const int32_t placement = InPlacePlacement(static_cast<size_t>(pattern), cell, colour, block.HasSpiderWeb());
    if (placement == -1) return nullptr;
    if (placement >= 0) return &p->GetOffsets()[static_cast<size_t>(placement)];
  }
  return p->MatchAt(block.HasSpiderWeb(), cell, colour);
}

void BFMatchScanner::CollectMatchedCells(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                         std::vector<BoardCoord>& cells) {
  if (m_Board == nullptr) return;
  MarkInPlaceRuns<false>();
  CollectMarkedCells(minX, maxX, minY, maxY, cells);
}

void BFMatchScanner::ResetAndCollectMatchedCells(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                                 std::vector<BoardCoord>& cells) {
  if (m_Board == nullptr) return;
  MarkInPlaceRuns<true>();
  CollectMarkedCells(minX, maxX, minY, maxY, cells);
}

void BFMatchScanner::CollectMarkedCells(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                        std::vector<BoardCoord>& cells) {
  const std::vector<Snapshot::MarkedCell>& marked = m_Snapshot->Marked;
  const bool fromRows = m_Snapshot->RowsMarked;
  if (!fromRows && marked.empty()) return;
  // Most scans mark runs only: a pattern that needs a square then has no cell to look at.
  uint8_t anyMarks = 0;
  if (fromRows)
    anyMarks = m_Snapshot->AnyMarks;
  else
    for (const Snapshot::MarkedCell& m : marked) anyMarks |= m.Marks;
  if (anyMarks == 0) return;
  for (size_t i = 0; i < m_Patterns.size(); ++i) {
    BFMatchPattern* p = m_Patterns[i].get();
    // Line2 never matches in place.
    if (!p->UsedInCandidatePass() || p->GetShape() == MatchShape::Line2) continue;
    const uint8_t wanted = p->GetShape() == MatchShape::Line3     ? kInLine
                           : p->GetShape() == MatchShape::Line2x2 ? kInSquare
                                                                  : kInLine | kInSquare;
    if ((anyMarks & wanted) == 0) continue;
    // Only whether a placement matches counts here: for a pattern of every line of a length
    // through the anchor, a run that long of fitting cells tells.
    if (!m_Snapshot->InPlaceShapePlan.Made) m_Snapshot->MakeShapePlan(m_Patterns);
    const Snapshot::ShapePlan& plan = m_Snapshot->InPlaceShapePlan;
    const int32_t runsTell = !plan.TooMany && i < 32 && ((plan.WholeRuns >> i) & 1u) != 0 ? plan.RunLength[i] : 0;
    auto visit = [&](const BoardCoord cell) {
      const int32_t x = cell.X, y = cell.Y;
      if (!InWindow(x, y, minX, maxX, minY, maxY)) return;
      BFBoardBlock* b = m_Board->GetBlock(x, y);
      if (b == nullptr || !b->CanMatch()) return;
      // Since the marks only this scan's finds were held, and HeldRows has them. Most cells of
      // a run are turned down here: its first cell took the run.
      const int32_t placement = InPlacePlacement(i, cell, b->GetMatchColor(), b->HasSpiderWeb(), true, runsTell);
      if (placement == -1 || (placement == -2 && p->MatchAt(b->HasSpiderWeb(), cell, b->GetMatchColor()) == nullptr))
        return;
      b->IsHeld = true;
      m_Snapshot->AnyHeld = true;
      if (m_Snapshot->InPlaceRowsMade)
        m_Snapshot->HeldRows[static_cast<size_t>(y + Snapshot::kInPlacePad)] |= uint64_t{1}
                                                                                << (x + Snapshot::kInPlacePad);
      cells.push_back(cell);
    };
    // The marked cells in row order: the window's cells in the order of its rows.
    if (fromRows) {
      constexpr int32_t pad = Snapshot::kInPlacePad;
      const uint64_t* line = (wanted & kInLine) != 0 ? m_Snapshot->LineRows.data() : nullptr;
      const uint64_t* square = (wanted & kInSquare) != 0 ? m_Snapshot->SquareRows.data() : nullptr;
      for (int32_t py = m_Snapshot->MarkedRows.first; py < m_Snapshot->MarkedRows.second; ++py)
        for (uint64_t any = (line != nullptr ? line[py] : 0) | (square != nullptr ? square[py] : 0); any != 0;
             any &= any - 1)
          visit({std::countr_zero(any) - pad, py - pad});
    } else {
      for (const Snapshot::MarkedCell& m : marked)
        if ((m.Marks & wanted) != 0) visit(m.Cell);
    }
  }
}

void BFMatchScanner::CollectRefilledMatchedCells(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                                 std::vector<BoardCoord>& cells) const {
  if (m_Board == nullptr) return;
  for (const auto& p : m_Patterns) {
    if (!p->UsedInCandidatePass()) continue;
    for (int32_t y = minY; y < maxY; ++y)
      for (int32_t x = minX; x < maxX; ++x) {
        const BFBoardBlock* b = m_Board->GetBlock(x, y);
        if (b == nullptr || !b->IsNewBlock) continue;
        if (p->MatchAt(b->HasSpiderWeb(), {x, y}, b->GetMatchColor()) != nullptr) cells.push_back({x, y});
      }
  }
}

// --- queries for match resolution ---

template <typename Visit>
void BFMatchScanner::ForEachOpenNeighbour(BoardCoord cell, Visit&& visit) const {
  if (m_Board == nullptr) return;
  for (BoardCoord d : kNeighbours) {
    const BoardCoord n = BoardCoord::Add(cell, d);
    if (!m_Board->IsOpenCell(n.X, n.Y)) continue;
    if (BFBoardBlock* b = m_Board->GetBlock(n.X, n.Y)) visit(b);
  }
}

BFBoardBlock* BFMatchScanner::PickSpecialBlock(BoardCoord a, BoardCoord b,
                                               const std::vector<BFBoardBlock*>* blocks) const {
  if (blocks == nullptr || blocks->empty() || m_Board == nullptr) return nullptr;
  const BFBoardBlock* atA = m_Board->GetBlock(a.X, a.Y);
  const BFBoardBlock* atB = m_Board->GetBlock(b.X, b.Y);
  BFBoardBlock* best = nullptr;
  for (BFBoardBlock* block : *blocks) {
    if (block == nullptr || block->IsGimmick() || block->HasOverlay() || block->Kind == BlockKind::CandyBomb) continue;
    if (block == atA || block == atB) return block;
    if (block->Color == BlockColor::Joker) continue;
    if (best == nullptr || block->SpecialPickRank() > best->SpecialPickRank()) best = block;
  }
  return best;
}

void BFMatchScanner::CollectSweaterNeighbours(BoardCoord cell, const BFBlockEventList& events,
                                              BFBoardBlockList& out) const {
  ForEachOpenNeighbour(cell, [&](BFBoardBlock* n) {
    if (!n->IsActiveSweater(true)) return;
    for (const BFBlockEvent* e : events)
      if (e != nullptr && e->Uid == n->Uid) return;
    out.push_back(n);
  });
}

void BFMatchScanner::CollectCementNeighbours(const BFBoardBlock* block, bool, BFBoardBlockList& out) const {
  if (block == nullptr) return;
  ForEachOpenNeighbour(block->Position, [&](BFBoardBlock* n) {
    if (n->HasPropExt()) out.push_back(n);
  });
}

void BFMatchScanner::CollectGimmickNeighbours(const BFBoardBlock* block, BFBoardBlockList& out) const {
  if (block == nullptr) return;
  ForEachOpenNeighbour(block->Position, [&](BFBoardBlock* n) {
    if (n->IsGimmick()) out.push_back(n);
  });
}

void BFMatchScanner::CollectPropNeighbours(const BFBoardBlock* block, bool colourCheck, BFBoardBlockList& out) const {
  if (block == nullptr) return;
  const BlockColor colour = block->GetMatchColor();
  ForEachOpenNeighbour(block->Position, [&](BFBoardBlock* n) {
    if (CanHitProp(n, colourCheck, colour)) out.push_back(n);
  });
}

bool BFMatchScanner::CanHitProp(const BFBoardBlock* block, bool colourCheck, BlockColor colour) {
  if (block == nullptr || !block->HasProp()) return false;
  if (block->Prop != BlockPropKind::ColorBox || !colourCheck || !BFBoardBlock::IsNonJokerPlayColor(colour)) return true;
  const auto boxColour = static_cast<BlockColor>(block->Value03Init);
  return BFBoardBlock::IsNonJokerPlayColor(boxColour) && boxColour == colour;
}

void BFMatchScanner::CollectGimmicksOfKind(BlockKind kind, std::vector<BoardCoord>& cells) const {
  if (m_Board == nullptr) return;
  for (int32_t y = m_Board->MinY(); y < m_Board->MaxY(); ++y)
    for (int32_t x = m_Board->MinX(); x < m_Board->MaxX(); ++x) {
      const BFBoardBlock* b = m_Board->GetBlock(x, y);
      if (b != nullptr && b->IsGimmick() && b->Kind == kind && !b->HasOverlay()) cells.push_back({x, y});
    }
}

void BFMatchScanner::CollectGimmickOriginsOfKind(BlockKind kind, std::vector<BoardCoord>& cells) const {
  if (m_Board == nullptr) return;
  for (int32_t y = m_Board->MinY(); y < m_Board->MaxY(); ++y)
    for (int32_t x = m_Board->MinX(); x < m_Board->MaxX(); ++x) {
      const BFBoardBlock* b = m_Board->GetBlock(x, y);
      if (b != nullptr && b->IsGimmick() && b->Kind == kind && !b->HasOverlay() && b->ParentUid == 0)
        cells.push_back({x, y});
    }
}

void BFMatchScanner::CollectLineBlocks(const MatchOffsetList& offsets, BoardCoord anchor, BFBoardBlockList& out,
                                       BFBoardBlockList& scratch, BlockColor colour) const {
  if (m_Board == nullptr) return;
  // A Joker colour takes the colour of each run's first block: the arms are walked one by one.
  if (colour == BlockColor::Joker) {
    CollectArmsAt(anchor, colour, out, scratch);
    for (BoardCoord o : offsets) CollectArmsAt(BoardCoord::Add(anchor, o), colour, out, scratch);
    return;
  }
  // A fixed colour never changes along a run, so whether a cell can extend one is the same for
  // every arm that reaches it: the cells near the anchor are judged once. The arms are those of
  // CollectArmsAt, walked in the same order, and a run of fitting cells is exactly what
  // BFBlockRuleUtil::CollectRun collects for that colour.
  const BFBoardModel& board = *m_Board;
  const Snapshot& s = *m_Snapshot;
  // The arms at the anchor and at each placement cell, given what says a cell fits.
  auto collectArms = [&](auto& fits) {
    auto arms = [&](BoardCoord cell) {
      if (!fits(cell.X, cell.Y)) return;
      for (BoardCoord d : kNeighbours) {
        if (!fits(cell.X + d.X, cell.Y + d.Y) || !fits(cell.X + 2 * d.X, cell.Y + 2 * d.Y)) continue;
        // At least three long: every block of the run joins.
        for (int32_t x = cell.X, y = cell.Y; fits(x, y); x += d.X, y += d.Y) {
          BFBoardBlock* b = board.GetBlock(x, y);
          if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
        }
      }
    };
    arms(anchor);
    for (BoardCoord o : offsets) arms(BoardCoord::Add(anchor, o));
  };
  if (s.RowsCurrent && BFBoardBlock::IsPlayColor(colour)) {
    // The rows are the board: a cell fits when it served the colour at the scan's start, is not
    // held since, and its match colour is not a Joker without a Joker block. A run along a row
    // is read off the row's bits at once; the pad rows and columns are blank, so every walk
    // stops inside them.
    constexpr int32_t pad = Snapshot::kInPlacePad;
    const uint64_t* rows = &s.InPlaceRows[static_cast<size_t>(std::countr_zero(BitOf(colour)) * s.InPlaceRowCount)];
    // Both are read for every row: where none are noted their rows are blank.
    const uint64_t* held = s.HeldRows.data();
    const uint64_t* odd = s.OddJokerRows.data();
    auto rowAt = [&](int32_t py) -> uint64_t {
      const size_t r = static_cast<size_t>(py);
      return rows[r] & ~(held[r] | odd[r]);
    };
    // Cells with bits are grid cells with records.
    BFBoardBlock* const* blocks = board.Blocks().data();
    const size_t width = static_cast<size_t>(board.Width());
    // The arms of neighbouring placement cells walk the same runs: a cell this call added holds
    // a block already in out, so only cells new to it are looked up there.
    constexpr int32_t kMaxRows = 64;
    uint64_t added[kMaxRows];
    const bool track = s.InPlaceRowCount <= kMaxRows;
    auto add = [&](int32_t x, int32_t y) {
      if (track) {
        uint64_t& row = added[static_cast<size_t>(y + pad)];
        const uint64_t bit = uint64_t{1} << (x + pad);
        if ((row & bit) != 0) return;
        row |= bit;
      }
      BFBoardBlock* b = blocks[static_cast<size_t>(x) + static_cast<size_t>(y) * width];
      if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    };
    // The arms of CollectArmsAt in its order: left, right, up, down. A run across goes to across
    // whole (its first cell, direction and length), one down cell by cell to down; either may
    // stop the walk.
    auto walkArms = [&](BoardCoord cell, auto&& across, auto&& down) -> bool {
      if (!board.IsOnGrid(cell.X, cell.Y)) return true;
      const int32_t px = cell.X + pad, py = cell.Y + pad;
      const uint64_t here = rowAt(py);
      if (((here >> px) & 1u) == 0) return true;
      if (((here >> (px - 2)) & 3u) == 3u && !across(cell, -1, std::countl_one(here << (63 - px)))) return false;
      if (((here >> (px + 1)) & 3u) == 3u && !across(cell, 1, std::countr_one(here >> px))) return false;
      const uint64_t bit = uint64_t{1} << px;
      if ((rowAt(py - 1) & bit) != 0 && (rowAt(py - 2) & bit) != 0)
        for (int32_t y = py; (rowAt(y) & bit) != 0; --y)
          if (!down(cell.X, y - pad)) return false;
      if ((rowAt(py + 1) & bit) != 0 && (rowAt(py + 2) & bit) != 0)
        for (int32_t y = py; (rowAt(y) & bit) != 0; ++y)
          if (!down(cell.X, y - pad)) return false;
      return true;
    };
    // Most matches gain nothing: when out starts with the blocks of the match's own cells and no
    // arm leaves those cells, every block the arms reach is in out already.
    constexpr int32_t kNear = Snapshot::kInPlacePad;
    uint64_t own[2 * kNear + 1] = {};
    auto blockAt = [&](BoardCoord c) { return blocks[static_cast<size_t>(c.X) + static_cast<size_t>(c.Y) * width]; };
    bool mayKeep = out.size() > offsets.size() && board.IsOnGrid(anchor.X, anchor.Y) && out[0] == blockAt(anchor);
    own[kNear] = uint64_t{1} << (anchor.X + pad);
    for (size_t k = 0; k < offsets.size() && mayKeep; ++k) {
      const BoardCoord c = BoardCoord::Add(anchor, offsets[k]);
      mayKeep = std::abs(offsets[k].Y) <= kNear && board.IsOnGrid(c.X, c.Y) && out[k + 1] == blockAt(c);
      if (mayKeep) own[static_cast<size_t>(offsets[k].Y + kNear)] |= uint64_t{1} << (c.X + pad);
    }
    if (mayKeep) {
      auto acrossOwn = [&](BoardCoord cell, int32_t dir, int32_t run) {
        const uint64_t cells = (uint64_t{1} << run) - 1;
        const int32_t first = dir < 0 ? cell.X + pad - run + 1 : cell.X + pad;
        return ((cells << first) & ~own[static_cast<size_t>(cell.Y - anchor.Y + kNear)]) == 0;
      };
      auto downOwn = [&](int32_t x, int32_t y) {
        const int32_t dy = y - anchor.Y;
        return dy >= -kNear && dy <= kNear && ((own[static_cast<size_t>(dy + kNear)] >> (x + pad)) & 1u) != 0;
      };
      bool kept = walkArms(anchor, acrossOwn, downOwn);
      for (size_t k = 0; k < offsets.size() && kept; ++k)
        kept = walkArms(BoardCoord::Add(anchor, offsets[k]), acrossOwn, downOwn);
      if (kept) return;
    }
    if (track) std::fill_n(added, s.InPlaceRowCount, uint64_t{0});
    auto acrossAdd = [&](BoardCoord cell, int32_t dir, int32_t run) {
      for (int32_t k = 0; k < run; ++k) add(cell.X + dir * k, cell.Y);
      return true;
    };
    auto downAdd = [&](int32_t x, int32_t y) {
      add(x, y);
      return true;
    };
    walkArms(anchor, acrossAdd, downAdd);
    for (BoardCoord o : offsets) walkArms(BoardCoord::Add(anchor, o), acrossAdd, downAdd);
    return;
  }
  constexpr int32_t kReach = 6, kSide = 2 * kReach + 1;
  constexpr uint8_t kJudged = 1, kFits = 2;
  uint8_t judged[kSide * kSide] = {};
  auto judge = [&](int32_t x, int32_t y) -> bool {
    const BFBoardBlock* b = board.IsOpenCell(x, y) ? board.GetBlock(x, y) : nullptr;
    return b != nullptr && (b->Color == BlockColor::Joker || b->GetMatchColor() == colour) && b->CanMatch() &&
           b->IsColorMatchKind();
  };
  auto fits = [&](int32_t x, int32_t y) -> bool {
    const int32_t dx = x - anchor.X, dy = y - anchor.Y;
    if (dx < -kReach || dx > kReach || dy < -kReach || dy > kReach) return judge(x, y);
    uint8_t& slot = judged[(dx + kReach) + (dy + kReach) * kSide];
    if (slot == 0) slot = static_cast<uint8_t>(kJudged | (judge(x, y) ? kFits : 0));
    return (slot & kFits) != 0;
  };
  collectArms(fits);
}

void BFMatchScanner::CollectArmsAt(BoardCoord cell, BlockColor colour, BFBoardBlockList& out,
                                   BFBoardBlockList& scratch) const {
  // Only a run of three counts: the start and the two cells after it must be able to match in
  // the colour (any, for a Joker colour) before the run is worth walking.
  auto mayRun = [&](int32_t x, int32_t y) {
    const BFBoardBlock* b = m_Board->IsOpenCell(x, y) ? m_Board->GetBlock(x, y) : nullptr;
    return b != nullptr &&
           (colour == BlockColor::Joker || b->Color == BlockColor::Joker || b->GetMatchColor() == colour) &&
           b->CanMatch() && b->IsColorMatchKind();
  };
  if (m_Board == nullptr || !mayRun(cell.X, cell.Y)) return;
  for (BoardCoord d : kNeighbours) {
    if (!mayRun(cell.X + d.X, cell.Y + d.Y) || !mayRun(cell.X + 2 * d.X, cell.Y + 2 * d.Y)) continue;
    BFBlockRuleUtil::CollectRun(m_Board, cell.X, cell.Y, d.X, d.Y, colour, scratch);
    if (scratch.size() >= 3) BFBlockRuleUtil::AppendDistinct(&out, &scratch);
    scratch.clear();
  }
}
