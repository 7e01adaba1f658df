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
// processor, which releases what it drops. Lists from the list pool are scratch of the step.
//
// The special executions, flyers, merges, rainbow conversions, gimmick bombs and the gimmick
// actions of the resolution step are the protected virtual operations below; until they are
// built, each does the least that keeps the board and the pools consistent (documented there).
#include "game/board/model/block_event.h"
#include "game/board/model/board_list_pool.h"
#include "game/board/model/board_types.h"
#include "game/board/model/match_records.h"
#include "game/board/model/score_calculator.h"
#include "game/board/present/board_director.h"
#include "game/data/content_records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BFBoardBlock;
class BFBoardCell;
class BFBoardModel;
class BFGamePropertyData;
class BFMatchScanner;
class BFMatchPattern;
class BFMissionTargetEvaluator;
class BFPlayerState;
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
  bool Init(BFBoardModel* board, BFStagePlayState* playState, BFStepDownSystem* stepDown, BFBoardDirector* director,
            BFScoreCalculator* score, BFMatchScanner* scanner, BFMissionTargetEvaluator* missionEvaluator,
            BFRandom* random, IBFResolvePlayers* players, IngameInputState* input);
  // The tuning asset: its m_StageEditorErrorString receives the diagnostics of counts that
  // failed. Without it the diagnostics go to the log only.
  void SetGameProperties(BFGamePropertyData* properties) { m_Properties = properties; }
  // The player data whose quests the stage advances; without it no quest progresses.
  void SetPlayerState(BFPlayerState* player) { m_Player = player; }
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
  void AllowQuestEvent() { m_QuestEventAllowed = true; }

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
  void HitIce(BFBoardBlock* block, BFBoardCell* cell, float delay);
  void HitOil(BFBoardBlock* block, BFBoardCell* cell, float delay);
  void HitCarpet(BFBoardBlock* block, BFBoardCell* cell, float delay);
  void HitGrass(BFBoardBlock* block, BFBoardCell* cell, float delay);
  // Jam is laid only while a jam mission still needs cells.
  bool SpreadJam(BoardCoord position, float delay);
  bool IsJamAt(BoardCoord position) const;
  bool IsOnJam(BoardCoord position) const;
  void MakeCarpets();
  void MakeGrass();

  // --- missions, score, quests and gold ---
  void CollectMission(const BFBoardBlock* block, float delay);
  void CollectKindMission(const BFBoardBlock* block, float delay);
  void CollectEventMission(const BFBlockEvent* snapshot, float delay);
  void CollectPropMission(const BFBoardBlock* block, float delay);
  void CollectPropExtMission(const BFBoardBlock* block, float delay);
  void CollectCookieBoxMission(const BFBoardBlock* box, float delay);
  void CollectLight3x3Mission(const BFBoardBlock* light, float delay);
  void FlyToCarpetRegion(const BFBoardBlock* block, float delay);
  bool CompleteCarpetRegions();
  void CollectForSkill(const BFBoardBlock* block, float delay, int32_t collectX, int32_t collectY);
  void AddScore(BFScoreType type, int32_t count, float delay);
  void AddQuestProgress(BFQuestComplementType type, int32_t amount, BoardCoord position, float delay);
  void RewardGold(int32_t amount, bool fromMoveCounter, int32_t x, int32_t y, float delay);

  // --- state read by the resolution step, the phases and tests ---
  bool IsQuestEventAllowed() const { return m_QuestEventAllowed; }
  float TrainMoveEnd() const { return m_TrainMoveEnd; }
  int32_t LightTurn() const { return m_LightTurn; }
  BFBoardListPool* ListPool() const { return m_ListPool.get(); }
  const BFBlockEventList& MatchedEvents() const { return m_MatchedEvents; }
  const BFBlockEventList& CaughtSpecials() const { return m_CaughtSpecials; }
  const std::vector<MatchResult>& MatchResults() const { return m_MatchResults; }
  const BFBlockEventList& FlyerQueue() const { return m_FlyerQueue; }
  const BFBlockEventList& FlyersInFlight() const { return m_FlyersInFlight; }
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
  // --- operations built with the special executions and gimmick actions ---
  // Runs the listed specials and takes over their snapshots. Until built: the snapshots are
  // released and the list emptied.
  virtual void ExecuteSpecialList(BFBlockEventList& specials);
  // The flyer queue takes off. Until built: the queue is dropped.
  virtual void LaunchFlyers();
  // Queue drains of the flush. Until built: each queue is dropped.
  virtual void ChainLinkBricks();
  virtual void PassSweaters();
  virtual void MoveRulers();
  virtual void ChainCementBreaks();
  // Mushroom groups, ovens, line decreasers. Until built: nothing, false.
  virtual bool ReleaseCounterGimmicks();
  // A frog's reaction to a hit. Until built: nothing.
  virtual void FrogHit(BFBoardBlock* frog, float delay, int32_t count);
  // The blast of a gimmick bomb whose HP reached 0. Until built: nothing.
  virtual void BlastGimmickBomb(BFBlockEvent* snapshot, BFBlockEventList& specials);
  // The record and colour sweep of a rainbow bomb. Until built: nothing.
  virtual void RainbowBombSweep(BFBoardBlock* bomb, float delay, bool zeroDelay, BFBlockEventList& specials);
  // Waiting specials of a rainbow conversion. Until built: nothing, false.
  virtual bool ExecuteMergedSpecials();
  // Selected gimmick bombs of an indirect swap. Until built: nothing / false.
  virtual void HoldSwappedGimmickBombs();
  virtual bool TriggerSwappedGimmickBombs();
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
                         CellLayerKind layer = CellLayerKind::None) const;
  bool IsBlockMissionComplete(BlockColor colour, BlockKind kind) const;
  bool CollectBlockMission(const BFBoardBlock* block);
  bool CollectCellMission(const BFBoardCell* cell);
  // Writes one line of the diagnostic for a count that failed.
  void WriteDiagnostic(const char* prefix);

  BFBoardModel* m_Board = nullptr;
  BFStagePlayState* m_PlayState = nullptr;
  BFStepDownSystem* m_StepDown = nullptr;
  BFBoardDirector* m_Director = nullptr;
  BFScoreCalculator* m_Score = nullptr;
  BFMatchScanner* m_Scanner = nullptr;
  BFMissionTargetEvaluator* m_MissionEvaluator = nullptr;
  BFRandom* m_Random = nullptr;
  IBFResolvePlayers* m_Players = nullptr;
  IngameInputState* m_Input = nullptr;
  BFGamePropertyData* m_Properties = nullptr;
  BFPlayerState* m_Player = nullptr;
  std::unique_ptr<BFBoardListPool> m_ListPool;

  float m_FlyerLaunchTime = 0.0f;
  float m_TrainMoveEnd = 0.0f;
  bool m_QuestEventAllowed = true;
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
  // The shared part of the block-mission counts: the mission by (colour, kind) of the piece.
  void FlyToMission(BlockColor colour, BlockKind kind, const BFBoardBlock* block, const BFBlockEvent* snapshot,
                    float delay);
  void FlyToMissionIndex(int32_t index, const BFBoardBlock* block, const BFBlockEvent* snapshot, float delay);
  template <class T>
  void HitLayer(CellLayerKind layer, BFBoardBlock* block, BFBoardCell* cell, float delay);

  // Work lists, created once with their capacities and reused.
  BFBlockEventList m_LineDecreaserRemovals;
  BFBlockEventList m_LineDecreaserScratch;
  BFBoardBlockList m_ShuffleCandidates;
  std::vector<BFRenderEvent*> m_IceBrickBoxEvents;
  std::vector<BFRenderEvent*> m_HeartRingBoxEvents;
  std::vector<int32_t> m_ColourCounts;
  BFBlockEventList m_MatchedEvents;
  BFBlockEventList m_CaughtSpecials;
  BFBlockEventList m_FlyerQueue;
  BFBlockEventList m_FlyersInFlight;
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
  BFBoardBlockList m_FinishTimeBlocks;
  BFBoardBlockList m_FlyerTargets;
  int32_t m_RefillShapeCount = 0;
};

template <class T>
T* BFMatchProcessor::NewEvent(float delay) {
  if (m_Director == nullptr) return nullptr;
  T* record = m_Director->template CreateEvent<T>();
  if (record != nullptr) record->SetDelay(delay);
  return record;
}
