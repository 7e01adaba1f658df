#include "game/rules/model/match_scanner.h"

#include "game/rules/model/block_rule_util.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/match_detectors.h"
#include "game/rules/model/match_scanner_snapshot.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>

using namespace match_scan;

BFMatchScanner::BFMatchScanner() : m_Snapshot(std::make_unique<Snapshot>()) {
  m_CandidateCells.reserve(16);
  m_Results.reserve(32);
  m_Patterns.reserve(16);
}

BFMatchScanner::~BFMatchScanner() {
  ClearResults();
  ClearLastFound();
  m_Snapshot->KeepTables(m_Patterns);
}

namespace {

// The patterns of these serials, in order: the same objects, so the same shapes and placements.
bool SameSerials(const std::vector<uint64_t>& serials, const std::vector<std::unique_ptr<BFMatchPattern>>& patterns) {
  if (serials.size() != patterns.size()) return false;
  for (size_t i = 0; i < patterns.size(); ++i)
    if (patterns[i] == nullptr || serials[i] != patterns[i]->Serial()) return false;
  return true;
}

// The tables are made per shape from the placements: both must be the same.
bool SamePatterns(const std::vector<MatchShape>& shapes, const std::vector<std::vector<MatchOffsetList>>& offsets,
                  const std::vector<std::unique_ptr<BFMatchPattern>>& patterns) {
  if (offsets.size() != patterns.size() || shapes.size() != patterns.size()) return false;
  for (size_t i = 0; i < patterns.size(); ++i)
    if (patterns[i] == nullptr || shapes[i] != patterns[i]->GetShape() || offsets[i] != patterns[i]->GetOffsets())
      return false;
  return true;
}

// The tables a scanner leaves on its thread and the next one takes back, one list of fields
// for both ways (Snapshot to KeptTables and back).
template <typename From, typename To>
void MoveListTables(From& from, To& to) {
  to.Lists = std::move(from.Lists);
  to.Fits = std::move(from.Fits);
  to.ShapesByCode = std::move(from.ShapesByCode);
  to.SureByCode = std::move(from.SureByCode);
  to.BoxesByCode = std::move(from.BoxesByCode);
  to.BoxPool = std::move(from.BoxPool);
}

// The row search's tables, which follow from the same lists.
template <typename From, typename To>
void MoveRowTables(From& from, To& to) {
  to.RowsServe = from.RowsServe;
  to.OnRunsMask = std::move(from.OnRunsMask);
  to.Line2Sides = std::move(from.Line2Sides);
  to.CodeTable = std::move(from.CodeTable);
  to.CodeShapes = std::move(from.CodeShapes);
  to.BoxFlat = std::move(from.BoxFlat);
  to.BoxSpace = from.BoxSpace;
  std::memcpy(to.BoxBase, from.BoxBase, sizeof(to.BoxBase));
  std::memcpy(to.BoxShapeOf, from.BoxShapeOf, sizeof(to.BoxShapeOf));
  std::memcpy(to.BoxRowFits, from.BoxRowFits, sizeof(to.BoxRowFits));
}

// The in-place scan's tables, which go with the patterns.
template <typename From, typename To>
void MoveInPlaceTables(From& from, To& to) {
  to.InPlaceBoxes = std::move(from.InPlaceBoxes);
  to.AnyWide = std::move(from.AnyWide);
  to.BoxRowsUsed = std::move(from.BoxRowsUsed);
  to.ShapeTestOf = std::move(from.ShapeTestOf);
  to.Box5Masks = std::move(from.Box5Masks);
  to.InPlaceShapePlan = from.InPlaceShapePlan;
}

}  // namespace

BFMatchScanner::Snapshot::KeptTables& BFMatchScanner::Snapshot::TablesOfThread() {
  thread_local KeptTables kept;
  return kept;
}

void BFMatchScanner::ResetThreadCache() { Snapshot::TablesOfThread() = Snapshot::KeptTables{}; }

void BFMatchScanner::Snapshot::KeepTables(std::vector<std::unique_ptr<BFMatchPattern>>& patterns) {
  if (patterns.empty()) return;
  for (const auto& p : patterns)
    if (p == nullptr) return;
  KeptTables& kept = TablesOfThread();
  // Most scanners hand back the very patterns they took: then no placement needs comparing.
  if (!SameSerials(kept.Serials, patterns)) {
    if (!SamePatterns(kept.Shapes, kept.Offsets, patterns)) {
      kept.Shapes.clear();
      kept.Offsets.clear();
      for (const auto& p : patterns) {
        kept.Shapes.push_back(p->GetShape());
        kept.Offsets.push_back(p->GetOffsets());
      }
      kept.Stride = -1;
      kept.RowsStride = -1;
      kept.Lists.clear();
    }
    kept.Serials.clear();
    for (const auto& p : patterns) kept.Serials.push_back(p->Serial());
  }
  if (ListStride >= 0 && !Lists.empty()) {
    kept.Stride = ListStride;
    MoveListTables(*this, kept);
    // The row search's tables follow from the same lists: they go along when made from them.
    kept.RowsStride = RowsServeStride == ListStride ? ListStride : -1;
    if (kept.RowsStride >= 0) MoveRowTables(*this, kept);
  }
  ListStride = -1;
  RowsServeStride = -1;
  Lists.clear();
  // The patterns go with the tables Init made from them.
  kept.Patterns = std::move(patterns);
  patterns.clear();
  MoveInPlaceTables(*this, kept);
}

bool BFMatchScanner::Snapshot::TakePatterns(std::vector<std::unique_ptr<BFMatchPattern>>& patterns) {
  KeptTables& kept = TablesOfThread();
  if (kept.Patterns.empty()) return false;
  patterns = std::move(kept.Patterns);
  kept.Patterns.clear();
  MoveInPlaceTables(kept, *this);
  return true;
}

bool BFMatchScanner::Snapshot::TakeTables(const std::vector<std::unique_ptr<BFMatchPattern>>& patterns,
                                          int32_t stride) {
  KeptTables& kept = TablesOfThread();
  if (kept.Stride != stride || kept.Lists.empty() ||
      !(SameSerials(kept.Serials, patterns) || SamePatterns(kept.Shapes, kept.Offsets, patterns)))
    return false;
  MoveListTables(kept, *this);
  if (kept.RowsStride == stride) {
    RowsServeStride = stride;
    MoveRowTables(kept, *this);
    MakeLine2BySides();
  }
  kept.Stride = -1;
  kept.RowsStride = -1;
  kept.Lists.clear();
  return true;
}

// --- life cycle ---

bool BFMatchScanner::Init(BFBoardModel* board) {
  m_Board = board;
  m_Snapshot->KeepTables(m_Patterns);
  m_Snapshot->ListStride = -1;
  m_Snapshot->RowsServeStride = -1;
  m_Snapshot->SourceMade = false;
  m_Snapshot->InPlaceRowsMade = false;
  m_Snapshot->InPlaceShapePlan.Made = false;
  m_Patterns.clear();
  // The patterns never change once made: those an earlier scanner of the thread left come with
  // their tables.
  const bool kept = m_Snapshot->TakePatterns(m_Patterns);
  if (!kept) {
    BFMatchPatternFactory factory;
    factory.Init();
    for (int32_t s = 0; s <= static_cast<int32_t>(MatchShape::Line3); ++s)
      m_Patterns.push_back(factory.Create(static_cast<MatchShape>(s)));
    factory.Release();
  }
  for (auto& p : m_Patterns) {
    p->Init(board);
    p->SetUseExtendSwap(m_UseExtendSwap);
  }
  if (kept) return true;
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
  Snapshot& snap = *m_Snapshot;
  snap.ShapeTestOf.assign(m_Patterns.size(), {});
  snap.Box5Masks.clear();
  snap.Box5Masks.reserve(64);
  for (size_t i = 0; i < m_Patterns.size(); ++i) {
    const std::vector<MatchOffsetList>& lists = m_Patterns[i]->GetOffsets();
    bool axes = true, box5 = true;
    for (const MatchOffsetList& list : lists)
      for (BoardCoord o : list) {
        axes = axes && (o.X == 0 || o.Y == 0) && std::abs(o.X) <= Snapshot::kInPlacePad &&
               std::abs(o.Y) <= Snapshot::kInPlacePad;
        box5 = box5 && std::abs(o.X) <= 2 && std::abs(o.Y) <= 2;
      }
    Snapshot::ShapeTests& tests = snap.ShapeTestOf[i];
    if (axes) {
      // No placement: the run no cell can reach.
      tests = {Snapshot::ShapeTest::Axes, false, 0, 0, Snapshot::kNoRun};
      for (const MatchOffsetList& list : lists) {
        // The anchor's runs along the placement's own cells, the anchor counted.
        constexpr uint32_t kAnchor = 1u << Snapshot::kInPlacePad;
        uint32_t across = kAnchor, down = kAnchor;
        for (BoardCoord o : list) {
          if (o.Y == 0) across |= 1u << (o.X + Snapshot::kInPlacePad);
          if (o.X == 0) down |= 1u << (o.Y + Snapshot::kInPlacePad);
        }
        auto runThroughAnchor = [](uint32_t bits) {
          return std::countr_one(bits >> Snapshot::kInPlacePad) +
                 std::countl_one(bits << (31 - Snapshot::kInPlacePad)) - 1;
        };
        const int32_t run = std::max(runThroughAnchor(across), runThroughAnchor(down));
        tests.MinRun = static_cast<uint8_t>(std::min<int32_t>(tests.MinRun, run));
      }
    } else if (box5) {
      tests = {Snapshot::ShapeTest::Box5, !lists.empty(), static_cast<uint32_t>(snap.Box5Masks.size()), 0};
      for (const MatchOffsetList& list : lists) {
        uint32_t box = 0;
        for (BoardCoord o : list) box |= 1u << ((o.X + 2) + 5 * (o.Y + 2));
        snap.Box5Masks.push_back(box);
        tests.NeedsCrossingLines = tests.NeedsCrossingLines && Snapshot::HasCrossingLines(box | 1u << 12);
      }
      tests.End = static_cast<uint32_t>(snap.Box5Masks.size());
    }
  }
  m_Snapshot->AnyWide.assign(m_Patterns.size(), 0);
  m_Snapshot->BoxRowsUsed.assign(m_Patterns.size(), {Snapshot::kInPlacePad, Snapshot::kInPlacePad});
  for (size_t i = 0; i < m_Patterns.size(); ++i) {
    for (const Snapshot::PlacementBox& box : m_Snapshot->InPlaceBoxes[i])
      if (box.Wide) m_Snapshot->AnyWide[i] = 1;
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
  const int32_t stride = board.Width() + 2 * kSnapshotPad;
  const int32_t rows = board.Height() + 2 * kSnapshotPad;
  // The pad stays blank from one build to the next; only the grid is written anew.
  if (stride != s.Stride || rows != s.Rows || s.Cells.empty()) {
    s.Stride = stride;
    s.Rows = rows;
    s.Cells.assign(static_cast<size_t>(stride) * static_cast<size_t>(rows), Snapshot::Cell{});
  }
  if (s.ListStride != stride && s.TakeTables(m_Patterns, stride)) s.ListStride = stride;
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
  if (s.RowsServeStride != stride) {
    // The row search reads each placement off the runs of its target or a box around it.
    s.RowsServeStride = stride;
    s.RowsServe = true;
    s.OnRunsMask.assign(s.Lists.size(), 0);
    // Line2's combinations are with side neighbours.
    s.Line2Sides.clear();
    if (const BFMatchPattern* line2 = GetPattern(static_cast<int32_t>(MatchShape::Line2)))
      for (const MatchOffsetList& list : line2->GetOffsets()) {
        if (list.size() != 1 || std::abs(list[0].X) + std::abs(list[0].Y) != 1) {
          s.RowsServe = false;
          break;
        }
        const size_t side = static_cast<size_t>(std::find(std::begin(kNeighbours), std::end(kNeighbours), list[0]) -
                                                std::begin(kNeighbours));
        s.Line2Sides.push_back(static_cast<uint8_t>(side));
      }
    s.MakeLine2BySides();
    if (s.Lists.size() > 8) s.RowsServe = false;
    // The first pass reads Line2, Line2x2 and Line3 off the rows, no other shape.
    for (const auto& p : m_Patterns)
      if (p->UsedInCandidatePass() && p->GetShape() != MatchShape::Line2 && p->GetShape() != MatchShape::Line2x2 &&
          p->GetShape() != MatchShape::Line3)
        s.RowsServe = false;
    for (size_t shape = 0; shape < s.Lists.size(); ++shape) {
      const std::vector<Snapshot::ListShape>& shapes = s.Lists[shape];
      if (shapes.size() >= 64 || s.Fits[shape].empty()) s.RowsServe = false;
      for (size_t l = 0; l < shapes.size() && l < 64; ++l) {
        if (shapes[l].Count < 0 || (!shapes[l].OnRuns && !shapes[l].InBox)) s.RowsServe = false;
        if (shapes[l].OnRuns) s.OnRunsMask[shape] |= uint64_t{1} << l;
      }
    }
    for (const std::vector<Snapshot::ListShape>& shapes : s.Lists)
      if (shapes.size() > 32) s.RowsServe = false;
    s.CodeTable.assign(s.RowsServe ? kRunCodes : 0, Snapshot::CodeEntry{});
    s.CodeShapes.assign(s.RowsServe ? kRunCodes : 0, Snapshot::kShapesUnmade);
    s.BoxFlat.assign(s.RowsServe ? s.Lists.size() * 32 : 0, 0);
    if (s.RowsServe)
      for (size_t shape = 0; shape < s.Lists.size(); ++shape)
        for (size_t l = 0; l < s.Lists[shape].size(); ++l) s.BoxFlat[shape * 32 + l] = s.Lists[shape][l].Box;
    if (s.RowsServe) s.MakeBoxSpace();
  }
  if (SnapshotSourceHolds(minX, maxX, minY, maxY)) {
    if (s.RowsOnly) {
      // Each row of bits follows from its own cells alone: only the rows with a cell that
      // differs from the build, field by field, are made again, on the walk that compares.
      if (RemakeChangedRows()) CombineSnapshotRows();
      return;
    }
    if (SnapshotStillHolds(minX, maxX, minY, maxY)) return;
  }
  s.SourceMade = true;
  s.SearchMade = false;
  s.Made = Snapshot::SourceOf(board, minX, maxX, minY, maxY, m_UseExtendSwap);
  // Only the window's cells are written and ever compared.
  s.Raw.resize(static_cast<size_t>(board.Width()) * static_cast<size_t>(std::max(board.Height(), 0)));
  s.AnyOverlayHit = false;
  s.BoxRows = stride <= 64;
  s.RowsOnly = s.BoxRows && !m_UseExtendSwap && s.RowsServe;
  s.SourceColours = 0;
  if (s.BoxRows) {
    const size_t words = static_cast<size_t>(Snapshot::kColourCount) * static_cast<size_t>(rows);
    const size_t searchWords = static_cast<size_t>(Snapshot::kSearchRowKinds) * static_cast<size_t>(rows);
    // The row search stores every grid row whole: only a new size needs clearing.
    if (s.ColourRows.size() != words) {
      ZeroWords(s.ColourRows, words);
    } else if (!s.RowsOnly) {
      // Only the grid's rows are ever written: the pad rows are still blank. One memset over all
      // of them would pass the C library's string-store threshold on a tall board, and a string
      // store counts an instruction a byte.
      for (int32_t k = 0; k < Snapshot::kColourCount; ++k)
        std::memset(&s.ColourRows[static_cast<size_t>(k * rows + kSnapshotPad)], 0,
                    static_cast<size_t>(board.Height()) * sizeof(uint64_t));
    }
    if (s.SearchRows.size() != searchWords) ZeroWords(s.SearchRows, searchWords);
  }
  // Read by index: the grid is width x height, with fewer records only while it is built.
  const int32_t blockCount = std::min(board.BlockCount(), board.Width() * board.Height());
  const int32_t cellCount = std::min(board.CellCount(), board.Width() * board.Height());
  const bool carpets = board.HasCarpetRegions();
  // Only the board's window is written and ever read.
  if (s.Keys.size() != s.Raw.size()) s.Keys.resize(s.Raw.size());
  if (s.RowsOnly) {
    // The row search reads the rows alone (and the blocks of the cells it settles on): no cell
    // record is made. Every scan leaves SeenByCell blank.
    if (s.SeenByCell.size() != s.Raw.size()) s.SeenByCell.assign(s.Raw.size(), 0);
    ZeroWords(s.ChangedCols, static_cast<size_t>(rows));
    s.AnyChanged = false;
    if (s.RowSourceColours.size() != static_cast<size_t>(board.Height())) {
      s.RowSourceColours.assign(static_cast<size_t>(board.Height()), 0);
      s.RowOverlayHit.assign(static_cast<size_t>(board.Height()), 0);
    }
    if (s.CellSourceColours.size() != s.Raw.size()) s.CellSourceColours.assign(s.Raw.size(), 0);
    for (int32_t y = 0; y < board.Height(); ++y) MakeSnapshotRow(y);
    CombineSnapshotRows();
  } else {
    // Copied over each grid cell: a few wide stores where a fresh value is a string store.
    static constexpr Snapshot::Cell kBlankCell{};
    for (int32_t y = 0; y < board.Height(); ++y) {
      Snapshot::Cell* row = &s.Mutable(0, y);
      const bool rowInWindow = board.MinY() <= y && y < board.MaxY();
      for (int32_t x = 0; x < board.Width(); ++x) {
        Snapshot::Cell& c = row[x];
        c = kBlankCell;
        // Outside the board's window nothing is open: the blank cell says so.
        if (!rowInWindow || x < board.MinX() || x >= board.MaxX()) continue;
        const int32_t index = x + y * board.Width();
        BFBoardBlock* b = index < blockCount ? board.Blocks()[static_cast<size_t>(index)] : nullptr;
        const BFBoardCell* cell = index < cellCount ? board.Cells()[static_cast<size_t>(index)] : nullptr;
        c.Block = b;
        c.Open = !carpets || !board.IsInCarpetRegion(x, y);
        s.Raw[static_cast<size_t>(index)] = Snapshot::RawOf(b);
        if (cell != nullptr) {
          c.Walls = cell->Walls;
          c.Walks = cell->MovingWalk != CellFillKind::NotFill;
        }
        s.Keys[static_cast<size_t>(index)] = {b, c.Walls, c.Open, c.Walks};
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
        c.AfterMoveBits = static_cast<uint16_t>(c.FitsAfterMove ? own : 0u);
        c.FixedColourBits = static_cast<uint16_t>(c.FitsAfterMove ? (c.Wild ? kEveryColour : BitOf(c.MatchColor)) : 0u);
        c.Mover = c.Swappable && c.Open && c.Walks;
        c.Source = c.Mover && c.ColorMatchKind;
        if (s.BoxRows)
          for (ColourBits bits = c.FixedColourBits; bits != 0; bits &= bits - 1)
            s.ColourRows[static_cast<size_t>(std::countr_zero(bits) * rows + y + kSnapshotPad)] |=
                uint64_t{1} << (x + kSnapshotPad);
      }
    }
  }
  // The rest is made per cell when a scan first looks at it: a search that stops at its first
  // move reads only a few.
  s.X0 = std::max(minX, 0);
  s.X1 = std::min(maxX, board.Width());
  s.Y0 = std::max(minY, 0);
  s.Y1 = std::min(maxY, board.Height());
}

void BFMatchScanner::CombineSnapshotRows() {
  Snapshot& s = *m_Snapshot;
  s.SourceColours = 0;
  s.AnyOverlayHit = false;
  for (size_t y = 0; y < s.RowSourceColours.size(); ++y) {
    s.SourceColours |= s.RowSourceColours[y];
    s.AnyOverlayHit = s.AnyOverlayHit || s.RowOverlayHit[y] != 0;
  }
}

void BFMatchScanner::MakeSnapshotRow(int32_t y, int32_t x0, int32_t x1) {
  Snapshot& s = *m_Snapshot;
  const BFBoardModel& board = *m_Board;
  const int32_t rows = s.Rows;
  const int32_t blockCount = std::min(board.BlockCount(), board.Width() * board.Height());
  const int32_t cellCount = std::min(board.CellCount(), board.Width() * board.Height());
  const bool carpets = board.HasCarpetRegions();
  const int32_t wy0 = std::max(board.MinY(), 0), wy1 = std::min(board.MaxY(), board.Height());
  const int32_t wx0 = std::max(board.MinX(), 0), wx1 = std::min(board.MaxX(), board.Width());
  // The whole row, or the window's cells from x0 to x1.
  const bool whole = x1 < x0 || (x0 <= wx0 && x1 >= wx1 - 1);
  const int32_t cx0 = whole ? wx0 : std::max(x0, wx0), cx1 = whole ? wx1 : std::min(x1 + 1, wx1);
  ColourBits sourceColours = 0;
  bool anyOverlayHit = false;
  BFBoardBlock* const* blocks = board.Blocks().data();
  BFBoardCell* const* cells = board.Cells().data();
  // A row's bits are made in registers and stored whole, so no row is cleared first.
  uint64_t colourBits[Snapshot::kColourCount] = {};
  uint64_t kindBits[Snapshot::kSearchRowKinds] = {};
  const bool rowInWindow = y >= wy0 && y < wy1;
  ColourBits* cellSources = s.CellSourceColours.data();
  // A row the board's arrays cover, without carpets, reads its cells with no test per cell.
  const int32_t rowEnd = cx1 + y * board.Width();
  const bool plainRow = !carpets && rowEnd <= blockCount && rowEnd <= cellCount;
  auto makeCell = [&](auto plainRead, int32_t x) {
    constexpr bool plain = decltype(plainRead)::value;
    const int32_t index = x + y * board.Width();
    cellSources[index] = 0;
    BFBoardBlock* b = plain || index < blockCount ? blocks[index] : nullptr;
    const BFBoardCell* cell = plain || index < cellCount ? cells[index] : nullptr;
    // Read into locals before the stores below, which the compiler must assume may write the
    // block's fields.
    const bool open = plain || !carpets || !board.IsInCarpetRegion(x, y);
    const CellWallKind walls = cell != nullptr ? cell->Walls : CellWallKind::None;
    const bool walks = cell != nullptr && cell->MovingWalk != CellFillKind::NotFill;
    s.Keys[static_cast<size_t>(index)] = {b, walls, open, walks};
    const uint64_t bit = uint64_t{1} << (x + kSnapshotPad);
    if (HasWallBits(walls, CellWallKind::LeftRight)) kindBits[Snapshot::kWallRightRow] |= bit;
    if (HasWallBits(walls, CellWallKind::TopBottom)) kindBits[Snapshot::kWallDownRow] |= bit;
    if (b == nullptr) {
      s.Raw[static_cast<size_t>(index)] = {};
      return;
    }
    const BlockColor colour = b->Color;
    const BlockKind kind = b->Kind;
    const BlockPropKind prop = b->Prop;
    const BlockPropExtKind propExt = b->PropExt;
    const bool overlayHit = b->IsOverlayHit;
    s.Raw[static_cast<size_t>(index)] = {
        colour, kind, prop, propExt, board_rules::IsColorGimmickKind(kind) ? b->Value01Init : 0, overlayHit};
    anyOverlayHit = anyOverlayHit || overlayHit;
    if (static_cast<uint32_t>(kind) <= static_cast<uint32_t>(BlockKind::Normal) && prop == BlockPropKind::None &&
        propExt == BlockPropExtKind::None) {
      // Most blocks are a colour of no kind with nothing on them: the tests below fold into
      // these (a Joker's colour is its match colour, and it is no special).
      const bool swappable = colour == BlockColor::Empty || board_rules::IsFallingColor(colour);
      const bool fits = open && !overlayHit && BFBoardBlock::IsPlayColor(colour);
      const bool wild = colour == BlockColor::Joker;
      if (fits) {
        if (wild) {
          for (uint64_t& bits : colourBits) bits |= bit;
        } else {
          colourBits[std::countr_zero(BitOf(colour))] |= bit;
        }
      }
      const bool mover = swappable && open && walks;
      if (mover) kindBits[Snapshot::kMoverRow] |= bit;
      if (mover && fits) {
        if (wild) {
          kindBits[Snapshot::kOddSourceRow] |= bit;
        } else {
          kindBits[Snapshot::kSourceRow] |= bit;
          sourceColours |= BitOf(colour);
          cellSources[index] = BitOf(colour);
        }
      }
      if (swappable && open && !wild) kindBits[Snapshot::kComboRow] |= bit;
      return;
    }
    const BlockColor matchColour = b->GetMatchColor();
    const bool swappable = b->IsSwappable();
    const bool colourMatch = b->IsColorMatchKind();
    const bool webbed = b->HasSpiderWeb();
    const bool wild = b->Color == BlockColor::Joker;
    if (b->Kind >= BlockKind::Fish) kindBits[Snapshot::kHighKindRow] |= bit;
    const bool fits =
        open && colourMatch && b->IsUncovered() && !b->IsOverlayHit && BFBoardBlock::IsPlayColor(matchColour);
    if (webbed) kindBits[Snapshot::kWebRow] |= bit;
    if (fits) {
      if (wild) {
        for (uint64_t& bits : colourBits) bits |= bit;
      } else {
        colourBits[std::countr_zero(BitOf(matchColour))] |= bit;
        if (matchColour == BlockColor::Joker) kindBits[Snapshot::kOddJokerRow] |= bit;
      }
    }
    const bool mover = swappable && open && walks;
    if (mover) kindBits[Snapshot::kMoverRow] |= bit;
    if (mover && colourMatch && fits) {
      if (webbed || matchColour == BlockColor::Joker) {
        kindBits[Snapshot::kOddSourceRow] |= bit;
      } else {
        kindBits[Snapshot::kSourceRow] |= bit;
        sourceColours |= BitOf(matchColour);
        cellSources[index] = BitOf(matchColour);
      }
    }
    if (swappable && open && !b->HasOverlay() && !wild) {
      kindBits[Snapshot::kComboRow] |= bit;
      if (b->Kind == BlockKind::CandyRainbow) kindBits[Snapshot::kRainbowRow] |= bit;
      if (BFBoardBlock::IsSpecialKind(b->Kind)) kindBits[Snapshot::kSpecialRow] |= bit;
    }
  };
  if (rowInWindow && plainRow)
    for (int32_t x = cx0; x < cx1; ++x) makeCell(std::true_type{}, x);
  else
    for (int32_t x = cx0; rowInWindow && x < cx1; ++x) makeCell(std::false_type{}, x);

  const size_t py = static_cast<size_t>(y + kSnapshotPad);
  if (whole) {
    for (int32_t k = 0; k < Snapshot::kColourCount; ++k)
      s.ColourRows[static_cast<size_t>(k * rows) + py] = colourBits[k];
    for (int32_t k = 0; k < Snapshot::kSearchRowKinds; ++k)
      s.SearchRows[static_cast<size_t>(k * rows) + py] = kindBits[k];
    s.RowSourceColours[static_cast<size_t>(y)] = sourceColours;
    s.RowOverlayHit[static_cast<size_t>(y)] = anyOverlayHit;
    return;
  }
  // The cells made replace their bits; the row's sums are made again from every cell of it.
  const uint64_t made = cx1 > cx0 ? ((uint64_t{2} << (cx1 - 1 - cx0)) - 1) << (cx0 + kSnapshotPad) : 0;
  for (int32_t k = 0; k < Snapshot::kColourCount; ++k) {
    uint64_t& word = s.ColourRows[static_cast<size_t>(k * rows) + py];
    word = (word & ~made) | colourBits[k];
  }
  for (int32_t k = 0; k < Snapshot::kSearchRowKinds; ++k) {
    uint64_t& word = s.SearchRows[static_cast<size_t>(k * rows) + py];
    word = (word & ~made) | kindBits[k];
  }
  sourceColours = 0;
  anyOverlayHit = false;
  for (int32_t x = wx0; rowInWindow && x < wx1; ++x) {
    const size_t index = static_cast<size_t>(x + y * board.Width());
    sourceColours |= cellSources[index];
    anyOverlayHit = anyOverlayHit || s.Raw[index].OverlayHit;
  }
  s.RowSourceColours[static_cast<size_t>(y)] = sourceColours;
  s.RowOverlayHit[static_cast<size_t>(y)] = anyOverlayHit;
}

BFMatchScanner::Snapshot::Source BFMatchScanner::Snapshot::SourceOf(const BFBoardModel& board, int32_t minX,
                                                                    int32_t maxX, int32_t minY, int32_t maxY,
                                                                    bool extendSwap) {
  return {board.Width(),
          board.Height(),
          board.MinX(),
          board.MaxX(),
          board.MinY(),
          board.MaxY(),
          std::max(minX, 0),
          std::min(maxX, board.Width()),
          std::max(minY, 0),
          std::min(maxY, board.Height()),
          board.BlockCount(),
          board.CellCount(),
          board.HasCarpetRegions(),
          extendSwap};
}

bool BFMatchScanner::SnapshotSourceHolds(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) const {
  const Snapshot& s = *m_Snapshot;
  const BFBoardModel& board = *m_Board;
  const size_t n = static_cast<size_t>(board.Width()) * static_cast<size_t>(std::max(board.Height(), 0));
  return s.SourceMade && Snapshot::SourceOf(board, minX, maxX, minY, maxY, m_UseExtendSwap) == s.Made &&
         s.Raw.size() == n;
}

// Asked of every cell of every kept scan: inlined in both walks, the board's arrays read once.
template <bool kCarpets>
[[gnu::always_inline]] inline bool BFMatchScanner::CellStillHolds(const CellSource& from, int32_t x, int32_t y) const {
  const Snapshot& s = *m_Snapshot;
  const int32_t index = x + y * from.Width;
  const BFBoardBlock* b = index < from.BlockCount ? from.Blocks[index] : nullptr;
  const BFBoardCell* c = index < from.CellCount ? from.Cells[index] : nullptr;
  const bool open = !kCarpets || !m_Board->IsInCarpetRegion(x, y);
  return Snapshot::CellHolds(s.Keys[static_cast<size_t>(index)], s.Raw[static_cast<size_t>(index)], b, c, open);
}

BFMatchScanner::CellSource BFMatchScanner::CellSourceOf(const BFBoardModel& board) {
  // Read by index: the grid is width x height, with fewer records only while it is built.
  return {board.Blocks().data(), board.Cells().data(), board.Width(),
          std::min(board.BlockCount(), board.Width() * board.Height()),
          std::min(board.CellCount(), board.Width() * board.Height())};
}

bool BFMatchScanner::SnapshotStillHolds(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  if (!SnapshotSourceHolds(minX, maxX, minY, maxY)) return false;
  const BFBoardModel& board = *m_Board;
  const CellSource from = CellSourceOf(board);
  // Every field of the block and the cell the snapshot is made from, and the carpets' say, in
  // the board's window (the build leaves the rest blank).
  const int32_t y0 = std::max(board.MinY(), 0), y1 = std::min(board.MaxY(), board.Height());
  const int32_t x0 = std::max(board.MinX(), 0), x1 = std::min(board.MaxX(), board.Width());
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x)
      if (!(m_Snapshot->Made.Carpets ? CellStillHolds<true>(from, x, y) : CellStillHolds<false>(from, x, y)))
        return false;
  // What the snapshot made from the same board stays true; the scan that marks cells SeenBy
  // clears its marks itself.
  return true;
}

bool BFMatchScanner::RemakeChangedRows() {
  return m_Snapshot->Made.Carpets ? RemakeChangedRowsWith<true>() : RemakeChangedRowsWith<false>();
}

template <bool kCarpets>
[[gnu::noinline]] bool BFMatchScanner::FirstChangedCell(const CellSource& from, int32_t& x, int32_t& y) const {
  const BFBoardModel& board = *m_Board;
  const int32_t y0 = std::max(board.MinY(), 0), y1 = std::min(board.MaxY(), board.Height());
  const int32_t x0 = std::max(board.MinX(), 0), x1 = std::min(board.MaxX(), board.Width());
  const Snapshot& s = *m_Snapshot;
  for (int32_t cy = y0; cy < y1; ++cy) {
    const int32_t rowStart = cy * from.Width;
    if (kCarpets || x1 <= x0 || x1 + rowStart > from.BlockCount || x1 + rowStart > from.CellCount) {
      for (int32_t cx = x0; cx < x1; ++cx)
        if (!CellStillHolds<kCarpets>(from, cx, cy)) {
          x = cx;
          y = cy;
          return true;
        }
      continue;
    }
    // CellStillHolds of a row the board's arrays cover, without carpets: no bounds to test per
    // cell, and the arrays held in registers.
    BFBoardBlock* const* blocks = from.Blocks + rowStart;
    BFBoardCell* const* cells = from.Cells + rowStart;
    const Snapshot::KeyCell* keys = s.Keys.data() + rowStart;
    const Snapshot::RawCell* raws = s.Raw.data() + rowStart;
    for (int32_t cx = x0; cx < x1; ++cx) {
      if (!Snapshot::CellHolds(keys[cx], raws[cx], blocks[cx], cells[cx], true)) {
        x = cx;
        y = cy;
        return true;
      }
    }
  }
  return false;
}

template <bool kCarpets>
bool BFMatchScanner::RemakeChangedRowsWith() {
  const CellSource from = CellSourceOf(*m_Board);
  // Most checks find the board as it was: that walk is a loop of its own.
  int32_t first = 0, y = 0;
  if (!FirstChangedCell<kCarpets>(from, first, y)) return false;
  Snapshot& s = *m_Snapshot;
  const BFBoardModel& board = *m_Board;
  const int32_t y1 = std::min(board.MaxY(), board.Height());
  const int32_t x0 = std::max(board.MinX(), 0), x1 = std::min(board.MaxX(), board.Width());
  for (; y < y1; ++y, first = x0) {
    // As FirstChangedCell: a row the board's arrays cover, without carpets, tests no bounds.
    const int32_t rowStart = y * from.Width;
    const bool plain = !kCarpets && x1 + rowStart <= from.BlockCount && x1 + rowStart <= from.CellCount;
    BFBoardBlock* const* blocks = from.Blocks + rowStart;
    BFBoardCell* const* cells = from.Cells + rowStart;
    const Snapshot::KeyCell* keys = s.Keys.data() + rowStart;
    const Snapshot::RawCell* raws = s.Raw.data() + rowStart;
    auto holds = [&](int32_t cx) {
      if (!plain) return CellStillHolds<kCarpets>(from, cx, y);
      return Snapshot::CellHolds(keys[cx], raws[cx], blocks[cx], cells[cx], true);
    };
    while (first < x1 && holds(first)) ++first;
    if (first == x1) continue;
    // The cells from the first change to the last count as changed: each cell is compared at
    // most once, and a row changed all over costs two compares.
    int32_t last = x1 - 1;
    while (last > first && holds(last)) --last;
    MakeSnapshotRow(y, first, last);
    s.ChangedCols[static_cast<size_t>(y + kSnapshotPad)] |= ((uint64_t{2} << (last - first)) - 1)
                                                            << (first + kSnapshotPad);
  }
  s.AnyChanged = true;
  return true;
}

void BFMatchScanner::Snapshot::MakeLines(Cell& t) const {
  t.LinesMade = true;
  // The rows above and below by pointer: each neighbour is then a fixed step from one of them.
  const Cell* here = &t;
  const Cell* up = here - Stride;
  const Cell* down = here + Stride;
  const ColourBits l1 = here[-1].AfterMoveBits, l2 = here[-2].AfterMoveBits;
  const ColourBits r1 = here[1].AfterMoveBits, r2 = here[2].AfterMoveBits;
  const ColourBits u1 = up->AfterMoveBits, u2 = (up - Stride)->AfterMoveBits;
  const ColourBits d1 = down->AfterMoveBits, d2 = (down + Stride)->AfterMoveBits;
  const ColourBits ul = up[-1].AfterMoveBits, ur = up[1].AfterMoveBits;
  const ColourBits dl = down[-1].AfterMoveBits, dr = down[1].AfterMoveBits;
  auto any = [&](ColourBits l, ColourBits r, ColourBits u, ColourBits d) {
    return (l2 & l) | (l & r) | (r & r2) | (u2 & u) | (u & d) | (d & d2) | (r & d & dr) | (l & u & ul) | (r & u & ur) |
           (l & d & dl);
  };
  // Indexed like kSwapDirections: the source sits opposite the direction of the swap.
  t.LineBits[0] = static_cast<uint16_t>(any(l1, r1, 0u, d1));
  t.LineBits[1] = static_cast<uint16_t>(any(l1, r1, u1, 0u));
  t.LineBits[2] = static_cast<uint16_t>(any(0u, r1, u1, d1));
  t.LineBits[3] = static_cast<uint16_t>(any(l1, 0u, u1, d1));
}

void BFMatchScanner::PrepareCell(int32_t x, int32_t y) {
  Snapshot& s = *m_Snapshot;
  Snapshot::Cell& c = s.Mutable(x, y);
  c.Prepared = true;
  if (c.Block == nullptr || !c.Swappable) return;
  Snapshot::Cell* p = &c;
  Snapshot::Cell* up = p - s.Stride;
  Snapshot::Cell* down = p + s.Stride;
  // A combination is a rainbow with any block, or two specials (every side read, no branch).
  c.MayCombine = (c.Rainbow | p[1].Rainbow | p[-1].Rainbow | down->Rainbow | up->Rainbow) ||
                 (c.Special && (p[1].Special | p[-1].Special | down->Special | up->Special));
  if (!c.Source || !InWindow(x, y, s.X0, s.X1, s.Y0, s.Y1)) return;
  const ColourBits moving = c.MatchColor == BlockColor::Joker ? kEveryColour : BitOf(c.MatchColor);
  if (!m_UseExtendSwap) {
    // Every target is a window cell: its line bits say it all. The wall bits live on the left
    // or upper cell of the pair.
    auto look = [&](size_t i, Snapshot::Cell& t) {
      if (!t.Mover) return;
      if (!t.LinesMade) s.MakeLines(t);
      if ((t.LineBits[i] & moving) != 0) c.SwapDirections = static_cast<uint8_t>(c.SwapDirections | (1u << i));
    };
    if (y + 1 < s.Y1 && !HasWallBits(c.Walls, CellWallKind::TopBottom)) look(0, *down);
    if (y - 1 >= s.Y0 && !HasWallBits(up->Walls, CellWallKind::TopBottom)) look(1, *up);
    if (x + 1 < s.X1 && !HasWallBits(c.Walls, CellWallKind::LeftRight)) look(2, p[1]);
    if (x - 1 >= s.X0 && !HasWallBits(p[-1].Walls, CellWallKind::LeftRight)) look(3, p[-1]);
    return;
  }
  // Steps to the neighbours, indexed like kSwapDirections.
  const int32_t st = s.Stride;
  const int32_t steps[4] = {st, -st, 1, -1};
  const bool inWindow[4] = {y + 1 < s.Y1, y - 1 >= s.Y0, x + 1 < s.X1, x - 1 >= s.X0};
  for (size_t i = 0; i < std::size(kSwapDirections); ++i) {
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
  const int32_t x0 = std::max(minX, 0), x1 = std::min(maxX, m_Board->Width());
  const int32_t y0 = std::max(minY, 0), y1 = std::min(maxY, m_Board->Height());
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

uint32_t BFMatchScanner::CandidateShapes(int32_t x, int32_t y) {
  Snapshot& s = *m_Snapshot;
  Snapshot::Cell& c = s.Mutable(x, y);
  if (!c.Prepared) PrepareCell(x, y);
  if (c.SwapDirections != 0 && !c.ShapesMade) s.MakeShapes(c, x, y);
  uint32_t may = c.SwapDirections != 0 ? c.ShapeMask & ~(1u << static_cast<uint32_t>(MatchShape::Line2)) : 0u;
  if (c.MayCombine) may |= 1u << static_cast<uint32_t>(MatchShape::Line2);
  return may;
}

namespace {

// BuildSnapshot's shortcut for a colour of no kind: such a block moves whenever its colour falls.
static_assert((board_rules::kUnmovableKindBits & 3u) == 0, "a block of no kind stays put only by its colour");

constexpr uint32_t kLine2Bit = 1u << static_cast<uint32_t>(MatchShape::Line2);

// A target's runs of fitting cells (at most four to each side, the source's side empty) as a
// run code, and the 5 x 5 box of fitting cells around it without the source, read from padded
// rows (rowAt(py), a bit per padded column) for the target at padded (px, py) of a swap in
// direction i.
struct RowsProbe {
  uint16_t Code = 0;
  uint32_t Box = 0;
};
template <size_t kDir, typename RowAt>
[[gnu::always_inline]] inline RowsProbe ProbeRowsTo(RowAt&& rowAt, int32_t px, int32_t py) {
  // The source never counts: the run toward it is empty, and never read.
  constexpr BoardCoord d = kSwapDirections[kDir];
  const uint64_t row = rowAt(py);
  const uint32_t left = d.X > 0 ? 0u : static_cast<uint32_t>(std::min(4, std::countl_one(row << (64 - px))));
  const uint32_t right = d.X < 0 ? 0u : static_cast<uint32_t>(std::min(4, std::countr_one(row >> (px + 1))));
  // The box's rows, from two columns left of the target: the runs up and down read their
  // first two cells from them too.
  const uint32_t a2 = static_cast<uint32_t>(rowAt(py - 2) >> (px - 2)) & 31u;
  const uint32_t a1 = static_cast<uint32_t>(rowAt(py - 1) >> (px - 2)) & 31u;
  const uint32_t b1 = static_cast<uint32_t>(rowAt(py + 1) >> (px - 2)) & 31u;
  const uint32_t b2 = static_cast<uint32_t>(rowAt(py + 2) >> (px - 2)) & 31u;
  // Without a branch per cell: each step counts while every cell before it fits.
  auto column = [&](uint32_t near1, uint32_t near2, int32_t step) {
    const uint32_t r1 = (near1 >> 2) & 1u;
    const uint32_t r2 = r1 & (near2 >> 2);
    const uint32_t r3 = r2 & static_cast<uint32_t>(rowAt(py + 3 * step) >> px);
    const uint32_t r4 = r3 & static_cast<uint32_t>(rowAt(py + 4 * step) >> px);
    return r1 + r2 + r3 + r4;
  };
  const uint32_t up = d.Y > 0 ? 0u : column(a1, a2, -1);
  const uint32_t down = d.Y < 0 ? 0u : column(b1, b2, 1);
  uint32_t box = a2 | a1 << 5 | (static_cast<uint32_t>(row >> (px - 2)) & 31u) << 10 | b1 << 15 | b2 << 20;
  box &= ~(1u << ((2 - d.X) + 5 * (2 - d.Y)));
  return {static_cast<uint16_t>(left + 5 * (right + 5 * (up + 5 * down))), box};
}

template <typename RowAt>
RowsProbe ProbeRows(RowAt&& rowAt, int32_t px, int32_t py, size_t i) {
  // One body per direction: the source's side and cell are constants there.
  switch (i) {
    case 0:
      return ProbeRowsTo<0>(rowAt, px, py);
    case 1:
      return ProbeRowsTo<1>(rowAt, px, py);
    case 2:
      return ProbeRowsTo<2>(rowAt, px, py);
    default:
      return ProbeRowsTo<3>(rowAt, px, py);
  }
}

}  // namespace

bool BFMatchScanner::OddPlacements(int32_t x, int32_t y, size_t i, size_t shape, uint64_t& fits) {
  Snapshot& s = *m_Snapshot;
  const BFBoardBlock* b = s.BlockAt(x, y);
  const BlockColor colour = b->GetMatchColor();
  const bool webbed = b->HasSpiderWeb();
  const int32_t px = x + kSnapshotPad + kSwapDirections[i].X, py = y + kSnapshotPad + kSwapDirections[i].Y;
  const size_t rows = static_cast<size_t>(s.Rows);
  const uint64_t* web = s.SearchRowsOf(Snapshot::kWebRow);
  auto colourRows = [&](int32_t k) { return &s.ColourRows[static_cast<size_t>(k) * rows]; };
  auto placements = [&](RowsProbe probe) { return s.PlacementsOf(shape, probe.Code, probe.Box); };
  if (colour != BlockColor::Joker) {
    const uint64_t* f = colourRows(std::countr_zero(BitOf(colour)));
    fits = placements(ProbeRows([&](int32_t r) { return f[r]; }, px, py, i));
    // The moving block is webbed: a placement of webbed blocks only is none.
    if (webbed) fits &= ~placements(ProbeRows([&](int32_t r) { return f[r] & web[r]; }, px, py, i));
    return true;
  }
  // A Joker colour takes the colour of the first block of the placement that is no Joker: one
  // whose match colour is Joker without being one makes the order count, so the rows cannot
  // tell near it.
  const uint64_t* odd = s.SearchRowsOf(Snapshot::kOddJokerRow);
  for (int32_t r = py - 4; r <= py + 4; ++r)
    if (((odd[r] >> (px - 4)) & 0x1FFu) != 0) return false;
  constexpr int32_t kJoker = Snapshot::kColourCount - 1;
  const uint64_t* wild = colourRows(kJoker);
  fits = 0;
  for (int32_t k = 0; k < kJoker; ++k) {
    const uint64_t* f = colourRows(k);
    // Only a colour of a block near the target can fix the placement's colour.
    uint64_t near = 0;
    for (int32_t r = py - 4; r <= py + 4; ++r) near |= (f[r] & ~wild[r]) >> (px - 4);
    if ((near & 0x1FFu) == 0) continue;
    fits |= placements(ProbeRows([&](int32_t r) { return f[r]; }, px, py, i));
  }
  if (fits == 0) return true;
  // Jokers only, or webbed blocks only beside a webbed moving block, are no match.
  fits &= ~placements(ProbeRows([&](int32_t r) { return wild[r]; }, px, py, i));
  if (webbed) fits &= ~placements(ProbeRows([&](int32_t r) { return web[r]; }, px, py, i));
  return true;
}

namespace {

// Two colours' rows of bits side by side: SSE2's 64-bit lanes make both colours' runs at once.
using ColourPair = uint64_t __attribute__((vector_size(16)));

// For the sources src of one colour (or two, as ColourPair) in padded row py, whose colour's
// rows f(r) gives: by swap direction, those whose swap makes a line of three, or a square, of
// that colour through the target, the source left out. The target keeps no bit of its own: it
// takes the moving block.
template <typename Bits, typename RowAt>
[[gnu::always_inline]] inline void MeetRuns(Bits src, RowAt&& f, int32_t py, Bits (&line)[4], Bits (&square)[4]) {
  auto rowRuns = [](Bits h) { return ((h >> 1) & (h >> 2)) | ((h << 1) & (h << 2)) | ((h << 1) & (h >> 1)); };
  const Bits h = f(py), u1 = f(py - 1), u2 = f(py - 2), d1 = f(py + 1), d2 = f(py + 2);
  const Bits column = (u1 & u2) | (d1 & d2) | (u1 & d1);
  // Across: the target beside the source; its column runs every way, its row away from it.
  line[2] |= src & ((((h >> 1) & (h >> 2)) | column) >> 1);
  square[2] |= src & (((h >> 1) & ((u1 & (u1 >> 1)) | (d1 & (d1 >> 1)))) >> 1);
  line[3] |= src & ((((h << 1) & (h << 2)) | column) << 1);
  square[3] |= src & (((h << 1) & ((u1 & (u1 << 1)) | (d1 & (d1 << 1)))) << 1);
  // Down and up: the target's row runs every way, its column away from the source.
  line[0] |= src & (rowRuns(d1) | (d2 & f(py + 3)));
  square[0] |= src & (((d1 >> 1) & d2 & (d2 >> 1)) | ((d1 << 1) & d2 & (d2 << 1)));
  line[1] |= src & (rowRuns(u1) | (u2 & f(py - 3)));
  square[1] |= src & (((u1 >> 1) & u2 & (u2 >> 1)) | ((u1 << 1) & u2 & (u2 << 1)));
}

}  // namespace

[[gnu::always_inline]] inline void BFMatchScanner::MakeSearchRow(int32_t py, uint64_t window) {
  Snapshot& s = *m_Snapshot;
  const size_t rows = static_cast<size_t>(s.Rows);
  uint64_t* lines = s.StaticFound.data();
  uint64_t* squares = lines + rows;
  const int32_t py0 = s.Y0 + kSnapshotPad, py1 = s.Y1 + kSnapshotPad;
  const uint64_t* movers = s.SearchRowsOf(Snapshot::kMoverRow);
  const uint64_t* sources = s.SearchRowsOf(Snapshot::kSourceRow);
  const uint64_t* odd = s.SearchRowsOf(Snapshot::kOddSourceRow);
  const uint64_t* wallRight = s.SearchRowsOf(Snapshot::kWallRightRow);
  const uint64_t* wallDown = s.SearchRowsOf(Snapshot::kWallDownRow);
  uint64_t* down = &s.DirRows[0];
  uint64_t* up = &s.DirRows[rows];
  uint64_t* right = &s.DirRows[2 * rows];
  uint64_t* left = &s.DirRows[3 * rows];
  // The swaps allowed: both blocks movers in the window, no wall between.
  const uint64_t movable = (sources[py] | odd[py]) & window;
  if (movable != 0) {
    const uint64_t targets = movers[py] & window;
    right[py] = movable & (targets >> 1) & ~wallRight[py];
    left[py] = movable & (targets << 1) & ~(wallRight[py] << 1);
    if (py + 1 < py1) down[py] = movable & movers[py + 1] & ~wallDown[py];
    if (py - 1 >= py0) up[py] = movable & movers[py - 1] & ~wallDown[py - 1];
  }
  // The sources of a fixed colour, no web: a swap matches when the runs and squares of that
  // colour through its target, the source left out, hold a line of three or a square. The
  // target keeps no bit of its own: it takes the moving block.
  uint64_t* found[4] = {down, up, right, left};
  const uint64_t plain = sources[py] & window;
  if (plain != 0) {
    uint64_t line[4] = {0, 0, 0, 0}, square[4] = {0, 0, 0, 0};
    // Only the colours of the row's own sources can meet one: two colours at a time, side by
    // side in a vector, the last one alone.
    const uint64_t* colourRows = s.ColourRows.data();
    ColourPair pairLine[4] = {}, pairSquare[4] = {};
    for (ColourBits colours = s.RowSourceColours[static_cast<size_t>(py - kSnapshotPad)]; colours != 0;) {
      const uint64_t* a = colourRows + static_cast<size_t>(std::countr_zero(colours)) * rows;
      colours &= colours - 1;
      if (colours == 0) {
        auto one = [&](int32_t r) { return a[r]; };
        MeetRuns(plain & a[py], one, py, line, square);
        break;
      }
      const uint64_t* b = colourRows + static_cast<size_t>(std::countr_zero(colours)) * rows;
      colours &= colours - 1;
      auto two = [&](int32_t r) { return ColourPair{a[r], b[r]}; };
      MeetRuns(ColourPair{plain & a[py], plain & b[py]}, two, py, pairLine, pairSquare);
    }
    for (size_t i = 0; i < 4; ++i) {
      line[i] |= pairLine[i][0] | pairLine[i][1];
      square[i] |= pairSquare[i][0] | pairSquare[i][1];
    }
    uint64_t lineAny = 0, squareAny = 0;
    for (size_t i = 0; i < 4; ++i) {
      const uint64_t allowed = found[i][py] & plain;
      lineAny |= allowed & line[i];
      squareAny |= allowed & square[i];
      // A plain source keeps the directions that match; the others keep every allowed one.
      found[i][py] = (found[i][py] & ~plain) | (allowed & (line[i] | square[i]));
    }
    lines[py] = lineAny;
    squares[py] = squareAny;
  }
  // The directions by cell as well: the candidates' tests read them one cell at a time.
  const int32_t rowStart = (py - kSnapshotPad) * s.Made.Width - kSnapshotPad;
  for (uint64_t any = down[py] | up[py] | right[py] | left[py]; any != 0; any &= any - 1) {
    const int32_t px = std::countr_zero(any);
    s.DirsByCell[static_cast<size_t>(rowStart + px)] =
        static_cast<uint8_t>(((down[py] >> px) & 1u) | ((up[py] >> px) & 1u) << 1 | ((right[py] >> px) & 1u) << 2 |
                             ((left[py] >> px) & 1u) << 3);
  }
  // Combinations side by side: a rainbow with any of the blocks, or two specials.
  const uint64_t* combo = s.SearchRowsOf(Snapshot::kComboRow);
  const uint64_t* rainbow = s.SearchRowsOf(Snapshot::kRainbowRow);
  const uint64_t* special = s.SearchRowsOf(Snapshot::kSpecialRow);
  const uint64_t c = combo[py];
  if (c == 0) return;
  const uint64_t r = rainbow[py], sp = special[py];
  // By the side of the other block: left, right, up, down.
  uint64_t sides[4] = {c & (c << 1) & (window << 1) & ~(wallRight[py] << 1) & (r | (r << 1) | (sp & (sp << 1))),
                       c & (c >> 1) & (window >> 1) & ~wallRight[py] & (r | (r >> 1) | (sp & (sp >> 1))), 0, 0};
  if (py - 1 >= py0) sides[2] = c & combo[py - 1] & ~wallDown[py - 1] & (r | rainbow[py - 1] | (sp & special[py - 1]));
  if (py + 1 < py1) sides[3] = c & combo[py + 1] & ~wallDown[py] & (r | rainbow[py + 1] | (sp & special[py + 1]));
  uint64_t may = 0;
  for (size_t side = 0; side < 4; ++side) {
    sides[side] &= window;
    s.ComboSideRows[side * rows + static_cast<size_t>(py)] = sides[side];
    may |= sides[side];
  }
  s.ComboMayRows[static_cast<size_t>(py)] = may;
}

void BFMatchScanner::MakeSearchRows() {
  Snapshot& s = *m_Snapshot;
  const size_t rows = static_cast<size_t>(s.Rows);
  if (s.SearchMade && !s.AnyChanged) return;
  // A few rows changed (a swap): their reach is made again. More than that (a turn's matches and
  // falls) reach the whole board anyway.
  constexpr int32_t kFewRows = 2;
  int32_t changedRows = 0;
  if (s.SearchMade)
    for (uint64_t c : s.ChangedCols) changedRows += c != 0 ? 1 : 0;
  const bool whole = !s.SearchMade || changedRows > kFewRows;
  if (whole) {
    s.SearchMade = true;
    ZeroWords(s.StaticFound, 2 * rows);
    ZeroWords(s.DirRows, 4 * rows);
    ZeroWords(s.ComboMayRows, rows);
    ZeroWords(s.ComboSideRows, 4 * rows);
    ++s.ScanStamp;
    if (s.DirsByCell.size() != s.Keys.size())
      s.DirsByCell.assign(s.Keys.size(), 0);
    else if (!s.DirsByCell.empty())
      std::memset(s.DirsByCell.data(), 0, s.DirsByCell.size());
  } else {
    DropChangedProbes();
  }
  if (s.X0 < s.X1 && s.Y0 < s.Y1) {
    const uint64_t window = ((uint64_t{1} << (s.X1 - s.X0)) - 1) << (s.X0 + kSnapshotPad);
    const int32_t py0 = s.Y0 + kSnapshotPad, py1 = s.Y1 + kSnapshotPad;
    // A row's search words read the snapshot rows up to three above and below it: a row is
    // near while a changed row was met within the last seven looked at.
    constexpr int32_t kReach = 3;
    int32_t sinceChanged = 2 * kReach + 1;
    for (int32_t r = std::max(py0 - kReach, 0); !whole && r < std::min(py0 + kReach, s.Rows); ++r)
      sinceChanged = s.ChangedCols[static_cast<size_t>(r)] != 0 ? 0 : sinceChanged + 1;
    for (int32_t py = py0; py < py1; ++py) {
      if (!whole) {
        const int32_t ahead = py + kReach;
        sinceChanged = ahead < s.Rows && s.ChangedCols[static_cast<size_t>(ahead)] != 0 ? 0 : sinceChanged + 1;
        if (sinceChanged > 2 * kReach) continue;
      }
      if (!whole) {
        for (size_t k = 0; k < 2; ++k) s.StaticFound[k * rows + static_cast<size_t>(py)] = 0;
        for (size_t k = 0; k < 4; ++k) {
          s.DirRows[k * rows + static_cast<size_t>(py)] = 0;
          s.ComboSideRows[k * rows + static_cast<size_t>(py)] = 0;
        }
        s.ComboMayRows[static_cast<size_t>(py)] = 0;
        const int32_t rowStart = (py - kSnapshotPad) * s.Made.Width;
        std::memset(&s.DirsByCell[static_cast<size_t>(rowStart)], 0, static_cast<size_t>(s.Made.Width));
      }
      MakeSearchRow(py, window);
    }
  }
  if (s.AnyChanged) std::memset(s.ChangedCols.data(), 0, s.ChangedCols.size() * sizeof(uint64_t));
  s.AnyChanged = false;
}

void BFMatchScanner::DropChangedProbes() {
  Snapshot& s = *m_Snapshot;
  const int32_t rows = s.Rows;
  ZeroWords(s.ProbeDrops, 4 * static_cast<size_t>(rows));
  // A probe in direction i reads the target's row four cells each way, the 5 x 5 box around
  // the target and its column four cells each way: by the row offset from the target, the
  // cells across it reads are within 4, 2 or 0 of its column.
  auto spread = [](uint64_t c, int32_t k) {
    uint64_t w = c;
    for (int32_t j = 1; j <= k; ++j) w |= (c << j) | (c >> j);
    return w;
  };
  for (int32_t r = 0; r < rows; ++r) {
    const uint64_t c = s.ChangedCols[static_cast<size_t>(r)];
    if (c == 0) continue;
    const uint64_t widths[3] = {spread(c, 4), spread(c, 2), c};
    for (size_t i = 0; i < std::size(kSwapDirections); ++i) {
      const BoardCoord d = kSwapDirections[i];
      uint64_t* drops = &s.ProbeDrops[i * static_cast<size_t>(rows)];
      for (int32_t oy = -4; oy <= 4; ++oy) {
        // The source of a probe that reads the changed row at oy from its target.
        const int32_t q = r - d.Y - oy;
        if (q < 0 || q >= rows) continue;
        const int32_t a = std::abs(oy);
        const uint64_t w = widths[a == 0 ? 0 : a <= 2 ? 1 : 2];
        drops[q] |= d.X > 0 ? w >> d.X : w << -d.X;
      }
    }
  }
  // Only the grid holds probes; one made for an earlier snapshot is dropped whole anyway.
  const size_t n = static_cast<size_t>(rows);
  for (int32_t y = 0; y < s.Made.Height; ++y) {
    const size_t py = static_cast<size_t>(y + kSnapshotPad);
    const uint64_t d0 = s.ProbeDrops[py], d1 = s.ProbeDrops[n + py], d2 = s.ProbeDrops[2 * n + py],
                   d3 = s.ProbeDrops[3 * n + py];
    const uint64_t grid = ((uint64_t{1} << s.Made.Width) - 1) << kSnapshotPad;
    for (uint64_t any = (d0 | d1 | d2 | d3) & grid; any != 0; any &= any - 1) {
      const int32_t px = std::countr_zero(any);
      Snapshot::RowProbe& probe = s.Probes[static_cast<size_t>(px - kSnapshotPad + y * s.Made.Width)];
      probe.Made = static_cast<uint8_t>(
          probe.Made & ~(((d0 >> px) & 1u) | ((d1 >> px) & 1u) << 1 | ((d2 >> px) & 1u) << 2 | ((d3 >> px) & 1u) << 3));
    }
  }
}

uint32_t BFMatchScanner::DirectionsByRows(int32_t x, int32_t y) const {
  const Snapshot& s = *m_Snapshot;
  return s.DirsByCell[static_cast<size_t>(x + y * s.Made.Width)];
}

const BFMatchScanner::Snapshot::RowProbe& BFMatchScanner::Snapshot::MakeProbe(RowProbe& probe, int32_t x, int32_t y,
                                                                              uint32_t dirs) {
  Snapshot& s = *this;
  if (probe.Stamp != s.ScanStamp) {
    probe.Stamp = s.ScanStamp;
    probe.Made = 0;
  }
  const int32_t px = x + kSnapshotPad, py = y + kSnapshotPad;
  // A plain source's colour bit, as the snapshot row that made it noted it.
  const ColourBits colour = s.CellSourceColours[static_cast<size_t>(x + y * s.Made.Width)];
  const uint64_t* f = &s.ColourRows[static_cast<size_t>(std::countr_zero(colour)) * static_cast<size_t>(s.Rows)];
  for (uint32_t todo = dirs & ~probe.Made; todo != 0; todo &= todo - 1) {
    const size_t i = static_cast<size_t>(std::countr_zero(todo));
    const RowsProbe p =
        ProbeRows([&](int32_t r) { return f[r]; }, px + kSwapDirections[i].X, py + kSwapDirections[i].Y, i);
    // The shapes whose placements the runs allow, and of those the placements that fit.
    probe.Shapes[i] = s.ShapesIn(s.EntryOf(p.Code), p.Code, p.Box);
    probe.Codes[i] = p.Code;
    probe.Boxes[i] = p.Box;
  }
  probe.Made = static_cast<uint8_t>(probe.Made | dirs);
  return probe;
}

bool BFMatchScanner::CombineByRows(BFMatchPattern* pattern, int32_t x, int32_t y, bool stopAtFirst, bool noMark) {
  Snapshot& s = *m_Snapshot;
  const size_t py = static_cast<size_t>(y + kSnapshotPad), rows = static_cast<size_t>(s.Rows);
  const int32_t px = x + kSnapshotPad;
  uint32_t sides = 0;
  for (size_t side = 0; side < std::size(kNeighbours); ++side)
    sides |= static_cast<uint32_t>((s.ComboSideRows[side * rows + py] >> px) & 1u) << side;
  if (sides == 0) return false;
  BFBoardBlock* B = s.BlockAt(x, y);
  if (B == nullptr || !B->CanMatch()) return false;
  const BoardCoord cell{x, y};
  bool appended = false;
  const std::vector<MatchOffsetList>& lists = pattern->GetOffsets();
  // Whether the placement makes a group; true when the search may stop.
  auto take = [&](const MatchOffsetList& list) {
    const BoardCoord n = BoardCoord::Add(cell, list.front());
    if (!s.BlockAt(n.X, n.Y)->CanMatch()) return false;
    if (stopAtFirst) return true;
    MatchGroup* group = MatchGroup::Take();
    group->Set(MatchShape::Line2, std::nullopt, 0, cell, n, &list);
    m_Results.push_back(group);
    appended = true;
    return false;
  };
  if (s.Line2BySidesFit) {
    // The placements on those sides, in placement order.
    uint64_t on = s.Line2BySides[sides];
    if (lists.size() < 64) on &= (uint64_t{1} << lists.size()) - 1;
    for (; on != 0; on &= on - 1)
      if (take(lists[static_cast<size_t>(std::countr_zero(on))])) return true;
  } else {
    for (size_t l = 0; l < lists.size(); ++l) {
      const uint32_t side = l < s.Line2Sides.size() ? s.Line2Sides[l] : std::size(kNeighbours);
      if (side >= std::size(kNeighbours) || ((sides >> side) & 1u) == 0) continue;
      if (take(lists[l])) return true;
    }
  }
  if (appended && !noMark) B->IsHeld = true;
  return appended;
}

uint32_t BFMatchScanner::CandidateShapesByRows(int32_t x, int32_t y) {
  Snapshot& s = *m_Snapshot;
  const size_t py = static_cast<size_t>(y + kSnapshotPad);
  const uint64_t bit = uint64_t{1} << (x + kSnapshotPad);
  uint32_t may = (s.ComboMayRows[py] & bit) != 0 ? kLine2Bit : 0u;
  const uint32_t dirs = DirectionsByRows(x, y);
  if (dirs == 0) return may;
  if ((s.SearchRowsOf(Snapshot::kSourceRow)[py] & bit) == 0) return may | (0xFFu & ~kLine2Bit);
  const Snapshot::RowProbe& probe = s.PlainProbe(x, y, dirs);
  for (uint32_t d = dirs; d != 0; d &= d - 1) may |= probe.Shapes[std::countr_zero(d)];
  return may;
}

bool BFMatchScanner::ScanCellByRows(BFMatchPattern* pattern, int32_t x, int32_t y, bool stopAtFirst, bool noMark) {
  Snapshot& s = *m_Snapshot;
  BFBoardBlock* B = s.BlockAt(x, y);
  const uint32_t dirs = DirectionsByRows(x, y);
  if (B == nullptr || dirs == 0) return false;
  const size_t shape = static_cast<size_t>(pattern->GetShape());
  const std::vector<MatchOffsetList>& lists = pattern->GetOffsets();
  const BlockColor color = B->GetMatchColor();
  const bool plain =
      (s.SearchRowsOf(Snapshot::kSourceRow)[static_cast<size_t>(y + kSnapshotPad)] >> (x + kSnapshotPad) & 1u) != 0;
  const Snapshot::RowProbe* probe = plain ? &s.PlainProbe(x, y, dirs) : nullptr;
  const BoardCoord cell{x, y};
  bool success = false;
  // The block can match (the callers ask) and stays so until this call holds it: nothing else
  // here writes it.
  for (size_t i = 0; i < std::size(kSwapDirections); ++i) {
    if ((dirs & (1u << i)) == 0) continue;
    const BoardCoord target = BoardCoord::Add(cell, kSwapDirections[i]);
    uint64_t fits = 0;
    if (plain) {
      if ((probe->Shapes[i] & (1u << shape)) == 0) continue;
      fits = s.PlacementsOf(shape, probe->Codes[i], probe->Boxes[i]);
    } else if (!OddPlacements(x, y, i, shape, fits)) {
      // The pattern's own test, for a swap the rows cannot settle.
      if (pattern->FindSwapMatches(target, cell, s.BlockAt(target.X, target.Y), B, m_Results)) {
        if (stopAtFirst) return true;
        success = true;
        // A held block makes no further group.
        if (!noMark) {
          B->IsHeld = true;
          return true;
        }
      }
      continue;
    }
    if (fits == 0) continue;
    if (stopAtFirst) return true;
    if (s.OnePerDirection) {
      // Of the groups of one directed swap the filter by direction keeps the highest score, on a
      // tie the stronger shape, on a tie the first. Where nothing near the target scores, that
      // is the first group made: a later one of the swap, or of this placement's shape, goes.
      // A group that scores nothing loses to any earlier one of its swap of a shape as strong.
      const size_t key = static_cast<size_t>(x + y * s.Made.Width) * 4 + i;
      int32_t& first = s.DirectionBest[key];
      if (first < 0) {
        first = static_cast<int32_t>(m_Results.size());
        s.DirectionSlots.push_back(key);
        // The first placement makes the first group.
        const uint64_t lowest = fits & (~fits + 1);
        if (fits != lowest) fits = lowest | s.ScoringPlacements(lists, target, i, fits & ~lowest);
      } else if (m_Results[static_cast<size_t>(first)]->Shape <= pattern->GetShape()) {
        fits = s.ScoringPlacements(lists, target, i, fits);
      }
    }
    if (fits != 0) {
      // The result follows from the target and the colour alone: the same for every placement.
      const std::optional<BlockDescriptor> result = pattern->GetResultDescriptor(target, color);
      for (; fits != 0; fits &= fits - 1) {
        MatchGroup* group = MatchGroup::Take();
        group->Set(pattern->GetShape(), result, 0, cell, target, &lists[static_cast<size_t>(std::countr_zero(fits))]);
        m_Results.push_back(group);
      }
    }
    success = true;
    if (!noMark) {
      B->IsHeld = true;
      return true;
    }
  }
  return success;
}

bool BFMatchScanner::FindCandidatesByRows(bool anyOnly, bool& any) {
  Snapshot& s = *m_Snapshot;
  any = false;
  if (!s.RowsOnly) return false;
  const int32_t rows = s.Rows;
  if (s.Probes.size() != s.Keys.size()) s.Probes.assign(s.Keys.size(), Snapshot::RowProbe{});
  // What follows from the snapshot alone is made once for it; only the blocks' turn flags are
  // asked anew each scan.
  MakeSearchRows();
  if (anyOnly && s.X0 < s.X1 && s.Y0 < s.Y1) {
    // Any move at all: the plain sources' finds first, most boards have one.
    const int32_t py0 = s.Y0 + kSnapshotPad, py1 = s.Y1 + kSnapshotPad;
    for (int32_t py = py0; py < py1; ++py)
      for (uint64_t found = s.StaticFound[static_cast<size_t>(py)] | s.StaticFound[static_cast<size_t>(rows + py)];
           found != 0; found &= found - 1)
        if (s.BlockAt(std::countr_zero(found) - kSnapshotPad, py - kSnapshotPad)->CanMatch()) {
          any = true;
          return true;
        }
  }
  ZeroWords(s.FoundRows, static_cast<size_t>(3 * rows));
  uint64_t* combos = &s.FoundRows[0];
  uint64_t* squares = &s.FoundRows[static_cast<size_t>(rows)];
  uint64_t* lines = &s.FoundRows[static_cast<size_t>(2 * rows)];
  // A search for any move asked the plain sources above: only the others are left.
  if (!anyOnly) {
    std::copy(s.StaticFound.begin(), s.StaticFound.begin() + rows, lines);
    std::copy(s.StaticFound.begin() + rows, s.StaticFound.begin() + 2 * rows, squares);
  }
  if (s.X0 >= s.X1 || s.Y0 >= s.Y1) return true;
  const int32_t py0 = s.Y0 + kSnapshotPad, py1 = s.Y1 + kSnapshotPad;
  const uint64_t* odd = s.SearchRowsOf(Snapshot::kOddSourceRow);
  const uint64_t window = ((uint64_t{1} << (s.X1 - s.X0)) - 1) << (s.X0 + kSnapshotPad);
  BFMatchPattern* line2 = GetPattern(static_cast<int32_t>(MatchShape::Line2));
  BFMatchPattern* line2x2 = GetPattern(static_cast<int32_t>(MatchShape::Line2x2));
  BFMatchPattern* line3 = GetPattern(static_cast<int32_t>(MatchShape::Line3));
  for (int32_t py = py0; py < py1; ++py) {
    const int32_t y = py - kSnapshotPad;
    // A block a probe cannot move finds nothing: held, hit or pending since the snapshot.
    for (uint64_t found = lines[py] | squares[py]; found != 0; found &= found - 1) {
      const int32_t px = std::countr_zero(found);
      if (!s.BlockAt(px - kSnapshotPad, y)->CanMatch()) {
        lines[py] &= ~(uint64_t{1} << px);
        squares[py] &= ~(uint64_t{1} << px);
      } else if (anyOnly) {
        any = true;
        return true;
      }
    }
    // The sources of a Joker colour or a web, cell by cell.
    for (uint64_t rest = odd[py] & window; rest != 0; rest &= rest - 1) {
      const int32_t px = std::countr_zero(rest);
      const int32_t x = px - kSnapshotPad;
      if (!s.BlockAt(x, y)->CanMatch()) continue;
      const uint64_t bit = uint64_t{1} << px;
      if (line2x2 != nullptr && ScanCellByRows(line2x2, x, y, true, false)) squares[py] |= bit;
      if (line3 != nullptr && ScanCellByRows(line3, x, y, true, false)) lines[py] |= bit;
      if (anyOnly && ((squares[py] | lines[py]) & bit) != 0) {
        any = true;
        return true;
      }
    }
    if (line2 == nullptr) continue;
    for (uint64_t may = s.ComboMayRows[static_cast<size_t>(py)]; may != 0; may &= may - 1) {
      const int32_t px = std::countr_zero(may);
      if (CombineByRows(line2, px - kSnapshotPad, y, true, false)) {
        combos[py] |= uint64_t{1} << px;
        if (anyOnly) {
          any = true;
          return true;
        }
      }
    }
  }
  if (anyOnly) return true;
  // The shapes' lists in pattern order, each in row order, as the plain walk makes them.
  for (const auto& p : m_Patterns) {
    if (!p->UsedInCandidatePass()) continue;
    const MatchShape shape = p->GetShape();
    const uint64_t* found = shape == MatchShape::Line2 ? combos : shape == MatchShape::Line2x2 ? squares : lines;
    for (int32_t py = py0; py < py1; ++py)
      for (uint64_t bits = found[py]; bits != 0; bits &= bits - 1) {
        const BoardCoord c{std::countr_zero(bits) - kSnapshotPad, py - kSnapshotPad};
        m_CandidateCells.push_back(c);
        for (uint32_t may = CandidateShapesByRows(c.X, c.Y); may != 0; may &= may - 1)
          s.CandidatesByShape[std::countr_zero(may)].push_back(c);
      }
  }
  return true;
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
    if (fast && (c.RunsMade & (1u << i)) == 0) s.MakeRuns(c, i, *base, x, y, bit);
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
    const BFBoardBlock* b = s.BlockAt(c.X, c.Y);
    return b != nullptr ? b->Kind : BlockKind::None;
  };
  if (s.RowsOnly) {
    // Every kind below Fish counts nothing, and the value grows with the kind from Fish up: the
    // two highest values of the cells the rows mark, a kind that comes twice counting twice.
    const uint64_t* high = s.SearchRowsOf(Snapshot::kHighKindRow);
    int64_t first = 0, second = 0;
    auto take = [&](BoardCoord c) {
      if (((high[static_cast<size_t>(c.Y + kSnapshotPad)] >> (c.X + kSnapshotPad)) & 1u) == 0) return;
      const int64_t v = KindValue(kindAt(c));
      if (v > first) {
        second = first;
        first = v;
      } else if (v > second) {
        second = v;
      }
    };
    take(g.Source);
    if (g.Shape == MatchShape::Line2)
      take(g.Target);
    else if (g.Offsets != nullptr)
      for (BoardCoord o : *g.Offsets) take(BoardCoord::Add(g.Origin, o));
    return first + second;
  }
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
  for (std::vector<BoardCoord>& cells : s.CandidatesByShape) cells.clear();
  bool any = false;
  if (!FindCandidatesByRows(false, any)) {
    PrepareWindow(minX, maxX, minY, maxY);
    for (auto& p : m_Patterns) {
      if (!p->UsedInCandidatePass()) continue;
      const MatchShape shape = p->GetShape();
      for (BoardCoord c : s.MayCells[static_cast<size_t>(shape)]) {
        const Snapshot::Cell& cell = s.Mutable(c.X, c.Y);
        if (!Snapshot::SureFind(cell, shape) &&
            !ScanCell(p.get(), c.X, c.Y, minX, maxX, minY, maxY, true, false, false))
          continue;
        m_CandidateCells.push_back(c);
        for (uint32_t may = CandidateShapes(c.X, c.Y); may != 0; may &= may - 1)
          s.CandidatesByShape[std::countr_zero(may)].push_back(c);
      }
    }
  }
  m_Board->ResetTurnFlags();
  ClearResults();
  // The reset may have cleared overlay hits the first pass saw.
  const bool rebuilt = m_Snapshot->AnyOverlayHit;
  if (rebuilt) BuildSnapshot(minX, maxX, minY, maxY);
  const bool byRows = s.RowsOnly;
  if (rebuilt && byRows) {
    // The rows of the snapshot made again; the first pass's finds stand.
    MakeSearchRows();
  }
  const int32_t width = m_Board->Width();
  const bool onePerDirection = s.OnePerDirection && byRows;
  s.OnePerDirection = onePerDirection;
  if (onePerDirection) {
    const size_t slots = static_cast<size_t>(width) * static_cast<size_t>(m_Board->Height()) * 4;
    if (s.DirectionBest.size() < slots) s.DirectionBest.resize(slots, -1);
    s.DirectionSlots.clear();
    s.MakeScoringRows();
  }
  // A cell listed again by a second shape of the first pass finds nothing new when finds are
  // marked: it is held after its first find, and other cells' marks only take away.
  auto visit = [&](size_t i, BoardCoord c) {
    BFMatchPattern* p = m_Patterns[i].get();
    if (byRows) {
      const size_t index = static_cast<size_t>(c.X + c.Y * width);
      if (!noMark) {
        if (s.SeenByCell[index] == i + 1) return;
        s.SeenByCell[index] = static_cast<uint8_t>(i + 1);
      }
      if (!s.Keys[index].Block->CanMatch()) return;
      if (p->GetShape() == MatchShape::Line2)
        CombineByRows(p, c.X, c.Y, false, noMark);
      else
        ScanCellByRows(p, c.X, c.Y, false, noMark);
      return;
    }
    Snapshot::Cell& cell = s.Mutable(c.X, c.Y);
    if (!noMark) {
      if (cell.SeenBy == i + 1) return;
      cell.SeenBy = static_cast<uint8_t>(i + 1);
    }
    if (cell.Block->CanMatch()) ScanCell(p, c.X, c.Y, minX, maxX, minY, maxY, false, noMark, true);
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
        // The shape bits first: a cell they rule out is passed over, listed again or not.
        if (byRows) {
          if (s.BlockAt(c.X, c.Y) != nullptr &&
              (CandidateShapesByRows(c.X, c.Y) & (1u << static_cast<uint32_t>(shape))) != 0)
            visit(i, c);
          continue;
        }
        const Snapshot::Cell& cell = s.Mutable(c.X, c.Y);
        if (cell.Block != nullptr && Snapshot::MayFind(cell, shape)) visit(i, c);
      }
    }
  }
  if (onePerDirection) {
    for (size_t slot : s.DirectionSlots) s.DirectionBest[slot] = -1;
    s.DirectionSlots.clear();
    s.OnePerDirection = false;
  }
  for (MatchGroup* g : m_Results) g->SetScore(ScoreGroup(*g));
  // Since the reset above the second pass only held blocks of candidate cells: freeing those is
  // the whole reset. The snapshot's block is the board's: the board has not changed since.
  // The second pass marked candidate cells only, so the snapshot leaves with no SeenBy left.
  for (BoardCoord c : m_CandidateCells) {
    if (byRows) {
      const size_t index = static_cast<size_t>(c.X + c.Y * width);
      s.SeenByCell[index] = 0;
      if (BFBoardBlock* b = s.Keys[index].Block) b->IsHeld = false;
      continue;
    }
    Snapshot::Cell& cell = s.Mutable(c.X, c.Y);
    cell.SeenBy = 0;
    if (BFBoardBlock* b = cell.Block) b->IsHeld = false;
  }
  return m_Results;
}

namespace {

// Of two groups of one swap the filters keep the higher score, on a tie the stronger shape.
bool Outranks(const MatchGroup& a, const MatchGroup& b) {
  return a.Score > b.Score || (a.Score == b.Score && a.Shape < b.Shape);
}

}  // namespace

bool BFMatchScanner::KeepBestPerDirection() {
  Snapshot& s = *m_Snapshot;
  const int32_t width = m_Board != nullptr ? m_Board->Width() : 0;
  const int32_t height = m_Board != nullptr ? m_Board->Height() : 0;
  const auto w = static_cast<uint32_t>(std::max(width, 0)), h = static_cast<uint32_t>(std::max(height, 0));
  for (const MatchGroup* g : m_Results) {
    const BoardCoord a = g->Source, b = g->Target;
    const int32_t dx = b.X - a.X, dy = b.Y - a.Y;
    if (!(g->Origin == b) || static_cast<uint32_t>(a.X) >= w || static_cast<uint32_t>(a.Y) >= h ||
        dx * dx + dy * dy != 1)
      return false;
  }
  const size_t slots = size_t{w} * size_t{h} * 4;
  if (s.DirectionBest.size() < slots) s.DirectionBest.resize(slots, -1);
  s.DirectionSlots.clear();
  // A directed swap's groups share source, target and origin: a later one is a copy of the kept
  // one or weighed against it, so the kept one is the highest score, on a tie the stronger
  // shape, on a tie the first; every other group of the swap is flagged.
  bool anyFlagged = false;
  for (size_t i = 0; i < m_Results.size(); ++i) {
    MatchGroup* g = m_Results[i];
    const int32_t dx = g->Target.X - g->Source.X, dy = g->Target.Y - g->Source.Y;
    // Indexed like kSwapDirections: down, up, right, left.
    const size_t dir = dy > 0 ? 0 : dy < 0 ? 1 : dx > 0 ? 2 : 3;
    const size_t slot = static_cast<size_t>(g->Source.X + g->Source.Y * width) * 4 + dir;
    int32_t& best = s.DirectionBest[slot];
    if (best < 0) {
      best = static_cast<int32_t>(i);
      s.DirectionSlots.push_back(slot);
      continue;
    }
    MatchGroup* kept = m_Results[static_cast<size_t>(best)];
    anyFlagged = true;
    if (Outranks(*g, *kept)) {
      kept->Flagged = true;
      best = static_cast<int32_t>(i);
    } else {
      g->Flagged = true;
    }
  }
  for (size_t slot : s.DirectionSlots) s.DirectionBest[slot] = -1;
  if (anyFlagged) RemoveFlagged();
  return true;
}

void BFMatchScanner::Deduplicate(bool perDirection) {
  if (perDirection && KeepBestPerDirection()) return;
  // Groups only ever flag others of their own swap pair (and, by direction, their own origin), in
  // list order: each group's pair is chained (a swap of two side neighbours by its slot, any
  // other in one chain of its own), and a group is weighed against the later groups of its chain.
  Snapshot& s = *m_Snapshot;
  const int32_t width = m_Board != nullptr ? m_Board->Width() : 0;
  const int32_t height = m_Board != nullptr ? m_Board->Height() : 0;
  const auto w = static_cast<uint32_t>(std::max(width, 0)), h = static_cast<uint32_t>(std::max(height, 0));
  const size_t count = m_Results.size();
  s.PairNext.assign(count, -1);
  for (size_t slot : s.PairSlots) s.PairLast[slot] = -1;
  s.PairSlots.clear();
  const size_t slots = size_t{w} * size_t{h} * 2;
  if (s.PairLast.size() < slots + 1) s.PairLast.resize(slots + 1, -1);
  const size_t otherSlot = slots;
  for (size_t i = 0; i < count; ++i) {
    const MatchGroup& g = *m_Results[i];
    const BoardCoord a = g.Source, b = g.Target;
    const int32_t dx = b.X - a.X, dy = b.Y - a.Y;
    size_t slot = otherSlot;
    if (static_cast<uint32_t>(a.X) < w && static_cast<uint32_t>(b.X) < w && static_cast<uint32_t>(a.Y) < h &&
        static_cast<uint32_t>(b.Y) < h && dx * dx + dy * dy == 1)
      slot = static_cast<size_t>(std::min(a.X + a.Y * width, b.X + b.Y * width)) * 2 + (dy == 0 ? 0 : 1);
    const int32_t last = s.PairLast[slot];
    if (last >= 0)
      s.PairNext[static_cast<size_t>(last)] = static_cast<int32_t>(i);
    else
      s.PairSlots.push_back(slot);
    s.PairLast[slot] = static_cast<int32_t>(i);
  }
  for (size_t i = 0; i < count; ++i) {
    MatchGroup* G = m_Results[i];
    if (G->Flagged) continue;
    // G may be flagged on the way and still weighs the rest of its chain.
    for (int32_t j = s.PairNext[i]; j >= 0; j = s.PairNext[static_cast<size_t>(j)]) {
      MatchGroup* H = m_Results[static_cast<size_t>(j)];
      if (H->Flagged) continue;
      if (perDirection) {
        if (!(G->Origin == H->Origin)) continue;
        if (G->SameAs(H)) {
          H->Flagged = true;
          continue;
        }
      }
      const bool samePair =
          (G->Source == H->Source && G->Target == H->Target) || (G->Source == H->Target && G->Target == H->Source);
      if (!samePair) continue;
      if (G->Score != H->Score || G->Shape != H->Shape) (Outranks(*G, *H) ? H : G)->Flagged = true;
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
  // The search leaves out groups the filter would drop.
  m_Snapshot->OnePerDirection = true;
  FindPossibleMoves(minX, maxX, minY, maxY, noMark);
  m_Snapshot->OnePerDirection = false;
  Deduplicate(true);
  return m_Results;
}

bool BFMatchScanner::HasPossibleMove(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  ClearResults();
  if (m_Board == nullptr) return false;
  BuildSnapshot(minX, maxX, minY, maxY);
  bool any = false;
  if (FindCandidatesByRows(true, any)) {
    ClearResults();
    m_Board->ResetTurnFlags();
    return any;
  }
  Snapshot& s = *m_Snapshot;
  const int32_t x0 = std::max(minX, 0), x1 = std::min(maxX, m_Board->Width());
  const int32_t y0 = std::max(minY, 0), y1 = std::min(maxY, m_Board->Height());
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
  for (int32_t y = board.MinY(); y < board.MaxY(); ++y)
    for (int32_t x = board.MinX(); x < board.MaxX(); ++x) {
      const BFBoardBlock* b = board.GetBlock(x, y);
      if (b == nullptr || b->HasOverlay() || b->IsGimmick() || !b->CanMatch() || !board.IsPlayableCell(x, y)) continue;
      if (HasRainbowMoveAt(x, y, board.MinX(), board.MaxX(), board.MinY(), board.MaxY())) return true;
    }
  return false;
}
