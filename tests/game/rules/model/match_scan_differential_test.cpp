// The move scan and the in-place scan against slow references on thousands of random boards
// with every block kind, specials, Jokers, overlays, walls, carpets, holes and blocked walks:
// - a brute-force oracle that tries each swap on a copy of the board and looks at it for
//   matches, for the set of (shape, source, target) the scan finds;
// - the plain cell-by-cell walk over the patterns, for the exact list of groups, in order, and
//   for the cells the in-place scan collects, and for each adjacent swap's validity.
#include "game/core/random.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/carpet_region.h"
#include "game/rules/model/match_scanner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int32_t kBoards = 10000;
// The plain walk is the old scan itself and slow under the sanitizers: every tenth board.
constexpr int32_t kWalkEvery = 10;
constexpr BoardCoord kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
constexpr BoardCoord kSwapDirections[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

struct RandomBoard {
  std::string Text;
  int32_t Width = 0;
  int32_t Height = 0;
  // Scan window.
  int32_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  bool Carpet = false;
  BoardCoord CarpetAt;
  std::vector<BoardCoord> NotFill, OverlayHit, Held, Pending;
};

// Few colours so that matches are common; the rest of the codes now and then.
RandomBoard MakeRandomBoard(int32_t seed) {
  BFRandom random;
  random.SetSeed(seed);
  RandomBoard r;
  r.Width = random.Range(3, 9);
  r.Height = random.Range(3, 9);
  static const char* const kColours[] = {"R", "G", "B", "Y"};
  static const char* const kKinds[] = {"f", "x", "y", "d", "c", "e", "r"};
  static const char* const kOthers[] = {
      "J", "H", "S",      "K",        "W",           "$Chocolate", "$Balloon=R",          "$Balloon=J",
      "#", ".", "$Brick", "$Duck1x1", "R$Butterfly", "$Bee",       "$RainbowBombMatch=G", "$LineDecreaserMatch=B"};
  static const char* const kOverlays[] = {"+w", "+w", "+j", "+f", "+b", "+c", "+i", "+m"};
  for (int32_t y = 0; y < r.Height; ++y) {
    for (int32_t x = 0; x < r.Width; ++x) {
      if (x > 0) r.Text += ' ';
      const int32_t roll = random.Range(0, 100);
      std::string code;
      if (roll < 12)
        code = kOthers[random.Range(0, static_cast<int32_t>(std::size(kOthers)))];
      else
        code = kColours[random.Range(0, 4)];
      const bool block = code != "#" && code != ".";
      if (block && code.find('$') == std::string::npos && random.Range(0, 100) < 12) code += kKinds[random.Range(0, 7)];
      if (block && random.Range(0, 100) < 8) code += kOverlays[random.Range(0, 8)];
      if (random.Range(0, 100) < 6) code += '|';
      if (random.Range(0, 100) < 6) code += '_';
      r.Text += code;
    }
    r.Text += '\n';
  }
  // Mostly the whole board, sometimes a smaller scan window.
  r.MaxX = r.Width;
  r.MaxY = r.Height;
  if (random.Range(0, 4) == 0) {
    r.MinX = random.Range(0, 2);
    r.MinY = random.Range(0, 2);
    r.MaxX = std::max(r.MinX + 1, r.Width - random.Range(0, 2));
    r.MaxY = std::max(r.MinY + 1, r.Height - random.Range(0, 2));
  }
  if (random.Range(0, 5) == 0) {
    r.Carpet = true;
    r.CarpetAt = {random.Range(0, r.Width), random.Range(0, r.Height)};
  }
  auto some = [&](std::vector<BoardCoord>& cells, int32_t percent) {
    for (int32_t y = 0; y < r.Height; ++y)
      for (int32_t x = 0; x < r.Width; ++x)
        if (random.Range(0, 100) < percent) cells.push_back({x, y});
  };
  some(r.NotFill, 3);
  some(r.Pending, 1);
  // Turn flags on one board in four: the scan clears them between its passes, so such a board
  // costs the oracle two looks.
  if (seed % 4 == 0) {
    some(r.OverlayHit, 3);
    some(r.Held, 3);
  }
  return r;
}

// The turn flags of the random board, again after a scan has reset them.
void ApplyFlags(const RandomBoard& r, BFBoardModel& board) {
  board.ResetTurnFlags();
  for (BoardCoord c : r.OverlayHit) board.GetBlock(c.X, c.Y)->IsOverlayHit = true;
  for (BoardCoord c : r.Held) board.GetBlock(c.X, c.Y)->IsHeld = true;
}

bool Build(const RandomBoard& r, BFBoardModel& board) {
  std::string error;
  board.ClearGimmickLists();
  if (!BFBoardText::Parse(r.Text, board, &error)) {
    ADD_FAILURE() << error << "\n" << r.Text;
    return false;
  }
  if (r.Carpet) {
    auto region = std::make_unique<BFCarpetRegion>();
    region->SetRect(r.CarpetAt.X, r.CarpetAt.Y, 2, 2);
    board.AddCarpetRegion(std::move(region));
  }
  for (BoardCoord c : r.NotFill) board.GetCell(c.X, c.Y)->MovingWalk = CellFillKind::NotFill;
  for (BoardCoord c : r.Pending) board.GetBlock(c.X, c.Y)->IsPendingExecute = true;
  ApplyFlags(r, board);
  return true;
}

// --- the brute-force oracle ---

class Oracle {
 public:
  Oracle(BFBoardModel& board, BFMatchScanner& patterns, const RandomBoard& r)
      : m_Board(board), m_Patterns(patterns), m_R(r) {}

  bool InScan(BoardCoord c) const { return m_R.MinX <= c.X && c.X < m_R.MaxX && m_R.MinY <= c.Y && c.Y < m_R.MaxY; }
  bool Open(BoardCoord c) const { return m_Board.IsOpenCell(c.X, c.Y); }
  BFBoardBlock* At(BoardCoord c) const { return m_Board.GetBlock(c.X, c.Y); }

  bool Wall(BoardCoord a, BoardCoord b) const {
    if (a.Y == b.Y) {
      const BFBoardCell* left = m_Board.GetCell(std::min(a.X, b.X), a.Y);
      return left != nullptr && (static_cast<int32_t>(left->Walls) & static_cast<int32_t>(CellWallKind::LeftRight));
    }
    const BFBoardCell* upper = m_Board.GetCell(a.X, std::min(a.Y, b.Y));
    return upper != nullptr && (static_cast<int32_t>(upper->Walls) & static_cast<int32_t>(CellWallKind::TopBottom));
  }
  bool Walks(BoardCoord c) const {
    const BFBoardCell* cell = m_Board.GetCell(c.X, c.Y);
    return cell != nullptr && cell->MovingWalk != CellFillKind::NotFill;
  }

  // A special and a special, or a rainbow and a colour block, side by side.
  bool Combines(BoardCoord s, BoardCoord n) const {
    const BFBoardBlock* b = At(s);
    const BFBoardBlock* o = At(n);
    if (b == nullptr || !b->IsSwappable() || !b->CanMatch() || b->HasOverlay()) return false;
    if (!InScan(n) || !Open(s) || !Open(n) || Wall(s, n)) return false;
    if (o == nullptr || !o->IsSwappable() || !o->CanMatch() || o->HasOverlay()) return false;
    if (b->Color == BlockColor::Joker || o->Color == BlockColor::Joker) return false;
    const bool special = BFBoardBlock::IsSpecialKind(b->Kind) && BFBoardBlock::IsSpecialKind(o->Kind);
    return b->Kind == BlockKind::CandyRainbow || o->Kind == BlockKind::CandyRainbow || special;
  }

  // Whether the swap may be tried at all: both blocks movable, the moving one matchable.
  bool CanTry(BoardCoord s, BoardCoord t) const {
    const BFBoardBlock* b = At(s);
    const BFBoardBlock* o = At(t);
    if (b == nullptr || !b->IsSwappable() || !b->IsColorMatchKind() || !b->CanMatch()) return false;
    if (!InScan(t) || o == nullptr || !o->IsSwappable()) return false;
    return Open(s) && Open(t) && !Wall(s, t) && Walks(s) && Walks(t);
  }

  // The shapes that match at t once the block of s stands there: the swap is made on the board
  // and undone afterwards. The cell the block left never counts.
  // One bit per MatchShape.
  uint32_t ShapesAfterSwap(BoardCoord s, BoardCoord t) {
    uint32_t shapes = 0;
    if (!CanTry(s, t)) return shapes;
    m_Board.SwapBlocks(s.X, s.Y, t.X, t.Y);
    const BFBoardBlock* moved = At(t);
    for (int32_t i = 1; i < m_Patterns.PatternCount(); ++i) {
      const BFMatchPattern* p = m_Patterns.GetPattern(i);
      for (const MatchOffsetList& list : p->GetOffsets())
        if (PlacementFits(moved, t, s, list)) {
          shapes |= 1u << static_cast<int32_t>(p->GetShape());
          break;
        }
    }
    m_Board.SwapBlocks(s.X, s.Y, t.X, t.Y);
    return shapes;
  }

  // What a placement asks of one cell's block. A swap changes only its two cells: the source
  // never counts and the target holds the moved block, never one of its own offsets, so the
  // cells of the board as it stands serve every swap (made again when the flags change).
  struct CellState {
    bool Counts = false;
    bool Joker = false;
    bool Web = false;
    BlockColor Own = BlockColor::None;
  };
  void ReadCells() {
    m_Cells.assign(static_cast<size_t>(m_R.Width * m_R.Height), CellState{});
    for (int32_t y = 0; y < m_R.Height; ++y)
      for (int32_t x = 0; x < m_R.Width; ++x) {
        const BFBoardBlock* b = At({x, y});
        CellState& c = m_Cells[static_cast<size_t>(x + y * m_R.Width)];
        if (b == nullptr || !Open({x, y})) continue;
        c.Own = b->GetMatchColor();
        c.Counts = b->IsColorMatchKind() && b->IsUncovered() && !b->IsOverlayHit && BFBoardBlock::IsPlayColor(c.Own);
        c.Joker = b->Color == BlockColor::Joker;
        c.Web = b->HasSpiderWeb();
      }
  }

  bool PlacementFits(const BFBoardBlock* moved, BoardCoord t, BoardCoord s, const MatchOffsetList& list) const {
    BlockColor colour = moved->GetMatchColor();
    if (!BFBoardBlock::IsPlayColor(colour)) return false;
    bool webs = moved->HasSpiderWeb();
    for (BoardCoord o : list) {
      const BoardCoord p{t.X + o.X, t.Y + o.Y};
      if (p == s || p.X < 0 || p.Y < 0 || p.X >= m_R.Width || p.Y >= m_R.Height) return false;
      const CellState& c = m_Cells[static_cast<size_t>(p.X + p.Y * m_R.Width)];
      if (!c.Counts) return false;
      // The first block that is not a Joker fixes the colour.
      if (!c.Joker) {
        if (colour == BlockColor::Joker)
          colour = c.Own;
        else if (c.Own != colour)
          return false;
      }
      webs = webs && c.Web;
    }
    return !webs && colour != BlockColor::Joker;
  }

  using Found = std::set<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>>;

  // What the scan with noMark finds: a block is looked at by every shape only when a
  // combination, a square or a line of three was found for it on the board as it stood.
  Found Expected() {
    ReadCells();
    std::vector<bool> candidate(static_cast<size_t>(m_R.Width * m_R.Height), false);
    // Without turn flags the reset changes nothing, and the shapes of the first look stand.
    const bool flagged = !m_R.OverlayHit.empty() || !m_R.Held.empty();
    std::vector<uint32_t> first(static_cast<size_t>(m_R.Width * m_R.Height * 4));
    auto shapesOf = [&](BoardCoord s, size_t d) -> uint32_t& {
      return first[static_cast<size_t>(s.X + s.Y * m_R.Width) * 4 + d];
    };
    for (int32_t y = m_R.MinY; y < m_R.MaxY; ++y)
      for (int32_t x = m_R.MinX; x < m_R.MaxX; ++x) {
        const BoardCoord s{x, y};
        bool is = false;
        for (BoardCoord d : kNeighbours) is = is || Combines(s, {x + d.X, y + d.Y});
        for (size_t i = 0; i < std::size(kSwapDirections); ++i) {
          const BoardCoord d = kSwapDirections[i];
          uint32_t& shapes = shapesOf(s, i);
          shapes = ShapesAfterSwap(s, {x + d.X, y + d.Y});
          const uint32_t lineOrSquare =
              (1u << static_cast<int32_t>(MatchShape::Line3)) | (1u << static_cast<int32_t>(MatchShape::Line2x2));
          is = is || (shapes & lineOrSquare) != 0;
        }
        candidate[static_cast<size_t>(x + y * m_R.Width)] = is;
      }
    // The scan clears the turn flags between its two passes.
    m_Board.ResetTurnFlags();
    ReadCells();
    Found found;
    for (int32_t y = m_R.MinY; y < m_R.MaxY; ++y)
      for (int32_t x = m_R.MinX; x < m_R.MaxX; ++x) {
        if (!candidate[static_cast<size_t>(x + y * m_R.Width)]) continue;
        const BoardCoord s{x, y};
        for (BoardCoord d : kNeighbours)
          if (Combines(s, {x + d.X, y + d.Y}))
            found.insert({static_cast<int32_t>(MatchShape::Line2), x, y, x + d.X, y + d.Y});
        for (size_t i = 0; i < std::size(kSwapDirections); ++i) {
          const BoardCoord d = kSwapDirections[i];
          const uint32_t shapes = flagged ? ShapesAfterSwap(s, {x + d.X, y + d.Y}) : shapesOf(s, i);
          for (int32_t shape = 0; shape < 32; ++shape)
            if (shapes & (1u << shape)) found.insert({shape, x, y, x + d.X, y + d.Y});
        }
      }
    return found;
  }

 private:
  BFBoardModel& m_Board;
  BFMatchScanner& m_Patterns;
  const RandomBoard& m_R;
  std::vector<CellState> m_Cells;
};

// --- the plain walk over the patterns ---

struct Group {
  MatchShape Shape;
  BoardCoord Source, Target, Origin;
  const MatchOffsetList* Offsets;
  std::optional<BlockDescriptor> Descriptor;
  bool operator==(const Group&) const = default;
};

bool WalkCell(BFMatchScanner& scanner, BFBoardModel& board, BFMatchPattern* p, BoardCoord cell, const RandomBoard& r,
              bool stopAtFirst, bool noMark, std::vector<MatchGroup*>& out) {
  BFBoardBlock* b = board.GetBlock(cell.X, cell.Y);
  if (b == nullptr || !b->IsSwappable()) return false;
  bool success = false;
  if (b->CanMatch() && !b->HasOverlay() &&
      p->FindCombinations(cell, r.MinX, r.MaxX, r.MinY, r.MaxY, b->Color, b->Kind, out)) {
    if (stopAtFirst) return true;
    if (!noMark) b->IsHeld = true;
    success = true;
  }
  if (!b->IsColorMatchKind()) return success;
  for (BoardCoord d : kSwapDirections) {
    const BoardCoord n{cell.X + d.X, cell.Y + d.Y};
    if (!(r.MinX <= n.X && n.X < r.MaxX && r.MinY <= n.Y && n.Y < r.MaxY)) continue;
    BFBoardBlock* o = board.GetBlock(n.X, n.Y);
    if (o == nullptr || !o->IsSwappable()) continue;
    if (p->FindSwapMatches(n, cell, o, b, out)) {
      if (stopAtFirst) return true;
      if (!noMark) b->IsHeld = true;
      success = true;
    }
  }
  (void)scanner;
  return success;
}

std::vector<Group> WalkMoves(BFMatchScanner& scanner, BFBoardModel& board, const RandomBoard& r, bool noMark) {
  std::vector<MatchGroup*> groups;
  std::vector<BoardCoord> candidates;
  for (int32_t i = 0; i < scanner.PatternCount(); ++i) {
    BFMatchPattern* p = scanner.GetPattern(i);
    if (!p->UsedInCandidatePass()) continue;
    for (int32_t y = r.MinY; y < r.MaxY; ++y)
      for (int32_t x = r.MinX; x < r.MaxX; ++x)
        if (WalkCell(scanner, board, p, {x, y}, r, true, false, groups)) candidates.push_back({x, y});
  }
  board.ResetTurnFlags();
  for (MatchGroup* g : groups) MatchGroup::Release(g);
  groups.clear();
  for (int32_t i = 0; i < scanner.PatternCount(); ++i)
    for (BoardCoord c : candidates) WalkCell(scanner, board, scanner.GetPattern(i), c, r, false, noMark, groups);
  board.ResetTurnFlags();
  std::vector<Group> out;
  for (MatchGroup* g : groups) {
    out.push_back({g->Shape, g->Source, g->Target, g->Origin, g->Offsets, g->Descriptor});
    MatchGroup::Release(g);
  }
  return out;
}

// A swap's validity with every shape tried in table order, strongest first, in both directions.
bool ValidInTableOrder(BFMatchScanner& scanner, BFBoardModel& board, BoardCoord a, BoardCoord b,
                       std::vector<MatchGroup*>& scratch) {
  const BFBoardBlock* A = board.GetBlock(a.X, a.Y);
  const BFBoardBlock* B = board.GetBlock(b.X, b.Y);
  if (A == nullptr || !A->IsSwappable()) return false;
  if (B == nullptr || !(B->IsSwappable() || B->Color == BlockColor::Empty)) return false;
  if (A->IsActiveGimmickBomb() || B->IsActiveGimmickBomb()) return true;
  for (int32_t i = 0; i < scanner.PatternCount(); ++i) {
    const BFMatchPattern* p = scanner.GetPattern(i);
    if (p->FindSwapMatches(b, a, B, A, scratch) || p->FindSwapMatches(a, b, A, B, scratch)) return true;
  }
  return false;
}

std::vector<BoardCoord> WalkMatchedCells(BFMatchScanner& scanner, BFBoardModel& board, const RandomBoard& r) {
  std::vector<BoardCoord> cells;
  for (int32_t i = 0; i < scanner.PatternCount(); ++i) {
    BFMatchPattern* p = scanner.GetPattern(i);
    if (!p->UsedInCandidatePass()) continue;
    for (int32_t y = r.MinY; y < r.MaxY; ++y)
      for (int32_t x = r.MinX; x < r.MaxX; ++x) {
        BFBoardBlock* b = board.GetBlock(x, y);
        if (b == nullptr || !b->CanMatch()) continue;
        if (p->MatchAt(b->HasSpiderWeb(), {x, y}, b->GetMatchColor()) == nullptr) continue;
        b->IsHeld = true;
        cells.push_back({x, y});
      }
  }
  return cells;
}

std::vector<Group> Groups(const std::vector<MatchGroup*>& groups) {
  std::vector<Group> out;
  for (const MatchGroup* g : groups)
    out.push_back({g->Shape, g->Source, g->Target, g->Origin, g->Offsets, g->Descriptor});
  return out;
}

std::vector<int64_t> Scores(const std::vector<MatchGroup*>& groups) {
  std::vector<int64_t> out;
  for (const MatchGroup* g : groups) out.push_back(g->Score);
  return out;
}

// A scored move, as the per-swap and per-direction filters see it.
struct Scored {
  MatchShape Shape;
  BoardCoord Source, Target, Origin;
  int64_t Score;
  bool operator==(const Scored&) const = default;
};

std::vector<Scored> ScoredMoves(const std::vector<MatchGroup*>& groups) {
  std::vector<Scored> out;
  for (const MatchGroup* g : groups) out.push_back({g->Shape, g->Source, g->Target, g->Origin, g->Score});
  return out;
}

// The filters as a walk over every pair of moves in order: a copy of a kept move goes; of two
// moves of one swap (and one origin, by direction) the lower score goes, on a tie the weaker
// shape; a move already gone takes nothing away, but one that goes while it is compared does.
std::vector<Scored> FilterEveryPair(const std::vector<Scored>& moves, bool perDirection) {
  std::vector<bool> gone(moves.size(), false);
  for (size_t i = 0; i < moves.size(); ++i) {
    if (gone[i]) continue;
    const Scored& g = moves[i];
    for (size_t j = i + 1; j < moves.size(); ++j) {
      if (gone[j]) continue;
      const Scored& h = moves[j];
      if (perDirection) {
        if (g == h) {
          gone[j] = true;
          continue;
        }
        if (!(g.Origin == h.Origin)) continue;
      }
      const bool samePair =
          (g.Source == h.Source && g.Target == h.Target) || (g.Source == h.Target && g.Target == h.Source);
      if (!samePair) continue;
      if (g.Score != h.Score)
        gone[g.Score > h.Score ? j : i] = true;
      else if (g.Shape != h.Shape)
        gone[g.Shape < h.Shape ? j : i] = true;
    }
  }
  std::vector<Scored> kept;
  for (size_t i = 0; i < moves.size(); ++i)
    if (!gone[i]) kept.push_back(moves[i]);
  return kept;
}

TEST(MatchScanDifferentialTest, ScansAgreeWithTheOracleAndThePlainWalkOnRandomBoards) {
  int64_t movesSeen = 0, matchedCellsSeen = 0, validSwapsSeen = 0;
  // Two boards built alike: the references play on a, the scanner on b.
  BFBoardModel a, b;
  BFMatchScanner walker, fast;
  walker.Init(&a);
  fast.Init(&b);
  auto sameOffsets = [&](Group e) {
    // The walk's groups point into its own scanner's tables.
    if (e.Offsets != nullptr) {
      const BFMatchPattern* pe = walker.GetPattern(static_cast<int32_t>(e.Shape));
      const BFMatchPattern* pf = fast.GetPattern(static_cast<int32_t>(e.Shape));
      e.Offsets = pf->GetOffsets().data() + (e.Offsets - pe->GetOffsets().data());
    }
    return e;
  };
  for (int32_t seed = 1; seed <= kBoards; ++seed) {
    const RandomBoard r = MakeRandomBoard(seed);
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " window " << r.MinX << ".." << r.MaxX << " x " << r.MinY
                                      << ".." << r.MaxY << "\n"
                                      << r.Text);
    ASSERT_TRUE(Build(r, a) && Build(r, b));

    // Every direction of every shape: the same swaps as the oracle.
    {
      Oracle oracle(a, walker, r);
      const Oracle::Found expected = oracle.Expected();
      Oracle::Found found;
      for (const MatchGroup* g : fast.FindPossibleMoves(r.MinX, r.MaxX, r.MinY, r.MaxY, true))
        found.insert({static_cast<int32_t>(g->Shape), g->Source.X, g->Source.Y, g->Target.X, g->Target.Y});
      fast.ClearResults();
      ASSERT_EQ(found, expected);
      movesSeen += static_cast<int64_t>(found.size());
    }
    // Whether any move exists, from the same starting flags.
    {
      ApplyFlags(r, a);
      ApplyFlags(r, b);
      bool any = false;
      std::vector<MatchGroup*> scratch;
      for (int32_t i = 0; i < walker.PatternCount() && !any; ++i) {
        BFMatchPattern* p = walker.GetPattern(i);
        if (!p->UsedInCandidatePass()) continue;
        for (int32_t y = r.MinY; y < r.MaxY && !any; ++y)
          for (int32_t x = r.MinX; x < r.MaxX && !any; ++x)
            any = WalkCell(walker, a, p, {x, y}, r, true, false, scratch);
      }
      for (MatchGroup* g : scratch) MatchGroup::Release(g);
      ASSERT_EQ(fast.HasPossibleMove(r.MinX, r.MaxX, r.MinY, r.MaxY), any);
    }
    // Matches in place: the same cells, in order, held the same way.
    {
      ApplyFlags(r, a);
      ApplyFlags(r, b);
      const std::vector<BoardCoord> expected = WalkMatchedCells(walker, a, r);
      std::vector<BoardCoord> found;
      fast.CollectMatchedCells(r.MinX, r.MaxX, r.MinY, r.MaxY, found);
      ASSERT_EQ(found, expected);
      for (int32_t y = 0; y < r.Height; ++y)
        for (int32_t x = 0; x < r.Width; ++x) ASSERT_EQ(b.GetBlock(x, y)->IsHeld, a.GetBlock(x, y)->IsHeld);
      matchedCellsSeen += static_cast<int64_t>(found.size());
    }
    if (seed % kWalkEvery != 0) continue;
    // Every adjacent pair's validity, whatever order the scanner tries the shapes in.
    {
      ApplyFlags(r, a);
      ApplyFlags(r, b);
      std::vector<MatchGroup*> scratch;
      for (int32_t y = 0; y < r.Height; ++y)
        for (int32_t x = 0; x < r.Width; ++x)
          for (BoardCoord d : {BoardCoord{1, 0}, BoardCoord{0, 1}}) {
            const BoardCoord p{x, y}, q{x + d.X, y + d.Y};
            if (q.X >= r.Width || q.Y >= r.Height) continue;
            const bool expected = ValidInTableOrder(walker, a, p, q, scratch);
            for (MatchGroup* g : scratch) MatchGroup::Release(g);
            scratch.clear();
            ASSERT_EQ(fast.IsValidSwap(p, q), expected) << p.X << "," << p.Y << " - " << q.X << "," << q.Y;
            validSwapsSeen += expected ? 1 : 0;
          }
    }
    // The exact groups, in order, with and without marking, against the plain walk.
    for (bool noMark : {false, true}) {
      ApplyFlags(r, a);
      ApplyFlags(r, b);
      const std::vector<Group> expected = WalkMoves(walker, a, r, noMark);
      const std::vector<Group> found = Groups(fast.FindPossibleMoves(r.MinX, r.MaxX, r.MinY, r.MaxY, noMark));
      fast.ClearResults();
      ASSERT_EQ(found.size(), expected.size()) << "noMark " << noMark;
      for (size_t i = 0; i < found.size(); ++i) ASSERT_EQ(found[i], sameOffsets(expected[i])) << "group " << i;
    }
    // One move per swap, and one per direction, as the walk over every pair keeps them.
    for (bool noMark : {false, true})
      for (bool perDirection : {false, true}) {
        ApplyFlags(r, b);
        const std::vector<Scored> all = ScoredMoves(fast.FindPossibleMoves(r.MinX, r.MaxX, r.MinY, r.MaxY, noMark));
        fast.ClearResults();
        ApplyFlags(r, b);
        const std::vector<Scored> kept =
            ScoredMoves(perDirection ? fast.FindMovesPerDirection(r.MinX, r.MaxX, r.MinY, r.MaxY, noMark)
                                     : fast.FindMovesPerSwap(r.MinX, r.MaxX, r.MinY, r.MaxY, noMark));
        fast.ClearResults();
        ASSERT_EQ(kept, FilterEveryPair(all, perDirection)) << "noMark " << noMark << " perDirection " << perDirection;
      }
  }
  // The boards must exercise the rules, not only empty results.
  EXPECT_GT(movesSeen, kBoards);
  EXPECT_GT(matchedCellsSeen, kBoards / 2);
  EXPECT_GT(validSwapsSeen, kBoards / kWalkEvery);
}

// The scan reads a board of up to 52 columns off rows of bits, and any other (a wider board, or
// swaps reaching past the window) off per-cell records: over the whole board, where reaching past
// the window changes nothing, both must find the same groups in the same order, scored alike.
TEST(MatchScanDifferentialTest, RowAndCellRecordScansAgree) {
  constexpr int32_t kRecordBoards = 2000;
  BFBoardModel a, b;
  BFMatchScanner rows, records;
  rows.Init(&a);
  records.Init(&b);
  records.SetUseExtendSwap(true);
  int64_t movesSeen = 0;
  for (int32_t seed = 1; seed <= kRecordBoards; ++seed) {
    RandomBoard r = MakeRandomBoard(seed);
    r.MinX = r.MinY = 0;
    r.MaxX = r.Width;
    r.MaxY = r.Height;
    SCOPED_TRACE(::testing::Message() << "seed " << seed << "\n" << r.Text);
    ASSERT_TRUE(Build(r, a) && Build(r, b));
    for (bool noMark : {false, true}) {
      ApplyFlags(r, a);
      ApplyFlags(r, b);
      const std::vector<MatchGroup*>& recordGroups = records.FindPossibleMoves(0, r.Width, 0, r.Height, noMark);
      const std::vector<Group> expected = Groups(recordGroups);
      const std::vector<int64_t> expectedScores = Scores(recordGroups);
      records.ClearResults();
      const std::vector<MatchGroup*>& rowGroups = rows.FindPossibleMoves(0, r.Width, 0, r.Height, noMark);
      const std::vector<Group> found = Groups(rowGroups);
      EXPECT_EQ(Scores(rowGroups), expectedScores) << "noMark " << noMark;
      rows.ClearResults();
      ASSERT_EQ(found.size(), expected.size()) << "noMark " << noMark;
      for (size_t i = 0; i < found.size(); ++i) {
        Group e = expected[i];
        if (e.Offsets != nullptr)
          e.Offsets = rows.GetPattern(static_cast<int32_t>(e.Shape))->GetOffsets().data() +
                      (e.Offsets - records.GetPattern(static_cast<int32_t>(e.Shape))->GetOffsets().data());
        ASSERT_EQ(found[i], e) << "group " << i;
      }
      movesSeen += static_cast<int64_t>(found.size());
    }
    ApplyFlags(r, a);
    ApplyFlags(r, b);
    ASSERT_EQ(rows.HasPossibleMove(0, r.Width, 0, r.Height), records.HasPossibleMove(0, r.Width, 0, r.Height));
  }
  EXPECT_GT(movesSeen, kRecordBoards);
}

// A scanner keeps its snapshot from scan to scan and makes again only what a change reaches: on
// boards changed a few cells at a time (swaps, colours, kinds, webs, overlay hits, a walk
// closed) it must find what a scanner that makes its snapshot anew finds, group for group.
TEST(MatchScanDifferentialTest, KeptSnapshotFollowsChangedCells) {
  constexpr int32_t kKeptBoards = 1500;
  constexpr int32_t kChanges = 8;
  BFBoardModel a, b;
  BFMatchScanner fresh, kept;
  fresh.Init(&a);
  kept.Init(&b);
  int64_t movesSeen = 0;
  auto mapped = [&](Group e) {
    if (e.Offsets != nullptr) {
      const BFMatchPattern* pe = fresh.GetPattern(static_cast<int32_t>(e.Shape));
      const BFMatchPattern* pk = kept.GetPattern(static_cast<int32_t>(e.Shape));
      e.Offsets = pk->GetOffsets().data() + (e.Offsets - pe->GetOffsets().data());
    }
    return e;
  };
  static constexpr BlockColor kColours[] = {BlockColor::Red, BlockColor::Green, BlockColor::Sky, BlockColor::Yellow};
  static constexpr BlockKind kKinds[] = {BlockKind::Normal, BlockKind::StripeX, BlockKind::CandyRainbow,
                                         BlockKind::Fish};
  for (int32_t seed = 1; seed <= kKeptBoards; ++seed) {
    const RandomBoard r = MakeRandomBoard(seed);
    ASSERT_TRUE(Build(r, a) && Build(r, b));
    BFRandom random;
    random.SetSeed(seed * 7919);
    for (int32_t step = 0; step < kChanges; ++step) {
      // The same change on both boards.
      const int32_t count = random.Range(1, 4);
      for (int32_t k = 0; k < count; ++k) {
        const int32_t x = random.Range(0, r.Width), y = random.Range(0, r.Height);
        const int32_t what = random.Range(0, 6);
        for (BFBoardModel* board : {&a, &b}) {
          BFBoardBlock* block = board->GetBlock(x, y);
          switch (what) {
            case 0:
              if (x + 1 < r.Width) board->SwapBlocks(x, y, x + 1, y);
              break;
            case 1:
              if (y + 1 < r.Height) board->SwapBlocks(x, y, x, y + 1);
              break;
            case 2:
              if (BFBoardBlock::IsPlayColor(block->Color)) block->Color = kColours[(x + y + step) % 4];
              break;
            case 3:
              if (BFBoardBlock::IsPlayColor(block->Color)) block->Kind = kKinds[(x + 2 * y + step) % 4];
              break;
            case 4:
              if (block->Prop == BlockPropKind::None || block->Prop == BlockPropKind::SpiderWeb)
                block->Prop = block->Prop == BlockPropKind::None ? BlockPropKind::SpiderWeb : BlockPropKind::None;
              else
                block->IsOverlayHit = !block->IsOverlayHit;
              break;
            default: {
              BFBoardCell* cell = board->GetCell(x, y);
              cell->MovingWalk = cell->MovingWalk == CellFillKind::NotFill ? CellFillKind::None : CellFillKind::NotFill;
              break;
            }
          }
        }
      }
      SCOPED_TRACE(::testing::Message() << "seed " << seed << " change " << step << "\n" << BFBoardText::Print(b));
      for (bool noMark : {false, true}) {
        fresh.ForgetSnapshot();
        const std::vector<Group> expected = Groups(fresh.FindPossibleMoves(r.MinX, r.MaxX, r.MinY, r.MaxY, noMark));
        fresh.ClearResults();
        const std::vector<Group> found = Groups(kept.FindPossibleMoves(r.MinX, r.MaxX, r.MinY, r.MaxY, noMark));
        kept.ClearResults();
        ASSERT_EQ(found.size(), expected.size()) << "noMark " << noMark;
        for (size_t i = 0; i < found.size(); ++i) ASSERT_EQ(found[i], mapped(expected[i])) << "group " << i;
        movesSeen += static_cast<int64_t>(found.size());
      }
      fresh.ForgetSnapshot();
      ASSERT_EQ(kept.HasPossibleMove(r.MinX, r.MaxX, r.MinY, r.MaxY),
                fresh.HasPossibleMove(r.MinX, r.MaxX, r.MinY, r.MaxY));
    }
  }
  EXPECT_GT(movesSeen, kKeptBoards);
}

}  // namespace
