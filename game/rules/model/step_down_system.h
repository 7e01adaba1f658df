#pragma once
// Drop and refill of one board ("fulldown"): the fall topology of the cells and the supply of
// new blocks. One instance per board, made with it. All randomness comes from the stage's
// seeded generator, and every operation below draws a fixed number of values from it, so a
// stage replays identically from its seed.
#include "game/rules/model/block_supply.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_map_data.h"
#include "game/rules/model/stage_play_state.h"

#include <cstdint>
#include <memory>
#include <vector>

class BFBoardBlock;
class BFBoardCell;
class BFBoardModel;
class BFGamePropertyData;
class BFRandom;

class BFStepDownSystem {
 public:
  BFStepDownSystem();
  ~BFStepDownSystem();
  BFStepDownSystem(const BFStepDownSystem&) = delete;
  BFStepDownSystem& operator=(const BFStepDownSystem&) = delete;

  // --- references ---
  BFBoardModel* Board = nullptr;
  BFRandom* Random = nullptr;
  BFStagePlayState* PlayState = nullptr;
  // Tuning read by the re-roll shuffle; without it the asset's default count is used.
  const BFGamePropertyData* Properties = nullptr;

  // --- supply state ---
  std::vector<std::unique_ptr<BFBlockSupplyTable>> SupplyTables;
  std::vector<const BlockSupplyRule*> Candidates;
  std::vector<std::unique_ptr<BlockSupplyRule>> RandomChangeRules;
  float RandomChangeTotalWeight = 0.0f;
  // First in, first out: rules before SupplyQueueHead have been handed out and stay owned
  // here until the next stage, so a rule handed out remains valid.
  std::vector<std::unique_ptr<BlockSupplyRule>> SupplyQueue;
  size_t SupplyQueueHead = 0;
  std::vector<BlockColor> SupplyColors;
  std::unique_ptr<BlockSupplyRule> DummyRule;
  bool DummySupplyOn = false;
  bool ShuffleSpawnOrder = false;

  // --- fall topology ---
  std::vector<BFBoardCell*> ChainStarts;
  std::vector<BFBoardCell*> Frontier;
  std::vector<BFBoardCell*> NextFrontier;

  // --- state of the full step down, reset with the stage ---
  bool SlidePlusSideFirst = true;
  bool PipeMode = false;
  std::vector<int32_t> SpawnColumnOrder;
  std::vector<BFBoardBlock*> SavedEmptyBlocks;
  std::vector<BFBoardBlock*> SavedUnusableBlocks;

  // --- life cycle ---
  // False (nothing stored) without a board.
  bool Init(BFBoardModel* board, BFRandom* random, BFStagePlayState* playState,
            const BFGamePropertyData* properties = nullptr);
  void ResetForStage();
  void Release();

  // --- supply tables and rules ---
  BFBlockSupplyTable* CreateSupplyTable(BlockSupplyMode mode, int32_t x, int32_t y);
  // A Global table matches any cell.
  BFBlockSupplyTable* FindSupplyTable(BlockSupplyMode mode, int32_t x, int32_t y) const;
  bool AddGlobalSupplyRule(BlockColor color, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                           int32_t gimmickHP, int32_t propHP, int32_t propExtHP, float weight, int32_t value01,
                           int32_t value02, int32_t value03);
  bool EnqueueSupply(BlockColor color, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt, int32_t gimmickHP,
                     int32_t propHP, int32_t propExtHP, int32_t value01, int32_t value02, int32_t value03);
  int32_t SupplyQueueCount() const { return static_cast<int32_t>(SupplyQueue.size() - SupplyQueueHead); }
  void AddSupplyColor(BlockColor color) { SupplyColors.push_back(color); }
  void MarkSupplyDirty() { ShuffleSpawnOrder = true; }
  void FinishSupplySetup();
  // Resets the supply and loads the stage's rules: the Global table, the random-change rules,
  // the queue, then the Manual tables. Loading of the supply cells stops at the first Manual
  // cell without rules (stage data and replays rely on which tables exist); that is logged.
  void LoadStageSupply(const BFStageMapData& map, bool hasFallDirections);

  // --- draws ---
  // One draw; Red without a draw when no colour is listed.
  BlockColor PickSupplyColor();
  // Fills Candidates with the rules of the table that may make a block at (x, y) now. No draws.
  void CollectSupplyCandidates(int32_t x, int32_t y, const BFBlockSupplyTable& table, bool requireMissionRoom);
  // One draw: the first rule whose running weight sum reaches a value uniform in [0, total).
  const BlockSupplyRule* PickWeightedRule(const std::vector<const BlockSupplyRule*>& list, float total);
  // One draw when the table leaves a candidate, none otherwise.
  const BlockSupplyRule* DrawFromTable(BlockSupplyMode mode, int32_t x, int32_t y, bool requireMissionRoom);
  // The queue first (no draw), then in the finish time the Global table only, else the cell's
  // Manual table falling back to the Global one. Null when nothing may be made here.
  const BlockSupplyRule* DrawSupplyRule(int32_t x, int32_t y, bool useQueue);
  // Refills the empty slot at (x, y); null when it is not a fillable hole. A slot for which no
  // rule is found stays empty.
  BFBoardBlock* FillFromSupply(int32_t x, int32_t y);
  // FillFromSupply of block, which the caller found to be the fillable hole at (x, y).
  BFBoardBlock* FillHole(BFBoardBlock* block, int32_t x, int32_t y);
  // Gives a block a rule's content; a second overlay already on the block stays.
  void ApplyRule(BFBoardBlock* block, const BlockSupplyRule* rule) const;
  // Candidates for re-rolling the block at (x, y), shuffled with two draws per exchange.
  void PrepareRerollCandidates(int32_t x, int32_t y);

  // --- fall topology ---
  void SetDefaultFallPaths();
  // Records naming cells off the board, and missing records, are skipped.
  void SetFallPaths(const std::vector<std::shared_ptr<BFLayerFulldownDirInfo>>& records);
  // Asked of every hole in every pass of a step down: defined here so they inline
  // (IsFillableHole, which reads the block, in step_down_system_inline.h).
  bool IsSupplyCell(int32_t x, int32_t y) const {
    if (Board == nullptr) return false;
    const BFBoardCell* cell = Board->GetCell(x, y);
    return cell != nullptr && cell->SupplyType == CellSupplyType::Normal;
  }
  inline bool IsFillableHole(const BFBoardBlock* block) const;
  // Ring walk of the chains: Frontier starts as ChainStarts, each advance replaces it by the
  // sources of its cells. A walk of more rings than the board has cells can only be a cycle in
  // the stage's fall directions; it is ended (and logged once) so bad data cannot hang play.
  bool BeginFrontier();
  bool AdvanceFrontier();
  int32_t FrontierRing() const { return m_FrontierRing; }
  // Every ring of that walk, one after the other: the cells BeginFrontier and AdvanceFrontier
  // would give, in the same order, each with its grid index (-1 off the grid). Kept from one
  // call to the next and made again only when the chains changed (the starts, a cell's
  // source, the grid), so a step-down pass does not follow every chain anew.
  struct WalkStep {
    BFBoardCell* Cell = nullptr;
    int32_t Index = -1;
  };
  const std::vector<WalkStep>& WalkOrder();
  // For a caller that reads every cell anyway: the sources the kept walk was made from, one
  // SourceWord a cell in the grid's order, when the walk holds but for the cells' sources and
  // every cell of the grid is there; null otherwise. When each cell's SourceWord equals its
  // word here, WalkOrderOfCheckedSources is WalkOrder, provided nothing changed the grid, the
  // chain starts or a source since this call.
  const uint64_t* WalkSourcesToCheck() const;
  const std::vector<WalkStep>& WalkOrderOfCheckedSources() const { return m_WalkOrder; }
  // A cell's source as one word, for comparing it with the one kept.
  static uint64_t SourceWord(const BFBoardCell* cell);
  // Changes whenever WalkOrder makes the walk anew (0 before the first).
  uint32_t WalkVersion() const { return m_WalkVersion; }

 private:
  bool IsPlayStarted() const;
  bool IsFinishTime() const;
  bool PassesMissionLimits(int32_t x, int32_t y, const BlockSupplyRule& rule, bool requireMissionRoom) const;
  void SetupFromRule(BFBoardBlock* block, const BlockSupplyRule& rule, bool keepPropExt) const;
  int32_t MaxRefulldownCheckCount() const;

  bool WalkOrderIsCurrent() const;
  // WalkOrderIsCurrent but for the sources.
  bool WalkFrameHolds() const;

  int32_t m_FrontierRing = 0;
  bool m_CycleLogged = false;
  // WalkOrder and what it was made from.
  std::vector<WalkStep> m_WalkOrder;
  std::vector<BFBoardCell*> m_WalkStarts;
  std::vector<BFBoardCell*> m_WalkCells;
  // The cells of m_WalkCells that are there, and the source of each as one word.
  std::vector<const BFBoardCell*> m_WalkLiveCells;
  std::vector<uint64_t> m_WalkSources;
  int32_t m_WalkWidth = -1;
  int32_t m_WalkHeight = -1;
  bool m_WalkMade = false;
  uint32_t m_WalkVersion = 0;
};
