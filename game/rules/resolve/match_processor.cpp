/*
 * Holds the one resolve context that the parts share and keeps little logic of its own. Init fills
 * the context and builds the list pool; from then on the parts do the work and come back here for
 * the open operations. Some of those go straight on to a part, while others drop their queue or do
 * nothing unless a derived class overrides them. A step ends with the queue flush followed by the
 * turn reset, and Release lets go of the pool and the collaborators.
 */
#include "game/rules/resolve/match_processor.h"

#include "game/rules/model/board_model.h"
#include "game/rules/model/initial_placement.h"
#include "game/rules/records/record_sink.h"

BFMatchProcessor::BFMatchProcessor() = default;

// The pool doubles as the mark of an initialised processor: Release frees it, so an explicit
// Release before destruction is not repeated here.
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
  // The context has only a plain pointer to the pool, so it must be set again whenever a new pool
  // is made.
  m_Context.ListPool = m_ListPool.get();
  return true;
}

// Keeps the collaborators and the pool, so a stage can restart without another Init. The refill
// shapes are left alone because the next refill pass empties them before use.
void BFMatchProcessor::ResetForTurn() {
  m_Scan.ClearCandidates();
  m_Rainbows.ClearMergedSpecials();
  m_Context.Queues.Clear();
  if (m_ListPool != nullptr) m_ListPool->ResetAll();
  m_Scan.ClearMatchLists();
  m_Flyers.Clear();
  m_Context.TrainMoveEnd = 0.0f;
  m_Missions.AllowQuestEvent();
  m_LightTurn = 0;
  m_GimmickBombs.ClearSwapSelection();
}

void BFMatchProcessor::Release() {
  m_Scan.ClearCandidates();
  m_Rainbows.ClearMergedSpecials();
  m_Context.Queues.Clear();
  if (m_ListPool != nullptr) m_ListPool->ResetAll();
  m_Flyers.Clear();
  m_Scan.ClearMatchLists();
  m_Scan.ClearRefills();
  if (m_ListPool != nullptr) m_ListPool->Release();
  m_ListPool.reset();
  // The lists above were emptied while the context was still filled in. The tables given through
  // the setters are not cleared here.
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
  // Lists taken from the pool during the step must not be used past this point, since the rewind
  // hands them out again.
  if (m_ListPool != nullptr) m_ListPool->ResetAll();
  // Records refused in a quiet mode were kept for their fillers until now.
  if (m_Context.Director != nullptr) m_Context.Director->ReleaseRefusedEvents();
}

// The carpet and grass steps are direct calls to the cell layers, so a derived class can replace
// the other five steps but not these two.
void BFMatchProcessor::FlushQueues() {
  LaunchFlyers();
  ChainLinkBricks();
  PassSweaters();
  m_CellLayers.MakeCarpets();
  MoveRulers();
  ChainCementBreaks();
  m_CellLayers.MakeGrass();
}

void BFMatchProcessor::FlushAndReset() {
  // The flush goes first so that block marks set by the drains are cleared as well and do not
  // reach the next step.
  FlushQueues();
  ResetTurnState();
}

bool BFMatchProcessor::TryFinishResolve() {
  // On false nothing is reset, so the step's marks and lists are still there for the caller.
  if (!ReleaseCounterGimmicks()) return false;
  ResetTurnState();
  return true;
}

bool BFMatchProcessor::ExecuteMergedSpecials() { return m_Rainbows.ExecuteMergedSpecials(); }

// --- open operations ---

void BFMatchProcessor::ExecuteSpecialList(BFBlockEventList& specials) { m_Specials.ExecuteSpecialList(specials); }
void BFMatchProcessor::BlastGimmickBomb(BFBlockEvent* snapshot, BFBlockEventList&) {
  m_GimmickBombs.BlastGimmickBomb(snapshot);
}
void BFMatchProcessor::RainbowBombSweep(BFBoardBlock* bomb, float delay, bool zeroDelay, BFBlockEventList&) {
  m_GimmickBombs.RainbowBombSweep(bomb, delay, zeroDelay);
}
void BFMatchProcessor::FrogHit(BFBoardBlock*, float, int32_t) {}
void BFMatchProcessor::HoldSwappedGimmickBombs() { m_GimmickBombs.HoldSwappedGimmickBombs(); }
bool BFMatchProcessor::TriggerSwappedGimmickBombs() { return m_GimmickBombs.TriggerSwappedGimmickBombs(); }
bool BFMatchProcessor::LaunchFlyers() { return m_Flyers.LaunchFlyers(); }
// The queue owns its snapshots, so this default and the three like it release them instead of
// letting entries pile up from step to step.
void BFMatchProcessor::ChainLinkBricks() { BFResolveContext::ReleaseAll(m_Context.Queues.LinkBricks); }
void BFMatchProcessor::PassSweaters() { BFResolveContext::ReleaseAll(m_Context.Queues.Sweaters); }
void BFMatchProcessor::MoveRulers() { BFResolveContext::ReleaseAll(m_Context.Queues.Rulers); }
void BFMatchProcessor::ChainCementBreaks() { BFResolveContext::ReleaseAll(m_Context.Queues.CementSpreads); }
bool BFMatchProcessor::ReleaseCounterGimmicks() { return false; }
void BFMatchProcessor::RerollMatchedNewBlocks(std::vector<MatchShapeCells>& shapes) {
  // Both are dereferenced below; the play state is passed on as a pointer and may be null here.
  if (m_Context.StepDown == nullptr || m_Context.Scanner == nullptr) return;
  BFInitialPlacement::RerollMatchedNewBlocks(*m_Context.StepDown, m_Context.PlayState, shapes, *m_Context.Scanner);
}
