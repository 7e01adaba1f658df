#pragma once
// The board of one stage in play: W x H cells, each with its cell record and its block record
// (both lists indexed x + y * W), the lists the rules need to find gimmicks quickly, and the
// stage settings that drop and refill read. Pure model: no view is touched from here.
//
// Tall stages are played in rounds: only rows MinY .. MaxY - 1 (the window) are in play, and
// the window moves down one round at a time. Lookups by coordinate, index or uid never fail:
// off-grid positions, bad indices and unknown uids answer null, false, 0 or (-1, -1).
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_record_pools.h"
#include "game/rules/model/carpet_region.h"
#include "game/rules/model/fill_path_model.h"
#include "game/rules/model/railroad_path.h"

#include <memory>
#include <vector>

class BFBoardBlock;
class BFRandom;

class BFBoardModel {
 public:
  BFBoardModel();
  ~BFBoardModel();
  BFBoardModel(const BFBoardModel&) = delete;
  BFBoardModel& operator=(const BFBoardModel&) = delete;

  // --- size, window and stage settings ---
  int32_t Width() const { return m_Width; }
  int32_t Height() const { return m_Height; }
  // The window: columns MinX .. MaxX - 1 and rows MinY .. MaxY - 1 are in play.
  int32_t MinX() const { return m_MinX; }
  int32_t MinY() const { return m_MinY; }
  int32_t MaxX() const { return m_MaxX; }
  int32_t MaxY() const { return m_MaxY; }
  // Sets the window as given; the rounds move it with NextRound and ShiftWindow.
  void SetWindow(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
    m_MinX = minX;
    m_MaxX = maxX;
    m_MinY = minY;
    m_MaxY = maxY;
  }
  int32_t RowsPerRound() const { return m_RowsPerRound; }
  // The rows the line decreasers still hold back; the turn start sets it to the tracked count.
  int32_t LineDecreaserRows() const { return m_LineDecreaserRows; }
  void SetLineDecreaserRows(int32_t rows) { m_LineDecreaserRows = rows; }
  int32_t MissileEndLineOffset() const { return m_MissileEndLineOffset; }
  int32_t CheckDuck1x1InBoardCount() const { return m_CheckDuck1x1InBoardCount; }
  int32_t CheckBalloonInBoardCount() const { return m_CheckBalloonInBoardCount; }
  int32_t CheckRabbitCandyBoxInBoardCount() const { return m_CheckRabbitCandyBoxInBoardCount; }
  int32_t CheckCarpetBundleInBoardCount() const { return m_CheckCarpetBundleInBoardCount; }
  int32_t CheckFlowerpotInBoardCount() const { return m_CheckFlowerpotInBoardCount; }
  bool IsGenOverMissionBlockCount() const { return m_IsGenOverMissionBlockCount; }
  bool IsBubbleNotInitGen() const { return m_IsBubbleNotInitGen; }
  bool IsButterFlyNotInitGen() const { return m_IsButterFlyNotInitGen; }
  bool HasFallDirections() const { return m_HasFallDirections; }
  bool HasPortals() const { return m_HasPortals; }
  // The stage settings above are InitBoard's; a test or tool may change one afterwards.
  void SetRowsPerRound(int32_t rows) { m_RowsPerRound = rows; }
  void SetMissileEndLineOffset(int32_t offset) { m_MissileEndLineOffset = offset; }
  void SetCheckDuck1x1InBoardCount(int32_t count) { m_CheckDuck1x1InBoardCount = count; }
  void SetCheckBalloonInBoardCount(int32_t count) { m_CheckBalloonInBoardCount = count; }
  void SetCheckRabbitCandyBoxInBoardCount(int32_t count) { m_CheckRabbitCandyBoxInBoardCount = count; }
  void SetCheckCarpetBundleInBoardCount(int32_t count) { m_CheckCarpetBundleInBoardCount = count; }
  void SetIsGenOverMissionBlockCount(bool value) { m_IsGenOverMissionBlockCount = value; }
  void SetIsBubbleNotInitGen(bool value) { m_IsBubbleNotInitGen = value; }
  void SetIsButterFlyNotInitGen(bool value) { m_IsButterFlyNotInitGen = value; }
  void SetHasFallDirections(bool value) { m_HasFallDirections = value; }
  void SetHasPortals(bool value) { m_HasPortals = value; }

  // --- records (owned by the pools; these lists only point at them), indexed x + y * Width ---
  const std::vector<BFBoardBlock*>& Blocks() const { return m_Blocks; }
  const std::vector<BFBoardCell*>& Cells() const { return m_Cells; }
  // The block slots for the operations that move records by swapping slots in place (the step
  // down, the swap simulation): they keep every record at the position of its slot.
  BFBoardBlock** BlockSlots() { return m_Blocks.data(); }

  // --- life cycle ---
  // Builds a 9 x 20 grid of records in advance so the pools are warm; sizes stay 0.
  bool Init();
  bool InitBoard(int32_t width, int32_t height, int32_t missileEndLineOffset, int32_t checkDuck1x1InBoardCount,
                 int32_t checkBalloonInBoardCount, int32_t checkRabbitCandyBoxInBoardCount,
                 int32_t checkCarpetBundleInBoardCount, int32_t checkFlowerpotInBoardCount,
                 bool isGenOverMissionBlockCount, bool isBubbleNotInitGen, bool isButterFlyNotInitGen,
                 int32_t rowsPerRound, bool hasFallDirections, bool hasPortals);
  void CreateGrid(int32_t width, int32_t height);

  // --- grid access ---
  bool IsOnGrid(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
  // The lookups every rule makes many times a move; defined here so they inline.
  // A grid cell's index is already inside width x height: only the record count is checked.
  BFBoardBlock* GetBlock(int32_t x, int32_t y) const {
    if (!IsOnGrid(x, y)) return nullptr;
    const size_t i = static_cast<size_t>(IndexOf(x, y));
    return i < m_Blocks.size() ? m_Blocks[i] : nullptr;
  }
  BFBoardCell* GetCell(int32_t x, int32_t y) const {
    if (!IsOnGrid(x, y)) return nullptr;
    const size_t i = static_cast<size_t>(IndexOf(x, y));
    return i < m_Cells.size() ? m_Cells[i] : nullptr;
  }
  BFBoardCell* FindCell(int32_t x, int32_t y) const { return GetCell(x, y); }
  // Like GetCell, but row 0 and column 0 are never returned.
  BFBoardCell* GetCellInner(int32_t x, int32_t y) const;
  BFBoardBlock* GetBlockAt(int32_t i) const {
    return i < 0 || i >= m_Width * m_Height || i >= BlockCount() ? nullptr : m_Blocks[static_cast<size_t>(i)];
  }
  BFBoardCell* GetCellAt(int32_t i) const {
    return i < 0 || i >= m_Width * m_Height || i >= CellCount() ? nullptr : m_Cells[static_cast<size_t>(i)];
  }
  int32_t BlockCount() const { return static_cast<int32_t>(m_Blocks.size()); }
  int32_t CellCount() const { return static_cast<int32_t>(m_Cells.size()); }
  BFBoardBlock* FindBlockByUid(uint32_t uid) const;
  BoardCoord GetBlockPosByUid(uint32_t uid) const;
  bool SetBlock(int32_t x, int32_t y, BFBoardBlock* block);
  // Both positions must be on the grid; anything else is refused. Inline (board_model_inline.h):
  // the swap simulation swaps twice for every swap it tries.
  inline bool SwapBlocks(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  bool MoveIntoEmpty(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Removes a block: its record becomes an empty slot. False for null or an Empty block.
  bool MarkBlock(BFBoardBlock* block);

  // --- window and rounds ---
  bool IsInWindow(int32_t x, int32_t y) const { return m_MinX <= x && x < m_MaxX && m_MinY <= y && y < m_MaxY; }
  bool IsInCarpetRegion(int32_t x, int32_t y) const {
    for (const auto& r : m_CarpetRegions)
      if (r->Contains(x, y)) return true;
    return false;
  }
  bool IsOpenCell(int32_t x, int32_t y) const { return IsInWindow(x, y) && !IsInCarpetRegion(x, y); }
  int32_t PlayableMaxY() const;
  bool IsPlayableCell(int32_t x, int32_t y) const { return IsOpenCell(x, y) && y < PlayableMaxY(); }
  int32_t WindowHeight() const { return m_MaxY - m_MinY; }
  bool IsBelowWindow(BoardCoord coord) const { return coord.Y >= m_MaxY; }
  bool IsMultiRound() const { return m_RowsPerRound < m_Height; }
  void ClampWindowToRound();
  void NextRound();
  void NextRoundWindow() { NextRound(); }
  void ShiftWindow(int32_t n);

  // --- walls, fall chains and moves ---
  bool HasWalls(int32_t x, int32_t y, CellWallKind mask) const {
    const BFBoardCell* cell = GetCell(x, y);
    return cell != nullptr && HasWallBits(cell->Walls, mask);
  }
  // Only side neighbours have a wall between them, and a cell with itself counts as its own
  // right neighbour (BoardCoord::Distance of a cell to itself is 1).
  bool HasWallBetween(BoardCoord a, BoardCoord b) const {
    const int64_t dx = static_cast<int64_t>(a.X) - b.X, dy = static_cast<int64_t>(a.Y) - b.Y;
    if (dx * dx + dy * dy > 1) return false;
    if (dy == 0) return HasWalls(dx < 0 ? a.X : b.X, a.Y, CellWallKind::LeftRight);
    return HasWalls(a.X, dy < 0 ? a.Y : b.Y, CellWallKind::TopBottom);
  }
  BFBoardCell* GetNextCell(const BFBoardCell* cell) const;
  // Inline: every step-down pass follows it for every cell.
  BFBoardCell* GetNextFulldownCell(const BFBoardCell* cell) const {
    if (cell == nullptr) return nullptr;
    BFBoardCell* next = GetCell(cell->NextFulldownCoord.X, cell->NextFulldownCoord.Y);
    return next == cell ? nullptr : next;
  }
  // Will a block of the kind fall into (x, y)? Walks up the fall chain.
  bool HasKindUpstream(int32_t x, int32_t y, BlockKind kind) const;
  bool HasKindDownstream(int32_t x, int32_t y, BlockKind kind) const;
  bool IsPipeLinked(BoardCoord a, BoardCoord b) const;
  bool CanSwapInto(const BFBoardBlock* block, int32_t x, int32_t y) const;
  CellSupplyType GetSupplyType(int32_t x, int32_t y) const;

  // --- cell setup ---
  void SetCellWalls(int32_t x, int32_t y, CellWallKind walls);
  void SetCellSupply(int32_t x, int32_t y, CellSupplyType supplyType, SupplyImageType supplyImage);
  void AddBalloonGenerator(int32_t x, int32_t y, BalloonGenType type);
  int32_t BalloonGeneratorCount() const { return static_cast<int32_t>(m_BalloonGenerators.size()); }
  BFBoardCell* GetBalloonGenerator(int32_t i) const { return EntryOf(m_BalloonGenerators, i); }
  void ShuffleBalloonGenerators(BFRandom& random);

  // --- queries ---
  // Inline (board_model_inline.h), the layer asked first: the swap simulation asks it of every
  // cell it spreads to.
  inline bool IsJamCell(int32_t x, int32_t y) const;
  bool IsBlockOnJam(int32_t x, int32_t y) const;
  bool HasMissionCellInWindow() const;
  bool ContainsTarget(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                      CellLayerKind layer) const;
  bool IsFixedMissionTarget(BoardCoord coord, BlockColor colour, BlockKind kind, BlockPropKind prop,
                            BlockPropExtKind propExt, CellLayerKind layer) const;
  bool HasActiveGimmickBomb() const;
  bool HasActiveLineDecreaser() const;
  int32_t CountLineDecreasers() const;
  int32_t CountBalloonsInWindow() const;
  int32_t CountOpenBlocks(BlockColor colour, BlockKind kind) const;
  int32_t CountOpenCellsWithLayer(CellLayerKind layer) const;
  int32_t CountDuck2x2() const;
  BFBoardBlock* FindLowestKindBlock() const;
  void CollectBlocksInRect(int32_t x0, int32_t x1, int32_t y0, int32_t y1, std::vector<BFBoardBlock*>& list) const;
  void CollectRulerGroup(std::vector<BFBoardBlock*>& list, int32_t group) const;

  // --- per-gimmick lists (entry i is null outside the list) ---
  int32_t HeartRingBoxCount() const { return static_cast<int32_t>(m_HeartRingBoxes.size()); }
  BFBoardBlock* GetHeartRingBox(int32_t i) const { return EntryOf(m_HeartRingBoxes, i); }
  bool HasHeartRingBoxes() const { return !m_HeartRingBoxes.empty(); }
  int32_t IceBrickBoxCount() const { return static_cast<int32_t>(m_IceBrickBoxes.size()); }
  BFBoardBlock* GetIceBrickBox(int32_t i) const { return EntryOf(m_IceBrickBoxes, i); }
  bool HasIceBrickBoxes() const { return !m_IceBrickBoxes.empty(); }
  int32_t RabbitCandyBoxCount() const { return static_cast<int32_t>(m_RabbitCandyBoxes.size()); }
  BFBoardBlock* GetRabbitCandyBox(int32_t i) const { return EntryOf(m_RabbitCandyBoxes, i); }
  bool HasRabbitCandyBoxes() const { return !m_RabbitCandyBoxes.empty(); }
  int32_t OvenCount() const { return static_cast<int32_t>(m_Ovens.size()); }
  BFBoardBlock* GetOven(int32_t i) const { return EntryOf(m_Ovens, i); }
  bool HasOvens() const { return !m_Ovens.empty(); }
  void ClearOvens() { m_Ovens.clear(); }
  int32_t Light3x3Count() const { return static_cast<int32_t>(m_Lights.size()); }
  BFBoardBlock* GetLight3x3(int32_t i) const { return EntryOf(m_Lights, i); }
  bool HasLights3x3() const { return !m_Lights.empty(); }
  void RemoveLight3x3(const BFBoardBlock* block);
  int32_t TrackedGimmickCount() const { return static_cast<int32_t>(m_LineDecreasers.size()); }
  BFBoardBlock* GetTrackedGimmick(int32_t i) const { return EntryOf(m_LineDecreasers, i); }
  bool HasTrackedGimmicks() const { return !m_LineDecreasers.empty(); }
  void RemoveTrackedLineDecreaser(const BFBoardBlock* block);
  void ClearNewLineDecreasers() { m_NewLineDecreasers.clear(); }
  // The lists themselves, for the turn start that compares each with its copy from before.
  const std::vector<BFBoardBlock*>& HeartRingBoxes() const { return m_HeartRingBoxes; }
  const std::vector<BFBoardBlock*>& IceBrickBoxes() const { return m_IceBrickBoxes; }
  const std::vector<BFBoardBlock*>& RabbitCandyBoxes() const { return m_RabbitCandyBoxes; }
  const std::vector<BFBoardBlock*>& Ovens() const { return m_Ovens; }
  const std::vector<BFBoardBlock*>& Lights() const { return m_Lights; }
  const std::vector<BFBoardBlock*>& LineDecreasers() const { return m_LineDecreasers; }
  const std::vector<BFBoardBlock*>& NewLineDecreasers() const { return m_NewLineDecreasers; }

  // --- railroad paths, moving walks and carpet regions ---
  void AddRailroadPath(const std::vector<BoardCoord>& coords);
  int32_t RailroadPathCount() const { return static_cast<int32_t>(m_RailroadPaths.size()); }
  BFRailroadPath* GetRailroadPath(int32_t i) const;
  BFRailroadPath* FindRailroadPath(const BFBoardBlock* frog) const;
  BFRailroadPath* FindRailroadPathAt(int32_t x, int32_t y) const;
  bool AnyRailroadReady() const;
  void UpdateReadyRailroadPaths();
  void ClearReadyRailroadPaths();
  int32_t ReadyRailroadPathCount() const { return static_cast<int32_t>(m_ReadyRailroadPaths.size()); }
  BFRailroadPath* GetReadyRailroadPath(int32_t i) const { return EntryOf(m_ReadyRailroadPaths, i); }
  BFRailroadPath* LowestReadyRailroadPath() const;
  void AddFillPath(const std::vector<FillPathNode>& nodes);
  void ResetFillPaths();
  void AdvanceFillPaths();
  bool MoveFillPaths();
  bool HasFillPaths() const { return !m_FillPaths.empty(); }
  bool AddCarpetRegion(std::unique_ptr<BFCarpetRegion> region);
  bool HasCarpetRegions() const { return !m_CarpetRegions.empty(); }
  int32_t CarpetRegionCount() const { return static_cast<int32_t>(m_CarpetRegions.size()); }
  BFCarpetRegion* GetCarpetRegion(int32_t i) const;
  int32_t FindCarpetRegionIndex(BlockColor colour) const;
  bool CollectCarpetColor(BlockColor colour);

  // --- whole-board resets ---
  void ResetBlocks();
  void ResetTurnFlags();
  void ClearSwappedFlags();
  void ClearSkillTargets();
  void ClearGimmickTriggers();
  void ResetCellRefillState();
  void SetMarkOnOpenCells(bool value);
  // Bracket a trial drop and refill: the trial may reorder Blocks, the restore puts every
  // record back at its index and position.
  void SaveBlockLayout();
  void RestoreBlockLayout();
  void ClearGimmickLists();
  void ClearAll() { ClearGimmickLists(); }
  void RebuildGimmickLists();
  void CollectNewLineDecreasers();

  // --- record pools (read by tests and diagnostics) ---
  const BFBoardBlockGroup& BlockPool() const { return m_BlockPool; }
  const BFBoardCellGroup& CellPool() const { return m_CellPool; }

 private:
  template <typename T>
  static T* EntryOf(const std::vector<T*>& list, int32_t i) {
    return (i < 0 || i >= static_cast<int32_t>(list.size())) ? nullptr : list[static_cast<size_t>(i)];
  }
  int32_t IndexOf(int32_t x, int32_t y) const { return x + y * m_Width; }
  // Next cell of an upstream walk: through a portal into its Src, else along the fall chain.
  BoardCoord UpstreamOf(const BFBoardCell* cell) const;
  bool KindMatches(const BFBoardBlock* block, BlockKind kind) const;

  int32_t m_Width = 0;
  int32_t m_Height = 0;
  int32_t m_MinX = 0;
  int32_t m_MinY = 0;
  int32_t m_MaxX = 0;
  int32_t m_MaxY = 0;
  int32_t m_RowsPerRound = 0;
  int32_t m_LineDecreaserRows = 0;
  int32_t m_MissileEndLineOffset = 0;
  int32_t m_CheckDuck1x1InBoardCount = 0;
  int32_t m_CheckBalloonInBoardCount = 0;
  int32_t m_CheckRabbitCandyBoxInBoardCount = 0;
  int32_t m_CheckCarpetBundleInBoardCount = 0;
  int32_t m_CheckFlowerpotInBoardCount = 0;
  bool m_IsGenOverMissionBlockCount = false;
  bool m_IsBubbleNotInitGen = false;
  bool m_IsButterFlyNotInitGen = false;
  bool m_HasFallDirections = false;
  bool m_HasPortals = false;

  std::vector<BFBoardBlock*> m_Blocks;
  std::vector<BFBoardBlock*> m_SavedBlocks;
  std::vector<BFBoardCell*> m_Cells;
  std::vector<BFBoardCell*> m_BalloonGenerators;
  std::vector<BFBoardBlock*> m_HeartRingBoxes;
  std::vector<BFBoardBlock*> m_IceBrickBoxes;
  std::vector<BFBoardBlock*> m_RabbitCandyBoxes;
  std::vector<BFBoardBlock*> m_LineDecreasers;
  std::vector<BFBoardBlock*> m_NewLineDecreasers;
  std::vector<BFBoardBlock*> m_Ovens;
  std::vector<BFBoardBlock*> m_Lights;
  std::vector<std::unique_ptr<BFRailroadPath>> m_RailroadPaths;
  std::vector<BFRailroadPath*> m_ReadyRailroadPaths;
  std::vector<std::unique_ptr<BFFillPathModel>> m_FillPaths;
  std::vector<std::unique_ptr<BFCarpetRegion>> m_CarpetRegions;

  BFBoardBlockGroup m_BlockPool;
  BFBoardCellGroup m_CellPool;
  // BFBoardBlock::SwapMarkCount at the last ClearSwappedFlags; none yet at first.
  uint64_t m_SwapMarksCleared = UINT64_MAX;
};
