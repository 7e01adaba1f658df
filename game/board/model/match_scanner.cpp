#include "game/board/model/match_scanner.h"

#include "game/board/model/block_rule_util.h"
#include "game/board/model/board_model.h"
#include "game/board/model/match_detectors.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

bool InWindow(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  return minX <= x && x < maxX && minY <= y && y < maxY;
}

constexpr BoardCoord kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// TestCell tries the moving block's neighbours down, up, right, left.
constexpr BoardCoord kSwapDirections[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

// One bit per play colour; a Joker's cell holds every bit.
using ColourBits = uint32_t;
constexpr ColourBits kEveryColour =
    (1u << (static_cast<int32_t>(BlockColor::Joker) - static_cast<int32_t>(BlockColor::HpHeart) + 1)) - 1;

constexpr ColourBits BitOf(BlockColor c) {
  return board_rules::IsPlayColor(c) ? 1u << (static_cast<int32_t>(c) - static_cast<int32_t>(BlockColor::HpHeart)) : 0u;
}

// n zero words: the scans' row vectors keep their size from call to call, so this is a memset
// where assign would fill word by word out of line.
void ZeroWords(std::vector<uint64_t>& v, size_t n) {
  if (v.size() != n) v.resize(n);
  if (n != 0) std::memset(v.data(), 0, n * sizeof(uint64_t));
}

// The kinds IsColorMatchKind accepts, and those of them whose match colour is their Value01Init,
// as bits by kind.
constexpr uint64_t KindBits(bool (*accepts)(BlockKind)) {
  uint64_t bits = 0;
  for (int32_t k = 0; k < 64; ++k)
    if (accepts(static_cast<BlockKind>(k))) bits |= uint64_t{1} << k;
  return bits;
}
constexpr uint64_t kColourGimmickKinds = KindBits([](BlockKind k) { return board_rules::IsColorGimmickKind(k); });
constexpr uint64_t kColourMatchKinds = KindBits([](BlockKind k) {
  return (k >= BlockKind::None && k <= BlockKind::CandyBomb) || board_rules::IsColorGimmickKind(k);
});

// The colours a block serves in a match in place (a colour-match kind that CanMatch): every
// colour for a Joker or a Joker match colour, none when it cannot match. The rules are tested
// side by side rather than one branch each: the in-place scan asks this of every cell.
inline ColourBits InPlaceColours(const BFBoardBlock& b) {
  const uint32_t kind = static_cast<uint32_t>(b.Kind);
  const bool known = kind < 64;
  const bool colourGimmick = known && ((kColourGimmickKinds >> (kind & 63)) & 1) != 0;
  const bool matchKind = known && ((kColourMatchKinds >> (kind & 63)) & 1) != 0;
  const BlockColor match = colourGimmick ? static_cast<BlockColor>(b.Value01Init) : b.Color;
  const uint32_t offset = static_cast<uint32_t>(match) - static_cast<uint32_t>(BlockColor::HpHeart);
  const bool can = matchKind & !b.IsHeld & !b.IsOverlayHit & !b.IsPendingExecute &
                   board_rules::IsFallingColor(b.Color) & !board_rules::IsCoveringProp(b.Prop) &
                   (b.PropExt != BlockPropExtKind::Cement) & board_rules::IsPlayColor(match);
  if (!can) return 0u;
  return b.Color == BlockColor::Joker || match == BlockColor::Joker ? kEveryColour : 1u << offset;
}

// The sides of a target along which a placement's runs are measured: left, right, up, down.
constexpr BoardCoord kRunSides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Marks of the in-place scan: the cell is in a run of three, in a square, whose colours agree.
constexpr uint8_t kInLine = 1;
constexpr uint8_t kInSquare = 2;

// The move filters' lists hold this many moves before they grow (every direction of every
// shape on a 9 x 9 board comes to about 140).
constexpr size_t kFilterRoom = 256;

// Room around the grid for the farthest cell a swap's pattern reaches (one step and four).
constexpr int32_t kSnapshotPad = 6;

// A swap's runs (0 to 4 fitting cells on each side of the target) as one number.
constexpr int32_t kRunCodes = 5 * 5 * 5 * 5;
constexpr int32_t RunCodeOf(const uint8_t (&runs)[4]) { return runs[0] + 5 * (runs[1] + 5 * (runs[2] + 5 * runs[3])); }

}  // namespace

struct BFMatchScanner::Snapshot {
  struct Cell {
    BFBoardBlock* Block = nullptr;
    BlockColor MatchColor = BlockColor::None;
    // IsOpenCell: in the board's window and out of every carpet.
    bool Open = false;
    bool Swappable = false;
    bool ColorMatchKind = false;
    bool Webbed = false;
    // The block counts in a placement beside a moved block: open, a colour-match kind,
    // uncovered, not overlay-hit and of a play colour.
    bool FitsAfterMove = false;
    // Colour-tested as a Joker: stands for any colour.
    bool Wild = false;
    // The colours the cell can serve in a placement after a move, whatever colour the
    // placement takes before it (a superset, for skipping swaps).
    ColourBits AfterMoveBits = 0;
    // Exactly the colours it serves once the placement's colour is fixed: a block whose match
    // colour is Joker without being a Joker serves none then.
    ColourBits FixedColourBits = 0;
    bool Rainbow = false;
    // A special kind (a rainbow is one too): two of them side by side may combine.
    bool Special = false;
    CellWallKind Walls = CellWallKind::None;
    // The cell's moving walk does not refuse the block.
    bool Walks = false;
    // A block that can take part in a swap here (swappable, open, on a walk that takes it), and
    // one that can also move as a swap's source (a colour-match kind).
    bool Mover = false;
    bool Source = false;
    // As a swap's source, by direction: the runs of cells fitting the moving colour from the
    // target to each side (kRunSides), made on first use.
    // One byte per side, as NeedBytes.
    uint32_t Runs[4] = {0, 0, 0, 0};
    // The same runs as RunCodeOf, to look up the placements they meet.
    uint16_t RunCodes[4] = {0, 0, 0, 0};
    uint8_t RunsMade = 0;
    // MayCombine and SwapDirections are made (PrepareCell), LineBits are made (MakeLines).
    bool Prepared = false;
    bool LinesMade = false;
    // The pattern (index + 1) that last scanned the cell in the second pass.
    uint8_t SeenBy = 0;
    // Line2 may find a combination here: a special, or a rainbow beside.
    bool MayCombine = false;
    // As a swap's target: the colours a line or square through the cell can take, by the
    // direction of the swap.
    ColourBits LineBits[4] = {0, 0, 0, 0};
    // Directions of kSwapDirections whose swap passes every test but the moving block's
    // CanMatch and the patterns, and can form a line of three or a square.
    uint8_t SwapDirections = 0;
    // By direction, one bit per MatchShape that may place a group there (from the runs when
    // the colour is fixed, every shape otherwise), and all directions together; made once
    // (MakeShapes), so a shape that cannot fit anywhere costs a bit test.
    bool ShapesMade = false;
    uint8_t ShapeMask = 0;
    uint8_t DirShapes[4] = {0, 0, 0, 0};
    // The shapes SureFind answers for (fixed colours only), all directions together.
    uint8_t SureShapes = 0;
    // By direction, the 5 x 5 box of cells around the target that fit the moving colour
    // (FitBox), made on first use.
    uint8_t BoxesMade = 0;
    uint32_t Boxes[4] = {0, 0, 0, 0};
  };

  int32_t Stride = 0;
  int32_t Rows = 0;
  // What the last build was made from: the board's shape and window, the scan window, and per
  // grid cell the records and every field of them the build reads.
  struct Source {
    int32_t Width, Height, MinX, MaxX, MinY, MaxY, X0, X1, Y0, Y1, BlockCount, CellCount;
    bool Carpets, ExtendSwap;
    bool operator==(const Source&) const = default;
  };
  // The fields of a block the build reads; the block itself, the cell's walls and walk and the
  // carpets' say are kept in the snapshot cell.
  struct RawCell {
    BlockColor Color = BlockColor::None;
    BlockKind Kind = BlockKind::None;
    BlockPropKind Prop = BlockPropKind::None;
    BlockPropExtKind PropExt = BlockPropExtKind::None;
    int32_t Value01Init = 0;
    bool OverlayHit = false;
    bool operator==(const RawCell&) const = default;
  };
  static RawCell RawOf(const BFBoardBlock* b);
  static Source SourceOf(const BFBoardModel& board, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                         bool extendSwap);
  bool SourceMade = false;
  Source Made{};
  std::vector<RawCell> Raw;
  // A block was overlay-hit when the snapshot was made: a turn-flag reset changes what fits.
  bool AnyOverlayHit = false;
  // The scan window, clipped to the grid.
  int32_t X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
  void MakeLines(Cell& t) const;
  // MayFind, and the block can still match: a block held by an earlier find of the scan (or
  // covered, hit, pending) makes ScanCell return at once, so the call is skipped.
  static bool MayFindNow(const Cell& c, MatchShape shape) {
    return c.Block != nullptr && MayFind(c, shape) && c.Block->CanMatch();
  }
  // True when a probe of ScanCell (stopping at its first find, making no group) is sure to find
  // the shape at a cell MayFind passed: the runs of one of its swaps meet a placement that lies
  // on them, and no web asks about the other cells. Line2 finds combinations only, never by runs.
  static bool SureFind(const Cell& c, MatchShape shape) {
    return shape != MatchShape::Line2 && c.ShapesMade && !c.Webbed &&
           (c.SureShapes & (1u << static_cast<uint32_t>(shape))) != 0 && c.Block->CanMatch();
  }
  // False when ScanCell is sure to find nothing for the shape at a cell already looked at, so
  // the whole-board scans skip the call.
  static bool MayFind(const Cell& c, MatchShape shape) {
    if (!c.Prepared) return true;
    if (c.Block == nullptr || !c.Swappable) return false;
    if (shape == MatchShape::Line2) return c.MayCombine;
    if (c.SwapDirections == 0) return false;
    return !c.ShapesMade || (c.ShapeMask & (1u << static_cast<uint32_t>(shape))) != 0;
  }
  // Per play colour and snapshot row, a bit per column whose cell serves that colour once it is
  // fixed (FixedColourBits): the box of fitting cells around a target is five shifts.
  static constexpr int32_t kColourCount =
      static_cast<int32_t>(BlockColor::Joker) - static_cast<int32_t>(BlockColor::HpHeart) + 1;
  std::vector<uint64_t> ColourRows;
  // The stride fits a row's bits.
  bool BoxRows = false;
  // Bit (dx + 2) + 5 (dy + 2) for the cell at (dx, dy) from the target at padded (px, py).
  uint32_t FitBox(int32_t px, int32_t py, ColourBits bit) const {
    const uint64_t* rows = &ColourRows[static_cast<size_t>(std::countr_zero(bit) * Rows + py - 2)];
    uint32_t box = 0;
    for (int32_t dy = 0; dy < 5; ++dy) box |= static_cast<uint32_t>((rows[dy] >> (px - 2)) & 31u) << (5 * dy);
    return box;
  }
  uint32_t BoxOf(Cell& c, size_t i, int32_t x, int32_t y, ColourBits bit) const {
    if ((c.BoxesMade & (1u << i)) == 0) {
      c.Boxes[i] = FitBox(x + kSnapshotPad + kSwapDirections[i].X, y + kSnapshotPad + kSwapDirections[i].Y, bit);
      c.BoxesMade = static_cast<uint8_t>(c.BoxesMade | (1u << i));
    }
    return c.Boxes[i];
  }
  // Per run code: the shapes kept whatever the box holds (a visited placement leaves the box or
  // takes the slow test), and for the others the boxes of their visited placements, in
  // BoxPool from Begin[shape] to Begin[shape + 1]; made when a swap first has those runs.
  struct CodeBoxes {
    bool Made = false;
    uint8_t Keep = 0;
    uint32_t Begin[9] = {};
  };
  std::vector<CodeBoxes> BoxesByCode;
  std::vector<uint32_t> BoxPool;
  const CodeBoxes& BoxesOf(int32_t code) {
    CodeBoxes& cb = BoxesByCode[static_cast<size_t>(code)];
    if (cb.Made) return cb;
    cb.Made = true;
    for (size_t shape = 0; shape < Fits.size(); ++shape) {
      cb.Begin[shape] = static_cast<uint32_t>(BoxPool.size());
      if (Fits[shape].empty()) {
        cb.Keep = static_cast<uint8_t>(cb.Keep | (1u << shape));
        continue;
      }
      uint64_t candidates = Fits[shape][static_cast<size_t>(code)];
      if (candidates == kFitsUnmade) candidates = MakeFits(shape, code);
      for (; candidates != 0; candidates &= candidates - 1) {
        const ListShape& ls = Lists[shape][static_cast<size_t>(std::countr_zero(candidates))];
        if (ls.InBox)
          BoxPool.push_back(ls.Box);
        else
          cb.Keep = static_cast<uint8_t>(cb.Keep | (1u << shape));
      }
    }
    cb.Begin[Fits.size()] = static_cast<uint32_t>(BoxPool.size());
    return cb;
  }
  // Of the shapes the runs of direction i leave open but do not settle, those whose every
  // visited placement lies in the box and misses a fitting cell there find nothing: dropped.
  uint8_t DropUnfit(Cell& c, size_t i, int32_t x, int32_t y, ColourBits bit, uint8_t shapes, uint8_t sure) {
    const CodeBoxes& cb = BoxesOf(c.RunCodes[i]);
    // Line2 finds combinations only, never by its placements.
    uint32_t open = shapes & ~sure & ~uint32_t{cb.Keep} & ~(1u << static_cast<uint32_t>(MatchShape::Line2));
    if (open == 0) return shapes;
    const uint32_t fit = BoxOf(c, i, x, y, bit);
    for (; open != 0; open &= open - 1) {
      const uint32_t shape = static_cast<uint32_t>(std::countr_zero(open));
      bool any = false;
      for (uint32_t k = cb.Begin[shape]; k < cb.Begin[shape + 1] && !any; ++k) any = (BoxPool[k] & ~fit) == 0;
      // A placement whose runs and box both fit is the probe's whole test: a sure find.
      if (any)
        c.SureShapes = static_cast<uint8_t>(c.SureShapes | (1u << shape));
      else
        shapes = static_cast<uint8_t>(shapes & ~(1u << shape));
    }
    return shapes;
  }
  // DirShapes and ShapeMask of the swap directions of source cell c, a grid cell (its
  // neighbours lie inside the pad) at (x, y).
  void MakeShapes(Cell& c, int32_t x, int32_t y) {
    c.ShapesMade = true;
    const bool fixedColour = c.MatchColor != BlockColor::Joker && BFBoardBlock::IsPlayColor(c.MatchColor);
    const ColourBits bit = BitOf(c.MatchColor);
    const int32_t steps[4] = {Stride, -Stride, 1, -1};
    for (size_t i = 0; i < std::size(kSwapDirections); ++i) {
      if ((c.SwapDirections & (1u << i)) == 0) continue;
      const Cell& t = (&c)[steps[i]];
      uint8_t shapes = 0xFF;
      if (fixedColour) {
        if ((c.RunsMade & (1u << i)) == 0) MakeRuns(c, i, t, bit);
        shapes = ShapesOf(c.RunCodes[i]);
        const uint8_t sure = SureByCode[c.RunCodes[i]];
        c.SureShapes = static_cast<uint8_t>(c.SureShapes | sure);
        // A web asks about every cell's web as well: those keep the cell by cell test.
        if (BoxRows && !c.Webbed && (shapes & ~sure) != 0) shapes = DropUnfit(c, i, x, y, bit, shapes, sure);
      }
      c.DirShapes[i] = shapes;
      c.ShapeMask = static_cast<uint8_t>(c.ShapeMask | shapes);
    }
  }
  // The runs of source cell c's swap in direction i onto target t, for a fixed colour bit.
  void MakeRuns(Cell& c, size_t i, const Cell& t, ColourBits bit) const {
    const Cell* base = &t;
    const int32_t sideSteps[4] = {-1, 1, -Stride, Stride};
    uint8_t runs[4] = {0, 0, 0, 0};
    for (size_t side = 0; side < 4; ++side) {
      uint8_t run = 0;
      // The source never counts: a run toward it is empty.
      const bool towardSource =
          kRunSides[side].X == -kSwapDirections[i].X && kRunSides[side].Y == -kSwapDirections[i].Y;
      while (!towardSource && run < 4 && (base[sideSteps[side] * (run + 1)].FixedColourBits & bit) != 0) ++run;
      c.Runs[i] |= uint32_t{run} << (8 * side);
      runs[side] = run;
    }
    c.RunCodes[i] = static_cast<uint16_t>(RunCodeOf(runs));
    c.RunsMade = static_cast<uint8_t>(c.RunsMade | (1u << i));
  }
  std::vector<Cell> Cells;
  Cell Outside;

  const Cell& At(int32_t x, int32_t y) const {
    const int32_t px = x + kSnapshotPad, py = y + kSnapshotPad;
    if (px < 0 || py < 0 || px >= Stride || py >= Rows) return Outside;
    return Cells[static_cast<size_t>(px + py * Stride)];
  }
  Cell& Mutable(int32_t x, int32_t y) {
    return Cells[static_cast<size_t>(x + kSnapshotPad + (y + kSnapshotPad) * Stride)];
  }
  const Cell& At(BoardCoord c) const { return At(c.X, c.Y); }

  // A pattern's placement as steps through Cells, and which side neighbours of the target it
  // uses, by the index of the swap direction whose source stands there.
  struct ListShape {
    int32_t Count = 0;
    int32_t Deltas[8] = {};
    uint8_t Touches = 0;
    // How far the placement runs without a gap from the target left, right, up and down: a
    // fit needs runs of fitting cells at least this long.
    uint8_t Need[4] = {0, 0, 0, 0};
    // Need as one byte per side, compared with a swap's runs in one step.
    uint32_t NeedBytes = 0;
    // Every cell is on those runs: meeting the runs is the whole test.
    bool OnRuns = false;
    // Every cell lies within two steps of the target each way, as Box (FitBox's bits).
    bool InBox = false;
    uint32_t Box = 0;
  };
  // Per shape, per placement; made again when the stride changes.
  std::vector<std::vector<ListShape>> Lists;
  int32_t ListStride = -1;
  // Per shape, by run code: one bit per placement whose Need the runs meet, and always the bits
  // of placements taking the slow test, so a swap visits only the placements that may fit, in
  // placement order. Empty for a shape of more placements than the bits hold; kFitsUnmade
  // until a swap first has those runs.
  static constexpr uint64_t kFitsUnmade = uint64_t{1} << 63;
  std::vector<std::vector<uint64_t>> Fits;
  uint64_t MakeFits(size_t shape, int32_t code) {
    const std::vector<ListShape>& shapes = Lists[shape];
    const uint8_t runs[4] = {static_cast<uint8_t>(code % 5), static_cast<uint8_t>(code / 5 % 5),
                             static_cast<uint8_t>(code / 25 % 5), static_cast<uint8_t>(code / 125)};
    uint64_t fits = 0;
    for (size_t l = 0; l < shapes.size(); ++l) {
      const ListShape& ls = shapes[l];
      if (ls.Count < 0 ||
          (runs[0] >= ls.Need[0] && runs[1] >= ls.Need[1] && runs[2] >= ls.Need[2] && runs[3] >= ls.Need[3]))
        fits |= uint64_t{1} << l;
    }
    Fits[shape][static_cast<size_t>(code)] = fits;
    return fits;
  }

  // Whether any placement of the shape is visited for those runs (one that takes the slow
  // test, or one whose Need they meet), and whether one of those is met by the runs alone.
  void ScanFits(size_t shape, int32_t code, bool& may, bool& sure) const {
    const uint8_t runs[4] = {static_cast<uint8_t>(code % 5), static_cast<uint8_t>(code / 5 % 5),
                             static_cast<uint8_t>(code / 25 % 5), static_cast<uint8_t>(code / 125)};
    may = sure = false;
    for (const ListShape& ls : Lists[shape]) {
      if (ls.Count < 0) {
        may = true;
        continue;
      }
      if (runs[0] >= ls.Need[0] && runs[1] >= ls.Need[1] && runs[2] >= ls.Need[2] && runs[3] >= ls.Need[3]) {
        may = true;
        if (ls.OnRuns) {
          sure = true;
          return;
        }
      }
    }
  }

  // Per run code, one bit per shape whose Fits for those runs is not empty; kShapesUnmade
  // until a swap first has those runs.
  static constexpr uint16_t kShapesUnmade = 0xFFFF;
  static_assert(static_cast<int32_t>(MatchShape::Line3) < 8, "a cell's shape bits are one byte");
  std::vector<uint16_t> ShapesByCode;
  // Per run code, the shapes a probe is sure to find (ScanFits), made with ShapesByCode.
  std::vector<uint8_t> SureByCode;
  uint8_t ShapesOf(int32_t code) {
    uint16_t& slot = ShapesByCode[static_cast<size_t>(code)];
    if (slot != kShapesUnmade) return static_cast<uint8_t>(slot);
    uint16_t shapes = 0;
    uint8_t sureShapes = 0;
    for (size_t shape = 0; shape < Fits.size(); ++shape) {
      bool may = false, sure = false;
      // The mask, where there is one, still says which placements a scan visits.
      ScanFits(shape, code, may, sure);
      if (!Fits[shape].empty() && Fits[shape][static_cast<size_t>(code)] == kFitsUnmade) MakeFits(shape, code);
      if (may) shapes = static_cast<uint16_t>(shapes | (1u << shape));
      if (sure) sureShapes = static_cast<uint8_t>(sureShapes | (1u << shape));
    }
    slot = shapes;
    SureByCode[static_cast<size_t>(code)] = sureShapes;
    return static_cast<uint8_t>(shapes);
  }

  // The in-place scan's colours and run marks, one entry per grid cell, for a board too wide
  // for InPlaceRows.
  std::vector<ColourBits> InPlace;
  std::vector<uint8_t> Marks;
  // The marked cells of the window, in row order, with their marks.
  struct MarkedCell {
    BoardCoord Cell;
    uint8_t Marks;
  };
  std::vector<MarkedCell> Marked;
  // InPlace again, per play colour and padded row (kInPlacePad blank rows and columns around
  // the grid), a bit per column: the 9 x 9 box around an anchor is nine shifts. Made only
  // while a padded row fits the bits.
  static constexpr int32_t kInPlacePad = 4;
  std::vector<uint64_t> InPlaceRows;
  // By padded row, the cells in a run of three and those in a square.
  std::vector<uint64_t> LineRows;
  std::vector<uint64_t> SquareRows;
  // By padded row, of the cells with colours: webbed ones; ones whose match colour is Joker
  // without a Joker block (they fit only a placement still without a colour); ones held by the
  // in-place scan since.
  std::vector<uint64_t> WebRows;
  std::vector<uint64_t> OddJokerRows;
  std::vector<uint64_t> HeldRows;
  bool AnyWeb = false;
  bool AnyOddJoker = false;
  bool AnyHeld = false;
  int32_t InPlaceRowCount = 0;
  bool InPlaceRowsMade = false;
  // One placement of a pattern as bits (dx + 4) + 9 (dy + 4) of the box around its anchor, the
  // first six rows in Lo and the last three in Hi; Wide when a cell lies outside the box.
  struct PlacementBox {
    uint64_t Lo = 0;
    uint64_t Hi = 0;
    bool Wide = false;
  };
  // By pattern index, made at Init; AnyWide by pattern, too.
  std::vector<std::vector<PlacementBox>> InPlaceBoxes;
  std::vector<bool> AnyWide;
  // By pattern index, the box rows its placements use, first to last.
  std::vector<std::pair<int32_t, int32_t>> BoxRowsUsed;
  // The 9 x 9 box of row bits around the cell (a grid cell), less the bits of minus, in rows
  // first to last (the others stay blank).
  void BoxAround(const uint64_t* rows, const uint64_t* minus, BoardCoord cell, std::pair<int32_t, int32_t> used,
                 uint64_t& lo, uint64_t& hi) const {
    lo = hi = 0;
    const size_t y = static_cast<size_t>(cell.Y);
    for (size_t r = static_cast<size_t>(used.first); r <= static_cast<size_t>(used.second); ++r) {
      uint64_t row = rows[y + r];
      if (minus != nullptr) row &= ~minus[y + r];
      const uint64_t bits = (row >> cell.X) & 0x1FFu;
      if (r < 6)
        lo |= bits << (9 * r);
      else
        hi |= bits << (9 * (r - 6));
    }
  }
  static bool Covers(uint64_t lo, uint64_t hi, const PlacementBox& b) {
    return (lo & b.Lo) == b.Lo && (hi & b.Hi) == b.Hi;
  }

  // Deduplicate's results sorted into the groups that can flag each other, kept for its room.
  struct DedupEntry {
    // Two cells, each as its column in the high half and its row in the low half.
    uint64_t Key[2];
    uint32_t Index;
    bool operator<(const DedupEntry& o) const {
      if (Key[0] != o.Key[0]) return Key[0] < o.Key[0];
      if (Key[1] != o.Key[1]) return Key[1] < o.Key[1];
      return Index < o.Index;
    }
    bool SameBucket(const DedupEntry& o) const { return Key[0] == o.Key[0] && Key[1] == o.Key[1]; }
  };
  static uint64_t CellKey(BoardCoord c) {
    return (uint64_t{static_cast<uint32_t>(c.X)} << 32) | uint64_t{static_cast<uint32_t>(c.Y)};
  }
  std::vector<DedupEntry> DedupOrder;
  std::vector<MatchGroup*> Kept;

  // Per shape, the window cells MayFind passes once the window is prepared, in row order: what
  // the first pass visits.
  std::vector<BoardCoord> MayCells[8];
  // Per shape, the candidates of the first pass whose shape bits allow it, in candidate order:
  // what the second pass visits.
  std::vector<BoardCoord> CandidatesByShape[8];

  // The colours a triple or a square through target can share with the moving colour; the
  // source cell never counts, as in BFMatchPattern::MatchesAfterMove.
  bool CanFormLineOrSquare(BoardCoord target, BoardCoord source, ColourBits moving) const {
    auto bits = [&](int32_t dx, int32_t dy) -> ColourBits {
      const BoardCoord p{target.X + dx, target.Y + dy};
      return p == source ? 0u : At(p).AfterMoveBits;
    };
    const ColourBits l1 = bits(-1, 0), l2 = bits(-2, 0), r1 = bits(1, 0), r2 = bits(2, 0);
    const ColourBits u1 = bits(0, -1), u2 = bits(0, -2), d1 = bits(0, 1), d2 = bits(0, 2);
    ColourBits any = (l2 & l1) | (l1 & r1) | (r1 & r2) | (u2 & u1) | (u1 & d1) | (d1 & d2);
    any |= (r1 & d1 & bits(1, 1)) | (l1 & u1 & bits(-1, -1)) | (r1 & u1 & bits(1, -1)) | (l1 & d1 & bits(-1, 1));
    return (any & moving) != 0;
  }

  // BFMatchPattern::MatchesAfterMove read from the cells.
  bool MatchesAfterMove(bool webbed, BoardCoord target, BoardCoord source, const MatchOffsetList& list,
                        BlockColor color) const {
    if (!BFBoardBlock::IsPlayColor(color)) return false;
    BlockColor running = color;
    bool allWebbed = webbed;
    bool allJoker = color == BlockColor::Joker;
    for (BoardCoord offset : list) {
      const BoardCoord p = BoardCoord::Add(target, offset);
      if (p == source) return false;
      const Cell& c = At(p);
      if (!c.FitsAfterMove) return false;
      if (!c.Wild) {
        if (running == BlockColor::Joker)
          running = c.MatchColor;
        else if (c.MatchColor != running)
          return false;
      }
      allWebbed = allWebbed && c.Webbed;
      allJoker = allJoker && running == BlockColor::Joker;
    }
    return !allWebbed && !allJoker;
  }
};

BFMatchScanner::BFMatchScanner() : m_Snapshot(std::make_unique<Snapshot>()) {
  m_CandidateCells.reserve(16);
  m_Results.reserve(32);
  m_Patterns.reserve(16);
}

BFMatchScanner::~BFMatchScanner() {
  ClearResults();
  ClearLastFound();
}

// --- life cycle ---

bool BFMatchScanner::Init(BFBoardModel* board) {
  m_Board = board;
  m_Snapshot->ListStride = -1;
  m_Snapshot->SourceMade = false;
  m_Patterns.clear();
  BFMatchPatternFactory factory;
  factory.Init();
  for (int32_t s = 0; s <= static_cast<int32_t>(MatchShape::Line3); ++s)
    m_Patterns.push_back(factory.Create(static_cast<MatchShape>(s)));
  factory.Release();
  for (auto& p : m_Patterns) {
    p->Init(board);
    p->SetUseExtendSwap(m_UseExtendSwap);
  }
  m_Snapshot->InPlaceRowsMade = false;
  m_Snapshot->InPlaceBoxes.assign(m_Patterns.size(), {});
  for (size_t i = 0; i < m_Patterns.size(); ++i)
    for (const MatchOffsetList& list : m_Patterns[i]->GetOffsets()) {
      Snapshot::PlacementBox box;
      for (BoardCoord o : list) {
        constexpr int32_t reach = Snapshot::kInPlacePad;
        if (std::abs(o.X) > reach || std::abs(o.Y) > reach) {
          box.Wide = true;
          break;
        }
        const int32_t col = o.X + reach, row = o.Y + reach;
        if (row < 6)
          box.Lo |= uint64_t{1} << (col + 9 * row);
        else
          box.Hi |= uint64_t{1} << (col + 9 * (row - 6));
      }
      m_Snapshot->InPlaceBoxes[i].push_back(box);
    }
  m_Snapshot->AnyWide.assign(m_Patterns.size(), false);
  m_Snapshot->BoxRowsUsed.assign(m_Patterns.size(), {Snapshot::kInPlacePad, Snapshot::kInPlacePad});
  for (size_t i = 0; i < m_Patterns.size(); ++i) {
    for (const Snapshot::PlacementBox& box : m_Snapshot->InPlaceBoxes[i])
      if (box.Wide) m_Snapshot->AnyWide[i] = true;
    for (const MatchOffsetList& list : m_Patterns[i]->GetOffsets())
      for (BoardCoord o : list) {
        const int32_t row = std::clamp(o.Y + Snapshot::kInPlacePad, 0, 2 * Snapshot::kInPlacePad);
        auto& used = m_Snapshot->BoxRowsUsed[i];
        used.first = std::min(used.first, row);
        used.second = std::max(used.second, row);
      }
  }
  return true;
}

void BFMatchScanner::ForgetSnapshot() { m_Snapshot->SourceMade = false; }

void BFMatchScanner::Release() {
  for (auto& p : m_Patterns) p->Release();
  m_Patterns.clear();
  // The groups stay with the program-wide pool's heap; they are simply no longer listed here.
  m_Results.clear();
  m_CandidateCells.clear();
  ClearLastFound();
  m_Board = nullptr;
}

void BFMatchScanner::SetUseExtendSwap(bool on) {
  m_UseExtendSwap = on;
  for (auto& p : m_Patterns) p->SetUseExtendSwap(on);
}

BFMatchPattern* BFMatchScanner::GetPattern(int32_t i) const {
  if (i < 0 || i >= PatternCount()) return nullptr;
  return m_Patterns[static_cast<size_t>(i)].get();
}

void BFMatchScanner::ClearResults() {
  for (MatchGroup* g : m_Results) MatchGroup::Release(g);
  m_Results.clear();
}

void BFMatchScanner::RemoveResultAt(int32_t i) {
  if (i < 0 || i >= ResultCount()) return;
  MatchGroup::Release(m_Results[static_cast<size_t>(i)]);
  m_Results.erase(m_Results.begin() + i);
}

// --- swap validity ---

bool BFMatchScanner::AnyPatternAllowsSwap(BoardCoord a, BoardCoord b) const {
  for (const auto& p : m_Patterns)
    if (p->AllowsSwap(a, b)) return true;
  return false;
}

bool BFMatchScanner::IsValidSwap(BoardCoord a, BoardCoord b) {
  ClearResults();
  if (m_Board == nullptr) return false;
  BFBoardBlock* A = m_Board->GetBlock(a.X, a.Y);
  BFBoardBlock* B = m_Board->GetBlock(b.X, b.Y);
  if (A == nullptr || !A->IsSwappable()) return false;
  if (B == nullptr || !(B->IsSwappable() || B->Color == BlockColor::Empty)) return false;
  if (A->IsActiveGimmickBomb() || B->IsActiveGimmickBomb()) return true;
  // Whether any shape forms does not hang on the order they are tried in: the smallest, which
  // most swaps make and which have the fewest placements, go first.
  for (auto it = m_Patterns.rbegin(); it != m_Patterns.rend(); ++it) {
    const auto& p = *it;
    p->FindSwapMatches(b, a, B, A, m_Results);
    if (!m_Results.empty()) break;
    p->FindSwapMatches(a, b, A, B, m_Results);
    if (!m_Results.empty()) break;
  }
  if (m_Results.empty()) return false;
  ClearResults();
  return true;
}

// --- move search ---

bool BFMatchScanner::TestCell(BFMatchPattern* pattern, int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY,
                              int32_t maxY, bool stopAtFirst, bool noMark) {
  if (pattern == nullptr || m_Board == nullptr) return false;
  BFBoardBlock* B = m_Board->GetBlock(x, y);
  if (B == nullptr || !B->IsSwappable()) return false;
  const BoardCoord cell{x, y};
  bool success = false;
  if (B->CanMatch() && !B->HasOverlay() &&
      pattern->FindCombinations(cell, minX, maxX, minY, maxY, B->Color, B->Kind, m_Results)) {
    if (stopAtFirst) return true;
    if (!noMark) B->IsHeld = true;
    success = true;
  }
  if (!B->IsColorMatchKind()) return success;
  for (BoardCoord d : kSwapDirections) {
    const BoardCoord n = BoardCoord::Add(cell, d);
    if (!InWindow(n.X, n.Y, minX, maxX, minY, maxY) && !m_UseExtendSwap) continue;
    BFBoardBlock* N = m_Board->GetBlock(n.X, n.Y);
    if (N == nullptr || !N->IsSwappable()) continue;
    if (pattern->FindSwapMatches(n, cell, N, B, m_Results)) {
      if (stopAtFirst) return true;
      if (!noMark) B->IsHeld = true;
      success = true;
    }
  }
  return success;
}

void BFMatchScanner::BuildSnapshot(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  Snapshot& s = *m_Snapshot;
  const BFBoardModel& board = *m_Board;
  const int32_t stride = board.Width + 2 * kSnapshotPad;
  const int32_t rows = board.Height + 2 * kSnapshotPad;
  // The pad stays blank from one build to the next; only the grid is written anew.
  if (stride != s.Stride || rows != s.Rows || s.Cells.empty()) {
    s.Stride = stride;
    s.Rows = rows;
    s.Cells.assign(static_cast<size_t>(stride) * static_cast<size_t>(rows), Snapshot::Cell{});
  }
  if (s.ListStride != stride) {
    s.ListStride = stride;
    s.Lists.assign(m_Patterns.size(), {});
    for (const auto& p : m_Patterns) {
      std::vector<Snapshot::ListShape>& shapes = s.Lists[static_cast<size_t>(p->GetShape())];
      for (const MatchOffsetList& list : p->GetOffsets()) {
        Snapshot::ListShape ls;
        for (BoardCoord o : list) {
          if (ls.Count < static_cast<int32_t>(std::size(ls.Deltas))) ls.Deltas[ls.Count++] = o.X + o.Y * stride;
          for (size_t i = 0; i < std::size(kSwapDirections); ++i)
            if (o.X == -kSwapDirections[i].X && o.Y == -kSwapDirections[i].Y)
              ls.Touches = static_cast<uint8_t>(ls.Touches | (1u << i));
        }
        // A placement longer than the steps hold is never read fast: it takes the slow test.
        if (static_cast<size_t>(ls.Count) < list.size()) ls.Count = -1;
        for (size_t side = 0; side < std::size(kRunSides); ++side) {
          uint8_t run = 0;
          auto has = [&](BoardCoord o) { return std::find(list.begin(), list.end(), o) != list.end(); };
          while (run < 4 && has({kRunSides[side].X * (run + 1), kRunSides[side].Y * (run + 1)})) ++run;
          ls.Need[side] = run;
        }
        ls.OnRuns = static_cast<size_t>(ls.Need[0] + ls.Need[1] + ls.Need[2] + ls.Need[3]) == list.size();
        ls.InBox = ls.Count >= 0;
        for (BoardCoord o : list) {
          if (std::abs(o.X) > 2 || std::abs(o.Y) > 2) {
            ls.InBox = false;
            break;
          }
          ls.Box |= 1u << ((o.X + 2) + 5 * (o.Y + 2));
        }
        if (!ls.InBox) ls.Box = 0;
        for (size_t side = 0; side < 4; ++side) ls.NeedBytes |= uint32_t{ls.Need[side]} << (8 * side);
        shapes.push_back(ls);
      }
    }
    // Filled in as run codes come up: a game meets only a few of them.
    s.Fits.assign(m_Patterns.size(), {});
    for (size_t shape = 0; shape < s.Lists.size(); ++shape)
      if (s.Lists[shape].size() < 64) s.Fits[shape].assign(kRunCodes, Snapshot::kFitsUnmade);
    s.ShapesByCode.assign(kRunCodes, Snapshot::kShapesUnmade);
    s.SureByCode.assign(kRunCodes, 0);
    s.BoxesByCode.assign(kRunCodes, Snapshot::CodeBoxes{});
    s.BoxPool.clear();
  }
  if (SnapshotStillHolds(minX, maxX, minY, maxY)) return;
  s.SourceMade = true;
  s.Made = Snapshot::SourceOf(board, minX, maxX, minY, maxY, m_UseExtendSwap);
  // Only the window's cells are written and ever compared.
  s.Raw.resize(static_cast<size_t>(board.Width) * static_cast<size_t>(std::max(board.Height, 0)));
  s.AnyOverlayHit = false;
  s.BoxRows = stride <= 64;
  if (s.BoxRows) ZeroWords(s.ColourRows, static_cast<size_t>(Snapshot::kColourCount) * static_cast<size_t>(rows));
  // Read by index: the grid is width x height, with fewer records only while it is built.
  const int32_t blockCount = std::min(board.BlockCount(), board.Width * board.Height);
  const int32_t cellCount = std::min(board.CellCount(), board.Width * board.Height);
  const bool carpets = board.HasCarpetRegions();
  for (int32_t y = 0; y < board.Height; ++y) {
    Snapshot::Cell* row = &s.Mutable(0, y);
    const bool rowInWindow = board.MinY <= y && y < board.MaxY;
    for (int32_t x = 0; x < board.Width; ++x) {
      Snapshot::Cell& c = row[x];
      c = Snapshot::Cell{};
      // Outside the board's window nothing is open: the blank cell says so.
      if (!rowInWindow || x < board.MinX || x >= board.MaxX) continue;
      const int32_t index = x + y * board.Width;
      BFBoardBlock* b = index < blockCount ? board.Blocks[static_cast<size_t>(index)] : nullptr;
      const BFBoardCell* cell = index < cellCount ? board.Cells[static_cast<size_t>(index)] : nullptr;
      c.Block = b;
      c.Open = !carpets || !board.IsInCarpetRegion(x, y);
      s.Raw[static_cast<size_t>(index)] = Snapshot::RawOf(b);
      if (cell != nullptr) {
        c.Walls = cell->Walls;
        c.Walks = cell->MovingWalk != CellFillKind::NotFill;
      }
      if (b == nullptr) continue;
      c.MatchColor = b->GetMatchColor();
      c.Swappable = b->IsSwappable();
      c.ColorMatchKind = b->IsColorMatchKind();
      c.Webbed = b->HasSpiderWeb();
      c.Wild = b->Color == BlockColor::Joker;
      c.Rainbow = b->Kind == BlockKind::CandyRainbow;
      c.Special = BFBoardBlock::IsSpecialKind(b->Kind);
      const bool playColour = BFBoardBlock::IsPlayColor(c.MatchColor);
      const ColourBits own = c.Wild || c.MatchColor == BlockColor::Joker ? kEveryColour : BitOf(c.MatchColor);
      s.AnyOverlayHit = s.AnyOverlayHit || b->IsOverlayHit;
      c.FitsAfterMove = c.Open && c.ColorMatchKind && b->IsUncovered() && !b->IsOverlayHit && playColour;
      c.AfterMoveBits = c.FitsAfterMove ? own : 0u;
      c.FixedColourBits = c.FitsAfterMove ? (c.Wild ? kEveryColour : BitOf(c.MatchColor)) : 0u;
      c.Mover = c.Swappable && c.Open && c.Walks;
      c.Source = c.Mover && c.ColorMatchKind;
      if (s.BoxRows)
        for (ColourBits bits = c.FixedColourBits; bits != 0; bits &= bits - 1)
          s.ColourRows[static_cast<size_t>(std::countr_zero(bits) * rows + y + kSnapshotPad)] |= uint64_t{1}
                                                                                                 << (x + kSnapshotPad);
    }
  }
  // The rest is made per cell when a scan first looks at it: a search that stops at its first
  // move reads only a few.
  s.X0 = std::max(minX, 0);
  s.X1 = std::min(maxX, board.Width);
  s.Y0 = std::max(minY, 0);
  s.Y1 = std::min(maxY, board.Height);
}

BFMatchScanner::Snapshot::RawCell BFMatchScanner::Snapshot::RawOf(const BFBoardBlock* b) {
  if (b == nullptr) return {};
  return {b->Color, b->Kind, b->Prop, b->PropExt, b->Value01Init, b->IsOverlayHit};
}

BFMatchScanner::Snapshot::Source BFMatchScanner::Snapshot::SourceOf(const BFBoardModel& board, int32_t minX,
                                                                    int32_t maxX, int32_t minY, int32_t maxY,
                                                                    bool extendSwap) {
  return {board.Width,
          board.Height,
          board.MinX,
          board.MaxX,
          board.MinY,
          board.MaxY,
          std::max(minX, 0),
          std::min(maxX, board.Width),
          std::max(minY, 0),
          std::min(maxY, board.Height),
          board.BlockCount(),
          board.CellCount(),
          board.HasCarpetRegions(),
          extendSwap};
}

bool BFMatchScanner::SnapshotStillHolds(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  Snapshot& s = *m_Snapshot;
  const BFBoardModel& board = *m_Board;
  const size_t n = static_cast<size_t>(board.Width) * static_cast<size_t>(std::max(board.Height, 0));
  if (!s.SourceMade || !(Snapshot::SourceOf(board, minX, maxX, minY, maxY, m_UseExtendSwap) == s.Made) ||
      s.Raw.size() != n)
    return false;
  const int32_t blockCount = std::min(board.BlockCount(), board.Width * board.Height);
  const int32_t cellCount = std::min(board.CellCount(), board.Width * board.Height);
  // Every field of the block and the cell the snapshot is made from, and the carpets' say, in
  // the board's window (the build leaves the rest blank).
  const int32_t y0 = std::max(board.MinY, 0), y1 = std::min(board.MaxY, board.Height);
  const int32_t x0 = std::max(board.MinX, 0), x1 = std::min(board.MaxX, board.Width);
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) {
      const int32_t index = x + y * board.Width;
      const BFBoardBlock* b = index < blockCount ? board.Blocks[static_cast<size_t>(index)] : nullptr;
      const BFBoardCell* c = index < cellCount ? board.Cells[static_cast<size_t>(index)] : nullptr;
      const Snapshot::Cell& kept = s.Mutable(x, y);
      const bool open = !s.Made.Carpets || !board.IsInCarpetRegion(x, y);
      const CellWallKind walls = c != nullptr ? c->Walls : CellWallKind::None;
      const bool walks = c != nullptr && c->MovingWalk != CellFillKind::NotFill;
      if (kept.Block != b || kept.Open != open || kept.Walls != walls || kept.Walks != walks ||
          !(Snapshot::RawOf(b) == s.Raw[static_cast<size_t>(index)]))
        return false;
    }
  // What the snapshot made from the same board stays true; only the scans' own marks go.
  for (int32_t y = 0; y < board.Height; ++y) {
    Snapshot::Cell* row = &s.Mutable(0, y);
    for (int32_t x = 0; x < board.Width; ++x) row[x].SeenBy = 0;
  }
  return true;
}

void BFMatchScanner::Snapshot::MakeLines(Cell& t) const {
  t.LinesMade = true;
  const Cell* p = &t;
  const int32_t st = Stride;
  auto bits = [&](int32_t dx, int32_t dy) { return p[dx + dy * st].AfterMoveBits; };
  const ColourBits l1 = bits(-1, 0), l2 = bits(-2, 0), r1 = bits(1, 0), r2 = bits(2, 0);
  const ColourBits u1 = bits(0, -1), u2 = bits(0, -2), d1 = bits(0, 1), d2 = bits(0, 2);
  const ColourBits ul = bits(-1, -1), ur = bits(1, -1), dl = bits(-1, 1), dr = bits(1, 1);
  auto any = [&](ColourBits l, ColourBits r, ColourBits u, ColourBits d) {
    return (l2 & l) | (l & r) | (r & r2) | (u2 & u) | (u & d) | (d & d2) | (r & d & dr) | (l & u & ul) | (r & u & ur) |
           (l & d & dl);
  };
  // Indexed like kSwapDirections: the source sits opposite the direction of the swap.
  t.LineBits[0] = any(l1, r1, 0u, d1);
  t.LineBits[1] = any(l1, r1, u1, 0u);
  t.LineBits[2] = any(0u, r1, u1, d1);
  t.LineBits[3] = any(l1, 0u, u1, d1);
}

void BFMatchScanner::PrepareCell(int32_t x, int32_t y) {
  Snapshot& s = *m_Snapshot;
  Snapshot::Cell& c = s.Mutable(x, y);
  c.Prepared = true;
  if (c.Block == nullptr || !c.Swappable) return;
  const int32_t st = s.Stride;
  Snapshot::Cell* p = &c;
  // A combination is a rainbow with any block, or two specials.
  c.MayCombine = c.Rainbow || p[1].Rainbow || p[-1].Rainbow || p[st].Rainbow || p[-st].Rainbow ||
                 (c.Special && (p[1].Special || p[-1].Special || p[st].Special || p[-st].Special));
  if (!c.Source || !InWindow(x, y, s.X0, s.X1, s.Y0, s.Y1)) return;
  // Steps to the neighbours, indexed like kSwapDirections.
  const int32_t steps[4] = {st, -st, 1, -1};
  const ColourBits moving = c.MatchColor == BlockColor::Joker ? kEveryColour : BitOf(c.MatchColor);
  const bool inWindow[4] = {y + 1 < s.Y1, y - 1 >= s.Y0, x + 1 < s.X1, x - 1 >= s.X0};
  if (!m_UseExtendSwap) {
    // Every target is a window cell: its line bits say it all. The wall bits live on the left
    // or upper cell of the pair.
    auto look = [&](size_t i, Snapshot::Cell& t, bool wall) {
      if (!t.Mover || wall) return;
      if (!t.LinesMade) s.MakeLines(t);
      if ((t.LineBits[i] & moving) != 0) c.SwapDirections = static_cast<uint8_t>(c.SwapDirections | (1u << i));
    };
    if (inWindow[0]) look(0, p[st], HasWallBits(c.Walls, CellWallKind::TopBottom));
    if (inWindow[1]) look(1, p[-st], HasWallBits(p[-st].Walls, CellWallKind::TopBottom));
    if (inWindow[2]) look(2, p[1], HasWallBits(c.Walls, CellWallKind::LeftRight));
    if (inWindow[3]) look(3, p[-1], HasWallBits(p[-1].Walls, CellWallKind::LeftRight));
    return;
  }
  for (size_t i = 0; i < std::size(kSwapDirections); ++i) {
    if (!inWindow[i] && !m_UseExtendSwap) continue;
    const BoardCoord target = BoardCoord::Add({x, y}, kSwapDirections[i]);
    Snapshot::Cell* t = inWindow[i] ? p + steps[i] : nullptr;
    const Snapshot::Cell& tc = t != nullptr ? *t : s.At(target);
    if (tc.Block == nullptr || !tc.Swappable || !tc.Open || !tc.Walks) continue;
    // The wall bits live on the left or upper cell of the pair.
    const bool wall = i >= 2 ? HasWallBits((i == 2 ? c : tc).Walls, CellWallKind::LeftRight)
                             : HasWallBits((i == 0 ? c : tc).Walls, CellWallKind::TopBottom);
    if (wall) continue;
    // Off the scan window (the extended swap) the line test reads the cells directly.
    bool mayForm;
    if (t != nullptr) {
      if (!t->LinesMade) s.MakeLines(*t);
      mayForm = (t->LineBits[i] & moving) != 0;
    } else {
      mayForm = s.CanFormLineOrSquare(target, {x, y}, moving);
    }
    if (mayForm) c.SwapDirections = static_cast<uint8_t>(c.SwapDirections | (1u << i));
  }
}

void BFMatchScanner::PrepareWindow(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  Snapshot& s = *m_Snapshot;
  for (std::vector<BoardCoord>& cells : s.MayCells) cells.clear();
  const int32_t x0 = std::max(minX, 0), x1 = std::min(maxX, m_Board->Width);
  const int32_t y0 = std::max(minY, 0), y1 = std::min(maxY, m_Board->Height);
  for (int32_t y = y0; y < y1; ++y) {
    Snapshot::Cell* row = &s.Mutable(0, y);
    for (int32_t x = x0; x < x1; ++x) {
      Snapshot::Cell& c = row[x];
      if (!c.Prepared) PrepareCell(x, y);
      // Only a swappable block has swap directions.
      if (c.SwapDirections != 0 && !c.ShapesMade) s.MakeShapes(c, x, y);
      if (c.Block == nullptr || !c.Swappable) continue;
      // MayFind of a prepared cell whose shapes are made, for every shape at once.
      uint32_t may = c.SwapDirections != 0 ? c.ShapeMask & ~(1u << static_cast<uint32_t>(MatchShape::Line2)) : 0u;
      if (c.MayCombine) may |= 1u << static_cast<uint32_t>(MatchShape::Line2);
      for (; may != 0; may &= may - 1) s.MayCells[std::countr_zero(may)].push_back({x, y});
    }
  }
}

bool BFMatchScanner::ScanCell(BFMatchPattern* pattern, int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY,
                              int32_t maxY, bool stopAtFirst, bool noMark, bool makeGroups) {
  Snapshot& s = *m_Snapshot;
  // The callers walk the grid only.
  Snapshot::Cell& c = s.Mutable(x, y);
  if (!c.Prepared) PrepareCell(x, y);
  BFBoardBlock* B = c.Block;
  if (B == nullptr || !c.Swappable) return false;
  const BoardCoord cell{x, y};
  const MatchShape shape = pattern->GetShape();
  bool success = false;
  // Only Line2 finds combinations, and only for a special or beside a rainbow.
  if (shape == MatchShape::Line2) {
    // BFMatchPatternLine2::FindCombinations with the cells' openness and walls read from the
    // snapshot; what a find of this scan changes (the blocks' held marks) is read from them.
    if (!c.MayCombine || !B->CanMatch() || B->HasOverlay() || !c.Open || B->Color == BlockColor::Joker) return false;
    bool appended = false;
    for (const MatchOffsetList& list : pattern->GetOffsets()) {
      if (list.empty()) continue;
      const BoardCoord o = list.front();
      const BoardCoord n = BoardCoord::Add(cell, o);
      if (!InWindow(n.X, n.Y, minX, maxX, minY, maxY) && !m_UseExtendSwap) continue;
      const Snapshot::Cell& t = s.At(n);
      if (!t.Open) continue;
      // The wall bits live on the left or upper cell of the pair.
      const bool wall = std::abs(o.X) + std::abs(o.Y) != 1 ? m_Board->HasWallBetween(cell, n)
                        : o.Y == 0 ? HasWallBits((o.X > 0 ? c : t).Walls, CellWallKind::LeftRight)
                                   : HasWallBits((o.Y > 0 ? c : t).Walls, CellWallKind::TopBottom);
      if (wall) continue;
      const BFBoardBlock* N = t.Block;
      if (N == nullptr || !N->IsSwappable() || !N->CanMatch() || N->Color == BlockColor::Joker || N->HasOverlay())
        continue;
      if (B->Kind != BlockKind::CandyRainbow && N->Kind != BlockKind::CandyRainbow &&
          !(N->IsUncoveredSpecial() && BFBoardBlock::IsSpecialKind(B->Kind)))
        continue;
      // A probe's groups would be dropped unread.
      if (!makeGroups) return true;
      MatchGroup* group = MatchGroup::Take();
      group->Set(MatchShape::Line2, std::nullopt, 0, cell, n, &list);
      m_Results.push_back(group);
      appended = true;
    }
    if (appended) {
      if (stopAtFirst) return true;
      if (!noMark) B->IsHeld = true;
      success = true;
    }
    // Line2 makes no group from a swap.
    return success;
  }
  if (c.SwapDirections == 0) return success;
  if (!c.ShapesMade) s.MakeShapes(c, x, y);
  if ((c.ShapeMask & (1u << static_cast<uint32_t>(shape))) == 0) return success;
  const BlockColor color = c.MatchColor;
  const std::vector<MatchOffsetList>& lists = pattern->GetOffsets();
  const std::vector<Snapshot::ListShape>& shapes = s.Lists[static_cast<size_t>(shape)];
  const std::vector<uint64_t>& fitTable = s.Fits[static_cast<size_t>(shape)];
  const size_t shapeIndex = static_cast<size_t>(shape);
  // A fixed colour reads the colour bits alone; a Joker takes the colour rule cell by cell.
  const bool fixedColour = color != BlockColor::Joker && BFBoardBlock::IsPlayColor(color);
  const ColourBits bit = BitOf(color);
  // A grid cell's neighbours always lie inside the pad, so they are read by steps.
  const int32_t steps[4] = {s.Stride, -s.Stride, 1, -1};
  for (size_t i = 0; i < std::size(kSwapDirections); ++i) {
    if ((c.SwapDirections & (1u << i)) == 0) continue;
    // A block held by an earlier find of this scan makes no further group.
    if (!B->CanMatch()) break;
    const BoardCoord target = BoardCoord::Add(cell, kSwapDirections[i]);
    const Snapshot::Cell* base = &c + steps[i];
    const bool fast = fixedColour;
    if ((c.DirShapes[i] & (1u << shapeIndex)) == 0) continue;
    if (fast && (c.RunsMade & (1u << i)) == 0) s.MakeRuns(c, i, *base, bit);
    bool appended = false;
    // Fast, the placements the runs rule out are never visited; each visited one still takes
    // its own test below, as in the walk over all of them.
    const bool masked = fast && !fitTable.empty();
    uint64_t candidates = masked ? fitTable[c.RunCodes[i]] : 0;
    if (candidates == Snapshot::kFitsUnmade) candidates = s.MakeFits(shapeIndex, c.RunCodes[i]);
    const size_t count = masked ? 0 : lists.size();
    for (size_t next = 0; masked ? candidates != 0 : next < count; ++next) {
      size_t l = next;
      if (masked) {
        l = static_cast<size_t>(std::countr_zero(candidates));
        candidates &= candidates - 1;
      }
      const MatchOffsetList& list = lists[l];
      const Snapshot::ListShape& ls = shapes[l];
      if (fast && ls.Count >= 0) {
        // Every side's run at least as long as the placement needs (bytes of at most 4, so no
        // borrow crosses a byte). The run toward the source is empty, so a placement that
        // uses the source cell fails here.
        if (!masked && (((c.Runs[i] | 0x80808080u) - ls.NeedBytes) & 0x80808080u) != 0x80808080u) continue;
        // Runs met are the whole test, unless a web on the moving block asks whether every cell
        // is webbed too.
        if (!ls.OnRuns && !c.Webbed && ls.InBox && s.BoxRows) {
          if ((ls.Box & ~s.BoxOf(c, i, x, y, bit)) != 0) continue;
        } else if (!ls.OnRuns || c.Webbed) {
          bool fits = true;
          bool allWebbed = c.Webbed;
          for (int32_t k = 0; k < ls.Count && fits; ++k) {
            const Snapshot::Cell& o = base[ls.Deltas[k]];
            fits = (o.FixedColourBits & bit) != 0;
            allWebbed = allWebbed && o.Webbed;
          }
          if (!fits || allWebbed) continue;
        }
      } else if ((ls.Touches & (1u << i)) != 0 || !s.MatchesAfterMove(c.Webbed, target, cell, list, color)) {
        continue;
      }
      // A probe's groups would be dropped unread.
      if (!makeGroups) return true;
      MatchGroup* group = MatchGroup::Take();
      group->Set(shape, pattern->GetResultDescriptor(target, color), 0, cell, target, &list);
      m_Results.push_back(group);
      appended = true;
    }
    if (appended) {
      if (stopAtFirst) return true;
      if (!noMark) B->IsHeld = true;
      success = true;
    }
  }
  return success;
}

int64_t BFMatchScanner::KindValue(BlockKind kind) {
  if (kind < BlockKind::Fish) return 0;
  return (static_cast<int64_t>(kind) - 2) * 51 + 1;
}

int64_t BFMatchScanner::ScoreGroup(const MatchGroup& g) {
  // A group's cells are open cells of the snapshot's grid, the moving block's target at most one
  // step and the placement four more off it: inside the pad, so read by steps.
  Snapshot& s = *m_Snapshot;
  auto kindAt = [&](BoardCoord c) {
    const BFBoardBlock* b = s.Mutable(c.X, c.Y).Block;
    return b != nullptr ? b->Kind : BlockKind::None;
  };
  if (g.Shape == MatchShape::Line2) return KindValue(kindAt(g.Source)) + KindValue(kindAt(g.Target));
  // The highest kind of the moving block and the placement plus the highest of the others:
  // the two highest of the lot, a kind that comes twice counting twice.
  BlockKind top = kindAt(g.Source);
  BlockKind next = BlockKind::None;
  bool hasNext = false;
  if (g.Offsets != nullptr)
    for (BoardCoord o : *g.Offsets) {
      const BlockKind k = kindAt(BoardCoord::Add(g.Origin, o));
      if (k > top) {
        next = top;
        top = k;
      } else if (!hasNext || k > next) {
        next = k;
      }
      hasNext = true;
    }
  return KindValue(top) + (hasNext ? KindValue(next) : 0);
}

const std::vector<MatchGroup*>& BFMatchScanner::FindPossibleMoves(int32_t minX, int32_t maxX, int32_t minY,
                                                                  int32_t maxY, bool noMark) {
  m_CandidateCells.clear();
  if (m_Board == nullptr) return m_Results;
  BuildSnapshot(minX, maxX, minY, maxY);
  Snapshot& s = *m_Snapshot;
  // Every cell is looked at by the first pass anyway: made here, their shape bits list for each
  // shape the cells it may use (cells off the grid find nothing), and the first pass visits
  // those alone.
  PrepareWindow(minX, maxX, minY, maxY);
  for (std::vector<BoardCoord>& cells : s.CandidatesByShape) cells.clear();
  for (auto& p : m_Patterns) {
    if (!p->UsedInCandidatePass()) continue;
    const MatchShape shape = p->GetShape();
    for (BoardCoord c : s.MayCells[static_cast<size_t>(shape)]) {
      const Snapshot::Cell& cell = s.Mutable(c.X, c.Y);
      if (!Snapshot::SureFind(cell, shape) && !ScanCell(p.get(), c.X, c.Y, minX, maxX, minY, maxY, true, false, false))
        continue;
      m_CandidateCells.push_back(c);
      // The window is prepared, so the cell's shape bits are fixed (MayFind of every shape).
      uint32_t may = cell.SwapDirections != 0 ? cell.ShapeMask & ~(1u << static_cast<uint32_t>(MatchShape::Line2)) : 0u;
      if (cell.MayCombine) may |= 1u << static_cast<uint32_t>(MatchShape::Line2);
      for (; may != 0; may &= may - 1) s.CandidatesByShape[std::countr_zero(may)].push_back(c);
    }
  }
  m_Board->ResetTurnFlags();
  ClearResults();
  // The reset may have cleared overlay hits the first pass saw.
  const bool rebuilt = m_Snapshot->AnyOverlayHit;
  if (rebuilt) BuildSnapshot(minX, maxX, minY, maxY);
  // A cell listed again by a second shape of the first pass finds nothing new when finds are
  // marked: it is held after its first find, and other cells' marks only take away.
  auto visit = [&](size_t i, BoardCoord c) {
    Snapshot::Cell& cell = s.Mutable(c.X, c.Y);
    if (!noMark) {
      if (cell.SeenBy == i + 1) return;
      cell.SeenBy = static_cast<uint8_t>(i + 1);
    }
    if (cell.Block->CanMatch()) ScanCell(m_Patterns[i].get(), c.X, c.Y, minX, maxX, minY, maxY, false, noMark, true);
  };
  if (!rebuilt) {
    // Unless the snapshot was made again (and its cells with it), the lists of the first pass
    // say which candidates each shape may find.
    for (size_t i = 0; i < m_Patterns.size(); ++i)
      for (BoardCoord c : s.CandidatesByShape[static_cast<size_t>(m_Patterns[i]->GetShape())]) visit(i, c);
  } else {
    for (size_t i = 0; i < m_Patterns.size(); ++i) {
      const MatchShape shape = m_Patterns[i]->GetShape();
      // Every candidate is a grid cell of the first pass.
      for (BoardCoord c : m_CandidateCells) {
        const Snapshot::Cell& cell = s.Mutable(c.X, c.Y);
        // The shape bits first: a cell they rule out is passed over, listed again or not.
        if (cell.Block != nullptr && Snapshot::MayFind(cell, shape)) visit(i, c);
      }
    }
  }
  for (MatchGroup* g : m_Results) g->SetScore(ScoreGroup(*g));
  // Since the reset above the second pass only held blocks of candidate cells: freeing those is
  // the whole reset. The snapshot's block is the board's: the board has not changed since.
  for (BoardCoord c : m_CandidateCells)
    if (BFBoardBlock* b = s.Mutable(c.X, c.Y).Block) b->IsHeld = false;
  return m_Results;
}

void BFMatchScanner::Deduplicate(bool perDirection) {
  // Only groups of one origin (by direction) or of one swap pair (per swap) ever flag each other,
  // so the walk over every pair is made bucket by bucket: within a bucket the pairs come in the
  // order of the whole walk, and no other pair changes a flag, so the same groups are flagged.
  std::vector<Snapshot::DedupEntry>& order = m_Snapshot->DedupOrder;
  order.clear();
  // Room for a whole board's moves at once, more only for a longer list.
  order.reserve(std::max<size_t>(m_Results.size(), kFilterRoom));
  for (size_t i = 0; i < m_Results.size(); ++i) {
    const MatchGroup* g = m_Results[i];
    Snapshot::DedupEntry e{{Snapshot::CellKey(g->Origin), 0}, static_cast<uint32_t>(i)};
    if (!perDirection) {
      // The pair either way round.
      const uint64_t p = Snapshot::CellKey(g->Source), q = Snapshot::CellKey(g->Target);
      e.Key[0] = std::min(p, q);
      e.Key[1] = std::max(p, q);
    }
    order.push_back(e);
  }
  std::sort(order.begin(), order.end());
  const size_t n = order.size();
  for (size_t i = 0, bucketEnd = 0; i < n; ++i) {
    if (i == bucketEnd) {
      bucketEnd = i + 1;
      while (bucketEnd < n && order[bucketEnd].SameBucket(order[i])) ++bucketEnd;
    }
    MatchGroup* G = m_Results[order[i].Index];
    if (G->Flagged) continue;
    for (size_t j = i + 1; j < bucketEnd; ++j) {
      MatchGroup* H = m_Results[order[j].Index];
      if (H->Flagged) continue;
      if (perDirection) {
        if (G->SameAs(H)) {
          H->Flagged = true;
          continue;
        }
        if (!(G->Origin == H->Origin)) continue;
      }
      const bool samePair =
          (G->Source == H->Source && G->Target == H->Target) || (G->Source == H->Target && G->Target == H->Source);
      if (!samePair) continue;
      if (G->Score != H->Score) {
        (G->Score > H->Score ? H : G)->Flagged = true;
      } else if (G->Shape != H->Shape) {
        (G->Shape < H->Shape ? H : G)->Flagged = true;
      }
    }
  }
  RemoveFlagged();
}

void BFMatchScanner::RemoveFlagged() {
  // The kept groups close up in one pass; the flagged go back to the pool last first, as they
  // always have, so the pool hands groups out in the same order.
  std::vector<MatchGroup*>& kept = m_Snapshot->Kept;
  kept.clear();
  kept.reserve(std::max<size_t>(m_Results.size(), kFilterRoom));
  for (MatchGroup* g : m_Results)
    if (!g->Flagged) kept.push_back(g);
  if (kept.size() == m_Results.size()) return;
  for (size_t i = m_Results.size(); i-- > 0;)
    if (m_Results[i]->Flagged) MatchGroup::Release(m_Results[i]);
  m_Results.swap(kept);
}

const std::vector<MatchGroup*>& BFMatchScanner::FindMovesPerSwap(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                                                 bool noMark) {
  FindPossibleMoves(minX, maxX, minY, maxY, noMark);
  Deduplicate(false);
  return m_Results;
}

const std::vector<MatchGroup*>& BFMatchScanner::FindMovesPerDirection(int32_t minX, int32_t maxX, int32_t minY,
                                                                      int32_t maxY, bool noMark) {
  FindPossibleMoves(minX, maxX, minY, maxY, noMark);
  Deduplicate(true);
  return m_Results;
}

bool BFMatchScanner::HasPossibleMove(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  ClearResults();
  if (m_Board == nullptr) return false;
  BuildSnapshot(minX, maxX, minY, maxY);
  Snapshot& s = *m_Snapshot;
  const int32_t x0 = std::max(minX, 0), x1 = std::min(maxX, m_Board->Width);
  const int32_t y0 = std::max(minY, 0), y1 = std::min(maxY, m_Board->Height);
  // A probe marks nothing, so the answer does not hang on the order: the line of three, which
  // most boards have somewhere, is looked for first.
  for (auto it = m_Patterns.rbegin(); it != m_Patterns.rend(); ++it) {
    const auto& p = *it;
    if (!p->UsedInCandidatePass()) continue;
    const MatchShape shape = p->GetShape();
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        if (Snapshot::MayFind(s.Mutable(x, y), shape) &&
            ScanCell(p.get(), x, y, minX, maxX, minY, maxY, true, false, false)) {
          ClearResults();
          m_Board->ResetTurnFlags();
          return true;
        }
  }
  m_Board->ResetTurnFlags();
  ClearResults();
  return false;
}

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
  for (int32_t y = m_Board->MinY; y < m_Board->MaxY; ++y)
    for (int32_t x = m_Board->MinX; x < m_Board->MaxX; ++x) {
      const BFBoardBlock* b = m_Board->GetBlock(x, y);
      if (b != nullptr && b->CanMatch() && b->IsNewBlock && HasMatchAt(b, {x, y})) return true;
    }
  return false;
}

void BFMatchScanner::MarkInPlaceRuns() {
  Snapshot& s = *m_Snapshot;
  const BFBoardModel& board = *m_Board;
  s.Marked.clear();
  const int32_t height = std::max(board.Height, 0);
  const size_t n = static_cast<size_t>(board.Width) * static_cast<size_t>(height);
  // Only open cells take part in a match, and only the board's window is open.
  const int32_t y0 = std::max(board.MinY, 0), y1 = std::min(board.MaxY, board.Height);
  const int32_t x0 = std::max(board.MinX, 0), x1 = std::min(board.MaxX, board.Width);
  // Inside the clipped window a cell is open unless a carpet covers it.
  const bool carpets = board.HasCarpetRegions();
  // Grid cells by index: only the record count is left to check.
  const size_t blockCount = std::min(board.Blocks.size(), n);
  auto coloursAt = [&](int32_t x, int32_t y) -> ColourBits {
    const size_t i = static_cast<size_t>(x + y * board.Width);
    const BFBoardBlock* b = i < blockCount ? board.Blocks[i] : nullptr;
    if (b == nullptr || (carpets && board.IsInCarpetRegion(x, y))) return 0u;
    return InPlaceColours(*b);
  };
  constexpr int32_t pad = Snapshot::kInPlacePad;
  s.InPlaceRowsMade = board.Width + 2 * pad <= 64;
  if (!s.InPlaceRowsMade) {
    MarkInPlaceRunsByCell(x0, x1, y0, y1, coloursAt);
    return;
  }
  const int32_t rowCount = height + 2 * pad;
  s.InPlaceRowCount = rowCount;
  ZeroWords(s.InPlaceRows, static_cast<size_t>(Snapshot::kColourCount) * static_cast<size_t>(rowCount));
  ZeroWords(s.WebRows, static_cast<size_t>(rowCount));
  ZeroWords(s.OddJokerRows, static_cast<size_t>(rowCount));
  ZeroWords(s.HeldRows, static_cast<size_t>(rowCount));
  ColourBits present = 0;
  uint64_t anyWeb = 0, anyOdd = 0;
  for (int32_t y = y0; y < y1; ++y) {
    // The colour rows of this row, one colour rowCount words after the other.
    uint64_t* colourRow = &s.InPlaceRows[static_cast<size_t>(y + pad)];
    uint64_t webRow = 0, oddRow = 0;
    const size_t base = static_cast<size_t>(y) * static_cast<size_t>(board.Width);
    for (int32_t x = x0; x < x1; ++x) {
      const size_t i = base + static_cast<size_t>(x);
      const BFBoardBlock* b = i < blockCount ? board.Blocks[i] : nullptr;
      if (b == nullptr) continue;
      const ColourBits own = InPlaceColours(*b);
      if (own == 0 || (carpets && board.IsInCarpetRegion(x, y))) continue;
      const uint64_t bit = uint64_t{1} << (x + pad);
      present |= own;
      if (own == kEveryColour) {
        if (b->Color != BlockColor::Joker) oddRow |= bit;
        for (int32_t k = 0; k < Snapshot::kColourCount; ++k) colourRow[static_cast<size_t>(k * rowCount)] |= bit;
      } else {
        colourRow[static_cast<size_t>(std::countr_zero(own) * rowCount)] |= bit;
      }
      if (b->HasSpiderWeb()) webRow |= bit;
    }
    s.WebRows[static_cast<size_t>(y + pad)] = webRow;
    s.OddJokerRows[static_cast<size_t>(y + pad)] = oddRow;
    anyWeb |= webRow;
    anyOdd |= oddRow;
  }
  s.AnyWeb = anyWeb != 0;
  s.AnyOddJoker = anyOdd != 0;
  s.AnyHeld = false;
  if (present == 0 || y0 >= y1) return;
  // Every cell of a run of three or a square of one colour, a row of bits at a time: cells
  // off the window are blank, so no run reaches past it.
  ZeroWords(s.LineRows, static_cast<size_t>(rowCount));
  ZeroWords(s.SquareRows, static_cast<size_t>(rowCount));
  uint64_t* line = s.LineRows.data();
  uint64_t* square = s.SquareRows.data();
  for (; present != 0; present &= present - 1) {
    const uint64_t* r = &s.InPlaceRows[static_cast<size_t>(std::countr_zero(present) * rowCount)];
    for (int32_t py = y0 + pad; py < y1 + pad; ++py) {
      const uint64_t here = r[py];
      if (here == 0) continue;
      const uint64_t below = r[py + 1];
      const uint64_t across = here & (here >> 1) & (here >> 2);
      line[py] |= across | (across << 1) | (across << 2);
      const uint64_t down = here & below & r[py + 2];
      line[py] |= down;
      line[py + 1] |= down;
      line[py + 2] |= down;
      const uint64_t block = here & (here >> 1) & below & (below >> 1);
      square[py] |= block | (block << 1);
      square[py + 1] |= block | (block << 1);
    }
  }
  for (int32_t py = y0 + pad; py < y1 + pad; ++py)
    for (uint64_t any = line[py] | square[py]; any != 0; any &= any - 1) {
      const int32_t px = std::countr_zero(any);
      const uint64_t bit = uint64_t{1} << px;
      const uint8_t m =
          static_cast<uint8_t>(((line[py] & bit) != 0 ? kInLine : 0) | ((square[py] & bit) != 0 ? kInSquare : 0));
      s.Marked.push_back({{px - pad, py - pad}, m});
    }
}

template <typename ColoursAt>
void BFMatchScanner::MarkInPlaceRunsByCell(int32_t x0, int32_t x1, int32_t y0, int32_t y1, ColoursAt&& coloursAt) {
  Snapshot& s = *m_Snapshot;
  const size_t w = static_cast<size_t>(m_Board->Width);
  const size_t n = w * static_cast<size_t>(std::max(m_Board->Height, 0));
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

uint32_t BFMatchScanner::InPlaceShapesAt(BoardCoord cell, BlockColor colour) const {
  const Snapshot& s = *m_Snapshot;
  // A Joker colour changes along a placement: MatchAt alone can tell.
  if (!s.InPlaceRowsMade || colour == BlockColor::Joker || !BFBoardBlock::IsPlayColor(colour) || m_Board == nullptr ||
      !m_Board->IsOnGrid(cell.X, cell.Y))
    return ~0u;
  uint64_t lo = 0, hi = 0;
  s.BoxAround(&s.InPlaceRows[static_cast<size_t>(std::countr_zero(BitOf(colour)) * s.InPlaceRowCount)], nullptr, cell,
              {0, 2 * Snapshot::kInPlacePad}, lo, hi);
  uint32_t shapes = 0;
  for (size_t i = 0; i < s.InPlaceBoxes.size() && i < 32; ++i)
    for (const Snapshot::PlacementBox& b : s.InPlaceBoxes[i])
      if (b.Wide || Snapshot::Covers(lo, hi, b)) {
        shapes |= 1u << i;
        break;
      }
  // Patterns past the bits are never ruled out.
  if (s.InPlaceBoxes.size() > 32) return ~0u;
  return shapes;
}

int32_t BFMatchScanner::InPlacePlacement(size_t pattern, BoardCoord cell, BlockColor colour, bool webbed) const {
  const Snapshot& s = *m_Snapshot;
  if (!s.InPlaceRowsMade || colour == BlockColor::Joker || !BFBoardBlock::IsPlayColor(colour) ||
      !m_Board->IsOnGrid(cell.X, cell.Y) || pattern >= s.AnyWide.size() || s.AnyWide[pattern])
    return -2;
  // A cell fits the colour when it served that colour at the scan's start (TestColor asks what
  // those colours were made from) and is not held since.
  const size_t rowsAt = static_cast<size_t>(std::countr_zero(BitOf(colour)) * s.InPlaceRowCount);
  const std::pair<int32_t, int32_t> used = s.BoxRowsUsed[pattern];
  uint64_t lo = 0, hi = 0, webLo = 0, webHi = 0;
  s.BoxAround(&s.InPlaceRows[rowsAt], s.AnyHeld ? s.HeldRows.data() : nullptr, cell, used, lo, hi);
  if (s.AnyOddJoker) {
    uint64_t oddLo = 0, oddHi = 0;
    s.BoxAround(s.OddJokerRows.data(), nullptr, cell, used, oddLo, oddHi);
    lo &= ~oddLo;
    hi &= ~oddHi;
  }
  webbed = webbed && s.AnyWeb;
  if (webbed) s.BoxAround(s.WebRows.data(), nullptr, cell, used, webLo, webHi);
  const std::vector<Snapshot::PlacementBox>& boxes = s.InPlaceBoxes[pattern];
  for (size_t i = 0; i < boxes.size(); ++i)
    if (Snapshot::Covers(lo, hi, boxes[i]) && !(webbed && Snapshot::Covers(webLo, webHi, boxes[i])))
      return static_cast<int32_t>(i);
  return -1;
}

void BFMatchScanner::CollectMatchedCells(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                         std::vector<BoardCoord>& cells) {
  if (m_Board == nullptr) return;
  MarkInPlaceRuns();
  const std::vector<Snapshot::MarkedCell>& marked = m_Snapshot->Marked;
  if (marked.empty()) return;
  for (size_t i = 0; i < m_Patterns.size(); ++i) {
    BFMatchPattern* p = m_Patterns[i].get();
    // Line2 never matches in place.
    if (!p->UsedInCandidatePass() || p->GetShape() == MatchShape::Line2) continue;
    const uint8_t wanted = p->GetShape() == MatchShape::Line3     ? kInLine
                           : p->GetShape() == MatchShape::Line2x2 ? kInSquare
                                                                  : kInLine | kInSquare;
    // The marked cells are in row order: the window's cells in the order of its rows.
    for (const Snapshot::MarkedCell& m : marked) {
      const int32_t x = m.Cell.X, y = m.Cell.Y;
      if ((m.Marks & wanted) == 0 || !InWindow(x, y, minX, maxX, minY, maxY)) continue;
      BFBoardBlock* b = m_Board->GetBlock(x, y);
      if (b == nullptr || !b->CanMatch()) continue;
      // Since the marks only this scan's finds were held, and HeldRows has them.
      const int32_t placement = InPlacePlacement(i, m.Cell, b->GetMatchColor(), b->HasSpiderWeb());
      if (placement == -1 || (placement == -2 && p->MatchAt(b->HasSpiderWeb(), m.Cell, b->GetMatchColor()) == nullptr))
        continue;
      b->IsHeld = true;
      m_Snapshot->AnyHeld = true;
      if (m_Snapshot->InPlaceRowsMade)
        m_Snapshot->HeldRows[static_cast<size_t>(y + Snapshot::kInPlacePad)] |= uint64_t{1}
                                                                                << (x + Snapshot::kInPlacePad);
      cells.push_back(m.Cell);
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

// --- special-making moves near refilled blocks ---

bool BFMatchScanner::IsSpecialMaking(const BFMatchPattern& p) {
  return p.GetShape() != MatchShape::Line2 && p.GetShape() != MatchShape::Line3;
}

bool BFMatchScanner::GroupHasRefilledBlock(const MatchGroup* g) const {
  if (g == nullptr || m_Board == nullptr) return false;
  auto isNew = [&](BoardCoord c) {
    const BFBoardBlock* b = m_Board->GetBlock(c.X, c.Y);
    return b != nullptr && b->IsNewBlock;
  };
  if (isNew(g->Source)) return true;
  if (g->Offsets != nullptr)
    for (BoardCoord o : *g->Offsets)
      if (isNew(BoardCoord::Add(g->Origin, o))) return true;
  return false;
}

bool BFMatchScanner::AnyGroupHasRefilledBlock(const std::vector<MatchGroup*>& groups) const {
  for (const MatchGroup* g : groups)
    if (g != nullptr && g->Shape != MatchShape::Line2 && g->Shape != MatchShape::Line3 && GroupHasRefilledBlock(g))
      return true;
  return false;
}

// Only the groups the latest test appended: results left by an earlier search do not count.
bool BFMatchScanner::AnyNewGroupHasRefilledBlock(size_t from) const {
  for (size_t i = from; i < m_Results.size(); ++i) {
    const MatchGroup* g = m_Results[i];
    if (g->Shape != MatchShape::Line2 && g->Shape != MatchShape::Line3 && GroupHasRefilledBlock(g)) return true;
  }
  return false;
}

void BFMatchScanner::ClearLastFound() {
  MatchGroup::Release(m_LastFound);
  m_LastFound = nullptr;
}

bool BFMatchScanner::FindRefilledSpecialMoveAt(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY,
                                               int32_t maxY) {
  if (m_Board == nullptr) return false;
  for (auto& p : m_Patterns) {
    if (!IsSpecialMaking(*p)) continue;
    const size_t before = m_Results.size();
    if (TestCell(p.get(), x, y, minX, maxX, minY, maxY, true, false) && AnyNewGroupHasRefilledBlock(before)) {
      // Kept out of the pool until ClearLastFound, so the re-roll can still read it.
      ClearLastFound();
      m_LastFound = m_Results[before];
      m_Results.erase(m_Results.begin() + static_cast<std::ptrdiff_t>(before));
      ClearResults();
      m_Board->ResetTurnFlags();
      return true;
    }
    m_Board->ResetTurnFlags();
    ClearResults();
  }
  m_Board->ResetTurnFlags();
  ClearResults();
  return false;
}

bool BFMatchScanner::HasRefilledSpecialMove(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  for (int32_t y = minY; y < maxY; ++y)
    for (int32_t x = minX; x < maxX; ++x)
      if (FindRefilledSpecialMoveAt(x, y, minX, maxX, minY, maxY)) {
        ClearLastFound();
        return true;
      }
  return false;
}

bool BFMatchScanner::HasSpecialMoveAt(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  if (m_Board == nullptr) return false;
  bool found = false;
  for (auto& p : m_Patterns) {
    if (!IsSpecialMaking(*p)) continue;
    ClearResults();
    if (TestCell(p.get(), x, y, minX, maxX, minY, maxY, true, false)) {
      found = true;
      break;
    }
  }
  m_Board->ResetTurnFlags();
  ClearResults();
  return found;
}

bool BFMatchScanner::SearchNear(NearMode mode, int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY,
                                int32_t maxY) {
  if (m_Board == nullptr) return false;
  for (int32_t yy = y - 2; yy <= y; ++yy)
    for (int32_t xx = x - 2; xx <= x + 2; ++xx) {
      if (!InWindow(xx, yy, minX, maxX, minY, maxY)) continue;
      // Only the cells already laid out when blocks are placed in scan order.
      if (yy == y && xx > x) continue;
      const BFBoardBlock* b = m_Board->GetBlock(xx, yy);
      if (b == nullptr || !b->CanMatch()) continue;
      if (mode == NearMode::RefilledSpecial && (!b->IsSwappable() || !b->IsColorMatchKind())) continue;
      for (auto& p : m_Patterns) {
        const bool wanted = mode == NearMode::Rainbow ? p->GetShape() == MatchShape::Line5 : IsSpecialMaking(*p);
        if (!wanted) continue;
        const size_t before = m_Results.size();
        if (!TestCell(p.get(), xx, yy, minX, maxX, minY, maxY, true, false)) continue;
        const bool accepted = mode != NearMode::RefilledSpecial || AnyNewGroupHasRefilledBlock(before);
        ClearResults();
        m_Board->ResetTurnFlags();
        if (accepted) return true;
      }
    }
  ClearResults();
  m_Board->ResetTurnFlags();
  return false;
}

bool BFMatchScanner::HasSpecialMoveNear(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  return SearchNear(NearMode::Special, x, y, minX, maxX, minY, maxY);
}

bool BFMatchScanner::HasRefilledSpecialMoveNear(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY,
                                                int32_t maxY) {
  return SearchNear(NearMode::RefilledSpecial, x, y, minX, maxX, minY, maxY);
}

bool BFMatchScanner::HasRainbowMoveNear(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  return SearchNear(NearMode::Rainbow, x, y, minX, maxX, minY, maxY);
}

bool BFMatchScanner::HasRainbowMoveAt(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  BFMatchPattern* line5 = GetPattern(static_cast<int32_t>(MatchShape::Line5));
  if (m_Board == nullptr || line5 == nullptr) return false;
  ClearResults();
  const bool found = TestCell(line5, x, y, minX, maxX, minY, maxY, true, false);
  m_Board->ResetTurnFlags();
  ClearResults();
  return found;
}

bool BFMatchScanner::HasRainbowMove() {
  if (m_Board == nullptr) return false;
  const BFBoardModel& board = *m_Board;
  for (int32_t y = board.MinY; y < board.MaxY; ++y)
    for (int32_t x = board.MinX; x < board.MaxX; ++x) {
      const BFBoardBlock* b = board.GetBlock(x, y);
      if (b == nullptr || b->HasOverlay() || b->IsGimmick() || !b->CanMatch() || !board.IsPlayableCell(x, y)) continue;
      if (HasRainbowMoveAt(x, y, board.MinX, board.MaxX, board.MinY, board.MaxY)) return true;
    }
  return false;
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
  for (int32_t y = m_Board->MinY; y < m_Board->MaxY; ++y)
    for (int32_t x = m_Board->MinX; x < m_Board->MaxX; ++x) {
      const BFBoardBlock* b = m_Board->GetBlock(x, y);
      if (b != nullptr && b->IsGimmick() && b->Kind == kind && !b->HasOverlay()) cells.push_back({x, y});
    }
}

void BFMatchScanner::CollectGimmickOriginsOfKind(BlockKind kind, std::vector<BoardCoord>& cells) const {
  if (m_Board == nullptr) return;
  for (int32_t y = m_Board->MinY; y < m_Board->MaxY; ++y)
    for (int32_t x = m_Board->MinX; x < m_Board->MaxX; ++x) {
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
  constexpr int32_t kReach = 6, kSide = 2 * kReach + 1;
  constexpr uint8_t kJudged = 1, kFits = 2;
  uint8_t judged[kSide * kSide] = {};
  const BFBoardModel& board = *m_Board;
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
