#pragma once
// The working state of BFMatchScanner's whole-board scans, shared by its two sources (the move
// search in match_scanner.cpp; the in-place scan and the resolution queries in
// match_scanner_in_place.cpp) and included by nothing else.
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/match_scanner.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace match_scan {

inline bool InWindow(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  return minX <= x && x < maxX && minY <= y && y < maxY;
}

inline constexpr BoardCoord kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// TestCell tries the moving block's neighbours down, up, right, left.
inline constexpr BoardCoord kSwapDirections[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

// One bit per play colour; a Joker's cell holds every bit.
using ColourBits = uint32_t;
inline constexpr ColourBits kEveryColour =
    (1u << (static_cast<int32_t>(BlockColor::Joker) - static_cast<int32_t>(BlockColor::HpHeart) + 1)) - 1;

constexpr ColourBits BitOf(BlockColor c) {
  return board_rules::IsPlayColor(c) ? 1u << (static_cast<int32_t>(c) - static_cast<int32_t>(BlockColor::HpHeart)) : 0u;
}

// n zero words: the scans' row vectors keep their size from call to call, so this is a memset
// where assign would fill word by word out of line.
inline void ZeroWords(std::vector<uint64_t>& v, size_t n) {
  if (v.size() != n) v.resize(n);
  if (n != 0) std::memset(v.data(), 0, n * sizeof(uint64_t));
}

// By kind (below 64): 0 for a kind IsColorMatchKind refuses, 1 for one matched by its colour,
// 2 for one matched by its Value01Init (a colour gimmick).
struct KindClasses {
  uint8_t Of[64] = {};
};
constexpr KindClasses MakeKindClasses() {
  KindClasses classes;
  for (int32_t k = 0; k < 64; ++k) {
    const BlockKind kind = static_cast<BlockKind>(k);
    if (board_rules::IsColorGimmickKind(kind))
      classes.Of[k] = 2;
    else if (kind >= BlockKind::None && kind <= BlockKind::CandyBomb)
      classes.Of[k] = 1;
  }
  return classes;
}
inline constexpr KindClasses kKindClasses = MakeKindClasses();

// The colours a block serves in a match in place (a colour-match kind that CanMatch): every
// colour for a Joker or a Joker match colour, none when it cannot match. The rules are tested
// side by side rather than one branch each: the in-place scan asks this of every cell.
inline ColourBits InPlaceColours(const BFBoardBlock& b) {
  const uint32_t kind = static_cast<uint32_t>(b.Kind);
  const uint32_t kindClass = kind < 64 ? kKindClasses.Of[kind] : 0u;
  const int32_t colour = static_cast<int32_t>(b.Color);
  const int32_t match = kindClass == 2 ? b.Value01Init : colour;
  const uint32_t offset = static_cast<uint32_t>(match) - static_cast<uint32_t>(BlockColor::HpHeart);
  constexpr uint32_t kFirstFalling = static_cast<uint32_t>(BlockColor::FallBlockStart) + 1;
  constexpr uint32_t kFallingCount = static_cast<uint32_t>(BlockColor::FallBlockEnd) - kFirstFalling;
  constexpr uint32_t kFirstCovering = static_cast<uint32_t>(BlockPropKind::Jelly);
  constexpr uint32_t kCoveringCount = static_cast<uint32_t>(BlockPropKind::ColorBox) - kFirstCovering + 1;
  constexpr uint32_t kPlayCount =
      static_cast<uint32_t>(BlockColor::Joker) - static_cast<uint32_t>(BlockColor::HpHeart) + 1;
  const uint32_t refused = static_cast<uint32_t>(kindClass == 0) | static_cast<uint32_t>(b.IsHeld) |
                           static_cast<uint32_t>(b.IsOverlayHit) | static_cast<uint32_t>(b.IsPendingExecute) |
                           static_cast<uint32_t>(static_cast<uint32_t>(colour) - kFirstFalling >= kFallingCount) |
                           static_cast<uint32_t>(static_cast<uint32_t>(b.Prop) - kFirstCovering < kCoveringCount) |
                           static_cast<uint32_t>(b.PropExt == BlockPropExtKind::Cement) |
                           static_cast<uint32_t>(offset >= kPlayCount);
  if (refused != 0) return 0u;
  constexpr int32_t kJoker = static_cast<int32_t>(BlockColor::Joker);
  return colour == kJoker || match == kJoker ? kEveryColour : 1u << offset;
}

// The sides of a target along which a placement's runs are measured: left, right, up, down.
inline constexpr BoardCoord kRunSides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Marks of the in-place scan: the cell is in a run of three, in a square, whose colours agree.
inline constexpr uint8_t kInLine = 1;
inline constexpr uint8_t kInSquare = 2;

// The move filters' lists hold this many moves before they grow (every direction of every
// shape on a 9 x 9 board comes to about 140).
inline constexpr size_t kFilterRoom = 256;

// Room around the grid for the farthest cell a swap's pattern reaches (one step and four).
inline constexpr int32_t kSnapshotPad = 6;

// A swap's runs (0 to 4 fitting cells on each side of the target) as one number.
inline constexpr int32_t kRunCodes = 5 * 5 * 5 * 5;
constexpr int32_t RunCodeOf(const uint8_t (&runs)[4]) { return runs[0] + 5 * (runs[1] + 5 * (runs[2] + 5 * runs[3])); }

}  // namespace match_scan

struct BFMatchScanner::Snapshot {
  // Laid out widest first, the flags packed last: a cell is read many times a scan, and the
  // grid with its pad should stay in the first-level cache.
  struct Cell {
    BFBoardBlock* Block = nullptr;
    BlockColor MatchColor = BlockColor::None;
    CellWallKind Walls = CellWallKind::None;
    // As a swap's source, by direction: the runs of cells fitting the moving colour from the
    // target to each side (match_scan::kRunSides), made on first use.
    // One byte per side, as NeedBytes.
    uint32_t Runs[4] = {0, 0, 0, 0};
    // By direction, the 5 x 5 box of cells around the target that fit the moving colour
    // (FitBox), made on first use.
    uint32_t Boxes[4] = {0, 0, 0, 0};
    // The same runs as match_scan::RunCodeOf, to look up the placements they meet.
    uint16_t RunCodes[4] = {0, 0, 0, 0};
    // Colour bits as match_scan::ColourBits, in half the width.
    // The colours the cell can serve in a placement after a move, whatever colour the
    // placement takes before it (a superset, for skipping swaps).
    uint16_t AfterMoveBits = 0;
    // Exactly the colours it serves once the placement's colour is fixed: a block whose match
    // colour is Joker without being a Joker serves none then.
    uint16_t FixedColourBits = 0;
    // As a swap's target: the colours a line or square through the cell can take, by the
    // direction of the swap.
    uint16_t LineBits[4] = {0, 0, 0, 0};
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
    bool Rainbow = false;
    // A special kind (a rainbow is one too): two of them side by side may combine.
    bool Special = false;
    // The cell's moving walk does not refuse the block.
    bool Walks = false;
    // A block that can take part in a swap here (swappable, open, on a walk that takes it), and
    // one that can also move as a swap's source (a colour-match kind).
    bool Mover = false;
    bool Source = false;
    uint8_t RunsMade = 0;
    // MayCombine and SwapDirections are made (PrepareCell), LineBits are made (MakeLines).
    bool Prepared = false;
    bool LinesMade = false;
    // The pattern (index + 1) that last scanned the cell in the second pass.
    uint8_t SeenBy = 0;
    // Line2 may find a combination here: a special, or a rainbow beside.
    bool MayCombine = false;
    // Directions of match_scan::kSwapDirections whose swap passes every test but the moving block's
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
    uint8_t BoxesMade = 0;
  };
  static_assert(match_scan::kEveryColour <= 0xFFFFu, "a cell keeps its colour bits in 16 bits");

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
  static_assert(offsetof(RawCell, Kind) == 4 && offsetof(RawCell, Prop) == 8 && offsetof(RawCell, PropExt) == 12,
                "a kept cell's kind fields lie side by side, as a block's do");
  // Inline: the check of a kept snapshot asks it of every cell.
  static RawCell RawOf(const BFBoardBlock* b) {
    if (b == nullptr) return {};
    // The value counts only as a colour gimmick's colour: another kind's is not read (it lies on
    // another cache line of the record).
    const int32_t value = board_rules::IsColorGimmickKind(b->Kind) ? b->Value01Init : 0;
    return {b->Color, b->Kind, b->Prop, b->PropExt, value, b->IsOverlayHit};
  }
  // RawOf(b) == raw, asked of every cell of every kept scan: the four kind fields lie side by
  // side in both records, so they are compared as two words (the layout test folds away).
  static bool SameRaw(const BFBoardBlock* b, const RawCell& raw) {
    if (b == nullptr) return raw == RawCell{};
    const char* kinds = reinterpret_cast<const char*>(&b->Color);
    const bool sideBySide = reinterpret_cast<const char*>(&b->Kind) == kinds + 4 &&
                            reinterpret_cast<const char*>(&b->Prop) == kinds + 8 &&
                            reinterpret_cast<const char*>(&b->PropExt) == kinds + 12;
    if (!sideBySide) return RawOf(b) == raw;
    uint64_t now[2], was[2];
    std::memcpy(now, kinds, sizeof(now));
    std::memcpy(was, &raw.Color, sizeof(was));
    if (((now[0] ^ was[0]) | (now[1] ^ was[1])) != 0 || b->IsOverlayHit != raw.OverlayHit) return false;
    // The kinds agree: the value was kept only for a colour gimmick, as 0 for any other.
    return !board_rules::IsColorGimmickKind(b->Kind) || b->Value01Init == raw.Value01Init;
  }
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
  // With BoxRows, per snapshot row a bit per column, kSearchRowKinds rows one after the other
  // (Rows words each): what the first pass of the move search reads to find its candidates for
  // the whole board at once, colour by colour.
  enum SearchRow : int32_t {
    // Mover cells: a swap may move the block there.
    kMoverRow,
    // Movers that can move as a swap's source, of one fixed colour (FitsAfterMove), no web.
    kSourceRow,
    // The other sources that may match: a Joker colour or a web; tried cell by cell.
    kOddSourceRow,
    // Open swappable blocks without overlay that are no Joker: the ones Line2 may combine, and
    // of those the rainbows and the specials.
    kComboRow,
    kRainbowRow,
    kSpecialRow,
    // A wall on the cell's right side, on its lower side.
    kWallRightRow,
    kWallDownRow,
    // Webbed blocks; blocks that fit a placement only while it has no colour yet (a match
    // colour of Joker without a Joker block).
    kWebRow,
    kOddJokerRow,
    // Blocks of a kind from Fish up: the kinds a move's score counts.
    kHighKindRow,
    kSearchRowKinds
  };
  std::vector<uint64_t> SearchRows;
  // The colour bits of the kSourceRow cells; the same and whether a block was overlay-hit,
  // by grid row.
  match_scan::ColourBits SourceColours = 0;
  std::vector<match_scan::ColourBits> RowSourceColours;
  std::vector<uint8_t> RowOverlayHit;
  // Per grid cell, its colour bit in SourceColours (0 for a cell of no kSourceRow bit): a row
  // made again in part sums its row anew.
  std::vector<match_scan::ColourBits> CellSourceColours;
  const uint64_t* SearchRowsOf(SearchRow kind) const { return &SearchRows[static_cast<size_t>(kind * Rows)]; }
  // The first pass's finds by snapshot row, a bit per column: Line2, Line2x2 and Line3, Rows
  // words each.
  std::vector<uint64_t> FoundRows;
  // MakeSearchRows was made for this snapshot, and its lines and squares (Rows words each),
  // before the turn flags are asked.
  bool SearchMade = false;
  // Per snapshot row, a bit per column whose cell was made again since the search rows were
  // made: what those rows and the probes must make again of themselves.
  std::vector<uint64_t> ChangedCols;
  bool AnyChanged = false;
  std::vector<uint64_t> StaticFound;
  // By swap direction (kSwapDirections), the sources whose swap there may match: of a fixed
  // colour without a web, those whose swap makes a line of three or a square; the others,
  // every allowed swap. Rows words each.
  std::vector<uint64_t> DirRows;
  // DirRows per grid cell, a bit per direction.
  std::vector<uint8_t> DirsByCell;
  // The cells Line2 may find a combination at, and by the side of the other block (kNeighbours)
  // the pairs it finds unless one of the blocks cannot match now. Rows words each.
  std::vector<uint64_t> ComboMayRows;
  std::vector<uint64_t> ComboSideRows;
  // By Line2 placement, the side (kNeighbours) of its one cell.
  std::vector<uint8_t> Line2Sides;
  // By a set of sides (a bit each), the Line2 placements on them, a bit each; Line2BySidesFit
  // when every placement has a bit.
  uint64_t Line2BySides[16] = {};
  bool Line2BySidesFit = false;
  void MakeLine2BySides() {
    Line2BySidesFit = Line2Sides.size() <= 64;
    for (uint32_t sides = 0; sides < 16; ++sides) {
      Line2BySides[sides] = 0;
      for (size_t l = 0; Line2BySidesFit && l < Line2Sides.size(); ++l)
        if (Line2Sides[l] < 4 && ((sides >> Line2Sides[l]) & 1u) != 0) Line2BySides[sides] |= uint64_t{1} << l;
    }
  }
  // The row search serves these patterns (every placement reads off the runs of its target or
  // its box), and per shape the placements read off the runs alone; for stride RowsServeStride.
  bool RowsServe = false;
  int32_t RowsServeStride = -1;
  std::vector<uint64_t> OnRunsMask;
  // The snapshot holds the rows alone, for the row search: Cells are not made.
  bool RowsOnly = false;
  // What the kept snapshot is checked against, per grid cell (only the board's window is
  // written), with Raw.
  struct KeyCell {
    BFBoardBlock* Block = nullptr;
    CellWallKind Walls = CellWallKind::None;
    bool Open = false;
    bool Walks = false;
  };
  // The kept cell still holds for block b on cell c (open: out of every carpet), raw the fields
  // kept of its block. Inline: the check of a kept snapshot asks it of every cell.
  static bool CellHolds(const KeyCell& kept, const RawCell& raw, const BFBoardBlock* b, const BFBoardCell* c,
                        bool open) {
    const CellWallKind walls = c != nullptr ? c->Walls : CellWallKind::None;
    const bool walks = c != nullptr && c->MovingWalk != CellFillKind::NotFill;
    return kept.Block == b && kept.Open == open && kept.Walls == walls && kept.Walks == walks && SameRaw(b, raw);
  }
  std::vector<KeyCell> Keys;
  // Per grid cell, RowsOnly: the pattern (index + 1) that last scanned it in the second pass.
  std::vector<uint8_t> SeenByCell;
  // Per grid cell, a fixed-colour source's run codes and fit boxes by direction, made for the
  // scan numbered Stamp (a remade snapshot takes a new number; a row made again drops the
  // directions that read it).
  struct RowProbe {
    uint32_t Stamp = 0;
    uint8_t Made = 0;
    // By direction, the shapes with a matching placement, and the run code and box they are
    // read from.
    uint8_t Shapes[4] = {};
    uint16_t Codes[4] = {};
    uint32_t Boxes[4] = {};
  };
  std::vector<RowProbe> Probes;
  uint32_t ScanStamp = 0;
  // By swap direction, per snapshot row, a bit per column whose probe in that direction reads a
  // cell made again. Rows words each.
  std::vector<uint64_t> ProbeDrops;
  // The probe of a fixed-colour source without a web at the grid cell, made for directions dirs.
  // Inline: most asks find it made.
  const RowProbe& PlainProbe(int32_t x, int32_t y, uint32_t dirs) {
    RowProbe& probe = Probes[static_cast<size_t>(x + y * Made.Width)];
    if (probe.Stamp == ScanStamp && (probe.Made & dirs) == dirs) return probe;
    return MakeProbe(probe, x, y, dirs);
  }
  const RowProbe& MakeProbe(RowProbe& probe, int32_t x, int32_t y, uint32_t dirs);
  // The placements of the shape (a bit each) whose cells all fit, for a target whose runs of
  // fitting cells have the run code and whose 5 x 5 box of them, the source left out, is box:
  // those on the runs by the code alone, the others by the box.
  // Per run code, made when a swap first has those runs: the shapes (but Line2) with a
  // placement the runs allow, and per shape those placements, the ones the runs settle and the
  // ones the box must settle. One entry is a few cache lines, where Fits is a table per shape.
  struct alignas(64) CodeEntry {
    uint32_t Runs[8] = {};
    uint32_t Boxed[8] = {};
    // With BoxSpace, the Boxed placements of every shape at their places in the space; the
    // shapes with a placement in Runs.
    uint64_t BoxedAll = 0;
    uint8_t RunShapes = 0;
  };
  std::vector<CodeEntry> CodeTable;
  // Per run code, CodeEntry's shapes; kShapesUnmade until made.
  std::vector<uint16_t> CodeShapes;
  // The placements' boxes, shape by shape, 32 slots a shape.
  std::vector<uint32_t> BoxFlat;
  // The placements of the shapes with one off the runs, side by side in one word (a shape's
  // from BoxBase[shape]) when they all fit: then a swap's box settles them all at once, five
  // table reads. By box row and that row's five bits, the placements whose cells in that row
  // all fit.
  bool BoxSpace = false;
  uint8_t BoxBase[8] = {};
  // By place in the space, the shape whose placement lies there.
  uint8_t BoxShapeOf[64] = {};
  uint64_t BoxRowFits[5][32] = {};
  uint64_t BoxFitsOf(uint32_t box) const {
    return BoxRowFits[0][box & 31u] & BoxRowFits[1][(box >> 5) & 31u] & BoxRowFits[2][(box >> 10) & 31u] &
           BoxRowFits[3][(box >> 15) & 31u] & BoxRowFits[4][(box >> 20) & 31u];
  }
  // Lays out the space from Lists and BoxFlat; false (no space) when the shapes' placements
  // pass the word.
  void MakeBoxSpace() {
    BoxSpace = false;
    std::memset(BoxRowFits, 0, sizeof(BoxRowFits));
    uint32_t next = 0;
    for (size_t shape = 0; shape < Lists.size() && shape < std::size(BoxBase); ++shape) {
      BoxBase[shape] = 0;
      if (OnRunsMask[shape] == (uint64_t{1} << Lists[shape].size()) - 1) continue;
      if (next + Lists[shape].size() > 64) return;
      BoxBase[shape] = static_cast<uint8_t>(next);
      for (size_t l = 0; l < Lists[shape].size(); ++l, ++next) {
        BoxShapeOf[next] = static_cast<uint8_t>(shape);
        // Only placements off the runs are ever asked here, and every one of them lies in the box.
        const uint32_t cells = BoxFlat[shape * 32 + l];
        for (uint32_t row = 0; row < 5; ++row)
          for (uint32_t v = 0; v < 32; ++v)
            if (((cells >> (5 * row)) & 31u & ~v) == 0) BoxRowFits[row][v] |= uint64_t{1} << next;
      }
    }
    BoxSpace = Lists.size() <= std::size(BoxBase);
  }
  const CodeEntry& EntryOf(uint16_t code) {
    CodeEntry& e = CodeTable[code];
    if (CodeShapes[code] != kShapesUnmade) return e;
    uint16_t shapes = 0;
    for (size_t shape = 0; shape < Lists.size(); ++shape) {
      if (shape == static_cast<size_t>(MatchShape::Line2)) continue;
      uint64_t candidates = Fits[shape][code];
      if (candidates == kFitsUnmade) candidates = MakeFits(shape, code);
      e.Runs[shape] = static_cast<uint32_t>(candidates & OnRunsMask[shape]);
      e.Boxed[shape] = static_cast<uint32_t>(candidates & ~OnRunsMask[shape]);
      if (e.Runs[shape] != 0) e.RunShapes = static_cast<uint8_t>(e.RunShapes | (1u << shape));
      if (BoxSpace) e.BoxedAll |= uint64_t{e.Boxed[shape]} << BoxBase[shape];
      if (candidates != 0) shapes = static_cast<uint16_t>(shapes | (1u << shape));
    }
    CodeShapes[code] = shapes;
    return e;
  }
  uint64_t PlacementsOf(size_t shape, uint16_t code, uint32_t box) { return PlacementsIn(EntryOf(code), shape, box); }
  // The shapes of CodeShapes[code] (e's) with a placement that fits: PlacementsIn not empty.
  uint8_t ShapesIn(const CodeEntry& e, uint16_t code, uint32_t box) const {
    uint32_t shapes = e.RunShapes;
    uint32_t open = CodeShapes[code] & ~shapes;
    if (open == 0) return static_cast<uint8_t>(shapes);
    if (BoxSpace) {
      // The shapes of the placements that fit, one step a fitting placement (few fit).
      uint32_t fit = 0;
      for (uint64_t boxed = e.BoxedAll & BoxFitsOf(box); boxed != 0; boxed &= boxed - 1)
        fit |= 1u << BoxShapeOf[std::countr_zero(boxed)];
      return static_cast<uint8_t>(shapes | (fit & open));
    }
    for (; open != 0; open &= open - 1) {
      const size_t shape = static_cast<size_t>(std::countr_zero(open));
      if (AnyPlacementIn(e, shape, box)) shapes |= 1u << shape;
    }
    return static_cast<uint8_t>(shapes);
  }
  // Whether PlacementsIn is not empty, asked with fewer tests.
  bool AnyPlacementIn(const CodeEntry& e, size_t shape, uint32_t box) const {
    if (e.Runs[shape] != 0) return true;
    for (uint32_t rest = e.Boxed[shape]; rest != 0; rest &= rest - 1)
      if ((BoxFlat[shape * 32 + static_cast<size_t>(std::countr_zero(rest))] & ~box) == 0) return true;
    return false;
  }
  uint64_t PlacementsIn(const CodeEntry& e, size_t shape, uint32_t box) const {
    if (BoxSpace) {
      if (e.Boxed[shape] == 0) return e.Runs[shape];
      return e.Runs[shape] | ((e.BoxedAll & BoxFitsOf(box)) >> BoxBase[shape] & e.Boxed[shape]);
    }
    uint32_t fits = e.Runs[shape];
    for (uint32_t rest = e.Boxed[shape]; rest != 0; rest &= rest - 1) {
      const int32_t l = std::countr_zero(rest);
      if ((BoxFlat[shape * 32 + static_cast<size_t>(l)] & ~box) == 0) fits |= 1u << l;
    }
    return fits;
  }
  BFBoardBlock* BlockAt(int32_t x, int32_t y) const { return Keys[static_cast<size_t>(x + y * Made.Width)].Block; }
  // Bit (dx + 2) + 5 (dy + 2) for the cell at (dx, dy) from the target at padded (px, py).
  uint32_t FitBox(int32_t px, int32_t py, match_scan::ColourBits bit) const {
    const uint64_t* rows = &ColourRows[static_cast<size_t>(std::countr_zero(bit) * Rows + py - 2)];
    uint32_t box = 0;
    for (int32_t dy = 0; dy < 5; ++dy) box |= static_cast<uint32_t>((rows[dy] >> (px - 2)) & 31u) << (5 * dy);
    return box;
  }
  uint32_t BoxOf(Cell& c, size_t i, int32_t x, int32_t y, match_scan::ColourBits bit) const {
    if ((c.BoxesMade & (1u << i)) == 0) {
      c.Boxes[i] = FitBox(x + match_scan::kSnapshotPad + match_scan::kSwapDirections[i].X,
                          y + match_scan::kSnapshotPad + match_scan::kSwapDirections[i].Y, bit);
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
  uint8_t DropUnfit(Cell& c, size_t i, int32_t x, int32_t y, match_scan::ColourBits bit, uint8_t shapes, uint8_t sure) {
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
    const match_scan::ColourBits bit = match_scan::BitOf(c.MatchColor);
    const int32_t steps[4] = {Stride, -Stride, 1, -1};
    for (size_t i = 0; i < std::size(match_scan::kSwapDirections); ++i) {
      if ((c.SwapDirections & (1u << i)) == 0) continue;
      const Cell& t = (&c)[steps[i]];
      uint8_t shapes = 0xFF;
      if (fixedColour) {
        if ((c.RunsMade & (1u << i)) == 0) MakeRuns(c, i, t, x, y, bit);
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
  // The runs of source cell c (the grid cell x, y)'s swap in direction i onto target t, for a
  // fixed colour bit.
  void MakeRuns(Cell& c, size_t i, const Cell& t, int32_t x, int32_t y, match_scan::ColourBits bit) const {
    if (BoxRows) {
      // From the target's colour rows: across, the ones next to its bit; up and down, its bit in
      // the rows above and below. At most four each; the pad keeps px and py at least five and
      // four rows of it below the grid, so no shift is by 64 and no row is out of the words.
      const int32_t px = x + match_scan::kSnapshotPad + match_scan::kSwapDirections[i].X;
      const int32_t py = y + match_scan::kSnapshotPad + match_scan::kSwapDirections[i].Y;
      const uint64_t* rows = &ColourRows[static_cast<size_t>(std::countr_zero(bit) * Rows + py)];
      const uint64_t row = rows[0];
      const uint32_t left = static_cast<uint32_t>(std::min(4, std::countl_one(row << (64 - px))));
      const uint32_t right = static_cast<uint32_t>(std::min(4, std::countr_one(row >> (px + 1))));
      auto column = [&](int32_t step) {
        const uint32_t r1 = static_cast<uint32_t>(rows[step] >> px) & 1u;
        const uint32_t r2 = r1 & static_cast<uint32_t>(rows[2 * step] >> px);
        const uint32_t r3 = r2 & static_cast<uint32_t>(rows[3 * step] >> px);
        const uint32_t r4 = r3 & static_cast<uint32_t>(rows[4 * step] >> px);
        return r1 + r2 + r3 + r4;
      };
      const uint32_t up = column(-1), down = column(1);
      // The source never counts: the run toward it (the side opposite the swap) is empty.
      const uint32_t runs[4] = {i == 2 ? 0u : left, i == 3 ? 0u : right, i == 0 ? 0u : up, i == 1 ? 0u : down};
      c.Runs[i] |= runs[0] | runs[1] << 8 | runs[2] << 16 | runs[3] << 24;
      c.RunCodes[i] = static_cast<uint16_t>(runs[0] + 5 * (runs[1] + 5 * (runs[2] + 5 * runs[3])));
      c.RunsMade = static_cast<uint8_t>(c.RunsMade | (1u << i));
      return;
    }
    const Cell* base = &t;
    const int32_t sideSteps[4] = {-1, 1, -Stride, Stride};
    uint8_t runs[4] = {0, 0, 0, 0};
    for (size_t side = 0; side < 4; ++side) {
      uint8_t run = 0;
      // The source never counts: a run toward it is empty.
      const bool towardSource = match_scan::kRunSides[side].X == -match_scan::kSwapDirections[i].X &&
                                match_scan::kRunSides[side].Y == -match_scan::kSwapDirections[i].Y;
      while (!towardSource && run < 4 && (base[sideSteps[side] * (run + 1)].FixedColourBits & bit) != 0) ++run;
      c.Runs[i] |= uint32_t{run} << (8 * side);
      runs[side] = run;
    }
    c.RunCodes[i] = static_cast<uint16_t>(match_scan::RunCodeOf(runs));
    c.RunsMade = static_cast<uint8_t>(c.RunsMade | (1u << i));
  }
  std::vector<Cell> Cells;
  Cell Outside;

  const Cell& At(int32_t x, int32_t y) const {
    const int32_t px = x + match_scan::kSnapshotPad, py = y + match_scan::kSnapshotPad;
    if (px < 0 || py < 0 || px >= Stride || py >= Rows) return Outside;
    return Cells[static_cast<size_t>(px + py * Stride)];
  }
  Cell& Mutable(int32_t x, int32_t y) {
    return Cells[static_cast<size_t>(x + match_scan::kSnapshotPad + (y + match_scan::kSnapshotPad) * Stride)];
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
  // Lists and the run-code tables below follow from the patterns and the stride alone (the
  // tables are filled as codes come up, the same way whoever fills them): a scanner that goes
  // or starts over leaves them on its thread for the next one made with the same patterns.
  // The patterns go along, with the tables Init made from them.
  void KeepTables(std::vector<std::unique_ptr<BFMatchPattern>>& patterns);
  // True when kept patterns were taken over, with their Init tables.
  bool TakePatterns(std::vector<std::unique_ptr<BFMatchPattern>>& patterns);
  // True when kept tables for these patterns and this stride were taken over.
  bool TakeTables(const std::vector<std::unique_ptr<BFMatchPattern>>& patterns, int32_t stride);
  struct KeptTables;
  static KeptTables& TablesOfThread();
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
  std::vector<match_scan::ColourBits> InPlace;
  std::vector<uint8_t> Marks;
  // The marked cells of the window, in row order, with their marks, when no rows are made.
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
  // The window rows the last walk stored into WebRows and OddJokerRows.
  std::pair<int32_t, int32_t> WalkedRows{-1, -1};
  bool AnyWeb = false;
  bool AnyOddJoker = false;
  bool AnyHeld = false;
  // Whether LineRows and SquareRows are the marks of the rows as they are (Marked then stays
  // empty), with the padded rows they cover and the marks any of their cells has.
  bool RowsMarked = false;
  // Whether some cell of the marks is on a line across and on one down of its colour (true where
  // the marks cannot tell).
  bool AnyCrossing = true;
  std::pair<int32_t, int32_t> MarkedRows;
  uint8_t AnyMarks = 0;
  // Between BeginInPlaceMatches and EndInPlaceMatches: the rows less HeldRows are the board.
  bool RowsCurrent = false;
  int32_t InPlaceRowCount = 0;
  bool InPlaceRowsMade = false;
  // One placement of a pattern as bits (dx + 4) + 9 (dy + 4) of the box around its anchor, the
  // first six rows in Lo and the last three in Hi; Wide when a cell lies outside the box.
  struct PlacementBox {
    uint64_t Lo = 0;
    uint64_t Hi = 0;
    bool Wide = false;
    bool operator==(const PlacementBox&) const = default;
  };
  // By pattern index, made at Init; AnyWide by pattern, too (bytes: a bit vector costs a
  // dozen instructions a read).
  std::vector<std::vector<PlacementBox>> InPlaceBoxes;
  std::vector<uint8_t> AnyWide;
  // By pattern index, the box rows its placements use, first to last.
  std::vector<std::pair<int32_t, int32_t>> BoxRowsUsed;
  // How InPlaceShapesAt looks for a pattern's placements, made at Init: by the runs along the
  // row and the column through the anchor when every cell lies on them within the box (MinRun),
  // in the 5 x 5 box around it when every cell lies there (Box5Masks), else in the 9 x 9 box.
  enum class ShapeTest : uint8_t { Axes, Box5, Box9 };
  static constexpr uint8_t kNoRun = 0xFF;
  struct ShapeTests {
    ShapeTest Test = ShapeTest::Box9;
    // Box5: every placement with its anchor holds a line of three across and one down through
    // a cell of both, so a box without such a pair has none of them.
    bool NeedsCrossingLines = false;
    uint32_t Begin = 0;
    uint32_t End = 0;
    // Axes: the shortest of the placements' longest runs through the anchor (the anchor
    // counted), so no placement fits where both of the anchor's runs are shorter.
    uint8_t MinRun = kNoRun;
  };
  // Whether a 5 x 5 box of bits holds a line of three across and a line of three down that
  // share a cell.
  static bool HasCrossingLines(uint32_t box) {
    // The cells where a line across may start: the first three columns of each row.
    constexpr uint32_t kStarts = 0x7u | 0x7u << 5 | 0x7u << 10 | 0x7u << 15 | 0x7u << 20;
    const uint32_t across = box & (box >> 1) & (box >> 2) & kStarts;
    const uint32_t down = box & (box >> 5) & (box >> 10) & ((1u << 15) - 1);
    return ((across | across << 1 | across << 2) & (down | down << 5 | down << 10)) != 0;
  }
  std::vector<ShapeTests> ShapeTestOf;
  // Per placement, its cells as bits (dx + 2) + 5 (dy + 2).
  std::vector<uint32_t> Box5Masks;
  // ShapeTestOf by pattern bits, for InPlaceShapesAt and InPlaceMatchAt: made at the first
  // question after Init, and kept with the tables of the patterns.
  static constexpr int32_t kLongestRun = 2 * kInPlacePad + 1;
  struct ShapePlan {
    bool Made = false;
    // More patterns than bits: every pattern may match.
    bool TooMany = false;
    // By the anchor's longest run (at most kLongestRun), the patterns of runs it allows.
    uint32_t ByRun[kLongestRun + 1] = {};
    // Tested in the 5 x 5 box, the squares among them (an anchor in no square takes none), and
    // in the 9 x 9 box.
    uint32_t Box5 = 0;
    uint32_t Squares = 0;
    // Of the 5 x 5 box, those whose every placement needs crossing lines.
    uint32_t Crossing = 0;
    uint32_t Box9 = 0;
    // The patterns of runs whose every placement is a line of RunLength cells through the
    // anchor, across or down: by pattern, its placements' lines from RunLinesAt on, in order.
    struct RunLine {
      bool Down = false;
      // The line's first cell, from the anchor along the line.
      int8_t Start = 0;
    };
    static constexpr size_t kRunLineRoom = 64;
    uint32_t Runs = 0;
    // Of those, the patterns whose placements are every line of RunLength (2 to kInPlacePad + 1)
    // cells through the anchor, each once: a run of fitting cells that long holds one.
    uint32_t WholeRuns = 0;
    uint8_t RunLength[32] = {};
    uint8_t RunLinesAt[32] = {};
    RunLine RunLines[kRunLineRoom] = {};
  };
  ShapePlan InPlaceShapePlan;
  void MakeShapePlan(const std::vector<std::unique_ptr<BFMatchPattern>>& patterns);
  // The 9 x 9 box of row bits around the cell (a grid cell), rowAt(r) giving box row r, in rows
  // first to last (the others stay blank).
  template <typename RowAt>
  static void BoxOfRows(RowAt&& rowAt, BoardCoord cell, std::pair<int32_t, int32_t> used, uint64_t& lo, uint64_t& hi) {
    auto bits = [&](int32_t r) { return (rowAt(r) >> cell.X) & 0x1FFu; };
    lo = hi = 0;
    for (int32_t r = used.first, end = std::min(used.second, 5); r <= end; ++r) lo |= bits(r) << (9 * r);
    for (int32_t r = std::max(used.first, 6); r <= used.second; ++r) hi |= bits(r) << (9 * (r - 6));
  }
  void BoxAround(const uint64_t* rows, BoardCoord cell, std::pair<int32_t, int32_t> used, uint64_t& lo,
                 uint64_t& hi) const {
    const uint64_t* here = rows + cell.Y;
    BoxOfRows([&](int32_t r) { return here[r]; }, cell, used, lo, hi);
  }
  // BoxAround of the colour rows less the held cells and the odd Jokers. Both are read for
  // every row: where none are noted their rows are blank, so no row needs a test.
  void FitBoxAround(const uint64_t* rows, BoardCoord cell, std::pair<int32_t, int32_t> used, uint64_t& lo,
                    uint64_t& hi) const {
    const uint64_t* here = rows + cell.Y;
    const uint64_t* held = HeldRows.data() + cell.Y;
    const uint64_t* odd = OddJokerRows.data() + cell.Y;
    BoxOfRows([&](int32_t r) { return here[r] & ~(held[r] | odd[r]); }, cell, used, lo, hi);
  }
  // Whether the run of fitting cells (as FitBoxAround has them) across or down through the cell,
  // the cell counted whether it fits or not, is at least minRun long. Runs are read only as far
  // as the box reaches.
  bool FitRunReaches(const uint64_t* rows, BoardCoord cell, int32_t minRun) const {
    const uint64_t* here = rows + cell.Y;
    const uint64_t* held = HeldRows.data() + cell.Y;
    const uint64_t* odd = OddJokerRows.data() + cell.Y;
    auto fit = [&](int32_t r) { return here[r] & ~(held[r] | odd[r]); };
    const int32_t px = cell.X + kInPlacePad;
    const uint64_t bit = uint64_t{1} << px;
    const uint64_t row = fit(kInPlacePad) | bit;
    if (std::countr_one(row >> px) + std::countl_one(row << (63 - px)) - 1 >= minRun) return true;
    int32_t run = 1;
    for (int32_t r = kInPlacePad - 1; r >= 0 && (fit(r) & bit) != 0; --r) ++run;
    for (int32_t r = kInPlacePad + 1; r <= 2 * kInPlacePad && (fit(r) & bit) != 0; ++r) ++run;
    return run >= minRun;
  }
  static bool Covers(uint64_t lo, uint64_t hi, const PlacementBox& b) {
    return (lo & b.Lo) == b.Lo && (hi & b.Hi) == b.Hi;
  }

  // Deduplicate's chains: per grid cell and direction (right, down) the last group of that swap
  // pair (one more slot for any other pair), the slots it set, and per group the next of its pair.
  std::vector<int32_t> PairLast;
  std::vector<size_t> PairSlots;
  std::vector<int32_t> PairNext;
  std::vector<MatchGroup*> Kept;
  // The filter by direction: per grid cell and swap direction (kSwapDirections) the group kept
  // so far of that swap, -1 for none, and the slots it set.
  std::vector<int32_t> DirectionBest;
  std::vector<size_t> DirectionSlots;
  // While FindMovesPerDirection's search runs: the row search notes in DirectionBest the first
  // group it makes of each directed swap (an index of the results), and leaves out the groups
  // the filter would drop for sure. By snapshot row, the cells of a kind that scores among those
  // a group may hold (a source, a placement's cell: they fit a colour), and whether there is any.
  bool OnePerDirection = false;
  bool AnyScoring = false;
  std::vector<uint64_t> ScoringRows;
  void MakeScoringRows() {
    const uint64_t* high = SearchRowsOf(kHighKindRow);
    ScoringRows.resize(static_cast<size_t>(Rows));
    uint64_t all = 0;
    for (int32_t r = 0; r < Rows; ++r) {
      uint64_t fits = 0;
      for (int32_t k = 0; k < kColourCount; ++k) fits |= ColourRows[static_cast<size_t>(k * Rows + r)];
      ScoringRows[static_cast<size_t>(r)] = high[r] & fits;
      all |= high[r] & fits;
    }
    AnyScoring = all != 0;
  }
  // Of the placements fits (a bit each, of lists) for the swap in direction i onto the target,
  // those that hold a cell of ScoringRows, every one when the source does: the others score
  // nothing.
  uint64_t ScoringPlacements(const std::vector<MatchOffsetList>& lists, BoardCoord target, size_t i,
                             uint64_t fits) const {
    if (!AnyScoring || fits == 0) return 0;
    const uint64_t* rows = ScoringRows.data();
    auto scores = [&](int32_t x, int32_t y) {
      return ((rows[y + match_scan::kSnapshotPad] >> (x + match_scan::kSnapshotPad)) & 1u) != 0;
    };
    const BoardCoord d = match_scan::kSwapDirections[i];
    if (scores(target.X - d.X, target.Y - d.Y)) return fits;
    uint64_t scoring = 0;
    for (uint64_t rest = fits; rest != 0; rest &= rest - 1) {
      const size_t l = static_cast<size_t>(std::countr_zero(rest));
      for (BoardCoord o : lists[l])
        if (scores(target.X + o.X, target.Y + o.Y)) {
          scoring |= uint64_t{1} << l;
          break;
        }
    }
    return scoring;
  }

  // Per shape, the window cells MayFind passes once the window is prepared, in row order: what
  // the first pass visits.
  std::vector<BoardCoord> MayCells[8];
  // Per shape, the candidates of the first pass whose shape bits allow it, in candidate order:
  // what the second pass visits.
  std::vector<BoardCoord> CandidatesByShape[8];

  // The colours a triple or a square through target can share with the moving colour; the
  // source cell never counts, as in BFMatchPattern::MatchesAfterMove.
  bool CanFormLineOrSquare(BoardCoord target, BoardCoord source, match_scan::ColourBits moving) const {
    auto bits = [&](int32_t dx, int32_t dy) -> match_scan::ColourBits {
      const BoardCoord p{target.X + dx, target.Y + dy};
      return p == source ? 0u : At(p).AfterMoveBits;
    };
    const match_scan::ColourBits l1 = bits(-1, 0), l2 = bits(-2, 0), r1 = bits(1, 0), r2 = bits(2, 0);
    const match_scan::ColourBits u1 = bits(0, -1), u2 = bits(0, -2), d1 = bits(0, 1), d2 = bits(0, 2);
    match_scan::ColourBits any = (l2 & l1) | (l1 & r1) | (r1 & r2) | (u2 & u1) | (u1 & d1) | (d1 & d2);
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

// What Snapshot::KeepTables leaves for the next scanner of the thread: the Snapshot's fields of
// the same names, moved in groups by match_scanner.cpp's Move*Tables.
struct BFMatchScanner::Snapshot::KeptTables {
  int32_t Stride = -1;
  // The shapes and placements of the patterns they were made from, pattern by pattern.
  std::vector<MatchShape> Shapes;
  std::vector<std::vector<MatchOffsetList>> Offsets;
  // The serials of the patterns last found to have those shapes and placements.
  std::vector<uint64_t> Serials;
  std::vector<std::vector<ListShape>> Lists;
  std::vector<std::vector<uint64_t>> Fits;
  std::vector<uint16_t> ShapesByCode;
  std::vector<uint8_t> SureByCode;
  std::vector<CodeBoxes> BoxesByCode;
  std::vector<uint32_t> BoxPool;
  // The row search's tables, made from the same lists when RowsStride is Stride.
  int32_t RowsStride = -1;
  bool RowsServe = false;
  std::vector<uint64_t> OnRunsMask;
  std::vector<uint8_t> Line2Sides;
  std::vector<CodeEntry> CodeTable;
  std::vector<uint16_t> CodeShapes;
  std::vector<uint32_t> BoxFlat;
  bool BoxSpace = false;
  uint8_t BoxBase[8] = {};
  uint8_t BoxShapeOf[64] = {};
  uint64_t BoxRowFits[5][32] = {};
  // The last patterns given back, with the tables Init made from them.
  std::vector<std::unique_ptr<BFMatchPattern>> Patterns;
  std::vector<std::vector<PlacementBox>> InPlaceBoxes;
  std::vector<uint8_t> AnyWide;
  std::vector<std::pair<int32_t, int32_t>> BoxRowsUsed;
  std::vector<ShapeTests> ShapeTestOf;
  std::vector<uint32_t> Box5Masks;
  ShapePlan InPlaceShapePlan;
};
