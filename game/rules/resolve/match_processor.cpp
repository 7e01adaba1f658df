#include "game/rules/resolve/match_processor.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"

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
  m_SortScratch.reserve(128);
}

BFMatchProcessor::~BFMatchProcessor() {
  if (m_ListPool != nullptr) Release();
}

bool BFMatchProcessor::Init(BFBoardModel* board, BFStagePlayState* playState, BFStepDownSystem* stepDown,
                            IBFBoardRecordSink* director, BFScoreCalculator* score, BFMatchScanner* scanner,
                            BFMissionTargetEvaluator* missionEvaluator, BFRandom* random, IBFResolvePlayers* players,
                            IngameInputState* input) {
  m_Context.Board = board;
  m_Context.PlayState = playState;
  m_Context.StepDown = stepDown;
  m_Context.Director = director;
  m_Context.Score = score;
  m_Context.Scanner = scanner;
  m_Context.MissionEvaluator = missionEvaluator;
  m_Context.Random = random;
  m_Context.Players = players;
  m_Context.Input = input;
  m_ListPool = std::make_unique<BFBoardListPool>();
  m_ListPool->Init();
  m_Context.ListPool = m_ListPool.get();
  return true;
}

void BFMatchProcessor::ResetForTurn() {
  ClearWorkLists();
  ClearMatchLists();
  ClearFlyerQueues();
  m_Context.TrainMoveEnd = 0.0f;
  m_Missions.AllowQuestEvent();
  m_LightTurn = 0;
  m_GimmickBombs.ClearSwapSelection();
}

void BFMatchProcessor::ClearWorkLists() {
  m_DuckCells.clear();
  m_HintCells.clear();
  m_CandidateCells.clear();
  m_FinishTimeBlocks.clear();
  ReleaseAll(m_MergedSpecials);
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

void BFMatchProcessor::ClearFlyerQueues() { m_Flyers.Clear(); }

void BFMatchProcessor::Release() {
  ClearWorkLists();
  ClearFlyerQueues();
  ClearMatchLists();
  m_RefillShapes.clear();
  m_RefillShapeCount = 0;
  if (m_ListPool != nullptr) m_ListPool->Release();
  m_ListPool.reset();
  m_Context.ListPool = nullptr;
  m_Context.Board = nullptr;
  m_Context.PlayState = nullptr;
  m_Context.StepDown = nullptr;
  m_Context.Director = nullptr;
  m_Context.Score = nullptr;
  m_Context.Scanner = nullptr;
  m_Context.MissionEvaluator = nullptr;
  m_Context.Random = nullptr;
  m_Context.Players = nullptr;
  m_Context.Input = nullptr;
  m_Context.TrainMoveEnd = 0.0f;
  m_LightTurn = 0;
}

void BFMatchProcessor::ResetTurnState() {
  if (m_Context.Board != nullptr) m_Context.Board->ResetTurnFlags();
  if (m_ListPool != nullptr) m_ListPool->ResetAll();
  // Records refused in a quiet mode were kept for their fillers until now.
  if (m_Context.Director != nullptr) m_Context.Director->ReleaseRefusedEvents();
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

bool BFMatchProcessor::LaunchFlyers() { return m_Flyers.LaunchFlyers(); }

// --- gimmick bombs ---

void BFMatchProcessor::BlastGimmickBomb(BFBlockEvent* snapshot, BFBlockEventList&) {
  m_GimmickBombs.BlastGimmickBomb(snapshot);
}
void BFMatchProcessor::RainbowBombSweep(BFBoardBlock* bomb, float delay, bool zeroDelay, BFBlockEventList&) {
  m_GimmickBombs.RainbowBombSweep(bomb, delay, zeroDelay);
}
void BFMatchProcessor::HoldSwappedGimmickBombs() { m_GimmickBombs.HoldSwappedGimmickBombs(); }
bool BFMatchProcessor::TriggerSwappedGimmickBombs() { return m_GimmickBombs.TriggerSwappedGimmickBombs(); }

// --- helpers ---

void BFMatchProcessor::Submit(BFRenderEvent* record) { m_Context.Submit(record); }

BFBlockEvent* BFMatchProcessor::Snap(const BFBoardBlock* block, float delay) {
  return BFBlockEvent::Create(block, delay);
}

BFBlockEvent* BFMatchProcessor::CopyOf(const BFBlockEvent* s) {
  if (s == nullptr) return nullptr;
  BFBlockEvent* e = BFBlockEvent::Take();
  *e = *s;
  return e;
}

float BFMatchProcessor::Tuning(float BFGamePropertyData::*field) const {
  return m_Context.Properties != nullptr ? m_Context.Properties->*field : 0.0f;
}

float BFMatchProcessor::MergeTime() const {
  return m_Context.Properties != nullptr ? m_Context.Properties->GetTotalMergeDirectTime() : 0.0f;
}

float BFMatchProcessor::Euclid(float ax, float ay, float bx, float by) {
  const float dx = ax - bx;
  const float dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

void BFMatchProcessor::ReleaseAll(BFBlockEventList& list) {
  for (BFBlockEvent* e : list) BFBlockEvent::Release(e);
  list.clear();
}

BFBoardBlock* BFMatchProcessor::ParentOf(BFBoardBlock* block) const {
  if (block == nullptr || block->ParentUid == 0 || m_Context.Board == nullptr) return block;
  BFBoardBlock* parent = m_Context.Board->FindBlockByUid(block->ParentUid);
  return parent != nullptr ? parent : block;
}

void BFMatchProcessor::CollectParts(BFBoardBlock* parent, BFBoardBlockList& out) const {
  if (parent == nullptr) return;
  out.push_back(parent);
  if (m_Context.Board == nullptr) return;
  for (uint32_t uid : parent->LinkedUids)
    if (BFBoardBlock* part = m_Context.Board->FindBlockByUid(uid); part != nullptr && part != parent)
      out.push_back(part);
}

bool BFMatchProcessor::IsFinishTime() const { return m_Context.IsFinishTime(); }

void BFMatchProcessor::WriteDiagnostic(const char* prefix) { m_Context.WriteDiagnostic(prefix); }
