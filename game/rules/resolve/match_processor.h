#pragma once
// The rules engine of one board. It turns matches, blasts, taps and turn phases into changes
// of the board model: hits on overlays and gimmicks, destroyed blocks, new special blocks, cell
// layers, jam, mission and quest counts, score. It never touches a view: every visible change
// is a presentation record taken from the board director, filled and submitted with a delay in
// seconds counted from the start of the current step, so one call computes a whole cascade and
// encodes its timing in those delays.
//
// A block reacts at most once per step: the path that handles it sets IsHeld, and
// ResetTurnState clears it. Deferred work (freed flyers, link bricks, sweaters, rulers, carpet
// bundles, cement breaks, flowerpots) waits in the queues until FlushQueues.
//
// Snapshots: every snapshot put into a record belongs to that record (its handler, or the
// director for a refused record, releases it). Snapshots held in the queues belong to the
// processor (the flyer queues to BFFlyers), which releases what it drops. Lists from the list
// pool are scratch of the step.
//
// Swaps, special executions, flyers, merges, rainbow conversions and gimmick bombs are public
// operations below. The flyers (BFFlyers), the gimmick bombs (BFGimmickBombs) and the mission,
// score, quest and gold counting (BFMissionCollection) are partners over the processor's
// BFResolveContext that own their families' state; the operations here forward to them. The
// gimmick actions of the resolution step are protected virtual operations; until they are
// built, each does the least that keeps the board and the pools consistent (documented there).
//
// Order and randomness: every sort is stable with a fixed key and every draw comes from the
// stage's BFRandom in a fixed order, so a seeded stage replays identically.
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_list_pool.h"
#include "game/rules/model/match_records.h"
#include "game/rules/model/score_calculator.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"
#include "game/rules/resolve/flyers.h"
#include "game/rules/resolve/gimmick_bombs.h"
#include "game/rules/resolve/mission_collection.h"
#include "game/rules/resolve/resolve_context.h"
#include "game/data/board_types.h"
#include "game/data/content_records.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BFBlockPropertyData;
class BFBoardBlock;
class BFBoardCell;
class BFContentsCommonCategory;
class BFIngameCommonCategory;
class BFBoardModel;
class BFGamePropertyData;
class BFMatchScanner;
class BFMatchPattern;
class BFMissionTargetEvaluator;
class BFRandom;
class BFRenderEvent;
class BFStagePlayState;
class BFStepDownSystem;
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
  // The player data whose quests the stage advances; without it no quest progresses.
  // The frog damage of a full hit; without it a full hit does not hurt a frog.
  void SetCommonTable(const BFIngameCommonCategory* table) { m_Context.Common = table; }
  // Finish-time gold per executed special; without it the listed kinds give 0.
  void SetContentsTable(const BFContentsCommonCategory* table) { m_Context.Contents = table; }
  // Start times of the stripe + candy bomb sweeps; without it they start at once.
  void SetBlockProperties(const BFBlockPropertyData* properties) { m_Context.BlockProperties = properties; }
  // The two blocks of an indirect swap (a swap without swap cells): their gimmick bombs are
  // held while the step's matches are made and go off afterwards.
  void SetSwapSelection(uint32_t first, uint32_t second) { m_GimmickBombs.SetSwapSelection(first, second); }
  const std::vector<uint32_t>& SwapSelection() const { return m_GimmickBombs.SwapSelection(); }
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
  void AllowQuestEvent() { m_Missions.AllowQuestEvent(); }

  // --- match processing ---
  // Every match on the board after a fall; true when one was processed or a bomb triggered.
  bool ProcessPendingMatches();
  // One match at origin: offsets are the other cells of its shape. a and b are the swap cells,
  // (-1, -1) when no swap made the match.
  void ProcessMatch(const std::vector<BoardCoord>& offsets, BoardCoord origin, BoardCoord a, BoardCoord b,
                    BlockColor colour, const std::optional<BlockDescriptor>& descriptor, bool countCombo);
  void FinishMatches();
  // Matches made by refilled blocks are re-rolled by the step-down system. True.
  bool ReportRefillMatches();

  // --- swap resolution: tried in this order by the swap step ---
  bool TriggerTappedGimmickBomb(BoardCoord tapped);
  bool ResolveSpecialSwap(BoardCoord a, BoardCoord b);
  bool ResolveSwap(BoardCoord a, BoardCoord b);

  // --- special blocks ---
  // Every operation that takes a snapshot takes it over: it ends in a record or in the pool.
  void ExecuteSpecial(BFBlockEvent* s);
  void ExecuteStripe(BFBlockEvent* s);
  void ExecuteDiagonal(BFBlockEvent* s);
  void ExecuteRainbow(BFBlockEvent* s);
  void CandyBombBlast(BFBlockEvent* s, bool fromFlyer);
  // The same-kind merge effect of a special (skills).
  void ExecuteUpgradedSpecial(BFBlockEvent* s);
  // Does not take the snapshot.
  void RewardSpecial(const BFBlockEvent* s);
  // Ranges are minimum inclusive, maximum exclusive. Sweeps and rays run the specials they reach
  // at their end; the blasts with an out list collect them (snapshots with the delay of the
  // hit) and leave them to the caller.
  void StripeSweep(uint32_t uid, BoardCoord p, int32_t x0, int32_t x1, int32_t y0, int32_t y1, BlockKind kind,
                   float delay, float interval, bool jam);
  void DiagonalRays(uint32_t uid, BoardCoord p, float delay, float interval, bool jam);
  void AreaBlast(uint32_t uid, int32_t x0, int32_t x1, int32_t y0, int32_t y1, float delay, bool jam,
                 BFBlockEventList& specials, BFBoardBlockList& blocks);
  void DistanceBlast(float cx, float cy, const BFBlockEvent* src, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                     float interval, float base, BFBlockEventList& specials);
  void ColourSweep(const BFBlockEvent* src, int32_t x0, int32_t x1, int32_t y0, int32_t y1, BlockColor colour,
                   float delay, float interval, float acceleration, BFBlockEventList& swept,
                   BFBlockEventList& specials);
  void CrossBlast(uint32_t uid, BlockColor colour, BoardCoord p, float delay, bool jam);
  void StarBlast(uint32_t uid, BlockColor colour, BoardCoord p, float delay, bool jam);
  void DoubleCandyBombBlast(BFBlockEvent* s, float delay);
  void RainbowRainbowBlast(BFBlockEvent* s, float delay);
  BlockColor MostCommonColour();

  // --- flyers ---
  // Neither takes s.
  void QueueFish(const BFBlockEvent* s) { m_Flyers.QueueFish(s); }
  void QueueFishAs(const BFBlockEvent* s, BlockColor colour, BlockKind madeKind, float delay) {
    m_Flyers.QueueFishAs(s, colour, madeKind, delay);
  }
  void QueueFlyerBlock(BFBoardBlock* block, float delay) { QueueFreedFlyer(block, delay); }
  // First check of every resolution step; true when flyers were in flight.
  bool ProcessFlyerArrivals() { return m_Flyers.ProcessFlyerArrivals(); }
  float EstimateFallTime() { return m_Flyers.EstimateFallTime(); }

  // --- special merges ---
  // Takes both snapshots.
  void DispatchMerge(BFBlockEvent* first, BFBlockEvent* second);
  void FinishAtEvent(const BFBlockEvent* s, float delay, bool merged, int32_t collectX, int32_t collectY);
  void StripeDiagonalBlast(const BFBlockEvent* first, const BFBlockEvent* second, BlockColor colour,
                           BlockKind stripeKind, BoardCoord centre, float delay);
  void StripeCandyBombBlast(BFBlockEvent* first, BFBlockEvent* second, BlockColor colour, BoardCoord centre,
                            float delay);
  void DiagonalCandyBombBlast(const BFBlockEvent* first, const BFBlockEvent* second, BlockColor colour,
                              BoardCoord centre, float delay);

  // --- rainbow conversion and waiting specials ---
  // Neither takes src.
  float RainbowConvert(const BFBlockEvent* src, BlockColor colour, BlockKind kind, float delay);
  void ConvertByColour(const BFBlockEvent* src, int32_t x0, int32_t x1, int32_t y0, int32_t y1, BlockColor colour,
                       float base, float interval, float acceleration, BlockKind kind, BFBlockEventList& converted,
                       BFBlockEventList& specials);
  float RainbowColourSweep(BlockColor colour, const BFBlockEvent* src, float delay, bool bomb);
  bool ExecuteMergedSpecial(BFBoardBlock* block, float delay, bool jam);
  void ClearMergedSpecials();

  // --- gimmick bombs and full hits (BFGimmickBombs) ---
  // Each takes s.
  void WingBombBlast(BFBlockEvent* s) { m_GimmickBombs.WingBombBlast(s); }
  void StripeBombBlast(BFBlockEvent* s) { m_GimmickBombs.StripeBombBlast(s); }
  void BigBombBlast(BFBlockEvent* s) { m_GimmickBombs.BigBombBlast(s); }
  void DiamondBombBlast(BFBlockEvent* s) { m_GimmickBombs.DiamondBombBlast(s); }
  void SmallDiamondBlast(BFBlockEvent* s) { m_GimmickBombs.SmallDiamondBlast(s); }
  // Take s; the sweep's presentation time.
  float RainbowBombSweep(BFBlockEvent* s, bool zeroDelay) { return m_GimmickBombs.RainbowBombSweep(s, zeroDelay); }
  float RainbowBombMatchSweep(BFBlockEvent* s, bool zeroDelay) {
    return m_GimmickBombs.RainbowBombMatchSweep(s, zeroDelay);
  }
  bool TriggerGimmickBomb(BFBoardBlock* block, float delay, bool merged, uint32_t uid) {
    return m_GimmickBombs.TriggerGimmickBomb(block, delay, merged, uid);
  }
  bool FullHit(BFBoardBlock* block, float delay, BFBlockEventList& specials, bool merged, uint32_t uid) {
    return m_GimmickBombs.FullHit(block, delay, specials, merged, uid);
  }

  // Operations the match processing calls; open for the turn phases.
  // Waiting specials of a rainbow conversion, one shuffled batch; true while any waited.
  virtual bool ExecuteMergedSpecials();
  // Selected gimmick bombs of an indirect swap.
  virtual void HoldSwappedGimmickBombs();
  virtual bool TriggerSwappedGimmickBombs();

  // --- hits and destruction ---
  bool HitOrDestroy(uint32_t uid, BFBoardBlock* block, float delay, bool noChain);
  bool HitPropExt(BFBoardBlock* block, float delay, bool queueSpread);
  bool HitProp(BFBoardBlock* block, float delay);
  bool HitBlock(uint32_t uid, BFBoardBlock* block, float delay, bool noChain, bool byMatch, BlockColor matchColour);
  void EmitGimmickHits(BFBoardBlock* block, float delay, int32_t count);
  void TickHeartRingBox(BFBoardBlock* block, float delay);
  // specials receives the special blocks the gimmick's effect catches.
  bool TriggerGimmick(BFBoardBlock* block, float delay, bool zeroDelay, BFBlockEventList& specials);
  void DestroyBlock(BFBoardBlock* block, float delay, bool quiet, bool force);
  void HitCementNeighbours(BFBoardBlock* block, float delay, bool strict);
  void HitHardPropNeighbours(BFBoardBlock* block, float delay, bool strict);
  void HitGimmickNeighbours(uint32_t uid, BFBoardBlock* block, float delay, bool chocolateOnly, bool byMatch);
  // Whether an open neighbour of the cell has an overlay or is a gimmick: without one, none of
  // the three neighbour hits above does anything.
  bool HasSideHitTarget(BoardCoord cell) const;
  void DestroyList(const BFBoardBlockList* blocks, float delay, bool quiet, bool merged);
  void DestroySingle(BFBoardBlock* block, float delay);
  void EmitDestroyEvent(BFBoardBlock* block, float delay, bool listFlag, bool merged);
  void FinishDestroy(BFBoardBlock* block, float delay, bool merged);
  bool OnBlockDestroyed(BFBoardBlock* block, float delay, bool merged, int32_t collectX, int32_t collectY);
  bool MarkDestroyed(BFBoardBlock* block);
  bool RemovePropExt(BFBoardBlock* block, float delay);
  bool RemoveProp(BFBoardBlock* block, float delay);
  bool TurnMirror(BFBoardBlock* block, float delay);

  // --- cell layers, jam, carpets and grass ---
  // emptyOnly: an area effect on a cell without a block; otherwise the cell of a destroyed block.
  void HitCellLayers(BFBoardBlock* block, float delay, bool emptyOnly);
  // HitCellLayers with the usual case (no layer a hit takes) settled inline, for the sources
  // that include match_processor_inline.h.
  void HitCellLayersInline(BFBoardBlock* block, float delay, bool emptyOnly);
  void HitIce(BFBoardBlock* block, BFBoardCell* cell, float delay);
  void HitOil(BFBoardBlock* block, BFBoardCell* cell, float delay);
  void HitCarpet(BFBoardBlock* block, BFBoardCell* cell, float delay);
  void HitGrass(BFBoardBlock* block, BFBoardCell* cell, float delay);
  // Jam is laid only while a jam mission still needs cells.
  bool SpreadJam(BoardCoord position, float delay);
  bool IsJamAt(BoardCoord position) const;
  // IsJamAt with the usual answer (no jam layer) settled inline, as HitCellLayersInline.
  bool IsJamAtInline(BoardCoord position) const;
  bool IsOnJam(BoardCoord position) const;
  void MakeCarpets();
  void MakeGrass();

  // --- missions, score, quests and gold (BFMissionCollection) ---
  void CollectMission(const BFBoardBlock* block, float delay) { m_Missions.CollectMission(block, delay); }
  void CollectKindMission(const BFBoardBlock* block, float delay) { m_Missions.CollectKindMission(block, delay); }
  void CollectEventMission(const BFBlockEvent* snapshot, float delay) {
    m_Missions.CollectEventMission(snapshot, delay);
  }
  void CollectPropMission(const BFBoardBlock* block, float delay) { m_Missions.CollectPropMission(block, delay); }
  void CollectPropExtMission(const BFBoardBlock* block, float delay) { m_Missions.CollectPropExtMission(block, delay); }
  void CollectCookieBoxMission(const BFBoardBlock* box, float delay) { m_Missions.CollectCookieBoxMission(box, delay); }
  void CollectLight3x3Mission(const BFBoardBlock* light, float delay) {
    m_Missions.CollectLight3x3Mission(light, delay);
  }
  void FlyToCarpetRegion(const BFBoardBlock* block, float delay) { m_Missions.FlyToCarpetRegion(block, delay); }
  bool CompleteCarpetRegions() { return m_Missions.CompleteCarpetRegions(); }
  void CollectForSkill(const BFBoardBlock* block, float delay, int32_t collectX, int32_t collectY) {
    m_Missions.CollectForSkill(block, delay, collectX, collectY);
  }
  void AddScore(BFScoreType type, int32_t count, float delay) { m_Missions.AddScore(type, count, delay); }
  void AddQuestProgress(BFQuestComplementType type, int32_t amount, BoardCoord position, float delay) {
    m_Missions.AddQuestProgress(type, amount, position, delay);
  }
  void RewardGold(int32_t amount, bool fromMoveCounter, int32_t x, int32_t y, float delay) {
    m_Missions.RewardGold(amount, fromMoveCounter, x, y, delay);
  }

  // --- state read by the resolution step, the phases and tests ---
  bool IsQuestEventAllowed() const { return m_Missions.IsQuestEventAllowed(); }
  float TrainMoveEnd() const { return m_Context.TrainMoveEnd; }
  int32_t LightTurn() const { return m_LightTurn; }
  BFBoardListPool* ListPool() const { return m_ListPool.get(); }
  const BFBlockEventList& MatchedEvents() const { return m_MatchedEvents; }
  const BFBlockEventList& CaughtSpecials() const { return m_CaughtSpecials; }
  const std::vector<MatchResult>& MatchResults() const { return m_MatchResults; }
  const BFBlockEventList& FlyerQueue() const { return m_Flyers.FlyerQueue(); }
  const BFBlockEventList& FlyersInFlight() const { return m_Flyers.FlyersInFlight(); }
  const BFBlockEventList& MergedSpecials() const { return m_MergedSpecials; }
  const BFBlockEventList& LinkBrickQueue() const { return m_LinkBrickQueue; }
  const BFBlockEventList& SweaterQueue() const { return m_SweaterQueue; }
  const BFBlockEventList& RulerQueue() const { return m_RulerQueue; }
  const BFBlockEventList& CarpetBundleQueue() const { return m_CarpetBundleQueue; }
  const BFBlockEventList& FlowerpotQueue() const { return m_FlowerpotQueue; }
  const BFBlockEventList& CementSpreadQueue() const { return m_CementSpreadQueue; }
  const BFBoardBlockList& MushroomQueue() const { return m_MushroomQueue; }
  const BFBoardBlockList& BigCandyQueue() const { return m_BigCandyQueue; }
  const std::vector<BoardCoord>& CandidateCells() const { return m_CandidateCells; }
  const std::vector<MatchShapeCells>& RefillShapes() const { return m_RefillShapes; }

 protected:
  // The resolution-step gimmicks drain these queues.
  BFBlockEventList& MutableLinkBrickQueue() { return m_LinkBrickQueue; }
  BFBlockEventList& MutableSweaterQueue() { return m_SweaterQueue; }
  BFBlockEventList& MutableRulerQueue() { return m_RulerQueue; }
  BFBlockEventList& MutableCementSpreadQueue() { return m_CementSpreadQueue; }
  BFBoardBlockList& MutableMushroomQueue() { return m_MushroomQueue; }
  BFBoardBlockList& MutableBigCandyQueue() { return m_BigCandyQueue; }
  // --- operations built with the special executions and gimmick actions ---
  // Runs the listed specials, highest kind first, and takes over their snapshots; the list is
  // left empty.
  virtual void ExecuteSpecialList(BFBlockEventList& specials);
  // The flyer queue takes off; true when anything was launched.
  virtual bool LaunchFlyers();
  // Queue drains of the flush. Until built: each queue is dropped.
  virtual void ChainLinkBricks();
  virtual void PassSweaters();
  virtual void MoveRulers();
  virtual void ChainCementBreaks();
  // Mushroom groups, ovens, line decreasers. Until built: nothing, false.
  virtual bool ReleaseCounterGimmicks();
  // A frog's reaction to a hit. Until built: nothing.
  virtual void FrogHit(BFBoardBlock* frog, float delay, int32_t count);
  // The blast of a gimmick bomb by its kind; takes the snapshot. The blast runs the specials it
  // reaches itself; specials is left alone.
  virtual void BlastGimmickBomb(BFBlockEvent* snapshot, BFBlockEventList& specials);
  // The record and colour sweep of a rainbow bomb; the sweep runs what it catches itself.
  virtual void RainbowBombSweep(BFBoardBlock* bomb, float delay, bool zeroDelay, BFBlockEventList& specials);
  // New colours for the refilled blocks of the refill shapes. Until built: nothing.
  virtual void RerollMatchedNewBlocks(std::vector<MatchShapeCells>& shapes);

  // --- helpers shared by the operations ---
  template <class T>
  T* NewEvent(float delay);
  void Submit(BFRenderEvent* record);
  // A snapshot of the block; null for null.
  static BFBlockEvent* Snap(const BFBoardBlock* block, float delay);
  static void ReleaseAll(BFBlockEventList& list);
  // The block on an open cell, or null.
  BFBoardBlock* OpenBlockAt(BoardCoord p) const;
  BFBoardBlock* ParentOf(BFBoardBlock* block) const;
  // The parent and every linked part that exists.
  void CollectParts(BFBoardBlock* parent, BFBoardBlockList& out) const;
  bool IsFinishTime() const;
  // Mission lookups of the play state; -1, false or nothing without one.
  int32_t MissionIndexOf(BlockColor colour, BlockKind kind, BlockPropKind prop = BlockPropKind::None,
                         BlockPropExtKind propExt = BlockPropExtKind::None,
                         CellLayerKind layer = CellLayerKind::None) const {
    return m_Missions.MissionIndexOf(colour, kind, prop, propExt, layer);
  }
  bool IsBlockMissionComplete(BlockColor colour, BlockKind kind) const {
    return m_Missions.IsBlockMissionComplete(colour, kind);
  }
  bool CollectBlockMission(const BFBoardBlock* block) { return m_Missions.CollectBlockMission(block); }
  bool CollectCellMission(const BFBoardCell* cell) { return m_Missions.CollectCellMission(cell); }
  // Writes one line of the diagnostic for a count that failed.
  void WriteDiagnostic(const char* prefix);

  // The collaborators and the shared step state; the partners hold it by reference.
  BFResolveContext m_Context;
  // The pool behind m_Context.ListPool.
  std::unique_ptr<BFBoardListPool> m_ListPool;

  int32_t m_LightTurn = 0;

 private:
  void ClearWorkLists();
  void ClearMatchLists();
  void ClearFlyerQueues();
  void CollectCandidateCells();
  void DestroyMatchedBlocks();
  void CreateSpecialBlocks();
  void ExecuteCaughtSpecials();
  void HitMatchedNeighbours(uint32_t uid, BFBoardBlock* block, float delay);
  void CountCombo(BFBlockEvent* event);
  const MatchResult* FindMatchResult(uint32_t uid) const;
  const BFMatchPattern* PatternAt(int32_t i) const;
  void QueueFreedFlyer(BFBoardBlock* block, float delay);
  void AppendHit(BFBoardBlockList*& list, BFBoardBlock* block);
  template <class T>
  void HitLayer(CellLayerKind layer, BFBoardBlock* block, BFBoardCell* cell, float delay);

  // The partners call the operations they share with the other families.
  friend class BFFlyers;
  friend class BFGimmickBombs;
  BFGimmickBombs m_GimmickBombs{m_Context, *this};
  BFMissionCollection m_Missions{m_Context};
  BFFlyers m_Flyers{m_Context, *this};

  // Work lists, created once with their capacities and reused.
  BFBlockEventList m_LineDecreaserRemovals;
  BFBlockEventList m_LineDecreaserScratch;
  BFBoardBlockList m_ShuffleCandidates;
  std::vector<BFRenderEvent*> m_IceBrickBoxEvents;
  std::vector<BFRenderEvent*> m_HeartRingBoxEvents;
  std::vector<int32_t> m_ColourCounts;
  BFBlockEventList m_MatchedEvents;
  BFBlockEventList m_CaughtSpecials;
  std::vector<MatchResult> m_MatchResults;
  BFBlockEventList m_MergedSpecials;
  std::vector<MatchShapeCells> m_RefillShapes;
  BFBlockEventList m_LinkBrickQueue;
  BFBlockEventList m_SweaterQueue;
  BFBlockEventList m_RulerQueue;
  std::vector<int32_t> m_RulerGroups;
  BFBlockEventList m_CarpetBundleQueue;
  BFBlockEventList m_FlowerpotQueue;
  BFBlockEventList m_CementSpreadQueue;
  BFBoardBlockList m_MushroomQueue;
  BFBoardBlockList m_BigCandyQueue;
  BFBoardBlockList m_HintBlocks;
  BFBoardBlockList m_GimmickCandidates;
  std::vector<BoardCoord> m_DuckCells;
  std::vector<BoardCoord> m_HintCells;
  std::vector<BoardCoord> m_CandidateCells;
  // By candidate cell, the patterns (a bit per index) that may still match there.
  std::vector<uint32_t> m_CandidateShapes;
  BFBoardBlockList m_FinishTimeBlocks;
  int32_t m_RefillShapeCount = 0;

  // --- shared by the special executions ---
  // The sweep cell step of sweeps, rays and point blasts.
  void SweepCell(uint32_t uid, BoardCoord p, float t, bool& jam, BFBlockEventList& specials);
  // One ray; its specials are executed at its end.
  void Ray(uint32_t uid, BoardCoord p, int32_t dx, int32_t dy, float delay, float interval, bool jam);
  // Merges.
  // One merge in progress, with the rule table DispatchMerge walks (special_merges.cpp).
  struct MergeStep;
  bool SpreadJamOnMerge(BFBlockEvent* a, BFBlockEvent* b, float t);
  float MergeTime() const;
  float Tuning(float BFGamePropertyData::*field) const;
  static float Euclid(float ax, float ay, float bx, float by);
  // A pooled copy of every field.
  static BFBlockEvent* CopyOf(const BFBlockEvent* s);
  std::vector<BFBlockEvent*> m_SortScratch;
};

template <class T>
T* BFMatchProcessor::NewEvent(float delay) {
  return m_Context.template NewEvent<T>(delay);
}
