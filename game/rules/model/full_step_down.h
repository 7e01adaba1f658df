#pragma once
// Settling of the board after blocks were removed ("fulldown"): blocks fall along the fall
// paths of their cells, slide diagonally where nothing can fall straight, jump through
// portals, pass through pipes, and supply cells make new blocks. The work runs in passes; one
// pass moves every block at most one cell and the pass number is the time step of every fall
// step recorded on the moving blocks, so afterwards each block holds its complete timed path
// for the presentation. The caller hands those paths on; nothing here waits for a view.
//
// Works on the board, supply and fall topology of one BFStepDownSystem. All randomness (the
// column order of the refill and the supply draws) comes from its seeded generator; a dry run
// draws nothing and leaves the board as it was.
#include "game/data/board_types.h"
#include "game/rules/model/stage_map_data.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/model/step_down_system.h"

#include <cstdint>
#include <string>
#include <vector>

class BFBoardBlock;
class BFBoardCell;
class BFBoardModel;
class BFGamePropertyData;
class BFStepDownSystem;

class BFFullStepDown {
 public:
  static constexpr int32_t MaxPasses = 1000;
  static constexpr int32_t MaxSeparationRepeats = 100;

  explicit BFFullStepDown(BFStepDownSystem& system);
  BFFullStepDown(const BFFullStepDown&) = delete;
  BFFullStepDown& operator=(const BFFullStepDown&) = delete;

  BFStepDownSystem& System;
  // Field uid, moves used and stage uid for the give-up event and the pipe diagnostic.
  const BFStagePlayState* PlayState = nullptr;
  // Receives the pipe diagnostic in m_StageEditorErrorString.
  BFGamePropertyData* Properties = nullptr;
  // Part of the pipe diagnostic. It identifies the player: it stays in memory and is never
  // logged or sent to analytics.
  std::string PlayerAccountId;

  // Scratch of the pipe-mode post-processing.
  std::vector<BFBoardBlock*> FallenBlocks;

  // --- operations ---
  // Settles the board; true when anything moved or was generated.
  bool FullStepDown();
  // The stage has pipe cells: they hold empty records during a step down.
  void EnableEmptyFill();
  // Dummy supply on and the block list put aside; the step down after it changes nothing for good.
  void BeginDryRun();
  // FullStepDown that leaves the side preference of the slides as it was.
  bool DryRunFullStepDown();
  // Every record back at its place with its content; dummy supply off.
  void EndDryRun();

  // --- parts of a step down (used by the operations above; open for tests and tools) ---
  // Walks every fall chain from its start, one ring of cells at a time.
  bool RunPass(int32_t pass);
  // Processes the cell, and with walkChain its source, the source's source and so on.
  bool StepDownFrom(int32_t pass, int32_t x, int32_t y, bool onlyVisited, bool walkChain);
  // Fills the empty supply cells from the supply; true when a block was made.
  bool SpawnNewBlocks(int32_t pass, bool movedThisPass);
  // How many empty cells lead from p up to what will fill them; -1 when nothing will.
  int32_t MeasureHoleRun(BoardCoord p, BoardCoord exit = BoardCoord::None());
  // One round of moving apart pipe-mode paths that would show two blocks in one cell.
  bool SeparatePaths(int32_t lastEnd);
  static int32_t RemainingWait(int32_t last, int32_t start, int32_t count);

  // Passes run by the last step down (tests and diagnostics).
  int32_t LastPassCount() const { return m_LastPassCount; }

 private:
  // The record lists of the board as one operation finds them: a step down swaps records
  // but never adds or drops one, so their storage and the grid size hold until it ends.
  struct GridView {
    BFBoardBlock** Blocks = nullptr;
    BFBoardCell* const* Cells = nullptr;
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t BlockCount = 0;
    uint32_t CellCount = 0;
    // The lesser of the two counts: an index below it has both a block slot and a cell slot.
    uint32_t SharedCount = 0;
    // The system's pipe mode, which only a stage's setup changes.
    bool Pipes = false;
  };

  BFBoardModel& Board() const;
  // Both answer what the board's GetBlock and GetCell answer, from the view.
  BFBoardBlock* BlockAt(int32_t x, int32_t y) const {
    if (static_cast<uint32_t>(x) >= m_View.Width || static_cast<uint32_t>(y) >= m_View.Height) return nullptr;
    const uint32_t i = static_cast<uint32_t>(x) + static_cast<uint32_t>(y) * m_View.Width;
    return i < m_View.BlockCount ? m_View.Blocks[i] : nullptr;
  }
  BFBoardCell* CellAt(int32_t x, int32_t y) const {
    if (static_cast<uint32_t>(x) >= m_View.Width || static_cast<uint32_t>(y) >= m_View.Height) return nullptr;
    const uint32_t i = static_cast<uint32_t>(x) + static_cast<uint32_t>(y) * m_View.Width;
    return i < m_View.CellCount ? m_View.Cells[i] : nullptr;
  }
  BFBoardCell* NextCell(const BFBoardCell* cell) const {
    BFBoardCell* next = CellAt(cell->NextFulldownCoord.X, cell->NextFulldownCoord.Y);
    return next == cell ? nullptr : next;
  }
  // Reads the view and the supply rows afresh for the operation it brackets, unless an
  // operation around it holds them already.
  class ViewScope {
   public:
    explicit ViewScope(BFFullStepDown& owner);
    // The caller has read the view and the supply rows itself.
    struct Ready {};
    ViewScope(BFFullStepDown& owner, Ready);
    ~ViewScope() { m_Owner.m_Settling = m_Was; }
    ViewScope(const ViewScope&) = delete;
    ViewScope& operator=(const ViewScope&) = delete;

   private:
    BFFullStepDown& m_Owner;
    bool m_Was;
  };
  void RefreshView();
  // The view alone, without the supply rows.
  void SetView();
  bool StepDownChain(int32_t pass, const BFBoardCell* cell, bool onlyVisited, bool walkChain);
  bool StepDownAt(int32_t pass, const BFBoardCell* cell, BFBoardBlock* record, bool onlyVisited);
  // StepDownAt without pipes of the cell at grid index at, whose source is at from with sourceCell
  // on it; from is NoSource when the full rules must find the source.
  static constexpr uint32_t NoSource = UINT32_MAX;
  bool StepDownPlain(int32_t pass, const BFBoardCell* cell, BFBoardBlock* record, bool onlyVisited, uint32_t at,
                     uint32_t from, const BFBoardCell* sourceCell);
  // StepDownAt of a plain hole whose source, on a plain cell, is an empty slot.
  [[gnu::noinline]] bool StepDownBelowHole(int32_t pass, const BFBoardCell* cell, BFBoardBlock* record,
                                           const BFBoardCell* sourceCell, uint32_t at);
  // StepDownAt for every case; out of line, so the straight fall's path keeps few registers.
  [[gnu::noinline]] bool StepDownByRules(int32_t pass, const BFBoardCell* cell, BFBoardBlock* record, bool onlyVisited);
  bool SpawnInRows(int32_t pass, bool movedThisPass);
  void ClearPassFlags();
  void SetPipeColours(BlockColor colour);
  // steps (when given) receives how many cells of p's own chain the walk read, or -1 when the
  // answer is not one step longer than that of the next cell up (a portal, or the cycle guard).
  // stop (when given) receives the cell where that walk of p's own chain stopped, and the empty
  // slots it passed are marked pending (MarkPending).
  int32_t MeasureHoleRun(BoardCoord p, BoardCoord exit, int32_t& budget, int32_t* steps = nullptr,
                         const BFBoardCell** stop = nullptr);
  // MeasureHoleRun, inline where the run marks ask it.
  // With source, the caller vouches for p's own step (see StepDownBelowHole).
  int32_t MeasureHoleRunInline(BoardCoord p, BoardCoord exit, int32_t& budget, int32_t* steps, const BFBoardCell** stop,
                               BFBoardBlock* holeRecord = nullptr, const BFBoardCell* source = nullptr,
                               uint32_t from = 0);
  bool MarkRunPending(int32_t pass, BoardCoord p);
  // MarkRunPending of the cell, with its grid index and, when the memo is used, the next cell
  // up (null at a supply cell or the chain's end).
  // With holeRecord, the caller vouches that it is the cell's record, an empty slot on a cell that
  // fills, with no wall, portal or supply, and that next, at index from, is the cell's source.
  bool MarkRunPending(int32_t pass, const BFBoardCell* cell, uint32_t at, bool useMemo, const BFBoardCell* next,
                      BFBoardBlock* holeRecord = nullptr, uint32_t from = 0);
  // No record on the chain from cell up to its supply cell changed since gen.
  bool ChainUnchangedSince(const BFBoardCell* cell, uint32_t gen) const;
  void NoteChanged(int32_t x, int32_t y) {
    if (static_cast<uint32_t>(x) >= m_View.Width || static_cast<uint32_t>(y) >= m_View.Height) return;
    const uint32_t i = static_cast<uint32_t>(x) + static_cast<uint32_t>(y) * m_View.Width;
    if (i < m_CellGen.size()) m_CellGen[i] = ++m_Gen;
  }
  // NoteChanged of two grid indices at once: both take the same count, which every earlier
  // count is below and no later one reaches.
  void NoteChangedPair(uint32_t a, uint32_t b) {
    const uint32_t gen = ++m_Gen;
    const auto n = static_cast<uint32_t>(m_CellGen.size());
    uint32_t* gens = m_CellGen.data();
    if (a < n) gens[a] = gen;
    if (b < n) gens[b] = gen;
  }
  bool TryMultiCellDrop(int32_t pass, BoardCoord h, BFBoardBlock* holeRecord);
  bool TrySlide(int32_t pass, BoardCoord h, int32_t side, bool& hole);
  bool PortalRuleAllows(BoardCoord h, BoardCoord c) const;
  void RecordMove(int32_t pass, BFBoardBlock* mover, BoardCoord from, const BFBoardCell* fromCell, BoardCoord to,
                  BoardDirection toDirection, const BFBoardBlock* holeValues, BFBoardBlock* vacated, bool throughPortal,
                  FallStepPipeKind pipeKind);
  void NotePipeWait(int32_t pass, const BFBoardCell* p);
  void ReservePipeAbove(const BFBoardCell* p);
  void ReleasePipeAt(const BFBoardCell* a);
  void WritePipeDiagnostic(BoardCoord cell);
  void SeparateAllPaths();
  static void SetTickAt(BFBoardBlock* block, int32_t t);
  static bool Postpone(BFBoardBlock* block, int32_t t);

  int32_t m_LastPassCount = 0;
  // A block's FillPending was set since ClearPassFlags last cleared them.
  bool m_FillPendingMarked = true;
  // The records MarkRunPending marked since the last clear (each once).
  std::vector<BFBoardBlock*> m_Marked;
  // Sets the empty slot's FillPending, listing it in m_Marked when it was clear.
  void MarkPending(BFBoardBlock* block);
  // Zeros for the sweep's source comparison when there is no kept walk to compare with.
  std::vector<uint64_t> m_NoSources;
  GridView m_View;
  // Rows holding a supply cell, bottom row first: only they can take a new block.
  std::vector<int32_t> m_SupplyRows;
  // Inside FullStepDown: the view and the supply rows are current.
  bool m_Settling = false;
  // Counts RefreshView calls: what was noted under an earlier view is stale.
  uint32_t m_Serial = 0;
  // A change counter, and per cell the count of the last change of the record standing there.
  uint32_t m_Gen = 0;
  std::vector<uint32_t> m_CellGen;
  // What MarkRunPending found for a cell, kept at the next cell up its chain: a pass visits a
  // column's holes from the bottom up, and while nothing on the chain above changes, the
  // next hole's run is one shorter and its cells up to the supply are marked already.
  struct RunMemo {
    uint32_t Serial = 0;
    int32_t Pass = -1;
    uint32_t Gen = 0;
    int32_t Measure = -1;
    int32_t Steps = -1;
    bool Marked = false;
  };
  std::vector<RunMemo> m_RunMemos;
  // The walk of the chains for the passes of one step down: nothing in a step down changes
  // the chains, so it is checked once, not once per pass. Null outside FullStepDown.
  const std::vector<BFStepDownSystem::WalkStep>* m_Walk = nullptr;
  // The walk's steps a pass without pipes visits: those on this grid and above MaxY, each with
  // its cell, and the grid index of the cell's source with the cell there (NoSource when the
  // straight fall's path cannot take it: off the grid or the shared count, or the cell itself).
  // Made again when the walk, the grid or the record lists change; the walk's sources are the
  // cells' sources for every step down it is used in.
  // The slot list ends on one more slot, whose record (of no view) is always an empty slot: the
  // skip of filled slots needs no count of its own.
  struct PassSlot {
    // Where the view keeps the cell's record.
    BFBoardBlock* const* Record = nullptr;
    const BFBoardCell* Cell = nullptr;
    const BFBoardCell* SourceCell = nullptr;
    uint32_t Index = 0;
    uint32_t From = NoSource;
  };
  struct PassSlotKey {
    uint32_t WalkVersion = 0;
    BFBoardBlock* const* Blocks = nullptr;
    const BFBoardCell* const* Cells = nullptr;
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t BlockCount = 0;
    uint32_t CellCount = 0;
    int32_t MaxY = 0;
    bool operator==(const PassSlotKey&) const = default;
  };
  void MakePassSlots();
  std::vector<PassSlot> m_PassSlots;
  // Made with the pass slots, per grid index of a cell: the index of the next cell up its chain,
  // or NoSource where the chain ends (a source off the grid or past the cells, missing, or the
  // cell itself).
  std::vector<uint32_t> m_UpIndex;
  // The grid index of the source of the cell at grid index at, for the straight fall's path:
  // NoSource off the grid or past the count both lists share, with no cell there, or the cell
  // itself.
  uint32_t SourceIndexOf(const BFBoardCell* cell, uint32_t at) const {
    const auto sx = static_cast<uint32_t>(cell->NextFulldownCoord.X);
    const auto sy = static_cast<uint32_t>(cell->NextFulldownCoord.Y);
    if (sx >= m_View.Width || sy >= m_View.Height) return NoSource;
    const uint32_t from = sx + sy * m_View.Width;
    return from < m_View.SharedCount && from != at && m_View.Cells[from] != nullptr ? from : NoSource;
  }
  // The next cell up from the cell at grid index i: from m_UpIndex while the pass slots hold.
  uint32_t UpIndexOf(const uint32_t* up, const BFBoardCell* cell, uint32_t i) const {
    if (up != nullptr) return up[i];
    const auto nx = static_cast<uint32_t>(cell->NextFulldownCoord.X);
    const auto ny = static_cast<uint32_t>(cell->NextFulldownCoord.Y);
    if (nx >= m_View.Width || ny >= m_View.Height) return NoSource;
    const uint32_t j = nx + ny * m_View.Width;
    return j < m_View.CellCount && m_View.Cells[j] != nullptr && m_View.Cells[j] != cell ? j : NoSource;
  }
  PassSlotKey m_PassSlotKey;
  // Inside FullStepDown without pipes: m_PassSlots holds for its passes.
  bool m_UsePassSlots = false;
  // Inside FullStepDown without pipes: how many records are empty slots (a pass without one
  // has nothing to fill and skips the walk).
  bool m_CountingEmpties = false;
  int32_t m_EmptySlots = 0;
};
