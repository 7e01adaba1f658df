#pragma once
// Answers every question about matches and moves that does not change the board: whether a
// swap is allowed, which swaps would make a match (scored), whether any move exists, whether
// the board holds a match in place, and the neighbourhood queries of the match resolution.
//
// The only things it writes are its own lists, the groups it takes from the group pool and the
// blocks' IsHeld flag: a block it found a move for is held so that a weaker shape does not find
// it again, and most searches end with BFBoardModel::ResetTurnFlags (which the in-place scan
// can also make on its own walk of the board).
//
// Windows are minX <= x < maxX, minY <= y < maxY; cells are visited row by row. Patterns are
// always tried in MatchShape order, strongest first.
#include "game/rules/model/board_list_pool.h"
#include "game/rules/model/match_pattern.h"

#include <memory>
#include <vector>

class BFBoardBlock;
class BFBoardCell;
class BFBoardModel;

class BFMatchScanner {
 public:
  BFMatchScanner();
  ~BFMatchScanner();
  BFMatchScanner(const BFMatchScanner&) = delete;
  BFMatchScanner& operator=(const BFMatchScanner&) = delete;

  // --- life cycle ---
  bool Init(BFBoardModel* board);
  void Release();
  // Drops the patterns and tables the scanners gone left on this thread: the next scanner makes
  // its own, as the first of the process does. For tests that need a fresh start.
  static void ResetThreadCache();
  // Copy of the tuning switch m_UseExtendSwap: neighbours outside the window are tried too.
  void SetUseExtendSwap(bool on);
  int32_t PatternCount() const { return static_cast<int32_t>(m_Patterns.size()); }
  BFMatchPattern* GetPattern(int32_t i) const;

  // The next scan makes its snapshot of the board anew, as after a change (which every scan
  // notices by itself): for measuring a scan of a board it has not seen.
  void ForgetSnapshot();

  // --- results ---
  const std::vector<MatchGroup*>& GetResults() const { return m_Results; }
  int32_t ResultCount() const { return static_cast<int32_t>(m_Results.size()); }
  // Returns every result group to the pool.
  void ClearResults();
  void RemoveResultAt(int32_t i);
  const std::vector<BoardCoord>& GetCandidateCells() const { return m_CandidateCells; }

  // --- swap validity ---
  bool AnyPatternAllowsSwap(BoardCoord a, BoardCoord b) const;
  bool IsValidSwap(BoardCoord a, BoardCoord b);

  // --- move search ---
  // One pattern at one cell; the groups found are added to the results.
  bool TestCell(BFMatchPattern* pattern, int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                bool stopAtFirst, bool noMark);
  // The scored moves of the window. noMark on collects every direction of every shape; off,
  // the strongest shape wins each block.
  const std::vector<MatchGroup*>& FindPossibleMoves(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                                    bool noMark);
  // At most one group per unordered swap pair (ties on score and shape are kept).
  const std::vector<MatchGroup*>& FindMovesPerSwap(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, bool noMark);
  // At most one group per directed swap.
  const std::vector<MatchGroup*>& FindMovesPerDirection(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                                        bool noMark);
  bool HasPossibleMove(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  // 0 below Fish, else (kind - 2) x 51 + 1: Fish 1, StripeX 52, StripeY 103, CandyRainbow 307.
  static int64_t KindValue(BlockKind kind);

  // --- matches in place ---
  bool HasMatchInWindow(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) const;
  bool HasMatchAt(const BFBoardBlock* block, BoardCoord cell) const;
  bool HasRefilledMatch() const;
  // Marks every listed block held; the marks stay for the caller.
  void CollectMatchedCells(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, std::vector<BoardCoord>& cells);
  // BFBoardModel::ResetTurnFlags and then CollectMatchedCells, the reset made on the same walk
  // of the board.
  void ResetAndCollectMatchedCells(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                   std::vector<BoardCoord>& cells);
  BFBoardModel* GetBoard() const { return m_Board; }
  // A bit per pattern index (up to 32) that may match in place at the cell for that colour,
  // judged from the last CollectMatchedCells: valid while the board differs from that scan only
  // by blocks held since. Every bit when it cannot tell.
  uint32_t InPlaceShapesAt(BoardCoord cell, BlockColor colour) const;
  // False when no pattern can match in place at the cell for the colour: the cell is in no line
  // of three and no square of cells that fit it (every placement holds one with its anchor).
  // Always true for a Joker colour.
  bool MayMatchInPlaceAt(BoardCoord cell, BlockColor colour) const;
  // Between these two the caller resolves the matches the last CollectMatchedCells found, after
  // freeing every block it held, and tells NoteHeld each block it holds: the scan's rows then
  // answer InPlaceMatchAt and the crossing-line arms of CollectLineBlocks for the board as it
  // is. Nothing else may change a block meanwhile.
  void BeginInPlaceMatches();
  // BeginInPlaceMatches for the board as it is now, the rows made from it first: for matches no
  // scan found (a swap's).
  void BeginInPlaceMatchesOnBoard();
  void EndInPlaceMatches();
  void NoteHeld(BoardCoord cell);
  // pattern->MatchAt for the block at the cell, read from the rows between the two calls above.
  const MatchOffsetList* InPlaceMatchAt(int32_t pattern, BoardCoord cell, const BFBoardBlock& block) const;
  void CollectRefilledMatchedCells(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                   std::vector<BoardCoord>& cells) const;

  // --- special-making moves near refilled blocks ---
  bool HasRefilledSpecialMove(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  // On true, LastFound holds the group found until ClearLastFound.
  bool FindRefilledSpecialMoveAt(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  const MatchGroup* LastFound() const { return m_LastFound; }
  void ClearLastFound();
  bool GroupHasRefilledBlock(const MatchGroup* group) const;
  bool AnyGroupHasRefilledBlock(const std::vector<MatchGroup*>& groups) const;
  bool HasSpecialMoveAt(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  bool HasSpecialMoveNear(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  bool HasRefilledSpecialMoveNear(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  bool HasRainbowMoveNear(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  bool HasRainbowMove();
  bool HasRainbowMoveAt(int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);

  // --- queries for match resolution (neighbours left, right, up, down; open cells only) ---
  BFBoardBlock* PickSpecialBlock(BoardCoord a, BoardCoord b, const std::vector<BFBoardBlock*>* blocks) const;
  void CollectSweaterNeighbours(BoardCoord cell, const BFBlockEventList& events, BFBoardBlockList& out) const;
  void CollectCementNeighbours(const BFBoardBlock* block, bool flag, BFBoardBlockList& out) const;
  void CollectGimmickNeighbours(const BFBoardBlock* block, BFBoardBlockList& out) const;
  void CollectPropNeighbours(const BFBoardBlock* block, bool colourCheck, BFBoardBlockList& out) const;
  static bool CanHitProp(const BFBoardBlock* block, bool colourCheck, BlockColor colour);
  void CollectGimmicksOfKind(BlockKind kind, std::vector<BoardCoord>& cells) const;
  void CollectGimmickOriginsOfKind(BlockKind kind, std::vector<BoardCoord>& cells) const;
  void CollectLineBlocks(const MatchOffsetList& offsets, BoardCoord anchor, BFBoardBlockList& out,
                         BFBoardBlockList& scratch, BlockColor colour) const;
  void CollectArmsAt(BoardCoord cell, BlockColor colour, BFBoardBlockList& out, BFBoardBlockList& scratch) const;

 private:
  // What the patterns ask of each cell, read once per board state by the whole-board scans: rows
  // of bits per colour and kind where a board row fits a word, per-cell records otherwise.
  struct Snapshot;
  enum class NearMode { Special, RefilledSpecial, Rainbow };
  void BuildSnapshot(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  // True when the board and the window are what the last build was made from: the snapshot is
  // kept as it is (every scan clears its SeenBy marks before it returns).
  bool SnapshotStillHolds(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  // The board's shape and windows are the build's; the grid cell is, field by field.
  bool SnapshotSourceHolds(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) const;
  // The board's records as the build reads them.
  struct CellSource {
    BFBoardBlock* const* Blocks;
    BFBoardCell* const* Cells;
    int32_t Width, BlockCount, CellCount;
  };
  static CellSource CellSourceOf(const BFBoardModel& board);
  // kCarpets: the board has carpets, so each cell asks whether it is open.
  template <bool kCarpets>
  bool CellStillHolds(const CellSource& from, int32_t x, int32_t y) const;
  template <bool kCarpets>
  bool RemakeChangedRowsWith();
  // The first grid cell of the board's window that no longer holds, row by row.
  template <bool kCarpets>
  bool FirstChangedCell(const CellSource& from, int32_t& x, int32_t& y) const;
  // With the source holding: makes again each row with a cell that no longer holds, noting its
  // changed cells for the search rows; false when every cell holds.
  bool RemakeChangedRows();
  // The row search's snapshot of grid row y: its keys, its records and its rows of bits; of its
  // cells from x0 to x1 (the others are kept) when given.
  void MakeSnapshotRow(int32_t y, int32_t x0 = 0, int32_t x1 = -1);
  // The board-wide sums of the rows made (source colours, overlay hits).
  void CombineSnapshotRows();
  // The swap directions of one snapshot cell worth a look, made on its first scan.
  void PrepareCell(int32_t x, int32_t y);
  // PrepareCell and the shape bits of every grid cell of the window.
  void PrepareWindow(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  // The first pass of FindPossibleMoves from the snapshot's rows: the candidates of each shape
  // of that pass, in row order, for the whole window at once, colour by colour; only the few
  // cells the rows cannot settle (a Joker colour, a web, a combination) are tried one by one.
  // False when the rows do not serve (a wide board, the extended swap): nothing is done then.
  // With anyOnly it lists nothing and only says in any whether the pass would find a move.
  bool FindCandidatesByRows(bool anyOnly, bool& any);
  // The shape bits of a candidate of the first pass, as MayFind of every shape.
  uint32_t CandidateShapes(int32_t x, int32_t y);
  // The row search's parts. MakeSearchRows makes what follows from the snapshot alone, once
  // for it: DirRows, the Combo rows, and in StaticFound the sources of a fixed colour without a
  // web whose swap makes a line of three or a square. After rows were made again it makes
  // again only the search rows and probes those rows reach.
  void MakeSearchRows();
  // MakeSearchRows for one snapshot row of the window, its words blank.
  void MakeSearchRow(int32_t py, uint64_t window);
  // Drops the probes that read a cell of ChangedCols.
  void DropChangedProbes();
  // The directions of DirRows at the grid cell, a bit each.
  uint32_t DirectionsByRows(int32_t x, int32_t y) const;
  // The combinations of Line2 at the cell, as TestCell finds them, read from the rows.
  bool CombineByRows(BFMatchPattern* pattern, int32_t x, int32_t y, bool stopAtFirst, bool noMark);
  // CandidateShapes of the row search: a superset of the shapes the cell finds.
  uint32_t CandidateShapesByRows(int32_t x, int32_t y);
  // The placements of the shape (a bit each) that match for the swap of a source of a Joker
  // colour or a web in direction i; false when the rows cannot tell.
  bool OddPlacements(int32_t x, int32_t y, size_t i, size_t shape, uint64_t& fits);
  // ScanCell of the row search, for a source of the rows (a grid cell of the window) whose block
  // the caller found able to match.
  bool ScanCellByRows(BFMatchPattern* pattern, int32_t x, int32_t y, bool stopAtFirst, bool noMark);
  // The window's cells that lie in a run of three or a square whose colours can agree on the
  // board as it stands, in row order with their marks. Blocks only become held during a scan,
  // so the marks made first cover every later look.
  // With kReset every block's turn flags are reset first (each just before it is read).
  // Without kMarks only the rows are made.
  template <bool kReset, bool kMarks = true>
  void MarkInPlaceRuns();
  // CollectMatchedCells from the marks just made.
  void CollectMarkedCells(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, std::vector<BoardCoord>& cells);
  // MatchAt of the in-place scan read from its rows: the index of the first placement of the
  // pattern that matches at the cell, -1 for none, -2 when the rows cannot tell. runsFirst: most
  // asks find none, so a pattern of lines first tries the runs through the cell. runsTell: the
  // pattern's placements are all the lines of that many cells through the anchor, so a run
  // tells, and the index is then that of some placement that matches.
  int32_t InPlacePlacement(size_t pattern, BoardCoord cell, BlockColor colour, bool webbed, bool runsFirst = false,
                           int32_t runsTell = 0) const;
  // The same marks cell by cell, for a board too wide for a row of bits.
  template <typename ColoursAt>
  void MarkInPlaceRunsByCell(int32_t x0, int32_t x1, int32_t y0, int32_t y1, ColoursAt&& coloursAt);
  // TestCell of the whole-board scans: the same groups in the same order, read from the
  // snapshot, with the directions that cannot form a line or a square skipped. Without
  // makeGroups (a probe whose results are cleared unread) a swap's match is only reported.
  bool ScanCell(BFMatchPattern* pattern, int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                bool stopAtFirst, bool noMark, bool makeGroups);
  // From the kinds of the two highest blocks the group moves and matches.
  int64_t ScoreGroup(const MatchGroup& group);
  bool SearchNear(NearMode mode, int32_t x, int32_t y, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  static bool IsSpecialMaking(const BFMatchPattern& p);
  bool AnyNewGroupHasRefilledBlock(size_t from) const;
  void RemoveFlagged();
  void Deduplicate(bool perDirection);
  // Deduplicate by direction in one pass, for groups whose swaps are all of side neighbours of
  // the grid with the target as origin; false (nothing done) for any other.
  bool KeepBestPerDirection();
  template <typename Visit>
  void ForEachOpenNeighbour(BoardCoord cell, Visit&& visit) const;

  BFBoardModel* m_Board = nullptr;
  std::vector<BoardCoord> m_CandidateCells;
  std::vector<MatchGroup*> m_Results;
  MatchGroup* m_LastFound = nullptr;
  std::vector<std::unique_ptr<BFMatchPattern>> m_Patterns;
  std::unique_ptr<Snapshot> m_Snapshot;
  bool m_UseExtendSwap = false;
};
