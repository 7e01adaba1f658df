#pragma once
// The board of one stage in play: W x H cells, each with its cell record and its block record
// (both lists indexed x + y * W), the lists the rules need to find gimmicks quickly, and the
// stage settings that drop and refill read. Pure model: no view is touched from here.
//
// Tall stages are played in rounds: only rows MinY .. MaxY - 1 (the window) are in play, and
// the window moves down one round at a time. Lookups by coordinate, index or uid never fail:
// off-grid positions, bad indices and unknown uids answer null, false, 0 or (-1, -1).
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_record_pools.h"
#include "game/rules/model/carpet_region.h"
#include "game/rules/model/fill_path_model.h"
#include "game/rules/model/railroad_path.h"

#include <memory>
#include <vector>

class BFRandom;

class BFBoardModel {
 public:
  BFBoardModel();
  ~BFBoardModel();
  BFBoardModel(const BFBoardModel&) = delete;
  BFBoardModel& operator=(const BFBoardModel&) = delete;

  // --- fields ---
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t MinX = 0;
  int32_t MinY = 0;
  int32_t MaxX = 0;
  int32_t MaxY = 0;
  int32_t RowsPerRound = 0;
  int32_t LineDecreaserRows = 0;
  int32_t MissileEndLineOffset = 0;
  int32_t CheckDuck1x1InBoardCount = 0;
  int32_t CheckBalloonInBoardCount = 0;
  int32_t CheckRabbitCandyBoxInBoardCount = 0;
  int32_t CheckCarpetBundleInBoardCount = 0;
  int32_t CheckFlowerpotInBoardCount = 0;
  bool IsGenOverMissionBlockCount = false;
  bool IsBubbleNotInitGen = false;
  bool IsButterFlyNotInitGen = false;
  bool HasFallDirections = false;
  bool HasPortals = false;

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
  bool IsOnGrid(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
  // The lookups every rule makes many times a move; defined here so they inline.
  // A grid cell's index is already inside width x height: only the record count is checked.
  BFBoardBlock* GetBlock(int32_t x, int32_t y) const {
    if (!IsOnGrid(x, y)) return nullptr;
    const size_t i = static_cast<size_t>(IndexOf(x, y));
    return i < Blocks.size() ? Blocks[i] : nullptr;
  }
  BFBoardCell* GetCell(int32_t x, int32_t y) const {
    if (!IsOnGrid(x, y)) return nullptr;
    const size_t i = static_cast<size_t>(IndexOf(x, y));
    return i < Cells.size() ? Cells[i] : nullptr;
  }
  BFBoardCell* FindCell(int32_t x, int32_t y) const { return GetCell(x, y); }
  // Like GetCell, but row 0 and column 0 are never returned.
  BFBoardCell* GetCellInner(int32_t x, int32_t y) const;
  BFBoardBlock* GetBlockAt(int32_t i) const {
    return i < 0 || i >= Width * Height || i >= BlockCount() ? nullptr : Blocks[static_cast<size_t>(i)];
  }
  BFBoardCell* GetCellAt(int32_t i) const {
    return i < 0 || i >= Width * Height || i >= CellCount() ? nullptr : Cells[static_cast<size_t>(i)];
  }
  int32_t BlockCount() const { return static_cast<int32_t>(Blocks.size()); }
  int32_t CellCount() const { return static_cast<int32_t>(Cells.size()); }
  BFBoardBlock* FindBlockByUid(uint32_t uid) const;
  BoardCoord GetBlockPosByUid(uint32_t uid) const;
  bool SetBlock(int32_t x, int32_t y, BFBoardBlock* block);
  // Both positions must be on the grid; anything else is refused. Inline: the move search swaps
  // twice for every group it tries.
  bool SwapBlocks(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    BFBoardBlock* a = GetBlock(x1, y1);
    BFBoardBlock* b = GetBlock(x2, y2);
    if (a == nullptr || b == nullptr) return false;
    Blocks[static_cast<size_t>(IndexOf(x1, y1))] = b;
    Blocks[static_cast<size_t>(IndexOf(x2, y2))] = a;
    b->SetPosition(x1, y1);
    a->SetPosition(x2, y2);
    return true;
  }
  bool MoveIntoEmpty(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Removes a block: its record becomes an empty slot. False for null or an Empty block.
  bool MarkBlock(BFBoardBlock* block);

  // --- window and rounds ---
  bool IsInWindow(int32_t x, int32_t y) const { return MinX <= x && x < MaxX && MinY <= y && y < MaxY; }
  bool IsInCarpetRegion(int32_t x, int32_t y) const {
    for (const auto& r : CarpetRegions)
      if (r->Contains(x, y)) return true;
    return false;
  }
  bool IsOpenCell(int32_t x, int32_t y) const { return IsInWindow(x, y) && !IsInCarpetRegion(x, y); }
  int32_t PlayableMaxY() const;
  bool IsPlayableCell(int32_t x, int32_t y) const { return IsOpenCell(x, y) && y < PlayableMaxY(); }
  int32_t WindowHeight() const { return MaxY - MinY; }
  bool IsBelowWindow(BoardCoord coord) const { return coord.Y >= MaxY; }
  bool IsMultiRound() const { return RowsPerRound < Height; }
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
  int32_t BalloonGeneratorCount() const { return static_cast<int32_t>(BalloonGenerators.size()); }
  BFBoardCell* GetBalloonGenerator(int32_t i) const { return EntryOf(BalloonGenerators, i); }
  void ShuffleBalloonGenerators(BFRandom& random);

  // --- queries ---
  // Inline, the layer asked first: the swap simulation asks it of every cell it spreads to.
  bool IsJamCell(int32_t x, int32_t y) const {
    const BFBoardBlock* block = GetBlock(x, y);
    const BFBoardCell* cell = GetCell(x, y);
    return block != nullptr && cell != nullptr && cell->Layer == CellLayerKind::Jam && block->CanCarryJam();
  }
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
  int32_t HeartRingBoxCount() const { return static_cast<int32_t>(HeartRingBoxes.size()); }
  BFBoardBlock* GetHeartRingBox(int32_t i) const { return EntryOf(HeartRingBoxes, i); }
  bool HasHeartRingBoxes() const { return !HeartRingBoxes.empty(); }
  int32_t IceBrickBoxCount() const { return static_cast<int32_t>(IceBrickBoxes.size()); }
  BFBoardBlock* GetIceBrickBox(int32_t i) const { return EntryOf(IceBrickBoxes, i); }
  bool HasIceBrickBoxes() const { return !IceBrickBoxes.empty(); }
  int32_t RabbitCandyBoxCount() const { return static_cast<int32_t>(RabbitCandyBoxes.size()); }
  BFBoardBlock* GetRabbitCandyBox(int32_t i) const { return EntryOf(RabbitCandyBoxes, i); }
  bool HasRabbitCandyBoxes() const { return !RabbitCandyBoxes.empty(); }
  int32_t OvenCount() const { return static_cast<int32_t>(Ovens.size()); }
  BFBoardBlock* GetOven(int32_t i) const { return EntryOf(Ovens, i); }
  bool HasOvens() const { return !Ovens.empty(); }
  void ClearOvens() { Ovens.clear(); }
  int32_t Light3x3Count() const { return static_cast<int32_t>(Lights.size()); }
  BFBoardBlock* GetLight3x3(int32_t i) const { return EntryOf(Lights, i); }
  bool HasLights3x3() const { return !Lights.empty(); }
  void RemoveLight3x3(const BFBoardBlock* block);
  int32_t TrackedGimmickCount() const { return static_cast<int32_t>(LineDecreasers.size()); }
  BFBoardBlock* GetTrackedGimmick(int32_t i) const { return EntryOf(LineDecreasers, i); }
  bool HasTrackedGimmicks() const { return !LineDecreasers.empty(); }
  void RemoveTrackedLineDecreaser(const BFBoardBlock* block);
  void ClearNewLineDecreasers() { NewLineDecreasers.clear(); }

  // --- railroad paths, moving walks and carpet regions ---
  void AddRailroadPath(const std::vector<BoardCoord>& coords);
  int32_t RailroadPathCount() const { return static_cast<int32_t>(RailroadPaths.size()); }
  BFRailroadPath* GetRailroadPath(int32_t i) const;
  BFRailroadPath* FindRailroadPath(const BFBoardBlock* frog) const;
  BFRailroadPath* FindRailroadPathAt(int32_t x, int32_t y) const;
  bool AnyRailroadReady() const;
  void UpdateReadyRailroadPaths();
  void ClearReadyRailroadPaths();
  int32_t ReadyRailroadPathCount() const { return static_cast<int32_t>(ReadyRailroadPaths.size()); }
  BFRailroadPath* GetReadyRailroadPath(int32_t i) const { return EntryOf(ReadyRailroadPaths, i); }
  BFRailroadPath* LowestReadyRailroadPath() const;
  void AddFillPath(const std::vector<FillPathNode>& nodes);
  void ResetFillPaths();
  void AdvanceFillPaths();
  bool MoveFillPaths();
  bool HasFillPaths() const { return !FillPaths.empty(); }
  bool AddCarpetRegion(std::unique_ptr<BFCarpetRegion> region);
  bool HasCarpetRegions() const { return !CarpetRegions.empty(); }
  int32_t CarpetRegionCount() const { return static_cast<int32_t>(CarpetRegions.size()); }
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

  // Records are owned by the pools; these lists only point at them.
  std::vector<BFBoardBlock*> Blocks;
  std::vector<BFBoardBlock*> SavedBlocks;
  std::vector<BFBoardCell*> Cells;
  std::vector<BFBoardCell*> BalloonGenerators;
  std::vector<BFBoardBlock*> HeartRingBoxes;
  std::vector<BFBoardBlock*> IceBrickBoxes;
  std::vector<BFBoardBlock*> RabbitCandyBoxes;
  std::vector<BFBoardBlock*> LineDecreasers;
  std::vector<BFBoardBlock*> NewLineDecreasers;
  std::vector<BFBoardBlock*> Ovens;
  std::vector<BFBoardBlock*> Lights;
  std::vector<std::unique_ptr<BFRailroadPath>> RailroadPaths;
  std::vector<BFRailroadPath*> ReadyRailroadPaths;
  std::vector<std::unique_ptr<BFFillPathModel>> FillPaths;
  std::vector<std::unique_ptr<BFCarpetRegion>> CarpetRegions;

 private:
  template <typename T>
  static T* EntryOf(const std::vector<T*>& list, int32_t i) {
    return (i < 0 || i >= static_cast<int32_t>(list.size())) ? nullptr : list[static_cast<size_t>(i)];
  }
  int32_t IndexOf(int32_t x, int32_t y) const { return x + y * Width; }
  // Next cell of an upstream walk: through a portal into its Src, else along the fall chain.
  BoardCoord UpstreamOf(const BFBoardCell* cell) const;
  bool KindMatches(const BFBoardBlock* block, BlockKind kind) const;

  BFBoardBlockGroup m_BlockPool;
  BFBoardCellGroup m_CellPool;
  // BFBoardBlock::SwapMarkCount at the last ClearSwappedFlags; none yet at first.
  uint64_t m_SwapMarksCleared = UINT64_MAX;
};
