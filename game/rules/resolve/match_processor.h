#pragma once
// The rules engine of one board. It turns matches, blasts, taps and turn phases into changes
// of the board model: hits on overlays and gimmicks, destroyed blocks, new special blocks, cell
// layers, jam, mission and quest counts, score. It never touches a view: every visible change
// is a presentation record taken from the board director, filled and submitted with a delay in
// seconds counted from the start of the current step, so one call computes a whole cascade and
// encodes its timing in those delays.
//
// The processor is the coordinator: its face is the life cycle, the step frame and the
// operations of the swap and resolution steps. The work is done by its parts, each over the
// processor's BFResolveContext: the scan (BFMatchScan), the hits (BFBlockHits, BFCellLayers),
// the specials (BFSpecials, BFRainbowConversion), the gimmick bombs (BFGimmickBombs), the
// missions (BFMissionCollection) and the flyers (BFFlyers). Code that needs one operation of a
// part asks the processor for the part. The gimmick reactions and the flush's queue drains are
// protected virtual operations the parts call through the processor, so a derived processor
// (the gimmick actions, a test's recorder) sees every call; until built, each does the least
// that keeps the board and the pools consistent (documented there).
//
// A block reacts at most once per step: the path that handles it sets IsHeld, and
// ResetTurnState clears it. Deferred work (freed flyers, link bricks, sweaters, rulers, carpet
// bundles, cement breaks, flowerpots) waits in the queues until FlushQueues.
//
// Snapshots: every snapshot put into a record belongs to that record (its handler, or the
// director for a refused record, releases it). Snapshots held in the queues belong to the
// context's queues (the flyer queues to BFFlyers, the waiting specials to BFRainbowConversion),
// which release what they drop. Lists from the list pool are scratch of the step.
//
// Order and randomness: every sort is stable with a fixed key and every draw comes from the
// stage's BFRandom in a fixed order, so a seeded stage replays identically.
#include "game/data/board_types.h"
#include "game/rules/model/board_list_pool.h"
#include "game/rules/model/match_records.h"
#include "game/rules/resolve/block_hits.h"
#include "game/rules/resolve/cell_layers.h"
#include "game/rules/resolve/flyers.h"
#include "game/rules/resolve/gimmick_bombs.h"
#include "game/rules/resolve/match_scan.h"
#include "game/rules/resolve/mission_collection.h"
#include "game/rules/resolve/rainbow_conversion.h"
#include "game/rules/resolve/resolve_context.h"
#include "game/rules/resolve/specials.h"

#include <cstdint>
#include <memory>
#include <vector>

class BFBlockPropertyData;
class BFBoardBlock;
class BFContentsCommonCategory;
class BFIngameCommonCategory;
class BFBoardModel;
class BFGamePropertyData;
class BFMatchScanner;
class BFMissionTargetEvaluator;
class BFRandom;
class BFScoreCalculator;
class BFStagePlayState;
class BFStepDownSystem;
class IBFBoardRecordSink;
class IngameInputState;

// What the resolver asks of the stage's players; the in-game player list answers it.
class IBFResolvePlayers {
 public:
  virtual ~IBFResolvePlayers() = default;
  // The current (first) player's items belong to this device's player (player id Me, 0).
  virtual bool IsCurrentPlayerMe() const = 0;
  // One of the current player's skill slots collects this block for its gauge.
  virtual bool CurrentPlayerCollectsBlock(const BFBoardBlock& block) const = 0;
};

class BFMatchProcessor {
 public:
  BFMatchProcessor();
  virtual ~BFMatchProcessor();
  BFMatchProcessor(const BFMatchProcessor&) = delete;
  BFMatchProcessor& operator=(const BFMatchProcessor&) = delete;

  // --- life cycle ---
  // Stores the references (none is owned) and creates the list pool. True.
  bool Init(BFBoardModel* board, BFStagePlayState* playState, BFStepDownSystem* stepDown, IBFBoardRecordSink* director,
            BFScoreCalculator* score, BFMatchScanner* scanner, BFMissionTargetEvaluator* missionEvaluator,
            BFRandom* random, IBFResolvePlayers* players, IngameInputState* input);
  // The tuning asset: its m_StageEditorErrorString receives the diagnostics of counts that
  // failed. Without it the diagnostics go to the log only.
  void SetGameProperties(BFGamePropertyData* properties) { m_Context.Properties = properties; }
  // The frog damage of a full hit; without it a full hit does not hurt a frog.
  void SetCommonTable(const BFIngameCommonCategory* table) { m_Context.Common = table; }
  // Finish-time gold per executed special; without it the listed kinds give 0.
  void SetContentsTable(const BFContentsCommonCategory* table) { m_Context.Contents = table; }
  // Start times of the stripe + candy bomb sweeps; without it they start at once.
  void SetBlockProperties(const BFBlockPropertyData* properties) { m_Context.BlockProperties = properties; }
  // A stage (re)start: every queue and list is emptied, the quest event allowed again.
  void ResetForTurn();
  void Release();

  // --- steps ---
  // End of a step: per-step block flags cleared, list pool rewound, refused records released.
  void ResetTurnState();
  // The deferred work, in its fixed order.
  void FlushQueues();
  void FlushAndReset();
  // The finishing gimmick actions; on true the turn state was reset.
  bool TryFinishResolve();
  // The quest record of a step may be shown once; a new step allows it again.
  void AllowQuestEvent() { m_Missions.AllowQuestEvent(); }
  bool IsQuestEventAllowed() const { return m_Missions.IsQuestEventAllowed(); }

  // --- resolution step ---
  // Every match on the board after a fall; true when one was processed or a bomb triggered.
  bool ProcessPendingMatches() { return m_Scan.ProcessPendingMatches(); }
  // Matches made by refilled blocks are re-rolled by the step-down system. True.
  bool ReportRefillMatches() { return m_Scan.ReportRefillMatches(); }
  // First check of every resolution step; true when flyers were in flight.
  bool ProcessFlyerArrivals() { return m_Flyers.ProcessFlyerArrivals(); }
  bool CompleteCarpetRegions() { return m_Missions.CompleteCarpetRegions(); }
  // Waiting specials of a rainbow conversion, one shuffled batch; true while any waited.
  virtual bool ExecuteMergedSpecials();
  // A turn that ends drops the specials still waiting.
  void ClearMergedSpecials() { m_Rainbows.ClearMergedSpecials(); }
  const BFBlockEventList& MergedSpecials() const { return m_Rainbows.MergedSpecials(); }

  // --- swap resolution: tried in this order by the swap step ---
  bool TriggerTappedGimmickBomb(BoardCoord tapped);
  bool ResolveSpecialSwap(BoardCoord a, BoardCoord b);
  bool ResolveSwap(BoardCoord a, BoardCoord b);

  // --- the parts ---
  BFMatchScan& Scan() { return m_Scan; }
  const BFMatchScan& Scan() const { return m_Scan; }
  BFBlockHits& Hits() { return m_Hits; }
  const BFBlockHits& Hits() const { return m_Hits; }
  BFCellLayers& CellLayers() { return m_CellLayers; }
  const BFCellLayers& CellLayers() const { return m_CellLayers; }
  BFSpecials& Specials() { return m_Specials; }
  const BFSpecials& Specials() const { return m_Specials; }
  BFRainbowConversion& Rainbows() { return m_Rainbows; }
  const BFRainbowConversion& Rainbows() const { return m_Rainbows; }
  BFGimmickBombs& GimmickBombs() { return m_GimmickBombs; }
  const BFGimmickBombs& GimmickBombs() const { return m_GimmickBombs; }
  BFMissionCollection& Missions() { return m_Missions; }
  const BFMissionCollection& Missions() const { return m_Missions; }
  BFFlyers& Flyers() { return m_Flyers; }
  const BFFlyers& Flyers() const { return m_Flyers; }

  // --- state read by the phases and tests ---
  const BFResolveQueues& Queues() const { return m_Context.Queues; }
  float TrainMoveEnd() const { return m_Context.TrainMoveEnd; }
  int32_t LightTurn() const { return m_LightTurn; }
  BFBoardListPool* ListPool() const { return m_ListPool.get(); }

 protected:
  // --- open operations: the parts call them through the processor ---
  // Runs the listed specials, highest kind first, and takes over their snapshots; the list is
  // left empty.
  virtual void ExecuteSpecialList(BFBlockEventList& specials);
  // The blast of a gimmick bomb by its kind; takes the snapshot. The blast runs the specials it
  // reaches itself; specials is left alone.
  virtual void BlastGimmickBomb(BFBlockEvent* snapshot, BFBlockEventList& specials);
  // The record and colour sweep of a rainbow bomb; the sweep runs what it catches itself.
  virtual void RainbowBombSweep(BFBoardBlock* bomb, float delay, bool zeroDelay, BFBlockEventList& specials);
  // A frog's reaction to a hit. Until built: nothing.
  virtual void FrogHit(BFBoardBlock* frog, float delay, int32_t count);
  // Selected gimmick bombs of an indirect swap.
  virtual void HoldSwappedGimmickBombs();
  virtual bool TriggerSwappedGimmickBombs();
  // The flyer queue takes off; true when anything was launched.
  virtual bool LaunchFlyers();
  // Queue drains of the flush. Until built: each queue is dropped.
  virtual void ChainLinkBricks();
  virtual void PassSweaters();
  virtual void MoveRulers();
  virtual void ChainCementBreaks();
  // Mushroom groups, ovens, line decreasers. Until built: nothing, false.
  virtual bool ReleaseCounterGimmicks();
  // New colours for the refilled blocks of the refill shapes, each shape with the stage's
  // drop-matching chance, from the candidates of the supply cell each block came from.
  virtual void RerollMatchedNewBlocks(std::vector<MatchShapeCells>& shapes);

  // The collaborators, the shared step state and the queues; the parts hold it by reference.
  BFResolveContext m_Context;
  // The pool behind m_Context.ListPool.
  std::unique_ptr<BFBoardListPool> m_ListPool;

  int32_t m_LightTurn = 0;

 private:
  // Both merge cells spread jam when either is on jam.
  bool SpreadJamOnMerge(BFBlockEvent* a, BFBlockEvent* b, float t);

  // The parts call the open operations above.
  friend class BFMatchScan;
  friend class BFBlockHits;
  friend class BFCellLayers;
  friend class BFSpecials;
  friend class BFRainbowConversion;
  friend class BFGimmickBombs;
  friend class BFFlyers;
  BFMatchScan m_Scan{m_Context, *this};
  BFBlockHits m_Hits{m_Context, *this};
  BFCellLayers m_CellLayers{m_Context, *this};
  BFSpecials m_Specials{m_Context, *this};
  BFRainbowConversion m_Rainbows{m_Context, *this};
  BFGimmickBombs m_GimmickBombs{m_Context, *this};
  BFMissionCollection m_Missions{m_Context};
  BFFlyers m_Flyers{m_Context, *this};
};
