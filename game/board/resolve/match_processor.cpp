/*
 * Sets up and tears down the board's rules engine and holds the helpers its operations share. Init
 * creates the list pool and stores the borrowed collaborators; ResetForTurn empties the queues for
 * a new start, and Release also drops the collaborators and the pool. Within a step, operations
 * take records through NewEvent, pass them to Submit, and queue deferred snapshots that
 * FlushQueues drains. ResetTurnState ends the step, so it comes after the drains.
 */
#include "game/board/resolve/match_processor.h"

#include "engine/core/log.h"
#include "game/board/model/board_block.h"
#include "game/board/model/board_model.h"
#include "game/board/model/stage_play_state.h"
#include "game/board/records/record_sink.h"
#include "game/board/records/render_events.h"
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"

#include <fmt/format.h>

#include <cmath>

BFMatchProcessor::BFMatchProcessor() {
  m_LineDecreaserRemovals.reserve(8);
  m_LineDecreaserScratch.reserve(8);
  m_ShuffleCandidates.reserve(256);
  m_IceBrickBoxEvents.reserve(32);
  m_HeartRingBoxEvents.reserve(32);
  m_ColourCounts.reserve(16);
  m_MatchedEvents.reserve(128);
  m_CaughtSpecials.reserve(32);
  m_FlyerQueue.reserve(32);
  m_FlyersInFlight.reserve(32);
  m_MatchResults.reserve(32);
  m_MergedSpecials.reserve(32);
  m_RefillShapes.reserve(32);
  m_LinkBrickQueue.reserve(16);
  m_SweaterQueue.reserve(16);
  m_RulerQueue.reserve(16);
  m_RulerGroups.reserve(8);
  m_CarpetBundleQueue.reserve(16);
  m_FlowerpotQueue.reserve(16);
  m_CementSpreadQueue.reserve(16);
  m_MushroomQueue.reserve(16);
  m_BigCandyQueue.reserve(16);
  m_HintBlocks.reserve(64);
  m_GimmickCandidates.reserve(16);
  m_DuckCells.reserve(8);
  m_HintCells.reserve(64);
  m_CandidateCells.reserve(32);
  m_FinishTimeBlocks.reserve(128);
  m_FlyerTargets.reserve(128);
  m_SwapSelection.reserve(2);
  m_SortScratch.reserve(128);
}

BFMatchProcessor::~BFMatchProcessor() {
  // The pool exists from Init to Release, so it marks whether there is anything left to tear down.
  if (m_ListPool != nullptr) Release();
}

bool BFMatchProcessor::Init(BFBoardModel* board, BFStagePlayState* playState, BFStepDownSystem* stepDown,
                            IBFBoardRecordSink* director, BFScoreCalculator* score, BFMatchScanner* scanner,
                            BFMissionTargetEvaluator* missionEvaluator, BFRandom* random, IBFResolvePlayers* players,
                            IngameInputState* input) {
  m_Board = board;
  m_PlayState = playState;
  m_StepDown = stepDown;
  m_Director = director;
  m_Score = score;
  m_Scanner = scanner;
  m_MissionEvaluator = missionEvaluator;
  m_Random = random;
  m_Players = players;
  m_Input = input;
  m_ListPool = std::make_unique<BFBoardListPool>();
  m_ListPool->Init();
  return true;
}

void BFMatchProcessor::ResetForTurn() {
  ClearWorkLists();
  ClearMatchLists();
  ClearFlyerQueues();
  m_TrainMoveEnd = 0.0f;
  m_QuestEventAllowed = true;
  m_LightTurn = 0;
  m_SwapSelection.clear();
}

// Keeps uids rather than block pointers, so a block that vanishes before the selection is used is
// simply not found. A new swap replaces the old pair.
void BFMatchProcessor::SetSwapSelection(uint32_t first, uint32_t second) {
  m_SwapSelection.clear();
  m_SwapSelection.push_back(first);
  m_SwapSelection.push_back(second);
}

// Snapshot queues go through ReleaseAll because the processor owns what they hold; lists of cells,
// numbers, blocks and records are merely emptied.
void BFMatchProcessor::ClearWorkLists() {
  m_DuckCells.clear();
  m_HintCells.clear();
  m_CandidateCells.clear();
  m_FinishTimeBlocks.clear();
  ReleaseAll(m_MergedSpecials);
  m_FlyerTargets.clear();
  ReleaseAll(m_LinkBrickQueue);
  ReleaseAll(m_SweaterQueue);
  ReleaseAll(m_RulerQueue);
  ReleaseAll(m_CarpetBundleQueue);
  ReleaseAll(m_FlowerpotQueue);
  ReleaseAll(m_CementSpreadQueue);
  m_RulerGroups.clear();
  m_MushroomQueue.clear();
  m_BigCandyQueue.clear();
  if (m_ListPool != nullptr) m_ListPool->ResetAll();
  ReleaseAll(m_LineDecreaserRemovals);
  ReleaseAll(m_LineDecreaserScratch);
  m_HeartRingBoxEvents.clear();
  m_ColourCounts.clear();
}

void BFMatchProcessor::ClearMatchLists() {
  // The matched events and the landing snapshots were handed to their records; the caught
  // specials went to their execution. Only a list left over by an interrupted step still owns
  // snapshots nobody else refers to.
  m_MatchedEvents.clear();
  ReleaseAll(m_CaughtSpecials);
  m_MatchResults.clear();
}

void BFMatchProcessor::ClearFlyerQueues() {
  ReleaseAll(m_FlyerQueue);
  ReleaseAll(m_FlyersInFlight);
}

// The lists are emptied while the pool still exists, since ClearWorkLists also rewinds it.
// m_Properties and m_Player, given by setters, keep their values. A second call finds empty lists
// and a null pool and changes nothing.
void BFMatchProcessor::Release() {
  ClearWorkLists();
  ClearFlyerQueues();
  ClearMatchLists();
  m_RefillShapes.clear();
  m_RefillShapeCount = 0;
  if (m_ListPool != nullptr) m_ListPool->Release();
  m_ListPool.reset();
  m_Board = nullptr;
  m_PlayState = nullptr;
  m_StepDown = nullptr;
  m_Director = nullptr;
  m_Score = nullptr;
  m_Scanner = nullptr;
  m_MissionEvaluator = nullptr;
  m_Random = nullptr;
  m_Players = nullptr;
  m_Input = nullptr;
  m_TrainMoveEnd = 0.0f;
  m_LightTurn = 0;
}

// Lists taken from the pool must no longer be in use here, because the rewound pool can hand them
// out again.
void BFMatchProcessor::ResetTurnState() {
  if (m_Board != nullptr) m_Board->ResetTurnFlags();
  if (m_ListPool != nullptr) m_ListPool->ResetAll();
  // Records refused in a quiet mode were kept for their fillers until now.
  if (m_Director != nullptr) m_Director->ReleaseRefusedEvents();
}

void BFMatchProcessor::FlushQueues() {
  LaunchFlyers();
  ChainLinkBricks();
  PassSweaters();
  MakeCarpets();
  MoveRulers();
  ChainCementBreaks();
  MakeGrass();
}

void BFMatchProcessor::FlushAndReset() {
  // Drained first so that the deferred work still runs under this step's IsHeld marks, which the
  // reset clears.
  FlushQueues();
  ResetTurnState();
}

bool BFMatchProcessor::TryFinishResolve() {
  if (!ReleaseCounterGimmicks()) return false;
  ResetTurnState();
  return true;
}

// --- operations built with the special executions and gimmick actions ---

void BFMatchProcessor::ChainLinkBricks() { ReleaseAll(m_LinkBrickQueue); }
void BFMatchProcessor::PassSweaters() { ReleaseAll(m_SweaterQueue); }
void BFMatchProcessor::MoveRulers() { ReleaseAll(m_RulerQueue); }
void BFMatchProcessor::ChainCementBreaks() { ReleaseAll(m_CementSpreadQueue); }
bool BFMatchProcessor::ReleaseCounterGimmicks() { return false; }
void BFMatchProcessor::FrogHit(BFBoardBlock*, float, int32_t) {}
void BFMatchProcessor::RerollMatchedNewBlocks(std::vector<MatchShapeCells>&) {}

// --- helpers ---

void BFMatchProcessor::Submit(BFRenderEvent* record) {
  // NewEvent returns null without a director, so callers may pass its result on unchecked.
  if (record != nullptr && m_Director != nullptr) m_Director->SubmitEvent(record);
}

BFBlockEvent* BFMatchProcessor::Snap(const BFBoardBlock* block, float delay) {
  return BFBlockEvent::Create(block, delay);
}

// The copy is a snapshot with its own owner: it must be released or handed over separately from s.
BFBlockEvent* BFMatchProcessor::CopyOf(const BFBlockEvent* s) {
  if (s == nullptr) return nullptr;
  BFBlockEvent* e = BFBlockEvent::Take();
  *e = *s;
  return e;
}

// Takes a pointer to the member, so one function reads any float of the tuning asset; without the
// asset it yields 0.
float BFMatchProcessor::Tuning(float BFGamePropertyData::*field) const {
  return m_Properties != nullptr ? m_Properties->*field : 0.0f;
}

float BFMatchProcessor::MergeTime() const {
  return m_Properties != nullptr ? m_Properties->GetTotalMergeDirectTime() : 0.0f;
}

// Straight-line distance: from (0, 0) to (3, 4) it is 5.
float BFMatchProcessor::Euclid(float ax, float ay, float bx, float by) {
  const float dx = ax - bx;
  const float dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

void BFMatchProcessor::ReleaseAll(BFBlockEventList& list) {
  for (BFBlockEvent* e : list) BFBlockEvent::Release(e);
  // Emptied so that no released pointer stays behind; a second call then does nothing.
  list.clear();
}

BFBoardBlock* BFMatchProcessor::OpenBlockAt(BoardCoord p) const {
  if (m_Board == nullptr || !m_Board->IsOpenCell(p.X, p.Y)) return nullptr;
  return m_Board->GetBlock(p.X, p.Y);
}

// ParentUid 0 marks a block without a parent, which stands for itself. A parent that cannot be
// found also falls back to the block, so the result is null only for null.
BFBoardBlock* BFMatchProcessor::ParentOf(BFBoardBlock* block) const {
  if (block == nullptr || block->ParentUid == 0 || m_Board == nullptr) return block;
  BFBoardBlock* parent = m_Board->FindBlockByUid(block->ParentUid);
  return parent != nullptr ? parent : block;
}

// Appends to out without clearing it, the parent first. The parent's own uid among the links is
// not added twice: parent 7 with links 7, 8 and 9, where 9 is gone, gives 7 and 8.
void BFMatchProcessor::CollectParts(BFBoardBlock* parent, BFBoardBlockList& out) const {
  if (parent == nullptr) return;
  out.push_back(parent);
  if (m_Board == nullptr) return;
  for (uint32_t uid : parent->LinkedUids)
    if (BFBoardBlock* part = m_Board->FindBlockByUid(uid); part != nullptr && part != parent) out.push_back(part);
}

bool BFMatchProcessor::IsFinishTime() const { return m_PlayState != nullptr && m_PlayState->IsFinishTime; }

void BFMatchProcessor::WriteDiagnostic(const char* prefix) {
  const uint32_t fieldUid = m_PlayState != nullptr ? m_PlayState->FieldUid : 0;
  const int32_t movesUsed = m_PlayState != nullptr ? m_PlayState->MovesUsed : 0;
  const int32_t seed = m_Random != nullptr ? m_Random->Seed() : 0;
  const uint32_t stageUid = m_PlayState != nullptr ? m_PlayState->StageUid : 0;
  // The StageUID label shows FieldUid and StageMapUID shows StageUid; a missing source prints as
  // 0.
  const std::string line =
      fmt::format("{}. [ StageUID : {}, Turn : {}, RandomSeed : {}, PlayerRandomSeed : {}, StageMapUID : {} ]", prefix,
                  fieldUid, movesUsed, seed, 0, stageUid);
  engine::LogWarning("{}", line);
  if (m_Properties != nullptr) m_Properties->m_StageEditorErrorString = line;
}
